/*
 * Formats the moment the clock gives and paints it through a temporary label, so sizing and
 * background come from the label.
 */
#include "report/reportsysdata.h"

#include "report/reportformats.h"
#include "report/reportlabel.h"

QString ReportSysData::dateTimeText(const QDateTime &when, const RegionalSettings &rs)
{
    // 00:00:00.000 gives the date alone; one millisecond later the time is added.
    const QString date = reportformats::shortDate(when.date(), rs);
    if (when.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + reportformats::longTime(when.time(), rs);
}

void ReportSysData::draw(const ReportCanvas &canvas)
{
    // Drawn as an auto-sized label of the moment's text.
    ReportLabel label(objectName);
    label.left = left;
    label.top = top;
    label.height = height;
    label.font = font;
    label.wordWrap = false;
    label.caption = dateTimeText(clock(), regionalSettings);
    label.draw(canvas);
}
