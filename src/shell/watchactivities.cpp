#include "shell/watchactivities.h"

#include "i18n/stringids.h"
#include "import/watchfinder.h"
#include "report/reportformats.h"
#include "shell/watchactivitymodel.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The dialog's own texts.
constexpr const char *kTitle = ids::IDS_606;
constexpr const char *kReading = ids::IDS_612; // "Reading %1 of %2 files…"
constexpr const char *kActivities = ids::IDS_613; // "Activities: %1"
constexpr const char *kNoActivities = ids::IDS_614;

// The rows go to the list in batches: at most this many files, or what was read in this long,
// so the first rows show at once and 500 files cost the list a dozen updates, not 500.
constexpr std::size_t kBatchFiles = 64;
constexpr qint64 kBatchMilliseconds = 50;

} // namespace

WatchActivities::WatchActivities(const QStringList &activityFolders, const RegionalSettings &rs,
                                 i18n::StringLookup lookup, double unitsPerKm, QWidget *parent)
    : QDialog(parent), m_rs(rs), m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("WatchActivities"));
    setWindowTitle(text(kTitle));

    m_model = new WatchActivityModel(m_rs, m_lookup, unitsPerKm, this);
    WatchActivityList = new QTreeView(this);
    WatchActivityList->setObjectName(QStringLiteral("WatchActivityList"));
    WatchActivityList->setModel(m_model);
    WatchActivityList->setRootIsDecorated(false);
    WatchActivityList->setItemsExpandable(false);
    WatchActivityList->setUniformRowHeights(true);
    WatchActivityList->setAllColumnsShowFocus(true);
    WatchActivityList->setSelectionMode(QAbstractItemView::SingleSelection);
    WatchActivityList->setSelectionBehavior(QAbstractItemView::SelectRows);
    WatchActivityList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The start column is as wide as a date and time of this locale; the reason of a file that
    // cannot be read stands in it and runs over the row.
    const QString sample = reportformats::shortDate(QDate(2024, 12, 28), m_rs) + QLatin1Char(' ')
            + reportformats::longTime(QTime(23, 58, 58), m_rs);
    WatchActivityList->header()->resizeSection(
            WatchActivityModel::StartColumn,
            WatchActivityList->fontMetrics().horizontalAdvance(sample) + 24);

    WatchStatus = new QLabel(this);
    WatchStatus->setObjectName(QStringLiteral("WatchStatus"));

    WatchButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    WatchButtons->setObjectName(QStringLiteral("WatchButtons"));
    QPushButton *ok = WatchButtons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setEnabled(false);
    connect(WatchButtons, &QDialogButtonBox::accepted, this, &WatchActivities::accept);
    connect(WatchButtons, &QDialogButtonBox::rejected, this, &WatchActivities::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WatchActivityList, 1);
    layout->addWidget(WatchStatus);
    layout->addWidget(WatchButtons);
    resize(720, 440);

    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                for (int row = first; row <= last; ++row)
                    if (!m_model->summary(row).readable())
                        WatchActivityList->setFirstColumnSpanned(row, QModelIndex(), true);
            });
    // Enter reaches the dialog's default button, OK; a double-click chooses the row clicked.
    connect(WatchActivityList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) {
                if (index.flags() & Qt::ItemIsEnabled) {
                    WatchActivityList->setCurrentIndex(index);
                    accept();
                }
            });
    connect(WatchActivityList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &WatchActivities::currentChanged);

    showProgress();
    m_thread.reset(QThread::create([this, activityFolders] { read(activityFolders); }));
    m_thread->start();
}

WatchActivities::~WatchActivities()
{
    // The reading ends after the file at hand; what it posted is dropped with the dialog.
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

QString WatchActivities::text(const char *id) const
{
    return m_lookup(QString::fromLatin1(id));
}

// In the reading thread: lists the folders, then reads each file's summary, and hands the
// summaries to the dialog's thread in batches.
void WatchActivities::read(const QStringList &folders)
{
    const QStringList files = watchfinder::activityFiles(folders);
    if (m_stop)
        return;
    QMetaObject::invokeMethod(
            this, [this, count = int(files.size())] { filesFound(count); }, Qt::QueuedConnection);
    std::vector<activitysummary::Summary> batch;
    QElapsedTimer since;
    since.start();
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (m_stop)
            return;
        batch.push_back(activitysummary::read(files[i], m_lookup));
        const bool last = i + 1 == files.size();
        if (last || batch.size() >= kBatchFiles || since.elapsed() >= kBatchMilliseconds) {
            QMetaObject::invokeMethod(
                    this, [this, batch, last] { takeBatch(batch, last); }, Qt::QueuedConnection);
            batch.clear();
            since.restart();
        }
    }
    if (files.isEmpty())
        QMetaObject::invokeMethod(
                this, [this] { takeBatch({}, true); }, Qt::QueuedConnection);
}

void WatchActivities::filesFound(int count)
{
    m_total = count;
    showProgress();
}

void WatchActivities::takeBatch(const std::vector<activitysummary::Summary> &batch, bool last)
{
    // A batch posted before the dialog closed changes nothing any more.
    if (m_stop)
        return;
    const bool first = m_read == 0;
    m_read += int(batch.size());
    m_model->add(batch);
    if (!m_userChose)
        chooseNewest();
    if (first || last) {
        for (int column = WatchActivityModel::SportColumn;
             column < WatchActivityModel::kColumnCount; ++column)
            WatchActivityList->resizeColumnToContents(column);
    }
    if (last) {
        m_listed = true;
        showProgress();
        emit listed();
        return;
    }
    showProgress();
}

void WatchActivities::showProgress()
{
    if (!m_listed) {
        WatchStatus->setText(m_total < 0 ? QString() : text(kReading).arg(m_read).arg(m_total));
        return;
    }
    int readable = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        readable += m_model->summary(row).readable();
    WatchStatus->setText(m_model->rowCount() == 0 ? text(kNoActivities)
                                                  : text(kActivities).arg(readable));
}

void WatchActivities::chooseNewest()
{
    if (m_model->rowCount() == 0 || !m_model->summary(0).readable())
        return;
    m_choosing = true;
    WatchActivityList->setCurrentIndex(m_model->index(0, 0));
    m_choosing = false;
}

void WatchActivities::currentChanged()
{
    if (!m_choosing)
        m_userChose = true;
    const QModelIndex current = WatchActivityList->currentIndex();
    WatchButtons->button(QDialogButtonBox::Ok)
            ->setEnabled(current.isValid() && m_model->summary(current.row()).readable());
}

void WatchActivities::accept()
{
    const QModelIndex current = WatchActivityList->currentIndex();
    if (!current.isValid() || !m_model->summary(current.row()).readable())
        return;
    m_chosen = m_model->summary(current.row()).path;
    QDialog::accept();
}

void WatchActivities::done(int result)
{
    // Nothing more is read for a dialog that is closing.
    m_stop = true;
    QDialog::done(result);
}
