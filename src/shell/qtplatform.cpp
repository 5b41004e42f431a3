#include "shell/qtplatform.h"

#include "shell/turllauncher.h"
#include "split/usererror.h"
#include "widgets/accelerators.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>

namespace {

enum class DialogKind { Open, Save };

// Where a dialog starts that has no folder of its own to offer: the user's documents folder, or
// the home folder where there is none.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::optional<QString> runFileDialog(QWidget *parent, const Platform::FileRequest &request,
                                     DialogKind kind)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(kind == DialogKind::Open ? QFileDialog::AcceptOpen
                                                  : QFileDialog::AcceptSave);
    // A name typed into the open dialog need not exist (the open then reports it), and saving
    // replaces a file without asking first.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (kind == DialogKind::Save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The first time, nothing chosen yet, the dialog would start in whatever folder the program
    // was started from; a bare name offered (the report's PDF) is put in the folder too.
    if (request.fileName.isEmpty() || QFileInfo(request.fileName).isRelative())
        dialog.setDirectory(documentsFolder());
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// How wide a dialog must be for the window manager to show its whole title: the title in a
// bold title font (as title bars draw it) and room for the icon and three buttons, each about
// as wide as the title bar is high.
int titleBarWidth(const QString &title, const QWidget &dialog)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int barHeight = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    constexpr int kMargins = 16;
    return QFontMetrics(font).horizontalAdvance(title) + 4 * barHeight + kMargins;
}

} // namespace

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform() = default;

std::optional<QString> QtPlatform::openFileName(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, DialogKind::Open);
}

std::optional<QString> QtPlatform::saveFileName(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, DialogKind::Save);
}

std::optional<QString> QtPlatform::savePictureFileName(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, DialogKind::Save);
}

std::optional<QString> QtPlatform::folderName(QWidget *parent, const QString &caption,
                                              const QString &start)
{
    QFileDialog dialog(parent, caption);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(start.isEmpty() ? documentsFolder() : start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool QtPlatform::confirm(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    accelerators::giveEach(box.buttons());
    return box.exec() == QMessageBox::Ok;
}

bool QtPlatform::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    accelerators::giveEach(box.buttons());
    return box.exec() == QMessageBox::Yes;
}

Platform::SaveAnswer QtPlatform::askSaveChanges(QWidget *parent, const QString &title,
                                                const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Qt's Discard has no accelerator of its own in some languages, English among them.
    accelerators::giveEach(box.buttons());
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

void QtPlatform::showError(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

QString QtPlatform::inputBox(QWidget *parent, const QString &caption, const QString &prompt,
                             const QString &defaultText)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        edit->setMaxLength(255);
        edit->selectAll();
        // The box keeps to the size of its prompt and field, which cuts a longer caption off in
        // the title bar ("Indtast en kommentar til tallene"): the field is made wide enough.
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        edit->setMinimumWidth(
                std::max(edit->minimumSizeHint().width(),
                         titleBarWidth(caption, dialog) - margins.left() - margins.right()));
    }
    if (dialog.exec() != QDialog::Accepted)
        return defaultText;
    return dialog.textValue();
}

int QtPlatform::runModal(QDialog &dialog)
{
    if (dialog.windowModality() != Qt::NonModal)
        return dialog.exec();
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec(QEventLoop::DialogExec);
    return dialog.result();
}

std::unique_ptr<QPrinter> QtPlatform::defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw UserError(QStringLiteral("There is no default printer currently selected"));
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

std::optional<QString> QtPlatform::webBrowserCommand()
{
    return TUrlLauncher::desktopBrowserCommand();
}

bool QtPlatform::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

SettingsBackend &QtPlatform::settings()
{
    return m_settings;
}
