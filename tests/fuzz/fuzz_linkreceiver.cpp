// libFuzzer target: the frame receiver and parser of the panel link, fed arbitrary bytes, and
// every payload they hand over taken through the reply dispatcher as the link thread takes it
// (the reply's kind and the panel status it writes: identity, LCD pages, LED states).
// The first input byte picks how the rest is used (bit 0): as the raw byte stream from the port,
// or as frame bodies that get a correct CRC and stuffing first, so that the parser behind the CRC
// test is reached without a seed corpus; bits 1 and 2 pick the configuration's system type, which
// decides whether an identity is turned away. Any read or write outside a buffer is caught by the
// sanitizers; a broken invariant traps. The configuration half of the handlers has a target of
// its own (fuzz_replies).
#include "link/panelcrc.h"
#include "link/panellink.h"
#include "link/panellinkstate.h"
#include "link/replyhandler.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Bodies separated by the byte 0xA5, each framed with its CRC; a body starting 0xA6 keeps its
// last byte raw after the frame, to mix in noise.
QByteArray framedBodies(const QByteArray& rest)
{
    QByteArray stream;
    for (const QByteArray& body : rest.split('\xa5')) {
        stream += PanelLink::stuffFrame(
            PanelLink::appendCrc(body, PanelCrc::instance().checksum(body)));
        if (body.startsWith('\xa6') && body.size() > 1)
            stream += body.back();
    }
    return stream;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The receiver's debug lines would cost more than the receiver itself.
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.link.debug=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    const QByteArray stream = (data[0] & 1) ? framedBodies(rest) : rest;
    static const System_t systems[] = { System_Argus, System_Apollo, System_Repeater, System_None };
    SystemType::setup(systems[(data[0] >> 1) & 3]);

    PanelLinkState state;
    quint8 lcdComplete = 0;
    for (const char c : stream) {
        const int result = state.feedByte(static_cast<quint8>(c));
        require(result >= -1 && result <= 1);
        require(state.frameLength() <= quint32(PanelLinkState::BufferSize));
        if (result != 1)
            continue;
        const ReceivedFrame frame = state.parseFrame();
        const int length = static_cast<int>(state.frameLength());
        switch (frame.kind) {
        case ReceivedFrame::Kind::LedStatus:
            require(frame.bytes.size() == PanelStatus::LedBlockSize);
            require(state.status().decodeLedBlock(frame.bytes));
            require(state.status().ledSlot(11) == 0);
            break;
        case ReceivedFrame::Kind::Payload: {
            require(frame.bytes.size() <= length - PanelLinkState::FrameOverhead);
            const ReplyOutcome outcome
                = ReplyHandler::handleReply(frame.bytes, state.status(), lcdComplete);
            require(outcome.kind == replyKind(frame.bytes, SystemType::get()));
            require(lcdComplete == 0 || lcdComplete == ReplyHandler::LcdComplete);
            break;
        }
        case ReceivedFrame::Kind::None:
            require(frame.bytes.isEmpty());
            break;
        }
    }
    return 0;
}
