// The loop grid and list offscreen, on the real model and commands: mouse, menu and keys, the
// selection routine, the list's own rules, separate clipboards, catalogue drags, the undo
// call-backs, and screenshots beside the test executable.
#include "commands/commands.h"
#include "commands/undoviewcontext.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/displaynames.h"
#include "model/panel.h"
#include "model/zones.h"
#include "tests/common/loopgridcell.h"
#include "tests/common/messagecatcher.h"
#include "views/columnwidths.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"
#include "views/customtableview.h"
#include "views/imagedelegate.h"
#include "views/listtabledelegate.h"
#include "views/loopedit.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <memory>

#include "loopfixture.h"

// Drives the loop grid and list views offscreen on the real loop model, with real mouse, key and
// synthetic drag events, and checks the resulting loop. The Views fixture puts both views in one
// window. It turns each view's drag, delete and paste signals into commands pushed onto a
// QUndoStack, and those commands reach the views through an UndoViewContext. Each test places
// devices with LoopFixture::placeAll strings of "address:code" pairs and acts through the views.
// It then compares LoopFixture::loopState, the stack's step count, QSignalSpy records of the
// views' signals and recountMatchesCounters. The two metatype declarations, registered again in
// initTestCase, let QSignalSpy store QGraphicsScene* and Device** arguments.
Q_DECLARE_METATYPE(QGraphicsScene*)
Q_DECLARE_METATYPE(Device**)

namespace {

// The two loop views in a window, with loop models, painters and a stack whose commands refresh
// the views; the views' edit signals become commands as the main window's slots make them.
struct Views : LoopFixture {
    // The LoopFixture base is constructed first, so the loop exists before any model or view is
    // made. The window is shown and made active so that key sequences, focus checks and visualRect
    // geometry work without a visible screen.
    explicit Views(System_t type = System_Argus, bool smallLoop = false)
        : LoopFixture(type, smallLoop)
    {
        // Both models are built with a null parent and 0, and are owned here through unique_ptr
        // rather than by the window.
        gridModel = std::make_unique<customTableDeviceModel>(nullptr, 0);
        listModel = std::make_unique<customListDeviceModel>(nullptr, 0);
        auto* layout = new QHBoxLayout(&window);
        grid = new customTableView;
        list = new customListTableView;
        layout->addWidget(grid, 3);
        layout->addWidget(list, 2);
        grid->setModel(gridModel.get());
        grid->setItemDelegate(&imageDelegate);
        list->setModel(listModel.get());
        list->setItemDelegate(&listDelegate);
        // The header is set to Fixed before ColumnWidths::apply, so the list's column widths come
        // from that call and not from the header's own resizing.
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        ColumnWidths::apply(list, ColumnWidths::View::LoopList);
        window.resize(1500, 900);
        window.show();
        QApplication::setActiveWindow(&window);
        // Only the grid and list slots of the context are filled; every other pointer is null, so
        // the commands built below can refresh only these two views.
        context = std::make_unique<UndoViewContext>(nullptr, nullptr, grid, list, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // Both views are cast to LoopViewBase so the initializer list has one element type and the
        // same three connections are made on each.
        for (LoopViewBase* view :
            { static_cast<LoopViewBase*>(grid), static_cast<LoopViewBase*>(list) }) {
            QObject::connect(view, &LoopViewBase::multipleDevicesDragged, &window,
                [this](int n, Device** o, Device** l) {
                    // QUndoStack::push runs the command's redo at once and takes ownership of the
                    // command. The device arrays emitted by the view therefore change the loop
                    // before the emit returns, and each signal becomes exactly one undo step.
                    stack.push(new command_dragNewDevicesToAddresses(n, o, l, context.get()));
                });
            QObject::connect(view, &LoopViewBase::multipleDevicesDeleted, &window,
                [this](int n, Device** o, Device** l) {
                    stack.push(new command_deleteDevicesFromAddresses(n, o, l, context.get()));
                });
            QObject::connect(view, &LoopViewBase::multipleDevicesPasted, &window,
                [this](int n, Device** o, Device** l) {
                    stack.push(new command_pasteDevicesAtAddresses(n, o, l, context.get()));
                });
        }
    }

    // The centre of a grid cell in viewport coordinates, which is what QTest mouse calls on
    // grid->viewport() expect. It is only inside the viewport while the cell is scrolled into
    // view.
    QPoint cellCentre(int row, int column) const
    {
        return grid->visualRect(gridModel->index(row, column)).center();
    }
    // Row centre in the list's viewport coordinates, taken at column 2 unless another column is
    // given.
    QPoint rowCentre(int row, int column = 2) const
    {
        return list->visualRect(listModel->index(row, column)).center();
    }
    // On a ten-column grid the address is row * 10 + column, so clickCell(1, 4) presses address
    // 14.
    void clickCell(int row, int column, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, cellCentre(row, column));
    }
    // Grid cells clicked as the engineer does: the first alone, the others with Ctrl held.
    void clickAll(const QString& addresses)
    {
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        // Each address is scrolled into view before the click, because cellCentre of a cell
        // outside the viewport would put the click outside it and miss. Only the first click goes
        // without Ctrl, so any earlier selection is replaced and the rest are added.
        for (int a : LoopFixture::numbers(addresses)) {
            const QModelIndex cell = loopGridCell(gridModel.get(), a);
            grid->scrollTo(cell);
            clickCell(cell.row(), cell.column(), mods);
            mods = Qt::ControlModifier;
        }
    }
    // Selects through the selection model alone, with no mouse press, after clearing what was
    // there. Each address is mapped to its cell by loopGridCell.
    void selectCells(const QVector<int>& addresses)
    {
        grid->clearSelection();
        for (int a : addresses)
            grid->selectionModel()->select(
                loopGridCell(gridModel.get(), a), QItemSelectionModel::Select);
    }
    // The Rows flag extends each index in column 0 to its whole row, so a row number selects one
    // address across every column.
    void selectRows(const QVector<int>& rows)
    {
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(
                listModel->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // QWidget::grab renders the window even offscreen; the PNG is written to the directory of the
    // test executable under the given name.
    void screenshot(const QString& name)
    {
        window.grab().save(QCoreApplication::applicationDirPath() + "/" + name + ".png");
    }

    // Members are destroyed in reverse order, so the context and the stack with its commands go
    // first, then the delegates and models, and the window with its child views last.
    QWidget window;
    customTableView* grid = nullptr;
    customListTableView* list = nullptr;
    std::unique_ptr<customTableDeviceModel> gridModel;
    std::unique_ptr<customListDeviceModel> listModel;
    ImageDelegate imageDelegate;
    ListTableDelegate listDelegate;
    QUndoStack stack;
    std::unique_ptr<UndoViewContext> context;
};

// Builds the mime data of a catalogue drag: the text "new", separatorMark and the catalogue id,
// plus a small image. gridDrag shows that a drop carrying only the text is ignored, so the image
// is part of what the views require. The caller owns the returned object.
QMimeData* catalogueDrag(int id)
{
    auto* data = new QMimeData;
    data->setText(QStringLiteral("new") + separatorMark + QString::number(id));
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    return data;
}

// Sends one synthetic drag event of the given type straight to the viewport and waits for it to be
// handled. Enter, move and drop always carry a copy action and the left button; any other type is
// sent as a drag leave, which has no position or data.
void sendDrag(QWidget* viewport, QEvent::Type type, const QPoint& pos, const QMimeData* data)
{
    if (type == QEvent::DragEnter) {
        QDragEnterEvent e(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    } else if (type == QEvent::DragMove) {
        QDragMoveEvent e(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    } else if (type == QEvent::Drop) {
        QDropEvent e(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    } else {
        QDragLeaveEvent e;
        QApplication::sendEvent(viewport, &e);
    }
}

// Unlike a plain move, this event carries LeftButton in its button state, so after a press the
// view handles it as a move with the button held.
void moveWithButton(QWidget* viewport, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// A set makes comparisons ignore the order in which the view reports its selected addresses.
QSet<int> selectedAddresses(LoopViewBase* view)
{
    const QVector<int> list = view->selectedAddresses();
    return QSet<int>(list.begin(), list.end());
}
} // namespace

class TestLoopViews : public QObject
{
    Q_OBJECT
private slots:
    // Without the registrations, QSignalSpy could not record signals that carry these types. A
    // missing catalogue build skips every test of the class.
    void initTestCase()
    {
        qRegisterMetaType<QGraphicsScene*>();
        qRegisterMetaType<Device**>();
        if (!LoopFixture::cataloguesBuilt())
            QSKIP("generated catalogues not built");
    }

    // The right click lands on row 1, column 4, which is address 14. It replaces the earlier
    // selection of address 0, so the menu acts on 14 alone and leaves 15 as it was.
    void rightClickMenuDeletes()
    {
        Views v;
        LoopFixture::placeAll("14:101 15:101");
        QSignalSpy deleted(v.grid, &LoopViewBase::multipleDevicesDeleted);
        v.clickCell(0, 0);
        QTest::mouseClick(v.grid->viewport(), Qt::RightButton, {}, v.cellCentre(1, 4));
        QCOMPARE(selectedAddresses(v.grid), QSet<int> { 14 });
        QMenu* menu = v.grid->viewContextMenu();
        QTRY_VERIFY(menu->isVisible());
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QCOMPARE(texts, QStringList({ "Copy", "Cut", "Paste", "Delete" }));
        // A second right click adds no action twice.
        QTest::mouseClick(v.grid->viewport(), Qt::RightButton, {}, v.cellCentre(1, 4));
        QCOMPARE(menu->actions().size(), 4);
        // Action 3 is Delete, from the order checked above. Triggering it emits
        // multipleDevicesDeleted, and the Views connection turns that into the one step on the
        // stack.
        menu->actions().at(3)->trigger();
        QCOMPARE(deleted.count(), 1);
        QVERIFY(deviceAt(0, 14)->isEmpty());
        QVERIFY(!deviceAt(0, 15)->isEmpty());
        QCOMPARE(v.stack.count(), 1);
        v.stack.undo();
        QVERIFY(!deviceAt(0, 14)->isEmpty());
        QVERIFY(recountMatchesCounters());
        menu->hide();
    }

    // Address 3 holds an OP-201 and address 4 another part, so the Cut leaves only address 4
    // configured. That is why Select All later counts "1" and shows device 4.
    void keys()
    {
        Views v;
        LoopFixture::placeAll("3:101 4:201");
        QSignalSpy pasted(v.grid, &LoopViewBase::multipleDevicesPasted);
        QSignalSpy deleted(v.grid, &LoopViewBase::multipleDevicesDeleted);
        QSignalSpy shown(v.grid, &LoopViewBase::updateUI);
        v.clickCell(0, 3);
        QTest::keySequence(v.grid, QKeySequence::Paste);
        QCOMPARE(pasted.count(), 0); // empty clipboard: nothing at all
        v.grid->viewContextMenu(); // the menu's Paste does the same
        v.grid->pasteCell();
        QCOMPARE(pasted.count(), 0);

        // Cut emits a delete: the stack gets a step and the clipboard keeps the one device taken
        // from address 3.
        QTest::keySequence(v.grid, QKeySequence::Cut);
        QCOMPARE(v.grid->clipboardCount(), 1);
        QCOMPARE(deleted.count(), 1);
        QVERIFY(deviceAt(0, 3)->isEmpty());

        shown.clear();
        QTest::keyClick(v.grid, Qt::Key_Right);
        QCOMPARE(shown.count(), 1);
        // Argument 4 of updateUI is the address of the device shown; Right moves the current cell
        // from 3 to 4.
        QCOMPARE(shown.last().at(4).toInt(), 4);
        QTest::keySequence(v.grid, QKeySequence::SelectAll);
        QCOMPARE(shown.last().at(1).toString(), QString("1"));
        QCOMPARE(shown.last().at(4).toInt(), 4); // the current device, configured

        // Paste goes to the selection: after Select All every cell takes the next device in
        // turn, so the one clipboard device lands on address 0.
        QTest::keySequence(v.grid, QKeySequence::Paste);
        QCOMPARE(pasted.count(), 1);
        QCOMPARE(deviceAt(0, 0)->getPart(), QString("OP-201"));
        QVERIFY(recountMatchesCounters());
    }

    // A head whose chain another device interrupts (an SM-216E with an OP-201 on its fifth
    // address, an XU-069 with an XO-160 on its third), copied or cut with the keys together with
    // the device that interrupts it, and pasted with Ctrl+V: the head goes on with the part of its
    // chain it fills, at the same offsets, and the rest of the selection with it. Each key is one
    // step, and undo takes them back to the loop as it was.
    void interruptedHeadByTheKeys_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("copyFrom");
        QTest::addColumn<QString>("pasteOn");
        QTest::addColumn<QString>("pasted"); // what the loop holds at the paste's addresses

        const QString sm = "100:309 101:904 102:904 103:904 104:101";
        const QString smPasted = "150:SM-216E 151:SM-216E/n 152:SM-216E/n 153:SM-216E/n 154:OP-201";
        const QString xu = "10:308 11:911 12:101";
        const QString xuPasted = "50:XU-069 51:XU-069/2 52:XO-160";
        for (const bool cut : { false, true }) {
            const char* key = cut ? "Ctrl+X" : "Ctrl+C";
            QTest::addRow("Argus SM-216E, %s", key) << int(System_Argus) << sm << cut << "100 104"
                                                    << "150 154" << smPasted;
            QTest::addRow("Argus SM-216E alone, %s", key)
                << int(System_Argus) << sm << cut << "100"
                << "150"
                << "150:SM-216E 151:SM-216E/n 152:SM-216E/n 153:SM-216E/n";
            QTest::addRow("Apollo XU-069, %s", key) << int(System_Apollo) << xu << cut << "10 12"
                                                    << "50 52" << xuPasted;
        }
    }

    // After a cut the stack holds the cut step and the paste step; after a copy it holds only the
    // paste.
    void interruptedHeadByTheKeys()
    {
        QFETCH(int, system);
        QFETCH(QString, setup);
        QFETCH(bool, cut);
        QFETCH(QString, copyFrom);
        QFETCH(QString, pasteOn);
        QFETCH(QString, pasted);

        Views v { System_t(system) };
        LoopFixture::placeAll(setup);
        const QString before = LoopFixture::loopState();
        v.clickAll(copyFrom);
        QTest::keySequence(v.grid, cut ? QKeySequence::Cut : QKeySequence::Copy);
        const QString afterCut = LoopFixture::loopState();
        v.clickAll(pasteOn);
        QTest::keySequence(v.grid, QKeySequence::Paste);
        QCOMPARE(v.stack.count(), cut ? 2 : 1);
        // Every paste address in the data lies above the setup, so loopState after the paste is
        // the post-cut state followed by the pasted cells. trimmed drops the leading space when
        // the cut emptied the loop.
        QCOMPARE(LoopFixture::loopState(), (afterCut + " " + pasted).trimmed());
        QVERIFY(recountMatchesCounters());
        // Undoing every step must give back the loop as it was before the copy or cut, counters
        // included.
        while (v.stack.canUndo())
            v.stack.undo();
        QCOMPARE(LoopFixture::loopState(), before);
        QVERIFY(recountMatchesCounters());
    }

    // A multi-address device whose span would pass the loop's last address (239, 125 on a small
    // Apollo loop) is not pasted: it stops the paste before it. The devices
    // pasted before it stay as one step; a paste that places nothing makes no step.
    void pasteSpanAgainstTheLoopsEnd_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("smallLoop");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("copyFrom");
        QTest::addColumn<QString>("pasteOn");
        QTest::addColumn<QString>("pasted"); // what the loop holds besides the setup
        QTest::addColumn<int>("steps");

        const int argus = System_Argus;
        const int apollo = System_Apollo;
        const QString threeWay = "0:307 1:902 2:903"; // SC-213T, two further circuits
        const QString eightWay = "0:309 1:904 2:904 3:904 4:904 5:904 6:904 7:904"; // SM-216E
        const QString fourWay = "0:308 1:911 2:912 3:913"; // XU-069
        // "at:head at+1:head/2 ..." or, numbered false, "at+1:head/n ...".
        const auto parts = [](int at, const QString& head, int further, bool numbered = true) {
            QStringList cells { QStringLiteral("%1:%2").arg(at).arg(head) };
            for (int k = 1; k <= further; ++k)
                cells << QStringLiteral("%1:%2/%3")
                             .arg(at + k)
                             .arg(head, numbered ? QString::number(k + 1) : QStringLiteral("n"));
            return cells.join(' ');
        };
        // Three addresses from 237 end exactly on 239. From 238 the span would need 240, so that
        // row expects nothing pasted and no step.
        QTest::newRow("Argus 3 addresses ending on 239") << argus << false << threeWay << "0"
                                                         << "237" << parts(237, "SC-213T", 2) << 1;
        QTest::newRow("Argus 3 addresses from 238") << argus << false << threeWay << "0"
                                                    << "238"
                                                    << "" << 0;
        // Eight addresses from 232 end on 239; from 236 they would need 236 to 243.
        QTest::newRow("Argus 8 addresses ending on 239")
            << argus << false << eightWay << "0"
            << "232" << parts(232, "SM-216E", 7, false) << 1;
        QTest::newRow("Argus 8 addresses from 236") << argus << false << eightWay << "0"
                                                    << "236"
                                                    << "" << 0;
        // Here the clipboard holds an OP-201 and the three-address SC-213T, and the paste cells
        // are 100 and 238. The OP-201 lands on 100, while the SC-213T would need 238 to 240 and is
        // left out. The paste still makes one step.
        QTest::newRow("Argus: the device before the one that does not fit is pasted")
            << argus << false << threeWay + " 50:101"
            << "50 0"
            << "100 238"
            << "100:OP-201" << 1;
        QTest::newRow("Apollo 4 addresses ending on 239") << apollo << false << fourWay << "0"
                                                          << "236" << parts(236, "XU-069", 3) << 1;
        QTest::newRow("Apollo 4 addresses from 237") << apollo << false << fourWay << "0"
                                                     << "237"
                                                     << "" << 0;
        // On the small loop the last address is 125, so four addresses fit from 122 (122 to 125)
        // but not from 123 (123 to 126).
        QTest::newRow("small Apollo loop: 4 addresses ending on 125")
            << apollo << true << fourWay << "0"
            << "122" << parts(122, "XU-069", 3) << 1;
        QTest::newRow("small Apollo loop: 4 addresses from 123") << apollo << true << fourWay << "0"
                                                                 << "123"
                                                                 << "" << 0;
    }

    void pasteSpanAgainstTheLoopsEnd()
    {
        QFETCH(int, system);
        QFETCH(bool, smallLoop);
        QFETCH(QString, setup);
        QFETCH(QString, copyFrom);
        QFETCH(QString, pasteOn);
        QFETCH(QString, pasted);
        QFETCH(int, steps);

        Views v(System_t(system), smallLoop);
        LoopFixture::placeAll(setup);
        const QString before = LoopFixture::loopState();
        v.clickAll(copyFrom);
        QTest::keySequence(v.grid, QKeySequence::Copy);
        v.clickAll(pasteOn);
        QTest::keySequence(v.grid, QKeySequence::Paste);

        // The expected state is the setup cells plus the pasted ones, sorted by the number before
        // the colon. Addresses are unique, so the sort's lack of stability does not matter.
        QStringList expected = before.split(' ', Qt::SkipEmptyParts);
        expected += pasted.split(' ', Qt::SkipEmptyParts);
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            return a.section(':', 0, 0).toInt() < b.section(':', 0, 0).toInt();
        });
        QCOMPARE(LoopFixture::loopState(), expected.join(' '));
        QCOMPARE(v.stack.count(), steps);
        QVERIFY(recountMatchesCounters());
        // Every head on the loop holds exactly the addresses its span claims.
        for (int a = 0; a <= LoopEdit::lastAddress(0); ++a) {
            const Device* head = deviceAt(0, unsigned(a));
            if (head->isEmpty() || head->getCategory() == LoopEdit::furtherAddressCategory)
                continue;
            for (int k = 1; k <= head->getExtraAddressCount(); ++k) {
                QVERIFY2(a + k <= LoopEdit::lastAddress(0), qPrintable(QString::number(a)));
                QCOMPARE(
                    deviceAt(0, unsigned(a + k))->getCategory(), LoopEdit::furtherAddressCategory);
            }
        }
    }

    void selectionRoutine_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QVector<int>>("cells");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("current"); // the current cell, -1 for none
        QTest::addColumn<int>("address"); // the device the panel is to show
        QTest::addColumn<int>("type");
        QString many;
        QVector<int> cells;
        for (int a = 0; a < 25; ++a) {
            many += QStringLiteral(" %1:101").arg(a);
            cells << a;
        }
        // With 25 selected cells the scene holds 19 pictures, not 25. With no current cell the
        // device shown is the last selected address, 24.
        QTest::newRow("25 devices") << many << cells << "25" << 19 << -1 << 24 << 1;
        QTest::newRow("25 devices, the current one") << many << cells << "25" << 19 << 3 << 3 << 1;
        // Two different device types make the type argument 255; a single type gives that type, 1
        // for code 101.
        QTest::newRow("mixed types")
            << "0:101 1:201" << QVector<int> { 0, 1 } << "2" << 2 << -1 << 1 << 255;
        // No device: the last address, which the panel shows as none.
        QTest::newRow("empty cells") << "" << QVector<int> { 7, 9 } << "0" << 0 << 7 << 9 << 0;
        // An empty address is never the device shown: the configured one before it.
        QTest::newRow("last cell empty")
            << "0:101" << QVector<int> { 0, 5 } << "1" << 1 << -1 << 0 << 1;
        QTest::newRow("current cell empty")
            << "0:101" << QVector<int> { 0, 5 } << "1" << 1 << 5 << 0 << 1;
    }

    // NoUpdate moves the current index without touching the selection, so the routine sees exactly
    // the cells selected by selectCells.
    void selectionRoutine()
    {
        QFETCH(QString, setup);
        QFETCH(QVector<int>, cells);
        QFETCH(QString, count);
        QFETCH(int, pictures);
        QFETCH(int, current);
        QFETCH(int, address);
        QFETCH(int, type);
        Views v;
        LoopFixture::placeAll(setup);
        v.selectCells(cells);
        v.grid->selectionModel()->setCurrentIndex(
            current >= 0 ? loopGridCell(v.grid->model(), current) : QModelIndex(),
            QItemSelectionModel::NoUpdate);
        QSignalSpy shown(v.grid, &LoopViewBase::updateUI);
        v.grid->selectionRoutine();
        QCOMPARE(shown.count(), 1);
        const QList<QVariant> args = shown.takeFirst();
        // From the grid, arguments 0 and 3 of updateUI are 0. listRules shows argument 0 as 1 when
        // the list emits.
        QCOMPARE(args.at(0).toInt(), 0);
        QCOMPARE(args.at(1).toString(), count);
        auto* scene = args.at(2).value<QGraphicsScene*>();
        QCOMPARE(scene, v.grid->selectionPictures());
        QCOMPARE(scene->items().size(), pictures);
        QCOMPARE(args.at(3).toInt(), 0);
        QCOMPARE(args.at(4).toInt(), address);
        QCOMPARE(args.at(5).toInt(), type);

        // Nothing selected: nothing is emitted and the scene stays.
        v.grid->clearSelection();
        v.grid->selectionRoutine();
        QCOMPARE(shown.count(), 0);
        // The routine keeps and reuses the one scene object, so the pointer from the first emit is
        // still the view's scene.
        QCOMPARE(v.grid->selectionPictures(), scene);
    }

    // After a delete or paste the selection is the last pressed cell alone, the routine ran and
    // no coordinate went to stamp mode.
    void resetAfterEdit_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::newRow("delete") << false;
        QTest::newRow("paste") << true;
    }

    void resetAfterEdit()
    {
        QFETCH(bool, paste);
        Views v;
        // Address 0 is copied, then 21 is clicked and 22 is Ctrl-clicked, so the paste or delete
        // acts on 21 and 22, and 22 is the last pressed cell.
        LoopFixture::placeAll("0:101 21:101 22:101");
        v.clickCell(0, 0);
        v.grid->copyCell();
        v.clickCell(2, 1);
        QTest::mouseClick(
            v.grid->viewport(), Qt::LeftButton, Qt::ControlModifier, v.cellCentre(2, 2));
        QSignalSpy coordinate(v.grid, &LoopViewBase::signal_draggedCoordinate);
        QSignalSpy shown(v.grid, &LoopViewBase::updateUI);
        if (paste)
            v.grid->pasteCell();
        else
            v.grid->deleteCell();
        QCOMPARE(v.stack.count(), 1);
        QCOMPARE(selectedAddresses(v.grid), QSet<int> { 22 });
        QCOMPARE(v.grid->currentIndex(), v.gridModel->index(2, 2));
        QVERIFY(shown.count() >= 1);
        QCOMPARE(shown.last().at(4).toInt(), 22);
        QCOMPARE(coordinate.count(), 0);
        // sharedSelectionModel must still be the grid's own selection model after the edit.
        QCOMPARE(sharedSelectionModel, v.grid->selectionModel());
        // A real left release does report its position.
        QTest::mouseClick(v.grid->viewport(), Qt::LeftButton, {}, v.cellCentre(3, 3));
        QCOMPARE(coordinate.count(), 1);
        // The click on row 3, column 3 (address 33) reports the pointer position in viewport
        // coordinates, with true as the second argument from the grid; the list reports false.
        QCOMPARE(coordinate.last().at(0).toPointF(), QPointF(v.cellCentre(3, 3)));
        QCOMPARE(coordinate.last().at(1).toBool(), true);
    }

    // Undo selects what it restored in both views.
    void undoSelectsRestoredCells()
    {
        // Deleting 57 and 58 and undoing the step must select both addresses in the grid and in
        // the list.
        Views v;
        LoopFixture::placeAll("57:101 58:101");
        v.selectCells({ 57, 58 });
        v.grid->deleteCell();
        v.stack.undo();
        QCOMPARE(selectedAddresses(v.grid), QSet<int>({ 57, 58 }));
        QCOMPARE(selectedAddresses(v.list), QSet<int>({ 57, 58 }));

        v.grid->clearSelection();
        // undoRedoCells adds the address to the selection without clearing what is there, so 3 and
        // 57 end up selected together. Address 57 is row 5, column 7.
        v.grid->undoRedoCells(3);
        v.grid->undoRedoCells(57);
        QCOMPARE(selectedAddresses(v.grid), QSet<int>({ 3, 57 }));
        QCOMPARE(v.grid->selectionModel()->isSelected(v.gridModel->index(5, 7)), true);
    }

    // On the small Apollo loop the grid still accepts address 129 for selection. Address 130 in
    // the grid and 200 in the list select nothing.
    void smallLoopCallbacks()
    {
        Views v(System_Apollo, true);
        v.grid->undoRedoCells(129);
        QCOMPARE(selectedAddresses(v.grid), QSet<int> { 129 });
        v.grid->clearSelection();
        v.grid->undoRedoCells(130);
        v.list->undoRedoCells(200);
        QVERIFY(!v.grid->selectionModel()->hasSelection());
        QVERIFY(!v.list->selectionModel()->hasSelection());
        // A drop or paste on 126..129 places nothing; delete and copy there work.
        LoopFixture::placeAll("127:101");
        v.selectCells({ 127 });
        v.grid->copyCell();
        QCOMPARE(v.grid->clipboardCount(), 1);
        v.selectCells({ 128 });
        // The paste onto 128 changes nothing and pushes no command, while the delete on 127 below
        // pushes exactly one.
        v.grid->pasteCell();
        QVERIFY(deviceAt(0, 128)->isEmpty());
        QCOMPARE(v.stack.count(), 0);
        v.selectCells({ 127 });
        v.grid->deleteCell();
        QVERIFY(deviceAt(0, 127)->isEmpty());
        QCOMPARE(v.stack.count(), 1);
    }

    void scrolling()
    {
        Views v;
        // The smaller window forces scroll bars, and qWait(0) lets the pending resize and layout
        // events run before scroll values are read.
        v.window.resize(900, 400);
        QTest::qWait(0);
        // With no selection, neither call moves a scroll bar from 0.
        v.grid->scrollToSelections(); // nothing selected: nothing moves
        v.list->scrollToRight();
        QCOMPARE(v.grid->verticalScrollBar()->value(), 0);
        QCOMPARE(v.list->horizontalScrollBar()->value(), 0);
        v.selectRows({ 10, 200 });
        v.list->scrollToRight();
        QVERIFY(v.list->horizontalScrollBar()->value() > 0);
        // Row 10 was made visible last; column 6 (no wider than its empty contents) is in view.
        const QRect visible = v.list->viewport()->rect();
        QVERIFY(v.list->columnViewportPosition(6) >= 0);
        QVERIFY(v.list->columnViewportPosition(6) <= visible.width());
        QVERIFY(visible.contains(0, v.list->rowViewportPosition(10)));
        // With cells 3 and 230 selected, the scroll must leave row 0, which holds address 3, at
        // least partly in the viewport.
        v.selectCells({ 3, 230 });
        v.grid->scrollToSelections();
        QVERIFY(visible.isValid());
        QVERIFY(
            v.grid->viewport()->rect().intersects(v.grid->visualRect(v.gridModel->index(0, 3))));
    }

    void listRules()
    {
        Views v;
        LoopFixture::placeAll("3:101 4:101 5:201");
        QSignalSpy shown(v.list, &LoopViewBase::updateUI);
        QSignalSpy coordinate(v.list, &LoopViewBase::signal_draggedCoordinate);

        // Rows 3 to 5 count three devices, not 21 indexes.
        QTest::mouseClick(v.list->viewport(), Qt::LeftButton, {}, v.rowCentre(3));
        QTest::mouseClick(v.list->viewport(), Qt::LeftButton, Qt::ShiftModifier, v.rowCentre(5));
        QCOMPARE(shown.last().at(0).toInt(), 1);
        QCOMPARE(shown.last().at(1).toString(), QString("3"));
        QCOMPARE(shown.last().at(2).value<QGraphicsScene*>()->items().size(), 3);
        QCOMPARE(shown.last().at(4).toInt(), 5);
        QCOMPARE(shown.last().at(5).toInt(), 255);
        QCOMPARE(coordinate.last().at(1).toBool(), false);
        QCOMPARE(v.list->selectedAddresses(), QVector<int>({ 3, 4, 5 }));

        // A double click starts no editing and emits nothing.
        QSignalSpy doubleClicked(v.list, &QAbstractItemView::doubleClicked);
        QTest::mouseDClick(v.list->viewport(), Qt::LeftButton, {}, v.rowCentre(4));
        QCOMPARE(doubleClicked.count(), 0);
        QVERIFY(!v.list->viewport()->findChild<QLineEdit*>());

        // A typed key opens the editor; its commit never reaches the device.
        const QString name = deviceAt(0, 4)->getName();
        // The current index is set on row 4, column 2, so the typed key starts editing that cell.
        // QTRY_VERIFY waits for the line editor to appear.
        v.list->setCurrentIndex(v.listModel->index(4, 2));
        QTest::keyClicks(v.list, "X");
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = v.list->viewport()->findChild<QLineEdit*>()));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(deviceAt(0, 4)->getName(), name);

        // Return with a selection only writes its debug line.
        {
            // MessageCatcher collects debug output only while it is in scope, so the braces limit
            // the check to this Return.
            MessageCatcher catcher;
            v.list->setFocus();
            QTest::keyClick(v.list, Qt::Key_Return);
            QVERIFY(catcher.contains("enter keyed"));
        }
        QCOMPARE(v.stack.count(), 0);

        // Moving within a row does not rerun the routine; moving to another row does.
        QTest::mousePress(v.list->viewport(), Qt::LeftButton, {}, v.rowCentre(8, 1));
        shown.clear();
        moveWithButton(v.list->viewport(), v.rowCentre(8, 3));
        QCOMPARE(shown.count(), 0);
        moveWithButton(v.list->viewport(), v.rowCentre(9, 3));
        QCOMPARE(shown.count(), 1);
        QTest::mouseRelease(v.list->viewport(), Qt::LeftButton, {}, v.rowCentre(9, 3));
        QCOMPARE(sharedSelectionModel, v.list->selectionModel());

        // Two copied rows paste onto two selected rows as two pairs.
        v.selectRows({ 3, 4 });
        v.list->copyVCell();
        QCOMPARE(v.list->clipboardCount(), 2);
        QSignalSpy pasted(v.list, &LoopViewBase::multipleDevicesPasted);
        v.selectRows({ 20, 21 });
        v.list->pasteVCell();
        // Argument 0 of multipleDevicesPasted is the number of devices in the paste, here the two
        // copied rows.
        QCOMPARE(pasted.count(), 1);
        QCOMPARE(pasted.first().at(0).toInt(), 2);

        // Delete removes the selected rows' devices and opens no editor.
        v.list->setCurrentIndex(v.listModel->index(20, 2));
        v.list->setFocus();
        // Delete removes the device at the selected row 20 through the list's key handling. Any
        // editor that exists must be hidden.
        QTest::keyClick(v.list, Qt::Key_Delete);
        QVERIFY(deviceAt(0, 20)->isEmpty());
        QVERIFY(!v.list->viewport()->findChild<QLineEdit*>()
            || !v.list->viewport()->findChild<QLineEdit*>()->isVisible());
    }

    void gridMoveFollowsCells()
    {
        Views v;
        QSignalSpy shown(v.grid, &LoopViewBase::updateUI);
        // A press on cell 0, followed by a move of only 3 pixels, stays in the same cell and emits
        // nothing.
        QTest::mousePress(v.grid->viewport(), Qt::LeftButton, {}, v.cellCentre(0, 0));
        shown.clear();
        moveWithButton(v.grid->viewport(), v.cellCentre(0, 0) + QPoint(3, 3));
        QCOMPARE(shown.count(), 0);
        // Moving onto another cell reruns the selection routine once and makes that cell, address
        // 2, the last pressed index. The release ends the press so no button state is left over.
        moveWithButton(v.grid->viewport(), v.cellCentre(0, 2));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(v.grid->lastPressedIndex(), QModelIndex(v.gridModel->index(0, 2)));
        QTest::mouseRelease(v.grid->viewport(), Qt::LeftButton, {}, v.cellCentre(0, 2));
    }

    void separateClipboards()
    {
        // Each view has its own clipboard: a grid copy fills only the grid's, so pasting from the
        // list onto row 5 places nothing.
        Views v;
        LoopFixture::placeAll("0:101");
        v.selectCells({ 0 });
        v.grid->copyCell();
        QCOMPARE(v.grid->clipboardCount(), 1);
        QCOMPARE(v.list->clipboardCount(), 0);
        v.selectRows({ 5 });
        v.list->pasteVCell();
        QVERIFY(deviceAt(0, 5)->isEmpty());
        // Copying nothing configured empties the clipboard.
        v.selectCells({ 9 });
        // Address 9 is empty; copying it leaves the grid clipboard with no devices instead of
        // keeping the earlier one.
        v.grid->copyCell();
        QCOMPARE(v.grid->clipboardCount(), 0);
    }

    void gridDrag()
    {
        Views v;
        std::unique_ptr<QMimeData> data(catalogueDrag(101));
        QWidget* port = v.grid->viewport();
        // Address 0 is selected first, so the drag enter on row 1, column 1 shows that a single
        // selected cell is replaced by the cell under the pointer, address 11, and that cell is
        // marked as the drag hover.
        v.clickCell(0, 0);
        sendDrag(port, QEvent::DragEnter, v.cellCentre(1, 1), data.get());
        QCOMPARE(v.gridModel->dragHover(), v.gridModel->index(1, 1));
        QCOMPARE(selectedAddresses(v.grid), QSet<int> { 11 });
        sendDrag(port, QEvent::DragMove, v.cellCentre(1, 2), data.get());
        QCOMPARE(v.gridModel->dragHover(), v.gridModel->index(1, 2));
        QCOMPARE(selectedAddresses(v.grid), QSet<int> { 12 }); // one cell follows the pointer
        v.screenshot("loopviews_drag");
        // Leaving with one selected cell clears it and the mark, even from outside every cell.
        sendDrag(port, QEvent::DragMove, QPoint(-5, -5), data.get());
        sendDrag(port, QEvent::DragLeave, QPoint(), data.get());
        QVERIFY(!v.gridModel->dragHover().isValid());
        QVERIFY(!v.grid->selectionModel()->hasSelection());

        // Several selected: they stay, and the drop places on each of them.
        v.selectCells({ 4, 6, 8 });
        // The pointer on selected cell 6 keeps the three selected cells and the focus. Moving onto
        // unselected cell 5 takes the focus from the grid, but the selection stays.
        sendDrag(port, QEvent::DragEnter, v.cellCentre(0, 6), data.get());
        sendDrag(port, QEvent::DragMove, v.cellCentre(0, 6), data.get());
        QVERIFY(v.grid->hasFocus());
        QCOMPARE(selectedAddresses(v.grid), QSet<int>({ 4, 6, 8 }));
        sendDrag(port, QEvent::DragMove, v.cellCentre(0, 5), data.get());
        QVERIFY(!v.grid->hasFocus());
        QSignalSpy dragged(v.grid, &LoopViewBase::multipleDevicesDragged);
        // The drop fills each of the three selected cells, reports 3 devices in one signal, and
        // then leaves only the drop cell, 6, selected.
        sendDrag(port, QEvent::Drop, v.cellCentre(0, 6), data.get());
        QCOMPARE(dragged.count(), 1);
        QCOMPARE(dragged.first().at(0).toInt(), 3);
        QCOMPARE(LoopFixture::loopState(), QString("4:OP-201 6:OP-201 8:OP-201"));
        QCOMPARE(selectedAddresses(v.grid), QSet<int> { 6 });
        QVERIFY(!v.gridModel->dragHover().isValid());
        QCOMPARE(v.stack.count(), 1);
        v.stack.undo();
        QCOMPARE(LoopFixture::loopState(), QString());

        // A drop without a picture is ignored; another text places nothing.
        QMimeData textOnly;
        textOnly.setText(data->text());
        sendDrag(port, QEvent::DragEnter, v.cellCentre(2, 2), &textOnly);
        QDropEvent ignored(v.cellCentre(2, 2), Qt::CopyAction, &textOnly, Qt::LeftButton, {});
        QApplication::sendEvent(port, &ignored);
        QVERIFY(!ignored.isAccepted());
        std::unique_ptr<QMimeData> other(catalogueDrag(101));
        // The image is kept but the text is replaced. The drop places nothing, though the enter
        // has already selected cell 22 at row 2, column 2.
        other->setText("1@~@5@~@x");
        sendDrag(port, QEvent::DragEnter, v.cellCentre(2, 2), other.get());
        sendDrag(port, QEvent::Drop, v.cellCentre(2, 2), other.get());
        QCOMPARE(LoopFixture::loopState(), QString());
        QCOMPARE(selectedAddresses(v.grid), QSet<int> { 22 });
    }

    void listDrag()
    {
        Views v;
        // Catalogue id 302 is a two-address device, shown below as IM-209D with its "/2" cell.
        std::unique_ptr<QMimeData> data(catalogueDrag(302));
        QWidget* port = v.list->viewport();
        v.selectRows({ 2 });
        // Row 2 is selected first. The enter marks no hover, and the first move onto row 6 both
        // marks it and makes row 6 the only selection.
        sendDrag(port, QEvent::DragEnter, v.rowCentre(6), data.get());
        QCOMPARE(v.listModel->dragHover(), -1); // entering marks nothing yet
        sendDrag(port, QEvent::DragMove, v.rowCentre(6), data.get());
        QCOMPARE(v.listModel->dragHover(), 6);
        QCOMPARE(selectedAddresses(v.list), QSet<int> { 6 });
        sendDrag(port, QEvent::DragLeave, QPoint(), data.get());
        QCOMPARE(v.listModel->dragHover(), -1);
        QVERIFY(!v.list->selectionModel()->hasSelection());
        // Re-entering on the row the last drag left marks it again.
        sendDrag(port, QEvent::DragEnter, v.rowCentre(6), data.get());
        sendDrag(port, QEvent::DragMove, v.rowCentre(6), data.get());
        QCOMPARE(v.listModel->dragHover(), 6);

        v.selectRows({ 6, 7, 8 });
        // Over a selected row the three selected rows and the focus stay; moving onto unselected
        // row 12 takes the focus away.
        sendDrag(port, QEvent::DragMove, v.rowCentre(7), data.get());
        QCOMPARE(selectedAddresses(v.list), QSet<int>({ 6, 7, 8 }));
        QVERIFY(v.list->hasFocus());
        sendDrag(port, QEvent::DragMove, v.rowCentre(12), data.get());
        QVERIFY(!v.list->hasFocus());
        sendDrag(port, QEvent::Drop, v.rowCentre(7), data.get());
        // A two-address device goes on the drop row alone.
        QCOMPARE(LoopFixture::loopState(), QString("7:IM-209D 8:IM-209D/2"));
        QCOMPARE(selectedAddresses(v.list), QSet<int> { 7 });
        QCOMPARE(v.listModel->dragHover(), -1);
        // A drop outside every row places nothing and clears the mark.
        sendDrag(port, QEvent::DragEnter, v.rowCentre(3), data.get());
        sendDrag(port, QEvent::DragMove, v.rowCentre(3), data.get());
        QCOMPARE(v.listModel->dragHover(), 3);
        // The point (5, -10) is above the viewport, outside every row. The drop there clears the
        // mark and leaves the stack at the one step from the earlier drop.
        sendDrag(port, QEvent::Drop, QPoint(5, -10), data.get());
        QCOMPARE(v.listModel->dragHover(), -1);
        QCOMPARE(v.stack.count(), 1);
    }

    // With no receiver the view frees the copies itself.
    void unconnectedViewFreesCopies()
    {
        // No Views object is made, so the grid's signals have no receiver. The fixture is declared
        // first and outlives the grid and model.
        LoopFixture fixture(System_Argus);
        LoopFixture::placeAll("0:101 1:101");
        customTableDeviceModel model(nullptr, 0);
        customTableView grid;
        grid.setModel(&model);
        const int before = Device::instanceCount();
        grid.selectAll();
        grid.copyCell();
        // Device::instanceCount rises by two for the copies held in the grid's clipboard.
        const int clipboard = Device::instanceCount() - before;
        QCOMPARE(clipboard, 2);
        // deleteCell emits multipleDevicesDeleted with nobody connected. The count returning to
        // before plus the clipboard shows that the devices made for the emit were freed again.
        grid.deleteCell();
        QCOMPARE(Device::instanceCount() - before, clipboard);
    }

    // Before the window gives them models the views take drags, keys and clicks quietly.
    void withoutModel()
    {
        LoopFixture fixture(System_Argus);
        customTableView grid;
        customListTableView list;
        std::unique_ptr<QMimeData> data(catalogueDrag(101));
        // Each view, with no model set, gets the full drag sequence, a Delete key and a click.
        // None of them may crash.
        for (QAbstractItemView* view :
            { static_cast<QAbstractItemView*>(&grid), static_cast<QAbstractItemView*>(&list) }) {
            view->resize(300, 300);
            view->show();
            for (QEvent::Type type : { QEvent::DragEnter, QEvent::DragMove, QEvent::DragLeave,
                     QEvent::DragEnter, QEvent::Drop })
                sendDrag(view->viewport(), type, QPoint(20, 20), data.get());
            QTest::keyClick(view, Qt::Key_Delete);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        }
        grid.undoRedoCells(5);
        grid.selectionRoutine();
        grid.scrollToSelections();
        list.scrollToRight();
        // The instance count is compared with a fixed total, so none of these model-less calls may
        // leave extra Device objects behind.
        QCOMPARE(Device::instanceCount(), 960);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("smallLoop");
        QTest::addColumn<QString>("name");
        QTest::newRow("argus") << int(System_Argus) << false << "loopviews_argus";
        QTest::newRow("apollo small loop") << int(System_Apollo) << true << "loopviews_apollo";
    }

    void screenshots()
    {
        QFETCH(int, system);
        QFETCH(bool, smallLoop);
        QFETCH(QString, name);
        // The data rows give an Argus loop of full size and a small Apollo loop, saved under
        // different names.
        Views v(System_t(system), smallLoop);
        const bool argus = system == System_Argus;
        LoopFixture::placeAll(argus ? "0:101 1:102 2:201 3:307 4:902 5:903 6:302 7:901 12:101"
                                    : "0:101 1:105 2:107 3:308 4:911 5:912 6:913 12:101");
        zoneAt(2)->setName("EAST STAIRS");
        for (int a : { 0, 1, 12 }) {
            // Each device lets go of any zone it holds before it is put in zone 2, the zone named
            // above.
            deviceAt(0, unsigned(a))->releaseZoneIfPresent();
            deviceAt(0, unsigned(a))->setZone(2);
        }
        iconLabelMode = 2;
        v.selectCells({ 1, 2, 12 });
        v.selectRows({ 1, 2 });
        // Both models receive a Qt::UserRole write before the capture: the grid gets a model index
        // as the value and the list a row number, the same kinds that dragHover returns in the
        // drag tests.
        v.gridModel->setData(
            v.gridModel->index(0, 9), QVariant::fromValue(v.gridModel->index(0, 9)), Qt::UserRole);
        v.listModel->setData(v.listModel->index(5, 0), 5, Qt::UserRole);
        // Tall enough for the small loop's 13 rows, cells 127 to 130 included.
        v.window.resize(1500, argus ? 900 : 1180);
        // qWait(0) lets the resize and the repaint requests run before the window is grabbed.
        QTest::qWait(0);
        v.screenshot(name);
        // The file must exist at the same path that screenshot wrote it to.
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/" + name + ".png"));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot of TestLoopViews, with each _data
// slot feeding its test. The moc include is required because the Q_OBJECT class is defined in this
// .cpp file.
QTEST_MAIN(TestLoopViews)
#include "tst_loopviews.moc"
