// The 32-byte name record in which every name (device, zone, group, panel node, company) is sent
// to the panel. A pure function; any thread may call it.
#pragma once

#include <QByteArray>
#include <QString>

// UTF-16 code units of text (those above 255 as 0), one 0 after the text, spaces to the end,
// cut at 32 bytes: a text of 32 units or more has no terminating 0.
QByteArray nameRecord(const QString& text);

constexpr int NameRecordSize = 32; // bytes
