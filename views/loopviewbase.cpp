/*
 * Shared behaviour of the loop grid and loop list, driven by two flows. Selection changes reach
 * the SelectionFollower through the overridden selectionChanged, setSelectionModel and reset; the
 * follower calls back into showSelectionInPanel, which runs runSelectionRoutine to rebuild
 * pictureScene and emit updateUI. Copy, delete, paste and drop collect selectedAddresses, let
 * LoopEdit change the live devices into a local LoopChangeRecord, and give it to emitChange. After
 * a delete or paste, resetSelectionAfterEdit reselects the pressed cell and reruns the routine
 * through afterRelease. afterRelease and selectAsIn assign sharedSelectionModel before running the
 * routine, so the panel follows the view that ran it.
 */
#include "views/loopviewbase.h"

#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "views/customlistdevicemodel.h"
#include "views/customtabledevicemodel.h"
#include "views/devicepixmap.h"
#include "views/deviceselection.h"
#include "views/selectionfollower.h"
#include "views/tableselection.h"

#include <QDropEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>

#include <cmath>

namespace {
constexpr int picturesShown = 19; // the last configured devices of a selection that are drawn
// Each picture's step is exp((k - n) * 0.6) * 300, truncated. With three configured devices the
// steps are 49, 90 and 164, so the pictures sit at x = 49, 139 and 303. Earlier pictures crowd
// together and the gaps widen toward the last one.
constexpr double pictureSpread = 0.6;
constexpr double pictureStep = 300.0; // pixels between the last two pictures
// The type code reported when the configured devices of a selection differ in type.
constexpr int mixedTypes = 255;

} // namespace

// pictureScene has no parent and is freed by hand. The menu and its actions are children of the
// view.
LoopViewBase::LoopViewBase(Kind kind, QWidget* parent)
    : QTableView(parent)
    , kind(kind)
    , pictureScene(new QGraphicsScene)
    , contextMenu(new QMenu(this))
{
    for (const char* text : { "Copy", "Cut", "Paste", "Delete" })
        menuActions << new QAction(QString::fromLatin1(text), this);
    // The follower gets two callbacks: one returns the places of the current selection on
    // currentLoop, and one tells the panel, with a flag for an empty selection.
    follower = new SelectionFollower(
        this, [this] { return SelectionFollower::onLoop(currentLoop, selectedAddresses()); },
        [this](bool nothingSelected) { showSelectionInPanel(nothingSelected); });
}

// This also frees the last scene handed out through updateUI, because the receivers never own it.
LoopViewBase::~LoopViewBase() { delete pictureScene; }

int LoopViewBase::addressOf(const QModelIndex& index) const
{
    return addressAt(index.row(), index.column());
}

int LoopViewBase::addressAt(int row, int column) const
{
    return kind == Kind::Grid ? customTableDeviceModel::addressOf(row, column) : row;
}

QItemSelectionModel::SelectionFlags LoopViewBase::itemFlags() const
{
    // In the list, an item is a whole row, so selecting an item must also select its other
    // columns.
    return kind == Kind::Grid ? QItemSelectionModel::Select
                              : QItemSelectionModel::Select | QItemSelectionModel::Rows;
}

QVector<int> LoopViewBase::selectedAddresses() const
{
    int last = -1;
    return selectedAddresses(last);
}

QVector<int> LoopViewBase::selectedAddresses(int& lastAddress) const
{
    QVector<int> addresses;
    lastAddress = -1;
    // With no model yet, the result is empty and lastAddress stays -1.
    if (!selectionModel() || !model())
        return addresses;
    // A selected list row has an item per column: the row counts at its first item.
    const DeviceSelection::View view { this,
        kind == Kind::Grid ? DeviceSelection::Layout::LoopGrid
                           : DeviceSelection::Layout::LoopList };
    DeviceSelection::Place last;
    const QVector<DeviceSelection::Place> places
        = DeviceSelection::places(selectionModel(), view, currentLoop, {}, &last);
    lastAddress = last.address;
    for (const DeviceSelection::Place& place : places)
        addresses << place.address;
    return addresses;
}

void LoopViewBase::selectAsIn(const LoopViewBase& other)
{
    if (!selectionModel() || !model())
        return;
    const QVector<int> addresses = other.selectedAddresses();
    clearSelection();
    // clearSelection already tells the follower. The restored selection then arrives as one
    // further change.
    addRestoredAddresses(addresses);
    // The keys go on from the other view's current address where it is selected, else from the
    // last address.
    int from = addresses.isEmpty() ? -1 : addresses.last();
    // Example: the other view selects 5, 7 and 9. If its current address is 7, keys continue from
    // 7; if it is 20, they continue from 9. With nothing selected, from stays -1 and no current
    // index is set.
    const int otherCurrent = other.addressOf(other.currentIndex());
    if (addresses.contains(otherCurrent))
        from = otherCurrent;
    const QModelIndex current = indexOfAddress(from);
    if (current.isValid()) {
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        scrollTo(current);
    }
    sharedSelectionModel = selectionModel();
    runSelectionRoutine();
}

void LoopViewBase::runSelectionRoutine()
{
    if (!selectionModel() || !model())
        return;
    int lastAddress = -1;
    const QVector<int> addresses = selectedAddresses(lastAddress);
    // When nothing is selected, the routine leaves the previous scene and panel as they are. The
    // empty case is handled in showSelectionInPanel.
    if (lastAddress < 0)
        return;
    // The scene emitted last time is deleted here, which is why receivers must not keep it past
    // the next run.
    delete pictureScene;
    pictureScene = new QGraphicsScene;

    QVector<const Device*> configured;
    for (int address : addresses) {
        const Device* device = deviceAt(unsigned(currentLoop), unsigned(address));
        if (device && !device->isEmpty())
            configured << device;
    }
    // n counts configured devices only, not selected addresses. Empty or missing addresses add no
    // picture and do not affect the type.
    const int n = configured.size();
    int type = n > 0 ? configured.last()->getType() : 0;
    int x = 0;
    for (int k = 0; k < n; ++k) {
        const Device* device = configured[k];
        // Only the last picturesShown devices get a picture; earlier ones still count toward n and
        // the type check.
        if (n - k <= picturesShown) {
            x += int(std::exp((k - n) * pictureSpread) * pictureStep);
            pictureScene->addPixmap(devicePixmap(makeDevicePixmap(*device)))->setPos(x, 0);
        }
        if (device->getType() != type)
            type = mixedTypes;
    }
    // The panel shows a configured device of the selection: the current one where it is, else
    // the last; with none, the last address, which the panel shows as no device.
    const SelectionFollower::Places places = SelectionFollower::onLoop(currentLoop, addresses);
    const DeviceSelection::Place current { currentLoop, addressOf(currentIndex()) };
    const DeviceSelection::Place shown = DeviceSelection::shownDevice(places, current);
    SelectionFollower::announced(places);
    // When shownDevice finds no configured device (shown.loop < 0), the last selected address is
    // reported. The panel then shows it as no device.
    emit updateUI(kind == Kind::Grid ? 0 : 1, QString::number(n), pictureScene, currentLoop,
        shown.loop >= 0 ? shown.address : lastAddress, type);
}

void LoopViewBase::showSelectionInPanel(bool nothingSelected)
{
    if (!nothingSelected) {
        runSelectionRoutine();
        return;
    }
    // No address: the panel shows no device, and its edits change none.
    delete pictureScene;
    pictureScene = new QGraphicsScene;
    SelectionFollower::announced({});
    emit updateUI(kind == Kind::Grid ? 0 : 1, QStringLiteral("0"), pictureScene, -1, -1, 0);
}

void LoopViewBase::selectionChanged(
    const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (follower)
        follower->changed();
}

void LoopViewBase::setSelectionModel(QItemSelectionModel* selectionModel)
{
    QTableView::setSelectionModel(selectionModel);
    if (follower)
        follower->changed();
}

void LoopViewBase::reset()
{
    // A reset sends no selectionChanged, so the follower would miss that the selection is gone
    // unless it is told here.
    QTableView::reset(); // clears the selection without a notice
    if (follower)
        follower->changed();
}

void LoopViewBase::keyPressWithPanel(QKeyEvent* event)
{
    // The follower compares the change count before and after the base class handles the key. This
    // is how it tells whether the key changed the selection.
    const int changesBefore = follower->changes();
    QTableView::keyPressEvent(event);
    follower->followKey(changesBefore);
}

void LoopViewBase::emitChange(
    LoopChangeRecord& change, void (LoopViewBase::*signal)(int, Device**, Device**))
{
    // An empty record emits nothing.
    if (change.count() == 0)
        return;
    // The receiver owns the copies from the call on; without one they are freed with the record.
    if (!isSignalConnected(QMetaMethod::fromSignal(signal)))
        return;
    // Release comes before the emit, so the copies already belong to the receiver during the call.
    change.release();
    emit(this->*signal)(change.count(), change.oldDevices(), change.newDevices());
}

// Replaces the whole clipboard, even when the selection holds no configured device.
void LoopViewBase::copySelection() { LoopEdit::copy(clipboard, currentLoop, selectedAddresses()); }

void LoopViewBase::deleteSelection()
{
    LoopChangeRecord change;
    LoopEdit::remove(change, currentLoop, selectedAddresses());
    emitChange(change, &LoopViewBase::multipleDevicesDeleted);
    resetSelectionAfterEdit();
}

void LoopViewBase::pasteSelection()
{
    // With an empty clipboard the selection is left untouched; no reset follows.
    if (clipboard.count() < 1)
        return;
    LoopChangeRecord change;
    LoopEdit::paste(change, clipboard, currentLoop, selectedAddresses());
    emitChange(change, &LoopViewBase::multipleDevicesPasted);
    resetSelectionAfterEdit();
}

void LoopViewBase::resetSelectionAfterEdit()
{
    if (!selectionModel())
        return;
    clearSelection();
    // setCurrentIndex with itemFlags also selects the pressed cell or row. lastPressIndex is
    // persistent, so it becomes invalid if the model drops its row.
    if (lastPressIndex.isValid())
        selectionModel()->setCurrentIndex(lastPressIndex, itemFlags());
    afterRelease();
}

QModelIndex LoopViewBase::indexOfAddress(int address) const
{
    if (!model() || address < 0)
        return QModelIndex();
    // Example with 10 grid columns: address 57 is row 5, column 7.
    return kind == Kind::Grid ? model()->index(
               address / customTableDeviceModel::columns, address % customTableDeviceModel::columns)
                              : model()->index(address, 0);
}

void LoopViewBase::addRestoredAddresses(const QVector<int>& addresses)
{
    if (!model() || !selectionModel())
        return;
    // Runs of consecutive addresses (within one grid row) become one range each, in the order
    // given, so the selection lists them as before and the last address stays the last.
    const auto valid = [this](int address) { return indexOfAddress(address).isValid(); };
    // Example with 10 columns: 3, 4, 5, 9 become the ranges 3–5 and 9. Addresses 8, 9, 10 become
    // 8–9 and 10, because 10 starts a new grid row.
    const auto sameRow = [this](int first, int next) {
        return kind == Kind::List
            || first / customTableDeviceModel::columns == next / customTableDeviceModel::columns;
    };
    QItemSelection selection;
    for (const auto& [first, last] : TableSelection::runs(addresses, valid, sameRow))
        selection.select(indexOfAddress(first), indexOfAddress(last));
    // A single select call produces one selection change for all ranges.
    if (!selection.isEmpty())
        selectionModel()->select(selection, itemFlags());
    // The device the panel showed stays the one the keys and the panel go on from.
    if (shownDeviceLoop == currentLoop && addresses.contains(shownDeviceAddress)) {
        selectionModel()->setCurrentIndex(
            indexOfAddress(shownDeviceAddress), QItemSelectionModel::NoUpdate);
    }
}

void LoopViewBase::scrollToSelectedEnds(int column)
{
    if (!selectionModel() || !model())
        return;
    bool any = false;
    QModelIndex first;
    QModelIndex last;
    // Items are visited in selection order, so first and last are the selection's ends, not the
    // smallest and largest rows.
    DeviceSelection::visitItems(selectionModel(), [&](int row, int itemColumn) {
        last = model()->index(row, column < 0 ? itemColumn : column);
        if (!any)
            first = last;
        any = true;
    });
    if (!any)
        return;
    // Scrolling to the last end before the first leaves the first end visible when both do not
    // fit.
    scrollTo(last, EnsureVisible);
    scrollTo(first, EnsureVisible);
}

void LoopViewBase::openContextMenu(const QPoint& globalPos)
{
    // Actions are added only on the first opening. Later right-clicks find them already in the
    // menu and add no duplicates.
    for (QAction* action : qAsConst(menuActions)) {
        if (!contextMenu->actions().contains(action))
            contextMenu->addAction(action);
    }
    contextMenu->popup(globalPos);
}

void LoopViewBase::notePress(const QPoint& pos)
{
    // The press index is kept for resetSelectionAfterEdit, which makes it current again after a
    // delete or paste.
    lastPressIndex = indexAt(pos);
    lastPressPos = QPointF(pos);
}

void LoopViewBase::emitReleasePoint(const QPoint& pos, Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        emit signal_draggedCoordinate(QPointF(pos), kind == Kind::Grid);
}

void LoopViewBase::afterRelease()
{
    sharedSelectionModel = selectionModel();
    runSelectionRoutine();
}

bool LoopViewBase::handleEditKeys(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        deleteSelection();
    } else if (event->matches(QKeySequence::Copy)) {
        copySelection();
    } else if (event->matches(QKeySequence::Cut)) {
        // Cut copies before it deletes, so the clipboard holds the devices that the delete then
        // clears.
        copySelection();
        deleteSelection();
    } else if (event->matches(QKeySequence::Paste)) {
        pasteSelection();
    } else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up
        || event->key() == Qt::Key_Right || event->key() == Qt::Key_Down
        || event->matches(QKeySequence::SelectAll)) {
        // Followed, as every key, through the change of the selection (keyPressWithPanel).
    } else {
        return false;
    }
    return true;
}

void LoopViewBase::setDragHover(const QModelIndex& index)
{
    if (!index.isValid()) {
        clearDragHover();
        return;
    }
    // The grid model receives the hovered index itself; the list model receives only its row.
    if (kind == Kind::Grid)
        model()->setData(index, QVariant::fromValue(index), Qt::UserRole);
    else
        model()->setData(index, index.row(), Qt::UserRole);
}

void LoopViewBase::clearDragHover()
{
    // Any other model has no hover mark, so nothing is cleared.
    if (auto* grid = qobject_cast<customTableDeviceModel*>(model()))
        grid->clearDragHover();
    else if (auto* list = qobject_cast<customListDeviceModel*>(model()))
        list->clearDragHover();
}

void LoopViewBase::handleDrop(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    // The toolkit delivers drops to disabled widgets too; a disabled loop takes none.
    if (!isEnabled() || !data->hasImage() || !data->hasText()) {
        event->ignore();
        return;
    }
    // The drop is accepted before the model check, so a drop on a view without a model changes
    // nothing.
    event->acceptProposedAction();

    if (!selectionModel())
        return; // no model yet
    const QModelIndex dropIndex = indexAt(event->pos());
    if (dropIndex.isValid()) {
        const int row = LoopEdit::catalogueRowOfDragText(data->text());
        if (row >= 0) {
            // This must be read before the selection is cleared below. It decides whether a device
            // without extra addresses goes on every selected address or on the drop cell only.
            const bool onSelected = selectionModel()->isSelected(dropIndex);
            LoopChangeRecord change;
            LoopEdit::place(
                change, currentLoop, row, addressOf(dropIndex), onSelected, selectedAddresses());
            emitChange(change, &LoopViewBase::multipleDevicesDragged);
        }
    }

    // The selection is cleared whether or not a device was placed, also for a drop on no cell.
    clearSelection();
    setFocus(Qt::OtherFocusReason);
    clearDragHover();
    if (!dropIndex.isValid())
        return;
    // ClearAndSelect leaves the drop cell, or its list row, as the only selected item.
    selectionModel()->setCurrentIndex(dropIndex, QItemSelectionModel::ClearAndSelect | itemFlags());
    // The command's refresh selected every address the drop changed (a multi-address device's
    // whole chain); the panel shows what is selected now: the drop cell.
    afterRelease();
}
