// A configuration as the byte lists a write to the panel sends, and edits that reach every
// transfer item, for the tests that write a configuration to the simulated panel and read it
// back. Header only.
#pragma once

#include "link/replyhandler.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderoutput.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "tests/link/replypayloads.h"

#include <QImage>
#include <QStringList>

// Every item as the byte lists a write sends, one line each.
inline QStringList configurationBytes()
{
    QStringList lines;
    const Panel* panel = thePanel();
    lines << "company: " + panel->companyBytes().toHex()
          << "options: " + panel->optionBytes().toHex() << "dst: " + panel->dstBytes().toHex()
          << "network: " + panel->networkBytes().toHex()
          << QStringLiteral("default logo: %1").arg(panel->default_logo);
    for (int node = 0; node < 16; ++node)
        lines << QStringLiteral("node %1: ").arg(node) + panel->nodeNameBytes(node).toHex();
    for (int block = 0; block < 7; ++block)
        lines << QStringLiteral("logo %1: ").arg(block) + panel->logoBytes(block).toHex();
    for (int i = 0; i < 36; ++i) {
        lines << QStringLiteral("zone %1: ").arg(i) + zoneAt(i)->settingsBytes().toHex() + ' '
                + zoneAt(i)->nameBytes().toHex();
    }
    for (int i = 0; i < 64; ++i) {
        lines << QStringLiteral("group %1: ").arg(i) + groupAt(i)->settingsBytes().toHex() + ' '
                + groupAt(i)->nameBytes().toHex();
    }
    for (int i = 0; i < 16; ++i)
        lines << QStringLiteral("profile %1: ").arg(i)
                + sounderProfileAt(i)->settingsBytes().toHex();
    for (int n = 0; n < 960; ++n) {
        const Device* d = deviceAt(n / 240, n % 240);
        lines << QStringLiteral("device %1: ").arg(n) + d->recordBytes().toHex() + ' '
                + d->nameBytes().toHex();
    }
    return lines;
}

// A configuration that differs from the defaults in every item.
inline void editEveryItem()
{
    Panel* panel = thePanel();
    panel->setCompany(QStringLiteral("Acme Fire Ltd"));
    panel->setPanelName(0, QStringLiteral("Main building"));
    panel->setPanelName(9, QStringLiteral("Gatehouse"));
    panel->setNumRelay(2);
    panel->setBuzzVol(1);
    panel->setAccessLvl2(1234);
    panel->setDlStartDay(3);
    panel->setNetworkOptions(0x0005);
    QImage logo(128, 32, QImage::Format_RGB32);
    logo.fill(Qt::black);
    for (int x = 0; x < 128; x += 3)
        logo.setPixel(x, x % 32, qRgb(255, 255, 255));
    panel->convertLogo(logo);
    zoneAt(4)->setName(QStringLiteral("Kitchen"));
    zoneAt(4)->setDependency(2);
    groupAt(10)->setName(QStringLiteral("Sprinkler"));
    groupAt(10)->setDelay(30);
    sounderProfileAt(3)->evacOutput()->setTone(5);
    sounderProfileAt(15)->alertOutput()->setTone(9);
    // Devices on every loop, the last address included.
    for (int n : { 0, 17, 239, 240, 600, 959 }) {
        ReplyHandler::applyDeviceConfig(replyPayload(14,
            bytes({ 0, n & 0xFF, n >> 8, 3, 1, 0x04, 0x01, 0x13 }) + QByteArray(8, '\0')
                + bytes({ 0x05, 0, 0, 0, 0, 0, 0, 0x80 }) + QByteArray(8, '\0')
                + bytes({ n % 36 })));
        deviceAt(n / 240, n % 240)->setName(QStringLiteral("Device %1").arg(n));
    }
}
