/*
 * Implements the fakes' recording: each call updates the state a test asserts on (selection,
 * current group, shown zone, pop-up visibility and position) and appends one line to the shared
 * ViewLog. firstDifferingGroup is the helper that the group fakes use to pick the first group
 * whose bits differ, which they then make selected and current. The info panel keeps its own list
 * of follows, each tagged with the log's size, instead of writing to the log.
 */
#include "fakeviews.h"

#include "model/deviceindex.h"

#include <QStringList>

#include <algorithm>

void FakeNavigation::set_index(int value)
{
    index = value;
    log->add("wig_navigation.set_index(" + QString::number(value) + ")");
}

void FakeLoopGrid::undoRedoCells(int address)
{
    selection.insert(address);
    add("undoRedoCells", QString::number(address));
}

void FakeLoopList::undoRedoCells(int address)
{
    selection.insert(address);
    add("undoRedoCells", QString::number(address));
}

void FakeDeviceList::selectDevice(int loop, int address)
{
    // The selection holds the flat device index from DeviceIndex, while the log line keeps the
    // loop and address.
    selection.insert(DeviceIndex::instance().indexOf(loop, address));
    add("selectDevice", QString::number(loop) + "," + QString::number(address));
}

void FakeDeviceList::addRowToSelection(int row)
{
    selection.insert(row);
    add("addRowToSelection", QString::number(row));
}

void FakeZoneList::zoneChanged(int zone)
{
    // zoneChanged replaces the selection with the one zone, whereas selectZone adds to it.
    selection = { zone };
    add("zoneChanged", QString::number(zone));
}

void FakeZoneList::selectZone(int zone)
{
    selection.insert(zone);
    add("selectZone", QString::number(zone));
}

void FakeZoneList::emitMouseClickedRow(int row)
{
    shownZone = row;
    add("emitMouseClickedRow", QString::number(row));
}

void FakeZoneList::setWarningDelegate(bool warning)
{
    warningDelegate = warning;
    add("setWarningDelegate", warning ? "true" : "false");
}

// Hiding a row is not logged; only hiddenRows records it.
void FakeZoneList::setZoneRowHidden(int row, bool hide)
{
    if (hide)
        hiddenRows.insert(row);
    else
        hiddenRows.remove(row);
}

void FakeGroupList::selectGroup(int row)
{
    selection.insert(row);
    add("selectGroup", QString::number(row));
}

void FakeGroupList::emitMouseClickedRow(int row)
{
    current = row;
    add("emitMouseClickedRow", QString::number(row));
}

void FakeGroupList::emitAutoSelectedRow(int row)
{
    current = row;
    add("emitAutoSelectedRow", QString::number(row));
}

// Bits past a set's size count as clear, so sets of different sizes compare: { 2 } against an
// empty set gives 2, and equal sets give -1.
int firstDifferingGroup(const QBitArray& a, const QBitArray& b)
{
    for (int g = 0; g < 64; ++g) {
        const bool x = g < a.size() && a.testBit(g);
        const bool y = g < b.size() && b.testBit(g);
        if (x != y)
            return g;
    }
    return -1;
}

// The input sets are compared first; the output sets decide only when the inputs are equal.
void FakeGroupList::selectChangedGroup(QBitArray inA, QBitArray inB, QBitArray outA, QBitArray outB)
{
    int group = firstDifferingGroup(inA, inB);
    if (group < 0)
        group = firstDifferingGroup(outA, outB);
    add("selectChangedGroup", QString::number(group));
    // The group is logged even when it is -1, but then the selection and current group are left as
    // they were.
    if (group < 0)
        return;
    selection.insert(group);
    current = group;
}

bool FakeGroupList::showChangedGroup(QBitArray inA, QBitArray inB, QBitArray outA, QBitArray outB)
{
    int group = firstDifferingGroup(inA, inB);
    QBitArray first = inA;
    QBitArray second = inB;
    if (group < 0) {
        group = firstDifferingGroup(outA, outB);
        first = outA;
        second = outB;
    }
    add("showChangedGroup", QString::number(group));
    if (group < 0)
        return false;
    selection.insert(group);
    current = group;
    // True when the second set holds fewer bits than the first; with first { 1, 5 } and second { 1
    // } the result is true.
    return second.count(true) < first.count(true);
}

void FakeGroupPopup::closePopup()
{
    visible = false;
    log->add(name + ".close()");
}

void FakeGroupPopup::keepOnScreen(int x, int y, int w, int h)
{
    position = QPoint(x, y);
    log->add(name + ".keepOnScreen(" + QString::number(x) + "," + QString::number(y) + ","
        + QString::number(w) + "," + QString::number(h) + ")");
}

void FakeGroupPopup::showTables()
{
    visible = true;
    log->add(name + ".showTables()");
}

void FakeGroupPopup::showWithLabels()
{
    visible = true;
    log->add(name + ".showWithLabels()");
}

void FakeGroupPopup::setLoopAddr(int loop, int address)
{
    log->add(name + ".setLoopAddr(" + QString::number(loop) + "," + QString::number(address) + ")");
}

void FakeGroupPopup::selectChangedGroup(QBitArray current, QBitArray other)
{
    markedGroup = firstDifferingGroup(current, other);
    log->add(name + ".selectChangedGroup(" + QString::number(markedGroup) + ")");
}

void FakeProfilePage::undoRedoCells(int profile)
{
    log->add(name + ".undoRedoCells(" + QString::number(profile) + ")");
}

void FakeInfoPanel::followShownDeviceView(const QVector<int>& rows, bool show)
{
    QVector<int> sorted = rows;
    // Rows are sorted so the record does not depend on the order the command passes them; rows 7
    // and 2 give "follow(2 7,show)".
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (int row : sorted)
        texts << QString::number(row);
    follows << "follow(" + texts.join(' ') + (show ? ",show)" : ",later)");
    // The log's size at this moment tells a test how many view calls came before this follow.
    followedAt << log->calls.size();
}
