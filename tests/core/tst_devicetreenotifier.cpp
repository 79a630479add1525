// The project-file reader and the link worker announce a changed device catalogue from their own
// threads; the window that rebuilds its palette must hear it on the GUI thread, after the call.
#include "core/devicetreenotifier.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <thread>

class TestDeviceTreeNotifier : public QObject
{
    Q_OBJECT
private slots:
    // The first call comes from a worker: the notifier it creates still belongs to the GUI
    // thread, and a call that no window listens to is harmless.
    void initTestCase()
    {
        std::thread worker([] { notifyDeviceTreeChanged(); });
        worker.join();
        QCOMPARE(DeviceTreeNotifier::instance()->thread(), QCoreApplication::instance()->thread());
    }

    void reachesTheGuiThread_data()
    {
        QTest::addColumn<bool>("fromWorker");
        QTest::newRow("GUI thread: at once") << false;
        QTest::newRow("worker thread: queued") << true;
    }

    void reachesTheGuiThread()
    {
        QFETCH(bool, fromWorker);
        QObject window;
        int calls = 0;
        QThread* deliveredOn = nullptr;
        connect(
            DeviceTreeNotifier::instance(), &DeviceTreeNotifier::deviceTreeChanged, &window, [&] {
                ++calls;
                deliveredOn = QThread::currentThread();
            });

        if (fromWorker) {
            std::thread worker([] { notifyDeviceTreeChanged(); });
            worker.join();
            QCOMPARE(calls, 0); // not run inside the worker
            QTRY_COMPARE(calls, 1);
        } else {
            notifyDeviceTreeChanged();
            QCOMPARE(calls, 1);
        }
        QCOMPARE(deliveredOn, QCoreApplication::instance()->thread());
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(TestDeviceTreeNotifier)
#include "tst_devicetreenotifier.moc"
