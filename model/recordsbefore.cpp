/*
 * These functions snapshot every live zone, group, sounder profile and the panel before an edit,
 * and afterwards hand back only the records that edit changed. capture() must be called before the
 * change and takeChanged() after it. Each RecordBefore pairs a live record's pointer with a copy
 * of it, and the overloaded recordCopy and sameRecord give each record type its own way to copy
 * and compare.
 */
#include "model/recordsbefore.h"

#include "model/configurationstore.h"
#include "model/dimensions.h"

#include <utility>

namespace {

template <typename Record, typename Lookup>
void copyEach(std::vector<RecordBefore<Record>>& copies, int count, Lookup lookup)
{
    copies.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Slots for which the lookup returns null are skipped, so the list holds only records that
        // exist.
        if (Record* live = lookup(unsigned(i)))
            copies.push_back(RecordBefore<Record> { live, recordCopy(*live) });
    }
}

// Moves the copies whose live record differs from them into changed.
template <typename Record>
void keepChanged(
    std::vector<RecordBefore<Record>>& copies, std::vector<RecordBefore<Record>>& changed)
{
    for (RecordBefore<Record>& c : copies) {
        if (!sameRecord(*c.live, *c.before))
            changed.push_back(std::move(c));
    }
    // Unchanged copies are discarded here, and moved-from entries leave nothing behind.
    copies.clear();
}

template <typename Record> std::unique_ptr<Record> copyOf(const Record& live, int index)
{
    auto copy = std::make_unique<Record>(index);
    copy->copyFrom(live);
    return copy;
}

} // namespace

std::unique_ptr<Zones> recordCopy(const Zones& live) { return copyOf(live, live.getNum()); }

std::unique_ptr<Groups> recordCopy(const Groups& live) { return copyOf(live, live.getNum()); }

std::unique_ptr<SounderProfile> recordCopy(const SounderProfile& live)
{
    return copyOf(live, -1); // a profile's copy keeps its outputs only
}

std::unique_ptr<Panel> recordCopy(const Panel& live)
{
    auto copy = std::make_unique<Panel>();
    copy->copyFrom(live);
    // copyFrom leaves the logo alone, so the logo is copied separately. This lets sameLogo detect
    // a changed picture or default-logo choice.
    copy->copyLogoFrom(live);
    return copy;
}

bool sameRecord(const Zones& a, const Zones& b) { return a.sameSettings(b); }

bool sameRecord(const Groups& a, const Groups& b) { return a.sameSettings(b); }

bool sameRecord(const SounderProfile& a, const SounderProfile& b) { return a.sameOutputs(b); }

bool sameRecord(const Panel& a, const Panel& b) { return a.sameOptions(b) && a.sameLogo(b); }

bool ChangedRecords::isEmpty() const
{
    return zones.empty() && groups.empty() && profiles.empty() && !panel.live;
}

RecordsBefore RecordsBefore::capture()
{
    RecordsBefore copies;
    ChangedRecords& c = copies.m_copies;
    copyEach(c.zones, Dimensions::ZoneCount, zoneAt);
    copyEach(c.groups, Dimensions::GroupCount, groupAt);
    copyEach(c.profiles, Dimensions::SounderProfileCount, sounderProfileAt);
    if (Panel* live = thePanel())
        c.panel = RecordBefore<Panel> { live, recordCopy(*live) };
    return copies;
}

ChangedRecords RecordsBefore::takeChanged()
{
    ChangedRecords changed;
    keepChanged(m_copies.zones, changed.zones);
    keepChanged(m_copies.groups, changed.groups);
    keepChanged(m_copies.profiles, changed.profiles);
    RecordBefore<Panel>& panel = m_copies.panel;
    // The panel is compared only if one was captured, since it may be absent.
    if (panel.live && !sameRecord(*panel.live, *panel.before))
        changed.panel = std::move(panel);
    clear();
    return changed;
}
