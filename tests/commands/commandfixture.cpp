/*
 * Builds the command tests' world: an Apollo configuration with five placed devices, a cached zone
 * table, a small shown window whose real widgets the commands touch, and an UndoViewContext wired
 * to the fake views. editDevices records heap copies before each change, makeDeviceCommand hands
 * those arrays to a command, and freeCopies deletes the copies. configurationState flattens every
 * device, zone and group into strings, so a test can compare snapshots taken before and after undo
 * or redo.
 */
#include "commandfixture.h"

#include "commands/commands.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/zones.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Turns group numbers into a set of Device::GroupBits bits; for { 1, 5 } bits 1 and 5 are set and
// all others are clear.
QBitArray bits(const QVector<int>& groups)
{
    QBitArray set(Device::GroupBits);
    for (int g : groups)
        set.setBit(g);
    return set;
}

// Writes one character per bit, bit 0 first; a four-bit set with only bit 1 set reads "0100".
QString bitText(const QBitArray& set)
{
    QString text;
    for (int i = 0; i < set.size(); ++i)
        text += set.testBit(i) ? '1' : '0';
    return text;
}

} // namespace

CommandFixture::CommandFixture()
{
    SystemType::setup(System_Apollo);
    createConfiguration();
    // Addresses 0 to 2 of loop 0 carry input groups, output groups and both, so group commands
    // have groups to change; the other two devices sit on loops 1 and 2 in zones 20 and 7.
    place(0, 0, 128, 2, { 1 }, {}, "OPTICAL");
    place(0, 1, 32, 2, {}, { 1, 5 }, "SOUNDER");
    place(0, 2, 64, 4, { 3 }, { 3 }, "IO UNIT");
    place(1, 10, 128, 20, {}, {}, "OPTICAL");
    place(2, 5, 10, 7, {}, {}, "ISOLATOR");
    // The 36 zone records are cached here because the zone commands take a Zones** array rather
    // than looking zones up.
    for (int i = 0; i < 36; ++i)
        zoneTable[size_t(i)] = zoneAt(unsigned(i));

    auto* layout = new QVBoxLayout(&window);
    scrollArea = new QScrollArea;
    auto* content = new QWidget;
    // Content 3000 high inside an area fixed at 200 high gives the scroll area a range that can
    // move.
    content->setMinimumSize(200, 3000);
    scrollArea->setWidget(content);
    scrollArea->setFixedHeight(200);
    inputButton = new QPushButton("Input");
    outputButton = new QPushButton("Output");
    inputButton->setFixedWidth(81);
    outputButton->setFixedWidth(90);
    tabs = new QTabWidget;
    tabs->addTab(new QWidget, "tab_tableView");
    tabs->addTab(new QWidget, "tab_listView");
    propertyEditor = new QLineEdit;
    layout->addWidget(scrollArea);
    layout->addWidget(inputButton);
    layout->addWidget(outputButton);
    layout->addWidget(tabs);
    layout->addWidget(propertyEditor);
    // The window is shown and made active before the context is built, so its real widgets already
    // have geometry and screen positions.
    window.move(50, 40);
    window.show();
    QApplication::setActiveWindow(&window);

    // The context takes the fakes by address; they are members declared before it, so they are
    // destroyed after it.
    context = std::make_unique<UndoViewContext>(nullptr, &navigation, &grid, &list, scrollArea,
        inputButton, outputButton, &inputPopup, &outputPopup, &inputClickedPopup,
        &outputClickedPopup, &bothClickedPopup, &allDevices, &zoneMap, &zoneDevices, &groupsAll,
        &groupInputs, &groupOutputs, &argusPage, &apolloPage, tabs);
    context->setInfoPanel(&infoPanel);
}

CommandFixture::~CommandFixture()
{
    // The stack is cleared first so its commands, which hold pointers to live devices, are deleted
    // while the configuration still exists.
    stack.clear();
    destroyConfiguration();
}

Device* CommandFixture::place(int loop, int address, int type, int zone, QVector<int> inputs,
    QVector<int> outputs, const QString& part)
{
    Device* device = deviceAt(unsigned(loop), unsigned(address));
    // The type code's other three arguments are fixed at 0, 0 and 2 for every placed device.
    device->setTypeCode(type, 0, 0, 2);
    device->setPart(part);
    device->setZone(zone);
    device->setInputGroups(bits(inputs));
    device->setOutputGroups(bits(outputs));
    return device;
}

DeviceEdit CommandFixture::editDevices(
    const Addresses& addresses, const std::function<void(Device&)>& change)
{
    // For each address the old values go into a fresh Device(-1, -1) before change runs, so
    // olds[i] holds the state before and lives[i] the same device after; the copies are the
    // caller's to free.
    DeviceEdit edit;
    for (const auto& at : addresses) {
        Device* live = deviceAt(unsigned(at.first), unsigned(at.second));
        auto* old = new Device(-1, -1);
        old->copyValues(*live);
        edit.olds[size_t(edit.count)] = old;
        edit.lives[size_t(edit.count)] = live;
        ++edit.count;
        change(*live);
    }
    return edit;
}

void CommandFixture::freeCopies(DeviceEdit& edit)
{
    // Only the first count copies are deleted, and each is nulled, so a second call deletes
    // nothing.
    for (int i = 0; i < edit.count; ++i) {
        delete edit.olds[size_t(i)];
        edit.olds[size_t(i)] = nullptr;
    }
}

QString CommandFixture::deviceState(const Device& d)
{
    // Numbers come first in a fixed order, then the texts, the three group bit strings and whether
    // the pixmap is null, all joined with '|' so a whole device compares as one string.
    const QList<int> values { d.getLoop(), d.getAddress(), d.isEmpty(), d.getType(), d.getSub(),
        d.getVar(), d.getSer(), d.getCategory(), d.getExtraAddressCount(), d.getAppCode(),
        d.getZone(), d.getDay(), d.getNight(), d.getMode(), d.getBase(), d.getSounderBase(),
        d.getVolume(), d.getBeacon(), d.getTone(), d.getEvac(), d.getAlert(), d.getClass(),
        d.getFault(), d.getAlarm(), d.getDelays(), d.getMuster(), d.getStage(), d.getGroup(),
        d.getZonal(), d.getProfile(), d.getEnable(), d.getDepend(), d.getStoredZone(),
        d.getLinkedCatalogueId() };
    QStringList fields;
    for (int v : values)
        fields << QString::number(v);
    fields << d.getPart() << d.getDescription() << d.getName() << bitText(d.getInputGroups())
           << bitText(d.getOutputGroups()) << bitText(d.getOthers())
           << QString::number(d.getPixmap().isNull());
    return fields.join('|');
}

QStringList CommandFixture::configurationState()
{
    QStringList state;
    // Four loops of 240 addresses give 960 device lines, then 36 zone lines and 64 group lines:
    // 1060 lines in all.
    for (int loop = 0; loop < 4; ++loop) {
        for (int address = 0; address < 240; ++address)
            state << deviceState(*deviceAt(unsigned(loop), unsigned(address)));
    }
    for (unsigned i = 0; i < 36; ++i) {
        const Zones* z = zoneAt(i);
        state << QStringList { QString::number(z->getNum()), z->getName(),
            QString::number(z->getDevProp()), QString::number(z->getDependency()),
            QString::number(z->getOutputsDel()), QString::number(z->getDelCp()),
            QString::number(z->getToneProf()), QString::number(z->getIs()) }
                     .join('|');
    }
    for (unsigned i = 0; i < 64; ++i) {
        const Groups* g = groupAt(i);
        state << QStringList { QString::number(g->getNum()), g->getName(),
            QString::number(g->getInpDevPop()), QString::number(g->getOutpDevPop()),
            QString::number(g->getMode()), QString::number(g->getProfile()),
            QString::number(g->getCount()), QString::number(g->getDelay()),
            QString::number(g->getFlags()) }
                     .join('|');
    }
    return state;
}

command* CommandFixture::makeDeviceCommand(DeviceCommandKind kind, DeviceEdit& e)
{
    // The commands receive raw pointers to the edit's arrays together with its count.
    Device** olds = e.olds.data();
    Device** lives = e.lives.data();
    UndoViewContext* c = context.get();
    Zones** zones = zoneTable.data();
    // Only the zone kinds get thePanel() and the zone table; ChangeProperties and ChangeZones also
    // get the property editor, and Upload gets a null in that place.
    switch (kind) {
    case DeviceCommandKind::Delete:
        return new command_deleteDevicesFromAddresses(e.count, olds, lives, c);
    case DeviceCommandKind::Drag:
        return new command_dragNewDevicesToAddresses(e.count, olds, lives, c);
    case DeviceCommandKind::Paste:
        return new command_pasteDevicesAtAddresses(e.count, olds, lives, c);
    case DeviceCommandKind::ChangeProperties:
        return new command_changeDevicesProperites(e.count, olds, lives, c, propertyEditor);
    case DeviceCommandKind::Upload:
        return new command_uploadDeviceProperties(e.count, olds, lives, c, nullptr);
    case DeviceCommandKind::ChangeGroups:
        return new command_changeDevicesGroups(e.count, olds, lives, c, 0, true);
    case DeviceCommandKind::DragToZones:
        return new command_dragNewDevicesToZones(e.count, olds, lives, c, thePanel(), zones);
    case DeviceCommandKind::ChangeZones:
        return new command_changeDevicesZones(
            e.count, olds, lives, c, propertyEditor, thePanel(), zones);
    case DeviceCommandKind::RemoveFromZone:
        return new command_removeDevicesFromZone(e.count, olds, lives, c, thePanel(), zones);
    case DeviceCommandKind::DragToGroups:
        return new command_dragNewDevicesToGroups(e.count, olds, lives, c);
    case DeviceCommandKind::RemoveFromGroup:
        return new command_removeDevicesFromGroup(e.count, olds, lives, c, 1);
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}
