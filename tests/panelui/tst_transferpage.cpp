// The transfer page: its buttons follow the link's port reports, the confirmation box answered
// through the active modal widget gives one order in the right direction or none, progress and
// "Done" per bar, Toggle All and the Repeater rule over the program's transfer selection.

#include "core/systemtype.h"
#include "link/transferselection.h"
#include "panelui/table_listtransfercommands.h"
#include "panelui/widget_transfercommands.h"
#include "tests/panelui/modalanswer.h"
#include "tests/panelui/transferflags.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Lets QTest::addColumn and QFETCH carry the enum through a QVariant.
Q_DECLARE_METATYPE(ModalAnswer::How)

class TestTransferPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startState();
    void buttonsFollowTheLink();
    void confirmation_data();
    void confirmation();
    void confirmedTwiceOrdersTwice();
    void boxRunnerAnswersInstead();
    void progress_data();
    void progress();
    void toggleAllAndRepeater_data();
    void toggleAllAndRepeater();
    void boxDeletedOnceWithItsParent();
    void screenshot();

private:
    // Finds a named child anywhere under the page; qFatal ends the run at once, so a renamed
    // widget fails loudly instead of giving a null pointer.
    template <typename T> T* child(const char* name) const
    {
        T* widget = m_page->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    // One character per row, row 0 first: 'v' shown and '-' hidden, e.g. "vv----v" for the
    // Repeater rule.
    QString visibleRows() const;

    std::unique_ptr<Widget_TransferCommands> m_page;
};

void TestTransferPage::init()
{
    // Reset before the page is built, so a system type set by an earlier test cannot shape it.
    SystemType::reset();
    m_page = std::make_unique<Widget_TransferCommands>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestTransferPage::cleanup()
{
    m_page.reset();
    // Reset again after the page is gone, so the system chosen in toggleAllAndRepeater does not
    // reach later tests.
    SystemType::reset();
}

QString TestTransferPage::visibleRows() const
{
    auto* list = child<Table_ListTransferCommands>("lst_panelCommands");
    QString text;
    for (int row = 0; row < TransferSelection::ItemCount; ++row)
        text += list->isRowHidden(row) ? '-' : 'v';
    return text;
}

void TestTransferPage::startState()
{
    // Building the page in init set every flag.
    QCOMPARE(transferFlagsText(), QString("1111111"));
    // Both buttons stay disabled until the link reports a port.
    QVERIFY(!child<QPushButton>("btn_read")->isEnabled());
    QVERIFY(!child<QPushButton>("btn_write")->isEnabled());
    QVERIFY(child<QLabel>("lbl_readComplete")->isHidden());
    QVERIFY(child<QLabel>("lbl_writeComplete")->isHidden());
    // Both bars run from 0 to 100 and start at 0.
    for (const char* bar : { "pBar_upload", "pBar_download" }) {
        QCOMPARE(child<QProgressBar>(bar)->minimum(), 0);
        QCOMPARE(child<QProgressBar>(bar)->maximum(), 100);
        QCOMPARE(child<QProgressBar>(bar)->value(), 0);
    }
    auto* list = child<Table_ListTransferCommands>("lst_panelCommands");
    QCOMPARE(list->columnWidth(0), 50);
    QCOMPARE(list->columnWidth(1), 400);
    QVERIFY(list->horizontalHeader()->isHidden());
    QVERIFY(list->verticalHeader()->isHidden());
    QCOMPARE(visibleRows(), QString("vvvvvvv"));
    // The leading spaces are part of the button text compared here.
    QCOMPARE(child<QPushButton>("btn_read")->text(), QString("  Read from Panel"));
    QCOMPARE(child<QPushButton>("btn_write")->text(), QString("  Write to Panel"));
    QCOMPARE(child<QPushButton>("btn_write")->styleSheet(), QString("Text-align:left"));
    // The read row stands above the write row.
    QVERIFY(child<QPushButton>("btn_read")->y() < child<QPushButton>("btn_write")->y());
}

void TestTransferPage::buttonsFollowTheLink()
{
    auto* read = child<QPushButton>("btn_read");
    auto* write = child<QPushButton>("btn_write");
    m_page->slot_updateConnection(true);
    QVERIFY(read->isEnabled() && write->isEnabled());
    m_page->slot_updateConnection(false);
    QVERIFY(!read->isEnabled() && !write->isEnabled());
    // Disabled, the buttons open no box.
    QSignalSpy orders(m_page.get(), &Widget_TransferCommands::signal_panelCommandExecute);
    // The disabled button swallows the click: no box opens and no order goes out.
    QTest::mouseClick(write, Qt::LeftButton);
    QVERIFY(!m_page->confirmationBox()->isVisible());
    QCOMPARE(orders.count(), 0);
}

void TestTransferPage::confirmation_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<ModalAnswer::How>("how");
    QTest::addColumn<bool>("ordered");

    using How = ModalAnswer::How;
    // Two directions times six ways of answering, twelve rows in all.
    for (const bool write : { true, false }) {
        for (const How how : { How::ClickYes, How::EnterKey, How::ClickNo, How::EscapeKey,
                 How::DragOffYes, How::CloseWindow }) {
            // Only ClickYes and EnterKey should order; Enter counts because Yes is the default
            // button, as checked below.
            const bool yes = how == How::ClickYes || how == How::EnterKey;
            QTest::newRow(qPrintable((write ? "write, " : "read, ") + ModalAnswer::name(how)))
                << write << how << yes;
        }
    }
}

void TestTransferPage::confirmation()
{
    QFETCH(bool, write);
    QFETCH(ModalAnswer::How, how);
    QFETCH(bool, ordered);

    m_page->slot_updateConnection(true);
    // Bars and labels from an earlier transfer.
    m_page->update_downloadProgress(100);
    m_page->update_uploadProgress(40);
    QSignalSpy orders(m_page.get(), &Widget_TransferCommands::signal_panelCommandExecute);
    // Set up before the click, because the click returns only after the box has been answered.
    ModalAnswer answer(how);
    QTest::mouseClick(child<QPushButton>(write ? "btn_write" : "btn_read"), Qt::LeftButton);
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QString(write ? "Write To Panel" : "Read From Panel"));
    QCOMPARE(answer.text(),
        QString(write ? "Data in the Panel could be overwritten."
                      : "Data in the File could be overwritten."));
    QCOMPARE(answer.informativeText(), QString("Do you want to continue?"));
    QCOMPARE(answer.icon(), QMessageBox::Warning);
    QCOMPARE(answer.buttons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(answer.defaultButton(), int(QMessageBox::Yes));

    QCOMPARE(orders.count(), ordered ? 1 : 0);
    if (ordered) {
        // The order's first argument is true for a write, false for a read.
        QCOMPARE(orders.first().first().toBool(), write);
        // A confirmed transfer zeroes both bars and hides the write-done label; a refused one
        // leaves them as they were.
        QCOMPARE(child<QProgressBar>("pBar_download")->value(), 0);
        QCOMPARE(child<QProgressBar>("pBar_upload")->value(), 0);
        QVERIFY(child<QLabel>("lbl_writeComplete")->isHidden());
    } else {
        QCOMPARE(child<QProgressBar>("pBar_download")->value(), 100);
        QCOMPARE(child<QProgressBar>("pBar_upload")->value(), 40);
        QVERIFY(!child<QLabel>("lbl_writeComplete")->isHidden());
    }
    // The read-done label stays hidden because the upload only reached 40.
    QVERIFY(child<QLabel>("lbl_readComplete")->isHidden());
    QVERIFY(!m_page->confirmationBox()->isVisible());
}

void TestTransferPage::confirmedTwiceOrdersTwice()
{
    m_page->slot_updateConnection(true);
    QSignalSpy orders(m_page.get(), &Widget_TransferCommands::signal_panelCommandExecute);
    // Two writes then a read, each answered Yes by a fresh ModalAnswer on the same box.
    for (const bool write : { true, true, false }) {
        ModalAnswer answer(ModalAnswer::How::ClickYes);
        QTest::mouseClick(child<QPushButton>(write ? "btn_write" : "btn_read"), Qt::LeftButton);
        QVERIFY(answer.answered());
    }
    QCOMPARE(orders.count(), 3);
    QCOMPARE(orders.at(0).first().toBool(), true);
    QCOMPARE(orders.at(1).first().toBool(), true);
    QCOMPARE(orders.at(2).first().toBool(), false);
}

void TestTransferPage::boxRunnerAnswersInstead()
{
    m_page->slot_updateConnection(true);
    QStringList asked;
    QMessageBox::StandardButton reply = QMessageBox::No;
    // The runner takes the box instead of it being shown; reply is captured by reference, so
    // changing it between clicks changes the answer.
    m_page->setBoxRunner([&](QMessageBox& box) {
        asked << box.windowTitle();
        box.button(reply)->click();
    });
    QSignalSpy orders(m_page.get(), &Widget_TransferCommands::signal_panelCommandExecute);
    // The read is answered No, so it orders nothing.
    QTest::mouseClick(child<QPushButton>("btn_read"), Qt::LeftButton);
    reply = QMessageBox::Yes;
    QTest::mouseClick(child<QPushButton>("btn_write"), Qt::LeftButton);
    // The runner sees each box's title, so the one box is set up anew for each direction.
    QCOMPARE(asked, (QStringList { "Read From Panel", "Write To Panel" }));
    QCOMPARE(orders.count(), 1);
    QCOMPARE(orders.first().first().toBool(), true);
    // A run that ends without any button (the box closed from elsewhere) starts nothing, however
    // the box was answered before.
    m_page->setBoxRunner([](QMessageBox&) {});
    QTest::mouseClick(child<QPushButton>("btn_write"), Qt::LeftButton);
    QCOMPARE(orders.count(), 1);
}

void TestTransferPage::progress_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("writeDone");
    QTest::addColumn<bool>("readDone");

    // Only exactly 100 shows a "Done" label: a download shows the write label, an upload the read
    // label, and 0 or 99 shows neither.
    QTest::newRow("download 99") << true << 99 << false << false;
    QTest::newRow("download 100") << true << 100 << true << false;
    QTest::newRow("upload 99") << false << 99 << false << false;
    QTest::newRow("upload 100") << false << 100 << false << true;
    QTest::newRow("upload 0") << false << 0 << false << false;
}

void TestTransferPage::progress()
{
    QFETCH(bool, download);
    QFETCH(int, value);
    QFETCH(bool, writeDone);
    QFETCH(bool, readDone);

    if (download)
        m_page->update_downloadProgress(value);
    else
        m_page->update_uploadProgress(value);
    // The bar not updated stays at 0.
    QCOMPARE(child<QProgressBar>("pBar_download")->value(), download ? value : 0);
    QCOMPARE(child<QProgressBar>("pBar_upload")->value(), download ? 0 : value);
    QCOMPARE(!child<QLabel>("lbl_writeComplete")->isHidden(), writeDone);
    QCOMPARE(!child<QLabel>("lbl_readComplete")->isHidden(), readDone);
}

void TestTransferPage::toggleAllAndRepeater_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("afterRule");
    QTest::addColumn<QString>("afterToggle");
    QTest::addColumn<QString>("rows");

    // Row 1 decides the toggle: "0111010" has row 1 set, so Toggle All clears every row.
    QTest::newRow("Apollo, panel set: all clear") << int(System_Apollo) << "0111010"
                                                  << "0111010"
                                                  << "0000000"
                                                  << "vvvvvvv";
    // Row 1 clear in "0011010", so Toggle All sets every row.
    QTest::newRow("Apollo, panel clear: all set") << int(System_Apollo) << "0011010"
                                                  << "0011010"
                                                  << "1111111"
                                                  << "vvvvvvv";
    QTest::newRow("Argus, all set: all clear") << int(System_Argus) << "1111111"
                                               << "1111111"
                                               << "0000000"
                                               << "vvvvvvv";
    // The Repeater rule hides and clears rows 2 to 5: "1111111" becomes "1100001"; with row 1
    // still set, the toggle clears all.
    QTest::newRow("Repeater, panel set: loop rows hidden and clear, then all clear")
        << int(System_Repeater) << "1111111"
        << "1100001"
        << "0000000"
        << "vv----v";
    // "1011111" becomes "1000001"; row 1 is clear, so the toggle sets rows 0, 1 and 6 while the
    // hidden rows stay clear, giving "1100001".
    QTest::newRow("Repeater, panel clear: loop rows stay clear")
        << int(System_Repeater) << "1011111"
        << "1000001"
        << "1100001"
        << "vv----v";
}

void TestTransferPage::toggleAllAndRepeater()
{
    QFETCH(int, system);
    QFETCH(QString, before);
    QFETCH(QString, afterRule);
    QFETCH(QString, afterToggle);
    QFETCH(QString, rows);

    setTransferFlags(before);
    // The system type is set first and the page is then told to apply it to the rows and flags.
    SystemType::setup(System_t(system));
    m_page->update_rowsForSystemType();
    QCOMPARE(transferFlagsText(), afterRule);
    QCOMPARE(visibleRows(), rows);

    auto* list = child<Table_ListTransferCommands>("lst_panelCommands");
    QSignalSpy rowsReported(list, &Table_ListTransferCommands::mouseReleased_updateUI);
    QSignalSpy pageRows(
        m_page.get(), &Widget_TransferCommands::signal_panelCommandRowMouseReleased);
    QTest::mouseClick(child<QPushButton>("pb_toggle_all"), Qt::LeftButton);
    QCOMPARE(transferFlagsText(), afterToggle);
    QCOMPARE(visibleRows(), rows);
    // The toggle reports all seven rows in order, hidden ones included, through both the list's
    // signal and the page's.
    QCOMPARE(rowsReported.count(), 7);
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(rowsReported.at(row).first().toInt(), row);
        QCOMPARE(pageRows.at(row).first().toInt(), row);
    }

    // Back to a loop protocol: the rows show again, their flags as the toggle left them.
    SystemType::setup(System_Apollo);
    m_page->update_rowsForSystemType();
    QCOMPARE(visibleRows(), QString("vvvvvvv"));
    QCOMPARE(transferFlagsText(), afterToggle);
}

void TestTransferPage::boxDeletedOnceWithItsParent()
{
    // The box belongs to the page: whichever of page and parent goes first, it goes once.
    auto parent = std::make_unique<QWidget>();
    auto* page = new Widget_TransferCommands(parent.get());
    // QPointer turns null when the box is destroyed, so deletion is seen without touching freed
    // memory.
    QPointer<QMessageBox> box = page->confirmationBox();
    QVERIFY(box);
    QCOMPARE(box->parent(), page);
    // Destroying the parent destroys the page and, with it, the box.
    parent.reset();
    QVERIFY(!box);

    auto* alone = new Widget_TransferCommands;
    box = alone->confirmationBox();
    // A page with no parent takes its box with it when deleted directly.
    delete alone;
    QVERIFY(!box);
}

void TestTransferPage::screenshot()
{
    // A fixed state for the picture: mixed flags, connected buttons, both bars used and row 2
    // selected.
    setTransferFlags("1101011");
    m_page->slot_updateConnection(true);
    m_page->update_downloadProgress(100);
    m_page->update_uploadProgress(45);
    m_page->resize(518, 445);
    auto* list = child<Table_ListTransferCommands>("lst_panelCommands");
    list->selectionModel()->select(
        list->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString path = QCoreApplication::applicationDirPath() + "/transferpage.png";
    // The image is written next to the test executable; only the save is checked, not its content.
    QVERIFY(m_page->grab().save(path));
}

QTEST_MAIN(TestTransferPage)
#include "tst_transferpage.moc"
