// A read from the panel as one step of Undo, through the real main window connected to the
// simulated panel: the panel and the project differ in every item; after a full read, a read of
// one item or a read of the devices selected in the loop grid, Undo gives back the whole
// configuration as it was before the read (compared as File/Save writes it), Redo the panel's,
// and the steps made before the read undo and redo over the configuration they were made on. A
// read the cable cuts makes no step; an edit made after a read undoes alone.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/undoviewtargets.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderoutput.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "panelui/serialcommsconnect.h"
#include "projectfile/configurationsnapshot.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"
#include "views/customtableview.h"

#include <QApplication>
#include <QBitArray>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QUndoStack>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int LongWaitMs = 60000;
// A whole read, 2,165 messages, on two loaded cores under the sanitizers.
constexpr int WholeTransferWaitMs = 180000;

constexpr int Loop1Tab = UndoNavigationTarget::Loop1Tab;
constexpr int ZonesTab = UndoNavigationTarget::ZonesTab;
constexpr int TransferTab = UndoNavigationTarget::TransferTab;

// Loop 1's devices the selected read asks for: device 4 (fitted on both sides), device 18 (fitted
// on both sides) and device 31 (on the panel only).
const QList<int> SelectedAddresses { 3, 17, 30 };

enum class Read { Full, Zones, Profiles, PanelOptions, SelectedDevices };
enum class Steps { Undo, UndoRedo, TwoEditsBefore };

// The configuration as File/Save writes it.
QByteArray savedConfiguration()
{
    const std::unique_ptr<ConfigurationSnapshot> snapshot = ConfigurationSnapshot::capture();
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    snapshot->write(xml);
    return text;
}

// The element names (ZONE_, DEVICE_, PANEL_, ...) of the lines in which two saved
// configurations differ, each once.
QStringList differingElements(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> linesA = a.split('\n');
    const QList<QByteArray> linesB = b.split('\n');
    QStringList names;
    for (int i = 0; i < qMax(linesA.size(), linesB.size()); ++i) {
        const QByteArray line = linesA.value(i);
        if (line == linesB.value(i))
            continue;
        QString name = QString::fromLatin1(line.trimmed().mid(1)).section(QLatin1Char(' '), 0, 0);
        // DEVICE_17 and ZONE_3 count as DEVICE_ and ZONE_.
        while (!name.isEmpty() && name.back().isDigit())
            name.chop(1);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// The first lines in which the saved configuration differs from the one expected, for the log.
QString firstDifferences(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    QStringList shown;
    for (int i = 0; i < qMax(a.size(), e.size()) && shown.size() < 6; ++i) {
        const QByteArray is = a.value(i);
        const QByteArray wanted = e.value(i);
        if (is == wanted)
            continue;
        // From a little before the first character that differs: a panel's line is long.
        int from = 0;
        while (from < is.size() && from < wanted.size() && is.at(from) == wanted.at(from))
            ++from;
        from = qMax(0, from - 40);
        shown << QStringLiteral("line %1\n  is:       ...%2\n  expected: ...%3")
                     .arg(i + 1)
                     .arg(QString::fromUtf8(is.mid(from, 120)),
                         QString::fromUtf8(wanted.mid(from, 120)));
    }
    return shown.join('\n');
}

// A device of the catalogue (its id) at flat address n, in a zone and an input group.
void placeDevice(int n, int catalogueId, int zone, int group, const QString& name)
{
    Device fitted(-1, -1);
    fitted.loadDefaults(findCatalogueRow(catalogueId));
    Device* live = deviceAt(unsigned(n / 240), unsigned(n % 240));
    live->assignKeepName(fitted);
    live->setZone(zone);
    QBitArray groups(Device::GroupBits);
    groups.setBit(group);
    live->setInputGroups(groups);
    live->setName(name);
}

// Every item the panel reads set to values of its own: side 1 is the panel's, side 2 the
// project's. Names stay within the 30 characters a name record carries.
void setEveryItem(int side)
{
    const bool panelSide = side == 1;
    const QString tag = panelSide ? QStringLiteral("PANEL") : QStringLiteral("LOCAL");
    Panel* panel = thePanel();
    panel->setCompany(tag + QStringLiteral(" FIRE LTD"));
    for (int node = 0; node < 16; ++node)
        panel->setPanelName(node, QStringLiteral("%1 NODE %2").arg(tag).arg(node + 1));
    panel->setNumRelay(side);
    panel->setBuzzVol(side + 2);
    panel->setLcdBright(side);
    panel->setAccessLvl2(1000 + side);
    panel->setAccessLvl3(3000 + side);
    panel->setDlStartDay(side);
    panel->setDependencyInvestDelay(side + 3);
    panel->setApolloTone(side + 4);
    panel->setApolloVol(side + 1);
    panel->setNetworkOptions(quint16(side == 1 ? 0x0005 : 0x0012));
    panel->network_addr = quint8(30 + side);
    panel->network_onlin = quint16(side == 1 ? 0x0003 : 0x0101);
    QImage logo(128, 32, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int x = 0; x < 128; x += side + 1)
        logo.setPixel(x, (x * side) % 32, qRgb(0, 0, 0));
    panel->convertLogo(logo);
    panel->default_logo = 0;

    for (int zone = 0; zone < 36; ++zone) {
        zoneAt(unsigned(zone))->setName(QStringLiteral("%1 ZONE %2").arg(tag).arg(zone + 1));
        zoneAt(unsigned(zone))->setDependency((zone + side) % 4);
        zoneAt(unsigned(zone))->setToneProf((zone + side) % 16);
    }
    for (int group = 0; group < 64; ++group) {
        Groups* g = groupAt(unsigned(group));
        g->setName(QStringLiteral("%1 GROUP %2").arg(tag).arg(group + 1));
        g->setMode((group + side) % 5);
        g->setDelay(side * 10);
        g->setCount(side + 1);
    }
    for (int profile = 1; profile < 16; ++profile) {
        SounderProfile* p = sounderProfileAt(unsigned(profile));
        for (int k = 0; k < SounderProfile::outputCount; ++k) {
            p->output(k)->setOutput((k + side) % 2 == 0);
            p->output(k)->setTone((profile + k + side) % 31 + 1);
        }
    }
    // Devices on every loop; loop 1's devices 4 and 18 on both sides, device 31 on the panel only,
    // device 11 in the project only.
    const QList<int> fitted = panelSide ? QList<int> { 3, 17, 30, 239, 250, 600, 959 }
                                        : QList<int> { 3, 10, 17, 241, 700 };
    for (const int n : fitted) {
        // A heat detector on the panel, an optical smoke detector in the project.
        const QString name = panelSide
            ? QStringLiteral("STAFF ROOM HEAT %1").arg(n + 1, 2, 10, QLatin1Char('0'))
            : QStringLiteral("LOCAL DEVICE %1").arg(n + 1);
        placeDevice(n, panelSide ? 105 : 101, (n + side) % 36, side, name);
    }
}

} // namespace

Q_DECLARE_METATYPE(Read)
Q_DECLARE_METATYPE(Steps)

class TestReadUndo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readIsOneStep_data();
    void readIsOneStep();
    void readControls_data();
    void readControls();

private:
    // Orders the read through the window and waits until it has ended: its replies applied, or
    // the read cut.
    bool readFromPanel(Read read);
    // Ctrl+Z or the system's Redo keys at the widget that has the keyboard, as the engineer
    // presses them; true when the undo stack moved one step.
    bool press(const QKeySequence& keys);
    // A name typed into the property column and ended with Return: zone 1's, or device 4's of
    // loop 1.
    bool typeZoneName(const QString& name);
    bool typeDeviceName(const QString& name);
    bool typeInto(QLineEdit* editor, const QString& name);

    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<LinkWindowDriver> m_driver;
    MainSpace* m_window = nullptr;
    Ui::MainSpace* ui = nullptr;
};

void TestReadUndo::init()
{
    QString why;
    m_driver = LinkWindowDriver::start(m_server, m_fixture, patientLinkTimings(), &why);
    QVERIFY2(m_driver, qPrintable(why));
    m_window = m_fixture->window();
    ui = m_window->form();
    QVERIFY(m_driver->connectThroughTheBar(LongWaitMs));
    // The panel's identity words are in the configuration once its identity reply has been
    // applied: from then on they are the same before and after every read.
    quint32 identity = 0;
    m_server->withSimulator(
        [&identity](PanelSimulator& sim) { identity = sim.memory().identity.uid[0]; });
    QTRY_COMPARE_WITH_TIMEOUT(thePanel()->getUid(0), identity, LongWaitMs);

    // The panel holds its configuration; the project, as if just opened, another in every item.
    setEveryItem(1);
    m_server->withSimulator([](PanelSimulator& sim) { holdInPanel(sim.memory()); });
    setEveryItem(2);
    m_window->clearUndoStack();
}

void TestReadUndo::cleanup()
{
    const QString warnings = LinkWindowDriver::finish(m_driver, m_fixture, m_server);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

bool TestReadUndo::readFromPanel(Read read)
{
    if (read == Read::SelectedDevices) {
        clickNavigationTab(ui->wig_navigation, Loop1Tab);
        customTableView* grid = ui->tbl_loop1;
        ui->tab_tableList->setCurrentIndex(ui->tab_tableList->indexOf(grid->parentWidget()));
        if (!QTest::qWaitFor([grid] { return grid->isVisible(); }, LongWaitMs))
            return false;
        Qt::KeyboardModifiers modifiers;
        for (const int address : SelectedAddresses) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                grid->visualRect(loopGridCell(grid->model(), address)).center());
            modifiers = Qt::ControlModifier;
        }
        QTest::mouseClick(ui->btn_upload, Qt::LeftButton);
    } else {
        transferSelection().setAll(false);
        switch (read) {
        case Read::Full:
            transferSelection().setAll(true);
            break;
        case Read::Zones:
            transferSelection().setSelected(TransferItem::Zones, true);
            break;
        case Read::Profiles:
            transferSelection().setSelected(TransferItem::SounderProfiles, true);
            break;
        case Read::PanelOptions:
            transferSelection().setSelected(TransferItem::PanelConfiguration, true);
            break;
        case Read::SelectedDevices:
            break;
        }
        clickNavigationTab(ui->wig_navigation, TransferTab);
        m_driver->confirmTransfer(false);
    }
    // The order is taken at once; its replies are applied together once the panel has answered
    // the end of the exchange.
    ThreadManagement* link = theThreadManagement;
    if (!link || !link->isReading())
        return false;
    const int wait = read == Read::Full ? WholeTransferWaitMs : LongWaitMs;
    return QTest::qWaitFor([link] { return !link->isReading(); }, wait);
}

bool TestReadUndo::press(const QKeySequence& keys)
{
    const int before = undoStack->index();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window;
    QTest::keySequence(target, keys);
    return undoStack->index() != before;
}

bool TestReadUndo::typeInto(QLineEdit* editor, const QString& name)
{
    if (!QTest::qWaitFor([editor] { return editor->isVisible(); }, LongWaitMs))
        return false;
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(5, editor->height() / 2));
    if (!QTest::qWaitFor([editor] { return editor->hasFocus(); }, LongWaitMs))
        return false;
    const int steps = undoStack->count();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    return undoStack->count() == steps + 1;
}

bool TestReadUndo::typeZoneName(const QString& name)
{
    clickNavigationTab(ui->wig_navigation, ZonesTab);
    if (!QTest::qWaitFor([this] { return ui->lst_zoneMap->isVisible(); }, LongWaitMs))
        return false;
    clickListRow(ui->lst_zoneMap, 0);
    return typeInto(ui->txt_info_zoneName, name);
}

bool TestReadUndo::typeDeviceName(const QString& name)
{
    clickNavigationTab(ui->wig_navigation, Loop1Tab);
    customTableView* grid = ui->tbl_loop1;
    ui->tab_tableList->setCurrentIndex(ui->tab_tableList->indexOf(grid->parentWidget()));
    if (!QTest::qWaitFor([grid] { return grid->isVisible(); }, LongWaitMs))
        return false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
        grid->visualRect(loopGridCell(grid->model(), 3)).center());
    return typeInto(ui->txt_info_deviceName, name);
}

void TestReadUndo::readIsOneStep_data()
{
    QTest::addColumn<Read>("read");
    QTest::addColumn<Steps>("steps");
    const std::pair<const char*, Read> reads[] = {
        { "full read", Read::Full },
        { "zones only", Read::Zones },
        { "sounder profiles only", Read::Profiles },
        { "panel options only", Read::PanelOptions },
        { "selected devices", Read::SelectedDevices },
    };
    const std::pair<const char*, Steps> steps[] = {
        { "undo", Steps::Undo },
        { "undo, redo", Steps::UndoRedo },
        { "two edits before, undo x3, redo x3", Steps::TwoEditsBefore },
    };
    for (const auto& r : reads) {
        for (const auto& s : steps)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(r.first, s.first)))
                << r.second << s.second;
    }
}

void TestReadUndo::readIsOneStep()
{
    QFETCH(Read, read);
    QFETCH(Steps, steps);
    const QByteArray opened = savedConfiguration();
    const bool edits = steps == Steps::TwoEditsBefore;
    if (edits) {
        QVERIFY(typeZoneName(QStringLiteral("LOCAL ZONE NAME")));
        QVERIFY(typeDeviceName(QStringLiteral("LOCAL DEV NAME")));
    }
    const QByteArray beforeRead = savedConfiguration();
    const int stepsBefore = undoStack->count();

    QVERIFY(readFromPanel(read));
    QVERIFY(!m_driver->notices().contains("Transfer not completed"));
    if (read != Read::SelectedDevices)
        QVERIFY(m_driver->isDone(false));
    const QByteArray afterRead = savedConfiguration();
    const QStringList changed = differingElements(beforeRead, afterRead);
    if (read == Read::Full) {
        for (const char* item :
            { "DEVICE_", "ZONE_", "GROUP_", "PANEL_", "SNDRPROFILE_", "CUSTOM_LOGO_" })
            QVERIFY2(changed.contains(item), qPrintable(changed.join(' ')));
    } else {
        QVERIFY(!changed.isEmpty());
    }
    QCOMPARE(undoStack->count(), stepsBefore + 1);

    QVERIFY(press(QKeySequence::Undo));
    QVERIFY2(savedConfiguration() == beforeRead,
        qPrintable(firstDifferences(savedConfiguration(), beforeRead)));
    if (steps == Steps::UndoRedo) {
        QVERIFY(press(QKeySequence::Redo));
        QVERIFY2(savedConfiguration() == afterRead,
            qPrintable(firstDifferences(savedConfiguration(), afterRead)));
    }
    if (edits) {
        QVERIFY(press(QKeySequence::Undo));
        QVERIFY(press(QKeySequence::Undo));
        QVERIFY2(savedConfiguration() == opened,
            qPrintable(firstDifferences(savedConfiguration(), opened)));
        QVERIFY(!m_window->hasUnsavedChanges());
        for (int i = 0; i < 3; ++i)
            QVERIFY(press(QKeySequence::Redo));
        QVERIFY2(savedConfiguration() == afterRead,
            qPrintable(firstDifferences(savedConfiguration(), afterRead)));
    }
}

void TestReadUndo::readControls_data()
{
    QTest::addColumn<bool>("cablePulled");
    // The line goes in the middle of the zones: nothing of the read is applied.
    QTest::newRow("cable pulled during a read of the zones") << true;
    QTest::newRow("an edit after a read of the zones") << false;
}

void TestReadUndo::readControls()
{
    QFETCH(bool, cablePulled);
    QVERIFY(typeDeviceName(QStringLiteral("LOCAL DEV NAME")));
    const QByteArray beforeRead = savedConfiguration();

    if (cablePulled) {
        m_server->withSimulator(
            [](PanelSimulator& sim) { sim.addFault(SimFault::PortClosed, 23, 10, -1); });
        QVERIFY(readFromPanel(Read::Zones));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_driver->notices().contains("Transfer not completed"), LongWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
        QVERIFY2(savedConfiguration() == beforeRead,
            qPrintable(firstDifferences(savedConfiguration(), beforeRead)));
        QCOMPARE(undoStack->count(), 1);
        // Undo takes back the edit made before the read, as if the read had never been.
        QVERIFY(press(QKeySequence::Undo));
        QCOMPARE(deviceAt(0, 3)->getName(), QStringLiteral("LOCAL DEVICE 4"));
        return;
    }

    QVERIFY(readFromPanel(Read::Zones));
    const QByteArray afterRead = savedConfiguration();
    QCOMPARE(zoneAt(0)->getName(), QStringLiteral("PANEL ZONE 1"));
    QVERIFY(typeZoneName(QStringLiteral("LOCAL ZONE NAME")));
    QCOMPARE(undoStack->count(), 3);
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY2(savedConfiguration() == afterRead,
        qPrintable(firstDifferences(savedConfiguration(), afterRead)));
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY2(savedConfiguration() == beforeRead,
        qPrintable(firstDifferences(savedConfiguration(), beforeRead)));
    QCOMPARE(deviceAt(0, 3)->getName(), QStringLiteral("LOCAL DEV NAME"));
}

QTEST_MAIN(TestReadUndo)
#include "tst_readundo.moc"
