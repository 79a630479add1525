#include "settings/panelsnapshot.h"

#include "model/configurationstore.h"
#include "model/panel.h"

#include <tuple>

namespace PanelSnapshot {

std::unique_ptr<Panel> take(const Panel& live)
{
    auto snapshot = std::make_unique<Panel>();
    snapshot->copyFrom(live);
    return snapshot;
}

namespace {

    // The options that the byte lists do not carry, or carry only in part.
    auto unpackedOptions(const Panel& p)
    {
        return std::make_tuple(p.getType(), p.getCompany(), p.getSystemName(), p.getAddress(),
            p.getDayStart(), p.getNightStart(), p.getShounderResoundNew(), p.getPrepend(),
            p.getPollLed(), p.getSyncLoops(), p.getApolloTone(), p.getApolloVol(),
            p.getAccessLvl2(), p.getAccessLvl3(), p.getAccessLvl4(), p.network_addr,
            p.local_controls, p.local_events, p.zones_local, p.fault_tolerant,
            p.local_general_disablements, p.local_mute, p.local_cc_pulse);
    }

} // namespace

bool sameOptions(const Panel& a, const Panel& b)
{
    if (unpackedOptions(a) != unpackedOptions(b))
        return false;
    for (int core = 0; core < 4; ++core) {
        if (a.getApolloCore(core) != b.getApolloCore(core))
            return false;
    }
    for (int node = 0; node < Panel::nodeCount; ++node) {
        if (a.getPanelName(node) != b.getPanelName(node))
            return false;
    }
    return a.optionBytes() == b.optionBytes() && a.dstBytes() == b.dstBytes()
        && a.getNetworkOptions() == b.getNetworkOptions();
}

std::unique_ptr<Panel> applyEdit(const std::function<void(Panel&)>& change)
{
    Panel* live = thePanel();
    if (!live)
        return nullptr;
    auto before = take(*live);
    change(*live);
    // Both sides as copies: what copyFrom leaves out (logo, identity words, ...) must not count.
    if (sameOptions(*before, *take(*live)))
        return nullptr;
    return before;
}

} // namespace PanelSnapshot
