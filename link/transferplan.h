// A transfer to or from the panel as a finished list of messages. The list is made on the GUI
// thread when the engineer gives the order, from the live configuration as it stands then, and
// handed to the link worker by queued signal; the link thread frames and sends it without
// reading the configuration again.
#pragma once

#include "core/systemtype.h"
#include "link/replyhandler.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVector>
#include <QtGlobal>

// One message of a transfer: its payload (7-byte head and data) and what the link needs to frame
// and settle it. The destination (head byte 0) and the sequence number (head byte 4) are written
// by the link thread when the message is queued.
struct PlannedMessage {
    static constexpr int DestinationByte = 0;
    static constexpr int SequenceByte = 4;
    static constexpr int CommandByte = 5;
    static constexpr int FlagsByte = 6;

    QByteArray payload;
    quint8 headByte1 = 0; // link-head byte 1: 0x1E for configuration and name blocks
    int expectedKind = 0; // reply kind that should answer it
    int item = -1; // the TransferItem it carries; -1 for devices chosen in a view and the end

    // The one place of the link-head rule: a configuration or name block carries 0x1E in
    // link-head byte 1, a request or simple command 0x00.
    static PlannedMessage block(const QByteArray& payload, int expectedKind = 0);
    static PlannedMessage request(const QByteArray& payload, int expectedKind = 0);

    int command() const;
    quint8 flags() const; // first/last block flags
    // The whole frame of the message as it stands, ready for the port.
    QByteArray frame() const;
};

// The messages of one order, in the order they are sent; the end of exchange is always last.
struct TransferPlan {
    enum class Scope : int {
        None, // nothing to send (a selected order of another command type)
        Full, // the items of a TransferSelection
        Selected, // devices chosen in the device views
    };

    Scope scope = Scope::None;
    int id = 0; // given by the connection that sends it, so its reports can name it
    bool isDownload = true; // true: write to the panel; false: read from it
    // The configuration's system type when the list was made: the panel's loop protocol must be
    // the same for the list to go to it.
    System_t system = System_None;
    QVector<PlannedMessage> messages;
    // Flat device indexes (loop x 240 + address) whose device records a read asks for, in
    // request order; empty for a write.
    QVector<int> requestedDevices;
    // The loop and address texts of a selected order, for the log.
    QString loopText;
    QString addressText;

    bool isEmpty() const { return messages.isEmpty(); }
    bool readsDevices() const { return !isDownload && !requestedDevices.isEmpty(); }
};

// What a read brought in, handed over in one piece once the panel has answered every request of
// it: the reply payloads in the order they came, with what the link thread decided about each.
// A read that does not complete hands over nothing, so it changes nothing.
struct TransferReplies {
    int transfer = 0; // TransferPlan::id of the read
    QVector<int> requestedDevices; // as TransferPlan::requestedDevices
    QVector<QByteArray> payloads;
    QVector<ReplyOutcome> outcomes; // one per payload
};

Q_DECLARE_METATYPE(TransferPlan)
Q_DECLARE_METATYPE(TransferReplies)
