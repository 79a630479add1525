// The undo target of a group pop-up that is made the first time something needs it: closing one
// that was never made does nothing, as it shows nothing; anything else makes it first and goes
// to it. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"

#include <functional>

class DiaglogDeviceGroups;

class GroupPopupOnDemand : public UndoGroupPopupTarget
{
public:
    // made: the pop-up once made, else null; make: makes it (once) and gives it.
    GroupPopupOnDemand(std::function<UndoGroupPopupTarget*()> made,
        std::function<UndoGroupPopupTarget*()> make);

    void closePopup() override;
    int tablesWidth() const override { return m_make()->tablesWidth(); }
    int popupWidth() const override { return m_make()->popupWidth(); }
    int popupHeight() const override { return m_make()->popupHeight(); }
    void keepOnScreen(int x, int y, int w, int h) override { m_make()->keepOnScreen(x, y, w, h); }
    void showTables() override { m_make()->showTables(); }
    void showWithLabels() override { m_make()->showWithLabels(); }
    void setLoopAddr(int loop, int address) override { m_make()->setLoopAddr(loop, address); }
    void selectChangedGroup(QBitArray current, QBitArray other) override;

private:
    std::function<UndoGroupPopupTarget*()> m_made;
    std::function<UndoGroupPopupTarget*()> m_make;
};
