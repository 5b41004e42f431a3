// Arbitrary bytes as a file handed in from outside (the command line, a drop): told apart by
// their start, then read by the reader that start picks, as TForm1::openFile does. Whatever the
// bytes, the sniffing answers from the first bytes alone and the reader picked either reads
// them or refuses them with a message.
#include "i18n/lookup.h"
#include "import/filekind.h"
#include "import/fitdecoder.h"
#include "import/watchfile.h"
#include "split/splitfile.h"
#include "split/usererror.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const filekind::Kind kind = filekind::ofStart(data);
    // Only the first bytes decide.
    if (filekind::ofStart(data.left(filekind::kSniffBytes)) != kind)
        std::abort();
    static const i18n::StringLookup english = i18n::lookupIn(i18n::English);
    try {
        if (kind == filekind::Kind::WatchFile) {
            if (fit::hasFitHeader(data)) {
                watchfile::readFit(data, 1000, QStringLiteral("fuzz"), english);
            } else {
                QBuffer device;
                device.setData(data);
                device.open(QIODevice::ReadOnly);
                watchfile::readXml(device, 1000, QStringLiteral("fuzz"), english);
            }
        } else {
            splitfile::decode(data);
        }
    } catch (const UserError &) { }
    return 0;
}
