// Whether an edit of zone or group membership changed anything: the copies taken before it
// against the live devices after it. An edit that changes nothing is not handed on, so it never
// becomes an undo step. GUI thread only.
#pragma once

class LoopChangeRecord;

// True when some recorded device now has another stored zone or other group bits.
bool changesMembership(LoopChangeRecord& change);
