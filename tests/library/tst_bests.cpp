// The bests over the standard distances and Riegel's predictions, as hand-worked cases: which
// consecutive splits make which distance (within 0.5 %), the time each takes, and which best
// predicts each distance fastest over the last twelve months.
#include "library/bests.h"
#include "library/runfile.h"

#include <QTest>

namespace {

// "metres/seconds metres/seconds …" in the given unit.
std::vector<library::Split> splitsOf(const QString &text)
{
    std::vector<library::Split> splits;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(QLatin1Char('/'));
        splits.push_back({pair[1].toDouble(), pair[0].toDouble()});
    }
    return splits;
}

// "metres:seconds:first-last …", in distance order.
QString effortsText(const std::vector<bests::Effort> &efforts)
{
    QStringList parts;
    for (const bests::Effort &e : efforts)
        parts << QStringLiteral("%1:%2:%3-%4")
                         .arg(bests::kDistances[size_t(e.distance)])
                         .arg(e.seconds)
                         .arg(e.firstSplit)
                         .arg(e.lastSplit);
    return parts.join(QLatin1Char(' '));
}

int distanceIndex(double metres)
{
    for (int d = 0; d < bests::kDistanceCount; ++d)
        if (bests::kDistances[size_t(d)] == metres)
            return d;
    return -1;
}

const QDateTime kNow(QDate(2024, 6, 15), QTime(12, 0));

// "metres=seconds@months-ago …": the bests a prediction is made from.
std::vector<bests::Best> bestsOf(const QString &text)
{
    std::vector<bests::Best> list;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList a = part.split(QLatin1Char('='));
        const QStringList b = a[1].split(QLatin1Char('@'));
        bests::Best best;
        best.distance = distanceIndex(a[0].toDouble());
        best.seconds = b[0].toDouble();
        best.date = kNow.addMonths(-b[1].toInt());
        best.runName = QStringLiteral("run %1").arg(a[0]);
        list.push_back(best);
    }
    return list;
}

} // namespace

Q_DECLARE_METATYPE(units::DistanceUnit)

class TestBests : public QObject
{
    Q_OBJECT

private slots:
    void efforts_data();
    void efforts();
    void predict_data();
    void predict();
    void riegel();
    void twelveMonths_data();
    void twelveMonths();
    void totals_data();
    void totals();
    void packedSplitsComeBack();
};

void TestBests::efforts_data()
{
    QTest::addColumn<QString>("splits");
    QTest::addColumn<units::DistanceUnit>("unit");
    QTest::addColumn<QString>("expected");
    const auto m = units::DistanceUnit::Meter;

    // 300, 295, 290, 285, 280, 290, 300, 305, 310, 320: the fastest five are splits 1 to 5,
    // 295 + 290 + 285 + 280 + 290 = 1440; the whole run 2975.
    QTest::newRow("a 10 km of 1 km splits holds 1 km, 5 km and 10 km")
            << "1000/300 1000/295 1000/290 1000/285 1000/280 1000/290 1000/300 1000/305 "
               "1000/310 1000/320"
            << m << "1000:280:4-4 5000:1440:1-5 10000:2975:0-9";
    // Four repeats are 1600 m: short of a mile's 1600.955 m lower bound (1609 − 0.5 %).
    QTest::newRow("400 m repeats alone make no 1 km and no mile")
            << "400/80 400/78 400/79 400/77 400/81" << m << "400:77:3-3";
    // 400 + 200 + 400 = 1000: repeats 1 and 2 with the recovery between them (80 + 60 + 78),
    // or repeats 2 and 3 (78 + 62 + 79).
    QTest::newRow("400 m repeats with 200 m recoveries make a 1 km")
            << "400/80 200/60 400/78 200/62 400/79" << m << "400:78:2-2 1000:218:0-2";
    QTest::newRow("0.5 % short still counts") << "995/200" << m << "1000:200:0-0";
    QTest::newRow("more than 0.5 % short does not") << "994.9/200" << m << "";
    QTest::newRow("0.5 % long still counts") << "1005/200" << m << "1000:200:0-0";
    QTest::newRow("more than 0.5 % long does not") << "1005.1/200" << m << "";
    // The stops at either end are left out; the one inside is part of the kilometre.
    QTest::newRow("a stop inside the stretch counts, at its ends it does not")
            << "0/30 500/100 0/60 500/100 0/45" << m << "1000:260:1-3";
    QTest::newRow("a faster stretch later wins")
            << "1000/300 1000/300 1000/250" << m << "1000:250:2-2";
    // 21 km is 0.46 % short of the half marathon's 21.0975 km, and 42 km as short of the
    // marathon: the first 42 splits (12600 s) beat the whole run with its last 195 m (12660 s).
    QTest::newRow("a marathon of 1 km splits and 195 m")
            << QString("1000/300 ").repeated(42) + "195/60" << m
            << "1000:300:0-0 5000:1500:0-4 10000:3000:0-9 21097.5:6300:0-20 42195:12600:0-41";
    // Ending on 1195 m, no stretch but the whole run is near enough: 41 × 300 + 358.
    QTest::newRow("a whole marathon counts")
            << QString("1000/300 ").repeated(41) + "1195/358" << m
            << "1000:300:0-0 5000:1500:0-4 10000:3000:0-9 21097.5:6300:0-20 42195:12658:0-41";
    // Kilometres and miles are read through the program's factors: a mile is 1.609 km.
    QTest::newRow("kilometres") << "0.4/90 0.6/140 4.4/1100" << units::DistanceUnit::Kilometer
                                << "400:90:0-0 1000:230:0-1 5000:1240:1-2";
    QTest::newRow("a mile in miles")
            << "1/420 1/410 1.11/480" << units::DistanceUnit::Miles << "1609:410:1-1 5000:1310:0-2";
    // 437.45 yd is 400.004 m.
    QTest::newRow("400 m in yards") << "437.45/75" << units::DistanceUnit::Yards << "400:75:0-0";
    QTest::newRow("no splits") << "" << m << "";
}

void TestBests::efforts()
{
    QFETCH(QString, splits);
    QFETCH(units::DistanceUnit, unit);
    QFETCH(QString, expected);
    QCOMPARE(effortsText(bests::efforts(library::inMetres(splitsOf(splits), unit))), expected);
    // As the library keeps them: converted while summed, in the unit the rows were written in.
    QCOMPARE(effortsText(bests::efforts(splitsOf(splits), unit)), expected);
}

void TestBests::predict_data()
{
    QTest::addColumn<QString>("bests");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("from");

    // 1200 × 2^1.06 = 1200 × 2.0849315 = 2501.92 s.
    QTest::newRow("10 km from a 5 km") << "5000=1200@1" << 10000.0 << 2501.918 << 5000.0;
    // From the 5 km 2501.92 s, from the 10 km itself 2580 s.
    QTest::newRow("the best that predicts fastest")
            << "5000=1200@1 10000=2580@2" << 10000.0 << 2501.918 << 5000.0;
    // From the 10 km, 2580 / 2.0849315 = 1237.45 s: slower than the 5 km itself.
    QTest::newRow("a distance's own best when it predicts fastest")
            << "5000=1200@1 10000=2580@2" << 5000.0 << 1200.0 << 5000.0;
    QTest::newRow("a best older than twelve months is passed over")
            << "5000=1100@13 10000=2580@2" << 10000.0 << 2580.0 << 10000.0;
    QTest::newRow("a marathon from a half marathon")
            << "21097.5=5400@6" << 42195.0 << 11258.630 << 21097.5;
    // 300 × 5^1.06 = 1652.07 s; 1440 × (42195 / 5000)^1.06 = 13811.18 s.
    QTest::newRow("5 km from 1 km") << "1000=300@0 5000=1700@0" << 5000.0 << 1652.074 << 1000.0;
    QTest::newRow("marathon from 5 km") << "5000=1440@3" << 42195.0 << 13811.185 << 5000.0;
    // 1200 × (1609 / 5000)^1.06 = 360.76 s, against the mile run in 370 s.
    QTest::newRow("a mile from 5 km") << "1609=370@1 5000=1200@1" << 1609.0 << 360.763 << 5000.0;
    QTest::newRow("any distance, not only the standard ones")
            << "10000=2400@1" << 8000.0 << 2400 * std::pow(0.8, 1.06) << 10000.0;
    // A 400 m repeat of 81 s would predict 10 km in 2456 s; it lasts less than Riegel's three
    // and a half minutes, so the 5 km predicts (1311 × 2.0849315 = 2733.35 s).
    QTest::newRow("a short repeat predicts nothing beside a longer best")
            << "400=81@1 5000=1311@1" << 10000.0 << 2733.345 << 5000.0;
    // Three and a half minutes exactly is long enough: 210 × (5000 / 1000)^1.06 = 1156.45 s.
    QTest::newRow("three and a half minutes predicts")
            << "1000=210@1 5000=1200@1" << 5000.0 << 1156.452 << 1000.0;
    // With nothing longer, the short ones predict: 81 × 25^1.06 = 2456.41 s.
    QTest::newRow("short repeats alone still predict")
            << "400=81@1" << 10000.0 << 2456.413 << 400.0;
}

void TestBests::predict()
{
    QFETCH(QString, bests);
    QFETCH(double, metres);
    QFETCH(double, seconds);
    QFETCH(double, from);
    const std::optional<bests::Prediction> p = bests::predict(bestsOf(bests), metres, kNow);
    QVERIFY(p);
    QCOMPARE(p->metres, metres);
    QVERIFY2(std::abs(p->seconds - seconds) < 0.001,
             qPrintable(QString::number(p->seconds, 'f', 4)));
    QCOMPARE(bests::kDistances[size_t(p->from.distance)], from);
    QCOMPARE(p->from.runName, QStringLiteral("run %1").arg(from));
}

void TestBests::riegel()
{
    // The same distance gives the same time; twice the distance a little more than twice it.
    QCOMPARE(bests::riegel(1200, 5000, 5000), 1200.0);
    QVERIFY(std::abs(bests::riegel(1000, 1000, 2000) - 2084.9315) < 0.001);
    QVERIFY(std::abs(bests::riegel(2084.9315, 2000, 1000) - 1000) < 0.001);
}

void TestBests::twelveMonths_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<bool>("recent");
    QTest::newRow("today") << kNow << true;
    QTest::newRow("twelve months ago to the day") << kNow.addMonths(-12) << true;
    QTest::newRow("a second before that") << kNow.addMonths(-12).addSecs(-1) << false;
    QTest::newRow("not yet") << kNow.addSecs(1) << false;
    QTest::newRow("no date") << QDateTime() << false;
}

void TestBests::twelveMonths()
{
    QFETCH(QDateTime, date);
    QFETCH(bool, recent);
    QCOMPARE(bests::recent(date, kNow), recent);
    bests::Best b;
    b.distance = 3;
    b.seconds = 1200;
    b.date = date;
    QCOMPARE(bests::predict({b}, 10000, kNow).has_value(), recent);
}

void TestBests::totals_data()
{
    QTest::addColumn<QString>("splits");
    QTest::addColumn<units::DistanceUnit>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("bestPace");
    QTest::newRow("metres") << "1000/300 1000/280 0/60" << units::DistanceUnit::Meter << 3 << 2000.0
                            << 640.0 << 280.0;
    // 2 × 1609 m; the faster mile 400 s is 248.6 s a kilometre.
    QTest::newRow("miles") << "1/420 1/400" << units::DistanceUnit::Miles << 2 << 3218.0 << 820.0
                           << 400 / 1.609;
    QTest::newRow("only a stop") << "0/60" << units::DistanceUnit::Meter << 1 << 0.0 << 60.0 << 0.0;
}

void TestBests::totals()
{
    QFETCH(QString, splits);
    QFETCH(units::DistanceUnit, unit);
    QFETCH(int, count);
    QFETCH(double, metres);
    QFETCH(double, seconds);
    QFETCH(double, bestPace);
    const runfile::Totals t = runfile::totals(splitsOf(splits), unit);
    QCOMPARE(t.splits, count);
    QVERIFY(std::abs(t.metres - metres) < 1e-6);
    QCOMPARE(t.seconds, seconds);
    QVERIFY(std::abs(t.bestSplitSecondsPerKm - bestPace) < 1e-6);
}

void TestBests::packedSplitsComeBack()
{
    const std::vector<library::Split> splits = splitsOf("1000/300.5 0/60 1609.344/401.25");
    const std::vector<library::Split> back = runfile::unpack(runfile::pack(splits));
    QCOMPARE(back.size(), splits.size());
    for (size_t i = 0; i < splits.size(); ++i) {
        QCOMPARE(back[i].seconds, splits[i].seconds);
        QCOMPARE(back[i].distance, splits[i].distance);
    }
    // Data of the wrong length is no list of splits.
    QVERIFY(runfile::unpack(runfile::pack(splits).chopped(1)).empty());
}

QTEST_GUILESS_MAIN(TestBests)
#include "tst_bests.moc"
