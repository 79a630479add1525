// The device catalogue palette, its filter and stamp mode.
#include "app/mainspace.h"

void MainSpace::updateTreeViewDevices()
{
}

void MainSpace::stampRoutine(QPointF /*point*/, bool /*gridview*/)
{
}

void MainSpace::on_txt_filterDevices_textChanged(const QString& /*text*/)
{
}

void MainSpace::on_treeView_devices_pressed(const QModelIndex& /*index*/)
{
}

void MainSpace::on_btn_stamp_clicked()
{
}
