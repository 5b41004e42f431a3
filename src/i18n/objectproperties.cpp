/*
 * Gives named access to the texts and string lists of live Qt objects. Each accessor resolves the
 * component with find(), then the property with qtProperty(), and touches the object only when
 * both succeed. The name index is shared by all calls and its hits are checked again on use, so
 * objects may come and go in between.
 */
#include "i18n/objectproperties.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

namespace i18n {

namespace {

// Compares names as the meta-object spells them, namespace included; walking up the superclasses
// lets a rule for a base class fit its subclasses.
bool isA(const QMetaObject *meta, const char *className)
{
    for (; meta; meta = meta->superClass())
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    return false;
}

// A parent's own children before their children, as findChild looks, so the first object of a
// name kept is the one findChild gives.
void indexChildren(const QObject &parent, QHash<QString, QPointer<QObject>> &byName)
{
    for (QObject *child : parent.children()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !byName.contains(name))
            byName.insert(name, child);
    }
    for (const QObject *child : parent.children())
        indexChildren(*child, byName);
}

// The root does not count as being under itself; find() tests it separately.
bool isUnder(const QObject *object, const QObject &root)
{
    for (const QObject *p = object->parent(); p; p = p->parent())
        if (p == &root)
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
    // The root needs its own test because the index and findChild() hold only descendants.
    if (m_root.objectName() == name)
        return &m_root;
    if (!m_indexed) {
        indexChildren(m_root, m_byName);
        m_indexed = true;
    }
    // An object gone, renamed or moved away since, or made since, is looked for again.
    const auto kept = m_byName.constFind(name);
    // The QPointer turns null when its object is destroyed, so it must be tested before
    // objectName() is called through it.
    if (kept != m_byName.constEnd() && *kept && (*kept)->objectName() == name
        && isUnder(*kept, m_root))
        return *kept;
    QObject *object = m_root.findChild<QObject *>(name);
    // Replaces a stale entry. A miss is not remembered, so an unknown name searches the tree on
    // each call.
    if (object)
        m_byName.insert(name, object);
    return object;
}

const char *ObjectProperties::qtProperty(const QObject &object, const QString &property) const
{
    const QMetaObject *meta = object.metaObject();
    for (const Rule &rule : m_rules) {
        // The first fitting rule decides even when its Qt property is missing: later rules are not
        // tried. A subclass's own rule must therefore precede its base's. Checking
        // indexOfProperty() keeps setProperty() from creating a dynamic property.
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
    // A value that has no string form reads as an empty string, not as nullopt.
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
