#include "specialfiles.h"
#include "split/fileio.h"
#include "split/keptcopies.h"
#include "split/renamewrite.h"
#include "split/rtfreader.h"
#include "split/splitfile.h"
#include "split/usererror.h"
#include "tmpfsmount.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kTab = u"\t"_s;

// Gives a header and two rows of nine tab-separated cells. Row 1 has whole distances and row 2 has
// fractions, so the decimal mark occurs in speeds and distances alike. Tests that need a longer
// table repeat the line at index 1, which takes 96 bytes as RTF.
QStringList englishTable(QChar decimal)
{
    const QString d(decimal);
    return {
            u"#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed"_s,
            u"1\t00:05:00\t1000\t00:05:00\t12"_s + d + u"00\t00:05:00\t1000\t00:05:00\t12"_s + d
                    + u"00"_s,
            u"2\t00:04:50\t1000"_s + d + u"5\t00:04:50\t12"_s + d + u"41\t00:09:50\t2000"_s + d
                    + u"5\t00:04:55\t12"_s + d + u"20"_s,
    };
}

// The table every word-processor fixture and plain-text fixture in tests/data holds.
QStringList fixtureTable()
{
    // The rows mix decimal commas and points, which have to come back as they stand. The last line
    // is no table row: it brings in Danish letters, an en dash and a euro sign, whose bytes differ
    // between UTF-8 and Windows-1252.
    return {
            u"#\tS-tid\tS-dist.\tS-pace\tS-hast.\tT-tid\tT-dist.\tT-pace\tT-hast."_s,
            u"1\t00:05:00\t1000\t00:05:00\t12,00\t00:05:00\t1000\t00:05:00\t12,00"_s,
            u"2\t00:04:50\t1000\t00:04:50\t12,41\t00:09:50\t2000\t00:04:55\t12,20"_s,
            u"3\t00:10:30\t2000,5\t00:05:15\t11,43\t00:20:20\t4000,5\t00:05:05\t11,80"_s,
            u"4\t00:05:00\t1000.5\t00:04:59\t12.01\t00:25:20\t5001\t00:05:04\t11.84"_s,
            u"Løb i Dyrehaven – ærlig indsats, 5 €"_s,
    };
}

// Opening as the window does, in English.
QStringList load(const QString &path)
{
    return splitfile::load(path, i18n::lookupIn(i18n::English));
}

QString dataPath(const QString &name)
{
    // The macro has to expand to a string literal, since it is joined to the "/" at compile time.
    return QStringLiteral(STRIDEMARK_TEST_DATA "/") + name;
}

// A file that can't be opened gives the same empty array as an empty file, so a caller that needs
// the difference has to check for it.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Opening with WriteOnly empties a file that already exists, so the data replaces the old content
// whatever its length.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Wraps a body in the smallest document the reader takes.
QByteArray doc(const QByteArray &body)
{
    return "{\\rtf1\\ansi " + body + "}";
}

// Turns success and failure into one comparable string. The marker for success lets a test compare
// an expected success like an expected error, and lets the result cross the pipe from a child
// process as plain text. Exceptions other than UserError pass through.
QString errorText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const UserError &e) {
        return e.text();
    }
    return u"(no error)"_s;
}

} // namespace

Q_DECLARE_METATYPE(specialfiles::Kind)

class TestSplitFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void writerEscapes_data();
    void writerEscapes();
    void writerDocument();
    void writerFont();
    void readerFeatures_data();
    void readerFeatures();
    void notRtf_data();
    void notRtf();
    void deepNesting();
    void truncatedFallsBackToText();
    void wordProcessorFiles_data();
    void wordProcessorFiles();
    void plainText_data();
    void plainText();
    void notText();
    void saveAndLoad();
    void loadErrors();
    void notARegularFile_data();
    void notARegularFile();
    void longLines_data();
    void longLines();
    void manyLines_data();
    void manyLines();
    void lineLimitOfTheReaders_data();
    void lineLimitOfTheReaders();
    void emptyFile_data();
    void emptyFile();
    void saveErrors();
    void saveInAFolderThatMayNotBeWritten();
    void failedWriteKeepsOldFile();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void largeBinaryFile();
    void saveRefusesWhatIsNotARegularFile_data();
    void saveRefusesWhatIsNotARegularFile();
    void nameSwappedBeforeTheRename_data();
    void nameSwappedBeforeTheRename();
    void saveKeepsOwnerAndGroup_data();
    void saveKeepsOwnerAndGroup();
    void saveThroughSymlink_data();
    void saveThroughSymlink();
    void saveInPlace_data();
    void saveInPlace();
    void fullDiskInPlaceKeepsOldFile_data();
    void fullDiskInPlaceKeepsOldFile();
    void killedInPlaceSave_data();
    void killedInPlaceSave();
    void keptCopiesAtTheNextStart_data();
    void keptCopiesAtTheNextStart();
    void keptCopiesWhileASaveGoesOn();
    void keptCopyChoices_data();
    void keptCopyChoices();
    void keptCopyRecord_data();
    void keptCopyRecord();
};

void TestSplitFile::roundTrip_data()
{
    QTest::addColumn<QStringList>("lines");
    // An empty list and a list of one empty string are different tables. The writer ends each line
    // with \par, so the first has no \par and the second, further down, has one.
    QTest::newRow("empty table") << QStringList();
    QTest::newRow("header only") << englishTable(u'.').mid(0, 1);
    QTest::newRow("rows, decimal point") << englishTable(u'.');
    QTest::newRow("rows, decimal comma") << englishTable(u',');
    // Hours run on past 24: 23:00:00 and 02:00:00 give a total of 25:00:00, which has to survive
    // as text and not wrap to 01:00:00.
    QTest::newRow("a run past a day")
            << (englishTable(u'.').mid(0, 1)
                << u"1\t23:00:00\t200000.00\t00:06:54\t8.70\t23:00:00\t200000.00\t00:06:54\t8.70"_s
                << u"2\t02:00:00\t16000.00\t00:07:30\t8.00\t25:00:00\t216000.00\t00:06:56\t8.64"_s);
    QTest::newRow("danish letters") << QStringList {
            u"#\tS-tid\tS-dist.\tS-pace\tS-hast.\tT-tid\tT-dist.\tT-pace\tT-hast."_s,
            u"æøåÆØÅ\tüéß"_s};
    // Windows-1252 has printable characters at these byte values where Latin-1 has control codes,
    // the euro sign at 0x80 for one. Mixing up the two encodings shows here but not with the
    // Danish letters, which have the same values in both.
    QTest::newRow("euro and other 0x80-0x9f characters")
            << QStringList {u"5 € – “løb” … ‰ Š œ Ÿ ™"_s};
    QTest::newRow("outside windows-1252")
            << QStringList {u"Ω 10 km\t漢字\tЖ"_s, u"😀 \U0001F3C3"_s, u"\uFF21\uFFFD"_s};
    // Text that looks like control words. Written without escapes, \par would break the line and
    // the braces would open and close groups.
    QTest::newRow("backslash and braces") << QStringList {u"\\par {\\b x} \\\\ \\'e6 \\u937?"_s};
    QTest::newRow("empty lines") << QStringList {QString(), u"a"_s, QString(), QString(), u"b"_s};
    QTest::newRow("empty last line") << QStringList {u"a"_s, QString()};
    QTest::newRow("only an empty line") << QStringList {QString()};
    QTest::newRow("tabs at the edges") << QStringList {u"\t1\t"_s, u"\t\t"_s, kTab};
    // A reader takes one blank after \tab as the end of the control word. The two blanks before
    // "b" therefore need three in the file, or one would be lost.
    QTest::newRow("blanks after a tab") << QStringList {u"a\t  b\t 3"_s, u" "_s};
    // The reader drops a raw 0x01 byte, as the "control bytes dropped" row below shows, so such a
    // character comes back only if the writer escapes it.
    QTest::newRow("control characters") << QStringList {u"a\u0001b\u001fc\u007f"_s};
    // Windows-1252 assigns no character to these four byte values, so the characters of the same
    // number test the edge of the writer's code page mapping.
    QTest::newRow("undefined windows-1252 bytes") << QStringList {u"\u0081\u008d\u0090\u009d"_s};
}

void TestSplitFile::roundTrip()
{
    QFETCH(QStringList, lines);
    const QByteArray rtf = splitfile::toRtf(lines);
    const auto back = splitfile::fromRtf(rtf);
    QVERIFY(back.has_value());
    QCOMPARE(*back, lines);
    // decode() has to arrive at the same lines on its own, by recognising the bytes as RTF before
    // it tries plain text.
    QCOMPARE(splitfile::decode(rtf), lines);
}

void TestSplitFile::writerEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("ascii") << u"00:05:00 12.5"_s << QByteArray("00:05:00 12.5");
    QTest::newRow("tab") << u"1\t2"_s << QByteArray("1\\tab 2");
    QTest::newRow("danish") << u"æøåÆØÅ"_s << QByteArray("\\'e6\\'f8\\'e5\\'c6\\'d8\\'c5");
    QTest::newRow("euro") << u"€"_s << QByteArray("\\'80");
    QTest::newRow("omega") << u"Ω"_s << QByteArray("\\u937?");
    QTest::newRow("cjk") << u"漢"_s << QByteArray("\\u28450?");
    // The parameter is a signed 16-bit number, so U+FF21, or 65313, is written as 65313 - 65536 =
    // -223.
    QTest::newRow("above 32767 is negative") << u"\uFF21"_s << QByteArray("\\u-223?");
    // U+1F600 is the pair D83D DE00. As signed numbers these are 55357 - 65536 = -10179 and 56832
    // - 65536 = -8704, and each half carries its own fallback.
    QTest::newRow("surrogate pair") << u"😀"_s << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("special") << u"\\{}"_s << QByteArray("\\\\\\{\\}");
}

void TestSplitFile::writerEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    const QByteArray out = splitfile::toRtf({text});
    // The \par after the expected bytes pins the end of the text, so surplus output after the last
    // character makes the search fail.
    QVERIFY2(out.contains(rtf + "\\par"), out.constData());
}

void TestSplitFile::writerDocument()
{
    const QByteArray out = splitfile::toRtf({u"#\tS-time"_s, u"1\tæ"_s});
    QCOMPARE(out,
             QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                        "{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}\n"
                        "\\pard\\plain\\f0\\fs16 #\\tab S-time\\par\n"
                        "1\\tab \\'e6\\par\n"
                        "}\n"));
    // Seven-bit throughout, so no reader can mistake its encoding.
    for (const char c : out)
        QVERIFY(uchar(c) < 0x80);
}

void TestSplitFile::writerFont()
{
    const QByteArray out = splitfile::toRtf({u"x"_s}, {u"Comic Sans MS"_s, 10});
    QVERIFY(out.contains("{\\fonttbl{\\f0\\fswiss\\fcharset0 Comic Sans MS;}}"));
    QVERIFY(out.contains("\\fs20 "));
    // A ';' in the family would end the font's name early and swallow the rest of the table.
    const QByteArray odd = splitfile::toRtf({u"x"_s}, {u"Odd;Font{}"_s, 8});
    // The semicolon is dropped, because it ends a font table entry, while the braces are kept as
    // escapes. Reading the result back then shows that no part of the font name leaks into the
    // text.
    QVERIFY(odd.contains("OddFont\\{\\};}}"));
    QCOMPARE(splitfile::fromRtf(odd), std::optional<QStringList>(QStringList {u"x"_s}));
    // QFont::pointSize() is -1 for a font set in pixels.
    const QByteArray pixels = splitfile::toRtf({u"x"_s}, {QString(), -1});
    // An empty family and a size of -1 each fall back to the default, giving MS Sans Serif at 8
    // points.
    QVERIFY(pixels.contains("MS Sans Serif;}}"));
    QVERIFY(pixels.contains("\\fs16 "));
}

void TestSplitFile::readerFeatures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("lines");

    // Paragraph and line ends; the last paragraph mark ends the last line, it starts none.
    QTest::newRow("par") << doc("a\\par b\\par") << QStringList {u"a"_s, u"b"_s};
    // With "par" above, this shows that text after the last \par is a line of its own, and that
    // leaving out the final \par changes nothing.
    QTest::newRow("text after last par") << doc("a\\par b") << QStringList {u"a"_s, u"b"_s};
    QTest::newRow("two pars at the end") << doc("a\\par\\par") << QStringList {u"a"_s, QString()};
    // Formatting words alone start no line. Otherwise the settings that writers put after the last
    // paragraph would add an empty row to the table.
    QTest::newRow("formatting after last par")
            << doc("a\\par\\pard\\plain\\f0\\fs16 ") << QStringList {u"a"_s};
    QTest::newRow("no text") << doc("\\pard\\f0 ") << QStringList();
    QTest::newRow("only a par") << doc("\\par") << QStringList {QString()};
    QTest::newRow("line") << doc("a\\line b\\par") << QStringList {u"a"_s, u"b"_s};
    // A backslash before a raw line break means the same as \par. The second one stands before CR
    // LF, which has to count as one break, not two.
    QTest::newRow("backslash newline") << doc("a\\\nb\\\r\n") << QStringList {u"a"_s, u"b"_s};
    QTest::newRow("sect") << doc("a\\sect b") << QStringList {u"a"_s, u"b"_s};
    QTest::newRow("page break is not a line") << doc("a\\page b") << QStringList {u"ab"_s};

    // Tabs, and table rows as tab-separated lines.
    QTest::newRow("tab") << doc("1\\tab 2\\tab\\tab 3") << QStringList {u"1\t2\t\t3"_s};
    QTest::newRow("raw tab") << doc("1\t2") << QStringList {u"1\t2"_s};
    // \cell acts as a separator and \row ends the line. Two \cell words give "a", tab, "b" without
    // a tab at the end, so a row has as many cells as the same line in plain text.
    QTest::newRow("table row") << doc(
            "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard c\\par")
                               << QStringList {u"a\tb"_s, u"c"_s};

    // CR and LF are not text in RTF, wherever a writer breaks its output.
    QTest::newRow("crlf in text") << doc("00:0\r\n5:00\\tab\r\n1\\par\r\n")
                                  << QStringList {u"00:05:00\t1"_s};
    // The line feed ends \f0 but is not text itself. If it were simply removed first, the word
    // would read \f012 and the text would be gone.
    QTest::newRow("lf between word and text") << doc("\\f0\n12") << QStringList {u"12"_s};

    // Control words: parameters, delimiters, unknown words.
    QTest::newRow("delimiting space is eaten")
            << doc("\\b bold\\b0  x") << QStringList {u"bold x"_s};
    // A letter after the digits ends the parameter without a blank, and that letter belongs to the
    // text.
    QTest::newRow("no delimiter after number") << doc("\\fs16x") << QStringList {u"x"_s};
    // The first minus sign belongs to the parameter. The one after -360 comes after the digits
    // have begun, so it ends the number and is text.
    QTest::newRow("negative parameter") << doc("\\li-720 x\\fi-360-") << QStringList {u"x-"_s};
    // Twenty digits don't fit a 64-bit integer. The word still has to be read to its end, so that
    // no digits spill into the text.
    QTest::newRow("huge parameter") << doc("\\fs99999999999999999999 x") << QStringList {u"x"_s};
    QTest::newRow("unknown word keeps text") << doc("{\\xyzzy42 text}") << QStringList {u"text"_s};
    QTest::newRow("long word") << doc("\\" + QByteArray(100, 'q') + " x") << QStringList {u"x"_s};

    // Control symbols and character words.
    QTest::newRow("escaped specials") << doc("\\\\ \\{ \\}") << QStringList {u"\\ { }"_s};
    // \~ becomes a no-break space and \_ a non-breaking hyphen. The optional hyphen and the two
    // index symbols print nothing, which leaves c, d, e and f side by side.
    QTest::newRow("symbols") << doc("a\\~b\\_c\\-d\\:e\\|f")
                             << QStringList {u"a\u00A0b\u2011cdef"_s};
    QTest::newRow("character words") << doc("\\emdash\\endash\\lquote\\rquote\\ldblquote "
                                            "\\rdblquote\\bullet")
                                     << QStringList {u"—–‘’“”•"_s};

    // Code pages.
    QTest::newRow("hex, default code page")
            << QByteArray("{\\rtf1 \\'e6\\'80\\'9f}") << QStringList {u"æ€Ÿ"_s};
    QTest::newRow("hex, upper case") << doc("\\'E6\\'C5") << QStringList {u"æÅ"_s};
    QTest::newRow("raw 8-bit bytes") << doc("\xe6\xf8\xe5") << QStringList {u"æøå"_s};
    // Byte 0x9a is the same letter in code pages 1250 and 1252. It is 0xe6 that tells them apart,
    // being ć here and æ in 1252.
    QTest::newRow("ansicpg1250") << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e6}")
                                 << QStringList {u"šć"_s};
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c6\\'e6}")
                                 << QStringList {u"Жж"_s};
    // A character's two bytes may be split across groups.
    QTest::newRow("shift-jis pairs")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96{\\'7b}}")
            << QStringList {u"日本"_s};
    // Charset 204 is Cyrillic, where 0xe6 is ж. In turn: f0 gives æ, the group with f1 gives ж,
    // the end of the group brings back f0 and æ, f1 outside a group gives ж, and \plain returns to
    // the default font and æ.
    QTest::newRow("font charset") << doc(
            "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset204 Arial Cyr;}}"
            "\\f0\\'e6{\\f1\\'e6}\\'e6\\f1\\'e6\\plain\\'e6")
                                  << QStringList {u"æжæжæ"_s};
    QTest::newRow("default font charset")
            << QByteArray("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f1\\fcharset238 Arial CE;}}\\'9a}")
            << QStringList {u"š"_s};
    // A code page the reader doesn't know is no reason to refuse the file: the bytes are read as
    // Windows-1252.
    QTest::newRow("unknown code page reads as 1252")
            << QByteArray("{\\rtf1\\ansi\\ansicpg4242 \\'e6}") << QStringList {u"æ"_s};

    // Unicode with fallbacks.
    QTest::newRow("u with ? fallback") << doc("\\u937?x") << QStringList {u"Ωx"_s};
    // A hex escape counts as one fallback character although it takes four bytes, so the x after
    // it is kept.
    QTest::newRow("u with hex fallback") << doc("\\u937\\'3fx") << QStringList {u"Ωx"_s};
    QTest::newRow("u negative") << doc("\\u-223?\\u-10179?\\u-8704?") << QStringList {u"\uFF21😀"_s};
    QTest::newRow("uc2") << doc("\\uc2\\u937\\'3f\\'3fx") << QStringList {u"Ωx"_s};
    QTest::newRow("uc0") << doc("\\uc0\\u937 x") << QStringList {u"Ωx"_s};
    QTest::newRow("uc is scoped") << doc("{\\uc2 a}\\u937??") << QStringList {u"aΩ?"_s};
    QTest::newRow("fallback word counts as one")
            << doc("\\u937\\emdash x") << QStringList {u"Ωx"_s};
    // The skipping of fallback characters stops at the closing brace. If it went on, it would
    // swallow a character that belongs to the text after the group.
    QTest::newRow("group end stops fallback") << doc("{\\u937}?") << QStringList {u"Ω?"_s};
    QTest::newRow("crlf not counted") << doc("\\u937\r\n?x") << QStringList {u"Ωx"_s};

    // Destinations that hold no body text.
    QTest::newRow("tables and info")
            << doc("{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}"
                   "{\\colortbl;\\red0\\green0\\blue0;}"
                   "{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0 heading 1;}}"
                   "{\\info{\\title Split}{\\author Anne}{\\creatim\\yr2024\\mo1}}x")
            << QStringList {u"x"_s};
    // \* marks a destination that a reader may skip if it doesn't know it. The skip has to cover
    // nested groups too, or "text" would turn up in the body.
    QTest::newRow("ignorable destinations")
            << doc("{\\*\\generator Thing 1.0;}{\\*\\unknown {nested} text}a{\\*\\bkmkstart b}")
            << QStringList {u"a"_s};
    // The \par inside the footnote must not break the line around it: a and b stay one line.
    QTest::newRow("header footer footnote")
            << doc("{\\header H\\par}{\\footer F\\par}a{\\footnote N\\par}b\\par")
            << QStringList {u"ab"_s};
    QTest::newRow("picture hex") << doc("{\\pict\\pngblip 89504e47{\\*\\blipuid 12}}x")
                                 << QStringList {u"x"_s};
    QTest::newRow("picture bin with braces")
            << doc("{\\pict\\bin6 }{\\{\\}}x") << QStringList {u"x"_s};
    // The instruction part of a field is skipped and its result kept, since the result is what a
    // word processor displays.
    QTest::newRow("field result kept")
            << doc("{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}")
            << QStringList {u"link"_s};
    QTest::newRow("list bullets skipped")
            << doc("{\\listtext\\f1 \\'b7\\tab}item\\par{\\pntext 1.\\tab}next")
            << QStringList {u"item"_s, u"next"_s};
    // The brace that matches the first one ends the document. What comes after it adds no lines,
    // and its unbalanced braces don't make the document invalid.
    QTest::newRow("text after the document")
            << QByteArray("{\\rtf1 a\\par}}\\par junk{") << QStringList {u"a"_s};
    // Byte 0x01 is dropped and 0x7f is kept. The literal is in two pieces because a "b" straight
    // after \x7f would be read as another hex digit.
    QTest::newRow("control bytes dropped") << doc(QByteArray("a\x01\x7f"
                                                             "b",
                                                             4))
                                           << QStringList {u"a\u007fb"_s};
}

void TestSplitFile::readerFeatures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, lines);
    const auto got = splitfile::fromRtf(rtf);
    QVERIFY(got.has_value());
    QCOMPARE(*got, lines);
}

void TestSplitFile::notRtf_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("plain text") << QByteArray("1\t00:05:00\n");
    // The signature has to be at the very first byte. With a blank before it the data counts as
    // plain text.
    QTest::newRow("blank before") << QByteArray(" {\\rtf1 a}");
    QTest::newRow("prefix only") << QByteArray("{\\rt");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unclosed document") << QByteArray("{\\rtf1\\ansi a\\par b\\par");
    QTest::newRow("unclosed inner group") << QByteArray("{\\rtf1 {\\b a}{\\i b");
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\");
    // \bin promises 99 bytes where only a few are left. The reader has to refuse, not step past
    // the end of the buffer.
    QTest::newRow("bin past end") << QByteArray("{\\rtf1 {\\pict\\bin99 ab}}");
    QTest::newRow("bin without length") << QByteArray("{\\rtf1 {\\pict\\bin ab}}");
    // The length is given because the array would otherwise stop at the NUL: eight bytes before
    // it, the NUL, "b" and "}" make 11. A NUL after the closing brace is accepted, as the WordPad
    // fixture shows.
    QTest::newRow("nul byte") << QByteArray("{\\rtf1 a\0b}", 11);
    // The braces balance, so depth alone can be the reason to refuse. The outer group and
    // kMaxGroupDepth inner ones make one level more than the limit.
    QTest::newRow("too deep") << (QByteArray("{\\rtf1 ")
                                  + QByteArray(RtfReader::kMaxGroupDepth, '{') + "x"
                                  + QByteArray(RtfReader::kMaxGroupDepth + 1, '}'));
}

void TestSplitFile::notRtf()
{
    QFETCH(QByteArray, data);
    QVERIFY(!splitfile::fromRtf(data).has_value());
}

void TestSplitFile::deepNesting()
{
    // Has to stay below RtfReader::kMaxGroupDepth, since the first two documents are expected to
    // be accepted.
    const int depth = 10000;
    const QByteArray open(depth, '{');
    const QByteArray close(depth, '}');
    // Deep, but well-formed: read like any other document.
    const QByteArray deep = "{\\rtf1 " + open + "1\\tab 2\\par" + close + "3}";
    QCOMPARE(splitfile::fromRtf(deep), std::optional<QStringList>(QStringList {u"1\t2"_s, u"3"_s}));
    // The same depth inside a skipped destination, where the reader still has to count groups to
    // find the end of the skip.
    const QByteArray skipped = "{\\rtf1 {\\*\\x " + open + "hidden" + close + "}shown}";
    QCOMPARE(splitfile::fromRtf(skipped), std::optional<QStringList>(QStringList {u"shown"_s}));
    // Never closed: not RTF, shown as the raw text it is.
    const QByteArray unclosed = "{\\rtf1 " + open + "x";
    QVERIFY(!splitfile::fromRtf(unclosed).has_value());
    QCOMPARE(splitfile::decode(unclosed), QStringList {QString::fromLatin1(unclosed)});
}

void TestSplitFile::truncatedFallsBackToText()
{
    // A file cut short is shown as its raw text: the user sees that it is damaged instead of
    // a table that silently lacks its last rows.
    const QByteArray whole = splitfile::toRtf(englishTable(u','));
    // Twenty bytes remove more than the closing brace: the last cell, its line end and part of the
    // pace go too, so the final row stops at "00:04".
    const QByteArray cut = whole.left(whole.size() - 20);
    QVERIFY(!splitfile::fromRtf(cut).has_value());
    const QStringList lines = splitfile::decode(cut);
    // The cut text doesn't end in a line feed, so a plain split gives the same lines as the
    // reader, with no empty string left over at the end.
    QCOMPARE(lines, QString::fromLatin1(cut).split(u'\n'));
    QVERIFY(lines.first().startsWith(u"{\\rtf1"_s));
}

void TestSplitFile::wordProcessorFiles_data()
{
    QTest::addColumn<QString>("file");
    // RichEdit's own output, with the NUL byte it leaves after the closing brace.
    QTest::newRow("WordPad") << u"wordpad-splits.rtf"_s;
    QTest::newRow("LibreOffice") << u"libreoffice-splits.rtf"_s;
    QTest::newRow("Word") << u"word-splits.rtf"_s;
}

void TestSplitFile::wordProcessorFiles()
{
    QFETCH(QString, file);
    const QByteArray data = readAll(dataPath(file));
    // readAll() gives an empty array for a file it can't open, so a missing fixture is reported
    // here and not as a failure of the reader.
    QVERIFY(!data.isEmpty());
    QVERIFY2(data.contains("\r\n"), "fixtures keep the CRLF line ends of their writers");
    const auto lines = splitfile::fromRtf(data);
    QVERIFY(lines.has_value());
    QCOMPARE(*lines, fixtureTable());
    QCOMPARE(load(dataPath(file)), fixtureTable());
}

void TestSplitFile::plainText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("lf") << QByteArray("a\tb\nc\n") << QStringList {u"a\tb"_s, u"c"_s};
    QTest::newRow("crlf") << QByteArray("a\tb\r\nc\r\n") << QStringList {u"a\tb"_s, u"c"_s};
    // A lone CR ends a line as well. In the next row CR LF, LF and CR occur in one file, so the
    // reader can't settle on one kind of line end from the first it meets.
    QTest::newRow("cr") << QByteArray("a\rc\r") << QStringList {u"a"_s, u"c"_s};
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd")
                           << QStringList {u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("no final break") << QByteArray("a\nb") << QStringList {u"a"_s, u"b"_s};
    // The last break ends the line before it and starts no new one: two breaks after "b" give one
    // empty line, not two.
    QTest::newRow("blank lines kept")
            << QByteArray("a\n\n\nb\n\n")
            << QStringList {u"a"_s, QString(), QString(), u"b"_s, QString()};
    // CR LF is taken as a pair first and the CR after it is a break of its own, so there is one
    // empty line between a and b.
    QTest::newRow("cr lf cr") << QByteArray("a\r\n\rb") << QStringList {u"a"_s, QString(), u"b"_s};
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("only a break") << QByteArray("\n") << QStringList {QString()};
    QTest::newRow("utf-8") << QByteArray("L\xc3\xb8"
                                         "b\t5 \xe2\x82\xac\n")
                           << QStringList {u"Løb\t5 €"_s};
    QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf"
                                             "1\t2\n")
                               << QStringList {u"1\t2"_s};
    // 0xf8 followed by "b" is not valid UTF-8, which makes the reader take the whole file as
    // Windows-1252. The bytes 0x80 and 0x96 then become the euro sign and the en dash.
    QTest::newRow("windows-1252") << QByteArray("L\xf8"
                                                "b\t5 \x80\r\n\xe6\x96\n")
                                  << QStringList {u"Løb\t5 €"_s, u"æ–"_s};
    // The zero bytes are halves of UTF-16 units here, not NUL characters, so the byte order mark
    // has to be looked at before zero bytes can count against the file. The length is given
    // because the literal contains them.
    QTest::newRow("utf-16le bom") << QByteArray("\xff\xfe"
                                                "a\0\t\0\xf8\0\n\0",
                                                10)
                                  << QStringList {u"a\tø"_s};
    QTest::newRow("utf-16be bom") << QByteArray("\xfe\xff\0a\0\n\0b", 8)
                                  << QStringList {u"a"_s, u"b"_s};
    QTest::newRow("rtf-looking but broken")
            << QByteArray("{\\rtf1 a\n") << QStringList {u"{\\rtf1 a"_s};
}

void TestSplitFile::plainText()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, lines);
    const auto got = splitfile::fromPlainText(data);
    QVERIFY(got.has_value());
    QCOMPARE(*got, lines);
    QCOMPARE(splitfile::decode(data), lines);
}

void TestSplitFile::notText()
{
    // Ten bytes of text, the NUL and the line feed make 12. One NUL is enough to refuse a file
    // whose text is otherwise fine.
    const QByteArray withNul("1\t00:05:00\0\n", 12);
    QVERIFY(!splitfile::fromPlainText(withNul).has_value());
    QCOMPARE(errorText([&] { splitfile::decode(withNul); }), u"Failed to Load Stream"_s);
    // Refused by both readers in turn: as RTF because the group is not closed, then as plain text
    // because of the NUL.
    const QByteArray brokenRtfWithNul("{\\rtf1 \0", 8);
    QCOMPARE(errorText([&] { splitfile::decode(brokenRtfWithNul); }), u"Failed to Load Stream"_s);
    // After the mark come "a" and a real U+0000, so the test for NUL has to look at decoded
    // characters and not at bytes.
    const QByteArray utf16WithNul("\xff\xfe"
                                  "a\0\0\0",
                                  6);
    QVERIFY(!splitfile::fromPlainText(utf16WithNul).has_value());
}

void TestSplitFile::saveAndLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"run.txt"_s);
    for (const QChar decimal : {u'.', u','}) {
        QStringList table = englishTable(decimal);
        // The line needs both kinds of escape: the Danish letters and the euro sign fit
        // Windows-1252, and the omega does not.
        table << u"Note: æøå € Ω"_s;
        splitfile::save(path, table);
        QCOMPARE(load(path), table);
        QVERIFY(readAll(path).startsWith("{\\rtf1"));
    }
    // Saving replaces whatever was there, a longer file included.
    QVERIFY(writeAll(path, QByteArray(100000, 'x')));
    splitfile::save(path, {u"#"_s});
    QCOMPARE(load(path), QStringList {u"#"_s});
    // The size shows that the old 100000 bytes are really gone. Loading alone might not, because
    // the reader ignores what follows the closing brace.
    QVERIFY(QFileInfo(path).size() < 1000);
    // Plain-text fixtures open like the RTF ones.
    QCOMPARE(load(dataPath(u"plain-splits-utf8.txt"_s)), fixtureTable());
    QCOMPARE(load(dataPath(u"plain-splits-1252.txt"_s)), fixtureTable());
}

void TestSplitFile::loadErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(u"no such file.txt"_s);
    QCOMPARE(errorText([&] { load(missing); }), u"Cannot open file "_s + missing);
    // A folder gets the same message as a missing file.
    QCOMPARE(errorText([&] { load(dir.path()); }), u"Cannot open file "_s + dir.path());
    // The name as given, not made absolute.
    QCOMPARE(errorText([&] { load(u"nowhere/x.txt"_s); }), u"Cannot open file nowhere/x.txt"_s);

    const QString binary = dir.filePath(u"binary.txt"_s);
    // The group is not closed and the data contains a NUL, so neither reader accepts it.
    QVERIFY(writeAll(binary, QByteArray("{\\rtf1 \\'e6\0\xff", 12)));
    QCOMPARE(errorText([&] { load(binary); }), u"Failed to Load Stream"_s);

    // Root may read a file whatever its mode, so the locked file would open and the check would
    // fail.
    if (::getuid() != 0) {
        const QString locked = dir.filePath(u"locked.txt"_s);
        QVERIFY(writeAll(locked, "a\n"));
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        QCOMPARE(errorText([&] { load(locked); }), u"Cannot open file "_s + locked);
    }
}

void TestSplitFile::notARegularFile_data()
{
    specialfiles::addKindRows();
}

void TestSplitFile::notARegularFile()
{
    // Turned down before anything is opened: open(2) on a FIFO waits for a writer for ever, and
    // a device such as /dev/zero never ends.
    QFETCH(specialfiles::Kind, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const specialfiles::Made made = specialfiles::make(dir.path(), u"run.txt"_s, kind);
    if (!made.skip.isEmpty())
        QSKIP(qPrintable(made.skip));
    QVERIFY(!made.path.isEmpty());
    // The state of the folder is recorded before and compared after, so the refused load must also
    // leave the special file as it was.
    const auto before = specialfiles::lookAll(dir.path());
    QCOMPARE(errorText([&] { load(made.path); }), u"Cannot open file "_s + made.path);
    QCOMPARE(specialfiles::lookAll(dir.path()), before);
}

void TestSplitFile::longLines_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("refused");
    const QByteArray header = "#\tS-time\n";
    const QByteArray row = "1\t00:05:00\t1000\n";
    const int limit = splitfile::kMaxLineLength;
    // The long line comes second, after the header, where longLines() looks for it. The row after
    // it shows that reading goes on past a line of exactly the limit.
    QTest::newRow("plain, at the limit") << header + QByteArray(limit, '\t') + "\n" + row << false;
    QTest::newRow("plain, one over") << header + QByteArray(limit + 1, '\t') + "\n" + row << true;
    QTest::newRow("plain, 20 MB of tabs") << header + QByteArray(20 << 20, '\t') << true;
    // With no line end after it, the length has to be checked at the end of the data as well as at
    // each break.
    QTest::newRow("plain, a long last line without a line end")
            << header + QByteArray(limit + 1, 'x') << true;
    QTest::newRow("RTF, one over")
            << doc("#\\par " + QByteArray(limit + 1, 'x') + "\\par ") << true;
    // The limit applies to characters of the finished line. Each tab takes five bytes as "\tab ",
    // so this line is five times the limit in the file and is still accepted.
    QTest::newRow("RTF, tabs at the limit")
            << doc("#\\par " + QByteArray(limit, '\t').replace("\t", "\\tab ") + "\\par ") << false;
}

void TestSplitFile::longLines()
{
    // No split row comes near the limit; a file with such a line is not a table, and laying
    // the line out in the table box would freeze the window.
    QFETCH(QByteArray, data);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"long.txt"_s);
    QVERIFY(writeAll(path, data));
    if (refused) {
        QCOMPARE(errorText([&] { load(path); }),
                 u"'%1' is not a split file: one of its lines is longer than %2 characters"_s.arg(
                         path, QString::number(splitfile::kMaxLineLength)));
        // The same file is loaded with the Danish texts, to show that the message comes from the
        // lookup passed in and that both placeholders are filled there too.
        QCOMPARE(errorText([&] { splitfile::load(path, i18n::lookupIn(i18n::Danish)); }),
                 u"'%1' er ikke en splitfil: en af dens linjer er længere end %2 tegn"_s.arg(
                         path, QString::number(splitfile::kMaxLineLength)));
    } else {
        const QStringList lines = load(path);
        // value() gives an empty string if the index is out of range, so a missing line shows as a
        // wrong size and not as a crash.
        QCOMPARE(lines.value(1).size(), splitfile::kMaxLineLength);
    }
}

void TestSplitFile::manyLines_data()
{
    QTest::addColumn<QByteArray>("data");
    // The lines the file opens as; 0 when it is refused.
    QTest::addColumn<int>("lines");
    // What it is refused for: more lines than a file may have, or lines that would cost the
    // window more memory than any table of the file's size.
    QTest::addColumn<bool>("forMemory");
    const int limit = int(splitfile::kMaxLines);
    // A million empty lines, 1 MB, took 230 MB and more than a second to open.
    QTest::newRow("plain, empty lines at the line limit") << QByteArray(limit, '\n') << 0 << true;
    QTest::newRow("plain, one over") << QByteArray(limit + 1, '\n') << 0 << false;
    QTest::newRow("plain, CRLF at the line limit")
            << QByteArray("\r\n").repeated(limit) << 0 << true;
    QTest::newRow("plain, CR alone, one over") << QByteArray(limit + 1, '\r') << 0 << false;
    QTest::newRow("plain, a last line without a line end, one over")
            << QByteArray(limit, '\n') + "x" << 0 << false;
    QTest::newRow("plain, rows of one cell at the line limit")
            << QByteArray("1\t\n").repeated(limit) << 0 << true;
    // Just under the byte limit: over thirty million lines.
    QTest::newRow("plain, 31 MiB of line ends") << QByteArray(31 << 20, '\n') << 0 << false;
    QTest::newRow("UTF-16, one over")
            << QByteArray("\xFF\xFE") + QByteArray("\n\0", 2).repeated(limit + 1) << 0 << false;
    QTest::newRow("RTF, paragraphs at the line limit")
            << doc("#" + QByteArray("\\par ").repeated(limit)) << 0 << true;
    QTest::newRow("RTF, one over, no line end in the bytes")
            << doc(QByteArray("\\line ").repeated(limit + 1)) << 0 << false;
    // What opens: empty lines up to what any file may cost, and a table of splits as long as
    // the byte limit lets it be, each row of it as short as a row is.
    QTest::newRow("plain, 200,000 empty lines") << QByteArray(200000, '\n') << 200000 << false;
    QTest::newRow("plain, 300,000 empty lines") << QByteArray(300000, '\n') << 0 << true;
    const QByteArray row = "1\t00:05:00\t1.00\t00:05:00\t0.20\t00:05:00\t1.00\t00:05:00\t0.20\n";
    const int rows = int(fileio::kMaxSplitFileSize / row.size()) - 1;
    QTest::newRow("plain, the longest table of the shortest rows")
            << QByteArray("#\tS-time\n") + row.repeated(rows) << rows + 1 << false;
}

void TestSplitFile::manyLines()
{
    // Each line costs the table box far more than its bytes: a file under the byte limit may
    // hold thirty million of them, which took minutes and gigabytes to open, and a million
    // empty lines in 1 MB took a second and 230 MB.
    QFETCH(QByteArray, data);
    QFETCH(int, lines);
    QFETCH(bool, forMemory);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"many.txt"_s);
    QVERIFY(writeAll(path, data));
    const qint64 size = data.size();
    data = QByteArray();
    if (lines > 0) {
        const QStringList opened = load(path);
        QCOMPARE(opened.size(), lines);
        QVERIFY(splitfile::memoryCost(opened) <= splitfile::maxMemoryCost(size));
    } else if (forMemory) {
        const QString error = errorText([&] { load(path); });
        const QRegularExpression english(
                u"^'(.*)' is not a split file: its (\\d+) lines would take (\\d+) MB to show, "
                "where a table of splits of its size takes at most (\\d+) MB$"_s);
        const QRegularExpressionMatch m = english.match(error);
        QVERIFY2(m.hasMatch(), qPrintable(error));
        QCOMPARE(m.captured(1), path);
        QVERIFY(m.captured(3).toLongLong() > m.captured(4).toLongLong());
        QCOMPARE(m.captured(4).toLongLong(), (splitfile::maxMemoryCost(size) + 999999) / 1000000);
        QVERIFY(errorText([&] { splitfile::load(path, i18n::lookupIn(i18n::Danish)); })
                        .startsWith(u"'%1' er ikke en splitfil: dens %2 linjer ville fylde "_s.arg(
                                path, m.captured(2))));
    } else {
        QCOMPARE(errorText([&] { load(path); }),
                 u"'%1' is not a split file: it has more than %2 lines"_s.arg(
                         path, QString::number(splitfile::kMaxLines)));
        QCOMPARE(errorText([&] { splitfile::load(path, i18n::lookupIn(i18n::Danish)); }),
                 u"'%1' er ikke en splitfil: den har mere end %2 linjer"_s.arg(
                         path, QString::number(splitfile::kMaxLines)));
    }
}

void TestSplitFile::lineLimitOfTheReaders_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("lines");
    QTest::newRow("plain, LF") << QByteArray("a\nb\nc\n") << 3;
    QTest::newRow("plain, no final line end") << QByteArray("a\nb\nc") << 3;
    // The breaks are CR, LF, CR LF and CR LF, which end a, b, c and an empty line.
    QTest::newRow("plain, CR, LF and CRLF") << QByteArray("a\rb\nc\r\n\r\n") << 4;
    QTest::newRow("plain, Windows-1252") << QByteArray("\xE6\n\xF8\n\xE5\n") << 3;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF\xC3\xA6\n\n\n") << 3;
    // The mark and six two-byte units make 14 bytes. The units are a, CR, LF, b, CR and c, and the
    // CR LF pair has to be recognised across units.
    QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF\0a\0\r\0\n\0b\0\r\0c", 14) << 3;
    QTest::newRow("RTF") << doc("a\\par b\\line c\\par ") << 3;
    QTest::newRow("RTF, text after the last paragraph") << doc("a\\par b\\par c") << 3;
}

void TestSplitFile::lineLimitOfTheReaders()
{
    // Every reader counts lines as it makes them: a file of exactly the limit opens, and one
    // line more is refused before the lines are made.
    QFETCH(QByteArray, data);
    QFETCH(int, lines);
    // The second argument replaces the default limit, so three or four lines test the same
    // boundary that manyLines() needs large files for. decode() signals it with an exception type;
    // the text with the path in it is checked through load().
    QCOMPARE(splitfile::decode(data, lines).size(), lines);
    QVERIFY_THROWS_EXCEPTION(splitfile::TooManyLines, splitfile::decode(data, lines - 1));
}

void TestSplitFile::emptyFile_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("RTF without a paragraph") << doc("");
}

void TestSplitFile::emptyFile()
{
    // Not even a header: taken in, it would leave a table whose first split sits where the
    // header belongs.
    QFETCH(QByteArray, data);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"empty.txt"_s);
    QVERIFY(writeAll(path, data));
    // decode() accepts both inputs and gives an empty list, as the "empty" and "no text" rows
    // above show. It is load() that refuses a file without lines.
    QCOMPARE(errorText([&] { load(path); }), u"Failed to Load Stream"_s);
}

void TestSplitFile::saveErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList table = englishTable(u'.');

    const QString noDir = dir.filePath(u"missing/run.txt"_s);
    // Saving must not create the missing folder on the way, which the next check confirms.
    QCOMPARE(errorText([&] { splitfile::save(noDir, table); }), u"Cannot create file "_s + noDir);
    QVERIFY(!QFileInfo::exists(dir.filePath(u"missing"_s)));

    // A folder where the file should be stays a folder.
    const QString folder = dir.filePath(u"folder.txt"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"folder.txt"_s));
    QCOMPARE(errorText([&] { splitfile::save(folder, table); }), u"Cannot create file "_s + folder);
    QVERIFY(QFileInfo(folder).isDir());

    QCOMPARE(errorText([&] { splitfile::save(u"/proc/self/no-such-dir/run.txt"_s, table); }),
             u"Cannot create file /proc/self/no-such-dir/run.txt"_s);
}

namespace {

constexpr uid_t kNobody = 65534;

// The user the in-place cases run as: "nobody" when the tests run as root (root may write in any
// folder), else the user running them.
uid_t unprivilegedUser()
{
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}

// Gives a file or folder made by the test to unprivilegedUser().
bool giveAway(const QString &path)
{
    // A group of -1 leaves the group unchanged. Without root the file already belongs to that
    // user, so the call changes nothing and succeeds.
    return ::chown(QFile::encodeName(path).constData(), unprivilegedUser(), gid_t(-1)) == 0;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Runs `body` as unprivilegedUser(), with `cache` as that user's cache folder (XDG_CACHE_HOME):
// in a child process when the tests run as root, in place otherwise. Gives what `body` gave, or
// "(child failed)".
QString asUnprivilegedUser(const QString &cache, const std::function<QString()> &body)
{
    // Without root, `body` runs in this very process, so the variable has to be changed here and
    // set again afterwards. The child further down changes its own copy of the environment, which
    // ends with it.
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    if (::geteuid() != 0) {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        const QString result = body();
        qputenv("XDG_CACHE_HOME", savedCache);
        return result;
    }
    // The child works on a copy of memory, so a string assigned there would never reach the
    // parent. The text comes back through this pipe.
    int channel[2];
    if (::pipe(channel) != 0)
        return u"(child failed)"_s;
    const pid_t child = ::fork();
    // This branch has to end in _exit(). If the child returned, it would go on with the rest of
    // the tests and run destructors, among them those that remove the temporary folders the parent
    // still uses.
    if (child == 0) {
        ::close(channel[0]);
        // The group has to change first: once setuid() has given up root, setgid() would no longer
        // be permitted.
        bool ok = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        if (ok) {
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
            const QByteArray text = body().toUtf8();
            ok = ::write(channel[1], text.constData(), size_t(text.size())) == text.size();
        }
        ::_exit(ok ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray text;
    char piece[4096];
    // Reads until read() gives 0, which happens when the last write end is closed. That is why the
    // parent closes its own end before this loop; otherwise it would wait for itself. A read
    // interrupted by a signal is tried again.
    for (ssize_t n; (n = ::read(channel[0], piece, sizeof piece)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(piece, n);
    }
    ::close(channel[0]);
    int status = 0;
    // The child is waited for after the pipe is drained, because a child with more text than the
    // pipe holds would block in write() and never exit. A failed fork gives -1, which the first
    // condition turns into the failure text.
    const bool ok = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
            && WEXITSTATUS(status) == 0;
    return ok ? QString::fromUtf8(text) : u"(child failed)"_s;
}

// A cache folder (XDG_CACHE_HOME) of the unprivileged user's own; root's 0700 temporary folder
// is opened to that user as far as needed.
struct UserCache
{
    UserCache() : path(dir.filePath(u"cache"_s))
    {
        ok = dir.isValid() && QDir(dir.path()).mkdir(u"cache"_s) && setMode(dir.path(), 0755)
                && giveAway(path);
    }
    // The copies of old content kept there, in the folder of the program's name, with their
    // records and anything else left there, by name.
    QString copiesFolder() const { return path + u"/tst_splitfile"_s; }
    QStringList copies() const
    {
        return QDir(copiesFolder())
                .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Has to be declared before `path`: members are initialised in the order of declaration, and
    // the initialiser of `path` calls dir.filePath().
    QTemporaryDir dir;
    QString path;
    bool ok = false;
};

// A folder the unprivileged user may not write in once lock() has run, made in `parent`.
struct LockedFolder
{
    // Makes the folder but leaves it writable, so that a test can put its files in before it calls
    // lock(). The result is kept in `ok`, which tests check because a constructor has no return
    // value.
    explicit LockedFolder(const QString &parent) : path(QDir(parent).filePath(u"locked"_s))
    {
        ok = cache.ok && setMode(parent, 0755) && QDir(parent).mkdir(u"locked"_s);
    }
    // Makes the folder writable again so that the temporary folder around it can be removed
    // without root. This works because a LockedFolder is declared after its parent folder and is
    // therefore destroyed first.
    ~LockedFolder() { setMode(path, 0755); }

    // Write permission is taken from the owner as well, since without root the owner is the very
    // user who must not write here.
    bool lock() const { return setMode(path, 0555); }
    QString filePath(const QString &name) const { return QDir(path).filePath(name); }

    QString path;
    UserCache cache;
    bool ok = false;
};

// Shows how a file was saved: written in place it keeps its inode, while a new file renamed over
// it has another one. Symbolic links are followed, and 0 means that stat() failed.
ino_t inodeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Fault injection for the in-place write: fsync(2) of the file with this inode fails with EIO,
// `times` times (-1: every time). This definition takes the place of the C library's for the
// whole test program; every other call goes on to the system as before.
struct FsyncFault
{
    // Inode numbers are unique within one file system only, so the device is needed to single out
    // a file.
    dev_t device = 0;
    ino_t inode = 0;
    // Zero switches the fault off. A forked child counts down in its own copy, so the parent's
    // value stays as it was.
    int times = 0;
} g_fsyncFault;

class FailFsync
{
public:
    // The file has to exist already, because its inode is looked up here. If stat() fails, the
    // fault stays off.
    FailFsync(const QString &path, int times)
    {
        struct stat st = {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            g_fsyncFault = {st.st_dev, st.st_ino, times};
    }
    // Clears the fault when the scope ends, also when a failed check returns early, so that it
    // can't reach into the next test.
    ~FailFsync() { g_fsyncFault = {}; }
    // Not copyable, because destroying a copy would switch the fault off while the original still
    // needs it.
    FailFsync(const FailFsync &) = delete;
    FailFsync &operator=(const FailFsync &) = delete;
};

} // namespace

namespace {

// A kill in the middle of a save in place, in a child process of its own: where it comes, for
// the file with this inode. Set only in the child, which the kill ends.
enum class KillPoint {
    None,
    WritingTheCopy, // half the first piece of the copy written
    BeforeTheFileChanges, // at the first write to the file, before a byte of it
    HalfTheFileWritten, // half the first write to the file done
    BeforeTheFileIsOnDisk, // the new content written, at its fsync
    OnDiskCopyNotRemoved, // the fsync of the new content done
};

struct KillAt
{
    KillPoint point = KillPoint::None;
    dev_t device = 0;
    ino_t inode = 0;
} g_killAt;

bool isFile(int fd, dev_t device, ino_t inode)
{
    struct stat st = {};
    return ::fstat(fd, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

[[noreturn]] void killed()
{
    ::kill(::getpid(), SIGKILL);
    ::_exit(99);
}

} // namespace

// Every write of the save in place goes through pwrite(2): this definition takes the place of
// the C library's for the whole test program, and goes on to the system as before unless a
// kill point is set.
extern "C" ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    if (g_killAt.point != KillPoint::None && size > 1) {
        const bool file = isFile(fd, g_killAt.device, g_killAt.inode);
        if (g_killAt.point == KillPoint::BeforeTheFileChanges && file)
            killed();
        if ((g_killAt.point == KillPoint::WritingTheCopy && !file)
            || (g_killAt.point == KillPoint::HalfTheFileWritten && file)) {
            ::syscall(SYS_pwrite64, fd, data, size / 2, offset);
            killed();
        }
    }
    return ::syscall(SYS_pwrite64, fd, data, size, offset);
}

extern "C" int fsync(int fd)
{
    struct stat st = {};
    if (g_fsyncFault.times != 0 && ::fstat(fd, &st) == 0 && st.st_dev == g_fsyncFault.device
        && st.st_ino == g_fsyncFault.inode) {
        if (g_fsyncFault.times > 0)
            --g_fsyncFault.times;
        errno = EIO;
        return -1;
    }
    const bool file =
            g_killAt.point != KillPoint::None && isFile(fd, g_killAt.device, g_killAt.inode);
    if (file && g_killAt.point == KillPoint::BeforeTheFileIsOnDisk)
        killed();
    const int result = int(::syscall(SYS_fsync, fd));
    if (file && g_killAt.point == KillPoint::OnDiskCopyNotRemoved)
        killed();
    return result;
}

void TestSplitFile::saveInAFolderThatMayNotBeWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList table = englishTable(u'.');
    // Declared after `dir`, so it unlocks the folder before `dir` removes it.
    LockedFolder folder(dir.path());
    QVERIFY(folder.ok);
    const QString writable = folder.filePath(u"run.txt"_s);
    const QString readOnly = folder.filePath(u"kept.txt"_s);
    // Both files are made, given away and given their modes while the folder is still open. After
    // lock(), creating them would fail without root.
    QVERIFY(writeAll(writable, "old"));
    QVERIFY(writeAll(readOnly, "old"));
    QVERIFY(giveAway(writable));
    QVERIFY(giveAway(readOnly));
    QVERIFY(setMode(readOnly, 0444));
    QVERIFY(folder.lock());

    // The writable file is written in place; the read-only one is refused and keeps its text.
    const QString result = asUnprivilegedUser(folder.cache.path, [&] {
        // Both saves run in one call and their texts are joined, because one string is what comes
        // back from the other user.
        return errorText([&] { splitfile::save(writable, table); }) + u" | "_s
                + errorText([&] { splitfile::save(readOnly, table); });
    });
    QCOMPARE(result, u"(no error) | Cannot create file "_s + readOnly);
    QCOMPARE(load(writable), table);
    QCOMPARE(readAll(readOnly), QByteArray("old"));
    // Nothing else was left in the folder.
    QCOMPARE(QDir(folder.path).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestSplitFile::failedWriteKeepsOldFile()
{
    // Writing fails part way: the file size limit stops it, for root as for anyone.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"run.txt"_s);
    const QByteArray old = splitfile::toRtf(englishTable(u','));
    QVERIFY(writeAll(path, old));

    // At 96 bytes a row, 20000 rows come to about 1.9 MB, far above the limit of 64 KiB set below.
    QStringList big;
    for (int i = 0; i < 20000; ++i)
        big << englishTable(u'.').at(1);

    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that save() can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The soft limit alone is lowered. The hard limit stays, so that the old value can be set
    // again without root.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The text is stored and checked later: a failed QCOMPARE returns from the function, and the
    // limit and signal handler would then stay changed for the tests that follow.
    const QString error = errorText([&] { splitfile::save(path, big); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(error, u"Failed to Save Stream"_s);
    QCOMPARE(readAll(path), old);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"run.txt"_s});
}

void TestSplitFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("leaveFree");
    // A few rows fit the write buffer, so the disk refuses them only when the file is closed.
    QTest::newRow("a few rows, disk full") << 3 << 0;
    QTest::newRow("120 rows, one page free") << 120 << 4096;
}

void TestSplitFile::fullDiskKeepsOldFile()
{
    QFETCH(int, rows);
    QFETCH(int, leaveFree);
    TmpfsMount disk(64 * 1024);
    // Where the small file system can't be mounted, the test is skipped with the reason given and
    // doesn't fail.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why() + u"; the full-disk save is not tried"_s));
    const QString path = disk.filePath(u"run.txt"_s);
    const QByteArray old = splitfile::toRtf(englishTable(u','));
    QVERIFY(writeAll(path, old));
    // Done after the old file is written, so that the old content is complete and the shortage
    // hits the save alone.
    QVERIFY(disk.fill(leaveFree));

    QStringList table = englishTable(u'.');
    // The table begins with a header and two rows and is filled up to the wanted number. With 120
    // rows of 96 bytes it needs about 11.5 kB, more than the one free page of 4096 bytes.
    while (table.size() < rows + 1)
        table << table.at(1);
    QCOMPARE(errorText([&] { splitfile::save(path, table); }), u"Failed to Save Stream"_s);
    QCOMPARE(readAll(path), old);
    // The old file and the filler are what was there before, so a temporary file left by the
    // failed save would show up as a third name.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList {u"filler"_s, u"run.txt"_s}));

    // With room again the same save goes through.
    QVERIFY(QFile::remove(disk.filePath(u"filler"_s)));
    splitfile::save(path, table);
    QCOMPARE(load(path), table);
}

void TestSplitFile::largeBinaryFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator rng(20240309);
    // Just under the largest size a split file may have, so the readers see all of it.
    QByteArray data(30 * 1024 * 1024, Qt::Uninitialized);
    // The size is a multiple of four, so filling whole 32-bit words leaves no byte of the
    // uninitialised array unset.
    rng.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    const QString plain = dir.filePath(u"binary.txt"_s);
    QVERIFY(writeAll(plain, data));
    // Among 30 MiB of random bytes about one in 256 is zero, so the plain-text reader is certain
    // to meet a NUL.
    QCOMPARE(errorText([&] { load(plain); }), u"Failed to Load Stream"_s);
    // The same behind an RTF signature, with no brace that could close the document early: the
    // RTF reader must turn it down, and then the plain-text reader too.
    data.replace('}', '{');
    // Seven bytes replace seven, so the size stays just under the limit.
    data.replace(0, 7, "{\\rtf1 ");
    const QString rtf = dir.filePath(u"binary.rtf"_s);
    QVERIFY(writeAll(rtf, data));
    QCOMPARE(errorText([&] { load(rtf); }), u"Failed to Load Stream"_s);
}

void TestSplitFile::saveRefusesWhatIsNotARegularFile_data()
{
    specialfiles::addKindRows();
}

void TestSplitFile::saveRefusesWhatIsNotARegularFile()
{
    // As root a rename would put a regular file where the device node or FIFO was, and opening a
    // FIFO to write waits for a reader for ever: refused before anything is opened, and nothing
    // in the folder changes.
    QFETCH(specialfiles::Kind, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const specialfiles::Made made = specialfiles::make(dir.path(), u"run.txt"_s, kind);
    if (!made.skip.isEmpty())
        QSKIP(qPrintable(made.skip));
    QVERIFY(!made.path.isEmpty());
    const QStringList before = specialfiles::lookAll(dir.path());
    QCOMPARE(errorText([&] { splitfile::save(made.path, englishTable(u'.')); }),
             u"Cannot create file "_s + made.path);
    // Comparing the whole folder catches both a special file that was replaced and a temporary
    // file left beside it.
    QCOMPARE(specialfiles::lookAll(dir.path()), before);
}

namespace {

// What the rename hook puts in the name's place, once, between the save's last look at the name
// and its rename: another process doing so, or an attacker who wants root to replace a node.
struct Swap
{
    QString folder;
    specialfiles::Kind kind = specialfiles::Kind::Fifo;
    bool regular = false; // a regular file of someone else's instead
    specialfiles::Made made;
    QString identity;
    int calls = 0;
} g_swap;

void swapTheName(const QString &file)
{
    if (g_swap.calls++ > 0)
        return;
    QFile::remove(file);
    if (g_swap.regular)
        g_swap.made =
                writeAll(file, "theirs") ? specialfiles::Made {file, {}} : specialfiles::Made {};
    else
        g_swap.made = specialfiles::make(g_swap.folder, QFileInfo(file).fileName(), g_swap.kind);
    g_swap.identity = specialfiles::identity(file);
}

class RenameHook
{
public:
    explicit RenameHook(fileio::BeforeRenameHook hook) : m_before(fileio::setBeforeRenameHook(hook))
    { }
    ~RenameHook() { fileio::setBeforeRenameHook(m_before); }
    RenameHook(const RenameHook &) = delete;
    RenameHook &operator=(const RenameHook &) = delete;

private:
    fileio::BeforeRenameHook m_before;
};

} // namespace

void TestSplitFile::nameSwappedBeforeTheRename_data()
{
    QTest::addColumn<specialfiles::Kind>("kind");
    QTest::addColumn<bool>("regular");
    QTest::addColumn<bool>("oldFile");
    for (const bool oldFile : {true, false}) {
        const char *where = oldFile ? "over the old file" : "where there was nothing";
        for (const specialfiles::Kind kind : specialfiles::allKinds())
            QTest::addRow("%s, %s", specialfiles::name(kind), where) << kind << false << oldFile;
        QTest::addRow("another regular file, %s", where)
                << specialfiles::Kind::Fifo << true << oldFile;
    }
}

void TestSplitFile::nameSwappedBeforeTheRename()
{
    // The name was looked at, then renamed over later: a FIFO or device node put there in
    // between was replaced by the save, as root too. What the name stands for at the rename
    // itself is what counts now; another regular file there is a save like any other.
    QFETCH(specialfiles::Kind, kind);
    QFETCH(bool, regular);
    QFETCH(bool, oldFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"run.txt"_s);
    if (oldFile)
        QVERIFY(writeAll(path, "old"));
    g_swap = {};
    g_swap.folder = dir.path();
    g_swap.kind = kind;
    g_swap.regular = regular;
    const QStringList table = englishTable(u'.');
    QString error;
    {
        const RenameHook hook(swapTheName);
        error = errorText([&] { splitfile::save(path, table); });
    }
    if (!g_swap.made.skip.isEmpty())
        QSKIP(qPrintable(g_swap.made.skip));
    QVERIFY(!g_swap.made.path.isEmpty());
    QCOMPARE(g_swap.calls, regular ? 2 - int(oldFile) : 1);
    if (regular) {
        QCOMPARE(error, u"(no error)"_s);
        QCOMPARE(load(path), table);
    } else {
        QCOMPARE(error, u"Cannot create file "_s + path);
        QCOMPARE(specialfiles::identity(path), g_swap.identity);
    }
    // No new file is left beside it.
    const QStringList entries = QDir(dir.path())
                                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        QVERIFY2(entry.startsWith(u"run.txt"_s), qPrintable(entry));
}

namespace {

// A folder nobody may change, root included, until it is dropped: writeFile then writes a file
// in it in place, as root too. Needs CAP_LINUX_IMMUTABLE and a file system with the flag.
class ImmutableFolder
{
public:
    explicit ImmutableFolder(const QString &path) : m_path(path) { m_set = setFlag(true); }
    ~ImmutableFolder()
    {
        if (m_set)
            setFlag(false);
    }
    ImmutableFolder(const ImmutableFolder &) = delete;
    ImmutableFolder &operator=(const ImmutableFolder &) = delete;
    bool isSet() const { return m_set; }

private:
    bool setFlag(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString m_path;
    bool m_set = false;
};

} // namespace

void TestSplitFile::saveKeepsOwnerAndGroup_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<uint>("mode");
    QTest::newRow("renamed into place") << false << uint(0640);
    QTest::newRow("renamed into place, read for all") << false << uint(0604);
    QTest::newRow("written in place") << true << uint(0640);
}

void TestSplitFile::saveKeepsOwnerAndGroup()
{
    // Saved by root, the user's run became root's, and with mode 0640 its owner could no longer
    // read it. The new file is given the old one's owner and group before it takes the name;
    // written in place, the file keeps its inode and with it its owner.
    QFETCH(bool, inPlace);
    QFETCH(uint, mode);
    if (::geteuid() != 0)
        QSKIP("only root may give a file to another user: not tried");
    constexpr uid_t kOwner = 4242;
    constexpr gid_t kGroup = 4343;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"run.txt"_s);
    QVERIFY(writeAll(path, "old"));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), kOwner, kGroup), 0);
    QVERIFY(setMode(path, mode));
    const ino_t inode = inodeOf(path);
    const QStringList table = englishTable(u'.');
    QString error;
    {
        std::unique_ptr<ImmutableFolder> frozen;
        if (inPlace) {
            frozen = std::make_unique<ImmutableFolder>(dir.path());
            if (!frozen->isSet())
                QSKIP("no immutable folder here: the in-place save as root is not tried");
        }
        error = errorText([&] { splitfile::save(path, table); });
    }
    QCOMPARE(error, u"(no error)"_s);
    QCOMPARE(load(path), table);
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_uid, kOwner);
    QCOMPARE(st.st_gid, kGroup);
    QCOMPARE(uint(st.st_mode & 07777), mode);
    // The way the save took.
    QCOMPARE(st.st_ino == inode, inPlace);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {u"run.txt"_s});
}

void TestSplitFile::saveThroughSymlink_data()
{
    QTest::addColumn<QString>("linkTarget");
    QTest::addColumn<bool>("folderLocked");
    // Links name their targets as given: relative to the link's folder, or not.
    QTest::newRow("relative link") << u"files/run.txt"_s << false;
    // The leading slash is a sign for saveThroughSymlink() to put the temporary folder's path in
    // front, which isn't known yet while the rows are made.
    QTest::newRow("absolute link") << u"/files/run.txt"_s << false;
    QTest::newRow("link to a link") << u"second"_s << false;
    QTest::newRow("target in a folder that may not be written") << u"files/run.txt"_s << true;
}

void TestSplitFile::saveThroughSymlink()
{
    // The file the link ends at is written, and the link stays a link.
    QFETCH(QString, linkTarget);
    QFETCH(bool, folderLocked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    UserCache cache;
    QVERIFY(cache.ok);
    QVERIFY(setMode(dir.path(), 0755));
    QVERIFY(QDir(dir.path()).mkdir(u"files"_s));
    const QString target = dir.filePath(u"files/run.txt"_s);
    QVERIFY(writeAll(target, "old"));
    QVERIFY(QFile::link(u"files/run.txt"_s, dir.filePath(u"second"_s)));
    const QString link = dir.filePath(u"link.txt"_s);
    QVERIFY(QFile::link(linkTarget.startsWith(u'/') ? dir.path() + linkTarget : linkTarget, link));
    QVERIFY(giveAway(target));
    // In the locked case the file has to be written in place. Otherwise the folder is given to the
    // saving user, who may then create a new file beside the old one.
    if (folderLocked)
        QVERIFY(setMode(dir.filePath(u"files"_s), 0555));
    else
        QVERIFY(giveAway(dir.filePath(u"files"_s)));
    const ino_t inode = inodeOf(target);
    const QStringList table = englishTable(u',');

    const QString result = asUnprivilegedUser(
            cache.path, [&] { return errorText([&] { splitfile::save(link, table); }); });
    // Comes before the checks, because a failed one returns at once and the folder could then not
    // be removed without root.
    setMode(dir.filePath(u"files"_s), 0755);
    QCOMPARE(result, u"(no error)"_s);
    QCOMPARE(load(target), table);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(dir.filePath(u"second"_s)).symLinkTarget(), target);
    // The inode is checked in the locked case alone. In a writable folder the save is free to
    // replace the file, and the inode may change.
    if (folderLocked)
        QCOMPARE(inodeOf(target), inode);
    QCOMPARE(QDir(dir.filePath(u"files"_s)).entryList(QDir::Files | QDir::Hidden),
             QStringList {u"run.txt"_s});
}

void TestSplitFile::saveInPlace_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<int>("rows");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<bool>("cacheWritable");
    // The number of fsync() calls on the saved file that fail: 0 for none, 1 for the first, -1 for
    // all of them.
    QTest::addColumn<int>("fsyncFailures");
    QTest::addColumn<int>("language"); // 0: none given
    // "" the save goes through; "create" and "save" the usual messages; "kept" the message that
    // names the copy of the old content.
    QTest::addColumn<QString>("outcome");

    const QByteArray small = "old";
    const QByteArray large(100000, 'x');
    // The file grows from 3 bytes to about 19 kB.
    QTest::newRow("longer than the old file")
            << small << 200 << uint(0644) << false << true << 0 << 0 << QString();
    // The new content is much shorter than the 100000 old bytes, so the rest has to be cut off
    // after writing.
    QTest::newRow("shorter than the old file")
            << large << 2 << uint(0644) << false << true << 0 << 0 << QString();
    QTest::newRow("empty old file")
            << QByteArray() << 2 << uint(0644) << false << true << 0 << 0 << QString();
    QTest::newRow("read-only file")
            << small << 2 << uint(0444) << false << true << 0 << 0 << u"create"_s;
    // The user could open this file for writing, but its old content can't be copied first. The
    // save is refused before the file is touched.
    QTest::newRow("write-only file: no copy can be read")
            << small << 2 << uint(0200) << false << true << 0 << 0 << u"create"_s;
    QTest::newRow("FIFO") << QByteArray() << 2 << uint(0666) << true << true << 0 << 0
                          << u"create"_s;
    // The file itself is writable, but without a place for the copy it is left as it is.
    QTest::newRow("no cache folder for the copy")
            << large << 2 << uint(0644) << false << false << 0 << 0 << u"save"_s;
    // The first flush fails and the old content is written back. The second flush succeeds, so the
    // copy is no longer needed and the usual message is given.
    QTest::newRow("flush fails, old content put back")
            << large << 2 << uint(0644) << false << true << 1 << 0 << u"save"_s;
    // The flush after putting the old content back fails as well, so the copy in the cache is kept
    // and the message names it. The copy is another file with its own inode, which the fault
    // doesn't touch.
    QTest::newRow("flush and putting back fail")
            << large << 200 << uint(0644) << false << true << -1 << 0 << u"kept"_s;
    QTest::newRow("flush and putting back fail, English")
            << small << 2 << uint(0644) << false << true << -1 << int(i18n::English) << u"kept"_s;
    QTest::newRow("flush and putting back fail, Danish")
            << small << 2 << uint(0644) << false << true << -1 << int(i18n::Danish) << u"kept"_s;
}

void TestSplitFile::saveInPlace()
{
    // A file the user may write in a folder they may not: no new file can be made beside it, so
    // it is written in place, and the old content is never lost on the way.
    QFETCH(QByteArray, old);
    QFETCH(int, rows);
    QFETCH(uint, mode);
    QFETCH(bool, fifo);
    QFETCH(bool, cacheWritable);
    QFETCH(int, fsyncFailures);
    QFETCH(int, language);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LockedFolder folder(dir.path());
    QVERIFY(folder.ok);
    const QString path = folder.filePath(u"run.txt"_s);
    if (fifo)
        QVERIFY(!specialfiles::fifo(path).path.isEmpty());
    else
        QVERIFY(writeAll(path, old));
    QVERIFY(giveAway(path));
    QVERIFY(setMode(path, mode));
    QVERIFY(folder.lock());
    if (!cacheWritable)
        QVERIFY(setMode(folder.cache.path, 0555));
    const ino_t inode = inodeOf(path);
    const QString before = specialfiles::look(path);

    QStringList table = englishTable(u'.');
    while (table.size() < rows + 1)
        table << table.at(1);
    const i18n::StringLookup lookup = language ? i18n::lookupIn(language) : i18n::StringLookup();
    QString result;
    {
        const FailFsync fault(path, fsyncFailures);
        result = asUnprivilegedUser(folder.cache.path, [&] {
            return errorText([&] { splitfile::save(path, table, {}, lookup); });
        });
    }
    const QString after = specialfiles::look(path);
    setMode(path, 0644);
    setMode(folder.cache.path, 0755);

    QCOMPARE(inodeOf(path), inode);
    QCOMPARE(QDir(folder.path)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                | QDir::NoDotAndDotDot),
             QStringList {u"run.txt"_s});
    if (outcome.isEmpty()) {
        QCOMPARE(result, u"(no error)"_s);
        QCOMPARE(readAll(path), splitfile::toRtf(table));
        QCOMPARE(folder.cache.copies(), QStringList());
    } else if (outcome == u"kept") {
        // The copy stays with its record, for the next start to offer, and the message says
        // where.
        const QStringList kept = folder.cache.copies();
        QCOMPARE(kept.size(), 2);
        QVERIFY(kept.at(0).endsWith(u".copy"_s));
        QCOMPARE(kept.at(1), kept.at(0).chopped(5) + u".record"_s);
        const QString copy = folder.cache.copiesFolder() + u'/' + kept.at(0);
        QCOMPARE(readAll(copy), old);
        QVERIFY(copy.contains(u"run.txt"_s));
        const QString text = i18n::lookupIn(language ? language : int(i18n::English))(u"IDS_250"_s);
        QVERIFY(!text.isEmpty());
        QCOMPARE(result, text.arg(path, copy));
    } else {
        QCOMPARE(result,
                 outcome == u"create" ? u"Cannot create file "_s + path
                                      : u"Failed to Save Stream"_s);
        if (fifo)
            QCOMPARE(after, before);
        else
            QCOMPARE(readAll(path), old);
        QCOMPARE(folder.cache.copies(), QStringList());
    }
}

void TestSplitFile::fullDiskInPlaceKeepsOldFile_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("leaveFree");
    // The old file takes one page; the new ones need more.
    QTest::newRow("120 rows, disk full") << 120 << 0;
    QTest::newRow("200 rows, one page free") << 200 << 4096;
}

void TestSplitFile::fullDiskInPlaceKeepsOldFile()
{
    // Written in place, a save that truncated first would leave a fragment of the old file on a
    // full disk: the space is reserved before a byte is changed.
    QFETCH(int, rows);
    QFETCH(int, leaveFree);
    TmpfsMount disk(256 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why() + u"; the full-disk save is not tried"_s));
    // The file lies on the small disk, but the LockedFolder's cache is in a temporary folder of
    // its own, so the copy of the old content doesn't compete for the space being tested.
    LockedFolder folder(disk.path());
    QVERIFY(folder.ok);
    const QString path = folder.filePath(u"run.txt"_s);
    const QByteArray old = splitfile::toRtf(englishTable(u','));
    QVERIFY(writeAll(path, old));
    QVERIFY(giveAway(path));
    QVERIFY(folder.lock());
    // Filled last, so that the old file and the folders are complete. Even with one page free, 200
    // rows of 96 bytes, about 19 kB, don't fit in that page and the one the old file already has.
    QVERIFY(disk.fill(leaveFree));

    QStringList table = englishTable(u'.');
    while (table.size() < rows + 1)
        table << table.at(1);
    // Kept as a function because the same save runs twice, first on the full disk and then with
    // room.
    const auto save = [&] {
        return asUnprivilegedUser(folder.cache.path,
                                  [&] { return errorText([&] { splitfile::save(path, table); }); });
    };
    QCOMPARE(save(), u"Failed to Save Stream"_s);
    QCOMPARE(readAll(path), old);
    QCOMPARE(folder.cache.copies(), QStringList());

    // With room again the same save goes through, in place.
    const ino_t inode = inodeOf(path);
    QVERIFY(QFile::remove(disk.filePath(u"filler"_s)));
    QCOMPARE(save(), u"(no error)"_s);
    QCOMPARE(load(path), table);
    // An unchanged inode shows that the second save also wrote into the old file.
    QCOMPARE(inodeOf(path), inode);
}

namespace {

// Runs `body` in a child process of its own as unprivilegedUser(), with `cache` as that user's
// cache folder; true when a kill ended the child, as a kill point does.
bool killedInChild(const QString &cache, const std::function<void()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        body();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status)
            && WTERMSIG(status) == SIGKILL;
}

// What the next start finds, as that user: the files whose saves were cut off, one a line.
QString cutOffTargets(const QString &cache)
{
    return asUnprivilegedUser(cache, [] {
        QStringList targets;
        for (const keptcopies::Kept &kept : keptcopies::cutOffSaves())
            targets.append(kept.target);
        return targets.join(u'\n');
    });
}

QByteArray pattern(qsizetype size, char first)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(first + i % 23);
    return data;
}

} // namespace

Q_DECLARE_METATYPE(KillPoint)

void TestSplitFile::killedInPlaceSave_data()
{
    QTest::addColumn<KillPoint>("point");
    QTest::addColumn<int>("newSize");
    // What the file holds after the kill: "old", "new", "mixed" (neither, nor the old content
    // with the new size's room reserved after it, "reserved").
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("offered");
    QTest::newRow("while the copy is written")
            << KillPoint::WritingTheCopy << 100000 << "old" << false;
    QTest::newRow("before the file changes, shorter")
            << KillPoint::BeforeTheFileChanges << 100 << "old" << false;
    // The room reserved for the longer content already changed the file: zeros after its end.
    QTest::newRow("before the file changes, longer")
            << KillPoint::BeforeTheFileChanges << 100000 << "reserved" << true;
    QTest::newRow("half the new content written")
            << KillPoint::HalfTheFileWritten << 100000 << "mixed" << true;
    QTest::newRow("half of a shorter content written")
            << KillPoint::HalfTheFileWritten << 3000 << "mixed" << true;
    QTest::newRow("new content written, not yet on disk")
            << KillPoint::BeforeTheFileIsOnDisk << 100000 << "new" << false;
    QTest::newRow("on disk, the copy not yet removed")
            << KillPoint::OnDiskCopyNotRemoved << 100000 << "new" << false;
}

void TestSplitFile::killedInPlaceSave()
{
    // A save in place killed part way, in a process of its own; then the next start looks at
    // what it left: a save that completed or changed nothing leaves nothing behind and is not
    // mentioned, one cut off is offered back, and restoring it gives the old content again.
    QFETCH(KillPoint, point);
    QFETCH(int, newSize);
    QFETCH(QString, file);
    QFETCH(bool, offered);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LockedFolder folder(dir.path());
    QVERIFY(folder.ok);
    const QString path = folder.filePath(u"run.txt"_s);
    const QByteArray old = pattern(4000, 'a');
    const QByteArray data = pattern(newSize, 'A');
    QVERIFY(writeAll(path, old));
    QVERIFY(giveAway(path));
    QVERIFY(folder.lock());
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);

    QVERIFY(killedInChild(folder.cache.path, [&] {
        g_killAt = {point, st.st_dev, st.st_ino};
        fileio::writeFile(path, data);
    }));
    const QByteArray after = readAll(path);
    if (file == u"old")
        QCOMPARE(after, old);
    else if (file == u"new")
        QCOMPARE(after, data);
    else if (file == u"reserved")
        QCOMPARE(after, old + QByteArray(newSize - old.size(), '\0'));
    else
        QVERIFY(after != old && after != data && after.startsWith(data.left(newSize / 2)));

    QCOMPARE(cutOffTargets(folder.cache.path), offered ? path : QString());
    const QStringList left = folder.cache.copies();
    if (!offered) {
        QCOMPARE(left, QStringList());
        return;
    }
    QCOMPARE(left.size(), 2);
    QCOMPARE(readAll(folder.cache.copiesFolder() + u'/' + left.at(0)), old);
    // Offered again at the next start, until the user chooses.
    QCOMPARE(cutOffTargets(folder.cache.path), path);
    const QString restored = asUnprivilegedUser(folder.cache.path, [] {
        const QList<keptcopies::Kept> all = keptcopies::cutOffSaves();
        return all.size() == 1 ? errorText([&] { keptcopies::restore(all.front()); })
                               : u"not one"_s;
    });
    QCOMPARE(restored, u"(no error)"_s);
    QCOMPARE(readAll(path), old);
    QCOMPARE(folder.cache.copies(), QStringList());
    QCOMPARE(QDir(folder.path).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList {u"run.txt"_s});
}

namespace {

// One save's files in a cache folder of the test's own, made as a start after a crash may find
// them.
struct CachedSave
{
    QString folder;
    QString stem;
    QString copy() const { return folder + u'/' + stem + u".copy"_s; }
    QString record() const { return folder + u'/' + stem + u".record"_s; }
};

} // namespace

void TestSplitFile::keptCopiesAtTheNextStart_data()
{
    // What is in the cache folder (a few words, read below), whether the start offers it, and
    // what is left there after it looked.
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("left");
    const QString copy = u"run.txt.AbC123.copy"_s;
    const QString record = u"run.txt.AbC123.record"_s;
    QTest::newRow("cut off") << "file mixed" << true << QStringList {copy, record};
    QTest::newRow("completed") << "file new" << false << QStringList();
    QTest::newRow("never changed") << "file old" << false << QStringList();
    QTest::newRow("the file is gone") << "no file" << true << QStringList {copy, record};
    QTest::newRow("the file is a FIFO now") << "file fifo" << true << QStringList {copy, record};
    QTest::newRow("a record and no copy") << "file mixed, no copy" << false << QStringList();
    QTest::newRow("a copy and no record") << "file mixed, no record" << false << QStringList();
    QTest::newRow("a record never finished") << "file mixed, part" << false << QStringList();
    QTest::newRow("a record that is no record")
            << "file mixed, garbage record" << false << QStringList {copy, record};
    QTest::newRow("a record that is a FIFO")
            << "file mixed, fifo record" << false << QStringList {copy, record};
    QTest::newRow("a copy of another size than recorded")
            << "file mixed, short copy" << false << QStringList {copy, record};
    QTest::newRow("a copy that is a symlink")
            << "file mixed, linked copy" << false << QStringList {copy, record};
    QTest::newRow("a relative file in the record")
            << "file mixed, relative" << false << QStringList {copy, record};
    QTest::newRow("what is not ours")
            << "file mixed, strangers" << true
            << QStringList {u"notes"_s, copy, record, u"run.txt.XyZ789"_s};
}

void TestSplitFile::keptCopiesAtTheNextStart()
{
    QFETCH(QString, made);
    QFETCH(bool, offered);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(u"cache"_s)));
    const auto restoreCache = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", savedCache); });
    const CachedSave save {keptcopies::folder(), u"run.txt.AbC123"_s};
    QVERIFY(save.folder.startsWith(dir.path()));
    QVERIFY(QDir().mkpath(save.folder));

    const QString target = dir.filePath(u"run.txt"_s);
    const QByteArray old = pattern(4000, 'a');
    const QByteArray data = pattern(9000, 'A');
    if (made.startsWith(u"file mixed"))
        QVERIFY(writeAll(target, data.left(4500) + old));
    else if (made == u"file new")
        QVERIFY(writeAll(target, data));
    else if (made == u"file old")
        QVERIFY(writeAll(target, old));
    else if (made == u"file fifo")
        QVERIFY(!specialfiles::fifo(target).path.isEmpty());

    keptcopies::Record record {target, old.size(), data.size(), keptcopies::digest(data)};
    if (made.endsWith(u"relative"))
        record.target = u"run.txt"_s;
    if (!made.endsWith(u"no copy"))
        QVERIFY(made.endsWith(u"linked copy")
                        ? QFile::link(target, save.copy())
                        : writeAll(save.copy(), made.endsWith(u"short copy") ? old.left(10) : old));
    if (made.endsWith(u"part"))
        QVERIFY(writeAll(save.folder + u'/' + save.stem + u".part"_s,
                         keptcopies::recordText(record).left(20)));
    else if (made.endsWith(u"garbage record"))
        QVERIFY(writeAll(save.record(), "stridemark kept copy 1\ntarget /etc\n"));
    else if (made.endsWith(u"fifo record"))
        QVERIFY(!specialfiles::fifo(save.record()).path.isEmpty());
    else if (!made.endsWith(u"no record"))
        QVERIFY(writeAll(save.record(), keptcopies::recordText(record)));
    if (made.endsWith(u"strangers")) {
        // A copy as an older version kept it, without a record, and a file of someone else's.
        QVERIFY(writeAll(save.folder + u"/run.txt.XyZ789"_s, old));
        QVERIFY(writeAll(save.folder + u"/notes"_s, "mine"));
    }
    // Never read here: a FIFO would wait for a writer.
    const QByteArray fileBefore = made == u"file fifo" ? QByteArray() : readAll(target);

    const QList<keptcopies::Kept> found = keptcopies::cutOffSaves();
    QCOMPARE(found.size(), offered ? 1 : 0);
    if (offered) {
        QCOMPARE(found.front().target, target);
        QCOMPARE(found.front().copy, save.copy());
    }
    QCOMPARE(QDir(save.folder)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                        | QDir::NoDotAndDotDot,
                                QDir::Name),
             left);
    // Looking changes no file.
    if (made != u"file fifo")
        QCOMPARE(readAll(target), fileBefore);
}

void TestSplitFile::keptCopiesWhileASaveGoesOn()
{
    // While a save in place holds the folder, its copy is not a cut-off save's: a start at that
    // moment neither offers nor removes anything.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(u"cache"_s)));
    const auto restoreCache = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", savedCache); });
    const CachedSave save {keptcopies::folder(), u"run.txt.AbC123"_s};
    QVERIFY(QDir().mkpath(save.folder));
    const QString target = dir.filePath(u"run.txt"_s);
    QVERIFY(writeAll(target, "half new"));
    QVERIFY(writeAll(save.copy(), "old"));
    QVERIFY(writeAll(save.record(),
                     keptcopies::recordText({target, 3, 3, keptcopies::digest("new")})));
    QVERIFY(writeAll(save.folder + u"/run.txt.XyZ789.copy"_s, "a copy being made"));
    {
        const keptcopies::SaveLock saving;
        QCOMPARE(keptcopies::cutOffSaves().size(), 0);
        QCOMPARE(QDir(save.folder).entryList(QDir::Files).size(), 3);
    }
    QCOMPARE(keptcopies::cutOffSaves().size(), 1);
    QCOMPARE(QDir(save.folder).entryList(QDir::Files).size(), 2);
}

void TestSplitFile::keptCopyChoices_data()
{
    QTest::addColumn<QString>("choice");
    // What the file holds afterwards ("old": the copy's content) and what is left in the cache
    // folder.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("restore") << "restore"
                             << "old" << QStringList();
    QTest::newRow("keep") << "keep"
                          << "mixed" << QStringList {u"run.txt.AbC123.copy"_s};
    QTest::newRow("delete") << "delete"
                            << "mixed" << QStringList();
    QTest::newRow("restore onto a FIFO")
            << "restore fifo"
            << "fifo" << QStringList {u"run.txt.AbC123.copy"_s, u"run.txt.AbC123.record"_s};
}

void TestSplitFile::keptCopyChoices()
{
    // What each answer does; none of them is asked about again at the next start, except a
    // restore that could not be done.
    QFETCH(QString, choice);
    QFETCH(QString, file);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(u"cache"_s)));
    const auto restoreCache = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", savedCache); });
    const CachedSave save {keptcopies::folder(), u"run.txt.AbC123"_s};
    QVERIFY(QDir().mkpath(save.folder));
    const QString target = dir.filePath(u"run.txt"_s);
    const QByteArray mixed = "new new old";
    if (choice.endsWith(u"fifo"))
        QVERIFY(!specialfiles::fifo(target).path.isEmpty());
    else
        QVERIFY(writeAll(target, mixed));
    QVERIFY(writeAll(save.copy(), "old old old"));
    QVERIFY(writeAll(save.record(),
                     keptcopies::recordText({target, 11, 11, keptcopies::digest("new new new")})));
    const QList<keptcopies::Kept> found = keptcopies::cutOffSaves();
    QCOMPARE(found.size(), 1);

    QString error = u"(no error)"_s;
    if (choice.startsWith(u"restore"))
        error = errorText([&] { keptcopies::restore(found.front()); });
    else if (choice == u"keep")
        keptcopies::keep(found.front());
    else
        keptcopies::remove(found.front());
    QCOMPARE(error, choice.endsWith(u"fifo") ? u"Cannot create file "_s + target : u"(no error)"_s);
    if (file == u"old")
        QCOMPARE(readAll(target), QByteArray("old old old"));
    else if (file == u"mixed")
        QCOMPARE(readAll(target), mixed);
    else
        QVERIFY(QFileInfo(target).isFile() == false);
    QCOMPARE(QDir(save.folder).entryList(QDir::Files, QDir::Name), left);
    QCOMPARE(keptcopies::cutOffSaves().size(), choice.endsWith(u"fifo") ? 1 : 0);
}

void TestSplitFile::keptCopyRecord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    const QByteArray digest = keptcopies::digest("new");
    const auto text = [&](const QByteArray &target, const QByteArray &sizes,
                          const QByteArray &hex) {
        return "stridemark kept copy 1\ntarget " + target + '\n' + sizes + "new-sha256 " + hex
                + '\n';
    };
    const QByteArray sizes = "old-size 3\nnew-size 3\n";
    QTest::newRow("as written") << text("/runs/run.txt", sizes, digest) << true;
    QTest::newRow("escapes in the name") << text("/runs/my%20run%0A%25.txt", sizes, digest) << true;
    QTest::newRow("another header")
            << QByteArray(text("/r", sizes, digest)).replace("copy 1", "copy 2") << false;
    QTest::newRow("no line end at the end") << text("/r", sizes, digest).chopped(1) << false;
    QTest::newRow("a line more") << text("/r", sizes, digest) + "more\n" << false;
    QTest::newRow("a relative name") << text("runs/run.txt", sizes, digest) << false;
    QTest::newRow("a NUL in the name") << text("/runs/a%00b", sizes, digest) << false;
    QTest::newRow("a name that is not UTF-8") << text("/runs/a%FFb", sizes, digest) << false;
    QTest::newRow("a negative size") << text("/r", "old-size -3\nnew-size 3\n", digest) << false;
    QTest::newRow("a size too large")
            << text("/r", "old-size 3\nnew-size 99999999999999999999\n", digest) << false;
    QTest::newRow("a size that is no number")
            << text("/r", "old-size 3x\nnew-size 3\n", digest) << false;
    QTest::newRow("sizes swapped") << text("/r", "new-size 3\nold-size 3\n", digest) << false;
    QTest::newRow("a short digest") << text("/r", sizes, digest.left(63)) << false;
    QTest::newRow("a digest in capitals") << text("/r", sizes, digest.toUpper()) << false;
}

void TestSplitFile::keptCopyRecord()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    const std::optional<keptcopies::Record> record = keptcopies::parseRecord(text);
    QCOMPARE(record.has_value(), valid);
    if (valid)
        QCOMPARE(keptcopies::recordText(*record), text);
    // And every name, whatever it holds, is written so that it reads back.
    const keptcopies::Record odd {u"/runs/a b\n%\tø\\\"x.txt"_s, 0, 12, keptcopies::digest("x")};
    const std::optional<keptcopies::Record> back =
            keptcopies::parseRecord(keptcopies::recordText(odd));
    QVERIFY(back);
    QCOMPARE(back->target, odd.target);
    QCOMPARE(back->oldSize, odd.oldSize);
    QCOMPARE(back->newSize, odd.newSize);
    QCOMPARE(back->newDigest, odd.newDigest);
}

// Starts a QCoreApplication, so the tests need no display. Its name defaults to that of the
// executable, which the folder name in UserCache::copiesFolder() depends on.
QTEST_GUILESS_MAIN(TestSplitFile)
#include "tst_splitfile.moc"
