#include "views/loopedit.h"

#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/displaynames.h"
#include "model/panel.h"
#include "views/viewslog.h"

#include <QStringList>

#include <algorithm>

LoopChangeRecord::~LoopChangeRecord()
{
    if (!released)
        qDeleteAll(olds);
}

void LoopChangeRecord::snapshot(Device* live)
{
    if (std::find(lives.begin(), lives.end(), live) != lives.end())
        return;
    olds.push_back(new Device(*live));
    lives.push_back(live);
}

void LoopChangeRecord::release() { released = true; }

bool LoopClipboard::append(const Device& device, int offset)
{
    if (count() >= capacity)
        return false;
    entries.push_back(Entry { std::make_unique<Device>(device), 0, offset });
    return true;
}

bool LoopEdit::isSmallLoop(int loop)
{
    const Panel* panel = thePanel();
    return SystemType::get() == System_Apollo && panel && !panel->getApolloCore(loop);
}

int LoopEdit::lastAddress(int loop)
{
    return isSmallLoop(loop) ? Dimensions::SmallLoopAddressCount - 1 : lastFullAddress;
}

bool LoopEdit::isProtected(const Device* device)
{
    return !device->isEmpty() && device->getCategory() == furtherAddressCategory;
}

void LoopEdit::snapshotAndClear(LoopChangeRecord& change, Device* live)
{
    change.snapshot(live);
    live->clear();
}

void LoopEdit::snapshotAndGive(LoopChangeRecord& change, Device* live, const Device& device)
{
    change.snapshot(live);
    live->assignKeepName(device);
}

void LoopEdit::clearExtraSpan(LoopChangeRecord& change, int loop, int address, int last)
{
    const Device* device = deviceAt(unsigned(loop), unsigned(address));
    // A further address carries an extra count of its own in the catalogue, but covers nothing
    // after it: only its device's first address owns the span.
    if (!device || isProtected(device))
        return;
    // All of them are found before the first is cleared: each clear changes what the addresses
    // after it belong to.
    for (int b : ownFurtherAddresses(loop, address)) {
        if (b > last)
            break;
        snapshotAndClear(change, deviceAt(unsigned(loop), unsigned(b)));
    }
}

void LoopEdit::clearGapClaims(
    LoopChangeRecord& change, int loop, int head, int reach, const QVector<int>& written, int last)
{
    // A device in a gap of the pasted copy stays there, as the device that interrupted the chain
    // at the source did; but where its own claim reaches an address the paste writes, it would
    // keep that further address as its own (the nearest claim owns an address). It gives up all
    // its addresses instead, as a device pasted on its first address does.
    for (int g = head + 1; g <= head + reach && g <= last; ++g) {
        const Device* device = deviceAt(unsigned(loop), unsigned(g));
        if (!device || device->isEmpty() || isProtected(device) || written.contains(g))
            continue;
        const int claim = occupiedSpan(*device);
        const bool reachesWritten = std::any_of(
            written.begin(), written.end(), [&](int at) { return at > g && at <= g + claim; });
        if (!reachesWritten)
            continue;
        qCInfo(lcViews) << "loop" << loop + 1 << "address" << g + 1
                        << ": the device's claim reaches further addresses pasted for address"
                        << head + 1 << "; removed with its own further addresses";
        clearExtraSpan(change, loop, g, last);
        snapshotAndClear(change, deviceAt(unsigned(loop), unsigned(g)));
    }
}

void LoopEdit::clearUnwrittenClaim(
    LoopChangeRecord& change, int loop, int head, const QVector<int>& written)
{
    // A further address of another device in a gap of the pasted copy, left there by a device
    // below whose chain the pasted head now interrupts, would count as the pasted head's own
    // (copied, deleted and reopened with it) though the paste did not write it: it is cleared,
    // as the further addresses of that device the paste wrote over are.
    const Device* pasted = deviceAt(unsigned(loop), unsigned(head));
    const int end = qMin(head + occupiedSpan(*pasted), lastFullAddress);
    for (int b = head + 1; b <= end; ++b) {
        if (!written.contains(b) && ownerOfFurtherAddress(loop, b) == head)
            snapshotAndClear(change, deviceAt(unsigned(loop), unsigned(b)));
    }
}

void LoopEdit::copy(LoopClipboard& clipboard, int loop, const QVector<int>& addresses)
{
    clipboard.clear();
    clipboard.setSystemType(SystemType::get());
    const int last = lastAddress(loop);
    for (int a : addresses) {
        const Device* device = deviceAt(unsigned(loop), unsigned(a));
        if (!device || device->isEmpty() || device->getCategory() == furtherAddressCategory)
            continue;
        const int head = clipboard.count();
        if (!clipboard.append(*device))
            return;
        int span = 0;
        for (int b : ownFurtherAddresses(loop, a)) {
            if (b > last || !clipboard.append(*deviceAt(unsigned(loop), unsigned(b)), b - a))
                break;
            ++span;
        }
        clipboard.setSpanCopied(head, span);
    }
}

void LoopEdit::remove(LoopChangeRecord& change, int loop, const QVector<int>& addresses)
{
    for (int a : addresses) {
        Device* device = deviceAt(unsigned(loop), unsigned(a));
        if (!device || device->isEmpty())
            continue;
        if (device->getCategory() == furtherAddressCategory) {
            // A further address goes with its device, except one that no device before it holds:
            // deleted on its own, or it could never be.
            if (isOrphanFurtherAddress(loop, a)) {
                qCInfo(lcViews) << "loop" << loop + 1 << "address" << a + 1
                                << ": a further address without its device, deleted alone";
                snapshotAndClear(change, device);
            }
            continue;
        }
        clearExtraSpan(change, loop, a, lastFullAddress);
        snapshotAndClear(change, device);
    }
}

void LoopEdit::paste(LoopChangeRecord& change, const LoopClipboard& clipboard, int loop,
    const QVector<int>& addresses)
{
    if (clipboard.systemType() != SystemType::get()) {
        qCInfo(lcViews) << "the clipboard holds devices of another system type: nothing pasted";
        return;
    }
    const int last = lastAddress(loop);
    int n = 0;
    for (int a : addresses) {
        if (n >= clipboard.count())
            return;
        Device* target = deviceAt(unsigned(loop), unsigned(a));
        if (!target || a > last || isProtected(target))
            continue;
        // A device goes on with the further addresses the copy took, at the same offsets; the
        // addresses of its claimed span that the copy did not fill (another device interrupted
        // the chain, or the loop's end cut the copy) keep what they hold, as at the source. One
        // whose claimed span would pass the loop's end here is not placed: the paste stops before
        // it, and what it placed so far stays one change.
        const Device& head = clipboard.device(n);
        const int span = clipboard.spanCopied(n);
        int reach = occupiedSpan(head);
        for (int k = 1; k <= span; ++k)
            reach = qMax(reach, clipboard.offset(n + k));
        if (a + reach > last)
            return;
        QVector<int> written;
        for (int k = 1; k <= span; ++k)
            written << a + clipboard.offset(n + k);
        clearExtraSpan(change, loop, a, last);
        clearGapClaims(change, loop, a, reach, written, last);
        snapshotAndGive(change, target, head);
        for (int k = 1; k <= span; ++k) {
            const int at = written.at(k - 1);
            clearExtraSpan(change, loop, at, last);
            snapshotAndGive(
                change, deviceAt(unsigned(loop), unsigned(at)), clipboard.device(n + k));
        }
        clearUnwrittenClaim(change, loop, a, written);
        n += span + 1;
    }
}

int LoopEdit::catalogueRowOfDragText(const QString& text)
{
    const QStringList parts = text.split(separatorMark);
    if (parts.first().compare(QLatin1String("new"), Qt::CaseInsensitive) != 0)
        return -1;
    return findCatalogueRow(parts.value(1).toInt());
}

void LoopEdit::place(LoopChangeRecord& change, int loop, int catalogueRow, int dropAddress,
    bool dropOnSelected, const QVector<int>& selected)
{
    Device device(-1, -1);
    device.loadDefaults(catalogueRow);
    if (device.isEmpty())
        return;
    const int last = lastAddress(loop);

    if (device.getExtraAddressCount() == 0) {
        const QVector<int> targets = dropOnSelected ? selected : QVector<int> { dropAddress };
        for (int a : targets) {
            Device* target = deviceAt(unsigned(loop), unsigned(a));
            if (!target || a > last || isProtected(target))
                continue;
            clearExtraSpan(change, loop, a, last);
            snapshotAndGive(change, target, device);
        }
        return;
    }

    // A multi-address device goes on the drop address alone, and only where its whole span fits
    // on the loop without touching any other multi-address device. Its span is what its linked
    // chain fills: a head whose link the catalogue lacks takes its own address alone. What it
    // may not touch is any device with extra addresses, whatever its chain fills: a head whose
    // link is missing (an XI-230) is a multi-address device all the same, and a drop does not
    // overwrite it or turn it into the second input of the device dropped.
    const int span = occupiedSpan(device);
    Device* head = deviceAt(unsigned(loop), unsigned(dropAddress));
    if (!head || dropAddress < 0 || dropAddress + span > last || isProtected(head))
        return;
    for (int b = dropAddress; b <= dropAddress + span; ++b) {
        if (deviceAt(unsigned(loop), unsigned(b))->getExtraAddressCount() > 0)
            return;
    }
    snapshotAndGive(change, head, device);

    // The linked chain: each linked entry fills as many addresses as its own extra count, within
    // the span; a chain longer than the catalogue (an entry that links back to itself or to an
    // earlier one) ends it.
    int next = dropAddress + 1;
    const int end = dropAddress + span;
    int linked = device.getLinkedCatalogueId();
    const int linksAllowed = currentComponentCatalogue()->rowCount();
    for (int links = 0; next <= end && linked > 0 && links < linksAllowed; ++links) {
        const int row = findCatalogueRow(linked);
        if (row < 0)
            break;
        Device entry(-1, -1);
        entry.loadDefaults(row);
        for (int k = 0; k < entry.getExtraAddressCount() && next <= end; ++k, ++next)
            snapshotAndGive(change, deviceAt(unsigned(loop), unsigned(next)), entry);
        linked = entry.getLinkedCatalogueId();
    }
    // What the chain did not fill is emptied, so no old device stays inside the new span.
    for (; next <= end; ++next)
        snapshotAndClear(change, deviceAt(unsigned(loop), unsigned(next)));
}
