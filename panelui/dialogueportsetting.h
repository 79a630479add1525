// A stand-alone window offering the connection bar's request: a port choice with "Refresh",
// "Connect"/"Disconnect" and "Cancel". GUI thread.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// Flips its own button at each click and asks for a connection or its end; the main window
// also tells it what the link reports (refresh_isConnected), so the button then shows the link's
// state. "Cancel" hides the window; the main window keeps and finally deletes it.
class dialoguePortSetting : public QDialog
{
    Q_OBJECT

public:
    explicit dialoguePortSetting(QWidget* parent = nullptr);

    bool isConnected() const { return m_connected; }
    QComboBox* portList() const { return m_ports; }
    QPushButton* connectButton() const { return m_connect; }

signals:
    void startConnection(
        QString portName, int baudRate, int dataBits, int parity, int stopBits, int flowControl);
    void endConnection(QString portName);
    void sendSerialCommand();

public slots:
    void refresh_serialPort();
    void connect_now();
    void refresh_isConnected(bool isCon);
    void refresh_serialCommand();

private:
    QComboBox* m_ports = nullptr;
    QPushButton* m_connect = nullptr;
    bool m_connected = false;
};
