#include "views/customlistgroupsview.h"

#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "views/customlistgroupmodel.h"
#include "views/devicedroptext.h"
#include "views/devicemembership.h"
#include "views/dialoggroupselect.h"
#include "views/loopedit.h"
#include "views/tableselection.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>

namespace {

using Dimensions::GroupCount;
// The Argus radio input/output module: whether it joins a group as an input, an output or both
// is the engineer's choice. The Apollo type of the same number is a beam detector, which joins
// as its class says.
constexpr int ChoiceType = 112;

customListGroupsView::GroupDialogRunner& dialogRunner()
{
    static customListGroupsView::GroupDialogRunner runner;
    return runner;
}

} // namespace

void customListGroupsView::setGroupDialogRunner(GroupDialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

customListGroupsView::customListGroupsView(QWidget* parent)
    : QTableView(parent)
{
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
}

int customListGroupsView::firstChangedGroup(const QBitArray& a, const QBitArray& b)
{
    for (int g = 0; g < GroupCount; ++g) {
        const bool inA = g < a.size() && a.testBit(g);
        const bool inB = g < b.size() && b.testBit(g);
        if (inA != inB)
            return g;
    }
    return -1;
}

void customListGroupsView::selectGroup(int row) { TableSelection::addRow(this, row); }

void customListGroupsView::emitMouseClickedRow(int g)
{
    // The row announced becomes the current row too, so that the keys go on from the group the
    // panel shows; the selection and the clicked group stay as they are.
    TableSelection::makeRowCurrent(this, g);
    emit mouseClickedRow(g);
}

void customListGroupsView::emitAutoSelectedRow(int g) { emit autoSelectedRow(g); }

void customListGroupsView::selectChangedGroup(
    QBitArray oldIn, QBitArray newIn, QBitArray oldOut, QBitArray newOut)
{
    int g = firstChangedGroup(oldIn, newIn);
    if (g < 0)
        g = firstChangedGroup(oldOut, newOut);
    if (g < 0)
        return;
    selectGroup(g);
    emitMouseClickedRow(g);
}

bool customListGroupsView::showChangedGroup(
    QBitArray firstIn, QBitArray secondIn, QBitArray firstOut, QBitArray secondOut)
{
    int g = firstChangedGroup(firstIn, secondIn);
    bool removed = g >= 0 && secondIn.count(true) < firstIn.count(true);
    if (g < 0) {
        g = firstChangedGroup(firstOut, secondOut);
        removed = g >= 0 && secondOut.count(true) < firstOut.count(true);
    }
    if (g < 0)
        return false;
    selectGroup(g);
    if (removed) {
        emit autoSelectedRow(g);
        return true;
    }
    emitMouseClickedRow(g);
    return false;
}

void customListGroupsView::scrollToSelections() { TableSelection::scrollToEnds(this); }

void customListGroupsView::clickedRowAt(const QPoint& pos) { chooseRow(indexAt(pos)); }

void customListGroupsView::chooseRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_clickedIndex = index;
    clickedRow = index.row();
    emit mouseClickedRow(index.row());
}

void customListGroupsView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    clickedRowAt(event->pos());
}

void customListGroupsView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    clickedRowAt(event->pos());
}

void customListGroupsView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    clickedRowAt(event->pos());
}

void customListGroupsView::keyPressEvent(QKeyEvent* event)
{
    // The arrows, the page keys, Ctrl+Home and Ctrl+End and a typed number move the highlight;
    // the group highlighted is the group the panel shows and edits.
    if (TableSelection::rowMovedBy(this, [this, event] { QTableView::keyPressEvent(event); }) >= 0)
        chooseRow(currentIndex());
}

void customListGroupsView::showGroupRow(int row)
{
    if (!model() || !selectionModel() || row < 0 || row >= model()->rowCount())
        return;
    reset();
    const QModelIndex index = model()->index(row, 0);
    m_clickedIndex = index;
    clickedRow = row;
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void customListGroupsView::makeCurrentRow(const QModelIndex& index)
{
    if (selectionModel())
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void customListGroupsView::hoverDrop(QDragMoveEvent* event)
{
    // The row under the pointer is the one selected row; over empty space none is.
    clearSelection();
    makeCurrentRow(indexAt(event->pos()));
    setFocus(Qt::OtherFocusReason);
    event->acceptProposedAction();
}

void customListGroupsView::dragEnterEvent(QDragEnterEvent* event) { hoverDrop(event); }

void customListGroupsView::dragMoveEvent(QDragMoveEvent* event) { hoverDrop(event); }

void customListGroupsView::dragLeaveEvent(QDragLeaveEvent*)
{
    clearFocus();
    clearSelection();
    makeCurrentRow(m_clickedIndex);
}

void customListGroupsView::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    m_clickedIndex = indexAt(event->pos());
    if (event->mimeData() && event->mimeData()->hasText())
        dropDevices(event);
    // The group dropped on becomes the clicked group.
    QMouseEvent press(QEvent::MouseButtonPress, event->pos(), mapToGlobal(event->pos()),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

void customListGroupsView::dropDevices(QDropEvent* event)
{
    // A drop on no row changes nothing, and a text naming a place outside the loops or more
    // devices than the configuration holds is refused whole.
    auto* groupModel = qobject_cast<customListGroupModel*>(model());
    const int group = m_clickedIndex.isValid() ? m_clickedIndex.row() : -1;
    QVector<DroppedDevice> devices;
    if (!groupModel || group < 0 || group >= GroupCount
        || !DeviceDropText::read(event->mimeData()->text(), devices))
        return;

    // Every copy is taken before anything changes, the dialog's ticks included; a device named
    // twice is recorded once.
    LoopChangeRecord change;
    QString choiceList;
    int choiceCount = 0;
    QSet<int> chosen;
    const bool choiceOffered = SystemType::get() == System_Argus;
    for (const DroppedDevice& dropped : qAsConst(devices)) {
        change.snapshot(deviceAt(unsigned(dropped.loop), unsigned(dropped.address)));
        const int flat = Dimensions::flatIndex(dropped.loop, dropped.address);
        if (!choiceOffered || dropped.type.toInt() != ChoiceType || chosen.contains(flat))
            continue;
        chosen.insert(flat);
        choiceList += QStringLiteral("%1,%2,%3,").arg(dropped.loop).arg(dropped.address).arg(
            dropped.type);
        ++choiceCount;
    }
    if (choiceCount > 0) {
        setFocus(Qt::OtherFocusReason);
        dialogGroupSelect dialog(nullptr, choiceList, choiceCount, group);
        if (dialogRunner())
            dialogRunner()(dialog);
        else
            dialog.exec();
    }
    // The devices of the dialog keep the engineer's choice; the others join by their class.
    groupModel->dropDevices(event->mimeData(), Qt::CopyAction, group, m_clickedIndex, chosen);
    // Without a receiver nobody would own the copies: the record frees them.
    if (!changesMembership(change)
        || !isSignalConnected(QMetaMethod::fromSignal(&customListGroupsView::multipleDevicesDragged)))
        return;
    change.release();
    emit multipleDevicesDragged(change.count(), change.oldDevices(), change.newDevices());
}
