// Memory an undo entry holds for an edit of one device, for each kind of edit: delete, drop from
// the palette, paste, a device read back from the panel (with a base) and a property change.
// Every address of the configuration holds a device of the real Apollo catalogue, as after a
// full read. The bytes are those the heap gets back when the undo stack drops the entry. The goal
// is under 2 KB for each kind.
#include "commands/commands.h"
#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/deviceindex.h"
#include "model/dimensions.h"
#include "tools/bench/benchtiming.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long GoalBytes = 2048;

long heapInUse()
{
    malloc_trim(0);
    return long(mallinfo2().uordblks);
}

// The catalogue rows a device can be placed from (not the further addresses of another).
std::vector<int> placeableRows()
{
    const ComponentCatalogue& c = *currentComponentCatalogue();
    std::vector<int> rows;
    for (int row = 0; row < c.rowCount(); ++row) {
        if (c.intValue(row, CatalogueColumn::Category) != 6)
            rows.push_back(row);
    }
    return rows;
}

void fillEveryAddress(const std::vector<int>& rows)
{
    for (int loop = 0; loop < DeviceIndex::LoopCount; ++loop) {
        for (int address = 0; address < DeviceIndex::AddressesPerLoop; ++address) {
            Device* d = deviceAt(unsigned(loop), unsigned(address));
            d->loadDefaults(rows[std::size_t(loop * 7 + address) % rows.size()]);
            d->setZone(address % Dimensions::ZoneCount);
        }
    }
}

using Edit = std::function<void(Device&)>;
using MakeCommand = std::function<QUndoCommand*(Device** old, Device** live)>;

// Bytes freed when the stack drops the entry of one edit of the device at (loop, address).
long undoBytes(QUndoStack& stack, int loop, int address, const Edit& edit, const MakeCommand& make)
{
    Device* live = deviceAt(unsigned(loop), unsigned(address));
    auto* old = new Device(-1, -1);
    old->copyValues(*live);
    edit(*live);
    stack.push(make(&old, &live));
    const long held = heapInUse();
    stack.clear();
    return held - heapInUse();
}

} // namespace

int main(int argc, char** argv)
{
    // Freed blocks must go back to the heap's count at once, not wait in the per-thread cache:
    // the program starts itself again with that cache off.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!tunables || !std::strstr(tunables, "glibc.malloc.tcache_count=0")) {
        setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0", 1);
        execv("/proc/self/exe", argv);
        std::perror("bench_undo: cannot start itself again");
        return 1;
    }
    QGuiApplication app(argc, argv);
    // The short mode: one address of each kind, and the figures not judged (a sanitizer build
    // counts its heap apart).
    const bool quick = shortMode(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR));
    loadComponentCatalogues();
    SystemType::setup(System_Apollo);
    createConfiguration();
    const std::vector<int> rows = placeableRows();
    if (rows.empty()) {
        std::fprintf(stderr, "no device catalogue in %s\n", PANELCONFIG_BUILD_DIR);
        return 1;
    }
    fillEveryAddress(rows);

    UndoViewContext views(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    QUndoStack stack;
    Device palette(-1, -1);
    palette.loadDefaults(rows.back());
    Device clipboard(-1, -1);
    clipboard.copyValues(*deviceAt(2, 31));
    const Device& uploaded = *deviceAt(3, 77);

    struct Kind {
        const char* name;
        Edit edit;
        MakeCommand make;
    };
    const Kind kinds[] = {
        { "delete", [](Device& d) { d.clear(); },
            [&](Device** o, Device** l) {
                return new command_deleteDevicesFromAddresses(1, o, l, &views);
            } },
        { "drop", [&](Device& d) { d.assignKeepName(palette); },
            [&](Device** o, Device** l) {
                return new command_dragNewDevicesToAddresses(1, o, l, &views);
            } },
        { "paste", [&](Device& d) { d.assignKeepName(clipboard); },
            [&](Device** o, Device** l) {
                return new command_pasteDevicesAtAddresses(1, o, l, &views);
            } },
        { "upload",
            [&](Device& d) {
                // As a device reply puts a record in place: codes, zone, groups, base mark.
                d.releaseZoneIfPresent();
                d.setTypeCode(
                    uploaded.getType(), uploaded.getSub(), uploaded.getVar(), uploaded.getSer());
                d.setZone(uploaded.getZone());
                d.setBase(1);
                d.setPixmap(markWithBase(d.getPixmap()));
            },
            [&](Device** o, Device** l) {
                return new command_uploadDeviceProperties(1, o, l, &views, nullptr);
            } },
        { "property", [](Device& d) { d.setVolume(d.getVolume() == 1 ? 2 : 1); },
            [&](Device** o, Device** l) {
                return new command_changeDevicesProperites(1, o, l, &views, nullptr);
            } },
    };

    std::printf("undo bytes per one-device edit (goal under %ld):\n", GoalBytes);
    int status = 0;
    int address = 10;
    for (const Kind& kind : kinds) {
        // The median of several addresses, each edited once.
        std::vector<long> bytes;
        for (int i = 0; i < (quick ? 1 : 9); ++i)
            bytes.push_back(undoBytes(stack, i % 4, address++, kind.edit, kind.make));
        std::sort(bytes.begin(), bytes.end());
        const long median = bytes[bytes.size() / 2];
        std::printf("  %-9s %6ld bytes%s\n", kind.name, median, median < GoalBytes ? "" : "  OVER");
        if (median >= GoalBytes && !quick)
            status = 1;
    }
    destroyConfiguration();
    return status;
}
