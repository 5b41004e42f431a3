/*
 * Turns the argument list into a Request holding Qt options from a short table, at most one file
 * name, or else a text to print or an error. One pass sorts the arguments and stops at the first
 * bad option; the file count, help and version are settled after it, and only then is the file
 * name resolved. File names stay bytes until that last step, so one that is not UTF-8 is kept as
 * it was given.
 */
#include "shell/commandline.h"

#include "i18n/stringids.h"

#include "buildinfo.h"
#include "shell/localname.h"

#include <QDir>
#include <QLocale>
#include <QUrl>
#include <cerrno>
#include <unistd.h>

namespace {

const QLatin1String kProgram("stridemark");

// What a Qt option's value may hold: a plain name, never options of the platform plugin
// ("offscreen:configfile=…") or anything that starts like an option.
enum class ValueKind { Name, Display };

struct QtOption
{
    // Held without its dash, since parse strips one or two before looking it up.
    const char *name;
    bool takesValue;
    ValueKind kind;
};

// The whole list of what reaches Qt: an option without a row here is refused by parse. The kind is
// read only where a value is taken, so for "reverse" it has no effect.
const QtOption kQtOptions[] = {
        {"platform", true, ValueKind::Name},
        {"display", true, ValueKind::Display},
        {"style", true, ValueKind::Name},
        {"reverse", false, ValueKind::Name},
};

const QtOption *qtOption(const QByteArray &name)
{
    for (const QtOption &option : kQtOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Only ASCII letters, digits and "-", "_", "." pass, with ":" and "/" added for a display. So ":0"
// is a valid display but not a valid name, and "offscreen:configfile=x" fails as a platform at its
// colon.
bool validValue(const QByteArray &value, ValueKind kind)
{
    if (value.isEmpty() || value.startsWith('-'))
        return false;
    for (const char c : value) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        // An X display: host:display.screen, or a socket's path.
        const bool display = kind == ValueKind::Display && (c == ':' || c == '/');
        if (!plain && !display)
            return false;
    }
    return true;
}

// The ids of the command line's texts, in one place.
struct Texts
{
    explicit Texts(const i18n::StringLookup &lookup)
        : m_lookup(lookup ? lookup : i18n::lookupIn(i18n::English))
    { }
    QString operator()(const char *id) const { return m_lookup(QLatin1String(id)); }
    static constexpr const char *Usage = ids::IDS_700, *Description = ids::IDS_701,
                                *Options = ids::IDS_702, *Help = ids::IDS_703,
                                *Version = ids::IDS_704, *Platform = ids::IDS_705,
                                *Display = ids::IDS_706, *Style = ids::IDS_707,
                                *Reverse = ids::IDS_708, *EndOfOptions = ids::IDS_709,
                                *Arguments = ids::IDS_710, *File = ids::IDS_711,
                                *UnknownOption = ids::IDS_712, *MissingValue = ids::IDS_713,
                                *OneFile = ids::IDS_714, *InvalidValue = ids::IDS_715,
                                *NameValue = ids::IDS_717, *DisplayValue = ids::IDS_718,
                                *StyleValue = ids::IDS_719, *FileName = ids::IDS_720;

private:
    i18n::StringLookup m_lookup;
};

// The name of the file given, made absolute by its bytes: the working folder's name may not be
// UTF-8 either.
QByteArray absoluteBytes(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    // The buffer doubles from 4096 bytes for as long as getcwd reports it too small; 2 MiB is the
    // last size tried. After any other error, or that last try, the path is returned as it was
    // given.
    QByteArray folder(4096, '\0');
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        if (errno != ERANGE || folder.size() > (1 << 20))
            return path;
        folder.resize(folder.size() * 2);
    }
    // getcwd ends its text with a null byte; the rest of the buffer has to go before a name is
    // appended.
    folder.truncate(qsizetype(qstrlen(folder.constData())));
    // In the root folder the name already ends in a slash: "/" and "a.txt" give "/a.txt", not
    // "//a.txt".
    return folder + (folder.endsWith('/') ? "" : "/") + path;
}

void setFile(commandline::Request &request, const QByteArray &given)
{
    QByteArray path = given;
    // A launcher may hand over a file: URL in place of a path. Its escapes may stand for bytes
    // that are not UTF-8, and such bytes may stand in it unescaped: escaped first, they are
    // read back as they were.
    if (given.startsWith("file:")) {
        // "%" itself is left alone, so escapes already present survive: "a%20b" stays as it is,
        // while a raw byte E9 becomes "%e9" and a tab "%09", padded to two digits.
        QByteArray escaped;
        for (const char c : given) {
            if (uchar(c) > ' ' && uchar(c) < 0x7f)
                escaped.append(c);
            else
                escaped.append('%').append(QByteArray::number(uchar(c), 16).rightJustified(2, '0'));
        }
        // When the URL gives no local name, path keeps the text as given and is treated below like
        // any other file name.
        const QUrl url = QUrl::fromEncoded(escaped);
        if (const std::optional<QByteArray> local = localname::localFileBytes(url))
            path = *local;
    }
    // Exactly one of file and unreadableFile is set from here. Only a readable name is cleaned:
    // "/home/a/../b.txt" becomes "/home/b.txt", while the other keeps its bytes.
    const QByteArray absolute = absoluteBytes(path);
    if (const std::optional<QString> name = localname::fromBytes(absolute))
        request.file = QDir::cleanPath(*name);
    else
        request.unreadableFile = absolute;
}

} // namespace

namespace commandline {

// An error wins over help, and help over version, wherever they stand: "--help -bogus" reports the
// unknown option, and two files with "--help" report the files.
Request parse(const QList<QByteArray> &arguments, const i18n::StringLookup &lookup)
{
    const Texts texts(lookup);
    Request request;
    // Qt expects the program's name first, so the list gets one even when no arguments came in.
    request.qtArguments.append(arguments.isEmpty() ? QByteArray(kProgram.data())
                                                   : arguments.front());
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    QList<QByteArray> files;
    // The request is started afresh, so Qt options gathered before the mistake are dropped and
    // only the error is set.
    const auto fail = [&request](const QString &error) {
        request = Request();
        request.error = error;
        return request;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments.at(i);
        // Only the first "--" is a marker; a second one is taken as a file name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" counts as a file name, and so does anything after "--", which is how a file
        // called "-x" can be opened.
        if (optionsEnded || !argument.startsWith('-') || argument == "-") {
            files.append(argument);
            continue;
        }
        if (argument == "-h" || argument == "--help" || argument == "--help-all") {
            help = true;
            continue;
        }
        if (argument == "-v" || argument == "--version") {
            version = true;
            continue;
        }
        // Qt takes its options with one dash or two; a value follows, or comes after "=".
        const QByteArray body = argument.mid(argument.startsWith("--") ? 2 : 1);
        // Split at the first "=": "--style=fusion" gives the name "style" and the value "fusion".
        const qsizetype equals = body.indexOf('=');
        const QByteArray name = equals < 0 ? body : body.left(equals);
        const QtOption *option = qtOption(name);
        // An option without a value refuses one as well: "-reverse=1" is reported as unknown.
        if (!option || (!option->takesValue && equals >= 0))
            return fail(texts(Texts::UnknownOption).arg(QString::fromUtf8(body)));
        // Handed on in one form, whatever was typed: "--style=fusion" becomes the two arguments
        // "-style" and "fusion".
        request.qtArguments.append('-' + name);
        if (!option->takesValue)
            continue;
        QByteArray value;
        if (equals >= 0) {
            // "-style=" gives an empty value here, which validValue then refuses, so it is
            // reported as invalid and not as missing.
            value = body.mid(equals + 1);
        } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith('-')) {
            // The index moves past the value, or the next turn of the loop would take it for a
            // file. A following argument that starts with a dash is not used as the value.
            value = arguments.at(++i);
        } else {
            return fail(texts(Texts::MissingValue).arg(QString::fromUtf8(argument)));
        }
        if (!validValue(value, option->kind))
            return fail(texts(Texts::InvalidValue)
                                .arg(QString::fromUtf8('-' + name), localname::shown(value)));
        request.qtArguments.append(value);
    }
    if (files.size() > 1)
        return fail(texts(Texts::OneFile).arg(files.size()));
    if (help) {
        // Qt arguments and files are dropped, so the request carries only the text to print.
        request = Request();
        request.output = helpText(lookup);
        return request;
    }
    if (version) {
        request = Request();
        request.output = buildinfo::nameAndVersion() + QLatin1Char('\n');
        return request;
    }
    if (!files.isEmpty())
        setFile(request, files.front());
    return request;
}

Request parse(const QStringList &arguments, const i18n::StringLookup &lookup)
{
    QList<QByteArray> bytes;
    bytes.reserve(arguments.size());
    for (const QString &argument : arguments)
        bytes.append(argument.toUtf8());
    return parse(bytes, lookup);
}

QString helpText(const i18n::StringLookup &lookup)
{
    const Texts texts(lookup);
    const QList<std::pair<QString, const char *>> options = {
            {QStringLiteral("-h, --help"), Texts::Help},
            {QStringLiteral("-v, --version"), Texts::Version},
            {QStringLiteral("-platform ") + texts(Texts::NameValue), Texts::Platform},
            {QStringLiteral("-display ") + texts(Texts::DisplayValue), Texts::Display},
            {QStringLiteral("-style ") + texts(Texts::StyleValue), Texts::Style},
            {QStringLiteral("-reverse"), Texts::Reverse},
            {QStringLiteral("--"), Texts::EndOfOptions},
    };
    const qsizetype width = 22;
    const auto line = [width](const QString &left, const QString &right) {
        // Two blanks, the left part padded to 20 and one more blank put the explanation in column
        // 24. A left part longer than 20 is not cut; it pushes its explanation to the right.
        return QStringLiteral("  ") + left.leftJustified(width - 2) + QLatin1Char(' ') + right
                + QLatin1Char('\n');
    };
    QString text = texts(Texts::Usage).arg(kProgram) + QLatin1Char('\n') + texts(Texts::Description)
            + QStringLiteral("\n\n") + texts(Texts::Options) + QLatin1Char('\n');
    for (const auto &[left, id] : options)
        text += line(left, texts(id));
    text += QLatin1Char('\n') + texts(Texts::Arguments) + QLatin1Char('\n')
            + line(texts(Texts::FileName), texts(Texts::File));
    return text;
}

i18n::StringLookup systemLookup()
{
    return i18n::lookupIn(QLocale::system().language() == QLocale::Danish ? i18n::Danish
                                                                          : i18n::English);
}

} // namespace commandline
