// The form's actions, menus and tool bar on a bare window: each action's text, shortcut, tool
// tip, icon, state and place; the File and Protocol menus in order; the tool bar's settings; and
// the shortcuts reaching their actions while the window is active.
#include <QMainWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

// One window and form are shared between tests; init replaces them only once the window has been
// shown.
class TestMenusActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void actions_data();
    void actions();
    void menus();
    void toolBar();
    void shortcutsTriggerTheirActions_data();
    void shortcutsTriggerTheirActions();

private:
    std::unique_ptr<QMainWindow> window;
    // ui only holds pointers to widgets that setupUi created as children of window.
    std::unique_ptr<Ui::MainSpace> ui;
};

namespace {

// Separators become "|" and other actions their object names, so one list compares the order; a
// menu's own action has no object name and gives "".
QStringList entries(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return names;
}

} // namespace

// Each test gets a form not yet shown: showing the window lays the menu bar out anew.
void TestMenusActions::init()
{
    // The first test builds the form, and later tests reuse it while it stays hidden. Only
    // shortcutsTriggerTheirActions shows it, so each of its rows after the first gets a new
    // window.
    if (window && !window->isVisible())
        return;
    window = std::make_unique<QMainWindow>();
    ui = std::make_unique<Ui::MainSpace>();
    ui->setupUi(window.get());
}

void TestMenusActions::cleanupTestCase()
{
    // The window goes first, taking every widget ui points to with it.
    window.reset();
    ui.reset();
}

void TestMenusActions::actions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("toolTip"); // null: none of its own
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("fileMenu");
    QTest::addColumn<bool>("protocolMenu");
    QTest::addColumn<bool>("onToolBar");
    // clang-format off
    //                                  text        shortcut   tool tip  icon   enabled checkable file  protocol tool bar
    QTest::newRow("actionOpen")    << "Open"        << "Ctrl+O" << QString() << true << true << false << true << false << true;
    QTest::newRow("actionSave")    << "Save"        << "Ctrl+S" << QString() << true << true << false << true << false << true;
    QTest::newRow("actionExit")    << "Exit"        << "Ctrl+Q" << QString() << false << true << false << true << false << false;
    QTest::newRow("actionSave_as") << "Save as ..." << ""       << QString() << true << true << false << true << false << true;
    QTest::newRow("actionNew")     << "New"         << "Ctrl+N" << QString() << true << true << false << true << false << true;
    QTest::newRow("actionExport")  << "Export"      << "Ctrl+E" << QString() << true << true << false << true << false << true;
    QTest::newRow("actionUndo")    << "Undo"        << ""       << "Undo"    << true << true << false << false << false << true;
    QTest::newRow("actionRedo")    << "Redo"        << ""       << "Redo"    << true << true << false << false << false << true;
    QTest::newRow("actionArgus")   << "Argus"       << ""       << QString() << false << false << true << false << true << false;
    QTest::newRow("actionApollo")  << "Apollo"      << ""       << QString() << false << false << true << false << true << false;
    // clang-format on
}

void TestMenusActions::actions()
{
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(QString, toolTip);
    QFETCH(bool, hasIcon);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QFETCH(bool, fileMenu);
    QFETCH(bool, protocolMenu);
    QFETCH(bool, onToolBar);
    // The row's data tag is the action's object name, so each row checks its own action.
    auto* action = window->findChild<QAction*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    QCOMPARE(action->parent(), window.get());
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut().toString(), shortcut);
    if (toolTip.isNull()) // none of its own: the toolkit makes one from the text
        QCOMPARE(action->toolTip(), QAction(text).toolTip());
    else
        QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(!action->icon().isNull(), hasIcon);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isCheckable(), checkable);
    // No action starts checked, the checkable Protocol pair included.
    QVERIFY(!action->isChecked());
    QVERIFY(action->isVisible());
    QCOMPARE(ui->menuFile->actions().contains(action), fileMenu);
    QCOMPARE(ui->menuProtocol->actions().contains(action), protocolMenu);
    QCOMPARE(ui->toolBar->actions().contains(action), onToolBar);
}

void TestMenusActions::menus()
{
    // The bar holds only the two menus' own actions, whose object names are empty; the next lines
    // identify them by their menus.
    QCOMPARE(entries(ui->menuBar->actions()), (QStringList { "", "" }));
    QCOMPARE(ui->menuBar->actions().at(0)->menu(), ui->menuFile);
    QCOMPARE(ui->menuBar->actions().at(1)->menu(), ui->menuProtocol);
    QCOMPARE(ui->menuFile->title(), QStringLiteral("File"));
    QCOMPARE(ui->menuProtocol->title(), QStringLiteral("Protocol"));
    QCOMPARE(entries(ui->menuFile->actions()),
        (QStringList { "actionNew", "actionOpen", "actionSave", "actionSave_as", "actionExport",
            "actionExit" }));
    QCOMPARE(
        entries(ui->menuProtocol->actions()), (QStringList { "actionArgus", "|", "actionApollo" }));
    // The exact 1403 by 21 rectangle is the menu bar's geometry while the window has never been
    // shown, which init keeps true for this test.
    QCOMPARE(ui->menuBar->geometry(), QRect(0, 0, 1403, 21));
    QCOMPARE(ui->actionOpen->iconText(), QStringLiteral("Open"));
    // Export has an icon but hides it in menus.
    QVERIFY(!ui->actionExport->isIconVisibleInMenu());
}

void TestMenusActions::toolBar()
{
    QToolBar* bar = ui->toolBar;
    // File actions, then a separator, then Undo and Redo; Exit is left off the tool bar.
    QCOMPARE(entries(bar->actions()),
        (QStringList { "actionNew", "actionOpen", "actionSave", "actionSave_as", "actionExport",
            "|", "actionUndo", "actionRedo" }));
    QCOMPARE(bar->windowTitle(), QStringLiteral("toolBar"));
    QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
    QVERIFY(!bar->isMovable());
    QVERIFY(!bar->isFloatable());
    QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
    QCOMPARE(bar->iconSize(), QSize(25, 25));
    QCOMPARE(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(bar->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(window->statusBar(), ui->statusBar);
    QVERIFY(ui->statusBar->children().size() <= 2); // the form leaves it empty (layout, grip)
}

void TestMenusActions::shortcutsTriggerTheirActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("key");
    // Each tag names the key combination; key is the letter pressed with Ctrl, stored as int for
    // the data column.
    QTest::newRow("Ctrl+N") << "actionNew" << int(Qt::Key_N);
    QTest::newRow("Ctrl+O") << "actionOpen" << int(Qt::Key_O);
    QTest::newRow("Ctrl+S") << "actionSave" << int(Qt::Key_S);
    QTest::newRow("Ctrl+E") << "actionExport" << int(Qt::Key_E);
    QTest::newRow("Ctrl+Q") << "actionExit" << int(Qt::Key_Q);
}

void TestMenusActions::shortcutsTriggerTheirActions()
{
    QFETCH(QString, action);
    QFETCH(int, key);
    window->show();
    window->activateWindow();
    // Window-level shortcuts reach their actions only while the window is active, so the test
    // fails here if activation never comes.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QStringList fired;
    QList<QMetaObject::Connection> connections;
    // Every action whose name begins with "action" is watched, so a shortcut that triggers the
    // wrong action, or two, shows up in fired.
    for (QAction* a :
        window->findChildren<QAction*>(QRegularExpression(QStringLiteral("^action")))) {
        connections << connect(
            a, &QAction::triggered, this, [&fired, a] { fired << a->objectName(); });
    }
    QTest::keyClick(window.get(), Qt::Key(key), Qt::ControlModifier);
    // The lambdas hold a reference to the local fired list while the actions outlive this
    // function, so they are disconnected before it returns.
    for (const QMetaObject::Connection& c : connections)
        disconnect(c);
    // Exactly one trigger, from exactly the expected action.
    QCOMPARE(fired, QStringList { action });
}

QTEST_MAIN(TestMenusActions)
#include "tst_menusactions.moc"
