/*
 * Shows a paged document in a print preview dialog and adds a command that saves it as a PDF. The
 * constructor sets up the printer from the document, hands it to the dialog and connects two
 * paths: the dialog's paint requests go to the document's paint, and the added action goes through
 * runCommand to savePdfAs. The document is held by reference and must outlive the preview.
 */
#include "report/reportpreview.h"

#include "report/pageddocument.h"
#include "split/usererror.h"

#include <QAction>
#include <QDate>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

ReportPreview::ReportPreview(PagedDocument &document, Services services, QWidget *parent)
    : m_document(document), m_services(std::move(services)), m_printer(QPrinter::HighResolution)
{
    // Without a default printer the pages are laid out for PDF output, so the preview does not
    // depend on one being installed. The format is chosen first, so that the settings below are
    // made on the output that will be used.
    if (QPrinterInfo::defaultPrinter().isNull())
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setPageLayout(m_document.documentLayout());
    m_printer.setCopyCount(1);
    m_printer.setDuplex(QPrinter::DuplexNone);
    m_printer.setPrintRange(QPrinter::AllPages);
    m_printer.setPaperSource(QPrinter::Auto);
    m_printer.setDocName(m_document.documentTitle());

    // The dialog keeps the address of m_printer, so the printer must live as long as the dialog
    // does.
    m_dialog = std::make_unique<QPrintPreviewDialog>(&m_printer, parent);
    m_dialog->setObjectName(QStringLiteral("ReportPreview"));
    m_dialog->setWindowModality(Qt::NonModal);
    // The dialog asks again whenever it needs the pages anew, such as after a change of page
    // setup, so the document is painted many times.
    QObject::connect(m_dialog.get(), &QPrintPreviewDialog::paintRequested, m_dialog.get(),
                     [this](QPrinter *printer) {
                         // Printing is the platform's business: a failure is its message.
                         try {
                             // UserError is caught here because an exception must not travel out
                             // through Qt's signal delivery.
                             m_document.paint(*printer);
                         } catch (const UserError &e) {
                             QMessageBox::warning(m_dialog.get(), m_dialog->windowTitle(),
                                                  e.text());
                         }
                     });

    m_saveAsPdf = new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                              QStringLiteral("Save as PDF"), m_dialog.get());
    m_saveAsPdf->setObjectName(QStringLiteral("SaveAsPdf"));
    m_saveAsPdf->setToolTip(QStringLiteral("Save the pages as a PDF file"));
    // savePdfAs catches nothing itself, so a UserError from saving passes out to runCommand.
    QObject::connect(m_saveAsPdf, &QAction::triggered, m_dialog.get(),
                     [this] { m_services.runCommand(m_dialog.get(), [this] { savePdfAs(); }); });
    if (auto *toolBar = m_dialog->findChild<QToolBar *>()) {
        toolBar->addSeparator();
        toolBar->addAction(m_saveAsPdf);
        // Words beside the icon: the one button of the bar a runner is looking for.
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(m_saveAsPdf)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        m_dialog->addAction(m_saveAsPdf);
    }

    // Big enough to read the table at the page-fitting zoom: most of the screen's height, an A4
    // page's width beside it, and never so narrow that a button of the bar is folded away.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        // A screen with 1920 by 1040 available gives a height of 936 and a width of 780; a tool
        // bar 800 wide raises the width to 824. The screen's width is the last limit, and with no
        // screen the dialog keeps its default size.
        const QRect available = screen->availableGeometry();
        const int height = available.height() * 9 / 10;
        int width = height * 5 / 6;
        if (const auto *toolBar = m_dialog->findChild<QToolBar *>())
            width = std::max(width, toolBar->sizeHint().width() + 24);
        m_dialog->resize(std::min(available.width(), width), height);
    }
}

ReportPreview::~ReportPreview() = default;

ReportPreview::FileRequest ReportPreview::pdfRequest(const QString &documentTitle)
{
    // The ISO form of the date has no slashes, which a file name could not hold.
    return {{QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All files (*)")},
            QStringLiteral("pdf"),
            QStringLiteral("%1 %2.pdf")
                    .arg(documentTitle, QDate::currentDate().toString(Qt::ISODate))};
}

void ReportPreview::savePdfAs()
{
    // Without a name nothing is written. The PDF takes the document's own layout, not a page setup
    // changed in the preview.
    if (const std::optional<QString> name =
                m_services.askSaveFileName(m_dialog.get(), pdfRequest(m_document.documentTitle())))
        m_document.savePdf(*name, m_services.lookup);
}
