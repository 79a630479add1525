// The system type setter and the current catalogue it switches, from the start state (Apollo).
#include "core/componentcatalogue.h"
#include "core/systemtype.h"

#include <QtTest>

namespace {
// A one-row catalogue whose only id tells which protocol it stands for.
ComponentCatalogue taggedCatalogue(int id) { return ComponentCatalogue({ { QVariant(id) } }); }

// Names the current catalogue by comparing its pointer with the two catalogue accessors, so it is
// the object that is checked, not its rows; any other pointer gives "other".
QString currentName()
{
    const ComponentCatalogue* c = currentComponentCatalogue();
    if (c == argusComponentCatalogue())
        return QStringLiteral("argus");
    if (c == apolloComponentCatalogue())
        return QStringLiteral("apollo");
    return QStringLiteral("other");
}
} // namespace

// Each test function checks the setter from the start state; init re-establishes that state before
// each one, except before beforeLoading.
class TestSystemType : public QObject
{
    Q_OBJECT
    bool cataloguesInstalled = false; // once installed, the program never sees "before" again

private slots:
    // QtTest calls this before every test function and before every data row. The flag outlives
    // single tests, so beforeLoading is skipped once any earlier test has installed catalogues.
    void init()
    {
        if (QTest::currentTestFunction() != QLatin1String("beforeLoading")) {
            // The two catalogues carry ids 1 and 2, so startState can tell which one is current.
            // The setup rows each expect the start state, so this install also brings the type
            // back to Apollo with its catalogue current.
            installComponentCatalogues(taggedCatalogue(1), taggedCatalogue(2));
            cataloguesInstalled = true;
        } else if (cataloguesInstalled) {
            QSKIP("the state before the catalogues are loaded is gone once a test has installed "
                  "them: this test runs first or alone");
        }
    }

    // Before the catalogues are loaded the two are empty but still two, and Apollo is current:
    // the setter reports each switch as it will once they are loaded.
    void beforeLoading()
    {
        // Before loading, the current catalogue has no rows, but the pointer comparison still
        // works. A call reports true only when the current system changes.
        QCOMPARE(SystemType::get(), System_Apollo);
        QCOMPARE(currentComponentCatalogue()->rowCount(), 0);
        QCOMPARE(currentName(), QStringLiteral("apollo"));
        QVERIFY(!SystemType::setup(System_Apollo));
        QVERIFY(SystemType::setup(System_Argus));
        QCOMPARE(currentName(), QStringLiteral("argus"));
        QVERIFY(SystemType::setup(System_Apollo));
        QCOMPARE(currentName(), QStringLiteral("apollo"));
        QVERIFY(!SystemType::setup(System_Apollo));
    }

    void startState()
    {
        QCOMPARE(SystemType::get(), System_Apollo);
        QCOMPARE(currentName(), QStringLiteral("apollo"));
        // Id 2 is the second catalogue given to installComponentCatalogues in init, which is the
        // one currentName calls "apollo".
        QCOMPARE(currentComponentCatalogue()->intValue(0, CatalogueColumn::Id), 2);
    }

    // The rows use 0 for Argus, 1 for Apollo and 2 for Repeater, as their names show, plus 255 and
    // 7. In these rows, Argus or Apollo reports true only when it switches the catalogue. Repeater
    // and 255 report true whenever the stored type differs and leave the catalogue as it was. Type
    // 7 is stored, reports false and switches nothing.
    void setup_data()
    {
        QTest::addColumn<QList<int>>("types"); // set one after the other from the start state
        QTest::addColumn<QList<bool>>("results"); // what each call returns
        // Expected type after the last call; it always equals the last entry of types.
        QTest::addColumn<int>("finalType");
        // Expected catalogue name as given by currentName.
        QTest::addColumn<QString>("finalCatalogue");

        QTest::newRow("Apollo while Apollo is current")
            << QList<int> { 1 } << QList<bool> { false } << 1 << "apollo";
        QTest::newRow("Argus after Apollo")
            << QList<int> { 1, 0 } << QList<bool> { false, true } << 0 << "argus";
        QTest::newRow("Argus twice")
            << QList<int> { 0, 0 } << QList<bool> { true, false } << 0 << "argus";
        QTest::newRow("Apollo back after Argus")
            << QList<int> { 0, 1 } << QList<bool> { true, true } << 1 << "apollo";
        QTest::newRow("Repeater after Apollo, then again")
            << QList<int> { 1, 2, 2 } << QList<bool> { false, true, false } << 2 << "apollo";
        QTest::newRow("Apollo after Repeater, Apollo catalogue still current")
            << QList<int> { 2, 1 } << QList<bool> { true, false } << 1 << "apollo";
        QTest::newRow("Repeater keeps Argus current")
            << QList<int> { 0, 2 } << QList<bool> { true, true } << 2 << "argus";
        QTest::newRow("Argus after Repeater after Argus")
            << QList<int> { 0, 2, 0 } << QList<bool> { true, true, false } << 0 << "argus";
        QTest::newRow("none, then again")
            << QList<int> { 255, 255 } << QList<bool> { true, false } << 255 << "apollo";
        QTest::newRow("Repeater after none")
            << QList<int> { 255, 2 } << QList<bool> { true, true } << 2 << "apollo";
        QTest::newRow("type 7 is stored, selects nothing")
            << QList<int> { 7 } << QList<bool> { false } << 7 << "apollo";
        QTest::newRow("type 7 after Argus keeps Argus")
            << QList<int> { 0, 7 } << QList<bool> { true, false } << 7 << "argus";
        QTest::newRow("Argus after type 7")
            << QList<int> { 7, 0 } << QList<bool> { false, true } << 0 << "argus";
        QTest::newRow("Repeater after type 7")
            << QList<int> { 7, 2 } << QList<bool> { false, true } << 2 << "apollo";
    }

    // Rows run in sequence, and init reinstalls the catalogues before each row, so every row
    // starts from Apollo.
    void setup()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<bool>, results);
        QFETCH(int, finalType);
        QFETCH(QString, finalCatalogue);

        for (int i = 0; i < types.size(); ++i) {
            const bool changed = SystemType::setup(static_cast<System_t>(types.at(i)));
            // The 1-based call number in the message shows which call in the row failed.
            QVERIFY2(changed == results.at(i), qPrintable(QStringLiteral("call %1").arg(i + 1)));
            // The type is stored even when the call reports false, for example with 7 or with
            // Apollo after Repeater.
            QCOMPARE(int(SystemType::get()), types.at(i));
        }
        QCOMPARE(int(SystemType::get()), finalType);
        QCOMPARE(currentName(), finalCatalogue);
    }

    // Argus followed by Repeater leaves the Argus catalogue current, so reset has to move the
    // catalogue as well as the type.
    void resetReturnsToApollo()
    {
        SystemType::setup(System_Argus);
        SystemType::setup(System_Repeater);
        SystemType::reset();
        QCOMPARE(SystemType::get(), System_Apollo);
        QCOMPARE(currentName(), QStringLiteral("apollo"));
        // False here shows that reset left Apollo both stored and current.
        QVERIFY(!SystemType::setup(System_Apollo));
    }
};

// The test needs no GUI, so it runs with a core application only.
QTEST_GUILESS_MAIN(TestSystemType)
#include "tst_systemtype.moc"
