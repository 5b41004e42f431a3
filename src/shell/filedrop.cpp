#include "shell/filedrop.h"

#include "shell/localname.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

// The name's bytes of the one local file a drag carries. The address keeps them escaped, also
// those that are not UTF-8, which QUrl::toLocalFile() would replace.
std::optional<QByteArray> oneLocalFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1)
        return std::nullopt;
    return localname::localFileBytes(urls.front());
}

} // namespace

FileDrop::FileDrop(QWidget &window, std::function<void(const QString &)> open)
    : FileDrop(window, std::move(open), nullptr)
{ }

FileDrop::FileDrop(QWidget &window, std::function<void(const QString &)> open,
                   std::function<void(const QByteArray &)> unreadable)
    : QObject(&window), m_window(window), m_open(std::move(open)),
      m_unreadable(std::move(unreadable))
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget *child : window.findChildren<QWidget *>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

std::optional<QString> FileDrop::droppedFile(const QMimeData *data)
{
    const std::optional<QByteArray> bytes = oneLocalFile(data);
    return bytes ? localname::fromBytes(*bytes) : std::nullopt;
}

std::optional<QByteArray> FileDrop::unreadableFile(const QMimeData *data)
{
    const std::optional<QByteArray> bytes = oneLocalFile(data);
    if (!bytes || localname::fromBytes(*bytes))
        return std::nullopt;
    return bytes;
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (droppedFile(drag->mimeData()) || (m_unreadable && unreadableFile(drag->mimeData()))) {
            drag->acceptProposedAction();
            return true;
        }
        // Not as text into a field either.
        if (unreadableFile(drag->mimeData())) {
            drag->ignore();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (const std::optional<QString> file = droppedFile(drop->mimeData())) {
            drop->acceptProposedAction();
            QTimer::singleShot(0, &m_window, [open = m_open, path = *file] { open(path); });
            return true;
        }
        if (const std::optional<QByteArray> name = unreadableFile(drop->mimeData())) {
            if (!m_unreadable) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            QTimer::singleShot(0, &m_window,
                               [unreadable = m_unreadable, bytes = *name] { unreadable(bytes); });
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
