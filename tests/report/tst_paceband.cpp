// The pace band as it comes out in a PDF: markers as a runner reads them, each split's pace
// beside the time to pass it, strips 3 to 4 cm wide filling an A4 page, long plans over more
// strips and pages; and its preview, which is the report's with "Save as PDF".
#include "i18n/lookup.h"
#include "plan/pacebandtext.h"
#include "plan/raceplan.h"
#include "report/paceband.h"
#include "report/reportpreview.h"
#include "split/units.h"
#include "split/usererror.h"

#include <QAction>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(units::SpeedUnit)

namespace {

RacePlan plan(double race, double split, double goalSeconds, const RegionalSettings &rs,
              double unitsPerKm = 1000, units::SpeedUnit unit = units::SpeedUnit::Kmt)
{
    PlanRequest r;
    r.raceDistance = race;
    r.splitLength = split;
    r.goalTime = goalSeconds / 86400;
    return RacePlan::make(r, unitsPerKm, unit, rs, i18n::lookupIn(i18n::English));
}

PaceBand band(double race, double split, double goalSeconds, int language = i18n::English,
              const RegionalSettings &rs = RegionalSettings::withPoint())
{
    return PaceBand(
            PaceBandText::of(plan(race, split, goalSeconds, rs), rs, i18n::lookupIn(language)));
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int pdfPages(const QString &path)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The printable area of the band's page, in millimetres.
QSizeF areaOf(const PaceBand &b)
{
    return b.documentLayout().paintRect(QPageLayout::Millimeter).size();
}

// The layout on an A4 page with the band's margins, measured as a PDF file measures it.
PaceBand::Layout layoutOf(const PaceBand &b)
{
    QBuffer nowhere;
    QPdfWriter writer(&nowhere);
    writer.setResolution(600);
    writer.setPageLayout(b.documentLayout());
    return b.layoutFor(areaOf(b), writer);
}

// Strips, the gaps between them, across and down one page: what they take of its width and
// height, in millimetres.
double widthTaken(const PaceBand::Layout &l, int strips)
{
    return strips * l.stripWidth + (strips - 1) * l.gapAcross;
}
double heightTaken(const PaceBand::Layout &l)
{
    return l.copiesDown * l.stripHeight + (l.copiesDown - 1) * PaceBand::kStripGap;
}

} // namespace

class TestPaceBand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void tenKilometresFillTheWholePage();
    void halfMarathonInDanishWithDecimalComma();
    void layouts_data();
    void layouts();
    void longPlanRunsOverPages();
    void previewOffersSaveAsPdf();

private:
    QTemporaryDir m_dir;
};

void TestPaceBand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is missing: scripts/install-deps installs it");
}

void TestPaceBand::texts_data()
{
    // A plan in a distance unit (UnitsPerKm) and speed unit, and what its band says: the title,
    // what the paces are per, and the first, second and last rows ("marker pace time").
    QTest::addColumn<double>("race");
    QTest::addColumn<double>("split");
    QTest::addColumn<double>("goal");
    QTest::addColumn<double>("unitsPerKm");
    QTest::addColumn<units::SpeedUnit>("unit");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("paceUnit");
    QTest::addColumn<QStringList>("rows");
    const double metres = 1000;
    const double km = 1;
    const double miles = units::unitsPerKm(units::DistanceUnit::Miles);
    const double yards = units::unitsPerKm(units::DistanceUnit::Yards);
    const auto kmh = units::SpeedUnit::Kmt;
    const auto mph = units::SpeedUnit::Mph;
    QTest::newRow("10 km in metres")
            << 10000.0 << 1000.0 << 3000.0 << metres << kmh << "10 km · goal 0:50:00"
            << "min/km"
            << QStringList {"1 km 5:00 0:05:00", "2 km 5:00 0:10:00", "10 km 5:00 0:50:00"};
    // The last short split's pace is its own: 29 s for 97.5 m.
    QTest::newRow("half marathon in metres")
            << 21097.5 << 1000.0 << 6300.0 << metres << kmh << "21.1 km · goal 1:45:00"
            << "min/km"
            << QStringList {"1 km 4:59 0:04:59", "2 km 4:58 0:09:57", "21.1 km 4:57 1:45:00"};
    // The table keeps two decimals: the race is 21.10 km, its last split 0.10 km in 30 s.
    QTest::newRow("half marathon in kilometres")
            << 21.0975 << 1.0 << 6300.0 << km << kmh << "21.1 km · goal 1:45:00"
            << "min/km"
            << QStringList {"1 km 4:59 0:04:59", "2 km 4:58 0:09:57", "21.1 km 5:00 1:45:00"};
    QTest::newRow("marathon") << 42195.0 << 1000.0 << 12600.0 << metres << kmh
                              << "42.2 km · goal 3:30:00"
                              << "min/km"
                              << QStringList {"1 km 4:59 0:04:59", "2 km 4:58 0:09:57",
                                              "42.2 km 4:57 3:30:00"};
    // Under the mile units, miles and paces per mile.
    QTest::newRow("half marathon in miles")
            << 13.11 << 1.0 << 6300.0 << miles << mph << "13.1 mi · goal 1:45:00"
            << "min/mi"
            << QStringList {"1 mi 8:01 0:08:01", "2 mi 8:00 0:16:01", "13.1 mi 8:02 1:45:00"};
    // Yards are read in miles, quarter miles to two decimals.
    QTest::newRow("a mile in yards, quarter-mile splits")
            << 1760.0 << 440.0 << 360.0 << yards << mph << "1 mi · goal 0:06:00"
            << "min/mi"
            << QStringList {"0.25 mi 6:00 0:01:30", "0.5 mi 6:00 0:03:00", "1 mi 6:00 0:06:00"};
    // Kilometre markers with the pace per mile the mph units give.
    QTest::newRow("metres, mph") << 5000.0 << 1000.0 << 1500.0 << metres << mph
                                 << "5 km · goal 0:25:00"
                                 << "min/mi"
                                 << QStringList {"1 km 8:03 0:05:00", "2 km 8:03 0:10:00",
                                                 "5 km 8:03 0:25:00"};
    QTest::newRow("250 m splits") << 1000.0 << 250.0 << 300.0 << metres << kmh
                                  << "1 km · goal 0:05:00"
                                  << "min/km"
                                  << QStringList {"0.25 km 5:00 0:01:15", "0.5 km 5:00 0:02:30",
                                                  "1 km 5:00 0:05:00"};
    QTest::newRow("400 m splits") << 3000.0 << 400.0 << 720.0 << metres << kmh
                                  << "3 km · goal 0:12:00"
                                  << "min/km"
                                  << QStringList {"0.4 km 4:00 0:01:36", "0.8 km 4:00 0:03:12",
                                                  "3 km 4:00 0:12:00"};
    QTest::newRow("50 m splits") << 200.0 << 50.0 << 60.0 << metres << kmh
                                 << "0.2 km · goal 0:01:00"
                                 << "min/km"
                                 << QStringList {"0.05 km 5:00 0:00:15", "0.1 km 5:00 0:00:30",
                                                 "0.2 km 5:00 0:01:00"};
    // A walk of more than an hour a kilometre.
    QTest::newRow("an hour a kilometre and more")
            << 2000.0 << 1000.0 << 9000.0 << metres << kmh << "2 km · goal 2:30:00"
            << "min/km"
            << QStringList {"1 km 1:15:00 1:15:00", "2 km 1:15:00 2:30:00", "2 km 1:15:00 2:30:00"};
}

void TestPaceBand::texts()
{
    QFETCH(double, race);
    QFETCH(double, split);
    QFETCH(double, goal);
    QFETCH(double, unitsPerKm);
    QFETCH(units::SpeedUnit, unit);
    QFETCH(QString, title);
    QFETCH(QString, paceUnit);
    QFETCH(QStringList, rows);
    const RegionalSettings rs = RegionalSettings::withPoint();
    const PaceBandText text = PaceBandText::of(plan(race, split, goal, rs, unitsPerKm, unit), rs,
                                               i18n::lookupIn(i18n::English));
    QCOMPARE(text.title, title);
    QCOMPARE(text.race + QStringLiteral(" · ") + text.goal, title);
    QCOMPARE(text.paceUnit, paceUnit);
    QVERIFY(text.rows.size() >= 2);
    const auto shown = [&text](const PaceBandText::Row &r) {
        return QStringList {text.distance(r), r.pace, r.time}.join(QLatin1Char(' '));
    };
    QCOMPARE((QStringList {shown(text.rows[0]), shown(text.rows[1]), shown(text.rows.back())}),
             rows);
    // Every marker reads differently from the one before it.
    for (std::size_t i = 1; i < text.rows.size(); ++i)
        QVERIFY2(text.rows[i].marker != text.rows[i - 1].marker, qPrintable(text.rows[i].marker));
}

void TestPaceBand::tenKilometresFillTheWholePage()
{
    PaceBand b = band(10000, 1000, 3000);
    const PaceBand::Layout l = layoutOf(b);
    const QSizeF area = areaOf(b);
    // Strips a wrist takes, as many across as fit, and down to the page's foot.
    QVERIFY2(l.stripWidth >= 30 && l.stripWidth <= 40, qPrintable(QString::number(l.stripWidth)));
    QCOMPARE(l.stripsPerCopy, 1);
    QCOMPARE(l.copies, l.stripsAcross);
    QVERIFY(std::fabs(area.width() - widthTaken(l, l.copies)) < 1e-6);
    QVERIFY2(l.copiesDown >= 3, qPrintable(QString::number(l.copiesDown)));
    QVERIFY2(area.height() - heightTaken(l) < 1,
             qPrintable(QString::number(area.height() - heightTaken(l))));
    QCOMPARE(l.pages, 1);
    const int copies = l.copies * l.copiesDown;

    const QString path = m_dir.filePath(QStringLiteral("10k.pdf"));
    b.savePdf(path);
    QCOMPARE(pdfPages(path), 1);
    QVERIFY(run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("(A4)")));
    const QString text = pdfText(path);
    QCOMPARE(text.count(QStringLiteral("10 km · goal 0:50:00")), copies);
    QCOMPARE(text.count(QStringLiteral("min/km")), copies);
    // Side by side: each marker's line holds its pace and time once for every copy.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int k = 1; k <= 10; ++k) {
        const QRegularExpression row(QStringLiteral("\\b%1 km\\s+5:00\\s+0:%2:00\\b")
                                             .arg(k)
                                             .arg(k * 5, 2, 10, QLatin1Char('0')));
        int found = 0;
        for (const QString &line : lines) {
            if (line.contains(row)) {
                QCOMPARE(int(line.count(row)), l.copies);
                ++found;
            }
        }
        QCOMPARE(found, l.copiesDown);
    }
}

void TestPaceBand::halfMarathonInDanishWithDecimalComma()
{
    PaceBand b = band(21097.5, 1000, 6300, i18n::Danish, RegionalSettings::withComma());
    QCOMPARE(b.text().title, QStringLiteral("21,1 km · mål 1:45:00"));
    const PaceBand::Layout l = layoutOf(b);
    // Twenty-two rows make one strip from the top of the page to its foot, across the page.
    QCOMPARE(l.stripsPerCopy, 1);
    QCOMPARE(l.copiesDown, 1);
    QCOMPARE(l.copies, l.stripsAcross);
    QVERIFY(l.copies >= 4);
    QVERIFY2(l.typeSize >= 4, qPrintable(QString::number(l.typeSize)));
    QVERIFY(areaOf(b).height() - heightTaken(l) < 10);
    const QString path = m_dir.filePath(QStringLiteral("half.pdf"));
    b.savePdf(path);
    const QString text = pdfText(path);
    const int copies = l.copies * l.copiesDown;
    // The title may stand on two lines on a narrow strip: the goal is there either way.
    QCOMPARE(text.count(QStringLiteral("mål 1:45:00")), copies);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b21,1 km\\s+4:57\\s+1:45:00\\b"))),
             copies);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b21 km\\s+4:59\\s+1:44:31\\b"))),
             copies);
}

void TestPaceBand::layouts_data()
{
    QTest::addColumn<double>("race");
    QTest::addColumn<double>("split");
    QTest::addColumn<double>("goal");
    QTest::newRow("one split, the whole race") << 1500.0 << 1500.0 << 250.0;
    QTest::newRow("5 km in 1 km") << 5000.0 << 1000.0 << 1500.0;
    QTest::newRow("half marathon in 1 km") << 21097.5 << 1000.0 << 6300.0;
    QTest::newRow("marathon in 1 km") << 42195.0 << 1000.0 << 12600.0;
    QTest::newRow("marathon in 400 m") << 42195.0 << 400.0 << 12600.0;
    QTest::newRow("marathon in 100 m") << 42195.0 << 100.0 << 12600.0;
    QTest::newRow("100 km in 1 km") << 100000.0 << 1000.0 << 36000.0;
}

void TestPaceBand::layouts()
{
    QFETCH(double, race);
    QFETCH(double, split);
    QFETCH(double, goal);
    const PaceBand b = band(race, split, goal);
    const PaceBand::Layout l = layoutOf(b);
    const QSizeF area = areaOf(b);
    const int rows = int(b.text().rows.size());
    // Every row has its place, in rows no smaller than the smallest, type that can be read.
    QVERIFY(l.rowHeight >= PaceBand::kSmallestRow && l.rowHeight <= PaceBand::kLargestRow);
    QVERIFY(l.rowsPerStrip * l.stripsPerCopy >= rows);
    QVERIFY(l.rowsPerStrip * (l.stripsPerCopy - 1) < rows);
    QVERIFY2(l.typeSize >= 2.8, qPrintable(QString::number(l.typeSize)));
    QVERIFY(l.typeSize <= l.rowHeight);
    // Strips 3 to 4 cm wide across the page, as many as fit; their rows down it.
    QVERIFY(l.stripWidth >= 30 && l.stripWidth <= 40);
    QVERIFY(l.gapAcross >= PaceBand::kStripGap);
    QVERIFY(std::fabs(widthTaken(l, l.stripsAcross) - area.width()) < 1e-6);
    QVERIFY((l.stripsAcross + 1) * l.stripWidth + l.stripsAcross * PaceBand::kStripGap
            > area.width());
    QVERIFY(heightTaken(l) <= area.height() + 1e-9);
    QVERIFY(l.copies >= 1 && l.copiesDown >= 1);
    if (l.pages == 1) {
        QVERIFY(l.copies * l.stripsPerCopy <= l.stripsAcross);
        // No room for another copy across, nor (with rows at the largest or more) down.
        QVERIFY((l.copies + 1) * l.stripsPerCopy > l.stripsAcross);
        if (l.rowHeight < PaceBand::kLargestRow)
            QVERIFY(area.height() - heightTaken(l) < 1);
    } else {
        QCOMPARE(l.copies, 1);
        QCOMPARE(l.pages, (l.stripsPerCopy + l.stripsAcross - 1) / l.stripsAcross);
    }
}

void TestPaceBand::longPlanRunsOverPages()
{
    // A marathon in 10 m splits: 4220 rows, more strips than a page holds.
    PaceBand b = band(42195, 10, 12600);
    const PaceBand::Layout l = layoutOf(b);
    QVERIFY(l.pages > 1);
    QCOMPARE(l.copies, 1);
    QCOMPARE(l.copiesDown, 1);
    QVERIFY(l.stripsPerCopy > l.stripsAcross);
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    b.savePdf(path);
    QCOMPARE(pdfPages(path), l.pages);
    const QString text = pdfText(path);
    // Each strip has its heading: the goal's time once in each, and each split end's time once.
    QCOMPARE(text.count(QStringLiteral("goal 3:30:00")), l.stripsPerCopy);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b\\d+:\\d\\d:\\d\\d\\b"))),
             4220 + l.stripsPerCopy);
    QVERIFY(text.contains(
            QRegularExpression(QStringLiteral("\\b0.01 km\\s+\\d:\\d\\d\\s+0:00:03\\b"))));
    QVERIFY(text.contains(
            QRegularExpression(QStringLiteral("\\b42.2 km\\s+\\d:\\d\\d\\s+3:30:00\\b"))));
}

void TestPaceBand::previewOffersSaveAsPdf()
{
    PaceBand b = band(10000, 1000, 3000);
    const QString path = m_dir.filePath(QStringLiteral("from the preview.pdf"));
    ReportPreview::FileRequest asked;
    QStringList errors;
    ReportPreview::Services services;
    services.askSaveFileName = [&](QWidget *, const ReportPreview::FileRequest &request) {
        asked = request;
        return std::optional<QString>(path);
    };
    services.runCommand = [&](QWidget *, const std::function<void()> &command) {
        try {
            command();
        } catch (const UserError &e) {
            errors << e.text();
        }
    };
    services.lookup = i18n::lookupIn(i18n::English);
    ReportPreview preview(b, services);
    QPrintPreviewDialog &dialog = preview.dialog();
    QCOMPARE(dialog.findChild<QAction *>(QStringLiteral("SaveAsPdf")), preview.saveAsPdfAction());
    QCOMPARE(preview.saveAsPdfAction()->text(), QStringLiteral("Save as PDF"));
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    dialog.show();
    auto *widget = dialog.findChild<QPrintPreviewWidget *>();
    QVERIFY(widget);
    widget->updatePreview();
    QTRY_COMPARE(widget->pageCount(), 1);

    // "Save as PDF" asks for a name offered after the band, and writes the band there.
    preview.saveAsPdfAction()->trigger();
    QVERIFY(errors.isEmpty());
    QVERIFY(asked.fileName.startsWith(QStringLiteral("Stridemark pace band ")));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(pdfPages(path), 1);
    QVERIFY(pdfText(path).contains(QStringLiteral("10 km · goal 0:50:00")));
    QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                    .contains(QStringLiteral("Stridemark pace band")));
    dialog.close();
}

QTEST_MAIN(TestPaceBand)
#include "tst_paceband.moc"
