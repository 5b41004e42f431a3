#include "shell/tform1.h"

#include "library/runlibrary.h"
#include "session/runsession.h"
#include "shell/chartcommands.h"
#include "shell/entrycommands.h"
#include "shell/entryfieldwidgets.h"
#include "shell/entryfocuswidgets.h"
#include "shell/errordisplay.h"
#include "shell/filecommands.h"
#include "shell/filedrop.h"
#include "shell/formproperties.h"
#include "shell/helpcommands.h"
#include "shell/helpwindow.h"
#include "shell/localname.h"
#include "shell/platform.h"
#include "shell/printcommands.h"
#include "shell/racecommands.h"
#include "shell/runpresenter.h"
#include "shell/runscommands.h"
#include "shell/setupcommands.h"
#include "shell/tablerows.h"
#include "shell/texteditlinestore.h"
#include "shell/tform1controls.h"
#include "widgets/maskedit.h"
#include "widgets/radiogroup.h"
#include "widgets/tablebox.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

TForm1::TForm1(Platform &platform, const RegionalSettings &regionalSettings, QWidget *splash)
    : m_platform(platform), m_rs(regionalSettings), m_ui(std::make_unique<TForm1Controls>()),
      m_splash(splash)
{
    setupUi();
    TForm1Controls &ui = *m_ui;

    // The session's ports: the table box with its rows held parsed beside it, the four entry
    // fields and their focus, and the properties a language switch rewrites.
    m_rows = new TableRows(*ui.RichEdit1->document(), m_rs, this);
    m_table = std::make_unique<TextEditLineStore>(*ui.RichEdit1, m_rows);
    m_fields = std::make_unique<EntryFieldWidgets>(*ui.MaskEdit1, *ui.MaskEdit3, *ui.MaskEdit2,
                                                   *ui.MaskEdit4);
    m_focus = std::make_unique<EntryFocusWidgets>(
            *this, *ui.MaskEdit1,
            std::initializer_list<MaskEdit *> {ui.MaskEdit1, ui.MaskEdit3, ui.MaskEdit2,
                                               ui.MaskEdit4});
    m_properties = formproperties::bind(*this);
    m_session = new RunSession(
            {*m_table, *m_fields, platform.monotonicClock(), m_focus.get(), m_properties.get()},
            m_rs, this);
    createClockPanel();
    createCommands();
    placeMenuItems();

    // The design texts, once every control and action exists; they are no user's change.
    m_session->translator().applyDesignTexts(*m_properties);
    // The unit labels fit their text, as the unit commands keep them.
    for (QLabel *unitLabel : {ui.Label3, ui.Label4, ui.Label7})
        unitLabel->adjustSize();
    ui.RadioGroup1Items->button(int(m_session->settings().displayMode()))->setChecked(true);
    setUpTabOrder();
    // Tab comes into the display mode at the mode that is checked; the arrows choose another.
    connect(&m_session->settings(), &RunSettings::displayModeChanged, this,
            &TForm1::followCheckedMode);
    followCheckedMode();

    // A name that cannot be read as a name is said so, never opened under another.
    new FileDrop(
            *this, [this](const QString &path) { openFile(path); },
            [this](const QByteArray &name) {
                errordisplay::show(m_platform, this,
                                   localname::unreadableMessage(name, m_session->lookup()));
            });
    placeOnScreen();
    ui.MaskEdit1->setFocus(Qt::OtherFocusReason);

    FormCreate();
}

TForm1::~TForm1()
{
    // The windows of their own read the session's texts as they close: they go before it.
    delete m_runs;
    delete m_help->helpWindow();
}

void TForm1::createCommands()
{
    TForm1Controls &ui = *m_ui;
    RunSession &session = *m_session;
    const std::array<QLabel *, 4> summary {ui.SummaryPanels[0], ui.SummaryPanels[1],
                                           ui.SummaryPanels[2], ui.SummaryPanels[3]};
    m_presenter = new RunPresenter(
            session, *m_rows, {ui.Chart1, summary, ui.PlanPanel, ui.ClockPanel, ui.RichEdit2},
            [this] { return m_setup->speedUnitCaption(); }, this);
    m_entry = new EntryCommands(m_platform, session,
                                {this, ui.MaskEdit1, ui.MaskEdit3, ui.MaskEdit2, ui.MaskEdit4,
                                 ui.BitBtn1, ui.BitBtn2, ui.BitBtn3},
                                this);
    m_files = new FileCommands(m_platform, session,
                               {this, ui.RichEdit1, ui.StatusBar1, ui.SpeedButton14, ui.Filer1,
                                ui.Recentfiles1, ui.OpenDialog1, ui.SaveDialog1, ui.ImportDialog1,
                                ui.ExportDialog1, ui.ActionList1},
                               this);
    m_chart = new ChartCommands(m_platform, session, *m_presenter,
                                {this,
                                 ui.Chart1,
                                 ui.SpeedButton2,
                                 ui.SpeedButton11,
                                 ui.SpeedButton3,
                                 ui.SpeedButton4,
                                 ui.SpeedButton5,
                                 ui.SpeedButton7,
                                 {ui.SpeedButton6, ui.SpeedButton8, ui.SpeedButton9,
                                  ui.SpeedButton10, ui.SpeedButton12, ui.SpeedButton13},
                                 ui.CheckBox1,
                                 ui.RadioGroup1Items,
                                 ui.OpenDialog1,
                                 ui.SavePictureDialog1,
                                 ui.ActionList1},
                                this);
    m_race = new RaceCommands(m_platform, session, *m_presenter,
                              {this, ui.RichEdit1, ui.OpenDialog1, ui.SavePlanDialog1}, this);
    m_setup = new SetupCommands(m_platform, session, *m_presenter,
                                {this, ui.Label3, ui.Label4, ui.Label7}, this);
    m_print = new PrintCommands(
            m_platform, session,
            {this, ui.Chart1, ui.RichEdit1, summary, ui.PlanPanel, ui.ActionList1}, this);
    m_help = new HelpCommands(m_platform, session, {this, ui.UrlLauncher1}, this);
    m_runs = new RunsCommands(m_platform, session, *m_files, *m_chart, this,
                              RunLibrary::defaultDatabaseFile(), this);
    m_race->setPredictionSource([this](double metres) { return m_runs->predict(metres); });
    // The current run's open button is Files -> Open.
    connect(ui.SpeedButton1, &QToolButton::clicked, m_files->Open, &QAction::trigger);
}

void TForm1::openFile(const QString &path)
{
    m_files->openFile(path);
}

HelpWindow *TForm1::helpWindow() const
{
    return m_help->helpWindow();
}

QString TForm1::reportComment() const
{
    return m_print->ReportComment;
}

void TForm1::setReportComment(const QString &comment)
{
    m_print->ReportComment = comment;
}

ReportSource TForm1::reportSource() const
{
    return m_print->reportSource();
}

void TForm1::FormCreate()
{
    m_session->startNewTable();
    m_setup->ReadSettings();
    if (m_splash) {
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

bool TForm1::event(QEvent *event)
{
    // The window counts as activated the first time and whenever it takes over from another of
    // the program's own windows (a dialog, the about box); not when the user merely comes back
    // from another program.
    if (event->type() == QEvent::WindowDeactivate)
        m_activateAgain = QApplication::activeWindow() != nullptr;
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && (!m_activated || m_activateAgain)) {
        m_activated = true;
        m_activateAgain = false;
        FormActivate();
        // Back from a dialog: the next split is typed at once, unless the user was in a field
        // or the table, which keep the focus.
        const QWidget *focused = focusWidget();
        if (!focused || !focused->isVisible()
            || !(qobject_cast<const QLineEdit *>(focused)
                 || qobject_cast<const QPlainTextEdit *>(focused)))
            m_ui->MaskEdit1->setFocus(Qt::ActiveWindowFocusReason);
    }
    return handled;
}

void TForm1::FormActivate()
{
    m_presenter->rebuildAll();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!m_files->maybeSaveChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    m_setup->WriteSettings();
    windowplace::write(m_platform.settings(), place());
}
