// The device property panel: what it shows for the device last clicked, which rows its kind and
// base call for, the picture and count of the selection; the panel and profile refresh.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/displaynames.h"
#include "panelui/widget_navigation.h"
#include "panelui/widget_transfercommands.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "settings/widget_sounderprofile.h"
#include "settings/widget_sounderprofile_apollo.h"
#include "views/comboroom.h"
#include "views/customlistalldevicesview.h"
#include "views/customlisttableview.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"
#include "views/selectionfollower.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "ui_mainspace.h"

namespace {

using Dimensions::LoopCount;
constexpr int LoopAddresses = Dimensions::AddressesPerLoop;

// What the panel offers for a device type: the kinds passed to setDevInfo, or no rows beyond the
// common ones (shown false).
struct DeviceKind {
    bool shown = false;
    bool detector = false;
    sounder_type sounder = notSounder;
    bool input = false;
    bool output = false;
    bool relay = false;
};

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

DeviceKind argusKind(int type, int sub)
{
    DeviceKind kind;
    kind.shown = true;
    if (inRange(type, 1, 7) || inRange(type, 32, 36) || type == 42 || type == 43 || type == 45
        || inRange(type, 100, 111))
        kind.detector = true;
    else if (type == 8 || type == 9 || type == 11 || type == 16 || type == 37)
        kind.input = true;
    else if (type == 10 || type == 13 || type == 17 || type == 39 || type == 51)
        kind.output = true;
    else if (type == 12 || type == 14 || type == 15 || type == 40)
        kind.sounder = sub == 31 ? sounderWithTone : sounderWithoutTone;
    else if (type == 38 || type == 112)
        kind.input = kind.output = true;
    else if (inRange(type, 113, 117))
        kind.relay = true;
    else if (type != 41 && type != 44) // 41 and 44: the name and zone rows only
        kind.shown = false;
    return kind;
}

DeviceKind apolloKind(int type)
{
    DeviceKind kind;
    kind.shown = true;
    switch (type) {
    case 96:
    case 105:
    case 112:
    case 128:
    case 160:
    case 168:
    case 176:
    case 184:
    case 192:
    case 200:
        kind.detector = true;
        break;
    case 72:
    case 80:
    case 136:
    case 137:
    case 138:
    case 232:
    case 240:
    case 248:
        kind.input = true;
        break;
    case 64:
    case 65:
    case 67:
    case 68:
    case 69:
    case 88:
        kind.input = kind.output = true;
        break;
    case 32:
    case 40:
        kind.sounder = sounderWithoutTone;
        break;
    case 48:
    case 49:
    case 50:
    case 52:
    case 53:
        kind.sounder = sounderWithTone;
        break;
    default:
        kind.shown = false;
    }
    return kind;
}

// The sensitivity names of an Apollo detector that has a sensitivity setting; empty otherwise.
QStringList apolloSensitivityNames(int type, int var)
{
    if (type == 160 && (var == 3 || var == 5))
        return opticalSensitivityNames;
    if (type == 192 && (var == 1 || var == 4))
        return heatClassNames;
    if (type == 96 && var == 1)
        return ionSensitivityNames;
    if (type == 184 && (var == 1 || var == 3))
        return multiSensorSensitivityNames;
    return QStringList();
}

// The second-tone name beside the tone combo: Argus shows the tone after the device's own (tone 31
// its own name), Apollo the second tone of the device's tone pair. No tone (0): empty.
QString secondToneName(int tone)
{
    if (MainSpace::get_System_type() == System_Apollo) {
        const int pair = std::min(tone, 15);
        const int entry = 2 * (pair - 1) + 1;
        return pair >= 1 && entry < apolloToneNames.size() ? apolloToneNames.at(entry) : QString();
    }
    const int entry = std::min(tone, 30);
    return tone >= 1 && entry < sounderToneNames.size() ? sounderToneNames.at(entry) : QString();
}

void refill(QComboBox* combo, const QStringList& names)
{
    combo->clear();
    combo->addItems(names);
}

void setRowEnabled(QWidget* caption, QWidget* field, bool enabled)
{
    caption->setEnabled(enabled);
    field->setEnabled(enabled);
}

void fitScene(QGraphicsView* view, QGraphicsScene* graph)
{
    view->show();
    view->setScene(graph);
    if (graph)
        view->fitInView(graph->itemsBoundingRect(), Qt::KeepAspectRatio);
}

} // namespace

void MainSpace::UI_updateViews(
    int /*viewID*/, QString tot, QGraphicsScene* graph, int loop, int addr, int type)
{
    if (sender())
        lastReporter = sender();
    if (infoPageHeld) {
        heldInfoPage = HeldInfoPage::Device;
        heldZoneBeforeReport = heldZoneShown;
        heldReport = HeldDeviceReport { tot, graph, loop, addr, type };
        return;
    }
    if (!inRange(loop, 0, LoopCount - 1) || !inRange(addr, 0, LoopAddresses - 1)) {
        // The view used last selects nothing: the panel shows no device (the page shown stays,
        // a zone's or group's included), so that nothing typed there seems to go anywhere.
        hideAllInfoWidgets();
        return;
    }
    // The panel keeps its scroll position while the selection changes.
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    const int position = bar->value();
    // The rows first, then the page: showing the page lays out the window at once, with the
    // rows it will show (see showZoneInfoViews).
    showDevInfoViews(loop, addr, type);
    ui->selector_info->setCurrentWidget(ui->page_deviceInfo);
    info_refresh_image(graph);
    showTotalNoSelectedDevices(tot);
    bar->setValue(position);
}

void MainSpace::holdInfoPage()
{
    if (infoPageHolds++ > 0)
        return;
    // A step begins: what the views reported before it showed the records as they were.
    lastReporter = nullptr;
    const QWidget* focus = QApplication::focusWidget();
    // With a mouse button down the refresh comes from an edit ended by that press (a name typed,
    // then a check box or a button of the panel clicked): the widget under the pointer stays
    // shown, or the press that ended the edit would lose its release and do nothing.
    infoPageHeld = !(focus && ui->selector_info->isAncestorOf(focus))
        || QApplication::mouseButtons() != Qt::NoButton;
}

void MainSpace::releaseInfoPage()
{
    if (infoPageHolds <= 0 || --infoPageHolds > 0)
        return;
    showHeldInfoPage();
    infoPageHeld = false;
}

void MainSpace::followShownDeviceView(const QVector<int>& rows, bool show)
{
    chooseShownDeviceView(rows);
    if (show)
        showHighlightAfresh(Afresh::UnlessReported);
}

void MainSpace::chooseShownDeviceView(const QVector<int>& rows)
{
    DeviceSelection::Rule shown;
    shown.shownViewOnly = true;
    shown.skipHiddenRows = true;
    std::vector<bool> edited(size_t(Dimensions::DeviceCount), false);
    for (int row : rows) {
        if (row >= 0 && row < Dimensions::DeviceCount)
            edited[size_t(row)] = true;
    }
    // A view shown that highlights some of the devices the step put back.
    const auto highlightsEdited = [&](const DeviceSelection::View& view) {
        const QItemSelectionModel* selection = view.view->selectionModel();
        if (!selection || !view.view->isVisible() || !selection->hasSelection())
            return false;
        const QVector<DeviceSelection::Place> places
            = DeviceSelection::places(selection, view, currentLoop, shown);
        return std::any_of(places.cbegin(), places.cend(), [&](const DeviceSelection::Place& p) {
            return edited[size_t(Dimensions::flatIndex(p.loop, p.address))];
        });
    };
    const QVector<DeviceSelection::View> views = deviceViews();
    const DeviceSelection::View* used = DeviceSelection::viewOf(sharedSelectionModel, views, shown);
    if (used && highlightsEdited(*used))
        return;
    for (const DeviceSelection::View& view : views) {
        if (highlightsEdited(view)) {
            sharedSelectionModel = view.view->selectionModel();
            return;
        }
    }
    if (used)
        return;
    for (const DeviceSelection::View& view : views) {
        if (view.view->isVisible() && view.view->selectionModel()) {
            sharedSelectionModel = view.view->selectionModel();
            return;
        }
    }
}

void MainSpace::showHighlightAfresh(Afresh when)
{
    DeviceSelection::Rule shown;
    shown.shownViewOnly = true;
    const QVector<DeviceSelection::View> views = deviceViews();
    if (const DeviceSelection::View* source
        = DeviceSelection::viewOf(sharedSelectionModel, views, shown)) {
        // Nothing highlighted: the view has told the panel, or will once its change is followed.
        if (!sharedSelectionModel->hasSelection())
            return;
        if (when == Afresh::UnlessReported && lastReporter.data() == source->view)
            return;
        if (source->view == ui->tbl_loop1)
            ui->tbl_loop1->selectionRoutine();
        else if (source->view == ui->lst_loop1)
            ui->lst_loop1->selectionRoutine();
        for (customListAllDevicesView* list :
            { ui->lst_zoneDevices, ui->lst_groupInputAllDevices, ui->lst_groupOutputAllDevices }) {
            if (source->view == list)
                list->selectionRoutine();
        }
        return;
    }
    // No device view shown carries the highlight: the device shown, by its kind as the records
    // hold it now, the count kept.
    if (ui->txt_info_deviceId->isHidden()
        || !Dimensions::isLoopAddress(shownDeviceLoop, shownDeviceAddress))
        return;
    const Device* device = deviceAt(unsigned(shownDeviceLoop), unsigned(shownDeviceAddress));
    if (!device)
        return;
    const QString count = ui->lbl_info_deviceTotal->text();
    showDevInfoViews(shownDeviceLoop, shownDeviceAddress, device->getType());
    showTotalNoSelectedDevices(count.isEmpty() ? QStringLiteral("0") : count);
}

void MainSpace::showHeldInfoPage()
{
    if (!infoPageHeld)
        return;
    const HeldInfoPage page = heldInfoPage;
    const bool zoneShown = heldZoneShown;
    const bool zoneBeforeReport = heldZoneBeforeReport;
    const HeldDeviceReport report = heldReport;
    heldInfoPage = HeldInfoPage::None;
    heldZoneShown = false;
    heldZoneBeforeReport = false;
    heldReport = HeldDeviceReport();
    // What the zone page and the reports would have left, had each been shown at once.
    if (zoneShown)
        ui->scrollArea_zone->show();
    if (page == HeldInfoPage::Zone) {
        ui->selector_info->setCurrentWidget(ui->page_zoneInfo);
        hideAllInfoWidgets();
    } else if (page == HeldInfoPage::Device) {
        // A report of no device leaves the rows as the zone page left them: hidden.
        const bool showsDevice = inRange(report.loop, 0, LoopCount - 1)
            && inRange(report.addr, 0, LoopAddresses - 1)
            && deviceAt(unsigned(report.loop), unsigned(report.addr));
        if (zoneBeforeReport && !showsDevice)
            hideAllInfoWidgets();
        infoPageHeld = false;
        UI_updateViews(0, report.tot, report.graph, report.loop, report.addr, report.type);
        infoPageHeld = true;
    }
}

void MainSpace::showDevInfoViews(int loop, int addr, int type)
{
    if (!inRange(loop, 0, LoopCount - 1) || !inRange(addr, 0, LoopAddresses - 1))
        return;
    Device* device = deviceAt(unsigned(loop), unsigned(addr));
    if (!device)
        return;
    shownDeviceLoop = loop;
    shownDeviceAddress = addr;
    shownDeviceType = type;

    // The rows are gathered first and shown or hidden at the end, each only where it changes:
    // hiding the whole panel and showing it again relaid the window for every row.
    devInfoShown.clear();
    ui->lbl_info_deviceTotal->setText(QString());
    if (device->isEmpty()) {
        // A selection of empty addresses: no device whose rows an edit would change; what the
        // panel holds there can still be read, and the addresses written.
        showInfo({ ui->btn_upload, ui->btn_download });
        applyDevInfoRows();
        return;
    }
    // A group pop-up open shows the groups of the device shown here, which its ticks go by.
    for (DiaglogDeviceGroups* popup : { inputGroupsPopup, outputGroupsPopup,
             inputGroupsClickedPopup, outputGroupsClickedPopup, bothGroupsClickedPopup }) {
        if (popup)
            popup->followDevice(loop, addr);
    }
    showInfo({ ui->gph_info_deviceImage, ui->btn_upload, ui->btn_download });
    ui->lbl_id->setText(QStringLiteral("Address :"));
    ui->txt_info_deviceId->setText(QString::number(addr + 1));
    showRow(ui->lbl_id, ui->txt_info_deviceId);
    ui->txt_info_deviceDescription->setPlainText(device->getDescription());
    showRow(ui->lbl_description, ui->txt_info_deviceDescription);
    ui->lbl_voltage->setText(QStringLiteral("Part Number :"));
    ui->txt_info_deviceCode->setText(device->getPart());
    showRow(ui->lbl_voltage, ui->txt_info_deviceCode);

    DeviceKind kind;
    switch (get_System_type()) {
    case System_Apollo:
        ui->txt_info_deviceType->setText(QString::number(device->getType()));
        kind = apolloKind(type);
        break;
    case System_Argus:
        ui->txt_info_deviceType->setText(QString::number(device->getType()));
        showRow(ui->lbl_type, ui->txt_info_deviceType);
        ui->txt_info_deviceSubType->setText(QString::number(device->getSub()));
        showRow(ui->lbl_subType, ui->txt_info_deviceSubType);
        kind = argusKind(type, device->getSub());
        break;
    default:
        break;
    }
    if (kind.shown)
        setDevInfo(device, kind.detector, kind.sounder, kind.input, kind.output, kind.relay);
    applyDevInfoRows();
}

void MainSpace::showInfo(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        devInfoShown.insert(widget);
}

void MainSpace::showRow(QWidget* caption, QWidget* field) { showInfo({ caption, field }); }

QList<QWidget*> MainSpace::infoWidgets() const
{
    // Every caption, field and check box of the panel sits directly in the scroll area's content.
    return QList<QWidget*> { ui->btn_upload, ui->btn_download, ui->gph_info_deviceImage }
        + ui->scrollAreaWidgetContents->findChildren<QWidget*>(
            QString(), Qt::FindDirectChildrenOnly);
}

void MainSpace::applyDevInfoRows()
{
    const QList<QWidget*> widgets = infoWidgets();
    // With the focus in the panel it is cleared first as before, so the focus moves on from the
    // rows just as it always has; not while a mouse button is down: the press went to a row of
    // the panel, which hidden would lose its release (an edit ended by that press, a name typed,
    // refreshes the panel here).
    const QWidget* focus = QApplication::focusWidget();
    const bool focusInPanel = QApplication::mouseButtons() == Qt::NoButton && focus
        && std::any_of(widgets.begin(), widgets.end(),
            [focus](const QWidget* w) { return w == focus || w->isAncestorOf(focus); });
    if (focusInPanel)
        for (QWidget* widget : widgets)
            widget->hide();
    for (QWidget* widget : widgets) {
        const bool shown = devInfoShown.contains(widget);
        if (widget->isHidden() == shown)
            widget->setVisible(shown);
    }
    devInfoShown.clear();
}

void MainSpace::setDevInfo(
    Device* ptr_dev, bool detector, sounder_type sounder, bool input, bool output, bool relay)
{
    if (!ptr_dev)
        return;
    const Device& device = *ptr_dev;
    const bool apollo = get_System_type() == System_Apollo;

    // The ten responses, muster last: it is filled and enabled with the others, never shown; the
    // fault response (ninth) only for relays.
    struct Response {
        QLabel* caption;
        QComboBox* field;
        int value;
    };
    const Response responses[] = {
        { ui->lbl_alarm, ui->cmb_info_alarm, device.getAlarm() },
        { ui->lbl_zonalResponse, ui->cmb_info_zonalResponse, device.getZonal() },
        { ui->lbl_evac, ui->cmb_info_evac, device.getEvac() },
        { ui->lbl_delays, ui->cmb_info_delays, device.getDelays() },
        { ui->lbl_groupResponse, ui->cmb_info_groupResponse, device.getGroup() },
        { ui->lbl_stageResponse, ui->cmb_info_stageResponse, device.getStage() },
        { ui->lbl_alert, ui->cmb_info_alert, device.getAlert() },
        { ui->lbl_classChange, ui->cmb_info_classChange, device.getClass() },
        { ui->lbl_fault, ui->cmb_info_fault, device.getFault() },
        { ui->lbl_muster, ui->cmb_info_muster, device.getMuster() },
    };
    constexpr int FaultResponse = 8;
    auto showResponses = [&](int count) {
        for (const Response& r : responses) {
            r.field->setCurrentIndex(r.value);
            if (&r - responses < count)
                showRow(r.caption, r.field);
        }
    };
    auto enableResponses = [&](bool enabled) {
        for (const Response& r : responses)
            setRowEnabled(r.caption, r.field, enabled);
    };

    // 1. Output modules switch their outputs; sounders choose a tone.
    for (const Response& r : responses)
        refill(r.field, output ? offOnNames : outputToneNames);

    // 2. Name and zone.
    ui->txt_info_deviceName->setText(device.getName());
    // A name longer than the box reads from its start, as in the lists, unless being typed.
    if (!ui->txt_info_deviceName->hasFocus())
        ui->txt_info_deviceName->setCursorPosition(0);
    showRow(ui->lbl_name, ui->txt_info_deviceName);
    ui->cmb_info_deviceZone->setCurrentIndex(device.getZone());
    showRow(ui->lbl_zone, ui->cmb_info_deviceZone);

    // 3. Detector: sensitivity, base and dependency.
    const int type = device.getType();
    if (detector) {
        if (apollo) {
            ui->cmb_info_daySensitvity->clear();
            ui->cmb_info_nightSensitvity->clear();
            const QStringList names = apolloSensitivityNames(type, device.getVar());
            if (!names.isEmpty()) {
                showHide_sensitivity_setting(true);
                ui->cmb_info_daySensitvity->addItems(names);
                ui->cmb_info_nightSensitvity->addItems(names);
                ui->cmb_info_daySensitvity->setCurrentIndex(device.getDay());
                ui->cmb_info_nightSensitvity->setCurrentIndex(device.getNight());
            }
            refill(ui->cmb_info_detectorBase, detectorBaseNamesShort);
        } else {
            if (type != 3) {
                refill(ui->cmb_info_daySensitvity, sensitivityLevelNames);
                ui->cmb_info_daySensitvity->setCurrentIndex(device.getDay());
                showRow(ui->lbl_daySenstivity, ui->cmb_info_daySensitvity);
                refill(ui->cmb_info_nightSensitvity, sensitivityLevelNames);
                ui->cmb_info_nightSensitvity->setCurrentIndex(device.getNight());
                showRow(ui->lbl_nightSenstivity, ui->cmb_info_nightSensitvity);
            }
            refill(ui->cmb_info_detectorBase, detectorBaseNames);
        }
        if (type != 45) {
            ui->cmb_info_detectorBase->setCurrentIndex(device.getBase());
            showRow(ui->lbl_detectorBase, ui->cmb_info_detectorBase);
        }
        ui->chb_info_dependency->setText(QStringLiteral("Dependency"));
        ui->chb_info_dependency->setChecked(device.getDepend());
        showInfo({ ui->chb_info_dependency });
    }

    // 4. Input: non-alarm; the Apollo three-output module also routes its second and third
    // outputs and may monitor its inputs.
    if (input) {
        ui->chb_info_isolator->setText(QStringLiteral("Non Alarm"));
        ui->chb_info_isolator->setChecked(device.getIsolator());
        showInfo({ ui->chb_info_isolator });
        if (apollo && type == 64) {
            const std::pair<QCheckBox*, bool> options[] = {
                { ui->chb_info_out2_fire, device.getOut2Fire() },
                { ui->chb_info_out2_zonalFire, device.getOut2ZonalFire() },
                { ui->chb_info_out2_groupFire, device.getOut2GroupFire() },
                { ui->chb_info_out2_evac, device.getOut2Evac() },
                { ui->chb_info_out3_fire, device.getOut3Fire() },
                { ui->chb_info_out3_zonalFire, device.getOut3ZonalFire() },
                { ui->chb_info_out3_groupFire, device.getOut3GroupFire() },
                { ui->chb_info_out3_evac, device.getOut3Evac() },
                { ui->chb_info_monitor_inputs, device.getMonitorInputs() },
            };
            for (const auto& option : options) {
                option.first->setChecked(option.second);
                showInfo({ option.first });
            }
        }
    }

    // 5. Detector or input: latching and the input groups.
    if (detector || input) {
        showInfo({ ui->lbl_inputAttributes });
        ui->chb_info_latching->setChecked(device.getLatching());
        showInfo({ ui->chb_info_latching });
        ui->btn_deviceInputGroup->setText(QString::number(device.countInputGroups()));
        showRow(ui->lbl_group, ui->btn_deviceInputGroup);
    }

    const bool soundingBase = detector && device.getBase() != 0;
    // 6. Anything that sounds or switches can be silenced.
    if (sounder != notSounder || relay || output || soundingBase) {
        showInfo({ ui->lbl_outputResponses });
        ui->chb_info_silenceable->setChecked(device.getSilenceable());
        showInfo({ ui->chb_info_silenceable });
    }

    // 7. Tone and volume: sounders with a tone setting and detectors on a multitone base.
    if (sounder == sounderWithTone || (detector && device.getBase() == 2)) {
        const int tone = device.getTone();
        ui->cmb_info_tone->setCurrentIndex(tone - 1);
        showRow(ui->lbl_tone, ui->cmb_info_tone);
        ui->txt_info_deviceToneB->setText(secondToneName(tone));
        showRow(ui->lbl_toneB, ui->txt_info_deviceToneB);
        refill(ui->cmb_info_volume, apollo ? volume7Names : volume3Names);
        ui->cmb_info_volume->setCurrentIndex(apollo ? device.getVolume() - 1 : device.getVolume());
        showRow(ui->lbl_volume, ui->cmb_info_volume);
    }

    // 8. Outputs: groups, responses and the sounder profile. A device that follows a profile
    // shows its own tone, volume and responses greyed out.
    if (sounder != notSounder || output || soundingBase) {
        ui->btn_deviceOutputGroup->setText(QString::number(device.countOutputGroups()));
        showRow(ui->lbl_groupOutput, ui->btn_deviceOutputGroup);
        showResponses(FaultResponse);
        ui->cmb_info_sounderProfile->setCurrentIndex(device.getProfile());
        ui->cmb_info_sounderProfile_Enable->setCurrentIndex(device.getEnable() ? 1 : 0);
        showRow(ui->lbl_sounderProfile, ui->cmb_info_sounderProfile);
        showInfo({ ui->cmb_info_sounderProfile_Enable });

        const bool ownSettings = !device.getEnable();
        setRowEnabled(ui->lbl_tone, ui->cmb_info_tone, ownSettings);
        setRowEnabled(ui->lbl_toneB, ui->txt_info_deviceToneB, ownSettings);
        setRowEnabled(ui->lbl_volume, ui->cmb_info_volume, ownSettings);
        enableResponses(ownSettings);
        ui->cmb_info_sounderProfile->setEnabled(!ownSettings);
    }

    // 9. Relays: every response their own, the fault response too, and the contact type.
    if (relay) {
        showResponses(FaultResponse + 1);
        enableResponses(true);
        ui->chb_info_noNc->setText(QStringLiteral("No NC"));
        ui->chb_info_noNc->setChecked(device.getNoNc());
        showInfo({ ui->chb_info_noNc });
    }
}

void MainSpace::hideAllInfoWidgets()
{
    for (QWidget* widget : infoWidgets())
        widget->hide();
    ui->lbl_info_deviceTotal->setText(QString());
    // The panel shows no device: the next change of the selection it follows shows one again,
    // also the devices it showed before.
    SelectionFollower::announced({});
}

void MainSpace::showHide_sensitivity_setting(bool show)
{
    for (QWidget* widget : { static_cast<QWidget*>(ui->cmb_info_daySensitvity),
             static_cast<QWidget*>(ui->cmb_info_nightSensitvity),
             static_cast<QWidget*>(ui->lbl_daySenstivity),
             static_cast<QWidget*>(ui->lbl_nightSenstivity) }) {
        if (show)
            devInfoShown.insert(widget);
        else
            devInfoShown.remove(widget);
    }
}

void MainSpace::info_refresh_image(QGraphicsScene* graph)
{
    fitScene(ui->gph_info_deviceImage, graph);
}

void MainSpace::info_refresh_zoneImage(QGraphicsScene* graph)
{
    fitScene(ui->gph_info_zoneImage, graph);
}

void MainSpace::info_refresh_groupImage(QGraphicsScene* graph)
{
    fitScene(ui->gph_info_groupImage, graph);
}

void MainSpace::showTotalNoSelectedDevices(QString num)
{
    if (num == QLatin1String("0")) {
        ui->lbl_info_deviceTotal->setText(QString());
        return;
    }
    ui->lbl_info_deviceTotal->setText(num);
    ui->lbl_info_deviceTotal->show();
}

void MainSpace::showPanelInfoViews()
{
    ui->wig_navigation->update_visibleScreens();
    showFirstTabForHiddenPage();
    ui->configuration_panelSettings->update_views();
    ui->configuration_repeaterSettings->update_views();
    ui->wig_panelCommands->update_rowsForSystemType();
    ui->configurations_sounderProfiles->update_sounderProfileInfo(1);
    ui->configurations_sounderProfilesApollo->update_sounderProfileInfo(1);
}

void MainSpace::showSounderProfileInfoViews()
{
    ui->configurations_sounderProfiles->update_widgets();
    ui->configurations_sounderProfilesApollo->update_widgets();
}

void MainSpace::on_cmb_iconLabel_currentIndexChanged(int index)
{
    iconLabelMode = index;
    ui->tbl_loop1->viewport()->update();
}

void MainSpace::fillInformationCombos()
{
    const std::pair<QComboBox*, const QStringList*> tables[] = {
        { ui->cmb_iconLabel, &iconLabelNames },
        { ui->cmb_info_zoneDependency, &offOnNames },
        { ui->cmb_info_zonToneProfile, &sounderProfileNames },
        { ui->cmb_info_deviceZone, &zoneNames },
        { ui->cmb_info_daySensitvity, &sensitivityLevelNames },
        { ui->cmb_info_nightSensitvity, &sensitivityLevelNames },
        { ui->cmb_info_operatingMode, &operatingModeNames },
        { ui->cmb_info_detectorBase, &detectorBaseNames },
        { ui->cmb_info_sounderBase, &baseSounderNames },
        { ui->cmb_info_volume, &volume3Names },
        { ui->cmb_info_beacon, &beaconPowerNames },
        { ui->cmb_info_sounderTonex, &outputResponseNames },
        { ui->cmb_info_thresholds, &thresholdNames },
        { ui->cmb_info_currentLimit, &currentLimitNames },
        { ui->cmb_info_eolValue, &eolValueNames },
        { ui->cmb_info_evac, &outputToneNames },
        { ui->cmb_info_alert, &outputToneNames },
        { ui->cmb_info_classChange, &outputToneNames },
        { ui->cmb_info_fault, &outputToneNames },
        { ui->cmb_info_alarm, &outputToneNames },
        { ui->cmb_info_delays, &outputToneNames },
        { ui->cmb_info_muster, &outputToneNames },
        { ui->cmb_info_stageResponse, &outputToneNames },
        { ui->cmb_info_groupResponse, &outputToneNames },
        { ui->cmb_info_zonalResponse, &outputToneNames },
        { ui->cmb_info_sounderProfile, &sounderProfileNames },
        { ui->cmb_info_sounderProfile_Enable, &disableEnableNames },
        // The filters' slots are connected: their first entries open every filter.
        { ui->cmb_filter_deviceLoop, &loopFilterNames },
        { ui->cmb_filter_deviceType, &deviceTypeFilterNames },
        { ui->cmb_filter_deviceZone, &zoneFilterNames },
        { ui->cmb_filter_deviceGroup, &groupFilterNames },
        { ui->cmb_info_grpMode, &groupModeNames },
        { ui->cmb_info_grpProfile, &sounderProfileNames },
    };
    // Each list goes into an empty combo box, whatever it held before.
    for (const auto& table : tables) {
        table.first->clear();
        table.first->insertItems(0, *table.second);
    }
    // The filters read "All Loops", "All Zones" ... whole at every width of the window.
    for (QComboBox* filter : { ui->cmb_filter_deviceLoop, ui->cmb_filter_deviceType,
             ui->cmb_filter_deviceZone, ui->cmb_filter_deviceGroup })
        ComboRoom::fitEntries(filter);
    // The sounder profile and whether the device follows it share one field: each box no
    // narrower than its widest entry ("Profile 15", "Disable") needs, the two together as wide
    // as the field column leaves them at the narrowest panel.
    for (QComboBox* box : { ui->cmb_info_sounderProfile, ui->cmb_info_sounderProfile_Enable })
        ComboRoom::fitEntriesInField(box);
    // The tone list is not among them: the palette build, run once the connections are made,
    // fills it with the tone names of the system type and refills it whenever that changes.
    hideAllInfoWidgets();
}
