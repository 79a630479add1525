/*
 * Builds the frames a PC sends to the simulated panel, and splits the panel's output back into
 * frame bodies and reply payloads. request and keyFrame put a payload in a body with
 * SimFrameCodec::body and then encode it. bodies runs the wire bytes through a fresh
 * SimFrameReceiver, so a frame cut off at the end of the input is dropped. replyPayloads chains
 * joined and bodies, then keeps only the payload frames.
 */
#include "simtestframes.h"

#include "tools/panelsim/simframecodec.h"
#include "tools/panelsim/simframereceiver.h"

namespace SimTestFrames {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

QByteArray request(int command, const QByteArray& data, quint8 sequence)
{
    QByteArray payload = hex("01 F0 00 00");
    payload.append(static_cast<char>(sequence));
    payload.append(static_cast<char>(command));
    payload.append('\0');
    payload.append(data);
    return SimFrameCodec::encode(SimFrameCodec::body(SimFrameCodec::payloadFrame, payload));
}

QByteArray keyFrame(int keyCode)
{
    // A key frame's payload is three zero bytes followed by the key code, cut to one byte.
    QByteArray payload(3, '\0');
    payload.append(static_cast<char>(keyCode));
    return SimFrameCodec::encode(SimFrameCodec::body(SimFrameCodec::keyFrame, payload));
}

QList<QByteArray> bodies(const QByteArray& wire)
{
    SimFrameReceiver receiver;
    QList<QByteArray> out;
    for (char c : wire) {
        if (receiver.push(static_cast<quint8>(c)) == SimRxEvent::Frame)
            out.append(receiver.body());
    }
    return out;
}

QByteArray joined(const QVector<SimOutput>& outputs)
{
    QByteArray all;
    for (const SimOutput& o : outputs)
        all.append(o.bytes);
    return all;
}

QList<QByteArray> replyPayloads(const QVector<SimOutput>& outputs)
{
    QList<QByteArray> payloads;
    for (const QByteArray& body : bodies(joined(outputs))) {
        // Byte 3 of a body is its frame type, so LED status frames are skipped. mid(5) drops the
        // five-byte link head.
        if (static_cast<quint8>(body.at(3)) == SimFrameCodec::payloadFrame)
            payloads.append(body.mid(5));
    }
    return payloads;
}

} // namespace SimTestFrames
