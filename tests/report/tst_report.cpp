/*
 * Drives the main window with a fake platform behind it, prints its report or its values to a PDF
 * in a temporary folder, and reads that PDF back with the poppler command-line tools. Tests that
 * go through a menu action queue the user's answers on the platform first, let its modal hook
 * press the preview's button, and then look at the recorded calls and the file. The others build a
 * report form straight from the window's report source and save it or inspect its labels, lines
 * and chart. The form takes its content when it is built, so whatever should be printed has to be
 * set in the window before that.
 */
#include "chart/chartwidget.h"
#include "report/reportchart.h"
#include "report/reportdocument.h"
#include "report/reportformats.h"
#include "report/reportlabel.h"
#include "report/reportrichtext.h"
#include "report/reportsysdata.h"
#include "report/treportform.h"
#include "split/linestore.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

// The printed report and the printed values: the comment box, the fill from the main window,
// the page as it comes out in a PDF, and the table printed over several pages.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test pairs this with the slot of the same name without "_data": it runs first, and the
    // test then runs once for each row, with a new window each time.
    void commentBoxAndPreview_data();
    void commentBoxAndPreview();
    void pageShowsCommentTableSummaryAndFooter();
    void runPastADayIsPrintedWithItsHours();
    void reportSpeaksTheLanguageOfTheMoment();
    void longTableIsCutOffAndStaysOnePage();
    void emptyTablePrintsHeaderAndBareChart();
    void chartCopiesTheMainChartsView();
    void comparisonRunsNeverAppear();
    void averageLineStaysDottedOnPaper();
    void laterChangesDoNotReachTheReport();
    void longCommentIsPrintedWhole();
    void saveAsPdfErrorIsShown();
    void footerDateAndTime_data();
    void footerDateAndTime();
    void footerTimeIsTheLocalesClock_data();
    void footerTimeIsTheLocalesClock();

    void printValuesRunsOverPages();
    void printValuesWithoutPrinterShowsTheError();

private:
    // These helpers are plain private functions and not slots, since Qt Test would run a private
    // slot without arguments as a test.
    static QString pdfText(const QString &path);
    static int pdfPages(const QString &path);
    static QString pdfInfo(const QString &path, const QString &field);
    // Writes the report a fresh TReportForm makes of the window's state now.
    static QString writeReport(WindowFixture &w, QTemporaryDir &dir,
                               const QDateTime &when = QDateTime());
    static void insertSplits(WindowFixture &w, int count);
};

// Qt Test calls this before the other slots, and a failure here stops the whole class from
// running. A machine without poppler then gives one plain message instead of a row of failed text
// searches.
void TestReport::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is missing: scripts/install-deps installs it");
}

// "-layout" keeps what stands side by side on the page on one line of text, which the row patterns
// in the tests depend on, and "-" sends the text to standard output. A run over 30 seconds gives a
// null string.
QString TestReport::pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns what follows "field:" on the first pdfinfo line that starts with it, trimmed, or an
// empty string when there is none. The colon belongs to the match, so "Pages" finds "Pages:
// 2" and returns "2", and is not taken in by "Page size:".
QString TestReport::pdfInfo(const QString &path, const QString &field)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines)
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    return QString();
}

// A missing field turns into 0, which no test accepts as a page count.
int TestReport::pdfPages(const QString &path)
{
    return pdfInfo(path, QStringLiteral("Pages")).toInt();
}

// The form lives only for this call, so the report shows the window as it is now. The file name is
// fixed: a second call with the same folder writes to the same path.
QString TestReport::writeReport(WindowFixture &w, QTemporaryDir &dir, const QDateTime &when)
{
    TReportForm form(w.form->reportSource());
    // The clock has to be replaced before savePdf, because the footer shows the moment at which
    // the page is produced. Without a valid time the form keeps its own clock.
    if (when.isValid())
        form.QRSysData1->clock = [when] {
            return when;
        };
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    form.QuickRep1->savePdf(path);
    return path;
}

// Goes through the entry fields and the button's handler, so table, summary and chart are filled
// the way a user fills them. The times repeat after five splits; the first three are 5:00, 4:30
// and 4:45, which tests with three splits rely on.
void TestReport::insertSplits(WindowFixture &w, int count)
{
    // Splits of 4:30 to 5:12 a kilometre, inserted as Insert does it.
    const char *times[] = {"00:05:00", "00:04:30", "00:04:45", "00:05:12", "00:04:20"};
    for (int i = 0; i < count; ++i) {
        w.ui.MaskEdit1->setText(QString::fromLatin1(times[i % 5]));
        w.ui.MaskEdit3->setText(QStringLiteral("1000"));
        w.ui.BitBtn1Click();
    }
    // The table also counts its header line, so 3 splits make 4 lines; this holds only if the
    // table was empty before. A failing QCOMPARE leaves just this helper: the test is marked as
    // failed, but its caller carries on.
    QCOMPARE(w.ui.splitTable().count(), count + 1);
}

// The optional keeps two answers apart: an empty string is a box confirmed with no text, which
// stays empty, while no value is Cancel, after which the comment is today's date. The row of 255
// characters has no space in it where a line could be broken.
void TestReport::commentBoxAndPreview_data()
{
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::addColumn<bool>("todayExpected");
    QTest::newRow("text") << std::optional<QString>(QStringLiteral("Tempo run, windy")) << false;
    QTest::newRow("empty") << std::optional<QString>(QString()) << false;
    QTest::newRow("cancel") << std::optional<QString>() << true;
    QTest::newRow("255 characters") << std::optional<QString>(QString(255, u'x')) << false;
}

void TestReport::commentBoxAndPreview()
{
    QFETCH(std::optional<QString>, typed);
    QFETCH(bool, todayExpected);
    WindowFixture w;
    insertSplits(w, 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("saved.pdf"));
    // Both answers must be waiting before the action is triggered, since the box, the preview and
    // the saving all take place inside that one call.
    w.platform.inputs.enqueue(typed);
    w.platform.fileNames.enqueue(pdf);
    // The stand-in user presses "Save as PDF" in the preview, then closes it.
    w.platform.onModal = [](QDialog &dialog) {
        // The main window stays usable while the preview is open.
        QCOMPARE(dialog.windowModality(), Qt::NonModal);
        auto *save = dialog.findChild<QAction *>(QStringLiteral("SaveAsPdf"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("Save as PDF"));
        save->trigger();
    };
    w.ui.Udskrivrapport1->trigger();

    const QString today = reportformats::shortDate(QDate::currentDate(), w.regional);
    const auto boxes = w.platform.callsOf(FakePlatform::Kind::InputBox);
    QCOMPARE(boxes.size(), 1);
    // The third text is what the box proposes, today's date in the regional short form. It is also
    // the comment that the cancel row expects afterwards.
    QCOMPARE(boxes[0].texts,
             (QStringList {w.ui.LookupString(QStringLiteral("IDS_97")),
                           w.ui.LookupString(QStringLiteral("IDS_98")), today}));
    // Compares with the literal wording as well, because the check above takes both sides from the
    // same lookup and would not notice a wrong text there.
    QCOMPARE(boxes[0].texts[0], QStringLiteral("Add a comment to the values"));
    // The conditional reads typed only when it holds a value: the row without one has
    // todayExpected set.
    QCOMPARE(w.form->reportComment(), todayExpected ? today : *typed);

    const auto modals = w.platform.callsOf(FakePlatform::Kind::Modal);
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].texts.value(0), QStringLiteral("ReportPreview"));
    QCOMPARE(w.platform.lastFileRequest.defaultSuffix, QStringLiteral("pdf"));
    QVERIFY(w.platform.lastFileRequest.fileName.startsWith(QStringLiteral("Stridemark report ")));
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    // The title band holds the comment, or nothing at all.
    const QString firstLine = text.section(u'\n', 0, 0).trimmed();
    QVERIFY2(text.contains(QStringLiteral("00:05:00")), qPrintable(text));
    // With no comment the page must still have content, and the label must not print its own name
    // in place of the missing text. Otherwise the comment is compared without spaces, and without
    // line breaks on the page's side, because a long one wraps there.
    if (w.form->reportComment().isEmpty())
        QVERIFY2(!firstLine.isEmpty() && !text.contains(QStringLiteral("QRLabel3")),
                 qPrintable(text));
    else
        QVERIFY2(QString(text).remove(u' ').remove(u'\n').contains(
                         QString(w.form->reportComment()).remove(u' ')),
                 qPrintable(text));

    // The report window is released once pending events are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // topLevelWidgets also lists hidden windows, so a form that was closed but not deleted would
    // still be found here.
    bool reportLeft = false;
    for (QWidget *top : QApplication::topLevelWidgets())
        reportLeft = reportLeft || qobject_cast<TReportForm *>(top);
    QVERIFY(!reportLeft);
}

void TestReport::pageShowsCommentTableSummaryAndFooter()
{
    WindowFixture w;
    insertSplits(w, 3);
    w.form->setReportComment(QStringLiteral("Intervals at the track"));
    QTemporaryDir dir;
    // A fixed moment lets the footer be compared to the second.
    const QDateTime when(QDate(2024, 5, 17), QTime(18, 42, 7));
    const QString text = pdfText(writeReport(w, dir, when));

    QVERIFY2(text.contains(QStringLiteral("Intervals at the track")), qPrintable(text));
    // The table lines as the box holds them, header included.
    QVERIFY(text.contains(QStringLiteral("S-time")));
    QVERIFY(text.contains(QStringLiteral("T-speed")));
    // The last value is the running total after three splits: 5:00 + 4:30 + 4:45 = 14:15. The
    // others are the split times themselves.
    for (const QString &cell : {QStringLiteral("00:05:00"), QStringLiteral("00:04:30"),
                                QStringLiteral("00:04:45"), QStringLiteral("00:14:15")})
        QVERIFY2(text.contains(cell), qPrintable(cell));
    // The four summary texts, whatever the status bar says.
    for (int i = 0; i < 4; ++i) {
        const QString panel = w.ui.statusPanel(i)->text().simplified();
        // Every string contains the empty string, so an empty panel would make the next check pass
        // without showing anything. Both sides are simplified because the layout pads the page's
        // text with spaces.
        QVERIFY(!panel.isEmpty());
        QVERIFY2(text.simplified().contains(panel), qPrintable(panel));
    }
    // The footer: the moment the page was produced and the footer line.
    QVERIFY2(text.contains(ReportSysData::dateTimeText(when, w.regional)), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Stridemark 1.0")));
    // The chart's legend and axis titles in the language of the moment.
    QVERIFY(text.contains(QStringLiteral("Splitspeed")));
    QVERIFY(text.contains(QStringLiteral("Total dist.")));
}

// Two splits of 23 and 2 hours add up to 25:00:00, with an average of 25 / 2 = 12:30:00. Formatted
// as a time of day, the total would wrap round to 01:00:00.
void TestReport::runPastADayIsPrintedWithItsHours()
{
    WindowFixture w;
    for (const char *time : {"23:00:00", "02:00:00"}) {
        w.ui.MaskEdit1->setText(QString::fromLatin1(time));
        w.ui.MaskEdit3->setText(QStringLiteral("100000"));
        w.ui.BitBtn1Click();
    }
    QTemporaryDir dir;
    const QString text = pdfText(writeReport(w, dir)).simplified();
    // The table's total and the summary's, not a time of day.
    QVERIFY2(text.contains(QStringLiteral("25:00:00")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Total: 25:00:00")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ave. split: 12:30:00")), qPrintable(text));
}

void TestReport::reportSpeaksTheLanguageOfTheMoment()
{
    WindowFixture w;
    insertSplits(w, 3);
    // The language changes after the splits are in, so this also covers a table and chart that
    // were filled under the previous language.
    w.ui.Dansk1->trigger();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dansk.pdf"));
    w.platform.inputs.enqueue(QStringLiteral("Intervaller"));
    w.platform.fileNames.enqueue(pdf);
    w.platform.onModal = [](QDialog &dialog) {
        dialog.findChild<QAction *>(QStringLiteral("SaveAsPdf"))->trigger();
    };
    w.ui.Udskrivrapport1->trigger();
    const auto boxes = w.platform.callsOf(FakePlatform::Kind::InputBox);
    QCOMPARE(boxes.size(), 1);
    // Leaves out the third text, the proposed date, which is not a matter of the chosen language's
    // wording.
    QCOMPARE(boxes[0].texts.mid(0, 2),
             (QStringList {QStringLiteral("Indtast en kommentar til tallene"),
                           QStringLiteral("Kommentar")}));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Splithast")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Gennemsnit")));
    // The table exactly as the box holds it.
    QVERIFY(text.contains(w.ui.splitTable().line(1).section(u'\t', 1, 1)));
    QVERIFY(text.simplified().contains(w.ui.statusPanel(0)->text().simplified()));
}

void TestReport::longTableIsCutOffAndStaysOnePage()
{
    WindowFixture w;
    insertSplits(w, 200);
    QTemporaryDir dir;
    const QString path = writeReport(w, dir);
    QCOMPARE(pdfPages(path), 1);
    const QString text = pdfText(path);
    // Row numbers stand first on their lines; the first rows fit, the late ones do not.
    auto hasRow = [&text](int n) {
        // The number must open its line and be followed by white space and a time. Row 1 is
        // therefore not found in row 10 or 11, and numbers on the chart's axes do not count as
        // rows.
        const QRegularExpression re(QStringLiteral("(^|\\n)\\s*%1\\s+\\d\\d:\\d\\d:\\d\\d").arg(n));
        return re.match(text).hasMatch();
    };
    QVERIFY2(hasRow(1) && hasRow(10), qPrintable(text));
    QVERIFY(!hasRow(40));
    QVERIFY(!hasRow(200));
    // The summary below the box is still there, not pushed off by the rows.
    QVERIFY(text.simplified().contains(w.ui.statusPanel(3)->text().simplified()));
    // No row is printed half: the box holds a whole number of lines.
    int last = 0;
    while (hasRow(last + 1))
        ++last;
    // The loop above stops at the first missing number, so last is the end of the unbroken run
    // from row 1. It must be a fair part of the box, yet stop before row 40, which was shown to be
    // absent.
    QVERIFY(last >= 15 && last < 40);
}

// No splits are inserted. The form's table then holds its one header line and the series have no
// points, but the axis titles and the legend must still be printed on the page.
void TestReport::emptyTablePrintsHeaderAndBareChart()
{
    WindowFixture w;
    w.form->setReportComment(QStringLiteral("Nothing yet"));
    TReportForm form(w.form->reportSource());
    QCOMPARE(form.QRRichText1->lines.size(), 1);
    for (ChartSeries *s : {form.Series1, form.Series2, form.Series3})
        QVERIFY(s->isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.pdf"));
    form.QuickRep1->savePdf(path);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("S-time")));
    QVERIFY(text.contains(QStringLiteral("Total dist.")));
    QVERIFY(text.contains(QStringLiteral("Splitspeed")));
    QCOMPARE(pdfPages(path), 1);
}

void TestReport::chartCopiesTheMainChartsView()
{
    WindowFixture w;
    insertSplits(w, 3);
    ChartWidget &main = *w.ui.chart();
    // Total hidden, Average unticked, zoomed in twice, 3-D on.
    QTest::mouseClick(w.ui.SpeedButton8, Qt::LeftButton);
    QTest::mouseClick(w.ui.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(w.ui.SpeedButton4, Qt::LeftButton);
    QTest::mouseClick(w.ui.SpeedButton4, Qt::LeftButton);
    // Zooming is animated. Ending the animation here settles the main chart's range before the
    // form is built from it and the two ranges are compared.
    main.finishZoomAnimation();
    QTest::mouseClick(w.ui.SpeedButton7, Qt::LeftButton);

    TReportForm form(w.form->reportSource());
    const ChartModel &m = form.QRDBChart1->model();
    QCOMPARE(int(m.seriesOrder().size()), 3);
    // Each flag mirrors a click made above: the total was hidden and the average unticked, while
    // the split series was left alone.
    QVERIFY(form.Series1->active);
    QVERIFY(!form.Series2->active);
    QVERIFY(!form.Series3->active);
    QVERIFY(m.view3D);
    for (AxisId a : {AxisId::Right, AxisId::Bottom}) {
        form.QRDBChart1->refresh();
        QCOMPARE(form.QRDBChart1->shownRange(a), main.shownRange(a));
    }
    QCOMPARE(m.rightAxisTitle, main.model().rightAxisTitle);
    // Points as the main chart holds them, in the report's own colours; titles and series
    // colours from the main chart.
    const ChartSeries &split = main.model().series(mainseries::CurrentSplit);
    QCOMPARE(form.Series1->count(), split.count());
    for (int i = 0; i < split.count(); ++i) {
        QCOMPARE(form.Series1->point(i).x, split.point(i).x);
        QCOMPARE(form.Series1->point(i).y, split.point(i).y);
        QCOMPARE(form.Series1->point(i).color, chartcolors::Blue);
        QVERIFY(form.Series1->label(i).isEmpty());
    }
    // A point's colour and its series' colour are separate values: the average's points are maroon
    // here, although the series itself is brown.
    QCOMPARE(form.Series3->point(0).color, chartcolors::Maroon);
    QCOMPARE(form.Series2->title, main.model().series(mainseries::CurrentTotal).title);
    QCOMPARE(form.Series3->color, chartcolors::Brown);
    QCOMPARE(form.Series1->yDateTime, split.yDateTime);

    // The hidden series are missing from the printed legend too.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("view.pdf"));
    form.QuickRep1->savePdf(path);
    const QString text = pdfText(path);
    // The split series' name has to be there, which shows that the legend was printed and that the
    // hidden series' name is missing from it for its own sake.
    QVERIFY(text.contains(QStringLiteral("Splitspeed")));
    QVERIFY(!text.contains(QStringLiteral("Totalspeed")));
}

void TestReport::comparisonRunsNeverAppear()
{
    WindowFixture w;
    insertSplits(w, 3);
    // Both comparison slots filled and shown.
    ChartModel &main = w.ui.chart()->model();
    // The points are put straight into the main chart's model, without loading any run. They reach
    // x = 9000, far beyond the three splits of 1000 that end at 3000.
    for (SeriesId id : {mainseries::Compare1Split, mainseries::Compare1Total,
                        mainseries::Compare2Split, mainseries::Compare2Total}) {
        main.series(id).active = true;
        main.series(id).addPoint(500, 12.0, QString(), chartcolors::Green);
        main.series(id).addPoint(9000, 13.0, QString(), chartcolors::Green);
    }
    w.ui.chart()->refresh();

    TReportForm form(w.form->reportSource());
    const ChartModel &m = form.QRDBChart1->model();
    for (SeriesId id : m.seriesOrder())
        QVERIFY(m.series(id).count() == 3 || m.series(id).count() == 2);
    QCOMPARE(form.Series1->count(), main.series(mainseries::CurrentSplit).count());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("compare.pdf"));
    form.QuickRep1->savePdf(path);
    const QString text = pdfText(path);
    QVERIFY(!text.contains(QStringLiteral("CompareSplit")));
    QVERIFY(!text.contains(QStringLiteral("CompareTotal")));
    // The distance axis follows the report's own series, not the longer comparison run.
    form.QRDBChart1->refresh();
    // An axis that took the comparison points into account would have to reach 9000. The report's
    // own points end at 3000.
    QVERIFY(form.QRDBChart1->shownRange(AxisId::Bottom).maximum < 9000);
}

void TestReport::averageLineStaysDottedOnPaper()
{
    WindowFixture w;
    insertSplits(w, 3);
    QTemporaryDir dir;
    const QString pdf = writeReport(w, dir);
    const QString png = dir.filePath(QStringLiteral("page"));
    // With "-singlefile" pdftoppm adds no page number to the name, so "page" becomes exactly
    // "page.png". The page is drawn at 300 dots per inch so that thickness and dots can be counted
    // in pixels.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // Accepts a range of dark reds instead of one exact colour, because smoothing at a line's
    // edges blends its colour with the background.
    auto maroon = [&page](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return c.red() > 90 && c.red() < 180 && c.green() < 70 && c.blue() < 70;
    };
    // The average line is the one horizontal maroon line of the chart.
    int bestRow = -1, bestCount = 0;
    // Finds the pixel row with the most maroon in it, which is a row through the average line. The
    // later checks look at this row and its neighbours.
    for (int y = 0; y < page.height(); ++y) {
        int n = 0;
        for (int x = 0; x < page.width(); ++x)
            n += maroon(x, y);
        if (n > bestCount) {
            bestCount = n;
            bestRow = y;
        }
    }
    QVERIFY(bestCount > 100);
    // A line of the screen's pixel keeps its width on paper (a hairline would be one row) ...
    int thickness = 0;
    // Counts the rows within 6 pixels of the best one that have more than a third of its maroon
    // pixels. With 900 in the best row, a neighbour needs over 300, so stray pixels do not add to
    // the thickness.
    for (int y = bestRow - 6; y <= bestRow + 6; ++y) {
        int n = 0;
        for (int x = 0; x < page.width(); ++x)
            n += maroon(x, y);
        thickness += n > bestCount / 3;
    }
    QVERIFY2(thickness >= 2, qPrintable(QString::number(thickness)));
    // ... and its dots: many short runs, not one long one.
    int runs = 0;
    // A run starts where a maroon pixel follows one that is not maroon. A solid line would give a
    // single run, a dotted one gives a run for each dot. Counting from 1 keeps x - 1 inside the
    // image.
    for (int x = 1; x < page.width(); ++x)
        runs += maroon(x, bestRow) && !maroon(x - 1, bestRow);
    QVERIFY2(runs > 20, qPrintable(QString::number(runs)));
}

void TestReport::laterChangesDoNotReachTheReport()
{
    WindowFixture w;
    insertSplits(w, 3);
    w.form->setReportComment(QStringLiteral("Before"));
    TReportForm form(w.form->reportSource());
    // The window changes while the form already exists. The form must keep the old comment, three
    // points, and four lines: the header and three splits.
    w.insertSplit(QStringLiteral("000400"), QStringLiteral("1000"));
    w.form->setReportComment(QStringLiteral("After"));
    QCOMPARE(form.QRLabel3->caption, QStringLiteral("Before"));
    QCOMPARE(form.QRRichText1->lines.size(), 4);
    QCOMPARE(form.Series1->count(), 3);
}

void TestReport::longCommentIsPrintedWhole()
{
    WindowFixture w;
    QStringList words;
    // Adds words until the joined text has at least 240 characters: word0 to word9 take 59 with
    // their spaces, and 26 longer words at 7 each bring it to 241. That is below 255, so the cut
    // that follows leaves every word whole.
    for (int i = 0; words.join(u' ').size() < 240; ++i)
        words.append(QStringLiteral("word%1").arg(i));
    w.form->setReportComment(words.join(u' ').left(255));
    QTemporaryDir dir;
    const QString text = pdfText(writeReport(w, dir)).simplified();
    for (const QString &word : words)
        QVERIFY2(text.contains(word), qPrintable(word));
}

void TestReport::saveAsPdfErrorIsShown()
{
    WindowFixture w;
    QTemporaryDir dir;
    // The temporary folder exists but "no/such/folder" inside it does not, so the file cannot be
    // opened for writing. The failure must reach the user as a single message that names the file.
    w.platform.fileNames.enqueue(dir.filePath(QStringLiteral("no/such/folder/report.pdf")));
    w.platform.onModal = [](QDialog &dialog) {
        dialog.findChild<QAction *>(QStringLiteral("SaveAsPdf"))->trigger();
    };
    w.ui.Udskrivrapport1->trigger();
    QCOMPARE(w.platform.errors().size(), 1);
    QVERIFY(w.platform.errors().constFirst().contains(QStringLiteral("report.pdf")));
}

void TestReport::footerDateAndTime_data()
{
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    const QChar point = u'.', comma = u',';
    QTest::newRow("afternoon") << point << QDateTime(QDate(2024, 3, 9), QTime(15, 4, 5))
                               << QStringLiteral("3/9/2024 15:04:05");
    // At exactly midnight the footer gives the date alone; one second later the time is back, as
    // the next row shows.
    QTest::newRow("midnight") << point << QDateTime(QDate(2024, 3, 9), QTime(0, 0))
                              << QStringLiteral("3/9/2024");
    QTest::newRow("just after midnight") << point << QDateTime(QDate(2024, 3, 9), QTime(0, 0, 1))
                                         << QStringLiteral("3/9/2024 0:00:01");
    QTest::newRow("comma") << comma << QDateTime(QDate(2024, 12, 31), QTime(9, 30, 0))
                           << QStringLiteral("31-12-2024 09:30:00");
    QTest::newRow("comma midnight")
            << comma << QDateTime(QDate(2024, 12, 31), QTime(0, 0)) << QStringLiteral("31-12-2024");
}

void TestReport::footerDateAndTime()
{
    QFETCH(QChar, decimal);
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    // The decimal sign picks the whole set of regional settings: the point gives month/day/year
    // and an hour without a leading zero, the comma gives day-month-year and two-digit hours.
    QCOMPARE(ReportSysData::dateTimeText(when, regionalWith(decimal)), expected);
}

void TestReport::footerTimeIsTheLocalesClock_data()
{
    // The system's locale, the moment, and the footer's time: AM/PM where the locale has it,
    // whatever the time fields do.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    const QTime afternoon(15, 4, 5);
    // The expected texts rest on the locale data built into Qt, so a Qt with other data can change
    // them without any change in the report.
    QTest::newRow("en_US, afternoon") << "en_US" << afternoon << "3:04:05 PM";
    QTest::newRow("en_US, just after midnight") << "en_US" << QTime(0, 0, 1) << "12:00:01 AM";
    QTest::newRow("en_US, noon") << "en_US" << QTime(12, 0, 0) << "12:00:00 PM";
    QTest::newRow("en_US, morning") << "en_US" << QTime(9, 30, 0) << "9:30:00 AM";
    QTest::newRow("da_DK, 24 hours") << "da_DK" << afternoon << "15.04.05";
    QTest::newRow("de_DE, 24 hours") << "de_DE" << afternoon << "15:04:05";
    QTest::newRow("ko_KR, marker first")
            << "ko_KR" << afternoon << QString::fromUtf8("오후 3시 4분 5초");
    QTest::newRow("sq_AL, a marker of two words")
            << "sq_AL" << afternoon << QString::fromUtf8("3:04:05 E PASDITES");
    QTest::newRow("fr_CA, quoted words") << "fr_CA" << afternoon << "15 h 04 min 05 s";
    QTest::newRow("bg_BG, quoted word and a full stop")
            << "bg_BG" << afternoon << QString::fromUtf8("15:04:05 ч.");
    QTest::newRow("zh_CN, time zone first") << "zh_CN" << afternoon << "15:04:05";
}

void TestReport::footerTimeIsTheLocalesClock()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    // Naming the locale makes the result independent of the settings of the machine that runs the
    // test.
    const QLocale system(locale);
    const RegionalSettings rs = RegionalSettings::fromLocale(system);
    QCOMPARE(reportformats::longTime(time, rs), expected);
    // As the locale itself writes the time of day, but for its time zone.
    QCOMPARE(reportformats::longTime(time, rs), system.toString(time, rs.clockTimePattern));
    const QDateTime when(QDate(2024, 3, 9), time);
    QCOMPARE(ReportSysData::dateTimeText(when, rs),
             reportformats::shortDate(when.date(), rs) + u' ' + expected);
    // The time fields keep their 24-hour hours under the same settings.
    QVERIFY(!rs.longTimePattern.contains(QLatin1Char('A'), Qt::CaseInsensitive));
}

void TestReport::printValuesRunsOverPages()
{
    WindowFixture w;
    insertSplits(w, 150);
    QTemporaryDir dir;
    // The printer's output goes to a file, so the pages can be read back like a saved report.
    w.platform.hasPrinter = true;
    w.platform.printerOutput = dir.filePath(QStringLiteral("values.pdf"));
    const QString before = w.ui.RichEdit1->toPlainText();
    w.ui.PrintMemo->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    // The values go straight to the default printer, which is asked for once, and no dialog opens
    // on the way.
    QCOMPARE(w.platform.callsOf(FakePlatform::Kind::DefaultPrinter).size(), 1);
    QVERIFY(w.platform.callsOf(FakePlatform::Kind::Modal).isEmpty());

    const QString path = w.platform.printerOutput;
    QVERIFY(pdfPages(path) >= 2);
    QCOMPARE(pdfInfo(path, QStringLiteral("Title")), QStringLiteral("Splittimes"));
    const QString text = pdfText(path);
    // Every row once, in order, across the pages, with its columns apart as tab stops set them.
    qsizetype at = text.indexOf(QStringLiteral("S-time"));
    QVERIFY(at >= 0);
    // Each search starts one character past the newline that opened the previous match, so row n +
    // 1 can only be found further down: this proves the order as well as the presence. White space
    // in the pattern also covers the form feed that pdftotext puts between pages.
    for (int n = 1; n <= 150; ++n) {
        const QRegularExpression re(QStringLiteral("\\n\\s*%1\\s+00:0").arg(n));
        const QRegularExpressionMatch m = re.match(text, at);
        QVERIFY2(m.hasMatch(), qPrintable(QString::number(n)));
        at = m.capturedStart() + 1;
    }
    // Printing must leave the text on the screen as it was.
    QCOMPARE(w.ui.RichEdit1->toPlainText(), before);
}

// Without a printer the action must give exactly this one error and leave the values on the screen
// untouched.
void TestReport::printValuesWithoutPrinterShowsTheError()
{
    WindowFixture w;
    insertSplits(w, 3);
    const QString before = w.ui.RichEdit1->toPlainText();
    w.platform.hasPrinter = false;
    w.ui.PrintMemo->trigger();
    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("There is no default printer currently selected.")});
    QCOMPARE(w.ui.RichEdit1->toPlainText(), before);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
