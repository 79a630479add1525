// The link worker's timing rules on a clock the test drives, over a line at 33,600 baud to the
// simulated panel, at the program's own timings: the reply wait and the re-sends it makes, the
// write time-out, the wait for the rest of a frame, what an LED block, a stray byte or noise does
// to a wait, the pause for a re-sent message's spare answers, frames begun before a write (a late
// copy crossing it, stray and damaged frames around it), a link thread held past an answer, the
// retry limits, the wait for the end of exchange at Disconnect, the poll order and its periods.
// Every time is checked exactly, in the clock's time: nothing here waits on the machine, so
// nothing can be late.

#include "link/linktimings.h"
#include "link/workercommunication.h"
#include "model/configurationstore.h"
#include "tests/link/replypayloads.h"
#include "tests/link/timedlink.h"
#include "tools/panelsim/simframecodec.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(SparePause::End)

namespace {

constexpr qint64 Ms = DrivenClock::Ms;
// The program's own timings.
const LinkTimings Program;
const qint64 ReplyWait = Program.responseTimeoutMs * Ms;
const qint64 WritePause = Program.writePauseMs * Ms;
const qint64 WriteTimeout = Program.writeTimeoutMs * Ms;
const qint64 PollPeriod = Program.pollMs * Ms;
// Whatever a row waits for comes within a minute of the clock's time.
constexpr int Limit = 60000;

constexpr int Identity = 1;
constexpr int KindOfAck = 3;
constexpr int SetClock = 5;
constexpr int LcdPage = 9;
constexpr int Zone = 22;
constexpr int EndOfExchange = 25;
constexpr int Status = 26;

// Times in ms, for comparisons that show what differs.
QList<double> inMs(const QVector<qint64>& times, qint64 from)
{
    QList<double> list;
    for (const qint64 t : times)
        list << double(t - from) / Ms;
    return list;
}

QVector<qint64> timesOf(const QVector<TestLine::Write>& writes)
{
    QVector<qint64> times;
    for (const TestLine::Write& write : writes)
        times << write.at;
    return times;
}

// A stray piece of a frame: STX, a few bytes, never its ETX.
QByteArray begunFrame() { return bytes({ 0x02, 0x05, 0x00, 0xF0, 0x0F, 0x00 }); }

// A whole reply frame of the panel's (an acknowledgement) that answers no request of this link,
// with its CRC right or wrong. Taken, it would answer any message but a read's request.
QByteArray strayReply(bool damaged)
{
    const QByteArray body = SimFrameCodec::body(
        SimFrameCodec::payloadFrame, SimFrameCodec::replyHead(KindOfAck, 0x42));
    return SimFrameCodec::encode(body, damaged ? 0x00FF00FFu : 0u);
}

} // namespace

class TestLinkTiming : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void replyWait_data();
    void replyWait();
    void otherBytesKeepTheReplyWait_data();
    void otherBytesKeepTheReplyWait();
    void restOfFrame_data();
    void restOfFrame();
    void damagedAnswerIsResentAtOnce_data();
    void damagedAnswerIsResentAtOnce();
    void pauseForTheSpareAnswer_data();
    void pauseForTheSpareAnswer();
    void frameBegunBeforeAWrite_data();
    void frameBegunBeforeAWrite();
    void lateCopyCrossingTheNextWrite_data();
    void lateCopyCrossingTheNextWrite();
    void linkHeldPastALateAnswer_data();
    void linkHeldPastALateAnswer();
    void writeTimeoutsEndTheLink();
    void endOfExchangeWait_data();
    void endOfExchangeWait();
    void pollOrderAndPeriods();

private:
    // The link up at time 0; runs it until the identity request has gone out and been reported
    // written. The panel answers that request only as the row scripts it.
    void openWithIdentityUnanswered(int unanswered = 1);
    TestLine::Write firstIdentity() const { return m_link->line.writesOf(Identity).first(); }
    // The panel's answer to the identity request: its last byte landing at ns; or its first
    // bytes landing at ns (the end of the chunk that holds them).
    void answerIdentityAt(qint64 ns, const QString& what = QStringLiteral("scripted"));
    void answerIdentityFrom(qint64 ns);
    // The identity request left unanswered twice by the panel and answered by the answer to its
    // first write, landing 1500 ms after that write's report, after the re-send. Runs until the
    // re-send has gone out; the time the answer lands, -1 when the re-send did not come.
    qint64 answerLateAfterTheResend();
    // Runs until the set-clock message has gone out; its time.
    qint64 setClockWritten();
    QString story() const { return m_link->line.trace(); }

    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<TimedLink> m_link;
};

void TestLinkTiming::init()
{
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    m_link = std::make_unique<TimedLink>();
}

void TestLinkTiming::cleanup()
{
    if (QTest::currentTestFailed() && m_link)
        qWarning("the line:\n%s", qPrintable(story()));
    m_link.reset();
    m_configuration.reset();
}

void TestLinkTiming::openWithIdentityUnanswered(int unanswered)
{
    m_link->line.panel().addFault(SimFault::NoReply, Identity, 0, unanswered);
    m_link->open();
    QVERIFY(m_link->opened);
    QVERIFY2(m_link->runUntil(
                 [this] {
                     return !m_link->line.writes().isEmpty()
                         && m_link->line.writes().first().reported >= 0;
                 },
                 Limit, QStringLiteral("the identity request written")),
        qPrintable(m_link->failure()));
    // The first poll tick writes it, after the pause before every write; the port hands it to
    // the line after the pause that follows, and reports it written.
    QCOMPARE(firstIdentity().at, Program.firstPollMs * Ms + WritePause);
    QCOMPARE(firstIdentity().sent, firstIdentity().at + WritePause);
    QCOMPARE(firstIdentity().reported, firstIdentity().at + WritePause);
}

void TestLinkTiming::answerIdentityAt(qint64 ns, const QString& what)
{
    m_link->line.landAt(ns, m_link->line.answerTo(firstIdentity()), what);
}

void TestLinkTiming::answerIdentityFrom(qint64 ns)
{
    const QByteArray answer = m_link->line.answerTo(firstIdentity());
    const qint64 start = ns - m_link->line.bytesNs(qMin<int>(TestLine::FifoBytes, answer.size()));
    m_link->line.sendAt(start, answer, QStringLiteral("scripted"));
}

qint64 TestLinkTiming::answerLateAfterTheResend()
{
    openWithIdentityUnanswered(2);
    if (QTest::currentTestFailed())
        return -1;
    const qint64 answered = firstIdentity().reported + 1500 * Ms;
    answerIdentityAt(answered, QStringLiteral("late answer"));
    const bool resent
        = m_link->runUntil([this] { return m_link->line.writesOf(Identity).size() == 2; }, Limit,
            QStringLiteral("the re-send"));
    if (!resent)
        qWarning("%s", qPrintable(m_link->failure()));
    return resent ? answered : -1;
}

qint64 TestLinkTiming::setClockWritten()
{
    const bool written
        = m_link->runUntil([this] { return !m_link->line.writesOf(SetClock).isEmpty(); }, Limit,
            QStringLiteral("the set-clock message"));
    return written ? m_link->line.writesOf(SetClock).first().at : -1;
}

void TestLinkTiming::replyWait_data()
{
    QTest::addColumn<int>("answerMs"); // from the write's report to the answer's first bytes
    QTest::addColumn<QList<double>>("writes"); // of the identity request, ms after the first
    // The set-clock message, ms after the last byte of the last answer to land before it.
    QTest::addColumn<double>("next");
    QTest::addColumn<double>("ended"); // the link's end, ms after the first write; -1 still up
    // Taken in time (a frame begun within the wait gets its rest): the next message goes out
    // after the write pause.
    QTest::newRow("answered after 300 ms") << 300 << QList<double> { 0 } << 2.0 << -1.0;
    QTest::newRow("answered 1 ms before the reply wait ends")
        << 999 << QList<double> { 0 } << 2.0 << -1.0;
    // Sent again when the reply wait ends: 2 ms after the write (reported at once) plus 1000 ms,
    // plus the pause before the write. The answer begins once the re-send has gone out (after
    // the pause that follows it), is read after it and answers it; the copy owed to the re-send
    // never comes, so the link waits out its pause: as long as the writes were apart (1004 ms)
    // and one reply wait more. (An answer that lands while the link sleeps around the re-send
    // answers nothing: frameBegunBeforeAWrite.)
    QTest::newRow("answered just after the re-send")
        << 1005 << QList<double> { 0, 1004 } << 2004.0 + 2.0 << -1.0;
    // The answer's first bytes land while the link sleeps around the re-send, before the re-send
    // has gone out: dropped, and the rest of that frame answers nothing. The re-send goes
    // unanswered and is sent again; the panel answers the third write, and the link waits for
    // the two answers still owed as long as the writes were apart (2008 ms) and one reply wait.
    QTest::newRow("answered 1 ms after the reply wait ends")
        << 1001 << QList<double> { 0, 1004, 2008 } << 3008.0 + 2.0 << -1.0;
    // Four re-sends, one reply wait after each write's report; the fifth reply wait ends the link.
    QTest::newRow("never answered")
        << -1 << QList<double> { 0, 1004, 2008, 3012, 4016 } << -1.0 << 4016.0 + 2.0 + 1000.0;
}

// The reply wait runs from the port's report of the write: an answer begun within it is taken
// and the next message goes out; none, and the message goes again exactly when it ends; five
// writes unanswered end the link.
void TestLinkTiming::replyWait()
{
    QFETCH(int, answerMs);
    QFETCH(QList<double>, writes);
    QFETCH(double, next);
    QFETCH(double, ended);
    openWithIdentityUnanswered(answerMs < 0 ? -1 : 2);
    const qint64 first = firstIdentity().at;
    if (answerMs >= 0)
        answerIdentityFrom(firstIdentity().reported + answerMs * Ms);
    if (next >= 0) {
        const qint64 written = setClockWritten();
        qint64 answered = -1;
        for (const TestLine::Piece& piece : m_link->line.pieces()) {
            if (piece.end < written)
                answered = piece.end;
        }
        QCOMPARE(written, answered + qint64(next * Ms));
    } else
        QVERIFY2(m_link->runUntil([this] { return m_link->closedAt >= 0; }, Limit,
                     QStringLiteral("the link's end")),
            qPrintable(m_link->failure()));
    QCOMPARE(inMs(timesOf(m_link->line.writesOf(Identity)), first), writes);
    for (const TimedLink::Resend& resend : m_link->resends)
        QCOMPARE(resend.cause, int(ResendCause::Silence));
    if (ended >= 0) {
        QCOMPARE(double(m_link->closedAt - first) / Ms, ended);
        QCOMPARE(m_link->line.writes().size(), 5); // the set-clock message never went
    } else {
        QCOMPARE(m_link->closedAt, qint64(-1));
    }
}

void TestLinkTiming::otherBytesKeepTheReplyWait_data()
{
    QTest::addColumn<QByteArray>("bytes"); // landing in the reply wait, answering nothing
    QTest::addColumn<int>("atMs"); // from the write's report
    const QByteArray led = PanelSimulator().ledStatusFrame();
    QTest::newRow("LED block after 300 ms") << led << 300;
    QTest::newRow("LED block 1 ms before the reply wait ends") << led << 999;
    QTest::newRow("stray byte after 300 ms") << bytes({ 0x55 }) << 300;
    QTest::newRow("stray byte 1 ms before the reply wait ends") << bytes({ 0x55 }) << 999;
    QTest::newRow("noise outside a frame after 300 ms")
        << bytes({ 0x71, 0x03, 0x1B, 0x40, 0xEE }) << 300;
}

// The panel's LED block and bytes outside any frame answer nothing, and the reply wait neither
// starts again nor ends early for them: the request goes again exactly when it ends.
void TestLinkTiming::otherBytesKeepTheReplyWait()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, atMs);
    openWithIdentityUnanswered();
    const TestLine::Write write = firstIdentity();
    m_link->line.landAt(write.reported + atMs * Ms, bytes, QStringLiteral("noise"));
    QVERIFY(setClockWritten() > 0); // the panel answers the re-send
    const QVector<TestLine::Write> identities = m_link->line.writesOf(Identity);
    QCOMPARE(inMs(timesOf(identities), write.at), (QList<double> { 0, 1004 }));
    QCOMPARE(m_link->resends.size(), 1);
    QCOMPARE(m_link->resends.first().cause, int(ResendCause::Silence));
}

void TestLinkTiming::restOfFrame_data()
{
    QTest::addColumn<int>("gapMs"); // between the answer's halves, the first landing at 300 ms
    QTest::addColumn<bool>("whole"); // the second half comes (false: a frame begun, never ended)
    QTest::addColumn<QList<double>>("writes"); // of the identity request, ms after the first
    // The rest within 500 ms: the answer is whole and taken.
    QTest::newRow("rest after 499 ms") << 499 << true << QList<double> { 0 };
    // Its rest 500 ms overdue: sent again then, 2 + 300 + 500 + 2 ms after the first write.
    QTest::newRow("rest after 501 ms") << 501 << true << QList<double> { 0, 804 };
    QTest::newRow("a frame begun, never ended") << 0 << false << QList<double> { 0, 804 };
}

// A frame begun gets 500 ms for its rest, from its last bytes to come, in place of what is left
// of the reply wait; past that the request goes again.
void TestLinkTiming::restOfFrame()
{
    QFETCH(int, gapMs);
    QFETCH(bool, whole);
    QFETCH(QList<double>, writes);
    openWithIdentityUnanswered();
    const TestLine::Write write = firstIdentity();
    const QByteArray answer = whole ? m_link->line.answerTo(write) : begunFrame();
    const int half = whole ? answer.size() / 2 : answer.size();
    const qint64 firstHalf = write.reported + 300 * Ms;
    m_link->line.landAt(firstHalf, answer.left(half), QStringLiteral("first half"));
    if (whole)
        m_link->line.landAt(firstHalf + gapMs * Ms, answer.mid(half), QStringLiteral("rest"));
    QVERIFY(setClockWritten() > 0);
    QCOMPARE(inMs(timesOf(m_link->line.writesOf(Identity)), write.at), writes);
    if (writes.size() > 1)
        QCOMPARE(m_link->resends.first().cause, int(ResendCause::RestOfFrame));
}

void TestLinkTiming::damagedAnswerIsResentAtOnce_data()
{
    QTest::addColumn<int>("damaged"); // answers damaged (bad CRC), -1 every one
    QTest::newRow("one answer damaged") << 1;
    QTest::newRow("every answer damaged") << -1;
    QTest::newRow("every frame overlong") << -2;
}

// A damaged frame is no answer: the request goes again as soon as it has landed, and the
// answer to that re-send is taken. A panel whose every answer is damaged is written five times
// in all, each time right after its damaged answer, and then given up.
void TestLinkTiming::damagedAnswerIsResentAtOnce()
{
    QFETCH(int, damaged);
    PanelSimulator& panel = m_link->line.panel();
    panel.timing().replyDelayMs = 20;
    if (damaged == -2)
        panel.addFault(SimFault::OverlongFrame, Identity);
    else
        panel.addFault(SimFault::BadCrc, Identity, 0, damaged);
    m_link->open();
    const bool settled = m_link->runUntil(
        [this] { return m_link->closedAt >= 0 || !m_link->line.writesOf(SetClock).isEmpty(); },
        Limit, QStringLiteral("the set-clock message or the link's end"));
    QVERIFY2(settled, qPrintable(m_link->failure()));
    const QVector<TestLine::Write> identities = m_link->line.writesOf(Identity);
    const QVector<TestLine::Piece>& pieces = m_link->line.pieces();
    const int answersDamaged = damaged == 1 ? 1 : 5;
    QCOMPARE(identities.size(), answersDamaged + (damaged == 1 ? 1 : 0));
    QVector<qint64> damage;
    for (int i = 0; i < answersDamaged; ++i) {
        // Each damaged answer landed and the request went again as soon as the damage showed.
        QVERIFY2(pieces.at(i).start > identities.at(i).at, qPrintable(story()));
        damage << m_link->line.damageShows(pieces.at(i));
        QVERIFY(damage.last() > 0);
        if (i + 1 < identities.size())
            QCOMPARE(identities.at(i + 1).at, damage.last() + WritePause);
    }
    for (const TimedLink::Resend& resend : m_link->resends)
        QCOMPARE(resend.cause, int(ResendCause::Damaged));
    if (damaged == 1) {
        QCOMPARE(m_link->closedAt, qint64(-1));
        return;
    }
    // The fifth damaged answer ends the link there and then.
    QCOMPARE(m_link->resends.size(), 4);
    QCOMPARE(m_link->closedAt, damage.last());
}

void TestLinkTiming::pauseForTheSpareAnswer_data()
{
    QTest::addColumn<int>("copyMs"); // the re-send's answer, from its report; -1 never
    QTest::addColumn<QString>("inThePause"); // what the engineer or the line does in it
    QTest::addColumn<SparePause::End>("end");
    QTest::addColumn<double>("pauseEnds"); // ms after the first answer landed
    // The first write answered 1500 ms after its report, after the re-send at 1004 ms: the answer
    // is taken, and the pause for the re-send's copy is bounded by the writes' distance (1004 ms)
    // and one reply wait.
    // The copy lands 1500 ms after the re-send's report: 1004 ms after the first answer.
    QTest::newRow("copy within the pause")
        << 1500 << QString() << SparePause::End::Answers << 1004.0;
    QTest::newRow("copy never comes") << -1 << QString() << SparePause::End::Bound << 2004.0;
    QTest::newRow("Disconnect in the pause")
        << -1 << "disconnect" << SparePause::End::Closed << 500.0;
    QTest::newRow("line pulled in the pause") << -1 << "unplug" << SparePause::End::Closed << 500.0;
}

// After a message answered following its re-send, nothing is written until the copy of the answer
// owed to the other write has come, or the pause has reached its bound: as long after the last
// write as the first took to be answered, plus one reply wait. The next message goes out the
// moment the pause ends. Disconnect and a pulled line end it with the connection.
void TestLinkTiming::pauseForTheSpareAnswer()
{
    QFETCH(int, copyMs);
    QFETCH(QString, inThePause);
    QFETCH(SparePause::End, end);
    QFETCH(double, pauseEnds);
    const qint64 answered = answerLateAfterTheResend();
    QVERIFY(answered > 0);
    const TestLine::Write first = firstIdentity();
    const TestLine::Write resend = m_link->line.writesOf(Identity).at(1);
    QCOMPARE(resend.at, first.reported + ReplyWait + WritePause);
    if (copyMs >= 0)
        answerIdentityAt(first.reported + WritePause + ReplyWait + WritePause + copyMs * Ms,
            QStringLiteral("copy"));
    QVERIFY2(m_link->runUntil(
                 [this] { return !m_link->pauses.isEmpty(); }, Limit, QStringLiteral("the pause")),
        qPrintable(m_link->failure()));
    const TimedLink::Pause& pause = m_link->pauses.first();
    QCOMPARE(pause.from, answered);
    QCOMPARE(pause.begun.writes, 2);
    QCOMPARE(pause.begun.replies, 1);
    QCOMPARE(pause.begun.writesApartMs, 1004);
    QCOMPARE(pause.begun.boundMs, 2004);
    if (inThePause == QLatin1String("disconnect")) {
        m_link->clock.at(answered + 500 * Ms, DrivenClock::Side::Link,
            [this] { m_link->worker().event_endSerialCommunication(); });
    } else if (inThePause == QLatin1String("unplug")) {
        m_link->line.unplugAt(answered + 500 * Ms);
    }
    QVERIFY2(m_link->runUntil([this] { return m_link->pauses.first().to >= 0; }, Limit,
                 QStringLiteral("the pause's end")),
        qPrintable(m_link->failure()));
    QCOMPARE(m_link->pauses.first().ended.end, end);
    QCOMPARE(double(m_link->pauses.first().to - answered) / Ms, pauseEnds);
    if (end == SparePause::End::Closed) {
        QCOMPARE(m_link->closedAt, m_link->pauses.first().to);
        QVERIFY(m_link->line.writesOf(SetClock).isEmpty());
        return;
    }
    // The next message the moment the pause ends.
    QCOMPARE(setClockWritten(), m_link->pauses.first().to + WritePause);
    QCOMPARE(m_link->line.writesOf(Identity).size(), 2);
}

void TestLinkTiming::frameBegunBeforeAWrite_data()
{
    // A frame the link is owed nothing for, around the first write of the connection (the
    // identity request at the first poll tick): its first bytes, the last of them landing at
    // firstMs from the tick, and the rest of it (if any) landing by restMs.
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<double>("firstMs");
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<double>("restMs");
    const QByteArray frame = strayReply(false);
    const QByteArray damaged = strayReply(true);
    // The link sleeps a write pause before the write and one after it; its frame goes out then.
    const double pause = Program.writePauseMs;
    const double beforeTick = -10;
    const double afterWrite = 2 * pause + 10;
    // Read with nothing in flight.
    QTest::newRow("frame read before the poll tick") << frame << beforeTick << QByteArray() << 0.0;
    // Begun before the write (its first bytes read before the tick), ended after it.
    QTest::newRow("frame begun before the write, ended after it")
        << frame.left(8) << beforeTick << frame.mid(8) << afterWrite;
    QTest::newRow("damaged frame begun before the write, ended after it")
        << damaged.left(8) << beforeTick << damaged.mid(8) << afterWrite;
    // More of it after the write, then nothing more: no wait for its rest stands in for the
    // request's reply wait.
    QTest::newRow("frame begun before the write, its rest stalled")
        << frame.left(8) << beforeTick << frame.mid(8, 4) << afterWrite;
    // Whole in the port while the link sleeps around the write, read only after it.
    QTest::newRow("frame landing in the pause before the write")
        << frame << 0.75 * pause << QByteArray() << 0.0;
    QTest::newRow("damaged frame landing in the pause before the write")
        << damaged << 0.75 * pause << QByteArray() << 0.0;
    QTest::newRow("frame landing in the pause after the write")
        << frame << 1.75 * pause << QByteArray() << 0.0;
}

// A frame begun before a write is not that write's answer, whole or damaged, and its rest has
// no wait of its own: the request waits for the panel's own answer, which comes 700 ms after it
// (longer than the wait for a frame's rest), and the next message goes out the moment that
// answer has landed. Nothing is sent again.
void TestLinkTiming::frameBegunBeforeAWrite()
{
    QFETCH(QByteArray, first);
    QFETCH(double, firstMs);
    QFETCH(QByteArray, rest);
    QFETCH(double, restMs);
    m_link->line.panel().timing().replyDelayMs = 700;
    m_link->open();
    const qint64 tick = Program.firstPollMs * Ms;
    m_link->line.landAt(tick + qint64(firstMs * Ms), first, QStringLiteral("stray frame"));
    if (!rest.isEmpty())
        m_link->line.landAt(tick + qint64(restMs * Ms), rest, QStringLiteral("stray frame's rest"));
    const qint64 next = setClockWritten();
    QVERIFY2(next > 0, qPrintable(m_link->failure()));
    qint64 answered = -1; // the panel's own answer to the identity request
    for (const TestLine::Piece& piece : m_link->line.pieces()) {
        if (piece.what.startsWith(QLatin1String("panel"))) {
            answered = piece.end;
            break;
        }
    }
    QVERIFY2(answered > tick, qPrintable(story()));
    QCOMPARE(next, answered + WritePause);
    QCOMPARE(m_link->line.writesOf(Identity).size(), 1);
    QCOMPARE(m_link->resends.size(), 0);
    QCOMPARE(m_link->identitiesTaken, 1);
}

void TestLinkTiming::lateCopyCrossingTheNextWrite_data()
{
    QTest::addColumn<bool>("nextLost"); // the next message's first write lost on the line
    QTest::newRow("next message answered") << false;
    QTest::newRow("next message's first write lost") << true;
}

// The identity request answered after its re-send by the answer to its first write; the copy
// owed to the re-send comes only after the pause for it has reached its bound, its first bytes
// before the next message (set clock) is written and its rest after. It answers nothing of that
// message and is none of its answers: the next message is answered by its own answer, or sent
// again one reply wait after its lost first write and then followed by the pause for its own
// spare answer, which counts the copy out.
void TestLinkTiming::lateCopyCrossingTheNextWrite()
{
    QFETCH(bool, nextLost);
    if (nextLost)
        m_link->line.panel().addFault(SimFault::Lost, SetClock, 0, 1);
    const qint64 answered = answerLateAfterTheResend();
    QVERIFY(answered > 0);
    const TestLine::Write first = firstIdentity();
    const TestLine::Write resend = m_link->line.writesOf(Identity).at(1);
    // The pause ends as long after the answer as the writes were apart, and one reply wait.
    const qint64 pauseEnd = answered + (resend.at - first.at) + ReplyWait;
    const QByteArray copy = m_link->line.answerTo(first);
    m_link->line.landAt(pauseEnd - 10 * Ms, copy.left(8), QStringLiteral("copy, its first bytes"));
    m_link->line.landAt(
        pauseEnd + 2 * WritePause + 10 * Ms, copy.mid(8), QStringLiteral("copy, its rest"));
    QVERIFY2(m_link->runUntil([this] { return m_link->line.writesOf(Identity).size() == 3; }, Limit,
                 QStringLiteral("the next poll's identity request")),
        qPrintable(m_link->failure()));
    QCOMPARE(m_link->pauses.first().to, pauseEnd);
    QVERIFY(m_link->pauses.first().ended.end == SparePause::End::Bound);

    const QVector<TestLine::Write> setClock = m_link->line.writesOf(SetClock);
    QCOMPARE(setClock.first().at, pauseEnd + WritePause);
    QCOMPARE(setClock.size(), nextLost ? 2 : 1);
    qint64 setClockAnswered = -1; // the panel's own answer to the set-clock message
    for (const TestLine::Piece& piece : m_link->line.pieces()) {
        if (piece.what.startsWith(QLatin1String("panel")) && piece.start > setClock.last().at) {
            setClockAnswered = piece.end;
            break;
        }
    }
    QVERIFY2(setClockAnswered > 0, qPrintable(story()));
    qint64 goesOn = setClockAnswered; // the link goes on: the poll ticks after it
    if (nextLost) {
        QCOMPARE(setClock.at(1).at, setClock.at(0).reported + ReplyWait + WritePause);
        QCOMPARE(m_link->resends.size(), 2);
        QCOMPARE(m_link->resends.last().cause, int(ResendCause::Silence));
        QCOMPARE(m_link->pauses.size(), 2);
        const TimedLink::Pause& pause = m_link->pauses.at(1);
        QCOMPARE(pause.from, setClockAnswered);
        QCOMPARE(pause.begun.writes, 2);
        QCOMPARE(pause.begun.replies, 1);
        goesOn = setClockAnswered + (setClock.at(1).at - setClock.at(0).at) + ReplyWait;
        QCOMPARE(pause.to, goesOn);
    } else {
        QCOMPARE(m_link->resends.size(), 1);
        QCOMPARE(m_link->pauses.size(), 1);
    }
    QCOMPARE(m_link->line.writesOf(Identity).at(2).at, goesOn + 2 * PollPeriod + WritePause);
}

void TestLinkTiming::linkHeldPastALateAnswer_data()
{
    QTest::addColumn<bool>("held"); // the link's thread not run from 900 to 2000 ms
    QTest::newRow("link's thread held") << true;
    QTest::newRow("link's thread run") << false;
}

// The identity request answered 1500 ms after its report. A link whose thread is held past that
// answer reads what its port holds when its reply wait comes due, late: the answer is there, and
// the request is not sent again. Run in time, it sends the request again when the wait ends.
void TestLinkTiming::linkHeldPastALateAnswer()
{
    QFETCH(bool, held);
    openWithIdentityUnanswered();
    const TestLine::Write write = firstIdentity();
    answerIdentityAt(write.reported + 1500 * Ms);
    if (held)
        m_link->line.holdLink(write.reported + 900 * Ms, 1100);
    const qint64 next = setClockWritten();
    if (held) {
        QCOMPARE(m_link->line.writesOf(Identity).size(), 1);
        QCOMPARE(next, write.reported + 2000 * Ms + WritePause);
        QVERIFY(m_link->resends.isEmpty());
    } else {
        QCOMPARE(
            inMs(timesOf(m_link->line.writesOf(Identity)), write.at), (QList<double> { 0, 1004 }));
        QCOMPARE(m_link->resends.size(), 1);
    }
}

// A port that never reports its bytes written, to a panel that never answers: the message goes
// again one write time-out after each write (counted from the pause after it), three writes in
// all, and the third time-out ends the link.
void TestLinkTiming::writeTimeoutsEndTheLink()
{
    m_link->line.setReportsWrites(false);
    m_link->line.panel().addFault(SimFault::NoReply);
    m_link->open();
    QVERIFY2(m_link->runUntil(
                 [this] { return m_link->closedAt >= 0; }, Limit, QStringLiteral("the link's end")),
        qPrintable(m_link->failure()));
    const QVector<TestLine::Write> writes = m_link->line.writes();
    const qint64 first = writes.first().at;
    QCOMPARE(first, Program.firstPollMs * Ms + WritePause);
    const qint64 step = WritePause + WriteTimeout + WritePause;
    QCOMPARE(inMs(timesOf(writes), first),
        (QList<double> { 0, double(step) / Ms, double(2 * step) / Ms }));
    for (const TestLine::Write& write : writes) {
        QCOMPARE(write.command, Identity);
        QCOMPARE(write.sent, write.at + WritePause); // on the line, only never reported
    }
    QCOMPARE(m_link->closedAt, first + 2 * step + WritePause + WriteTimeout);
    QCOMPARE(m_link->resends.size(), 2);
    for (const TimedLink::Resend& resend : m_link->resends)
        QCOMPARE(resend.cause, int(ResendCause::WriteTimeout));
}

void TestLinkTiming::endOfExchangeWait_data()
{
    // In flight at the Disconnect: a message of a zone write that the panel leaves unanswered,
    // or the write's end of exchange itself.
    QTest::addColumn<int>("inFlight");
    QTest::addColumn<bool>("answered"); // the panel answers the end of exchange
    QTest::newRow("written at the Disconnect, not answered") << Zone << false;
    QTest::newRow("written at the Disconnect, answered") << Zone << true;
    QTest::newRow("in flight at the Disconnect, not answered") << EndOfExchange << false;
}

// The engineer disconnects during a write to the panel, 300 ms into a reply wait: the end of
// exchange still queued goes out at once and is not sent again; the link waits for its answer
// one reply wait from its write's completion, or from the Disconnect when it was in flight
// already, and closes the moment the answer has landed or the wait has ended.
void TestLinkTiming::endOfExchangeWait()
{
    QFETCH(int, inFlight);
    QFETCH(bool, answered);
    PanelSimulator& panel = m_link->line.panel();
    panel.timing().replyDelayMs = 20;
    if (!answered)
        panel.addFault(SimFault::NoReply, EndOfExchange);
    const int which = inFlight == Zone ? 3 : 0; // its write of that command
    if (inFlight == Zone)
        panel.addFault(SimFault::NoReply, Zone, which, 1);
    m_link->open();
    m_link->orderItems({ TransferItem::Zones }, true);
    QVERIFY2(m_link->runUntil(
                 [this, inFlight, which] {
                     const QVector<TestLine::Write> writes = m_link->line.writesOf(inFlight);
                     return writes.size() > which && writes.at(which).reported >= 0;
                 },
                 Limit, QStringLiteral("the write in flight at the Disconnect")),
        qPrintable(m_link->failure()));
    const qint64 disconnectAt = m_link->line.writesOf(inFlight).at(which).reported + 300 * Ms;
    m_link->clock.at(disconnectAt, DrivenClock::Side::Link,
        [this] { m_link->worker().event_endSerialCommunication(); });
    QVERIFY2(m_link->runUntil(
                 [this] { return m_link->closedAt >= 0; }, Limit, QStringLiteral("the link's end")),
        qPrintable(m_link->failure()));
    const QVector<TestLine::Write> ends = m_link->line.writesOf(EndOfExchange);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(m_link->line.writesOf(Zone).size(), inFlight == Zone ? which + 1 : 36);
    QVERIFY(m_link->resends.isEmpty());
    QCOMPARE(m_link->notCompleted.size(), 1);
    if (answered) {
        qint64 landed = -1;
        for (const TestLine::Piece& piece : m_link->line.pieces()) {
            if (piece.start > ends.first().at && landed < 0)
                landed = piece.end;
        }
        QCOMPARE(m_link->closedAt, landed);
    } else if (inFlight == Zone) {
        QCOMPARE(m_link->closedAt, ends.first().reported + ReplyWait);
    } else {
        QCOMPARE(m_link->closedAt, disconnectAt + ReplyWait);
    }
}

// On a panel that answers everything at once, at the line's rate: identity at the first poll
// tick, set clock right after its answer, then cycles of identity, nine LCD pages and status,
// each poll message queued by the tick 50 ms after the answer before and written by the next.
void TestLinkTiming::pollOrderAndPeriods()
{
    m_link->open();
    constexpr int Writes = 2 + 2 * 11 + 1;
    QVERIFY2(m_link->runUntil([this] { return m_link->line.writes().size() >= Writes; }, Limit,
                 QStringLiteral("two poll cycles")),
        qPrintable(m_link->failure()));
    const QVector<TestLine::Write> writes = m_link->line.writes().mid(0, Writes);
    QList<int> commands;
    QList<int> pages;
    for (const TestLine::Write& write : writes) {
        commands << write.command;
        if (write.command == LcdPage)
            pages << quint8(write.data.at(0));
    }
    QList<int> expected { Identity, SetClock };
    for (int cycle = 0; cycle < 2; ++cycle) {
        expected << Identity;
        for (int i = 0; i < 9; ++i)
            expected << LcdPage;
        expected << Status;
    }
    expected << Identity;
    QCOMPARE(commands, expected);
    // Nine pages a cycle of eight: each cycle starts one page on.
    QCOMPARE(pages, (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2 }));

    QCOMPARE(writes.first().at, Program.firstPollMs * Ms + WritePause);
    const QVector<TestLine::Piece>& answers = m_link->line.pieces();
    QCOMPARE(m_link->line.writes().size(), Writes); // the clock stopped at the last write
    QCOMPARE(answers.size(), Writes - 1);
    for (int i = 1; i < Writes; ++i) {
        // The answer to the write before, whole in the port, then the next write.
        const qint64 answered = answers.at(i - 1).end;
        QVERIFY2(answered > writes.at(i - 1).at, qPrintable(story()));
        const qint64 gap = i == 1 ? WritePause : 2 * PollPeriod + WritePause;
        QVERIFY2(writes.at(i).at == answered + gap,
            qPrintable(QStringLiteral("write %1 (command %2) at %3 ms, its answer before at %4 ms")
                           .arg(i)
                           .arg(writes.at(i).command)
                           .arg(double(writes.at(i).at) / Ms)
                           .arg(double(answered) / Ms)));
    }
    QVERIFY(m_link->resends.isEmpty());
    QCOMPARE(m_link->identitiesTaken, 3);
}

QTEST_GUILESS_MAIN(TestLinkTiming)
#include "tst_linktiming.moc"
