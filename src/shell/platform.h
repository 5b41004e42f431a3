#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ClockSource;
class QDialog;
class QPrinter;
class QWidget;
class SettingsBackend;

// Everything that waits on the user or on the machine. The window asks through this interface
// only, so every command can be driven offscreen with a scripted stand-in.
class Platform
{
public:
    // What a file dialog is asked to show: Qt name filters ("Textfiles (*.txt)"), the suffix
    // added to a name typed without one (empty: none), and the name offered at the start.
    struct FileRequest
    {
        QStringList filters;
        QString defaultSuffix;
        QString fileName;
    };

    enum class SaveAnswer { Save, Discard, Cancel };

    virtual ~Platform() = default;

    // The chosen file name, or nullopt when the dialog was cancelled.
    virtual std::optional<QString> openFileName(QWidget *parent, const FileRequest &request) = 0;
    virtual std::optional<QString> saveFileName(QWidget *parent, const FileRequest &request) = 0;
    virtual std::optional<QString> savePictureFileName(QWidget *parent,
                                                       const FileRequest &request) = 0;
    // A folder chosen, starting from `start` (the documents folder when empty); nullopt when
    // the dialog was cancelled.
    virtual std::optional<QString> folderName(QWidget *parent, const QString &caption,
                                              const QString &start) = 0;

    // A question with OK and Cancel and the question icon; true only for OK.
    virtual bool confirm(QWidget *parent, const QString &title, const QString &text) = 0;
    // The same box with Yes and No, for a question both answers of which go on; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
    // A question with Save, Discard and Cancel; closing the box counts as Cancel.
    virtual SaveAnswer askSaveChanges(QWidget *parent, const QString &title,
                                      const QString &text) = 0;
    // The error box: the caption, an error icon, the text and OK.
    virtual void showError(QWidget *parent, const QString &caption, const QString &text) = 0;
    // A one-line input box (at most 255 characters); the default text when cancelled.
    virtual QString inputBox(QWidget *parent, const QString &caption, const QString &prompt,
                             const QString &defaultText) = 0;

    // Runs a window of the program's own in a loop of its own (the report preview, the about box)
    // and gives back its result once it is closed. A window whose modality is Qt::NonModal leaves
    // the program's other windows usable meanwhile; any other is modal.
    virtual int runModal(QDialog &dialog) = 0;

    // The system's default printer, ready to paint on. Throws UserError when there is none.
    virtual std::unique_ptr<QPrinter> defaultPrinter() = 0;

    // The desktop's open command for web pages, field codes and all; nullopt when there is none.
    virtual std::optional<QString> webBrowserCommand() = 0;

    // Starts a program on its own, without a shell between; false when it cannot be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;

    virtual SettingsBackend &settings() = 0;

    // The monotonic clock the lap clock reads: milliseconds that never go back.
    virtual const ClockSource &monotonicClock() = 0;
};
