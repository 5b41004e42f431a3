// Split files from anywhere: whatever decode makes of the bytes must not crash, hang or trip a
// sanitizer, and the lines it gives must come back unchanged through our own RTF.
#include "split/splitfile.h"
#include "split/usererror.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void mismatch(const char *what, const QStringList &want, const QStringList &got)
{
    std::fprintf(stderr, "round trip through %s changed the lines (%lld -> %lld)\n", what,
                 (long long)want.size(), (long long)got.size());
    for (qsizetype i = 0; i < qMax(want.size(), got.size()); ++i) {
        if (want.value(i) != got.value(i)) {
            std::fprintf(stderr, "first difference at line %lld:\n  %s\n  %s\n", (long long)i,
                         want.value(i).toUtf8().toHex(' ').constData(),
                         got.value(i).toUtf8().toHex(' ').constData());
            break;
        }
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
            QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lines;
    try {
        lines = splitfile::decode(bytes);
    } catch (const UserError &) {
        return 0; // "Failed to Load Stream": a clean refusal is a fine answer
    }

    const QByteArray rtf = splitfile::toRtf(lines);
    const std::optional<QStringList> back = splitfile::fromRtf(rtf);
    if (!back) {
        std::fprintf(stderr, "our own RTF was not read back:\n%s\n", rtf.constData());
        std::abort();
    }
    if (*back != lines)
        mismatch("fromRtf", lines, *back);
    const QStringList decoded = splitfile::decode(rtf);
    if (decoded != lines)
        mismatch("decode", lines, decoded);
    return 0;
}
