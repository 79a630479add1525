// The group choice dialog on its own: its table's height for the number of devices listed, the
// cells' texts and ticks, what a tick does to the live device and the group's counts, the context
// menu's column actions, "Cancel" and "Okay"; the model against a count that does not match its
// list; a screenshot of the dialog with three devices.
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "tests/views/devicelistfixture.h"
#include "views/customtablegroupsdialog.h"
#include "views/customtableselectiogroup.h"
#include "views/dialoggroupselect.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int ChoiceId = 521; // radio input/output module, type 112

QString listText(int count, int loop = 0)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1,%2,112,").arg(loop).arg(i);
    return text;
}

} // namespace

class TestGroupSelectDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(LoopFixture::cataloguesBuilt()); }

    void tableHeight_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<int>("height");
        QTest::newRow("one") << 1 << 55;
        QTest::newRow("fifteen") << 15 << 475;
        QTest::newRow("twenty scroll") << 20 << 475;
    }

    void tableHeight()
    {
        QFETCH(int, devices);
        QFETCH(int, height);
        ListFixture fixture;
        dialogGroupSelect dialog(nullptr, listText(devices), devices, 3);
        QCOMPARE(dialog.table()->height(), height);
        QCOMPARE(dialog.table()->width(), 700);
        QCOMPARE(dialog.tableModel()->rowCount(), devices);
        QVERIFY(dialog.windowFlags() & Qt::Popup);
        const int widths[] = { 50, 80, 115, 260, 85, 95 };
        for (int column = 0; column < 6; ++column)
            QCOMPARE(dialog.table()->columnWidth(column), widths[column]);
    }

    // Only entries inside the loops are listed, each once, whatever count was passed.
    void listedEntries()
    {
        ListFixture fixture;
        customTableSelectIOGroup model(
            nullptr, QStringLiteral("0,239,112,4,1,112,1,240,112,3,0,112,0,239,112,"), 9, 2);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.passedCount(), 9);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("0,239"));
        QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("3,0"));
        QVERIFY(!model.index(0, 2).data(Qt::CheckStateRole).isValid());
        QCOMPARE(model.index(0, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        const QStringList headers
            = { "Loop", "Address", "Part no", "Label", "Input Group", "Output Group", "" };
        for (int section = 0; section < headers.size(); ++section)
            QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), headers[section]);
        QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
        QVERIFY(model.flags(model.index(0, 4)) & Qt::ItemIsUserCheckable);
        QVERIFY(!model.setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
        customTableSelectIOGroup empty(nullptr, QStringLiteral("0,1"), 1, 2);
        QCOMPARE(empty.rowCount(), 0);
    }

    // Loop 0, address 239 shows as 1 and 240; a tick changes the live device and the count.
    void ticks()
    {
        ListFixture fixture;
        ListFixture::placeAt(0, 239, ChoiceId);
        dialogGroupSelect dialog(nullptr, QStringLiteral("0,239,112,"), 1, 10);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QImage cells(dialog.table()->viewport()->size(), QImage::Format_ARGB32);
        customTableSelectIOGroup* model = dialog.tableModel();
        QVERIFY(model->setData(model->index(0, 4), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(deviceAt(0, 239)->isInInputGroup(10));
        QCOMPARE(groupAt(10)->getInpDevPop(), 1);
        QCOMPARE(model->index(0, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model->setData(model->index(0, 4), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!deviceAt(0, 239)->isInInputGroup(10));
        QCOMPARE(groupAt(10)->getInpDevPop(), 0);
        // Other columns and roles change nothing.
        QVERIFY(model->setData(model->index(0, 1), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(0, 5), Qt::Checked, Qt::EditRole));
        QCOMPARE(deviceAt(0, 239)->countGroups(), 0);
        // Every cell paints, the picture and check boxes included.
        dialog.table()->viewport()->render(&cells);
        dialog.close();
    }

    // "Enable Output" on three rows sets the three output bits; "Cancel" puts back the sets of
    // when the dialog opened, counts following; "Okay" keeps the ticks.
    void columnActionsAndButtons()
    {
        ListFixture fixture;
        for (int address : { 0, 1, 2 })
            ListFixture::placeAt(0, address, ChoiceId);
        QBitArray before(64);
        before.setBit(4);
        deviceAt(0, 1)->setInputGroups(before);
        {
            dialogGroupSelect dialog(nullptr, listText(3), 3, 6);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            customTableGroupsDialog* table = dialog.table();
            table->selectAll();
            QTest::mouseClick(table->viewport(), Qt::RightButton, {},
                table->visualRect(table->model()->index(1, 1)).center());
            const QList<QAction*> actions = table->contextMenu()->actions();
            QCOMPARE(actions.size(), 4);
            QCOMPARE(actions.at(2)->text(), QStringLiteral("Enable Output"));
            table->contextMenu()->close();
            table->selectAll();
            actions.at(2)->trigger();
            QVERIFY(table->selectionModel()->selectedIndexes().isEmpty());
            for (int address : { 0, 1, 2 })
                QVERIFY(deviceAt(0, unsigned(address))->isInOutputGroup(6));
            QCOMPARE(groupAt(6)->getOutpDevPop(), 3);
            table->selectAll();
            actions.at(0)->trigger();
            QCOMPARE(groupAt(6)->getInpDevPop(), 3);
            QTest::qWait(0);
            QPixmap shot = dialog.grab();
            QVERIFY(shot.save(QCoreApplication::applicationDirPath() + "/group_choice_dialog.png"));
            dialog.cancelButton()->click();
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(groupAt(6)->getGroupDevPop(), 0);
        QCOMPARE(deviceAt(0, 1)->getInputGroups(), before);
        QCOMPARE(groupAt(4)->getInpDevPop(), 1);
        {
            dialogGroupSelect dialog(nullptr, listText(3), 3, 6);
            dialog.table()->selectAll();
            dialog.table()->delInput();
            dialog.table()->selectAll();
            dialog.table()->setInput();
            dialog.okayButton()->click();
        }
        QCOMPARE(groupAt(6)->getInpDevPop(), 3);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    }
};

QTEST_MAIN(TestGroupSelectDialog)
#include "tst_groupselectdialog.moc"
