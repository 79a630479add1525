/*
 * Gives each test a fresh configuration: the catalogues load once per process, then the system
 * type, the configuration and the apollo core flags are set up. The shown loop and icon mode are
 * set on construction and reset on destruction. Placement copies a catalogue row's defaults into
 * the live device at the shown loop, and the text helpers read and write space-separated items.
 */
#include "loopfixture.h"

#include "commands/windowglobals.h"
#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"

#include <QDir>

bool LoopFixture::cataloguesBuilt()
{
    // The static lambda runs only on the first call; the program folder points at the build
    // directory only while loading.
    static const bool loaded = [] {
        AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR));
        loadComponentCatalogues();
        AppFolders::setProgramFolder(QString());
        return argusComponentCatalogue()->rowCount() > 0
            && apolloComponentCatalogue()->rowCount() > 0;
    }();
    return loaded;
}

LoopFixture::LoopFixture(System_t type, bool smallLoop, int loop)
    : loop(loop)
{
    cataloguesBuilt();
    SystemType::setup(type);
    createConfiguration();
    // Four cores are set; smallLoop false sets each flag true.
    for (int core = 0; core < 4; ++core)
        thePanel()->setApolloCore(core, !smallLoop);
    currentLoop = loop;
    iconLabelMode = 0;
}

LoopFixture::~LoopFixture()
{
    // These globals are reset so the next test does not start with this test's loop or selection
    // model.
    currentLoop = 0;
    sharedSelectionModel = nullptr;
    iconLabelMode = 0;
}

Device* LoopFixture::place(int address, int catalogueId)
{
    Device* live = deviceAt(unsigned(currentLoop), unsigned(address));
    // A detached device takes the catalogue defaults; assignKeepName then copies them into the
    // live device, keeping its name.
    Device device(-1, -1);
    device.loadDefaults(findCatalogueRow(catalogueId));
    live->assignKeepName(device);
    return live;
}

void LoopFixture::placeAll(const QString& placements)
{
    const QStringList items = placements.split(' ', Qt::SkipEmptyParts);
    for (const QString& item : items)
        place(item.section(':', 0, 0).toInt(), item.section(':', 1, 1).toInt());
}

QString LoopFixture::loopState()
{
    QStringList parts;
    // Addresses 0 to 239 of the shown loop are read; empty devices are skipped.
    for (int a = 0; a < 240; ++a) {
        const Device* d = deviceAt(unsigned(currentLoop), unsigned(a));
        if (!d->isEmpty())
            parts << QStringLiteral("%1:%2").arg(a).arg(d->getPart());
    }
    return parts.join(' ');
}

QVector<int> LoopFixture::numbers(const QString& text)
{
    QVector<int> values;
    const QStringList items = text.split(' ', Qt::SkipEmptyParts);
    for (const QString& item : items)
        values << item.toInt();
    return values;
}

QString LoopFixture::addressesOf(int count, Device** devices)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(devices[i]->getAddress());
    return parts.join(' ');
}
