// One copy of the program's settings, in a process of its own, for the test of two copies at
// once (tst_settingsstore): it reads the four choices as a start does, says "ready" and waits
// for a line on its input, then puts its own recent files on the list one by one, looking at
// the list after each, and at last writes its choices with one of them changed, as a close does.
//
//     settingscopy NAME COUNT SETTING VALUE
//
// NAME's files are /runs/NAME-1.txt to /runs/NAME-COUNT.txt; SETTING is Language, DistUnit,
// HastUnit or View3D. Prints "ready", one line for every list that shows a lost entry, "done".
//
// The list holds the five files added last, by whichever copy, newest first. So a copy's
// entries on it are always its newest ones, one after the other: its own latest first (if any
// is left), and for the other copy, never an older entry without every newer one seen before.
// An entry lost to a copy that wrote back a list it had read before the other's change breaks
// that.

#include "settingsread.h"
#include "shell/qsettingsbackend.h"
#include "shell/recentfiles.h"
#include "shell/settingsstore.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

QString entry(const QString &name, int i)
{
    return QStringLiteral("/runs/%1-%2.txt").arg(name).arg(i);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: settingscopy NAME COUNT SETTING VALUE\n");
        return 2;
    }
    const QString name = args.at(1);
    const int count = args.at(2).toInt();
    const QString setting = args.at(3);
    const int value = args.at(4).toInt();

    QSettingsBackend store;
    settingsstore::Values values = readSettings(store).values();

    QTextStream out(stdout);
    out << "ready\n";
    out.flush();
    std::string go;
    std::getline(std::cin, go);

    const QRegularExpression pattern(QStringLiteral("^/runs/(\\w+)-(\\d+)\\.txt$"));
    QHash<QString, int> newestSeen;
    RecentFiles recent(store);
    for (int i = 1; i <= count; ++i) {
        recent.add(entry(name, i));
        const QStringList list = recent.files();
        QHash<QString, int> last; // each copy's entry seen last in this list
        QString fault;
        if (list.size() > RecentFiles::kMaxFiles)
            fault = QStringLiteral("more than five");
        for (const QString &file : list) {
            const QRegularExpressionMatch m = pattern.match(file);
            if (!m.hasMatch()) {
                fault = QStringLiteral("a stranger");
                break;
            }
            const QString copy = m.captured(1);
            const int n = m.captured(2).toInt();
            const auto before = last.constFind(copy);
            if (before == last.constEnd()) {
                // The copy's newest entry on the list.
                if (copy == name ? n != i : n < newestSeen.value(copy))
                    fault = QStringLiteral("%1-%2 without a newer one").arg(copy).arg(n);
                newestSeen[copy] = qMax(newestSeen.value(copy), n);
            } else if (n != *before - 1) {
                fault = QStringLiteral("%1-%2 after %1-%3").arg(copy).arg(n).arg(*before);
            }
            last[copy] = n;
            if (!fault.isEmpty())
                break;
        }
        if (!fault.isEmpty())
            out << "after " << entry(name, i) << ": " << fault << " in " << list.join(u' ') << '\n';
    }

    if (setting == QLatin1String("Language"))
        values.language = value;
    else if (setting == QLatin1String("DistUnit"))
        values.distUnit = value;
    else if (setting == QLatin1String("HastUnit"))
        values.hastUnit = value;
    else if (setting == QLatin1String("View3D"))
        values.view3D = value != 0;
    settingsstore::write(store, values);
    out << "done\n";
    return 0;
}
