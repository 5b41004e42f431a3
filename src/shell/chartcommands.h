#pragma once

#include "chart/seriesid.h"
#include "session/outcome.h"

#include <QObject>
#include <array>

class ChartWidget;
class FileDialog;
class Platform;
class QAction;
class QButtonGroup;
class QCheckBox;
class QMenu;
class QToolButton;
class QWidget;
class RunPresenter;
class RunSession;

// The chart's commands: the comparison runs (open and clear), zoom and its undo, 3-D, the six
// series toggles, the display mode, the average line, the bitmap and the printed chart. The
// tool strip's buttons are the window's; the chart menu's items press them.
class ChartCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartCommands)

public:
    struct Widgets
    {
        QWidget *window;
        ChartWidget *Chart1;
        // The open buttons of comparison #1 and #2.
        QToolButton *SpeedButton2;
        QToolButton *SpeedButton11;
        QToolButton *SpeedButton3; // undo zoom
        QToolButton *SpeedButton4; // zoom in
        QToolButton *SpeedButton5; // zoom out
        QToolButton *SpeedButton7; // 3-D
        // The series toggles: current split and total, #1 split and total, #2 split and total.
        std::array<QToolButton *, 6> toggles;
        QCheckBox *CheckBox1;
        QButtonGroup *RadioGroup1Items;
        FileDialog *OpenDialog1;
        FileDialog *SavePictureDialog1;
        // Where the shared action Print lives.
        QObject *ActionList1;
    };

    ChartCommands(Platform &platform, RunSession &session, RunPresenter &presenter,
                  const Widgets &widgets, QObject *parent);

    QAction *Compare1Clear1 = nullptr;
    QAction *Compare2Clear1 = nullptr;
    QAction *Savegraphicsasbitmap1 = nullptr;
    // Print graphics, and its item in Files -> Print.
    QAction *Print = nullptr;
    QAction *Print1 = nullptr;

    // The chart menu's items, in its order: each presses its button, a toggle shows its state.
    void fillMenu(QMenu &menu);

    void SpeedButton2Click();
    void SpeedButton11Click();
    // Chart -> Clear compare #1 / #2: the slot empty, hidden and its toggles up, as at start.
    void Compare1Clear1Click();
    void Compare2Clear1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    // Whichever toggle was clicked, all six series follow all six buttons.
    void SpeedButton8Click(QObject *sender);
    void CheckBox1Click();
    void RadioGroup1Click(int item);
    void Savegraphicsasbitmap1Click();
    void PrintExecute();

    // A split file laid over the current run in the slot, as its open button does once the
    // file is chosen.
    Outcome compareFile(ComparisonSlot slot, const QString &path);

private:
    void openComparison(ComparisonSlot slot);
    void clearComparison(ComparisonSlot slot);
    // The split and total toggles of a comparison slot.
    std::array<QToolButton *, 2> togglesOf(ComparisonSlot slot) const;

    Platform &m_platform;
    RunSession &m_session;
    RunPresenter &m_presenter;
    Widgets m_w;
};
