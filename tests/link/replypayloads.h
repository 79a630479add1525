// Reply payloads as the panel sends them, and a configuration fixture, for the reply handler
// tests. Header only.
#pragma once

#include "core/systemtype.h"
#include "model/configurationstore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>

#include <initializer_list>

// A reply payload: the 7-byte payload head carrying command, then data.
inline QByteArray replyPayload(quint8 command, const QByteArray& data = QByteArray())
{
    QByteArray payload(7, '\0');
    payload[0] = char(0x1E);
    payload[4] = char(0x42); // sequence number: not examined
    payload[5] = char(command);
    return payload + data;
}

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v & 0xFF));
    return b;
}

inline QByteArray le32(quint32 w)
{
    return bytes({ int(w & 0xFF), int((w >> 8) & 0xFF), int((w >> 16) & 0xFF), int(w >> 24) });
}

// Builds a fresh configuration under a system type; tears it down again, handler included.
class ConfigurationFixture
{
public:
    explicit ConfigurationFixture(System_t system)
    {
        SystemType::setup(system);
        createConfiguration();
    }
    ~ConfigurationFixture()
    {
        destroyConfiguration();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SystemType::reset();
    }
    ConfigurationFixture(const ConfigurationFixture&) = delete;
    ConfigurationFixture& operator=(const ConfigurationFixture&) = delete;
};
