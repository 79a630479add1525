// The navigation bar and the new-panel wizard inside the real main window: the bar in the tool
// bar, undo and redo bringing back the page of an edit through the window's own stack, and
// File/New opening the wizard beside the window with the window's record lent to it.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "app/windowdialogs.h"
#include "commands/command_properties.h"
#include "commands/undoviewcontext.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "panelui/model_nagivation.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "tests/app/windowclicks.h"

#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include "ui_mainspace.h"

namespace {

// Answers every question with the button chosen in advance and counts the quits.
class AnsweringDialogs : public WindowDialogs
{
public:
    void execMessageBox(QMessageBox* box) override
    {
        asked << box->windowTitle() + " / " + box->text();
        if (QAbstractButton* button = box->button(answer))
            button->click();
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void quit() override { ++quits; }

    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList asked;
    int quits = 0;
};

QList<int> emitted(const QSignalSpy& spy)
{
    QList<int> screens;
    for (const QList<QVariant>& call : spy)
        screens << call.at(0).toInt();
    return screens;
}

QString screenshotPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + '/' + name + ".png";
}

void clickWizardButton(QWizard* wizard, QWizard::WizardButton which)
{
    QAbstractButton* button = wizard->button(which);
    QVERIFY(button && button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class tst_NavigationWizardWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void barInToolBar();
    void undoReturnsToTheEditPage();
    void fileNewOpensTheWizard();
    void secondNewClosesTheFirstWizard();
    void unsavedQuestion_data();
    void unsavedQuestion();
    void highlightedTabIsThePageShown_data();
    void highlightedTabIsThePageShown();

private:
    Widget_navigation* bar() const;
    // A panel edit as the panel page makes it: copy, change, hand both to a command.
    void pushPanelEdit(int relays);

    std::unique_ptr<AnsweringDialogs> dialogs;
    std::unique_ptr<MainSpace> window;
    std::unique_ptr<UndoViewContext> context;
};

void tst_NavigationWizardWindow::init()
{
    dialogs = std::make_unique<AnsweringDialogs>();
    window = std::make_unique<MainSpace>(dialogs.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_NavigationWizardWindow::cleanup()
{
    if (undoStack)
        undoStack->clear();
    context.reset();
    window.reset();
    dialogs.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Widget_navigation* tst_NavigationWizardWindow::bar() const
{
    return qobject_cast<Widget_navigation*>(window->form()->wig_navigation);
}

void tst_NavigationWizardWindow::pushPanelEdit(int relays)
{
    auto* before = new Panel;
    before->copyFrom(thePanel());
    thePanel()->setNumRelay(relays);
    undoStack->push(new command_changePanelInfo(before, thePanel(), context.get(), nullptr));
}

void tst_NavigationWizardWindow::barInToolBar()
{
    Widget_navigation* navigation = bar();
    QVERIFY(navigation);
    QCOMPARE(navigation->objectName(), QStringLiteral("wig_navigation"));
    QToolBar* toolBar = window->form()->toolBar;
    QCOMPARE(navigation->parentWidget(), toolBar);
    QCOMPARE(toolBar->height(), 72);
    QVERIFY(navigation->isVisible());

    // The start-up configuration has no loops yet: the loop tabs keep showing, and of the two
    // sounder-profile tabs the Apollo one.
    navigation->update_visibleScreens();
    for (int column = 0; column < Model_nagivation::tabCount; ++column)
        QCOMPARE(navigation->view()->isColumnHidden(column), column == 6);

    QVERIFY(toolBar->grab().save(screenshotPath("toolbar_navigation")));

    // The one row of tabs shows whole inside the tool bar, from the first tab to the last; the
    // painter leaves the cell's last two pixel rows empty.
    Table_navigation* view = navigation->view();
    for (int column : { 0, 11 }) {
        const QRect tab = view->visualRect(view->model()->index(0, column)).adjusted(0, 0, 0, -2);
        const QRect inToolBar(view->viewport()->mapTo(toolBar, tab.topLeft()), tab.size());
        QVERIFY2(toolBar->rect().contains(inToolBar),
            qPrintable(QStringLiteral("tab %1 at %2,%3 %4x%5")
                           .arg(column)
                           .arg(inToolBar.x())
                           .arg(inToolBar.y())
                           .arg(inToolBar.width())
                           .arg(inToolBar.height())));
    }

    // A click on a tab in the window reports that tab.
    QSignalSpy spy(navigation, &Widget_navigation::screenSelected);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(0, Model_nagivation::zonesTab)).center());
    QCOMPARE(emitted(spy), QList<int> { 4 });

    navigation->changeDelegateToWarning(true);
    navigation->set_index(8);
    QVERIFY(toolBar->grab().save(screenshotPath("toolbar_navigation_warning")));
}

void tst_NavigationWizardWindow::undoReturnsToTheEditPage()
{
    Widget_navigation* navigation = bar();
    context = std::make_unique<UndoViewContext>(window.get(), navigation, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    // Two edits on the panel page, then the engineer goes to the zones.
    navigation->set_index(8);
    pushPanelEdit(1);
    pushPanelEdit(2);
    QVERIFY(window->hasUnsavedChanges());
    navigation->set_index(4);

    QSignalSpy spy(navigation, &Widget_navigation::screenSelected);
    stackUndoAction->trigger();
    QCOMPARE(emitted(spy), QList<int> { 8 });
    QCOMPARE(navigation->get_index(), 8);
    QCOMPARE(thePanel()->getNumRelay(), 1);

    // Already on the page of the next edit: no page switch.
    stackUndoAction->trigger();
    QCOMPARE(emitted(spy), QList<int> { 8 });
    QCOMPARE(thePanel()->getNumRelay(), 0);
    QVERIFY(!window->hasUnsavedChanges());

    // Redo from another page brings the panel page back once, the second redo stays.
    navigation->set_index(10);
    spy.clear();
    stackRedoAction->trigger();
    stackRedoAction->trigger();
    QCOMPARE(emitted(spy), QList<int> { 8 });
    QCOMPARE(thePanel()->getNumRelay(), 2);

    // No tab selected (the mimic closed): undo selects the panel tab again.
    navigation->set_index(-1);
    spy.clear();
    stackUndoAction->trigger();
    QCOMPARE(emitted(spy), QList<int> { 8 });
}

void tst_NavigationWizardWindow::fileNewOpensTheWizard()
{
    QVERIFY(!window->wizard());
    window->form()->actionNew->trigger();
    QVERIFY(dialogs->asked.isEmpty()); // nothing unsaved: no question
    QPointer<StartupWizardClass> wizard = window->wizard();
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    // A window of its own above the main window.
    QCOMPARE(wizard->parentWidget(), static_cast<QWidget*>(window.get()));
    QVERIFY(wizard->isWindow());
    QVERIFY(!wizard->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(wizard->currentId(), 0);
    QVERIFY(wizard->grab().save(screenshotPath("window_newpanelwizard")));

    // The window stays usable beside it.
    QSignalSpy pages(bar(), &Widget_navigation::screenSelected);
    QTest::mouseClick(bar()->view()->viewport(), Qt::LeftButton, {},
        bar()->view()->visualRect(bar()->view()->model()->index(0, 9)).center());
    QCOMPARE(emitted(pages), QList<int> { 9 });

    // Argus, 2 loops, networked at 5.
    clickMark(buttonNamed<QRadioButton>(wizard->currentPage(), "&Argus"));
    clickMark(buttonNamed<QRadioButton>(wizard->currentPage(), "2 Loops"));
    clickWizardButton(wizard, QWizard::NextButton);
    clickWizardButton(wizard, QWizard::NextButton);
    clickMark(buttonNamed<QCheckBox>(wizard->currentPage(), "Networked Panel?"));
    wizard->currentPage()->findChild<QSpinBox*>()->setValue(5);
    clickWizardButton(wizard, QWizard::NextButton);
    clickWizardButton(wizard, QWizard::NextButton);
    QCOMPARE(wizard->currentId(), 4);
    QSignalSpy finished(wizard.data(), &QWizard::finished);
    clickWizardButton(wizard, QWizard::FinishButton);
    QCOMPARE(finished.count(), 1);

    const NewPanelSettings& record = window->panelSettings();
    QCOMPARE(record.protocol, QStringLiteral("Argus"));
    QCOMPARE(record.loops, 2);
    QCOMPARE(record.zone_leds, 18);
    QVERIFY(record.networked);
    QCOMPARE(record.network_address, 5);
    QVERIFY(record.panel_name.isEmpty());

    // A closed wizard is freed.
    QTRY_VERIFY(!wizard);
    QVERIFY(!window->wizard());
}

void tst_NavigationWizardWindow::secondNewClosesTheFirstWizard()
{
    window->form()->actionNew->trigger();
    QPointer<StartupWizardClass> first = window->wizard();
    QVERIFY(first);
    window->form()->actionNew->trigger();
    QTRY_VERIFY(!first); // closed unapplied and freed
    QVERIFY(window->wizard());
    QVERIFY(window->wizard()->isVisible());
    QCOMPARE(window->panelSettings().loops, 0); // nothing written
}

void tst_NavigationWizardWindow::unsavedQuestion_data()
{
    QTest::addColumn<bool>("exit"); // File/Exit, else File/New
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("wizardOpened");
    QTest::addColumn<int>("quits");

    QTest::newRow("new, cancel") << false << int(QMessageBox::Cancel) << false << 0;
    QTest::newRow("new, no") << false << int(QMessageBox::No) << true << 0;
    // Nothing is saved yet, so nothing may be replaced.
    QTest::newRow("new, save not done") << false << int(QMessageBox::Save) << false << 0;
    QTest::newRow("exit, cancel") << true << int(QMessageBox::Cancel) << false << 0;
    QTest::newRow("exit, no") << true << int(QMessageBox::No) << false << 1;
}

void tst_NavigationWizardWindow::unsavedQuestion()
{
    QFETCH(bool, exit);
    QFETCH(int, answer);
    QFETCH(bool, wizardOpened);
    QFETCH(int, quits);

    window->setUnsavedChanges(true);
    dialogs->answer = QMessageBox::StandardButton(answer);
    (exit ? window->form()->actionExit : window->form()->actionNew)->trigger();
    QCOMPARE(dialogs->asked,
        QStringList { QStringLiteral("Save your file / Want to save changes to your file?") });
    QCOMPARE(bool(window->wizard()), wizardOpened);
    QCOMPARE(dialogs->quits, quits);
}

// File/New from the panel page, then the wizard finished for each system type: the tab
// highlighted is the page shown, a Repeater's first tab being Panel.
void tst_NavigationWizardWindow::highlightedTabIsThePageShown_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("page"); // of selector_Screen
    QTest::newRow("apollo") << "&Apollo" << 0 << 0;
    QTest::newRow("argus") << "&Argus" << 0 << 0;
    QTest::newRow("repeater") << "&Repeater Panel" << 8 << 4;
}

void tst_NavigationWizardWindow::highlightedTabIsThePageShown()
{
    QFETCH(QString, protocol);
    QFETCH(int, tab);
    QFETCH(int, page);
    Table_navigation* view = bar()->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(0, 8)).center());
    QCOMPARE(window->form()->selector_Screen->currentIndex(), 4);

    window->form()->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = window->wizard();
    QVERIFY(wizard);
    QCOMPARE(window->form()->selector_Screen->currentIndex(), 0);
    QCOMPARE(bar()->get_index(), 0);

    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    clickMark(buttonNamed<QRadioButton>(wizard->currentPage(), protocol));
    while (!wizard->button(QWizard::FinishButton)->isVisible())
        clickWizardButton(wizard, QWizard::NextButton);
    clickWizardButton(wizard, QWizard::FinishButton);
    QTRY_VERIFY(!wizard);
    QCOMPARE(window->form()->selector_Screen->currentIndex(), page);
    QCOMPARE(bar()->get_index(), tab);
}

QTEST_MAIN(tst_NavigationWizardWindow)
#include "tst_navigationwizardwindow.moc"
