/*
 * The zone list's model serves each zone as one hash of number, name and population, and takes
 * drops of device text. A drop snapshots every named device, moves each live one into the zone of
 * the row, and hands the record on through emitChange.
 */
#include "views/customlistzonesmodel.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"
#include "views/devicedroptext.h"
#include "views/devicemembership.h"
#include "views/loopedit.h"

#include <QMetaMethod>
#include <QMimeData>
#include <QVariantHash>
#include <QVector>

namespace {

const char* const Headers[] = { "    Zone", "     Name", "     Devices", "        " };

} // namespace

CustomListZonesModel::CustomListZonesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int CustomListZonesModel::rowCount(const QModelIndex&) const { return zoneCount; }

int CustomListZonesModel::columnCount(const QModelIndex&) const { return columns; }

QVariant CustomListZonesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    // A row with no zone behind it shows nothing.
    const Zones* zone = zoneAt(unsigned(index.row()));
    if (!zone)
        return QVariant();
    QVariantHash value;
    value.insert(QStringLiteral("zone"), zone->getNum() + 1);
    value.insert(QStringLiteral("name"), zone->getName());
    value.insert(QStringLiteral("population"), zone->getDevProp());
    return value;
}

QVariant CustomListZonesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // A section past the header table gives an empty title rather than no value.
    if (section >= 0 && section < int(std::size(Headers)))
        return QString::fromLatin1(Headers[section]);
    return QString();
}

bool CustomListZonesModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    if (!parent.isValid())
        return false;
    // A drop of another action or with no text is accepted but moves nothing.
    if (action != Qt::CopyAction || !data || !data->hasText())
        return true;
    // A text naming any place outside the loops is refused whole; one without devices moves
    // none.
    QVector<DroppedDevice> devices;
    if (!DeviceDropText::read(data->text(), devices))
        return false;
    LoopChangeRecord change;
    // A row outside 0..35 moves no device, but the empty record is still handed on.
    if (row >= 0 && row < zoneCount) {
        // All copies first, so a device named twice keeps its state from before the drop.
        for (const DroppedDevice& dropped : qAsConst(devices))
            change.snapshot(deviceAt(unsigned(dropped.loop), unsigned(dropped.address)));
        for (int i = 0; i < change.count(); ++i) {
            Device* live = change.newDevices()[i];
            // The old zone is let go before the new one is set.
            live->releaseZoneIfPresent();
            live->setZone(row);
        }
    }
    emitChange(change);
    return true;
}

void CustomListZonesModel::emitChange(LoopChangeRecord& change)
{
    // With no receiver nothing is handed on, and the record keeps its copies.
    if (!isSignalConnected(QMetaMethod::fromSignal(&CustomListZonesModel::multipleDevicesDragged)))
        return;
    // A drop that moved nothing hands on no copies; the record frees them.
    if (!changesMembership(change)) {
        emit multipleDevicesDragged(0, nullptr, nullptr);
        return;
    }
    // The record gives up the copies before the emit, so the receiver can take them during the
    // call.
    change.release();
    emit multipleDevicesDragged(change.count(), change.oldDevices(), change.newDevices());
}
