/*
 * Builds the before-copy of a sounder-profile edit: applyEdit copies the live profile with take,
 * runs the change on the live one, and keeps the copy only when sameOutputs finds a difference.
 */
#include "settings/profilesnapshot.h"

#include "model/configurationstore.h"
#include "model/sounderprofile.h"

namespace ProfileSnapshot {

std::unique_ptr<SounderProfile> take(const SounderProfile& live)
{
    auto snapshot = std::make_unique<SounderProfile>(-1);
    snapshot->copyFrom(live);
    return snapshot;
}

std::unique_ptr<SounderProfile> applyEdit(
    int profile, const std::function<void(SounderProfile&)>& change)
{
    SounderProfile* live = profile < 0 ? nullptr : sounderProfileAt(unsigned(profile));
    if (!live)
        return nullptr;
    auto before = take(*live);
    change(*live);
    if (before->sameOutputs(*live))
        return nullptr;
    return before;
}

} // namespace ProfileSnapshot
