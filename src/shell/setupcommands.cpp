/*
 * Turns clicks on the language and unit items into changes of the run's settings, and changes of
 * those settings back into check marks and label texts. A click handler works out the choice from
 * the item, asks about converting when the unit differs, then calls the session's setter. The
 * settings' change signals lead to the show methods, which read the current unit afresh. Both item
 * arrays are indexed by the unit's enum value in either direction, so their order must match the
 * enums.
 */
#include "shell/setupcommands.h"

#include "i18n/stringids.h"
#include "session/runsession.h"
#include "shell/commandactions.h"
#include "shell/errordisplay.h"
#include "shell/platform.h"
#include "shell/runpresenter.h"
#include "shell/settingsstore.h"
#include "shell/unitmenus.h"
#include "split/linestore.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <algorithm>
#include <stdexcept>

namespace {

// An exclusive group of check items, one of them checked.
QActionGroup *choices(QObject *parent, std::initializer_list<QAction *> items)
{
    // The parent owns the group, so the constructor can ignore the returned pointer.
    auto *group = new QActionGroup(parent);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction *item : items)
        group->addAction(item);
    return group;
}

} // namespace

SetupCommands::SetupCommands(Platform &platform, RunSession &session, RunPresenter &presenter,
                             const Widgets &widgets, QObject *parent)
    : QObject(parent), m_platform(platform), m_session(session), m_presenter(presenter),
      m_w(widgets)
{
    Dansk1 = commandactions::choice(this, "Dansk1");
    English1 = commandactions::choice(this, "English1");
    distanceItems = {
            commandactions::choice(this, "Meter1"), commandactions::choice(this, "Kilometer1"),
            commandactions::choice(this, "Yards1"), commandactions::choice(this, "Miles1")};
    speedItems = {commandactions::choice(this, "Kmt1"), commandactions::choice(this, "Mph1"),
                  commandactions::choice(this, "Kmtmin100m1"),
                  commandactions::choice(this, "Mphmin100m1")};
    choices(this, {Dansk1, English1});
    choices(this, {distanceItems[0], distanceItems[1], distanceItems[2], distanceItems[3]});
    choices(this, {speedItems[0], speedItems[1], speedItems[2], speedItems[3]});

    // Connected to triggered, which setChecked does not emit: the show methods can move the check
    // mark without running a click handler again.
    for (QAction *item : {Dansk1, English1})
        connect(item, &QAction::triggered, this, [this, item] { Dansk1Click(item); });
    for (QAction *item : distanceItems)
        connect(item, &QAction::triggered, this, [this, item] { Miles1Click(item); });
    for (QAction *item : speedItems)
        connect(item, &QAction::triggered, this, [this, item] { Mph1Click(item); });

    // The menus show the settings, however they changed.
    const RunSettings &settings = session.settings();
    connect(&settings, &RunSettings::distanceUnitChanged, this, &SetupCommands::showDistanceUnit);
    connect(&settings, &RunSettings::speedUnitChanged, this, &SetupCommands::showSpeedUnit);
    // A language that is neither of the two leaves the check marks alone, but the unit labels are
    // still written again.
    connect(&settings, &RunSettings::languageChanged, this, [this](int language) {
        if (QAction *item = language == i18n::Danish ? Dansk1
                    : language == i18n::English      ? English1
                                                     : nullptr)
            item->setChecked(true);
        // The switch put the new language's design texts into the unit labels.
        showDistanceUnit();
        showSpeedUnit();
    });
    // The language's item is checked only once a language is read or chosen.
    distanceItems[std::size_t(settings.distanceUnit())]->setChecked(true);
    // Like the line above, this sets only the check mark; no label text is written here.
    speedItems[std::size_t(settings.speedUnit())]->setChecked(true);
}

QString SetupCommands::speedUnitCaption() const
{
    // Read from the menu item at each call, so the caption follows the language the menu is in.
    return unitmenus::shownCaption(*speedItems[std::size_t(m_session.settings().speedUnit())]);
}

void SetupCommands::showDistanceUnit()
{
    // The enum value is the position in the array: value 2 picks Yards1.
    QAction *item = distanceItems[std::size_t(m_session.settings().distanceUnit())];
    item->setChecked(true);
    const QString label = unitmenus::distanceLabel(*item);
    for (QLabel *unitLabel : {m_w.Label3, m_w.Label4}) {
        // The text goes in before adjustSize, which fits the label to the text it holds at that
        // moment.
        unitLabel->setText(label);
        unitLabel->adjustSize();
    }
}

void SetupCommands::showSpeedUnit()
{
    const units::SpeedUnit unit = m_session.settings().speedUnit();
    speedItems[std::size_t(unit)]->setChecked(true);
    m_w.Label7->setText(m_session.LookupString(unitmenus::speedSentenceId(unit)));
    m_w.Label7->adjustSize();
}

void SetupCommands::Dansk1Click(QAction *sender)
{
    const int chosen = sender == Dansk1 ? i18n::Danish : i18n::English;
    // Read before setLanguage, since afterwards an accepted choice would always equal the language
    // in force.
    const bool inForce = m_session.settings().language() == chosen;
    errordisplay::show(m_platform, m_w.window, m_session.setLanguage(chosen));
    // The labels name the units again, also when the language was already the one in force (a
    // change has them named by the switch).
    if (inForce) {
        showDistanceUnit();
        showSpeedUnit();
    }
}

void SetupCommands::Miles1Click(QAction *sender)
{
    // The item's position gives the unit: Miles1 stands at 3 and becomes DistanceUnit(3). The
    // sender must be one of the four, or find yields 4, which matches no item.
    const auto chosen = units::DistanceUnit(
            std::find(distanceItems.begin(), distanceItems.end(), sender) - distanceItems.begin());
    const units::DistanceUnit before = m_session.settings().distanceUnit();
    // Choosing the unit already in force asks nothing, as the first test cuts the question off.
    // The question comes before the setter because it names the old unit and counts the rows as
    // they stand.
    const bool convert = chosen != before
            && askToConvert(ids::IDS_401, ids::IDS_402, *distanceItems[std::size_t(before)],
                            *sender);
    // Called whatever the answer: No still changes the unit, only without converting.
    errordisplay::show(m_platform, m_w.window, m_session.setDistanceUnit(chosen, convert));
}

void SetupCommands::Mph1Click(QAction *sender)
{
    const auto chosen = units::SpeedUnit(std::find(speedItems.begin(), speedItems.end(), sender)
                                         - speedItems.begin());
    const units::SpeedUnit before = m_session.settings().speedUnit();
    // False for the same unit, an empty table or a No; the axis title is then left alone below.
    const bool recompute = chosen != before
            && askToConvert(ids::IDS_403, ids::IDS_404, *speedItems[std::size_t(before)], *sender);
    errordisplay::show(m_platform, m_w.window, m_session.setSpeedUnit(chosen, recompute));
    // The chart now shows the new unit's values: its axis says so at once.
    if (recompute)
        m_presenter.titleRightAxis();
}

bool SetupCommands::askToConvert(const char *manyId, const char *oneId, const QAction &from,
                                 const QAction &to)
{
    // Only the rows the session counts as readable matter; with none, the caller goes on to set
    // the unit without a question.
    const int rows = m_session.readableRows();
    if (rows == 0)
        return false;
    const QString fromName = unitmenus::shownCaption(from);
    const QString toName = unitmenus::shownCaption(to);
    // The text for one row takes two values, the old and the new unit; the one for several takes
    // the count first, so 12 rows fill its placeholders with 12, old, new.
    const QString question = rows == 1
            ? m_session.LookupString(QLatin1String(oneId)).arg(fromName, toName)
            : m_session.LookupString(QLatin1String(manyId))
                      .arg(QString::number(rows), fromName, toName);
    return m_platform.askYesNo(m_w.window, QStringLiteral("Confirm"), question);
}

void SetupCommands::ReadSettings()
{
    settingsstore::Restore restore;
    // A refused number throws before any item is checked, so the menu never marks a language the
    // session did not take.
    restore.language = [this](int n) {
        // Only chosen, not as the menu chooses it: Update does not run.
        if (m_session.setLanguage(n, false).isRefused())
            throw std::out_of_range("no language of that number");
        (n == i18n::Danish ? Dansk1 : English1)->setChecked(true);
    };
    // A unit read is taken as it is: there is nothing to convert yet.
    restore.distanceUnits = int(distanceItems.size());
    // The cast checks nothing, and the unit later indexes the item array, so i must stay within 0
    // to 3.
    restore.distanceUnit = [this](int i) {
        m_session.setDistanceUnit(units::DistanceUnit(i), false);
    };
    restore.speedUnits = int(speedItems.size());
    restore.speedUnit = [this](int j) {
        m_session.setSpeedUnit(units::SpeedUnit(j), false);
    };
    // The view alone, not the 3-D button's handler: the markers stay as they are.
    restore.view3D = [this](bool on) {
        m_session.setView3D(on);
    };
    settingsstore::read(m_platform.settings(), restore);
}

void SetupCommands::WriteSettings()
{
    const RunSettings &settings = m_session.settings();
    // The values are matched by position, and both units go as int: swapping them would still
    // compile but store each under the other.
    settingsstore::write(m_platform.settings(),
                         {settings.language(), int(settings.distanceUnit()),
                          int(settings.speedUnit()), settings.view3D()});
}
