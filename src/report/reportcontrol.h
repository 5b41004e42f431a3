#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

// Where a band is being drawn: the painter on the page, the device's pixels per millimetre, and
// the band's own rectangle in millimetres from the top left corner of the printable area.
struct ReportCanvas
{
    QPainter &painter;
    double pixelsPerMmX;
    double pixelsPerMmY;
    QRectF band; // millimetres

    // A rectangle in millimetres from the band's top left corner, in device pixels.
    QRectF toDevice(double left, double top, double width, double height) const
    {
        return QRectF((band.left() + left) * pixelsPerMmX, (band.top() + top) * pixelsPerMmY,
                      width * pixelsPerMmX, height * pixelsPerMmY);
    }
};

// A printable control of a report band, placed in millimetres from the band's top left corner.
class ReportControl
{
public:
    explicit ReportControl(QString name) : objectName(std::move(name)) { }
    virtual ~ReportControl() = default;
    ReportControl(const ReportControl &) = delete;
    ReportControl &operator=(const ReportControl &) = delete;

    virtual void draw(const ReportCanvas &canvas) = 0;

    QString objectName;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
