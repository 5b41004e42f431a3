/*
 * Builds the table that ties a class and a translation property name to a Qt property. Both are
 * plain strings, so the compiler does not notice when a class or property is renamed: FileDialog's
 * row, for one, relies on its Q_PROPERTY being called Filter.
 */
#include "shell/formproperties.h"

namespace formproperties {

// The caller owns the result. Several classes may share a name such as Caption, each with its own
// target.
std::unique_ptr<i18n::ObjectProperties> bind(QObject &window)
{
    // The more special class first: a menu is a widget too.
    return std::make_unique<i18n::ObjectProperties>(
            window,
            std::vector<i18n::ObjectProperties::Rule> {
                    {"QMainWindow", "Caption", "windowTitle"},
                    {"QMenu", "Caption", "title"},
                    {"QAction", "Caption", "text"},
                    {"QAbstractButton", "Caption", "text"},
                    {"QLabel", "Caption", "text"},
                    {"QAction", "Hint", "toolTip"},
                    {"QWidget", "Hint", "toolTip"},
                    {"MaskEdit", "Text", "Text"},
                    {"MaskEdit", "EditMask", "EditMask"},
                    {"RadioGroup", "Items", "Items"},
                    {"ChartGraph", "Title", "Title"},
                    {"ChartGraph", "ValueFormat", "ValueFormat"},
                    {"FileDialog", "Filter", "Filter"},
            });
}

} // namespace formproperties
