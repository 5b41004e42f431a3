#include "filedialog.h"

FileDialog::FileDialog(const QString &name, const QString &filter, const QString &defaultExt,
                       QObject *parent)
    : QObject(parent), m_filter(filter), m_defaultExt(defaultExt)
{
    setObjectName(name);
}

QStringList FileDialog::qtFilters() const
{
    const QStringList parts = m_filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'),
                                                                   QLatin1Char(' '));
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
