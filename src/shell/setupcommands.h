#pragma once

#include "split/units.h"

#include <QObject>
#include <QString>
#include <array>

class Platform;
class QAction;
class QActionGroup;
class QLabel;
class QWidget;
class RunPresenter;
class RunSession;

// The Setup menu: the language and the two units, each an exclusive choice that mirrors the
// run's settings; another unit with rows in the table asks first whether to convert them. Also
// the settings store's read at start and write at close, and the unit labels of the entry
// panel, which name the units chosen.
class SetupCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetupCommands)

public:
    struct Widgets
    {
        QWidget *window;
        // Under the distance fields, and the sentence naming the speed unit.
        QLabel *Label3;
        QLabel *Label4;
        QLabel *Label7;
    };

    SetupCommands(Platform &platform, RunSession &session, RunPresenter &presenter,
                  const Widgets &widgets, QObject *parent);

    QAction *Dansk1 = nullptr;
    QAction *English1 = nullptr;
    // In menu order: Meter1, Kilometer1, Yards1, Miles1.
    std::array<QAction *, 4> distanceItems {};
    // In menu order: Kmt1, Mph1, Kmtmin100m1, Mphmin100m1.
    std::array<QAction *, 4> speedItems {};

    // The caption of the chosen speed unit as its menu shows it.
    QString speedUnitCaption() const;

    // The language item chosen: the window's texts in its language, then Update.
    void Dansk1Click(QAction *sender);
    // A distance unit item chosen (any of the four). Another unit with rows in the table asks
    // first whether to convert them (Yes: the distances converted, then Update; No: the numbers
    // stay and are read in the new unit).
    void Miles1Click(QAction *sender);
    // A speed unit item chosen (any of the four); Yes to the question works the paces and
    // speeds out again in it.
    void Mph1Click(QAction *sender);

    // The stored language, units and 3-D view: read once the window is made, written at close.
    void ReadSettings();
    void WriteSettings();

private:
    // Asks, when the table has rows, whether to convert them from one unit item's to another's
    // (manyId for several rows, oneId for one); false when there is nothing to ask about.
    bool askToConvert(const char *manyId, const char *oneId, const QAction &from,
                      const QAction &to);
    // The unit labels after the units or the language changed.
    void showDistanceUnit();
    void showSpeedUnit();

    Platform &m_platform;
    RunSession &m_session;
    RunPresenter &m_presenter;
    Widgets m_w;
};
