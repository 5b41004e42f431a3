#include "chart/chartbuilder.h"
#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "chart/runsummary.h"
#include "shell/tablerows.h"
#include "shell/texteditlinestore.h"
#include "split/linestore.h"
#include "split/memoryentryfields.h"
#include "split/runningstate.h"
#include "split/splitrecorder.h"
#include "windowfixture.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>

// The rows held parsed beside the table box must always be what reading the box's text from the
// top gives: checked after every kind of edit a user or a command makes, and in the window, where
// the chart drawn from them must equal the chart drawn from the text.
class TestTableRows : public QObject
{
    Q_OBJECT

private slots:
    void followsEveryEdit_data();
    void followsEveryEdit();
    void followsRandomEdits();
    void appendedRowIsTheOnlyChange();
    void announcedLinesAreParsedFromTheList();
    void longTableIsReadInPieces();
    void windowChartEqualsChartOfTheText_data();
    void windowChartEqualsChartOfTheText();
    void updateOfTheBoxEqualsUpdateOfItsText_data();
    void updateOfTheBoxEqualsUpdateOfItsText();

private:
    static QStringList sampleLines();
};

namespace {

const RegionalSettings &rs()
{
    static const RegionalSettings settings = RegionalSettings::withPoint();
    return settings;
}

QString row(int n, int minutes, double totalKm)
{
    return QStringLiteral("%1\t00:0%2:00\t1000\t00:05:00\t12.00\t00:%3:00\t%4\t00:05:00\t12.00")
            .arg(n)
            .arg(minutes % 10)
            .arg(n * 5 % 60, 2, 10, QLatin1Char('0'))
            .arg(totalKm * 1000, 0, 'f', 2);
}

// The reference: the text as every reader cuts it, each line parsed on its own.
std::vector<splittable::ParsedRow> reference(const QPlainTextEdit &edit)
{
    std::vector<splittable::ParsedRow> out;
    for (const QString &line : edit.toPlainText().split(QLatin1Char('\n')))
        out.push_back(splittable::parseRow(line, rs()));
    return out;
}

bool inStep(const TableRows &rows, const QPlainTextEdit &edit)
{
    const std::vector<splittable::ParsedRow> ref = reference(edit);
    if (int(ref.size()) != rows.lineCount())
        return false;
    for (int i = 0; i < rows.lineCount(); ++i)
        if (rows.at(i) != ref[std::size_t(i)])
            return false;
    return true;
}

QTextCursor cursorAtLine(QPlainTextEdit &edit, int line, int column = 0)
{
    QTextCursor c(edit.document()->findBlockByNumber(line));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    return c;
}

} // namespace

QStringList TestTableRows::sampleLines()
{
    QStringList lines {QStringLiteral("#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace"
                                      "\tT-speed")};
    for (int i = 1; i <= 8; ++i)
        lines << row(i, i, i);
    return lines;
}

void TestTableRows::followsEveryEdit_data()
{
    using Edit = std::function<void(QPlainTextEdit &)>;
    QTest::addColumn<Edit>("edit");
    QTest::newRow("append a row") << Edit(
            [](QPlainTextEdit &e) { TextEditLineStore(e).append(row(9, 4, 9)); });
    QTest::newRow("type into a cell") << Edit(
            [](QPlainTextEdit &e) { cursorAtLine(e, 3, 3).insertText(QStringLiteral("7")); });
    QTest::newRow("delete a row") << Edit([](QPlainTextEdit &e) {
        QTextCursor c = cursorAtLine(e, 4);
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    QTest::newRow("join two rows") << Edit([](QPlainTextEdit &e) {
        QTextCursor c = cursorAtLine(e, 2);
        c.movePosition(QTextCursor::EndOfBlock);
        c.deleteChar();
    });
    QTest::newRow("split a row") << Edit(
            [](QPlainTextEdit &e) { cursorAtLine(e, 5, 10).insertText(QStringLiteral("\n")); });
    QTest::newRow("paste rows in the middle") << Edit([](QPlainTextEdit &e) {
        cursorAtLine(e, 3).insertText(row(20, 1, 2.5) + QLatin1Char('\n') + row(21, 2, 2.75)
                                      + QLatin1Char('\n'));
    });
    QTest::newRow("delete the header") << Edit([](QPlainTextEdit &e) {
        QTextCursor c = cursorAtLine(e, 0);
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    QTest::newRow("select all and delete") << Edit([](QPlainTextEdit &e) {
        QTextCursor c(e.document());
        c.select(QTextCursor::Document);
        c.removeSelectedText();
    });
    QTest::newRow("trailing line break") << Edit([](QPlainTextEdit &e) {
        QTextCursor c(e.document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("\n"));
    });
    QTest::newRow("line separator inside a row") << Edit([](QPlainTextEdit &e) {
        cursorAtLine(e, 2, 4).insertText(QString(QChar::LineSeparator));
    });
    QTest::newRow("no-break space in a cell") << Edit(
            [](QPlainTextEdit &e) { cursorAtLine(e, 6, 2).insertText(QString(QChar::Nbsp)); });
    QTest::newRow("new text") << Edit([](QPlainTextEdit &e) {
        TextEditLineStore(e).setLines({QStringLiteral("a"), row(1, 1, 1)});
    });
    QTest::newRow("cleared") << Edit([](QPlainTextEdit &e) { TextEditLineStore(e).clear(); });
    QTest::newRow("last row removed") << Edit([](QPlainTextEdit &e) {
        TextEditLineStore store(e);
        store.removeFrom(store.count() - 1);
    });
    QTest::newRow("rows from the third removed, trailing break and all")
            << Edit([](QPlainTextEdit &e) {
                   QTextCursor c(e.document());
                   c.movePosition(QTextCursor::End);
                   c.insertText(QStringLiteral("\n\n"));
                   TextEditLineStore(e).removeFrom(3);
               });
    QTest::newRow("undo and redo") << Edit([](QPlainTextEdit &e) {
        cursorAtLine(e, 1).insertText(QStringLiteral("x\n"));
        e.undo();
        e.redo();
        e.undo();
    });
}

void TestTableRows::followsEveryEdit()
{
    QFETCH(std::function<void(QPlainTextEdit &)>, edit);
    QPlainTextEdit box;
    TableRows rows(*box.document(), rs());
    TextEditLineStore(box).setLines(sampleLines());
    QVERIFY(inStep(rows, box));
    edit(box);
    QVERIFY(inStep(rows, box));
    // And the next edit after it, wherever the first left the rows.
    TextEditLineStore(box).append(row(30, 3, 31));
    QVERIFY(inStep(rows, box));
}

void TestTableRows::followsRandomEdits()
{
    QPlainTextEdit box;
    TableRows rows(*box.document(), rs());
    TextEditLineStore(box).setLines(sampleLines());
    QRandomGenerator random(11);
    const QString pieces[] = {QStringLiteral("\t"),
                              QStringLiteral("\n"),
                              QStringLiteral("5"),
                              QStringLiteral(":"),
                              QStringLiteral("."),
                              row(7, 7, 40),
                              row(8, 2, 0.5) + QLatin1Char('\n'),
                              QString(QChar::LineSeparator)};
    for (int step = 0; step < 400; ++step) {
        QTextCursor c(box.document());
        const int length = box.document()->characterCount() - 1;
        c.setPosition(random.bounded(length + 1));
        if (random.bounded(3) == 0) {
            c.setPosition(std::min(length, c.position() + int(random.bounded(40))),
                          QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else {
            c.insertText(pieces[random.bounded(int(std::size(pieces)))]);
        }
        if (!inStep(rows, box))
            QFAIL(qPrintable(QStringLiteral("out of step after edit %1").arg(step)));
    }
}

void TestTableRows::appendedRowIsTheOnlyChange()
{
    QPlainTextEdit box;
    TableRows rows(*box.document(), rs());
    TextEditLineStore store(box, &rows);
    store.setLines(sampleLines());
    rows.takeFirstChanged();
    store.append(row(9, 5, 9));
    QCOMPARE(rows.takeFirstChanged(), 9);
    QCOMPARE(rows.takeFirstChanged(), INT_MAX);
    // Retyping a cell as it was changes nothing; changing it does.
    QTextCursor c = cursorAtLine(box, 4, 0);
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("4"));
    QCOMPARE(rows.takeFirstChanged(), INT_MAX);
    c = cursorAtLine(box, 4, 0);
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("x"));
    QCOMPARE(rows.takeFirstChanged(), 4);
}

void TestTableRows::announcedLinesAreParsedFromTheList()
{
    QPlainTextEdit box;
    TableRows rows(*box.document(), rs());
    TextEditLineStore store(box, &rows);
    QStringList lines = sampleLines();
    // Lines that the box would cut differently are read back from the box instead.
    for (const QString &odd :
         {QString(), QString(QChar::Nbsp) + QStringLiteral("3"),
          QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"),
          QStringLiteral("c\rd")}) {
        lines << odd << row(40, 4, 41);
        store.setLines(lines);
        QVERIFY(inStep(rows, box));
    }
    store.setLines({});
    QVERIFY(inStep(rows, box));
}

// A long table is parsed in ranges, on several threads where there are cores for them: the rows
// must come out as one reading from the top gives them, whichever way the text came in.
void TestTableRows::longTableIsReadInPieces()
{
    QPlainTextEdit box;
    TableRows rows(*box.document(), rs());
    TextEditLineStore store(box, &rows);
    QStringList lines = sampleLines();
    for (int i = int(lines.size()); i < 40000; ++i)
        lines << row(i, i, i);
    // A character the scan for line breaks takes a closer look at, yet no line break.
    lines[17] += QStringLiteral("\u20AC");
    store.setLines(lines);
    QVERIFY(inStep(rows, box));

    // Rows changed far down, in the range of another thread than the first, and fewer of them.
    lines[31234] = row(5, 5, 5);
    store.setLines(lines);
    QVERIFY(inStep(rows, box));
    lines.resize(20000);
    store.setLines(lines);
    QVERIFY(inStep(rows, box));

    // A line separator near the end: the box holds two lines in one block there, and the rows
    // are read from its whole text instead.
    lines[19990].insert(3, QChar::LineSeparator);
    store.setLines(lines);
    QVERIFY(inStep(rows, box));
}

void TestTableRows::windowChartEqualsChartOfTheText_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("speed") << 0;
    QTest::newRow("pace") << 1;
    QTest::newRow("time") << 2;
}

void TestTableRows::windowChartEqualsChartOfTheText()
{
    QFETCH(int, mode);
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    const auto checkChart = [&f] {
        ChartModel expected;
        runsummary::Panels panels;
        for (int i = 0; i < 4; ++i)
            panels[std::size_t(i)] = f.statusPanel(i)->text();
        const int splitCount = f.runningState().SplitCount;
        if (const std::optional<splittable::Row> last = chartbuilder::rebuildChart(
                    expected, f.splitTable().lines(), DisplayMode(f.displayMode()), splitCount,
                    f.regionalSettings()))
            runsummary::write(panels, *last, splitCount, f.regionalSettings(), f.siLang1.lookup());
        f.RebuildChart();
        for (SeriesId id :
             {mainseries::CurrentSplit, mainseries::CurrentTotal, mainseries::Average}) {
            const ChartSeries &a = f.chart()->model().series(id);
            const ChartSeries &b = expected.series(id);
            QCOMPARE(a.count(), b.count());
            QCOMPARE(a.yDateTime, b.yDateTime);
            for (int i = 0; i < a.count(); ++i) {
                QCOMPARE(a.point(i).x, b.point(i).x);
                QCOMPARE(a.point(i).y, b.point(i).y);
                QCOMPARE(a.label(i), b.label(i));
            }
        }
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.statusPanel(i)->text(), panels[std::size_t(i)]);
    };

    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.insertSplit(QStringLiteral("000430"), QStringLiteral("1000"));
    QTest::mouseClick(f.RadioGroup1Items->button(mode), Qt::LeftButton);
    checkChart();

    // Hand edits: a row typed at the end, a distance retyped, a row deleted, then Insert.
    f.RichEdit1->setFocus(Qt::OtherFocusReason);
    f.RichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClick(f.RichEdit1, Qt::Key_Return);
    QTest::keyClicks(f.RichEdit1,
                     QStringLiteral("3\t00:06:00\t800\t00:07:30\t8.00\t00:15:30\t"
                                    "2800\t00:05:32\t10.84"));
    checkChart();
    QTextCursor c = cursorAtLine(*f.RichEdit1, 1);
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    checkChart();
    w.insertSplit(QStringLiteral("000400"), QStringLiteral("1200"));
    checkChart();
    f.BitBtn2Click();
    checkChart();
    // A line separator typed into the box (Shift+Enter) makes two lines of one block.
    c = cursorAtLine(*f.RichEdit1, 2, 2);
    c.insertText(QString(QChar::LineSeparator));
    checkChart();
    w.insertSplit(QStringLiteral("000400"), QStringLiteral("1200"));
    checkChart();
}

void TestTableRows::updateOfTheBoxEqualsUpdateOfItsText_data()
{
    QTest::addColumn<QStringList>("lines");
    QStringList renumbered = sampleLines();
    renumbered[1].replace(0, 1, QStringLiteral("7"));
    QStringList lateChange = sampleLines();
    lateChange[6].replace(0, 1, QStringLiteral("9"));
    QStringList nbsp = sampleLines();
    nbsp[2].insert(3, QChar::Nbsp); // a blank in a cell that still reads
    nbsp.insert(4, QStringLiteral("not") + QChar(QChar::Nbsp) + QStringLiteral("a row"));
    QStringList separator = sampleLines();
    separator[3].insert(2, QChar::LineSeparator);
    QStringList endsInBreak = sampleLines();
    endsInBreak << QString();
    // Letters beyond ASCII, and beyond the 16 bits of one QChar, come back as they were.
    QStringList letters = renumbered;
    letters[0] = QStringLiteral("#\tS-tid\tS-afst.\tS-tempo\tS-fart\tT-tid\tT-afst.\tT-tempo"
                                "\tT-fart \u00e6\u00f8\u00e5");
    letters.insert(3,
                   QStringLiteral("Bakke ved S\u00f8nder\u00e5 \u6b65 ") + QChar(0xD83C)
                           + QChar(0xDFC3));

    QTest::newRow("every row rewritten") << renumbered;
    QTest::newRow("first change late in the table") << lateChange;
    QTest::newRow("no-break spaces") << nbsp;
    QTest::newRow("line separator in a block") << separator;
    QTest::newRow("final line break") << endsInBreak;
    QTest::newRow("letters beyond ASCII") << letters;
}

// Update reads the box block by block where it can and fetches a line's text only where it
// needs it: the result must be Update's over the box's text, line for line, and a table that
// Update leaves as it is must leave the box untouched.
void TestTableRows::updateOfTheBoxEqualsUpdateOfItsText()
{
    QFETCH(QStringList, lines);
    QPlainTextEdit box;
    TableRows rows(*box.document(), rs());
    TextEditLineStore store(box, &rows);
    box.setPlainText(lines.join(QLatin1Char('\n')));

    const auto update = [](LineStore &table) {
        MemoryEntryFields fields;
        RunningState state;
        SplitRecorder recorder(table, fields, state, rs(), i18n::lookupIn(i18n::English));
        recorder.update(units::SpeedUnit::Kmt);
        return state;
    };
    const QStringList before = box.toPlainText().split(QLatin1Char('\n'));
    MemoryLineStore text(before);
    const RunningState expected = update(text);

    box.document()->setModified(false);
    const RunningState got = update(store);
    QCOMPARE(box.toPlainText(), text.text());
    QCOMPARE(got.SplitCount, expected.SplitCount);
    QCOMPARE(got.TotalTime, expected.TotalTime);
    QCOMPARE(got.TotalDistance, expected.TotalDistance);
    QVERIFY(box.document()->isModified());
    QVERIFY(inStep(rows, box));
    // Lines that are no rows stand as they stood.
    const QStringList written = box.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(written.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        if (before[i].isEmpty() || !before[i].at(0).isDigit())
            QCOMPARE(written[i], before[i]);

    // Again over its own result: nothing changes, so the box is not written.
    box.document()->setModified(false);
    const int revision = box.document()->revision();
    update(store);
    QCOMPARE(box.toPlainText(), text.text());
    QCOMPARE(box.document()->revision(), revision);
    QVERIFY(!box.document()->isModified());
}

QTEST_MAIN(TestTableRows)
#include "tst_tablerows.moc"
