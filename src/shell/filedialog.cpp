/*
 * Keeps a file dialog's settings and its last chosen name, and leaves the showing to Platform.
 * execute() picks the platform call by kind and hands it a request built afresh, so a changed
 * filter or name takes effect at the next run.
 */
#include "shell/filedialog.h"

FileDialog::FileDialog(Kind kind, const QString &name, const QString &filter,
                       const QString &defaultExt, QObject *parent)
    : QObject(parent), m_kind(kind), m_filter(filter), m_defaultExt(defaultExt)
{
    setObjectName(name);
}

std::optional<QString> FileDialog::execute(Platform &platform, QWidget *parent)
{
    std::optional<QString> name;
    switch (m_kind) {
    case Kind::Open:
        name = platform.openFileName(parent, request());
        break;
    case Kind::Save:
        name = platform.saveFileName(parent, request());
        break;
    case Kind::SavePicture:
        name = platform.savePictureFileName(parent, request());
        break;
    }
    // Cancelling leaves the earlier name in place, to be offered again.
    if (name)
        m_fileName = *name;
    return name;
}

QStringList FileDialog::qtFilters() const
{
    const QStringList parts = m_filter.split(QLatin1Char('|'));
    QStringList filters;
    // Reads the parts in pairs; a last description without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        // Qt separates patterns by blanks: "*.jpg;*.jpeg" becomes "*.jpg *.jpeg".
        const QString patterns =
                QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters.append(description);
        else
            filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

Platform::FileRequest FileDialog::request() const
{
    return {qtFilters(), m_defaultExt, m_fileName};
}
