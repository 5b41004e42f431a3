// A window with the chart alone and a few splits, for looking at the chart under a real display:
//   chartpreview speed|pace|time [compare] [zoom] [3d] [dense] [--save file.png] [--page file.png]
#include "chart/chartbuilder.h"
#include "chart/chartview.h"
#include "chart/chartwidget.h"
#include "i18n/objectproperties.h"
#include "i18n/translator.h"
#include "split/formats.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace {

// Drops fractions of a second and wraps the hours at 24, so 90000 s reads 01:00:00. The totals of
// the dense run pass a day and wrap this way.
QString hms(double seconds)
{
    const int s = int(seconds);
    return QString::asprintf("%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
}

QStringList run(int splits, double baseSeconds, double wobble, int stepMetres)
{
    QStringList lines {QStringLiteral(
            "#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\tT-pace\tT-speed")};
    double total = 0;
    for (int i = 1; i <= splits; ++i) {
        // A sine instead of random numbers gives the same table on each start. With base 290 and
        // wobble 25, split 4 takes 290 + 25 * sin(6.8) + 9, about 311 s.
        const double split = baseSeconds + wobble * std::sin(i * 1.7) + (i % 4 == 0 ? 9 : 0);
        total += split;
        const double km = stepMetres / 1000.0, totalKm = i * km;
        // Totals are summed from unrounded splits, so a total cell can be ahead of the sum of the
        // split cells shown.
        lines.append(QStringList {
                QString::number(i), hms(split), QString::number(stepMetres), hms(split / km),
                QString::number(km / (split / 3600), 'f', 2), hms(total),
                QString::number(i * stepMetres) + QStringLiteral(".00"), hms(total / totalKm),
                QString::number(totalKm / (total / 3600), 'f', 2)}
                             .join(QLatin1Char('\t')));
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    app.setFont(font);

    // Words are looked up anywhere in the arguments. Pace is the default, and "time" wins over
    // "speed" when both are given.
    const QStringList args = app.arguments();
    DisplayMode mode = DisplayMode::Pace;
    if (args.contains(QStringLiteral("speed")))
        mode = DisplayMode::Speed;
    if (args.contains(QStringLiteral("time")))
        mode = DisplayMode::Time;
    const bool dense = args.contains(QStringLiteral("dense"));

    // Matches the tables from run(), where QString::number writes a decimal point whatever the
    // system locale.
    const RegionalSettings rs = RegionalSettings::withPoint();
    ChartWidget chart(rs);
    chart.resize(dense ? 415 : 415, 326);
    // The legend's titles are the window's design texts.
    i18n::ObjectProperties titles(chart, {{"ChartGraph", "Title", "Title"}});
    i18n::Translator().applyDesignTexts(titles);
    const QStringList table = dense ? run(10000, 290, 25, 10) : run(6, 290, 25, 1000);
    // The header line is not a split, hence one less than the table's size: seven lines hold six
    // splits.
    chartbuilder::rebuildChart(chart.model(), table, mode, int(table.size()) - 1, rs);
    chart.model().rightAxisTitle =
            chartview::rightAxisTitle(mode, QStringLiteral("Km/h, min/km")).value();
    if (args.contains(QStringLiteral("compare"))) {
        // Five splits of 1100 m end at 5.5 km against 6 km for the main run, so the two runs
        // differ in length and in split positions.
        chartbuilder::loadComparison(chart.model(), ComparisonSlot::One, run(5, 300, 15, 1100),
                                     mode, rs);
        chartview::showComparison(chart.model(), ComparisonSlot::One);
    }
    if (args.contains(QStringLiteral("3d")))
        chartview::apply3DButton(chart.model(), true);
    chart.refresh();
    chart.show();
    if (args.contains(QStringLiteral("zoom"))) {
        chart.zoomByPercent(110);
        chart.finishZoomAnimation();
    }
    // --page file.png: the chart as print() lays it on an A4 page at 150 dpi.
    const int page = int(args.indexOf(QStringLiteral("--page")));
    // indexOf gives -1 for an absent option and index 0 is the program itself; an option with no
    // file name after it is ignored.
    if (page > 0 && page + 1 < args.size()) {
        QImage sheet(1240, 1754, QImage::Format_RGB32);
        // QImage counts dots per metre, so 150 dpi becomes 150 / 0.0254, cut to 5905.
        sheet.setDotsPerMeterX(int(150 / 0.0254));
        sheet.setDotsPerMeterY(int(150 / 0.0254));
        // A new QImage holds uninitialised pixels, so the sheet is filled before anything is
        // drawn.
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setPen(Qt::lightGray);
        p.drawRect(sheet.rect().adjusted(0, 0, -1, -1));
        chart.render(p, ChartWidget::printArea(sheet.size()));
        // The painter is ended before the image it draws on is saved.
        p.end();
        sheet.save(args.at(page + 1));
        return 0;
    }
    const int save = int(args.indexOf(QStringLiteral("--save")));
    if (save > 0 && save + 1 < args.size()) {
        // The timer fires only once app.exec() runs, giving the window 300 ms to appear before the
        // grab. The lambda's references stay valid because main is still inside exec() then.
        QTimer::singleShot(300, &app, [&] {
            chart.grab().save(args.at(save + 1));
            app.quit();
        });
    }
    return app.exec();
}
