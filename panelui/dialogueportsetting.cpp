/*
 * Builds the port window and turns its clicks into connection requests. The port list is filled
 * from SerialPortNames when the window is made and again on each Refresh. The parameters group is
 * left empty: every request carries the fixed serialCommsConnect settings. connect_now reads
 * m_connected to choose between asking for a connection and asking for its end, and
 * refresh_isConnected is the one place that changes m_connected and the button's text.
 */
#include "panelui/dialogueportsetting.h"

#include "panelui/serialcommsconnect.h"
#include "panelui/serialportnames.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

dialoguePortSetting::dialoguePortSetting(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::WindowStaysOnTopHint);

    auto* portBox = new QGroupBox(tr("Serial Port"), this);
    auto* portLayout = new QVBoxLayout(portBox);
    auto* portRow = new QHBoxLayout;
    m_ports = new QComboBox(portBox);
    m_ports->setMinimumWidth(75);
    auto* refresh = new QPushButton(tr("Refresh"), portBox);
    portRow->addWidget(new QLabel(tr("   Comms Port:"), portBox));
    portRow->addWidget(m_ports);
    portRow->addWidget(refresh);
    portLayout->addLayout(portRow);

    // Holds no widgets; connect_now sends the serialCommsConnect constants rather than anything
    // chosen here.
    auto* parameters = new QGroupBox(tr("Select Port Parameters"), this);

    auto* buttonRow = new QHBoxLayout;
    m_connect = new QPushButton(tr("Connect"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    buttonRow->addWidget(m_connect);
    buttonRow->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(portBox);
    layout->addWidget(parameters);
    layout->addLayout(buttonRow);
    layout->addStretch(1);

    // The combo is filled before the first Connect click, so currentText() has a port to read
    // whenever one is listed.
    SerialPortNames::fill(m_ports);

    connect(refresh, &QPushButton::clicked, this, &dialoguePortSetting::refresh_serialPort);
    connect(m_connect, &QPushButton::clicked, this, &dialoguePortSetting::connect_now);
    // close() hides the window; nothing here deletes it, so it can be shown again with its state
    // kept.
    connect(cancel, &QPushButton::clicked, this, &dialoguePortSetting::close);
}

void dialoguePortSetting::refresh_serialPort() { SerialPortNames::fill(m_ports); }

void dialoguePortSetting::connect_now()
{
    const QString port = m_ports->currentText();
    // The state and text flip before the request goes out. For example, a first click with "COM3"
    // chosen sets m_connected, shows "Disconnect" and emits startConnection("COM3", ...). If the
    // link then fails, the button is only put right when refresh_isConnected(false) is called from
    // outside.
    if (!m_connected) {
        refresh_isConnected(true);
        emit startConnection(port, serialCommsConnect::BaudRate, serialCommsConnect::DataBits,
            serialCommsConnect::Parity, serialCommsConnect::StopBits,
            serialCommsConnect::FlowControl);
    } else {
        refresh_isConnected(false);
        // Sends the port chosen in the combo at this click.
        emit endConnection(port);
    }
}

void dialoguePortSetting::refresh_isConnected(bool isCon)
{
    m_connected = isCon;
    m_connect->setText(isCon ? tr("Disconnect") : tr("Connect"));
}

// Passes the request on with no data of its own.
void dialoguePortSetting::refresh_serialCommand() { emit sendSerialCommand(); }
