// Every caption of the window readable on a 1280 x 800 screen at the program's default font: the
// walk goes through File/New's wizard into each system type (Apollo, Argus, Repeater), opens every
// navigation tab, both loop views, the property panels of every catalogue device, a zone and a
// group, the group pop-ups, the group choice dialog, the undo history and the mimic, and lists
// every visible label, button, check box, tab, header section, group-box title and item text of a
// fixed-width column whose text is wider than its room. A screenshot of each page lands beside
// the test program.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/dialogundoredoview.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/displaynames.h"
#include "model/groups.h"
#include "model/zones.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/serialportnames.h"
#include "panelui/startupwizardclass.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "tests/app/dragdelivery.h"
#include "tests/app/textroom.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "views/captionrow.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistgroupsview.h"
#include "views/customlisttableview.h"
#include "views/diaglogdevicegroups.h"
#include "views/dialoggroupselect.h"
#include "views/elidinglabel.h"
#include "views/listtabledelegate.h"

#include <QAbstractItemView>
#include <QBitArray>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>
#include <QUndoStack>
#include <QWizard>
#include <QtMath>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int Bound = 30000; // ms: the longest one wait may take on a loaded machine
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 800;

// Navigation tabs.
constexpr int Loop1Tab = 0;
constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
constexpr int MimicTab = 11;

QString describe(const QWidget* widget)
{
    QString name = widget->objectName();
    for (const QWidget* up = widget->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        name = up->objectName().isEmpty() ? QString() : up->objectName() + QStringLiteral("/");
    return QStringLiteral("%1 %2").arg(QLatin1String(widget->metaObject()->className()), name);
}

// The widest line of text in the font of fm.
int textWidth(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

QString cut(const QWidget* widget, const QString& text, int needed, int room)
{
    return QStringLiteral("%1 \"%2\": %3 px in %4")
        .arg(describe(widget), text.simplified())
        .arg(needed)
        .arg(room);
}

// Shown as the engineer sees it: visible, with nothing of it cut away by its parents but for
// scrolling.
bool shown(const QWidget* widget)
{
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

void checkLabel(const QLabel* label, QStringList& found)
{
    QString text = label->text();
    if (text.trimmed().isEmpty() || label->wordWrap() || !label->pixmap(Qt::ReturnByValue).isNull())
        return;
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    text.remove(QLatin1Char('&')); // mnemonics of buddies
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const int room = label->contentsRect().width() - 2 * label->margin() - indent;
    const int needed = textWidth(label->fontMetrics(), text.trimmed());
    // A label that shortens its text with an ellipsis holds it whole in its tool tip.
    const auto* eliding = qobject_cast<const ElidingLabel*>(label);
    if (needed > room && !(eliding && eliding->toolTip() == label->text()))
        found << cut(label, text, needed, room);
}

void checkButton(const QAbstractButton* button, QStringList& found)
{
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    if (text.trimmed().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(button))
        return; // tool buttons show their icons
    const QRect room = button->style()->subElementRect(contents, &option, button);
    int needed = textWidth(button->fontMetrics(), text.trimmed());
    if (!button->icon().isNull() && contents == QStyle::SE_PushButtonContents)
        needed += button->iconSize().width() + 4;
    if (needed > room.width())
        found << cut(button, text, needed, room.width());
}

void checkGroupBox(const QGroupBox* box, QStringList& found)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label
        = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int room = box->contentsRect().right() - label.left() + 1;
    const int needed = textWidth(box->fontMetrics(), box->title().remove(QLatin1Char('&')));
    if (needed > room)
        found << cut(box, box->title(), needed, room);
}

void checkTabBar(const QTabBar* bar, QStringList& found)
{
    const bool vertical = bar->shape() == QTabBar::RoundedWest
        || bar->shape() == QTabBar::RoundedEast || bar->shape() == QTabBar::TriangularWest
        || bar->shape() == QTabBar::TriangularEast;
    const int frame = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        QString text = bar->tabText(i);
        text.remove(QLatin1Char('&'));
        if (text.isEmpty())
            continue;
        const QRect rect = bar->tabRect(i);
        int needed = bar->fontMetrics().horizontalAdvance(text) + frame;
        if (!bar->tabIcon(i).isNull())
            needed += bar->iconSize().width() + 4;
        const int room = vertical ? rect.height() : rect.width();
        if (needed > room)
            found << cut(bar, text, needed, room);
    }
}

void checkHeader(const QHeaderView* header, QStringList& found)
{
    const QAbstractItemModel* model = header->model();
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text = model->headerData(section, Qt::Horizontal).toString();
        if (text.trimmed().isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = section;
        option.text = text;
        option.orientation = Qt::Horizontal;
        option.fontMetrics = header->fontMetrics();
        const int needed
            = header->style()
                  ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
                  .width();
        const int room = header->sectionSize(section);
        if (needed > room)
            found << cut(header, text, needed, room);
    }
}

// A page that keeps where each piece of text lands and paints nothing: a delegate painting one
// cell on it tells where its texts go, whichever way it draws them.
class TextRecorder : public QPaintDevice
{
public:
    struct Piece {
        QString text;
        QRectF at; // the line's box, in the painter's device coordinates
        qreal baseline = 0; // in the same coordinates
        QRectF clip; // what the painter's clipping lets through; null without clipping
        qreal pixels = 0; // the font's pixel size
    };

    explicit TextRecorder(const QWidget* like)
        : m_like(like)
    {
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<Piece> pieces() const { return m_engine.pieces; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 4000;
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmNumColors:
            return m_like->colorCount();
        case PdmDepth:
            return m_like->depth();
        case PdmDpiX:
            return m_like->logicalDpiX(); // the view's dots per inch: its fonts
        case PdmDpiY:
            return m_like->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like->physicalDpiY();
        case PdmDevicePixelRatio:
            return m_like->devicePixelRatio();
        case PdmDevicePixelRatioScaled:
            return int(m_like->devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & QPaintEngine::DirtyTransform)
                transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // The width as the screen lays the text out (hinted advances), not as this page
            // would; spaces before and after the letters (a caption padded to line up) are no
            // text to read.
            const QString text = item.text();
            int start = 0;
            while (start < text.size() && text.at(start).isSpace())
                ++start;
            int end = text.size();
            while (end > start && text.at(end - 1).isSpace())
                --end;
            const QFontMetricsF metrics(item.font());
            const QRectF line(p.x() + metrics.horizontalAdvance(text.left(start)),
                p.y() - item.ascent(), metrics.horizontalAdvance(text.mid(start, end - start)),
                item.ascent() + item.descent());
            // The clip in logical coordinates, mapped as the text is (a widget rendered with its
            // children is drawn through offsets the painter's own transform leaves out).
            const QRectF clip = painter()->hasClipping()
                ? transform.mapRect(painter()->clipBoundingRect())
                : QRectF();
            const QFont font = item.font();
            const qreal pixels = font.pixelSize() > 0
                ? font.pixelSize()
                : font.pointSizeF() * painter()->device()->logicalDpiY() / 72.0;
            pieces << Piece {
                item.text(), transform.mapRect(line), transform.map(p).y(), clip, pixels
            };
        }
        Type type() const override { return QPaintEngine::User; }

        QTransform transform;
        QList<Piece> pieces;
    };

    const QWidget* m_like;
    mutable Engine m_engine;
};

// Whether the painter's clipping cuts piece: its baseline below the clip (a second line of a
// box one line high), the top of its letters above it, or a side beyond it.
bool clipped(const TextRecorder::Piece& piece)
{
    constexpr qreal Slack = 0.5; // of a pixel, for rounding
    constexpr qreal LetterTops = 2; // pixels of a line's box above its capitals
    if (piece.clip.isNull())
        return false;
    return piece.baseline > piece.clip.bottom() + Slack
        || piece.at.top() + LetterTops < piece.clip.top() - Slack
        || piece.at.left() < piece.clip.left() - Slack
        || piece.at.right() > piece.clip.right() + Slack;
}

// The first piece of text that the delegate of view paints for index beyond the left or right
// edge of room (the item's rectangle, or what the view shows of it), clipped, or shortened with
// an ellipsis; the width it needed from room's left edge. Empty when the text fits.
std::pair<QString, int> cutItemText(
    const QAbstractItemView* view, const QModelIndex& index, const QRect& rect, const QRect& room)
{
    constexpr qreal Slack = 0.5; // of a pixel, for rounding
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.rect = rect;
    option.widget = view;
    option.showDecorationSelected = true;
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
    TextRecorder page(view);
    {
        QPainter painter(&page);
        painter.setFont(view->font());
        view->itemDelegate(index)->paint(&painter, option, index);
    }
    for (const TextRecorder::Piece& piece : page.pieces()) {
        if (piece.text.trimmed().isEmpty())
            continue;
        if (piece.at.right() > room.right() + 1 + Slack || piece.at.left() < room.left() - Slack
            || piece.text.contains(QChar(0x2026)) || clipped(piece))
            return { piece.text, qCeil(piece.at.right() - room.left()) };
    }
    return {};
}

// The tool tip that view shows over index, scrolled into view where none of it shows, as the
// engineer's pointer resting on it would call it up; empty when it shows none. The view is
// scrolled back after, so that the screenshots show it as the engineer left it.
QString toolTipOver(const QAbstractItemView* shownView, const QModelIndex& index)
{
    auto* view = const_cast<QAbstractItemView*>(shownView);
    const QPoint scrolled(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    const auto scrollBack = qScopeGuard([view, scrolled] {
        view->horizontalScrollBar()->setValue(scrolled.x());
        view->verticalScrollBar()->setValue(scrolled.y());
    });
    // A cell partly in view is pointed at where it shows, as it stands: scrolled whole into
    // view, a name cut by the view's edge would fit.
    QRect shown = view->visualRect(index).intersected(view->viewport()->rect());
    if (shown.isEmpty()) {
        view->scrollTo(index);
        shown = view->visualRect(index).intersected(view->viewport()->rect());
    }
    if (shown.isEmpty())
        return {};
    QToolTip::showText(QPoint(), QString()); // none left from before
    const QPoint at = shown.center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::showText(QPoint(), QString());
    return tip;
}

// Whether tip holds the whole of a text that its room shows shortened, its middle or end given
// way to an ellipsis.
bool tipHoldsWhole(const QString& shortened, const QString& tip)
{
    const int dots = shortened.indexOf(QChar(0x2026));
    return dots >= 0 && tip.size() >= shortened.size() && tip.startsWith(shortened.left(dots))
        && tip.endsWith(shortened.mid(dots + 1));
}

// The whole name of the device of a device list's row ("L,A"); empty for any other table.
QString deviceNameOf(const QModelIndex& index)
{
    int loop = 0;
    int address = 0;
    if (!customListAllDevicesModel::parseRowText(index.data().toString(), loop, address) || loop < 0
        || address < 0)
        return {};
    const Device* device = deviceAt(unsigned(loop), unsigned(address));
    return device ? device->getName() : QString();
}

// The item texts of a table view that its cells cut: each cell painted by its delegate as the
// view paints it, every piece of text checked against the cell's left and right edges and its
// clipping. A text shortened with an ellipsis may stand where the cell's tool tip shows it whole.
// A device list's Name column is measured against what the view shows of the cell too, and a
// name cut there must be the whole of the cell's tool tip.
void checkTableItems(const QTableView* table, QStringList& found)
{
    const QAbstractItemModel* model = table->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column) || table->columnWidth(column) <= 0)
            continue;
        const bool names = model->headerData(column, Qt::Horizontal).toString().trimmed()
            == QLatin1String("Name");
        for (int row = 0; row < model->rowCount(); ++row) {
            if (table->isRowHidden(row))
                continue;
            const QRect cell(qMax(0, table->columnViewportPosition(column)), 0,
                table->columnWidth(column), table->rowHeight(row));
            const QModelIndex index = model->index(row, column);
            const QString name = names ? deviceNameOf(index) : QString();
            const QRect viewport = table->viewport()->rect();
            const QRect seen = name.isEmpty()
                ? cell
                : QRect(QPoint(cell.left(), cell.top()),
                    QPoint(qMin(cell.right(), viewport.right()), cell.bottom()));
            const auto [text, needed] = cutItemText(table, index, cell, seen);
            if (text.isEmpty())
                continue;
            const QString tip = toolTipOver(table, index);
            if (!name.isEmpty() ? tip != name : !tipHoldsWhole(text, tip)) {
                found << cut(table,
                    QStringLiteral("row %1 column %2: %3%4")
                        .arg(row)
                        .arg(column)
                        .arg(text, name.isEmpty() ? QString() : QStringLiteral(" (no tool tip)")),
                    needed, seen.width());
                break; // one row tells of the column
            }
        }
    }
}

// The item texts of a tree (the device palette) that its column or the tree's visible width
// cuts; a name the visible width cuts must be the whole of its row's tool tip.
void checkTreeItems(const QTreeView* tree, const QModelIndex& parent, QStringList& found)
{
    const QAbstractItemModel* model = tree->model();
    const QRect viewport = tree->viewport()->rect();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (tree->isRowHidden(row, parent))
            continue;
        const QRect item = tree->visualRect(index);
        const auto [text, needed] = cutItemText(tree, index, item, item);
        if (!text.isEmpty())
            found << cut(tree, text, needed, item.width());
        const QRect seen(QPoint(qMax(item.left(), viewport.left()), item.top()),
            QPoint(qMin(item.right(), viewport.right()), item.bottom()));
        const auto [hidden, wanted] = cutItemText(tree, index, item, seen);
        const QString whole = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty() && !hidden.isEmpty() && toolTipOver(tree, index) != whole)
            found << cut(tree, whole + QStringLiteral(" (no tool tip)"), wanted, seen.width());
        if (tree->isExpanded(index))
            checkTreeItems(tree, index, found);
    }
}

void checkItems(const QAbstractItemView* view, QStringList& found)
{
    if (!view->model())
        return;
    if (const auto* table = qobject_cast<const QTableView*>(view))
        checkTableItems(table, found);
    else if (const auto* tree = qobject_cast<const QTreeView*>(view))
        checkTreeItems(tree, QModelIndex(), found);
}

// The current text of a closed drop-down, as wide as its box shows it.
void checkComboBox(const QComboBox* box, QStringList& found)
{
    if (box->currentText().trimmed().isEmpty())
        return;
    const TextRoom::Fit fit = TextRoom::currentText(box);
    // A box that shows its text shortened holds it whole in its tool tip.
    if (!fit.fits() && box->toolTip() != box->currentText())
        found << cut(box, box->currentText(), fit.needed, fit.room);
}

// A text box that has to be scrolled to be read: its text laid out afresh at the width the box
// shows (the box's own scroll range may lag behind a change of text or width) is higher than
// the box.
void checkTextBox(const QAbstractScrollArea* box, QTextDocument* shown, QStringList& found)
{
    const QString text = shown->toPlainText();
    if (text.trimmed().isEmpty())
        return;
    QTextDocument measure;
    measure.setDefaultFont(box->font());
    measure.setDocumentMargin(shown->documentMargin());
    measure.setPlainText(text);
    measure.setTextWidth(box->viewport()->width());
    const int needed = qCeil(measure.size().height());
    if (needed > box->viewport()->height())
        found << cut(box, text, needed, box->viewport()->height());
}

// Every text in the shown widgets under root (root included) that its room cuts.
QStringList cutTexts(QWidget* root)
{
    QStringList found;
    // Guarded: calling up a tool tip frees the label of the one before.
    QList<QPointer<QWidget>> widgets { root };
    for (QWidget* child : root->findChildren<QWidget*>())
        widgets << child;
    for (const QPointer<QWidget>& widget : qAsConst(widgets)) {
        if (!widget || !shown(widget) || widget->windowType() == Qt::ToolTip)
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(label, found);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(button, found);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            checkGroupBox(box, found);
        else if (const auto* bar = qobject_cast<const QTabBar*>(widget))
            checkTabBar(bar, found);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            checkHeader(header, found);
        else if (const auto* box = qobject_cast<const QComboBox*>(widget))
            checkComboBox(box, found);
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            checkTextBox(plain, plain->document(), found);
        else if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
            checkTextBox(rich, rich->document(), found);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            checkItems(view, found);
    }
    found.removeDuplicates();
    return found;
}


// Every piece of text widget and its shown children paint, in widget's coordinates: what the
// engineer reads, whichever way each widget draws it.
QList<TextRecorder::Piece> paintedTexts(QWidget* widget)
{
    TextRecorder page(widget);
    widget->render(&page);
    return page.pieces();
}

constexpr qreal LeastPixels = 9; // the smallest text an engineer reads on a laptop

// The item view that shows what is at widget (its viewport or the view itself); null for
// anything else.
QAbstractItemView* viewOf(QWidget* widget)
{
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(up))
            return view;
    }
    return nullptr;
}

// The largest lightness step between the colour behind rect's text and its pixels: the text's.
int textContrast(const QImage& image, const QRect& rect, const QColor& background)
{
    int step = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            step = qMax(step, qAbs(QColor(image.pixel(x, y)).lightness() - background.lightness()));
    return step;
}

// What is wrong with the open list of box: its current entry unreadable or not told apart from
// the others. Empty when all is well.
QString unreadableList(QComboBox* box)
{
    box->showPopup();
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitForWindowExposed(list->window()))
        return QStringLiteral("%1: its list does not open").arg(describe(box));
    const QModelIndex current = list->currentIndex();
    const QModelIndex other = list->model()->index(current.row() == 0 ? 1 : 0, 0);
    const QImage shot = list->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const auto pixels = [ratio, &shot](const QRect& rect) {
        return QRect(rect.topLeft() * ratio, rect.size() * ratio).intersected(shot.rect());
    };
    const QRect currentRect = pixels(list->visualRect(current));
    const QRect otherRect = pixels(list->visualRect(other));
    box->hidePopup();
    if (currentRect.isEmpty() || otherRect.isEmpty())
        return QStringLiteral("%1: its current entry is not in view").arg(describe(box));
    // Inside the entry's frame: the text and what is behind it.
    const QRect inner = currentRect.adjusted(2, 2, -2, -2);
    const QColor behind = TextRoom::commonest(shot, inner);
    const int contrast = textContrast(shot, inner, behind);
    constexpr int Readable = 80; // lightness steps of 255 between text and its background
    if (contrast < Readable)
        return QStringLiteral("%1: current entry \"%2\" at lightness %3 on %4")
            .arg(describe(box), current.data().toString())
            .arg(contrast)
            .arg(behind.name());
    if (behind == TextRoom::commonest(shot, otherRect))
        return QStringLiteral("%1: current entry \"%2\" not marked")
            .arg(describe(box), current.data().toString());
    return {};
}

// The style sheet that gives box its look, its own or its nearest parent's.
QString styleOf(const QWidget* box)
{
    for (const QWidget* up = box; up; up = up->parentWidget()) {
        if (!up->styleSheet().isEmpty())
            return up->styleSheet();
    }
    return {};
}

} // namespace

class TestCaptionRoom : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;
    MainSpace* window = nullptr;
    Ui::MainSpace* ui = nullptr;
    QString system; // of the walk running, for the screenshots' names
    QStringList found; // the cut texts of the walk running, each with the page it is on
    QSet<QString> triedStyles; // of the drop-downs whose lists were opened

    void look(QWidget* widget, const QString& page)
    {
        for (const QString& text : cutTexts(widget))
            found << page + QStringLiteral(": ") + text;
    }

    // The open list of every shown drop-down of the window with a style of its own, one of
    // each style.
    void lookAtDropDowns(const QString& page)
    {
        const auto boxes = window->findChildren<QComboBox*>();
        for (QComboBox* box : boxes) {
            const QString style = styleOf(box);
            if (!shown(box) || !box->isEnabled() || box->count() < 2 || style.isEmpty()
                || triedStyles.contains(style))
                continue;
            triedStyles.insert(style);
            const QString wrong = unreadableList(box);
            if (!wrong.isEmpty())
                found << page + QStringLiteral(": ") + wrong;
        }
    }

    void shoot(QWidget* widget, const QString& page)
    {
        // At 96 dots per inch as before; at another font DPI the DPI is in the name.
        const int dpi = window->logicalDpiY();
        const QString at = dpi == 96 ? QString() : QStringLiteral("_%1dpi").arg(dpi);
        QVERIFY(widget->grab().save(WindowFixture::screenshotPath(
            QStringLiteral("captions_%1_%2%3").arg(system, page, at))));
    }

    Table_navigation* navigationView() const { return ui->wig_navigation->view(); }

    // The tab clicked as the engineer clicks it.
    void clickTab(int tab)
    {
        Table_navigation* view = navigationView();
        const QRect cell = view->visualRect(view->model()->index(0, tab));
        QVERIFY(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    void clickRow(QTableView* view, int row, int column = 1)
    {
        const QModelIndex index = view->model()->index(row, column);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    // The member list's Name column in sight (at least the width of a short name) once the
    // window has laid itself out for the page shown.
    void lookAtNames(const QTableView* list, const QString& page)
    {
        constexpr int ShortName = 8; // average characters
        TextRoom::settleLayout(window);
        const QString wrong = TextRoom::nameOutOfSight(list, ShortName);
        if (!wrong.isEmpty())
            found << QStringLiteral("%1: %2 %3").arg(page, describe(list), wrong);
    }

    // The first member of a device list clicked: the property column shows the device.
    void chooseMember(QTableView* list)
    {
        int row = 0;
        while (row < list->model()->rowCount() && list->isRowHidden(row))
            ++row;
        QVERIFY(row < list->model()->rowCount());
        clickRow(list, row);
        QTRY_COMPARE_WITH_TIMEOUT(ui->selector_info->currentWidget(), ui->page_deviceInfo, Bound);
    }

    // The rows the panel has just shown laid out: the walk measures what the engineer sees once
    // the posted layout work has run, not the places the rows held before it.
    void settle(QWidget* area)
    {
        const auto places = [area] {
            QList<QRect> all;
            const auto widgets = area->findChildren<QWidget*>();
            for (const QWidget* widget : widgets) {
                if (widget->isVisible())
                    all << QRect(widget->mapTo(area, QPoint(0, 0)), widget->size());
            }
            return all;
        };
        QList<QRect> before = places();
        const auto still = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QList<QRect> now = places();
            const bool same = now == before;
            before = now;
            return same;
        };
        QTRY_VERIFY_WITH_TIMEOUT(still(), Bound);
    }


    // What root paints that an engineer cannot read: a text under LeastPixels, a text cut at a
    // side of its clip without an ellipsis, a text shortened with an ellipsis without its whole
    // text as tool tip.
    void readPainted(QWidget* root, const QString& page)
    {
        constexpr qreal Slack = 0.5; // of a pixel, for rounding
        const QChar dots(0x2026);
        for (const TextRecorder::Piece& piece : paintedTexts(root)) {
            const QString text = piece.text.trimmed();
            if (text.isEmpty())
                continue;
            const QString where = QStringLiteral("%1: \"%2\"").arg(page, text);
            if (piece.pixels < LeastPixels)
                found << where + QStringLiteral(" drawn %1 px high").arg(piece.pixels);
            const QPoint centre = piece.at.center().toPoint();
            QWidget* at = root->childAt(centre);
            if (!at)
                at = root;
            // A text box scrolls what it holds under the caret; it shows no ellipsis.
            const bool textBox = qobject_cast<QLineEdit*>(at)
                || qobject_cast<QLineEdit*>(root->childAt(piece.clip.center().toPoint()));
            if (!textBox && !piece.clip.isNull() && !text.contains(dots)
                && (piece.at.left() < piece.clip.left() - Slack
                    || piece.at.right() > piece.clip.right() + Slack))
                found << where
                        + QStringLiteral(" cut without \"...\": %1 to %2 px in %3 to %4")
                              .arg(qRound(piece.at.left()))
                              .arg(qRound(piece.at.right()))
                              .arg(qRound(piece.clip.left()))
                              .arg(qRound(piece.clip.right()));
            // A list's cell is not clipped: the cells beside it paint over what runs past it.
            QAbstractItemView* list = viewOf(at);
            if (list && list->viewport() == at && !qobject_cast<QHeaderView*>(list)
                && !text.contains(dots)) {
                const QPoint start = list->viewport()->mapFrom(
                    root, QPoint(qCeil(piece.at.left()), centre.y()));
                const QRect cell = list->visualRect(list->indexAt(start));
                const QRectF inRoot(QPointF(list->viewport()->mapTo(root, cell.topLeft())),
                    QSizeF(cell.size()));
                if (cell.isValid()
                    && (piece.at.right() > inRoot.right() + 1 + Slack
                        || piece.at.left() < inRoot.left() - Slack))
                    found << where
                            + QStringLiteral(" runs out of its cell without \"...\": %1 to %2 "
                                             "px in %3 to %4")
                                  .arg(qRound(piece.at.left()))
                                  .arg(qRound(piece.at.right()))
                                  .arg(qRound(inRoot.left()))
                                  .arg(qRound(inRoot.right()));
            }
            if (!text.contains(dots))
                continue;
            QString tip;
            if (QAbstractItemView* view = viewOf(at)) {
                const QModelIndex index
                    = view->indexAt(view->viewport()->mapFrom(root, centre));
                tip = index.isValid() ? toolTipOver(view, index) : QString();
            } else {
                for (QWidget* up = at; up && tip.isEmpty(); up = up->parentWidget())
                    tip = up->toolTip();
            }
            if (!tipHoldsWhole(text, tip))
                found << where + QStringLiteral(" shortened, tool tip \"%1\"").arg(tip);
        }
    }

    // The first device of loop 1 whose panel shows the second tone: every tone of the system
    // set on it and the panel read as painted.
    void readToneNames()
    {
        QTableView* grid = ui->tbl_loop1;
        const QAbstractItemModel* model = grid->model();
        for (int address = 0; address < model->rowCount() * 10; ++address) {
            Device* device = deviceAt(0, unsigned(address));
            if (!device || device->isEmpty())
                continue;
            const QModelIndex cell = loopGridCell(model, address);
            grid->scrollTo(cell);
            grid->selectionModel()->clearSelection();
            QTest::mouseClick(
                grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            QTRY_VERIFY_WITH_TIMEOUT(ui->txt_info_deviceCode->isVisible(), Bound);
            if (!ui->txt_info_deviceToneB->isVisible())
                continue;
            const int tone = device->getTone();
            constexpr int Tones = 31;
            for (int other = 1; other <= Tones; ++other) {
                device->setTone(other);
                grid->selectionModel()->clearSelection();
                QTest::mouseClick(
                    grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                TextRoom::settleLayout(window);
                readPainted(ui->selector_info, QStringLiteral("tone %1").arg(other));
            }
            device->setTone(tone);
            grid->scrollToTop();
            return;
        }
        found << QStringLiteral("no device of loop 1 shows a second tone");
    }

    // Every configured cell of the loop grid whose part number has at most MaxPart characters
    // shows that part number whole under the Part Number label; the grid's columns are equal.
    void readGridLabels(const QString& page)
    {
        constexpr int MaxPart = 7;
        QTableView* grid = ui->tbl_loop1;
        ui->cmb_iconLabel->setCurrentIndex(0);
        const QAbstractItemModel* model = grid->model();
        QMap<int, int> widths; // width: columns of that width
        for (int column = 0; column < model->columnCount(); ++column)
            ++widths[grid->columnWidth(column)];
        if (widths.size() != 1)
            found << page + QStringLiteral(": grid columns of %1 widths (%2 to %3 px)")
                                .arg(widths.size())
                                .arg(widths.firstKey())
                                .arg(widths.lastKey());
        int read = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex first = model->index(row, 0);
            grid->scrollTo(first);
            const int loop = first.data().toInt();
            QList<TextRecorder::Piece> pieces;
            for (int column = 0; column < model->columnCount(); ++column) {
                const int address = row * 10 + column;
                const Device* device = deviceAt(unsigned(loop), unsigned(address));
                if (!device || device->isEmpty() || device->getPart().size() > MaxPart)
                    continue;
                if (pieces.isEmpty())
                    pieces = paintedTexts(grid->viewport());
                const QRect cell = grid->visualRect(model->index(row, column));
                QStringList drawn;
                for (const TextRecorder::Piece& piece : qAsConst(pieces)) {
                    if (cell.contains(piece.at.center().toPoint())
                        && piece.text != QString::number(address + 1))
                        drawn << piece.text;
                }
                ++read;
                if (!drawn.contains(device->getPart()))
                    found << page
                            + QStringLiteral(": grid cell %1 \"%2\" drawn \"%3\" in %4 px")
                                  .arg(address + 1)
                                  .arg(device->getPart(), drawn.join(QLatin1Char('|')))
                                  .arg(cell.width());
            }
        }
        grid->scrollToTop();
        if (read == 0)
            found << page + QStringLiteral(": no part number in the grid");
    }

    // The names a list paints in one of its columns, without sideways scrolling: names that
    // differ are painted as different texts, and each shows at least `least` characters of its
    // name (all of a shorter one) besides the ellipsis. wholeOf gives the whole name of a cell.
    void readNamesApart(QTableView* list, const QString& page, int column,
        const std::function<QString(const QModelIndex&)>& wholeOf, int least = 0)
    {
        list->horizontalScrollBar()->setValue(0);
        QHash<QString, QString> named; // painted text: the whole name it stands for
        const auto pieces = paintedTexts(list->viewport());
        for (const TextRecorder::Piece& piece : pieces) {
            const QModelIndex index = list->indexAt(piece.at.center().toPoint());
            if (!index.isValid() || index.column() != column)
                continue;
            const QString whole = wholeOf(index);
            if (whole.isEmpty())
                continue;
            const QString other = named.value(piece.text);
            if (!other.isEmpty() && other != whole)
                found << page
                        + QStringLiteral(": %1 paints \"%2\" and \"%3\" both as \"%4\"")
                              .arg(describe(list), other, whole, piece.text);
            const int shown = piece.text.size() - (piece.text.contains(QChar(0x2026)) ? 1 : 0);
            if (shown < qMin(least, whole.size()))
                found << page
                        + QStringLiteral(": %1 paints \"%2\" as \"%3\", %4 of its characters "
                                         "(%5 wanted)")
                              .arg(describe(list), whole, piece.text)
                              .arg(shown)
                              .arg(least);
            named.insert(piece.text, whole);
        }
        if (named.size() < 2)
            found << page + QStringLiteral(": %1 paints %2 names in sight")
                                .arg(describe(list))
                                .arg(named.size());
    }

    // The device filter box shows the whole of a text typed into it, unscrolled.
    void readFilterBox(const QString& page)
    {
        QLineEdit* box = ui->txt_filterDevicesLabel;
        for (const QString& typed : { QStringLiteral("CALL POI"), QStringLiteral("SOUNDERS") }) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTRY_COMPARE_WITH_TIMEOUT(box->text(), typed, Bound);
            QString painted;
            bool cutPiece = false;
            for (const TextRecorder::Piece& piece : paintedTexts(box)) {
                painted += piece.text;
                cutPiece = cutPiece || clipped(piece);
            }
            if (painted != typed || cutPiece)
                found << page
                        + QStringLiteral(": filter box %1 px wide shows \"%2\" of \"%3\"%4")
                              .arg(box->width())
                              .arg(painted, typed, cutPiece ? QStringLiteral(", cut") : QString());
        }
        box->clear();
    }

    // The populated project's long names of the loop list seen as it opens, and the name
    // column widened by dragging its caption's edge.
    void readLoopList()
    {
        clickTab(Loop1Tab);
        ui->tab_tableList->setCurrentIndex(1);
        customListTableView* list = ui->lst_loop1;
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), Bound);
        list->scrollToTop();
        TextRoom::settleLayout(window);
        readPainted(window, QStringLiteral("loop list"));
        const auto deviceText = [](const QModelIndex& index) {
            return ListTableDelegate::deviceText(index.row(), index.column());
        };
        constexpr int NameColumn = 2;
        constexpr int ZoneNameColumn = 3;
        readNamesApart(list, QStringLiteral("loop list names"), NameColumn, deviceText);
        readNamesApart(list, QStringLiteral("loop list zone names"), ZoneNameColumn, deviceText);
        shoot(window, QStringLiteral("loop_list"));

        // The Name caption's right edge dragged 60 pixels to the right widens the column.
        const CaptionRow* captions = ui->tab_listView->findChild<CaptionRow*>();
        QWidget* edge = captions ? captions->edgeOf(NameColumn) : nullptr;
        if (!edge || !edge->isVisible()) {
            found << QStringLiteral("loop list: the Name column has no edge to drag");
        } else {
            const int before = list->columnWidth(NameColumn);
            const QPoint middle = edge->rect().center();
            constexpr int Widened = 60;
            QTest::mousePress(edge, Qt::LeftButton, {}, middle);
            QMouseEvent move(QEvent::MouseMove, middle + QPoint(Widened, 0),
                edge->mapToGlobal(middle + QPoint(Widened, 0)), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(edge, &move);
            QTest::mouseRelease(edge, Qt::LeftButton, {}, middle + QPoint(Widened, 0));
            if (list->columnWidth(NameColumn) != before + Widened)
                found << QStringLiteral("loop list: the Name column %1 px wide after its edge "
                                        "was dragged %2 px from %3 px")
                             .arg(list->columnWidth(NameColumn))
                             .arg(Widened)
                             .arg(before);
            list->setColumnWidth(NameColumn, before);
        }
        ui->tab_tableList->setCurrentIndex(0);
    }

    // Where the zones page's lists and filter boxes stand in the window.
    QList<QRect> zonesPagePlaces() const
    {
        QList<QRect> places;
        for (const QWidget* widget : std::initializer_list<const QWidget*> { ui->lst_zoneMap,
                 ui->lst_zoneDevices, ui->tbl_allDevices, ui->txt_filterDevicesLabel,
                 ui->cmb_filter_deviceLoop, ui->cmb_filter_deviceType,
                 ui->cmb_filter_deviceZone, ui->cmb_filter_deviceGroup })
            places << QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        return places;
    }

    void populate();
    void placeDevice(int catalogueRow, int address);
    void typeInto(QLineEdit* box, const QString& text);
    void dropOn(QTableView* list, const QModelIndex& target, const QMimeData& data);
    void dropDevices(QTableView* list, int row, const QString& triples);

    // The wizard's page as painted: its title among its texts, and every text, title and
    // subtitle included, at least the window's text size.
    void readWizardPage(QWizard* wizard)
    {
        const QString page = QStringLiteral("wizard page %1").arg(wizard->currentId());
        const int windowPixels = QFontInfo(window->font()).pixelSize();
        const QString title = wizard->currentPage()->title();
        bool titleSeen = false;
        for (const TextRecorder::Piece& piece : paintedTexts(wizard)) {
            titleSeen = titleSeen || piece.text == title;
            if (!piece.text.trimmed().isEmpty() && piece.pixels < windowPixels)
                found << QStringLiteral("%1: \"%2\" drawn %3 px high, the window's text %4 px")
                             .arg(page, piece.text)
                             .arg(piece.pixels)
                             .arg(windowPixels);
        }
        if (!title.isEmpty() && !titleSeen)
            found << QStringLiteral("%1: title \"%2\" not painted").arg(page, title);
    }
    void newPanel(const QString& protocol);
    void walkDevicePanels();
    void walkMemberLists();
    void walkPopups();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageReadable_data();
    void everyPageReadable();
    void wholeOn1280By800();
    void populatedWalk_data();
    void populatedWalk();
};

void TestCaptionRoom::initTestCase()
{
    fixture = std::make_unique<WindowFixture>();
    window = fixture->window();
    ui = window->form();
    window->resize(ScreenWidth, ScreenHeight);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestCaptionRoom::cleanupTestCase()
{
    customListGroupsView::setGroupDialogRunner({});
    undoStack->clear();
    fixture.reset();
}

// File/New's wizard, each page looked at, answered with the protocol and four loops.
void TestCaptionRoom::newPanel(const QString& protocol)
{
    undoStack->clear();
    window->setUnsavedChanges(false);
    ui->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = window->wizard();
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    clickMark(buttonNamed<QRadioButton>(wizard->currentPage(), protocol));
    clickMark(buttonNamed<QRadioButton>(wizard->currentPage(), QStringLiteral("4 Loops")));
    for (int page = 0; !wizard->button(QWizard::FinishButton)->isVisible(); ++page) {
        QVERIFY(page < 10);
        readWizardPage(wizard);
        look(wizard, QStringLiteral("wizard page %1").arg(wizard->currentId()));
        shoot(wizard, QStringLiteral("wizard%1").arg(wizard->currentId()));
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
    }
    readWizardPage(wizard);
    look(wizard, QStringLiteral("wizard page %1").arg(wizard->currentId()));
    shoot(wizard, QStringLiteral("wizard%1").arg(wizard->currentId()));
    QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, Bound);
}

// Every catalogue device placed at address 1 of loop 1 and selected in the grid: the property
// panel shows that device's rows.
void TestCaptionRoom::walkDevicePanels()
{
    const ComponentCatalogue* catalogue = currentComponentCatalogue();
    QVERIFY(catalogue && catalogue->rowCount() > 0);
    clickTab(Loop1Tab);
    ui->tab_tableList->setCurrentIndex(0);
    QTableView* grid = ui->tbl_loop1;
    const QModelIndex cell = grid->model()->index(0, 1);
    bool profileShot = false; // of the first device with a sounder profile
    bool toneWalked = false; // of the first device with a tone box
    for (int row = 0; row < catalogue->rowCount(); ++row) {
        if (catalogue->intValue(row, CatalogueColumn::Category) == 6)
            continue; // a further address of the device before it
        Device device(-1, -1);
        device.loadDefaults(row);
        deviceAt(0, 1)->assignKeepName(device);
        grid->selectionModel()->clearSelection();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTRY_VERIFY_WITH_TIMEOUT(ui->txt_info_deviceCode->isVisible(), Bound);
        QTRY_COMPARE_WITH_TIMEOUT(
            ui->txt_info_deviceCode->text(), catalogue->text(row, CatalogueColumn::Part), Bound);
        settle(ui->selector_info);
        const QString page
            = QStringLiteral("device %1").arg(catalogue->text(row, CatalogueColumn::Part));
        look(ui->selector_info, page);
        for (const QString& field : TextRoom::beyondViewport(ui->scrollArea))
            found << page + QStringLiteral(": ") + field;
        // Every tone name of the system in the tone box, once.
        QComboBox* tone = ui->cmb_info_tone;
        if (!toneWalked && tone->isVisible()) {
            toneWalked = true;
            const QSignalBlocker quiet(tone);
            const int current = tone->currentIndex();
            for (int entry = 0; entry < tone->count(); ++entry) {
                tone->setCurrentIndex(entry);
                tone->repaint(); // drawn as the engineer sees it, tool tip and all
                look(tone, page + QStringLiteral(" tone"));
            }
            tone->setCurrentIndex(current);
            tone->repaint();
        }
        if (row == 0) {
            lookAtDropDowns(QStringLiteral("device"));
            shoot(window, QStringLiteral("device"));
        }
        if (!profileShot && ui->cmb_info_sounderProfile->isVisible()) {
            profileShot = true;
            ui->scrollArea->ensureWidgetVisible(ui->cmb_info_sounderProfile);
            shoot(window, QStringLiteral("device_profile"));
            ui->scrollArea->verticalScrollBar()->setValue(0);
        }
    }
    // The last device's cell under each of the grid's labels: part number, name, zone name.
    for (int mode = 0; mode < ui->cmb_iconLabel->count(); ++mode) {
        ui->cmb_iconLabel->setCurrentIndex(mode);
        look(ui->tbl_loop1,
            QStringLiteral("grid labels \"%1\"").arg(ui->cmb_iconLabel->currentText()));
    }
    shoot(window, QStringLiteral("tab0_labels"));
    ui->cmb_iconLabel->setCurrentIndex(0);
}

// The last device placed, in zone 1 and as input and output of group 64: the zone's and the
// group's member lists hold its row, name and all.
void TestCaptionRoom::walkMemberLists()
{
    Device* placed = deviceAt(0, 1);
    QVERIFY(placed && !placed->isEmpty());
    QBitArray groups(Device::GroupBits);
    groups.setBit(63);
    placed->setInputGroups(groups);
    placed->setOutputGroups(groups);
    // A name of the panel's full 32 characters, wider than the group lists' Name column.
    const QString name = placed->getName();
    placed->setName(QStringLiteral("MAIN STAIRWELL WEST WING LEVEL 3"));
    clickTab(ZonesTab);
    clickRow(ui->lst_zoneMap, placed->getZone());
    QTRY_VERIFY_WITH_TIMEOUT(ui->lst_zoneDevices->model()->rowCount() > 0, Bound);
    QTRY_COMPARE_WITH_TIMEOUT(ui->selector_info->currentWidget(), ui->page_zoneInfo, Bound);
    lookAtNames(ui->lst_zoneDevices, QStringLiteral("zone members"));
    look(window, QStringLiteral("zone members"));
    shoot(window, QStringLiteral("tab4_members"));
    chooseMember(ui->lst_zoneDevices);
    lookAtNames(ui->lst_zoneDevices, QStringLiteral("zone member chosen"));
    look(window, QStringLiteral("zone member chosen"));
    shoot(window, QStringLiteral("tab4_member"));
    clickTab(GroupsTab);
    clickRow(ui->lst_groupsAll, 63);
    QTRY_VERIFY_WITH_TIMEOUT(ui->lst_groupInputAllDevices->model()->rowCount()
                + ui->lst_groupOutputAllDevices->model()->rowCount()
            > 0,
        Bound);
    QTRY_COMPARE_WITH_TIMEOUT(ui->selector_info->currentWidget(), ui->page_groupInfo, Bound);
    for (const QTableView* list : { ui->lst_groupInputAllDevices, ui->lst_groupOutputAllDevices })
        lookAtNames(list, QStringLiteral("group members"));
    look(window, QStringLiteral("group members"));
    shoot(window, QStringLiteral("tab5_members"));
    chooseMember(ui->lst_groupInputAllDevices);
    for (const QTableView* list : { ui->lst_groupInputAllDevices, ui->lst_groupOutputAllDevices })
        lookAtNames(list, QStringLiteral("group member chosen"));
    look(window, QStringLiteral("group member chosen"));
    shoot(window, QStringLiteral("tab5_member"));
    placed->setName(name);
}

void TestCaptionRoom::walkPopups()
{
    // The group pop-ups of the device panel's buttons and of a device cell.
    for (DiaglogDeviceGroups* popup :
        { inputGroupsPopup, outputGroupsPopup, window->clickedGroupPopup(2) }) {
        popup->showAt(0, 1, 100, 100);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QTRY_VERIFY_WITH_TIMEOUT(popup->width() >= popup->tablesWidth(), Bound);
        look(popup, QStringLiteral("group pop-up"));
        shoot(popup, QStringLiteral("grouppopup"));
        popup->closePopup();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), Bound);
    }

    // The group choice dialog of devices dropped on a group: the Argus radio module's alone.
    if (MainSpace::get_System_type() == System_Argus) {
        bool asked = false;
        customListGroupsView::setGroupDialogRunner([&](dialogGroupSelect& dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return;
            asked = true;
            look(&dialog, QStringLiteral("group choice"));
            shoot(&dialog, QStringLiteral("groupchoice"));
            dialog.reject();
        });
        clickTab(GroupsTab);
        QTableView* groups = ui->lst_groupsAll;
        const QModelIndex group = groups->model()->index(63, 1);
        groups->scrollTo(group);
        QMimeData data;
        data.setText(QStringLiteral("0,1,112,0,1,112,"));
        // The drag enters first: a drop goes only to the widget that took the drag in.
        const QPoint at = groups->visualRect(group).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(groups->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(groups->viewport(), &drop);
        customListGroupsView::setGroupDialogRunner({});
        QVERIFY(asked);
    }

    // The undo history.
    window->ViewUndoHistory();
    QVERIFY(QTest::qWaitForWindowExposed(undoHistoryDialog));
    look(undoHistoryDialog, QStringLiteral("undo history"));
    undoHistoryDialog->hide();

    // The mimic.
    clickTab(MimicTab);
    QVERIFY(QTest::qWaitForWindowExposed(window->mimic()));
    look(window->mimic(), QStringLiteral("mimic"));
    shoot(window->mimic(), QStringLiteral("mimic"));
    clickTab(MimicTab);
    QTRY_VERIFY_WITH_TIMEOUT(!window->mimic()->isVisible(), Bound);
}

void TestCaptionRoom::everyPageReadable_data()
{
    QTest::addColumn<QString>("protocol"); // the wizard's choice
    QTest::newRow("apollo") << QStringLiteral("&Apollo");
    QTest::newRow("argus") << QStringLiteral("&Argus");
    QTest::newRow("repeater") << QStringLiteral("&Repeater Panel");
}

void TestCaptionRoom::everyPageReadable()
{
    QFETCH(QString, protocol);
    system = QString::fromLatin1(QTest::currentDataTag());
    found.clear();
    triedStyles.clear();
    newPanel(protocol);
    if (QTest::currentTestFailed())
        return;
    window->resize(ScreenWidth, ScreenHeight);

    const bool repeater = system == QLatin1String("repeater");
    for (int tab = 0; tab < MimicTab; ++tab) {
        if (navigationView()->isColumnHidden(tab))
            continue;
        clickTab(tab);
        QTRY_COMPARE_WITH_TIMEOUT(ui->wig_navigation->get_index(), tab, Bound);
        const QString page = QStringLiteral("tab %1").arg(tab);
        look(window, page);
        lookAtDropDowns(page);
        shoot(window, QStringLiteral("tab%1").arg(tab));
        if (tab == Loop1Tab) {
            ui->tab_tableList->setCurrentIndex(1);
            look(window, page + QStringLiteral(" list view"));
            shoot(window, QStringLiteral("tab0_list"));
            ui->tab_tableList->setCurrentIndex(0);
        } else if (tab == ZonesTab) {
            clickRow(ui->lst_zoneMap, 35);
            QTRY_VERIFY_WITH_TIMEOUT(ui->txt_info_zoneName->isVisible(), Bound);
            look(window, page + QStringLiteral(" zone 36"));
            shoot(window, QStringLiteral("tab4_zone"));
        } else if (tab == GroupsTab) {
            clickRow(ui->lst_groupsAll, 63);
            QTRY_VERIFY_WITH_TIMEOUT(ui->txt_info_grpName->isVisible(), Bound);
            look(window, page + QStringLiteral(" group 64"));
            shoot(window, QStringLiteral("tab5_group"));
        }
    }
    if (!repeater) {
        walkDevicePanels();
        walkMemberLists();
        walkPopups();
    }
    // The whole list on the output: a failure message would be cut short.
    for (const QString& text : qAsConst(found))
        std::fprintf(stdout, "  cut: %s\n", qPrintable(text));
    std::fflush(stdout);
    QVERIFY2(found.isEmpty(),
        qPrintable(QStringLiteral("texts cut, listed above; the first: ") + found.value(0)));
}

// On a 1280 x 800 screen, less a desktop panel: the window may be 690 px high, and every tab
// of an Apollo panel with four loops and the connection bar are in the window.
void TestCaptionRoom::wholeOn1280By800()
{
    system = QStringLiteral("fit");
    newPanel(QStringLiteral("&Apollo"));
    found.clear();
    constexpr int LowestWindow = 690;
    QVERIFY2(window->minimumSizeHint().height() <= LowestWindow,
        qPrintable(QStringLiteral("minimum %1 x %2")
                       .arg(window->minimumSizeHint().width())
                       .arg(window->minimumSizeHint().height())));
    window->resize(ScreenWidth, LowestWindow);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(ScreenWidth, LowestWindow), Bound);
    shoot(window, QStringLiteral("1280x690"));
    const QRect inside = window->rect();
    Table_navigation* view = navigationView();
    for (int tab = 0; tab <= MimicTab; ++tab) {
        if (view->isColumnHidden(tab))
            continue; // the Argus profiles
        // Whole in the window, and its width not cut by the tool bar (which is lower than the
        // tabs' row by design).
        const QRect cell = view->visualRect(view->model()->index(0, tab));
        const QRect onWindow(view->viewport()->mapTo(window, cell.topLeft()), cell.size());
        const QRect shown = view->viewport()->visibleRegion().boundingRect();
        QVERIFY2(inside.contains(onWindow) && view->isVisible() && shown.left() <= cell.left()
                && shown.right() >= cell.right(),
            qPrintable(QString::number(tab)));
    }
    QWidget* connection = ui->bar_commsConnect;
    QVERIFY(connection->isVisible());
    const QRect bar(connection->mapTo(window, QPoint(0, 0)), connection->size());
    QVERIFY2(inside.contains(bar) && connection->visibleRegion() == QRegion(connection->rect()),
        qPrintable(QStringLiteral("connection bar at %1,%2 %3 x %4")
                       .arg(bar.x())
                       .arg(bar.y())
                       .arg(bar.width())
                       .arg(bar.height())));
}


// A catalogue device dropped on an address of loop 1's grid, as the palette's drag hands it over.
void TestCaptionRoom::placeDevice(int catalogueRow, int address)
{
    const ComponentCatalogue* catalogue = currentComponentCatalogue();
    QTableView* grid = ui->tbl_loop1;
    const QModelIndex cell = loopGridCell(grid->model(), address);
    grid->scrollTo(cell);
    QMimeData data;
    data.setText(QStringLiteral("new") + separatorMark
        + catalogue->text(catalogueRow, CatalogueColumn::Id));
    QImage picture(20, 20, QImage::Format_ARGB32); // the palette's drag carries the picture too
    picture.fill(Qt::gray);
    data.setImageData(picture);
    dropOn(grid, cell, data);
    QTRY_VERIFY2_WITH_TIMEOUT(!deviceAt(0, unsigned(address))->isEmpty(),
        qPrintable(catalogue->text(catalogueRow, CatalogueColumn::Part)), Bound);
}

// Text typed into a name box of the property column and committed with Return.
void TestCaptionRoom::typeInto(QLineEdit* box, const QString& text)
{
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), Bound);
    box->setFocus();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// A drag that enters list, moves over target and is dropped there: a drop goes only to the
// widget that took the drag in.
void TestCaptionRoom::dropOn(QTableView* list, const QModelIndex& target, const QMimeData& data)
{
    list->scrollTo(target);
    deliverDrag(list->viewport(), list->visualRect(target).center(), &data,
        Qt::CopyAction | Qt::MoveAction);
}

// A drag of devices from the all-devices list ("loop,address,type," triples) dropped on a row of
// the zone or group list.
void TestCaptionRoom::dropDevices(QTableView* list, int row, const QString& triples)
{
    QMimeData data;
    data.setText(triples);
    dropOn(list, list->model()->index(row, 1), data);
}

// A project as an engineer fills it, through the program's own commands: one device of every
// catalogue part number dropped on loop 1, each named in the property column with a name of up
// to the 30 characters its box takes that differs from its neighbours' only near its end (some
// only in their 5th to 8th characters from the end), dragged into four zones and two groups with
// long names typed in their panels.
void TestCaptionRoom::populate()
{
    const ComponentCatalogue* catalogue = currentComponentCatalogue();
    QVERIFY(catalogue && catalogue->rowCount() > 0);
    clickTab(Loop1Tab);
    ui->tab_tableList->setCurrentIndex(0);
    QTableView* grid = ui->tbl_loop1;
    QList<int> placed; // the addresses the catalogue's devices were dropped on
    int address = 0;
    for (int row = 0; row < catalogue->rowCount(); ++row) {
        if (catalogue->intValue(row, CatalogueColumn::Category) == 6)
            continue; // a further address of the device before it
        placeDevice(row, address);
        if (QTest::currentTestFailed())
            return;
        placed << address;
        while (address < 240 && !deviceAt(0, unsigned(address))->isEmpty())
            ++address; // past the further addresses the device took
        QVERIFY(address < 240);
    }
    for (int i = 0; i < placed.size(); ++i) {
        const int at = placed[i];
        const int number = at + 1;
        const QString name = i % 3 == 0
            ? QStringLiteral("GF EAST CORRIDOR SMOKE DET %1").arg(number, 2, 10, QLatin1Char('0'))
            : i % 3 == 1
            ? QStringLiteral("CALL POINT EXIT DOOR %1 WEST").arg(number, 2, 10, QLatin1Char('0'))
            : QStringLiteral("MAIN STAIRWELL WEST WING %1").arg(number, 3, 10, QLatin1Char('0'));
        const QModelIndex cell = loopGridCell(grid->model(), at);
        grid->scrollTo(cell);
        grid->selectionModel()->clearSelection();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        // A device kind whose panel shows no name row keeps its default name.
        constexpr int PanelShown = 2000; // ms
        if (!QTest::qWaitFor([this] { return ui->txt_info_deviceName->isVisible(); }, PanelShown))
            continue;
        typeInto(ui->txt_info_deviceName, name);
        QTRY_COMPARE_WITH_TIMEOUT(deviceAt(0, unsigned(at))->getName(), name, Bound);
    }
    grid->scrollToTop();

    // Every device of loop 1 into one of four zones, named alike but for their ends.
    const QStringList zoneNames { QStringLiteral("NORTH STAIRCASE LEVEL 1 TO 5 A"),
        QStringLiteral("NORTH STAIRCASE LEVEL 1 TO 5 B"),
        QStringLiteral("NORTH STAIRCASE LEVEL 6 TO 9 A"),
        QStringLiteral("EAST WING GROUND FLOOR ZONE 4") };
    QVector<QString> zoneDrops(zoneNames.size());
    QString everyDevice;
    QString everyOther;
    int configured = 0;
    for (int at = 0; at < 240; ++at) {
        const Device* device = deviceAt(0, unsigned(at));
        if (device->isEmpty())
            continue;
        const QString triple = QStringLiteral("0,%1,%2,").arg(at).arg(device->getType());
        zoneDrops[configured % zoneNames.size()] += triple;
        everyDevice += triple;
        if (configured % 2 == 0)
            everyOther += triple;
        ++configured;
    }
    clickTab(ZonesTab);
    QTRY_COMPARE_WITH_TIMEOUT(ui->wig_navigation->get_index(), ZonesTab, Bound);
    for (int zone = 0; zone < zoneNames.size(); ++zone) {
        dropDevices(ui->lst_zoneMap, zone, zoneDrops[zone]);
        clickRow(ui->lst_zoneMap, zone);
        typeInto(ui->txt_info_zoneName, zoneNames[zone]);
        QTRY_COMPARE_WITH_TIMEOUT(zoneAt(unsigned(zone))->getName(), zoneNames[zone], Bound);
    }
    int counted = 0;
    for (int zone = 0; zone < zoneNames.size(); ++zone)
        counted += zoneAt(unsigned(zone))->getDevProp();
    QCOMPARE(counted, configured);

    // Every device into group 1, every other one into group 2; a radio module's choice of
    // input and output left to its class.
    customListGroupsView::setGroupDialogRunner([](dialogGroupSelect& dialog) { dialog.reject(); });
    const auto runner = qScopeGuard([] { customListGroupsView::setGroupDialogRunner({}); });
    clickTab(GroupsTab);
    QTRY_COMPARE_WITH_TIMEOUT(ui->wig_navigation->get_index(), GroupsTab, Bound);
    const QStringList groupNames { QStringLiteral("SOUNDERS EAST WING LVL 1 ONLY"),
        QStringLiteral("SOUNDERS EAST WING LVL 2 ONLY"), QStringLiteral("SOUNDERS EAST WING 3") };
    const QStringList groupDrops { everyDevice, everyOther, QString() };
    for (int group = 0; group < groupNames.size(); ++group) {
        if (!groupDrops[group].isEmpty())
            dropDevices(ui->lst_groupsAll, group, groupDrops[group]);
        clickRow(ui->lst_groupsAll, group);
        typeInto(ui->txt_info_grpName, groupNames[group]);
        QTRY_COMPARE_WITH_TIMEOUT(groupAt(unsigned(group))->getName(), groupNames[group], Bound);
    }
    QVERIFY(groupAt(0)->getGroupDevPop() > 0);
}

void TestCaptionRoom::populatedWalk_data()
{
    QTest::addColumn<QString>("protocol"); // the wizard's choice
    QTest::addColumn<QSize>("screen");
    for (const QSize& screen : { QSize(ScreenWidth, ScreenHeight), QSize(1366, 768) }) {
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        QTest::newRow(qPrintable(QStringLiteral("argus_") + size))
            << QStringLiteral("&Argus") << screen;
        QTest::newRow(qPrintable(QStringLiteral("apollo_") + size))
            << QStringLiteral("&Apollo") << screen;
    }
}

// A populated project walked at a laptop's screen size, read from what the window paints: part
// numbers whole in the grid, names told apart in the member lists, no text too small or cut
// without an ellipsis, and the zones page's lists and boxes where they were once a zone is
// chosen.
void TestCaptionRoom::populatedWalk()
{
    QFETCH(QString, protocol);
    QFETCH(QSize, screen);
    system = QStringLiteral("populated_") + QString::fromLatin1(QTest::currentDataTag());
    found.clear();
    newPanel(protocol);
    if (QTest::currentTestFailed())
        return;
    window->resize(screen);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), screen, Bound);
    populate();
    if (QTest::currentTestFailed())
        return;

    clickTab(Loop1Tab);
    ui->tab_tableList->setCurrentIndex(0);
    TextRoom::settleLayout(window);
    readGridLabels(QStringLiteral("loop grid"));
    QTableView* grid = ui->tbl_loop1;
    readToneNames();
    // Ports with the long names a USB adapter has, the connection bar's box refreshed.
    SerialPortNames::setSystemSource([] {
        return QStringList { QStringLiteral(
                                 "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"),
            QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if01-port0") };
    });
    const auto systemPorts = qScopeGuard([this] {
        SerialPortNames::setSystemSource({});
        ui->bar_commsConnect->findChild<QPushButton*>(QStringLiteral("btn_refresh"))->click();
    });
    QPushButton* refresh
        = ui->bar_commsConnect->findChild<QPushButton*>(QStringLiteral("btn_refresh"));
    QVERIFY(refresh);
    refresh->click();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
        grid->visualRect(grid->model()->index(0, 1)).center());
    QTRY_VERIFY_WITH_TIMEOUT(ui->txt_info_deviceCode->isVisible(), Bound);
    TextRoom::settleLayout(window);
    readPainted(window, QStringLiteral("loop grid"));
    shoot(window, QStringLiteral("loop_grid"));
    readLoopList();

    clickTab(ZonesTab);
    QTRY_COMPARE_WITH_TIMEOUT(ui->wig_navigation->get_index(), ZonesTab, Bound);
    TextRoom::settleLayout(window);
    const QList<QRect> before = zonesPagePlaces();
    clickRow(ui->lst_zoneMap, 0);
    QTRY_VERIFY_WITH_TIMEOUT(ui->txt_info_zoneName->isVisible(), Bound);
    QTRY_VERIFY_WITH_TIMEOUT(ui->lst_zoneDevices->model()->rowCount() > 0, Bound);
    TextRoom::settleLayout(window);
    const QList<QRect> after = zonesPagePlaces();
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] != after[i])
            found << QStringLiteral("zones page: widget %1 of the page moved from %2,%3 %4 px "
                                    "wide to %5,%6 %7 px wide when a zone was chosen")
                         .arg(i)
                         .arg(before[i].x())
                         .arg(before[i].y())
                         .arg(before[i].width())
                         .arg(after[i].x())
                         .arg(after[i].y())
                         .arg(after[i].width());
    }
    readPainted(window, QStringLiteral("zones"));
    constexpr int MemberNameColumn = 3;
    constexpr int MemberCharacters = 18; // of a member's name in sight
    readNamesApart(ui->lst_zoneDevices, QStringLiteral("zone members"), MemberNameColumn,
        deviceNameOf, MemberCharacters);
    readFilterBox(QStringLiteral("zones"));
    shoot(window, QStringLiteral("zones"));

    // The groups page as it opens, with the first group chosen on the zones page's lists'
    // behalf, then with a group chosen.
    clickTab(GroupsTab);
    QTRY_COMPARE_WITH_TIMEOUT(ui->wig_navigation->get_index(), GroupsTab, Bound);
    TextRoom::settleLayout(window);
    readPainted(window, QStringLiteral("groups opened"));
    const auto groupName
        = [](const QModelIndex& index) { return groupAt(unsigned(index.row()))->getName(); };
    constexpr int GroupNameColumn = 1;
    readNamesApart(ui->lst_groupsAll, QStringLiteral("group list"), GroupNameColumn, groupName);
    clickRow(ui->lst_groupsAll, 1);
    QTRY_VERIFY_WITH_TIMEOUT(ui->txt_info_grpName->isVisible(), Bound);
    TextRoom::settleLayout(window);
    readPainted(window, QStringLiteral("groups"));
    readNamesApart(ui->lst_groupsAll, QStringLiteral("group list, group chosen"),
        GroupNameColumn, groupName);
    for (QTableView* list : { ui->lst_groupInputAllDevices, ui->lst_groupOutputAllDevices })
        readNamesApart(list, QStringLiteral("group members"), MemberNameColumn, deviceNameOf,
            MemberCharacters);
    readFilterBox(QStringLiteral("groups"));
    shoot(window, QStringLiteral("groups"));

    for (const QString& text : qAsConst(found))
        std::fprintf(stdout, "  unreadable: %s\n", qPrintable(text));
    std::fflush(stdout);
    QVERIFY2(found.isEmpty(),
        qPrintable(QStringLiteral("texts unreadable, listed above; the first: ") + found.value(0)));
}

QTEST_MAIN(TestCaptionRoom)
#include "tst_captionroom_slow.moc"
