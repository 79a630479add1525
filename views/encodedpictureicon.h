// A device picture held as the bytes of its image file and decoded the first time it is drawn.
// GUI thread only (it makes pixmaps).
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QSize>

// The icon engine behind encodedPictureIcon(). Its size comes from the file's header (a PNG's
// own, any other format's through its image reader), so that a view measuring its rows decodes
// nothing; the picture is decoded once, when a pixmap of it is first asked for, and kept. It
// draws what an icon made from the decoded pixmap draws: shrunk smoothly into the asked size,
// keeping its shape, never enlarged. Bytes that give no picture make a null icon, told apart
// from the header when it is unreadable, else once the decoding has failed.
class EncodedPictureIconEngine : public QIconEngine
{
public:
    explicit EncodedPictureIconEngine(const QByteArray& bytes);

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override;
    void virtual_hook(int id, void* data) override;

private:
    bool pictureIsNull();
    QSize fullSize();
    const QPixmap& picture();

    QByteArray m_bytes;
    QSize m_size; // from the header; invalid when the header gives none
    bool m_decoded = false;
    QPixmap m_picture;
    // The last size drawn, as the view asks for one size row after row.
    QSize m_scaledSize;
    QPixmap m_scaled;
};

// An icon over the bytes of a picture file, decoded when first drawn; a null icon for no bytes.
QIcon encodedPictureIcon(const QByteArray& bytes);
