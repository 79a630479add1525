#include "panelui/serialcommsconnect.h"

#include "panelui/serialportnames.h"

#include <QFontMetrics>
#include <QTimer>

#include "ui_serialcommsconnect.h"

namespace {
constexpr int PortBoxLeast = 40; // pixels: the box with no port to offer
} // namespace

serialCommsConnect::serialCommsConnect(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::serialCommsConnect>())
{
    ui->setupUi(this);
    // No picture has this name, so the indicator starts empty.
    ui->icon_connection->setIcon(QIcon(QStringLiteral(":/IMAGES/BLANK")));
    ui->icon_connection->show();

    fillPorts();

    connect(ui->btn_connect, &QPushButton::clicked, this, &serialCommsConnect::serialPort_connect);
    connect(
        ui->btn_refresh, &QPushButton::clicked, this, &serialCommsConnect::serialPort_refreshNames);
    m_watchdog = new QTimer(this);
    connect(m_watchdog, &QTimer::timeout, this, &serialCommsConnect::update_connection_dead);
    m_watchdog->start(WatchdogMs);
}

serialCommsConnect::~serialCommsConnect() = default;

void serialCommsConnect::update_connection_status()
{
    if (m_indicator != Indicator::Tick) {
        ui->icon_connection->setIcon(QIcon(QStringLiteral(":/IMAGES/TICK")));
        m_indicator = Indicator::Tick;
    }
    m_watchdog->start(WatchdogMs);
}

void serialCommsConnect::update_connection_dead()
{
    if (m_indicator == Indicator::Tick) {
        ui->icon_connection->setIcon(QIcon(QStringLiteral(":/IMAGES/TICK_BLANK")));
        m_indicator = Indicator::BlankTick;
    }
}

void serialCommsConnect::serialPort_refreshNames() { fillPorts(); }

void serialCommsConnect::fillPorts()
{
    ElidingComboBox* box = ui->cmb_ports;
    // A long path (/dev/serial/by-id/usb-...) gives way in the middle: its end tells the ports
    // of one adapter apart. The whole path is the box's tool tip.
    box->setElideMode(Qt::ElideMiddle);
    SerialPortNames::fill(box);
    // The box as wide as its longest name, up to the first PortNameRoom characters of it, so
    // that the bar stays whole beside every tab on a 1280-pixel screen.
    const QFontMetrics metrics = box->fontMetrics();
    int widest = 0;
    int shown = 0;
    for (int i = 0; i < box->count(); ++i) {
        widest = qMax(widest, metrics.horizontalAdvance(box->itemText(i)));
        shown = qMax(shown, metrics.horizontalAdvance(box->itemText(i).left(PortNameRoom)));
    }
    box->setMaximumWidth(QWIDGETSIZE_MAX);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int chrome = box->sizeHint().width() - widest;
    box->setFixedWidth(qMax(PortBoxLeast, chrome + shown));
}

void serialCommsConnect::serialPort_connect()
{
    // The bar's own state changes only when the link reports.
    const QString port = ui->cmb_ports->currentText();
    if (m_connected)
        emit signal_serialEndConnection(port);
    else
        emit signal_serialStartConnection(port, BaudRate, DataBits, Parity, StopBits, FlowControl);
}

void serialCommsConnect::serialPort_updateConnection(bool isCon)
{
    m_connected = isCon;
    ui->btn_connect->setText(isCon ? tr("Disconnect") : tr("Connect"));
    ui->btn_connect->setChecked(isCon);
    ui->cmb_ports->setEnabled(!isCon);
    ui->btn_refresh->setEnabled(!isCon);
}
