// An engineer's day with the real program, started as main() starts it (catalogues, splash, window
// shown maximised) in a program folder of its own, on a real X display so that real drags work.
// Everything goes through the window's widgets, menus, keys and drags; message boxes and file
// dialogs are answered where they appear, as the active modal widget. Each step checks what it
// did before the next one starts, and logs its time. The screenshots of the pages land beside
// the test program.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "app/messageboxdialogs.h"
#include "app/programstart.h"
#include "commands/command.h"
#include "commands/windowglobals.h"
#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "history/historydatabase.h"
#include "history/widget_eventhistory.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/startupwizardclass.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/modalwidgetanswer.h"
#include "tests/app/windowclicks.h"
#include "tests/common/ledblock.h"
#include "tests/common/loopgridcell.h"
#include "tests/common/messagecatcher.h"
#include "tests/link/simlinktest.h"
#include "tests/panelui/mimicprobe.h"
#include "tests/projectfile/fullconfiguration.h"
#include "tools/panelsim/panelsimserver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <QWizard>
#include <QtTest>

#include <functional>
#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int Bound = 60000; // ms: the longest any one wait may take on a loaded machine

// Navigation tabs.
constexpr int Loop1Tab = 0;
constexpr int Loop2Tab = 1;
constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
constexpr int ApolloProfilesTab = 7;
constexpr int PanelTab = 8;
constexpr int NetworkTab = 9;
constexpr int TransferTab = 10;
constexpr int MimicTab = 11;

// The program's own dialogs, but for the quit: the test goes on after File/Exit.
class WalkDialogs : public MessageBoxDialogs
{
public:
    void quit() override { ++quits; }
    int quits = 0;
};

QString screenshotPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/walkthrough_") + name
        + QStringLiteral(".png");
}

using ModalAnswer = ModalWidgetAnswer;

// A real drag with the left button: pressed on from in source, moved past the drag distance
// until the toolkit's drag loop runs, then, from inside that loop, moved over target and let go
// at to. True once the button was let go over the target.
bool dragAndDrop(QWidget* source, const QPoint& from, QWidget* target, const QPoint& to)
{
    QWindow* sourceWindow = source->window()->windowHandle();
    QWindow* targetWindow = target->window()->windowHandle();
    const QPoint start = source->mapTo(source->window(), from);
    const QPoint end = target->mapTo(target->window(), to);
    bool released = false;
    int moves = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (source->window()->findChildren<QDrag*>().isEmpty())
            return;
        if (moves < 3) {
            QTest::mouseMove(targetWindow, end + QPoint(2 - moves, 0));
            ++moves;
            return;
        }
        poll.stop();
        QTest::mouseRelease(targetWindow, Qt::LeftButton, {}, end);
        released = true;
    });
    poll.start();
    QTest::mousePress(sourceWindow, Qt::LeftButton, {}, start);
    const int step = QApplication::startDragDistance() + 4;
    for (int i = 1; i <= 4 && !released; ++i)
        QTest::mouseMove(sourceWindow, start + QPoint(i * step / 2, i * step / 2));
    QElapsedTimer since;
    since.start();
    while (!released && since.elapsed() < Bound)
        QTest::qWait(20);
    if (!released)
        QTest::mouseRelease(sourceWindow, Qt::LeftButton, {}, start);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return released;
}

// Opens a menu of the menu bar with a click and clicks one of its actions.
bool chooseFromMenu(QMainWindow* window, QMenu* menu, QAction* action)
{
    QMenuBar* bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, Bound))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

Device* deviceOf(int loop, int address) { return deviceAt(unsigned(loop), unsigned(address)); }

// What differs between a configuration and the live one after a project file went between
// them, but for what the file does not keep: an empty address keeps none of the settings left
// over from the device deleted there (it reads back as a fresh address), and a clock never set
// (-1) is written as 0.
QStringList fileDifferences(const ConfigurationCopy& before)
{
    static const QRegularExpression devicePrefix(QStringLiteral("^device (\\d+)/(\\d+) "));
    QStringList kept;
    for (const QString& line : before.differencesFromLive()) {
        const QRegularExpressionMatch m = devicePrefix.match(line);
        if (m.hasMatch()) {
            const int loop = m.captured(1).toInt();
            const int address = m.captured(2).toInt();
            const Device* earlier = before.devices.at(size_t(loop * 240 + address)).get();
            if (earlier->isEmpty() && deviceOf(loop, address)->isEmpty())
                continue;
        }
        if (line == QLatin1String("panel getClock: -1 != 0"))
            continue;
        kept << line;
    }
    return kept;
}

// What differs between a configuration written to the panel and the one read back from it, but
// for what the link does not carry as the configuration holds it: the volumes of an Apollo
// profile, which travel as 1; the logo picture, which the panel keeps as its 512 bytes, so that a
// configuration without a picture reads back as one drawn all in the background colour; and the
// panel's identity words, which come with its identity reply whenever the link asks for it, not
// with a transfer.
QStringList readDifferences(const ConfigurationCopy& before)
{
    static const QRegularExpression apolloVolume(QStringLiteral("^profile \\d+ output \\d+ volume: "));
    QStringList kept;
    for (const QString& line : fileDifferences(before)) {
        if ((MainSpace::get_System_type() == System_Apollo && apolloVolume.match(line).hasMatch())
            || line.startsWith(QLatin1String("logo: ")) || line.startsWith(QLatin1String("UID")))
            continue;
        kept << line;
    }
    return kept;
}

// The rows the history database holds for the panel the configuration identifies.
int storedHistoryRows()
{
    HistoryDatabase* history = HistoryDatabase::instance();
    QSqlQuery rows = history->eventsQuery(history->panelId());
    int count = 0;
    while (rows.next())
        ++count;
    return count;
}

// A picture the panel shows: a frame and a bar, every other column of the bar lit.
QByteArray panelPicture()
{
    QByteArray bytes(LcdBitmap::ByteCount, '\0');
    for (int y = 0; y < LcdBitmap::Height; ++y) {
        for (int x = 0; x < LcdBitmap::Width; ++x) {
            const bool frame
                = x == 0 || y == 0 || x == LcdBitmap::Width - 1 || y == LcdBitmap::Height - 1;
            const bool bar = y >= 20 && y < 40 && x >= 20 && x < 200 && x % 2 == 0;
            if (frame || bar) {
                const int at = y * LcdBitmap::BytesPerRow + x / 8;
                bytes[at] = char(quint8(bytes.at(at)) | (1u << (x % 8)));
            }
        }
    }
    return bytes;
}

// The wizard's answers, the same both times.
const QString SystemName = QStringLiteral("Harbour House");
const QString Company = QStringLiteral("Acme Fire Ltd");
const QString Address = QStringLiteral("1 Quay Street");

} // namespace

class TestWalkthrough : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    WalkDialogs dialogs;
    std::unique_ptr<ProgramStart> program;
    std::unique_ptr<ConfigurationCopy> saved;
    QString projectPath;
    MessageCatcher messages;
    QElapsedTimer stepTime;
    PanelSimServer panel; // the simulated Apollo panel at the other end of a pseudo-terminal
    std::unique_ptr<LinkWatch> link; // what the link the window opened does
    QString panelPath;
    QString readPathUsed;
    // The steps are one sequence: each goes on from what the one before left (the window, the
    // configuration, the connection). The last step that ran to its end, and whether the
    // current one may run.
    int stepsDone = 0;
    bool stepRuns = false;

    // The number in a step's name ("step7_connect": 7); 0 for anything else.
    static int stepNumber(const char* function)
    {
        const QString name = QString::fromLatin1(function);
        if (!name.startsWith(QLatin1String("step")))
            return 0;
        return name.mid(4, name.indexOf(QLatin1Char('_')) - 4).toInt();
    }

    MainSpace* window() const { return program->window(); }
    Ui::MainSpace* ui() const { return program->window()->form(); }
    Widget_navigation* bar() const { return window()->findChild<Widget_navigation*>(); }

    void start()
    {
        program = std::make_unique<ProgramStart>(&dialogs);
        QVERIFY(QTest::qWaitForWindowExposed(window(), Bound));
        // No window manager runs on the test display: the window takes the focus itself.
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window(), Bound));
    }

    // A click on a tab of the navigation bar.
    void clickTab(int tab)
    {
        Table_navigation* view = bar()->view();
        const QModelIndex index = view->model()->index(0, tab);
        QVERIFY(!view->isColumnHidden(tab));
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    void showTab(int tab)
    {
        clickTab(tab);
        QTRY_COMPARE_WITH_TIMEOUT(bar()->get_index(), tab, Bound);
    }

    void shoot(const QString& name, QWidget* widget = nullptr)
    {
        QVERIFY((widget ? widget : window())->grab().save(screenshotPath(name)));
    }

    QPoint gridCell(int address) const
    {
        const QModelIndex index = loopGridCell(ui()->tbl_loop1->model(), address);
        ui()->tbl_loop1->scrollTo(index);
        return ui()->tbl_loop1->visualRect(index).center();
    }

    QPoint paletteRow(const QString& part) const
    {
        QAbstractItemModel* model = ui()->treeView_devices->model();
        const QModelIndex found
            = model
                  ->match(model->index(0, 0), Qt::DisplayRole, part + QLatin1Char(' '), 1,
                      Qt::MatchStartsWith | Qt::MatchRecursive)
                  .value(0);
        if (!found.isValid())
            return QPoint(-1, -1);
        QTreeView* palette = ui()->treeView_devices;
        palette->scrollTo(found);
        // The row may be wider than the palette: its middle in view.
        return palette->visualRect(found).intersected(palette->viewport()->rect()).center();
    }

    void clickCell(int address)
    {
        QTest::mouseClick(ui()->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(address));
    }

    void setStamp(bool on)
    {
        if (ui()->btn_stamp->isChecked() != on)
            QTest::mouseClick(ui()->btn_stamp, Qt::LeftButton);
        QCOMPARE(ui()->btn_stamp->isChecked(), on);
    }

    // The stamp takes the palette row pressed last; a press on the palette starts a drag, which
    // ends on the palette itself and places nothing.
    void pickFromPalette(const QString& part)
    {
        const QPoint at = paletteRow(part);
        QVERIFY2(at.x() >= 0, qPrintable(part));
        QWidget* tree = ui()->treeView_devices->viewport();
        QVERIFY(dragAndDrop(tree, at, tree, at));
    }

    void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // File/New through the wizard: Apollo, two loops, the system's texts.
    void newThroughWizard()
    {
        QVERIFY(chooseFromMenu(window(), ui()->menuFile, ui()->actionNew));
        QTRY_VERIFY_WITH_TIMEOUT(window()->wizard(), Bound);
        QPointer<StartupWizardClass> wizard = window()->wizard();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.data(), Bound));
        QCOMPARE(wizard->currentId(), StartupWizardClass::introPageId);
        auto* apollo = buttonNamed<QRadioButton>(wizard->currentPage(), QStringLiteral("A&pollo"));
        if (!apollo)
            apollo = buttonNamed<QRadioButton>(wizard->currentPage(), QStringLiteral("&Apollo"));
        QVERIFY(apollo);
        clickMark(apollo);
        auto* twoLoops
            = buttonNamed<QRadioButton>(wizard->currentPage(), QStringLiteral("2 Loops"));
        QVERIFY(twoLoops);
        clickMark(twoLoops);
        QVERIFY(apollo->isChecked() && twoLoops->isChecked());
        shoot(QStringLiteral("wizard"), wizard);
        while (wizard->currentId() != StartupWizardClass::systemInfomationPageId) {
            const int before = wizard->currentId();
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QVERIFY(wizard->currentId() != before);
        }
        const QList<QLineEdit*> edits = wizard->currentPage()->findChildren<QLineEdit*>();
        QCOMPARE(edits.size(), 3);
        const QStringList texts { SystemName, Company, Address };
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(edits[i], Qt::LeftButton);
            QTest::keyClicks(edits[i], texts[i]);
        }
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QCOMPARE(wizard->currentId(), StartupWizardClass::conclusionPageId);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!wizard, Bound);
    }

    void checkWizardAnswers()
    {
        QCOMPARE(MainSpace::get_System_type(), System_Apollo);
        QCOMPARE(currentComponentCatalogue(), apolloComponentCatalogue());
        QCOMPARE(thePanel()->getSystemName(), SystemName);
        QCOMPARE(thePanel()->getCompany(), Company);
        QCOMPARE(thePanel()->getAddress(), Address);
        // Two loop tabs, the Apollo profile page and not the Argus one.
        Table_navigation* view = bar()->view();
        QVERIFY(!view->isColumnHidden(Loop1Tab) && !view->isColumnHidden(Loop2Tab));
        QVERIFY(view->isColumnHidden(2) && view->isColumnHidden(3));
        QVERIFY(view->isColumnHidden(6) && !view->isColumnHidden(ApolloProfilesTab));
        QVERIFY(ui()->actionApollo->isChecked());
        // The panel page shows the texts.
        showTab(PanelTab);
        auto* name = window()->findChild<QLineEdit*>(QStringLiteral("txt_sys_name"));
        auto* company = window()->findChild<QLineEdit*>(QStringLiteral("txt_company_name"));
        auto* address = window()->findChild<QLineEdit*>(QStringLiteral("txt_address"));
        QVERIFY(name && company && address);
        QCOMPARE(name->text(), SystemName);
        QCOMPARE(company->text(), Company);
        QCOMPARE(address->text(), Address);
        showTab(Loop1Tab);
    }

    // A combo box opened with a click and an entry of its list clicked.
    void chooseInCombo(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), Bound);
        // The list ignores a release right after it opened (it takes it for the end of the
        // opening click): the entry is chosen with the keys.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), Bound);
        QCOMPARE(box->currentIndex(), index);
    }

    // A full transfer from the transfer page, its question answered Yes.
    void transferAll(bool write)
    {
        showTab(TransferTab);
        auto* button = ui()->wig_panelCommands->findChild<QPushButton*>(
            write ? QStringLiteral("btn_write") : QStringLiteral("btn_read"));
        QVERIFY(button && button->isEnabled());
        ModalAnswer question("QMessageBox", [](QWidget* box) {
            QAbstractButton* yes = static_cast<QMessageBox*>(box)->button(QMessageBox::Yes);
            if (yes)
                QTest::mouseClick(yes, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(question.answered(), Bound);
        auto* bar = ui()->wig_panelCommands->findChild<QProgressBar*>(
            write ? QStringLiteral("pBar_download") : QStringLiteral("pBar_upload"));
        auto* done = ui()->wig_panelCommands->findChild<QLabel*>(
            write ? QStringLiteral("lbl_writeComplete") : QStringLiteral("lbl_readComplete"));
        QVERIFY(bar && done);
        QVERIFY2(link->waitFor([bar, done] { return bar->value() == 100 && done->isVisible(); },
                     10 * Bound, QStringLiteral("the transfer's end")),
            qPrintable(link->failure()));
        QCOMPARE(done->text(), QStringLiteral("Done"));
    }

    void logStep(const char* name)
    {
        qInfo("walkthrough step %s: %lld ms", name, stepTime.restart());
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the walkthrough needs an X display: xvfb-run is missing");
        QVERIFY(folder.isValid());
        for (const char* name : { "ArgusComponents.db", "ApolloComponents.db" })
            QVERIFY(QFile::copy(QStringLiteral(PANELCONFIG_BUILD_DIR "/") + QLatin1String(name),
                folder.filePath(QLatin1String(name))));
        AppFolders::setProgramFolder(folder.path());
        panelPath = panel.start();
        QVERIFY2(!panelPath.isEmpty(), qPrintable(panel.errorString()));
        qputenv("PANELCONFIG_PORTS", panelPath.toLocal8Bit());
        projectPath = folder.filePath(QStringLiteral("harbour.vesk"));
        stepTime.start();
    }

    void cleanupTestCase()
    {
        program.reset();
        panel.stop();
        qunsetenv("PANELCONFIG_PORTS");
        AppFolders::setProgramFolder(QString());
        QStringList bad = messages.crossThreadWarnings();
        for (const QString& m : messages.warnings()) {
            if (m.contains(QLatin1String("QObject::connect"))
                || m.contains(QLatin1String("connectSlotsByName"))
                || m.contains(QLatin1String("QObject: Cannot create children"))
                || m.contains(QLatin1String("different thread")))
                bad << m;
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    // A step run out of its order (alone, or after one that failed) has nothing to go on from.
    void init()
    {
        const int step = stepNumber(QTest::currentTestFunction());
        stepRuns = step == stepsDone + 1;
        if (!stepRuns)
            QSKIP(qPrintable(QStringLiteral("the walkthrough's steps run in their order: step %1 "
                                            "goes on from step %2, which has not run to its end")
                                 .arg(step)
                                 .arg(step - 1)));
    }

    void cleanup()
    {
        // A step that failed says, beside its failure, what the link did.
        if (QTest::currentTestFailed() && link)
            QWARN(qPrintable(QStringLiteral("what the link did: %1").arg(link->report())));
        if (stepRuns && !QTest::currentTestFailed())
            stepsDone = stepNumber(QTest::currentTestFunction());
    }

    void step1_start()
    {
        start();
        QCOMPARE(window()->windowTitle(), QStringLiteral("Addressable Configuration Panel 1.119"));
        QVERIFY(window()->isMaximized());
        QCOMPARE(ui()->selector_Screen->currentIndex(), 0);
        QCOMPARE(bar()->get_index(), Loop1Tab);
        QCOMPARE(currentLoop, 0);
        QVERIFY(ui()->tbl_loop1->isVisible());
        QVERIFY(!ui()->btn_upload->isEnabled());
        QVERIFY(!ui()->btn_download->isEnabled());
        QVERIFY(!window()->hasUnsavedChanges());
        logStep("1 start");
    }

    void step2_newThroughWizard()
    {
        newThroughWizard();
        checkWizardAnswers();
        QCOMPARE(undoStack->count(), 0);
        logStep("2 new through the wizard");
    }

    void step3_devicesOnTwoLoops()
    {
        showTab(Loop1Tab);
        QCOMPARE(currentLoop, 0);
        // A real drag from the palette onto address 1 of loop 1.
        setStamp(false);
        const QPoint detector = paletteRow(QStringLiteral("XO-160"));
        QVERIFY(detector.x() >= 0);
        QVERIFY(dragAndDrop(ui()->treeView_devices->viewport(), detector,
            ui()->tbl_loop1->viewport(), gridCell(1)));
        QTRY_COMPARE_WITH_TIMEOUT(deviceOf(0, 1)->getPart(), QStringLiteral("XO-160"), Bound);
        QCOMPARE(undoStack->count(), 1);
        shoot(QStringLiteral("loop_grid"));

        // Stamp mode: two more detectors, and a four-way unit that takes three further addresses.
        setStamp(true);
        clickCell(2);
        clickCell(3);
        QCOMPARE(deviceOf(0, 2)->getPart(), QStringLiteral("XO-160"));
        QCOMPARE(deviceOf(0, 3)->getPart(), QStringLiteral("XO-160"));
        pickFromPalette(QStringLiteral("XU-069"));
        setStamp(true);
        clickCell(10);
        QCOMPARE(deviceOf(0, 10)->getPart(), QStringLiteral("XU-069"));
        QCOMPARE(deviceOf(0, 13)->getPart(), QStringLiteral("XU-069/4"));
        QVERIFY(deviceOf(0, 14)->isEmpty());
        QCOMPARE(undoStack->count(), 4);
        setStamp(false);

        // Copy address 2, paste it on 5, delete 3.
        clickCell(2);
        ui()->tbl_loop1->setFocus();
        QTest::keyClick(ui()->tbl_loop1, Qt::Key_C, Qt::ControlModifier);
        clickCell(5);
        QTest::keyClick(ui()->tbl_loop1, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(deviceOf(0, 5)->getPart(), QStringLiteral("XO-160"), Bound);
        clickCell(3);
        QTest::keyClick(ui()->tbl_loop1, Qt::Key_Delete);
        QVERIFY(deviceOf(0, 3)->isEmpty());
        const int afterDelete = undoStack->count();

        // Undo brings the deleted detector back, redo takes it away again.
        QTest::keySequence(ui()->tbl_loop1, stackUndoAction->shortcuts().value(0));
        QCOMPARE(deviceOf(0, 3)->getPart(), QStringLiteral("XO-160"));
        QCOMPARE(undoStack->index(), afterDelete - 1);
        QTest::keySequence(ui()->tbl_loop1, stackRedoAction->shortcuts().value(0));
        QVERIFY(deviceOf(0, 3)->isEmpty());
        QCOMPARE(undoStack->index(), afterDelete);

        // The list of loop 1, then loop 2 gets two devices by stamp.
        ui()->tab_tableList->setCurrentWidget(ui()->tab_listView);
        shoot(QStringLiteral("loop_list"));
        ui()->tab_tableList->setCurrentWidget(ui()->tab_tableView);
        showTab(Loop2Tab);
        QCOMPARE(currentLoop, 1);
        pickFromPalette(QStringLiteral("XR-100"));
        setStamp(true);
        clickCell(7);
        clickCell(8);
        setStamp(false);
        QCOMPARE(deviceOf(1, 7)->getPart(), QStringLiteral("XR-100"));
        QCOMPARE(deviceOf(1, 8)->getPart(), QStringLiteral("XR-100"));
        // A beam detector, which joins groups as an input.
        pickFromPalette(QStringLiteral("XB-112"));
        setStamp(true);
        clickCell(9);
        setStamp(false);
        QCOMPARE(deviceOf(1, 9)->getPart(), QStringLiteral("XB-112"));
        QVERIFY(deviceOf(0, 7)->isEmpty());
        showTab(Loop1Tab);
        logStep("3 devices on two loops");
    }

    void step4_zonesNamesAndOptions()
    {
        // Address 2 of loop 1 dragged from the all-devices list onto zone 3.
        showTab(ZonesTab);
        QTableView* all = ui()->tbl_allDevices;
        const QModelIndex row = all->model()->index(1, 0);
        QVERIFY(!all->isRowHidden(1));
        all->scrollTo(row);
        QTableView* zones = ui()->lst_zoneMap;
        const QModelIndex zone3 = zones->model()->index(2, 1);
        const int before = undoStack->count();
        QVERIFY(dragAndDrop(all->viewport(), all->visualRect(row).center(), zones->viewport(),
            zones->visualRect(zone3).center()));
        QTRY_COMPARE_WITH_TIMEOUT(deviceOf(0, 1)->getStoredZone(), 2, Bound);
        QCOMPARE(undoStack->count(), before + 1);

        // The zone is named on its property panel.
        QTest::mouseClick(zones->viewport(), Qt::LeftButton, {}, zones->visualRect(zone3).center());
        QTRY_COMPARE_WITH_TIMEOUT(ui()->txt_info_zoneNo->text(), QStringLiteral("3"), Bound);
        typeInto(ui()->txt_info_zoneName, QStringLiteral("East wing"));
        QTRY_COMPARE_WITH_TIMEOUT(zoneAt(2)->getName(), QStringLiteral("East wing"), Bound);
        shoot(QStringLiteral("zones"));

        // The beam detector dragged onto group 4: an Apollo beam detector joins as an input, as
        // its class says, without the choice dialog of the Argus radio module.
        showTab(GroupsTab);
        const QModelIndex beam = all->model()->index(240 + 9, 0);
        QVERIFY(!all->isRowHidden(240 + 9));
        all->scrollTo(beam);
        QTableView* groups = ui()->lst_groupsAll;
        const QModelIndex group4 = groups->model()->index(3, 1);
        groups->scrollTo(group4);
        {
            const int stepsBefore = undoStack->count();
            QVERIFY(dragAndDrop(all->viewport(), all->visualRect(beam).center(),
                groups->viewport(), groups->visualRect(group4).center()));
            QTRY_VERIFY_WITH_TIMEOUT(deviceOf(1, 9)->isInInputGroup(3), Bound);
            QVERIFY(!deviceOf(1, 9)->isInOutputGroup(3));
            QCOMPARE(undoStack->count(), stepsBefore + 1);
        }
        // A group property: the delay of group 4.
        QTest::mouseClick(
            groups->viewport(), Qt::LeftButton, {}, groups->visualRect(group4).center());
        QTRY_VERIFY_WITH_TIMEOUT(ui()->txt_info_grpDelay->isVisible(), Bound);
        QSpinBox* delay = ui()->txt_info_grpDelay;
        QTest::mouseClick(delay, Qt::LeftButton);
        QTest::keyClick(delay, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(delay, QStringLiteral("45"));
        QTest::keyClick(delay, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(groupAt(3)->getDelay(), 45, Bound);
        shoot(QStringLiteral("groups"));

        // A device named on its property panel.
        showTab(Loop1Tab);
        clickCell(1);
        QTRY_VERIFY_WITH_TIMEOUT(ui()->txt_info_deviceName->isVisible(), Bound);
        typeInto(ui()->txt_info_deviceName, QStringLiteral("Reception"));
        QTRY_COMPARE_WITH_TIMEOUT(deviceOf(0, 1)->getName(), QStringLiteral("Reception"), Bound);

        // A panel option.
        showTab(PanelTab);
        auto* resound = window()->findChild<QCheckBox*>(QStringLiteral("chb_resoundNewZone"));
        QVERIFY(resound && resound->isVisible());
        const bool wasChecked = resound->isChecked();
        clickMark(resound);
        QCOMPARE(resound->isChecked(), !wasChecked);
        shoot(QStringLiteral("panel"));
        showTab(NetworkTab);
        shoot(QStringLiteral("network"));
        showTab(ApolloProfilesTab);
        shoot(QStringLiteral("profiles_apollo"));
        QVERIFY(window()->hasUnsavedChanges());
        logStep("4 zones, names and options");
    }

    void step5_saveExitStartOpen()
    {
        // Save as, through the file dialog.
        {
            ModalAnswer dialog("QFileDialog", typeFileName(projectPath));
            QVERIFY(chooseFromMenu(window(), ui()->menuFile, ui()->actionSave_as));
            QTRY_VERIFY_WITH_TIMEOUT(dialog.answered(), Bound);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(projectPath), Bound);
        QVERIFY(waitUntilIdle(window()));
        QTRY_VERIFY_WITH_TIMEOUT(!window()->hasUnsavedChanges(), Bound);
        saved = ConfigurationCopy::takeLive();

        // Exit asks nothing with everything saved: the program quits.
        {
            ModalAnswer question(
                "QMessageBox", [](QWidget* box) { static_cast<QMessageBox*>(box)->reject(); });
            QVERIFY(chooseFromMenu(window(), ui()->menuFile, ui()->actionExit));
            QTRY_COMPARE_WITH_TIMEOUT(dialogs.quits, 1, Bound);
            QVERIFY2(!question.answered(), qPrintable(question.text));
        }

        // The program again, in the same process; the file opened through the dialog.
        program.reset();
        start();
        QCOMPARE(bar()->get_index(), Loop1Tab);
        {
            ModalAnswer dialog("QFileDialog", typeFileName(projectPath));
            QVERIFY(chooseFromMenu(window(), ui()->menuFile, ui()->actionOpen));
            QTRY_VERIFY_WITH_TIMEOUT(dialog.answered(), Bound);
        }
        QVERIFY(waitUntilIdle(window()));
        QTRY_COMPARE_WITH_TIMEOUT(deviceOf(0, 1)->getName(), QStringLiteral("Reception"), Bound);
        const QStringList differences = fileDifferences(*saved);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(QLatin1Char('\n'))));
        QVERIFY(!window()->hasUnsavedChanges());
        QCOMPARE(undoStack->count(), 0);
        logStep("5 save as, exit, start again, open");
    }

    void step6_exportCsv()
    {
        const QString csvPath = folder.filePath(QStringLiteral("harbour.csv"));
        {
            ModalAnswer dialog("QFileDialog", typeFileName(csvPath));
            QVERIFY(chooseFromMenu(window(), ui()->menuFile, ui()->actionExport));
            QTRY_VERIFY_WITH_TIMEOUT(dialog.answered(), Bound);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(csvPath), Bound);
        QFile file(csvPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());
        // The placed devices, the named zone, the groups, and the panel with its codes masked.
        for (const QString& expected : { QStringLiteral(",Reception,"), QStringLiteral(",XU-069,"),
                 QStringLiteral(",XU-069/4,"), QStringLiteral(",XR-100,"),
                 QStringLiteral("\nZones\n"), QStringLiteral(",East wing,"),
                 QStringLiteral("\nGroups\n"), QStringLiteral(",****,****,****,") })
            QVERIFY2(csv.contains(expected), qPrintable(expected));
        logStep("6 export CSV");
    }

    void step7_connect()
    {
        serialCommsConnect* connection = ui()->bar_commsConnect;
        auto* ports = connection->findChild<QComboBox*>(QStringLiteral("cmb_ports"));
        auto* connectButton = connection->findChild<QPushButton*>(QStringLiteral("btn_connect"));
        QVERIFY(ports && connectButton);
        chooseInCombo(ports, panelPath);
        QTest::mouseClick(connectButton, Qt::LeftButton);
        QVERIFY(theThreadManagement);
        link = std::make_unique<LinkWatch>(theThreadManagement);
        QTRY_COMPARE_WITH_TIMEOUT(
            connection->indicator(), serialCommsConnect::Indicator::Tick, Bound);
        // Orders go to the panel once the link has its identity answer.
        QVERIFY2(link->waitForIdentities(1, Bound), qPrintable(link->failure()));
        QCOMPARE(connectButton->text(), QStringLiteral("Disconnect"));
        QVERIFY(ui()->btn_upload->isEnabled() && ui()->btn_download->isEnabled());
        logStep("7 connect");
    }

    void step8_writeAll()
    {
        transferAll(true);
        QVERIFY(!window()->hasUnsavedChanges());
        shoot(QStringLiteral("transfer"));
        logStep("8 write all");
    }

    void step9_newThenReadAll()
    {
        newThroughWizard();
        checkWizardAnswers();
        QCOMPARE(undoStack->count(), 0);
        QVERIFY(deviceOf(0, 1)->isEmpty());
        transferAll(false);
        // The devices read are one undo step.
        QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, Bound);
        QCOMPARE(static_cast<const command*>(undoStack->command(0))->deviceCount(), 960);
        QVERIFY(window()->hasUnsavedChanges());
        const QStringList differences = readDifferences(*saved);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 30).join(QLatin1Char('\n'))));
        logStep("9 new, then read all");
    }

    void step10_mimic()
    {
        // The panel shows a picture and some LEDs: power, fault, a zonal alarm, zones 2 and 14.
        const QByteArray picture = panelPicture();
        panel.withSimulator([&picture](PanelSimulator& sim) {
            sim.memory().lcd = picture;
            sim.memory().ledBlock = encodeLedBlock(
                { { 0, 1 }, { 1, 2 }, { 9, 3 }, { 4, 1 }, { 7, 2 } }, { { 2, 2 }, { 14, 1 } });
        });
        Dialoguepanelsimulator* mimic = window()->mimic();
        QVERIFY(mimic && !mimic->isVisible());
        showTab(MimicTab);
        QVERIFY(QTest::qWaitForWindowExposed(mimic, Bound));
        QTRY_COMPARE_WITH_TIMEOUT(
            frontLedStates(*mimic), (QList<int> { 1, 2, 1, 3, 0, 0, 1, 0, 2 }), Bound);
        QTRY_COMPARE_WITH_TIMEOUT(mimic->zoneLed(1)->state, 2, Bound);
        QCOMPARE(mimic->zoneLed(13)->state, 1);
        QVERIFY2(link->waitFor([mimic, &picture] { return lcdShows(*mimic->lcd(), picture); },
                     Bound, QStringLiteral("the panel's picture in the mimic")),
            qPrintable(link->failure()));
        shoot(QStringLiteral("mimic"), mimic);

        // The reset key of the mimic, clicked, reaches the panel as one key frame.
        const int keysBefore = panel.requestCount(PanelSimulator::keyCommand);
        auto* reset = mimic->findChild<QPushButton*>(QStringLiteral("btn_resetSystem"));
        QVERIFY(reset && reset->isVisible());
        QTest::mouseClick(reset, Qt::LeftButton);
        QVERIFY2(link->waitForRequests(panel, PanelSimulator::keyCommand, keysBefore + 1, Bound),
            qPrintable(link->failure()));
        QCOMPARE(panel.requestCount(PanelSimulator::keyCommand), keysBefore + 1);
        QList<int> keys;
        panel.withSimulator([&keys](PanelSimulator& sim) { keys = sim.keyCodes(); });
        QCOMPARE(keys.value(keys.size() - 1), 2);

        // A second click on the tab hides it.
        clickTab(MimicTab);
        QTRY_VERIFY_WITH_TIMEOUT(!mimic->isVisible(), Bound);
        logStep("10 mimic");
    }

    void step11_eventHistory()
    {
        // No tab shows the event-history page, so an engineer cannot reach it; the test reaches
        // its buttons through the window's widget tree and clicks them there.
        auto* page = window()->findChild<widget_eventHistory*>(QStringLiteral("wig_eventHistory"));
        QVERIFY(page);
        auto* extract = page->findChild<QPushButton*>(QStringLiteral("pb_ReadAll_History"));
        auto* reload = page->findChild<QPushButton*>(QStringLiteral("pb_load_all"));
        QVERIFY(extract && reload);
        QCOMPARE(extract->text(), QStringLiteral("Extract From Panel"));

        // The panel's log holds this many entries; the read asks for every slot of the log.
        constexpr int entries = 60;
        panel.withSimulator([](PanelSimulator& sim) {
            sim.memory().fillHistory(entries);
            sim.resetCounters();
        });
        QVERIFY(QFile::exists(folder.filePath(QLatin1String(HistoryDatabase::FileName))));
        const int before = storedHistoryRows();
        QTest::mouseClick(extract, Qt::LeftButton);
        QCOMPARE(extract->text(), QStringLiteral("reading"));
        // The slots the read asked for, in order. A request the link sent again, the panel's
        // answer having come later than the reply wait (as on a loaded machine), goes under
        // the same sequence number right after itself, and counts once.
        const auto slotsAsked = [this] {
            QList<int> asked;
            const QVector<SimRequest> requests = panel.requests();
            for (int i = 0; i < requests.size(); ++i) {
                const SimRequest& r = requests.at(i);
                if (r.command != 36 || r.data.size() < 2)
                    continue;
                if (i > 0 && requests.at(i - 1).command == 36
                    && requests.at(i - 1).sequence == r.sequence)
                    continue;
                asked << (quint8(r.data.at(0)) | quint8(r.data.at(1)) << 8);
            }
            return asked;
        };
        QVERIFY2(link->waitFor([&slotsAsked] { return slotsAsked().size() >= 256; }, 10 * Bound,
                     QStringLiteral("the read of every slot of the log")),
            qPrintable(link->failure()));
        QVERIFY2(link->waitFor([&] { return storedHistoryRows() >= before + entries; }, Bound,
                     QStringLiteral("the entries stored")),
            qPrintable(link->failure()));
        QCOMPARE(storedHistoryRows(), before + entries);
        // Polling goes on once the log is read.
        const int identities = panel.requestCount(1);
        QVERIFY2(
            link->waitForRequests(panel, 1, identities + 1, Bound), qPrintable(link->failure()));
        QList<int> everySlot;
        for (int slot = 0; slot < 256; ++slot)
            everySlot << slot;
        QCOMPARE(slotsAsked(), everySlot);

        // The page lists them once asked to read the database.
        QTest::mouseClick(reload, Qt::LeftButton);
        auto* list = page->findChild<QTableView*>(QStringLiteral("history_table_view"));
        QVERIFY(list && list->model());
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), before + entries, Bound);
        shoot(QStringLiteral("event_history"), page);
        logStep("11 event history");
    }

    void step12_exitWithTheReadUnsaved()
    {
        const std::unique_ptr<ConfigurationCopy> read = ConfigurationCopy::takeLive();
        const QString readPath = folder.filePath(QStringLiteral("harbour-read.vesk"));
        const int quitsBefore = dialogs.quits;
        {
            // The question, answered Save; the file dialog, when the new configuration has no
            // name yet, answered with a new one.
            ModalAnswer question("QMessageBox", [](QWidget* box) {
                QAbstractButton* save = static_cast<QMessageBox*>(box)->button(QMessageBox::Save);
                if (save)
                    QTest::mouseClick(save, Qt::LeftButton);
            });
            ModalAnswer name("QFileDialog", typeFileName(readPath));
            QVERIFY(chooseFromMenu(window(), ui()->menuFile, ui()->actionExit));
            QTRY_VERIFY_WITH_TIMEOUT(question.answered(), Bound);
            QCOMPARE(question.text, QStringLiteral("Want to save changes to your file?"));
            // The program ends once the writer has finished.
            QTRY_COMPARE_WITH_TIMEOUT(dialogs.quits, quitsBefore + 1, Bound);
            QVERIFY(waitUntilIdle(window()));
            const QString written = name.answered() ? readPath : projectPath;
            QVERIFY(QFile::exists(written));
            readPathUsed = written;
        }
        // The window goes, and the link with it.
        program.reset();
        QCOMPARE(mainWindow, nullptr);
        QCOMPARE(theThreadManagement, nullptr);

        // The file opens again with the configuration read.
        start();
        {
            ModalAnswer dialog("QFileDialog", typeFileName(readPathUsed));
            QVERIFY(chooseFromMenu(window(), ui()->menuFile, ui()->actionOpen));
            QTRY_VERIFY_WITH_TIMEOUT(dialog.answered(), Bound);
        }
        QVERIFY(waitUntilIdle(window()));
        QTRY_COMPARE_WITH_TIMEOUT(deviceOf(0, 1)->getName(), QStringLiteral("Reception"), Bound);
        const QStringList differences = fileDifferences(*read);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 30).join(QLatin1Char('\n'))));
        logStep("12 exit with the read unsaved, save, open again");
    }
};

QTEST_MAIN(TestWalkthrough)
#include "tst_walkthrough_slow.moc"
