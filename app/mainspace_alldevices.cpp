// Drags of devices from the all-devices table.
#include "app/mainspace.h"

void MainSpace::on_tbl_allDevices_pressed(const QModelIndex& /*index*/)
{
}

void MainSpace::on_tbl_allDevices_clicked(const QModelIndex& /*index*/)
{
}

void MainSpace::on_tbl_allDevices_doubleClicked(const QModelIndex& /*index*/)
{
}
