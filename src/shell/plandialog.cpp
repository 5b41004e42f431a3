/*
 * Takes a race goal from a form and turns it into a RacePlan. accept() has readRequest() parse the
 * fields and RacePlan::make() build the plan, both inside errordisplay::run(), so a thrown
 * UserError becomes a message and the dialog stays open. The profile of a saved run is loaded by
 * chooseRun(), either from its button or when the strategy that needs it is picked, and waits in
 * m_profile. A prediction source, if one is set, lets goalFromBest() fill in the goal time.
 */
#include "shell/plandialog.h"

#include "i18n/stringids.h"
#include "plan/paceprofile.h"
#include "plan/plantext.h"
#include "shell/besttexts.h"
#include "shell/errordisplay.h"
#include "split/formats.h"
#include "split/splitfile.h"
#include "split/splitrecorder.h"
#include "split/units.h"
#include "split/usererror.h"
#include "widgets/maskedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The mask of the window's time fields.
const char kTimeMask[] = "!90:00:00;1;_";

// The texts of "Goal from my best", by string id.
constexpr const char *kFromBestButton = ids::IDS_689;
constexpr const char *kFromBestSource = ids::IDS_690;
constexpr const char *kNoRecentBest = ids::IDS_691;

} // namespace

// `unitsPerKm` says how many of the form's distance units make a kilometre: 1000 for metres, about
// 0.6214 for miles. Distances in the form are in that unit throughout.
PlanDialog::PlanDialog(Platform &platform, const RegionalSettings &rs, i18n::StringLookup lookup,
                       double unitsPerKm, units::SpeedUnit unit, QWidget *parent)
    : QDialog(parent), m_platform(platform), m_rs(rs), m_lookup(std::move(lookup)),
      m_unitsPerKm(unitsPerKm), m_unit(unit), m_fileRequest {{QStringLiteral("Textfiles (*.txt)"),
                                                              QStringLiteral("All (*.*)")},
                                                             QStringLiteral("txt"),
                                                             QString()}
{
    setObjectName(QStringLiteral("PlanDialog"));
    setWindowTitle(text(ids::IDS_517));

    const auto edit = [this](const char *name) {
        auto *e = new MaskEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // Enter in a field is OK, as the default button would have it.
        connect(e, &MaskEdit::defaultKeyPressed, this, &PlanDialog::accept);
        return e;
    };
    const auto keyFilter = [this](QChar key) {
        return SplitRecorder::acceptsKey(key, m_rs);
    };
    PlanDistance = edit("PlanDistance");
    PlanDistance->setKeyFilter(keyFilter);
    PlanSplit = edit("PlanSplit");
    PlanSplit->setKeyFilter(keyFilter);
    PlanTime = edit("PlanTime");
    PlanTime->setTimeSeparator(m_rs.timeSeparator);
    PlanTime->setEditMask(QString::fromLatin1(kTimeMask));
    PlanNegative = edit("PlanNegative");
    PlanNegative->setKeyFilter(keyFilter);

    PlanStrategy = new QComboBox(this);
    PlanStrategy->setObjectName(QStringLiteral("PlanStrategy"));
    // The items have to stand in the order of RaceStrategy's values, because the index is cast to
    // the enum and back.
    PlanStrategy->addItems({text(ids::IDS_522), text(ids::IDS_523), text(ids::IDS_524)});

    PlanRun = new QPushButton(text(ids::IDS_526), this);
    PlanRun->setObjectName(QStringLiteral("PlanRun"));
    PlanRunName = new QLabel(text(ids::IDS_527), this);
    PlanRunName->setObjectName(QStringLiteral("PlanRunName"));
    PlanFromBest = new QPushButton(text(kFromBestButton), this);
    PlanFromBest->setObjectName(QStringLiteral("PlanFromBest"));
    // Stays off until setPredictionSource() brings a source.
    PlanFromBest->setEnabled(false);
    PlanBestSource = new QLabel(this);
    PlanBestSource->setObjectName(QStringLiteral("PlanBestSource"));
    PlanBestSource->setWordWrap(true);

    PlanButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    PlanButtons->setObjectName(QStringLiteral("PlanButtons"));
    connect(PlanButtons, &QDialogButtonBox::accepted, this, &PlanDialog::accept);
    connect(PlanButtons, &QDialogButtonBox::rejected, this, &PlanDialog::reject);

    const QString unitName = plantext::unitName(m_unitsPerKm, m_lookup);
    auto *form = new QFormLayout;
    form->addRow(text(ids::IDS_518).arg(unitName), PlanDistance);
    form->addRow(text(ids::IDS_519).arg(unitName), PlanSplit);
    form->addRow(text(ids::IDS_520), PlanTime);
    form->addRow(QString(), PlanFromBest);
    // On a line of its own, the whole width: it names the best, its time, day and run.
    form->addRow(PlanBestSource);
    form->addRow(text(ids::IDS_521), PlanStrategy);
    form->addRow(text(ids::IDS_525), PlanNegative);
    auto *run = new QHBoxLayout;
    run->addWidget(PlanRun);
    run->addWidget(PlanRunName, 1);
    form->addRow(QString(), run);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(PlanButtons);
    // Down the form as it reads: the percentage after the strategy that asks for it.
    const QList<QWidget *> order {PlanDistance, PlanSplit,    PlanTime, PlanFromBest,
                                  PlanStrategy, PlanNegative, PlanRun,  PlanButtons};
    // Links each widget to the next one: eight widgets make seven pairs, the last being PlanRun
    // and PlanButtons.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // A 10 km race in kilometre splits, or in mile splits where distances are in miles or yards.
    const bool miles = units::distanceUnit(m_unitsPerKm) == units::DistanceUnit::Miles
            || units::distanceUnit(m_unitsPerKm) == units::DistanceUnit::Yards;
    // With miles, 10 * 0.6214 gives a race of about 6.21 and the split comes to 1; with metres
    // they are 10000 and 1000.
    PlanRequest start;
    start.raceDistance = 10 * m_unitsPerKm;
    start.splitLength = (miles ? units::kKmPerMile : 1) * m_unitsPerKm;
    // Times are fractions of a day: 50 of its 1440 minutes.
    start.goalTime = 50.0 / 1440;
    start.negativePercent = 5;
    setRequest(start);

    // Connected only after the form is filled; setRequest() calls strategyChanged() itself and
    // does not need the signal.
    connect(PlanStrategy, &QComboBox::currentIndexChanged, this, &PlanDialog::strategyChanged);
    connect(PlanFromBest, &QPushButton::clicked, this, &PlanDialog::goalFromBest);
    connect(PlanRun, &QPushButton::clicked, this, [this] {
        // chooseRun() has filled m_profile by now, so the strategyChanged() that this index change
        // sets off does not ask for a file again.
        if (chooseRun() && PlanStrategy->currentIndex() != int(RaceStrategy::LikeSavedRun))
            PlanStrategy->setCurrentIndex(int(RaceStrategy::LikeSavedRun));
    });
}

PlanDialog::~PlanDialog() = default;

QString PlanDialog::text(const char *id) const
{
    return m_lookup(QString::fromLatin1(id));
}

void PlanDialog::setRequest(const PlanRequest &request)
{
    PlanDistance->setText(formats::upTo2(request.raceDistance, m_rs));
    PlanSplit->setText(formats::upTo2(request.splitLength, m_rs));
    PlanTime->setText(formats::timeHms(request.goalTime, m_rs));
    PlanNegative->setText(formats::upTo2(request.negativePercent, m_rs));
    // A saved-run strategy that comes without a profile falls back to even pace; otherwise filling
    // in the form could open the file dialog.
    if (request.strategy == RaceStrategy::LikeSavedRun && request.profile.empty()) {
        PlanStrategy->setCurrentIndex(int(RaceStrategy::EvenPace));
    } else {
        // Set before the index, whose change signal runs strategyChanged(): that would ask for a
        // file if it found the profile still empty.
        m_profile = request.profile;
        PlanStrategy->setCurrentIndex(int(request.strategy));
    }
    // Called directly, since the combo box sends no signal when the index stays the same. A second
    // run for the same index changes nothing.
    strategyChanged(PlanStrategy->currentIndex());
}

void PlanDialog::strategyChanged(int index)
{
    // A saved run to copy is asked for as soon as it is needed; without one the choice goes back.
    if (index == int(RaceStrategy::LikeSavedRun) && m_profile.empty() && !chooseRun()) {
        // Without the blocker, putting the old index back would call this method again from within
        // itself. For example, if a negative split was set and the file dialog is cancelled, the
        // box returns to negative split and the percentage field stays enabled.
        const QSignalBlocker blocker(PlanStrategy);
        PlanStrategy->setCurrentIndex(m_strategy);
        index = m_strategy;
    }
    m_strategy = index;
    PlanNegative->setEnabled(index == int(RaceStrategy::NegativeSplit));
}

// True only when a profile was loaded. Cancelling gives false without a message, a failed load
// gives false after one.
bool PlanDialog::chooseRun()
{
    const std::optional<QString> name = m_platform.openFileName(this, m_fileRequest);
    if (!name)
        return false;
    return errordisplay::run(m_platform, this, [this, &name] {
        // Loaded into a local first, so a file that fails or holds no profile leaves the earlier
        // run, its file name and its label as they were.
        std::vector<ProfilePoint> profile =
                paceprofile::fromLines(splitfile::load(*name, m_lookup), m_rs);
        if (profile.empty())
            throw UserError(text(ids::IDS_511));
        m_profile = std::move(profile);
        m_fileRequest.fileName = *name;
        PlanRunName->setText(QFileInfo(*name).fileName());
    });
}

void PlanDialog::setPredictionSource(PredictionSource source)
{
    m_predict = std::move(source);
    // An empty source turns the button off again.
    PlanFromBest->setEnabled(bool(m_predict));
}

// True only when the goal time was filled in; without a source it returns false and shows nothing.
bool PlanDialog::goalFromBest()
{
    if (!m_predict)
        return false;
    return errordisplay::run(m_platform, this, [this] {
        const QString typed = PlanDistance->text().trimmed();
        if (typed.isEmpty())
            throw UserError(text(ids::IDS_505));
        const double distance = formats::parseNumber(typed, m_rs);
        // The source is asked in metres: 5 km typed as 5 with one unit per kilometre becomes 5000.
        // Zero or a negative distance is never passed on and ends in the same message as a missing
        // best.
        const std::optional<bests::Prediction> p =
                distance > 0 ? m_predict(distance / m_unitsPerKm * 1000) : std::nullopt;
        if (!p)
            throw UserError(text(kNoRecentBest));
        // Rounded to whole seconds before the division into a fraction of a day: 2999.6 s becomes
        // 3000 s, shown as 50 minutes.
        PlanTime->setText(formats::timeHms(std::round(p->seconds) / formats::kSecondsPerDay, m_rs));
        PlanBestSource->setText(text(kFromBestSource)
                                        .arg(besttexts::distanceName(p->from.distance, m_lookup),
                                             besttexts::duration(p->from.seconds, m_rs),
                                             besttexts::day(p->from.date, m_rs), p->from.runName));
        // Taller by the lines the text wraps to, never narrower.
        layout()->activate();
        // The height hint is read after the layout is activated, so that it counts the label's new
        // text.
        resize(width(), std::max(height(), sizeHint().height()));
    });
}

// Throws UserError for an empty field that is needed. The percentage and the profile are read only
// for the strategies that use them, so an empty percentage does not stop an even pace.
PlanRequest PlanDialog::readRequest() const
{
    const auto number = [this](const MaskEdit *field, const char *emptyId) {
        const QString typed = field->text().trimmed();
        if (typed.isEmpty())
            throw UserError(text(emptyId));
        return formats::parseNumber(typed, m_rs);
    };
    PlanRequest r;
    r.raceDistance = number(PlanDistance, ids::IDS_505);
    r.splitLength = number(PlanSplit, ids::IDS_506);
    // A field left blank is no time at all; a half-typed one says what is wrong with it.
    const QString time = PlanTime->text();
    // Looks for digits instead of an empty string, because the mask's separators can remain in a
    // field nobody filled in.
    const bool blank = std::none_of(time.begin(), time.end(), [](QChar c) { return c.isDigit(); });
    r.goalTime = blank ? 0 : formats::parseTime(time, m_rs);
    r.strategy = static_cast<RaceStrategy>(PlanStrategy->currentIndex());
    if (r.strategy == RaceStrategy::NegativeSplit)
        r.negativePercent = number(PlanNegative, ids::IDS_509);
    if (r.strategy == RaceStrategy::LikeSavedRun)
        r.profile = m_profile;
    return r;
}

void PlanDialog::accept()
{
    // Filled in a local, so a failed attempt leaves m_plan untouched.
    std::optional<RacePlan> made;
    if (!errordisplay::run(m_platform, this, [this, &made] {
            made = RacePlan::make(readRequest(), m_unitsPerKm, m_unit, m_rs, m_lookup);
        }))
        return;
    // Stored before QDialog::accept(), so that whatever runs on the accepted signal finds the plan
    // in place.
    m_plan = std::move(made);
    QDialog::accept();
}
