#include "objectproperties.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

namespace i18n {

namespace {

bool isA(const QMetaObject *meta, const char *className)
{
    for (; meta; meta = meta->superClass())
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    return false;
}

} // namespace

ObjectProperties::ObjectProperties(QObject &root, std::vector<Rule> rules)
    : m_root(root), m_rules(std::move(rules))
{ }

QObject *ObjectProperties::find(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    if (m_root.objectName() == name)
        return &m_root;
    return m_root.findChild<QObject *>(name);
}

const char *ObjectProperties::qtProperty(const QObject &object, const QString &property) const
{
    const QMetaObject *meta = object.metaObject();
    for (const Rule &rule : m_rules) {
        if (property == QLatin1String(rule.property) && isA(meta, rule.className))
            return meta->indexOfProperty(rule.qtProperty) >= 0 ? rule.qtProperty : nullptr;
    }
    return nullptr;
}

std::optional<QString> ObjectProperties::text(const QString &component, const QString &property)
{
    const QObject *object = find(component);
    const char *name = object ? qtProperty(*object, property) : nullptr;
    if (!name)
        return std::nullopt;
    return object->property(name).toString();
}

void ObjectProperties::setText(const QString &component, const QString &property,
                               const QString &value)
{
    QObject *object = find(component);
    if (const char *name = object ? qtProperty(*object, property) : nullptr)
        object->setProperty(name, value);
}

std::optional<QStringList> ObjectProperties::lines(const QString &component,
                                                   const QString &property)
{
    const QObject *object = find(component);
    const char *name = object ? qtProperty(*object, property) : nullptr;
    if (!name)
        return std::nullopt;
    return object->property(name).toStringList();
}

void ObjectProperties::setLines(const QString &component, const QString &property,
                                const QStringList &lines)
{
    QObject *object = find(component);
    if (const char *name = object ? qtProperty(*object, property) : nullptr)
        object->setProperty(name, lines);
}

} // namespace i18n
