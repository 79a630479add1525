// The project-file reader and the link read the current catalogue and the system type from
// their own threads while the GUI thread may switch them: every read must see one whole catalogue.
#include "core/componentcatalogue.h"
#include "core/systemtype.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {
constexpr int ArgusRows = 40;
constexpr int ApolloRows = 60;
constexpr int MinSwitches = 2000;
constexpr int MinReads = 2000; // per both readers together, all made while the type switches

// Rows whose every value tells the catalogue and row it belongs to.
ComponentCatalogue makeCatalogue(int base, int rows)
{
    QVector<QVector<QVariant>> data;
    for (int r = 0; r < rows; ++r) {
        data.push_back({ base + r, QStringLiteral("P-%1").arg(base + r),
            QStringLiteral("device %1").arg(base + r), QByteArray(16, char(r)), r * 32 + 1 });
    }
    return ComponentCatalogue(std::move(data));
}

// Reads the current catalogue until told to stop; returns the number of inconsistent reads.
int readUntil(const std::atomic<bool>& stop, std::atomic<int>& reads)
{
    int bad = 0;
    while (!stop.load()) {
        const System_t type = SystemType::get();
        const ComponentCatalogue* c = currentComponentCatalogue();
        const int rows = c->rowCount();
        const int base = rows == ArgusRows ? 1000 : 2000;
        if (rows != ArgusRows && rows != ApolloRows)
            ++bad;
        for (int r = 0; r < rows; r += 7) {
            const int id = c->intValue(r, CatalogueColumn::Id);
            bad += id != base + r;
            bad += c->text(r, CatalogueColumn::Part) != QStringLiteral("P-%1").arg(id);
            bad += c->bytes(r, CatalogueColumn::Picture).size() != 16;
            bad += c->rowOfId(id) != r;
        }
        bad += c->rowOfId(base + rows) != -1;
        if (type != System_Argus && type != System_Apollo && type != System_Repeater
            && type != System_None && type != 7)
            ++bad;
        ++reads;
    }
    return bad;
}
} // namespace

class TestCatalogueThreads : public QObject
{
    Q_OBJECT
private slots:
    void readsWhileTheTypeSwitches()
    {
        installComponentCatalogues(makeCatalogue(1000, ArgusRows), makeCatalogue(2000, ApolloRows));
        std::atomic<bool> stop { false };
        std::atomic<int> reads { 0 };
        int badA = 0;
        int badB = 0;
        std::thread readerA([&] { badA = readUntil(stop, reads); });
        std::thread readerB([&] { badB = readUntil(stop, reads); });

        const System_t cycle[] = { System_Argus, System_Repeater, System_Apollo, System_None,
            System_Argus, System_Apollo, static_cast<System_t>(7) };
        for (int i = 0; i < MinSwitches || reads.load() < MinReads; ++i)
            SystemType::setup(cycle[i % 7]);
        stop = true;
        readerA.join();
        readerB.join();

        QCOMPARE(badA, 0);
        QCOMPARE(badB, 0);
        SystemType::reset();
        QCOMPARE(currentComponentCatalogue()->rowCount(), ApolloRows);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueThreads)
#include "tst_cataloguethreads.moc"
