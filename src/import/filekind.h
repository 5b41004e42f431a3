#pragma once

#include <QByteArrayView>
#include <QString>

// What a file handed to the program from outside (the command line, the file manager, a drop)
// holds, told by its first bytes and never by its name: a watch file starts with the FIT file
// header or is XML (TCX and GPX); anything else is taken for a split file, whose readers then
// say what is wrong with it.
namespace filekind {

enum class Kind { SplitFile, WatchFile };

// The bytes at the start of a file that tell the kinds apart.
constexpr qsizetype kSniffBytes = 64;

Kind ofStart(QByteArrayView start);

// The kind of the file at path. A file that cannot be read counts as a split file, so the
// error the user sees is Open's.
Kind ofFile(const QString &path);

} // namespace filekind
