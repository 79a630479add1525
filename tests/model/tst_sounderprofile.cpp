// Sounder profiles: defaults by system type, the output bounds, copying and the profile byte list.
#include "core/systemtype.h"
#include "model/sounderprofile.h"

#include <QSignalSpy>
#include <QtTest>

#include <climits>

namespace {

// Each int is narrowed to one char, so only its low 8 bits reach the array; the expected byte
// lists below are written as plain small numbers through this helper.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

using OutputAccessor = SounderOutput* (SounderProfile::*)();

} // namespace

// Registering the member-function pointer type lets it serve as a QTest data column, so each
// accessor row can be fetched with QFETCH and called on a profile.
Q_DECLARE_METATYPE(OutputAccessor)

class TestSounderProfile : public QObject
{
    Q_OBJECT

private slots:
    // SystemType is global, so it is reset after every test function; without this, a setup call
    // in one test would carry its system type into the next.
    void cleanup() { SystemType::reset(); }

    void defaultsByByteList_data();
    void defaultsByByteList();
    void defaultsFollowTypeAtConstruction();
    void setTone_data();
    void setTone();
    void setVolume_data();
    void setVolume();
    void accessorsMapToTheirBytes_data();
    void accessorsMapToTheirBytes();
    void copyFromKeepsIndex();
    void indexByte_data();
    void indexByte();
    void update();
};

// Every row is 31 bytes: the index byte 4, given to the profile below, and then 30 setting bytes.
// Argus, Repeater and none share the same 30 bytes, while Apollo has its own list, so the defaults
// depend on the system type alone.
void TestSounderProfile::defaultsByByteList_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray otherTypes = bytes({ 1, 1, 3, 1, 2, 3, 1, 1, 3, 1, 2, 3, 0, 1, 0, 1, 2, 3, 1,
        1, 3, 1, 1, 3, 1, 1, 3, 0, 1, 0 });
    QTest::newRow("Argus") << int(System_Argus) << bytes({ 4 }) + otherTypes;
    QTest::newRow("Apollo") << int(System_Apollo)
                            << bytes({ 4, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1,
                                   2, 1, 1, 2, 1, 1, 2, 1, 0, 1, 1 });
    QTest::newRow("Repeater") << int(System_Repeater) << bytes({ 4 }) + otherTypes;
    QTest::newRow("none") << int(System_None) << bytes({ 4 }) + otherTypes;
}

void TestSounderProfile::defaultsByByteList()
{
    QFETCH(int, system);
    QFETCH(QByteArray, expected);
    SystemType::setup(System_t(system));
    // The constructor argument 4 is what appears as the first byte of every expected row.
    const SounderProfile profile(4);
    QCOMPARE(profile.settingsBytes().toHex(' '), expected.toHex(' '));
}

void TestSounderProfile::defaultsFollowTypeAtConstruction()
{
    // The profile is built under Apollo and the type is then switched. The checks show that the
    // defaults were fixed when the profile was constructed and are not recomputed from the new
    // type.
    SystemType::setup(System_Apollo);
    SounderProfile profile(0);
    SystemType::setup(System_Argus);
    // Stored values stay those of Apollo: tone 2 and volume 3 for evacuate, silent muster.
    QCOMPARE(profile.evacOutput()->getTone(), 2);
    QCOMPARE(profile.evacOutput()->getVolume(), 3);
    QVERIFY(profile.evacOutput()->getOutput());
    QVERIFY(!profile.musterOutput()->getOutput());
    QCOMPARE(profile.musterOutput()->getTone(), 1);
    QCOMPARE(profile.musterOutput()->getVolume(), 0);
    // On Argus the list now carries the stored volumes.
    QCOMPARE(int(profile.settingsBytes().at(3)), 3);
}

// A value is kept only in 1 to 31. The value 0, negatives, 32 and INT_MIN all read back as 0 from
// a fresh output.
void TestSounderProfile::setTone_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("stored");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("-5") << -5 << 0;
    QTest::newRow("32") << 32 << 0;
    QTest::newRow("INT_MIN") << INT_MIN << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("31") << 31 << 31;
}

void TestSounderProfile::setTone()
{
    QFETCH(int, tone);
    QFETCH(int, stored);
    SounderOutput out(7);
    out.setTone(tone);
    QCOMPARE(out.getTone(), stored);
}

// The accepted volume range depends on the system type: 0 to 3 for Argus, Repeater and none, and 0
// to 7 for Apollo. Row names start with the numeric enum value, for example "<value>: 4".
void TestSounderProfile::setVolume_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("stored");
    const QVector<int> others = { System_Argus, System_Repeater, System_None };
    for (int system : others) {
        const QByteArray s = QByteArray::number(system);
        QTest::newRow(s + ": 0") << system << 0 << true;
        QTest::newRow(s + ": 3") << system << 3 << true;
        QTest::newRow(s + ": 4") << system << 4 << false;
        QTest::newRow(s + ": 5") << system << 5 << false;
        QTest::newRow(s + ": -1") << system << -1 << false;
    }
    QTest::newRow("Apollo: 0") << int(System_Apollo) << 0 << true;
    QTest::newRow("Apollo: 5") << int(System_Apollo) << 5 << true;
    QTest::newRow("Apollo: 7") << int(System_Apollo) << 7 << true;
    QTest::newRow("Apollo: 8") << int(System_Apollo) << 8 << false;
    QTest::newRow("Apollo: -1") << int(System_Apollo) << -1 << false;
}

void TestSounderProfile::setVolume()
{
    QFETCH(int, system);
    QFETCH(int, volume);
    QFETCH(bool, stored);
    SystemType::setup(System_t(system));
    SounderOutput out(1);
    // Setting 2 first gives a known earlier value, so a rejected volume shows up as 2 instead of
    // an unknown default.
    out.setVolume(2);
    out.setVolume(volume);
    QCOMPARE(out.getVolume(), stored ? volume : 2);
}

void TestSounderProfile::accessorsMapToTheirBytes_data()
{
    QTest::addColumn<OutputAccessor>("accessor");
    QTest::addColumn<int>("slot");
    QTest::newRow("evac") << &SounderProfile::evacOutput << 0;
    QTest::newRow("alert") << &SounderProfile::alertOutput << 1;
    QTest::newRow("CC") << &SounderProfile::ccOutput << 2;
    QTest::newRow("dly") << &SounderProfile::dlyOutput << 3;
    QTest::newRow("muster") << &SounderProfile::musterOutput << 4;
    QTest::newRow("stg1") << &SounderProfile::stg1Output << 5;
    QTest::newRow("group") << &SounderProfile::groupOutput << 6;
    QTest::newRow("znl") << &SounderProfile::znlOutput << 7;
    QTest::newRow("alarm") << &SounderProfile::alarmOutput << 8;
    QTest::newRow("fault") << &SounderProfile::faultOutput << 9;
}

// Under Argus, changing all three settings of one output must change exactly its three bytes and
// no others. The output flag is toggled and the volume swaps between 1 and 2, so each field always
// differs from its previous value. Tone 29 lies above every default tone in the list.
void TestSounderProfile::accessorsMapToTheirBytes()
{
    QFETCH(OutputAccessor, accessor);
    QFETCH(int, slot);
    SystemType::setup(System_Argus);
    SounderProfile profile(2);
    const QByteArray before = profile.settingsBytes();
    SounderOutput* out = (profile.*accessor)();
    QCOMPARE(out, profile.output(slot));
    out->setOutput(!out->getOutput());
    out->setTone(29);
    out->setVolume(out->getVolume() == 2 ? 1 : 2);

    const QByteArray after = profile.settingsBytes();
    QCOMPARE(after.size(), SounderProfile::byteListSize);
    for (int i = 0; i < after.size(); ++i) {
        // The bytes of a slot are 1 + 3*slot up to 3 + 3*slot. For example, muster (slot 4) owns
        // bytes 13, 14 and 15, and its tone is byte 14.
        const bool mine = i >= 1 + 3 * slot && i < 4 + 3 * slot;
        QVERIFY2((after.at(i) != before.at(i)) == mine, qPrintable(QString::number(i)));
    }
    QCOMPARE(int(after.at(2 + 3 * slot)), 29);
    // output() accepts only slots 0 to 9 and gives null outside them.
    QVERIFY(!profile.output(10));
    QVERIFY(!profile.output(-1));
}

// copyFrom takes every output setting but keeps the target's own index. For that reason byte 0 is
// left out of the comparison, and the copy must not emit update_profile_widgets. A null source
// leaves the copy unchanged.
void TestSounderProfile::copyFromKeepsIndex()
{
    SystemType::setup(System_Argus);
    SounderProfile source(9);
    source.alarmOutput()->setTone(0);
    source.faultOutput()->setOutput(true);
    source.faultOutput()->setVolume(2);
    SounderProfile copy(-1);
    QSignalSpy spy(&copy, &SounderProfile::update_profile_widgets);
    copy.copyFrom(&source);
    QCOMPARE(copy.getIndex(), -1);
    QCOMPARE(copy.alarmOutput()->getTone(), 0);
    QCOMPARE(*copy.faultOutput(), *source.faultOutput());
    QCOMPARE(copy.settingsBytes().mid(1), source.settingsBytes().mid(1));
    QCOMPARE(spy.count(), 0);
    copy.copyFrom(nullptr);
    QCOMPARE(copy.settingsBytes().mid(1), source.settingsBytes().mid(1));
}

// getIndex keeps the full int, but byte 0 holds only its low 8 bits: -1 becomes 0xFF and 257
// becomes 0x01.
void TestSounderProfile::indexByte_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("byte");
    QTest::newRow("0") << 0 << 0x00;
    QTest::newRow("15") << 15 << 0x0F;
    QTest::newRow("copy, -1") << -1 << 0xFF;
    QTest::newRow("257 low byte") << 257 << 0x01;
}

void TestSounderProfile::indexByte()
{
    QFETCH(int, index);
    QFETCH(int, byte);
    const SounderProfile profile(index);
    QCOMPARE(profile.getIndex(), index);
    // The quint8 cast stops char sign extension, so 0xFF compares as 255 and not as -1.
    QCOMPARE(int(quint8(profile.settingsBytes().at(0))), byte);
}

void TestSounderProfile::update()
{
    SounderProfile profile(3);
    QSignalSpy spy(&profile, &SounderProfile::update_profile_widgets);
    // emitUpdateProfileWidgets emits update_profile_widgets exactly once per call.
    profile.emitUpdateProfileWidgets();
    QCOMPARE(spy.count(), 1);
}

QTEST_GUILESS_MAIN(TestSounderProfile)
#include "tst_sounderprofile.moc"
