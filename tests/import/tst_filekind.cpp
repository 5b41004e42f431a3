// Files handed in from outside are told apart by what they hold: watch files (a FIT header, XML)
// from split files (RTF, plain rows) and from anything else.

#include "import/filekind.h"
#include "importfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using filekind::Kind;

// Feeds byte strings to filekind::ofStart and real files to filekind::ofFile, and compares the
// Kind that comes back. Each _data function fills a table of rows, and Qt Test runs the test
// function of the same name once a row, which fetches the columns by name. Kind is a column type
// in both tables, so it is declared to Qt's metatype system here, before the first addColumn that
// names it. The file cases copy a fixture into a temporary directory under another name, which
// leaves the fixtures untouched.
Q_DECLARE_METATYPE(filekind::Kind)

class TestFileKind : public QObject
{
    Q_OBJECT

private slots:
    void byStart_data();
    void byStart();
    void byContentNotName_data();
    void byContentNotName();
    void unreadableCountsAsSplitFile();
};

void TestFileKind::byStart_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<Kind>("kind");
    // Byte 0 holds the header's own length and bytes 8 to 11 the signature. The rest stays zero,
    // so the row also shows that version, data size and CRC have no say in the kind.
    QByteArray fit(14, '\0');
    fit[0] = 14;
    fit.replace(8, 4, ".FIT");
    QTest::newRow("FIT header") << fit << Kind::WatchFile;
    // The shorter header ends right after the signature, and byte 0 has to change with it to agree
    // with the new length.
    QByteArray shortFit = fit.left(12);
    shortFit[0] = 12;
    QTest::newRow("FIT header of 12 bytes") << shortFit << Kind::WatchFile;
    QByteArray notFit = fit;
    notFit.replace(8, 4, ".FIX");
    QTest::newRow("almost a FIT header") << notFit << Kind::SplitFile;
    // Ten bytes end after ".F", so half the signature is missing.
    QTest::newRow("FIT header cut short") << fit.left(10) << Kind::SplitFile;
    QTest::newRow("XML declaration")
            << QByteArray("<?xml version=\"1.0\"?><TrainingCenterDatabase>") << Kind::WatchFile;
    QTest::newRow("XML root at once") << QByteArray("<gpx version=\"1.1\">") << Kind::WatchFile;
    QTest::newRow("blanks before XML") << QByteArray(" \r\n\t<gpx>") << Kind::WatchFile;
    QTest::newRow("UTF-8 mark before XML") << QByteArray("\xEF\xBB\xBF<?xml?>") << Kind::WatchFile;
    QTest::newRow("ten blanks before the declaration")
            << QByteArray("          <?xml version=\"1.0\" encoding=\"UTF-8\"?>")
            << Kind::WatchFile;
    QTest::newRow("UTF-8 mark and blank lines before the declaration")
            << QByteArray("\xEF\xBB\xBF\r\n\r\n  <?xml version=\"1.0\"?>") << Kind::WatchFile;
    // The length is given because the text holds zero bytes: without it QByteArray would stop at
    // the first one and keep three bytes.
    QTest::newRow("UTF-16LE XML") << QByteArray("\xFF\xFE<\0?\0x\0", 8) << Kind::WatchFile;
    QTest::newRow("UTF-16BE XML") << QByteArray("\xFE\xFF\0<\0?\0x", 8) << Kind::WatchFile;
    // A root element that is neither TCX nor GPX still counts. The kind says that the data is XML,
    // not that laps can be read from it.
    QTest::newRow("XML of another kind") << QByteArray("<kml>") << Kind::WatchFile;
    QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi") << Kind::SplitFile;
    QTest::newRow("plain header") << QByteArray("#\tS-time\tS-dist.") << Kind::SplitFile;
    QTest::newRow("plain row") << QByteArray("1\t00:05:00\t1000") << Kind::SplitFile;
    QTest::newRow("UTF-8 mark before rows")
            << QByteArray("\xEF\xBB\xBF#\tS-time") << Kind::SplitFile;
    // The same byte order mark as the UTF-16LE XML row, but the first character is '#', so the
    // mark alone does not make a watch file.
    QTest::newRow("UTF-16 text") << QByteArray("\xFF\xFE#\0\t\0", 6) << Kind::SplitFile;
    QTest::newRow("empty") << QByteArray() << Kind::SplitFile;
    QTest::newRow("blanks only") << QByteArray("   \n") << Kind::SplitFile;
    // What lies past the first bytes decides nothing, as for a file that is sniffed.
    QTest::newRow("XML past the first bytes")
            << QByteArray(filekind::kSniffBytes, ' ') + "<gpx>" << Kind::SplitFile;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n", 8) << Kind::SplitFile;
}

void TestFileKind::byStart()
{
    QFETCH(QByteArray, start);
    QFETCH(Kind, kind);
    QCOMPARE(filekind::ofStart(start), kind);
}

void TestFileKind::byContentNotName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    const QString watch = QStringLiteral(STRIDEMARK_TEST_DATA "/watch/");
    const QString data = QStringLiteral(STRIDEMARK_TEST_DATA "/");
    // One case a line: clang-format would break the rows at each text.
    // clang-format off
    QTest::newRow("FIT") << watch + "marathon.fit" << "marathon.fit" << Kind::WatchFile;
    QTest::newRow("FIT named .txt") << watch + "marathon.fit" << "marathon.txt" << Kind::WatchFile;
    // Its checksum is wrong, yet the start is that of a FIT file. The damage is left for the
    // decoder to report.
    QTest::newRow("damaged FIT") << watch + "corrupt-crc.fit" << "x.fit" << Kind::WatchFile;
    QTest::newRow("TCX named .txt") << watch + "run.tcx" << "run.txt" << Kind::WatchFile;
    QTest::newRow("GPX without a suffix") << watch + "run.gpx" << "run" << Kind::WatchFile;
    QTest::newRow("TCX with blanks before its declaration")
            << watch + "polar-blanks.tcx" << "polar.tcx" << Kind::WatchFile;
    QTest::newRow("split file named .fit")
            << data + "wordpad-splits.rtf" << "run.fit" << Kind::SplitFile;
    QTest::newRow("plain split file named .gpx")
            << data + "plain-splits-utf8.txt" << "run.gpx" << Kind::SplitFile;
    // clang-format on
}

void TestFileKind::byContentNotName()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    // A new directory for each row: QFile::copy does not overwrite, so the name must be free. The
    // directory goes when the test function returns.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(QFile::copy(source, path));
    QCOMPARE(filekind::ofFile(path), kind);
}

void TestFileKind::unreadableCountsAsSplitFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither a missing file nor a directory has bytes to judge by. Both must give a plain answer
    // and not an error.
    QCOMPARE(filekind::ofFile(dir.filePath(QStringLiteral("missing.fit"))), Kind::SplitFile);
    QCOMPARE(filekind::ofFile(dir.path()), Kind::SplitFile);
    // A FIFO is not waited on.
    const QString fifo = dir.filePath(QStringLiteral("pipe.fit"));
    // A blocking open for reading would wait for a writer that never comes and hang the test.
    // Where the file system cannot make a FIFO, the check is left out.
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0)
        QCOMPARE(filekind::ofFile(fifo), Kind::SplitFile);
}

QTEST_GUILESS_MAIN(TestFileKind)
#include "tst_filekind.moc"
