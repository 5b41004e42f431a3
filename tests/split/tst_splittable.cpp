/*
 * Checks how a row of nine tab-separated split cells is cut, converted to numbers and joined
 * again, and how the header is worded per language. Most cases start from one valid row and change
 * a cell or its decimal sign, so that a refusal can be traced to that change. Rows are read under
 * both point and comma settings, and under different cell sets, because a cell outside the set
 * must neither be converted nor cause a refusal.
 */
#include "i18n/lookup.h"
#include "split/linestore.h"
#include "split/splittable.h"

#include <QTest>

using namespace splittable;

Q_DECLARE_METATYPE(splittable::CellSet)

namespace {

// Four of the cells carry a decimal point, so a row built from this one is refused under comma
// settings until comma() has converted it.
const QString kRow =
        QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00");

// Replaces every point, which is harmless to times because they use colons.
QString comma(QString text)
{
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A row whose cell `cell` (1..9) holds `text`, the others valid.
QString withCell(int cell, const QString &text, QString row = kRow)
{
    // Empty cells are kept by split(), so the positions stay right. Nested calls work from the
    // inside out, each changing one more cell.
    QStringList cells = row.split(QLatin1Char('\t'));
    cells[cell - 1] = text;
    return cells.join(QLatin1Char('\t'));
}

// Bits 1 to 9 set and bit 0 clear (1024 - 2 = 1022), as cells are counted from 1.
constexpr CellSet kAllCells = 0x3FE;

} // namespace

// Qt Test runs the private slots in this order and pairs a test with its rows by the _data suffix,
// so both names must change together.
class TestSplitTable : public QObject
{
    Q_OBJECT

private slots:
    void header();
    void cutCells_data();
    void cutCells();
    void readRowValues();
    void readRowSkips_data();
    void readRowSkips();
    void readersCellSets();
    void joinCells();
};

void TestSplitTable::header()
{
    QCOMPARE(headerLine(i18n::lookupIn(i18n::English)),
             QStringLiteral("#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist."
                            "\tT-pace\tT-speed"));
    MemoryLineStore table;
    writeHeader(table, i18n::lookupIn(i18n::Danish));
    QCOMPARE(table.lines(),
             QStringList {QStringLiteral("#\tS-tid\tS-dist.\tS-pace\tS-hast."
                                         "\tT-tid\tT-dist.\tT-pace\tT-hast.")});
}

void TestSplitTable::cutCells_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("nine cells") << "a\tb\tc\td\te\tf\tg\th\ti"
                                << QStringList {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    QTest::newRow("empty cells") << "\t\t\t\t\t\t\t\t"
                                 << QStringList {"", "", "", "", "", "", "", "", ""};
    QTest::newRow("tenth cell stays in the ninth")
            << "a\tb\tc\td\te\tf\tg\th\ti\tj"
            << QStringList {"a", "b", "c", "d", "e", "f", "g", "h", "i\tj"};
    // Without a tab the cell is empty and the text waits for the last cell.
    QTest::newRow("eight cells") << "a\tb\tc\td\te\tf\tg\th"
                                 << QStringList {"a", "b", "c", "d", "e", "f", "g", "", "h"};
    QTest::newRow("no tab") << "abc" << QStringList {"", "", "", "", "", "", "", "", "abc"};
    QTest::newRow("empty line") << "" << QStringList {"", "", "", "", "", "", "", "", ""};
}

void TestSplitTable::cutCells()
{
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    const CellTexts texts = splittable::cutCells(line);
    QStringList got;
    // Cell texts are indexed from 1, unlike the expected list, so slot 0 is left out.
    for (int c = 1; c <= kCellCount; ++c)
        got << texts.cell[c].toString();
    QCOMPARE(got, cells);
}

void TestSplitTable::readRowValues()
{
    const QString line = QStringLiteral(
            "105\t00:05:30\t1000.5\t00:05:29\t10.91\t23:59:59\t20000\t 1:00 \t-2.5e1");
    const RegionalSettings point = RegionalSettings::withPoint();
    const RegionalSettings commas = RegionalSettings::withComma();
    for (const auto &[rs, text] : {std::pair(point, line), std::pair(commas, comma(line))}) {
        const auto row = readRow(text, kAllCells, rs);
        QVERIFY(row);
        QCOMPARE(row->number, 105);
        QCOMPARE(row->splitTime, 330 / 86400.0);
        QCOMPARE(row->splitDistance, 1000.5);
        QCOMPARE(row->splitPace, 329 / 86400.0);
        QCOMPARE(row->splitSpeed, 10.91);
        QCOMPARE(row->totalTime, 86399 / 86400.0);
        QCOMPARE(row->totalDistance, 20000.0);
        // " 1:00 " is one hour, not one minute: two fields are read as hours and minutes, and the
        // blanks are dropped. Times are fractions of a day, hence 1/24.
        QCOMPARE(row->totalPace, 1 / 24.0);
        QCOMPARE(row->totalSpeed, -25.0);
    }
    // A cell the reader does not convert stays 0.
    const auto partial = readRow(line, cellBit(SplitTime), point);
    QVERIFY(partial);
    QCOMPARE(partial->splitTime, 330 / 86400.0);
    QCOMPARE(partial->number, 0);
    QCOMPARE(partial->totalSpeed, 0.0);
}

void TestSplitTable::readRowSkips_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("underPoint");
    QTest::addColumn<bool>("underComma");
    QTest::newRow("valid, point") << kRow << true << false;
    QTest::newRow("valid, comma") << comma(kRow) << false << true;
    QTest::newRow("number is a letter") << withCell(1, "x") << false << false;
    QTest::newRow("number 100") << withCell(1, "100") << true << false;
    // The extra tab ends up in the ninth cell, and unlike blanks around a number it is not
    // tolerated.
    QTest::newRow("trailing tab") << kRow + "\t" << false << false;
    QTest::newRow("tenth cell") << kRow + "\t5" << false << false;
    // Cutting leaves cell 8 empty and puts its "00:05:00" in cell 9, where a speed belongs.
    QTest::newRow("eight cells") << kRow.left(kRow.lastIndexOf('\t')) << false << false;
    QTest::newRow("empty line") << "" << false << false;
    // Hours may pass 23, since a total can run over a day, but minutes still stop at 59, as
    // "24:60:00" below shows.
    QTest::newRow("time of 24 h") << withCell(6, "24:00:00") << true << false;
    QTest::newRow("times past a day")
            << withCell(2, "25:00:00", withCell(6, "100:00:00")) << true << false;
    QTest::newRow("past the longest time") << withCell(8, "100000:00:00") << false << false;
    QTest::newRow("60 minutes") << withCell(6, "24:60:00") << false << false;
    QTest::newRow("blanks around")
            << withCell(2, " 0 : 05 : 00 ", withCell(9, " 12.00 ")) << true << false;
    // Both speeds still read 12.00, which is why comma settings refuse the row.
    QTest::newRow("integer distances") << withCell(3, "1000", withCell(7, "1400")) << true << false;
    QTest::newRow("integer distances, comma")
            << withCell(3, "1000", withCell(7, "1400", comma(kRow))) << false << true;
    // Point settings refuse the comma itself; comma settings refuse the points left in the other
    // cells.
    QTest::newRow("thousands separator") << withCell(7, "1,000") << false << false;
    QTest::newRow("empty time cell") << withCell(8, "") << false << false;
}

void TestSplitTable::readRowSkips()
{
    QFETCH(QString, line);
    QFETCH(bool, underPoint);
    QFETCH(bool, underComma);
    QCOMPARE(bool(readRow(line, kAllCells, RegionalSettings::withPoint())), underPoint);
    QCOMPARE(bool(readRow(line, kAllCells, RegionalSettings::withComma())), underComma);
}

void TestSplitTable::readersCellSets()
{
    const RegionalSettings rs = RegionalSettings::withPoint();
    // Each reader lets the cell it passes over hold anything, but no other.
    QVERIFY(readRow(withCell(7, "anything"), kRecomputeCells, rs));
    QVERIFY(readRow(withCell(7, ""), kRecomputeCells, rs));
    QVERIFY(!readRow(withCell(3, ""), kRecomputeCells, rs));
    QVERIFY(readRow(withCell(3, "anything"), kChartCells, rs));
    QVERIFY(!readRow(withCell(7, "anything"), kChartCells, rs));
    // "?" is valid in no cell, so a row is accepted only when the reader passes over that cell:
    // total distance for recomputing, split distance for the chart.
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const QString bad = withCell(cell, QStringLiteral("?"));
        QCOMPARE(bool(readRow(bad, kRecomputeCells, rs)), cell == TotalDistance);
        QCOMPARE(bool(readRow(bad, kChartCells, rs)), cell == SplitDistance);
    }
}

void TestSplitTable::joinCells()
{
    // The empty last cell still gets its tab before it, so nine cells always give eight tabs and
    // cut back into the same places.
    const QString cells[kCellCount] = {"1", "", "c", "d", "e", "f", "g", "h", ""};
    QCOMPARE(splittable::joinCells(cells), QStringLiteral("1\t\tc\td\te\tf\tg\th\t"));
}

// Runs without a GUI application. The moc include after it is needed because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestSplitTable)
#include "tst_splittable.moc"
