// The Apollo sounder-profile page against the real sounder-profile command (the navigation
// stand-in on the Apollo tab, so undo and redo reload this page): output check boxes enable and
// disable their rows, tone choices, and the panel-wide tone pair and volume that take effect at
// once, outside undo, announcing themselves as unsaved changes.
#include "model/configurationstore.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "settings/slider_custom.h"
#include "settings/slider_tonevolume_apollo.h"
#include "settings/widget_sounderprofile_apollo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "profilepagefixture.h"
#include "widgetgestures.h"

namespace {

// The navigation index the fixture header gives for the Apollo profiles tab.
constexpr int apolloTab = 7;

using Gestures::child;

// The inner slider named "slider" inside the tone-volume widget, which is what clickBand acts on.
slider_custom* volumeSlider(QWidget* page)
{
    return child<Slider_toneVolume_apollo>(page, "sli_tone_volume")
        ->findChild<slider_custom*>("slider");
}

} // namespace

class tst_ApolloProfilePage : public QObject
{
    Q_OBJECT

private slots:
    void afterConstruction();
    void untickingDisablesTheRow();
    void disabledRowKeepsItsTone();
    void toneChoiceEditsItsRow_data();
    void toneChoiceEditsItsRow();
    void unchangedChoicesRecordNothing();
    void loadingRecordsNothing();
    void outOfRangeProfilesChangeNothing();
    void panelToneAndVolumeOutsideUndo();
    void screenshot();
};

void tst_ApolloProfilePage::afterConstruction()
{
    // Profile 1 is changed before a second page is built directly, so this page must read the
    // change while it is constructed and open on profile 1 with the alarm unticked.
    ProfilePageFixture f(System_Apollo, apolloTab);
    sounderProfileAt(1)->alarmOutput()->setOutput(false);
    Widget_SounderProfile_Apollo page(nullptr);
    page.show();
    QCOMPARE(child<QLabel>(&page, "lbl_setting")->text(), QString("Profile 1 Settings"));
    QCOMPARE(ProfilePageFixture::selectedTile(&page), 1);
    // All eight rows must be visible, in this order from top to bottom, and each must offer
    // exactly two tone choices.
    const QStringList rows = { "alarm", "zonal", "evac", "delays", "alert", "classChange",
        "stage1Group", "groupActive" };
    int lastY = -1;
    for (const QString& row : rows) {
        QCheckBox* box = child<QCheckBox>(&page, "chb_" + row);
        QVERIFY2(box->isVisible(), qPrintable(row));
        QVERIFY2(box->y() > lastY, qPrintable(row)); // top to bottom in this order
        lastY = box->y();
        QVERIFY2(child<QComboBox>(&page, "cmb_" + row)->isEnabled(), qPrintable(row));
        QCOMPARE(child<QComboBox>(&page, "cmb_" + row)->count(), 2);
    }
    QVERIFY(!child<QCheckBox>(&page, "chb_alarm")->isChecked());
    // The rows' labels are looked up among the rows: the volume slider has labels of its own.
    QWidget* rowArea = child<QWidget>(&page, "scrollAreaWidgetContents_2");
    for (const char* hidden :
        { "chb_muster", "cmb_muster", "chb_fault", "cmb_fault", "label_5", "label_10" })
        QVERIFY2(!child<QWidget>(rowArea, hidden)->isVisible(), hidden);
    // Fifteen tone pairs, where index 0 stands for pair 1.
    QCOMPARE(child<QComboBox>(&page, "cmb_sounder_tone")->count(), 15);
    // A new configuration: tone pair 1, volume 7.
    QCOMPARE(child<QComboBox>(&page, "cmb_sounder_tone")->currentIndex(), 0);
    QCOMPARE(child<Slider_toneVolume_apollo>(&page, "sli_tone_volume")->get_value(), 7);
    QVERIFY(child<Slider_toneVolume_apollo>(&page, "sli_tone_volume")->toolTip().isEmpty());
}

void tst_ApolloProfilePage::untickingDisablesTheRow()
{
    ProfilePageFixture f(System_Apollo, apolloTab);
    Widget_SounderProfile_Apollo* page = f.apollo();
    // Profile 3's alarm is ticked before the page shows it, so clicking the tile loads the box
    // already checked.
    sounderProfileAt(3)->alarmOutput()->setOutput(true);
    QVERIFY(Gestures::activate(page));
    ProfilePageFixture::clickTile(page, 3);
    QCheckBox* alarm = child<QCheckBox>(page, "chb_alarm");
    QVERIFY(alarm->isChecked());
    const ProfileOutputs before = ProfileOutputs::capture();
    // Focus is moved away on purpose, so the later focus check shows that the edit brings focus
    // back to the alarm box.
    child<QWidget>(page, "cmb_evac")->setFocus();

    Gestures::clickBox(alarm);
    QVERIFY(!sounderProfileAt(3)->alarmOutput()->getOutput());
    // The alarm row edits output 8, so that is the only difference.
    QCOMPARE(ProfileOutputs::capture().differences(before), QStringList({ "profile 3 output 8" }));
    QVERIFY(!child<QComboBox>(page, "cmb_alarm")->isEnabled());
    QVERIFY(!child<QLabel>(page, "label_9")->isEnabled());
    QVERIFY(alarm->isEnabled());
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.stack.text(0), QString("Profile 3 Property Changed"));
    // Focus may move back only after queued events run, hence the retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), alarm);

    child<QWidget>(page, "cmb_evac")->setFocus();
    // Another tile is shown before the undo. Undo must return the page to profile 3, select its
    // tile again and focus the box again.
    ProfilePageFixture::clickTile(page, 8);
    f.stack.undo();
    QCOMPARE(ProfileOutputs::capture().differences(before), QStringList());
    QCOMPARE(page->shownProfile(), 3);
    QCOMPARE(ProfilePageFixture::selectedTile(page), 3);
    QVERIFY(alarm->isChecked());
    QVERIFY(child<QComboBox>(page, "cmb_alarm")->isEnabled());
    QVERIFY(child<QLabel>(page, "label_9")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), alarm);
}

void tst_ApolloProfilePage::disabledRowKeepsItsTone()
{
    ProfilePageFixture f(System_Apollo, apolloTab);
    Widget_SounderProfile_Apollo* page = f.apollo();
    sounderProfileAt(5)->evacOutput()->setOutput(true);
    sounderProfileAt(5)->evacOutput()->setTone(2);
    QVERIFY(Gestures::activate(page));
    ProfilePageFixture::clickTile(page, 5);
    QCheckBox* evac = child<QCheckBox>(page, "chb_evac");
    QComboBox* tone = child<QComboBox>(page, "cmb_evac");
    // Clicks near the box's left edge at mid-height. The two clicks below make two commands.
    const QPoint box(8, evac->height() / 2);
    QTest::mouseClick(evac, Qt::LeftButton, Qt::NoModifier, box);
    QVERIFY(!tone->isEnabled());
    // The disabled row keeps the tone it had, and re-enabling it shows the same tone.
    QCOMPARE(tone->currentText(), QString("2.Tone 2"));
    QTest::mouseClick(evac, Qt::LeftButton, Qt::NoModifier, box);
    QVERIFY(tone->isEnabled());
    QCOMPARE(tone->currentText(), QString("2.Tone 2"));
    QCOMPARE(sounderProfileAt(5)->evacOutput()->getTone(), 2);
    QVERIFY(sounderProfileAt(5)->evacOutput()->getOutput());
    QCOMPARE(f.stack.count(), 2);
}

// Each row name with the profile output index it edits. The output order differs from the order of
// the rows on the page.
void tst_ApolloProfilePage::toneChoiceEditsItsRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("output");
    QTest::newRow("alarm") << "alarm" << 8;
    QTest::newRow("zonal") << "zonal" << 7;
    QTest::newRow("evac") << "evac" << 0;
    QTest::newRow("delays") << "delays" << 3;
    QTest::newRow("alert") << "alert" << 1;
    QTest::newRow("classChange") << "classChange" << 2;
    QTest::newRow("stage1") << "stage1Group" << 5;
    QTest::newRow("groupActive") << "groupActive" << 6;
}

void tst_ApolloProfilePage::toneChoiceEditsItsRow()
{
    QFETCH(QString, row);
    QFETCH(int, output);
    ProfilePageFixture f(System_Apollo, apolloTab);
    Widget_SounderProfile_Apollo* page = f.apollo();
    // Tone 1 is set first, so choosing combo index 1 ("2.Tone 2") changes the tone to 2.
    sounderProfileAt(11)->output(output)->setOutput(true);
    sounderProfileAt(11)->output(output)->setTone(1);
    QVERIFY(Gestures::activate(page));
    ProfilePageFixture::clickTile(page, 11);
    const ProfileOutputs before = ProfileOutputs::capture();
    QComboBox* box = child<QComboBox>(page, "cmb_" + row);
    Gestures::chooseItem(box, 1);
    QCOMPARE(sounderProfileAt(11)->output(output)->getTone(), 2);
    QCOMPARE(ProfileOutputs::capture().differences(before),
        QStringList({ QString("profile 11 output %1").arg(output) }));
    QCOMPARE(f.stack.count(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    f.stack.undo();
    QCOMPARE(box->currentText(), QString("1.Tone 1"));
    f.stack.redo();
    QCOMPARE(box->currentText(), QString("2.Tone 2"));
}

// Choosing the tone already shown is not an edit: nothing is reported or recorded.
void tst_ApolloProfilePage::unchangedChoicesRecordNothing()
{
    ProfilePageFixture f(System_Apollo, apolloTab);
    Widget_SounderProfile_Apollo* page = f.apollo();
    QVERIFY(Gestures::activate(page));
    QSignalSpy edits(page, &Widget_SounderProfile_Apollo::set_SounderProfileChanges);
    QSignalSpy unsaved(page, &Widget_SounderProfile_Apollo::panelChangedOutsideUndo);
    QComboBox* box = child<QComboBox>(page, "cmb_delays");
    // Choosing the current index again, for a row and for the tone pair, must send no signal.
    Gestures::chooseItem(box, box->currentIndex());
    QComboBox* pair = child<QComboBox>(page, "cmb_sounder_tone");
    Gestures::chooseItem(pair, pair->currentIndex());
    QCOMPARE(edits.count(), 0);
    QCOMPARE(unsaved.count(), 0);
    QCOMPARE(f.stack.count(), 0);
}

void tst_ApolloProfilePage::loadingRecordsNothing()
{
    ProfilePageFixture f(System_Apollo, apolloTab);
    Widget_SounderProfile_Apollo* page = f.apollo();
    QVERIFY(Gestures::activate(page));
    QSignalSpy edits(page, &Widget_SounderProfile_Apollo::set_SounderProfileChanges);
    QSignalSpy unsaved(page, &Widget_SounderProfile_Apollo::panelChangedOutsideUndo);
    // Loading tile 4 is not an edit. Only the click on zonal makes one.
    ProfilePageFixture::clickTile(page, 4);
    QCheckBox* zonal = child<QCheckBox>(page, "chb_zonal");
    Gestures::clickBox(zonal);
    const ProfileOutputs edited = ProfileOutputs::capture();
    f.stack.undo();
    f.stack.redo();
    // Undo, redo, a full refresh that returns the page to profile 1, and more loads add no edits.
    // The data stays as the zonal edit left it.
    page->update_widgets();
    QCOMPARE(page->shownProfile(), 1);
    page->update_sounderProfileInfo(1);
    ProfilePageFixture::clickTile(page, 13);
    QCOMPARE(edits.count(), 1);
    QCOMPARE(unsaved.count(), 0);
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(ProfileOutputs::capture().differences(edited), QStringList());
}

void tst_ApolloProfilePage::outOfRangeProfilesChangeNothing()
{
    ProfilePageFixture f(System_Apollo, apolloTab);
    Widget_SounderProfile_Apollo* page = f.apollo();
    page->show();
    ProfilePageFixture::clickTile(page, 6);
    // 16 and -1 lie outside 1..15, and neither call may change the shown profile or the selected
    // tile.
    for (int profile : { 16, -1 }) {
        page->undoRedoCells(profile);
        page->update_sounderProfileInfo(profile);
    }
    QCOMPARE(page->shownProfile(), 6);
    QCOMPARE(ProfilePageFixture::selectedTile(page), 6);
    page->update_sounderProfileInfo(1); // the main window's panel refresh
    QCOMPARE(ProfilePageFixture::selectedTile(page), 1);
}

// The tone pair and the volume go straight into the panel, make no undo entry and announce an
// unsaved change; undoing an earlier panel or profile edit leaves them as they are.
void tst_ApolloProfilePage::panelToneAndVolumeOutsideUndo()
{
    ProfilePageFixture f(System_Apollo, apolloTab);
    Widget_SounderProfile_Apollo* page = f.apollo();
    QVERIFY(Gestures::activate(page));
    QSignalSpy unsaved(page, &Widget_SounderProfile_Apollo::panelChangedOutsideUndo);
    sounderProfileAt(1)->evacOutput()->setOutput(true);
    sounderProfileAt(1)->evacOutput()->setTone(1);
    ProfilePageFixture::clickTile(page, 1);
    Gestures::chooseItem(child<QComboBox>(page, "cmb_evac"), 1);
    // The panel edit sets relay cards to 2 and sits on the stack above the profile edit.
    f.pushPanelEdit(2);
    QCOMPARE(f.stack.count(), 2);

    QComboBox* pair = child<QComboBox>(page, "cmb_sounder_tone");
    // Index 3 is tone pair 4, because index 0 is pair 1.
    Gestures::chooseItem(pair, 3);
    QCOMPARE(thePanel()->getApolloTone(), 4);
    QCOMPARE(unsaved.count(), 1);
    // Clicking band 5 of the slider sets the panel volume to 5.
    Gestures::clickBand(volumeSlider(page), 5);
    QCOMPARE(thePanel()->getApolloVol(), 5);
    QCOMPARE(unsaved.count(), 2);
    QCOMPARE(f.stack.count(), 2);

    // The stored values again: nothing to record.
    Gestures::chooseItem(pair, 3);
    Gestures::clickBand(volumeSlider(page), 5);
    QCOMPARE(unsaved.count(), 2);

    // This command's panel copy was taken before the tone and volume were set, yet undo restores
    // only the relay count to 0 and leaves tone 4 and volume 5.
    f.stack.undo(); // the panel edit
    QCOMPARE(thePanel()->getNumRelay(), 0);
    QCOMPARE(thePanel()->getApolloTone(), 4);
    QCOMPARE(thePanel()->getApolloVol(), 5);
    f.stack.undo(); // the profile edit
    QCOMPARE(thePanel()->getApolloTone(), 4);
    QCOMPARE(thePanel()->getApolloVol(), 5);
    // The page's controls still show the values that stayed.
    QCOMPARE(pair->currentIndex(), 3);
    QCOMPARE(child<Slider_toneVolume_apollo>(page, "sli_tone_volume")->get_value(), 5);
}

// Saves a picture of the page showing profile 2. An empty result means nothing was saved.
void tst_ApolloProfilePage::screenshot()
{
    ProfilePageFixture f(System_Apollo, apolloTab);
    Widget_SounderProfile_Apollo* page = f.apollo();
    QVERIFY(Gestures::activate(page));
    ProfilePageFixture::clickTile(page, 2);
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QVERIFY(!Gestures::saveScreenshot(page, "apollo_sounder_profile_page").isEmpty());
}

// The pages are widgets, so this test needs a full QApplication.
QTEST_MAIN(tst_ApolloProfilePage)
#include "tst_apolloprofilepage.moc"
