// What the panel last reported while connected: its front-panel LEDs, zone LEDs, LCD picture and
// identity, plus the LCD page that the next page request asks for. A plain copyable value held
// in the one PanelLinkState; the link thread writes it and hands copies to the GUI thread.
#pragma once

#include "link/lcdbitmap.h"
#include "model/dimensions.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The LED states are the panel's 3-bit codes (0 off, 1 lit, anything else flashing). The front
// LEDs are kept in 13 slots in the panel's own numbering; slot 11 is never reported.
class PanelStatus
{
public:
    static constexpr int LedSlotCount = 13;
    static constexpr int ZoneLedCount = 18;
    static constexpr int LedBlockSize = 14; // 5 front bytes, 9 zone bytes
    static constexpr quint8 UnknownPanelAddress = 0xFF; // until the first identity reply
    // Zones the panel provides until it reports its type.
    static constexpr quint8 DefaultPanelType = Dimensions::FullPanelType;

    PanelStatus();

    // Every field back to its start value except the panel address, and a dark LCD.
    void reset();

    // Decodes a 14-byte LED block (5 bytes of front LEDs, 9 bytes of zone LEDs) into the LED
    // slots 0 to 10 and 12 and all 18 zone LEDs. A block of fewer than 14 bytes is not decoded
    // and gives false; bytes past the 14th are ignored.
    bool decodeLedBlock(const QByteArray& block);

    // The page after the current one: 1 -> 2 -> ... -> 8 -> 1.
    void nextLcdPage();
    // The next page request asks for page 1 again, so the next complete picture is read whole.
    void restartLcdPages() { m_lcdPage = 1; }
    quint8 lcdPage() const { return m_lcdPage; }

    // State of front LED slot 0 to 12; 0 for any other slot.
    int ledSlot(int slot) const;
    // State of zone LED 1 to 18; 0 for any other number.
    int zoneLed(int zone) const;

    LcdBitmap& lcd() { return m_lcd; }
    const LcdBitmap& lcd() const { return m_lcd; }

    int boardType() const { return m_boardType; }
    void setBoardType(int type) { m_boardType = type; }
    quint8 panelAddress() const { return m_panelAddress; }
    void setPanelAddress(quint8 address) { m_panelAddress = address; }
    // Zones the panel said it provides (36, or 18) in its last identity reply.
    quint8 reportedPanelType() const { return m_reportedPanelType; }
    void setReportedPanelType(quint8 type) { m_reportedPanelType = type; }
    // Zone count last written into the panel record because of an identity reply.
    quint8 appliedPanelType() const { return m_appliedPanelType; }
    void setAppliedPanelType(quint8 type) { m_appliedPanelType = type; }

private:
    std::array<int, LedSlotCount> m_ledSlots {};
    std::array<int, ZoneLedCount> m_zoneLeds {};
    LcdBitmap m_lcd;
    int m_boardType = 0; // as the panel reports it, no meaning attached
    quint8 m_panelAddress = UnknownPanelAddress;
    quint8 m_reportedPanelType = DefaultPanelType;
    quint8 m_appliedPanelType = DefaultPanelType;
    quint8 m_lcdPage = 1; // 1 to 8
};
