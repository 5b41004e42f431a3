/*
 * Wraps a running main window for tests and looks up its controls once, while the wrapper is being
 * constructed. Each control pointer is initialised by find, which searches the window's object
 * tree for a class and object name and ends the process when nothing matches, so a finished
 * wrapper holds no null control. Commands go through those pointers with click or trigger, and the
 * state accessors ask the window's session on each call, so they follow the live run. The wrapper
 * owns nothing: the window must be built before it and outlive it.
 */
#pragma once

// The main window as a test sees it from outside: each control, action and menu found by its
// object name, as a user-visible test (and the translation tables) find them; the commands
// reached as the user reaches them, by clicking the button or triggering the action; the run's
// state read from the session the window shows.

#include "chart/chartwidget.h"
#include "plan/raceday.h"
#include "session/runsession.h"
#include "shell/filedialog.h"
#include "shell/lapclocklabel.h"
#include "shell/tform1.h"
#include "shell/turllauncher.h"
#include "split/linestore.h"
#include "widgets/elidedlabel.h"
#include "widgets/maskedit.h"
#include "widgets/panelsplitter.h"
#include "widgets/radiogroup.h"
#include "widgets/tablebox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

struct WindowControls
{
    // The lookups run as part of this constructor, through the default member initialisers, so the
    // form must already have created and named its objects.
    explicit WindowControls(TForm1 &form) : window(form) { }

    // Has to stay the first member: members are initialised in declaration order, and both siLang1
    // and the find calls below read it.
    TForm1 &window;
    // The window's translator: its tables and the language in force.
    i18n::Translator &siLang1 = window.session().translator();

    // The commands, reached as the user reaches them.
    void BitBtn1Click() const { BitBtn1->click(); }
    // Qt ignores click on a disabled button, so a test sees no effect here when the window has the
    // button switched off.
    void BitBtn2Click() const { BitBtn2->click(); }
    void BitBtn3Click() const { BitBtn3->click(); }
    // The action's signal is emitted directly, so slots connected in this thread have run by the
    // time the call returns.
    void OpenExecute() const { Open->trigger(); }
    void SaveExecute() const { Save->trigger(); }
    void PrintExecute() const { Print->trigger(); }
    void SpeedButton2Click() const { SpeedButton2->click(); }
    void SpeedButton3Click() const { SpeedButton3->click(); }
    void SpeedButton4Click() const { SpeedButton4->click(); }
    void SpeedButton7Click() const { SpeedButton7->click(); }
    void SpeedButton11Click() const { SpeedButton11->click(); }
    void Savegraphicsasbitmap1Click() const { Savegraphicsasbitmap1->trigger(); }
    // Takes the item as an argument, so one function serves the language actions: pass Dansk1 or
    // English1. The pointer is used unchecked and must not be null.
    void Dansk1Click(QAction *item) const { item->trigger(); }

    // The run the window shows.
    RunSession &session() const { return window.session(); }
    // Gives a mutable reference from a const method: const covers the wrapper's own members, not
    // the window they refer to, so a change made through it reaches the run itself.
    LineStore &splitTable() const { return session().table(); }
    const RunningState &runningState() const { return session().state(); }
    const RaceDay &raceDay() const { return session().raceDay(); }
    bool tableHasUnsavedChanges() const { return session().hasUnsavedChanges(); }
    QString LookupString(const QString &id) const { return session().LookupString(id); }
    int ActiveLanguage() const { return session().settings().language(); }
    // The cast drops the setting's own type, so callers compare plain numbers.
    int displayMode() const { return int(session().settings().displayMode()); }
    units::SpeedUnit checkedSpeedUnit() const { return session().settings().speedUnit(); }
    const RegionalSettings &regionalSettings() const { return session().regionalSettings(); }
    ChartWidget *chart() const { return Chart1; }
    // Panel 0..3 of StatusBar1 (average speed, average pace, average split, total time).
    QLabel *statusPanel(int index) const
    {
        // Index 2, for example, asks for the object StatusBar1Panel2. Unlike find, this returns
        // null when there is no such label and leaves the check to the caller.
        return window.findChild<QLabel *>(QStringLiteral("StatusBar1Panel%1").arg(index));
    }

    // The window's RebuildChart, as its activation runs it.
    void RebuildChart() const { window.FormActivate(); }

    // The window itself.
    void openFile(const QString &path) const { window.openFile(path); }
    HelpWindow *helpWindow() const { return window.helpWindow(); }
    ReportSource reportSource() const { return window.reportSource(); }
    // The result is false when the window refuses to close, which lets a test tell a cancelled
    // close from a completed one.
    bool close() const { return window.close(); }
    void resize(int w, int h) const { window.resize(w, h); }
    void resize(const QSize &size) const { window.resize(size); }
    QSize size() const { return window.size(); }
    QRect rect() const { return window.rect(); }
    QPoint pos() const { return window.pos(); }
    QSize minimumSize() const { return window.minimumSize(); }
    QString windowTitle() const { return window.windowTitle(); }
    bool isVisible() const { return window.isVisible(); }
    QList<QAction *> actions() const { return window.actions(); }
    template<class T> T findChild(const QString &name = QString()) const
    {
        // T is the pointer type here, as in QObject::findChild, while find below takes the class
        // itself. An empty name matches any object of the type, and no match gives null.
        return window.findChild<T>(name);
    }
    template<class T> QList<T> findChildren(const QString &name = QString()) const
    {
        return window.findChildren<T>(name);
    }

    // The object of that name and class in the window; a missing one ends the test run, since
    // every test after it would fail for the same reason.
    template<class T> T *find(const char *name) const
    {
        // Searches descendants at any depth for the exact object name and a type that can be cast
        // to T, so asking for QWidget also finds a panel of a derived class.
        T *found = window.findChild<T *>(QLatin1String(name));
        if (!found) {
            // Names the class as well as the object, because an object with the right name but
            // another class also ends up here.
            std::fprintf(stderr, "the main window has no %s named %s\n",
                         T::staticMetaObject.className(), name);
            std::abort();
        }
        return found;
    }

// Uses the member name as the object name: for QLabel and Label3 it declares a const pointer
// Label3 set from a search for the text Label3. Renaming an object in the window needs the same
// change here; a stale name still compiles but aborts when the wrapper is built.
#define STRIDEMARK_CONTROL(Type, Name) Type *const Name = find<Type>(#Name)
    STRIDEMARK_CONTROL(PanelSplitter, Splitter1);
    STRIDEMARK_CONTROL(QWidget, Panel1);
    STRIDEMARK_CONTROL(QWidget, Panel2);
    STRIDEMARK_CONTROL(QWidget, Panel3);
    STRIDEMARK_CONTROL(QGroupBox, GroupBox1);
    STRIDEMARK_CONTROL(MaskEdit, MaskEdit1);
    STRIDEMARK_CONTROL(MaskEdit, MaskEdit2);
    STRIDEMARK_CONTROL(MaskEdit, MaskEdit3);
    STRIDEMARK_CONTROL(MaskEdit, MaskEdit4);
    STRIDEMARK_CONTROL(QLabel, Label3);
    STRIDEMARK_CONTROL(QLabel, Label4);
    STRIDEMARK_CONTROL(QLabel, Label7);
    STRIDEMARK_CONTROL(QPushButton, BitBtn1);
    STRIDEMARK_CONTROL(QPushButton, BitBtn2);
    STRIDEMARK_CONTROL(QPushButton, BitBtn3);
    STRIDEMARK_CONTROL(TableBox, RichEdit1);
    STRIDEMARK_CONTROL(QPlainTextEdit, RichEdit2);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton1);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton2);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton3);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton4);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton5);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton6);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton7);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton8);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton9);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton10);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton11);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton12);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton13);
    STRIDEMARK_CONTROL(QToolButton, SpeedButton14);
    STRIDEMARK_CONTROL(RadioGroup, RadioGroup1);
    // A QButtonGroup is a plain QObject and not a widget, so it needs its own lookup beside the
    // RadioGroup1 widget.
    STRIDEMARK_CONTROL(QButtonGroup, RadioGroup1Items);
    STRIDEMARK_CONTROL(QCheckBox, CheckBox1);
    STRIDEMARK_CONTROL(ChartWidget, Chart1);
    STRIDEMARK_CONTROL(QStatusBar, StatusBar1);
    STRIDEMARK_CONTROL(ElidedLabel, PlanPanel);
    STRIDEMARK_CONTROL(LapClockLabel, ClockPanel);

    STRIDEMARK_CONTROL(QMenuBar, MainMenu1);
    STRIDEMARK_CONTROL(QMenu, Filer1);
    STRIDEMARK_CONTROL(QMenu, Recentfiles1);
    STRIDEMARK_CONTROL(QMenu, Print2);
    STRIDEMARK_CONTROL(QMenu, Setup1);
    STRIDEMARK_CONTROL(QMenu, Language1);
    STRIDEMARK_CONTROL(QMenu, Distanceenhed1);
    STRIDEMARK_CONTROL(QMenu, Hastighedsenhed1);
    STRIDEMARK_CONTROL(QMenu, Graf1);
    STRIDEMARK_CONTROL(QMenu, Race1);
    STRIDEMARK_CONTROL(QMenu, Hjlp1);

    // Actions are found through the object tree and not through the menus, so finding one here
    // does not prove that a menu shows it.
    STRIDEMARK_CONTROL(QAction, Open);
    STRIDEMARK_CONTROL(QAction, Save);
    STRIDEMARK_CONTROL(QAction, Print);
    STRIDEMARK_CONTROL(QAction, PrintMemo);
    STRIDEMARK_CONTROL(QAction, Exit);
    STRIDEMARK_CONTROL(QAction, Open2);
    STRIDEMARK_CONTROL(QAction, Save1);
    STRIDEMARK_CONTROL(QAction, Importlaps1);
    STRIDEMARK_CONTROL(QAction, Importfromwatch1);
    STRIDEMARK_CONTROL(QAction, ExportasCSV1);
    STRIDEMARK_CONTROL(QAction, Deletelastsplit1);
    STRIDEMARK_CONTROL(QAction, Udskrivrapport1);
    STRIDEMARK_CONTROL(QAction, Print1);
    STRIDEMARK_CONTROL(QAction, Printvalues1);
    STRIDEMARK_CONTROL(QAction, Savegraphicsasbitmap1);
    STRIDEMARK_CONTROL(QAction, Exit1);
    STRIDEMARK_CONTROL(QAction, Dansk1);
    STRIDEMARK_CONTROL(QAction, English1);
    STRIDEMARK_CONTROL(QAction, Meter1);
    STRIDEMARK_CONTROL(QAction, Kilometer1);
    STRIDEMARK_CONTROL(QAction, Yards1);
    STRIDEMARK_CONTROL(QAction, Miles1);
    STRIDEMARK_CONTROL(QAction, Kmt1);
    STRIDEMARK_CONTROL(QAction, Mph1);
    STRIDEMARK_CONTROL(QAction, Kmtmin100m1);
    STRIDEMARK_CONTROL(QAction, Mphmin100m1);
    STRIDEMARK_CONTROL(QAction, Compare1Clear1);
    STRIDEMARK_CONTROL(QAction, Compare2Clear1);
    STRIDEMARK_CONTROL(QAction, PlanSeries1);
    STRIDEMARK_CONTROL(QAction, PlanRace1);
    STRIDEMARK_CONTROL(QAction, SavePlan1);
    STRIDEMARK_CONTROL(QAction, PrintPaceBand1);
    STRIDEMARK_CONTROL(QAction, ClearPlan1);
    STRIDEMARK_CONTROL(QAction, StartClock1);
    STRIDEMARK_CONTROL(QAction, Lap1);
    STRIDEMARK_CONTROL(QAction, StopClock1);
    STRIDEMARK_CONTROL(QAction, Userguide1);
    STRIDEMARK_CONTROL(QAction, HomePage1);
    STRIDEMARK_CONTROL(QAction, Om1);
    STRIDEMARK_CONTROL(QAction, UpdateKey1);
    STRIDEMARK_CONTROL(QAction, Runs1);
    STRIDEMARK_CONTROL(QAction, Runsfolder1);

    // The dialogs must exist when the wrapper is built; one created on first use would not be
    // found and would stop the run.
    STRIDEMARK_CONTROL(FileDialog, OpenDialog1);
    STRIDEMARK_CONTROL(FileDialog, SaveDialog1);
    STRIDEMARK_CONTROL(FileDialog, SavePictureDialog1);
    STRIDEMARK_CONTROL(FileDialog, ImportDialog1);
    STRIDEMARK_CONTROL(FileDialog, ExportDialog1);
    STRIDEMARK_CONTROL(TUrlLauncher, UrlLauncher1);
#undef STRIDEMARK_CONTROL
};
