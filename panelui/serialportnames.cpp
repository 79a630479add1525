/*
 * Gathers the port names the port choices offer and loads them into a combo box. The names come
 * from the system or a test's replacement, followed by paths from an environment variable.
 */
#include "panelui/serialportnames.h"

#include <QComboBox>
#include <QSerialPortInfo>

namespace {

SerialPortNames::Source& systemSource()
{
    // A function-local static, made on first use and empty until setSystemSource gives it a
    // callable.
    static SerialPortNames::Source source;
    return source;
}

} // namespace

QStringList SerialPortNames::systemPorts()
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports)
        names << port.portName();
    return names;
}

void SerialPortNames::setSystemSource(Source source) { systemSource() = std::move(source); }

QStringList SerialPortNames::available()
{
    QStringList names = systemSource() ? systemSource()() : systemPorts();
    const QString extra = qEnvironmentVariable("PANELCONFIG_PORTS");
    // SkipEmptyParts drops empty pieces, so "a::b:" gives a and b, and an unset variable adds
    // nothing.
    const QStringList paths = extra.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& path : paths)
        names << path;
    return names;
}

void SerialPortNames::fill(QComboBox* box)
{
    box->clear();
    const QStringList names = available();
    for (const QString& name : names)
        box->addItem(name, QStringList { name });
}
