// Catalogues with one device type per loop protocol that can carry a base, each with a fully
// transparent picture, so that whatever shows in a composed device picture is the base; and
// checks of where a base was drawn. Header only.
#pragma once

#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "tests/model/storefixture.h"

#include <QBuffer>
#include <QDebug>
#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QTest>

struct BaseDevice {
    System_t system;
    int type, sub, var, ser;
};

// Argus type 1 and Apollo type 160 sub 3, ser 2: detectors that sit on a base.
constexpr BaseDevice ArgusDetector { System_Argus, 1, 0, 1, 0 };
constexpr BaseDevice ApolloDetector { System_Apollo, 160, 3, 0, 2 };
Q_DECLARE_METATYPE(BaseDevice)

// Data rows: one detector on a base per loop protocol.
inline void addBaseDeviceRows()
{
    QTest::addColumn<BaseDevice>("device");
    QTest::newRow("Argus") << ArgusDetector;
    QTest::newRow("Apollo") << ApolloDetector;
}

inline QByteArray transparentPng(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Both catalogues hold just that one device type; the picture is 64 x 64, clear all over.
inline void installBaseCatalogues()
{
    const QByteArray picture = transparentPng(64, 64);
    installComponentCatalogues(ComponentCatalogue({ catalogueRow(1, 1, 0, 1, 1, 0, 0, picture) }),
        ComponentCatalogue({ catalogueRow(2, 5123, 2, 0, 1, 0, 0, picture) }));
}

inline void placeWithBase(Device& device, const BaseDevice& d)
{
    device.setTypeCode(d.type, d.sub, d.var, d.ser);
    device.setBase(1);
}

// The smallest rectangle holding every pixel of image that is not transparent.
inline QRect coveredBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The share (0 to 1) of the pixels in rect of image that are not transparent.
inline double coveredShare(const QImage& image, const QRect& rect)
{
    int covered = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return double(covered) / (rect.width() * rect.height());
}

// What a test sees of a base drawn into area: nothing outside it, drawn from its left edge and
// covering a good part of it.
inline bool baseFills(const QImage& image, const QRect& area)
{
    const QRect bounds = coveredBounds(image);
    const bool ok = area.contains(bounds) && bounds.left() - area.left() < 4
        && coveredShare(image, area) > 0.4;
    if (!ok)
        qWarning() << "base drawn over" << bounds << "covering" << coveredShare(image, area) << "of"
                   << area;
    return ok;
}
