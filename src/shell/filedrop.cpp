/*
 * Takes file drops for a whole window through an event filter, which sees a drag before the widget
 * under it does. The same droppedFile() test decides on enter, move and drop; what it refuses goes
 * on to the widget's own handling.
 */
#include "shell/filedrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

FileDrop::FileDrop(QWidget &window, std::function<void(const QString &)> open)
    : QObject(&window), m_window(window), m_open(std::move(open))
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget *child : window.findChildren<QWidget *>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

std::optional<QString> FileDrop::droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    return urls.front().toLocalFile();
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!droppedFile(drag->mimeData()))
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const std::optional<QString> file = droppedFile(drop->mimeData());
        if (!file)
            break;
        drop->acceptProposedAction();
        // Holds copies of the handler and the path, as the event is gone when this runs; with the
        // window as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, &m_window, [open = m_open, path = *file] { open(path); });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
