// Bad files through the real window, opened as the split file and as a comparison run with the
// dialogs scripted. Each gives its message, or a table whose rows the readers pass over, without
// holding up the window; the window goes on working, and nothing already in the table is lost.
// And saves onto names that are not regular files, by every command that writes a file: each is
// refused, and nothing in the folder changes. Every bad file is made by the test in a temporary
// folder of its own; nothing else on the machine is read or changed.

#include "specialfiles.h"
#include "windowfixture.h"

#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "split/linestore.h"
#include "split/splitfile.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Target { SplitFile, Comparison };

// The commands that write a file.
enum class Writer { Save, ExportCsv, Bitmap, Pdf };

// The messages, "%1" standing for the file's name.
const QString kCannotOpen = QStringLiteral("Cannot open file %1.");
const QString kFailedToLoad = QStringLiteral("Failed to Load Stream.");
const QString kLineTooLong = QStringLiteral(
        "'%1' is not a split file: one of its lines is longer than 65536 characters.");
const QString kTooManyLines =
        QStringLiteral("'%1' is not a split file: it has more than 1000000 lines.");

const QByteArray kHeader =
        "#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed\n";
const QByteArray kRow = "1\t00:05:00\t1000\t00:05:00\t12.00\t00:05:00\t1000\t00:05:00\t12.00\n";

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Makes the bad file in `dir`: its path, or why it cannot be made here.
using Maker = std::function<specialfiles::Made(const QTemporaryDir &dir)>;

// A maker of a file that can be made anywhere.
template<typename F> Maker always(F make)
{
    return [make](const QTemporaryDir &dir) {
        return specialfiles::Made {make(dir), {}};
    };
}

QString file(const QTemporaryDir &dir, const QByteArray &data)
{
    const QString path = dir.filePath(QStringLiteral("bad.txt"));
    return writeAll(path, data) ? path : QString();
}

QString binaryFile(const QTemporaryDir &dir)
{
    QByteArray data(1 << 20, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    return file(dir, data);
}

QString hundredMegabytes(const QTemporaryDir &dir)
{
    // Rows that would all read: the worst case for the table box, were it taken in.
    QByteArray data = kHeader;
    data.reserve(100 << 20);
    while (data.size() < (100 << 20))
        data += kRow;
    return file(dir, data);
}

QString nestedGroups(const QTemporaryDir &dir)
{
    return file(dir,
                "{\\rtf1 " + QByteArray(100000, '{') + "1\\tab 00:05:00" + QByteArray(100000, '}')
                        + "}");
}

QString utf16(const QTemporaryDir &dir)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return file(dir, encoder.encode(QString::fromLatin1(kHeader + kRow + kRow)));
}

// A device node of its own that never ends, as /dev/zero does.
specialfiles::Made endlessDevice(const QTemporaryDir &dir)
{
    return specialfiles::make(dir.path(), QStringLiteral("zero"), specialfiles::Kind::ZeroDevice);
}

QString fifo(const QTemporaryDir &dir)
{
    return specialfiles::fifo(dir.filePath(QStringLiteral("fifo"))).path;
}

QString unreadable(const QTemporaryDir &dir)
{
    // The folder may be entered; only the file itself is closed to everyone. The temporary
    // folder is removed with it whatever its mode.
    const QString path = file(dir, kHeader + kRow);
    const bool ok = QFile::setPermissions(dir.path(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                  | QFileDevice::ExeOther)
            && QFile::setPermissions(path, {});
    return ok ? path : QString();
}

QString symlinkLoop(const QTemporaryDir &dir)
{
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    return QFile::link(b, a) && QFile::link(a, b) ? a : QString();
}

// Root reads every file whatever its mode: for the unreadable file the command runs with the
// effective user "nobody" (65534), which the process can switch back from.
class AsNobody
{
public:
    explicit AsNobody(bool wanted) : m_switched(wanted && ::geteuid() == 0)
    {
        if (m_switched)
            m_ok = ::seteuid(65534) == 0;
    }
    ~AsNobody()
    {
        if (m_switched && m_ok && ::seteuid(0) != 0)
            qFatal("cannot become root again");
    }
    bool ok() const { return m_ok; }

private:
    bool m_switched;
    bool m_ok = true;
};

QString asText(Target target)
{
    return target == Target::SplitFile ? QStringLiteral("as split file")
                                       : QStringLiteral("as comparison run");
}

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(specialfiles::Kind)

class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void badFile_data();
    void badFile();
    void saveOntoWhatIsNotAFile_data();
    void saveOntoWhatIsNotAFile();
};

void TestBadInput::badFile_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<Maker>("make");
    // The message ("%1": the file's name), or empty when the file opens.
    QTest::addColumn<QString>("message");
    // When it opens: its lines, and the points a comparison run gets from them (the rows a run
    // continued after opening it counts).
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("asNobody");

    const QString tabs(10000, QLatin1Char('\t'));
    const QString header = QString::fromLatin1(kHeader).chopped(1);
    const QString row = QString::fromLatin1(kRow).chopped(1);
    struct Case
    {
        const char *name;
        Maker make;
        QString message;
        QStringList lines;
        int points;
        bool asNobody;
    };
    const Case cases[] = {
            {"binary file", always(binaryFile), kFailedToLoad, {}, 0, false},
            {"empty file",
             always([](const QTemporaryDir &d) { return file(d, {}); }),
             kFailedToLoad,
             {},
             0,
             false},
            {"100 MB file", always(hundredMegabytes), kFailedToLoad, {}, 0, false},
            {"RTF with 100,000 nested groups", always(nestedGroups), kLineTooLong, {}, 0, false},
            {"10,000 tabs in one line",
             always([tabs](const QTemporaryDir &d) {
                 return file(d, kHeader + tabs.toLatin1() + '\n');
             }),
             {},
             {header, tabs},
             0,
             false},
            {"a line of 20 MB",
             always([](const QTemporaryDir &d) {
                 return file(d, kHeader + QByteArray(20 << 20, '\t'));
             }),
             kLineTooLong,
             {},
             0,
             false},
            // Files of short lines, each line costing the box far more than its bytes.
            {"5 million empty lines",
             always([](const QTemporaryDir &d) { return file(d, QByteArray(5000000, '\n')); }),
             kTooManyLines,
             {},
             0,
             false},
            // Under the line limit, but each line costs the box as much however short it is.
            {"a million empty lines",
             always([](const QTemporaryDir &d) { return file(d, QByteArray(1000000, '\n')); }),
             QStringLiteral("'%1' is not a split file: its 1000000 lines would take 240 MB to "
                            "show, where a table of splits of its size takes at most 67 MB."),
             {},
             0,
             false},
            {"a million rows of one cell",
             always([](const QTemporaryDir &d) {
                 return file(d, QByteArray("1\t\n").repeated(1000000));
             }),
             QStringLiteral("'%1' is not a split file: its 1000000 lines would take 250 MB to "
                            "show, where a table of splits of its size takes at most 99 MB."),
             {},
             0,
             false},
            {"31 MiB of line ends",
             always([](const QTemporaryDir &d) { return file(d, QByteArray(31 << 20, '\n')); }),
             kTooManyLines,
             {},
             0,
             false},
            {"10 million rows of one cell",
             always([](const QTemporaryDir &d) {
                 return file(d, QByteArray("1\t\n").repeated(10000000));
             }),
             kTooManyLines,
             {},
             0,
             false},
            {"UTF-16", always(utf16), {}, {header, row, row}, 2, false},
            {"folder",
             always([](const QTemporaryDir &d) { return d.path(); }),
             kCannotOpen,
             {},
             0,
             false},
            {"FIFO", always(fifo), kCannotOpen, {}, 0, false},
            {"device", endlessDevice, kCannotOpen, {}, 0, false},
            {"unreadable file", always(unreadable), kCannotOpen, {}, 0, true},
            {"symlink loop", always(symlinkLoop), kCannotOpen, {}, 0, false},
    };
    for (const Target target : {Target::SplitFile, Target::Comparison})
        for (const Case &c : cases)
            QTest::addRow("%s %s", c.name, qPrintable(asText(target)))
                    << target << c.make << c.message << c.lines << c.points << c.asNobody;
}

void TestBadInput::badFile()
{
    QFETCH(Target, target);
    QFETCH(Maker, make);
    QFETCH(QString, message);
    QFETCH(QStringList, lines);
    QFETCH(int, points);
    QFETCH(bool, asNobody);

    QTemporaryDir keep;
    QTemporaryDir bad;
    QVERIFY(keep.isValid() && bad.isValid());
    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    ChartModel &chart = f.Chart1->model();

    // A run of three splits, saved, and laid over itself as comparison run #1.
    for (int i = 0; i < 3; ++i)
        w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QString saved = keep.filePath(QStringLiteral("run.txt"));
    w.platform.fileNames.enqueue(saved);
    f.Save->trigger();
    w.platform.fileNames.enqueue(saved);
    f.SpeedButton2->click();
    const QStringList run = f.splitTable().lines();
    QCOMPARE(chart.series(mainseries::Compare1Split).count(), 3);
    QVERIFY(w.platform.errors().isEmpty());

    const specialfiles::Made made = make(bad);
    if (!made.skip.isEmpty())
        QSKIP(qPrintable(made.skip));
    const QString path = made.path;
    QVERIFY(!path.isEmpty());
    {
        AsNobody nobody(asNobody);
        if (!nobody.ok())
            QSKIP("cannot run as a user other than root here");
        w.platform.fileNames.enqueue(path);
        if (target == Target::SplitFile)
            f.Open->trigger();
        else
            f.SpeedButton2->click();
    }

    if (message.isEmpty()) {
        QCOMPARE(w.platform.errors(), QStringList());
    } else {
        QCOMPARE(w.platform.errors(),
                 QStringList {QString(message).replace(QLatin1String("%1"), path)});
        lines.clear();
    }
    const bool opened = !lines.isEmpty();
    if (target == Target::SplitFile) {
        QCOMPARE(f.splitTable().lines(), opened ? lines : run);
        QVERIFY(!f.tableHasUnsavedChanges());
    } else {
        QCOMPARE(f.splitTable().lines(), run);
        QCOMPARE(chart.series(mainseries::Compare1Split).count(), opened ? points : 3);
        QCOMPARE(chart.series(mainseries::Compare1Total).count(), opened ? points : 3);
    }
    // The run is kept, in the window or in its file.
    QCOMPARE(splitfile::load(saved, i18n::lookupIn(i18n::English)), run);

    // And the window goes on: the next split continues the run in the window, the file's run
    // when the file was opened in its place.
    const int next = target == Target::SplitFile && opened ? points + 1 : 4;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    QCOMPARE(f.runningState().SplitCount, next);
    QVERIFY(f.splitTable()
                    .line(f.splitTable().count() - 1)
                    .startsWith(QString::number(next) + QLatin1Char('\t')));
    QCOMPARE(w.platform.errors().size(), message.isEmpty() ? 0 : 1);
}

void TestBadInput::saveOntoWhatIsNotAFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<specialfiles::Kind>("kind");
    const std::pair<Writer, const char *> writers[] = {
            {Writer::Save, "Save"},
            {Writer::ExportCsv, "Export as CSV"},
            {Writer::Bitmap, "Save graphics as bitmap"},
            {Writer::Pdf, "Save as PDF"},
    };
    for (const auto &[writer, name] : writers)
        for (const specialfiles::Kind kind : specialfiles::allKinds())
            QTest::addRow("%s onto a %s", name, specialfiles::name(kind)) << writer << kind;
}

void TestBadInput::saveOntoWhatIsNotAFile()
{
    // As root a save used to put a regular file in place of a device node or FIFO and report
    // success; a FIFO could hold up the window for ever. Each is refused with the usual message.
    QFETCH(Writer, writer);
    QFETCH(specialfiles::Kind, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const specialfiles::Made made = specialfiles::make(dir.path(), QStringLiteral("run"), kind);
    if (!made.skip.isEmpty())
        QSKIP(qPrintable(made.skip));
    QVERIFY(!made.path.isEmpty());
    const QStringList before = specialfiles::lookAll(dir.path());

    WindowFixture w;
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    w.platform.fileNames.enqueue(made.path);
    switch (writer) {
    case Writer::Save:
        f.Save->trigger();
        break;
    case Writer::ExportCsv:
        f.ExportasCSV1->trigger();
        break;
    case Writer::Bitmap:
        f.Savegraphicsasbitmap1->trigger();
        break;
    case Writer::Pdf:
        w.platform.onModal = [](QDialog &dialog) {
            dialog.findChild<QAction *>(QStringLiteral("SaveAsPdf"))->trigger();
        };
        f.Udskrivrapport1->trigger();
        break;
    }
    QCOMPARE(w.platform.errors(),
             QStringList {QStringLiteral("Cannot create file %1.").arg(made.path)});
    QCOMPARE(specialfiles::lookAll(dir.path()), before);
    if (writer == Writer::Save)
        QVERIFY(f.tableHasUnsavedChanges());
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
