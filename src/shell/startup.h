#pragma once

#include <QString>
#include <memory>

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
    // Opens `path` in the window once the message loop runs, so the window is up before any
    // question or message about the file.
    void openFile(const QString &path);

private:
    std::unique_ptr<QtPlatform> m_platform;
    std::unique_ptr<TForm1> m_form;
};
