// Whether an edit changed a record: a copy from before the edit against the record after it,
// field by field as undo would restore them (a device's picture follows its codes and base and is
// not compared). The window pushes no command for an edit that changed nothing.
#pragma once

class Device;
class Groups;
class Zones;

bool sameDevice(const Device& a, const Device& b);
bool sameZone(const Zones& a, const Zones& b);
bool sameGroup(const Groups& a, const Groups& b);
