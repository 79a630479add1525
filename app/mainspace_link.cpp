// The panel connection and the transfers of selected devices.
#include "app/mainspace.h"

void MainSpace::CommsThreadStart(QString /*portName*/, int /*baudRate*/, int /*dataBits*/, int /*parity*/, int /*stopBits*/, int /*flowControl*/)
{
}

void MainSpace::CommsConnectionUpdated(bool /*state*/)
{
}

void MainSpace::ReportConnectionRejected()
{
}

void MainSpace::slot_readFromPanel()
{
}

void MainSpace::slot_writeToPanel()
{
}

void MainSpace::upload_deviceProperties(int /*loop*/, int /*addr*/)
{
}

void MainSpace::portSetting()
{
}
