#include "import/filekind.h"

#include "import/fitdecoder.h"
#include "split/fileio.h"
#include "split/usererror.h"

#include <QFile>

namespace filekind {

namespace {

bool isXmlStart(QByteArrayView start)
{
    // UTF-16 with its byte-order mark: the '<' is one byte of a two-byte unit.
    if (start.size() >= 4) {
        const auto b = [&start](int i) {
            return static_cast<unsigned char>(start[i]);
        };
        if (b(0) == 0xFF && b(1) == 0xFE)
            return b(2) == '<' && b(3) == 0;
        if (b(0) == 0xFE && b(1) == 0xFF)
            return b(2) == 0 && b(3) == '<';
    }
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    for (const char c : start) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '<';
    }
    return false;
}

} // namespace

Kind ofStart(QByteArrayView start)
{
    // Only the first bytes count, as ofFile reads no more: the same file is the same kind
    // however much of it is at hand.
    start = start.first(qMin(start.size(), kSniffBytes));
    // An XML document of another kind (not TCX, not GPX) is a watch file the import refuses
    // with its own message; no split file starts with '<'.
    return fit::hasFitHeader(start) || isXmlStart(start) ? Kind::WatchFile : Kind::SplitFile;
}

Kind ofFile(const QString &path)
{
    QFile file;
    try {
        fileio::openRegularFile(path, file);
    } catch (const UserError &) {
        return Kind::SplitFile;
    }
    return ofStart(file.read(kSniffBytes));
}

} // namespace filekind
