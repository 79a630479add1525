// Every command byte with every payload length, and random payloads, through the reply handlers
// on Argus and Apollo configurations with a live history database: clean under the sanitizers,
// and the configuration's device counts still agree with a recount.
#include "core/appfolders.h"
#include "history/historydatabase.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include "replypayloads.h"
#include "replysweep.h"

class TestReplySweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyCommandEveryLength_data();
    void everyCommandEveryLength();

private:
    QTemporaryDir m_folder;
};

void TestReplySweep::initTestCase()
{
    // Hundreds of thousands of replies: keep the output to failures.
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.*.debug=false"));
    QVERIFY(m_folder.isValid());
    AppFolders::setProgramFolder(m_folder.path());
    QVERIFY(HistoryDatabase::instance()->open());
}

void TestReplySweep::cleanupTestCase() { AppFolders::setProgramFolder(QString()); }

void TestReplySweep::everyCommandEveryLength_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("Argus") << int(System_Argus);
    QTest::newRow("Apollo") << int(System_Apollo);
}

void TestReplySweep::everyCommandEveryLength()
{
    QFETCH(int, system);
    ConfigurationFixture configuration { System_t(system) };
    PanelStatus status;
    QCOMPARE(ReplySweep::sweepAll(System_t(system), status), 3 * 256 * 261);
    QRandomGenerator random(0x5EED + quint32(system));
    ReplySweep::sweepRandom(random, 20000, status);
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestReplySweep)
#include "tst_replysweep.moc"
