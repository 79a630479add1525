// The panel options page against the real panel command: its form, every editor as one undoable
// edit of its own option, the pending rule of the combo boxes, the rows shown per system type,
// the write-only access codes and the logo, which stays outside undo.
#include "model/configurationstore.h"
#include "model/displaynames.h"
#include "model/panel.h"
#include "settings/datetimeedit_custom.h"
#include "settings/slider_custom.h"
#include "settings/widget_panel.h"
#include "views/paneltextvalidator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>

#include "../common/messagecatcher.h"
#include "panelpagefixture.h"
#include "widgetgestures.h"

namespace {

using Gestures::child;

// Shorthand for Gestures::clickBox. The toggle editor case and the default-logo checks both click
// a box through it.
void click(QCheckBox* box) { Gestures::clickBox(box); }

// One editor of the page: how the engineer changes it and which option it writes.
struct EditorCase {
    // Row name of the data-driven test; also the failure text when the editor's own option did not
    // change.
    const char* tag;
    // Object name of the editor on the page, looked up with child<QWidget>.
    const char* widget;
    std::function<void(QWidget*)> edit; // changes the shown value
    // Reads the option this editor writes. allOptions places these readers in table order, so
    // entry i of its list is case i's option, and editorWritesItsOption compares by that index.
    std::function<QVariant(const Panel&)> option;
    // When true, the test waits until the focus is back on the editor after undo. The table sets
    // it for the combo boxes and check boxes, and leaves it false for the text fields, sliders and
    // time editors.
    bool focusedOnUndo; // the command gives the editor the focus
};

// Chooses the item after the current one and wraps at the end. With three items and index 2, (2 +
// 1) % 3 gives 0. The box must hold at least one item for the modulo.
void nextItem(QWidget* w)
{
    auto* box = static_cast<QComboBox*>(w);
    Gestures::chooseItem(box, (box->currentIndex() + 1) % box->count());
}

// Clicks the box once, so its checked state flips and the option it writes flips with it.
void toggle(QWidget* w) { click(static_cast<QCheckBox*>(w)); }

// Moves the slider one band up and wraps from the maximum back to the minimum, so the value always
// differs when the slider has more than one band.
void nextBand(QWidget* w)
{
    auto* slider = static_cast<slider_custom*>(w);
    // Counts the values the slider can take, both ends included. For example, a minimum of 0 and a
    // maximum of 3 give 4; a value of 3 then maps to 0 + (3 - 0 + 1) % 4 = 0.
    const int range = slider->maximum() - slider->minimum() + 1;
    Gestures::clickBand(
        slider, slider->minimum() + (slider->value() - slider->minimum() + 1) % range);
}

// Replaces the whole text, because selectAll makes the typed text overwrite it, and commits with
// Return. Every text case writes the same words, so the field must hold something else beforehand,
// or the row sees no change.
void typeText(QWidget* w)
{
    auto* field = static_cast<QLineEdit*>(w);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "North depot");
    QTest::keyClick(field, Qt::Key_Return);
}

// Raises the hour section by one with the up arrow and commits with Return, so the stored time
// moves one hour later.
void laterHour(QWidget* w)
{
    auto* edit = static_cast<QDateTimeEdit*>(w);
    edit->setFocus();
    edit->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Turns a const getter of Panel into an option reader. QVariant::fromValue keeps the getter's own
// return type, so before and after values compare as like types.
template <typename Getter> std::function<QVariant(const Panel&)> get(Getter g)
{
    return [g](const Panel& p) { return QVariant::fromValue((p.*g)()); };
}

// Built once as a function-local static and shared by every test. Its order fixes the indices used
// by allOptions and editorWritesItsOption_data. The name and core-loop rows use lambdas because
// their getters take an argument: node 0 and loop index 0 to 3.
const QList<EditorCase>& editorCases()
{
    static const QList<EditorCase> cases = {
        { "name", "txt_name", typeText, [](const Panel& p) { return QVariant(p.getPanelName(0)); },
            false },
        { "company", "txt_company_name", typeText, get(&Panel::getCompany), false },
        { "system", "txt_sys_name", typeText, get(&Panel::getSystemName), false },
        { "address", "txt_address", typeText, get(&Panel::getAddress), false },
        { "relay cards", "cmb_noRelayCards", nextItem, get(&Panel::getNumRelay), true },
        { "loops", "cmb_loopNo", nextItem, get(&Panel::getNumLoops), true },
        { "resound", "chb_resoundNewZone", toggle, get(&Panel::getShounderResoundNew), true },
        { "prepend", "chb_prependZoneNames", toggle, get(&Panel::getPrepend), true },
        { "brightness", "sli_brightness", nextBand, get(&Panel::getLcdBright), false },
        { "contrast", "sli_contrast", nextBand, get(&Panel::getLcdCont), false },
        { "buzzer", "sli_buzzerVol", nextBand, get(&Panel::getBuzzVol), false },
        { "day start", "dateTime_dayStart", laterHour, get(&Panel::getDayStart), false },
        { "night start", "dateTime_nightStart", laterHour, get(&Panel::getNightStart), false },
        { "battery", "chb_batteryMonitoring", toggle, get(&Panel::getBatteryMonitor), true },
        { "hi impedance", "chb_batteryHiImpedanceMonitoring", toggle, get(&Panel::getHiZ), true },
        { "charge in alarm", "chb_batteryCharge", toggle, get(&Panel::getBattAlarm), true },
        { "earth fault", "chb_earthFaultMonitoring", toggle, get(&Panel::getEarthFault), true },
        { "UPS", "chb_upsMode", toggle, get(&Panel::getUps), true },
        { "dst start week", "cmb_daylightStartInterval", nextItem, get(&Panel::getDlStartInt),
            true },
        { "dst start day", "cmb_daylightStartDay", nextItem, get(&Panel::getDlStartDay), true },
        { "dst start month", "cmb_daylightStartMonth", nextItem, get(&Panel::getDlStartMon), true },
        { "dst end week", "cmb_daylightEndInterval", nextItem, get(&Panel::getDlEndInt), true },
        { "dst end day", "cmb_daylightEndDay", nextItem, get(&Panel::getDlEndDay), true },
        { "dst end month", "cmb_daylightEndMonth", nextItem, get(&Panel::getDlEndMon), true },
        { "dst auto", "cmb_daylightAutoAdjust", nextItem, get(&Panel::getDlAutoAdj), true },
        { "dependency", "cmb_dependencyMode", nextItem, get(&Panel::getDependencyMode), true },
        { "type A confirm", "cmb_typeAconfirmTime", nextItem,
            get(&Panel::getDependencyTypeAConfTime), true },
        { "type B inhibit", "cmb_typeBinhibitTime", nextItem,
            get(&Panel::getDependencyTypeBInhibitTime), true },
        { "type B confirm", "cmb_typeBconfirmTime", nextItem,
            get(&Panel::getDependencyTypeBConfTime), true },
        { "investigation", "cmb_investigationTime", nextItem, get(&Panel::getDependencyInvestDelay),
            true },
        { "core loop 1", "cb_apolloCoreProtocolEnabled_L1", toggle,
            [](const Panel& p) { return QVariant(p.getApolloCore(0)); }, true },
        { "core loop 2", "cb_apolloCoreProtocolEnabled_L2", toggle,
            [](const Panel& p) { return QVariant(p.getApolloCore(1)); }, true },
        { "core loop 3", "cb_apolloCoreProtocolEnabled_L3", toggle,
            [](const Panel& p) { return QVariant(p.getApolloCore(2)); }, true },
        { "core loop 4", "cb_apolloCoreProtocolEnabled_L4", toggle,
            [](const Panel& p) { return QVariant(p.getApolloCore(3)); }, true },
        { "polling LED", "cb_devicePollingLedEnabled", toggle, get(&Panel::getPollLed), true },
    };
    // The same list object is returned on each call, so indices taken in the _data function stay
    // valid in the test body.
    return cases;
}

// Every option an editor writes, to tell which ones an edit touched.
QVariantList allOptions(const Panel& p)
{
    // Holds the editor options first, in table order, and then the three access codes. Every index
    // at or beyond editorCases().size() is therefore a code that no editor may touch.
    QVariantList all;
    for (const EditorCase& c : editorCases())
        all << c.option(p);
    // Appends the codes so that an editor edit changing a code also fails the comparison.
    all << p.getAccessLvl2() << p.getAccessLvl3() << p.getAccessLvl4();
    return all;
}

// Builds one PNG chunk: a four-byte big-endian length of the data alone, the type and the data,
// then a CRC over type and data.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray chunk = type + data;
    // The CRC-32 that PNG uses starts from all ones; the result is inverted at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : chunk) {
        // Each byte is folded into the low eight bits before its eight shift steps.
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise. The polynomial
        // is therefore XORed in only after a 1 bit is shifted out, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // length and check are filled in big-endian order, as PNG stores all integers.
    char length[4], check[4];
    // The length counts only the data, not the four type bytes. An empty IEND chunk therefore has
    // a length of 0.
    qToBigEndian(quint32(data.size()), length);
    // The final inversion completes the CRC before it is written after the chunk.
    qToBigEndian(crc ^ 0xFFFFFFFFu, check);
    // Gives four length bytes, then type plus data, then four CRC bytes.
    return QByteArray(length, 4) + chunk + QByteArray(check, 4);
}

// A PNG file whose header claims the given size, with no picture data worth the name.
QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    // The first eight bytes are overwritten with width and height below; the remaining bytes stay
    // as given.
    char header[13] = { 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0, 0 }; // 8 bits, RGB
    // Width goes in big-endian order into the first four header bytes, and height into the next
    // four.
    qToBigEndian(width, header);
    qToBigEndian(height, header + 4);
    // The file holds only the signature, a header chunk with the claimed size, a tiny data chunk
    // and the end chunk. A reader that checks the size before decoding can refuse it on the header
    // alone.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", QByteArray(header, 13))
        + pngChunk("IDAT", QByteArray("\x78\x9c", 2)) + pngChunk("IEND", QByteArray());
}

} // namespace

// Each slot builds its own PanelPageFixture. Only the temporary folder and the path of the bar
// picture carry over from initTestCase to the other slots.
class tst_PanelOptionsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formNames_data();
    void formNames();
    void comboLists_data();
    void comboLists();
    void captions();
    void editorWritesItsOption_data();
    void editorWritesItsOption();
    void loadingAndUnchangedEditsRecordNothing();
    void pendingRule();
    void rowsPerSystemType_data();
    void rowsPerSystemType();
    void emptyTexts();
    void nameFieldIsTheOwnNode();
    void accessCodeEntry();
    void accessCodesStored_data();
    void accessCodesStored();
    void accessCodesNeverShownNorLogged();
    void accessCodesTakeOnlyAsciiDigits_data();
    void accessCodesTakeOnlyAsciiDigits();
    void logoLoads();
    void everyOfferedPictureFormatLoads_data();
    void everyOfferedPictureFormatLoads();
    void badPicturesAreRefused();
    void resetLogoAndDefaultChoice();
    void logoPreviewShowsWhatThePanelLights();
    void screenshot();

private:
    // Holds every picture file the tests write. QTemporaryDir removes the folder with its contents
    // when the test object is destroyed.
    QTemporaryDir files;
    // Set by initTestCase; logoLoads, resetLogoAndDefaultChoice and screenshot load this file.
    QString picturePath;
};

// Runs once, before the other slots, and writes the bar picture those slots read through
// picturePath.
void tst_PanelOptionsPage::initTestCase()
{
    // Without a usable temporary folder no picture can be written, so the whole run stops here.
    QVERIFY(files.isValid());
    // A black bar on white, 300 x 100.
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Rows 40 to 59 are black, 20 of the 100 rows, centred on row 50. In a 32-row logo, row 16
    // lies at that same height and row 2 lies in the white, which logoLoads checks.
    for (int y = 40; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    picturePath = files.filePath("logo.png");
    // save picks the PNG format from the file suffix.
    QVERIFY(picture.save(picturePath));
}

// Each row pairs an object name with the exact class name its meta-object reports. A renamed
// widget or a changed widget type both fail.
void tst_PanelOptionsPage::formNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const QList<QPair<const char*, const char*>> names = {
        { "frame", "QFrame" },
        { "lbl_name_2", "QLabel" },
        { "line", "QFrame" },
        { "scrollArea_2", "QScrollArea" },
        { "txt_name", "customLineEditl_deviceLabel" },
        { "txt_company_name", "customLineEditl_deviceLabel" },
        { "txt_sys_name", "customLineEditl_deviceLabel" },
        { "txt_address", "customLineEditl_deviceLabel" },
        { "cmb_noRelayCards", "QComboBox" },
        { "chb_resoundNewZone", "QCheckBox" },
        { "chb_prependZoneNames", "QCheckBox" },
        { "cmb_loopNo", "QComboBox" },
        { "pb_set_code_2", "QPushButton" },
        { "code_edit_2", "QLineEdit" },
        { "pb_store_code_2", "QPushButton" },
        { "pb_set_code_3", "QPushButton" },
        { "code_edit_3", "QLineEdit" },
        { "pb_store_code_3", "QPushButton" },
        { "pb_set_code_4", "QPushButton" },
        { "code_edit_4", "QLineEdit" },
        { "pb_store_code_4", "QPushButton" },
        { "sli_brightness", "slider_custom" },
        { "sli_contrast", "slider_custom" },
        { "sli_buzzerVol", "slider_custom" },
        { "dateTime_dayStart", "QDateTimeEdit" },
        { "dateTime_nightStart", "QDateTimeEdit" },
        { "chb_batteryMonitoring", "QCheckBox" },
        { "chb_batteryHiImpedanceMonitoring", "QCheckBox" },
        { "chb_batteryCharge", "QCheckBox" },
        { "chb_earthFaultMonitoring", "QCheckBox" },
        { "chb_upsMode", "QCheckBox" },
        { "cmb_daylightStartInterval", "QComboBox" },
        { "cmb_daylightStartDay", "QComboBox" },
        { "cmb_daylightStartMonth", "QComboBox" },
        { "cmb_daylightEndInterval", "QComboBox" },
        { "cmb_daylightEndDay", "QComboBox" },
        { "cmb_daylightEndMonth", "QComboBox" },
        { "cmb_daylightAutoAdjust", "QComboBox" },
        { "graphicsView_panel", "QGraphicsView" },
        { "pb_logo_open", "QPushButton" },
        { "pb_logo_default", "QPushButton" },
        { "cb_use_default_logo", "QCheckBox" },
        { "lbl_dep_header", "QLabel" },
        { "cmb_dependencyMode", "QComboBox" },
        { "cmb_typeAconfirmTime", "QComboBox" },
        { "cmb_typeBinhibitTime", "QComboBox" },
        { "cmb_typeBconfirmTime", "QComboBox" },
        { "cmb_investigationTime", "QComboBox" },
        { "lbl_ApolloOptions", "QLabel" },
        { "cb_apolloCoreProtocolEnabled_L1", "QCheckBox" },
        { "cb_apolloCoreProtocolEnabled_L2", "QCheckBox" },
        { "cb_apolloCoreProtocolEnabled_L3", "QCheckBox" },
        { "cb_apolloCoreProtocolEnabled_L4", "QCheckBox" },
        { "cb_apolloSyncLoopsEnabled", "QCheckBox" },
        { "cb_devicePollingLedEnabled", "QCheckBox" },
    };
    // The row tag is the object name, so a failure names the widget directly.
    for (const auto& [name, className] : names)
        QTest::newRow(name) << QString(name) << QString(className);
}

void tst_PanelOptionsPage::formNames()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    // findChild searches all descendants, visible or hidden, so this check does not depend on
    // which rows the system type shows.
    PanelPageFixture f(System_Apollo);
    QWidget* w = f.options()->findChild<QWidget*>(name);
    QVERIFY(w);
    // className reports the nearest class that has its own meta-object. A subclass without
    // Q_OBJECT therefore reports its base, which is why the time editors are listed as
    // QDateTimeEdit.
    QCOMPARE(QString(w->metaObject()->className()), className);
}

// The expected lists come from the shared display-name lists, so the page and the names used
// elsewhere must stay in step.
void tst_PanelOptionsPage::comboLists_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("relay cards") << "cmb_noRelayCards" << noneOneTwoNames;
    QTest::newRow("loops") << "cmb_loopNo" << noneOneToFourNames;
    QTest::newRow("dst start week") << "cmb_daylightStartInterval" << weekOfMonthNames;
    QTest::newRow("dst start day") << "cmb_daylightStartDay" << weekdayNames;
    QTest::newRow("dst start month") << "cmb_daylightStartMonth" << monthNames;
    QTest::newRow("dst end week") << "cmb_daylightEndInterval" << weekOfMonthNames;
    QTest::newRow("dst end day") << "cmb_daylightEndDay" << weekdayNames;
    QTest::newRow("dst end month") << "cmb_daylightEndMonth" << monthNames;
    QTest::newRow("dst auto") << "cmb_daylightAutoAdjust" << noYesNames;
    QTest::newRow("dependency") << "cmb_dependencyMode" << dependencyTypeNames;
    QTest::newRow("type A confirm") << "cmb_typeAconfirmTime" << delay1To10MinNames;
    QTest::newRow("type B inhibit") << "cmb_typeBinhibitTime" << delay30sTo4MinNames;
    QTest::newRow("type B confirm") << "cmb_typeBconfirmTime" << delay5To15MinNames;
    QTest::newRow("investigation") << "cmb_investigationTime" << delay30sTo10MinNames;
}

// Checks the count and both ends of each list, not every item in between.
void tst_PanelOptionsPage::comboLists()
{
    QFETCH(QString, box);
    QFETCH(QStringList, list);
    PanelPageFixture f(System_Apollo);
    QComboBox* combo = child<QComboBox>(f.options(), box);
    QCOMPARE(combo->count(), list.size());
    QCOMPARE(combo->itemText(0), list.first());
    QCOMPARE(combo->itemText(combo->count() - 1), list.last());
}

// Captions are compared verbatim, trailing spaces included, so any change to a label's text shows
// up here.
void tst_PanelOptionsPage::captions()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QCOMPARE(child<QLabel>(page, "lbl_relayCards_7")->text(), QString("LCD Contrast"));
    QCOMPARE(child<QLabel>(page, "lbl_battMon")->text(), QString("Battery Monitoring"));
    QCOMPARE(child<QLabel>(page, "lbl_batt_charge")->text(),
        QString("Battery Charge During Alarm Monitoring:     "));
    QCOMPARE(child<QLabel>(page, "lbl_dep_B_time_2")->text(),
        QString("Type B Confirmation Time:          "));
    QCOMPARE(child<QLabel>(page, "lbl_dst_aa")->text(), QString("Daylight Auto Adjust:"));
    QCOMPARE(child<QLabel>(page, "label_7")->text(), QString(" 1"));
    QCOMPARE(child<QComboBox>(page, "cmb_daylightStartDay")->itemText(3), QString("Thrusday"));
    // The loop-sync option is shown disabled; rowsPerSystemType also finds it hidden.
    QVERIFY(!child<QCheckBox>(page, "cb_apolloSyncLoopsEnabled")->isEnabled());
    QCOMPARE(child<QDateTimeEdit>(page, "dateTime_dayStart")->displayFormat(), QString("h:mm"));
    // The editors that hand their keys to the window have no meta-object of their own.
    QVERIFY(dynamic_cast<dateTimeEdit_custom*>(child<QWidget>(page, "dateTime_dayStart")));
    QVERIFY(dynamic_cast<dateTimeEdit_custom*>(child<QWidget>(page, "dateTime_nightStart")));
    // The mask 9999 lets digit characters through. Four ASCII digits are then enforced separately,
    // as accessCodesTakeOnlyAsciiDigits shows.
    QCOMPARE(child<QLineEdit>(page, "code_edit_3")->inputMask(), QString("9999"));
    // The name fields share one validator type; the company field's limit is 30 characters.
    auto* rule = qobject_cast<const PanelTextValidator*>(
        child<QLineEdit>(page, "txt_company_name")->validator());
    QVERIFY(rule);
    QCOMPARE(rule->maxLength(), 30);
}

// One row per editor, carrying its index into editorCases so the body can find the same entry in
// allOptions.
void tst_PanelOptionsPage::editorWritesItsOption_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < editorCases().size(); ++i)
        QTest::newRow(editorCases()[i].tag) << i;
}

// Makes one edit and checks three things: only that editor's option changed, the edit is a single
// undo entry, and undo and redo restore both values.
void tst_PanelOptionsPage::editorWritesItsOption()
{
    QFETCH(int, index);
    const EditorCase& c = editorCases()[index];
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    // The text and time editors act on keys and focus, which need an active window.
    QVERIFY(Gestures::activate(page));
    QWidget* editor = child<QWidget>(page, c.widget);
    // Names that a copy of the panel keeps as they are.
    thePanel()->setCompany("Harbour works");
    thePanel()->setSystemName("East wing");
    // update_views copies the panel into the editors, so the edit starts from the names just set.
    page->update_views();
    const QVariantList before = allOptions(*thePanel());

    // Created before the edit so that every message the edit logs is collected.
    MessageCatcher catcher;
    c.edit(editor);
    const QVariantList after = allOptions(*thePanel());
    // Nothing goes to the panel: no list is logged as written.
    QVERIFY2(!catcher.contains("writing"), qPrintable(catcher.messages().join('\n')));
    // One gesture must give exactly one command, with the text shared by all panel options.
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.stack.text(0), QString("Panel Property Changed"));
    // Only the entry at this case's index may differ. All other editor options and the three codes
    // at the end must stay equal.
    for (int k = 0; k < before.size(); ++k) {
        if (k == index)
            QVERIFY2(after[k] != before[k], c.tag);
        else
            QVERIFY2(after[k] == before[k], qPrintable(QString("option %1 changed").arg(k)));
    }

    // Focus is moved away first, so that a focus check after undo shows the command returned it.
    child<QWidget>(page, "pb_logo_open")->setFocus();
    f.stack.undo();
    QCOMPARE(allOptions(*thePanel()), before);
    // Only the rows marked focusedOnUndo are checked; QTRY waits because the focus may arrive
    // through the event loop.
    if (c.focusedOnUndo)
        QTRY_COMPARE(QApplication::focusWidget(), editor);
    f.stack.redo();
    QCOMPARE(allOptions(*thePanel()), after);
    // Edits that go through the undo stack leave the fixture's unsaved-mark counter at zero.
    // Loading a logo in logoLoads adds one mark.
    QCOMPARE(f.unsavedMarks, 0);
}

// Pressing Return in a time editor or a text field without changing it must not record a command.
void tst_PanelOptionsPage::loadingAndUnchangedEditsRecordNothing()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QVERIFY(Gestures::activate(page));
    page->update_views();
    // A fresh panel's times carry no date; the editors' do.
    for (const char* time : { "dateTime_dayStart", "dateTime_nightStart" }) {
        auto* edit = child<QDateTimeEdit>(page, time);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Each name field gets focus and Return without typing.
    for (const char* text : { "txt_name", "txt_company_name", "txt_sys_name", "txt_address" }) {
        auto* field = child<QLineEdit>(page, text);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
    }
    QCOMPARE(f.stack.count(), 0);
    // The day start still equals a default panel's, so no editor wrote its date-bearing value
    // back.
    QCOMPARE(thePanel()->getDayStart(), Panel().getDayStart());
}

// A combo box writes only when an item is chosen while the box is pending. Code setting the index
// marks it pending; choosing the already shown item then stores it.
void tst_PanelOptionsPage::pendingRule()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QVERIFY(Gestures::activate(page));
    QComboBox* loops = child<QComboBox>(page, "cmb_loopNo");
    Gestures::chooseItem(loops, loops->currentIndex()); // not pending: nothing
    QComboBox* day = child<QComboBox>(page, "cmb_daylightStartDay");
    Gestures::chooseItem(day, day->currentIndex()); // pending since filling, but unchanged
    QCOMPARE(f.stack.count(), 0);
    // A change by code marks the box pending; the engineer's choice of that item writes it.
    day->setCurrentIndex((day->currentIndex() + 2) % 7);
    const int shownByCode = day->currentIndex();
    // The engineer picks the very item code just showed; because the box is pending, this still
    // writes.
    Gestures::chooseItem(day, shownByCode);
    // The stored start day equals the item index.
    QCOMPARE(thePanel()->getDlStartDay(), shownByCode);
    QCOMPARE(f.stack.count(), 1);
}

// The system number becomes a System_t. The row named none uses 255 and expects both groups of
// rows to show.
void tst_PanelOptionsPage::rowsPerSystemType_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("panelRows");
    QTest::addColumn<bool>("apolloRows");
    QTest::newRow("Argus") << 0 << true << false;
    QTest::newRow("Apollo") << 1 << true << true;
    QTest::newRow("Repeater") << 2 << false << false;
    QTest::newRow("none") << 255 << true << true;
}

void tst_PanelOptionsPage::rowsPerSystemType()
{
    QFETCH(int, system);
    QFETCH(bool, panelRows);
    QFETCH(bool, apolloRows);
    PanelPageFixture f { System_t(system) };
    Widget_Panel* page = f.options();
    // The page must be shown, or isVisible is false for every widget whatever the system type.
    page->show();
    // These rows follow the panel group: hidden only for the repeater row.
    for (const char* name : { "cmb_noRelayCards", "lbl_relayCards", "chb_resoundNewZone",
             "cmb_loopNo", "dateTime_dayStart", "lbl_night_start", "chb_upsMode", "lbl_batt_charge",
             "cmb_daylightEndMonth", "lbl_dst_aa", "lbl_dep_header", "cmb_investigationTime" })
        QVERIFY2(child<QWidget>(page, name)->isVisible() == panelRows, name);
    // These rows show only for Apollo and for the row named none.
    for (const char* name : { "lbl_ApolloOptions", "cb_apolloCoreProtocolEnabled_L1",
             "cb_apolloCoreProtocolEnabled_L4", "cb_devicePollingLedEnabled" })
        QVERIFY2(child<QWidget>(page, name)->isVisible() == apolloRows, name);
    // The loop-sync option is hidden for every system type.
    QVERIFY(!child<QWidget>(page, "cb_apolloSyncLoopsEnabled")->isVisible());
    // These show for every system type, the repeater included.
    for (const char* name :
        { "txt_name", "txt_company_name", "chb_prependZoneNames", "sli_contrast" })
        QVERIFY2(child<QWidget>(page, name)->isVisible(), name);
}

// Emptying the company or system field stores the fallback text; the address and name may be
// empty.
void tst_PanelOptionsPage::emptyTexts()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QVERIFY(Gestures::activate(page));
    const QList<QPair<const char*, QString>> expected = { { "txt_company_name", "Company" },
        { "txt_sys_name", "System" }, { "txt_address", "" }, { "txt_name", "" } };
    // Typing a name first makes the later emptying a real change from the previous text.
    for (const auto& [name, stored] : expected) {
        auto* field = child<QLineEdit>(page, name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "Site 4");
        QTest::keyClick(field, Qt::Key_Return);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(field, Qt::Key_Return);
        // The field shows the stored fallback at once, not the empty text that was typed.
        QCOMPARE(field->text(), stored);
    }
    QCOMPARE(thePanel()->getCompany(), QString("Company"));
    QCOMPARE(thePanel()->getSystemName(), QString("System"));
    QCOMPARE(thePanel()->getAddress(), QString());
    QCOMPARE(thePanel()->getPanelName(0), QString());
    // Emptying the company field of a panel already named "Company" changes nothing.
    const int entries = f.stack.count();
    auto* company = child<QLineEdit>(page, "txt_company_name");
    company->setFocus();
    company->selectAll();
    QTest::keyClick(company, Qt::Key_Delete);
    QTest::keyClick(company, Qt::Key_Return);
    QCOMPARE(f.stack.count(), entries);
    // The field shows the stored fallback again after the empty entry is refused.
    QCOMPARE(company->text(), QString("Company"));
}

// The name field shows and writes the panel's own node.
void tst_PanelOptionsPage::nameFieldIsTheOwnNode()
{
    // The name field follows the panel's network address, not a fixed node.
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QVERIFY(Gestures::activate(page));
    // Address 32 selects node index 2. getPanelName is zero-based, so that node's default name is
    // Panel 3.
    thePanel()->network_addr = 32;
    page->update_views();
    auto* name = child<QLineEdit>(page, "txt_name");
    QCOMPARE(name->text(), QString("Panel 3"));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Plant room");
    QTest::keyClick(name, Qt::Key_Return);
    // The typed name lands on node index 2, and node 0 keeps its default.
    QCOMPARE(thePanel()->getPanelName(2), QString("Plant room"));
    QCOMPARE(thePanel()->getPanelName(0), QString("Panel 1"));
    QCOMPARE(name->text(), QString("Plant room"));

    // Address 46 leaves no node for the field, which is then empty and read-only.
    thePanel()->network_addr = 46;
    page->update_views();
    QVERIFY(name->text().isEmpty());
    QVERIFY(name->isReadOnly());
    // Two fixed mappings: address 29 gives node 0 and address 45 gives node 15.
    QCOMPARE(Widget_Panel::ownNode(29), 0);
    QCOMPARE(Widget_Panel::ownNode(45), 15);
}

// Walks the access-code entry: Set opens the field and becomes Cancel, and the other Set buttons
// are disabled. Save shows only at four digits, and Cancel stores nothing and resets everything.
void tst_PanelOptionsPage::accessCodeEntry()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QVERIFY(Gestures::activate(page));
    auto* set3 = child<QPushButton>(page, "pb_set_code_3");
    auto* field3 = child<QLineEdit>(page, "code_edit_3");
    auto* save3 = child<QPushButton>(page, "pb_store_code_3");
    QVERIFY(!field3->isVisible());
    QTest::mouseClick(set3, Qt::LeftButton);
    QVERIFY(field3->isVisible());
    QTRY_VERIFY(field3->hasFocus());
    QCOMPARE(set3->text(), QString("Cancel"));
    QVERIFY(!child<QPushButton>(page, "pb_set_code_2")->isEnabled());
    QVERIFY(!child<QPushButton>(page, "pb_set_code_4")->isEnabled());
    // Three digits keep Save hidden; the fourth shows it, and Backspace hides it again.
    QTest::keyClicks(field3, "123");
    QVERIFY(!save3->isVisible());
    QTest::keyClicks(field3, "4");
    QVERIFY(save3->isVisible());
    QTest::keyClick(field3, Qt::Key_Backspace);
    QVERIFY(!save3->isVisible());
    const int stored = thePanel()->getAccessLvl3();
    // The same button, now labelled Cancel, closes the entry without storing.
    QTest::mouseClick(set3, Qt::LeftButton); // Cancel
    QCOMPARE(thePanel()->getAccessLvl3(), stored);
    QCOMPARE(f.stack.count(), 0);
    // After cancelling, all three Set buttons are enabled again and read Set.
    for (const char* set : { "pb_set_code_2", "pb_set_code_3", "pb_set_code_4" }) {
        QVERIFY(child<QPushButton>(page, set)->isEnabled());
        QCOMPARE(child<QPushButton>(page, set)->text(), QString("Set"));
    }
    QVERIFY(!field3->isVisible());
    QVERIFY(field3->text().isEmpty());
}

// Leading zeros are typed but stored as a number, so 0042 becomes 42 and 0000 becomes 0.
void tst_PanelOptionsPage::accessCodesStored_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::newRow("level 2 0042") << 2 << "0042" << 42;
    QTest::newRow("level 3 0000") << 3 << "0000" << 0;
    QTest::newRow("level 4 9999") << 4 << "9999" << 9999;
}

void tst_PanelOptionsPage::accessCodesStored()
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(int, code);
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QVERIFY(Gestures::activate(page));
    // Picks the getter for the level under test, so one body serves levels 2, 3 and 4.
    auto read = [level] {
        return level == 2 ? thePanel()->getAccessLvl2()
            : level == 3  ? thePanel()->getAccessLvl3()
                          : thePanel()->getAccessLvl4();
    };
    // Kept so that undo can be shown to return the old code.
    const int before = read();
    QTest::mouseClick(
        child<QPushButton>(page, QString("pb_set_code_%1").arg(level)), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(page, QString("code_edit_%1").arg(level)), typed);
    QTest::mouseClick(
        child<QPushButton>(page, QString("pb_store_code_%1").arg(level)), Qt::LeftButton);
    // Saving stores the code and pushes one command.
    QCOMPARE(read(), code);
    QCOMPARE(f.stack.count(), 1);
    f.stack.undo();
    QCOMPARE(read(), before);
    // Saving the stored code again records nothing.
    f.stack.redo();
    QTest::mouseClick(
        child<QPushButton>(page, QString("pb_set_code_%1").arg(level)), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(page, QString("code_edit_%1").arg(level)), typed);
    QTest::mouseClick(
        child<QPushButton>(page, QString("pb_store_code_%1").arg(level)), Qt::LeftButton);
    QCOMPARE(f.stack.count(), 1);
    // After any save, all three fields are empty and hidden, so no typed code stays on the page.
    for (int l = 2; l <= 4; ++l) {
        auto* field = child<QLineEdit>(page, QString("code_edit_%1").arg(l));
        QVERIFY(field->text().isEmpty());
        QVERIFY(!field->isVisible());
    }
}

// No code may appear in a log message or in any line edit's text: not during entry, after saving,
// after undo and redo, or after the panel's bytes are built.
void tst_PanelOptionsPage::accessCodesNeverShownNorLogged()
{
    // Created before the fixture so that messages logged while the page is built are collected
    // too.
    MessageCatcher catcher;
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QVERIFY(Gestures::activate(page));
    const QStringList codes = { "4711", "5822", "6933" };
    for (int level = 2; level <= 4; ++level) {
        QTest::mouseClick(
            child<QPushButton>(page, QString("pb_set_code_%1").arg(level)), Qt::LeftButton);
        auto* field = child<QLineEdit>(page, QString("code_edit_%1").arg(level));
        QTest::keyClicks(field, codes[level - 2]);
        // The field shows digits only while it is being edited.
        QCOMPARE(field->echoMode(), QLineEdit::PasswordEchoOnEdit);
        // Once the focus leaves the field, no digit shows.
        child<QWidget>(page, "txt_address")->setFocus();
        QTRY_VERIFY(!field->hasFocus());
        QVERIFY2(!field->displayText().contains(QRegularExpression("[0-9]")),
            qPrintable(field->displayText()));
        // Focus goes back before saving, as it would when the engineer returns to the field.
        field->setFocus();
        QTest::mouseClick(
            child<QPushButton>(page, QString("pb_store_code_%1").arg(level)), Qt::LeftButton);
    }
    QCOMPARE(thePanel()->getAccessLvl2(), 4711);
    QCOMPARE(thePanel()->getAccessLvl4(), 6933);
    f.stack.undo();
    f.stack.redo();
    // Building the panel's option bytes runs with the codes set, so anything it logs is checked
    // too.
    thePanel()->optionBytes();
    page->update_views();
    for (const QString& message : catcher.messages()) {
        for (const QString& code : codes)
            QVERIFY2(!message.contains(code), qPrintable(message));
    }
    // After update_views no line edit on the page may still hold any of the three codes.
    for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
        for (const QString& code : codes)
            QVERIFY2(!field->text().contains(code), qPrintable(field->objectName()));
    }
}

// Only the first row may save; each other row uses digits from other scripts, alone or mixed with
// ASCII digits.
void tst_PanelOptionsPage::accessCodesTakeOnlyAsciiDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saves");
    QTest::newRow("ASCII digits") << "4711" << true;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0664\u0667\u0661\u0661") << false;
    QTest::newRow("Devanagari digits") << QString::fromUtf8("\u096A\u096D\u0967\u0967") << false;
    QTest::newRow("fullwidth digits") << QString::fromUtf8("\uFF14\uFF17\uFF11\uFF11") << false;
    QTest::newRow("ASCII and Arabic-Indic") << QString::fromUtf8("47\u0661\u0661") << false;
}

// Save is offered only for a code the panel can take: four ASCII digits. Other scripts' digits,
// which the field's mask lets through, leave Save hidden and store nothing.
void tst_PanelOptionsPage::accessCodesTakeOnlyAsciiDigits()
{
    QFETCH(QString, typed);
    QFETCH(bool, saves);
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    QVERIFY(Gestures::activate(page));
    const int before = thePanel()->getAccessLvl2();
    QTest::mouseClick(child<QPushButton>(page, "pb_set_code_2"), Qt::LeftButton);
    auto* field = child<QLineEdit>(page, "code_edit_2");
    QTRY_VERIFY(field->hasFocus());
    // Each character goes out as a key event that carries only its text. Characters without a Qt
    // key code still reach the field this way.
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    auto* save = child<QPushButton>(page, "pb_store_code_2");
    // Save shows only for four ASCII digits, whatever the mask let in.
    QCOMPARE(save->isVisible(), saves);
    if (saves) {
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(thePanel()->getAccessLvl2(), 4711);
        QCOMPARE(f.stack.count(), 1);
    } else {
        // Return with Save hidden must neither store the code nor push a command.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(thePanel()->getAccessLvl2(), before);
        QCOMPARE(f.stack.count(), 0);
    }
}

// One row per picture type the logo dialog offers. The four common types must be among them, and
// every offered type must be one Qt's reader lists.
void tst_PanelOptionsPage::everyOfferedPictureFormatLoads_data()
{
    QTest::addColumn<QString>("mimeType");
    // What the dialog offers: of the types Qt's reader lists, each whose reader tells a picture's
    // size before decoding it (the size is checked first).
    const QStringList offered = Widget_Panel::logoMimeTypes();
    for (const char* common : { "image/png", "image/jpeg", "image/bmp", "image/gif" })
        QVERIFY2(offered.contains(common), common);
    QStringList listed;
    for (const QByteArray& mimeType : QImageReader::supportedMimeTypes())
        listed << QString::fromLatin1(mimeType);
    for (const QString& mimeType : offered)
        QVERIFY(listed.contains(mimeType));
    // The MIME type is the row tag, so a failing format is named in the output.
    for (const QString& mimeType : offered)
        QTest::newRow(qPrintable(mimeType)) << mimeType;
}

// One file of each picture type the logo dialog offers, made with the toolkit's own writer (a
// GIF, which it cannot write, from bytes): each becomes the logo without a message.
void tst_PanelOptionsPage::everyOfferedPictureFormatLoads()
{
    QFETCH(QString, mimeType);
    // Maps the MIME type to reader format names; the first one gives the file suffix.
    const QList<QByteArray> formats = QImageReader::imageFormatsForMimeType(mimeType.toLatin1());
    QVERIFY(!formats.isEmpty());
    const QString path = files.filePath("offered." + QString::fromLatin1(formats.first()));
    // A black bar across the middle of a white picture small enough for every format.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 12; y < 20; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    QByteArray written;
    // Tries each writer format for the type until one writes the file. Formats Qt cannot write are
    // skipped.
    for (const QByteArray& format : formats) {
        if (!QImageWriter::supportedImageFormats().contains(format))
            continue;
        QImageWriter writer(path, format);
        if (writer.write(picture))
            break;
    }
    // If no writer produced the file, only GIF has a fallback; any other type skips the row.
    if (!QFileInfo::exists(path)) {
        if (!formats.contains("gif"))
            QSKIP("no way to make a file of this type here");
        // 64 x 32 in two colours, one LZW-coded bar would be long: a 1 x 1 black GIF, scaled.
        const QByteArray gif = QByteArray::fromHex("474946383961010001008000000000"
                                                   "00ffffff2c00000000010001000002024401003b");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(gif);
    }

    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    page->show();
    // The fake dialog answers the next picture request with this path.
    f.dialogs.pictureAnswers = QStringList { path };
    QTest::mouseClick(child<QPushButton>(page, "pb_logo_open"), Qt::LeftButton);
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.join('\n')));
    // One folder entry means the dialog opened once and the picture was accepted on the first try.
    QCOMPARE(f.dialogs.folders.size(), 1);
    QCOMPARE(thePanel()->default_logo, quint8(0));
    const QImage logo = thePanel()->getLogo();
    // The logo has a fixed size of 128 x 32, whatever the size of the source picture.
    QCOMPARE(logo.size(), QSize(128, 32));
    QCOMPARE(logo.pixel(64, 16), Panel::logoLit);
    // The GIF is a single black pixel scaled to the whole logo, so it has no white row to check.
    if (!formats.contains("gif"))
        QCOMPARE(logo.pixel(64, 2), Panel::logoBackground);
    // Removed so the next row, which may use the same suffix, writes a fresh file.
    QFile::remove(path);
}

// Loading a picture sets the logo and clears the default choice. It records one unsaved mark but
// no undo entry, and offers the sorted type list with JPEG preselected.
void tst_PanelOptionsPage::logoLoads()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    page->show();
    f.dialogs.pictureAnswers = QStringList { picturePath };
    // Read before clicking, because this dialog may be the first of the whole run.
    const bool firstOfTheRun = AnsweringDialogs::dialogsInProgram == 0;
    QTest::mouseClick(child<QPushButton>(page, "pb_logo_open"), Qt::LeftButton);
    QCOMPARE(thePanel()->default_logo, quint8(0));
    QVERIFY(!child<QCheckBox>(page, "cb_use_default_logo")->isChecked());
    QCOMPARE(thePanel()->getLogo().size(), QSize(128, 32));
    QCOMPARE(thePanel()->getLogo().pixel(64, 16), Panel::logoLit); // the bar
    QCOMPARE(thePanel()->getLogo().pixel(64, 2), Panel::logoBackground);
    // The logo stays outside undo; the change counts as one unsaved mark instead.
    QCOMPARE(f.stack.count(), 0);
    QCOMPARE(f.unsavedMarks, 1);
    QCOMPARE(f.dialogs.mimeTypesOffered, Widget_Panel::logoMimeTypes());
    QCOMPARE(f.dialogs.preselected, QString("image/jpeg"));
    QVERIFY(std::is_sorted(f.dialogs.mimeTypesOffered.begin(), f.dialogs.mimeTypesOffered.end()));

    // The preview keeps one scene.
    auto* view = child<QGraphicsView>(page, "graphicsView_panel");
    // QPointer becomes null when the scene is deleted, which shows update_views replaced it.
    QPointer<QGraphicsScene> shown = view->scene();
    QVERIFY(shown);
    QCOMPARE(shown->items().size(), 1);
    page->update_views();
    // The old scene is gone and a new one is set, so the preview holds one scene at a time.
    QVERIFY(!shown);
    QVERIFY(view->scene());

    // Only the first dialog of the run is sent to the pictures folder (when another test opened
    // one first, both of these are later ones).
    f.dialogs.pictureAnswers = QStringList { QString() };
    QTest::mouseClick(child<QPushButton>(page, "pb_logo_open"), Qt::LeftButton);
    QCOMPARE(f.dialogs.folders.size(), 2);
    // The first entry names a folder only if this was the program's first dialog.
    QCOMPARE(!f.dialogs.folders[0].isEmpty(), firstOfTheRun);
    QVERIFY(f.dialogs.folders[1].isEmpty());
}

// Refuses a text file named .png and a header that claims 20000 x 20000. Each refusal gives a
// message and reopens the dialog; the logo, default choice, preview and unsaved marks all stay as
// they were.
void tst_PanelOptionsPage::badPicturesAreRefused()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    page->show();
    const QString notAPicture = files.filePath("notes.png");
    QFile text(notAPicture);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all\n");
    text.close();
    const QString huge = files.filePath("huge.png");
    QFile big(huge);
    QVERIFY(big.open(QIODevice::WriteOnly));
    // The claimed size is far beyond a 128 x 32 logo, and the file holds no real picture data.
    big.write(pngHeaderClaiming(20000, 20000));
    big.close();

    const QImage logoBefore = thePanel()->getLogo();
    auto* view = child<QGraphicsView>(page, "graphicsView_panel");
    QPointer<QGraphicsScene> previewBefore = view->scene();
    f.dialogs.pictureAnswers = QStringList { notAPicture, huge }; // then cancel
    QTest::mouseClick(child<QPushButton>(page, "pb_logo_open"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), 2);
    // Two refusals and the final cancel add up to three dialogs.
    QCOMPARE(f.dialogs.folders.size(), 3); // asked again after each refusal
    QVERIFY(f.dialogs.messages[0].startsWith(
        "Cannot load " + QDir::toNativeSeparators(notAPicture) + ": "));
    QVERIFY(
        f.dialogs.messages[1].startsWith("Cannot load " + QDir::toNativeSeparators(huge) + ": "));
    // The second message includes the claimed size.
    QVERIFY2(f.dialogs.messages[1].contains("20000"), qPrintable(f.dialogs.messages[1]));
    QCOMPARE(thePanel()->getLogo(), logoBefore);
    // A fresh panel uses the default logo, and the refusals leave that unchanged.
    QCOMPARE(thePanel()->default_logo, quint8(1));
    QCOMPARE(view->scene(), previewBefore.data());
    QCOMPARE(f.unsavedMarks, 0);
}

// Counts unsaved marks through one change after another: loading gives 1, checking default gives
// 2, unchecking gives 3 and resetting gives 4. A second reset with nothing to change adds none,
// and no step uses the undo stack.
void tst_PanelOptionsPage::resetLogoAndDefaultChoice()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    page->show();
    // loadFile loads without the dialog and returns whether it succeeded.
    QVERIFY(page->loadFile(picturePath));
    QCOMPARE(f.unsavedMarks, 1);
    auto* useDefault = child<QCheckBox>(page, "cb_use_default_logo");
    click(useDefault);
    QCOMPARE(thePanel()->default_logo, quint8(1));
    QCOMPARE(f.unsavedMarks, 2);
    click(useDefault);
    QCOMPARE(thePanel()->default_logo, quint8(0));
    // Resetting clears the logo, turns the default choice back on and empties the preview.
    QTest::mouseClick(child<QPushButton>(page, "pb_logo_default"), Qt::LeftButton);
    QVERIFY(thePanel()->getLogo().isNull());
    QCOMPARE(thePanel()->default_logo, quint8(1));
    QVERIFY(useDefault->isChecked());
    QVERIFY(child<QGraphicsView>(page, "graphicsView_panel")->scene()->items().isEmpty());
    QCOMPARE(f.unsavedMarks, 4);
    // Again: nothing left to reset.
    QTest::mouseClick(child<QPushButton>(page, "pb_logo_default"), Qt::LeftButton);
    QCOMPARE(f.unsavedMarks, 4);
    QCOMPARE(f.stack.count(), 0);
}

// The preview shows the logo as the panel lights it: each logo pixel a block of lit or dark at
// twice the size, none of the in-between shades smoothing would add.
void tst_PanelOptionsPage::logoPreviewShowsWhatThePanelLights()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    // A fixed size keeps the saved screenshot the same from run to run.
    page->resize(1188, 741);
    QVERIFY(Gestures::activate(page));
    // Diagonal strokes and a checker pattern: edges in every direction.
    QImage picture(128, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 128; ++x) {
        // x % 32 walks the rows diagonally and restarts every 32 columns: column 40 is black at
        // row 8.
        picture.setPixel(x, x % 32, qRgb(0, 0, 0));
        // Row 16 alternates in pairs: columns 0 and 1 white, 2 and 3 black, and so on.
        picture.setPixel(x, 16, (x / 2) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    const QString path = files.filePath("strokes.png");
    QVERIFY(picture.save(path));
    QVERIFY(page->loadFile(path));

    auto* view = child<QGraphicsView>(page, "graphicsView_panel");
    const QList<QGraphicsItem*> items = view->scene()->items();
    QCOMPARE(items.size(), 1);
    // The single scene item is read back as an image in the same format as the logo for
    // comparison.
    const QImage shown = static_cast<QGraphicsPixmapItem*>(items.first())
                             ->pixmap()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage logo = thePanel()->getLogo().convertToFormat(QImage::Format_RGB32);
    // The preview is exactly twice the logo in each direction: 256 x 64.
    QCOMPARE(shown.size(), logo.size() * 2);
    // Every preview pixel equals the logo pixel at half its coordinates. Preview pixel (5, 7) must
    // equal logo pixel (2, 3), so no blended shade may appear.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            QCOMPARE(shown.pixel(x, y), logo.pixel(x / 2, y / 2));
    }
    // The preview is kept as an image named for the test.
    QVERIFY(!Gestures::saveScreenshot(view, "panel_logo_preview").isEmpty());
}

// Shows the page with a logo loaded and the level 3 code entry open. Two digits are typed, so Save
// is still hidden in the image.
void tst_PanelOptionsPage::screenshot()
{
    PanelPageFixture f(System_Apollo);
    Widget_Panel* page = f.options();
    page->resize(1188, 741);
    QVERIFY(Gestures::activate(page));
    QVERIFY(page->loadFile(picturePath));
    QTest::mouseClick(child<QPushButton>(page, "pb_set_code_3"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(page, "code_edit_3"), "12");
    QVERIFY(!Gestures::saveScreenshot(page, "panel_options_page").isEmpty());
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(tst_PanelOptionsPage)
#include "tst_paneloptionspage.moc"
