#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

// A file dropped anywhere on a window is handed to the window's open command, also where a
// child would otherwise take the drop as text (an entry field, the table box). Only a drag of
// one local file is taken; other drags go on to the widgets as before. The open runs once the
// drop is over, so the program that dragged is not held up by the questions or messages it
// may show. A file whose name is not valid UTF-8 is never opened by another name: it goes to
// `unreadable`, which says so.
class FileDrop final : public QObject
{
    Q_OBJECT

public:
    // Watches `window` and every widget in it that takes drops, as they are now.
    FileDrop(QWidget &window, std::function<void(const QString &)> open,
             std::function<void(const QByteArray &)> unreadable);

    // The file a drag carries, when it carries exactly one local file and its name can be read.
    static std::optional<QString> droppedFile(const QMimeData *data);
    // The name's bytes, when a drag carries exactly one local file and its name cannot be read.
    static std::optional<QByteArray> unreadableFile(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    std::function<void(const QString &)> m_open;
    std::function<void(const QByteArray &)> m_unreadable;
};
