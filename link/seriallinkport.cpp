/*
 * Forwards each LinkPort call to the owned QSerialPort and returns that port's result unchanged,
 * so the link code can be written against the LinkPort interface alone. The constructor relays the
 * serial port's readyRead, bytesWritten and errorOccurred signals as the LinkPort signals of the
 * same names.
 */
#include "link/seriallinkport.h"

SerialLinkPort::SerialLinkPort(QObject* parent)
    : LinkPort(parent)
    , m_port(new QSerialPort(this))
{
    // Signal-to-signal connections, so LinkPort listeners get the serial port's events without
    // knowing what kind of port it is.
    connect(m_port, &QSerialPort::readyRead, this, &LinkPort::readyRead);
    connect(m_port, &QSerialPort::bytesWritten, this, &LinkPort::bytesWritten);
    connect(m_port, &QSerialPort::errorOccurred, this, &LinkPort::errorOccurred);
}

void SerialLinkPort::setPortName(const QString& name) { m_port->setPortName(name); }

bool SerialLinkPort::setBaudRate(qint32 baudRate, QSerialPort::Directions directions)
{
    return m_port->setBaudRate(baudRate, directions);
}

bool SerialLinkPort::setDataBits(QSerialPort::DataBits dataBits)
{
    return m_port->setDataBits(dataBits);
}

bool SerialLinkPort::setParity(QSerialPort::Parity parity) { return m_port->setParity(parity); }

bool SerialLinkPort::setStopBits(QSerialPort::StopBits stopBits)
{
    return m_port->setStopBits(stopBits);
}

bool SerialLinkPort::setFlowControl(QSerialPort::FlowControl flowControl)
{
    return m_port->setFlowControl(flowControl);
}

bool SerialLinkPort::open(QIODevice::OpenMode mode) { return m_port->open(mode); }

void SerialLinkPort::close() { m_port->close(); }

bool SerialLinkPort::isOpen() const { return m_port->isOpen(); }

QString SerialLinkPort::errorString() const { return m_port->errorString(); }

qint64 SerialLinkPort::write(const QByteArray& bytes) { return m_port->write(bytes); }

qint64 SerialLinkPort::bytesToWrite() const { return m_port->bytesToWrite(); }

QByteArray SerialLinkPort::readAll() { return m_port->readAll(); }

qint64 SerialLinkPort::bytesAvailable() const { return m_port->bytesAvailable(); }

bool SerialLinkPort::clear(QSerialPort::Directions directions) { return m_port->clear(directions); }

// Both wait calls block the calling thread for up to msecs milliseconds and return false on
// timeout or error, as QSerialPort's do.
bool SerialLinkPort::waitForReadyRead(int msecs) { return m_port->waitForReadyRead(msecs); }

bool SerialLinkPort::waitForBytesWritten(int msecs) { return m_port->waitForBytesWritten(msecs); }
