// The five editing operations of the loop views - copy, cut (copy then delete), paste, delete and
// the placement of a catalogue device - as address arithmetic on the live devices of one loop,
// without any widget: the grid and the list hand over the addresses of their selection in the
// order the selection model reports them, and emit what the operation recorded. GUI thread only.
#pragma once

#include "model/device.h"
#include "model/dimensions.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

// The pairs one operation hands to the main window: for each changed address a heap copy of the
// record as it was before the operation's first change to it, and the live record. An address
// is recorded once, however often the operation reaches it, so undo puts back the state from
// before the operation. At most one loop's 240 addresses from the loop views, all 960 from the
// device lists and the zone list.
class LoopChangeRecord
{
public:
    LoopChangeRecord() = default;
    LoopChangeRecord(const LoopChangeRecord&) = delete;
    LoopChangeRecord& operator=(const LoopChangeRecord&) = delete;
    ~LoopChangeRecord(); // frees the copies no receiver has taken

    // Snapshot of the record, unless this operation recorded it already.
    void snapshot(Device* live);
    int count() const { return int(lives.size()); }
    Device** oldDevices() { return olds.data(); }
    Device** newDevices() { return lives.data(); }
    // The receiver took the copies: they are no longer freed here.
    void release();

private:
    std::vector<Device*> olds;
    std::vector<Device*> lives;
    bool released = false;
};

// A view's clipboard: copies of the copied devices, each head followed by the further addresses
// of its own that the copy took, each with its offset from the head (a device that interrupted
// the chain leaves a gap; the loop's end can cut the copy short).
class LoopClipboard
{
public:
    static constexpr int capacity = Dimensions::AddressesPerLoop;

    struct Entry {
        std::unique_ptr<Device> device;
        int spanCopied = 0; // on a head: how many following entries belong to it
        int offset = 0; // on an entry of a head: its address less the head's (1..7)
    };

    int count() const { return int(entries.size()); }
    const Device& device(int i) const { return *entries[size_t(i)].device; }
    int spanCopied(int i) const { return entries[size_t(i)].spanCopied; }
    int offset(int i) const { return entries[size_t(i)].offset; }
    void clear() { entries.clear(); }
    // False when the clipboard is full. offset: 0 for a head, else the entry's distance from it.
    bool append(const Device& device, int offset = 0);
    void setSpanCopied(int head, int span) { entries[size_t(head)].spanCopied = span; }
    // The system type the devices were copied under: their codes and settings are of its ranges
    // and catalogue, and are pasted only under it.
    int systemType() const { return m_systemType; }
    void setSystemType(int type) { m_systemType = type; }

private:
    std::vector<Entry> entries;
    int m_systemType = -1;
};

// The operations. Every one works on the live devices of `loop` at the listed addresses (in the
// order given; repeats are the caller's business) and records what it changes.
class LoopEdit
{
public:
    // The category of a further address of a multi-address device: never a source or a target on
    // its own.
    static constexpr int furtherAddressCategory = 6;
    static constexpr int lastFullAddress = Dimensions::LastAddress;

    // 239, or 125 on a small Apollo loop (Apollo with the loop's core-protocol flag off).
    static int lastAddress(int loop);
    static bool isSmallLoop(int loop);

    // Replaces the clipboard by the configured devices at the addresses and the further addresses
    // of their own (ownFurtherAddresses): what a delete of them removes.
    static void copy(LoopClipboard& clipboard, int loop, const QVector<int>& addresses);
    // Clears each configured device with the further addresses of its own (ownFurtherAddresses),
    // also those after a device that interrupts its chain, which itself stays. A further address
    // is cleared with its device only, unless no device's claim reaches it (an orphan,
    // isOrphanFurtherAddress): selected on its own, it is cleared alone.
    static void remove(LoopChangeRecord& change, int loop, const QVector<int>& addresses);
    // Gives each selected address the next clipboard device in turn, with the entries copied with
    // it on the addresses after it at the same offsets; addresses of its claimed span that the
    // copy did not fill (a device interrupted the chain, or the loop's end cut the copy) keep
    // what they hold, once the further addresses of the device replaced are cleared; except that
    // a device there whose own claim reaches an address the copy writes is removed whole, and a
    // further address of another device there, which the pasted head would claim, is cleared, so
    // that every pasted further address belongs to the pasted device. Stops at the
    // first device whose claimed span would pass the loop's end. Nothing with an empty clipboard,
    // nor with one copied under another system type (an Apollo volume of 7 is none an Argus
    // device has).
    static void paste(LoopChangeRecord& change, const LoopClipboard& clipboard, int loop,
        const QVector<int>& addresses);

    // What a drag text asks for: "new" + "@~@" + catalogue id.
    // Returns the catalogue row, or -1 when the text is no catalogue drag or names no row.
    static int catalogueRowOfDragText(const QString& text);
    // Places the catalogue device of the row. A device with extra addresses goes on dropAddress
    // alone with its linked chain; one without goes on every selected address when the drop was
    // on a selected cell, else on dropAddress alone.
    static void place(LoopChangeRecord& change, int loop, int catalogueRow, int dropAddress,
        bool dropOnSelected, const QVector<int>& selected);

private:
    static void snapshotAndClear(LoopChangeRecord& change, Device* live);
    static void snapshotAndGive(LoopChangeRecord& change, Device* live, const Device& device);
    // Clears the further addresses of the device at address (ownFurtherAddresses), up to last.
    static void clearExtraSpan(LoopChangeRecord& change, int loop, int address, int last);
    static bool isProtected(const Device* device); // configured further address
    // Before a paste at head writes the further addresses `written` of its copy: removes, whole,
    // each device in the copy's gaps (head + 1 .. head + reach) whose own claim reaches one of
    // them.
    static void clearGapClaims(LoopChangeRecord& change, int loop, int head, int reach,
        const QVector<int>& written, int last);
    // After it: clears the further addresses of other devices left in the copy's gaps that the
    // pasted head's claim now holds.
    static void clearUnwrittenClaim(
        LoopChangeRecord& change, int loop, int head, const QVector<int>& written);
};
