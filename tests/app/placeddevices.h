// Steps the window tests of the zones, groups and device panel share: devices placed straight into
// the configuration with a zone and groups, the device of an all-devices row, the rows an
// all-devices list selects, the window shown and active as on a 1280 x 800 laptop, and CHECKED
// for the checks made in a helper. Header only.
#pragma once

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/zones.h"

#include <QApplication>
#include <QBitArray>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

// A check made in a helper, the test ending there when it failed.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// The 64 group bits with group set (none for -1).
inline QBitArray groupBits(int group)
{
    QBitArray bits(Dimensions::GroupCount);
    if (group >= 0)
        bits.setBit(group);
    return bits;
}

// The device of an all-devices row (loop x 240 + address).
inline Device* deviceOfRow(int row)
{
    return deviceAt(unsigned(Dimensions::loopOf(row)), unsigned(Dimensions::addressOf(row)));
}

// Every device record of the configuration, copied.
using DeviceRecords = std::vector<std::unique_ptr<Device>>;
inline DeviceRecords copyAllDevices()
{
    DeviceRecords copies;
    for (int row = 0; row < Dimensions::DeviceCount; ++row)
        copies.push_back(std::make_unique<Device>(*deviceOfRow(row)));
    return copies;
}

// The rows whose live record differs from its copy, as text: "" when none does.
inline QString rowsDiffering(const DeviceRecords& copies)
{
    QStringList rows;
    for (int row = 0; row < Dimensions::DeviceCount; ++row) {
        if (!deviceOfRow(row)->sameRecord(*copies[size_t(row)]))
            rows << QString::number(row);
    }
    return rows.join(QLatin1Char(' '));
}

// All-devices rows (loop x 240 + address) as the engineer reads their addresses, a run of
// consecutive rows as its two ends: "1.80-1.89 2.1".
inline QString addressesOf(QVector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    const auto name = [](int row) {
        return QStringLiteral("%1.%2")
            .arg(Dimensions::loopOf(row) + 1)
            .arg(Dimensions::addressOf(row) + 1);
    };
    QStringList parts;
    for (int first = 0; first < rows.size();) {
        int last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        parts << (first == last ? name(rows[first]) : name(rows[first]) + '-' + name(rows[last]));
        first = last + 1;
    }
    return parts.join(QLatin1Char(' '));
}

// What an all-devices list's selection model holds: the rows it shows, each once, in order, and
// the number of rows it hides.
struct ListSelection {
    QVector<int> shown;
    int hidden = 0;
};
inline ListSelection selectionOf(const QTableView* view)
{
    ListSelection held;
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (view->isRowHidden(row))
                ++held.hidden;
            else if (!held.shown.contains(row))
                held.shown << row;
        }
    }
    std::sort(held.shown.begin(), held.shown.end());
    return held;
}

inline void clearAllDevices()
{
    for (int row = 0; row < Dimensions::DeviceCount; ++row)
        deviceOfRow(row)->clear();
}

// The catalogue's device catalogueId at the address, in the zone and the groups given (-1: no
// group); the name it had stays.
inline Device* placeDevice(
    int loop, int address, int catalogueId, int zone, int inputGroup, int outputGroup)
{
    Device record(-1, -1);
    record.loadDefaults(findCatalogueRow(catalogueId));
    Device* live = deviceAt(unsigned(loop), unsigned(address));
    live->assignKeepName(record);
    live->setZone(zone);
    live->setInputGroups(groupBits(inputGroup));
    live->setOutputGroups(groupBits(outputGroup));
    return live;
}

// The zone and group counters as a project opened with the devices placed holds them.
inline void countMembersAsOpened()
{
    const MembershipRecount counts = recountMemberships();
    for (int zone = 0; zone < Dimensions::ZoneCount; ++zone)
        zoneAt(unsigned(zone))->setDevProp(counts.zoneDevices[zone]);
    for (int group = 0; group < Dimensions::GroupCount; ++group) {
        groupAt(unsigned(group))->setInpDevPop(counts.groupInputs[group]);
        groupAt(unsigned(group))->setOutpDevPop(counts.groupOutputs[group]);
    }
}

inline void showActiveAt1280x800(QWidget* window)
{
    window->resize(1280, 800);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}
