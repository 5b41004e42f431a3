// The table as CSV, read back with an RFC 4180 reader under both separator conventions.
#include "i18n/lookup.h"
#include "import/csvexport.h"
#include "split/splittable.h"
#include "split/usererror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An RFC 4180 reader: fields separated by `separator`, records by CRLF, quoted fields with
// doubled quotes inside. Returns the records, or an empty list when the text breaks the rules.
QList<QStringList> readCsv(const QString &text, QChar separator)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Each pass takes one field and the separator or CRLF that ends it, so a record grows over
    // several passes and is stored only at its line end.
    while (i < n) {
        if (text.at(i) == QLatin1Char('"')) {
            // The first increment steps over the opening quote. Separators, CR and LF are plain
            // text until the closing quote, and text that runs out before it breaks the rules.
            for (++i;; ++i) {
                if (i >= n)
                    return {};
                if (text.at(i) == QLatin1Char('"')) {
                    // The increment here and the one in the loop head step over both quotes of a
                    // pair, so "l""b" gives l"b.
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        field.append(QLatin1Char('"'));
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(text.at(i));
            }
        }
        // After a quoted field this stops at once when the separator or a CR follows the closing
        // quote.
        while (i < n && text.at(i) != separator && text.at(i) != QLatin1Char('\r')) {
            if (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\n'))
                return {};
            field.append(text.at(i++));
        }
        if (i < n && text.at(i) == separator) {
            record.append(field);
            field.clear();
            ++i;
            continue;
        }
        // Here i is at a CR or at the end of the text. A CR without its LF fails, and so does a
        // last field with no line break after it.
        if (i + 1 >= n || text.at(i + 1) != QLatin1Char('\n'))
            return {};
        record.append(field);
        field.clear();
        records.append(record);
        record.clear();
        i += 2;
    }
    return records;
}

QStringList table(QChar decimal)
{
    QStringList lines = {splittable::headerLine(i18n::lookupIn(i18n::English)),
                         QStringLiteral("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t"
                                        "00:05:00\t12.00"),
                         QStringLiteral("oops, typed by hand"),
                         QStringLiteral("2\t00:04:30\t1000.00\t00:04:30\t13.33\t00:09:30\t2000.00\t"
                                        "00:04:45\t12.63"),
                         QStringLiteral("3\t24:60:00\t1000.00\t00:04:30\t13.33\t00:09:30\t2000.00\t"
                                        "00:04:45\t12.63"),
                         // A split of a day and more, and its total, with the hours counted on.
                         QStringLiteral("3\t25:00:00\t100000.00\t00:15:00\t4.00\t25:09:30\t"
                                        "102000.00\t00:14:47\t4.05")};
    // This runs over the header too, so a full stop in a column title is replaced as well. The
    // tests compare with the changed lines.
    for (QString &line : lines)
        line.replace(QLatin1Char('.'), decimal);
    return lines;
}

} // namespace

// The first two tests read the output of toCsv back with readCsv. The last compares a saved file
// with toCsv byte for byte, so it relies on them for the format itself.
class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void readsBackAsTheTable_data();
    void readsBackAsTheTable();
    void cellsWithSeparatorsQuotesAndBreaksAreQuoted();
    void savedThroughSaveFile();
};

void TestCsvExport::readsBackAsTheTable_data()
{
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("separator");
    // Decimal sign and separator must differ: with a comma for both, an unquoted 12,63 would read
    // back as two cells.
    QTest::newRow("decimal point: commas") << QChar(u'.') << QChar(u',');
    QTest::newRow("decimal comma: semicolons") << QChar(u',') << QChar(u';');
}

void TestCsvExport::readsBackAsTheTable()
{
    QFETCH(QChar, decimal);
    QFETCH(QChar, separator);
    const RegionalSettings rs =
            decimal == u',' ? RegionalSettings::withComma() : RegionalSettings::withPoint();
    // Checked first, because readCsv below splits at the expected character and not at the one the
    // exporter chose.
    QCOMPARE(csvexport::separator(rs), separator);
    const QStringList lines = table(decimal);
    const QByteArray csv = csvexport::toCsv(lines, rs);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.endsWith("\r\n"));

    const QList<QStringList> records = readCsv(QString::fromUtf8(csv.mid(3)), separator);
    // The header and the three readable rows; the hand-typed line and the row whose split time
    // does not convert are left out.
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.at(0), lines.at(0).split(QLatin1Char('\t')));
    QCOMPARE(records.at(1), lines.at(1).split(QLatin1Char('\t')));
    QCOMPARE(records.at(2), lines.at(3).split(QLatin1Char('\t')));
    QCOMPARE(records.at(3), lines.at(5).split(QLatin1Char('\t')));
    // The column constants count from 1 and the list from 0: the total time is the sixth cell, at
    // index 5.
    QCOMPARE(records.at(3).at(splittable::TotalTime - 1), QStringLiteral("25:09:30"));
    QCOMPARE(records.at(2).at(splittable::TotalSpeed - 1), QStringLiteral("12") + decimal + "63");
}

void TestCsvExport::cellsWithSeparatorsQuotesAndBreaksAreQuoted()
{
    // One cell holds a semicolon and quotes, the next a comma and a lone CR, so whichever
    // separator is in use, some cell contains it. The last holds a letter outside ASCII.
    QStringList lines = {QStringLiteral("#\tS-tid; \"løb\"\tT,dist.\rx\tÆ"), QString()};
    for (const RegionalSettings &rs :
         {RegionalSettings::withPoint(), RegionalSettings::withComma()}) {
        // The row needs the decimal sign of the settings in use; a row that did not convert would
        // be left out and the record count would be 1.
        lines[1] = table(rs.decimalSeparator).at(1);
        const QByteArray csv = csvexport::toCsv(lines, rs);
        const QList<QStringList> records =
                readCsv(QString::fromUtf8(csv.mid(3)), csvexport::separator(rs));
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0), lines.at(0).split(QLatin1Char('\t')));
    }
    lines[1] = table(QLatin1Char('.')).at(1);
    // The separator is a comma here, so the second cell is quoted for its quotes alone. The
    // literal is broken after \xB8 because the b that follows would be read as a further hex
    // digit.
    QVERIFY(csvexport::toCsv(lines, RegionalSettings::withPoint())
                    .startsWith("\xEF\xBB\xBF#,\"S-tid; \"\"l\xC3\xB8"
                                "b\"\"\",\"T,dist.\rx\","
                                "\xC3\x86\r\n"));
}

void TestCsvExport::savedThroughSaveFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.csv"));
    const RegionalSettings rs = RegionalSettings::withPoint();
    csvexport::save(path, table(QLatin1Char('.')), rs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the CRLF line ends are compared as they were
    // written.
    QCOMPARE(file.readAll(), csvexport::toCsv(table(QLatin1Char('.')), rs));

    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/run.csv"));
    try {
        csvexport::save(nowhere, table(QLatin1Char('.')), rs);
        // Reached only if save returns normally; the missing folders must make it throw.
        QFAIL("no error");
    } catch (const UserError &error) {
        QCOMPARE(error.text(), QStringLiteral("Cannot create file ") + nowhere);
    }
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
