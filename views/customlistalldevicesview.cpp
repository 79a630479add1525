#include "views/customlistalldevicesview.h"

customListAllDevicesView::customListAllDevicesView(QWidget* parent)
    : QTableView(parent)
{
}

void customListAllDevicesView::removeDevice()
{
}

void customListAllDevicesView::filterZoneDevices(int /*zone*/)
{
}
