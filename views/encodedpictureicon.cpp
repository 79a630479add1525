/*
 * Reads a picture file's size from its header when the engine is made, and decodes the bytes into
 * a pixmap only when a pixmap is first asked for. Size queries go through fullSize(), which gives
 * the header's size until the picture has been decoded. pixmap() keeps one scaled copy for the
 * last size asked, and paint(), availableSizes() and the null hook all answer through the same
 * checks.
 */
#include "views/encodedpictureicon.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtEndian>

namespace {

// The width and height a PNG file gives in its header chunk; invalid for anything else.
QSize pngHeaderSize(const QByteArray& bytes)
{
    // PNG layout: an 8-byte signature, a 4-byte chunk length, the first chunk's type at 12, then
    // its width at 16 and height at 20, both big-endian.
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    constexpr int ChunkType = 12; // after the signature and the chunk's length
    constexpr int Width = 16;
    constexpr int Height = 20;
    constexpr int HeaderEnd = 24;
    if (bytes.size() < HeaderEnd || !bytes.startsWith(signature)
        || bytes.mid(ChunkType, 4) != "IHDR")
        return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 width = qFromBigEndian<quint32>(data + Width);
    const quint32 height = qFromBigEndian<quint32>(data + Height);
    // A side of 0 or over 32768 gives an invalid size, so headerSize() asks the image reader
    // instead.
    constexpr quint32 Largest = 1u << 15; // beyond any picture's sides: left to the reader
    if (width == 0 || height == 0 || width > Largest || height > Largest)
        return {};
    return QSize(int(width), int(height));
}

// The size the header of a picture file gives, read without decoding the picture.
QSize headerSize(const QByteArray& bytes)
{
    const QSize png = pngHeaderSize(bytes);
    if (png.isValid() || bytes.isEmpty())
        return png;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // QImageReader::size() is invalid when the format cannot give its size without decoding.
    return reader.size();
}

} // namespace

EncodedPictureIconEngine::EncodedPictureIconEngine(const QByteArray& bytes)
    : m_bytes(bytes)
    , m_size(headerSize(bytes))
{
}

const QPixmap& EncodedPictureIconEngine::picture()
{
    // Set before decoding, so that bytes that fail to decode are not tried again; m_picture then
    // stays null.
    if (!m_decoded) {
        m_decoded = true;
        const QImage image = QImage::fromData(m_bytes);
        if (!image.isNull())
            m_picture = QPixmap::fromImage(image);
    }
    return m_picture;
}

QSize EncodedPictureIconEngine::fullSize()
{
    // Without a header size this decodes the picture; once it is decoded, its own size is used.
    if (m_decoded || !m_size.isValid())
        return picture().size();
    return m_size;
}

// Also null when the header gave nothing and decoding failed, as the null pixmap's size is empty.
bool EncodedPictureIconEngine::pictureIsNull() { return m_bytes.isEmpty() || fullSize().isEmpty(); }

QSize EncodedPictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    if (pictureIsNull())
        return {};
    QSize actual = fullSize();
    // Only ever shrinks: 200x100 asked for at 64x64 gives 64x32, while 40x20 stays 40x20.
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QPixmap EncodedPictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (m_bytes.isEmpty() || picture().isNull())
        return {};
    const QSize actual = actualSize(size, mode, state);
    if (actual != m_scaledSize || m_scaled.isNull()) {
        m_scaledSize = actual;
        m_scaled = actual == m_picture.size()
            ? m_picture
            : m_picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, m_scaled, &option);
    }
    return m_scaled;
}

void EncodedPictureIconEngine::paint(
    QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The rect is in logical pixels: 32x32 at a device pixel ratio of 2 asks for a 64x64 pixmap,
    // drawn into the 32x32 rect.
    const QPixmap shown = pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state);
    if (!shown.isNull())
        painter->drawPixmap(rect, shown);
}

QIconEngine* EncodedPictureIconEngine::clone() const { return new EncodedPictureIconEngine(*this); }

QString EncodedPictureIconEngine::key() const { return QStringLiteral("EncodedPictureIconEngine"); }

QList<QSize> EncodedPictureIconEngine::availableSizes(QIcon::Mode, QIcon::State) const
{
    // The const_cast is needed because the size may need decoding, which fills the cached members.
    auto* self = const_cast<EncodedPictureIconEngine*>(this);
    if (self->pictureIsNull())
        return {};
    return { self->fullSize() };
}

void EncodedPictureIconEngine::virtual_hook(int id, void* data)
{
    if (id == QIconEngine::IsNullHook) {
        *reinterpret_cast<bool*>(data) = pictureIsNull();
        return;
    }
    QIconEngine::virtual_hook(id, data);
}

QIcon encodedPictureIcon(const QByteArray& bytes)
{
    // No bytes give a default null icon with no engine.
    if (bytes.isEmpty())
        return QIcon();
    return QIcon(new EncodedPictureIconEngine(bytes));
}
