// A read from the panel as one step of Undo, through the real main window connected to the
// simulated panel: the panel and the project differ in every item; after a full read, a read of
// one item or a read of the devices selected in the loop grid, Undo gives back the whole
// configuration as it was before the read (compared as File/Save writes it), Redo the panel's,
// and the steps made before the read undo and redo over the configuration they were made on. A
// read the cable cuts makes no step; an edit made after a read undoes alone. A setting kept outside
// the undo history (logo, default-logo choice, panels online, Apollo tone) made after a read holds
// through the read's Undo and Redo; a read that changes nothing the file keeps makes no step; a
// read applied while a slow save writes leaves the project unsaved.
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
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "settings/widget_sounderprofile_apollo.h"
#include "tests/app/filetestsupport.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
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
constexpr int ApolloProfilesTab = UndoNavigationTarget::ApolloProfilesTab;
constexpr int PanelTab = UndoNavigationTarget::PanelTab;
constexpr int NetworkTab = UndoNavigationTarget::NetworkTab;

// Loop 1's devices the selected read asks for: device 4 (fitted on both sides), device 18 (fitted
// on both sides) and device 31 (on the panel only).
const QList<int> SelectedAddresses { 3, 17, 30 };

enum class Read { Full, Company, Zones, Profiles, PanelOptions, SelectedDevices };
enum class Steps { Undo, UndoRedo, TwoEditsBefore };
// A setting that marks the project unsaved instead of being a step of Undo, made on its page.
enum class Later { Logo, DefaultLogo, PanelOnline, ApolloTone };
enum class Control { LogoBeforeCompanyRead, PanelEditAfterRead };

// The element of the saved configuration that holds a later setting, and its attributes.
struct SettingAttributes {
    QByteArray element;
    QList<QByteArray> names;
};

SettingAttributes attributesOf(Later later)
{
    switch (later) {
    case Later::Logo: // loading a picture also turns the default logo off
        return { "CUSTOM_LOGO_", { "custom_image", "default_logo" } };
    case Later::DefaultLogo:
        return { "CUSTOM_LOGO_", { "default_logo" } };
    case Later::PanelOnline:
        return { "PANEL_", { "network_onlin" } };
    case Later::ApolloTone:
        return { "PANEL_", { "apollo_tone" } };
    }
    return {};
}

// The line of a saved configuration that opens element.
int lineOf(const QList<QByteArray>& lines, const QByteArray& element)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().startsWith('<' + element + ' '))
            return i;
    }
    return -1;
}

// base, with the attributes given of one element as source holds them.
QByteArray withAttributesOf(
    const QByteArray& base, const QByteArray& source, const SettingAttributes& attributes)
{
    QList<QByteArray> lines = base.split('\n');
    const QList<QByteArray> from = source.split('\n');
    const int at = lineOf(lines, attributes.element);
    const int sourceAt = lineOf(from, attributes.element);
    if (at < 0 || sourceAt < 0)
        return QByteArray();
    QString line = QString::fromUtf8(lines.at(at));
    const QString sourceLine = QString::fromUtf8(from.at(sourceAt));
    for (const QByteArray& name : attributes.names) {
        const QRegularExpression attribute(
            QStringLiteral(" %1=\"[^\"]*\"").arg(QString::fromLatin1(name)));
        const QRegularExpressionMatch wanted = attribute.match(sourceLine);
        if (!wanted.hasMatch() || !line.contains(attribute))
            return QByteArray();
        line.replace(attribute, wanted.captured(0));
    }
    lines[at] = line.toUtf8();
    return lines.join('\n');
}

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

// The configuration saves as expected; otherwise the test fails with the first lines that differ.
#define QVERIFY_SAVED_AS(expected)                                                                 \
    do {                                                                                           \
        const QByteArray saved = savedConfiguration();                                             \
        QVERIFY2(saved == (expected), qPrintable(firstDifferences(saved, (expected))));            \
    } while (false)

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
    // The project's panel is the network's first, which keeps the mask of the panels online.
    panel->network_addr = quint8(32 - side);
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
Q_DECLARE_METATYPE(Later)
Q_DECLARE_METATYPE(Control)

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
    void laterSettingHolds_data();
    void laterSettingHolds();
    void settingControls_data();
    void settingControls();
    void readOfTheOpenProject_data();
    void readOfTheOpenProject();
    void readDuringSlowSave_data();
    void readDuringSlowSave();

private:
    // Orders the read through the window and waits until it has ended: its replies applied, or
    // the read cut.
    bool readFromPanel(Read read);
    // Orders it only; the link that reads, null when no read started.
    ThreadManagement* orderRead(Read read);
    // The setting made on its page as the engineer makes it; true when it changed the panel
    // and made no step of Undo.
    bool makeSetting(Later later);
    // A picture file for the panel page's Open Logo, other than the panel's and the project's.
    QString logoFile();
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
    QTemporaryDir m_files;
    // A slow disk's gate, opened at the end of every case so that no writer waits for ever.
    QSemaphore m_gate;
    std::atomic<bool> m_held { false };
};

void TestReadUndo::init()
{
    currentFileName.clear(); // the program's one project name: none yet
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
    if (m_held.exchange(false))
        m_gate.release();
    if (m_window)
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isBusy(), LongWaitMs);
    const QString warnings = LinkWindowDriver::finish(m_driver, m_fixture, m_server);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

bool TestReadUndo::readFromPanel(Read read)
{
    // The order is taken at once; its replies are applied together once the panel has answered
    // the end of the exchange.
    ThreadManagement* link = orderRead(read);
    if (!link)
        return false;
    const int wait = read == Read::Full ? WholeTransferWaitMs : LongWaitMs;
    return QTest::qWaitFor([link] { return !link->isReading(); }, wait);
}

ThreadManagement* TestReadUndo::orderRead(Read read)
{
    if (read == Read::SelectedDevices) {
        clickNavigationTab(ui->wig_navigation, Loop1Tab);
        customTableView* grid = ui->tbl_loop1;
        ui->tab_tableList->setCurrentIndex(ui->tab_tableList->indexOf(grid->parentWidget()));
        if (!QTest::qWaitFor([grid] { return grid->isVisible(); }, LongWaitMs))
            return nullptr;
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
        case Read::Company:
            transferSelection().setSelected(TransferItem::CompanyInformation, true);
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
    ThreadManagement* link = theThreadManagement;
    return link && link->isReading() ? link : nullptr;
}

QString TestReadUndo::logoFile()
{
    // Dark pixels are lit: a pattern of its own, neither the panel's nor the project's.
    QImage picture(128, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 128; ++x)
        picture.setPixel(x, (x / 4) % 32, qRgb(0, 0, 0));
    const QString path = m_files.filePath(QStringLiteral("later logo.png"));
    return picture.save(path) ? path : QString();
}

bool TestReadUndo::makeSetting(Later later)
{
    const QByteArray before = savedConfiguration();
    const int steps = undoStack->count();
    switch (later) {
    case Later::Logo: {
        clickNavigationTab(ui->wig_navigation, PanelTab);
        auto* open = ui->configuration_panelSettings->findChild<QPushButton*>("pb_logo_open");
        if (!QTest::qWaitFor([open] { return open->isVisible(); }, LongWaitMs))
            return false;
        m_fixture->dialogs.pictures.enqueue(logoFile());
        QTest::mouseClick(open, Qt::LeftButton);
        break;
    }
    case Later::DefaultLogo: {
        clickNavigationTab(ui->wig_navigation, PanelTab);
        auto* box = ui->configuration_panelSettings->findChild<QCheckBox*>("cb_use_default_logo");
        if (!QTest::qWaitFor([box] { return box->isVisible(); }, LongWaitMs) || box->isChecked())
            return false;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        break;
    }
    case Later::PanelOnline: {
        clickNavigationTab(ui->wig_navigation, NetworkTab);
        auto* box = ui->configuration_repeaterSettings->findChild<QCheckBox*>("rb_pnl_5_online");
        if (!QTest::qWaitFor([box] { return box->isVisible(); }, LongWaitMs) || !box->isEnabled()
            || box->isChecked())
            return false;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        break;
    }
    case Later::ApolloTone: {
        clickNavigationTab(ui->wig_navigation, ApolloProfilesTab);
        auto* tone
            = ui->configurations_sounderProfilesApollo->findChild<QComboBox*>("cmb_sounder_tone");
        if (!QTest::qWaitFor([tone] { return tone->isVisible(); }, LongWaitMs))
            return false;
        // Tone pair 9, neither the panel's nor the project's.
        tone->showPopup();
        tone->view()->setCurrentIndex(tone->model()->index(8, 0));
        QTest::keyClick(tone->view(), Qt::Key_Return);
        break;
    }
    }
    return savedConfiguration() != before && undoStack->count() == steps
        && m_window->hasUnsavedChanges();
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
    QVERIFY_SAVED_AS(beforeRead);
    if (steps == Steps::UndoRedo) {
        QVERIFY(press(QKeySequence::Redo));
        QVERIFY_SAVED_AS(afterRead);
    }
    if (edits) {
        QVERIFY(press(QKeySequence::Undo));
        QVERIFY(press(QKeySequence::Undo));
        QVERIFY_SAVED_AS(opened);
        QVERIFY(!m_window->hasUnsavedChanges());
        for (int i = 0; i < 3; ++i)
            QVERIFY(press(QKeySequence::Redo));
        QVERIFY_SAVED_AS(afterRead);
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
        QVERIFY_SAVED_AS(beforeRead);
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
    QVERIFY_SAVED_AS(afterRead);
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY_SAVED_AS(beforeRead);
    QCOMPARE(deviceAt(0, 3)->getName(), QStringLiteral("LOCAL DEV NAME"));
}

void TestReadUndo::laterSettingHolds_data()
{
    QTest::addColumn<Read>("read");
    QTest::addColumn<Later>("later");
    QTest::addColumn<bool>("redo");
    // The company read brings the panel's logo picture (the default logo is off on both sides);
    // the panel options read its Apollo tone and volume. Neither reads the panels online.
    const std::pair<const char*, Read> reads[] = {
        { "company read", Read::Company },
        { "panel options read", Read::PanelOptions },
    };
    const std::pair<const char*, Later> settings[] = {
        { "logo loaded", Later::Logo },
        { "default logo ticked", Later::DefaultLogo },
        { "panel 5 ticked online", Later::PanelOnline },
        { "Apollo tone set", Later::ApolloTone },
    };
    for (const auto& r : reads) {
        for (const auto& l : settings) {
            for (const bool redo : { false, true }) {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2 after it: %3")
                        .arg(r.first, l.first,
                            redo ? QStringLiteral("undo, redo") : QStringLiteral("undo"))))
                    << r.second << l.second << redo;
            }
        }
    }
}

void TestReadUndo::laterSettingHolds()
{
    QFETCH(Read, read);
    QFETCH(Later, later);
    QFETCH(bool, redo);
    const SettingAttributes attributes = attributesOf(later);
    const QByteArray beforeRead = savedConfiguration();
    QVERIFY(readFromPanel(read));
    QVERIFY(m_driver->isDone(false));
    const QByteArray afterRead = savedConfiguration();
    QVERIFY(afterRead != beforeRead);
    QCOMPARE(undoStack->count(), 1);

    QVERIFY(makeSetting(later));
    const QByteArray afterSetting = savedConfiguration();
    // The setting changed its own attributes and nothing else.
    QVERIFY(withAttributesOf(afterRead, afterSetting, attributes) == afterSetting);

    // Undo takes back the read and leaves the setting as the engineer made it.
    QVERIFY(press(QKeySequence::Undo));
    const QByteArray undone = withAttributesOf(beforeRead, afterSetting, attributes);
    QVERIFY(!undone.isEmpty());
    QVERIFY_SAVED_AS(undone);
    if (redo) {
        QVERIFY(press(QKeySequence::Redo));
        QVERIFY_SAVED_AS(afterSetting);
    }
    QVERIFY(m_window->hasUnsavedChanges());
    if (later == Later::Logo && read == Read::Company) {
        // The panel page after the read's Undo (and Redo): the picture loaded after the read.
        clickNavigationTab(ui->wig_navigation, PanelTab);
        QTRY_VERIFY_WITH_TIMEOUT(ui->configuration_panelSettings->isVisible(), LongWaitMs);
        const QString name = redo ? QStringLiteral("readundo_logo_after_redo")
                                  : QStringLiteral("readundo_logo_after_undo");
        QVERIFY(m_window->grab().save(WindowFixture::screenshotPath(name)));
    }
}

void TestReadUndo::settingControls_data()
{
    QTest::addColumn<Control>("control");
    QTest::newRow("logo loaded before a company read: undo, redo")
        << Control::LogoBeforeCompanyRead;
    QTest::newRow("panel edit after a panel options read: undo x2, redo x2")
        << Control::PanelEditAfterRead;
}

void TestReadUndo::settingControls()
{
    QFETCH(Control, control);
    const bool logoFirst = control == Control::LogoBeforeCompanyRead;
    if (logoFirst)
        QVERIFY(makeSetting(Later::Logo));
    const QByteArray beforeRead = savedConfiguration();
    QVERIFY(readFromPanel(logoFirst ? Read::Company : Read::PanelOptions));
    QVERIFY(m_driver->isDone(false));
    const QByteArray afterRead = savedConfiguration();
    QVERIFY(afterRead != beforeRead);
    QByteArray afterEdit = afterRead;
    if (logoFirst) {
        // The panel's picture came in, not the one loaded.
        QVERIFY(differingElements(beforeRead, afterRead).contains("CUSTOM_LOGO_"));
    } else {
        // An option that is a step of its own, after the read.
        clickNavigationTab(ui->wig_navigation, PanelTab);
        auto* led
            = ui->configuration_panelSettings->findChild<QCheckBox*>("cb_devicePollingLedEnabled");
        QTRY_VERIFY_WITH_TIMEOUT(led->isVisible(), LongWaitMs);
        QVERIFY(led->isChecked());
        QTest::mouseClick(led, Qt::LeftButton, {}, QPoint(8, led->height() / 2));
        QCOMPARE(undoStack->count(), 2);
        afterEdit = savedConfiguration();
        QVERIFY(afterEdit != afterRead);
        QVERIFY(press(QKeySequence::Undo));
        QVERIFY_SAVED_AS(afterRead);
    }
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY_SAVED_AS(beforeRead);
    QVERIFY(press(QKeySequence::Redo));
    QVERIFY_SAVED_AS(afterRead);
    if (!logoFirst) {
        QVERIFY(press(QKeySequence::Redo));
        QVERIFY_SAVED_AS(afterEdit);
    }
}

void TestReadUndo::readOfTheOpenProject_data()
{
    QTest::addColumn<bool>("opened");
    QTest::newRow("logo loaded on the panel page, saved") << false;
    QTest::newRow("saved and opened again: the logo from the file") << true;
}

void TestReadUndo::readOfTheOpenProject()
{
    QFETCH(bool, opened);
    // The first read of this program's configuration: the panel has sent it no logo yet. The
    // project is one an Apollo panel gave once, with the volume of 1 that its sounder profiles
    // report for every output.
    for (int profile = 0; profile < 16; ++profile) {
        for (int k = 0; k < SounderProfile::outputCount; ++k)
            sounderProfileAt(unsigned(profile))->output(k)->setVolume(1);
    }
    QVERIFY(makeSetting(Later::Logo));
    const QString project = m_files.filePath(QStringLiteral("held.vesk"));
    m_fixture->dialogs.files.enqueue(project);
    m_window->mainMenuSaveasFiles();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isBusy(), LongWaitMs);
    if (opened) {
        m_fixture->dialogs.files.enqueue(project);
        m_window->mainMenuOpenFilesDialog();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isBusy(), LongWaitMs);
        QVERIFY(m_fixture->dialogs.asked.isEmpty());
    }
    QVERIFY(!m_window->hasUnsavedChanges());
    // A Redo on offer.
    QVERIFY(typeZoneName(QStringLiteral("LOCAL ZONE NAME")));
    QVERIFY(press(QKeySequence::Undo));
    const QByteArray held = savedConfiguration();
    m_server->withSimulator([](PanelSimulator& sim) { holdInPanel(sim.memory()); });

    QVERIFY(readFromPanel(Read::Full));
    QVERIFY(m_driver->isDone(false));
    QVERIFY_SAVED_AS(held);
    QCOMPARE(undoStack->count(), 1);
    QCOMPARE(undoStack->index(), 0);
    QVERIFY(!m_window->hasUnsavedChanges());
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(zoneAt(0)->getName(), QStringLiteral("LOCAL ZONE NAME"));
    QVERIFY(press(QKeySequence::Undo));
    // Nothing to ask about: New goes straight to its wizard.
    const int asked = m_fixture->dialogs.asked.size(); // the read's own box among them
    m_window->mainMenuNewFilesDialog();
    QCOMPARE(m_fixture->dialogs.asked.size(), asked);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->wizard(), LongWaitMs);
}

void TestReadUndo::readDuringSlowSave_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save") << false;
    QTest::newRow("Save as") << true;
}

void TestReadUndo::readDuringSlowSave()
{
    QFETCH(bool, saveAs);
    const QString project = m_files.filePath(QStringLiteral("slow.vesk"));
    m_window->setProjectSaveFileFactory([this](const QString& file) -> std::unique_ptr<QSaveFile> {
        return std::make_unique<GatedSaveFile>(file, 50000, &m_gate, &m_held);
    });
    if (saveAs)
        m_fixture->dialogs.files.enqueue(project);
    else
        currentFileName = project;
    const QByteArray opened = savedConfiguration();
    // The file will hold this edit.
    QVERIFY(typeDeviceName(QStringLiteral("LOCAL DEV NAME")));

    // The read's replies are applied while the writer waits on the slow disk.
    ThreadManagement* link = orderRead(Read::Zones);
    QVERIFY(link);
    (saveAs ? ui->actionSave_as : ui->actionSave)->trigger();
    QVERIFY(m_window->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(m_held.load(), LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!link->isReading(), LongWaitMs);
    QCOMPARE(undoStack->count(), 2);
    m_held = false;
    m_gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isBusy(), LongWaitMs);
    QVERIFY(m_window->windowTitle().endsWith(project));

    // Back to the state the project was opened in, which the file no longer holds.
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY_SAVED_AS(opened);
    QVERIFY(m_window->hasUnsavedChanges());
    const int asked = m_fixture->dialogs.asked.size(); // the read's own box among them
    m_window->mainMenuNewFilesDialog();
    QCOMPARE(m_fixture->dialogs.asked.size(), asked + 1);
    QCOMPARE(m_fixture->dialogs.asked.last().title, QStringLiteral("Save your file"));
    // Cancelled: the window stays, and closing it asks again.
    QVERIFY(!m_window->wizard());
    QVERIFY(!m_window->close());
    QCOMPARE(m_fixture->dialogs.asked.size(), asked + 2);
    QCOMPARE(m_fixture->dialogs.asked.last().title, QStringLiteral("Save your file"));
    QCOMPARE(m_fixture->dialogs.quitCount, 0);
}

QTEST_MAIN(TestReadUndo)
#include "tst_readundo.moc"
