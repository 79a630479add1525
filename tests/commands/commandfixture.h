// A configuration of 960 devices with a few configured ones in zones and groups, the recording
// fake views of fakeviews.h, the few real widgets that commands touch directly (scroll area,
// group buttons, loop tab widget, a property editor), the UndoViewContext over all of them and
// an undo stack. One per test function.
#pragma once

#include "commands/undoviewcontext.h"

#include <QPair>
#include <QStringList>
#include <QUndoStack>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "fakeviews.h"

class Device;
class Zones;
class command;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

using Addresses = QVector<QPair<int, int>>; // (loop, address) in the emitter's order

// What an emitter hands to a device command: heap copies from before the change and the live
// devices, in arrays of the emitters' size.
struct DeviceEdit {
    std::array<Device*, 1000> olds {};
    std::array<Device*, 1000> lives {};
    int count = 0;
};

// The device commands, each as its emitter makes it.
enum class DeviceCommandKind {
    Delete,
    Drag,
    Paste,
    ChangeProperties,
    Upload,
    ChangeGroups,
    DragToZones,
    ChangeZones,
    RemoveFromZone,
    DragToGroups,
    RemoveFromGroup,
};

class CommandFixture
{
public:
    CommandFixture();
    ~CommandFixture();

    // Configures the device at (loop, address) with an Apollo type code, zone and groups.
    static Device* place(int loop, int address, int type, int zone, QVector<int> inputs = {},
        QVector<int> outputs = {}, const QString& part = QString());
    // Copies each listed device (as the views do, a Device(-1, -1) with copyValues), then applies
    // change to the live device; a device listed twice is copied twice.
    static DeviceEdit editDevices(
        const Addresses& addresses, const std::function<void(Device&)>& change);
    static void freeCopies(DeviceEdit& edit);
    // The command of this kind over the edit, with this fixture's context (and the property
    // editor, panel and zone table where the kind takes them); null for a value of no kind.
    command* makeDeviceCommand(DeviceCommandKind kind, DeviceEdit& edit);

    // Every field of every device, zone and group, one line per record.
    static QStringList configurationState();
    static QString deviceState(const Device& device);

    ViewLog log;
    FakeNavigation navigation { &log };
    FakeLoopGrid grid { "tbl_loop1", &log };
    FakeLoopList list { "lst_loop1", &log };
    FakeDeviceList allDevices { "tbl_allDevices", &log };
    FakeZoneList zoneMap { "lst_zoneMap", &log };
    FakeDeviceList zoneDevices { "lst_zoneDevices", &log };
    FakeGroupList groupsAll { "lst_groupsAll", &log };
    FakeDeviceList groupInputs { "lst_groupInputAllDevices", &log };
    FakeDeviceList groupOutputs { "lst_groupOutputAllDevices", &log };
    FakeGroupPopup inputPopup { "inputGroupsPopup", &log, 300, 260 };
    FakeGroupPopup outputPopup { "outputGroupsPopup", &log, 300, 260 };
    FakeGroupPopup inputClickedPopup { "inputGroupsClickedPopup", &log, 310, 270 };
    FakeGroupPopup outputClickedPopup { "outputGroupsClickedPopup", &log, 320, 280 };
    FakeGroupPopup bothClickedPopup { "bothGroupsClickedPopup", &log, 600, 540 };
    FakeProfilePage argusPage { "configurations_sounderProfiles", &log };
    FakeProfilePage apolloPage { "configurations_sounderProfilesApollo", &log };
    FakeInfoPanel infoPanel { &log };

    QWidget window;
    QScrollArea* scrollArea = nullptr;
    QPushButton* inputButton = nullptr;
    QPushButton* outputButton = nullptr;
    QTabWidget* tabs = nullptr;
    QLineEdit* propertyEditor = nullptr;
    std::unique_ptr<UndoViewContext> context;
    QUndoStack stack;

    std::array<Zones*, 36> zoneTable {};
};
