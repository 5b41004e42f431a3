#pragma once

#include "i18n/propertyaccess.h"

#include <QHash>
#include <QPointer>

#include <vector>

class QObject;

namespace i18n {

// Binds the tables' component and property names to the Qt properties of the objects under a
// root object (the root included), found by object name. Which Qt property stands for a design
// property depends on the object's class, as the rules given say; a list property is a Qt
// property of type QStringList. A name that finds no object, no rule or no such Qt property is
// skipped.
class ObjectProperties final : public PropertyAccess
{
public:
    // Objects of class className (or a subclass) hold design property `property` in the Qt
    // property `qtProperty`. Rules are tried in order; the first that fits wins.
    struct Rule
    {
        const char *className;
        const char *property;
        const char *qtProperty;
    };
    ObjectProperties(QObject &root, std::vector<Rule> rules);

    std::optional<QString> text(const QString &component, const QString &property) override;
    void setText(const QString &component, const QString &property, const QString &value) override;
    std::optional<QStringList> lines(const QString &component, const QString &property) override;
    void setLines(const QString &component, const QString &property,
                  const QStringList &lines) override;

private:
    QObject *find(const QString &name) const;
    // The Qt property of `object` bound to `property`, or null.
    const char *qtProperty(const QObject &object, const QString &property) const;

    QObject &m_root;
    std::vector<Rule> m_rules;
    // The objects under the root by name, in findChild's order, gathered in one walk when first
    // needed: a table names every object several times over.
    mutable QHash<QString, QPointer<QObject>> m_byName;
    mutable bool m_indexed = false;
};

} // namespace i18n
