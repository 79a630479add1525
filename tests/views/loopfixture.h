// A configuration of 960 empty devices under the generated catalogues, the loop shown set, and
// helpers to place catalogue devices and read a loop back as text. One per test function.
#pragma once

#include "core/systemtype.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Device;

class LoopFixture
{
public:
    // Loads the generated catalogues beside the build once; false when they were not built.
    static bool cataloguesBuilt();

    // Apollo with smallLoop false gives every loop its core-protocol flag (full size).
    explicit LoopFixture(System_t type = System_Argus, bool smallLoop = false, int loop = 0);
    ~LoopFixture();

    // The catalogue device of the id at the address of the shown loop, as a catalogue drop
    // gives it (name kept), without its chain.
    static Device* place(int address, int catalogueId);
    // "a:b:c" lists: each "address:id" placed in turn.
    static void placeAll(const QString& placements);
    // "address:part" for every configured address of the shown loop, in address order.
    static QString loopState();
    static QVector<int> numbers(const QString& text); // "1 2 3" -> {1, 2, 3}
    static QString addressesOf(int count, Device** devices); // "11 10"

    int loop;
};
