// Bad files through the real window, opened as the split file and as a comparison run with the
// dialogs scripted. Each gives its message, or a table whose rows the readers pass over, without
// holding up the window; the window goes on working, and nothing already in the table is lost.

#include "windowfixture.h"

#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "split/linestore.h"
#include "split/splitfile.h"

#include <QAction>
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

// The messages, "%1" standing for the file's name.
const QString kCannotOpen = QStringLiteral("Cannot open file %1.");
const QString kFailedToLoad = QStringLiteral("Failed to Load Stream.");
const QString kLineTooLong = QStringLiteral(
        "'%1' is not a split file: one of its lines is longer than 65536 characters.");

const QByteArray kHeader =
        "#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed\n";
const QByteArray kRow = "1\t00:05:00\t1000\t00:05:00\t12.00\t00:05:00\t1000\t00:05:00\t12.00\n";

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Makes the bad file in `dir` and gives its path.
using Maker = std::function<QString(const QTemporaryDir &dir)>;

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

QString fifo(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("fifo"));
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString unreadable(const QTemporaryDir &dir)
{
    // The folder may be entered; only the file itself is closed to everyone.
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

class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void badFile_data();
    void badFile();
};

void TestBadInput::badFile_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<Maker>("make");
    // The message ("%1": the file's name), or empty when the file opens.
    QTest::addColumn<QString>("message");
    // When it opens: its lines, and the points a comparison run gets from them.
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
            {"binary file", binaryFile, kFailedToLoad, {}, 0, false},
            {"empty file",
             [](const QTemporaryDir &d) { return file(d, {}); },
             kFailedToLoad,
             {},
             0,
             false},
            {"100 MB file", hundredMegabytes, kFailedToLoad, {}, 0, false},
            {"RTF with 100,000 nested groups", nestedGroups, kLineTooLong, {}, 0, false},
            {"10,000 tabs in one line",
             [tabs](const QTemporaryDir &d) { return file(d, kHeader + tabs.toLatin1() + '\n'); },
             {},
             {header, tabs},
             0,
             false},
            {"a line of 20 MB",
             [](const QTemporaryDir &d) { return file(d, kHeader + QByteArray(20 << 20, '\t')); },
             kLineTooLong,
             {},
             0,
             false},
            {"UTF-16", utf16, {}, {header, row, row}, 2, false},
            {"folder", [](const QTemporaryDir &d) { return d.path(); }, kCannotOpen, {}, 0, false},
            {"FIFO", fifo, kCannotOpen, {}, 0, false},
            {"device",
             [](const QTemporaryDir &) { return QStringLiteral("/dev/zero"); },
             kCannotOpen,
             {},
             0,
             false},
            {"unreadable file", unreadable, kCannotOpen, {}, 0, true},
            {"symlink loop", symlinkLoop, kCannotOpen, {}, 0, false},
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
    TForm1 &f = *w.form;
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

    const QString path = make(bad);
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
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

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

    // And the window goes on: the next split continues the run.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    QCOMPARE(f.runningState().SplitCount, 4);
    QVERIFY(f.splitTable().line(f.splitTable().count() - 1).startsWith(QStringLiteral("4\t")));
    QCOMPARE(w.platform.errors().size(), message.isEmpty() ? 0 : 1);
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
