// The settings pages in the main window: the form builds the real pages, the sounder-profile
// pages are the undo context's profile targets, the logo dialog goes through the window's
// dialogs, and the changes that stay outside undo (Apollo tone pair and volume, logo, connected
// nodes) make Close ask before the program ends.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "app/windowdialogs.h"
#include "commands/undoviewtargets.h"
#include "core/appfolders.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "panelui/widget_navigation.h"
#include "settings/slider_custom.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "settings/widget_sounderprofile.h"
#include "settings/widget_sounderprofile_apollo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

namespace {

// Records the questions and picture dialogs; answers none of them.
class RecordingDialogs : public WindowDialogs
{
public:
    void execMessageBox(QMessageBox* box) override { questions << box->text(); }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    // The caption is recorded and an empty name is returned, so a test can check which picture
    // dialog was asked for, and no file is chosen.
    QString pictureFileName(QWidget*, const QString& caption, const QString&, const QStringList&,
        const QString&) override
    {
        pictureDialogs << caption;
        return QString();
    }
    // Quitting is only counted here, so a test can tell a close that ends the program (quits 1, no
    // questions) from one that stops to ask (quits 0, one question).
    void quit() override { ++quits; }

    // Each list grows in call order and is never cleared, so a test sees every question or caption
    // its window raised.
    QStringList questions;
    QStringList pictureDialogs;
    int quits = 0;
};

// The dialogs are declared before the window, so they are built before the window takes their
// address and destroyed after it.
struct Window {
    RecordingDialogs dialogs;
    MainSpace window { &dialogs };

    // Looks the child up by object name and type at once; the result is null when either the name
    // or the type does not match.
    template <typename T> T* page(const char* name) const
    {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
    // Close as the engineer does: with nothing unsaved the program ends, else the question.
    void close()
    {
        // sendEvent delivers the close event at once, so the recorded questions and the quit count
        // are final when close returns.
        QCloseEvent event;
        QApplication::sendEvent(&window, &event);
    }
};

void clickBox(QCheckBox* box)
{
    // Clicks 8 pixels in from the left edge at half the height, over the indicator at the box's
    // left, where a click toggles it.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

// The profile whose tile the page's strip has selected, 0 for none.
int selectedTile(QWidget* page)
{
    // The strip has one row and one column per profile, so the column is the profile less one:
    // column 2 selected gives 3. No selection, or more than one cell, gives 0.
    auto* list = page->findChild<QAbstractItemView*>("lst_sounderProfiles");
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.first().column() + 1 : 0;
}

void clickTile(QWidget* page, int profile)
{
    auto* list = page->findChild<QAbstractItemView*>("lst_sounderProfiles");
    // Profile n is column n - 1 of row 0; scrolling first keeps a far tile such as 8 or 9 inside
    // the viewport, or the click would land outside the tile.
    const QModelIndex tile = list->model()->index(0, profile - 1);
    list->scrollTo(tile);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(tile).center());
}

void chooseItem(QComboBox* box, int item)
{
    // The popup is opened, its current row set and Return pressed, so the choice goes through the
    // popup as a user's would rather than by setting the index directly. The item is zero-based.
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(item, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
}

} // namespace

class TestMainSettingsPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR)); }
    void cleanupTestCase() { AppFolders::setProgramFolder(QString()); }

    // A fresh window: both profile pages are the undo targets and start on profile 1, the panel
    // and network pages exist, and nothing is unsaved.
    void formBuildsThePages()
    {
        Window w;
        auto* argus = w.page<Widget_SounderProfile>("configurations_sounderProfiles");
        auto* apollo = w.page<Widget_SounderProfile_Apollo>("configurations_sounderProfilesApollo");
        QVERIFY(argus);
        QVERIFY(apollo);
        QVERIFY(dynamic_cast<UndoSounderProfilePageTarget*>(argus));
        QVERIFY(dynamic_cast<UndoSounderProfilePageTarget*>(apollo));
        QCOMPARE(argus->shownProfile(), 1);
        QCOMPARE(apollo->shownProfile(), 1);
        QVERIFY(w.page<Widget_Panel>("configuration_panelSettings"));
        QVERIFY(w.page<Widget_Repeater>("configuration_repeaterSettings"));
        QVERIFY(!w.window.hasUnsavedChanges());
    }

    void nothingUnsavedEndsAtOnce()
    {
        Window w;
        w.close();
        QCOMPARE(w.dialogs.quits, 1);
        QVERIFY(w.dialogs.questions.isEmpty());
    }

    void apolloToneAndVolumeAreUnsaved_data()
    {
        // The test runs twice: once with a tone chosen in the combo box, once with a click on the
        // volume slider.
        QTest::addColumn<bool>("volume");
        QTest::newRow("tone pair") << false;
        QTest::newRow("volume") << true;
    }

    void apolloToneAndVolumeAreUnsaved()
    {
        QFETCH(bool, volume);
        Window w;
        auto* apollo = w.page<Widget_SounderProfile_Apollo>("configurations_sounderProfilesApollo");
        // A fixed size fixes the slider's width: at 700 pixels the click lands at 700 * 4 / 7 - 2
        // = 398.
        apollo->resize(868, 831);
        apollo->show();
        if (volume) {
            auto* slider = apollo->findChild<slider_custom*>("slider");
            const int x = slider->width() * 4 / 7 - 2; // the band of volume 4
            QTest::mouseClick(
                slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, slider->height() / 2));
            QCOMPARE(thePanel()->getApolloVol(), 4);
        } else {
            // The item is zero-based and the panel stores one more: item 5 gives tone 6.
            chooseItem(apollo->findChild<QComboBox*>("cmb_sounder_tone"), 5);
            QCOMPARE(thePanel()->getApolloTone(), 6);
        }
        // Neither change goes through the undo stack, yet the window reports it as unsaved, so
        // Close asks once; no answer is given, so the program does not end.
        QVERIFY(w.window.hasUnsavedChanges());
        w.close();
        QCOMPARE(w.dialogs.questions, QStringList { "Want to save changes to your file?" });
        QCOMPARE(w.dialogs.quits, 0);
    }

    void connectedNodeMaskIsUnsaved()
    {
        Window w;
        auto* network = w.page<Widget_Repeater>("configuration_repeaterSettings");
        network->show();
        auto* box = network->findChild<QCheckBox*>("rb_rep_2_online");
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        // Only bit 9 may be set afterwards: the mask must equal 512 exactly.
        QCOMPARE(thePanel()->network_onlin, quint16(1u << 9));
        QVERIFY(w.window.hasUnsavedChanges());
        w.close();
        QCOMPARE(w.dialogs.questions.size(), 1);
    }

    // An edit on each profile page, undone and redone with the window's own actions.
    void profileEditsUndoneFromTheWindow_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("noTab"); // the mimic's tab pressed twice: the page's tab again
        // Tab 6 shows the Argus page and tab 7 the Apollo page; the noTab rows must still leave
        // that page visible after two presses of tab 11.
        QTest::newRow("Argus") << "configurations_sounderProfiles" << 6 << false;
        QTest::newRow("Apollo") << "configurations_sounderProfilesApollo" << 7 << false;
        QTest::newRow("Argus, no tab") << "configurations_sounderProfiles" << 6 << true;
        QTest::newRow("Apollo, no tab") << "configurations_sounderProfilesApollo" << 7 << true;
    }

    void profileEditsUndoneFromTheWindow()
    {
        QFETCH(QString, page);
        QFETCH(int, tab);
        QFETCH(bool, noTab);
        Window w;
        w.window.show();
        auto* navigation = w.page<Widget_navigation>("wig_navigation");
        navigation->set_index(tab);
        if (noTab) {
            const int shown = navigation->get_index(); // -1 for the hidden Argus tab on Apollo
            navigation->set_index(11);
            navigation->set_index(11);
            QCOMPARE(navigation->get_index(), shown);
        }
        auto* profiles = w.window.findChild<QWidget*>(page);
        QVERIFY(profiles->isVisible());
        // Tile 3 is clicked before and after the direct model change; the undo checks below expect
        // cmb_evac at index 0 for tone 1. The direct setters make no command, since the count is 1
        // only after the combo choice.
        clickTile(profiles, 3);
        SounderOutput* evac = sounderProfileAt(3)->evacOutput();
        evac->setOutput(true);
        evac->setTone(1);
        clickTile(profiles, 3);
        // Item 1 is tone 2, the combo index plus one.
        chooseItem(profiles->findChild<QComboBox*>("cmb_evac"), 1);
        QCOMPARE(evac->getTone(), 2);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(undoStack->text(0), QString("Profile 3 Property Changed"));
        // Moving to tile 8 first means undo must itself bring the strip back to profile 3 and
        // refresh the combo box.
        clickTile(profiles, 8);
        // The window's actions, not the stack, are used, so this also checks that they are wired
        // to undoStack.
        stackUndoAction->trigger();
        QCOMPARE(evac->getTone(), 1);
        QCOMPARE(selectedTile(profiles), 3);
        QCOMPARE(profiles->findChild<QComboBox*>("cmb_evac")->currentIndex(), 0);
        stackRedoAction->trigger();
        QCOMPARE(evac->getTone(), 2);
        QCOMPARE(profiles->findChild<QComboBox*>("cmb_evac")->currentIndex(), 1);
    }

    void panelEditsUndoneFromTheWindow()
    {
        Window w;
        w.window.show();
        auto* options = w.page<Widget_Panel>("configuration_panelSettings");
        // Tab 8 shows the panel options page and tab 9 the network page; each check-box click
        // makes one command.
        w.page<Widget_navigation>("wig_navigation")->set_index(8);
        QVERIFY(options->isVisible());
        auto* ups = options->findChild<QCheckBox*>("chb_upsMode");
        const bool before = thePanel()->getUps();
        clickBox(ups);
        QCOMPARE(thePanel()->getUps(), !before);

        auto* network = w.page<Widget_Repeater>("configuration_repeaterSettings");
        w.page<Widget_navigation>("wig_navigation")->set_index(9);
        QVERIFY(network->isVisible());
        clickBox(network->findChild<QCheckBox*>("chb_Local_mute"));
        QCOMPARE(thePanel()->local_mute, quint8(1));
        QCOMPARE(undoStack->count(), 2);
        QCOMPARE(undoStack->text(1), QString("Panel Property Changed"));

        // Undo runs newest first: the mute, then the UPS change. After the second undo the options
        // page is visible again, although the network page was shown last.
        stackUndoAction->trigger();
        QCOMPARE(thePanel()->local_mute, quint8(0));
        QVERIFY(!network->findChild<QCheckBox*>("chb_Local_mute")->isChecked());
        stackUndoAction->trigger();
        QCOMPARE(thePanel()->getUps(), before);
        QCOMPARE(ups->isChecked(), before);
        QVERIFY(options->isVisible()); // back on the page of the edit
        stackRedoAction->trigger();
        QCOMPARE(thePanel()->getUps(), !before);
        QVERIFY(w.window.hasUnsavedChanges());
    }

    // After a panel edit (whose refresh shows profile 1 on both pages) each strip highlights the
    // profile its page shows.
    void stripsHighlightTheShownProfile()
    {
        Window w;
        w.window.show();
        auto* argus = w.page<Widget_SounderProfile>("configurations_sounderProfiles");
        auto* apollo = w.page<Widget_SounderProfile_Apollo>("configurations_sounderProfilesApollo");
        // Both pages are moved to profile 5 first, so the panel edit below must reset them.
        for (QWidget* page : { static_cast<QWidget*>(argus), static_cast<QWidget*>(apollo) }) {
            page->show();
            clickTile(page, 5);
        }
        auto* options = w.page<Widget_Panel>("configuration_panelSettings");
        w.page<Widget_navigation>("wig_navigation")->set_index(8);
        clickBox(options->findChild<QCheckBox*>("chb_batteryMonitoring"));
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(argus->shownProfile(), 1);
        QCOMPARE(apollo->shownProfile(), 1);
        QCOMPARE(selectedTile(argus), 1);
        QCOMPARE(selectedTile(apollo), 1);
        // After undo no profile number is fixed; the strip only has to agree with the profile its
        // page shows.
        stackUndoAction->trigger();
        QCOMPARE(selectedTile(argus), argus->shownProfile());
        QCOMPARE(selectedTile(apollo), apollo->shownProfile());
    }

    // Profiles read from a file or from the panel: both pages back to profile 1.
    void profilesReadShowProfileOne()
    {
        Window w;
        auto* argus = w.page<Widget_SounderProfile>("configurations_sounderProfiles");
        auto* apollo = w.page<Widget_SounderProfile_Apollo>("configurations_sounderProfilesApollo");
        for (QWidget* page : { static_cast<QWidget*>(argus), static_cast<QWidget*>(apollo) }) {
            page->show();
            clickTile(page, 9);
        }
        // An update emitted for profile 15 alone puts both pages back to profile 1 and makes no
        // command.
        sounderProfileAt(15)->emitUpdateProfileWidgets();
        QCOMPARE(argus->shownProfile(), 1);
        QCOMPARE(apollo->shownProfile(), 1);
        QCOMPARE(selectedTile(argus), 1);
        QCOMPARE(selectedTile(apollo), 1);
        QCOMPARE(undoStack->count(), 0);
    }

    void screenshots()
    {
        Window w;
        w.window.resize(1600, 1000);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const QList<QPair<int, QString>> tabs = { { 6, "argus_profiles" }, { 7, "apollo_profiles" },
            { 8, "panel_options" }, { 9, "network" } };
        // Each tab is shown and grabbed in turn; the PNG files go next to the test binary, and a
        // save that fails fails the test.
        for (const auto& [tab, name] : tabs) {
            w.page<Widget_navigation>("wig_navigation")->set_index(tab);
            // Only the Argus page gets a tile selected first, profile 4, so its picture shows a
            // profile other than 1.
            if (tab == 6)
                clickTile(w.page<QWidget>("configurations_sounderProfiles"), 4);
            const QString path
                = QCoreApplication::applicationDirPath() + "/window_" + name + ".png";
            QVERIFY(w.window.grab().save(path));
        }
    }

    void logoThroughTheWindowsDialogs()
    {
        Window w;
        auto* options = w.page<Widget_Panel>("configuration_panelSettings");
        options->show();
        // The logo button goes through pictureFileName with the caption "Open File"; with an empty
        // answer nothing becomes unsaved.
        QTest::mouseClick(options->findChild<QPushButton*>("pb_logo_open"), Qt::LeftButton);
        QCOMPARE(w.dialogs.pictureDialogs, QStringList { "Open File" });
        QVERIFY(!w.window.hasUnsavedChanges());
        auto* useDefault = options->findChild<QCheckBox*>("cb_use_default_logo");
        // Unticking the default logo clears default_logo to 0, outside the undo stack, and still
        // counts as unsaved.
        QTest::mouseClick(
            useDefault, Qt::LeftButton, Qt::NoModifier, QPoint(8, useDefault->height() / 2));
        QCOMPARE(thePanel()->default_logo, quint8(0));
        QVERIFY(w.window.hasUnsavedChanges());
    }
};

QTEST_MAIN(TestMainSettingsPages)
#include "tst_mainsettingspages.moc"
