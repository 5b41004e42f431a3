#pragma once

#include "i18n/lookup.h"
#include "import/activitysummary.h"
#include "split/regionalsettings.h"

#include <QDialog>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QThread;
class QTreeView;
class WatchActivityModel;

// "Import from watch…": the activities on the watches plugged in, newest first, to choose one
// to import. The activity folders are listed and each file's summary read in a thread of its
// own (the files of an MTP watch come slowly), and the rows arrive in batches while the list
// stays usable; a file that cannot be read is listed greyed with its reason. Enter, a
// double-click or OK chooses the activity in the list (the newest until another is picked);
// Escape or Cancel chooses none. Everything comes in through the constructor; the window runs
// it through the platform's runModal and imports chosenPath() afterwards.
class WatchActivities final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WatchActivities)

public:
    // The activity folders (watchfinder::activityFolders); texts in the lookup's language,
    // distances in unitsPerKm and the regional settings.
    WatchActivities(const QStringList &activityFolders, const RegionalSettings &rs,
                    i18n::StringLookup lookup, double unitsPerKm, QWidget *parent = nullptr);
    ~WatchActivities() override;

    // The file of the activity chosen by the OK (or Enter, or double-click) that closed the
    // dialog; empty until then.
    QString chosenPath() const { return m_chosen; }
    // True once every file has been read and listed.
    bool isListed() const { return m_listed; }

    // Chooses the current activity, if it can be read; else the dialog stays open.
    void accept() override;
    void done(int result) override;

    QTreeView *WatchActivityList = nullptr;
    QLabel *WatchStatus = nullptr;
    QDialogButtonBox *WatchButtons = nullptr;

signals:
    // Every file has been read and listed.
    void listed();

private:
    QString text(const char *id) const;
    void read(const QStringList &folders);
    void filesFound(int count);
    void takeBatch(const std::vector<activitysummary::Summary> &batch, bool last);
    void showProgress();
    void chooseNewest();
    void currentChanged();

    const RegionalSettings &m_rs;
    i18n::StringLookup m_lookup;
    WatchActivityModel *m_model = nullptr;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop {false};
    int m_total = -1; // files found, -1 until the folders are listed
    int m_read = 0;
    bool m_listed = false;
    bool m_userChose = false;
    bool m_choosing = false;
    QString m_chosen;
};
