// Which items of the configuration a full transfer to or from the panel carries. The program's
// one selection is set by the transfer list on the GUI thread and read, also on the GUI thread,
// when the engineer gives a write or read order (the order then travels as a list of messages).
#pragma once

#include "core/systemtype.h"

#include <array>

// The transfer items, in the fixed order in which a transfer takes them.
enum class TransferItem : int {
    CompanyInformation = 0,
    PanelConfiguration = 1,
    Zones = 2,
    Groups = 3,
    SounderProfiles = 4,
    AllDevices = 5,
    Network = 6,
};

// Seven flags, one per transfer item; all set when made.
class TransferSelection
{
public:
    static constexpr int ItemCount = static_cast<int>(TransferItem::Network) + 1; // Network last

    TransferSelection() { m_flags.fill(true); }

    bool isSelected(TransferItem item) const { return isSelected(static_cast<int>(item)); }
    // False for an index outside 0..6.
    bool isSelected(int item) const;
    void setSelected(TransferItem item, bool selected)
    {
        setSelected(static_cast<int>(item), selected);
    }
    // An index outside 0..6 changes nothing.
    void setSelected(int item, bool selected);
    void setAll(bool selected) { m_flags.fill(selected); }
    bool any() const;

    // The items of the loops: zones, groups, sounder profiles and devices, which a Repeater
    // configuration does not have. False for an index outside 0..6.
    static bool isLoopItem(int item);
    // The items a configuration of this system type has: a Repeater has no loops, so no loop
    // items (the transfer list hides those rows and clears them).
    TransferSelection forSystemType(System_t system) const;

    bool operator==(const TransferSelection& other) const { return m_flags == other.m_flags; }
    bool operator!=(const TransferSelection& other) const { return !(*this == other); }

private:
    std::array<bool, ItemCount> m_flags {};
};

// The program's selection. GUI thread only.
TransferSelection& transferSelection();
