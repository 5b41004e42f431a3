#include "widgets/tablebox.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Paints through the box that owns it; takes no focus and no keys, so the box stays the one
// thing the user edits. Mouse wheel turns go on to the box, which scrolls.
class HeaderStrip final : public QWidget
{
public:
    HeaderStrip(QWidget *parent, std::function<void(QWidget &)> paint)
        : QWidget(parent), m_paint(std::move(paint))
    {
        setObjectName(QStringLiteral("TableHeader"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override { m_paint(*this); }

private:
    std::function<void(QWidget &)> m_paint;
};

} // namespace

TableBox::TableBox(QWidget *parent) : QPlainTextEdit(parent)
{
    m_header = new HeaderStrip(this, [this](QWidget &strip) { paintHeader(strip); });
    m_header->hide();
    // The box scrolls without telling its scroll bar at times (a relayout sets the value with
    // its signals blocked); every scroll asks for a repaint, though.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TableBox::updateHeader);
    connect(this, &QPlainTextEdit::updateRequest, this, &TableBox::updateHeader);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_header,
            qOverload<>(&QWidget::update));
    connect(document(), &QTextDocument::contentsChange, this, [this](int position) {
        // Only a change that reaches into line 0 shows in the strip.
        if (m_header->isVisible() && position <= document()->firstBlock().length())
            m_header->update();
    });
}

int TableBox::widthForColumns(int columns) const
{
    // The box's frame, its vertical scroll bar, the document's margins on both sides, the
    // columns themselves and the cursor at the end of the longest line.
    const double text = columns * tabStopDistance() + 2 * document()->documentMargin();
    return int(std::ceil(text)) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()
            + cursorWidth() + 1;
}

void TableBox::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    placeHeader();
}

bool TableBox::event(QEvent *event)
{
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateHeader();
    return handled;
}

int TableBox::headerHeight() const
{
    // Line 0 where it stood at the top of the box, and a rule beneath it.
    const QRectF line = blockBoundingGeometry(document()->firstBlock());
    return int(std::ceil(document()->documentMargin() + line.height())) + 1;
}

void TableBox::updateHeader()
{
    // Line 0 is out of sight once the first line shown is a later one.
    const bool shown = verticalScrollBar()->value() > 0;
    const int top = shown ? headerHeight() : 0;
    if (viewportMargins().top() == top && m_header->isHidden() != shown)
        return;
    if (viewportMargins().top() != top) {
        // The strip takes a line off the rows: the caret that was in view (the row an Insert
        // just added, at the bottom) stays in view.
        const bool caretShown = viewport()->rect().contains(cursorRect());
        setViewportMargins(0, top, 0, 0);
        if (caretShown)
            ensureCursorVisible();
    }
    m_header->setVisible(shown);
    placeHeader();
    m_header->update();
}

void TableBox::placeHeader()
{
    const QRect inside = contentsRect();
    m_header->setGeometry(inside.left(), inside.top(), viewport()->width(),
                          viewportMargins().top());
}

void TableBox::paintHeader(QWidget &strip)
{
    QPainter painter(&strip);
    painter.fillRect(strip.rect(), palette().color(QPalette::Button));
    const QTextBlock block = document()->firstBlock();
    // Lays the line out if the box has not yet, as it does before painting it.
    blockBoundingGeometry(block);
    if (QTextLayout *layout = block.layout()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        // As the box draws the line at the top: shifted by the sideways scroll, below the
        // document's margin.
        layout->draw(&painter, QPointF(contentOffset().x(), document()->documentMargin()));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, strip.height() - 1, strip.width(), strip.height() - 1);
}
