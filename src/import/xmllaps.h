#pragma once

#include "import/lapends.h"
#include "import/watchrefusal.h"

class QIODevice;

// The laps of a TCX file and the track points of a GPX file, read with expat as a stream of
// events: only what a lap needs is looked at (a lap's time and distance, a point's position and
// time), so reading costs little more than expat's own scan of the bytes. What a watch file never
// holds is refused rather than processed: entity declarations (so no entity is ever expanded and
// no external one fetched), more than maxBytes, an encoding that no converter reads.
namespace xmllaps {

// Reads the document on the device. Throws UserError through the refusal: the format is neither
// TCX nor GPX, the XML is broken, cut short or wrongly encoded, a value cannot be read or is not
// plausible. A file of more than kMaxLaps laps throws lapends::TooManyLaps.
lapends::LapEnds read(QIODevice &device, double splitMetres, qint64 maxBytes,
                      const watchrefusal::Refusal &refusal);

} // namespace xmllaps
