#pragma once

#include "i18n/lookup.h"

#include <QDateTime>
#include <QString>

// What a list of a watch's activities shows of each file: when the run started, the sport, its
// distance and duration, read as cheaply as the file allows. A FIT file's session message says
// it all, so its records are passed over by their size and no lap is built; a TCX or GPX file
// is read as an import reads it (expat's scan of it is the floor) and its totals are the laps'.
namespace activitysummary {

enum class Sport {
    Unknown, // the file does not say
    Running,
    Cycling,
    Swimming,
    Walking,
    Hiking,
    CrossCountrySkiing,
    Rowing,
    Multisport,
    Other, // a sport the file names that is none of the above
};

struct Summary
{
    QString path;
    // Why the file cannot be read, as an import would say it; empty when it was read.
    QString error;
    QDateTime start; // in UTC; invalid where the file does not say
    Sport sport = Sport::Unknown;
    double seconds = 0; // the timer time: the moving time, as the import's totals
    double metres = 0;

    bool readable() const { return error.isEmpty(); }
};

// Reads the summary of the file at path. Never throws: a file that cannot be read (missing,
// no regular file, damaged, of no known kind) gives its reason in `error`, in the lookup's
// language. Only regular files are opened, so a FIFO or a device never blocks the reading.
Summary read(const QString &path, const i18n::StringLookup &lookup);

// The sport as the list shows it, in the lookup's language; empty for Unknown.
QString sportName(Sport sport, const i18n::StringLookup &lookup);
// The sport a FIT session names (the profile's enum), and one named in words (TCX's Sport
// attribute, GPX's track type: "Running", "Biking", "cycling", ...).
Sport fitSport(int sport);
Sport namedSport(const QString &name);

} // namespace activitysummary
