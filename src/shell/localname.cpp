#include "shell/localname.h"
#include "i18n/stringids.h"

#include <QFile>
#include <QUrl>

namespace {

bool carriedUnchanged(const QByteArray &bytes)
{
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// How many bytes the UTF-8 sequence that `lead` starts should have; 0 for a byte that starts
// none.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

} // namespace

namespace localname {

std::optional<QString> fromBytes(const QByteArray &bytes)
{
    if (bytes.contains('\0') || !carriedUnchanged(bytes))
        return std::nullopt;
    return QFile::decodeName(bytes);
}

std::optional<QByteArray> localFileBytes(const QUrl &url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    // Fully encoded, the path keeps what is not UTF-8 as escapes, where toLocalFile() would
    // have put U+FFFD in its place.
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const QString host = url.host(QUrl::FullyDecoded);
    if (!host.isEmpty())
        path.prepend("//" + host.toUtf8());
    return path;
}

QString shown(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar c = uchar(bytes.at(i));
        const int n = sequenceLength(c);
        const QByteArray sequence = n > 0 ? bytes.mid(i, n) : QByteArray();
        if (c == '\\') {
            text.append(QLatin1String("\\\\"));
        } else if (c != 0 && n > 0 && sequence.size() == n && carriedUnchanged(sequence)) {
            text.append(QFile::decodeName(sequence));
            i += n;
            continue;
        } else {
            text.append(QLatin1String("\\x"))
                    .append(QString::number(c, 16).toUpper().rightJustified(2, u'0'));
        }
        ++i;
    }
    return text;
}

QString unreadableMessage(const QByteArray &bytes, const i18n::StringLookup &lookup)
{
    return lookup(ids::IDS_716).arg(shown(bytes));
}

} // namespace localname
