#pragma once

#include "split/regionalsettings.h"

#include <qcustomplot.h>

// The labels of one chart axis: clock times "hh:mm:ss" for values in days, or grouped numbers
// with at most a given count of decimals, always under the program's regional settings.
class ChartTicker final : public QCPAxisTicker
{
public:
    enum class Kind { Numbers, Times };

    ChartTicker(const RegionalSettings &rs, int maxDecimals, double minimumStep);

    void setKind(Kind kind) { m_kind = kind; }
    Kind kind() const { return m_kind; }
    void setRegionalSettings(const RegionalSettings &rs) { m_rs = rs; }
    // Whether the axis writes labels at all (an axis without shown series stays bare).
    void setLabelsShown(bool shown) { m_labelsShown = shown; }
    // The axis the labels go on: the ticks are spaced so its labels never run into each other.
    void setAxis(const QCPAxis *axis) { m_axis = axis; }

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                         int precision) override;

private:
    QString label(double value) const;
    bool labelsFit(const QCPRange &range, double step) const;
    double stepFor(const QCPRange &range, int count);

    const QCPAxis *m_axis = nullptr;
    RegionalSettings m_rs;
    Kind m_kind = Kind::Numbers;
    int m_maxDecimals;
    double m_minimumStep;
    double m_lastStep = 1;
    bool m_labelsShown = true;
};
