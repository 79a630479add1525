// The connection bar: the port choice and the Connect button.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QString>
#include <QWidget>

class serialCommsConnect : public QWidget
{
    Q_OBJECT

public:
    explicit serialCommsConnect(QWidget* parent = nullptr);

signals:
    void signal_serialStartConnection(QString portName, int baudRate, int dataBits, int parity, int stopBits, int flowControl);
    void signal_serialEndConnection(QString portName);

public slots:
    void serialPort_connect();
    void serialPort_updateConnection(bool connected);
    void update_connection_status();
};
