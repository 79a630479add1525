/*
 * Holds the seven item flags of a full transfer and the one program-wide selection. forSystemType
 * gives a filtered copy and leaves the stored flags untouched, so the Repeater filter is applied
 * anew for each order.
 */
#include "link/transferselection.h"

bool TransferSelection::isSelected(int item) const
{
    // The unsigned cast turns a negative index such as -1 into a large value, so one comparison
    // rejects both ends of the range.
    return static_cast<unsigned>(item) < static_cast<unsigned>(ItemCount) && m_flags[item];
}

void TransferSelection::setSelected(int item, bool selected)
{
    if (static_cast<unsigned>(item) < static_cast<unsigned>(ItemCount))
        m_flags[item] = selected;
}

bool TransferSelection::any() const
{
    for (const bool flag : m_flags) {
        if (flag)
            return true;
    }
    return false;
}

bool TransferSelection::isLoopItem(int item)
{
    switch (static_cast<TransferItem>(item)) {
    case TransferItem::Zones:
    case TransferItem::Groups:
    case TransferItem::SounderProfiles:
    case TransferItem::AllDevices:
        return true;
    default:
        return false;
    }
}

TransferSelection TransferSelection::forSystemType(System_t system) const
{
    TransferSelection result = *this;
    if (system == System_Repeater) {
        for (int item = 0; item < ItemCount; ++item) {
            if (isLoopItem(item))
                result.setSelected(item, false);
        }
    }
    return result;
}

TransferSelection& transferSelection()
{
    // Made on the first call, with all seven items selected.
    static TransferSelection selection;
    return selection;
}
