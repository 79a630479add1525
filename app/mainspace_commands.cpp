// Edit signals of the views and pages into undo commands on the window's stack.
#include "app/mainspace.h"

#include "app/mainwindowglobals.h"
#include "commands/commands.h"

#include <QUndoStack>

void MainSpace::drag_devicesIntoAddresss(int index, Device** oldDevices, Device** newDevices)
{
    undoStack->push(
        new command_dragNewDevicesToAddresses(index, oldDevices, newDevices, undoViewContext));
}

void MainSpace::delete_devicesFromAddresses(int index, Device** oldDevices, Device** newDevices)
{
    undoStack->push(
        new command_deleteDevicesFromAddresses(index, oldDevices, newDevices, undoViewContext));
}

void MainSpace::paste_devicesToAddresses(int index, Device** oldDevices, Device** newDevices)
{
    undoStack->push(
        new command_pasteDevicesAtAddresses(index, oldDevices, newDevices, undoViewContext));
}

void MainSpace::change_devicesProperties(int /*index*/, Device** /*oldDevices*/, Device** /*newDevices*/)
{
}

void MainSpace::change_devicesZones(int /*index*/, Device** /*oldDevices*/, Device** /*newDevices*/)
{
}

void MainSpace::change_devicesGroups(int /*index*/, Device** /*oldDevices*/, Device** /*newDevices*/, int /*groupState*/, bool /*buttonOrigin*/)
{
}

void MainSpace::change_panelProperties(Panel* /*old_panel*/, Panel* /*new_panel*/, QWidget* /*prop*/)
{
}

void MainSpace::change_sounderProfileProperties(SounderProfile* /*old_profile*/, SounderProfile* /*new_profile*/, QWidget* /*prop*/)
{
}

void MainSpace::drag_devicesIntoZones(int /*index*/, Device** /*oldDevices*/, Device** /*newDevices*/)
{
}

void MainSpace::drag_devicesIntoGroups(int /*index*/, Device** /*oldDevices*/, Device** /*newDevices*/)
{
}

void MainSpace::remove_devicesFromZone(int /*index*/, Device** /*oldDevices*/, Device** /*newDevices*/)
{
}

void MainSpace::remove_devicesFromGroup(int /*index*/, Device** /*oldDevices*/, Device** /*newDevices*/, int /*groupType*/)
{
}

void MainSpace::change_zonesProperties(int /*index*/, Zones** /*oldZones*/, Zones** /*newZones*/, QWidget* /*prop*/)
{
}

void MainSpace::change_groupsProperties(int /*index*/, Groups** /*oldGroups*/, Groups** /*newGroups*/, QWidget* /*prop*/)
{
}
