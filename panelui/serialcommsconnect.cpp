#include "panelui/serialcommsconnect.h"

serialCommsConnect::serialCommsConnect(QWidget* parent)
    : QWidget(parent)
{
}

void serialCommsConnect::serialPort_connect()
{
}

void serialCommsConnect::serialPort_updateConnection(bool /*connected*/)
{
}

void serialCommsConnect::update_connection_status()
{
}
