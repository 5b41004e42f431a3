#pragma once

// The real main window as the window benchmarks open it, and the wait for the loop to go idle.
// Apart from benchmain.h so that bench_split needs no widgets.
//
// The benchmarks reach into the window as a user does: they find its controls by the object
// names the design gives them and click the buttons and trigger the actions, so they measure
// what the user's own click sets off and depend on nothing but those names.

#include "chart/chartwidget.h"
#include "fakeplatform.h"
#include "library/runlibrary.h"
#include "shell/tform1.h"
#include "split/regionalsettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace benchwindow {

// The window's two sizes: as designed, and maximized on a 1920 x 1080 screen.
inline QSize designSize()
{
    return {632, 453};
}
inline QSize maximizedSize()
{
    return {1920, 1080};
}
// The size of a case's argument: 0 the design size, 1 maximized.
inline QSize sizeOf(long maximized)
{
    return maximized ? maximizedSize() : designSize();
}

// Runs the loop until nothing is left to do: posted events, the queued chart replot (a zero
// timer) and the paint that follows it.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents(QEventLoop::AllEvents);
}

// The child of `root` of that type and object name; a name the window no longer has ends the
// benchmark at once, as a broken case must not measure something else.
template<class T> T &find(const QObject &root, const char *name)
{
    T *found = root.findChild<T *>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no %s named %s in the window\n", T::staticMetaObject.className(),
                     name);
        std::abort();
    }
    return *found;
}

// The lines of a table box as the program counts them: an empty last block is the line end
// after the last line.
inline int tableLines(const QPlainTextEdit &box)
{
    const QTextDocument *doc = box.document();
    return doc->blockCount() - (doc->lastBlock().text().isEmpty() ? 1 : 0);
}

// The window over a scripted platform, shown at `size` (the design size unless given), active
// and idle.
struct Window
{
    explicit Window(const QSize &size = designSize()) : form(platform, rs)
    {
        form.resize(size);
        form.show();
        QApplication::setActiveWindow(&form);
        settle();
    }

    template<class T> T &find(const char *name) const { return benchwindow::find<T>(form, name); }
    QPlainTextEdit &box() const { return find<QPlainTextEdit>("RichEdit1"); }
    ChartWidget &chart() const { return find<ChartWidget>("Chart1"); }
    int lines() const { return tableLines(box()); }
    QString statusText(int panel) const
    {
        const QByteArray name = "StatusBar1Panel" + QByteArray::number(panel);
        return find<QLabel>(name.constData()).text();
    }

    void click(const char *button) const { find<QAbstractButton>(button).click(); }
    void trigger(const char *action) const { find<QAction>(action).trigger(); }
    void type(const char *field, const QString &text) const
    {
        find<QLineEdit>(field).setText(text);
    }
    // The display mode's item: 0 Speed, 1 Pace, 2 Time.
    void chooseMode(int mode) const
    {
        find<QButtonGroup>("RadioGroup1Items").button(mode)->setChecked(true);
    }
    int mode() const { return find<QButtonGroup>("RadioGroup1Items").checkedId(); }

    // Until the library of runs has taken in what the window noted (it waits a moment, then
    // reads in the background): its work belongs to what a run costs, in time and memory.
    void waitForLibrary() const
    {
        auto *library = form.findChild<RunLibrary *>();
        QElapsedTimer waited;
        waited.start();
        while (library && !library->isIdle() && waited.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
    }

    // Files -> Open of `path`, an unsaved table discarded, and the loop run until idle.
    void open(const QString &path)
    {
        platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
        platform.fileNames.enqueue(path);
        trigger("Open");
        platform.saveAnswers.clear();
        platform.calls.clear();
        settle();
    }
    // Files -> Import laps of `path`, an unsaved table discarded.
    void importLaps(const QString &path)
    {
        platform.saveAnswers.enqueue(Platform::SaveAnswer::Discard);
        platform.fileNames.enqueue(path);
        trigger("Importlaps1");
        platform.saveAnswers.clear();
        settle();
    }
    // The box emptied down to a header line as if nothing had been typed: the next Open asks
    // nothing.
    void emptyTable() const
    {
        box().setPlainText(QStringLiteral("#"));
        box().document()->setModified(false);
        settle();
    }

    RegionalSettings rs = RegionalSettings::withPoint();
    FakePlatform platform;
    TForm1 form;
};

} // namespace benchwindow
