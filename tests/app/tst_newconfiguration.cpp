// File/New compared with a fresh start: whatever was open before (an Argus or an Apollo
// project), a cancelled wizard leaves exactly the configuration the program starts with, and each
// Finish exactly the configuration that Finish gives after a fresh start, field by field over
// every record. Then the wizard's window, which belongs to the main window, and the highlighted
// navigation tab, which is always the tab of the page shown: after the mimic's window closes by
// its tab or its title-bar button, and while a wizard opened from a Repeater configuration is
// open.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "tests/app/windowfixture.h"
#include "tests/projectfile/fullconfiguration.h"

#include <QPointer>
#include <QStackedWidget>
#include <QUndoStack>
#include <QWindow>
#include <QWizard>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int LoopTabs = 4;
constexpr int MimicTab = 11;
constexpr int PanelTab = 8;
constexpr int TabWidth = 56; // pixels

// What a fresh configuration holds beyond the fields the project file keeps: each device's extra
// addresses and linked entry, and the per-type usage counters; plus the catalogue made current.
QStringList unsavedFields()
{
    QStringList out;
    for (unsigned loop = 0; loop < 4; ++loop) {
        for (unsigned address = 0; address < 240; ++address) {
            const Device* d = deviceAt(loop, address);
            out << QStringLiteral("device %1/%2 extra %3 linked %4")
                       .arg(loop)
                       .arg(address)
                       .arg(d->getExtraAddressCount())
                       .arg(d->getLinkedCatalogueId());
        }
    }
    for (std::size_t type = 0; type < deviceTypeUsage.size(); ++type)
        out << QStringLiteral("type %1 used %2").arg(type).arg(deviceTypeUsage[type].load());
    out << QStringLiteral("Argus catalogue current: %1")
               .arg(currentComponentCatalogue() == argusComponentCatalogue());
    return out;
}

// A configuration as a whole: every field of every record, as the getters report them.
struct Snapshot {
    std::unique_ptr<ConfigurationCopy> copy;
    QStringList more;
    static Snapshot take() { return { ConfigurationCopy::takeLive(), unsavedFields() }; }
};

// The differences between a snapshot and the live configuration, one line per field.
QStringList differences(const Snapshot& expected)
{
    QStringList out = expected.copy->differencesFromLive();
    const QStringList now = unsavedFields();
    for (int i = 0; i < now.size(); ++i) {
        if (now.at(i) != expected.more.value(i))
            out << expected.more.value(i) + QStringLiteral(" != ") + now.at(i);
    }
    return out;
}

bool showWindow(MainSpace* window)
{
    window->resize(1400, 900);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

NewPanelSettings answersFor(const QString& protocol)
{
    NewPanelSettings answers;
    answers.protocol = protocol;
    answers.loops = 2;
    answers.networked = true;
    answers.network_address = 3;
    answers.zone_leds = 36;
    answers.system_name = QStringLiteral("North wing");
    answers.company = QStringLiteral("Fire Ltd");
    answers.address = QStringLiteral("1 High Street");
    return answers;
}

} // namespace

class TestNewConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void newEqualsAFreshStart_data();
    void newEqualsAFreshStart();
    void wizardBelongsToTheWindow();
    void mimicClosedHighlightsThePageTab_data();
    void mimicClosedHighlightsThePageTab();
    void wizardFromARepeaterShowsAHighlightedTab();

private:
    // New on the window with nothing unsaved (no question), then the wizard ended: Finish with
    // protocol's answers, or Cancel for an empty protocol.
    static void newThenWizard(MainSpace* window, const QString& protocol);
};

void TestNewConfiguration::newThenWizard(MainSpace* window, const QString& protocol)
{
    window->form()->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = window->wizard();
    QVERIFY(wizard);
    if (protocol.isEmpty()) {
        QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
    } else {
        window->panelSettings() = answersFor(protocol);
        wizard->accept(); // Finish, with what the last page wrote
    }
    QTRY_VERIFY(wizard.isNull());
}

void TestNewConfiguration::newEqualsAFreshStart_data()
{
    QTest::addColumn<QString>("before"); // the protocol of the project open before New
    QTest::addColumn<QString>("finish"); // the wizard's protocol; empty: Cancel
    QTest::addColumn<int>("evacTone"); // profile tones after it: evac, alert
    QTest::addColumn<int>("alertTone");
    for (const char* before : { "Argus", "Apollo" }) {
        const QString b = QString::fromLatin1(before);
        QTest::newRow(qPrintable(b + ", Cancel")) << b << QString() << 2 << 1;
        QTest::newRow(qPrintable(b + ", Finish Apollo")) << b << QStringLiteral("Apollo") << 2 << 1;
        QTest::newRow(qPrintable(b + ", Finish Argus")) << b << QStringLiteral("Argus") << 1 << 2;
        QTest::newRow(qPrintable(b + ", Finish Repeater"))
            << b << QStringLiteral("Repeater") << 1 << 2;
    }
}

void TestNewConfiguration::newEqualsAFreshStart()
{
    QFETCH(QString, before);
    QFETCH(QString, finish);
    QFETCH(int, evacTone);
    QFETCH(int, alertTone);

    // What a fresh start gives, and then what its New and wizard give.
    Snapshot expected;
    {
        SystemType::reset();
        WindowFixture fresh;
        expected = Snapshot::take();
        if (!finish.isEmpty()) {
            newThenWizard(fresh.window(), finish);
            expected = Snapshot::take();
        }
    }

    SystemType::reset();
    WindowFixture f;
    MainSpace* window = f.window();
    // The project open before: made by a wizard of its protocol, then edited.
    newThenWizard(window, before);
    QCOMPARE(SystemType::get(), before == "Argus" ? System_Argus : System_Apollo);
    Zones* zone = zoneAt(2);
    auto* old = new Zones(0);
    old->copyFrom(*zone);
    zone->setName(QStringLiteral("Boiler room"));
    Zones* olds[] = { old };
    Zones* lives[] = { zone };
    window->change_zonesProperties(1, olds, lives, nullptr);
    QVERIFY(window->hasUnsavedChanges());

    // New, its question answered No.
    f.dialogs.answers.enqueue(QMessageBox::No);
    window->form()->actionNew->trigger();
    QCOMPARE(f.dialogs.asked.size(), 1);
    QPointer<StartupWizardClass> wizard = window->wizard();
    QVERIFY(wizard);
    // While the wizard is open the configuration is the fresh Apollo one already.
    QCOMPARE(SystemType::get(), System_Apollo);
    QCOMPARE(sounderProfileAt(5)->evacOutput()->getTone(), 2);
    if (finish.isEmpty()) {
        QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
    } else {
        window->panelSettings() = answersFor(finish);
        wizard->accept();
    }
    QTRY_VERIFY(wizard.isNull());

    const QStringList differing = differences(expected);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.mid(0, 20).join('\n')));
    for (unsigned index = 0; index < 16; ++index) {
        QCOMPARE(sounderProfileAt(index)->output(0)->getTone(), evacTone);
        QCOMPARE(sounderProfileAt(index)->output(1)->getTone(), alertTone);
    }
    QCOMPARE(window->hasUnsavedChanges(), !finish.isEmpty());
    QCOMPARE(undoStack->count(), 0);
}

void TestNewConfiguration::wizardBelongsToTheWindow()
{
    WindowFixture f;
    MainSpace* window = f.window();
    QVERIFY(showWindow(window));
    window->form()->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = window->wizard();
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    // A window of its own above the main window, not modal: the main window can be looked at.
    QVERIFY(wizard->isWindow());
    QCOMPARE(wizard->parentWidget(), window);
    QVERIFY(wizard->windowHandle());
    QCOMPARE(wizard->windowHandle()->transientParent(), window->windowHandle());
    QCOMPARE(wizard->windowModality(), Qt::NonModal);
    QVERIFY(!wizard->isModal());
    QVERIFY(window->isEnabled());
    QVERIFY(!window->form()->centralWidget->isEnabled());
    // A second New closes it and opens another, with the same parent.
    window->form()->actionNew->trigger();
    QTRY_VERIFY(wizard.isNull());
    QVERIFY(window->wizard());
    QCOMPARE(window->wizard()->windowHandle()->transientParent(), window->windowHandle());
    window->wizard()->reject();
    QTRY_VERIFY(!window->wizard());
    QVERIFY(window->form()->centralWidget->isEnabled());
}

void TestNewConfiguration::mimicClosedHighlightsThePageTab_data()
{
    QTest::addColumn<int>("page"); // the tab of the page shown
    QTest::addColumn<bool>("titleBar"); // closed with its title-bar button, else with its tab
    for (const int page : { 0, 2, 4, 5, PanelTab, 10 }) {
        QTest::newRow(qPrintable(QStringLiteral("tab %1, Mimic tab").arg(page))) << page << false;
        QTest::newRow(qPrintable(QStringLiteral("tab %1, title bar").arg(page))) << page << true;
    }
}

void TestNewConfiguration::mimicClosedHighlightsThePageTab()
{
    QFETCH(int, page);
    QFETCH(bool, titleBar);
    WindowFixture f;
    MainSpace* window = f.window();
    QVERIFY(showWindow(window));
    Widget_navigation* navigation = window->form()->wig_navigation;
    Table_navigation* tabs = navigation->view();
    const auto clickTab = [tabs](int tab) {
        const QPoint at = tabs->visualRect(tabs->model()->index(0, tab)).center();
        QTest::mouseClick(tabs->viewport(), Qt::LeftButton, {}, at);
    };
    clickTab(page);
    QCOMPARE(navigation->get_index(), page);
    const int screen = window->form()->selector_Screen->currentIndex();

    clickTab(MimicTab);
    QTRY_VERIFY(window->mimic()->isVisible());
    QCOMPARE(navigation->get_index(), MimicTab);
    if (titleBar)
        window->mimic()->close(); // what the title bar's close button asks for
    else
        clickTab(MimicTab);
    QTRY_VERIFY(!window->mimic()->isVisible());
    QCOMPARE(navigation->get_index(), page);
    QCOMPARE(window->form()->selector_Screen->currentIndex(), screen);
    if (page == 0 && titleBar)
        QVERIFY(window->grab().save(WindowFixture::screenshotPath("mimic_closed_tab")));

    // The mimic opens again from its tab, and closes again to the same page's tab.
    clickTab(MimicTab);
    QTRY_VERIFY(window->mimic()->isVisible());
    clickTab(MimicTab);
    QTRY_VERIFY(!window->mimic()->isVisible());
    QCOMPARE(navigation->get_index(), page);
}

void TestNewConfiguration::wizardFromARepeaterShowsAHighlightedTab()
{
    SystemType::reset();
    WindowFixture f;
    MainSpace* window = f.window();
    QVERIFY(showWindow(window));
    Widget_navigation* navigation = window->form()->wig_navigation;
    Table_navigation* tabs = navigation->view();
    newThenWizard(window, QStringLiteral("Repeater"));
    QCOMPARE(SystemType::get(), System_Repeater);
    // A Repeater has no loops: the panel page, the first tab it shows.
    QCOMPARE(navigation->get_index(), PanelTab);
    for (int tab = 0; tab < LoopTabs; ++tab)
        QVERIFY(tabs->isColumnHidden(tab));

    // New from it: the wizard's configuration is the fresh Apollo one, shown on loop 1 with its
    // tab in view and highlighted.
    f.dialogs.answers.enqueue(QMessageBox::No);
    window->form()->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = window->wizard();
    QVERIFY(wizard);
    QCOMPARE(SystemType::get(), System_Apollo);
    QCOMPARE(navigation->get_index(), 0);
    // The tabs of a fresh start: the four loops, zones, groups, the Apollo profiles and the rest.
    for (int tab = 0; tab <= MimicTab; ++tab)
        QCOMPARE(tabs->isColumnHidden(tab), tab == 6);
    QCOMPARE(window->form()->selector_Screen->currentIndex(), 0);
    // The bar grows back to hold every tab shown.
    QTRY_COMPARE(navigation->width(), (MimicTab) * TabWidth);
    QVERIFY(window->grab().save(WindowFixture::screenshotPath("wizard_from_repeater_tabs")));

    // Finish as a Repeater again: the panel page and its tab.
    window->panelSettings() = answersFor(QStringLiteral("Repeater"));
    wizard->accept();
    QTRY_VERIFY(wizard.isNull());
    QCOMPARE(navigation->get_index(), PanelTab);
    QVERIFY(!tabs->isColumnHidden(PanelTab));
    QVERIFY(tabs->isColumnHidden(0));
}

QTEST_MAIN(TestNewConfiguration)
#include "tst_newconfiguration.moc"
