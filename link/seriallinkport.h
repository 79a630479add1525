// The program's port to the panel: a QSerialPort, its child, behind the link's port interface.
// Lives on the link thread.
#pragma once

#include "link/linkport.h"

// The serial implementation of LinkPort. Each override passes straight to m_port, so settings such
// as name and baud rate take effect only as far as QSerialPort applies them.
class SerialLinkPort final : public LinkPort
{
    Q_OBJECT

public:
    explicit SerialLinkPort(QObject* parent);

    void setPortName(const QString& name) override;
    bool setBaudRate(qint32 baudRate, QSerialPort::Directions directions) override;
    bool setDataBits(QSerialPort::DataBits dataBits) override;
    bool setParity(QSerialPort::Parity parity) override;
    bool setStopBits(QSerialPort::StopBits stopBits) override;
    bool setFlowControl(QSerialPort::FlowControl flowControl) override;

    bool open(QIODevice::OpenMode mode) override;
    void close() override;
    bool isOpen() const override;
    QString errorString() const override;

    qint64 write(const QByteArray& bytes) override;
    qint64 bytesToWrite() const override;
    QByteArray readAll() override;
    qint64 bytesAvailable() const override;
    bool clear(QSerialPort::Directions directions) override;
    bool waitForReadyRead(int msecs) override;
    bool waitForBytesWritten(int msecs) override;

private:
    // Created in the constructor with this object as parent and never null after that; the Qt
    // parent relation deletes it, so no destructor is needed.
    QSerialPort* m_port;
};
