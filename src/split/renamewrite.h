#pragma once

#include <QByteArray>
#include <QString>

// The rename path of fileio::writeFile: a new file beside the old one, renamed into its place
// only when written whole, all of it relative to the folder's descriptor, so the folder cannot
// be swapped under the save and the name is looked at once more at the moment of the rename.
namespace fileio {

// Writes `data` as `file` (a regular file, or nothing yet, when writeFile looked): the new file
// gets the old one's mode, and its owner and group where the user may give them (root may), and
// reaches the disk before it takes the name. A name that has become anything but a regular file
// by the time of the rename keeps what it is. Throws UserError "Cannot create file %s" (`path`)
// or "Failed to Save Stream".
void writeAndRename(const QString &path, const QString &file, const QByteArray &data);

// For tests only: called after the last look at the name and just before the rename that puts
// the new file in its place, with the name, so a test can change what the name stands for in
// between. Gives the hook set before; nullptr sets none.
using BeforeRenameHook = void (*)(const QString &file);
BeforeRenameHook setBeforeRenameHook(BeforeRenameHook hook);

} // namespace fileio
