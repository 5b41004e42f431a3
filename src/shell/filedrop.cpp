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
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // Drag enter and move events are drop events too.
    auto *drop = static_cast<QDropEvent *>(event);
    const std::optional<QByteArray> bytes = oneLocalFile(drop->mimeData());
    if (!bytes)
        return QObject::eventFilter(watched, event);
    // The one local file is the window's, its name readable or not: not text for a field.
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        if (const std::optional<QString> file = localname::fromBytes(*bytes))
            QTimer::singleShot(0, &m_window, [open = m_open, path = *file] { open(path); });
        else
            QTimer::singleShot(0, &m_window,
                               [unreadable = m_unreadable, name = *bytes] { unreadable(name); });
    }
    return true;
}
