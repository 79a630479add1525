/*
 * Measures on-screen text and widget geometry for the window tests and reports what is wrong as
 * text, where an empty string or list means nothing is. currentText compares the pixels a combo
 * box's current text needs with the width its field gives, taken from its line edit or from the
 * style's edit-field rectangle. navigationAndConnectionCut uses it on the port box after checking
 * that each shown navigation tab and the connection bar lie whole in the window. settleLayout runs
 * pending layouts so that sizes read afterwards are the laid-out ones. nameOutOfSight and
 * beyondViewport compare column and widget extents with their viewports, and commonest counts
 * pixel colours in a grabbed image.
 */
#include "tests/app/textroom.h"

#include "app/mainspace.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

#include "ui_mainspace.h"

namespace TextRoom {

Fit currentText(const QComboBox* box)
{
    const QString text = box->currentText();
    Fit fit;
    fit.needed = box->fontMetrics().horizontalAdvance(text);
    if (const QLineEdit* edit = box->lineEdit()) {
        // A line edit keeps 2 pixels each side of its text.
        const QMargins margins = edit->textMargins();
        // A line edit whose contents rect is 120 px wide with no text margins leaves 116 px of
        // room.
        fit.room = edit->contentsRect().width() - margins.left() - margins.right() - 4;
        return fit;
    }
    // Without a line edit, an option matching the box's paint state is built so that the style
    // returns the same edit-field rectangle it draws the label into.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.frame = box->hasFrame();
    option.currentText = text;
    option.currentIcon = box->itemIcon(box->currentIndex());
    option.iconSize = box->iconSize();
    option.subControls = QStyle::SC_All;
    const QRect field = box->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The label is drawn a pixel inside each side of the field, after the icon if there is one.
    fit.room = field.width() - 2;
    // A 100 px field with a 16 px icon leaves 100 - 2 - 20 = 78 px.
    if (!option.currentIcon.isNull())
        fit.room -= option.iconSize.width() + 4;
    return fit;
}

QString navigationAndConnectionCut(MainSpace* window)
{
    Ui::MainSpace* ui = window->form();
    const QRect inside = window->rect();
    Table_navigation* view = ui->wig_navigation->view();
    if (!view->isVisible())
        return QStringLiteral("the navigation bar is hidden");
    // The viewport's unclipped part: a tab whose cell runs past either side of it counts as cut
    // even when the cell lies inside the window.
    const QRect shown = view->viewport()->visibleRegion().boundingRect();
    for (int tab = 0; tab < view->model()->columnCount(); ++tab) {
        if (view->isColumnHidden(tab))
            continue;
        // Tabs are the columns of row 0, so only that row is measured.
        const QRect cell = view->visualRect(view->model()->index(0, tab));
        const QRect onWindow(view->viewport()->mapTo(window, cell.topLeft()), cell.size());
        if (!inside.contains(onWindow) || shown.left() > cell.left()
            || shown.right() < cell.right())
            return QStringLiteral("tab %1 at %2..%3 of the window's %4")
                .arg(tab)
                .arg(onWindow.left())
                .arg(onWindow.right())
                .arg(inside.width());
    }
    QWidget* connection = ui->bar_commsConnect;
    const QRect bar(connection->mapTo(window, QPoint(0, 0)), connection->size());
    // Any clipping or overlap makes the visible region differ from the whole rect, so a partly
    // covered bar is reported.
    if (!connection->isVisible() || !inside.contains(bar)
        || connection->visibleRegion() != QRegion(connection->rect()))
        return QStringLiteral("connection bar at %1,%2 %3 x %4 of the window's %5 x %6")
            .arg(bar.x())
            .arg(bar.y())
            .arg(bar.width())
            .arg(bar.height())
            .arg(inside.width())
            .arg(inside.height());
    const auto* ports = connection->findChild<QComboBox*>(QStringLiteral("cmb_ports"));
    if (!ports || !ports->isVisible())
        return QStringLiteral("no port box");
    const Fit port = currentText(ports);
    if (!port.fits())
        return QStringLiteral("port \"%1\": %2 px in %3")
            .arg(ports->currentText())
            .arg(port.needed)
            .arg(port.room);
    return {};
}

void settleLayout(QWidget* window)
{
    // A layout done may ask its parent's layout for another turn.
    constexpr int Turns = 5;
    for (int turn = 0; turn < Turns; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    if (window->layout())
        window->layout()->activate();
}

QString nameOutOfSight(const QTableView* list, int characters)
{
    const QAbstractItemModel* model = list->model();
    if (!model)
        return {};
    // The first column captioned "Name" decides the result; without one the result is empty.
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString().trimmed()
            != QLatin1String("Name"))
            continue;
        if (list->isColumnHidden(column))
            return QStringLiteral("Name column hidden");
        const int left = list->columnViewportPosition(column);
        const int right = left + list->columnWidth(column);
        const int viewport = list->viewport()->width();
        // columnViewportPosition goes negative when scrolled; with left -30, width 200 and a 400
        // px viewport, 170 px are seen.
        const int seen = qMin(right, viewport) - qMax(left, 0);
        // Twelve characters at an average of 7 px want 84 px.
        const int wanted = characters * list->fontMetrics().averageCharWidth();
        // The caption over the column: where the header's alignment puts it in the section.
        const QHeaderView* header = list->horizontalHeader();
        if (header->isVisible()) {
            const QString caption = model->headerData(column, Qt::Horizontal).toString();
            const int captionWidth = header->fontMetrics().horizontalAdvance(caption);
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // A 40 px caption centred in a 200 px section starting at 10 begins at 10 + 80 = 90;
            // without centring it begins at the header margin.
            const int captionLeft = (header->defaultAlignment() & Qt::AlignHCenter)
                ? left + (list->columnWidth(column) - captionWidth) / 2
                : left + margin;
            // A caption overrunning the header is reported before the column's width is checked.
            if (captionLeft + captionWidth > header->viewport()->width())
                return QStringLiteral("caption \"%1\" from %2 px, %3 px wide, in a header %4 px "
                                      "wide")
                    .arg(caption.trimmed())
                    .arg(captionLeft)
                    .arg(captionWidth)
                    .arg(header->viewport()->width());
        }
        if (seen >= wanted)
            return {};
        return QStringLiteral("Name column from %1 px, %2 px of it in a viewport %3 px wide "
                              "(%4 px wanted)")
            .arg(left)
            .arg(seen)
            .arg(viewport)
            .arg(wanted);
    }
    return {};
}

QStringList beyondViewport(const QScrollArea* area)
{
    QStringList found;
    const QWidget* viewport = area->viewport();
    // findChildren searches all descendants, not only direct children.
    const auto widgets = viewport->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->isWindow())
            continue;
        // The x of the widget's last pixel column: a 50 px widget at x 380 ends at 429, past a 400
        // px viewport.
        const int right = widget->mapTo(viewport, QPoint(widget->width() - 1, 0)).x();
        if (right >= viewport->width()) {
            found << QStringLiteral("%1 ends at %2 in a viewport %3 px wide")
                         .arg(widget->objectName())
                         .arg(right)
                         .arg(viewport->width());
        }
    }
    return found;
}

QColor commonest(const QImage& image, const QRect& rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    // Strict > keeps the first colour with the top count, so ties follow the hash's iteration
    // order.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    // An empty rect leaves best at 0, giving black; QColor(QRgb) also drops alpha, so the result
    // is always opaque.
    return QColor(best);
}

} // namespace TextRoom
