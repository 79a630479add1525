// Test helpers: the PC's side of the link as the simulated panel's tests need it (request
// frames, splitting the panel's bytes back into frames).
#pragma once

#include "tools/panelsim/panelsimulator.h"

#include <QByteArray>
#include <QList>
#include <QVector>

namespace SimTestFrames {

QByteArray hex(const char* text); // "02 07 00" -> bytes
// A request frame as the PC sends it: payload head (destination, head bytes 1-3 F0 00 00,
// sequence, command, flags 0) and data.
QByteArray request(int command, const QByteArray& data = QByteArray(), quint8 sequence = 1);
QByteArray keyFrame(int keyCode);
// The bodies (link head + payload) of every good frame in `wire`.
QList<QByteArray> bodies(const QByteArray& wire);
// All output bytes joined, delays dropped.
QByteArray joined(const QVector<SimOutput>& outputs);
// The payloads of the good payload frames in `outputs`.
QList<QByteArray> replyPayloads(const QVector<SimOutput>& outputs);

} // namespace SimTestFrames
