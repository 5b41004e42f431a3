#pragma once

#include "i18n/lookup.h"

#include <QString>
#include <QStringList>

// Watches plugged in: many show their files as a folder, GARMIN/Activity, either as a USB mass
// storage volume the desktop mounts or as an MTP device that gvfs mounts under the user's
// runtime folder (mtp:host=…/<storage>/GARMIN/Activity).
namespace watchfinder {

// The environment variable whose folders, separated by colons, replace the usual roots (for
// tests, and for watches mounted where nothing else looks).
constexpr char kRootsVariable[] = "STRIDEMARK_WATCH_ROOTS";

// The folders watches are looked for in: /media/USER, /run/media/USER, /mnt and
// $XDG_RUNTIME_DIR/gvfs (where the runtime folder is known), or those of kRootsVariable when
// it is set and not empty.
QStringList roots();
// The usual roots for the user and runtime folder given.
QStringList defaultRoots(const QString &user, const QString &runtimeDir);

// The activity folders under the roots, each once, in the order found: a folder GARMIN holding
// a folder Activity (either name in any case) at a root itself, in a folder in it (a mounted
// volume) or one level further (an MTP device and its storage). Under a root named "gvfs" only
// the MTP devices (mtp:host=…) are looked in: its other mounts may be network shares, slow to
// list or gone. Folders that cannot be listed are passed over.
QStringList activityFolders(const QStringList &roots);

// The watch files in the folders (names ending in .fit, .tcx or .gpx, in any case), whatever
// kind of file they are: one that is no regular file is listed all the same, and refused when
// read. Sorted by name within each folder.
QStringList activityFiles(const QStringList &folders);

// "No watch found" and where it looked, in the lookup's language.
QString noWatchText(const QStringList &roots, const i18n::StringLookup &lookup);

} // namespace watchfinder
