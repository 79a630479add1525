// The command for changes of devices' input or output groups made in one of the five group
// pop-ups. GUI thread only.
#pragma once

#include "commands/command.h"

class UndoGroupPopupTarget;

// Unlike the other device commands it keeps the group pop-ups open across undo and redo: each
// step re-opens a pop-up of the kind that was edited, under its group button or at the device's
// row in the loop list, with the changed group marked in its grid. The pop-up shows the groups of
// the device the property panel shows once the views are refreshed.
class command_changeDevicesGroups : public command
{
public:
    // The grid a group edit comes from (groupState): the input or the output grid of a one-grid
    // pop-up, or the input or the output grid of the both-groups pop-up.
    enum GroupGrid : int {
        InputGrid = 0,
        OutputGrid = 1,
        BothInputGrid = 2,
        BothOutputGrid = 3,
    };
    // Where its pop-up was opened (buttonOrigin): under a group button, or at a device.
    static constexpr bool FromButton = true;
    static constexpr bool AtDevice = false;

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
    // The entry of the device the property panel shows; 0 when it shows none of them.
    int shownEntry() const;

    int groupState;
    bool buttonOrigin;
};
