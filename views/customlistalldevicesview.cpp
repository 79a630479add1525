#include "views/customlistalldevicesview.h"

#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/zones.h"
#include "views/customlistalldevicesmodel.h"
#include "views/devicemembership.h"
#include "views/devicepixmap.h"
#include "views/deviceselection.h"
#include "views/loopedit.h"
#include "views/selectionfollower.h"
#include "views/tableselection.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {
// Hiding or showing a row resizes its header section, and a header that repaints works out the
// section's place on the screen by walking the rows before it: for a run of rows the header's
// updates stay off, and it is repainted once at the end.
class HeaderUpdatesPaused
{
public:
    explicit HeaderUpdatesPaused(QHeaderView* header)
        : header(header)
        , wasEnabled(header->updatesEnabled())
    {
        header->setUpdatesEnabled(false);
    }
    ~HeaderUpdatesPaused() { header->setUpdatesEnabled(wasEnabled); }
    HeaderUpdatesPaused(const HeaderUpdatesPaused&) = delete;
    HeaderUpdatesPaused& operator=(const HeaderUpdatesPaused&) = delete;

private:
    QHeaderView* header;
    bool wasEnabled;
};

constexpr int SelectionViewId = 3;
constexpr int MixedTypes = 255;

// The selection picture: the last 19 devices, the steps growing towards the end.
constexpr int SelectionPictures = 19;
constexpr double SelectionStep = 300.0;
constexpr double SelectionSpread = 0.6;

// The zone picture: the last 11 devices at height 100 in front of the zone, 300 wide.
constexpr int ZonePictures = 11;
constexpr float ZoneStep = 200.0f;
constexpr float ZoneSpread = 0.7f;
// The exponent of the zone's last step when the zone's count matches its devices: more devices
// shown than counted never make a step longer than that.
constexpr float ZoneLastExponent = -ZoneSpread;
constexpr int ZoneDeviceHeight = 100;
constexpr int ZoneDeviceTop = 200;
constexpr int ZonePictureWidth = 300;
const char* const ZonePicture = ":/IMAGES/ZONE_IMAGE";

// The zone's picture behind its devices, the same at every refresh (each edit refreshes the zone
// shown): scaled once and kept in the pixmap cache.
QPixmap zoneBackground()
{
    const QString key = QStringLiteral("pc_zone_background");
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(QString::fromLatin1(ZonePicture))
                      .scaledToWidth(ZonePictureWidth, Qt::SmoothTransformation);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

} // namespace

customListAllDevicesView::customListAllDevicesView(QWidget* parent)
    : QTableView(parent)
    , selectionScene(new QGraphicsScene)
    , zoneDevicesScene(new QGraphicsScene)
    , removeMenu(new QMenu(this))
    , removeAction(new QAction(QStringLiteral("Remove device"), this))
{
    connect(removeAction, &QAction::triggered, this, &customListAllDevicesView::removeDevice);
    // A name is shortened to what the viewport shows of its cell: scrolled sideways, every
    // shown name is painted again for its new room, not moved as painted for the old one.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
        QOverload<>::of(&QWidget::update));
    follower = new SelectionFollower(
        this, [this] { return SelectionFollower::ofRows(visibleSelectedRows()); },
        [this](bool nothingSelected) {
            if (nothingSelected)
                reportNoDevice();
            else
                selectionRoutine();
        });
}

customListAllDevicesView::~customListAllDevicesView()
{
    delete selectionScene;
    delete zoneDevicesScene;
}

void customListAllDevicesView::setMode(int viewMode) { mode = viewMode; }

void customListAllDevicesView::hideAllRows()
{
    showRowsWhere([](int) { return false; });
}

void customListAllDevicesView::showRowsWhere(const std::function<bool(int)>& shown)
{
    const int rows = model() ? model()->rowCount() : 0;
    const HeaderUpdatesPaused paused(verticalHeader());
    for (int row = 0; row < rows; ++row) {
        const bool show = shown(row);
        if (isRowHidden(row) == show)
            setRowHidden(row, !show);
    }
}

QVector<int> customListAllDevicesView::visibleSelectedRows() const
{
    DeviceSelection::Rule rule;
    rule.skipHiddenRows = true; // a device the list does not show is not the engineer's choice
    QVector<int> rows;
    for (const DeviceSelection::Place& place : DeviceSelection::places(
             selectionModel(), { this, DeviceSelection::Layout::AllDevices }, 0, rule))
        rows << Dimensions::flatIndex(place.loop, place.address);
    return rows;
}

void customListAllDevicesView::selectDevice(int loop, int address)
{
    const int row = Dimensions::flatIndex(loop, address);
    if (isRowHidden(row))
        return;
    TableSelection::addRow(this, row);
    keepShownDeviceCurrent({ row });
}

void customListAllDevicesView::selectDeviceRows(const QVector<int>& rows)
{
    TableSelection::addRows(this, rows);
    keepShownDeviceCurrent(rows);
}

void customListAllDevicesView::keepShownDeviceCurrent(const QVector<int>& rows)
{
    if (!Dimensions::isLoopAddress(shownDeviceLoop, shownDeviceAddress) || !model()
        || !selectionModel())
        return;
    const int row = Dimensions::flatIndex(shownDeviceLoop, shownDeviceAddress);
    if (rows.contains(row) && !isRowHidden(row))
        selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

void customListAllDevicesView::addRowToSelection(int row) { TableSelection::addRow(this, row); }

void customListAllDevicesView::scrollToSelections() { TableSelection::scrollToEnds(this); }

void customListAllDevicesView::selectionRoutine()
{
    if (!model() || !selectionModel() || !selectionModel()->hasSelection())
        return;
    const QVector<int> rows = visibleSelectedRows();
    if (rows.isEmpty()) {
        // Only hidden rows selected: no device is, and the panel's edits would change none.
        reportNoDevice();
        return;
    }
    delete selectionScene;
    selectionScene = new QGraphicsScene;

    QVector<const Device*> configured;
    for (int row : rows) {
        const Device* device = deviceAtIndex(unsigned(row));
        if (device && !device->isEmpty())
            configured << device;
    }
    const int n = configured.size();
    int type = n > 0 ? configured.last()->getType() : 0;
    int x = 0;
    for (int i = 0; i < n; ++i) {
        const Device* device = configured[i];
        if (n - i < SelectionPictures + 1) {
            x += int(SelectionStep * std::exp(SelectionSpread * double(i - n)));
            selectionScene->addPixmap(devicePixmap(makeDevicePixmap(*device)))->setPos(x, 0);
        }
        if (device->getType() != type)
            type = MixedTypes;
    }
    selectedDeviceCount = n;
    // The panel shows a configured device of the selection: the current row's where it is,
    // else the last; with none, the last row's address, which the panel shows as no device.
    const SelectionFollower::Places places = SelectionFollower::ofRows(rows);
    const int currentRow = currentIndex().isValid() ? currentIndex().row() : -1;
    const DeviceSelection::Place current = currentRow >= 0
        ? DeviceSelection::Place { Dimensions::loopOf(currentRow),
              Dimensions::addressOf(currentRow) }
        : DeviceSelection::Place();
    DeviceSelection::Place shown = DeviceSelection::shownDevice(places, current);
    SelectionFollower::announced(places);
    if (shown.loop < 0)
        shown = places.last();
    emit updateUI(
        SelectionViewId, QString::number(n), selectionScene, shown.loop, shown.address, type);
}

void customListAllDevicesView::reportNoDevice()
{
    delete selectionScene;
    selectionScene = new QGraphicsScene;
    selectedDeviceCount = 0;
    SelectionFollower::announced({});
    emit updateUI(SelectionViewId, QStringLiteral("0"), selectionScene, -1, -1, 0);
}

void customListAllDevicesView::selectionChanged(
    const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (follower)
        follower->changed();
}

void customListAllDevicesView::setSelectionModel(QItemSelectionModel* selectionModel)
{
    QTableView::setSelectionModel(selectionModel);
    if (follower)
        follower->changed();
}

void customListAllDevicesView::setSelection(
    const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    TableSelection::selectShownRows(this, rect, command);
}

void customListAllDevicesView::reset()
{
    QTableView::reset(); // clears the selection without a notice
    if (follower)
        follower->changed();
}

void customListAllDevicesView::keyboardSearch(const QString& search)
{
    if (!model() || model()->rowCount() == 0 || model()->columnCount() == 0)
        return;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed();
    // Keys typed in quick succession make one text, as the toolkit's own type-ahead does.
    const bool goesOn = !search.isEmpty() && lastTypedAt >= 0
        && now - lastTypedAt <= QApplication::keyboardInputInterval();
    lastTypedAt = now;
    typedAhead = goesOn ? typedAhead + search : search;
    if (typedAhead.isEmpty())
        return;
    // The same key again goes on to the next row that starts with it; a new text starts after
    // the highlighted row, a longer one may still match it.
    const bool sameKey
        = typedAhead.size() > 1 && typedAhead.count(typedAhead.back()) == typedAhead.size();
    const QString text = sameKey ? typedAhead.right(1) : typedAhead;
    const QModelIndex current = currentIndex();
    const int rows = model()->rowCount();
    const int column = current.isValid() ? current.column() : 0;
    int start = current.isValid() ? current.row() : 0;
    if (current.isValid() && (!goesOn || sameKey))
        start = (start + 1) % rows;
    for (int k = 0; k < rows; ++k) {
        const int row = (start + k) % rows;
        if (isRowHidden(row))
            continue;
        const QModelIndex index = model()->index(row, column);
        if (!(model()->flags(index) & Qt::ItemIsEnabled))
            continue;
        if (index.data(Qt::DisplayRole).toString().startsWith(text, Qt::CaseInsensitive)) {
            setCurrentIndex(index);
            return;
        }
    }
}

void customListAllDevicesView::removeDevice() { removeSelectedDevices(); }

void customListAllDevicesView::removeSelectedDevices()
{
    if (!model() || !selectionModel())
        return;
    const QVector<int> rows = visibleSelectedRows();
    LoopChangeRecord change;
    for (int row : rows) {
        if (Device* live = deviceAtIndex(unsigned(row)))
            change.snapshot(live);
    }
    for (int row : rows) {
        model()->setData(model()->index(row, customListAllDevicesModel::LoopColumn),
            QString::fromLatin1(customListAllDevicesModel::deleteMarker), Qt::DisplayRole);
    }
    clearSelection();

    // A removal that changed nothing hands on no copies (count 0); the record frees them, and
    // frees them too when nobody receives the removal.
    const bool changed = changesMembership(change);
    const int count = changed ? change.count() : 0;
    Device** olds = changed ? change.oldDevices() : nullptr;
    Device** lives = changed ? change.newDevices() : nullptr;
    const auto handOver = [&](auto signal) {
        if (!isSignalConnected(QMetaMethod::fromSignal(signal)))
            return false;
        if (changed)
            change.release();
        return true;
    };
    if (mode == ZoneList) {
        if (handOver(&customListAllDevicesView::multipleDeviceZoneRemoved))
            emit multipleDeviceZoneRemoved(count, olds, lives);
    } else if (mode == GroupInputList || mode == GroupOutputList) {
        if (handOver(&customListAllDevicesView::multipleDeviceGroupRemoved))
            emit multipleDeviceGroupRemoved(count, olds, lives, mode == GroupInputList ? 0 : 1);
    }
}

void customListAllDevicesView::prepareZonePictures(const std::vector<const Device*>& devices)
{
    zoneBackground();
    // Each record's large picture is shared by its devices without a base, and so is its scaled
    // copy; a device with a base has its picture drawn anew each time.
    for (const QImage& picture : prepareDevicePictures(devices))
        devicePixmap(picture, ZoneDeviceHeight);
}

void customListAllDevicesView::filterZoneDevices(int zone)
{
    if (zone < 0 || zone >= zoneCount)
        return;
    QGraphicsScene* previous = zoneDevicesScene;
    zoneDevicesScene = new QGraphicsScene;
    const Zones* zoneRecord = zoneAt(unsigned(zone));
    const int total = zoneRecord ? zoneRecord->getDevProp() : 0;
    int k = 0;
    int x = 0;
    const int rows = model() ? model()->rowCount() : 0;
    const HeaderUpdatesPaused paused(verticalHeader());
    for (int row = 0; row < rows; ++row) {
        const Device* device = deviceAtIndex(unsigned(row));
        const bool member = device && !device->isEmpty() && device->getZone() == zone;
        // Only rows whose state changes: the header's bookkeeping for each of 960 rows weighed
        // on every edit, which refreshes the zone shown.
        if (isRowHidden(row) == member)
            setRowHidden(row, !member);
        if (!member)
            continue;
        if (total - k <= ZonePictures) {
            const QPixmap picture = devicePixmap(makeDevicePixmap(*device), ZoneDeviceHeight);
            const float exponent = std::min(ZoneSpread * float(k - total), ZoneLastExponent);
            x += int(ZoneStep * std::exp(exponent));
            zoneDevicesScene->addPixmap(picture)->setPos(x, ZoneDeviceTop);
        }
        ++k;
    }
    QGraphicsPixmapItem* background = zoneDevicesScene->addPixmap(zoneBackground());
    background->setPos(0, 0);
    background->setZValue(-1);
    emit updateZoneScene(zoneDevicesScene);
    // A view may still show the previous scene until it takes the new one.
    previous->deleteLater();
}

void customListAllDevicesView::selectAllVisible()
{
    if (!model() || !selectionModel())
        return;
    const QVector<int> rows = visibleSelectedRows();
    QItemSelection selection;
    const int lastColumn = model()->columnCount() - 1;
    for (int row : rows) {
        selection.select(model()->index(row, customListAllDevicesModel::LoopColumn),
            model()->index(row, lastColumn));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void customListAllDevicesView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    sharedSelectionModel = selectionModel();
    if (event->button() == Qt::RightButton) {
        removeMenu->addAction(removeAction);
        removeMenu->popup(event->globalPos());
    }
}

void customListAllDevicesView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    sharedSelectionModel = selectionModel();
    selectionRoutine();
}

void customListAllDevicesView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    selectionRoutine();
}

void customListAllDevicesView::keyPressEvent(QKeyEvent* event)
{
    // Whatever the key did to the selection, the panel shows it before the next key or a typed
    // edit, and this list becomes the one used last.
    const int changesBefore = follower->changes();
    QTableView::keyPressEvent(event);
    follower->followKey(changesBefore);
    const bool selected = selectionModel() && selectionModel()->hasSelection();
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        selectAllVisible();
    } else if (event->key() == Qt::Key_Delete) {
        if (selected)
            removeSelectedDevices();
    }
}
