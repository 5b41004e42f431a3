#pragma once

#include "fakesettings.h"
#include "plan/clocksource.h"
#include "shell/platform.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

// The platform layer for widget tests: every call is recorded with the texts it was given, and
// every answer comes from a queue the test fills beforehand. An empty queue answers as the user
// who cancels (and the call is still recorded, so a test sees that it was asked).
class FakePlatform final : public Platform
{
public:
    enum class Kind {
        OpenFileName,
        FolderName,
        SaveFileName,
        SavePictureFileName,
        Confirm,
        AskYesNo,
        AskSaveChanges,
        Error,
        InputBox,
        Modal,
        DefaultPrinter,
        WebBrowserCommand,
        StartProgram,
    };

    struct Call
    {
        Kind kind;
        // Dialogs: title / caption, then the text or prompt (and the default text of the input
        // box). Modal windows: the object name and the caption. File dialogs: the filters, then
        // "suffix=" and "name=" entries. Programs: the program and its arguments.
        QStringList texts;
    };

    FakePlatform();
    ~FakePlatform() override;

    std::optional<QString> openFileName(QWidget *parent, const FileRequest &request) override;
    // From fileNames, as the file dialogs are; noted with the caption and the start.
    std::optional<QString> folderName(QWidget *parent, const QString &caption,
                                      const QString &start) override;
    std::optional<QString> saveFileName(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> savePictureFileName(QWidget *parent,
                                               const FileRequest &request) override;
    bool confirm(QWidget *parent, const QString &title, const QString &text) override;
    // Answered from yesNoAnswers; an empty queue answers No.
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    SaveAnswer askSaveChanges(QWidget *parent, const QString &title, const QString &text) override;
    void showError(QWidget *parent, const QString &caption, const QString &text) override;
    QString inputBox(QWidget *parent, const QString &caption, const QString &prompt,
                     const QString &defaultText) override;
    // Calls onModal, if set, as the window's stand-in user; the result is Rejected.
    int runModal(QDialog &dialog) override;
    // A PDF printer writing to printerOutput when hasPrinter; throws the platform's
    // "no printer" UserError otherwise.
    std::unique_ptr<QPrinter> defaultPrinter() override;
    // browserCommand, recorded as a call of its own.
    std::optional<QString> webBrowserCommand() override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    SettingsBackend &settings() override;
    // A clock that stands still until the test moves clockMilliseconds.
    const ClockSource &monotonicClock() override { return m_clock; }

    // The calls of one kind, in order.
    QList<Call> callsOf(Kind kind) const;
    // The texts of the error boxes shown, in order.
    QStringList errors() const;
    void clearCalls() { calls.clear(); }

    // Answers. nullopt in a file name queue plays a cancelled dialog.
    QQueue<std::optional<QString>> fileNames;
    QQueue<bool> confirmations;
    QQueue<bool> yesNoAnswers;
    QQueue<SaveAnswer> saveAnswers;
    QQueue<std::optional<QString>> inputs;
    QQueue<bool> programStarts;
    std::optional<QString> browserCommand;
    std::function<void(QDialog &)> onModal;
    bool hasPrinter = false;
    QString printerOutput;

    QList<Call> calls;
    // The last file request seen, for checks of filters, suffix and the remembered name.
    FileRequest lastFileRequest;
    FakeSettings fakeSettings;
    // When set, settings() gives this store (a real one in a temporary place) instead.
    SettingsBackend *settingsInUse = nullptr;
    // What monotonicClock() reads.
    qint64 clockMilliseconds = 0;

private:
    class ScriptedClock final : public ClockSource
    {
    public:
        explicit ScriptedClock(const qint64 &now) : m_now(now) { }
        qint64 milliseconds() const override { return m_now; }

    private:
        const qint64 &m_now;
    };

    std::optional<QString> fileName(Kind kind, const FileRequest &request);
    ScriptedClock m_clock {clockMilliseconds};
};
