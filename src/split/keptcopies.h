#pragma once

#include "i18n/lookup.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The copies of old content that a save written in place keeps in the cache folder (fileio),
// and the record beside each: the file it is the old content of, and the size and digest of
// what the save was to write. A save that completes removes both; a save cut off (killed, the
// machine gone) leaves them, and a later start tells from the file itself whether the save had
// in fact completed, had not yet changed anything, or was cut off part way. Only the last is
// the user's to decide.
//
// In the folder, for each save: "<name>.XXXXXX.copy", the old content, on disk before the
// record is written; "<name>.XXXXXX.record", written whole or not at all (by way of a ".part"
// renamed), before the file is changed. A copy without its record belongs to a save that had
// changed nothing yet or had completed; anything else in the folder is not ours and is left
// alone.
namespace keptcopies {

struct Record
{
    QString target; // the file written in place, absolute
    qint64 oldSize = 0; // the copy's size
    qint64 newSize = 0; // what the save was to write: its size and SHA-256
    QByteArray newDigest;
};

QByteArray recordText(const Record &record);
// nullopt for anything that is not a record as recordText() writes it.
std::optional<Record> parseRecord(const QByteArray &text);
// SHA-256, as a record holds it.
QByteArray digest(const QByteArray &data);

// The user's cache folder for the program, where the copies are kept.
QString folder();

// Held by a save in place from before its copy is made until the copy is gone again, on the
// folder itself (flock, given up when the process ends however it ends): the folder is not
// looked through while any save holds it.
class SaveLock
{
public:
    SaveLock();
    ~SaveLock();
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;

private:
    int m_fd = -1;
};

// For the save: the record of `copy` (a "….copy" in folder()), written whole and on disk;
// false when it could not be.
bool writeRecord(const QString &copy, const Record &record);
// Removes a copy and its record, the record first.
void discard(const QString &copy);

// A copy whose save was cut off.
struct Kept
{
    QString target;
    QString copy;
};

// The copies kept by saves that were cut off, in the order of their names. On the way, what a
// save that completed or never changed its file left behind is removed without a word. Nothing
// at all while another running copy of the program is saving in place.
QList<Kept> cutOffSaves();
// Puts the copy's content back into its file, through fileio::writeFile, then removes the copy
// and its record. Throws UserError (the file written as any save writes it) and then keeps
// both.
void restore(const Kept &kept, const i18n::StringLookup &lookup = {});
// Leaves the copy where it is, for the user; its record goes, so it is not offered again.
void keep(const Kept &kept);
// Removes the copy and its record.
void remove(const Kept &kept);

} // namespace keptcopies
