#include "link/panelstatus.h"

PanelStatus::PanelStatus() { reset(); }

void PanelStatus::reset()
{
    m_ledSlots.fill(3);
    m_ledSlots[11] = 0;
    m_zoneLeds.fill(1);
    m_lcd.clear();
    m_boardType = 0;
    m_reportedPanelType = DefaultPanelType;
    m_appliedPanelType = DefaultPanelType;
    m_lcdPage = 1;
}

bool PanelStatus::decodeLedBlock(const QByteArray& block)
{
    if (block.size() < LedBlockSize)
        return false;
    const auto at = [&block](int i) { return static_cast<quint8>(block.at(i)); };
    const quint8 b0 = at(0), b1 = at(1), b2 = at(2), b3 = at(3), b4 = at(4);

    // The front bytes form one 40-bit little-endian word of 3-bit fields; the panel numbers its
    // LEDs differently from the field order, and field 10 and bit 39 carry nothing.
    m_ledSlots[0] = b0 & 7;
    m_ledSlots[1] = (b0 >> 3) & 7;
    m_ledSlots[2] = (b0 >> 6) + 4 * (b1 & 1);
    m_ledSlots[7] = (b1 >> 1) & 7;
    m_ledSlots[4] = (b1 >> 4) & 7;
    m_ledSlots[6] = (b1 >> 7) + 2 * (b2 & 3);
    m_ledSlots[8] = (b2 >> 2) & 7;
    m_ledSlots[5] = b2 >> 5;
    m_ledSlots[9] = b3 & 7;
    m_ledSlots[10] = (b3 >> 3) & 7;
    m_ledSlots[12] = (b4 >> 1) & 7;
    m_ledSlots[3] = (b4 >> 4) & 7;

    // Zone byte i holds zone LED i + 1 in bits 0-2 and zone LED i + 10 in bits 3-5.
    for (int i = 0; i < 9; ++i) {
        const quint8 z = at(5 + i);
        m_zoneLeds[static_cast<std::size_t>(i)] = z & 7;
        m_zoneLeds[static_cast<std::size_t>(i + 9)] = (z >> 3) & 7;
    }
    return true;
}

void PanelStatus::nextLcdPage()
{
    m_lcdPage = m_lcdPage >= LcdBitmap::PageCount ? 1 : m_lcdPage + 1;
}

int PanelStatus::ledSlot(int slot) const
{
    if (slot < 0 || slot >= LedSlotCount)
        return 0;
    return m_ledSlots[static_cast<std::size_t>(slot)];
}

int PanelStatus::zoneLed(int zone) const
{
    if (zone < 1 || zone > ZoneLedCount)
        return 0;
    return m_zoneLeds[static_cast<std::size_t>(zone - 1)];
}
