// The program itself started as a user starts it, in a process of its own: what it prints, its
// exit status, and that Qt never sees an option that is not taken (with no display at all, Qt
// would end the program before the usage could be printed).

#include "specialfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(STRIDEMARK_PROGRAM);

// The environment of the tests with no display of any kind; offscreen when asked.
QProcessEnvironment environment(bool offscreen, const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!home.isEmpty()) {
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    }
    return env;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void printsAndEnds_data();
    void printsAndEnds();
    void fileNamedLikeAnOption_data();
    void fileNamedLikeAnOption();
};

void TestCommandLine::printsAndEnds_data()
{
    // The arguments ("FIFO" stands for a FIFO of the test's own), whether the offscreen
    // platform is there, the exit status, and a line of what is printed.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("offscreen");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString usage = QStringLiteral("Usage: stridemark [options] [--] [file]");
    QTest::newRow("--help, no display") << QStringList {"--help"} << false << 0 << usage << "";
    QTest::newRow("-h, no display") << QStringList {"-h"} << false << 0 << "  -platform <name>"
                                    << "";
    QTest::newRow("--version, no display")
            << QStringList {"--version"} << false << 0 << "Stridemark 1.0"
            << "";
    QTest::newRow("-stylesheet on a FIFO, no display")
            << QStringList {"-stylesheet", "FIFO"} << false << 2 << ""
            << "stridemark: Unknown option 'stylesheet'.";
    QTest::newRow("-stylesheet on a FIFO")
            << QStringList {"-stylesheet", "FIFO"} << true << 2 << "" << usage;
    QTest::newRow("-qwindowgeometry 100000x100000")
            << QStringList {"-qwindowgeometry", "100000x100000"} << true << 2 << ""
            << "stridemark: Unknown option 'qwindowgeometry'.";
    QTest::newRow("an unknown long option") << QStringList {"--no-such-option"} << true << 2 << ""
                                            << "Unknown option 'no-such-option'.";
    QTest::newRow("the platform's own options, on a FIFO")
            << QStringList {"-platform", "offscreen:configfile=FIFO"} << true << 2 << ""
            << "for '-platform'.";
    QTest::newRow("two files") << QStringList {"a.txt", "b.txt"} << true << 2 << ""
                               << "One file at a time, not 2.";
}

void TestCommandLine::printsAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, offscreen);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Opened by nobody: a reader would wait here for ever.
    const QString fifo = dir.filePath(QStringLiteral("style.fifo"));
    QVERIFY(!specialfiles::fifo(fifo).path.isEmpty());
    arguments.replaceInStrings(QStringLiteral("FIFO"), fifo);

    QProcess program;
    program.setProcessEnvironment(environment(offscreen, dir.path()));
    program.start(kProgram, arguments);
    QVERIFY(program.waitForFinished(20000));
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    const QString said = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == status, qPrintable(said));
    if (!out.isEmpty())
        QVERIFY2(printed.contains(out), qPrintable(printed));
    else
        QCOMPARE(printed, QString());
    if (!err.isEmpty()) {
        QVERIFY2(said.contains(err), qPrintable(said));
        // What is wrong, then the usage.
        QVERIFY2(said.contains(QStringLiteral("Usage: stridemark")), qPrintable(said));
    } else {
        QCOMPARE(said, QString());
    }
}

void TestCommandLine::fileNamedLikeAnOption_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("after --") << QStringList {};
    QTest::newRow("with each of Qt's options taken") << QStringList {
            "-platform", "offscreen", "-style", "Fusion", "-reverse", "-display", ":0"};
}

void TestCommandLine::fileNamedLikeAnOption()
{
    // "-file.txt" after "--" is the file: the window comes up and opens it, which puts it on
    // the recent files in the settings file.
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("-file.txt"));
    QFile split(file);
    QVERIFY(split.open(QIODevice::WriteOnly));
    split.write("1\t00:05:00\t1000.00\t00:05:00\t12.00\t00:05:00\t1000.00\t00:05:00\t12.00\n");
    split.close();
    QProcess program;
    program.setProcessEnvironment(environment(true, dir.path()));
    program.setWorkingDirectory(dir.path());
    program.start(kProgram, options + QStringList {"--", "-file.txt"});
    QVERIFY(program.waitForStarted());
    const QString settings = dir.filePath(QStringLiteral(".config/norvexa/split.conf"));
    const auto recent = [&settings] {
        QFile f(settings);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(recent().contains(QStringLiteral("File1=") + file)
                                     || program.state() == QProcess::NotRunning,
                             20000);
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    QVERIFY2(running, program.readAllStandardError().constData());
    QVERIFY2(recent().contains(QStringLiteral("File1=") + file), qPrintable(recent()));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
