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
    if (picture.isNull())
        return QPixmap();
    // Each refresh of a zone's or group's pictures asks again for the same few.
    const QString key = QStringLiteral("pc_device_%1_h%2").arg(picture.cacheKey()).arg(height);
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = devicePixmap(picture).scaledToHeight(height, Qt::SmoothTransformation);
        QPixmapCache::insert(key, scaled);
    }
    return scaled;
}
