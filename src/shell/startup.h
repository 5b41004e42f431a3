#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QtPlatform;
class TForm1;

// What the program does once its application object exists: the splash window first, then the
// application's names and icon, then the main window, shown. main() runs the message loop after
// it; the start-up benchmark runs the very same steps and quits once the window is up.
class Startup final
{
public:
    Startup();
    ~Startup();
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    TForm1 &mainWindow() { return *m_form; }

    // What is done once the message loop runs, so the window is up before any question or
    // message, in this order: the copies that cut-off saves kept are offered back, then the
    // file is opened, or its name is said to be unreadable.
    void offerKeptCopies();
    void openFile(const QString &path);
    // A file given whose name (these bytes) is not valid UTF-8: nothing is opened, and the error
    // box says that its name cannot be read, in the window's language.
    void refuseUnreadableFile(const QByteArray &name);

private:
    void later();
    void afterStart();

    std::unique_ptr<QtPlatform> m_platform;
    std::unique_ptr<TForm1> m_form;
    bool m_scheduled = false;
    bool m_offerKeptCopies = false;
    std::optional<QString> m_file;
    std::optional<QByteArray> m_unreadableFile;
};
