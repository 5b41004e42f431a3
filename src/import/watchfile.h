#pragma once

#include "i18n/lookup.h"
#include "import/fitdecoder.h"
#include "import/lapends.h"
#include "import/xmllaps.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class QFile;
class QIODevice;

// Reading the laps of a run from the files sports watches and their apps write: FIT (binary),
// TCX and GPX (XML). A file with laps gives its laps; a file without them (GPX never has any)
// is cut at every splitMetres of distance, plus the last part.
namespace watchfile {

// Larger files are refused before they are read. FIT files are read whole and are small even
// for a day's run; the XML formats are read as a stream, so only time limits them.
constexpr qint64 kMaxFitBytes = qint64(64) << 20;
constexpr qint64 kMaxXmlBytes = qint64(256) << 20;

// What a read passed over that the user should hear of, beside the laps it gives.
struct Notes
{
    // A FIT file chained after a complete one is cut short; only the complete ones were read.
    bool restCutShort = false;
    // When the activity started, in seconds since 1970-01-01 UTC, when the file says.
    std::optional<double> startSeconds;
};

// Opens the watch file at path, refusing one too large for its kind: a FIT file is read whole
// and its bytes given, an XML file is left open in `file` to be read as it streams (nothing
// given). Throws UserError as read() does; `name` goes into the messages.
std::optional<QByteArray> open(const QString &path, const QString &name,
                               const i18n::StringLookup &lookup, QFile &file);

// Reads the file at path. Throws UserError: "Cannot open file %s", or "'name' is not a watch
// file Stridemark can read: " and why, in the lookup's language. `notes`, where given, is set.
lapends::LapEnds read(const QString &path, double splitMetres, const i18n::StringLookup &lookup,
                      Notes *notes = nullptr);

// The same from data already read, and from an XML device; `name` goes into the messages.
// Skipping the FIT CRCs is for measuring what they cost and for fuzzing past them. readXml
// also fills the summary, where given.
lapends::LapEnds readFit(QByteArrayView data, double splitMetres, const QString &name,
                         const i18n::StringLookup &lookup,
                         fit::CrcCheck crcCheck = fit::CrcCheck::Check, Notes *notes = nullptr);
lapends::LapEnds readXml(QIODevice &device, double splitMetres, const QString &name,
                         const i18n::StringLookup &lookup, Notes *notes = nullptr,
                         xmllaps::Summary *summary = nullptr);

// What the status bar says of the notes after an import; empty when there is nothing to say.
QString notesText(const Notes &notes, const i18n::StringLookup &lookup);

} // namespace watchfile
