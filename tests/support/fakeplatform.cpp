/*
 * Plays the user and the desktop for widget tests. The dialog, printer, browser and program
 * methods first append their kind and texts to the shared call list, then answer from queues or
 * fields the test has set, so even a cancelled or throwing request leaves its record. Queued
 * answers are used up in order, one per request; the settings accessor records nothing.
 */
#include "fakeplatform.h"

#include "split/usererror.h"

#include <QDialog>
#include <QPrinter>

FakePlatform::FakePlatform() = default;

FakePlatform::~FakePlatform() = default;

std::optional<QString> FakePlatform::fileName(Kind kind, const FileRequest &request)
{
    // The filters come first, so their number shifts the rest: with two filters, "suffix=" is at
    // index 2 and "name=" at index 3.
    QStringList texts = request.filters;
    texts.append(QStringLiteral("suffix=") + request.defaultSuffix);
    texts.append(QStringLiteral("name=") + request.fileName);
    calls.append({kind, texts});
    lastFileRequest = request;
    if (fileNames.isEmpty())
        return std::nullopt;
    return fileNames.dequeue();
}

std::optional<QString> FakePlatform::openFileName(QWidget *, const FileRequest &request)
{
    return fileName(Kind::OpenFileName, request);
}

std::optional<QString> FakePlatform::folderName(QWidget *, const QString &caption,
                                                const QString &start)
{
    // Takes its answer from the same queue as the file dialogs, so a test must queue folders and
    // files in the order the dialogs open. lastFileRequest stays as it was.
    calls.append({Kind::FolderName, {caption, start}});
    if (fileNames.isEmpty())
        return std::nullopt;
    return fileNames.dequeue();
}

std::optional<QString> FakePlatform::saveFileName(QWidget *, const FileRequest &request)
{
    return fileName(Kind::SaveFileName, request);
}

std::optional<QString> FakePlatform::savePictureFileName(QWidget *, const FileRequest &request)
{
    return fileName(Kind::SavePictureFileName, request);
}

bool FakePlatform::confirm(QWidget *, const QString &title, const QString &text)
{
    calls.append({Kind::Confirm, {title, text}});
    // The emptiness check must come first, since dequeue() needs a non-empty queue.
    return !confirmations.isEmpty() && confirmations.dequeue();
}

bool FakePlatform::askYesNo(QWidget *, const QString &title, const QString &text)
{
    calls.append({Kind::AskYesNo, {title, text}});
    return !yesNoAnswers.isEmpty() && yesNoAnswers.dequeue();
}

Platform::SaveAnswer FakePlatform::askSaveChanges(QWidget *, const QString &title,
                                                  const QString &text)
{
    calls.append({Kind::AskSaveChanges, {title, text}});
    return saveAnswers.isEmpty() ? SaveAnswer::Cancel : saveAnswers.dequeue();
}

void FakePlatform::showError(QWidget *, const QString &caption, const QString &text)
{
    calls.append({Kind::Error, {caption, text}});
}

QString FakePlatform::inputBox(QWidget *, const QString &caption, const QString &prompt,
                               const QString &defaultText)
{
    calls.append({Kind::InputBox, {caption, prompt, defaultText}});
    if (inputs.isEmpty())
        return defaultText;
    const std::optional<QString> answer = inputs.dequeue();
    // A queued nullopt gives the default text, as an empty queue does. Only a queued answer is cut
    // to 255 characters; a queued empty string stays empty.
    return answer ? answer->left(255) : defaultText;
}

int FakePlatform::runModal(QDialog &dialog)
{
    // Recorded before onModal runs, so calls made from inside the window follow it in the list.
    calls.append({Kind::Modal, {dialog.objectName(), dialog.windowTitle()}});
    if (onModal)
        onModal(dialog);
    return QDialog::Rejected;
}

std::unique_ptr<QPrinter> FakePlatform::defaultPrinter()
{
    calls.append({Kind::DefaultPrinter, {}});
    if (!hasPrinter)
        throw UserError(QStringLiteral("There is no default printer currently selected"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printerOutput);
    return printer;
}

std::optional<QString> FakePlatform::webBrowserCommand()
{
    calls.append({Kind::WebBrowserCommand, {}});
    return browserCommand;
}

bool FakePlatform::startProgram(const QString &program, const QStringList &arguments)
{
    calls.append({Kind::StartProgram, QStringList {program} + arguments});
    // Unlike the confirmations, an empty queue means success here; a failed start has to be queued
    // as false.
    return programStarts.isEmpty() || programStarts.dequeue();
}

SettingsBackend &FakePlatform::settings()
{
    // The caller gets a reference, so a store set in settingsInUse must outlive its use; it is not
    // owned here.
    return settingsInUse ? *settingsInUse : fakeSettings;
}

QList<FakePlatform::Call> FakePlatform::callsOf(Kind kind) const
{
    QList<Call> result;
    for (const Call &call : calls) {
        if (call.kind == kind)
            result.append(call);
    }
    return result;
}

QStringList FakePlatform::errors() const
{
    QStringList result;
    for (const Call &call : callsOf(Kind::Error))
        result.append(call.texts.value(1));
    return result;
}
