// What the link worker needs of the serial port to the panel: its settings, opening and closing,
// writing and reading bytes, the waits of the link's last exchange, and the port's notices. The
// program's port is a QSerialPort (SerialLinkPort); a test can hand the worker a line of its own.
// A port lives on the link thread.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QSerialPort>
#include <QString>

class LinkPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setPortName(const QString& name) = 0;
    virtual bool setBaudRate(qint32 baudRate, QSerialPort::Directions directions) = 0;
    virtual bool setDataBits(QSerialPort::DataBits dataBits) = 0;
    virtual bool setParity(QSerialPort::Parity parity) = 0;
    virtual bool setStopBits(QSerialPort::StopBits stopBits) = 0;
    virtual bool setFlowControl(QSerialPort::FlowControl flowControl) = 0;

    virtual bool open(QIODevice::OpenMode mode) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;

    // Hands the bytes to the port, which holds them until the thread is back in its event loop
    // (or in one of the waits below) and passes them on to the line there; bytesWritten()
    // reports them gone out later still.
    virtual qint64 write(const QByteArray& bytes) = 0;
    // Written but not yet passed on to the line.
    virtual qint64 bytesToWrite() const = 0;
    // The received bytes not yet read.
    virtual QByteArray readAll() = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Drops what the port holds in the directions given.
    virtual bool clear(QSerialPort::Directions directions) = 0;
    // The thread waits, at most msecs, for bytes to read (emitting readyRead() before it returns
    // true) or for the bytes written to go out. Both pass on what the port holds; the notice of
    // bytes passed on in the wait comes later, from the event loop.
    virtual bool waitForReadyRead(int msecs) = 0;
    virtual bool waitForBytesWritten(int msecs) = 0;

signals:
    void readyRead();
    void bytesWritten(qint64 bytes);
    void errorOccurred(QSerialPort::SerialPortError error);
};
