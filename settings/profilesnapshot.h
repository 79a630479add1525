// An edit of a sounder profile as both sounder-profile pages make it: the copy of the profile
// taken before the change, the change on the live profile, and the test of whether it changed
// anything. GUI thread only.
#pragma once

#include <functional>
#include <memory>

class SounderProfile;

namespace ProfileSnapshot {

// A new profile with index -1 holding the ten outputs of live.
std::unique_ptr<SounderProfile> take(const SounderProfile& live);
// Applies change to live profile number profile and returns the copy from before it, or null
// when there is no such profile or the change left its outputs as they were.
std::unique_ptr<SounderProfile> applyEdit(
    int profile, const std::function<void(SounderProfile&)>& change);

} // namespace ProfileSnapshot
