// libFuzzer target: the reply handlers fed arbitrary payloads on a live configuration with an
// open history database. The seed corpus (corpus/replies) holds a reply of every kind under both
// loop protocols; every command byte with every length is swept by the sweep test, not here, so
// that the start costs nothing per run. The first input byte picks the protocol (bit 0) and
// whether byte 5 is replaced by a command the handlers know (bit 1, command chosen by the upper
// bits), and the rest is the payload. Any read or write outside a buffer is caught by the
// sanitizers; zone and group counts that drift from a recount trap. The recount runs only after
// the replies that move devices, zones or groups, so an input costs what its reply costs.
#include "core/appfolders.h"
#include "history/historydatabase.h"
#include "model/configurationstore.h"
#include "tests/link/replysweep.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

PanelStatus& status()
{
    static PanelStatus* const s = new PanelStatus;
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QCoreApplication(*argc, *argv); // the SQL driver is found through the application
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.*.debug=false"));
    static QTemporaryDir folder;
    AppFolders::setProgramFolder(folder.path());
    HistoryDatabase::instance()->open();
    // The history file is thrown away afterwards: no waiting for the disk on every event stored.
    QSqlQuery pragmas(QSqlDatabase::database(QLatin1String(HistoryDatabase::ConnectionName)));
    pragmas.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    pragmas.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    createConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    static const int known[] = { 1, 3, 7, 8, 9, 10, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26,
        33, 34, 35, 36, 37, 38 };
    const System_t system = (data[0] & 1) ? System_Apollo : System_Argus;
    if (SystemType::get() != system)
        SystemType::setup(system);
    QByteArray payload(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    if ((data[0] & 2) && payload.size() > 5)
        payload[5] = char(known[(data[0] >> 2) % (sizeof(known) / sizeof(known[0]))]);

    const ReplyKind kind = ReplySweep::handleOne(payload, status());
    require(kind == replyKind(payload, system));
    if (kind == ReplyKind::DeviceConfig || kind == ReplyKind::ZoneConfig
        || kind == ReplyKind::GroupConfig)
        require(recountMatchesCounters());
    return 0;
}
