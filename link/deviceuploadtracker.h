// The bookkeeping of a read from the panel: which devices it asks for, the states before the
// read of those devices and of the configuration's other records, and which devices have
// answered. Lives on the GUI thread, owned by the main window, and is fed there: the start of a
// read by the link's report that the read's replies are about to be applied, each device answer
// by the device handler's notice after its reply has been applied, its end by the link's report
// that all the read's replies have been applied.
#pragma once

#include "model/dimensions.h"
#include "model/recordsbefore.h"

#include <QObject>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Device;

// Turns one read from the panel into one undoable result. A read names the devices it asks for
// (flat index loop x 240 + address), none for a read of other items only; the tracker copies
// each of them, and every zone, group, sounder profile and the panel, then. Each device counts
// once, at its first answer; answers for devices not asked for, repeated answers, answers after
// the read has ended and addresses outside the loops are ignored. The result is made when the
// read's replies have all been applied (endRead), so that it holds the names read after the
// records as well: the receiver gets the before-copies and the live devices, paired by address
// (entry i of both arrays is the same device), and the other records the read altered with their
// copies from before, and owns all those copies from then on. A read that is abandoned, ends with
// answers missing, or is replaced by a new one before it finished, hands the receiver the devices
// that did answer (their new state is already live) and the other records altered so far, and
// frees the copies of the rest. A read that altered nothing and got no device answer makes no
// result.
class DeviceUploadTracker : public QObject
{
    Q_OBJECT

public:
    static constexpr int TableSize = Dimensions::DeviceCount; // one entry per flat device index

    // What one read brought in: count entries of each device array, and the other records it
    // altered. The receiver takes ownership of the count old device copies; the copies in
    // others are its own once it moves them out, and are freed with the result otherwise.
    struct Result {
        int count = 0;
        Device** oldDevices = nullptr;
        Device** liveDevices = nullptr;
        ChangedRecords others;
    };
    using Receiver = std::function<void(Result& read)>;

    explicit DeviceUploadTracker(Receiver receiver = {}, QObject* parent = nullptr);
    ~DeviceUploadTracker() override;

    void setReceiver(Receiver receiver) { m_receiver = std::move(receiver); }

    bool isReading() const { return m_reading; }
    int expectedCount() const { return int(m_requests.size()); }
    int receivedCount() const { return m_received; }
    // Whether the running read asked for this device and is still waiting for it.
    bool isAwaiting(int loop, int address) const;

public slots:
    // The replies of a read asking for these devices (none: a read of other items) are about
    // to be applied. Indexes outside the loops and repeats are left out. An unfinished earlier
    // read is abandoned first.
    void beginRead(const QVector<int>& flatIndexes);
    // A device record read from the panel has been applied to the live device.
    void upload_deviceProperties(int loop, int addr);
    // Every reply of the read, names included, has been applied: the result is made now, whole
    // (readFinished) when every device asked for answered, else as abandonRead.
    void endRead();
    // The read will not finish (the transfer was cut, or ended with answers missing): the devices
    // that answered become a result of their own, the copies of the others are freed.
    void abandonRead();
    // The configuration the read wrote into is being thrown away (a new or opened project): the
    // read ends with no result at all and every copy is freed. Answers still on their way are
    // ignored.
    void dropRead();

signals:
    // The read has ended with every device asked for answered; the receiver has had the result.
    void readFinished(int count);
    // A read ended before every device answered, with received of expected answers; a result
    // for the received ones, when there were any, has gone to the receiver first.
    void readAbandoned(int received, int expected);

private:
    struct Request {
        int flatIndex = -1;
        std::unique_ptr<Device> before; // state before the read; owned until handed over
        bool answered = false;
    };

    void finish();
    // Gives the receiver the copies and live devices of the requests (only the answered ones, or
    // all) and the other records the read altered, then clears the read.
    void handOver(bool answeredOnly);
    void clear();

    Receiver m_receiver;
    std::vector<Request> m_requests; // in request order
    std::array<int, TableSize> m_slotOf; // flat index -> entry of m_requests, -1 if not asked
    RecordsBefore m_others; // zones, groups, profiles and panel before the read
    int m_received = 0;
    bool m_reading = false;
};
