#pragma once

#include "i18n/lookup.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QUrl;

// A file's name as the system holds it, bytes, beside the QString every file call of the
// program takes. Qt reads a name's bytes as UTF-8 and writes the QString back as UTF-8, so a
// name that is not valid UTF-8 comes back as other bytes: it would open another file, or none,
// and a message would name a file that is not there. Such a name is told apart here, before
// anything is opened by it.
namespace localname {

// The name the bytes stand for, when a QString carries them there and back unchanged; nullopt
// for bytes that are not UTF-8 and for a NUL byte, which would cut the name short.
std::optional<QString> fromBytes(const QByteArray &bytes);

// The bytes of the path a file: address names, its percent escapes undone (file://host/path
// gives //host/path); nullopt when the address is not a local file.
std::optional<QByteArray> localFileBytes(const QUrl &url);

// The name for the user to read: what is UTF-8 as it is, every other byte as \xHH and a
// backslash doubled, so that the text stands for these bytes and no others.
QString shown(const QByteArray &bytes);

// "The name of the file %1 cannot be read…" with the name shown(), in the language of `lookup`.
QString unreadableMessage(const QByteArray &bytes, const i18n::StringLookup &lookup);

} // namespace localname
