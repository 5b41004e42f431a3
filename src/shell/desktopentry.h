#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The desktop's menu entries (.desktop files) as far as the launcher needs them: the Exec line
// of an entry and the program and arguments it stands for. QtCore only, so the fuzzers reach it.
namespace desktopentry {

// The Exec value of a desktop file's [Desktop Entry] group, its string escapes undone (\s, \t
// and \\; \n and \r, which have no place in a command line, read as blanks), the escapes of the
// quoting rules left for commandArguments. nullopt when the group has no Exec key; an empty Exec
// key gives an empty text, which starts nothing.
std::optional<QString> execLine(const QString &desktopFileText);

// The program and its arguments that open `url` by an Exec line, as the Desktop Entry rules
// give them. Arguments are separated by blanks; one in double quotes may hold blanks and has
// \" \` \$ \\ escaped. A field code for the address (%u %U %f %F) is replaced by `url` in
// place, also inside an unquoted argument (--url=%u), the address always one argument whatever it
// holds; "%%" is a per cent sign; %i %c %k and the deprecated codes are removed (an argument
// that was only such a code goes). With no code for the address, it follows as the last
// argument. nullopt when the line cannot start a program: empty, a program that is missing or
// comes from a field code, a quote left open, an unknown field code, a field code other than
// "%%" inside double quotes (which the rules forbid), or more than one address.
std::optional<QStringList> commandArguments(const QString &execLine, const QString &url);

} // namespace desktopentry
