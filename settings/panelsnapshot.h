// An undoable edit of the panel options as the panel options page and the network page make it:
// the copy of the live panel taken before the change, the change, and the test of whether it
// changed anything. GUI thread only.
#pragma once

#include <functional>
#include <memory>

class Panel;

namespace PanelSnapshot {

// A new panel holding what Panel::copyFrom copies from live.
std::unique_ptr<Panel> take(const Panel& live);
// Applies change to the live panel and returns the copy from before it, or null when there is no
// panel or the change left its options as they were.
std::unique_ptr<Panel> applyEdit(const std::function<void(Panel&)>& change);

} // namespace PanelSnapshot
