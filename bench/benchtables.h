#pragma once

// The split tables every benchmark reads, and the bare reading they are all measured against.

#include "split/formats.h"
#include "split/regionalsettings.h"
#include "split/splittable.h"

#include <QFile>
#include <QStringList>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchtables {

// The texts of an English window.
inline i18n::StringLookup english()
{
    return i18n::lookupIn(i18n::English);
}

inline const RegionalSettings &settings()
{
    static const RegionalSettings rs = RegionalSettings::withPoint();
    return rs;
}

// A run of `rows` splits of about five minutes and a kilometre, as Insert writes them, except
// that every row is numbered one too high (as after the user deleted the first row by hand),
// so Update has every row to rewrite.
inline QStringList makeTable(int rows)
{
    const RegionalSettings &rs = settings();
    QStringList lines;
    lines.reserve(rows + 1);
    lines << splittable::headerLine(english());
    double totalTime = 0;
    double totalDistance = 0;
    for (int i = 0; i < rows; ++i) {
        const double splitTime = (280 + (i * 37) % 60) / formats::kSecondsPerDay;
        const double splitDistance = (i % 3 == 0) ? 1000.5 : 1000;
        totalTime += splitTime;
        totalDistance += splitDistance;
        const double splitPace = splitTime / (splitDistance / 1000);
        const double totalPace = totalTime / (totalDistance / 1000);
        const double splitSpeed = (splitDistance / 1000) / (splitTime * 24);
        const double totalSpeed = (totalDistance / 1000) / (totalTime * 24);
        const QString cells[splittable::kCellCount] = {
                QString::number(i + 2),
                formats::timeHms(splitTime, rs),
                formats::upTo2(splitDistance, rs),
                formats::timeHms(splitPace, rs),
                formats::fixed2(splitSpeed, rs),
                formats::timeHms(totalTime, rs),
                formats::fixed2(totalDistance, rs),
                formats::timeHms(totalPace, rs),
                formats::fixed2(totalSpeed, rs),
        };
        lines << splittable::joinCells(cells);
    }
    return lines;
}

// Tables are built once per size and shared by every benchmark of that size.
inline const QStringList &table(int rows)
{
    static std::map<int, QStringList> tables;
    auto it = tables.find(rows);
    if (it == tables.end())
        it = tables.emplace(rows, makeTable(rows)).first;
    return it->second;
}

// The same lines as UTF-8 strings, for the baseline.
inline std::vector<std::string> utf8Lines(const QStringList &lines)
{
    std::vector<std::string> out;
    out.reserve(size_t(lines.size()));
    for (const QString &line : lines)
        out.push_back(line.toStdString());
    return out;
}

// The lines written to `path` as bare UTF-8, what every save is measured against; false when the
// file cannot be opened.
inline bool writePlain(const QString &path, const QStringList &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
    return true;
}

// The least any reader must do: find the tabs of every row and read every cell with
// std::from_chars, the fastest plain number parse there is (each stops at the first character
// that is not part of a number, so a time cell reads as its hours). Nothing real can be much
// cheaper, so each reader's time is given as a multiple of this.
inline double bareParse(const std::vector<std::string> &lines)
{
    double sum = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const char *s = lines[i].data();
        const char *const end = s + lines[i].size();
        for (;;) {
            const char *tab = static_cast<const char *>(std::memchr(s, '\t', size_t(end - s)));
            const char *const cellEnd = tab ? tab : end;
            double value = 0;
            std::from_chars(s, cellEnd, value);
            sum += value;
            if (!tab)
                break;
            s = tab + 1;
        }
    }
    return sum;
}

} // namespace benchtables
