// The progress cases the worker's tests share, on the pseudo-terminal (tst_workercommunication)
// and on the driven clock (tst_linkends): an order of a few zone messages and the end of
// exchange, given as the link comes up so that it lands behind exactly the identity request and
// the set-clock message queued at setup, and what its bar reports. Header only.
#pragma once

#include "link/transferplanner.h"
#include "link/transferselection.h"

#include <QList>
#include <QtTest>

// The columns isDownload, ordered (messages of the order, behind the two queued at setup) and
// reports (the percentages the bar of the order's direction shows, in order), and the rows.
inline void addProgressRows()
{
    QTest::addColumn<bool>("isDownload");
    QTest::addColumn<int>("ordered");
    QTest::addColumn<QList<int>>("reports");
    // 100 only for the answer to the end of exchange, the order's last message.
    const QList<int> base10 { 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 };
    QTest::newRow("write, 10 queued") << true << 8 << base10;
    QTest::newRow("read, 10 queued") << false << 8 << base10;
    QTest::newRow("write, 4 queued") << true << 2 << QList<int> { 25, 50, 75, 100 };
    QTest::newRow("read, 3 queued") << false << 1 << QList<int> { 33, 66, 100 };
}

// The order of a row: the first ordered - 1 zone messages and the end of exchange.
inline TransferPlan progressOrder(bool isDownload, int ordered)
{
    TransferSelection zones;
    zones.setAll(false);
    zones.setSelected(TransferItem::Zones, true);
    TransferPlan plan = TransferPlanner::planFull(zones, false);
    plan.isDownload = isDownload;
    plan.messages = plan.messages.mid(0, ordered - 1) << plan.messages.last();
    return plan;
}
