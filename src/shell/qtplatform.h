#pragma once

#include "plan/monotonicclock.h"
#include "shell/platform.h"
#include "shell/qsettingsbackend.h"

// The platform layer on the real machine: Qt's dialogs and message boxes, the default printer,
// detached processes, the user's settings file and the system's monotonic clock. A file dialog
// offered no name, or a name without a folder, starts in the user's documents folder (the home
// folder where there is none).
class QtPlatform final : public Platform
{
public:
    QtPlatform();
    ~QtPlatform() override;

    std::optional<QString> openFileName(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> saveFileName(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> savePictureFileName(QWidget *parent,
                                               const FileRequest &request) override;
    std::optional<QString> folderName(QWidget *parent, const QString &caption,
                                      const QString &start) override;
    bool confirm(QWidget *parent, const QString &title, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    SaveAnswer askSaveChanges(QWidget *parent, const QString &title, const QString &text) override;
    void showError(QWidget *parent, const QString &caption, const QString &text) override;
    QString inputBox(QWidget *parent, const QString &caption, const QString &prompt,
                     const QString &defaultText) override;
    int runModal(QDialog &dialog) override;
    std::unique_ptr<QPrinter> defaultPrinter() override;
    std::optional<QString> webBrowserCommand() override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    SettingsBackend &settings() override;
    const ClockSource &monotonicClock() override { return m_clock; }

private:
    QSettingsBackend m_settings;
    MonotonicClock m_clock;
};
