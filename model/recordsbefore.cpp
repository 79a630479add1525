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
        Record* live = lookup(unsigned(i));
        if (!live)
            continue;
        auto copy = std::make_unique<Record>(i);
        copy->copyFrom(*live);
        copies.push_back(RecordBefore<Record> { live, std::move(copy) });
    }
}

// Moves the copies whose live record differs from them into changed; same(live, copy) compares.
template <typename Record, typename Same>
void keepChanged(std::vector<RecordBefore<Record>>& copies,
    std::vector<RecordBefore<Record>>& changed, Same same)
{
    for (RecordBefore<Record>& c : copies) {
        if (!same(*c.live, *c.before))
            changed.push_back(std::move(c));
    }
    copies.clear();
}

} // namespace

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
    if (Panel* live = thePanel()) {
        auto copy = std::make_unique<Panel>();
        copy->copyFrom(*live);
        copy->copyLogoFrom(*live);
        c.panel = RecordBefore<Panel> { live, std::move(copy) };
    }
    return copies;
}

ChangedRecords RecordsBefore::takeChanged()
{
    ChangedRecords changed;
    keepChanged(m_copies.zones, changed.zones,
        [](const Zones& live, const Zones& copy) { return live.sameSettings(copy); });
    keepChanged(m_copies.groups, changed.groups,
        [](const Groups& live, const Groups& copy) { return live.sameSettings(copy); });
    keepChanged(m_copies.profiles, changed.profiles,
        [](const SounderProfile& live, const SounderProfile& copy) {
            return live.sameOutputs(copy);
        });
    RecordBefore<Panel>& panel = m_copies.panel;
    if (panel.live
        && !(panel.live->sameOptions(*panel.before) && panel.live->sameLogo(*panel.before)))
        changed.panel = std::move(panel);
    clear();
    return changed;
}
