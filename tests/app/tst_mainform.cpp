// The main window's form on its own, set up on a bare QMainWindow as the program sets it up:
// every named widget with its class, the page that holds it and its text; page counts, initial
// pages, the hidden tab bar, the name fields' length, the spin ranges, sizes, and captions that
// hide apart from their fields.
#include "settings/customspinbox.h"

#include <QMainWindow>
#include <QTabBar>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

// "stack/page" of the nearest page of a stacked widget or a tab widget that holds w; empty for
// the frame.
QString containerOf(const QWidget* w)
{
    // Walks up from w itself, so a page asks about its own holder: for pageLoops the holder is
    // selector_Screen, giving "selector_Screen/pageLoops". Each step treats p as the candidate
    // page and its parent as the holder. The loop ends at the top window, which has no parent.
    for (const QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
        const QWidget* holder = p->parentWidget();
        // Checked before the stacked-widget case below because a tab widget keeps its pages in an
        // internal QStackedWidget with this object name. Without this branch, tab_tableView would
        // report "qt_tabwidget_stackedwidget/tab_tableView" instead of
        // "tab_tableList/tab_tableView". The tab widget's own name is taken from one level higher
        // up.
        if (holder->objectName() == QLatin1String("qt_tabwidget_stackedwidget")
            && holder->parentWidget())
            return holder->parentWidget()->objectName() + QLatin1Char('/') + p->objectName();
        // The nearest stack wins, so a widget in a page of selector_zonesGroups reports that inner
        // stack and not selector_Screen. Scroll areas, viewports and plain frames on the way up
        // are passed over, so scroll contents still report their page.
        if (qobject_cast<const QStackedWidget*>(holder))
            return holder->objectName() + QLatin1Char('/') + p->objectName();
    }
    // Reached for the two outer stacks, which sit in the frame rather than in a page, and for a
    // null w. The widget rows expect "" in both cases.
    return QString();
}

// Only labels and buttons report text; QAbstractButton covers both the push buttons and the check
// boxes in the rows. Every other class gives a null string.
QString textOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return QString();
}

} // namespace

// The slots share one window built once in initTestCase. QtTest runs them in declaration order, so
// later slots find the pages and focus left behind by earlier ones.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase(); // one form for all: the tests below put back what they change
    void cleanupTestCase();
    // Each *_data slot is called just before its test, and the test then runs once per row. The
    // row tag names the row in any failure message.
    void widgets_data();
    void widgets();
    void pages();
    void initialPages();
    void tabs();
    void nameFieldsTakeThirtyCharacters_data();
    void nameFieldsTakeThirtyCharacters();
    void spinRanges_data();
    void spinRanges();
    void sizes_data();
    void sizes();
    void looks();
    void hiddenCaptionLeavesItsField_data();
    void hiddenCaptionLeavesItsField();

private:
    // Owns the window and, through Qt parenting, every widget that setupUi creates.
    std::unique_ptr<QMainWindow> window;
    // Holds the named pointers that setupUi fills in. They point into window's children, so they
    // are only valid while window lives.
    std::unique_ptr<Ui::MainSpace> ui;
};


namespace {
// The widgets of the window's own form with that name. The pages of our own classes (event
// history, settings, transfer, ...) bring forms of their own, with names of their own: a widget
// inside one of them is not the window's.
template <typename T>
QList<T*> formChildren(QWidget* window, const QString& name)
{
    // True when some ancestor between w and the window has a class name not starting with 'Q',
    // such as Widget_Panel or widget_eventHistory. Such an ancestor is a custom class with a form
    // of its own, so w belongs to that form. w itself is not checked, so a custom widget placed
    // directly in the window's form, like wig_navigation, is still found.
    const auto insideOwnPage = [window](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            // Case-sensitive first-letter test on the metaobject class name. A subclass without
            // its own Q_OBJECT reports its base class's name and so counts as one of Qt's classes
            // here.
            if (!QByteArray(p->metaObject()->className()).startsWith('Q'))
                return true;
        }
        return false;
    };
    QList<T*> found;
    // findChildren searches every descendant, not just direct children, and matches the object
    // name exactly. It also casts to T, so a widget whose class does not derive from T is not
    // returned at all.
    for (T* w : window->findChildren<T*>(name)) {
        if (!insideOwnPage(w))
            found << w;
    }
    return found;
}

// Same filter as formChildren, but keeps only the first match. Callers verify the result
// themselves, so an absent or wrongly typed widget shows up as a failed QVERIFY rather than a
// crash.
template <typename T>
T* formChild(QWidget* window, const QString& name)
{
    const QList<T*> found = formChildren<T>(window, name);
    // Null when nothing matched, which covers a missing name, a name used only inside a nested
    // form, and a widget of the wrong class.
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

// Runs once before every test. setupUi creates all widgets as children of window and sets the
// pointers in ui; the window is not shown here, and tabs() and later tests show it.
void TestMainForm::initTestCase()
{
    window = std::make_unique<QMainWindow>();
    ui = std::make_unique<Ui::MainSpace>();
    ui->setupUi(window.get());
}

// Deleting the window deletes every widget. ui holds only pointers, so resetting it afterwards
// just frees the pointer struct; nothing touches those pointers in between.
void TestMainForm::cleanupTestCase()
{
    window.reset();
    ui.reset();
}

// One row per widget of the window's form. The row tag is the object name that widgets() looks up.
void TestMainForm::widgets_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("container");
    // QStringLiteral("") is empty but not null, so such a row does check the text, and expects it
    // to be empty.
    QTest::addColumn<QString>("text"); // null: not looked at
    // clang-format off
    QTest::newRow("selector_Screen") << "QStackedWidget" << "" << QString();
    QTest::newRow("pageLoops") << "QWidget" << "selector_Screen/pageLoops" << QString();
    QTest::newRow("txt_filterDevices") << "QLineEdit" << "selector_Screen/pageLoops" << QString();
    // The text is compared, and the button must show no text at all.
    QTest::newRow("btn_stamp") << "QPushButton" << "selector_Screen/pageLoops" << QStringLiteral("");
    QTest::newRow("treeView_devices") << "QTreeView" << "selector_Screen/pageLoops" << QString();
    QTest::newRow("tab_tableList") << "QTabWidget" << "selector_Screen/pageLoops" << QString();
    // Tab pages report the tab widget's name, not the name of its internal stack.
    QTest::newRow("tab_tableView") << "QWidget" << "tab_tableList/tab_tableView" << QString();
    QTest::newRow("lbl_iconLabel") << "QLabel" << "tab_tableList/tab_tableView" << QStringLiteral("Label :");
    QTest::newRow("cmb_iconLabel") << "QComboBox" << "tab_tableList/tab_tableView" << QString();
    // Custom classes are matched by metaobject name, so they need their own Q_OBJECT to be
    // recognised.
    QTest::newRow("wig_navigation") << "Widget_navigation" << "tab_tableList/tab_tableView" << QString();
    QTest::newRow("progressBar") << "QProgressBar" << "tab_tableList/tab_tableView" << QString();
    QTest::newRow("bar_commsConnect") << "serialCommsConnect" << "tab_tableList/tab_tableView" << QString();
    QTest::newRow("tbl_loop1") << "customTableView" << "tab_tableList/tab_tableView" << QString();
    QTest::newRow("tab_listView") << "QWidget" << "tab_tableList/tab_listView" << QString();
    QTest::newRow("lbl_defaultZone_2") << "QLabel" << "tab_tableList/tab_listView" << QStringLiteral("Address");
    QTest::newRow("lbl_defaultZone_3") << "QLabel" << "tab_tableList/tab_listView" << QStringLiteral("Type");
    QTest::newRow("lbl_defaultZone_4") << "QLabel" << "tab_tableList/tab_listView" << QStringLiteral("Name");
    QTest::newRow("lbl_defaultZone_5") << "QLabel" << "tab_tableList/tab_listView" << QStringLiteral("Zone Name");
    QTest::newRow("lbl_defaultZone_6") << "QLabel" << "tab_tableList/tab_listView" << QStringLiteral("Zone");
    QTest::newRow("lbl_listView_Group") << "QLabel" << "tab_tableList/tab_listView" << QStringLiteral("Total Groups");
    QTest::newRow("line_2") << "QFrame" << "tab_tableList/tab_listView" << QString();
    QTest::newRow("lst_loop1") << "customListTableView" << "tab_tableList/tab_listView" << QString();
    QTest::newRow("pageZonesGroups") << "QWidget" << "selector_Screen/pageZonesGroups" << QString();
    QTest::newRow("cmb_filter_deviceLoop") << "QComboBox" << "selector_Screen/pageZonesGroups" << QString();
    QTest::newRow("cmb_filter_deviceType") << "QComboBox" << "selector_Screen/pageZonesGroups" << QString();
    QTest::newRow("txt_filterDevicesLabel") << "QLineEdit" << "selector_Screen/pageZonesGroups" << QString();
    QTest::newRow("cmb_filter_deviceZone") << "QComboBox" << "selector_Screen/pageZonesGroups" << QString();
    QTest::newRow("cmb_filter_deviceGroup") << "QComboBox" << "selector_Screen/pageZonesGroups" << QString();
    QTest::newRow("tab_addressUnaddressable") << "QTabWidget" << "selector_Screen/pageZonesGroups" << QString();
    QTest::newRow("tab") << "QWidget" << "tab_addressUnaddressable/tab" << QString();
    QTest::newRow("tbl_allDevices") << "QTableView" << "tab_addressUnaddressable/tab" << QString();
    QTest::newRow("selector_zonesGroups") << "QStackedWidget" << "selector_Screen/pageZonesGroups" << QString();
    QTest::newRow("page_zones") << "QWidget" << "selector_zonesGroups/page_zones" << QString();
    QTest::newRow("label_10") << "QLabel" << "selector_zonesGroups/page_zones" << QStringLiteral("List of all zones");
    QTest::newRow("lst_zoneMap") << "customListZoneMapView" << "selector_zonesGroups/page_zones" << QString();
    QTest::newRow("label_11") << "QLabel" << "selector_zonesGroups/page_zones" << QStringLiteral("Selected Zone Devices");
    QTest::newRow("lst_zoneDevices") << "customListAllDevicesView" << "selector_zonesGroups/page_zones" << QString();
    QTest::newRow("page_groups") << "QWidget" << "selector_zonesGroups/page_groups" << QString();
    QTest::newRow("lst_groupsAll") << "customListGroupsView" << "selector_zonesGroups/page_groups" << QString();
    QTest::newRow("lst_groupInputAllDevices") << "customListAllDevicesView" << "selector_zonesGroups/page_groups" << QString();
    QTest::newRow("lst_groupOutputAllDevices") << "customListAllDevicesView" << "selector_zonesGroups/page_groups" << QString();
    QTest::newRow("pageSounderProfiles") << "QWidget" << "selector_Screen/pageSounderProfiles" << QString();
    QTest::newRow("configurations_sounderProfiles") << "Widget_SounderProfile" << "selector_Screen/pageSounderProfiles" << QString();
    QTest::newRow("pageSounderProfilesApollo") << "QWidget" << "selector_Screen/pageSounderProfilesApollo" << QString();
    QTest::newRow("configurations_sounderProfilesApollo") << "Widget_SounderProfile_Apollo" << "selector_Screen/pageSounderProfilesApollo" << QString();
    QTest::newRow("pageComms") << "QWidget" << "selector_Screen/pageComms" << QString();
    QTest::newRow("configuration_panelSettings") << "Widget_Panel" << "selector_Screen/pageComms" << QString();
    QTest::newRow("pageRepeaters") << "QWidget" << "selector_Screen/pageRepeaters" << QString();
    QTest::newRow("configuration_repeaterSettings") << "Widget_Repeater" << "selector_Screen/pageRepeaters" << QString();
    QTest::newRow("pageTransfer") << "QWidget" << "selector_Screen/pageTransfer" << QString();
    QTest::newRow("wig_panelCommands") << "Widget_TransferCommands" << "selector_Screen/pageTransfer" << QString();
    // The sync page only has to exist here; pages() also checks that it is empty.
    QTest::newRow("pageSync") << "QWidget" << "selector_Screen/pageSync" << QString();
    QTest::newRow("pageHistory") << "QWidget" << "selector_Screen/pageHistory" << QString();
    QTest::newRow("wig_eventHistory") << "widget_eventHistory" << "selector_Screen/pageHistory" << QString();
    QTest::newRow("selector_info") << "QStackedWidget" << "" << QString();
    QTest::newRow("page_deviceInfo") << "QWidget" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("gph_info_deviceImage") << "QGraphicsView" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_info_deviceTotal") << "QLabel" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("btn_upload") << "QPushButton" << "selector_info/page_deviceInfo" << QStringLiteral("Read");
    QTest::newRow("btn_download") << "QPushButton" << "selector_info/page_deviceInfo" << QStringLiteral("Write");
    QTest::newRow("scrollArea") << "QScrollArea" << "selector_info/page_deviceInfo" << QString();
    // The scroll contents reach the page through the scroll area's viewport. containerOf passes
    // over both, so the page is still reported.
    QTest::newRow("scrollAreaWidgetContents") << "QWidget" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_id") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("ID :");
    QTest::newRow("txt_info_deviceId") << "QLabel" << "selector_info/page_deviceInfo" << QString();
    // The trailing spaces are part of the expected text, and the comparison is exact.
    QTest::newRow("lbl_description") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Description :                  ");
    QTest::newRow("txt_info_deviceDescription") << "QPlainTextEdit" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_voltage") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Part Number :");
    QTest::newRow("txt_info_deviceCode") << "QLabel" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_type") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Type :");
    QTest::newRow("txt_info_deviceType") << "QLabel" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_subType") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Subtype :");
    QTest::newRow("txt_info_deviceSubType") << "QLabel" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_appCode") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Appcode :");
    QTest::newRow("cmb_info_appCode") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_zone") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Zone:");
    QTest::newRow("cmb_info_deviceZone") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_group") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Input Groups:");
    QTest::newRow("btn_deviceInputGroup") << "QPushButton" << "selector_info/page_deviceInfo" << QStringLiteral("PushButton");
    QTest::newRow("lbl_groupOutput") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Output Groups:");
    QTest::newRow("btn_deviceOutputGroup") << "QPushButton" << "selector_info/page_deviceInfo" << QStringLiteral("PushButton");
    QTest::newRow("lbl_name") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Name :");
    QTest::newRow("txt_info_deviceName") << "customLineEditl_deviceLabel" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_daySenstivity") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Day Sensitivity :");
    QTest::newRow("cmb_info_daySensitvity") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_nightSenstivity") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Night Sensitivity :");
    QTest::newRow("cmb_info_nightSensitvity") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_detectorBase") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Detector Base :");
    QTest::newRow("cmb_info_detectorBase") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_tone") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Tone A:");
    QTest::newRow("cmb_info_tone") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_toneB") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Tone B:");
    QTest::newRow("txt_info_deviceToneB") << "QLabel" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_operatingMode") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Operating Mode :");
    QTest::newRow("cmb_info_operatingMode") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_sounderBase") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Sounder Base :");
    QTest::newRow("cmb_info_sounderBase") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_volume") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Volume :");
    QTest::newRow("cmb_info_volume") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_beacon") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Beacon :");
    QTest::newRow("cmb_info_beacon") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_sounderTonex") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Sounder Tonex :");
    QTest::newRow("cmb_info_sounderTonex") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_thresholds") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Thresholds :");
    QTest::newRow("cmb_info_thresholds") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_currentLimit") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Current limit :");
    QTest::newRow("cmb_info_currentLimit") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_eolValue") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Eol value :");
    QTest::newRow("cmb_info_eolValue") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_alarm") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Alarm Response:");
    QTest::newRow("cmb_info_alarm") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_zonalResponse") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Zonal Response:");
    QTest::newRow("cmb_info_zonalResponse") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_evac") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Evac Response:");
    QTest::newRow("cmb_info_evac") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_delays") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Delay Response:");
    QTest::newRow("cmb_info_delays") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_groupResponse") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Group Response");
    QTest::newRow("cmb_info_groupResponse") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_stageResponse") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Stage Response:");
    QTest::newRow("cmb_info_stageResponse") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_alert") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Alert Response:");
    QTest::newRow("cmb_info_alert") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_classChange") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Class Change:");
    QTest::newRow("cmb_info_classChange") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_fault") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Fault Response:");
    QTest::newRow("cmb_info_fault") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_muster") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Muster Response:");
    QTest::newRow("cmb_info_muster") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_sounderProfile") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Sounder Profile:");
    QTest::newRow("cmb_info_sounderProfile") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("cmb_info_sounderProfile_Enable") << "QComboBox" << "selector_info/page_deviceInfo" << QString();
    QTest::newRow("lbl_inputAttributes") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Input Attributes");
    QTest::newRow("chb_info_latching") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Latching");
    QTest::newRow("chb_info_silentMode") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Silent");
    QTest::newRow("chb_info_monitor_inputs") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Monitor Inputs");
    QTest::newRow("chb_info_dependency") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Dependency");
    QTest::newRow("chb_info_isolator") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Non Alarm");
    QTest::newRow("lbl_outputResponses") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Output Responses");
    QTest::newRow("chb_info_commonFire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Common Fire");
    QTest::newRow("chb_info_zonalFire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Zonal Fire");
    QTest::newRow("chb_info_groupFire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Groups");
    QTest::newRow("lbl_fireRouting") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Fire Routing");
    QTest::newRow("chb_info_FARE_alarm") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("FARE Alarm");
    QTest::newRow("chb_info_FARE_fault") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("FARE Fault");
    QTest::newRow("lbl_others") << "QLabel" << "selector_info/page_deviceInfo" << QStringLiteral("Others");
    QTest::newRow("chb_info_silenceable") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Silenceable");
    QTest::newRow("chb_info_musterTone") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Muster Tone");
    QTest::newRow("chb_info_scFire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Sc Fire");
    QTest::newRow("chb_info_intrinsSafe") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Intrins safe");
    QTest::newRow("chb_info_detectorRemoval") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Detector Removal");
    QTest::newRow("chb_info_priorityMode") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Priority mode");
    QTest::newRow("chb_info_sounderDelay") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Sounder Delay");
    QTest::newRow("chb_info_noNc") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("No NC");
    QTest::newRow("chb_info_out2_fire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Out 2 Fire");
    QTest::newRow("chb_info_out3_fire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Out 3 Fire");
    QTest::newRow("chb_info_out2_zonalFire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Out 2 Zone");
    QTest::newRow("chb_info_out3_zonalFire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Out 3 Zone");
    QTest::newRow("chb_info_out2_groupFire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Out 2 Groups");
    QTest::newRow("chb_info_out3_groupFire") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Out 3 Groups");
    QTest::newRow("chb_info_out2_evac") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Out 2 Evac");
    QTest::newRow("chb_info_out3_evac") << "QCheckBox" << "selector_info/page_deviceInfo" << QStringLiteral("Out 3 Evac");
    QTest::newRow("page_zoneInfo") << "QWidget" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("gph_info_zoneImage") << "QGraphicsView" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("scrollArea_zone") << "QScrollArea" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("scrollAreaWidget_zone") << "QWidget" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("lbl_zoneNo") << "QLabel" << "selector_info/page_zoneInfo" << QStringLiteral("Zone:");
    QTest::newRow("txt_info_zoneNo") << "QLabel" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("lbl_zoneDevicePop") << "QLabel" << "selector_info/page_zoneInfo" << QStringLiteral("Device Population :        ");
    QTest::newRow("txt_info_zoneDevicePop") << "QLabel" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("lbl_zoneName") << "QLabel" << "selector_info/page_zoneInfo" << QStringLiteral("Zone Name :");
    QTest::newRow("txt_info_zoneName") << "customLineEditl_deviceLabel" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("lbl_zone_dependency") << "QLabel" << "selector_info/page_zoneInfo" << QStringLiteral("Dependency:");
    QTest::newRow("cmb_info_zoneDependency") << "QComboBox" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("lbl_OutputsDelayed") << "QLabel" << "selector_info/page_zoneInfo" << QStringLiteral("Outputs Delayed:");
    // The caption is a separate label, so the check box itself must carry no text.
    QTest::newRow("chb_info_zoneOutputsDelayed") << "QCheckBox" << "selector_info/page_zoneInfo" << QStringLiteral("");
    QTest::newRow("lbl_DelayCallpoints") << "QLabel" << "selector_info/page_zoneInfo" << QStringLiteral("Delay CallPoints:");
    QTest::newRow("chb_info_zoneDelayCallpoints") << "QCheckBox" << "selector_info/page_zoneInfo" << QStringLiteral("");
    QTest::newRow("lbl_ToneProfileZone") << "QLabel" << "selector_info/page_zoneInfo" << QStringLiteral("Tone Profile: ");
    QTest::newRow("cmb_info_zonToneProfile") << "QComboBox" << "selector_info/page_zoneInfo" << QString();
    QTest::newRow("lbl_zone_IS") << "QLabel" << "selector_info/page_zoneInfo" << QStringLiteral("Intrinsically Safe?:");
    QTest::newRow("chb_info_zoneIS") << "QCheckBox" << "selector_info/page_zoneInfo" << QStringLiteral("");
    QTest::newRow("page_groupInfo") << "QWidget" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("gph_info_groupImage") << "QGraphicsView" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("scrollArea_group") << "QScrollArea" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("scrollAreaWidget_group") << "QWidget" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("lbl_grpNumber") << "QLabel" << "selector_info/page_groupInfo" << QStringLiteral("Group :");
    QTest::newRow("txt_info_grpNumber") << "QLabel" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("lbl_grpName") << "QLabel" << "selector_info/page_groupInfo" << QStringLiteral("Group Name :");
    QTest::newRow("txt_info_grpName") << "customLineEditl_deviceLabel" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("lbl_grpDevicePop") << "QLabel" << "selector_info/page_groupInfo" << QStringLiteral("Device Population :");
    QTest::newRow("txt_info_grpDevicePop") << "QLabel" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("lbl_grpMode") << "QLabel" << "selector_info/page_groupInfo" << QStringLiteral("Activation Mode :");
    QTest::newRow("cmb_info_grpMode") << "QComboBox" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("lbl_grpCount") << "QLabel" << "selector_info/page_groupInfo" << QStringLiteral("Alarm Count :");
    // Listed as QSpinBox; spinRanges() checks that it is the custom spin box class.
    QTest::newRow("txt_info_grpCount") << "QSpinBox" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("lbl_grpDelay") << "QLabel" << "selector_info/page_groupInfo" << QStringLiteral("Delay Time :");
    QTest::newRow("txt_info_grpDelay") << "QSpinBox" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("lbl_grpLatching") << "QLabel" << "selector_info/page_groupInfo" << QStringLiteral("Latching :");
    QTest::newRow("chb_info_grpLatching") << "QCheckBox" << "selector_info/page_groupInfo" << QStringLiteral("");
    QTest::newRow("lbl_grpProfile") << "QLabel" << "selector_info/page_groupInfo" << QStringLiteral("Tone Profile :");
    QTest::newRow("cmb_info_grpProfile") << "QComboBox" << "selector_info/page_groupInfo" << QString();
    QTest::newRow("page_loop") << "QWidget" << "selector_info/page_loop" << QString();
    QTest::newRow("graph_loop") << "QGraphicsView" << "selector_info/page_loop" << QString();
    QTest::newRow("label") << "QLabel" << "selector_info/page_loop" << QStringLiteral("Loop No :");
    QTest::newRow("txt_loop_no") << "QLabel" << "selector_info/page_loop" << QString();
    QTest::newRow("label_2") << "QLabel" << "selector_info/page_loop" << QStringLiteral("Total Population : ");
    QTest::newRow("txt_loop_population") << "QLabel" << "selector_info/page_loop" << QString();
    QTest::newRow("label_3") << "QLabel" << "selector_info/page_loop" << QStringLiteral("Detectors :");
    QTest::newRow("txt_loop_detector") << "QLabel" << "selector_info/page_loop" << QString();
    QTest::newRow("label_4") << "QLabel" << "selector_info/page_loop" << QStringLiteral("Call Points :");
    QTest::newRow("txt_loop_callPoint") << "QLabel" << "selector_info/page_loop" << QString();
    QTest::newRow("label_5") << "QLabel" << "selector_info/page_loop" << QStringLiteral("Modules :");
    QTest::newRow("txt_loop_module") << "QLabel" << "selector_info/page_loop" << QString();
    QTest::newRow("label_6") << "QLabel" << "selector_info/page_loop" << QStringLiteral("Sounders :");
    QTest::newRow("txt_loop_sounder") << "QLabel" << "selector_info/page_loop" << QString();
    QTest::newRow("label_7") << "QLabel" << "selector_info/page_loop" << QStringLiteral("Visuals :");
    QTest::newRow("txt_loop_visual") << "QLabel" << "selector_info/page_loop" << QString();
    QTest::newRow("page_zone") << "QWidget" << "selector_info/page_zone" << QString();
    QTest::newRow("graph_zone") << "QGraphicsView" << "selector_info/page_zone" << QString();
    QTest::newRow("label_8") << "QLabel" << "selector_info/page_zone" << QStringLiteral("Available Zones No:");
    QTest::newRow("txt_zone_no") << "QLabel" << "selector_info/page_zone" << QString();
    QTest::newRow("label_9") << "QLabel" << "selector_info/page_zone" << QStringLiteral("Used Zones No:");
    QTest::newRow("txt_loop_usedZonesNo") << "QLabel" << "selector_info/page_zone" << QString();
    // clang-format on
}

// Finds the one widget of this name in the window's own form. It then checks the widget's class,
// the page holding it, and, when the row gives one, its text.
void TestMainForm::widgets()
{
    QFETCH(QString, className);
    QFETCH(QString, container);
    QFETCH(QString, text);
    // The data tag doubles as the object name, so renaming a row breaks the lookup as surely as
    // renaming the widget.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QList<QWidget*> found = formChildren<QWidget>(window.get(), name);
    // A count of 0 means the name is missing, or used only inside a nested form. A count of 2 or
    // more means the name appears twice in the window's form.
    QCOMPARE(found.size(), 1);
    QWidget* w = found.first();
    // inherits accepts subclasses, so a QWidget row passes for any widget class. On failure the
    // actual class name is printed.
    QVERIFY2(w->inherits(className.toLatin1()), qPrintable(w->metaObject()->className()));
    QCOMPARE(containerOf(w), container);
    // A null expected text skips the check. QString treats null and empty as equal, so a "" row
    // also passes for a class textOf does not read.
    if (!text.isNull())
        QCOMPARE(textOf(w), text);
}

void TestMainForm::pages()
{
    // Lists a stack's page names in index order, so the comparisons below fix both the set of
    // pages and each page's index.
    const auto names = [](QStackedWidget* stack) {
        QStringList list;
        for (int i = 0; i < stack->count(); ++i)
            list << stack->widget(i)->objectName();
        return list;
    };
    // These indices are what setCurrentIndex relies on in the tests below: 0 is pageLoops, 1 is
    // pageZonesGroups.
    QCOMPARE(names(ui->selector_Screen),
        (QStringList { "pageLoops", "pageZonesGroups", "pageSounderProfiles",
            "pageSounderProfilesApollo", "pageComms", "pageRepeaters", "pageTransfer", "pageSync",
            "pageHistory" }));
    // The name-field, spin and caption tests rely on 0, 1 and 2 being the device, zone and group
    // info pages.
    QCOMPARE(names(ui->selector_info),
        (QStringList {
            "page_deviceInfo", "page_zoneInfo", "page_groupInfo", "page_loop", "page_zone" }));
    QCOMPARE(names(ui->selector_zonesGroups), (QStringList { "page_zones", "page_groups" }));
    QCOMPARE(ui->tab_tableList->count(), 2);
    QCOMPARE(ui->tab_tableList->widget(0), ui->tab_tableView);
    QCOMPARE(ui->tab_tableList->widget(1), ui->tab_listView);
    // Exactly one tab here; tabs() depends on this to see the auto-hidden bar stay hidden.
    QCOMPARE(ui->tab_addressUnaddressable->count(), 1);
    QCOMPARE(ui->tab_addressUnaddressable->widget(0), ui->tab);
    // Layouts are QObject children too, so this also proves the page has no layout.
    QVERIFY(ui->pageSync->children().isEmpty());
    // With no layout on the page, nothing moves wig_eventHistory, and the fixed geometry checked
    // next is the one it keeps.
    QCOMPARE(ui->pageHistory->layout(), nullptr);
    QCOMPARE(ui->wig_eventHistory->geometry(), QRect(10, 0, 1162, 791));
    QVERIFY(ui->wig_eventHistory->isEnabled());
}

// Builds its own window so the starting indices are read before any test turns pages or shows a
// window.
void TestMainForm::initialPages()
{
    // A form just set up (the shared one has had its pages turned by other tests).
    QMainWindow fresh;
    // Declared after fresh, so it is destroyed first. It holds only pointers, so fresh still
    // deletes the widgets.
    Ui::MainSpace form;
    form.setupUi(&fresh);
    // Index 1 of selector_Screen is pageZonesGroups, so the form opens on that page rather than on
    // pageLoops.
    QCOMPARE(form.selector_Screen->currentIndex(), 1);
    QCOMPARE(form.tab_tableList->currentIndex(), 0);
    QCOMPARE(form.tab_addressUnaddressable->currentIndex(), 0);
    // Index 1 of selector_zonesGroups is page_groups, and index 0 of selector_info is
    // page_deviceInfo.
    QCOMPARE(form.selector_zonesGroups->currentIndex(), 1);
    QCOMPARE(form.selector_info->currentIndex(), 0);
    // None of the form's push buttons may be the dialog-style default button.
    for (QPushButton* b : { form.btn_stamp, form.btn_upload, form.btn_download,
             form.btn_deviceInputGroup, form.btn_deviceOutputGroup })
        QVERIFY(!b->isDefault());
    // setupUi also names, sizes and titles the window passed to it as the top widget.
    QCOMPARE(fresh.objectName(), QStringLiteral("MainSpace"));
    QCOMPARE(fresh.size(), QSize(1403, 875));
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Vesk Configuration Software"));
}

// Checks the properties of both tab widgets, then, on screen, that only the two-tab widget shows
// its tab bar.
void TestMainForm::tabs()
{
    QCOMPARE(ui->tab_tableList->tabText(0), QStringLiteral("Table View"));
    QCOMPARE(ui->tab_tableList->tabText(1), QStringLiteral("List View"));
    QCOMPARE(ui->tab_tableList->tabShape(), QTabWidget::Rounded);
    QCOMPARE(ui->tab_tableList->iconSize(), QSize(20, 20));
    // The style sheet is compared as an exact string, newline and four-space indent included. A
    // reformatted but equivalent sheet fails.
    QCOMPARE(ui->tab_tableList->styleSheet(),
        QStringLiteral("QTabWidget::tab-bar{\n    alignment: left;\n}"));
    QTabWidget* t = ui->tab_addressUnaddressable;
    QCOMPARE(t->tabText(0), QStringLiteral("Addressable"));
    // The address tabs sit along the left edge, which fits the 20-pixel tab width set in the style
    // sheet that looks() checks.
    QCOMPARE(t->tabPosition(), QTabWidget::West);
    QCOMPARE(t->tabShape(), QTabWidget::Triangular);
    QCOMPARE(t->elideMode(), Qt::ElideMiddle);
    QVERIFY(!t->isMovable());
    QVERIFY(!t->tabsClosable());
    // With auto-hide on, Qt hides the tab bar while there are fewer than two tabs.
    QVERIFY(t->tabBarAutoHide());
    QVERIFY(!t->font().kerning());
    // Masks out just this bit, so other style-strategy flags on the font do not matter.
    QCOMPARE(t->font().styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);

    // With one tab the address tab bar stays hidden; the loop page's two tabs show theirs.
    ui->selector_Screen->setCurrentIndex(1);
    // The window stays shown for every later test; the later ones call show() again, which does no
    // harm.
    window->show();
    // Waits until the window is really on screen. It returns false on timeout, which fails the
    // test instead of checking widgets that were never shown.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!t->tabBar()->isVisible());
    ui->selector_Screen->setCurrentIndex(0);
    // Polls with event processing up to QTRY's default timeout. The two-tab bar must show once
    // pageLoops is current, and selector_Screen stays on index 0 afterwards.
    QTRY_VERIFY(ui->tab_tableList->tabBar()->isVisible());
}

// page is the selector_info index that holds the field: 0 device, 1 zone, 2 group, as pages()
// fixes.
void TestMainForm::nameFieldsTakeThirtyCharacters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    QTest::newRow("device name") << "txt_info_deviceName" << 0;
    QTest::newRow("zone name") << "txt_info_zoneName" << 1;
    QTest::newRow("group name") << "txt_info_grpName" << 2;
}

void TestMainForm::nameFieldsTakeThirtyCharacters()
{
    QFETCH(QString, field);
    QFETCH(int, page);
    // Looked up as QLineEdit, so the custom class must derive from QLineEdit and carry Q_OBJECT;
    // otherwise findChildren's cast drops it and the lookup gives null.
    auto* edit = formChild<QLineEdit>(window.get(), field);
    QVERIFY(edit);
    QVERIFY(edit->inherits("customLineEditl_deviceLabel"));
    QCOMPARE(edit->maxLength(), 30);
    QVERIFY(!edit->hasFrame());
    // Brings the field's page to the front so the field is visible when it takes focus and keys.
    ui->selector_info->setCurrentIndex(page);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    edit->setFocus();
    // 26 letters plus "01234" make 31 characters. With maxLength 30 the last one, "4", is refused.
    QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnopqrstuvwxyz01234")); // 31
    QCOMPARE(edit->text(), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    // Empties the field so the shared form is left as setupUi made it.
    edit->clear();
}

void TestMainForm::spinRanges_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Alarm count runs 1 to 15 and delay time 0 to 240. Both spins live on page_groupInfo.
    QTest::newRow("alarm count") << "txt_info_grpCount" << 1 << 15;
    QTest::newRow("delay time") << "txt_info_grpDelay" << 0 << 240;
}

void TestMainForm::spinRanges()
{
    QFETCH(QString, field);
    QFETCH(int, low);
    QFETCH(int, high);
    // The cast inside findChildren needs the custom spin box to derive from QSpinBox.
    auto* spin = formChild<QSpinBox>(window.get(), field);
    QVERIFY(spin);
    // dynamic_cast checks the real C++ type through RTTI, so it does not depend on the class
    // having its own metaobject as inherits does.
    QVERIFY(dynamic_cast<customSpinBox*>(spin));
    QCOMPARE(spin->minimum(), low);
    QCOMPARE(spin->maximum(), high);
    QVERIFY(spin->isAccelerated());
    QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    QVERIFY(!spin->hasFrame());
    // setValue clamps into the range: for alarm count, 0 becomes 1 and 16 becomes 15; for delay
    // time, -1 becomes 0 and 241 becomes 240.
    spin->setValue(low - 1);
    QCOMPARE(spin->value(), low);
    spin->setValue(high + 1);
    QCOMPARE(spin->value(), high);
    // Typing past the top stops at the top.
    ui->selector_info->setCurrentIndex(2);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    spin->setFocus();
    // Selecting first makes the typed digits replace the current text rather than add to it.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(high + 1));
    // Leaving the field makes the spin box interpret its text. Only the upper bound is asserted,
    // not which value the typing ends at.
    QTest::keyClick(spin, Qt::Key_Tab);
    QVERIFY(spin->value() <= high);
    // Puts the spin back at its minimum for the next row and for hiddenCaptionLeavesItsField.
    spin->setValue(low);
}

// One row per widget: its minimum and maximum size, and optionally its size policy in each
// direction.
void TestMainForm::sizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<int>("horizontal"); // QSizePolicy::Policy, -1: not looked at
    QTest::addColumn<int>("vertical");
    // Marks a policy column as not checked; sizes() skips any negative value.
    const int any = -1;
    // Qt's default maximum widget size, meaning no limit was set.
    const int big = QWIDGETSIZE_MAX;
    // clang-format off
    QTest::newRow("selector_info") << "selector_info" << QSize(0, 0) << QSize(380, 1000) << int(QSizePolicy::Expanding) << int(QSizePolicy::Expanding);
    QTest::newRow("txt_filterDevices") << "txt_filterDevices" << QSize(150, 20) << QSize(450, 27) << int(QSizePolicy::Expanding) << int(QSizePolicy::Maximum);
    QTest::newRow("btn_stamp") << "btn_stamp" << QSize(40, 23) << QSize(40, 27) << any << any;
    QTest::newRow("treeView_devices") << "treeView_devices" << QSize(150, 300) << QSize(500, 1000) << any << any;
    QTest::newRow("tab_tableList") << "tab_tableList" << QSize(500, 500) << QSize(900, 900) << any << any;
    // Minimum equals maximum, so the combo is held at 120 by 22 pixels whatever its policy says.
    QTest::newRow("cmb_iconLabel") << "cmb_iconLabel" << QSize(120, 22) << QSize(120, 22) << int(QSizePolicy::Minimum) << int(QSizePolicy::Minimum);
    QTest::newRow("wig_navigation") << "wig_navigation" << QSize(520, 60) << QSize(big, big) << int(QSizePolicy::Fixed) << int(QSizePolicy::Fixed);
    // The bar's own form asks for 338 pixels of width; the window's form limits only its height.
    QTest::newRow("bar_commsConnect") << "bar_commsConnect" << QSize(0, 0) << QSize(big, 35) << int(QSizePolicy::Maximum) << int(QSizePolicy::Maximum);
    // The table has an explicit minimum but no maximum.
    QTest::newRow("tbl_loop1") << "tbl_loop1" << QSize(500, 400) << QSize(big, big) << int(QSizePolicy::Preferred) << int(QSizePolicy::Preferred);
    QTest::newRow("lst_loop1") << "lst_loop1" << QSize(400, 400) << QSize(big, big) << any << any;
    QTest::newRow("tab_addressUnaddressable") << "tab_addressUnaddressable" << QSize(300, 400) << QSize(480, 1000) << any << any;
    QTest::newRow("lst_zoneMap") << "lst_zoneMap" << QSize(267, 450) << QSize(350, 1000) << any << any;
    QTest::newRow("lst_zoneDevices") << "lst_zoneDevices" << QSize(150, 450) << QSize(600, 1000) << int(QSizePolicy::Expanding) << int(QSizePolicy::Expanding);
    QTest::newRow("lst_groupsAll") << "lst_groupsAll" << QSize(150, 450) << QSize(350, 1000) << int(QSizePolicy::Expanding) << int(QSizePolicy::Expanding);
    QTest::newRow("lst_groupInputAllDevices") << "lst_groupInputAllDevices" << QSize(150, 150) << QSize(600, 1000) << int(QSizePolicy::Expanding) << int(QSizePolicy::Expanding);
    QTest::newRow("configuration_panelSettings") << "configuration_panelSettings" << QSize(360, 490) << QSize(big, big) << int(QSizePolicy::Expanding) << int(QSizePolicy::Expanding);
    QTest::newRow("configuration_repeaterSettings") << "configuration_repeaterSettings" << QSize(360, 490) << QSize(big, big) << int(QSizePolicy::Expanding) << int(QSizePolicy::Expanding);
    // Minimum and maximum width are both 500, so the transfer commands keep that width while the
    // height can range from 0 to 400.
    QTest::newRow("wig_panelCommands") << "wig_panelCommands" << QSize(500, 0) << QSize(500, 400) << int(QSizePolicy::Maximum) << int(QSizePolicy::Expanding);
    QTest::newRow("wig_eventHistory") << "wig_eventHistory" << QSize(360, 490) << QSize(big, big) << int(QSizePolicy::Preferred) << int(QSizePolicy::Preferred);
    QTest::newRow("gph_info_deviceImage") << "gph_info_deviceImage" << QSize(200, 175) << QSize(200, 250) << int(QSizePolicy::Fixed) << int(QSizePolicy::Fixed);
    QTest::newRow("lbl_info_deviceTotal") << "lbl_info_deviceTotal" << QSize(40, 20) << QSize(40, 20) << any << any;
    QTest::newRow("scrollArea") << "scrollArea" << QSize(290, 100) << QSize(320, 1000) << int(QSizePolicy::Expanding) << int(QSizePolicy::Expanding);
    // Vertical policy Fixed with a 2000-pixel cap, while the horizontal size may range from 205 to
    // 400.
    QTest::newRow("scrollAreaWidgetContents") << "scrollAreaWidgetContents" << QSize(205, 0) << QSize(400, 2000) << int(QSizePolicy::Expanding) << int(QSizePolicy::Fixed);
    QTest::newRow("lbl_id") << "lbl_id" << QSize(50, 27) << QSize(90, 27) << any << any;
    QTest::newRow("lbl_description") << "lbl_description" << QSize(50, 27) << QSize(95, 27) << any << any;
    QTest::newRow("txt_info_deviceId") << "txt_info_deviceId" << QSize(85, 27) << QSize(250, 27) << any << any;
    QTest::newRow("txt_info_deviceDescription") << "txt_info_deviceDescription" << QSize(85, 27) << QSize(250, 30) << int(QSizePolicy::Fixed) << int(QSizePolicy::Fixed);
    QTest::newRow("cmb_info_deviceZone") << "cmb_info_deviceZone" << QSize(85, 25) << QSize(250, 25) << any << any;
    QTest::newRow("btn_deviceInputGroup") << "btn_deviceInputGroup" << QSize(85, 25) << QSize(250, 25) << any << any;
    QTest::newRow("txt_info_deviceName") << "txt_info_deviceName" << QSize(85, 25) << QSize(250, 25) << any << any;
    QTest::newRow("cmb_info_sounderProfile") << "cmb_info_sounderProfile" << QSize(50, 25) << QSize(250, 25) << any << any;
    QTest::newRow("lbl_inputAttributes") << "lbl_inputAttributes" << QSize(125, 25) << QSize(125, 25) << any << any;
    // Default limits: only the size policies are set on this check box.
    QTest::newRow("chb_info_latching") << "chb_info_latching" << QSize(0, 0) << QSize(big, big) << int(QSizePolicy::Expanding) << int(QSizePolicy::Fixed);
    QTest::newRow("chb_info_FARE_alarm") << "chb_info_FARE_alarm" << QSize(120, 0) << QSize(big, big) << int(QSizePolicy::Expanding) << int(QSizePolicy::Fixed);
    QTest::newRow("chb_info_silenceable") << "chb_info_silenceable" << QSize(120, 20) << QSize(big, big) << int(QSizePolicy::Expanding) << int(QSizePolicy::Fixed);
    QTest::newRow("gph_info_zoneImage") << "gph_info_zoneImage" << QSize(175, 175) << QSize(200, 200) << any << any;
    QTest::newRow("scrollArea_zone") << "scrollArea_zone" << QSize(225, 100) << QSize(320, 500) << int(QSizePolicy::Expanding) << int(QSizePolicy::Expanding);
    QTest::newRow("lbl_zoneNo") << "lbl_zoneNo" << QSize(100, 27) << QSize(90, 27) << int(QSizePolicy::Minimum) << int(QSizePolicy::Minimum);
    QTest::newRow("chb_info_zoneIS") << "chb_info_zoneIS" << QSize(120, 0) << QSize(250, big) << int(QSizePolicy::Minimum) << int(QSizePolicy::Expanding);
    QTest::newRow("scrollArea_group") << "scrollArea_group" << QSize(225, 100) << QSize(320, 500) << any << any;
    QTest::newRow("txt_info_grpCount") << "txt_info_grpCount" << QSize(85, 27) << QSize(250, 27) << any << any;
    QTest::newRow("graph_loop") << "graph_loop" << QSize(0, 0) << QSize(250, 400) << any << any;
    QTest::newRow("txt_loop_no") << "txt_loop_no" << QSize(85, 27) << QSize(85, 27) << any << any;
    QTest::newRow("label_8") << "label_8" << QSize(135, 0) << QSize(135, big) << any << any;
    QTest::newRow("graph_zone") << "graph_zone" << QSize(200, 200) << QSize(250, 250) << any << any;
    QTest::newRow("cmb_filter_deviceLoop") << "cmb_filter_deviceLoop" << QSize(60, 22) << QSize(50, 22) << int(QSizePolicy::Minimum) << int(QSizePolicy::Fixed);
    QTest::newRow("cmb_filter_deviceType") << "cmb_filter_deviceType" << QSize(90, 22) << QSize(50, 22) << int(QSizePolicy::Minimum) << int(QSizePolicy::Fixed);
    QTest::newRow("txt_filterDevicesLabel") << "txt_filterDevicesLabel" << QSize(0, 0) << QSize(200, big) << any << any;
    // clang-format on
}

// Compares the limits and policies set on the widget itself, not the size a layout has given it.
// This holds whether or not the window is already shown.
void TestMainForm::sizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    // Looked up through the same filter as widgets(), so a name also used inside a nested form
    // still resolves to the window's own widget.
    auto* w = formChild<QWidget>(window.get(), name);
    QVERIFY(w);
    QCOMPARE(w->minimumSize(), minimum);
    QCOMPARE(w->maximumSize(), maximum);
    // Policies are compared as ints because the data columns are int, so that -1 can mean "skip".
    if (horizontal >= 0)
        QCOMPARE(int(w->sizePolicy().horizontalPolicy()), horizontal);
    if (vertical >= 0)
        QCOMPARE(int(w->sizePolicy().verticalPolicy()), vertical);
}

// Looks and behaviour of single widgets, then the arrangement of the device info form layout.
void TestMainForm::looks()
{
    QCOMPARE(ui->selector_Screen->frameShape(), QFrame::NoFrame);
    // The stamp button toggles, and the group buttons below toggle too.
    QVERIFY(ui->btn_stamp->isCheckable());
    QVERIFY(!ui->btn_stamp->isFlat());
    QVERIFY(ui->btn_upload->isFlat() && ui->btn_download->isFlat());
    // Without autoDefault, Enter in the form does not press Read or Write.
    QVERIFY(!ui->btn_upload->autoDefault() && !ui->btn_download->autoDefault());
    QVERIFY(ui->btn_deviceInputGroup->isCheckable() && !ui->btn_deviceInputGroup->isFlat());
    QVERIFY(ui->btn_deviceOutputGroup->isCheckable() && !ui->btn_deviceOutputGroup->autoDefault());
    // At most 40 entries are shown when the icon-label list opens.
    QCOMPARE(ui->cmb_iconLabel->maxVisibleItems(), 40);
    QCOMPARE(
        ui->cmb_iconLabel->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QVERIFY(!ui->cmb_iconLabel->hasFrame());
    QCOMPARE(ui->cmb_info_deviceZone->maxVisibleItems(), 25);
    QCOMPARE(ui->cmb_info_tone->maxVisibleItems(), 20);
    QCOMPARE(int(ui->cmb_info_tone->sizeAdjustPolicy()), 2); // minimum contents length, no icon
    QCOMPARE(ui->cmb_filter_deviceGroup->maxVisibleItems(), 25);
    QCOMPARE(
        ui->cmb_info_evac->styleSheet(), QStringLiteral("background-color: rgb(252, 252, 252);"));
    QVERIFY(!ui->cmb_info_evac->hasFrame());
    QVERIFY(ui->txt_info_deviceDescription->isReadOnly());
    // The description box draws no background of its own.
    QVERIFY(!ui->txt_info_deviceDescription->backgroundVisible());
    QCOMPARE(ui->lbl_description->font().family(), QStringLiteral(".SF NS Text Condensed"));
    // The description caption is set at 8 points.
    QCOMPARE(ui->lbl_description->font().pointSize(), 8);
    QVERIFY(ui->lbl_info_deviceTotal->font().bold());
    QCOMPARE(ui->lbl_info_deviceTotal->font().pointSize(), 16);
    QCOMPARE(ui->lbl_info_deviceTotal->styleSheet(), QStringLiteral("color: rgb(117, 117, 117)"));
    QCOMPARE(ui->gph_info_deviceImage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(ui->gph_info_deviceImage->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The cursor is read from the viewport, the widget that actually takes the mouse inside a
    // scroll area.
    QCOMPARE(ui->scrollArea->viewport()->cursor().shape(), Qt::ArrowCursor);
    // Resizable contents follow the scroll area's size rather than keeping their own.
    QVERIFY(ui->scrollArea->widgetResizable() && ui->scrollArea_zone->widgetResizable()
        && ui->scrollArea_group->widgetResizable());
    QCOMPARE(ui->scrollArea->widget(), ui->scrollAreaWidgetContents);
    QCOMPARE(ui->fLayout_info_devices->rowWrapPolicy(), QFormLayout::DontWrapRows);
    QCOMPARE(ui->fLayout_info_devices->fieldGrowthPolicy(), QFormLayout::AllNonFixedFieldsGrow);
    // The form layout caps the container at the layout's maximum size.
    QCOMPARE(ui->fLayout_info_devices->sizeConstraint(), QLayout::SetMaximumSize);
    QCOMPARE(ui->fLayout_info_devices->rowCount(), 50); // 34 property rows, 4 captions, 12 boxes
    // The two style sheets differ only in the trailing semicolon, and each is compared exactly.
    QCOMPARE(ui->tbl_loop1->styleSheet(), QStringLiteral("border : 1px solid white;"));
    QCOMPARE(ui->lst_loop1->styleSheet(), QStringLiteral("border : 1px solid white"));
    QCOMPARE(ui->lst_zoneDevices->styleSheet(),
        QStringLiteral("QHeaderView::section { border-bottom: 1px solid gray; }"));
    QCOMPARE(ui->tab_addressUnaddressable->styleSheet(),
        QStringLiteral("QTabBar::tab {  width: 20px; font : 11px ; }"));
    QCOMPARE(ui->progressBar->value(), 0);
    // line_2 draws as a sunken horizontal rule.
    QCOMPARE(ui->line_2->frameShape(), QFrame::HLine);
    QCOMPARE(ui->line_2->frameShadow(), QFrame::Sunken);
    // The rows of the attribute blocks: the section captions and the check boxes across both
    // columns, so the caption column is as wide as the row captions alone.
    int row = -1;
    QFormLayout::ItemRole role;
    for (QLabel* caption :
        { ui->lbl_inputAttributes, ui->lbl_outputResponses, ui->lbl_fireRouting, ui->lbl_others }) {
        // Each section caption must span both columns rather than sit in the label column.
        ui->fLayout_info_devices->getWidgetPosition(caption, &row, &role);
        QCOMPARE(role, QFormLayout::SpanningRole);
    }
    // A nested layout is found with getLayoutPosition; getWidgetPosition finds only widgets.
    ui->fLayout_info_devices->getLayoutPosition(ui->hLayout_Input, &row, &role);
    QCOMPARE(role, QFormLayout::SpanningRole);
    // This call sets row, which the next comparison reuses. Reordering the calls would read the
    // wrong row.
    ui->fLayout_info_devices->getLayoutPosition(ui->horizontalLayout_20, &row, &role);
    QCOMPARE(role, QFormLayout::FieldRole);
    // The label column of that same row must hold the sounder profile caption, so the layout's
    // field sits beside that caption.
    QCOMPARE(ui->fLayout_info_devices->itemAt(row, QFormLayout::LabelRole)->widget(),
        ui->lbl_sounderProfile);
}

// page is again the selector_info index that shows the caption and its field.
void TestMainForm::hiddenCaptionLeavesItsField_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    QTest::newRow("device name") << "lbl_name"
                                 << "txt_info_deviceName" << 0;
    QTest::newRow("day sensitivity") << "lbl_daySenstivity"
                                     << "cmb_info_daySensitvity" << 0;
    QTest::newRow("zone name") << "lbl_zoneName"
                               << "txt_info_zoneName" << 1;
    QTest::newRow("alarm count") << "lbl_grpCount"
                                 << "txt_info_grpCount" << 2;
}

// Hides a caption and checks that its field stays visible and keeps its x position. It then hides
// the field and checks that the caption stays.
void TestMainForm::hiddenCaptionLeavesItsField()
{
    QFETCH(QString, caption);
    QFETCH(QString, field);
    QFETCH(int, page);
    auto* label = formChild<QWidget>(window.get(), caption);
    auto* edit = formChild<QWidget>(window.get(), field);
    QVERIFY(label && edit);
    ui->selector_info->setCurrentIndex(page);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The field's top-left corner in window coordinates, taken once the window is exposed and laid
    // out.
    const int fieldX = edit->mapTo(window.get(), QPoint()).x();

    label->hide();
    // Hiding posts a layout request. Processing events lets the layout run, so the comparison sees
    // any move rather than the old geometry.
    QCoreApplication::processEvents();
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->mapTo(window.get(), QPoint()).x(), fieldX);

    // The caption is shown again before the field is hidden, so only one of the pair is hidden at
    // a time.
    label->show();
    edit->hide();
    QCoreApplication::processEvents();
    QVERIFY(label->isVisible());
    // The form ends as it started, with both caption and field shown, for the next row.
    edit->show();
}

// Creates the application object QtTest needs for widget tests, then runs every private slot of
// the class in declaration order.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
