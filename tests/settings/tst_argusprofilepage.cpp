// The Argus sounder-profile page against the real sounder-profile command: each visible row's
// tone box and slider edit exactly that row's output of the shown profile, undo and redo bring
// the profile back on the page, loading records nothing, and hidden rows stay hidden.
#include "model/configurationstore.h"
#include "model/sounderprofile.h"
#include "settings/slider_custom.h"
#include "settings/slider_tonevolume.h"
#include "settings/widget_sounderprofile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "profilepagefixture.h"
#include "widgetgestures.h"

namespace {

using Gestures::child;

// The eight rows the engineer sees, top to bottom, with their output index in the profile.
struct Row {
    // Name of the data row, so a failing run reports which row broke.
    const char* tag;
    // Index passed to SounderProfile::output() when the test reads back what the row edited.
    int output;
    // Object name of the row's tone combo box on the page.
    const char* tone;
    // Object name of the row's Slider_toneVolume; its inner slider_custom is found through
    // innerSlider().
    const char* slider;
};
// Output 4 has no row here, and the muster and fault boxes stay hidden on this page, so every
// check driven by this table covers only these eight.
const Row visibleRows[] = {
    { "alarm", 8, "cmb_alarm", "sli_alarm" },
    { "zonal", 7, "cmb_zonal", "sli_zonal" },
    { "evac", 0, "cmb_evac", "sli_evac" },
    { "delays", 3, "cmb_delays", "sli_delays" },
    { "alert", 1, "cmb_alert", "sli_alert" },
    { "classChange", 2, "cmb_classChange", "sli_classChange" },
    { "stage1", 5, "cmb_stage1Group", "sli_stage1" },
    { "groupActive", 6, "cmb_groupActive", "sli_groupActive" },
};

// Shared data table for the tone and slider tests: each visibleRows entry becomes one run named by
// its tag. Each test fetches only the columns it needs.
void addRowColumns()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("toneBox");
    QTest::addColumn<QString>("slider");
    for (const Row& row : visibleRows)
        QTest::newRow(row.tag) << row.output << QString(row.tone) << QString(row.slider);
}

// The page's Slider_toneVolume holds a slider_custom child named "slider". Clicks must land on
// that inner widget because its bands turn a press into a value. Qt's findChild returns null if no
// such child exists.
slider_custom* innerSlider(QWidget* page, const QString& name)
{
    return child<Slider_toneVolume>(page, name)->findChild<slider_custom*>("slider");
}

} // namespace

class tst_ArgusProfilePage : public QObject
{
    Q_OBJECT

private slots:
    void afterConstruction();
    void toneChoiceEditsItsRow_data();
    void toneChoiceEditsItsRow();
    void sliderReleaseEditsItsRow_data();
    void sliderReleaseEditsItsRow();
    void unchangedChoicesRecordNothing();
    void loadingRecordsNothing();
    void outOfRangeProfilesChangeNothing_data();
    void outOfRangeProfilesChangeNothing();
    void panelRefreshHighlightsProfileOne();
    void storedVolumeOutOfRangeShowsAtTheEnd();
    void hiddenRowsKeepTheirValues();
    void screenshot();
};

void tst_ArgusProfilePage::afterConstruction()
{
    // The checks below pin down the starting state: profile 1 shown, tile 1 highlighted, and an
    // empty undo stack.
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    // isVisible() is false for every child until its window is shown, so the visibility checks
    // need this call first.
    page->show();
    QCOMPARE(child<QLabel>(page, "lbl_setting")->text(), QString("Profile 1 Settings"));
    QCOMPARE(page->shownProfile(), 1);
    QCOMPARE(ProfilePageFixture::selectedTile(page), 1);
    for (const Row& row : visibleRows) {
        QVERIFY2(child<QComboBox>(page, row.tone)->isVisible(), row.tag);
        QVERIFY2(child<Slider_toneVolume>(page, row.slider)->isVisible(), row.tag);
        // 31 tone items per box. The tests below wrap their item choices at 31 for this reason.
        QCOMPARE(child<QComboBox>(page, row.tone)->count(), 31);
        // The page's form replaces the slider's own "Volume" tip.
        QVERIFY(child<Slider_toneVolume>(page, row.slider)->toolTip().isEmpty());
    }
    // No check box is visible on the Argus page, whatever its name.
    for (QCheckBox* box : page->findChildren<QCheckBox*>())
        QVERIFY2(!box->isVisible(), qPrintable(box->objectName()));
    for (const char* hidden : { "cmb_muster", "cmb_fault", "sli_muster", "sli_fault", "label_5",
             "label_10", "label_15", "label_20", "label_25", "label_30" })
        QVERIFY2(!child<QWidget>(page, hidden)->isVisible(), hidden);
    // Item 4 is labelled with tone number 5, matching the rule used below that combo index i
    // stores tone i + 1.
    QCOMPARE(child<QComboBox>(page, "cmb_evac")->itemText(4), QString("5.German Din Tone"));
    // Building and showing the page records no undo entry.
    QCOMPARE(f.stack.count(), 0);
}

void tst_ArgusProfilePage::toneChoiceEditsItsRow_data() { addRowColumns(); }

void tst_ArgusProfilePage::toneChoiceEditsItsRow()
{
    QFETCH(int, output);
    QFETCH(QString, toneBox);
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    QVERIFY(Gestures::activate(page));
    ProfilePageFixture::clickTile(page, 4);
    QCOMPARE(page->shownProfile(), 4);
    QComboBox* box = child<QComboBox>(page, toneBox);
    // The stored tone is read before the edit so the undo can be checked against it.
    const int storedTone = sounderProfileAt(4)->output(output)->getTone();
    // Moves seven items past the stored tone's index, wrapped at 31, so the choice always differs
    // from what is stored. Example: stored tone 28 has index 27, and (27 + 7) % 31 = 3, so tone 4
    // gets stored.
    const int item = (storedTone - 1 + 7) % 31;
    // Snapshot of every profile's outputs. differences() lists each output that changed since this
    // point.
    const ProfileOutputs before = ProfileOutputs::capture();
    // Focus is moved away first so the later check that focus comes back to the box is meaningful.
    child<QWidget>(page, "lst_sounderProfiles")->setFocus();

    Gestures::chooseItem(box, item);
    // Index i stores tone i + 1, so item 3 stores tone 4.
    QCOMPARE(sounderProfileAt(4)->output(output)->getTone(), item + 1);
    // Only that one output of profile 4 changed; no other output of any profile was touched.
    QCOMPARE(ProfileOutputs::capture().differences(before),
        QStringList({ QString("profile 4 output %1").arg(output) }));
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.stack.text(0), QString("Profile 4 Property Changed"));
    // QTRY_ waits, because the focus may only reach the box once pending events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), box);

    // Undo from another profile: the page returns to profile 4 with the old tone.
    ProfilePageFixture::clickTile(page, 9);
    // Profile 9 is showing when this undo runs, so the page has to switch back to profile 4 by
    // itself.
    f.stack.undo();
    QCOMPARE(ProfileOutputs::capture().differences(before), QStringList());
    QCOMPARE(page->shownProfile(), 4);
    QCOMPARE(ProfilePageFixture::selectedTile(page), 4);
    // The box shows the old tone again, at index storedTone - 1.
    QCOMPARE(box->currentIndex(), storedTone - 1);
    QCOMPARE(QApplication::focusWidget(), box);
    f.stack.redo();
    QCOMPARE(box->currentIndex(), item);
    QCOMPARE(sounderProfileAt(4)->output(output)->getTone(), item + 1);
    // Undo and redo are not counted as edits received; only the one chosen item is.
    QCOMPARE(f.receivedEdits, 1);
}

void tst_ArgusProfilePage::sliderReleaseEditsItsRow_data() { addRowColumns(); }

void tst_ArgusProfilePage::sliderReleaseEditsItsRow()
{
    QFETCH(int, output);
    QFETCH(QString, slider);
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    QVERIFY(Gestures::activate(page));
    ProfilePageFixture::clickTile(page, 12);
    // Read before clicking, so the undo at the end can be checked against it.
    const int storedVolume = sounderProfileAt(12)->output(output)->getVolume();
    const ProfileOutputs before = ProfileOutputs::capture();

    for (int volume : { 0, 3 }) { // "Disabled", then the loudest step
        // If a target equals the stored volume, band 1 is clicked instead, so both clicks change
        // the value and both are recorded. Example: stored 0 clicks 1 then 3; stored 3 clicks 0
        // then 1.
        const int chosen = volume == storedVolume ? 1 : volume;
        Gestures::clickBand(innerSlider(page, slider), chosen);
        QCOMPARE(sounderProfileAt(12)->output(output)->getVolume(), chosen);
    }
    // Two edits of the same output still show up as a single difference.
    QCOMPARE(ProfileOutputs::capture().differences(before),
        QStringList({ QString("profile 12 output %1").arg(output) }));
    // Each release that changed the value is its own undo entry.
    QCOMPARE(f.stack.count(), 2);
    QCOMPARE(f.stack.text(1), QString("Profile 12 Property Changed"));
    // Focus ends on the Slider_toneVolume wrapper, not on the inner slider that was clicked.
    QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(page, slider));

    f.stack.undo();
    f.stack.undo();
    QCOMPARE(ProfileOutputs::capture().differences(before), QStringList());
    // After both undos the wrapper shows the stored volume again.
    QCOMPARE(child<Slider_toneVolume>(page, slider)->get_value(), storedVolume);
}

// An edit that leaves the profile as it was is neither reported nor recorded.
void tst_ArgusProfilePage::unchangedChoicesRecordNothing()
{
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    QVERIFY(Gestures::activate(page));
    ProfilePageFixture::clickTile(page, 2);
    // Counts every edit the page reports. An edit that left the profile unchanged must not appear
    // here.
    QSignalSpy edits(page, &Widget_SounderProfile::set_SounderProfileChanges);
    QComboBox* box = child<QComboBox>(page, "cmb_zonal");
    // Choosing the item that is already current leaves the stored tone as it was.
    Gestures::chooseItem(box, box->currentIndex());
    QCOMPARE(edits.count(), 0);
    QCOMPARE(f.stack.count(), 0);
}

void tst_ArgusProfilePage::loadingRecordsNothing()
{
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    QVERIFY(Gestures::activate(page));
    // The spy is set up before any tile click or reload, so a signal sent during loading would be
    // counted.
    QSignalSpy edits(page, &Widget_SounderProfile::set_SounderProfileChanges);
    ProfilePageFixture::clickTile(page, 3);
    // The one real edit in this test: item 10 of profile 3's alert row.
    Gestures::chooseItem(child<QComboBox>(page, "cmb_alert"), 10);
    QCOMPARE(f.stack.count(), 1);
    const ProfileOutputs edited = ProfileOutputs::capture();
    // Undo and redo reload the page's boxes. Those reloads must not be reported as new edits.
    f.stack.undo();
    f.stack.redo();
    // update_widgets() returns the page to profile 1.
    page->update_widgets();
    QCOMPARE(page->shownProfile(), 1);
    page->update_sounderProfileInfo(1);
    // A tile click is the third way of loading a profile that is exercised here.
    ProfilePageFixture::clickTile(page, 7);
    QCOMPARE(page->shownProfile(), 7);
    // Only the chosen item was reported; every later load was silent.
    QCOMPARE(edits.count(), 1);
    QCOMPARE(f.stack.count(), 1);
    // After all the loading, every output still matches the state just after the edit. The loads
    // wrote nothing back.
    QCOMPARE(ProfileOutputs::capture().differences(edited), QStringList());
}

void tst_ArgusProfilePage::outOfRangeProfilesChangeNothing_data()
{
    QTest::addColumn<int>("profile");
    // Both values lie outside the tiles' range, one on each side.
    QTest::newRow("16") << 16;
    QTest::newRow("-1") << -1;
}

void tst_ArgusProfilePage::outOfRangeProfilesChangeNothing()
{
    QFETCH(int, profile);
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    page->show();
    ProfilePageFixture::clickTile(page, 5);
    // Each entry point is handed the bad number. Both must leave the page on profile 5.
    page->undoRedoCells(profile);
    page->update_sounderProfileInfo(profile);
    QCOMPARE(page->shownProfile(), 5);
    QCOMPARE(ProfilePageFixture::selectedTile(page), 5);
    QCOMPARE(child<QLabel>(page, "lbl_setting")->text(), QString("Profile 5 Settings"));
    // Edits still go to profile 5.
    QComboBox* box = child<QComboBox>(page, "cmb_delays");
    // Picks the next item, wrapping at 31 (index 30 goes to 0), so the tone always changes and an
    // undo entry is recorded.
    Gestures::chooseItem(box, (box->currentIndex() + 1) % 31);
    // The entry's text names profile 5, showing that the bad numbers did not redirect edits.
    QCOMPARE(f.stack.text(0), QString("Profile 5 Property Changed"));
}

// The main window's panel refresh shows profile 1: the strip then highlights profile 1 too.
void tst_ArgusProfilePage::panelRefreshHighlightsProfileOne()
{
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    page->show();
    ProfilePageFixture::clickTile(page, 5);
    // Besides switching the shown profile, this call moves the tile highlight to profile 1.
    page->update_sounderProfileInfo(1);
    QCOMPARE(page->shownProfile(), 1);
    QCOMPARE(ProfilePageFixture::selectedTile(page), 1);
    QCOMPARE(child<QLabel>(page, "lbl_setting")->text(), QString("Profile 1 Settings"));
}

// A volume stored while the configuration was Apollo shows at the loudest step; showing it
// changes nothing stored.
void tst_ArgusProfilePage::storedVolumeOutOfRangeShowsAtTheEnd()
{
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    page->show();
    // While the setup is Apollo, volume 6 can be stored. The Argus slider tops out at 3, as the 0
    // and 3 clicks above show.
    SystemType::setup(System_Apollo);
    sounderProfileAt(2)->evacOutput()->setVolume(6);
    SystemType::setup(System_Argus);
    // Profile 3 holds an in-range volume. Showing it first proves the 3 seen next comes from
    // profile 2, not from a stale slider.
    sounderProfileAt(3)->evacOutput()->setVolume(1);
    ProfilePageFixture::clickTile(page, 3);
    QCOMPARE(child<Slider_toneVolume>(page, "sli_evac")->get_value(), 1);
    ProfilePageFixture::clickTile(page, 2);
    // The out-of-range 6 is shown at the slider's top step, 3.
    QCOMPARE(child<Slider_toneVolume>(page, "sli_evac")->get_value(), 3);
    // Showing the value did not write the clamped 3 back to the store.
    QCOMPARE(sounderProfileAt(2)->evacOutput()->getVolume(), 6);
    QCOMPARE(f.stack.count(), 0);
}

void tst_ArgusProfilePage::hiddenRowsKeepTheirValues()
{
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    page->show();
    // Muster tone 17 should show at index 16. Fault tone 0 has no item, so its box shows index -1,
    // meaning no selection.
    sounderProfileAt(6)->musterOutput()->setTone(17);
    sounderProfileAt(6)->faultOutput()->setTone(0);
    ProfilePageFixture::clickTile(page, 6);
    QCOMPARE(child<QComboBox>(page, "cmb_muster")->currentIndex(), 16);
    QCOMPARE(child<QComboBox>(page, "cmb_fault")->currentIndex(), -1);
    // Leaving the profile must not write the hidden boxes' shown indexes back into the store.
    ProfilePageFixture::clickTile(page, 1);
    QCOMPARE(sounderProfileAt(6)->musterOutput()->getTone(), 17);
    QCOMPARE(sounderProfileAt(6)->faultOutput()->getTone(), 0);
}

void tst_ArgusProfilePage::screenshot()
{
    ProfilePageFixture f(System_Argus, 6);
    Widget_SounderProfile* page = f.argus();
    QVERIFY(Gestures::activate(page));
    ProfilePageFixture::clickTile(page, 3);
    // The window is waited on until exposed, so the grab captures painted contents.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // An empty result from saveScreenshot fails the test.
    QVERIFY(!Gestures::saveScreenshot(page, "argus_sounder_profile_page").isEmpty());
}

QTEST_MAIN(tst_ArgusProfilePage)
#include "tst_argusprofilepage.moc"
