#include "shell/icons.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

static void initIconResources()
{
    // The resources live in a static library; nothing else would pull them into the program.
    Q_INIT_RESOURCE(stridemark_icons);
}

namespace {

// A washed-out grey copy, as a disabled button shows its glyph.
QPixmap greyed(const QPixmap &source)
{
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int g = 128 + qGray(p) / 3;
            line[x] = qRgba(g, g, g, qAlpha(p) * 3 / 4);
        }
    }
    return QPixmap::fromImage(image);
}

// A glyph drawn from its SVG when it is first shown, at the size it is shown in (device pixels
// included), and kept: the window starts without rendering glyphs it may never show, and every
// size and scale comes out sharp. The disabled look is a greyed copy of the same picture.
class GlyphEngine final : public QIconEngine
{
public:
    explicit GlyphEngine(QString path) : m_path(std::move(path)) { }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        const bool disabled = mode == QIcon::Disabled;
        const quint64 key =
                (quint64(size.width()) << 32) | (quint64(size.height()) << 1) | quint64(disabled);
        const auto found = m_cache.constFind(key);
        if (found != m_cache.constEnd())
            return *found;
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        {
            QSvgRenderer renderer(m_path);
            QPainter painter(&picture);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        if (disabled)
            picture = greyed(picture);
        m_cache.insert(key, picture);
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * scale, mode, state);
        picture.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new GlyphEngine(m_path); }
    QString key() const override { return QStringLiteral("stridemark-glyph"); }

private:
    QString m_path;
    QHash<quint64, QPixmap> m_cache;
};

} // namespace

namespace icons {

QIcon glyph(const QString &name)
{
    initIconResources();
    return QIcon(new GlyphEngine(QStringLiteral(":/stridemark/icons/%1.svg").arg(name)));
}

QIcon programIcon()
{
    initIconResources();
    // Drawn like the glyphs: an icon made from the file name would load Qt's SVG icon plugin at
    // start for a picture shown at one size.
    return QIcon(new GlyphEngine(QStringLiteral(":/stridemark/stridemark.svg")));
}

} // namespace icons
