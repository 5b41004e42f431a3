#pragma once

#include "report/reportcontrol.h"
#include "split/regionalsettings.h"

#include <QDateTime>
#include <QFont>
#include <functional>

// The system-data field of the page footer: the date and time at which the page is drawn,
// auto-sized, on a white background.
class ReportSysData final : public ReportControl
{
public:
    using ReportControl::ReportControl;

    void draw(const ReportCanvas &canvas) override;

    // The short date, a blank and the long time, both as the regional settings write them; the
    // time is left out at exactly midnight.
    static QString dateTimeText(const QDateTime &when, const RegionalSettings &rs);

    QFont font;
    RegionalSettings regionalSettings;
    // Read each time the page is drawn: the preview and every print take their own moment.
    std::function<QDateTime()> clock = [] {
        return QDateTime::currentDateTime();
    };
};
