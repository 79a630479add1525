/*
 * Turns the main window's device property panel into lines of text, so tests can compare two
 * states. devicePanelState writes the current page's name and the device count. It then writes one
 * line for each shown widget among the upload and download buttons, the device picture and the
 * direct children of the panel's scroll area: its name, a disabled mark and a value that depends
 * on its kind. devicePanelPicture reduces the picture to its item count, its size and an MD5
 * digest of its rendering. devicePanelDifferences compares two such lists line by line.
 */
#include "tests/app/devicepanelstate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "ui_mainspace.h"

namespace {

// The picture's scene drawn at its own size, as a digest; "none" without items.
QString devicePanelPicture(const QGraphicsView* view)
{
    QGraphicsScene* scene = view->scene();
    // A view with no scene and a view with an empty scene give the same text, so the two compare
    // equal.
    if (!scene || scene->items().isEmpty())
        return QStringLiteral("none");
    const QRectF source = scene->itemsBoundingRect();
    // The image is at least 1x1, so a zero-size bounding rect still gives an image that can be
    // painted and hashed.
    QImage image(source.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene->render(&painter, QRectF(image.rect()), source);
    painter.end();
    // The digest covers the raw pixels, so a single pixel of difference changes the line.
    const QByteArray bytes(
        reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    return QStringLiteral("%1 items %2x%3 %4")
        .arg(scene->items().size())
        .arg(image.width())
        .arg(image.height())
        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
}

} // namespace

QStringList devicePanelState(const Ui::MainSpace* ui)
{
    QStringList lines;
    lines << QStringLiteral("page: %1").arg(ui->selector_info->currentWidget()->objectName());
    lines << QStringLiteral("count: '%1'").arg(ui->lbl_info_deviceTotal->text());
    QList<QWidget*> widgets { ui->btn_upload, ui->btn_download, ui->gph_info_deviceImage };
    widgets += ui->scrollAreaWidgetContents->findChildren<QWidget*>(
        QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* widget : qAsConst(widgets)) {
        // The count label is skipped here because its text is already the second line.
        if (widget->isHidden() || widget == ui->lbl_info_deviceTotal)
            continue;
        QString line = widget->objectName();
        if (!widget->isEnabled())
            line += QStringLiteral(" (disabled)");
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStringList entries;
            for (int i = 0; i < combo->count(); ++i)
                entries << combo->itemText(i);
            // A box on item 1 of A and B gives ": 1 of [A|B]".
            line
                += QStringLiteral(": %1 of [%2]").arg(combo->currentIndex()).arg(entries.join('|'));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            line += QStringLiteral(": '%1'").arg(button->text());
            if (button->isCheckable())
                line += button->isChecked() ? QStringLiteral(" ticked")
                                            : QStringLiteral(" unticked");
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            line += QStringLiteral(": '%1'").arg(edit->text());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            line += QStringLiteral(": '%1'").arg(label->text());
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
            line += QStringLiteral(": '%1'").arg(text->toPlainText());
        } else if (auto* view = qobject_cast<QGraphicsView*>(widget)) {
            line += QStringLiteral(": ") + devicePanelPicture(view);
        }
        lines << line;
    }
    return lines;
}

QString devicePanelDifferences(const QStringList& is, const QStringList& expected)
{
    QStringList shown;
    for (const QString& line : is) {
        // Lines are matched by membership, not position: the same lines in another order show no
        // difference, and a duplicated line counts once.
        if (!expected.contains(line))
            shown << QStringLiteral("  shown:    ") + line;
    }
    for (const QString& line : expected) {
        if (!is.contains(line))
            shown << QStringLiteral("  expected: ") + line;
    }
    return shown.join(QLatin1Char('\n'));
}
