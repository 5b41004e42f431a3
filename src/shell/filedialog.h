#pragma once

#include "shell/platform.h"

#include <QObject>
#include <optional>

// One of the window's file dialogs as a named component: its filter (in the "Description|
// pattern|Description|pattern" form the window's design and translation tables use), its
// default extension and the name chosen last, offered again the next time.
class FileDialog final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Filter READ filter WRITE setFilter)

public:
    // Which of the platform's file dialogs this one runs.
    enum class Kind { Open, Save, SavePicture };

    FileDialog(Kind kind, const QString &name, const QString &filter, const QString &defaultExt,
               QObject *parent);

    // Runs the dialog through the platform and remembers the name chosen; nullopt when
    // cancelled.
    std::optional<QString> execute(Platform &platform, QWidget *parent);

    QString filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }
    QString defaultExt() const { return m_defaultExt; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // "Textfiles|*.txt|All|*.*" gives "Textfiles (*.txt)" and "All (*.*)"; a description that
    // already names its pattern ("Bitmaps (*.bmp)") is kept as it is.
    QStringList qtFilters() const;
    Platform::FileRequest request() const;

private:
    Kind m_kind;
    QString m_filter;
    QString m_defaultExt;
    QString m_fileName;
};
