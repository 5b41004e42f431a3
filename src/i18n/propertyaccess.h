#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace i18n {

// The properties the translation tables name, by component name and property name as the rows
// spell them ("BitBtn2" "Caption", "RadioGroup1" "Items", "Series3" "Title"). A name that stands
// for nothing reads as nullopt, and the row that names it is skipped.
class PropertyAccess
{
public:
    virtual ~PropertyAccess() = default;

    virtual std::optional<QString> text(const QString &component, const QString &property) = 0;
    // Writing runs whatever the property's change runs (an entry field's change handler).
    virtual void setText(const QString &component, const QString &property,
                         const QString &value) = 0;

    // List properties, the MultiLines rows.
    virtual std::optional<QStringList> lines(const QString &component, const QString &property) = 0;
    virtual void setLines(const QString &component, const QString &property,
                          const QStringList &lines) = 0;
};

// Stands for no component at all: every row is skipped. For switching a translator that has
// nothing to show, such as one that only serves texts to code without a window.
class NoProperties final : public PropertyAccess
{
public:
    std::optional<QString> text(const QString &, const QString &) override { return {}; }
    void setText(const QString &, const QString &, const QString &) override { }
    std::optional<QStringList> lines(const QString &, const QString &) override { return {}; }
    void setLines(const QString &, const QString &, const QStringList &) override { }
};

} // namespace i18n
