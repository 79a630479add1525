// The records of one edit as the editing commands keep them: each live record the edit touched,
// the copy from before the edit that the emitter handed over, and a copy of the live record taken
// when the command is made (the state after the edit). GUI thread only.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

template <typename Record> struct EditedRecord {
    Record* live = nullptr; // not owned
    std::unique_ptr<Record> old; // before the edit
    std::unique_ptr<Record> snapshot; // after the edit
};

// Whether count (1..capacity) entries of both arrays hold at least one copy with its live record.
template <typename Record>
bool anyEditedRecord(int count, int capacity, Record* const* oldRecords, Record* const* newRecords)
{
    if (count < 1 || count > capacity || !oldRecords || !newRecords)
        return false;
    for (int i = 0; i < count; ++i) {
        if (oldRecords[i] && newRecords[i])
            return true;
    }
    return false;
}

// Takes ownership of the first count old copies (count >= 1, oldRecords not null) and keeps one
// entry per live record, with its first copy, the one from before the edit. A copy listed twice is
// owned once; a copy without its live record is freed. snapshotOf(live) makes the after-edit copy.
template <typename Record, typename SnapshotOf>
std::vector<EditedRecord<Record>> takeEditedRecords(
    int count, Record** oldRecords, Record** newRecords, SnapshotOf snapshotOf)
{
    std::vector<EditedRecord<Record>> entries;
    entries.reserve(size_t(count));
    std::vector<const Record*> taken; // each copy is owned once, even if listed twice
    taken.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        if (std::find(taken.cbegin(), taken.cend(), oldRecords[i]) != taken.cend())
            continue;
        taken.push_back(oldRecords[i]);
        std::unique_ptr<Record> old(oldRecords[i]);
        Record* live = newRecords ? newRecords[i] : nullptr;
        if (!live || !old)
            continue;
        const bool listedBefore = std::any_of(entries.cbegin(), entries.cend(),
            [live](const EditedRecord<Record>& e) { return e.live == live; });
        if (listedBefore)
            continue; // the first copy holds the state from before the edit
        entries.push_back(EditedRecord<Record> { live, std::move(old), snapshotOf(*live) });
    }
    entries.shrink_to_fit();
    return entries;
}
