// File/New on the main window: the configuration rebuilt with its defaults and empty type
// counters, the wizard opened without blocking the window but with every edit of the
// configuration refused while it is open, its answers applied to the panel when it finishes, a
// cancelled wizard giving a fresh Apollo configuration, one wizard at a time; and the group
// panel, which shows the group its edits go to from start-up on.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"
#include "views/customlistgroupsview.h"
#include "views/customtablegroupsview.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"

#include <QApplication>
#include <QMimeData>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

// What the engineer tries while the new-panel wizard is open.
enum class Attempt {
    // Each value picks one branch of the switch in wizardOpenRefusesEdits; every branch is then
    // checked against the same list of unchanged things, so a value only needs its branch.
    Stamp,
    Drop,
    DeleteKey,
    UndoKey,
    // Ctrl+Z goes to the table inside the group pop-up rather than to the main window, so an undo
    // reached through that window is covered too.
    UndoKeyFromGroupPopup,
    GroupPanel,
    // A file name is queued before this runs, so an Open that got as far as its dialog would show
    // up in fileDialogs.
    FileOpen,
    // Simulates a connection and clicks the upload button; refusal means
    // signal_panelCommandExecuteSelected is never emitted.
    ReadFromPanel
};

// The panel as update_panel_widgets finds it.
struct PanelSeen {
    // The -1 and false defaults match no value any row expects, so a field the signal handler
    // never filled fails the comparison.
    int systemType = -1;
    bool argusCatalogue = false;
    int loops = -1;
    int networkAddress = -1;
    int zoneCount = -1;
    QString node0;
    QString node15;
    QString systemName;
    QString company;
    QString address;
    // expect() never sets this, so every row requires update_panel_widgets to arrive before
    // updateDevicesInTreeView; the test checks separately that the tree was rebuilt by the end of
    // Finish.
    bool treeAlreadyRebuilt = false;

    // QCOMPARE on PanelSeen needs this; every field takes part, so the printed difference from
    // toString is the whole story.
    bool operator==(const PanelSeen& o) const
    {
        return systemType == o.systemType && argusCatalogue == o.argusCatalogue && loops == o.loops
            && networkAddress == o.networkAddress && zoneCount == o.zoneCount && node0 == o.node0
            && node15 == o.node15 && systemName == o.systemName && company == o.company
            && address == o.address && treeAlreadyRebuilt == o.treeAlreadyRebuilt;
    }
};

// QTest finds this overload by argument-dependent lookup to print a failed QCOMPARE; the buffer
// comes from qstrdup, which QTest frees with delete[].
char* toString(const PanelSeen& s)
{
    // Placeholders %6 to %10 are filled by one multi-argument arg call, then %11 by the last arg.
    return qstrdup(QStringLiteral("type %1 argus %2 loops %3 net %4 zones %5 [%6] [%7] [%8] [%9] "
                                  "[%10] tree-first %11")
                       .arg(s.systemType)
                       .arg(s.argusCatalogue)
                       .arg(s.loops)
                       .arg(s.networkAddress)
                       .arg(s.zoneCount)
                       .arg(s.node0, s.node15, s.systemName, s.company, s.address)
                       .arg(s.treeAlreadyRebuilt)
                       .toUtf8()
                       .constData());
}

// Fills only the five wizard answers; names and every other field keep NewPanelSettings' defaults,
// and zoneLeds defaults to 18.
NewPanelSettings answers(
    const QString& protocol, int loops, bool networked, int address, int zoneLeds = 18)
{
    NewPanelSettings record;
    record.protocol = protocol;
    record.loops = loops;
    record.networked = networked;
    record.network_address = address;
    record.zone_leds = zoneLeds;
    return record;
}

// zoneCount is fixed at 36 and node15 at "Repeater 8" for every row, so rows differ only in type,
// catalogue, loops, network address and the four names; address defaults to an empty string.
PanelSeen expect(int type, bool argus, int loops, int net, const QString& node0 = "Panel 1",
    const QString& system = "System", const QString& company = "Company",
    const QString& address = QString())
{
    PanelSeen seen;
    seen.systemType = type;
    seen.argusCatalogue = argus;
    seen.loops = loops;
    seen.networkAddress = net;
    // Both the "zone LEDs 18" and "zone LEDs 36" rows expect 36 here, so the wizard's zone_leds
    // does not reach getType.
    seen.zoneCount = 36;
    seen.node0 = node0;
    seen.node15 = QStringLiteral("Repeater 8");
    seen.systemName = system;
    seen.company = company;
    seen.address = address;
    return seen;
}

} // namespace

// Lets these types be used as QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(Attempt)
Q_DECLARE_METATYPE(NewPanelSettings)
Q_DECLARE_METATYPE(PanelSeen)

class TestNewPanel : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around every test function and every data row, so each row gets its own
    // window, dialog record and counter.
    void init();
    void cleanup();
    void newPanelRebuildsAndOpensTheWizard();
    void protocolBeingChosenThroughoutNew();
    void wizardAnswersApplied_data();
    void wizardAnswersApplied();
    void secondNewClosesTheFirstWizardUnapplied();
    void cancelGivesAFreshConfiguration_data();
    void cancelGivesAFreshConfiguration();
    void wizardOpenRefusesEdits_data();
    void wizardOpenRefusesEdits();
    void groupPanelShowsTheGroupItEdits();
    void loopListKeepsItsColumnsAfterNew();

private:
    // Valid only between init and cleanup; cleanup resets f.
    MainSpace* w() const { return f->window(); }

    std::unique_ptr<WindowFixture> f;
    // wizardOpenRefusesEdits pushes one CountingCommand and then requires 1, so a refused undo
    // leaves it unchanged.
    int counter = 0;
};

void TestNewPanel::init()
{
    // A new fixture per test, so queued answers and recorded questions never leak between rows.
    f = std::make_unique<WindowFixture>();
    counter = 0;
    // Cleared so no test starts with a file name left by another.
    currentFileName.clear();
}

void TestNewPanel::cleanup()
{
    f.reset();
    // The window is destroyed first, then the protocol is reset for the next test.
    SystemType::reset();
}

void TestNewPanel::newPanelRebuildsAndOpensTheWizard()
{
    Device* device = deviceAt(0, 3);
    // Retyping moves the counters: type 7 goes to 1 then back to 0 while 9 goes to 1, so the
    // counters are live before New clears them.
    device->setTypeCode(7, 0, 0, 0);
    QCOMPARE(deviceTypeUsage[7].load(), 1);
    device->setTypeCode(9, 0, 0, 0);
    QCOMPARE(deviceTypeUsage[7].load(), 0);
    QCOMPARE(deviceTypeUsage[9].load(), 1);
    device->setName(QStringLiteral("Old name"));
    zoneAt(4)->setName(QStringLiteral("Old zone"));

    w()->form()->actionNew->trigger();

    QVERIFY(f->dialogs.asked.isEmpty()); // nothing was unsaved
    // Every counter is zero afterwards, including type 9 set above.
    for (int type = 0; type < DeviceTypeCodes; ++type)
        QCOMPARE(deviceTypeUsage[std::size_t(type)].load(), 0);
    QVERIFY(deviceAt(0, 3)->isEmpty());
    // Default names are 1-based: loop index 0, address index 3 gives "LOOP 1 DEVICE 4"; zone index
    // 4 gives "DEVICE ZONE 005".
    QCOMPARE(deviceAt(0, 3)->getName(), QStringLiteral("LOOP 1 DEVICE 4"));
    QCOMPARE(zoneAt(4)->getName(), QStringLiteral("DEVICE ZONE 005"));
    // Both models of each of the four loops exist again and each is bound to its own loop index.
    for (int loop = 0; loop < 4; ++loop) {
        QVERIFY(loopListModels[loop] && loopGridModels[loop]);
        QCOMPARE(loopListModels[loop]->loop(), loop);
        QCOMPARE(loopGridModels[loop]->loop(), loop);
    }
    // New alone leaves nothing to undo and nothing unsaved.
    QCOMPARE(undoStack->count(), 0);
    QVERIFY(!w()->hasUnsavedChanges());

    StartupWizardClass* wizard = w()->wizard();
    QVERIFY(wizard);
    QVERIFY(wizard->isVisible());
    // Not modal, parented to the main window, and with no modal widget active, so the main window
    // stays enabled and not busy.
    QVERIFY(!wizard->isModal());
    // A window of its own above the main window.
    QCOMPARE(wizard->parent(), static_cast<QObject*>(w()));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(w()->isEnabled());
    QVERIFY(!w()->isBusy());
}

// File/New over an unsaved edit clears the undo stack before its wizard exists. The protocol
// counts as being chosen throughout: a connected panel of another protocol that answers a poll
// meanwhile is not turned away ("Wrong Panel Type") while the stand-in Apollo is current.
void TestNewPanel::protocolBeingChosenThroughoutNew()
{
    // A bare command is enough to make the window report unsaved changes, so New must ask first.
    undoStack->push(new QUndoCommand(QStringLiteral("an edit")));
    QVERIFY(w()->hasUnsavedChanges());
    QList<bool> beingChosen;
    // Records beingChosen each time canUndoChanged fires; the expected list holds exactly one
    // true, so the stack is cleared once and only after the choice has begun.
    connect(undoStack, &QUndoStack::canUndoChanged, this,
        [&beingChosen] { beingChosen << SystemType::beingChosen(); });
    // No discards the edit.
    f->dialogs.answers.enqueue(QMessageBox::No); // not saved
    w()->form()->actionNew->trigger();
    QVERIFY(w()->wizard());
    QCOMPARE(beingChosen, QList<bool> { true });
    QVERIFY(SystemType::beingChosen());
    w()->wizard()->reject();
    // QTRY because the choice may end only once events are processed.
    QTRY_VERIFY(!SystemType::beingChosen());
}

void TestNewPanel::wizardAnswersApplied_data()
{
    // record is what panelSettings holds when Finish is pressed; expected is the panel as
    // update_panel_widgets finds it.
    QTest::addColumn<NewPanelSettings>("record");
    QTest::addColumn<PanelSeen>("expected");
    QTest::newRow("Argus, 2 loops, networked at 5")
        << answers("Argus", 2, true, 5) << expect(0, true, 2, 34);
    QTest::newRow("Repeater after Apollo")
        << answers("Repeater", 1, false, 3) << expect(2, false, 1, 30);
    // Default answers keep Apollo, type 1, with 0 loops and address 30.
    QTest::newRow("start values") << NewPanelSettings() << expect(1, false, 0, 30);
    QTest::newRow("networked at 1") << answers("Apollo", 4, true, 1) << expect(1, false, 4, 30);
    QTest::newRow("networked at 16") << answers("Apollo", 1, true, 16) << expect(1, false, 1, 45);
    // 17 falls back to 30, like the unnetworked rows, while 16 gives 45 and 1 gives 30.
    QTest::newRow("address out of range")
        << answers("Apollo", 1, true, 17) << expect(1, false, 1, 30);
    // Lowercase "argus" still yields Apollo with its catalogue, so the rows require the protocol's
    // exact case.
    QTest::newRow("protocol in other case")
        << answers("argus", 3, false, 1) << expect(1, false, 3, 30);
    QTest::newRow("zone LEDs 18") << answers("Apollo", 1, false, 1, 18) << expect(1, false, 1, 30);
    QTest::newRow("zone LEDs 36") << answers("Apollo", 1, false, 1, 36) << expect(1, false, 1, 30);
    NewPanelSettings named = answers("Argus", 1, false, 1);
    named.panel_name = QStringLiteral("Boiler house");
    named.system_name = QStringLiteral("North site");
    // A comma and quotes in the company must come through unchanged.
    named.company = QStringLiteral("Acme, \"Fire\"");
    named.address = QStringLiteral("1 High Street");
    QTest::newRow("names") << named
                           << expect(0, true, 1, 30, "Boiler house", "North site", "Acme, \"Fire\"",
                                  "1 High Street");
}

void TestNewPanel::wizardAnswersApplied()
{
    QFETCH(NewPanelSettings, record);
    QFETCH(PanelSeen, expected);
    w()->mainMenuNewFilesDialog();
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    // Written before Finish, the way the wizard's last page would.
    w()->panelSettings() = record;

    bool treeRebuilt = false;
    // Both connections are made before accept so the two signals emitted during Finish are caught
    // in order.
    connect(w(), &MainSpace::updateDevicesInTreeView, this, [&treeRebuilt] { treeRebuilt = true; });
    PanelSeen seen;
    int panelSignals = 0;
    // The panel is read at the moment of the signal, not afterwards, to prove it is complete when
    // its widgets are told to update.
    connect(thePanel(), &Panel::update_panel_widgets, this, [&] {
        ++panelSignals;
        const Panel* panel = thePanel();
        seen.systemType = SystemType::get();
        seen.argusCatalogue = currentComponentCatalogue() == argusComponentCatalogue();
        seen.loops = panel->getNumLoops();
        seen.networkAddress = panel->network_addr;
        seen.zoneCount = panel->getType();
        seen.node0 = panel->getPanelName(0);
        seen.node15 = panel->getPanelName(15);
        seen.systemName = panel->getSystemName();
        seen.company = panel->getCompany();
        seen.address = panel->getAddress();
        seen.treeAlreadyRebuilt = treeRebuilt;
    });

    wizard->accept(); // Finish
    // Exactly one panel update per Finish.
    QCOMPARE(panelSignals, 1);
    QCOMPARE(seen, expected);
    QVERIFY(treeRebuilt);
    QCOMPARE(undoStack->count(), 0);
    // Finish leaves an empty undo stack yet unsaved changes, so Exit below must ask.
    QVERIFY(w()->hasUnsavedChanges());
    QTRY_VERIFY(wizard.isNull()); // a finished wizard is deleted
    QVERIFY(!w()->wizard());

    // Cancel at the save question keeps the program running: quitCount stays 0.
    f->dialogs.answers.enqueue(QMessageBox::Cancel);
    w()->form()->actionExit->trigger();
    QCOMPARE(f->dialogs.asked.size(), 1);
    QCOMPARE(f->dialogs.asked.first().title, QStringLiteral("Save your file"));
    QCOMPARE(f->dialogs.quitCount, 0);
}

void TestNewPanel::secondNewClosesTheFirstWizardUnapplied()
{
    w()->mainMenuNewFilesDialog();
    QPointer<StartupWizardClass> first = w()->wizard();
    QVERIFY(first);
    // Answers written to the first wizard but never finished.
    w()->panelSettings() = answers("Argus", 2, true, 5);

    w()->mainMenuNewFilesDialog(); // nothing unsaved yet: no question
    QVERIFY(f->dialogs.asked.isEmpty());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(SystemType::get(), System_Apollo); // the closed wizard applied nothing
    // 30 is the address the start configuration has, not the 5-derived value the first wizard's
    // answers would give.
    QCOMPARE(thePanel()->network_addr, quint8(30));
    QVERIFY(!w()->hasUnsavedChanges());
    QPointer<StartupWizardClass> second = w()->wizard();
    QVERIFY(second);
    QVERIFY(second->isVisible());

    // The second wizard starts from the start values, not from the first one's answers.
    QCOMPARE(w()->panelSettings().protocol, QString());
    // The settings were reset for the second wizard rather than carried over.
    QCOMPARE(w()->panelSettings().loops, 0);
    QVERIFY(!w()->panelSettings().networked);
}

void TestNewPanel::cancelGivesAFreshConfiguration_data()
{
    // earlierWizard finishes an Argus configuration first; answersWritten fills panelSettings
    // before Cancel.
    QTest::addColumn<bool>("earlierWizard");
    QTest::addColumn<bool>("answersWritten");
    QTest::newRow("first wizard") << false << false;
    QTest::newRow("after an Argus wizard") << true << false;
    QTest::newRow("cancelled on the last page") << true << true;
}

void TestNewPanel::cancelGivesAFreshConfiguration()
{
    QFETCH(bool, earlierWizard);
    QFETCH(bool, answersWritten);
    // A default-constructed Panel supplies the reference values of a fresh start.
    const Panel fresh;
    if (earlierWizard) {
        w()->mainMenuNewFilesDialog();
        w()->panelSettings() = answers("Argus", 2, true, 5);
        w()->panelSettings().system_name = QStringLiteral("North site");
        w()->wizard()->accept();
        // Finish applies synchronously: the protocol is checked straight after accept.
        QCOMPARE(SystemType::get(), System_Argus);
        f->dialogs.answers.enqueue(QMessageBox::No); // the answers are unsaved: not kept
    }

    w()->form()->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    if (answersWritten) // what the last page writes before the engineer thinks again
        w()->panelSettings() = answers("Argus", 3, true, 7);
    // The checks below run without waiting, so Cancel applies the fresh configuration
    // synchronously; only the wizard's deletion needs QTRY.
    wizard->reject();

    QCOMPARE(SystemType::get(), System_Apollo);
    QCOMPARE(currentComponentCatalogue(), apolloComponentCatalogue());
    const Panel* panel = thePanel();
    QCOMPARE(panel->getNumLoops(), fresh.getNumLoops());
    QCOMPARE(panel->network_addr, fresh.network_addr);
    QCOMPARE(panel->getSystemName(), fresh.getSystemName());
    QCOMPARE(panel->getCompany(), fresh.getCompany());
    QCOMPARE(panel->getPanelName(0), fresh.getPanelName(0));
    QVERIFY(!w()->hasUnsavedChanges());
    QTRY_VERIFY(wizard.isNull());

    // Nothing to save: Exit ends the program without a question.
    const int asked = f->dialogs.asked.size();
    // Nothing unsaved: no question is added and quitCount reaches 1.
    w()->form()->actionExit->trigger();
    QCOMPARE(f->dialogs.asked.size(), asked);
    QCOMPARE(f->dialogs.quitCount, 1);
}

void TestNewPanel::wizardOpenRefusesEdits_data()
{
    QTest::addColumn<Attempt>("attempt");
    QTest::newRow("stamp") << Attempt::Stamp;
    QTest::newRow("drop from the palette") << Attempt::Drop;
    QTest::newRow("Delete key") << Attempt::DeleteKey;
    QTest::newRow("undo key") << Attempt::UndoKey;
    QTest::newRow("undo key from a group pop-up") << Attempt::UndoKeyFromGroupPopup;
    QTest::newRow("group panel") << Attempt::GroupPanel;
    QTest::newRow("File/Open") << Attempt::FileOpen;
    QTest::newRow("read from the panel") << Attempt::ReadFromPanel;
}

void TestNewPanel::wizardOpenRefusesEdits()
{
    QFETCH(Attempt, attempt);
    Ui::MainSpace* ui = w()->form();
    // A shown, laid-out window, so mouse clicks land on real cell positions.
    w()->resize(1600, 1000);
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
    w()->form()->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    QVERIFY(!wizard->isModal()); // the window can still be looked at
    // Something to delete, and something to undo.
    deviceAt(0, 5)->setTypeCode(7, 0, 0, 0);
    undoStack->push(new CountingCommand(&counter));
    // If File/Open reached its dialog it would take this queued name and be recorded.
    const QString project = f->folder() + QStringLiteral("/site.vesk");
    f->dialogs.files.enqueue(project);
    QSignalSpy reads(w(), &MainSpace::signal_panelCommandExecuteSelected);
    // Kept to detect the latching checkbox's edit in the GroupPanel branch.
    const int groupFlags = groupAt(0)->getFlags();

    customTableView* grid = ui->tbl_loop1;
    // Maps a loop-1 address to the centre of its grid cell through loopGridCell.
    const auto cell = [grid](int address) {
        return grid->visualRect(loopGridCell(grid->model(), address)).center();
    };
    switch (attempt) {
    case Attempt::Stamp:
        ui->btn_stamp->setChecked(true);
        // Address 12 is the target of both stamp and drop and must still be empty afterwards.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(12));
        break;
    case Attempt::Drop: {
        const ComponentCatalogue& catalogue = *currentComponentCatalogue();
        QMimeData data;
        // The text and image a palette drag carries, built from catalogue entry 1 of the current
        // catalogue.
        data.setText(QStringLiteral("new@~@") + catalogue.text(1, CatalogueColumn::Id));
        data.setImageData(QImage::fromData(catalogue.bytes(1, CatalogueColumn::Picture)));
        // DragEnter then DragMove before the drop, as a real drag delivers them.
        for (QEvent::Type type : { QEvent::DragEnter, QEvent::DragMove }) {
            QDragMoveEvent event(cell(12), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier,
                type);
            QApplication::sendEvent(grid->viewport(), &event);
        }
        QDropEvent drop(cell(12), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
        break;
    }
    case Attempt::DeleteKey:
        // Selects row 0, column 5 of the grid so Delete has something selected.
        grid->selectionModel()->select(grid->model()->index(0, 5), QItemSelectionModel::Select);
        QTest::keyClick(grid, Qt::Key_Delete);
        break;
    case Attempt::UndoKey:
        QTest::keyClick(w(), Qt::Key_Z, Qt::ControlModifier);
        break;
    case Attempt::UndoKeyFromGroupPopup:
        QTest::keyClick(inputGroupsPopup->findChild<customTableGroupsView*>(), Qt::Key_Z,
            Qt::ControlModifier);
        break;
    case Attempt::GroupPanel:
        w()->showGroupInfoViews(0); // as a click on group 1's row
        ui->chb_info_grpLatching->click();
        break;
    case Attempt::FileOpen:
        ui->actionOpen->trigger();
        break;
    case Attempt::ReadFromPanel:
        w()->CommsConnectionUpdated(true); // as a connection would
        grid->selectionModel()->select(grid->model()->index(0, 5), QItemSelectionModel::Select);
        // The upload reads this shared selection, so it is pointed at the grid's selection made
        // just above.
        sharedSelectionModel = grid->selectionModel();
        QTest::mouseClick(ui->btn_upload, Qt::LeftButton);
        break;
    }

    // Each check matches one attempt: device 5 kept its type (Delete), address 12 stayed empty
    // (stamp, drop), counter still 1 (undo), flags unchanged (group panel), no file dialog or
    // question (Open), no busy state or reads (read from panel).
    QCOMPARE(deviceAt(0, 5)->getType(), 7);
    QVERIFY(deviceAt(0, 12)->isEmpty());
    QCOMPARE(counter, 1);
    QCOMPARE(groupAt(0)->getFlags(), groupFlags);
    QVERIFY(f->dialogs.fileDialogs.isEmpty());
    QVERIFY(f->dialogs.asked.isEmpty());
    QVERIFY(!w()->isBusy());
    QVERIFY(reads.isEmpty());
    QVERIFY(!wizard.isNull());

    // Once the wizard has closed, the window edits again.
    wizard->accept();
    // After Finish the central widget, File/Open and the group pop-up are enabled again.
    QVERIFY(ui->centralWidget->isEnabled());
    QVERIFY(ui->actionOpen->isEnabled());
    QVERIFY(inputGroupsPopup->isEnabled());
}

void TestNewPanel::groupPanelShowsTheGroupItEdits()
{
    Ui::MainSpace* ui = w()->form();
    constexpr int GroupsTab = 5;
    // No group row clicked yet: the panel shows group 1, whose values its edits change.
    w()->screen_change(GroupsTab);
    // Switching to the groups screen alone shows the group info page.
    QCOMPARE(ui->selector_info->currentWidget(), ui->page_groupInfo);
    QCOMPARE(ui->txt_info_grpNumber->text(), QStringLiteral("1"));
    QCOMPARE(ui->txt_info_grpName->text(), groupAt(0)->getName());
    QCOMPARE(ui->txt_info_grpCount->value(), groupAt(0)->getCount());
    QCOMPARE(ui->txt_info_grpDelay->value(), groupAt(0)->getDelay());

    // Group 8 shown as an undo shows a changed group, without a click: the panel's edit goes
    // to group 8.
    QBitArray before(64);
    QBitArray after(64);
    after.setBit(7);
    ui->lst_groupsAll->selectChangedGroup(before, after, before, before);
    QCOMPARE(ui->txt_info_grpNumber->text(), QStringLiteral("8"));
    const int countOfGroup1 = groupAt(0)->getCount();
    ui->txt_info_grpCount->setValue(groupAt(7)->getCount() + 3);
    // setValue does not emit editingFinished, so it is emitted here to commit the edit as leaving
    // the field would.
    emit ui->txt_info_grpCount->editingFinished();
    QCOMPARE(groupAt(7)->getCount(), ui->txt_info_grpCount->value());
    // The edit went to group 8 and left group 1's count alone.
    QCOMPARE(groupAt(0)->getCount(), countOfGroup1);
}

// File/New leaves the loop list without a model while the configuration is rebuilt, which takes
// its header's sections; the list must show its columns again, at their widths, with the new
// configuration's addresses.
void TestNewPanel::loopListKeepsItsColumnsAfterNew()
{
    Ui::MainSpace* ui = w()->form();
    w()->resize(1600, 1000);
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
    // Makes the list tab current so the list view is visible and laid out.
    ui->tab_tableList->setCurrentWidget(ui->tab_listView);

    ui->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    // Finish with the start values.
    wizard->accept();
    QTRY_VERIFY(wizard.isNull());

    customListTableView* list = ui->lst_loop1;
    // The list has loop 1's model again after being left without one during the rebuild.
    QCOMPARE(list->model(), loopListModels[0]);
    const int widths[] = { 60, 115, 155, 145, 50, 80 };
    for (int column = 0; column < 6; ++column)
        QCOMPARE(list->columnWidth(column), widths[column]);
    QVERIFY(!list->isColumnHidden(5));
    // The name of address 1 is where the engineer reads it.
    const QRect name = list->visualRect(list->model()->index(0, 3));
    QCOMPARE(name.width(), widths[3]);
    QVERIFY(list->viewport()->rect().intersects(name));
    QVERIFY(w()->grab().save(WindowFixture::screenshotPath(QStringLiteral("loop_list_after_new"))));
}

// Builds the application object and runs every private slot, data rows included.
QTEST_MAIN(TestNewPanel)
#include "tst_newpanel.moc"
