#include "chart/chartview.h"

#include "chart/chartmodel.h"

namespace chartview {

std::optional<QString> rightAxisTitle(DisplayMode mode, const std::optional<QString> &caption)
{
    if (!caption)
        return std::nullopt;
    const QString &c = *caption;
    const qsizetype comma = c.indexOf(QLatin1Char(','));
    switch (mode) {
    case DisplayMode::Speed:
        // Without a comma nothing stands before one: the whole caption names the speed.
        return comma < 0 ? c : c.left(comma);
    case DisplayMode::Pace:
        return c.mid(comma + 1, 10);
    case DisplayMode::Time:
        break;
    }
    return QStringLiteral("min");
}

void apply3DButton(ChartModel &model, bool down)
{
    model.view3D = down;
    for (SeriesId id : {SeriesId::Series3, SeriesId::Series4, SeriesId::Series1, SeriesId::Series2})
        model.series(id).pointerVisible = !down;
}

void applySeriesToggles(ChartModel &model, const std::array<bool, 6> &down)
{
    const SeriesId ids[6] = {SeriesId::Series3, SeriesId::Series4, SeriesId::Series1,
                             SeriesId::Series2, SeriesId::Series5, SeriesId::Series6};
    for (int i = 0; i < 6; ++i)
        model.series(ids[i]).active = down[std::size_t(i)];
}

} // namespace chartview
