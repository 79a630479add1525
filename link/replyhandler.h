// Applies the replies the panel sends. Work is split by thread:
// - on the link thread, handleReply() decides the reply's kind and writes what the link itself
//   keeps (the PanelStatus: identity, LED states, LCD pages, and the LCD-complete flag of the
//   poll); it touches no configuration record;
// - on the GUI thread, applyReply() writes the configuration records, the event-history
//   database, and emits the records' change signals.
// The worker hands each payload with its ReplyOutcome to the GUI thread by queued signal. Every
// handler checks the payload length and the indexes it writes to: a short or out-of-range reply
// changes nothing, and its kind is unchanged.
#pragma once

#include "link/replykind.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>

#include <optional>

class HistoryDatabase;
class PanelStatus;

// What the link thread decided about a reply, carried with the payload to the GUI thread.
struct ReplyOutcome {
    ReplyKind kind = ReplyKind::None;
    // Identity: the panel reports another zone count than the one last applied to the panel
    // record, so the GUI side applies it.
    bool panelTypeChanged = false;
};
Q_DECLARE_METATYPE(ReplyOutcome)

class ReplyHandler
{
public:
    // Payload sizes (head included) that a handler needs.
    static constexpr int IdentityStatusSize = 10; // board type, address, zone count
    static constexpr int IdentityWordsSize = 22; // the three identity words
    static constexpr int IdentityProtocolSize = 23; // the loop-protocol byte
    static constexpr int NameTextStart = 10;
    static constexpr int NameTextMax = 30; // bytes 10 to 39
    static constexpr int DstSize = 14;
    static constexpr int LcdPageSize = 8 + 240;
    static constexpr int DeviceLocateSize = 10; // up to the device number
    static constexpr int DeviceTypeSize = 11; // enough for an empty address
    static constexpr int DeviceSize = 40; // up to the zone byte
    static constexpr int PanelConfigSize = 40; // up to the investigation delay
    static constexpr int PanelApolloSize = 42; // with the Apollo core, tone and volume
    static constexpr int ProfileSize = 38;
    static constexpr int GroupSize = 13;
    static constexpr int ZoneSize = 10;
    static constexpr int ZoneApolloSize = 11; // with the IS flag
    static constexpr int StatusSize = 21;
    static constexpr int LogoBankSize = 88; // banks 0 to 5
    static constexpr int LastLogoBankSize = 40; // bank 6
    static constexpr int DefaultLogoSize = 9; // bank 186
    static constexpr int HistorySize = 24; // the entry's bytes that carry anything
    static constexpr int NetworkSize = 12;
    static constexpr quint8 LcdComplete = 0xAA; // written into the poll's flag after page 8

    // Link thread: the reply's kind under the current system type, and the PanelStatus writes
    // of identity, LCD page and status replies. lcdComplete receives LcdComplete when page 8 is
    // stored and is left alone otherwise.
    static ReplyOutcome handleReply(
        const QByteArray& payload, PanelStatus& status, quint8& lcdComplete);

    // Whether a configuration reply holds the whole of its layout, so that applying it leaves
    // nothing of the record it names at its old value. Replies that carry no configuration
    // record count as whole.
    static bool holdsLayout(const QByteArray& payload, ReplyKind kind);
    // The bytes that name the record a configuration reply carries: the zone, group or profile
    // index, the device number, the name kind and index, the logo bank; an LCD page reply's
    // page. A read's request (or the LCD page request) holds them at the same places, so the two
    // can be compared. Empty for a reply that names no
    // record (panel options, daylight saving, network); nothing when the payload ends first.
    static std::optional<QByteArray> recordIndex(const QByteArray& payload, ReplyKind kind);
    // The entry of the panel's log that a history reply holds (its 18 bytes, offset first);
    // nothing for an entry that marks the end of the log (FF FF) or a payload that ends first.
    static std::optional<QByteArray> historyEntry(const QByteArray& payload);
    // The length of a name reply's text (bytes 10 on, to its 0 byte or over all 30 bytes); -1
    // when the payload ends before either.
    static int nameTextLength(const QByteArray& payload);

    // GUI thread: writes the reply into the configuration and the event-history database.
    static void applyReply(const QByteArray& payload, const ReplyOutcome& outcome);
    static void applyReply(
        const QByteArray& payload, const ReplyOutcome& outcome, HistoryDatabase& history);

    // Both halves in turn, for callers that run on one thread (tests, tools).
    static ReplyKind handleAndApply(
        const QByteArray& payload, PanelStatus& status, quint8& lcdComplete);

    // Link-thread handlers.
    static void applyIdentityStatus(
        const QByteArray& payload, ReplyKind kind, PanelStatus& status, bool& panelTypeChanged);
    static void applyLcdPage(const QByteArray& payload, PanelStatus& status, quint8& lcdComplete);
    static void applyStatus(const QByteArray& payload, PanelStatus& status);

    // GUI-thread handlers.
    static void applyIdentity(const QByteArray& payload, bool panelTypeChanged);
    // True when the protocol byte names another system type than the configuration's;
    // otherwise makes that system type current (announcing a change of device catalogue).
    static bool isProtocolMismatch(quint8 protocol);
    static void applyNames(const QByteArray& payload);
    static void applyDstConfig(const QByteArray& payload);
    static void applyDeviceConfig(const QByteArray& payload);
    static void applyPanelConfig(const QByteArray& payload);
    static void applyProfileConfig(const QByteArray& payload);
    static void applyGroupConfig(const QByteArray& payload);
    static void applyZoneConfig(const QByteArray& payload);
    static void applyLogo(const QByteArray& payload);
    static void applyHistoryEvent(const QByteArray& payload);
    static void applyHistoryEvent(const QByteArray& payload, HistoryDatabase& history);
    static void applyNetworkConfig(const QByteArray& payload);

    // A panel time word (second, minute, hour, day, month, year - 2000 packed from bit 0 up) as
    // the panel record keeps it: a full local date-time; a time of day alone (no date, as the
    // defaults hold it) when the date fields are all 0; null when the fields form neither.
    static QDateTime startTimeFromWord(quint32 word);

    // Makes ReplyOutcome known to queued connections.
    static void registerMetaTypes();
};
