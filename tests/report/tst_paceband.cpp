// The pace band as it comes out in a PDF: the race and goal at the top of every copy, each split
// end with its time, copies side by side on one A4 page, long plans over more columns and
// pages; and its preview, which is the report's with "Save as PDF".
#include "i18n/lookup.h"
#include "plan/pacebandtext.h"
#include "plan/raceplan.h"
#include "report/paceband.h"
#include "report/reportpreview.h"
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

namespace {

RacePlan plan(double race, double split, double goalSeconds, const RegionalSettings &rs)
{
    PlanRequest r;
    r.raceDistance = race;
    r.splitLength = split;
    r.goalTime = goalSeconds / 86400;
    return RacePlan::make(r, 1000, units::SpeedUnit::Kmt, rs, i18n::lookupIn(i18n::English));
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

// The layout on an A4 page with the band's margins, measured as a PDF file measures it.
PaceBand::Layout layoutOf(const PaceBand &b)
{
    QBuffer nowhere;
    QPdfWriter writer(&nowhere);
    writer.setResolution(600);
    writer.setPageLayout(b.documentLayout());
    return b.layoutFor(b.documentLayout().paintRect(QPageLayout::Millimeter).size(), writer);
}

} // namespace

class TestPaceBand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tenKilometresOnOnePage();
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

void TestPaceBand::tenKilometresOnOnePage()
{
    PaceBand b = band(10000, 1000, 3000);
    const PaceBand::Layout l = layoutOf(b);
    QVERIFY2(l.copies >= 3, qPrintable(QString::number(l.copies)));
    // Ten rows take a third of the page's height: the copies come in rows too.
    QVERIFY2(l.copiesDown >= 2, qPrintable(QString::number(l.copiesDown)));
    QCOMPARE(l.columns, 1);
    QCOMPARE(l.pages, 1);
    QCOMPARE(l.rowHeight, PaceBand::kLargestRow);
    const int copies = l.copies * l.copiesDown;

    const QString path = m_dir.filePath(QStringLiteral("10k.pdf"));
    b.savePdf(path);
    QCOMPARE(pdfPages(path), 1);
    QVERIFY(run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("(A4)")));
    const QString text = pdfText(path);
    QCOMPARE(text.count(QStringLiteral("10000 m")), copies);
    QCOMPARE(text.count(QStringLiteral("Goal 0:50:00")), copies);
    // Side by side: each split end's line holds it once for every copy.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int k = 1; k <= 10; ++k) {
        const QRegularExpression row(QStringLiteral("\\b%1\\s+0:%2:00\\b")
                                             .arg(k * 1000)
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
    QCOMPARE(b.text().race, QStringLiteral("21097,5 m"));
    QCOMPARE(b.text().goal, QStringLiteral("Mål 1:45:00"));
    const QString path = m_dir.filePath(QStringLiteral("half.pdf"));
    b.savePdf(path);
    const QString text = pdfText(path);
    const PaceBand::Layout l = layoutOf(b);
    QVERIFY(l.copies >= 3);
    const int copies = l.copies * l.copiesDown;
    QCOMPARE(text.count(QStringLiteral("Mål 1:45:00")), copies);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b21097,5\\s+1:45:00\\b"))), copies);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b21000\\s+1:44:31\\b"))), copies);
}

void TestPaceBand::layouts_data()
{
    QTest::addColumn<double>("race");
    QTest::addColumn<double>("split");
    QTest::addColumn<double>("goal");
    QTest::newRow("5 km in 1 km") << 5000.0 << 1000.0 << 1500.0;
    QTest::newRow("marathon in 1 km") << 42195.0 << 1000.0 << 12600.0;
    QTest::newRow("marathon in 400 m") << 42195.0 << 400.0 << 12600.0;
    QTest::newRow("marathon in 100 m") << 42195.0 << 100.0 << 12600.0;
}

void TestPaceBand::layouts()
{
    QFETCH(double, race);
    QFETCH(double, split);
    QFETCH(double, goal);
    const PaceBand b = band(race, split, goal);
    const PaceBand::Layout l = layoutOf(b);
    const QSizeF area = b.documentLayout().paintRect(QPageLayout::Millimeter).size();
    const int rows = int(b.text().rows.size());
    // Every row has its place, in type no smaller than the smallest row allows.
    QVERIFY(l.rowHeight >= PaceBand::kSmallestRow && l.rowHeight <= PaceBand::kLargestRow);
    QVERIFY(l.rowsPerColumn * l.columns >= rows);
    QVERIFY(l.rowsPerColumn * (l.columns - 1) < rows);
    // The strips and the gaps between them fit across the page, the rows down it.
    QVERIFY(l.copies >= 1);
    QVERIFY(l.copies >= 1 && l.copiesDown >= 1);
    QVERIFY(l.copies * l.stripWidth + (l.copies - 1) * 5 <= area.width() + 1e-9);
    QVERIFY(l.copiesDown * l.stripHeight + (l.copiesDown - 1) * 5 <= area.height() + 1e-9);
    QVERIFY(l.columnsPerPage * l.columnWidth <= area.width() + 1e-9);
    QCOMPARE(l.pages, (l.columns + l.columnsPerPage - 1) / l.columnsPerPage);
    // A band that fits one page is printed more than once on it.
    if (l.pages == 1 && l.columns == 1)
        QVERIFY(l.copies >= 3);
}

void TestPaceBand::longPlanRunsOverPages()
{
    // A marathon in 10 m splits: 4220 rows, more than one copy's page holds.
    PaceBand b = band(42195, 10, 12600);
    const PaceBand::Layout l = layoutOf(b);
    QVERIFY(l.pages > 1);
    QCOMPARE(l.copies, 1);
    QCOMPARE(l.copiesDown, 1);
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    b.savePdf(path);
    QCOMPARE(pdfPages(path), l.pages);
    const QString text = pdfText(path);
    QCOMPARE(text.count(QStringLiteral("Goal 3:30:00")), l.pages);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b\\d+:\\d\\d:\\d\\d\\b"))),
             4220 + l.pages);
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b42195\\s+3:30:00\\b"))));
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
    QVERIFY(pdfText(path).contains(QStringLiteral("Goal 0:50:00")));
    QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                    .contains(QStringLiteral("Stridemark pace band")));
    dialog.close();
}

QTEST_MAIN(TestPaceBand)
#include "tst_paceband.moc"
