#include "views/customlistzonemapview.h"

customListZoneMapView::customListZoneMapView(QWidget* parent)
    : QTableView(parent)
{
}

void customListZoneMapView::zoneChanged(int /*zone*/)
{
}
