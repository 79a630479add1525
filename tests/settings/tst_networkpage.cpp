// The network page against the real panel command: the shown address, which boxes are enabled
// and ticked, option and name edits as undo entries, the connected-node mask outside undo, and
// the node names' length and blanks.
#include "model/configurationstore.h"
#include "model/panel.h"
#include "settings/widget_repeater.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "panelpagefixture.h"
#include "widgetgestures.h"

namespace {

using Gestures::child;

// A click through the gesture helper, the same way each check box on the page is clicked.
void click(QCheckBox* box) { Gestures::clickBox(box); }

// Object names of the 15 boxes for the other nodes: panels rb_pnl_1..7 and repeaters rb_rep_1..8.
// rb_pnl_0 is left out; it is the always-ticked, disabled box checked in form().
QStringList connectedNodeBoxes()
{
    QStringList names;
    for (int k = 1; k <= 7; ++k)
        names << QString("rb_pnl_%1_online").arg(k);
    for (int k = 1; k <= 8; ++k)
        names << QString("rb_rep_%1_online").arg(k);
    return names;
}

} // namespace

class tst_NetworkPage : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void shownAddress_data();
    void shownAddress();
    void firstNodeKeepsTheNetworkSettings();
    void otherNodeShowsThemDisabled();
    void repeaterSystem();
    void optionBoxEditsItsFlag_data();
    void optionBoxEditsItsFlag();
    void nodeBoxSetsItsMaskBit_data();
    void nodeBoxSetsItsMaskBit();
    void maskChangeSurvivesUndo();
    void nameEdits();
    void namesKeepBlanksAndThirtyCharacters();
    void screenshot();
};

void tst_NetworkPage::form()
{
    PanelPageFixture f(System_Apollo);
    Widget_Repeater* page = f.network();
    QCOMPARE(child<QLabel>(page, "lbl_name_2")->text(), QString("Network Configuration"));
    QCOMPARE(child<QLabel>(page, "lbl_relayCards_17")->text(), QString("Network Fault Tolerant"));
    QCOMPARE(child<QLabel>(page, "lbl_panel_9")->text(), QString("Repeater 1:"));
    QCOMPARE(child<QCheckBox>(page, "rb_rep_8_online")->text(), QString("Repeater 8"));
    QCheckBox* first = child<QCheckBox>(page, "rb_pnl_0_online");
    // The first node's box is ticked and disabled, and it carries an icon.
    QVERIFY(first->isChecked());
    QVERIFY(!first->isEnabled());
    QVERIFY(!first->icon().isNull());
    // The address field is disabled, so the address is shown here but never typed.
    QVERIFY(!child<QLineEdit>(page, "sp_network_address")->isEnabled());
    // None of the 16 name fields uses an input mask. The 30-character limit checked later
    // therefore does not come from a mask.
    for (int k = 1; k <= 16; ++k)
        QVERIFY(child<QLineEdit>(page, QString("Le_pnl_name_%1").arg(k))->inputMask().isEmpty());
}

void tst_NetworkPage::shownAddress_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("shown");
    // The rows fit shown = address - 29 with a floor of 1. For example, 37 shows 8 and 255 shows
    // 226, while 0 and 29 both show 1.
    const QList<QPair<int, QString>> argus = { { 30, "1" }, { 37, "8" }, { 38, "9" }, { 45, "16" },
        { 0, "1" }, { 29, "1" }, { 255, "226" } };
    for (const auto& [address, shown] : argus)
        QTest::addRow("Argus %d", address) << int(System_Argus) << address << shown;
    // Repeater rows use the same offset with a floor of 9: 39 shows 10, and every address up to 38
    // shows 9.
    const QList<QPair<int, QString>> repeater = { { 0, "9" }, { 29, "9" }, { 30, "9" }, { 37, "9" },
        { 38, "9" }, { 39, "10" }, { 46, "17" } };
    for (const auto& [address, shown] : repeater)
        QTest::addRow("Repeater %d", address) << int(System_Repeater) << address << shown;
}

void tst_NetworkPage::shownAddress()
{
    QFETCH(int, system);
    QFETCH(int, address);
    QFETCH(QString, shown);
    PanelPageFixture f { System_t(system) };
    // The address is written straight to the panel and the page is refreshed, so no edit path is
    // involved.
    thePanel()->network_addr = quint8(address);
    f.network()->update_views();
    QCOMPARE(child<QLineEdit>(f.network(), "sp_network_address")->text(), shown);
    // Showing the address leaves the stored value as it was.
    QCOMPARE(int(thePanel()->network_addr), address);
}

void tst_NetworkPage::firstNodeKeepsTheNetworkSettings()
{
    PanelPageFixture f(System_Apollo);
    Widget_Repeater* page = f.network();
    QCheckBox* tolerant = child<QCheckBox>(page, "chb_Network_Fault_Tolerent");
    // On Apollo the fault-tolerant box is enabled and ticked, and every node box is enabled and
    // unticked.
    QVERIFY(tolerant->isEnabled());
    QVERIFY(tolerant->isChecked());
    for (const QString& name : connectedNodeBoxes()) {
        QVERIFY2(child<QCheckBox>(page, name)->isEnabled(), qPrintable(name));
        QVERIFY2(!child<QCheckBox>(page, name)->isChecked(), qPrintable(name));
    }
}

void tst_NetworkPage::otherNodeShowsThemDisabled()
{
    PanelPageFixture f(System_Argus);
    Widget_Repeater* page = f.network();
    // Address 31 is shown as node 2. The mask has every bit set except bit 0, and fault tolerance
    // is on.
    thePanel()->network_addr = 31;
    thePanel()->fault_tolerant = 1;
    thePanel()->network_onlin = 0xFFFE;
    page->update_views();
    QCOMPARE(child<QLineEdit>(page, "sp_network_address")->text(), QString("2"));
    QStringList boxes = connectedNodeBoxes();
    boxes << "chb_Network_Fault_Tolerent";
    // On any node but the first, these boxes are disabled and shown unticked, even though the
    // panel has them set.
    for (const QString& name : boxes) {
        QVERIFY2(!child<QCheckBox>(page, name)->isEnabled(), qPrintable(name));
        QVERIFY2(!child<QCheckBox>(page, name)->isChecked(), qPrintable(name));
    }
    // The unticked display does not clear the stored mask or flag.
    QCOMPARE(thePanel()->network_onlin, quint16(0xFFFE));
    QCOMPARE(thePanel()->fault_tolerant, quint8(1));
    // Back at address 30 (node 1), the same stored values show every box ticked.
    thePanel()->network_addr = 30;
    page->update_views();
    for (const QString& name : boxes)
        QVERIFY2(child<QCheckBox>(page, name)->isChecked(), qPrintable(name));
    // Changes made straight to the panel followed by a refresh record no undo entry.
    QCOMPARE(f.stack.count(), 0);
}

void tst_NetworkPage::repeaterSystem()
{
    PanelPageFixture f(System_Repeater);
    Widget_Repeater* page = f.network();
    // Every local flag is set, so an unticked box below comes from the Repeater rules, not from
    // the stored values.
    thePanel()->local_events = 1;
    thePanel()->zones_local = 1;
    thePanel()->local_general_disablements = 1;
    thePanel()->local_cc_pulse = 1;
    thePanel()->local_controls = 1;
    thePanel()->local_mute = 1;
    page->update_views();
    for (const char* name :
        { "chb_local_events", "chb_zones_local", "chb_Local_general_disablements",
            "chb_Local_cc_pulse", "chb_Network_Fault_Tolerent" }) {
        QVERIFY2(!child<QCheckBox>(page, name)->isEnabled(), name);
        QVERIFY2(!child<QCheckBox>(page, name)->isChecked(), name);
    }
    for (const QString& name : connectedNodeBoxes())
        QVERIFY2(!child<QCheckBox>(page, name)->isEnabled(), qPrintable(name));
    // Only the controls and mute options stay enabled on a Repeater, and they show their stored
    // ticks.
    for (const char* name : { "chb_local_controls", "chb_Local_mute" }) {
        QVERIFY2(child<QCheckBox>(page, name)->isEnabled(), name);
        QVERIFY2(child<QCheckBox>(page, name)->isChecked(), name);
    }
    // The disabled, unticked box does not clear the stored flag.
    QCOMPARE(thePanel()->local_events, quint8(1));
}

void tst_NetworkPage::optionBoxEditsItsFlag_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("bit"); // of the network-options word
    QTest::addColumn<bool>("setWhenTicked");
    QTest::newRow("controls") << "chb_local_controls" << 1 << true;
    QTest::newRow("events") << "chb_local_events" << 0 << true;
    QTest::newRow("zones") << "chb_zones_local" << 2 << true;
    // Fault tolerant is inverted: ticking it clears bit 6. Example: it starts ticked, so the click
    // unticks it and bit 6 ends up set.
    QTest::newRow("fault tolerant") << "chb_Network_Fault_Tolerent" << 6 << false;
    QTest::newRow("disablements") << "chb_Local_general_disablements" << 3 << true;
    QTest::newRow("mute") << "chb_Local_mute" << 4 << true;
    QTest::newRow("cc and pulse") << "chb_Local_cc_pulse" << 5 << true;
}

void tst_NetworkPage::optionBoxEditsItsFlag()
{
    QFETCH(QString, box);
    QFETCH(int, bit);
    QFETCH(bool, setWhenTicked);
    PanelPageFixture f(System_Apollo);
    Widget_Repeater* page = f.network();
    page->show();
    QCheckBox* option = child<QCheckBox>(page, box);
    const quint16 before = thePanel()->getNetworkOptions();
    const bool wasTicked = option->isChecked();
    click(option);
    const quint16 after = thePanel()->getNetworkOptions();
    // Exactly the one bit changed, since their XOR is that bit alone.
    QCOMPARE(after ^ before, 1 << bit); // exactly that bit changed
    // For each other box the bit follows the tick; for fault tolerant it is the reverse.
    QCOMPARE(bool(after & (1 << bit)), setWhenTicked == !wasTicked);
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.stack.text(0), QString("Panel Property Changed"));
    QCOMPARE(option->isChecked(), !wasTicked);
    f.stack.undo();
    QCOMPARE(thePanel()->getNetworkOptions(), before);
    QCOMPARE(option->isChecked(), wasTicked);
    // An option edit goes through the undo stack and leaves unsavedMarks at 0. The node-mask boxes
    // below raise it instead.
    QCOMPARE(f.unsavedMarks, 0);
}

void tst_NetworkPage::nodeBoxSetsItsMaskBit_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("bit");
    // Panel boxes rb_pnl_k set bit k; repeater boxes rb_rep_k set bit 7 + k.
    QTest::newRow("panel 2") << "rb_pnl_1_online" << 1;
    QTest::newRow("panel 8") << "rb_pnl_7_online" << 7;
    QTest::newRow("repeater 1") << "rb_rep_1_online" << 8;
    QTest::newRow("repeater 2") << "rb_rep_2_online" << 9;
    QTest::newRow("repeater 8") << "rb_rep_8_online" << 15;
}

void tst_NetworkPage::nodeBoxSetsItsMaskBit()
{
    QFETCH(QString, box);
    QFETCH(int, bit);
    PanelPageFixture f(System_Apollo);
    Widget_Repeater* page = f.network();
    page->show();
    click(child<QCheckBox>(page, box));
    // Starting from an empty mask, one click sets exactly that bit and adds one unsaved mark.
    QCOMPARE(thePanel()->network_onlin, quint16(1u << bit));
    QCOMPARE(f.unsavedMarks, 1);
    click(child<QCheckBox>(page, box));
    QCOMPARE(thePanel()->network_onlin, quint16(0));
    QCOMPARE(f.unsavedMarks, 2);
    // Mask edits take effect at once and never add an undo entry.
    QCOMPARE(f.stack.count(), 0);
    // The disabled first-node box ignores the click, so bit 0 stays clear.
    click(child<QCheckBox>(page, "rb_pnl_0_online")); // disabled: never changes
    QCOMPARE(thePanel()->network_onlin, quint16(0));
}

// The mask takes effect at once and has no undo entry: undoing an option edit made before it
// leaves it as it is.
void tst_NetworkPage::maskChangeSurvivesUndo()
{
    PanelPageFixture f(System_Apollo);
    Widget_Repeater* page = f.network();
    page->show();
    click(child<QCheckBox>(page, "chb_Local_mute"));
    click(child<QCheckBox>(page, "rb_rep_3_online"));
    QCOMPARE(f.stack.count(), 1);
    f.stack.undo();
    QCOMPARE(thePanel()->local_mute, quint8(0));
    // Bit 10 comes from repeater 3 (7 + 3). It is still set after undoing the earlier mute edit.
    QCOMPARE(thePanel()->network_onlin, quint16(1u << 10));
    QVERIFY(child<QCheckBox>(page, "rb_rep_3_online")->isChecked());
    f.stack.redo();
    QCOMPARE(thePanel()->network_onlin, quint16(1u << 10));
}

void tst_NetworkPage::nameEdits()
{
    PanelPageFixture f(System_Apollo);
    Widget_Repeater* page = f.network();
    QVERIFY(Gestures::activate(page));
    // Field names count from 1 and panel-name indexes from 0, so field 10 is name 9.
    QLineEdit* name = child<QLineEdit>(page, "Le_pnl_name_10");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Stairs west");
    // Return commits the typed name as one undo entry.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(thePanel()->getPanelName(9), QString("Stairs west"));
    QCOMPARE(f.stack.count(), 1);
    // Return handed the keyboard to the window, as in every text box: the field is taken again
    // for the next edit. An emptied field stores an empty name.
    QVERIFY(!name->hasFocus());
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    name->selectAll();
    // Deleting the selection and pressing Return stores an empty name, as a second entry.
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(thePanel()->getPanelName(9), QString());
    QCOMPARE(f.stack.count(), 2);
    f.stack.undo();
    f.stack.undo();
    // Two undos bring back the default name and show it in the field.
    QCOMPARE(thePanel()->getPanelName(9), QString("Repeater 2"));
    QCOMPARE(name->text(), QString("Repeater 2"));
}

// Leaving a name unchanged records nothing, and the blank in "Panel 1" stays.
void tst_NetworkPage::namesKeepBlanksAndThirtyCharacters()
{
    PanelPageFixture f(System_Apollo);
    Widget_Repeater* page = f.network();
    QVERIFY(Gestures::activate(page));
    QLineEdit* first = child<QLineEdit>(page, "Le_pnl_name_1");
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    // Focus enters and then leaves the first field with no typing, which must record nothing.
    child<QLineEdit>(page, "Le_pnl_name_2")->setFocus();
    QTRY_VERIFY(!first->hasFocus());
    QCOMPARE(thePanel()->getPanelName(0), QString("Panel 1"));
    QCOMPARE(first->text(), QString("Panel 1"));
    QCOMPARE(f.stack.count(), 0);

    QLineEdit* third = child<QLineEdit>(page, "Le_pnl_name_3");
    third->setFocus();
    third->selectAll();
    // 31 characters are typed; the field keeps only 30, and those 30 are what gets stored.
    QTest::keyClicks(third, QString(31, QChar('x')));
    QCOMPARE(third->text(), QString(30, QChar('x')));
    QTest::keyClick(third, Qt::Key_Return);
    QCOMPARE(thePanel()->getPanelName(2), QString(30, QChar('x')));
}

void tst_NetworkPage::screenshot()
{
    PanelPageFixture f(System_Apollo);
    Widget_Repeater* page = f.network();
    // Bits 2 and 9 tick the boxes for panel 3 and repeater 2.
    thePanel()->network_onlin = (1u << 2) | (1u << 9);
    thePanel()->local_mute = 1;
    page->update_views();
    // A fixed size keeps the saved image the same on every run.
    page->resize(1188, 741);
    QVERIFY(Gestures::activate(page));
    QVERIFY(!Gestures::saveScreenshot(page, "network_page").isEmpty());
}

QTEST_MAIN(tst_NetworkPage)
#include "tst_networkpage.moc"
