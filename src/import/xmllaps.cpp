#include "import/xmllaps.h"

#include "split/fileio.h"
#include "split/usererror.h"

#include <QDateTime>
#include <QIODevice>
#include <QStringDecoder>
#include <expat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <string_view>

namespace {

using watchrefusal::Place;
using watchrefusal::Quantity;
using watchrefusal::Refusal;
using watchrefusal::Why;

constexpr int kChunkBytes = 1 << 16;
// A value (a number or a time) is a few dozen characters; a longer text is no value at all and
// is not kept.
constexpr std::size_t kMaxValueBytes = 1024;
// TCX laps stand in Activities and Activity, at most four levels below the root.
constexpr int kMaxTcxLapParentDepth = 5;

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The local part of a name ("tcx:Lap" is "Lap"). Namespaces are not resolved: watch files use
// each of these names in one meaning only.
std::string_view localName(const XML_Char *name)
{
    const char *colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// Whether a number too large or too small for a double is too large: the decimal exponent of
// its first significant digit.
bool beyondDoubles(std::string_view text)
{
    std::size_t i = text.front() == '-' ? 1 : 0;
    long long magnitude = 0;
    bool significant = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        significant = significant || text[i] != '0';
        magnitude += significant;
    }
    if (!significant && i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] == '0'; ++i)
            --magnitude;
    }
    while (i < text.size() && text[i] != 'e' && text[i] != 'E')
        ++i;
    long long exponent = 0;
    if (i + 1 < text.size()) {
        const char *from = text.data() + i + 1 + (text[i + 1] == '+');
        if (std::from_chars(from, text.data() + text.size(), exponent).ec
            == std::errc::result_out_of_range)
            exponent = text[i + 1] == '-' ? std::numeric_limits<int>::min()
                                          : std::numeric_limits<int>::max();
    }
    return magnitude + exponent > 0;
}

// A number as XML Schema writes one: an optional sign, digits with a point and an exponent, or
// INF and NaN. A number beyond the doubles is an infinity (and so out of every bound); false when
// the text is no number.
bool parseNumber(std::string_view text, double &value)
{
    text = trimmed(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc::invalid_argument || ptr != end)
        return false;
    if (ec == std::errc::result_out_of_range) {
        const double huge = std::numeric_limits<double>::infinity();
        value = beyondDoubles(text) ? (text.front() == '-' ? -huge : huge) : 0.0;
    }
    return true;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Seconds since 1970 of an ISO 8601 date and time. GPX writers almost all write
// "2024-05-12T07:30:00Z" or with fractions; that form is read directly (a track of a million
// points spends most of its time here otherwise), anything else through QDateTime.
bool utcSeconds(std::string_view text, double &seconds)
{
    const auto digits = [text](std::size_t at, std::size_t n, int &value) {
        value = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (!isDigit(text[i]))
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() >= 20 && text.back() == 'Z' && text[4] == '-' && text[7] == '-'
        && text[10] == 'T' && text[13] == ':' && text[16] == ':' && digits(0, 4, year)
        && digits(5, 2, month) && digits(8, 2, day) && digits(11, 2, hour) && digits(14, 2, minute)
        && digits(17, 2, second) && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24
        && minute < 60 && second < 60) {
        double fraction = 0;
        const std::size_t end = text.size() - 1;
        if (end > 19) {
            if (text[19] != '.' || end == 20)
                return false;
            double scale = 0.1;
            for (std::size_t i = 20; i < end; ++i, scale /= 10) {
                if (!isDigit(text[i]))
                    return false;
                fraction += (text[i] - '0') * scale;
            }
        }
        seconds = double(daysFromCivil(year, month, day)) * 86400 + hour * 3600 + minute * 60
                + second + fraction;
        return true;
    }
    const QDateTime at = QDateTime::fromString(
            QString::fromUtf8(text.data(), qsizetype(text.size())), Qt::ISODateWithMs);
    if (!at.isValid())
        return false;
    seconds = double(at.toMSecsSinceEpoch()) / 1000.0;
    return true;
}

// Whether the bytes begin with one well-formed UTF-8 sequence of a Unicode scalar value.
bool validUtf8(const unsigned char *p, int available)
{
    if (p[0] < 0x80)
        return true;
    int length = 0;
    std::uint32_t least = 0;
    if ((p[0] & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((p[0] & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((p[0] & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return false;
    }
    if (available < length)
        return false;
    std::uint32_t code = p[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (p[i] & 0x3F);
    }
    return code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

class Reader
{
public:
    Reader(double splitMetres, const Refusal &refusal, xmllaps::Summary *summary)
        : m_parser(XML_ParserCreate(nullptr)), m_refusal(refusal), m_summary(summary),
          m_splitter(splitMetres)
    {
        if (!m_parser)
            throw std::bad_alloc();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &Reader::onStart, &Reader::onEnd);
        XML_SetXmlDeclHandler(m_parser, &Reader::onXmlDeclaration);
        XML_SetEntityDeclHandler(m_parser, &Reader::onEntityDeclaration);
        XML_SetUnknownEncodingHandler(m_parser, &Reader::onUnknownEncoding, this);
    }
    ~Reader() { XML_ParserFree(m_parser); }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    lapends::LapEnds read(QIODevice &device, qint64 maxBytes)
    {
        qint64 total = 0;
        for (;;) {
            // A token (a tag with its attributes) that runs over many chunks is scanned again
            // from its start with each one; reading at least as much again as is pending keeps
            // a hostile megabyte-long tag from costing quadratic time.
            int offset = 0;
            int size = 0;
            const int pending =
                    XML_GetInputContext(m_parser, &offset, &size) != nullptr ? size - offset : 0;
            const int want = std::max(kChunkBytes, pending);
            void *buffer = XML_GetBuffer(m_parser, want);
            if (!buffer)
                throw std::bad_alloc();
            const qint64 got = device.read(static_cast<char *>(buffer), want);
            if (got < 0)
                throw UserError(fileio::loadFailedMessage());
            const bool first = total == 0;
            total += got;
            if (total > maxBytes)
                m_refusal.refuse(Why::TooLarge, maxBytes >> 20);
            const int given = m_atStart
                    ? skipLeadingBlanks(static_cast<char *>(buffer), int(got), first)
                    : int(got);
            if (first && given >= 2)
                guessEncoding(static_cast<const unsigned char *>(buffer));
            const bool last = got == 0;
            if (XML_ParseBuffer(m_parser, given, last) != XML_STATUS_OK) {
                if (m_failure)
                    std::rethrow_exception(m_failure);
                if (m_done)
                    break;
                refuseError();
            }
            if (last)
                break;
        }
        if (m_format == Format::Tcx) {
            m_refusal.checkRun(m_laps.ends(), watchrefusal::Origin::Laps);
            return m_laps.ends();
        }
        lapends::LapEnds ends = m_splitter.finish();
        m_refusal.checkLaps(ends);
        m_refusal.checkRun(ends, watchrefusal::Origin::Points);
        return ends;
    }

private:
    enum class Format { Unknown, Tcx, Gpx };
    enum class Field { None, LapSeconds, LapMetres, PointTime, ActivityId, TrackType };

    static Reader &self(void *data) { return *static_cast<Reader *>(data); }

    qint64 line() const { return qint64(XML_GetCurrentLineNumber(m_parser)) + m_blankLines; }

    // Blanks before the XML declaration are not XML (a declaration must come first) but some
    // exporters write them; they are taken off before expat sees them, after a UTF-8 byte order
    // mark, and the lines they held are counted on. Only before a '<' or at the end of the
    // chunk: the blank of a UTF-16 file is half a character. Returns the bytes left to parse.
    int skipLeadingBlanks(char *chunk, int size, bool first)
    {
        const int mark = first && size >= 3 && std::memcmp(chunk, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
        int blanks = 0;
        while (mark + blanks < size && isXmlSpace(chunk[mark + blanks]))
            ++blanks;
        if (mark + blanks < size && chunk[mark + blanks] != '<') {
            m_atStart = false;
            return size;
        }
        for (int i = mark; i < mark + blanks; ++i) {
            // A CR LF is one line end, as expat counts them.
            if (chunk[i] == '\n' ? !m_lastBlankWasCr : chunk[i] == '\r')
                ++m_blankLines;
            m_lastBlankWasCr = chunk[i] == '\r';
        }
        m_atStart = mark + blanks == size;
        std::memmove(chunk + mark, chunk + mark + blanks, std::size_t(size - mark - blanks));
        return size - blanks;
    }

    // Handlers never throw through expat: a refusal stops the parser and is thrown once
    // XML_ParseBuffer has returned.
    template<class F> void guarded(F &&body)
    {
        if (m_stopped)
            return;
        try {
            body();
        } catch (...) {
            m_failure = std::current_exception();
            stop();
        }
    }

    void stop()
    {
        m_stopped = true;
        XML_StopParser(m_parser, XML_FALSE);
    }

    static void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        Reader &r = self(data);
        r.guarded([&] {
            ++r.m_depth;
            if (r.m_depth == 1)
                r.root(localName(name));
            else if (r.m_format == Format::Tcx)
                r.tcxStart(localName(name), attributes);
            else
                r.gpxStart(localName(name), attributes);
        });
    }

    static void XMLCALL onEnd(void *data, const XML_Char *)
    {
        Reader &r = self(data);
        r.guarded([&r] { r.end(); });
    }

    static void XMLCALL onText(void *data, const XML_Char *text, int length)
    {
        Reader &r = self(data);
        if (r.m_depth != r.m_fieldDepth || r.m_textTooLong)
            return;
        std::string_view piece(text, std::size_t(length));
        // Leading blanks are no part of a value (and a long run of them would push it out).
        if (r.m_text.empty())
            while (!piece.empty() && isXmlSpace(piece.front()))
                piece.remove_prefix(1);
        if (r.m_text.size() + piece.size() > kMaxValueBytes)
            r.m_textTooLong = true;
        else
            r.m_text.append(piece);
    }

    static void XMLCALL onXmlDeclaration(void *data, const XML_Char *, const XML_Char *encoding,
                                         int)
    {
        Reader &r = self(data);
        r.m_plainlyXml = true;
        if (encoding)
            r.m_encoding = QString::fromUtf8(encoding);
    }

    static void XMLCALL onEntityDeclaration(void *data, const XML_Char *, int, const XML_Char *,
                                            int, const XML_Char *, const XML_Char *,
                                            const XML_Char *, const XML_Char *)
    {
        Reader &r = self(data);
        r.guarded([&r] { r.m_refusal.refuse(Why::Entities, r.line()); });
    }

    // Encodings expat does not know itself (it knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII):
    // any single-byte one that Qt converts and that keeps ASCII where XML's markup is, such as
    // windows-1252 or ISO-8859-15.
    static int XMLCALL onUnknownEncoding(void *data, const XML_Char *name, XML_Encoding *info)
    {
        Reader &r = self(data);
        r.m_encoding = QString::fromUtf8(name);
        if (!QStringDecoder(name).isValid())
            return XML_STATUS_ERROR;
        for (int byte = 0; byte < 256; ++byte) {
            QStringDecoder decoder(name);
            const char c = char(byte);
            const QString decoded = decoder.decode(QByteArrayView(&c, 1));
            if (decoded.isEmpty() && !decoder.hasError())
                return XML_STATUS_ERROR; // the first byte of a longer sequence
            int code = -1;
            if (decoded.size() == 1 && !decoder.hasError() && !decoded[0].isSurrogate())
                code = decoded[0].unicode();
            if (byte < 0x80 && code != byte)
                return XML_STATUS_ERROR;
            info->map[byte] = code;
            r.m_byteMap[std::size_t(byte)] = code;
        }
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        r.m_singleByte = true;
        return XML_STATUS_OK;
    }

    void root(std::string_view name)
    {
        m_rootSeen = true;
        if (name == "TrainingCenterDatabase") {
            m_format = Format::Tcx;
            m_lapParentDepth = 1;
        } else if (name == "gpx") {
            m_format = Format::Gpx;
        } else {
            m_refusal.refuse(Why::UnknownFormat);
        }
    }

    // TCX: each Lap standing in the root, Activities or Activity gives its TotalTimeSeconds and
    // DistanceMeters; everything else, the track inside a lap included, is passed over.
    void tcxStart(std::string_view name, const XML_Char **attributes)
    {
        if (m_lapDepth != 0) {
            if (m_depth == m_lapDepth + 1) {
                if (name == "TotalTimeSeconds")
                    beginField(Field::LapSeconds);
                else if (name == "DistanceMeters")
                    beginField(Field::LapMetres);
            }
            return;
        }
        if (m_depth != m_lapParentDepth + 1)
            return;
        if (name == "Lap") {
            m_lapDepth = m_depth;
            m_lapSeconds = 0;
            m_lapMetres = 0;
            if (m_summary && !m_summary->hasStart)
                summaryStart(attribute(attributes, "StartTime"));
        } else if (m_depth <= kMaxTcxLapParentDepth
                   && (name == "Activities" || name == "Activity")) {
            m_lapParentDepth = m_depth;
            if (name == "Activity") {
                m_activityDepth = m_depth;
                if (m_summary && m_summary->sport.isEmpty())
                    m_summary->sport = QString::fromUtf8(attribute(attributes, "Sport")).trimmed();
            }
        } else if (m_summary && !m_summary->hasStart && name == "Id"
                   && m_lapParentDepth == m_activityDepth) {
            beginField(Field::ActivityId);
        }
    }

    static const char *attribute(const XML_Char **attributes, const char *name)
    {
        for (const XML_Char **a = attributes; *a; a += 2)
            if (std::strcmp(a[0], name) == 0)
                return a[1];
        return "";
    }

    // The start of the run for the summary, where the text is a time.
    void summaryStart(std::string_view text)
    {
        double seconds = 0;
        if (utcSeconds(trimmed(text), seconds)) {
            m_summary->hasStart = true;
            m_summary->startSeconds = seconds;
        }
    }

    // GPX: every track point, its position and (from its time child) its time; where each track
    // and segment begins, and a track's type for the summary.
    void gpxStart(std::string_view name, const XML_Char **attributes)
    {
        if (m_pointDepth != 0) {
            if (m_depth == m_pointDepth + 1 && name == "time")
                beginField(Field::PointTime);
            return;
        }
        if (name == "trk" || name == "trkseg") {
            m_newSegment = true;
            if (name == "trk")
                m_trackDepth = m_depth;
            return;
        }
        if (m_summary && m_summary->sport.isEmpty() && name == "type"
            && m_depth == m_trackDepth + 1) {
            beginField(Field::TrackType);
            return;
        }
        if (name != "trkpt")
            return;
        m_pointDepth = m_depth;
        m_pointLine = line();
        m_pointHasTime = false;
        const char *lat = nullptr;
        const char *lon = nullptr;
        for (const XML_Char **a = attributes; *a; a += 2) {
            if (std::strcmp(a[0], "lat") == 0)
                lat = a[1];
            else if (std::strcmp(a[0], "lon") == 0)
                lon = a[1];
        }
        const qint64 at = m_pointLine;
        if (!lat || !lon || !parseNumber(lat, m_latitude) || !parseNumber(lon, m_longitude))
            m_refusal.refuse(Why::BadValue, at);
        if (!watchrefusal::plausible(Quantity::Latitude, m_latitude))
            m_refusal.implausible(Quantity::Latitude, QString::fromUtf8(lat), Place::Line, at);
        if (!watchrefusal::plausible(Quantity::Longitude, m_longitude))
            m_refusal.implausible(Quantity::Longitude, QString::fromUtf8(lon), Place::Line, at);
    }

    void beginField(Field field)
    {
        m_field = field;
        m_fieldDepth = m_depth;
        m_fieldLine = line();
        m_text.clear();
        m_textTooLong = false;
        XML_SetCharacterDataHandler(m_parser, &Reader::onText);
    }

    double fieldNumber(Quantity quantity) const
    {
        double value = 0;
        if (m_textTooLong || !parseNumber(m_text, value))
            m_refusal.refuse(Why::BadValue, m_fieldLine);
        if (!watchrefusal::plausible(quantity, value))
            m_refusal.implausible(quantity, QString::fromStdString(m_text), Place::Line,
                                  m_fieldLine);
        return value;
    }

    void end()
    {
        if (m_field != Field::None && m_depth == m_fieldDepth) {
            XML_SetCharacterDataHandler(m_parser, nullptr);
            const Field field = m_field;
            m_field = Field::None;
            m_fieldDepth = 0;
            if (field == Field::LapSeconds)
                m_lapSeconds = fieldNumber(Quantity::LapSeconds);
            else if (field == Field::LapMetres)
                m_lapMetres = fieldNumber(Quantity::LapMetres);
            else if (field == Field::ActivityId)
                summaryStart(m_text);
            else if (field == Field::TrackType)
                m_summary->sport = QString::fromStdString(std::string(trimmed(m_text)));
            else
                pointTime();
        }
        if (m_format == Format::Tcx) {
            if (m_depth == m_lapDepth) {
                m_lapDepth = 0;
                m_laps.add(m_lapSeconds, m_lapMetres);
            } else if (m_depth == m_lapParentDepth) {
                --m_lapParentDepth;
            }
        } else if (m_depth == m_pointDepth) {
            m_pointDepth = 0;
            point();
        } else if (m_depth == m_trackDepth) {
            m_trackDepth = 0;
        }
        if (m_depth == 1) {
            // The root is closed: whatever may follow it holds no laps.
            m_done = true;
            stop();
        }
        --m_depth;
    }

    void pointTime()
    {
        if (m_textTooLong)
            m_refusal.refuse(Why::BadValue, m_fieldLine);
        m_pointHasTime = !m_text.empty();
        m_timeText = m_text;
        m_timeLine = m_fieldLine;
    }

    // A track point with a time: its distance along the great circle from the one before in
    // its segment. A point without a time is passed over: the way runs straight from the timed
    // point before it to the one after.
    void point()
    {
        if (!m_pointHasTime)
            return;
        double seconds = 0;
        if (!utcSeconds(trimmed(m_timeText), seconds))
            m_refusal.refuse(Why::BadValue, m_timeLine);
        if (!m_started || m_newSegment) {
            // The segments before count their own time; what lies between them counts nothing.
            if (m_started)
                m_segmentsSeconds += m_lastSeconds - m_origin;
            else if (m_summary && !m_summary->hasStart) {
                m_summary->hasStart = true;
                m_summary->startSeconds = seconds;
            }
            m_started = true;
            m_newSegment = false;
            m_origin = seconds;
        } else {
            if (seconds < m_lastSeconds)
                m_refusal.timeGoesBack(QString::fromStdString(m_timeText), Place::Line, m_timeLine);
            if (!watchrefusal::plausible(Quantity::TimeStep, seconds - m_lastSeconds))
                m_refusal.implausible(Quantity::TimeStep, QString::fromStdString(m_timeText),
                                      Place::Line, m_timeLine);
            const double step = lapends::greatCircleMetres(m_lastLatitude, m_lastLongitude,
                                                           m_latitude, m_longitude);
            if (!watchrefusal::plausible(Quantity::PositionStep, step))
                m_refusal.implausible(Quantity::PositionStep,
                                      QString::number(m_latitude, 'g', 10) + QLatin1String(", ")
                                              + QString::number(m_longitude, 'g', 10),
                                      Place::Line, m_pointLine);
            m_metres += step;
        }
        m_lastSeconds = seconds;
        m_lastLatitude = m_latitude;
        m_lastLongitude = m_longitude;
        m_splitter.add(m_segmentsSeconds + seconds - m_origin, m_metres);
    }

    // The file's encoding as far as the first bytes tell, for the messages: UTF-16 by its
    // byte-order mark or its first character, else UTF-8 unless the declaration says otherwise.
    void guessEncoding(const unsigned char *head)
    {
        if ((head[0] == 0xFE && head[1] == 0xFF) || (head[0] == 0xFF && head[1] == 0xFE)
            || (head[0] == 0 && head[1] == '<') || (head[0] == '<' && head[1] == 0)) {
            m_encoding = QStringLiteral("UTF-16");
            m_utf16BigEndian = head[0] == 0xFE || head[0] == 0;
            m_plainlyXml = true; // as plainly as by a declaration
        }
    }

    // Whether expat's "invalid token" is a byte sequence that the encoding does not allow.
    bool invalidInEncoding() const
    {
        int offset = 0;
        int size = 0;
        const char *context = XML_GetInputContext(m_parser, &offset, &size);
        if (!context || offset >= size)
            return false;
        const auto *p = reinterpret_cast<const unsigned char *>(context + offset);
        const int available = size - offset;
        if (m_singleByte)
            return m_byteMap[p[0]] < 0;
        if (m_encoding.compare(QLatin1String("US-ASCII"), Qt::CaseInsensitive) == 0)
            return p[0] >= 0x80;
        if (m_encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0)
            return false;
        if (m_encoding.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive)) {
            if (available < 2)
                return false;
            const auto unit = [this, p](int i) {
                return m_utf16BigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
            };
            const int first = unit(0);
            if (first >= 0xDC00 && first <= 0xDFFF)
                return true;
            if (first >= 0xD800 && first <= 0xDBFF) {
                if (available < 4)
                    return true;
                const int second = unit(2);
                return second < 0xDC00 || second > 0xDFFF;
            }
            return false;
        }
        return !validUtf8(p, available);
    }

    [[noreturn]] void refuseError() const
    {
        const XML_Error error = XML_GetErrorCode(m_parser);
        const qint64 at = line();
        switch (error) {
        case XML_ERROR_UNKNOWN_ENCODING:
            m_refusal.unknownEncoding(m_encoding);
        case XML_ERROR_INCORRECT_ENCODING:
            m_refusal.badEncoding(m_encoding, at);
        case XML_ERROR_INVALID_TOKEN:
            // A file that is not XML at all (a picture, a split file) is no watch file; bytes
            // wrong for the encoding of what is plainly XML are said to be so.
            if ((m_rootSeen || m_plainlyXml) && invalidInEncoding())
                m_refusal.badEncoding(m_encoding, at);
            break;
        default:
            break;
        }
        if (!m_rootSeen)
            m_refusal.refuse(Why::UnknownFormat);
        switch (error) {
        case XML_ERROR_NO_ELEMENTS:
        case XML_ERROR_UNCLOSED_TOKEN:
        case XML_ERROR_PARTIAL_CHAR:
        case XML_ERROR_UNCLOSED_CDATA_SECTION:
            m_refusal.refuse(Why::Truncated);
        default:
            m_refusal.refuse(Why::BadXml, at);
        }
    }

    XML_Parser m_parser;
    const Refusal &m_refusal;
    xmllaps::Summary *m_summary;
    bool m_atStart = true; // nothing but blanks (and a byte order mark) given to expat yet
    bool m_lastBlankWasCr = false;
    qint64 m_blankLines = 0;
    std::exception_ptr m_failure;
    bool m_stopped = false;
    bool m_done = false;
    bool m_rootSeen = false;
    bool m_plainlyXml = false; // an XML declaration or UTF-16 at the start
    Format m_format = Format::Unknown;
    int m_depth = 0;

    QString m_encoding = QStringLiteral("UTF-8");
    bool m_utf16BigEndian = false;
    bool m_singleByte = false;
    std::array<int, 256> m_byteMap {};

    Field m_field = Field::None;
    int m_fieldDepth = 0;
    qint64 m_fieldLine = 0;
    std::string m_text;
    bool m_textTooLong = false;

    // TCX
    int m_lapParentDepth = 0; // every element from the root down to here may hold laps
    int m_lapDepth = 0;
    int m_activityDepth = -1;
    double m_lapSeconds = 0;
    double m_lapMetres = 0;
    lapends::LapAccumulator m_laps;

    // GPX
    int m_pointDepth = 0;
    qint64 m_pointLine = 0;
    double m_latitude = 0;
    double m_longitude = 0;
    bool m_pointHasTime = false;
    std::string m_timeText;
    qint64 m_timeLine = 0;
    int m_trackDepth = 0;
    bool m_newSegment = false;
    bool m_started = false;
    double m_origin = 0; // the time of the segment's first point
    double m_segmentsSeconds = 0; // the time of the segments before it
    double m_lastSeconds = 0;
    double m_metres = 0;
    double m_lastLatitude = 0;
    double m_lastLongitude = 0;
    lapends::DistanceSplitter m_splitter;
};

} // namespace

lapends::LapEnds xmllaps::read(QIODevice &device, double splitMetres, qint64 maxBytes,
                               const watchrefusal::Refusal &refusal, Summary *summary)
{
    Reader reader(splitMetres, refusal, summary);
    return reader.read(device, maxBytes);
}
