#include "settings/panelsnapshot.h"

#include "model/configurationstore.h"
#include "model/panel.h"

namespace PanelSnapshot {

std::unique_ptr<Panel> take(const Panel& live)
{
    auto snapshot = std::make_unique<Panel>();
    snapshot->copyFrom(live);
    return snapshot;
}

std::unique_ptr<Panel> applyEdit(const std::function<void(Panel&)>& change)
{
    Panel* live = thePanel();
    if (!live)
        return nullptr;
    auto before = take(*live);
    change(*live);
    // Both sides as copies: what copyFrom leaves out (the logo and its choice) must not count.
    if (before->sameOptions(*take(*live)))
        return nullptr;
    return before;
}

} // namespace PanelSnapshot
