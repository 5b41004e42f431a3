/*
 * Puts two routes to paper behind the print actions. The report route asks for a comment, gathers
 * the window's present state into a ReportSource, builds a TReportForm from it and runs a preview
 * over that form; the table route sends the session's table lines straight to the default printer.
 * Both run inside errordisplay::run and take font and tab stops from the same table box, so the
 * two printouts agree.
 */
#include "shell/printcommands.h"

#include "i18n/stringids.h"
#include "report/reportdocument.h"
#include "report/reportformats.h"
#include "report/tabbedtext.h"
#include "session/runsession.h"
#include "shell/commandactions.h"
#include "shell/errordisplay.h"
#include "shell/platform.h"
#include "shell/turllauncher.h"
#include "widgets/elidedlabel.h"
#include "widgets/tablebox.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QPrinter>
#include <QScopedPointer>

namespace {

// The table box's tab stops as a distance on paper, so printed columns line up as on screen.
double tabStopMillimetres(const QPlainTextEdit &box)
{
    // Pixels over dots per inch give inches, then millimetres: a stop of 48 pixels at 96 dpi is
    // 0.5 inch, so 12.7 mm.
    return box.tabStopDistance() / box.logicalDpiX() * 25.4;
}

} // namespace

// The Widgets struct is copied, but its pointers and both references are borrowed: they must stay
// valid as long as a command can run.
PrintCommands::PrintCommands(Platform &platform, RunSession &session, const Widgets &widgets,
                             QObject *parent)
    : QObject(parent), m_platform(platform), m_session(session), m_w(widgets)
{
    Udskrivrapport1 = commandactions::make(this, "Udskrivrapport1", QStringLiteral("print"));
    Udskrivrapport1->setShortcuts(QKeySequence::Print);
    PrintMemo = commandactions::make(m_w.ActionList1, "PrintMemo", QStringLiteral("print"));
    // PrintMemo has to exist by now, since its pointer is passed on here.
    Printvalues1 = commandactions::boundTo(this, "Printvalues1", PrintMemo);
    connect(Udskrivrapport1, &QAction::triggered, this, &PrintCommands::Udskrivrapport1Click);
    connect(PrintMemo, &QAction::triggered, this, &PrintCommands::PrintMemoExecute);
}

ReportSource PrintCommands::reportSource() const
{
    ReportSource source;
    source.comment = ReportComment;
    source.chart = m_w.Chart1;
    source.tableLines = m_session.table().lines();
    source.tableFont = m_w.RichEdit1->font();
    source.tabStopMillimetres = tabStopMillimetres(*m_w.RichEdit1);
    for (std::size_t i = 0; i < m_w.summary.size(); ++i)
        source.statusTexts[i] = m_w.summary[i]->text();
    source.regionalSettings = m_session.regionalSettings();
    source.footerText = TReportForm::footerText(HomePageCaption());
    // isHidden looks at the panel's own state, so a plan is still taken while the window itself is
    // not shown.
    if (!m_w.PlanPanel->isHidden())
        source.planText = m_w.PlanPanel->text();
    return source;
}

void PrintCommands::Udskrivrapport1Click()
{
    errordisplay::run(m_platform, m_w.window, [this] {
        // Stored before reportSource() reads it. Cancelling returns the default text, today's
        // date, so the preview opens either way.
        ReportComment = m_platform.inputBox(
                m_w.window, m_session.LookupString(ids::IDS_97),
                m_session.LookupString(ids::IDS_98),
                reportformats::shortDate(QDate::currentDate(), m_session.regionalSettings()));
        // Declared before the preview, which works on its QuickRep1, and so outlives it; deletion
        // then waits for the event loop.
        const QScopedPointer<TReportForm, QScopedPointerDeleteLater> form(
                new TReportForm(reportSource()));
        ReportPreview preview(*form->QuickRep1,
                              printcommands::previewServices(m_platform, m_session.lookup()),
                              m_w.window);
        m_platform.runModal(preview.dialog());
    });
}

void PrintCommands::PrintMemoExecute()
{
    errordisplay::run(m_platform, m_w.window, [this] {
        // Throws UserError when there is no default printer, before anything is printed.
        const std::unique_ptr<QPrinter> printer = m_platform.defaultPrinter();
        tabbedtext::print(*printer, m_session.table().lines(), m_w.RichEdit1->font(),
                          tabStopMillimetres(*m_w.RichEdit1), QStringLiteral("Splittimes"));
    });
}

namespace printcommands {

// The services hold the platform by reference, so it must outlive the preview that uses them.
ReportPreview::Services previewServices(Platform &platform, i18n::StringLookup lookup)
{
    return {[&platform](QWidget *parent, const ReportPreview::FileRequest &request) {
                // Filled by position: the order must match the fields of Platform::FileRequest.
                return platform.saveFileName(
                        parent, {request.filters, request.defaultSuffix, request.fileName});
            },
            [&platform](QWidget *parent, const std::function<void()> &command) {
                errordisplay::run(platform, parent, command);
            },
            std::move(lookup)};
}

} // namespace printcommands
