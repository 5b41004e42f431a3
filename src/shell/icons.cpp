#include "icons.h"

#include <QImage>
#include <QPixmap>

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

} // namespace

namespace icons {

QIcon glyph(const QString &name)
{
    initIconResources();
    const QIcon normal(QStringLiteral(":/stridemark/icons/%1.svg").arg(name));
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        const QPixmap pixmap = normal.pixmap(size, size);
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(greyed(pixmap), QIcon::Disabled);
    }
    return icon;
}

QIcon programIcon()
{
    initIconResources();
    return QIcon(QStringLiteral(":/stridemark/stridemark.svg"));
}

} // namespace icons
