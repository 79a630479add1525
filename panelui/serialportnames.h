// The serial ports offered to the engineer in the connection bar and the port dialog. GUI thread.
#pragma once

#include <QStringList>

#include <functional>

class QComboBox;

// One list for every port choice: the ports the system reports, in its order, then each
// non-empty path named in the environment variable PANELCONFIG_PORTS (colon-separated), which
// is how a simulated panel on a pseudo-terminal is offered. A name found here only ever goes to
// QSerialPort::setPortName; nothing else is done with it.
class SerialPortNames
{
public:
    using Source = std::function<QStringList()>;

    static QStringList available();
    // Clears box and fills it with available(): each entry shows the port name and carries a
    // string list holding that name as its item data. The first port becomes current.
    static void fill(QComboBox* box);

    // Replaces the system's part of the list (tests); an empty source restores the system's.
    static void setSystemSource(Source source);
    // The system's part: QSerialPortInfo's port names in the order it lists them.
    static QStringList systemPorts();
};
