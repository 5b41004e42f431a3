// Arbitrary bytes as a TCX or GPX file, through the public reader an import uses and on into the
// table: nothing may crash, hang or trip a sanitizer, and every lap end the reader gives is a
// finite time and distance.
#include "import/watchfile.h"
#include "importcheck.h"
#include "split/units.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    static const i18n::StringLookup english = i18n::lookupIn(i18n::English);
    // Cut by the kilometre and by the mile, as a GPX track is cut in the window's units.
    for (const double unitsPerKm : {1000.0, 1 / units::kKmPerMile}) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        lapends::LapEnds ends;
        try {
            ends = watchfile::readXml(buffer, lapimport::splitMetres(unitsPerKm),
                                      QStringLiteral("fuzz.tcx"), english);
        } catch (const UserError &) {
            continue;
        }
        importcheck::checkEnds(ends);
        // Entering thousands of laps is slow work for a fuzzer and no different from a few.
        if (ends.size() <= 200)
            importcheck::importIntoTable(ends, unitsPerKm, QStringLiteral("fuzz.tcx"));
    }
    return 0;
}
