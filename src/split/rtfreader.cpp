/*
 * Turns the bytes of an RTF document into plain text lines in one forward pass. run() hands
 * braces, backslash tokens and text to their own methods; text grows in m_line, and each paragraph
 * or row end moves it to m_lines. An opening brace saves the formatting state and its closing
 * brace restores it, while the font table read on the way decides which code page a font's bytes
 * are in. Bytes outside Windows-1252 wait in m_pending, so flush() has to run before anything else
 * is added to m_line or the text gets out of order.
 */
#include "split/rtfreader.h"

#include "split/windows1252.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kDefaultCodePage = 1252;
// Unknown code pages count too, since decoderFor() stores its failures. Past the limit, a new code
// page is read as Windows-1252.
constexpr size_t kMaxCodePages = 16;

// What a group's text is for.
enum class Dest : unsigned char {
    Text, // body text: goes into the lines
    FontTable, // font definitions: their numbers and character sets matter, their names do not
    Skip, // anything else: passed over whole
};

// What a group inherits from the one around it: openGroup() saves a copy, and changes made inside
// the group end with its closing brace.
struct GroupState
{
    int uc = 1; // fallback characters after \uN
    int font = -1; // -1: the document's default font
    Dest dest = Dest::Text;
};

enum class Word {
    Other,
    SkipDestination,
    FontTable,
    Par,
    Row,
    Tab,
    Cell,
    Unicode,
    UnicodeSkip,
    Bin,
    Font,
    FontCharset,
    FontCodePage,
    DefaultFont,
    Plain,
    Ansi,
    AnsiCodePage,
    Mac,
    Pc,
    Pca,
    Char, // a control word that stands for one character
};

// `ch` matters only for Word::Char. The default value, Word::Other, is what lookUp() gives for a
// word the table does not hold, and controlWord() ignores it.
struct WordInfo
{
    Word word = Word::Other;
    char16_t ch = 0;
};

// Built on the first call. The keys are views, not copies, so each must point to text that lives
// as long as the table: string literals or a static array.
const std::unordered_map<std::string_view, WordInfo> &words()
{
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t;
        // Destinations whose content is not body text.
        static const char skipped[] =
                "author annotation atnauthor atndate atnicn atnid atnparent atnref atntime "
                "atrfend atrfstart bkmkend bkmkstart buptim category colortbl comment company "
                "creatim datafield datastore doccomm docvar falt fchars filetbl fldinst footer "
                "footerf footerl footerr footnote ftncn ftnsep ftnsepc aftncn aftnsep aftnsepc "
                "generator header headerf headerl headerr hlinkbase info keywords lchars "
                "listtable listoverridetable listtext manager nonshppict object objdata operator "
                "pict pn pntext pntxta pntxtb printim private revtbl revtim rsidtbl rxe shp "
                "shpinst sp sn sv stylesheet subject tc template title txe xe xmlnstbl userprops "
                "themedata latentstyles colorschememapping pgdsctbl mmathPr passwordhash "
                "wgrffmtfilter fileinfo result docinfo";
        const std::string_view all(skipped);
        // Words must be parted by exactly one blank, as two would add an empty key. After the last
        // word find() gives npos, which min() turns into the end of the text, so `at` ends up past
        // it and the loop stops.
        for (size_t at = 0; at < all.size();) {
            const size_t blank = std::min(all.find(' ', at), all.size());
            t.emplace(all.substr(at, blank - at), WordInfo {Word::SkipDestination, 0});
            at = blank + 1;
        }
        t.emplace("fonttbl", WordInfo {Word::FontTable, 0});
        for (const char *w : {"par", "line", "sect"})
            t.emplace(w, WordInfo {Word::Par, 0});
        for (const char *w : {"row", "nestrow"})
            t.emplace(w, WordInfo {Word::Row, 0});
        t.emplace("tab", WordInfo {Word::Tab, 0});
        for (const char *w : {"cell", "nestcell"})
            t.emplace(w, WordInfo {Word::Cell, 0});
        t.emplace("u", WordInfo {Word::Unicode, 0});
        t.emplace("uc", WordInfo {Word::UnicodeSkip, 0});
        t.emplace("bin", WordInfo {Word::Bin, 0});
        t.emplace("f", WordInfo {Word::Font, 0});
        t.emplace("fcharset", WordInfo {Word::FontCharset, 0});
        t.emplace("cpg", WordInfo {Word::FontCodePage, 0});
        t.emplace("deff", WordInfo {Word::DefaultFont, 0});
        t.emplace("plain", WordInfo {Word::Plain, 0});
        t.emplace("ansi", WordInfo {Word::Ansi, 0});
        t.emplace("ansicpg", WordInfo {Word::AnsiCodePage, 0});
        t.emplace("mac", WordInfo {Word::Mac, 0});
        t.emplace("pc", WordInfo {Word::Pc, 0});
        t.emplace("pca", WordInfo {Word::Pca, 0});
        const std::pair<const char *, char16_t> chars[] = {
                {"emdash", 0x2014},    {"endash", 0x2013},  {"bullet", 0x2022},
                {"lquote", 0x2018},    {"rquote", 0x2019},  {"ldblquote", 0x201C},
                {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
                {"qmspace", 0x2005},   {"zwj", 0x200D},     {"zwnj", 0x200C},
                {"ltrmark", 0x200E},   {"rtlmark", 0x200F}, {"zwbo", 0x200B},
        };
        for (const auto &[w, c] : chars)
            t.emplace(w, WordInfo {Word::Char, c});
        return t;
    }();
    return table;
}

WordInfo lookUp(std::string_view name)
{
    // The two words that fill a split table, before the general table.
    if (name == "tab")
        return {Word::Tab, 0};
    if (name == "par")
        return {Word::Par, 0};
    const auto it = words().find(name);
    return it == words().end() ? WordInfo {} : it->second;
}

// The code page of a font's \fcharset; 0 when the document's own code page applies.
int codePageOfCharset(int charset)
{
    // A 0 leaves the font without an entry of its own in m_fontCodePage: \fcharset204 gives 1251,
    // but \fcharset0 adds nothing and the font follows m_docCodePage.
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

// ASCII only, whatever the locale: a byte from 0x80 up has to end a control word, and it may be
// negative as a char, which std::isalpha does not take.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A byte that stands for itself in body text.
bool isRunByte(char c)
{
    // Without the cast, bytes from 0x80 up would compare as negative where char is signed, and
    // accented text would drop out of the runs.
    return (unsigned char)c >= 0x20 && c != '\\' && c != '{' && c != '}';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Good for one run(): m_p only moves forward and the state is not reset. It points into the
// caller's bytes, which must stay alive until run() returns.
class Parser
{
public:
    Parser(QByteArrayView data, qsizetype maxLines)
        : m_p(data.data()), m_end(data.data() + data.size()), m_maxLines(maxLines)
    { }

    std::optional<QStringList> run();

private:
    // Done comes only from closeGroup(), when the document's own group ends; Fail makes run() give
    // up the whole document.
    enum class Step { Go, Done, Fail };

    Step openGroup();
    Step closeGroup();
    Step controlToken();
    void controlWord(const WordInfo &info, bool hasParam, int param);
    void textByte(unsigned char c);
    void textRun(QByteArrayView bytes);
    void codeUnit(char16_t c);
    void endLine();
    void appendLine();
    void flush();
    void updateCodePage();
    int codePageOfFont(int font) const;
    QStringDecoder *decoderFor(int codePage);

    const char *m_p;
    const char *m_end;
    const qsizetype m_maxLines;

    std::vector<GroupState> m_stack;
    GroupState m_state;
    qsizetype m_skipNesting = 0; // groups opened inside a skipped group: they need no state
    int m_skipChars = 0; // \uN fallback characters still to be dropped

    int m_docCodePage = kDefaultCodePage;
    int m_defaultFont = 0;
    int m_tableFont = 0; // the font the font table is defining
    QHash<int, int> m_fontCodePage;
    // A cached result: whatever changes the current font, the default font or the document's code
    // page must call updateCodePage() afterwards.
    int m_codePage = kDefaultCodePage; // of the current group's font
    // decoderFor() hands out pointers into this map, which stay valid as it grows because std::map
    // does not move its entries.
    std::map<int, QStringDecoder> m_decoders;

    QByteArray m_pending; // text bytes not yet decoded: a multi-byte code page needs them whole
    int m_pendingCodePage = kDefaultCodePage;
    // The line being read, grown a character or a run at a time: a plain buffer, as a long
    // table has a million short runs.
    std::u16string m_line;
    QStringList m_lines;
};

// Gives nullopt for data without the RTF opening, a bad token or a missing closing brace. Whatever
// follows the document's closing brace is not read.
std::optional<QStringList> Parser::run()
{
    if (!QByteArrayView(m_p, m_end - m_p).startsWith("{\\rtf"))
        return std::nullopt;
    while (m_p < m_end) {
        const char c = *m_p++;
        Step step = Step::Go;
        switch (c) {
        case '{':
            step = openGroup();
            break;
        case '}':
            step = closeGroup();
            break;
        case '\\':
            step = controlToken();
            break;
        // Line breaks in the source are mere layout: they end no line and do not count as a
        // fallback character.
        case '\r':
        case '\n':
            break;
        case '\0':
            step = Step::Fail; // RTF is text; raw bytes belong in \bin
            break;
        default:
            // Fallback characters have to be counted off one by one, so while any are due, bytes
            // take the slower way through textByte().
            if (m_skipChars == 0 && m_state.dest == Dest::Text && isRunByte(c)) {
                // Most of a document is runs of plain text: take them whole.
                const char *start = m_p - 1;
                while (m_p < m_end && isRunByte(*m_p))
                    ++m_p;
                textRun(QByteArrayView(start, m_p - start));
            } else {
                textByte((unsigned char)c);
            }
            break;
        }
        if (step == Step::Fail)
            return std::nullopt;
        // A token adds at most one line, so a document that is too long comes back with maxLines +
        // 1 lines, which tells the caller that the limit was passed. The unfinished line is left
        // out.
        if (m_lines.size() > m_maxLines)
            return m_lines;
        if (step == Step::Done) {
            // The last text may still be waiting undecoded, and m_line would then look empty and
            // the line be lost.
            flush();
            // Text after the last paragraph mark is a last line; a final \par adds none.
            if (!m_line.empty())
                appendLine();
            return m_lines;
        }
    }
    return std::nullopt; // the document's group never closed
}

Parser::Step Parser::openGroup()
{
    m_skipChars = 0;
    // The skipped group itself is on m_stack, those inside it are only counted. "{\pict{a{b}}}"
    // pushes once, the count goes 1, 2, 1, 0, and the last brace restores the state. The depth
    // limit does not apply to counted groups.
    if (m_state.dest == Dest::Skip) {
        ++m_skipNesting;
        return Step::Go;
    }
    if (m_stack.size() >= size_t(RtfReader::kMaxGroupDepth))
        return Step::Fail;
    m_stack.push_back(m_state);
    return Step::Go;
}

Parser::Step Parser::closeGroup()
{
    m_skipChars = 0;
    if (m_skipNesting > 0) {
        --m_skipNesting;
        return Step::Go;
    }
    if (m_stack.empty())
        return Step::Fail; // cannot happen: the first byte opened the document's group
    m_state = m_stack.back();
    m_stack.pop_back();
    if (m_stack.empty())
        return Step::Done;
    // Not only the font may differ now: a font table that just closed may have given the current
    // font its code page. Waiting bytes are left alone, so a character split across groups of one
    // code page stays whole.
    updateCodePage();
    return Step::Go;
}

// Starts right behind the backslash. The token is read to its end before the fallback count is
// looked at, so a whole control word or \'xx counts as one fallback character.
Parser::Step Parser::controlToken()
{
    if (m_p >= m_end)
        return Step::Fail;
    const char c = *m_p;
    if (isLetter(c)) {
        const char *start = m_p;
        while (m_p < m_end && isLetter(*m_p))
            ++m_p;
        const std::string_view name(start, size_t(m_p - start));
        bool negative = false;
        // A minus belongs to the word only when a digit follows: "\par-x" ends the line and leaves
        // "-x" as text.
        if (m_p + 1 < m_end && *m_p == '-' && isDigit(m_p[1])) {
            negative = true;
            ++m_p;
        }
        bool hasParam = false;
        long long value = 0;
        while (m_p < m_end && isDigit(*m_p)) {
            hasParam = true;
            // Further digits are still consumed but no longer added. The value can reach
            // 21474836469 at most, which fits a long long, before it is cut to the int range
            // below.
            if (value < 0x7FFFFFFF)
                value = value * 10 + (*m_p - '0');
            ++m_p;
        }
        if (value > 0x7FFFFFFF)
            value = 0x7FFFFFFF;
        const int param = int(negative ? -value : value);
        // One blank ends the word and is not text; a second one is.
        if (m_p < m_end && *m_p == ' ')
            ++m_p;
        const WordInfo info = lookUp(name);
        if (info.word == Word::Bin) {
            // Raw bytes, skipped whatever group they are in.
            if (!hasParam || param < 0 || param > m_end - m_p)
                return Step::Fail;
            // The check above keeps this within the data. The bytes may hold braces and
            // backslashes, so they are jumped, not parsed; word and bytes together count as one
            // fallback character.
            m_p += param;
            if (m_skipChars > 0)
                --m_skipChars;
            return Step::Go;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return Step::Go;
        }
        controlWord(info, hasParam, param);
        return Step::Go;
    }

    ++m_p;
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_p < m_end && hexValue(*m_p) >= 0) {
            value = value * 16 + hexValue(*m_p);
            ++m_p;
            ++digits;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return Step::Go;
        }
        if (digits > 0 && m_state.dest == Dest::Text) {
            const char byte = char(value);
            // Goes through textRun() so that the bytes of one character meet again: in code page
            // 932, \'82\'a0 is a single character.
            textRun(QByteArrayView(&byte, 1));
        }
        return Step::Go;
    }
    if (m_skipChars > 0) {
        --m_skipChars;
        return Step::Go;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        textByte((unsigned char)c);
        break;
    case '~':
        codeUnit(0x00A0);
        break;
    case '_':
        codeUnit(0x2011);
        break;
    case '*':
        // Skips the rest of the group whatever word follows, even one in the table, as
        // controlWord() does nothing in a skipped group.
        m_state.dest = Dest::Skip;
        break;
    case '\r':
    case '\n':
        // A backslash before a line break means \par. Of a CR LF pair only the CR is taken here;
        // run() passes over the LF.
        endLine();
        break;
    default: // \- (optional hyphen), \: and \| mark places, not characters
        break;
    }
    return Step::Go;
}

void Parser::controlWord(const WordInfo &info, bool hasParam, int param)
{
    if (info.word == Word::Other || m_state.dest == Dest::Skip)
        return;
    if (m_state.dest == Dest::FontTable) {
        switch (info.word) {
        case Word::Font:
            // Inside the font table \f names the font being defined instead of choosing one;
            // \fcharset and \cpg apply to it until the next \f.
            m_tableFont = param;
            break;
        case Word::FontCharset:
            if (const int cp = codePageOfCharset(param))
                m_fontCodePage.insert(m_tableFont, cp);
            break;
        case Word::FontCodePage:
            // Replaces what \fcharset set for the same font, and the other way round: the last one
            // read counts.
            if (param > 0)
                m_fontCodePage.insert(m_tableFont, param);
            break;
        case Word::SkipDestination:
            m_state.dest = Dest::Skip;
            break;
        default:
            break;
        }
        return;
    }

    switch (info.word) {
    case Word::Other:
        break;
    case Word::SkipDestination:
        m_state.dest = Dest::Skip;
        break;
    case Word::FontTable:
        m_state.dest = Dest::FontTable;
        break;
    case Word::Par:
        endLine();
        break;
    case Word::Row:
        // The last cell's tab ends the row, not a cell.
        flush();
        // Only one tab goes, so an empty last cell still shows: cells "a" and "" make "a\t\t",
        // which becomes "a\t".
        if (!m_line.empty() && m_line.back() == u'\t')
            m_line.pop_back();
        endLine();
        break;
    case Word::Tab:
    case Word::Cell:
        codeUnit(u'\t');
        break;
    case Word::Unicode:
        if (hasParam) {
            codeUnit(char16_t(param & 0xFFFF));
            m_skipChars = m_state.uc;
        }
        break;
    case Word::UnicodeSkip:
        m_state.uc = qBound(0, param, 64);
        break;
    case Word::Bin: // handled while reading the token
        break;
    case Word::Font:
        m_state.font = param;
        updateCodePage();
        break;
    case Word::FontCharset:
    case Word::FontCodePage:
        break;
    case Word::DefaultFont:
        m_defaultFont = param;
        updateCodePage();
        break;
    case Word::Plain:
        m_state.font = -1;
        updateCodePage();
        break;
    case Word::Ansi:
        m_docCodePage = kDefaultCodePage;
        updateCodePage();
        break;
    case Word::AnsiCodePage:
        // Usually follows \ansi, which has just set 1252: "\ansi\ansicpg1251" ends with 1251.
        if (param > 0)
            m_docCodePage = param;
        updateCodePage();
        break;
    case Word::Mac:
        m_docCodePage = 10000;
        updateCodePage();
        break;
    case Word::Pc:
        m_docCodePage = 437;
        updateCodePage();
        break;
    case Word::Pca:
        m_docCodePage = 850;
        updateCodePage();
        break;
    case Word::Char:
        codeUnit(info.ch);
        break;
    }
}

void Parser::textByte(unsigned char c)
{
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    if (m_state.dest != Dest::Text)
        return;
    // The one control byte kept as text, so it is tested before those below 0x20 are dropped.
    if (c == '\t') {
        codeUnit(u'\t');
        return;
    }
    if (c < 0x20)
        return; // control bytes are not text in RTF
    const char byte = char(c);
    textRun(QByteArrayView(&byte, 1));
}

// Callers make sure that the group is body text; it is not tested here.
void Parser::textRun(QByteArrayView bytes)
{
    if (m_codePage == kDefaultCodePage) {
        // Earlier bytes of another code page come first in the line.
        flush();
        windows1252::appendDecoded(m_line, bytes);
        return;
    }
    if (m_pending.isEmpty())
        m_pendingCodePage = m_codePage;
    else if (m_pendingCodePage != m_codePage)
        flush(), m_pendingCodePage = m_codePage;
    m_pending.append(bytes);
}

void Parser::codeUnit(char16_t c)
{
    if (m_state.dest != Dest::Text)
        return;
    flush();
    m_line.push_back(c);
}

// Adds a line even when it is empty, so two \par in a row give a blank line. Outside body text it
// does nothing.
void Parser::endLine()
{
    if (m_state.dest != Dest::Text)
        return;
    flush();
    appendLine();
    m_line.clear();
}

void Parser::appendLine()
{
    // QChar and char16_t share one layout, so the buffer can be read as it is. QString copies it,
    // which lets endLine() clear m_line.
    m_lines.append(
            QString(reinterpret_cast<const QChar *>(m_line.data()), qsizetype(m_line.size())));
}

void Parser::flush()
{
    if (m_pending.isEmpty())
        return;
    if (m_pendingCodePage == kDefaultCodePage) {
        windows1252::appendDecoded(m_line, m_pending);
    } else if (QStringDecoder *decoder = decoderFor(m_pendingCodePage)) {
        // The decoder keeps nothing between calls, so a lead byte at the end of m_pending would
        // not join a trail byte decoded later.
        const QString decoded = decoder->decode(m_pending);
        m_line.append(reinterpret_cast<const char16_t *>(decoded.utf16()), decoded.size());
    } else {
        windows1252::appendDecoded(m_line, m_pending);
    }
    // resize(0) keeps the allocated memory for the next run, which clear() would give up.
    m_pending.resize(0);
}

int Parser::codePageOfFont(int font) const
{
    // A negative number stands for the default font; a font without an entry uses the document's
    // code page.
    return m_fontCodePage.value(font < 0 ? m_defaultFont : font, m_docCodePage);
}

void Parser::updateCodePage()
{
    m_codePage = codePageOfFont(m_state.font);
}

// A decoder for a Windows code page number, when the system knows the code page; else none, and
// the bytes are read as Windows-1252.
QStringDecoder *Parser::decoderFor(int codePage)
{
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end()) {
        // A real document names one or two code pages; a crafted one naming thousands must
        // not cost a decoder each.
        if (m_decoders.size() >= kMaxCodePages)
            return nullptr;
        QStringDecoder decoder;
        if (codePage == 65001) {
            decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        } else {
            const QByteArray number = QByteArray::number(codePage);
            const QByteArray names[] = {
                    codePage == 10000 ? QByteArray("macintosh") : "windows-" + number,
                    "cp" + number,
                    "IBM" + number,
            };
            // The first name the system knows wins: 437 is tried as "windows-437", "cp437" and
            // "IBM437".
            for (const QByteArray &name : names) {
                decoder = QStringDecoder(name.constData(), QStringDecoder::Flag::Stateless);
                if (decoder.isValid())
                    break;
            }
        }
        // Stored even when no name worked, so the search is not repeated for each run of text.
        it = m_decoders.emplace(codePage, std::move(decoder)).first;
    }
    return it->second.isValid() ? &it->second : nullptr;
}

} // namespace

// A new parser for each call, so fonts and code pages do not carry over from one document to the
// next.
std::optional<QStringList> RtfReader::readLines(QByteArrayView data, qsizetype maxLines)
{
    return Parser(data, maxLines).run();
}
