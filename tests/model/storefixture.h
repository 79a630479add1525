// Test helpers for the configuration model: a scope that builds the configuration store under a
// chosen system type and frees it (with the deferred Device_handler) when it ends, and small
// builders for bit sets and in-memory catalogue rows.
#pragma once

#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"

#include <QBitArray>
#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QVector>

#include <initializer_list>

class StoreScope
{
public:
    explicit StoreScope(System_t system = System_Apollo)
    {
        SystemType::setup(system);
        createConfiguration();
    }
    ~StoreScope()
    {
        destroyConfiguration();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SystemType::reset();
    }
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;
};

inline QBitArray bitsOf(std::initializer_list<int> set, int size = 64)
{
    QBitArray bits(size);
    for (int b : set)
        bits.setBit(b);
    return bits;
}

// One row of the table `components`: id, part, description, picture, type code, second code,
// var, category text, category, extra addresses, linked id, family, icon number.
inline QVector<QVariant> catalogueRow(int id, int typeCode, int second, int var, int category,
    int extra = 0, int linked = 0, const QByteArray& picture = QByteArray())
{
    return { id, QStringLiteral("P%1").arg(id), QStringLiteral("D%1").arg(id), picture, typeCode,
        second, var, QStringLiteral("kind"), category, extra, linked, 0, id };
}
