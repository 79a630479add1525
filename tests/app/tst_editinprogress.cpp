// What the engineer types is never lost or put elsewhere. A name, a group count, a panel text or
// a node name typed and not yet ended with Return is ended as Return would end it (one undo step)
// by every command that leaves, replaces, saves, exports or transfers the configuration: Exit,
// New and Open ask to save it, Save and Save as write it, Export writes it, a read or a write to
// the panel keeps it as its own step; the configuration New builds never receives it. The zone
// panel edits the zone it shows, also after undo and redo chose it; the zone and group panels
// show what a read from the panel brought in.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "panelui/widget_transfercommands.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"
#include "tools/panelsim/panelsimulator.h"
#include "views/customlistgroupsview.h"
#include "views/customlistzonemapview.h"
#include "views/customtableview.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

#include "ui_mainspace.h"

namespace {

// The fields typed into, each on its own page.
enum class Field { ZoneName, GroupName, DeviceName, GroupCount, Company, NodeName };
// The commands that leave, replace, save, export or transfer the configuration.
enum class Command { New, Open, Exit, Save, SaveAs, Export, Read, Write };

constexpr int ZoneRow = 2; // zone 3
constexpr int GroupRow = 1; // group 2
constexpr int DeviceAddress = 5; // loop 1, address 6
constexpr int LongWaitMs = 60000;

const QString Question = QStringLiteral("Save your file");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the configuration holds for the field.
QString stored(Field field)
{
    switch (field) {
    case Field::ZoneName:
        return zoneAt(ZoneRow)->getName();
    case Field::GroupName:
        return groupAt(GroupRow)->getName();
    case Field::DeviceName:
        return deviceAt(0, DeviceAddress)->getName();
    case Field::GroupCount:
        return QString::number(groupAt(GroupRow)->getCount());
    case Field::Company:
        return thePanel()->getCompany();
    case Field::NodeName:
        return thePanel()->getPanelName(1);
    }
    return QString();
}

QString typedFor(Field field)
{
    return field == Field::GroupCount ? QStringLiteral("7") : QStringLiteral("Stairwell west");
}

} // namespace

Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(Command)

class TestEditInProgress : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void leavingEndsTheEdit_data();
    void leavingEndsTheEdit();
    void newNeverReceivesTheEdit_data();
    void newNeverReceivesTheEdit();
    void transferEndsTheEdit_data();
    void transferEndsTheEdit();
    void zonePanelEditsTheZoneItShows_data();
    void zonePanelEditsTheZoneItShows();
    void panelsShowWhatWasRead();

private:
    MainSpace* w() const { return m_fixture->window(); }
    Ui::MainSpace* ui() const { return w()->form(); }
    QString path(const QString& name) const { return m_fixture->folder() + '/' + name; }
    void placeDetector();
    void showActive();
    void clickTab(int tab);
    void clickRow(QAbstractItemView* view, int row);
    // The field's page shown, its record chosen with a click, then text typed into it with the
    // keys, without Return. Returns the field typed into.
    QWidget* typeWithoutReturn(Field field, const QString& text);
    // The simulated panel served (prepared first), the window made again so that its connection
    // bar offers the panel's line, shown, and connected at the program's patient timings (its
    // driver in m_driver).
    bool startWithPanel(const std::function<void(PanelSimulator&)>& prepare = {});
    bool transferDone(bool write) const;

    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<LinkWindowDriver> m_driver;
    QString m_why; // why the last field could not be typed into
};

void TestEditInProgress::init()
{
    currentFileName.clear(); // the program's one project name: none yet
    m_fixture = std::make_unique<WindowFixture>();
    placeDetector();
}

void TestEditInProgress::placeDetector()
{
    // A detector of the catalogue at the address whose name is typed.
    Device detector(-1, -1);
    detector.loadDefaults(findCatalogueRow(101));
    deviceAt(0, DeviceAddress)->assignKeepName(detector);
}

void TestEditInProgress::cleanup()
{
    m_driver.reset();
    m_fixture.reset();
    m_server.reset();
    qunsetenv("PANELCONFIG_PORTS");
}

void TestEditInProgress::showActive()
{
    w()->resize(1600, 1000);
    w()->show();
    QApplication::setActiveWindow(w());
    QVERIFY(QTest::qWaitForWindowActive(w()));
}

void TestEditInProgress::clickTab(int tab)
{
    Table_navigation* tabs = ui()->wig_navigation->view();
    QTest::mouseClick(tabs->viewport(), Qt::LeftButton, {},
        tabs->visualRect(tabs->model()->index(0, tab)).center());
}

void TestEditInProgress::clickRow(QAbstractItemView* view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(row, 0)).center());
}

QWidget* TestEditInProgress::typeWithoutReturn(Field field, const QString& text)
{
    QWidget* editor = nullptr;
    switch (field) {
    case Field::ZoneName:
        clickTab(4);
        clickRow(ui()->lst_zoneMap, ZoneRow);
        editor = ui()->txt_info_zoneName;
        break;
    case Field::GroupName:
    case Field::GroupCount:
        clickTab(5);
        clickRow(ui()->lst_groupsAll, GroupRow);
        editor = field == Field::GroupName ? static_cast<QWidget*>(ui()->txt_info_grpName)
                                           : ui()->txt_info_grpCount;
        break;
    case Field::DeviceName: {
        clickTab(0);
        customTableView* grid = ui()->tbl_loop1;
        ui()->tab_tableList->setCurrentIndex(ui()->tab_tableList->indexOf(grid->parentWidget()));
        if (!QTest::qWaitFor([grid] { return grid->isVisible(); }, 10000))
            return nullptr;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
            grid->visualRect(loopGridCell(grid->model(), DeviceAddress))
                .center());
        editor = ui()->txt_info_deviceName;
        break;
    }
    case Field::Company:
        clickTab(8);
        editor = ui()->configuration_panelSettings->findChild<QLineEdit*>("txt_company_name");
        break;
    case Field::NodeName:
        clickTab(9);
        editor = ui()->configuration_repeaterSettings->findChild<QLineEdit*>("Le_pnl_name_2");
        break;
    }
    if (!editor || !QTest::qWaitFor([editor] { return editor->isVisible(); }, 10000)) {
        m_why = QStringLiteral("field not shown");
        return nullptr;
    }
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(5, editor->height() / 2));
    if (!QTest::qWaitFor([editor] { return editor->hasFocus(); }, 10000)) {
        m_why = QStringLiteral("no focus; it is with %1")
                    .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                     : QStringLiteral("nothing"));
        return nullptr;
    }
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier); // select all
    QTest::keyClicks(editor, text);
    return editor;
}

void TestEditInProgress::leavingEndsTheEdit_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<Command>("command");
    const QList<QPair<const char*, Field>> fields = { { "zone name", Field::ZoneName },
        { "group name", Field::GroupName }, { "device name", Field::DeviceName } };
    const QList<QPair<const char*, Command>> commands = { { "New", Command::New },
        { "Open", Command::Open }, { "Exit", Command::Exit }, { "Save", Command::Save },
        { "Save as", Command::SaveAs }, { "Export", Command::Export } };
    for (const auto& c : commands) {
        for (const auto& f : fields)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(c.first, f.first)))
                << f.second << c.second;
    }
    // The other fields whose edit can be in progress, with the keys of two commands.
    for (const auto& f : QList<QPair<const char*, Field>> { { "group count", Field::GroupCount },
             { "company", Field::Company }, { "node name", Field::NodeName } }) {
        QTest::newRow(qPrintable(QStringLiteral("Exit, %1").arg(f.first)))
            << f.second << Command::Exit;
        QTest::newRow(qPrintable(QStringLiteral("Save, %1").arg(f.first)))
            << f.second << Command::Save;
    }
}

void TestEditInProgress::leavingEndsTheEdit()
{
    QFETCH(Field, field);
    QFETCH(Command, command);
    showActive();
    const QString text = typedFor(field);
    const QString before = stored(field);
    QWidget* editor = typeWithoutReturn(field, text);
    QVERIFY2(editor, qPrintable(m_why));
    QCOMPARE(stored(field), before); // not yet applied
    QVERIFY(!w()->hasUnsavedChanges());

    const QString file = path(
        command == Command::Export ? QStringLiteral("site.csv") : QStringLiteral("site.vesk"));
    ScriptedDialogs& dialogs = m_fixture->dialogs;
    switch (command) {
    case Command::New: // the keys, in the field: the question comes, and Cancel keeps all
        dialogs.answers.enqueue(QMessageBox::Cancel);
        QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
        break;
    case Command::Open:
        dialogs.answers.enqueue(QMessageBox::Cancel);
        QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
        break;
    case Command::Exit:
        dialogs.answers.enqueue(QMessageBox::Cancel);
        QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
        break;
    case Command::Save:
        dialogs.files.enqueue(file);
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        break;
    case Command::SaveAs: // from the menu, which leaves the field's edit open
        dialogs.files.enqueue(file);
        ui()->actionSave_as->trigger();
        break;
    case Command::Export:
        dialogs.files.enqueue(file);
        QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
        break;
    case Command::Read:
    case Command::Write:
        QFAIL("a transfer row");
    }
    QVERIFY(waitUntilIdle(w()));

    // Applied, once, as Return applies it.
    QCOMPARE(stored(field), text);
    const bool saved = command == Command::Save || command == Command::SaveAs;
    const bool asks
        = command == Command::New || command == Command::Open || command == Command::Exit;
    for (const ScriptedDialogs::Asked& asked : dialogs.asked)
        qInfo() << "asked" << asked.title << asked.text;
    QCOMPARE(dialogs.asked.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(dialogs.asked.first().title, Question);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(dialogs.quitCount, 0);
        QVERIFY(!w()->wizard());
    }
    if (saved) {
        QVERIFY(!w()->hasUnsavedChanges());
        QCOMPARE(currentFileName, file);
        if (field != Field::GroupCount)
            QVERIFY(readAll(file).contains(text.toUtf8()));
    } else {
        QVERIFY(w()->hasUnsavedChanges());
        QCOMPARE(undoStack->count(), 1);
    }
    if (command == Command::Export)
        QVERIFY(readAll(file).contains(text.toUtf8()));

    // The focus leaving the field afterwards applies nothing more.
    ui()->wig_navigation->setFocus();
    QCOMPARE(stored(field), text);
    QVERIFY(undoStack->count() <= 1);
}

void TestEditInProgress::newNeverReceivesTheEdit_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<bool>("finish");
    QTest::newRow("zone name, Cancel") << Field::ZoneName << false;
    QTest::newRow("group name, Cancel") << Field::GroupName << false;
    QTest::newRow("device name, Cancel") << Field::DeviceName << false;
    QTest::newRow("company, Cancel") << Field::Company << false;
    QTest::newRow("zone name, Finish") << Field::ZoneName << true;
    QTest::newRow("group count, Finish") << Field::GroupCount << true;
}

void TestEditInProgress::newNeverReceivesTheEdit()
{
    QFETCH(Field, field);
    QFETCH(bool, finish);
    showActive();
    const QString before = stored(field);
    QWidget* editor = typeWithoutReturn(field, typedFor(field));
    QVERIFY2(editor, qPrintable(m_why));

    // New, and No: the edit is left with the configuration it was typed into.
    m_fixture->dialogs.answers.enqueue(QMessageBox::No);
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_fixture->dialogs.asked.size(), 1);
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    if (field == Field::DeviceName) // the new configuration's default name
        QCOMPARE(stored(field), QStringLiteral("LOOP 1 DEVICE 6"));
    else
        QCOMPARE(stored(field), before);
    if (finish) {
        w()->panelSettings().protocol = QStringLiteral("Apollo");
        w()->panelSettings().loops = 2;
        wizard->accept();
    } else {
        wizard->reject();
    }
    QTRY_VERIFY(wizard.isNull());
    QCOMPARE(stored(field) == typedFor(field), false);
    QCOMPARE(undoStack->count(), 0);
    QCOMPARE(w()->hasUnsavedChanges(), finish);
    // Nothing is left pending to land later either.
    ui()->wig_navigation->setFocus();
    QCOMPARE(undoStack->count(), 0);
    if (!finish) { // nothing unsaved: Exit asks nothing
        ui()->actionExit->trigger();
        QCOMPARE(m_fixture->dialogs.asked.size(), 1);
        QCOMPARE(m_fixture->dialogs.quitCount, 1);
    }
}

bool TestEditInProgress::startWithPanel(const std::function<void(PanelSimulator&)>& prepare)
{
    m_server = std::make_unique<PanelSimServer>();
    if (prepare)
        m_server->withSimulator(prepare);
    const QString port = LinkWindowDriver::offerPanelLine(*m_server, &m_why);
    if (port.isEmpty())
        return false;
    // The window made again, so that its connection bar offers the panel's line.
    m_driver.reset();
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>();
    placeDetector();
    w()->setLinkTimings(patientLinkTimings());
    w()->resize(1600, 1000);
    w()->show();
    QApplication::setActiveWindow(w());
    if (!QTest::qWaitForWindowActive(w())) {
        m_why = QStringLiteral("the window was not made active");
        return false;
    }
    m_driver = std::make_unique<LinkWindowDriver>(*m_fixture, *m_server, port);
    if (m_driver->connectThroughTheBar(LongWaitMs))
        return true;
    m_why = m_driver->failure();
    return false;
}

bool TestEditInProgress::transferDone(bool write) const
{
    const auto* bar = ui()->wig_panelCommands->findChild<QProgressBar*>(
        write ? "pBar_download" : "pBar_upload");
    const auto* done = ui()->wig_panelCommands->findChild<QLabel*>(
        write ? "lbl_writeComplete" : "lbl_readComplete");
    return bar->value() == 100 && !done->isHidden();
}

void TestEditInProgress::transferEndsTheEdit_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<Command>("command");
    QTest::newRow("Read, zone name") << Field::ZoneName << Command::Read;
    QTest::newRow("Read, group name") << Field::GroupName << Command::Read;
    QTest::newRow("Read, device name") << Field::DeviceName << Command::Read;
    QTest::newRow("Write, zone name") << Field::ZoneName << Command::Write;
    QTest::newRow("Write, group name") << Field::GroupName << Command::Write;
    QTest::newRow("Write, device name") << Field::DeviceName << Command::Write;
}

void TestEditInProgress::transferEndsTheEdit()
{
    QFETCH(Field, field);
    QFETCH(Command, command);
    const bool write = command == Command::Write;
    QVERIFY2(startWithPanel(), qPrintable(m_why));

    const QString text = typedFor(field);
    QWidget* editor = typeWithoutReturn(field, text);
    QVERIFY2(editor, qPrintable(m_why));
    if (field == Field::DeviceName) {
        // The device panel's own buttons, pressed without taking the focus from the field (as
        // their keyboard shortcut would): the device selected in the grid.
        (write ? ui()->btn_download : ui()->btn_upload)->click();
    } else {
        // The transfer page's Read or Write, for the zones and groups alone.
        transferSelection().setAll(false);
        transferSelection().setSelected(TransferItem::Zones, true);
        transferSelection().setSelected(TransferItem::Groups, true);
        clickTab(10);
        m_fixture->dialogs.answers.enqueue(QMessageBox::Yes);
        QTest::mouseClick(
            ui()->wig_panelCommands->findChild<QPushButton*>(write ? "btn_write" : "btn_read"),
            Qt::LeftButton);
    }
    // What the panel holds for the field.
    const auto sent = [this, field] {
        QByteArray record;
        m_server->withSimulator([&record, field](PanelSimulator& sim) {
            record = field == Field::ZoneName ? sim.memory().zoneNames.value(ZoneRow)
                : field == Field::GroupName   ? sim.memory().groupNames.value(GroupRow)
                                              : sim.memory().deviceNames.value(DeviceAddress);
        });
        return record;
    };
    // The end of the transfer: the text at the panel, the device read's step (one of its own)
    // or the read's "Done".
    std::function<bool()> ended = [this] { return transferDone(false); };
    QString awaited = QStringLiteral("the read's Done");
    if (write) {
        ended = [&] { return sent().contains(text.toLatin1()); };
        awaited = QStringLiteral("the text at the panel");
    } else if (field == Field::DeviceName) {
        ended = [] { return undoStack->count() == 2; };
        awaited = QStringLiteral("the read's step");
    }
    QVERIFY2(m_driver->waitFor(ended, LongWaitMs, awaited), qPrintable(m_driver->failure()));
    transferSelection().setAll(true);

    // The edit is the first step, by itself; a write sends it, a read may replace it.
    QVERIFY(undoStack->count() >= 1);
    QVERIFY2(!undoStack->text(0).startsWith("Upload"), qPrintable(undoStack->text(0)));
    QVERIFY(w()->hasUnsavedChanges());
    if (write) {
        QCOMPARE(stored(field), text);
        QCOMPARE(undoStack->count(), 1);
    } else {
        QVERIFY(!sent().contains(text.toLatin1()));
        undoStack->setIndex(1); // the read's devices undone: the edit is still there
        if (field == Field::DeviceName)
            QCOMPARE(stored(field), text);
    }
    const QStringList warnings = m_fixture->messages.crossThreadWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

void TestEditInProgress::zonePanelEditsTheZoneItShows_data()
{
    QTest::addColumn<bool>("redo");
    QTest::newRow("after undo") << false;
    QTest::newRow("after redo") << true;
}

void TestEditInProgress::zonePanelEditsTheZoneItShows()
{
    QFETCH(bool, redo);
    showActive();
    // Zone 3 renamed with Return, then zone 6 chosen in the list.
    QWidget* editor = typeWithoutReturn(Field::ZoneName, QStringLiteral("Boiler room"));
    QVERIFY2(editor, qPrintable(m_why));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(zoneAt(ZoneRow)->getName(), QStringLiteral("Boiler room"));
    const QString zone6 = zoneAt(5)->getName();
    clickRow(ui()->lst_zoneMap, 5);
    QCOMPARE(ui()->txt_info_zoneNo->text(), QStringLiteral("6"));

    // Undo (and redo, from zone 6 again) with the tool bar's buttons: the panel shows zone 3.
    ui()->actionUndo->trigger();
    if (redo) {
        clickRow(ui()->lst_zoneMap, 5);
        QCOMPARE(ui()->txt_info_zoneNo->text(), QStringLiteral("6"));
        ui()->actionRedo->trigger();
    }
    QCOMPARE(ui()->txt_info_zoneNo->text(), QStringLiteral("3"));
    QCOMPARE(ui()->txt_info_zoneName->text(), zoneAt(ZoneRow)->getName());
    QCOMPARE(ui()->lst_zoneMap->currentZone(), ZoneRow);

    // What is typed now goes to zone 3, the zone shown, not to zone 6.
    QLineEdit* name = ui()->txt_info_zoneName;
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(5, name->height() / 2));
    QTRY_VERIFY(name->hasFocus());
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Plant room"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(zoneAt(ZoneRow)->getName(), QStringLiteral("Plant room"));
    QCOMPARE(zoneAt(5)->getName(), zone6);
    // A check box of the panel goes to the zone shown too.
    const bool is = zoneAt(ZoneRow)->getIs();
    ui()->chb_info_zoneIS->click();
    QCOMPARE(zoneAt(ZoneRow)->getIs(), !is);
    QCOMPARE(zoneAt(5)->getIs(), false);
}

void TestEditInProgress::panelsShowWhatWasRead()
{
    QVERIFY2(startWithPanel([](PanelSimulator& sim) {
        sim.memory().zoneNames[ZoneRow] = SimPanelMemory::nameRecord("Stairs north");
        sim.memory().groupNames[GroupRow] = SimPanelMemory::nameRecord("Bells east");
    }),
        qPrintable(m_why));

    // The zone and group panels show zone 3 and group 2, as the configuration has them.
    clickTab(4);
    clickRow(ui()->lst_zoneMap, ZoneRow);
    clickTab(5);
    clickRow(ui()->lst_groupsAll, GroupRow);
    QCOMPARE(ui()->txt_info_grpName->text(), groupAt(GroupRow)->getName());

    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Zones, true);
    transferSelection().setSelected(TransferItem::Groups, true);
    clickTab(10);
    m_fixture->dialogs.answers.enqueue(QMessageBox::Yes);
    QTest::mouseClick(ui()->wig_panelCommands->findChild<QPushButton*>("btn_read"), Qt::LeftButton);
    QVERIFY2(m_driver->waitFor([this] { return transferDone(false); }, LongWaitMs,
                 QStringLiteral("the read's Done")),
        qPrintable(m_driver->failure()));
    transferSelection().setAll(true);
    QTRY_COMPARE_WITH_TIMEOUT(
        zoneAt(ZoneRow)->getName(), QStringLiteral("Stairs north"), LongWaitMs);
    QCOMPARE(groupAt(GroupRow)->getName(), QStringLiteral("Bells east"));
    QCOMPARE(undoStack->count(), 1); // the read, one step

    // Back on the group and zone pages: the panels show what was read, at once.
    clickTab(5);
    QCOMPARE(ui()->txt_info_grpNumber->text(), QStringLiteral("2"));
    QCOMPARE(ui()->txt_info_grpName->text(), QStringLiteral("Bells east"));
    QCOMPARE(ui()->txt_info_grpCount->value(), groupAt(GroupRow)->getCount());
    QCOMPARE(ui()->txt_info_grpDelay->value(), groupAt(GroupRow)->getDelay());
    QCOMPARE(ui()->cmb_info_grpMode->currentIndex(), groupAt(GroupRow)->getMode());
    QCOMPARE(
        ui()->txt_info_grpDevicePop->text(), QString::number(groupAt(GroupRow)->getGroupDevPop()));
    QVERIFY(w()->grab().save(WindowFixture::screenshotPath("group_panel_after_read")));
    clickTab(4);
    QCOMPARE(ui()->txt_info_zoneNo->text(), QStringLiteral("3"));
    QCOMPARE(ui()->txt_info_zoneName->text(), QStringLiteral("Stairs north"));
    QCOMPARE(ui()->cmb_info_zoneDependency->currentIndex(), zoneAt(ZoneRow)->getDependency());
    QVERIFY(w()->grab().save(WindowFixture::screenshotPath("zone_panel_after_read")));
    // Nothing was pending from the refill: leaving the page adds no step.
    clickTab(0);
    QCOMPARE(undoStack->count(), 1);
    const QStringList warnings = m_fixture->messages.crossThreadWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

QTEST_MAIN(TestEditInProgress)
#include "tst_editinprogress.moc"
