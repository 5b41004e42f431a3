// Arbitrary table lines through the CSV export: what toCsv writes must be UTF-8 after its
// byte-order mark and read back, by a strict RFC 4180 reader, as the cells of the header and of
// every row it keeps, whatever the cells hold. The input's lines end at LF; an RS byte (0x1E)
// stands for a LF inside a line, so cells reach the writer with every kind of line break.
#include "import/csvexport.h"
#include "split/regionalsettings.h"
#include "split/splittable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "CSV export: %s\n", what);
        std::abort();
    }
}

using Records = QList<QStringList>;

// RFC 4180 read strictly: every record ends in CRLF; a field is bare (no quote, separator, CR or
// LF in it) or in double quotes with a quote inside doubled. nullopt for anything else.
std::optional<Records> readCsv(QStringView text, QChar separator)
{
    Records records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        field.clear();
        if (text[i] == u'"') {
            for (++i;; ++i) {
                if (i == n)
                    return std::nullopt;
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field.append(u'"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(text[i]);
            }
        } else {
            for (; i < n && text[i] != separator && text[i] != u'\r' && text[i] != u'\n'; ++i) {
                if (text[i] == u'"')
                    return std::nullopt;
                field.append(text[i]);
            }
        }
        record.append(field);
        if (i < n && text[i] == separator) {
            ++i;
            // A separator at the very end would leave a record without its line end.
            if (i == n)
                return std::nullopt;
            continue;
        }
        if (i + 1 < n && text[i] == u'\r' && text[i + 1] == u'\n') {
            i += 2;
            records.append(record);
            record.clear();
            continue;
        }
        return std::nullopt;
    }
    return records;
}

void checkExport(const QStringList &lines, const RegionalSettings &rs)
{
    const QByteArray csv = csvexport::toCsv(lines, rs);
    check(csv.startsWith("\xEF\xBB\xBF"), "no byte-order mark");
    const QByteArray body = csv.mid(3);
    const QString text = QString::fromUtf8(body);
    check(text.toUtf8() == body, "not UTF-8");
    const std::optional<Records> records = readCsv(text, csvexport::separator(rs));
    check(records.has_value(), "not RFC 4180");

    // The header as it stands, then every row whose nine cells all convert.
    Records expected;
    if (!lines.isEmpty())
        expected.append(lines.first().split(u'\t'));
    constexpr splittable::CellSet kEveryCell = 0x3FE;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (splittable::readRow(lines.at(i), kEveryCell, rs))
            expected.append(lines.at(i).split(u'\t'));
    check(*records == expected, "the cells read back differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line.replace(QChar(0x1E), u'\n');
    static const RegionalSettings settings[] = {RegionalSettings::withPoint(),
                                                RegionalSettings::withComma()};
    for (const RegionalSettings &rs : settings)
        checkExport(lines, rs);
    return 0;
}
