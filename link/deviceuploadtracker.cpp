/*
 * Tracks one read at a time. beginRead copies each requested device into a Request, and m_slotOf
 * maps the device's flat index to that Request. upload_deviceProperties marks Requests answered,
 * and endRead, abandonRead or dropRead end the read. handOver releases the before-copies into an
 * array that runs parallel to the live devices and passes them, with the altered other records, to
 * the receiver, which then owns them; with no receiver, the device copies are deleted.
 */
#include "link/deviceuploadtracker.h"

#include "link/linklog.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"

DeviceUploadTracker::DeviceUploadTracker(Receiver receiver, QObject* parent)
    : QObject(parent)
    , m_receiver(std::move(receiver))
{
    // -1 marks a flat index that no request holds. clear restores -1 on exactly the entries it
    // set.
    m_slotOf.fill(-1);
}

DeviceUploadTracker::~DeviceUploadTracker() = default;

bool DeviceUploadTracker::isAwaiting(int loop, int address) const
{
    // Checking the address first keeps flatIndex within m_slotOf.
    if (!m_reading || !Dimensions::isLoopAddress(loop, address))
        return false;
    const int slot = m_slotOf[Dimensions::flatIndex(loop, address)];
    return slot >= 0 && !m_requests[slot].answered;
}

void DeviceUploadTracker::clear()
{
    for (const Request& request : m_requests)
        m_slotOf[request.flatIndex] = -1;
    m_requests.clear(); // frees the copies still held
    m_others.clear();
    m_received = 0;
    m_reading = false;
}

void DeviceUploadTracker::beginRead(const QVector<int>& flatIndexes)
{
    if (m_reading) {
        qCDebug(lcLink) << "device read replaced before it finished:" << m_received << "of"
                        << expectedCount() << "answers";
        // Hands over the answers the earlier read already received before clear discards that
        // read.
        abandonRead();
    }
    clear();
    // Skipped and repeated indexes mean at most TableSize entries are ever stored.
    m_requests.reserve(static_cast<size_t>(qMin(flatIndexes.size(), TableSize)));
    for (const int n : flatIndexes) {
        // The unsigned cast turns a negative index into a huge value, so one test rejects both
        // ends; for example, -1 fails just as TableSize does. A set slot drops duplicates.
        if (static_cast<unsigned>(n) >= unsigned(TableSize) || m_slotOf[n] >= 0)
            continue;
        const Device* live = deviceAtIndex(unsigned(n));
        // An index with no device is left out, so it never counts toward expectedCount.
        if (!live)
            continue;
        Request request;
        request.flatIndex = n;
        request.before = std::make_unique<Device>(*live);
        m_slotOf[n] = int(m_requests.size());
        m_requests.push_back(std::move(request));
    }
    // Captured after the device copies, before any reply of the read is applied.
    m_others = RecordsBefore::capture();
    m_reading = true;
}

void DeviceUploadTracker::upload_deviceProperties(int loop, int addr)
{
    if (!Dimensions::isLoopAddress(loop, addr)) {
        qCDebug(lcLink) << "device answer outside the loops ignored:" << loop << addr;
        return;
    }
    if (!m_reading)
        return; // no read waits: an answer after the end, or a change from elsewhere
    const int slot = m_slotOf[Dimensions::flatIndex(loop, addr)];
    if (slot < 0) {
        qCDebug(lcLink) << "device answer not asked for ignored:" << loop << addr;
        return;
    }
    Request& request = m_requests[slot];
    if (request.answered) {
        qCDebug(lcLink) << "repeated device answer ignored:" << loop << addr;
        return;
    }
    request.answered = true;
    // Counts each device only once, so equality with expectedCount means every device asked for
    // answered.
    ++m_received;
}

void DeviceUploadTracker::endRead()
{
    if (!m_reading)
        return;
    // For example, with 3 asked for and 2 answered, abandonRead hands over the 2 and emits
    // readAbandoned(2, 3).
    if (m_received == expectedCount())
        finish();
    else
        abandonRead();
}

void DeviceUploadTracker::handOver(bool answeredOnly)
{
    Result read;
    read.others = m_others.takeChanged();
    std::vector<Device*> before;
    std::vector<Device*> live;
    before.reserve(m_requests.size());
    live.reserve(m_requests.size());
    for (Request& request : m_requests) {
        if (answeredOnly && !request.answered)
            continue;
        const int n = request.flatIndex;
        // The raw array takes ownership of this copy. Unanswered requests keep theirs, and clear
        // frees them.
        before.push_back(request.before.release());
        live.push_back(deviceAtIndex(unsigned(n)));
    }
    clear(); // frees the copies of the devices that never answered
    if (before.empty() && read.others.isEmpty())
        return;
    read.count = int(before.size());
    // These pointers point into local vectors, so they are valid only during the receiver call.
    read.oldDevices = before.data();
    read.liveDevices = live.data();
    if (m_receiver) {
        m_receiver(read);
    } else {
        for (Device* copy : before)
            delete copy;
    }
}

void DeviceUploadTracker::finish()
{
    // Read before handOver, whose clear empties m_requests and would make the count 0.
    const int count = expectedCount();
    handOver(false);
    emit readFinished(count);
}

void DeviceUploadTracker::abandonRead()
{
    if (!m_reading)
        return;
    const int received = m_received;
    const int expected = expectedCount();
    // What has arrived is already in the live records: it becomes a result of its own, so the
    // engineer can take a cut read back like a whole one.
    handOver(true);
    emit readAbandoned(received, expected);
}

void DeviceUploadTracker::dropRead()
{
    if (!m_reading)
        return;
    qCDebug(lcLink) << "read dropped with its configuration:" << m_received << "of"
                    << expectedCount() << "answers";
    // Frees every copy with no result and no signal.
    clear();
}
