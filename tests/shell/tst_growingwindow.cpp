// The window made larger than designed: the table takes the height and, up to its nine columns,
// the width; the chart takes the rest; a dragged splitter keeps its place; and the table's header
// line stays in view while the rows scroll.

#include "fakesettings.h"
#include "windowfixture.h"

#include "chart/chartwidget.h"
#include "shell/windowplace.h"
#include "split/linestore.h"
#include "widgets/anchors.h"
#include "widgets/panelsplitter.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTextBlock>

namespace {

constexpr int kMenuAndStatusBars = 19 + 19;
constexpr int kToolStrip = 89;

QStringList marathonTable(int rows)
{
    QStringList lines {QStringLiteral("#\tS-time\tS-dist.\tS-pace\tS-speed\tT-time\tT-dist.\t"
                                      "T-pace\tT-speed")};
    for (int i = 1; i <= rows; ++i)
        lines << QStringLiteral("%1\t03:30:00\t42195.00\t00:04:58\t12.06\t03:30:00\t42195.00\t"
                                "00:04:58\t12.06")
                         .arg(i);
    return lines;
}

// The columns of a picture holding ink: pixels that differ clearly from its top-left corner.
QPair<int, int> inkSpan(const QImage &image)
{
    const QColor ground = image.pixelColor(0, 0);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.lightness() - ground.lightness()) > 96) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// The strip's picture above its rule.
QImage headerText(const WindowControls &f)
{
    QWidget *strip = f.RichEdit1->headerStrip();
    return strip->grab(QRect(0, 0, strip->width(), strip->height() - 1)).toImage();
}

// Where line 0 shows when the box is scrolled to the top and `sideways` pixels to the right:
// the ink of its band of the box.
QPair<int, int> line0Ink(TableBox &box, int sideways)
{
    box.verticalScrollBar()->setValue(0);
    box.horizontalScrollBar()->setValue(sideways);
    const QRect line = box.cursorRect(QTextCursor(box.document()->firstBlock()));
    return inkSpan(box.viewport()
                           ->grab(QRect(0, 0, box.viewport()->width(), line.bottom() + 1))
                           .toImage());
}

// The ink of the strip with the rows scrolled down and `sideways` pixels to the right.
QPair<int, int> stripInk(WindowControls &f, int sideways)
{
    TableBox &box = *f.RichEdit1;
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
    box.horizontalScrollBar()->setValue(sideways);
    return inkSpan(headerText(f));
}

QString spans(QPair<int, int> a, QPair<int, int> b)
{
    return QStringLiteral("%1-%2 against %3-%4")
            .arg(a.first)
            .arg(a.second)
            .arg(b.first)
            .arg(b.second);
}

} // namespace

class TestGrowingWindow : public QObject
{
    Q_OBJECT

private slots:
    void placeFitsTheScreens_data();
    void placeFitsTheScreens();
    void windowIsRemembered();
    void unusableStoredPlaceIsPassedOver_data();
    void unusableStoredPlaceIsPassedOver();
    void borderShowsItsGripWhenItCanMove();
    void anchoredPlaces_data();
    void anchoredPlaces();
    void firstPaneWidth_data();
    void firstPaneWidth();
    void growingGivesTheTableRoomFirst_data();
    void growingGivesTheTableRoomFirst();
    void wideEnoughShowsAllNineColumns();
    void draggedSplitterKeepsItsPlace();
    void designSizeSplitterCannotMove();
    void headerStaysInViewWhileRowsScroll();
    void headerFollowsSidewaysScrollAndEdits();
    void headerFollowsKeyboardScrolling();
};

void TestGrowingWindow::headerFollowsKeyboardScrolling()
{
    // A run read in whole, then scrolled by the keyboard, which moves the box without its scroll
    // bar saying so at every step.
    WindowFixture w;
    WindowControls &f = w.ui;
    f.openFile(QStringLiteral(STRIDEMARK_TEST_DATA "/watch/marathon.fit"));
    QVERIFY(f.splitTable().count() > 40);
    TableBox &box = *f.RichEdit1;
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(box.verticalScrollBar()->value() > 0);
    QVERIFY(box.headerStrip()->isVisible());
    QCOMPARE(box.viewport()->geometry().top(), box.headerStrip()->geometry().bottom() + 1);
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box.verticalScrollBar()->value(), 0);
    QVERIFY(!box.headerStrip()->isVisible());
    QTest::keyClick(&box, Qt::Key_PageDown);
    QVERIFY(box.headerStrip()->isVisible());
}

void TestGrowingWindow::anchoredPlaces_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("place");
    const int all = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    // A child at 8, 208, 185 × 153 in a parent designed 217 × 415.
    QTest::newRow("design size") << all << QSize(217, 415) << QRect(8, 208, 185, 153);
    QTest::newRow("all edges, larger") << all << QSize(300, 500) << QRect(8, 208, 268, 238);
    QTest::newRow("below the design size") << all << QSize(100, 100) << QRect(8, 208, 185, 153);
    QTest::newRow("left and bottom")
            << int(Qt::LeftEdge | Qt::BottomEdge) << QSize(300, 500) << QRect(8, 293, 185, 153);
    QTest::newRow("right and bottom")
            << int(Qt::RightEdge | Qt::BottomEdge) << QSize(300, 500) << QRect(91, 293, 185, 153);
    QTest::newRow("none") << 0 << QSize(300, 500) << QRect(8, 208, 185, 153);
}

void TestGrowingWindow::anchoredPlaces()
{
    QFETCH(int, edges);
    QFETCH(QSize, size);
    QFETCH(QRect, place);
    QCOMPARE(Anchors::place(QRect(8, 208, 185, 153), Qt::Edges(edges), QSize(217, 415), size),
             place);
    // And on real widgets, as the parent is resized.
    QWidget parent;
    parent.resize(217, 415);
    parent.show();
    auto *child = new QWidget(&parent);
    child->setGeometry(8, 208, 185, 153);
    auto *anchors = new Anchors(parent, QSize(217, 415));
    anchors->anchor(child, Qt::Edges(edges));
    parent.resize(size);
    QCOMPARE(child->geometry(), place);
}

void TestGrowingWindow::firstPaneWidth_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("chosen"); // -1: none
    QTest::addColumn<int>("width");
    // Panes of at least 217 and 415, the first preferring 500.
    QTest::newRow("design size") << 632 << -1 << 217;
    QTest::newRow("a little wider: the first grows") << 700 << -1 << 285;
    QTest::newRow("wide: the first as it prefers") << 1280 << -1 << 500;
    QTest::newRow("too narrow for both") << 500 << -1 << 217;
    QTest::newRow("chosen narrower") << 1280 << 300 << 300;
    QTest::newRow("chosen wider") << 1280 << 800 << 800;
    QTest::newRow("chosen, room lacking") << 900 << 800 << 485;
    QTest::newRow("chosen below the minimum") << 1280 << 100 << 217;
}

void TestGrowingWindow::firstPaneWidth()
{
    QFETCH(int, total);
    QFETCH(int, chosen);
    QFETCH(int, width);
    QCOMPARE(PanelSplitter::firstWidth(total, 217, 415, 500,
                                       chosen < 0 ? std::nullopt : std::optional<int>(chosen)),
             width);
}

void TestGrowingWindow::growingGivesTheTableRoomFirst_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("900 × 700") << QSize(900, 700);
    QTest::newRow("700 × 453") << QSize(700, 453);
    QTest::newRow("632 × 800") << QSize(632, 800);
    QTest::newRow("1280 × 900") << QSize(1280, 900);
    QTest::newRow("1920 × 1080") << QSize(1920, 1080);
}

void TestGrowingWindow::growingGivesTheTableRoomFirst()
{
    QFETCH(QSize, size);
    WindowFixture w;
    WindowControls &f = w.ui;
    f.resize(size);
    const int panelHeight = size.height() - kMenuAndStatusBars;
    QTRY_COMPARE(f.Panel1->height(), panelHeight);
    const int nineColumns = f.RichEdit1->widthForColumns(9) + 8 + 24;
    // The chart keeps its design width until the table has its nine columns, and takes all the
    // rest after that.
    const int panelWidth = qBound(217, size.width() - 415, nineColumns);
    QCOMPARE(f.Panel1->width(), panelWidth);
    QCOMPARE(f.Chart1->size(), QSize(size.width() - panelWidth, panelHeight - kToolStrip));
    QCOMPARE(f.Panel3->height(), kToolStrip);
    // The table box takes the growth, its buttons stay beneath it, Erase all at its right end.
    QCOMPARE(f.RichEdit1->geometry(), QRect(8, 208, panelWidth - 32, panelHeight - 208 - 54));
    QCOMPARE(f.BitBtn2->geometry(), QRect(8, panelHeight - 39, 75, 25));
    QCOMPARE(f.BitBtn3->geometry(), QRect(panelWidth - 99, panelHeight - 39, 75, 25));
    QCOMPARE(f.BitBtn3->geometry().right(), f.RichEdit1->geometry().right());
    // The entry fields stay as designed.
    QCOMPARE(f.GroupBox1->geometry(), QRect(8, 8, 185, 169));
    QCOMPARE(f.MaskEdit1->pos(), QPoint(40, 20));
}

void TestGrowingWindow::wideEnoughShowsAllNineColumns()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    f.splitTable().setLines(marathonTable(3));
    // At the design size the table scrolls sideways.
    QTRY_VERIFY(f.RichEdit1->horizontalScrollBar()->maximum() > 0);
    f.resize(1280, 900);
    QTRY_COMPARE(f.RichEdit1->horizontalScrollBar()->maximum(), 0);
    // No wider than that: the box has at most half a column to spare.
    const qreal stop = f.RichEdit1->tabStopDistance();
    QVERIFY2(f.RichEdit1->viewport()->width() < 9 * stop + stop / 2,
             qPrintable(QString::number(f.RichEdit1->viewport()->width())));
    QVERIFY(f.Chart1->width() > 415);
    QCOMPARE(f.Panel1->width() + f.Chart1->width(), 1280);
}

void TestGrowingWindow::draggedSplitterKeepsItsPlace()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    f.resize(1280, 900);
    QTRY_COMPARE(f.Panel2->height(), 900 - kMenuAndStatusBars);
    const int before = f.Panel1->width();
    QSplitterHandle *handle = f.Splitter1->handle(1);
    QVERIFY(handle->isVisible());
    QVERIFY(handle->width() > 0);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(-120, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(-120, 0));
    // Where the handle's grab area begins a pixel or two off the panes' edge.
    QTRY_VERIFY2(qAbs(f.Panel1->width() - (before - 120)) <= 3,
                 qPrintable(QString::number(f.Panel1->width())));
    const int chosen = f.Panel1->width();
    QCOMPARE(f.Splitter1->chosenFirstWidth(), std::optional<int>(chosen));
    // A larger window keeps the width chosen; a smaller one takes it from the table only as far
    // as the chart needs its design width.
    f.resize(1600, 900);
    QTRY_COMPARE(f.Chart1->width(), 1600 - chosen);
    QCOMPARE(f.Panel1->width(), chosen);
    f.resize(700, 900);
    QTRY_COMPARE(f.Panel1->width(), 700 - 415);
    QCOMPARE(f.RichEdit1->width(), 700 - 415 - 32);
}

void TestGrowingWindow::designSizeSplitterCannotMove()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QCOMPARE(f.size(), QSize(632, 453));
    QSplitterHandle *handle = f.Splitter1->handle(1);
    const QPoint grip = handle->rect().center();
    for (int dx : {60, -60}) {
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(dx, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(dx, 0));
        QCOMPARE(f.Panel1->geometry(), QRect(0, 0, 217, 415));
        QCOMPARE(f.Panel2->geometry(), QRect(217, 0, 415, 415));
    }
}

void TestGrowingWindow::headerStaysInViewWhileRowsScroll()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    TableBox &box = *f.RichEdit1;
    QWidget *strip = box.headerStrip();
    f.splitTable().setLines(marathonTable(60));
    QTRY_VERIFY(box.verticalScrollBar()->maximum() > 0);
    // Line 0 in view: the box as designed, no strip.
    const QPair<int, int> line0 = line0Ink(box, 0);
    QVERIFY(line0.first >= 0);
    QVERIFY(!strip->isVisible());
    QCOMPARE(box.viewport()->geometry().top(), box.contentsRect().top());

    // Scrolled: the strip stands above the rows, showing line 0 where it stood.
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
    QVERIFY(strip->isVisible());
    QVERIFY(strip->height() > box.fontMetrics().height());
    QCOMPARE(box.viewport()->geometry().top(), strip->geometry().bottom() + 1);
    QCOMPARE(strip->width(), box.viewport()->width());
    const QPair<int, int> shown = inkSpan(headerText(f));
    QCOMPARE(shown, line0);

    // A row the cursor moves to is never hidden under the strip.
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(
            box.document()->findBlockByNumber(box.verticalScrollBar()->value()).position());
    box.setTextCursor(cursor);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Up);
    QVERIFY(box.cursorRect().top() >= 0);
    QVERIFY(box.cursorRect().bottom() < box.viewport()->height());
    QVERIFY(strip->focusPolicy() == Qt::NoFocus);

    // Back at the top the strip goes again.
    box.verticalScrollBar()->setValue(0);
    QVERIFY(!strip->isVisible());
    QCOMPARE(box.viewport()->geometry().top(), box.contentsRect().top());
}

void TestGrowingWindow::headerFollowsSidewaysScrollAndEdits()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    TableBox &box = *f.RichEdit1;
    f.splitTable().setLines(marathonTable(60));
    QTRY_VERIFY(box.horizontalScrollBar()->maximum() > 40);
    // Scrolled sideways, the strip's columns stand where line 0's would.
    for (int sideways : {0, 3, 40}) {
        const QPair<int, int> line0 = line0Ink(box, sideways);
        const QPair<int, int> strip = stripInk(f, sideways);
        QVERIFY(box.headerStrip()->isVisible());
        QVERIFY2(strip == line0, qPrintable(spans(strip, line0)));
    }
    const QPair<int, int> before = stripInk(f, 0);

    // The box stays the one truth: an edit of line 0 shows in the strip at once.
    QTextCursor cursor(box.document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("#"));
    QCOMPARE(f.splitTable().line(0), QStringLiteral("#"));
    const QPair<int, int> edited = inkSpan(headerText(f));
    QVERIFY(edited.first >= 0);
    QVERIFY2(edited.second < before.second / 4, qPrintable(spans(edited, before)));
}

void TestGrowingWindow::placeFitsTheScreens_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("fitted");
    // Two screens side by side, the right one smaller.
    QTest::newRow("as it was") << QRect(100, 80, 700, 500) << QRect(100, 80, 700, 500);
    QTest::newRow("larger than its screen") << QRect(0, 0, 2500, 1500) << QRect(0, 0, 1920, 1040);
    QTest::newRow("smaller than designed") << QRect(10, 10, 300, 200) << QRect(10, 10, 632, 453);
    QTest::newRow("hanging over the right edge")
            << QRect(1700, 900, 700, 500) << QRect(1220, 540, 700, 500);
    QTest::newRow("on the second screen")
            << QRect(2000, 100, 700, 500) << QRect(2000, 100, 700, 500);
    QTest::newRow("corner off, overlapping")
            << QRect(-300, -200, 700, 500) << QRect(0, 0, 700, 500);
    QTest::newRow("on a screen since taken away") << QRect(5000, 100, 700, 500) << QRect();
}

void TestGrowingWindow::placeFitsTheScreens()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, fitted);
    const QList<QRect> screens {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 984)};
    const std::optional<QRect> result = windowplace::fitted(stored, QSize(632, 453), screens);
    QCOMPARE(result.value_or(QRect()), fitted);
}

void TestGrowingWindow::windowIsRemembered()
{
    FakeSettings store;
    const QString key = windowplace::keyPath();
    {
        WindowFixture w(RegionalSettings::withPoint(), &store);
        WindowControls &f = w.ui;
        // The first start is the design size.
        QCOMPARE(f.size(), QSize(632, 453));
        f.resize(760, 560);
        f.window.move(20, 30);
        QTRY_COMPARE(f.Panel1->height(), 560 - kMenuAndStatusBars);
        f.Splitter1->setChosenFirstWidth(300);
        QVERIFY(f.close());
    }
    QCOMPARE(store.keys[key].value(QStringLiteral("Width")).toInt(), 760);
    QCOMPARE(store.keys[key].value(QStringLiteral("Height")).toInt(), 560);
    QCOMPARE(store.keys[key].value(QStringLiteral("Left")).toInt(), 20);
    QCOMPARE(store.keys[key].value(QStringLiteral("Top")).toInt(), 30);
    QCOMPARE(store.keys[key].value(QStringLiteral("Maximized")).toInt(), 0);
    QCOMPARE(store.keys[key].value(QStringLiteral("Border")).toInt(), 300);
    // The four choices keep their key and their names, and nothing beside them.
    QCOMPARE(store.keys[QStringLiteral("\\software\\norvexa\\split\\1.0")].keys(),
             (QList<QString> {"DistUnit", "HastUnit", "Language", "View3D"}));

    WindowFixture again(RegionalSettings::withPoint(), &store);
    WindowControls &f = again.ui;
    QCOMPARE(f.size(), QSize(760, 560));
    QCOMPARE(f.pos(), QPoint(20, 30));
    QCOMPARE(f.Splitter1->chosenFirstWidth(), std::optional<int>(300));
    QTRY_COMPARE(f.Panel1->width(), 300);
}

void TestGrowingWindow::unusableStoredPlaceIsPassedOver_data()
{
    QTest::addColumn<QVariant>("width");
    QTest::newRow("no number") << QVariant(QStringLiteral("wide"));
    QTest::newRow("no size") << QVariant(0);
    QTest::newRow("past any screen") << QVariant(2000000);
}

void TestGrowingWindow::unusableStoredPlaceIsPassedOver()
{
    QFETCH(QVariant, width);
    FakeSettings store;
    QMap<QString, QVariant> &place = store.keys[windowplace::keyPath()];
    place = {{"Left", 10}, {"Top", 10}, {"Width", width}, {"Height", 500}, {"Maximized", 0}};
    WindowFixture w(RegionalSettings::withPoint(), &store);
    QCOMPARE(w.ui.size(), QSize(632, 453));
}

void TestGrowingWindow::borderShowsItsGripWhenItCanMove()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QSplitterHandle *border = f.Splitter1->handle(1);
    // The handle's own pixels, painted alone.
    const auto inked = [border] {
        QImage picture(border->size(), QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        border->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) != 0)
                    return true;
        return false;
    };
    QVERIFY(!f.Splitter1->canMove());
    QVERIFY(!inked());
    f.resize(900, 600);
    QTRY_VERIFY(f.Splitter1->canMove());
    QVERIFY(inked());
}

QTEST_MAIN(TestGrowingWindow)
#include "tst_growingwindow.moc"
