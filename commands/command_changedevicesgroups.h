// The command for changes of devices' input or output groups made in one of the five group
// pop-ups. GUI thread only.
#pragma once

#include "commands/command.h"

class UndoGroupPopupTarget;

// Unlike the other device commands it keeps the group pop-ups open across undo and redo: each
// step re-opens a pop-up of the kind that was edited, under its group button or at the device's
// row in the loop list, with the changed group marked in its grid.
class command_changeDevicesGroups : public command
{
public:
    // groupState: 0 input groups, 1 output groups, 2 input and 3 output groups in the both-groups
    // pop-up. buttonOrigin: the pop-up was opened under a group button, not at a device.
    command_changeDevicesGroups(int count, Device** oldDevices, Device** newDevices,
        UndoViewContext* viewSet, int groupState, bool buttonOrigin);

    void undo() override;
    void redo() override;

    int getGroupState() const { return groupState; }
    bool isButtonOrigin() const { return buttonOrigin; }

private:
    void run(Direction direction);
    void showGroupPopupAtButton();
    void showGroupPopupAtDevice();

    int groupState;
    bool buttonOrigin;
};
