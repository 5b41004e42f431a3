#pragma once

#include "import/lapends.h"
#include "import/watchrefusal.h"

#include <QString>

class QIODevice;

// The laps of a TCX file and the track points of a GPX file, read with expat as a stream of
// events: only what a lap needs is looked at (a lap's time and distance, a point's position and
// time), so reading costs little more than expat's own scan of the bytes. What a watch file never
// holds is refused rather than processed: entity declarations (so no entity is ever expanded and
// no external one fetched), more than maxBytes, an encoding that no converter reads.
namespace xmllaps {

// What a file says of the run besides its laps, as it writes it: when it started (a TCX
// activity's Id, else its first lap's StartTime; a GPX file's first point with a time) and the
// sport (a TCX activity's Sport, a GPX track's type).
struct Summary
{
    bool hasStart = false;
    double startSeconds = 0; // since 1970-01-01 UTC
    QString sport;
};

// Reads the document on the device. Throws UserError through the refusal: the format is neither
// TCX nor GPX, the XML is broken, cut short or wrongly encoded, a value cannot be read or is not
// plausible, or the run has nothing to enter (Refusal::checkRun). A file of more than kMaxLaps
// laps throws lapends::TooManyLaps. Blanks and a UTF-8 byte order mark before the XML
// declaration are taken. A GPX track is read segment by segment: between two segments (or two
// tracks) no distance is counted and the time between them is left out, as a pause; within a
// segment every second counts, and a time going back is refused. `summary`, where given, is
// filled as the document is read.
lapends::LapEnds read(QIODevice &device, double splitMetres, qint64 maxBytes,
                      const watchrefusal::Refusal &refusal, Summary *summary = nullptr);

} // namespace xmllaps
