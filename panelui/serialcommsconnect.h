// The connection bar of the main window's tool bar: the port choice, "Refresh", the
// "Connect"/"Disconnect" button and the indicator that shows whether the panel answers. GUI
// thread.
#pragma once

#include <QWidget>

#include <memory>

class QTimer;

namespace Ui {
class serialCommsConnect;
}

// Asks for a connection or its end by signals only; the main window makes the link, and the bar
// shows what the link reports: its port state (serialPort_updateConnection) and each answer of
// the panel (update_connection_status). The indicator shows a tick from the first answer and a
// blank tick once a second has passed without one.
class serialCommsConnect : public QWidget
{
    Q_OBJECT

public:
    static constexpr int WatchdogMs = 1000; // longest gap between answers that keeps the tick
    static constexpr int PortNameRoom = 20; // characters of a port name the box has room for
    // The numbers of the panel's line in QSerialPort's numbering: 33600 baud, 8 data bits, no
    // parity, one stop bit, no flow control.
    static constexpr int BaudRate = 33600;
    static constexpr int DataBits = 8;
    static constexpr int Parity = 0;
    static constexpr int StopBits = 1;
    static constexpr int FlowControl = 0;

    enum class Indicator {
        Empty, // no answer yet since the bar was made
        Tick, // the panel answered within the last second
        BlankTick, // a second has passed without an answer
    };

    explicit serialCommsConnect(QWidget* parent = nullptr);
    ~serialCommsConnect() override;

    bool isConnected() const { return m_connected; }
    Indicator indicator() const { return m_indicator; }

signals:
    void signal_serialStartConnection(
        QString portName, int baudRate, int dataBits, int parity, int stopBits, int flowControl);
    void signal_serialEndConnection(QString portName);

public slots:
    void update_connection_status();
    void update_connection_dead();
    void serialPort_refreshNames();
    void serialPort_connect();
    void serialPort_updateConnection(bool isCon);

private:
    void fillPorts(); // the port names, the box as wide as they need
    std::unique_ptr<Ui::serialCommsConnect> ui;
    bool m_connected = false; // the port state the link last reported
    Indicator m_indicator = Indicator::Empty;
    QTimer* m_watchdog = nullptr; // child; repeats every WatchdogMs
};
