#include "reportsysdata.h"

#include "reportformats.h"

#include <QFontMetricsF>

QString ReportSysData::dateTimeText(const QDateTime &when, const RegionalSettings &rs)
{
    const QString date = reportformats::shortDate(when.date(), rs);
    if (when.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + reportformats::longTime(when.time(), rs);
}

void ReportSysData::draw(const ReportCanvas &canvas)
{
    QPainter &p = canvas.painter;
    const QString text = dateTimeText(clock(), regionalSettings);
    const QFontMetricsF metrics(font, p.device());
    const double w = (metrics.horizontalAdvance(text) + 1) / canvas.pixelsPerMmX;
    const QRectF box = canvas.toDevice(left, top, std::min(w, canvas.band.width() - left), height);
    p.save();
    p.fillRect(box, Qt::white);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.restore();
}
