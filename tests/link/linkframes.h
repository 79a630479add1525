// Test helpers for the frame receiver: feed bytes and collect what comes out.
#pragma once

#include "link/panellinkstate.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>

// One non-zero result of the receiver, with what the parser made of a good frame.
struct ReceiverEvent {
    int result = 0; // 1 good frame, -1 rejected
    ReceivedFrame::Kind kind = ReceivedFrame::Kind::None;
    QByteArray bytes;

    bool operator==(const ReceiverEvent& other) const
    {
        return result == other.result && kind == other.kind && bytes == other.bytes;
    }
};

// Feeds every byte in order, parsing each good frame at once as the link worker does.
inline QList<ReceiverEvent> feedBytes(PanelLinkState& state, const QByteArray& bytes)
{
    QList<ReceiverEvent> events;
    for (const char c : bytes) {
        const int result = state.feedByte(quint8(c));
        if (result == 1) {
            const ReceivedFrame frame = state.parseFrame();
            events.append({ result, frame.kind, frame.bytes });
        } else if (result != 0) {
            events.append({ result, ReceivedFrame::Kind::None, {} });
        }
    }
    return events;
}

Q_DECLARE_METATYPE(ReceiverEvent)

inline ReceiverEvent goodPayload(const QByteArray& payload)
{
    return { 1, ReceivedFrame::Kind::Payload, payload };
}

inline ReceiverEvent rejected() { return { -1, ReceivedFrame::Kind::None, {} }; }

inline char* toString(const ReceiverEvent& event)
{
    const QByteArray text = "{" + QByteArray::number(event.result) + ", kind "
        + QByteArray::number(int(event.kind)) + ", " + event.bytes.toHex(' ') + "}";
    return qstrdup(text.constData());
}
