// libFuzzer target: the frame receiver and parser of the panel link, fed arbitrary bytes.
// The first input byte picks how the rest is used: as the raw byte stream from the port, or as
// frame bodies that get a correct CRC and stuffing first, so that the parser behind the CRC test
// is reached without a seed corpus. Any read or write outside a buffer is caught by the
// sanitizers; a broken invariant traps.
#include "link/panelcrc.h"
#include "link/panellink.h"
#include "link/panellinkstate.h"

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

    PanelLinkState state;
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
        case ReceivedFrame::Kind::Payload:
            require(frame.bytes.size() <= length - PanelLinkState::FrameOverhead);
            break;
        case ReceivedFrame::Kind::None:
            require(frame.bytes.isEmpty());
            break;
        }
    }
    return 0;
}
