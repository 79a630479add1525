#include "settings/delegate_listsounderprofiles.h"

#include "views/formfonts.h"

#include <QImage>
#include <QPainter>
#include <QTextOption>

namespace {

constexpr int iconHeight = 40; // pixels
constexpr int iconLeft = 18; // from the tile's left edge
constexpr int iconTop = 15; // from the tile's top edge
constexpr int captionLeft = 15;
constexpr int captionWidth = 65;
constexpr int captionHeight = 20; // the caption fills the tile's bottom strip

QImage profileIcon()
{
    static const QImage icon = [] {
        const QImage picture(QStringLiteral(":/ICONS/SOUNDPROFILE_ICON"));
        return picture.isNull() ? picture
                                : picture.scaledToHeight(iconHeight, Qt::SmoothTransformation);
    }();
    return icon;
}
} // namespace

Delegate_ListSounderProfiles::Delegate_ListSounderProfiles(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void Delegate_ListSounderProfiles::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.model() ? index.data(Qt::DisplayRole).toString() : QString();
    const QImage icon = profileIcon();
    const QRect cell = option.rect;

    painter->save();
    // The view sets the palette's current colour group to inactive when its window is not
    // active; the colours follow it.
    if (!(option.state & QStyle::State_Selected)) {
        painter->fillRect(cell, option.palette.color(QPalette::Light));
    } else {
        painter->fillRect(cell, option.palette.color(QPalette::Mid));
        if (option.state & QStyle::State_Active)
            painter->fillRect(cell, option.palette.color(QPalette::Highlight));
    }
    if (!icon.isNull())
        painter->drawImage(QPoint(cell.left() + iconLeft, cell.top() + iconTop), icon);

    QFont font = FormFonts::sized(QFont(), int(10 * 0.85));
    font.setWeight(40);
    painter->setFont(font);
    painter->drawText(QRectF(cell.left() + captionLeft, cell.top() + cell.height() - captionHeight,
                          captionWidth, captionHeight),
        text, QTextOption());
    painter->restore();
}
