// The device pictures of the loop views as pixmaps. The model keeps pictures as images (any
// thread may hold them); the views paint pixmaps, made once per picture and kept in Qt's pixmap
// cache under the image's key, so a repaint converts nothing. GUI thread only.
#pragma once

#include <QImage>
#include <QPixmap>

// The pixmap of the picture; a null pixmap for a null picture.
QPixmap devicePixmap(const QImage& picture);
// The pixmap of the picture scaled to the height (smooth), kept in the cache too; a null pixmap
// for a null picture.
QPixmap devicePixmap(const QImage& picture, int height);
