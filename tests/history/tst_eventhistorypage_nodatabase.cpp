// The event-history page when "History.db" cannot be made in the program's folder: the page is
// built all the same with an empty list, and both buttons go on working. A process of its own,
// since the history database is opened once per process.
#include "core/appfolders.h"
#include "history/event_history_model.h"
#include "history/historydatabase.h"
#include "history/widget_eventhistory.h"
#include "model/configurationstore.h"
#include "model/panel.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

class tst_EventHistoryPageNoDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageWithoutDatabase();

private:
    QTemporaryDir m_dir;
};

void tst_EventHistoryPageNoDatabase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    AppFolders::setProgramFolder(m_dir.filePath(QStringLiteral("missing/folder")));
}

void tst_EventHistoryPageNoDatabase::cleanupTestCase()
{
    if (isConfigurationBuilt())
        destroyConfiguration();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AppFolders::setProgramFolder(QString());
}

void tst_EventHistoryPageNoDatabase::pageWithoutDatabase()
{
    createConfiguration();
    thePanel()->setUid(0, 42); // a panel is identified, but nothing can hold its events

    widget_eventHistory page;
    QVERIFY(!HistoryDatabase::instance()->isOpen());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing/folder/History.db"))));
    QCOMPARE(page.model()->rowCount(), 0);
    QCOMPARE(page.tableView()->model(), page.model());
    QVERIFY(page.extractButton()->isEnabled());
    QVERIFY(page.readButton()->isEnabled());

    QTest::mouseClick(page.readButton(), Qt::LeftButton);
    QTest::mouseClick(page.readButton(), Qt::LeftButton);
    QCOMPARE(page.model()->rowCount(), 0);

    // The read from the panel is still asked for; where its events go is the link's concern.
    QSignalSpy start(&page, &widget_eventHistory::signal_start_event_history);
    QTest::mouseClick(page.extractButton(), Qt::LeftButton);
    QCOMPARE(start.count(), 1);
    QCOMPARE(start.first().first().toInt(), widget_eventHistory::StartHistoryRead);
    QCOMPARE(page.extractButton()->text(), QStringLiteral("reading"));
}

QTEST_MAIN(tst_EventHistoryPageNoDatabase)
#include "tst_eventhistorypage_nodatabase.moc"
