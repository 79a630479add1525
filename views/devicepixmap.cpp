#include "views/devicepixmap.h"

#include <QPixmapCache>

QPixmap devicePixmap(const QImage& picture)
{
    if (picture.isNull())
        return QPixmap();
    // Copies of a device share their picture's data, and so its key.
    const QString key = QStringLiteral("pc_device_%1").arg(picture.cacheKey());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(picture);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QPixmap devicePixmap(const QImage& picture, int height)
{
    const QPixmap pixmap = devicePixmap(picture);
    return pixmap.isNull() ? pixmap : pixmap.scaledToHeight(height, Qt::SmoothTransformation);
}
