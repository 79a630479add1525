// What the engineer's keyboard, clipboard and mouse wheel put into the settings: every text field
// that goes to the panel (property column, panel options page, network page) holds printable
// Latin-1 within its length, whether typed or pasted; a stored text longer than its field (an
// older project file) shows whole and is not touched by focus alone; and a wheel turn over an
// editor without the focus scrolls past it instead of changing a setting.
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "panelui/widget_navigation.h"
#include "tests/app/wiredwindow.h"
#include "tests/common/loopgridcell.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

#include "ui_mainspace.h"

namespace {

constexpr int DeviceLoop = 0;
constexpr int DeviceAddress = 40;

// One text field: how it is brought on screen and where its text is stored.
struct TextField {
    const char* tag;
    const char* name;
    std::function<void(MainSpace*)> show; // shows the field loaded from the model
    std::function<QString()> stored;
    std::function<void(const QString&)> store; // as a project file read stores it
};

// The device selected in loop 1's grid, as a click there selects it.
void showDevice(MainSpace* window)
{
    window->screen_change(0);
    QTableView* grid = window->form()->tbl_loop1;
    QItemSelectionModel* selection = grid->selectionModel();
    selection->clearSelection();
    selection->select(
        loopGridCell(grid->model(), DeviceAddress), QItemSelectionModel::Select);
    sharedSelectionModel = selection;
    window->UI_updateViews(0, QStringLiteral("1"), nullptr, DeviceLoop, DeviceAddress, 1);
}

void showPage(MainSpace* window, int tab)
{
    window->findChild<Widget_navigation*>("wig_navigation")->set_index(tab);
    thePanel()->emitUpdatePanelWidgets();
}

const QList<TextField>& textFields()
{
    static const QList<TextField> fields = {
        { "device name", "txt_info_deviceName", showDevice,
            [] { return deviceAt(DeviceLoop, DeviceAddress)->getName(); },
            [](const QString& t) { deviceAt(DeviceLoop, DeviceAddress)->setName(t); } },
        // The zone and group panels edit the row last clicked in their lists, the first before
        // any click.
        { "zone name", "txt_info_zoneName", [](MainSpace* w) { w->showZoneInfoViews(0); },
            [] { return zoneAt(0)->getName(); }, [](const QString& t) { zoneAt(0)->setName(t); } },
        { "group name", "txt_info_grpName", [](MainSpace* w) { w->showGroupInfoViews(0); },
            [] { return groupAt(0)->getName(); },
            [](const QString& t) { groupAt(0)->setName(t); } },
        { "panel name", "txt_name", [](MainSpace* w) { showPage(w, 8); },
            [] { return thePanel()->getPanelName(0); },
            [](const QString& t) { thePanel()->setPanelName(0, t); } },
        { "company", "txt_company_name", [](MainSpace* w) { showPage(w, 8); },
            [] { return thePanel()->getCompany(); },
            [](const QString& t) { thePanel()->setCompany(t); } },
        { "system name", "txt_sys_name", [](MainSpace* w) { showPage(w, 8); },
            [] { return thePanel()->getSystemName(); },
            [](const QString& t) { thePanel()->setSystemName(t); } },
        { "address", "txt_address", [](MainSpace* w) { showPage(w, 8); },
            [] { return thePanel()->getAddress(); },
            [](const QString& t) { thePanel()->setAddress(t); } },
        { "repeater 1 name", "Le_pnl_name_9", [](MainSpace* w) { showPage(w, 9); },
            [] { return thePanel()->getPanelName(8); },
            [](const QString& t) { thePanel()->setPanelName(8, t); } },
    };
    return fields;
}

enum class Input { Typed, Pasted };

// Each character as a key press carrying it, as a keyboard layout of any script delivers it.
void typeText(QWidget* field, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A wheel turn as the window system delivers it (spontaneous), over the middle of widget.
void turnWheel(QWidget* widget, int delta)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(widget, &wheel);
}

// The value an editor shows, whatever its kind.
QVariant shownValue(QWidget* editor)
{
    if (auto* box = qobject_cast<QComboBox*>(editor))
        return box->currentIndex();
    if (auto* time = qobject_cast<QDateTimeEdit*>(editor))
        return time->dateTime();
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        return spin->value();
    return QVariant();
}

} // namespace

class TestSettingsInput : public QObject, private WindowUnderTest
{
    Q_OBJECT

    QLineEdit* bringUp(const TextField& field)
    {
        field.show(window);
        auto* edit = window->findChild<QLineEdit*>(field.name);
        if (!edit || !edit->isVisible())
            return nullptr;
        return edit;
    }

    bool focus(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([widget] { return widget->hasFocus(); }, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openWindow(Shown::Active));
    }

    void init()
    {
        // An editor left with the focus ends its edit now, not in the middle of the next case.
        QVERIFY(focus(window));
        undoStack->clear();
        window->createConfiguration();
        MainSpace::setup_System_type(System_Argus);
        emit window->updateDevicesInTreeView();
        Device* device = deviceAt(DeviceLoop, DeviceAddress);
        device->setTypeCode(1, 0, 0, 0);
        device->setDefaultName();
        window->screen_change(0);
    }

    void cleanupTestCase()
    {
        undoStack->clear();
        wired.reset();
        MainSpace::setup_System_type(System_Apollo);
    }

    void textFieldsHoldWhatThePanelCarries_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("kept");
        const QString longText = QString("Riverside Industrial Estate, Unit 14");
        const struct {
            const char* tag;
            Input input;
            QString entered;
            QString kept;
        } inputs[] = {
            { "typed past the length", Input::Typed, QString(35, 'x'), QString(30, 'x') },
            { "typed outside Latin-1", Input::Typed, QString::fromUtf8("Stair \u03a9 2"),
                "Stair  2" },
            { "typed Latin-1 accents", Input::Typed, QString::fromUtf8("Zürich Süd"),
                QString::fromUtf8("Zürich Süd") },
            { "pasted tab and line breaks", Input::Pasted, "North\tGate\r\nWest",
                "North Gate  West" },
            { "pasted outside Latin-1", Input::Pasted,
                QString::fromUtf8("Plant \u2192 Room \U0001F525"), "Plant  Room " },
            { "pasted past the length", Input::Pasted, longText, longText.left(30) },
        };
        for (int f = 0; f < textFields().size(); ++f) {
            for (const auto& in : inputs) {
                QTest::addRow("%s, %s", textFields()[f].tag, in.tag)
                    << f << int(in.input) << in.entered << in.kept;
            }
        }
    }

    // Entered over the whole text and ended with Return: the field shows, and the model stores,
    // only what the panel can carry, as one undo step.
    void textFieldsHoldWhatThePanelCarries()
    {
        QFETCH(int, field);
        QFETCH(int, input);
        QFETCH(QString, entered);
        QFETCH(QString, kept);
        const TextField& f = textFields()[field];
        QLineEdit* edit = bringUp(f);
        QVERIFY(edit);
        QVERIFY(focus(edit));
        edit->selectAll();
        if (Input(input) == Input::Typed) {
            typeText(edit, entered);
        } else {
            QGuiApplication::clipboard()->setText(entered);
            if (QGuiApplication::clipboard()->text() != entered)
                QSKIP("no clipboard on this platform");
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(edit->text(), kept);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(f.stored(), kept, 10000);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(edit->text(), kept);
    }

    void storedTextsShowWhole_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("stored");
        // Earlier wizards let the address run on; older files may hold any character.
        const QString longText = QString("Riverside Industrial Estate, Unit 14");
        for (int f = 0; f < textFields().size(); ++f) {
            QTest::addRow("%s, 36 characters", textFields()[f].tag) << f << longText;
            QTest::addRow("%s, tab and Greek", textFields()[f].tag)
                << f << QString::fromUtf8("Gate\t\u03a9");
        }
    }

    // A text from a project file shows as stored; clicking into the field and out again stores
    // nothing and records nothing.
    void storedTextsShowWhole()
    {
        QFETCH(int, field);
        QFETCH(QString, stored);
        const TextField& f = textFields()[field];
        f.store(stored);
        QLineEdit* edit = bringUp(f);
        QVERIFY(edit);
        QCOMPARE(edit->text(), stored);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(10, edit->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 10000);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY_WITH_TIMEOUT(!edit->hasFocus(), 10000);
        QCOMPARE(f.stored(), stored);
        QCOMPARE(undoStack->count(), 0);
        QCOMPARE(edit->text(), stored);
        if (edit->objectName() == "txt_address" && stored.size() > 30) {
            QWidget* page = window->findChild<QWidget*>("configuration_panelSettings");
            QVERIFY(page->grab().save(WiredWindow::screenshotPath("panel_long_address")));
        }
    }

    void wheelTurnsOnlyFocusedEditors_data()
    {
        QTest::addColumn<int>("tab"); // the page's navigation tab, -1 for the group panel
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("undoable"); // a change makes an undo step
        const QString options = "configuration_panelSettings";
        const QString argus = "configurations_sounderProfiles";
        const QString apollo = "configurations_sounderProfilesApollo";
        const QString column = "selector_info";
        QTest::newRow("panel options, loops") << 8 << options << "cmb_loopNo" << true;
        QTest::newRow("panel options, dependency timer")
            << 8 << options << "cmb_typeAconfirmTime" << true;
        QTest::newRow("panel options, day start") << 8 << options << "dateTime_dayStart" << true;
        QTest::newRow("Argus profile, evacuate tone") << 6 << argus << "cmb_evac" << true;
        QTest::newRow("Apollo profile, tone pair") << 7 << apollo << "cmb_sounder_tone" << false;
        QTest::newRow("Apollo profile, alarm tone") << 7 << apollo << "cmb_alarm" << true;
        QTest::newRow("group panel, count") << -1 << column << "txt_info_grpCount" << true;
        QTest::newRow("group panel, mode") << -1 << column << "cmb_info_grpMode" << true;
    }

    // A wheel turn over an editor without the focus changes nothing and makes no undo step; once
    // the editor has the focus the wheel works on it.
    void wheelTurnsOnlyFocusedEditors()
    {
        QFETCH(int, tab);
        QFETCH(QString, page);
        QFETCH(QString, editor);
        QFETCH(bool, undoable);
        if (tab == 7 || tab == 6)
            MainSpace::setup_System_type(tab == 7 ? System_Apollo : System_Argus);
        auto* navigation = window->findChild<Widget_navigation*>("wig_navigation");
        if (tab >= 0) {
            navigation->set_index(tab);
        } else {
            navigation->set_index(5); // the groups tab, whose property column shows the group
            window->showGroupInfoViews(0);
        }
        // The pages loaded from this configuration, as after a project file is read.
        sounderProfileAt(0)->emitUpdateProfileWidgets();
        thePanel()->emitUpdatePanelWidgets();
        auto* widget = window->findChild<QWidget*>(page)->findChild<QWidget*>(editor);
        QVERIFY(widget);
        QTRY_VERIFY_WITH_TIMEOUT(widget->isVisible(), 10000);
        // The focus on the window, away from every editor.
        QVERIFY(focus(window));
        const QVariant before = shownValue(widget);
        const int apolloTone = thePanel()->getApolloTone();

        for (int delta : { -120, -120, 120 })
            turnWheel(widget, delta);
        QCOMPARE(shownValue(widget), before);
        QVERIFY(!widget->hasFocus());
        QCOMPARE(undoStack->count(), 0);
        QCOMPARE(thePanel()->getApolloTone(), apolloTone);

        QVERIFY(focus(widget));
        turnWheel(widget, -120);
        if (shownValue(widget) == before) // at the end of its range
            turnWheel(widget, 120);
        QVERIFY(shownValue(widget) != before);
        if (undoable) {
            window->setFocus(Qt::OtherFocusReason); // an editor commits when it is left
            QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, 10000);
        } else {
            QVERIFY(thePanel()->getApolloTone() != apolloTone);
        }
    }
};

QTEST_MAIN(TestSettingsInput)
#include "tst_settingsinput.moc"
