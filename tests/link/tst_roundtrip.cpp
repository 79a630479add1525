// Round trips through the real link worker and its serial port to the simulated panel on a
// pseudo-terminal, on random configurations of each protocol: a panel read and written back
// unchanged keeps every byte it held, and a configuration written and read back comes back equal
// but for the fields the link does not carry (the table below, each with why). Each row prints
// its seed on failure; PANELCONFIG_ROUNDTRIP_SEED replays one.

#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "link/replyhandler.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderoutput.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "tests/common/messagecatcher.h"
#include "tests/link/replypayloads.h"
#include "tests/link/simlinktest.h"
#include "tests/projectfile/fullconfiguration.h"
#include "tests/projectfile/projectfilerunner.h"
#include "tools/panelsim/panelsimserver.h"
#include "views/loopedit.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(System_t)

namespace {

// What the link does not carry. A difference between the configuration written and the one
// read back that matches a pattern, on one of its system types (none listed: every type), is
// not a loss.
struct NotCarried {
    const char* pattern;
    QVector<System_t> systems;
    const char* why;
    bool emptyAddressesOnly = false; // for a device line: only where the address had no device
};

const NotCarried notCarried[] = {
    { "^system name: ", {}, "kept in the project file; no message carries it" },
    { "^address: ", {}, "the site address: kept in the project file; no message carries it" },
    { "^UID\\d: ", {},
        "the panel's identity words come with its identity reply, which the link's polling "
        "asks for, not with a transfer" },
    { "^panel get(ResoundAlarms|Clock|DisplayInputs|HiZFault|ChargeAlarm|CcIp|PulseIp|"
      "DelayedSounders|DelayedFare|DependencyConfTime|DependencyResetTime): ",
        {}, "panel options that the option list has no byte for" },
    { "^(apollo core \\d|panel get(SyncLoops|ApolloTone|ApolloVol)): ",
        { System_Argus, System_Repeater },
        "Apollo options: only the Apollo option list has bytes 33 and 34" },
    { "^device \\S+ getAppCode: ", {}, "application code: kept in the project file, not sent" },
    { "^device \\S+ get(SounderBase|Beacon): ", {}, "sounder base and beacon: not in the record" },
    { "^device \\S+ getMode: ", { System_Apollo },
        "the Apollo device record holds ser and base where the Argus one holds the mode" },
    { "^zone \\d+ get(OutputsDel|DelCp): ", {}, "zone delays: not in the zone record" },
    { "^zone \\d+ getIs: ", { System_Argus, System_Repeater },
        "only the Apollo zone record carries IS" },
    { "^profile 0 ", {}, "profile 0 is the panel's own: neither written nor read" },
    { "^profile \\d+ output \\d+ volume: ", { System_Apollo },
        "Apollo profile outputs travel with volume 1; the panel-wide volume applies" },
    { "^(device|zone|group|profile) ", { System_Repeater },
        "a Repeater has no loops: zones, groups, profiles and devices are not transferred" },
    { "^device \\S+ get(?!Type:)\\w+: ", {},
        "an address without a device (a deleted device's label and settings): a write sends its "
        "record and label, a read takes only that the address is empty",
        true },
    { "^logo: QImage\\(null\\) != ", {},
        "\"no logo\": the panel always holds a picture, and a read brings back a blank one" },
};

// Values the generator keeps within, because the link carries no more of them:
// - names (company, nodes, zones, groups, devices): at most 30 Latin-1 characters, the text a
//   name reply holds, one byte a character;
// - day and night starts: a time of day alone, or a date from 2000 to 2063 (the time word holds
//   the year in six bits counted from 2000);
// - Apollo device tones 1 to 15 (four bits of the Apollo record);
// - option bits 16 to 18, 28 and 29 clear (no setter offers them and no message carries them);
// - devices as the catalogue places them: the panel holds codes, the part, description and
//   category come back from the catalogue.

// Whether the device a "device L/A ..." line names had no device at its address when written.
bool wasEmptyAddress(const QString& line, const ConfigurationCopy& written)
{
    static const QRegularExpression device(QStringLiteral("^device (\\d+)/(\\d+) "));
    const QRegularExpressionMatch m = device.match(line);
    if (!m.hasMatch())
        return false;
    const int index = m.captured(1).toInt() * 240 + m.captured(2).toInt();
    return index < int(written.devices.size()) && written.devices[std::size_t(index)]->isEmpty();
}

bool isLoss(const QString& line, System_t system, const ConfigurationCopy& written)
{
    for (const NotCarried& row : notCarried) {
        if ((row.systems.isEmpty() || row.systems.contains(system))
            && (!row.emptyAddressesOnly || wasEmptyAddress(line, written))
            && QRegularExpression(QString::fromLatin1(row.pattern)).match(line).hasMatch())
            return false;
    }
    return true;
}

// A random configuration put together through the setters, as the pages and the loop views
// would make it.
class RandomConfiguration
{
public:
    explicit RandomConfiguration(quint32 seed)
        : m_random(seed)
    {
    }

    void fill(System_t system)
    {
        m_system = system;
        fillPanel(*thePanel());
        for (int i = 0; i < Zones::Count; ++i)
            fillZone(*zoneAt(unsigned(i)));
        for (int i = 0; i < Groups::Count; ++i)
            fillGroup(*groupAt(unsigned(i)));
        for (int i = 0; i < 16; ++i)
            fillProfile(*sounderProfileAt(unsigned(i)));
        if (system == System_Argus || system == System_Apollo) {
            for (int loop = 0; loop < 4; ++loop)
                fillLoop(loop);
        }
    }

private:
    int in(int low, int high) { return low + int(m_random.bounded(quint32(high - low + 1))); }
    bool flag() { return m_random.bounded(2u) == 1; }
    bool apollo() const { return m_system == System_Apollo; }

    QString name()
    {
        QString text;
        const int length = in(1, 30);
        for (int i = 0; i < length; ++i) {
            const int c = in(0x20, 0x7E + 96);
            text += QChar(c <= 0x7E ? c : c - 0x7F + 0xA0);
        }
        return text;
    }

    QDateTime startTime()
    {
        const QTime time(in(0, 23), in(0, 59), in(0, 59));
        if (flag())
            return QDateTime(QDate(), time);
        return QDateTime(QDate(in(2000, 2063), in(1, 12), in(1, 28)), time, Qt::LocalTime);
    }

    void fillPanel(Panel& p)
    {
        p.setSystemName(name());
        p.setAddress(name());
        p.setCompany(name());
        for (int node = 0; node < Panel::nodeCount; ++node)
            p.setPanelName(node, name());
        p.setNumRelay(in(0, 2));
        p.setResoundAlarms(in(0, 1));
        p.setShounderResoundNew(flag());
        p.setPrepend(flag());
        p.setPollLed(flag());
        p.setDayStart(startTime());
        p.setNightStart(startTime());
        p.setDlStartInt(in(0, 4));
        p.setDlStartDay(in(0, 6));
        p.setDlStartMon(in(0, 11));
        p.setDlEndInt(in(0, 4));
        p.setDlEndDay(in(0, 6));
        p.setDlEndMon(in(0, 11));
        p.setDlAutoAdj(in(0, 1));
        p.setClock(in(0, 100000));
        p.setNumLoops(in(0, 4));
        p.setDisplayInputs(in(0, 3));
        p.setBatteryMonitor(flag());
        p.setHiZ(flag());
        p.setBattAlarm(flag());
        p.setHiZFault(flag());
        p.setChargeAlarm(flag());
        p.setEarthFault(flag());
        p.setAlarmRelay(flag());
        p.setFaultRelay(flag());
        p.setUps(flag());
        p.setAccessLvl2(in(0, 9999));
        p.setAccessLvl3(in(0, 9999));
        p.setAccessLvl4(in(0, 9999));
        p.setLcdBright(in(0, 2));
        p.setLcdCont(in(1, 10));
        p.setBuzzVol(in(1, 5));
        p.setCcIp(in(0, 7));
        p.setPulseIp(in(0, 7));
        p.setDelayedSounders(flag());
        p.setDelayedFare(flag());
        p.setDependencyConfTime(in(1, 4));
        p.setDependencyResetTime(in(5, 30));
        p.setDependencyMode(in(0, 4));
        p.setDependencyTypeAConfTime(in(0, 18));
        p.setDependencyTypeBInhibitTime(in(0, 7));
        p.setDependencyTypeBConfTime(in(0, 20));
        p.setDependencyInvestDelay(in(0, 19));
        for (int core = 0; core < 4; ++core)
            p.setApolloCore(core, flag());
        p.setSyncLoops(flag());
        p.setApolloTone(in(1, 15));
        p.setApolloVol(in(1, 7));
        p.network_addr = quint8(in(30, 45));
        p.setNetworkOptions(quint16(in(0, 0x7F)));
        p.network_onlin = quint16(in(0, 0xFFFF));
        p.default_logo = flag() ? 1 : 0;
        // Now and then no logo at all (as the logo reset leaves it).
        if (in(1, 3) == 1) {
            p.convertLogo(QImage());
            return;
        }
        // A picture the engineer loads: dark shapes on a light ground, of another size.
        QImage picture(in(40, 400), in(10, 100), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        for (int i = in(1, 8); i > 0; --i) {
            painter.fillRect(in(0, picture.width()), in(0, picture.height()), in(1, 60), in(1, 30),
                QColor::fromRgb(in(0, 0x30), in(0, 0x30), in(0, 0x30)));
        }
        painter.end();
        p.convertLogo(picture);
    }

    void fillZone(Zones& z)
    {
        z.setName(name());
        z.setDependency(in(0, 3));
        z.setOutputsDel(flag());
        z.setDelCp(flag());
        z.setToneProf(in(0, 15));
        z.setIs(flag());
    }

    void fillGroup(Groups& g)
    {
        g.setName(name());
        g.setMode(in(0, 4));
        g.setProfile(in(0, 15));
        g.setCount(in(1, 15));
        g.setDelay(in(0, 240));
        g.setFlags(in(0, 1));
    }

    void fillProfile(SounderProfile& profile)
    {
        for (int k = 0; k < SounderProfile::outputCount; ++k) {
            SounderOutput* o = profile.output(k);
            o->setOutput(flag());
            o->setTone(in(0, 31));
            o->setVolume(in(0, apollo() ? 7 : 3));
        }
    }

    QBitArray bits(int size, int oneIn)
    {
        QBitArray b(size);
        for (int i = 0; i < size; ++i)
            b.setBit(i, in(1, oneIn) == 1);
        return b;
    }

    // Catalogue devices dropped at random addresses, chains and all; on Argus the superseded
    // twin-address interface whose link the catalogue lacks, with a device right after it.
    void fillLoop(int loop)
    {
        const ComponentCatalogue& c = *currentComponentCatalogue();
        QVector<int> palette;
        for (int row = 0; row < c.rowCount(); ++row) {
            if (c.intValue(row, CatalogueColumn::Category) != LoopEdit::furtherAddressCategory)
                palette << row;
        }
        const auto drop = [loop](int row, int address) {
            LoopChangeRecord change;
            LoopEdit::place(change, loop, row, address, false, {});
        };
        const int last = LoopEdit::lastAddress(loop);
        if (m_system == System_Argus) {
            const int at = in(0, last - 1);
            drop(findCatalogueRow(329), at); // XI-230, linked 999
            drop(palette.at(in(0, palette.size() - 1)), at + 1);
        }
        for (int address = 0; address <= last; address += in(1, 6)) {
            if (deviceAt(unsigned(loop), unsigned(address))->isEmpty())
                drop(palette.at(in(0, palette.size() - 1)), address);
        }
        for (int address = 0; address <= last; ++address) {
            Device* d = deviceAt(unsigned(loop), unsigned(address));
            if (!d->isEmpty())
                fillSettings(*d);
        }
        // Some devices deleted again, as the loop view deletes them: their labels and settings
        // stay with the empty addresses.
        for (int address = in(0, 20); address <= last; address += in(10, 40)) {
            LoopChangeRecord change;
            LoopEdit::remove(change, loop, { address });
        }
    }

    void fillSettings(Device& d)
    {
        d.releaseZoneIfPresent();
        d.setZone(in(0, 35));
        d.setInputGroups(bits(Device::GroupBits, 8));
        d.setOutputGroups(bits(Device::GroupBits, 8));
        d.setName(name());
        d.setAppCode(in(0, 500));
        d.setDay(in(0, apollo() ? 5 : 3));
        d.setNight(in(0, apollo() ? 5 : 3));
        d.setMode(in(0, 2));
        d.setBase(in(0, 2));
        d.setSounderBase(in(0, 2));
        d.setVolume(apollo() ? in(1, 7) : in(0, 3));
        d.setBeacon(in(0, 1));
        d.setTone(in(1, apollo() ? 15 : 31));
        d.setEvac(in(0, 2));
        d.setAlert(in(0, 2));
        d.setClass(in(0, 2));
        d.setFault(in(0, 2));
        d.setAlarm(in(0, 2));
        d.setDelays(in(0, 2));
        d.setMuster(in(0, 2));
        d.setStage(in(0, 2));
        d.setGroup(in(0, 2));
        d.setZonal(in(0, 2));
        QBitArray options = bits(Device::OptionBits, 2);
        for (int bit : { 16, 17, 18, 28, 29 })
            options.clearBit(bit);
        // Now and then the three fire options all on, as every new device has them.
        if (in(1, 3) == 1) {
            for (int bit : { 0, 1, 2 })
                options.setBit(bit);
        }
        d.setOthers(options);
        d.setProfile(in(0, 15));
        d.setEnable(flag());
        d.setDepend(flag());
    }

    QRandomGenerator m_random;
    System_t m_system = System_Argus;
};

// Every item of the panel's memory that differs, as "item: before != after". The record and the
// label of an address without a device are left out: a read keeps nothing of them but the
// emptiness, so what a write sends back there is the configuration's own empty record and label
// (a deleted device's label is not read back).
QStringList memoryDifferences(const SimPanelMemory& before, const SimPanelMemory& after)
{
    QStringList out;
    const auto compare = [&out](const QString& item, const QByteArray& b, const QByteArray& a) {
        if (a != b)
            out << item + QStringLiteral(": ") + b.toHex() + QStringLiteral(" != ") + a.toHex();
    };
    const auto compareAll = [&](const char* item, const QVector<QByteArray>& b,
                                const QVector<QByteArray>& a) {
        for (int i = 0; i < b.size(); ++i)
            compare(QStringLiteral("%1 %2").arg(QLatin1String(item)).arg(i), b.at(i), a.value(i));
    };
    compare("options", before.options, after.options);
    compare("dst", before.dst, after.dst);
    compare("network", before.network, after.network);
    compare("company", before.company, after.company);
    compare("logo", before.logo, after.logo);
    compare("default logo", QByteArray(1, char(before.defaultLogo)),
        QByteArray(1, char(after.defaultLogo)));
    compareAll("node name", before.nodeNames, after.nodeNames);
    compareAll("zone", before.zones, after.zones);
    compareAll("zone name", before.zoneNames, after.zoneNames);
    compareAll("group", before.groups, after.groups);
    compareAll("group name", before.groupNames, after.groupNames);
    compareAll("profile", before.profiles, after.profiles);
    for (int n = 0; n < before.devices.size(); ++n) {
        if (before.devices.at(n).size() > 3 && before.devices.at(n).at(3) != 0) {
            compare(
                QStringLiteral("device %1").arg(n), before.devices.at(n), after.devices.value(n));
            compare(QStringLiteral("device name %1").arg(n), before.deviceNames.value(n),
                after.deviceNames.value(n));
        }
    }
    return out;
}

quint8 protocolOf(System_t system)
{
    switch (system) {
    case System_Argus:
        return 1;
    case System_Apollo:
        return 3;
    default:
        return 4;
    }
}

quint32 seedFor(int row)
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("PANELCONFIG_ROUNDTRIP_SEED").toUInt(&given);
    return given ? seed : QRandomGenerator::global()->generate() + quint32(row);
}

} // namespace

class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readThenWriteBackChangesNothing_data() { configurations(); }
    void readThenWriteBackChangesNothing();
    void writeThenReadLosesNothingTheLinkCarries_data() { configurations(); }
    void writeThenReadLosesNothingTheLinkCarries();

private:
    static void configurations();
    void newConfiguration(System_t system);
    bool connectLink(System_t system);
    // Runs a full write or read of every item, then applies the replies still queued here.
    bool transfer(bool isWrite);

    std::unique_ptr<MessageCatcher> m_catcher;
    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<ThreadManagement> m_link;
    std::unique_ptr<LinkWatch> m_watch; // of m_link: its waits end with it, and say what it did
};

void TestRoundTrip::initTestCase()
{
    ReplyHandler::registerMetaTypes();
    AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR));
    loadComponentCatalogues();
    AppFolders::setProgramFolder(QString());
    if (argusComponentCatalogue()->rowCount() == 0 || apolloComponentCatalogue()->rowCount() == 0)
        QSKIP("generated catalogues not built");
    // Thousands of debug lines a transfer would print.
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.*.debug=false"));
}

void TestRoundTrip::init()
{
    m_catcher = std::make_unique<MessageCatcher>();
    transferSelection().setAll(true);
}

void TestRoundTrip::cleanup()
{
    if (QTest::currentTestFailed() && m_watch)
        qWarning("what the link did: %s; %s", qPrintable(m_watch->report()),
            qPrintable(m_watch->failure()));
    m_watch.reset();
    m_link.reset();
    m_server.reset();
    m_configuration.reset();
    const QStringList warnings = m_catcher->crossThreadWarnings();
    m_catcher.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

void TestRoundTrip::configurations()
{
    QTest::addColumn<System_t>("system");
    QTest::addColumn<quint32>("seed");
    // Whether a read goes into a configuration already filled, as an engineer's read into the
    // project open does, rather than into a fresh one.
    QTest::addColumn<bool>("intoOpen");
    int row = 0;
    for (System_t system : { System_Argus, System_Apollo }) {
        for (int i = 1; i <= 2; ++i) {
            QTest::addRow("%s, configuration %d", system == System_Argus ? "Argus" : "Apollo", i)
                << system << seedFor(row++) << (i == 2);
        }
    }
    QTest::newRow("Repeater") << System_Repeater << seedFor(row++) << true;
}

void TestRoundTrip::newConfiguration(System_t system)
{
    m_configuration.reset();
    m_configuration = std::make_unique<ConfigurationFixture>(system);
    for (int core = 0; core < 4; ++core)
        thePanel()->setApolloCore(core, true);
}

bool TestRoundTrip::connectLink(System_t system)
{
    m_server = std::make_unique<PanelSimServer>(protocolOf(system));
    if (m_server->start().isEmpty())
        return false;
    // The simulated panel always answers: long waits cost nothing here, and keep a loaded
    // machine from sending a message again while its answer is still on its way.
    LinkTimings timings = fastLinkTimings();
    timings.responseTimeoutMs = 5000;
    timings.restOfFrameMs = 2000;
    timings.writeTimeoutMs = 5000;
    m_link = std::make_unique<ThreadManagement>(
        nullptr, m_server->portName(), 33600, 8, 0, 1, 0, timings);
    m_watch = std::make_unique<LinkWatch>(m_link.get());
    connect(m_link.get(), &ThreadManagement::replyReceived, m_link.get(),
        [](const QByteArray& payload, const ReplyOutcome& outcome) {
            ReplyHandler::applyReply(payload, outcome);
        });
    // The identity reply, as the link took it, tells the link the panel's address; orders come
    // after it.
    return m_watch->waitForIdentities(1, 60000);
}

bool TestRoundTrip::transfer(bool isWrite)
{
    constexpr int EndOfExchange = 25;
    const int ends = m_server->requestCount(EndOfExchange);
    QSignalSpy bar(m_link.get(),
        isWrite ? &ThreadManagement::update_downloadBar : &ThreadManagement::update_uploadBar);
    m_link->process_panelCommandExecute(isWrite);
    if (!m_watch->waitForRequests(*m_server, EndOfExchange, ends + 1, 120000))
        return false;
    // The link sends nothing more until the end of exchange is answered, so once the panel
    // sees another request every reply of the transfer has been handed to this thread.
    const QVector<SimRequest> requests = m_server->requests();
    int endAt = -1;
    for (int i = 0, seen = 0; i < requests.size() && endAt < 0; ++i) {
        if (requests.at(i).command == EndOfExchange && ++seen == ends + 1)
            endAt = i;
    }
    QElapsedTimer timer;
    timer.start();
    while (m_server->requests().size() <= endAt + 1 && timer.elapsed() < 30000)
        QTest::qWait(5);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return !bar.isEmpty() && bar.last().first().toInt() == 100;
}

void TestRoundTrip::readThenWriteBackChangesNothing()
{
    QFETCH(System_t, system);
    QFETCH(quint32, seed);
    QFETCH(bool, intoOpen);
    const QByteArray about = QByteArray("seed ") + QByteArray::number(seed);

    // The panel holds a random configuration; the tool starts from a fresh one.
    newConfiguration(system);
    RandomConfiguration(seed).fill(system);
    QVERIFY2(connectLink(system), about.constData());
    m_server->withSimulator([](PanelSimulator& sim) { holdInPanel(sim.memory()); });
    SimPanelMemory held;
    m_server->withSimulator([&held](PanelSimulator& sim) { held = sim.memory(); });
    newConfiguration(system);
    if (intoOpen)
        RandomConfiguration(seed + 1).fill(system);

    QVERIFY2(transfer(false), about.constData());
    QVERIFY2(transfer(true), about.constData());
    SimPanelMemory after;
    m_server->withSimulator([&after](PanelSimulator& sim) { after = sim.memory(); });
    const QStringList differences = memoryDifferences(held, after);
    QVERIFY2(differences.isEmpty(),
        qPrintable(QString::fromLatin1(about) + '\n' + differences.mid(0, 20).join('\n')));
}

void TestRoundTrip::writeThenReadLosesNothingTheLinkCarries()
{
    QFETCH(System_t, system);
    QFETCH(quint32, seed);
    QFETCH(bool, intoOpen);
    const QByteArray about = QByteArray("seed ") + QByteArray::number(seed);

    newConfiguration(system);
    RandomConfiguration(seed).fill(system);
    QVERIFY2(connectLink(system), about.constData());
    // After the identity reply, which gives the configuration the panel's own identity words.
    const std::unique_ptr<ConfigurationCopy> written = ConfigurationCopy::takeLive();
    QVERIFY2(transfer(true), about.constData());

    newConfiguration(system);
    // Nothing of a configuration already open may be left where the panel's goes.
    if (intoOpen)
        RandomConfiguration(seed + 1).fill(system);
    QVERIFY2(transfer(false), about.constData());
    QStringList losses;
    for (const QString& line : written->differencesFromLive()) {
        if (isLoss(line, system, *written))
            losses << line;
    }
    QVERIFY2(losses.isEmpty(),
        qPrintable(QString::fromLatin1(about) + '\n' + losses.mid(0, 30).join('\n')));

    // The link's polling may bring the panel's identity words at any moment, also while the
    // project below is saved and opened again; the file's own round trip is compared with the
    // link ended and its last answers applied.
    m_watch.reset();
    m_link.reset();
    m_server.reset();
    QCoreApplication::sendPostedEvents();

    // What a read from the panel gives is saved as a project and opens again whole, also while a
    // project of another protocol is open. A fresh configuration's empty system name comes back
    // as the setter's default, and its clock of -1 (no byte carries the clock) as the 0 written;
    // of an address without a device the file keeps the label alone.
    const std::unique_ptr<ConfigurationCopy> read = ConfigurationCopy::takeLive();
    QTemporaryDir folder;
    const QString path = folder.filePath("read.vesk");
    QVERIFY2(saveProject(path).done, about.constData());
    newConfiguration(system == System_Apollo ? System_Argus : System_Apollo);
    const ProjectFileOutcome reopened = readProject(path);
    QVERIFY2(reopened.done, qPrintable(reopened.failures.join('\n')));
    QStringList changed = read->differencesFromLive();
    changed.removeAll(QStringLiteral("system name: \"\" != \"System\""));
    changed.removeAll(QStringLiteral("panel getClock: -1 != 0"));
    changed.erase(std::remove_if(changed.begin(), changed.end(),
                      [&read](const QString& line) {
                          return wasEmptyAddress(line, *read) && !line.contains(" getName: ");
                      }),
        changed.end());
    QVERIFY2(changed.isEmpty(),
        qPrintable(QString::fromLatin1(about) + '\n' + changed.mid(0, 30).join('\n')));
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
