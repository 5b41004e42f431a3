// Not a test: one copy of the program writing to the runs database, for the test of two copies
// writing at once. Usage: librarywriter <database> <meeting folder> <name> <split file>...
// Each copy says it is ready in the meeting folder and starts when the other has too, then notes
// every file given, each in a transaction of its own. Exit status 0 when every file went in.
#include "library/librarydatabase.h"
#include "library/libraryerror.h"
#include "library/runindexer.h"
#include "library/runstore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: librarywriter <database> <meeting folder> <name> <file>...\n");
        return 64;
    }
    LibraryDatabase db(args[1]);
    if (db.state() != LibraryDatabase::State::Ready) {
        std::fprintf(stderr, "librarywriter: %s\n", qPrintable(db.error()));
        return 1;
    }
    try {
        RunStore store(db);
        RunIndexer indexer(store, RegionalSettings::withPoint(), units::DistanceUnit::Meter);

        const QDir meeting(args[2]);
        QFile ready(meeting.filePath(QStringLiteral("ready-") + args[3]));
        if (!ready.open(QIODevice::WriteOnly))
            return 1;
        ready.close();
        const QDeadlineTimer deadline(30000);
        while (meeting.entryList({QStringLiteral("ready-*")}, QDir::Files).size() < 2) {
            if (deadline.hasExpired())
                return 1;
            QThread::msleep(1);
        }
        for (int i = 4; i < args.size(); ++i) {
            if (!indexer.note(args[i], {})) {
                std::fprintf(stderr, "librarywriter: %s not indexed\n", qPrintable(args[i]));
                return 2;
            }
        }
    } catch (const LibraryError &e) {
        std::fprintf(stderr, "librarywriter: %s\n", qPrintable(e.text()));
        return 3;
    }
    return 0;
}
