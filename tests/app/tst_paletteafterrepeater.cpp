// The device palette and the Protocol menu's marks after a Repeater configuration, in the real
// window: an Argus or Apollo project opened, then a Repeater (a project opened, or made by
// File/New), then the first project opened again, a project of the other protocol, or File/New of
// the first protocol, finished or cancelled. The palette then equals, heading by heading and device by device, that of a
// fresh window that takes the last step alone, highlights the same type, and a stamp click places
// that type; the marks follow every configuration but the Repeater, which keeps those before it,
// also while the wizard that makes it is open.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "tests/common/treelines.h"
#include "views/customtableview.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWizard>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int StampedAddress = 12; // loop 1, where the stamp click goes

// What the engineer sees of the palette and the Protocol menu.
struct PaletteSeen {
    QStringList tree; // every heading and device, "heading/device" paths
    QString highlighted; // the text of the palette's highlighted item, empty for none
    bool argusMark = false;
    bool apolloMark = false;

    bool operator==(const PaletteSeen& o) const
    {
        return tree == o.tree && highlighted == o.highlighted && argusMark == o.argusMark
            && apolloMark == o.apolloMark;
    }
};

char* toString(const PaletteSeen& seen)
{
    return qstrdup(QStringLiteral("marks Argus %1 Apollo %2, highlighted [%3], %4 rows: %5")
                       .arg(seen.argusMark)
                       .arg(seen.apolloMark)
                       .arg(seen.highlighted)
                       .arg(seen.tree.size())
                       .arg(seen.tree.mid(0, 12).join(QStringLiteral(" | ")))
                       .toUtf8()
                       .constData());
}

// The marks a configuration of that protocol shows: Argus, or Apollo.
QPair<bool, bool> marksOf(const QString& protocol)
{
    return { protocol == QLatin1String("Argus"), protocol == QLatin1String("Apollo") };
}

// The protocol of the configuration a step leaves: a wizard cancelled (no protocol) leaves the
// fresh Apollo configuration File/New built.
QString protocolAfter(const QString& step)
{
    return step.isEmpty() ? QStringLiteral("Apollo") : step;
}

QString otherProtocol(const QString& protocol)
{
    return protocol == QLatin1String("Argus") ? QStringLiteral("Apollo") : QStringLiteral("Argus");
}

} // namespace

class TestPaletteAfterRepeater : public QObject
{
    Q_OBJECT

    QTemporaryDir projects;
    std::unique_ptr<WindowFixture> fixture;
    MainSpace* window = nullptr;
    Ui::MainSpace* ui = nullptr;

    QString projectOf(const QString& protocol) const
    {
        return projects.filePath(protocol.toLower() + QStringLiteral(".vesk"));
    }

    void freshWindow()
    {
        fixture.reset();
        fixture = std::make_unique<WindowFixture>();
        window = fixture->window();
        ui = window->form();
        window->resize(1600, 1000);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // The window takes the keys, as it does once the engineer has clicked into it.
    void keysToWindow(int key)
    {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key(key), Qt::ControlModifier);
    }

    // Unsaved answers of a wizard are let go: "No" to the question, when the window asks it.
    void letUnsavedGo()
    {
        fixture->dialogs.answers.clear();
        if (window->hasUnsavedChanges())
            fixture->dialogs.answers.enqueue(QMessageBox::No);
    }

    void openProject(const QString& protocol)
    {
        letUnsavedGo();
        fixture->dialogs.files.enqueue(projectOf(protocol));
        keysToWindow(Qt::Key_O);
        QVERIFY(waitUntilIdle(window));
        QVERIFY(fixture->dialogs.answers.isEmpty());
        QVERIFY(fixture->dialogs.files.isEmpty());
    }

    // Ctrl+N: the wizard it opens, shown.
    QPointer<StartupWizardClass> startNew()
    {
        letUnsavedGo();
        keysToWindow(Qt::Key_N);
        QPointer<StartupWizardClass> wizard = window->wizard();
        if (wizard && !QTest::qWaitForWindowExposed(wizard.data()))
            return nullptr;
        return wizard;
    }

    // The protocol chosen on the wizard's first page, then Next to the last page and Finish; no
    // protocol: Cancel on the first page.
    void endWizard(QPointer<StartupWizardClass> wizard, const QString& protocol)
    {
        QVERIFY(wizard);
        if (protocol.isEmpty()) {
            QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), 30000);
            return;
        }
        clickMark(buttonNamed<QRadioButton>(wizard->currentPage(),
            protocol == QLatin1String("Repeater") ? QStringLiteral("&Repeater Panel")
                                                  : QLatin1Char('&') + protocol));
        for (int page = 0; page < 8 && !wizard->button(QWizard::FinishButton)->isVisible(); ++page)
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), 30000);
    }

    void newPanel(const QString& protocol)
    {
        const QPointer<StartupWizardClass> wizard = startNew();
        endWizard(wizard, protocol);
    }

    // The project of that protocol opened, or File/New ended for it. While the wizard is open
    // its Apollo only stands in for the answer: the palette offers the Apollo catalogue of a
    // fresh start, and the marks stay those of the configuration before.
    void takeStep(const QString& protocol, bool byNew, const QPair<bool, bool>& marksBefore,
        const QStringList& startingPalette)
    {
        if (byNew) {
            const QPointer<StartupWizardClass> wizard = startNew();
            QVERIFY(wizard);
            QCOMPARE(seen().tree, startingPalette);
            QCOMPARE(marks(), marksBefore);
            endWizard(wizard, protocol);
        } else {
            openProject(protocol);
        }
        if (QTest::currentTestFailed())
            return;
        const QString after = protocolAfter(protocol);
        const System_t system = after == QLatin1String("Argus") ? System_Argus
            : after == QLatin1String("Apollo")                 ? System_Apollo
                                                                : System_Repeater;
        QCOMPARE(SystemType::get(), system);
    }

    PaletteSeen seen() const
    {
        const QTreeView* tree = ui->treeView_devices;
        const QModelIndex current = tree->currentIndex();
        const bool highlighted = current.isValid() && tree->selectionModel()->isSelected(current);
        return { treeLines(tree->model()), highlighted ? current.data().toString() : QString(),
            ui->actionArgus->isChecked(), ui->actionApollo->isChecked() };
    }

    QPair<bool, bool> marks() const
    {
        return { ui->actionArgus->isChecked(), ui->actionApollo->isChecked() };
    }

    // Loop 1 shown, the stamp switched on by its button, one click on the grid: what it placed,
    // as the palette writes a type ("part description"), or empty.
    QString stampClick()
    {
        clickNavigationTab(ui->wig_navigation, 0);
        if (!ui->btn_stamp->isChecked())
            QTest::mouseClick(ui->btn_stamp, Qt::LeftButton);
        const QModelIndex cell = loopGridCell(ui->tbl_loop1->model(), StampedAddress);
        ui->tbl_loop1->scrollTo(cell);
        QTest::mouseClick(
            ui->tbl_loop1->viewport(), Qt::LeftButton, {}, ui->tbl_loop1->visualRect(cell).center());
        const Device* placed = deviceAt(0, StampedAddress);
        return placed->isEmpty() ? QString()
                                 : placed->getPart() + QLatin1Char(' ') + placed->getDescription();
    }

    void screenshotOfPalette(const QString& name)
    {
        const QRect column
            = QRect(ui->txt_filterDevices->mapTo(window, QPoint(0, 0)), ui->txt_filterDevices->size())
                  .united(QRect(ui->treeView_devices->mapTo(window, QPoint(0, 0)),
                      ui->treeView_devices->size()))
                  .adjusted(-4, -4, 4, 4);
        QVERIFY(window->grab(column).save(WindowFixture::screenshotPath(name)));
    }

private slots:
    void initTestCase()
    {
        // One project per protocol, each made as the engineer makes one: File/New, the wizard
        // finished for the protocol, Save as.
        QVERIFY(projects.isValid());
        for (const QString protocol : { "Argus", "Apollo", "Repeater" }) {
            freshWindow();
            newPanel(protocol);
            fixture->dialogs.files.enqueue(projectOf(protocol));
            ui->actionSave_as->trigger();
            QVERIFY(waitUntilIdle(window));
            QVERIFY(QFileInfo::exists(projectOf(protocol)));
        }
        fixture.reset();
    }

    void cleanup() { fixture.reset(); }

    void afterRepeater_data()
    {
        QTest::addColumn<QString>("first"); // the protocol of the project opened first
        QTest::addColumn<bool>("repeaterByNew"); // the Repeater made by File/New, else opened
        QTest::addColumn<QString>("last"); // the protocol of the last step; none: New cancelled
        QTest::addColumn<bool>("lastByNew"); // the last step File/New, else a project opened
        for (const QString first : { "Argus", "Apollo" }) {
            for (const bool repeaterByNew : { false, true }) {
                const QString repeater = repeaterByNew ? "Repeater by New" : "Repeater opened";
                QTest::addRow("%s, %s, %s again", qPrintable(first), qPrintable(repeater),
                    qPrintable(first))
                    << first << repeaterByNew << first << false;
                QTest::addRow("%s, %s, %s opened", qPrintable(first), qPrintable(repeater),
                    qPrintable(otherProtocol(first)))
                    << first << repeaterByNew << otherProtocol(first) << false;
                QTest::addRow("%s, %s, New %s", qPrintable(first), qPrintable(repeater),
                    qPrintable(first))
                    << first << repeaterByNew << first << true;
                QTest::addRow("%s, %s, New cancelled", qPrintable(first), qPrintable(repeater))
                    << first << repeaterByNew << QString() << true;
            }
        }
    }

    void afterRepeater()
    {
        QFETCH(QString, first);
        QFETCH(bool, repeaterByNew);
        QFETCH(QString, last);
        QFETCH(bool, lastByNew);

        // A fresh window that takes the last step alone.
        freshWindow();
        const PaletteSeen starting = seen(); // Apollo's, as every start shows it
        QVERIFY(!starting.tree.isEmpty());
        const QPair<bool, bool> startingMarks(starting.argusMark, starting.apolloMark);
        QCOMPARE(startingMarks, marksOf(QStringLiteral("Apollo")));
        takeStep(last, lastByNew, startingMarks, starting.tree);
        if (QTest::currentTestFailed())
            return;
        const PaletteSeen expected = seen();
        QVERIFY(!expected.highlighted.isEmpty());
        QCOMPARE(marks(), marksOf(protocolAfter(last)));
        QCOMPARE(stampClick(), expected.highlighted);

        // The same step after the first project and a Repeater.
        freshWindow();
        takeStep(first, false, startingMarks, starting.tree);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(marks(), marksOf(first));
        takeStep(QStringLiteral("Repeater"), repeaterByNew, marksOf(first), starting.tree);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(seen().tree, QStringList()); // a Repeater has no loops to place devices on
        QCOMPARE(marks(), marksOf(first));
        takeStep(last, lastByNew, marksOf(first), starting.tree);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(seen(), expected);
        if (first == QLatin1String("Argus") && last == first && !lastByNew) {
            clickNavigationTab(ui->wig_navigation, 0); // the page stays the Repeater's panel page
            screenshotOfPalette(repeaterByNew ? QStringLiteral("palette_argus_after_new_repeater")
                                              : QStringLiteral("palette_argus_after_repeater"));
        }
        QCOMPARE(stampClick(), expected.highlighted);
    }
};

QTEST_MAIN(TestPaletteAfterRepeater)
#include "tst_paletteafterrepeater.moc"
