#pragma once

#include "report/reportcontrol.h"

#include <memory>
#include <vector>

// A band of the report, as wide as the printable area, holding its controls. The title band
// comes first on the page, the detail band below it, and the page footer sits at the foot of
// the printable area.
class ReportBand
{
public:
    enum class Type { Title, Detail, PageFooter };

    ReportBand(QString name, Type bandType, double heightMillimetres)
        : objectName(std::move(name)), type(bandType), height(heightMillimetres)
    { }

    template<typename Control, typename... Args> Control *add(Args &&...args)
    {
        auto control = std::make_unique<Control>(std::forward<Args>(args)...);
        Control *raw = control.get();
        controls.push_back(std::move(control));
        return raw;
    }

    QString objectName;
    Type type;
    double height;
    std::vector<std::unique_ptr<ReportControl>> controls;
};
