// The configuration's records other than the devices (zones, groups, sounder profiles and the
// panel) copied before a change that may touch any of them, a read from the panel, and what that
// change then altered. GUI thread only: the copies are taken from, and compared with, the live
// records of the configuration store there.
#pragma once

#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <memory>
#include <vector>

// A live record and an owned copy of it from before a change.
template <typename Record> struct RecordBefore {
    Record* live = nullptr; // not owned
    std::unique_ptr<Record> before;
};

// The zones, groups, sounder profiles and panel that a change altered, each with its copy from
// before the change. A zone or group counts as altered by its settings and name (not by its
// device counts, which follow the devices), a profile by its outputs, the panel by everything a
// project file keeps of it, its logo included. The panel's live pointer is null when it is
// unchanged.
struct ChangedRecords {
    std::vector<RecordBefore<Zones>> zones;
    std::vector<RecordBefore<Groups>> groups;
    std::vector<RecordBefore<SounderProfile>> profiles;
    RecordBefore<Panel> panel;

    bool isEmpty() const;
};

// A copy of a record with everything a read may change of it: a panel's with its logo.
std::unique_ptr<Zones> recordCopy(const Zones& live);
std::unique_ptr<Groups> recordCopy(const Groups& live);
std::unique_ptr<SounderProfile> recordCopy(const SounderProfile& live);
std::unique_ptr<Panel> recordCopy(const Panel& live);
// Whether a and b hold the same of what counts as altered above.
bool sameRecord(const Zones& a, const Zones& b);
bool sameRecord(const Groups& a, const Groups& b);
bool sameRecord(const SounderProfile& a, const SounderProfile& b);
bool sameRecord(const Panel& a, const Panel& b);

class RecordsBefore
{
public:
    // Copies of the 36 zones, 64 groups, 16 sounder profiles and the panel as they are now.
    static RecordsBefore capture();

    // The records that differ now from their copies, each with its copy; the other copies are
    // freed, and nothing is left here.
    ChangedRecords takeChanged();
    void clear() { m_copies = ChangedRecords(); }

private:
    ChangedRecords m_copies; // of every record, altered or not
};
