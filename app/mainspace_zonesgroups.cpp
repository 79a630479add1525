// The zone and group property panels with their edits, the group members' pictures and lists,
// the zone warnings of a panel with fewer zones, and the filter bar of the all-devices table.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/displaynames.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "settings/customspinbox.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistgroupsview.h"
#include "views/customlistzonemapview.h"
#include "views/listallzonesdelegate.h"
#include "views/listdisabledzonesdelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QPixmap>

#include <cmath>
#include <type_traits>
#include <utility>

#include "ui_mainspace.h"

namespace {

using Dimensions::GroupCount;
using Dimensions::LoopCount;
using Dimensions::ZoneCount;
constexpr int LoopAddresses = Dimensions::AddressesPerLoop;
constexpr int MemberPictureWidth = 340;
constexpr int MemberPictureHeight = 300;

// The zone list's delegate choice; while the list lacks it, the delegates set here.
template <typename T, typename = void> struct HasWarningDelegate : std::false_type {
};
template <typename T>
struct HasWarningDelegate<T, std::void_t<decltype(std::declval<T&>().setWarningDelegate(true))>>
    : std::true_type {
};

template <typename View> void setWarningDelegate(View* view, bool on)
{
    if constexpr (HasWarningDelegate<View>::value)
        view->setWarningDelegate(on);
    else if (!on && allZonesDelegate)
        view->setItemDelegate(allZonesDelegate);
}

// The place of the next member picture: rows of `per` pictures, 340 apart, rows 300 apart.
class MemberLayout
{
public:
    explicit MemberLayout(int members)
        : per(int(std::sqrt(double(members))) + 1)
    {
    }
    QPointF next()
    {
        ++c;
        if (c >= per) {
            y += MemberPictureHeight;
            x = MemberPictureWidth;
            c = 0;
        } else {
            x += MemberPictureWidth;
        }
        return QPointF(x, y);
    }

private:
    int per;
    int x = 0;
    int y = 0;
    int c = 0;
};

void placePicture(QGraphicsScene* scene, MemberLayout& layout, const Device& device)
{
    QGraphicsPixmapItem* item = scene->addPixmap(QPixmap::fromImage(makeDevicePixmap(device)));
    item->setPos(layout.next());
}

// The group filter: -1 every device, 0 the devices in no group, g the members of group g - 1.
bool passesGroupFilter(const Device& device, int filter)
{
    if (filter < 0)
        return true;
    if (filter == 0)
        return device.countGroups() == 0;
    return device.isInInputGroup(filter - 1) || device.isInOutputGroup(filter - 1);
}

} // namespace

void MainSpace::showZoneInfoViews(int zone)
{
    if (zone < 0 || zone >= ZoneCount || !zoneAt(unsigned(zone)))
        return;
    if (infoPageHeld) {
        fillZonePanel(zone);
        heldInfoPage = HeldInfoPage::Zone;
        heldZoneShown = true;
        return;
    }
    // The zone page is shown and filled before the device page's rows are hidden: showing a
    // widget lays out the whole window at once, and with the rows hidden the panel's size hint
    // is narrower, so the window moved its split by two pixels there and back again within each
    // edit (whose refresh acts as a click on a zone), relaying and repainting all of it.
    ui->scrollArea_zone->show();
    ui->selector_info->setCurrentWidget(ui->page_zoneInfo);
    fillZonePanel(zone);
    hideAllInfoWidgets();
}

void MainSpace::fillZonePanel(int zone)
{
    const Zones* record = zone >= 0 && zone < ZoneCount ? zoneAt(unsigned(zone)) : nullptr;
    if (!record)
        return;
    shownZone = zone;
    ui->txt_info_zoneNo->setText(QString::number(zone + 1));
    ui->txt_info_zoneName->setText(record->getName());
    // A long name shows its start, as the device panel's name box does, unless it is being
    // edited.
    if (!ui->txt_info_zoneName->hasFocus())
        ui->txt_info_zoneName->setCursorPosition(0);
    ui->txt_info_zoneDevicePop->setText(QString::number(record->getDevProp()));
    ui->cmb_info_zoneDependency->setCurrentIndex(record->getDependency());
    // Outputs delayed and delayed call points are kept but not offered.
    ui->lbl_OutputsDelayed->hide();
    ui->chb_info_zoneOutputsDelayed->hide();
    ui->chb_info_zoneOutputsDelayed->setChecked(record->getOutputsDel());
    ui->lbl_DelayCallpoints->hide();
    ui->chb_info_zoneDelayCallpoints->hide();
    ui->chb_info_zoneDelayCallpoints->setChecked(record->getDelCp());
    ui->cmb_info_zonToneProfile->setCurrentIndex(record->getToneProf());

    const bool apollo = get_System_type() == System_Apollo;
    ui->chb_info_zoneIS->setChecked(record->getIs());
    ui->chb_info_zoneIS->setVisible(apollo);
    ui->lbl_zone_IS->setVisible(apollo);
}

void MainSpace::showZoneWarningsInViews(bool show)
{
    Panel* panel = thePanel();
    if (panel)
        ui->txt_zone_no->setText(QString::number(panel->getType()));
    ui->txt_loop_usedZonesNo->setText(QString::number(countZonesInUse()));

    if (show) {
        bool anyPopulated = false;
        for (int zone = Dimensions::FirstExtraZone; zone < ZoneCount; ++zone) {
            const Zones* record = zoneAt(unsigned(zone));
            const bool populated = record && record->getDevProp() != 0;
            ui->lst_zoneMap->setRowHidden(zone, !populated);
            if (populated)
                emit signal_changeZoneWarnings(true);
            anyPopulated = anyPopulated || populated;
        }
        // The last device gone from zones 19 to 36 takes the warning with it.
        if (!anyPopulated)
            emit signal_changeZoneWarnings(false);
        setWarningDelegate(ui->lst_zoneMap, true);
        if (disabledZonesDelegate)
            ui->lst_zoneMap->setItemDelegate(disabledZonesDelegate);
    } else {
        for (int zone = Dimensions::FirstExtraZone; zone < ZoneCount; ++zone)
            ui->lst_zoneMap->setRowHidden(zone, false);
        setWarningDelegate(ui->lst_zoneMap, false);
        emit signal_changeZoneWarnings(false);
    }

    // The zone names change; the combo keeps showing the zone of the device on display. A
    // re-check that keeps the names leaves the combo alone.
    const QStringList& names = show ? zoneNamesLimited : zoneNames;
    QComboBox* zones = ui->cmb_info_deviceZone;
    if (zones->count() == names.size()
        && zones->itemText(Dimensions::FirstExtraZone) == names.value(Dimensions::FirstExtraZone))
        return;
    zones->clear();
    zones->addItems(names);
    if (const Device* device = deviceAt(unsigned(shownDeviceLoop), unsigned(shownDeviceAddress)))
        zones->setCurrentIndex(device->getZone());
}

void MainSpace::recheckZoneWarnings()
{
    const Panel* panel = thePanel();
    showZoneWarningsInViews(panel && Dimensions::isSmallPanel(panel->getType()));
}

void MainSpace::showGroupInfoViews(int group)
{
    if (group < 0 || group >= GroupCount)
        return;
    if (!groupAt(unsigned(group)))
        return;
    // A hold keeps back no group page: what it kept back comes first.
    showHeldInfoPage();
    fillGroupPanel(group);
    ui->selector_info->setCurrentWidget(ui->page_groupInfo);
}

void MainSpace::showZonesAndGroupsFromRecords(MemberSelection selection)
{
    // The member list whose selection the device panel shows and edits, with the devices it
    // selects and the zone whose devices it lists.
    customListAllDevicesView* kept = nullptr;
    QVector<int> keptRows;
    int keptZone = -1;
    for (customListAllDevicesView* list :
        { ui->lst_zoneDevices, ui->lst_groupInputAllDevices, ui->lst_groupOutputAllDevices }) {
        if (selection == MemberSelection::Kept && list->selectionModel()
            && list->selectionModel() == sharedSelectionModel) {
            kept = list;
            keptRows = list->visibleSelectedRows();
        }
    }
    if (kept == ui->lst_zoneDevices && !keptRows.isEmpty() && zoneDevicesModel)
        keptZone = zoneDevicesModel->selectedZone();

    const int group = shownGroup >= 0 && shownGroup < GroupCount ? shownGroup : 0;
    ui->lst_groupsAll->showGroupRow(group);
    for (customListAllDevicesModel* members :
        { allDevicesModel, groupInputDevicesModel, groupOutputDevicesModel }) {
        if (members)
            members->setSelectedGroup(group);
    }
    fillGroupPanel(group);
    // Both member lists drawn again, which leaves neither selecting anything.
    showFilteredGroupDevices(group);

    ui->lst_zoneMap->reset();
    ui->lst_zoneDevices->reset();
    // The zone's devices appear when a zone is chosen in the zone list.
    ui->lst_zoneDevices->hideAllRows();
    fillZonePanel(shownZone);

    if (!kept || keptRows.isEmpty())
        return; // the panel follows the emptied selection of the list (its reset)
    if (keptZone >= 0 && keptZone < ZoneCount) {
        QItemSelectionModel* zones = ui->lst_zoneMap->selectionModel();
        ui->lst_zoneMap->selectZone(keptZone);
        zones->setCurrentIndex(
            ui->lst_zoneMap->model()->index(keptZone, 0), QItemSelectionModel::NoUpdate);
        ui->lst_zoneDevices->filterZoneDevices(keptZone);
    }
    QVector<int> stillListed;
    for (int row : qAsConst(keptRows)) {
        if (!kept->isRowHidden(row))
            stillListed << row;
    }
    kept->selectDeviceRows(stillListed);
    // The keys go on from the device the panel showed, where the list kept it, else from the
    // last of them.
    if (!stillListed.isEmpty() && !stillListed.contains(kept->currentIndex().row()))
        kept->selectionModel()->setCurrentIndex(
            kept->model()->index(stillListed.last(), 0), QItemSelectionModel::NoUpdate);
}

void MainSpace::fillGroupPanel(int group)
{
    const Groups* record = group >= 0 && group < GroupCount ? groupAt(unsigned(group)) : nullptr;
    if (!record)
        return;
    shownGroup = group;
    ui->cmb_info_grpMode->setCurrentIndex(record->getMode());
    ui->cmb_info_grpProfile->setCurrentIndex(record->getProfile());
    ui->txt_info_grpNumber->setText(QString::number(group + 1));
    ui->txt_info_grpName->setText(record->getName());
    if (!ui->txt_info_grpName->hasFocus())
        ui->txt_info_grpName->setCursorPosition(0);
    ui->txt_info_grpDevicePop->setText(QString::number(record->getGroupDevPop()));
    ui->txt_info_grpDelay->setValue(record->getDelay());
    ui->txt_info_grpCount->setValue(record->getCount());
    ui->chb_info_grpLatching->setChecked(record->getFlags() & 1);
}

void MainSpace::showFilteredGroupDevices(int group)
{
    if (group < 0 || group >= GroupCount)
        return;
    const Groups* record = groupAt(unsigned(group));
    if (!record)
        return;
    delete infoPanelScene;
    infoPanelScene = new QGraphicsScene;

    MemberLayout layout(record->getGroupDevPop());
    for (int loop = 0; loop < LoopCount; ++loop) {
        for (int address = 0; address < LoopAddresses; ++address) {
            const Device* device = deviceAt(unsigned(loop), unsigned(address));
            if (device && device->isInInputGroup(group))
                placePicture(infoPanelScene, layout, *device);
            if (device && device->isInOutputGroup(group))
                placePicture(infoPanelScene, layout, *device);
        }
    }
    const auto deviceOfRow = [](int row) { return deviceAtIndex(unsigned(row)); };
    ui->lst_groupInputAllDevices->showRowsWhere([&](int row) {
        const Device* device = deviceOfRow(row);
        return device && device->isInInputGroup(group);
    });
    ui->lst_groupOutputAllDevices->showRowsWhere([&](int row) {
        const Device* device = deviceOfRow(row);
        return device && device->isInOutputGroup(group);
    });

    info_refresh_groupImage(infoPanelScene);
    ui->lst_groupInputAllDevices->reset();
    ui->lst_groupOutputAllDevices->reset();
    ui->scrollArea_group->show();
}

void MainSpace::infoZonePropertySetter(QString name, int index, bool check, QWidget* prop)
{
    if (!prop)
        return;
    // The zone the panel shows, whichever way it was chosen: a click, a drop or an undo step.
    const int zone = shownZone;
    Zones* record = zone >= 0 && zone < ZoneCount ? zoneAt(unsigned(zone)) : nullptr;
    if (!record)
        return;
    auto* old = new Zones(0);
    old->copyFrom(*record);

    if (prop == ui->txt_info_zoneName)
        record->setName(name);
    else if (prop == ui->cmb_info_zoneDependency)
        record->setDependency(index);
    else if (prop == ui->chb_info_zoneOutputsDelayed)
        record->setOutputsDel(check);
    else if (prop == ui->chb_info_zoneDelayCallpoints)
        record->setDelCp(check);
    else if (prop == ui->cmb_info_zonToneProfile)
        record->setToneProf(index);
    else if (prop == ui->chb_info_zoneIS)
        record->setIs(check);

    if (old->sameSettings(*record)) {
        delete old;
        return;
    }
    Zones* oldZones[] = { old };
    Zones* liveZones[] = { record };
    emit set_ZonesProperties(1, oldZones, liveZones, prop); // the command takes over old
}

void MainSpace::infoGroupPropertySetter(QString name, int index, bool check, QWidget* prop)
{
    if (!prop)
        return;
    // The group the panel shows, whichever way it was chosen.
    const int group = shownGroup;
    Groups* record = group >= 0 && group < GroupCount ? groupAt(unsigned(group)) : nullptr;
    if (!record)
        return;
    auto* old = new Groups(0);
    old->copyFrom(*record);

    if (prop == ui->txt_info_grpName)
        record->setName(name);
    else if (prop == ui->cmb_info_grpMode)
        record->setMode(index);
    else if (prop == ui->txt_info_grpCount)
        record->setCount(index);
    else if (prop == ui->txt_info_grpDelay)
        record->setDelay(index);
    else if (prop == ui->chb_info_grpLatching)
        record->setFlags(check ? 1 : 0);
    else if (prop == ui->cmb_info_grpProfile)
        record->setProfile(index);

    if (old->sameSettings(*record)) {
        delete old;
        return;
    }
    Groups* oldGroups[] = { old };
    Groups* liveGroups[] = { record };
    emit set_GroupsProperties(1, oldGroups, liveGroups, prop); // the command takes over old
}

void MainSpace::applyAllDevicesFilter()
{
    QTableView* table = ui->tbl_allDevices;
    for (int loop = 0; loop < LoopCount; ++loop) {
        for (int address = 0; address < LoopAddresses; ++address) {
            const int row = Dimensions::flatIndex(loop, address);
            const Device* device = deviceAt(unsigned(loop), unsigned(address));
            if (!device) {
                table->setRowHidden(row, true);
                continue;
            }
            const bool shown = !device->isEmpty()
                && (allDevicesLoopFilter == -1 || allDevicesLoopFilter == loop)
                && (allDevicesTypeFilter == 0 || allDevicesTypeFilter == device->getType())
                && (allDevicesZoneFilter == -1 || allDevicesZoneFilter == device->getZone())
                && passesGroupFilter(*device, allDevicesGroupFilter);
            table->setRowHidden(row, !shown);
            if (allDevicesLabelFilter.indexIn(device->getName()) < 0)
                table->setRowHidden(row, true);
        }
    }
}

void MainSpace::on_cmb_filter_deviceLoop_currentIndexChanged(int index)
{
    allDevicesLoopFilter = index - 1;
    applyAllDevicesFilter();
}

void MainSpace::on_cmb_filter_deviceType_currentIndexChanged(int index)
{
    allDevicesTypeFilter = index;
    applyAllDevicesFilter();
}

void MainSpace::on_cmb_filter_deviceZone_currentIndexChanged(int index)
{
    allDevicesZoneFilter = index - 1;
    applyAllDevicesFilter();
}

void MainSpace::on_cmb_filter_deviceGroup_currentIndexChanged(int index)
{
    allDevicesGroupFilter = index - 1;
    applyAllDevicesFilter();
}

void MainSpace::on_txt_filterDevicesLabel_textChanged(const QString& text)
{
    allDevicesLabelFilter = QRegExp(text, Qt::CaseInsensitive, QRegExp::Wildcard);
    applyAllDevicesFilter();
}

// The zone and group fields: names apply when the edit ends, combo boxes and spin boxes after
// their value changed, check boxes at once.
void MainSpace::on_txt_info_zoneName_textEdited(const QString& text)
{
    ui->txt_info_zoneName->setStoredText(text);
    markPending(ui->txt_info_zoneName);
}

void MainSpace::on_txt_info_zoneName_editingFinished()
{
    if (takePending(ui->txt_info_zoneName))
        infoZonePropertySetter(
            ui->txt_info_zoneName->storedText(), 0, false, ui->txt_info_zoneName);
}

void MainSpace::on_cmb_info_zoneDependency_currentIndexChanged(int)
{
    markPending(ui->cmb_info_zoneDependency);
}

void MainSpace::on_cmb_info_zoneDependency_activated(int index)
{
    if (takePending(ui->cmb_info_zoneDependency))
        infoZonePropertySetter(QString(), index, false, ui->cmb_info_zoneDependency);
}

void MainSpace::on_cmb_info_zonToneProfile_currentIndexChanged(int)
{
    markPending(ui->cmb_info_zonToneProfile);
}

void MainSpace::on_cmb_info_zonToneProfile_activated(int index)
{
    if (takePending(ui->cmb_info_zonToneProfile))
        infoZonePropertySetter(QString(), index, false, ui->cmb_info_zonToneProfile);
}

void MainSpace::on_chb_info_zoneOutputsDelayed_clicked(bool checked)
{
    infoZonePropertySetter(QString(), 0, checked, ui->chb_info_zoneOutputsDelayed);
}

void MainSpace::on_chb_info_zoneDelayCallpoints_clicked(bool checked)
{
    infoZonePropertySetter(QString(), 0, checked, ui->chb_info_zoneDelayCallpoints);
}

void MainSpace::on_chb_info_zoneIS_clicked(bool checked)
{
    infoZonePropertySetter(QString(), 0, checked, ui->chb_info_zoneIS);
}

void MainSpace::on_txt_info_grpName_textEdited(const QString& text)
{
    ui->txt_info_grpName->setStoredText(text);
    markPending(ui->txt_info_grpName);
}

void MainSpace::on_txt_info_grpName_editingFinished()
{
    if (takePending(ui->txt_info_grpName))
        infoGroupPropertySetter(ui->txt_info_grpName->storedText(), 0, false, ui->txt_info_grpName);
}

void MainSpace::on_txt_info_grpCount_valueChanged(int value)
{
    ui->txt_info_grpCount->setStoredValue(value);
    markPending(ui->txt_info_grpCount);
}

void MainSpace::on_txt_info_grpCount_editingFinished()
{
    if (takePending(ui->txt_info_grpCount))
        infoGroupPropertySetter(
            QString(), ui->txt_info_grpCount->storedValue(), false, ui->txt_info_grpCount);
}

void MainSpace::on_txt_info_grpDelay_valueChanged(int value)
{
    ui->txt_info_grpDelay->setStoredValue(value);
    markPending(ui->txt_info_grpDelay);
}

void MainSpace::on_txt_info_grpDelay_editingFinished()
{
    if (takePending(ui->txt_info_grpDelay))
        infoGroupPropertySetter(
            QString(), ui->txt_info_grpDelay->storedValue(), false, ui->txt_info_grpDelay);
}

void MainSpace::on_cmb_info_grpMode_currentIndexChanged(int) { markPending(ui->cmb_info_grpMode); }

void MainSpace::on_cmb_info_grpMode_activated(int index)
{
    if (takePending(ui->cmb_info_grpMode))
        infoGroupPropertySetter(QString(), index, false, ui->cmb_info_grpMode);
}

void MainSpace::on_cmb_info_grpProfile_currentIndexChanged(int)
{
    markPending(ui->cmb_info_grpProfile);
}

void MainSpace::on_cmb_info_grpProfile_activated(int index)
{
    if (takePending(ui->cmb_info_grpProfile))
        infoGroupPropertySetter(QString(), index, false, ui->cmb_info_grpProfile);
}

void MainSpace::on_chb_info_grpLatching_clicked(bool checked)
{
    infoGroupPropertySetter(QString(), 0, checked, ui->chb_info_grpLatching);
}
