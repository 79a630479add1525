/*
 * Shows the panel's settings from thePanel() in the page's editors and writes each edit back.
 * loadFromPanel fills the editors and, by system type, hides rows that do not apply. Most edits go
 * through write, which passes a change to PanelSnapshot::applyEdit and emits the returned
 * before-copy with set_PanelChanges. Combo boxes write only on activated, and only when
 * currentIndexChanged has marked them pending. Access codes are typed into hidden fields, one
 * level at a time. The logo is read from a picture file or reset to the default, and those changes
 * are announced with panelChangedOutsideUndo instead.
 */
#include "settings/widget_panel.h"

#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/displaynames.h"
#include "model/panel.h"
#include "settings/pagedialogs.h"
#include "settings/panelsnapshot.h"
#include "settings/settingslog.h"
#include "settings/tickcaptions.h"
#include "settings/wheelguard.h"
#include "views/formfonts.h"
#include "views/paneltextvalidator.h"

#include <QBuffer>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QStandardPaths>

#include "ui_widget_panel.h"

namespace {

constexpr int firstNodeAddress = 30; // network_addr of node 1
constexpr int lastNodeAddress = 45; // network_addr of node 16
// A picture bigger than this is refused before it is decoded.
constexpr int largestPictureSide = 16384; // pixels
// loadFile multiplies width by height in qint64, so a picture can pass the side test and still
// fail here: 16384 x 16384 is 268,435,456 pixels, above this limit.
constexpr qint64 largestPicture = 64LL * 1000 * 1000; // pixels
const QSize previewSize(256, 64); // the 128 x 32 logo at twice its size

// True until the first picture dialog of the program run has opened.
bool firstPictureDialog = true;

} // namespace

Widget_Panel::Widget_Panel(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Widget_Panel)
{
    // setupUi also joins the on_cmb_… slots by name, so those daylight and dependency boxes are
    // connected before any explicit connect below.
    ui->setupUi(this);
    FormFonts::toPixels(this);

    // The item lists go in before update_views sets the current indexes, since an index set on an
    // empty combo box selects nothing. Filling a box that is already joined by name reaches its
    // currentIndexChanged slot.
    ui->cmb_noRelayCards->addItems(noneOneTwoNames);
    ui->cmb_loopNo->addItems(noneOneToFourNames);
    ui->cmb_daylightStartInterval->addItems(weekOfMonthNames);
    ui->cmb_daylightStartDay->addItems(weekdayNames);
    ui->cmb_daylightStartMonth->addItems(monthNames);
    ui->cmb_daylightEndInterval->addItems(weekOfMonthNames);
    ui->cmb_daylightEndDay->addItems(weekdayNames);
    ui->cmb_daylightEndMonth->addItems(monthNames);
    ui->cmb_daylightAutoAdjust->addItems(noYesNames);
    ui->cmb_dependencyMode->addItems(dependencyTypeNames);
    ui->cmb_typeAconfirmTime->addItems(delay1To10MinNames);
    ui->cmb_typeBinhibitTime->addItems(delay30sTo4MinNames);
    ui->cmb_typeBconfirmTime->addItems(delay5To15MinNames);
    ui->cmb_investigationTime->addItems(delay30sTo10MinNames);

    // The tick captions over the three sliders, each over its tick.
    TickCaptions::install(
        ui->sli_brightness, ui->horizontalLayout_4, { ui->label_3, ui->label_2, ui->label });
    // captions.at(i) names the value minimum() + i, so the order inside each brace list decides
    // which tick a caption stands over, whatever the label names say.
    TickCaptions::install(ui->sli_contrast, ui->horizontalLayout_9,
        { ui->label_7, ui->label_10, ui->label_8, ui->label_19, ui->label_18, ui->label_17,
            ui->label_16, ui->label_9, ui->label_21, ui->label_20 });
    TickCaptions::install(ui->sli_buzzerVol, ui->horizontalLayout_10,
        { ui->label_11, ui->label_12, ui->label_14, ui->label_13, ui->label_15 });

    // With a panel, the empty image goes to convertLogo and the preview then shows the panel's
    // logo. Without a panel the preview is built empty, so the view has a scene from the start.
    setImage(QImage());

    for (customLineEditl_deviceLabel* text :
        { ui->txt_name, ui->txt_company_name, ui->txt_sys_name, ui->txt_address })
        PanelTextValidator::install(text);
    // WheelGuard finds the editors that exist when it is called, so it runs after setupUi; an
    // editor added later would not be guarded.
    WheelGuard::install(this);

    // The codes are typed blind: a digit shows only while it is being typed, and no stored
    // code is ever put into these fields.
    for (const CodeEntry& entry : codeEntries()) {
        // The mask limits each code field to four places; isCode still decides what may be stored.
        entry.field->setInputMask(QStringLiteral("9999"));
        entry.field->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    }

    // A text is in progress from its first typed character until its edit ends.
    for (QLineEdit* text :
        { ui->txt_name, ui->txt_company_name, ui->txt_sys_name, ui->txt_address })
        connect(text, &QLineEdit::editingFinished, text, [text] { text->setModified(false); });
    // These are joined after the lambdas above, and Qt calls slots in connection order. So each
    // set_ slot runs after its field's modified flag is cleared, and finishEditInProgress will not
    // write that text a second time.
    connect(ui->txt_name, &QLineEdit::editingFinished, this, &Widget_Panel::set_name);
    connect(
        ui->txt_company_name, &QLineEdit::editingFinished, this, &Widget_Panel::set_company_name);
    connect(ui->txt_sys_name, &QLineEdit::editingFinished, this, &Widget_Panel::set_system_name);
    connect(ui->txt_address, &QLineEdit::editingFinished, this, &Widget_Panel::set_address);
    // Qt emits currentIndexChanged for any change, including setCurrentIndex in loadFromPanel, but
    // emits activated only for a user's choice. So loading never writes, and a choice writes once.
    connect(ui->cmb_noRelayCards, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &Widget_Panel::set_relayCardNo);
    connect(ui->cmb_noRelayCards, QOverload<int>::of(&QComboBox::activated), this,
        &Widget_Panel::set_relayCardNoActivated);
    connect(ui->cmb_loopNo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &Widget_Panel::set_loopNo);
    connect(ui->cmb_loopNo, QOverload<int>::of(&QComboBox::activated), this,
        &Widget_Panel::set_loopNoActivated);
    // clicked, not toggled: setChecked in loadFromPanel does not emit clicked, so loading never
    // writes a check box back.
    connect(ui->chb_resoundNewZone, &QCheckBox::clicked, this, &Widget_Panel::set_resoundOnNewZone);
    connect(
        ui->chb_prependZoneNames, &QCheckBox::clicked, this, &Widget_Panel::set_prependZoneNames);
    connect(ui->sli_brightness, &slider_custom::sliderValue, this,
        &Widget_Panel::set_lcdBrightnessSliderValue);
    connect(ui->sli_contrast, &slider_custom::sliderValue, this,
        &Widget_Panel::set_lcdContrastSliderValue);
    connect(ui->sli_buzzerVol, &slider_custom::sliderValue, this,
        &Widget_Panel::set_buzzerVolSliderValue);
    connect(ui->dateTime_dayStart, &QDateTimeEdit::editingFinished, this,
        &Widget_Panel::set_dayStartTime);
    connect(ui->dateTime_nightStart, &QDateTimeEdit::editingFinished, this,
        &Widget_Panel::set_nightStartTime);
    connect(
        ui->chb_batteryMonitoring, &QCheckBox::clicked, this, &Widget_Panel::set_batteryMonitoring);
    connect(ui->chb_batteryHiImpedanceMonitoring, &QCheckBox::clicked, this,
        &Widget_Panel::set_batteryHiImpedenceMonitoring);
    connect(ui->chb_batteryCharge, &QCheckBox::clicked, this,
        &Widget_Panel::set_batteryChangeDuringAlarmMonitoring);
    connect(ui->chb_earthFaultMonitoring, &QCheckBox::clicked, this,
        &Widget_Panel::set_earthFaultMonitoring);
    connect(ui->chb_upsMode, &QCheckBox::clicked, this, &Widget_Panel::set_UPSMode);
    connect(ui->cb_apolloCoreProtocolEnabled_L1, &QCheckBox::clicked, this,
        &Widget_Panel::set_apollo_coreType_L1);
    connect(ui->cb_apolloCoreProtocolEnabled_L2, &QCheckBox::clicked, this,
        &Widget_Panel::set_apollo_coreType_L2);
    connect(ui->cb_apolloCoreProtocolEnabled_L3, &QCheckBox::clicked, this,
        &Widget_Panel::set_apollo_coreType_L3);
    connect(ui->cb_apolloCoreProtocolEnabled_L4, &QCheckBox::clicked, this,
        &Widget_Panel::set_apollo_coreType_L4);
    connect(ui->cb_apolloSyncLoopsEnabled, &QCheckBox::clicked, this,
        &Widget_Panel::set_apollo_sync_loops);
    connect(ui->cb_devicePollingLedEnabled, &QCheckBox::clicked, this,
        &Widget_Panel::set_polling_led_enabled);

    connect(ui->pb_set_code_2, &QPushButton::clicked, this, &Widget_Panel::edit_accesscode_2);
    connect(ui->pb_set_code_3, &QPushButton::clicked, this, &Widget_Panel::edit_accesscode_3);
    connect(ui->pb_set_code_4, &QPushButton::clicked, this, &Widget_Panel::edit_accesscode_4);
    // The Save button appears only while the text is a full code, and disappears again when the
    // field is cleared.
    connect(ui->code_edit_2, &QLineEdit::textChanged, this, &Widget_Panel::validate_code_2);
    connect(ui->code_edit_3, &QLineEdit::textChanged, this, &Widget_Panel::validate_code_3);
    connect(ui->code_edit_4, &QLineEdit::textChanged, this, &Widget_Panel::validate_code_4);
    connect(ui->pb_store_code_2, &QPushButton::clicked, this, &Widget_Panel::store_accesscode_2);
    connect(ui->pb_store_code_3, &QPushButton::clicked, this, &Widget_Panel::store_accesscode_3);
    connect(ui->pb_store_code_4, &QPushButton::clicked, this, &Widget_Panel::store_accesscode_4);

    connect(ui->pb_logo_open, &QPushButton::clicked, this, &Widget_Panel::open_file_logo);
    connect(ui->pb_logo_default, &QPushButton::clicked, this, &Widget_Panel::default_file_logo);
    connect(ui->cb_use_default_logo, &QCheckBox::clicked, this,
        &Widget_Panel::cb_use_default_logo_clicked);

    // Runs last, when every editor is filled and joined: the page shows the panel and closes any
    // code entry.
    update_views();
}

Widget_Panel::~Widget_Panel()
{
    // An editor that holds the focus ends its edit while the page's children are destroyed,
    // after the form record is gone.
    for (QWidget* editor : std::initializer_list<QWidget*> { ui->txt_name, ui->txt_company_name,
             ui->txt_sys_name, ui->txt_address, ui->dateTime_dayStart, ui->dateTime_nightStart })
        editor->disconnect(this);
    // The preview scene is created without a parent, so the page deletes it. A QGraphicsScene
    // detaches itself from its views when destroyed, so the view never keeps a freed scene.
    delete previewScene.data();
    delete ui;
}

// Addresses 30 to 45 give nodes 0 to 15. Below 30 gives node 0 and above 45 gives -1, which
// callers treat as having no own name. For example, 37 gives 7, 12 gives 0 and 50 gives -1.
int Widget_Panel::ownNode(int networkAddress)
{
    if (networkAddress < firstNodeAddress)
        return 0;
    if (networkAddress > lastNodeAddress)
        return -1;
    return networkAddress - firstNodeAddress;
}

// Writes what the user has typed but not yet ended, as if each editor had been left. Texts still
// marked modified are written through their set_ slot, and shown times that differ from the
// panel's are written too.
void Widget_Panel::finishEditInProgress()
{
    const std::pair<QLineEdit*, void (Widget_Panel::*)()> texts[] = {
        { ui->txt_name, &Widget_Panel::set_name },
        { ui->txt_company_name, &Widget_Panel::set_company_name },
        { ui->txt_sys_name, &Widget_Panel::set_system_name },
        { ui->txt_address, &Widget_Panel::set_address },
    };
    for (const auto& [field, write] : texts) {
        // The flag is cleared before the write, so the text counts as finished whatever the write
        // does.
        if (!field->isModified())
            continue;
        field->setModified(false);
        (this->*write)();
    }
    // A time typed and not yet ended: its digits become the time shown, as Return makes them,
    // and a time that differs from the panel's is written as leaving the editor writes it.
    const Panel* panel = thePanel();
    // isVisibleTo(this) asks about the page's own hierarchy, so a hidden time row (a repeater) is
    // skipped even while the page itself is not on screen.
    if (!panel || !ui->dateTime_dayStart->isVisibleTo(this))
        return;
    const std::pair<QDateTimeEdit*, void (Widget_Panel::*)()> times[] = {
        { ui->dateTime_dayStart, &Widget_Panel::set_dayStartTime },
        { ui->dateTime_nightStart, &Widget_Panel::set_nightStartTime },
    };
    for (const auto& [editor, write] : times) {
        // interpretText turns the typed digits into the editor's value, as Return does, before
        // that value is compared.
        editor->interpretText();
        // Only the time of day is compared. An unchanged time writes nothing, matching
        // set_dayStartTime and set_nightStartTime.
        const QTime stored = editor == ui->dateTime_dayStart ? panel->getDayStart().time()
                                                               : panel->getNightStart().time();
        if (editor->time() != stored)
            (this->*write)();
    }
}

// --- loading -------------------------------------------------------------------------------------

void Widget_Panel::update_views()
{
    // The panel's values come in first; then every access-code entry is closed and emptied.
    loadFromPanel();
    reset_code_edit();
}

void Widget_Panel::loadFromPanel()
{
    const Panel* panel = thePanel();
    // Without a panel every editor keeps what it showed.
    if (!panel)
        return;
    const int systemType = SystemType::get();
    // Row visibility follows the system type before any value is loaded, so rows hidden for a
    // repeater are never filled.
    showRows(systemType);

    // With an address above 45 the name field is emptied and made read-only, since set_name writes
    // nothing for it. Address 12 shows node 0's name.
    const int node = ownNode(panel->network_addr);
    ui->txt_name->setText(node < 0 ? QString() : panel->getPanelName(node));
    ui->txt_name->setReadOnly(node < 0);
    ui->txt_company_name->setText(panel->getCompany());
    ui->txt_address->setText(panel->getAddress());
    ui->txt_sys_name->setText(panel->getSystemName());
    ui->chb_prependZoneNames->setChecked(panel->getPrepend());
    ui->sli_brightness->setValue(panel->getLcdBright());
    ui->sli_contrast->setValue(panel->getLcdCont());
    ui->sli_buzzerVol->setValue(panel->getBuzzVol());

    // A repeater has none of these rows; hidden, they keep what they showed.
    if (systemType != System_Repeater) {
        // Each stored number is used directly as the combo box index, so the name lists' item
        // order must match the panel's numbering. For example, getNumRelay() 2 selects the third
        // item.
        ui->cmb_noRelayCards->setCurrentIndex(panel->getNumRelay());
        ui->chb_resoundNewZone->setChecked(panel->getShounderResoundNew());
        ui->cmb_loopNo->setCurrentIndex(panel->getNumLoops());
        ui->dateTime_dayStart->setTime(panel->getDayStart().time());
        ui->dateTime_nightStart->setTime(panel->getNightStart().time());
        ui->chb_batteryMonitoring->setChecked(panel->getBatteryMonitor());
        ui->chb_batteryHiImpedanceMonitoring->setChecked(panel->getHiZ());
        ui->chb_batteryCharge->setChecked(panel->getBattAlarm());
        ui->chb_earthFaultMonitoring->setChecked(panel->getEarthFault());
        ui->chb_upsMode->setChecked(panel->getUps());
        ui->cmb_daylightStartInterval->setCurrentIndex(panel->getDlStartInt());
        ui->cmb_daylightStartDay->setCurrentIndex(panel->getDlStartDay());
        ui->cmb_daylightStartMonth->setCurrentIndex(panel->getDlStartMon());
        ui->cmb_daylightEndInterval->setCurrentIndex(panel->getDlEndInt());
        ui->cmb_daylightEndDay->setCurrentIndex(panel->getDlEndDay());
        ui->cmb_daylightEndMonth->setCurrentIndex(panel->getDlEndMon());
        ui->cmb_daylightAutoAdjust->setCurrentIndex(panel->getDlAutoAdj());
        ui->cmb_dependencyMode->setCurrentIndex(panel->getDependencyMode());
        ui->cmb_typeAconfirmTime->setCurrentIndex(panel->getDependencyTypeAConfTime());
        ui->cmb_typeBinhibitTime->setCurrentIndex(panel->getDependencyTypeBInhibitTime());
        ui->cmb_typeBconfirmTime->setCurrentIndex(panel->getDependencyTypeBConfTime());
        ui->cmb_investigationTime->setCurrentIndex(panel->getDependencyInvestDelay());
    }
    // The Apollo options, on Apollo and on a configuration of no type.
    if ((systemType & ~2) != 0) {
        ui->cb_devicePollingLedEnabled->setChecked(panel->getPollLed());
        ui->cb_apolloCoreProtocolEnabled_L1->setChecked(panel->getApolloCore(0));
        ui->cb_apolloCoreProtocolEnabled_L2->setChecked(panel->getApolloCore(1));
        ui->cb_apolloCoreProtocolEnabled_L3->setChecked(panel->getApolloCore(2));
        ui->cb_apolloCoreProtocolEnabled_L4->setChecked(panel->getApolloCore(3));
        ui->cb_apolloSyncLoopsEnabled->setChecked(panel->getSyncLoops());
    }

    // The preview is rebuilt from the panel's logo. setChecked does not emit clicked, so
    // cb_use_default_logo_clicked does not run here.
    showLogoPreview();
    ui->cb_use_default_logo->setChecked(panel->default_logo != 0);
}

void Widget_Panel::showRows(int systemType)
{
    // Repeater types hide every panel-only row and its label; any other type shows them.
    const bool panelRows = systemType != System_Repeater;
    const std::initializer_list<QWidget*> panelOnly = { ui->lbl_relayCards, ui->cmb_noRelayCards,
        ui->lbl_relayCards_12, ui->chb_resoundNewZone, ui->lbl_relayCards_2, ui->cmb_loopNo,
        ui->lbl_day_start, ui->dateTime_dayStart, ui->lbl_night_start, ui->dateTime_nightStart,
        ui->lbl_battMon, ui->chb_batteryMonitoring, ui->lbl_batt_imp,
        ui->chb_batteryHiImpedanceMonitoring, ui->lbl_batt_charge, ui->chb_batteryCharge,
        ui->lbl_earth_f, ui->chb_earthFaultMonitoring, ui->lbl_UPS, ui->chb_upsMode,
        ui->lbl_dst_start, ui->cmb_daylightStartInterval, ui->cmb_daylightStartDay,
        ui->cmb_daylightStartMonth, ui->lbl_dst_end, ui->cmb_daylightEndInterval,
        ui->cmb_daylightEndDay, ui->cmb_daylightEndMonth, ui->lbl_dst_aa,
        ui->cmb_daylightAutoAdjust, ui->lbl_dep_header, ui->lbl_dep_mode, ui->cmb_dependencyMode,
        ui->lbl_dep_A_time, ui->cmb_typeAconfirmTime, ui->lbl_dep_B_time, ui->cmb_typeBinhibitTime,
        ui->lbl_dep_B_time_2, ui->cmb_typeBconfirmTime, ui->lbl_inv_delay,
        ui->cmb_investigationTime };
    for (QWidget* w : panelOnly)
        w->setVisible(panelRows);

    // Bit value 2 is masked out before the test, so only type values 0 and 2 hide these rows. For
    // example, 1 & ~2 is 1 (shown), 2 & ~2 is 0 (hidden) and 3 & ~2 is 1 (shown).
    const bool apolloRows = (systemType & ~2) != 0;
    for (QWidget* w : std::initializer_list<QWidget*> { ui->lbl_ApolloOptions,
             ui->cb_apolloCoreProtocolEnabled_L1, ui->cb_apolloCoreProtocolEnabled_L2,
             ui->cb_apolloCoreProtocolEnabled_L3, ui->cb_apolloCoreProtocolEnabled_L4,
             ui->cb_devicePollingLedEnabled })
        w->setVisible(apolloRows);
    // Hidden on every call, whatever the test above gives; loadFromPanel still sets its checked
    // state.
    ui->cb_apolloSyncLoopsEnabled->hide();
}

// --- editing -------------------------------------------------------------------------------------

void Widget_Panel::write(const std::function<void(Panel&)>& change, QWidget* wig)
{
    // applyEdit returns the panel as it was before the change, or null when the change altered
    // nothing.
    std::unique_ptr<Panel> before = PanelSnapshot::applyEdit(change);
    if (!before) {
        // Nothing changed: show what the panel holds ("Company" for an emptied company name),
        // leaving an access-code entry that is being typed open.
        loadFromPanel();
        return;
    }
    // Without a receiver nobody would take the copy over.
    if (!isSignalConnected(QMetaMethod::fromSignal(&Widget_Panel::set_PanelChanges)))
        return;
    // release hands the before-copy to the receiver. When no receiver is connected, the return
    // above lets the unique_ptr free the copy instead.
    emit set_PanelChanges(before.release(), thePanel(), wig);
}

void Widget_Panel::writeChoice(
    Choice choice, QComboBox* box, const std::function<void(Panel&)>& change)
{
    // Only a choice whose index changed since the last write goes through; activating the item
    // already shown writes nothing.
    if (!pending[choice])
        return;
    write(change, box);
    // Cleared after the write, so any marking caused by the write's reload of the combo box is
    // undone as well.
    pending[choice] = false;
}

// Leaving a field with the text it was loaded with is no edit, also where the setter would store
// a default for it (a fresh panel's empty system name).
void Widget_Panel::writeText(
    QLineEdit* field, void (Panel::*setter)(const QString&), QString (Panel::*getter)() const)
{
    // The text is taken before the write, so a reload inside write cannot change what is compared.
    const QString text = field->text();
    write(
        [&](Panel& p) {
            // An equal text calls no setter, so applyEdit reports no change and the page reloads.
            // For example, an empty system name left empty stores nothing.
            if (text != (p.*getter)())
                (p.*setter)(text);
        },
        nullptr);
}

void Widget_Panel::set_name()
{
    const Panel* panel = thePanel();
    // No panel, or an address above 45, writes nothing; the field is read-only in that case
    // anyway.
    const int node = panel ? ownNode(panel->network_addr) : -1;
    if (node < 0)
        return;
    const QString text = ui->txt_name->text();
    write([&](Panel& p) { p.setPanelName(node, text); }, nullptr);
}

void Widget_Panel::set_company_name()
{
    writeText(ui->txt_company_name, &Panel::setCompany, &Panel::getCompany);
}

void Widget_Panel::set_system_name()
{
    writeText(ui->txt_sys_name, &Panel::setSystemName, &Panel::getSystemName);
}

void Widget_Panel::set_address()
{
    writeText(ui->txt_address, &Panel::setAddress, &Panel::getAddress);
}

// Only marks the choice; set_relayCardNoActivated writes it.
void Widget_Panel::set_relayCardNo(int) { markPending(RelayCards); }

void Widget_Panel::set_relayCardNoActivated(int num)
{
    writeChoice(RelayCards, ui->cmb_noRelayCards, [num](Panel& p) { p.setNumRelay(num); });
}

void Widget_Panel::set_loopNo(int) { markPending(Loops); }

void Widget_Panel::set_loopNoActivated(int num)
{
    writeChoice(Loops, ui->cmb_loopNo, [num](Panel& p) { p.setNumLoops(num); });
}

void Widget_Panel::set_resoundOnNewZone(bool check)
{
    write([check](Panel& p) { p.setShounderResoundNew(check); }, ui->chb_resoundNewZone);
}

void Widget_Panel::set_prependZoneNames(bool check)
{
    write([check](Panel& p) { p.setPrepend(check); }, ui->chb_prependZoneNames);
}

void Widget_Panel::set_lcdBrightnessSliderValue(int value)
{
    // The slider's value is stored unchanged. Each sliderValue signal makes its own write.
    write([value](Panel& p) { p.setLcdBright(value); }, nullptr);
}

void Widget_Panel::set_lcdContrastSliderValue(int value)
{
    write([value](Panel& p) { p.setLcdCont(value); }, nullptr);
}

void Widget_Panel::set_buzzerVolSliderValue(int value)
{
    write([value](Panel& p) { p.setBuzzVol(value); }, nullptr);
}

// The editors show the time of day only: an unchanged time is no edit. A changed one stores the
// editor's whole date-time, since the time word sent to the panel carries the date.
void Widget_Panel::set_dayStartTime()
{
    const QDateTime shown = ui->dateTime_dayStart->dateTime();
    write(
        [&](Panel& p) {
            // The date part comes from the editor and is stored along with the time, but only when
            // the time differs.
            if (p.getDayStart().time() != shown.time())
                p.setDayStart(shown);
        },
        nullptr);
}

void Widget_Panel::set_nightStartTime()
{
    const QDateTime shown = ui->dateTime_nightStart->dateTime();
    write(
        [&](Panel& p) {
            if (p.getNightStart().time() != shown.time())
                p.setNightStart(shown);
        },
        nullptr);
}

void Widget_Panel::set_batteryMonitoring(bool check)
{
    write([check](Panel& p) { p.setBatteryMonitor(check); }, ui->chb_batteryMonitoring);
}

void Widget_Panel::set_batteryHiImpedenceMonitoring(bool check)
{
    write([check](Panel& p) { p.setHiZ(check); }, ui->chb_batteryHiImpedanceMonitoring);
}

void Widget_Panel::set_batteryChangeDuringAlarmMonitoring(bool check)
{
    write([check](Panel& p) { p.setBattAlarm(check); }, ui->chb_batteryCharge);
}

void Widget_Panel::set_earthFaultMonitoring(bool check)
{
    write([check](Panel& p) { p.setEarthFault(check); }, ui->chb_earthFaultMonitoring);
}

void Widget_Panel::set_UPSMode(bool check)
{
    write([check](Panel& p) { p.setUps(check); }, ui->chb_upsMode);
}

void Widget_Panel::set_apollo_coreType_L1(bool check)
{
    write([check](Panel& p) { p.setApolloCore(0, check); }, ui->cb_apolloCoreProtocolEnabled_L1);
}

void Widget_Panel::set_apollo_coreType_L2(bool check)
{
    write([check](Panel& p) { p.setApolloCore(1, check); }, ui->cb_apolloCoreProtocolEnabled_L2);
}

void Widget_Panel::set_apollo_coreType_L3(bool check)
{
    write([check](Panel& p) { p.setApolloCore(2, check); }, ui->cb_apolloCoreProtocolEnabled_L3);
}

void Widget_Panel::set_apollo_coreType_L4(bool check)
{
    write([check](Panel& p) { p.setApolloCore(3, check); }, ui->cb_apolloCoreProtocolEnabled_L4);
}

void Widget_Panel::set_apollo_sync_loops(bool check)
{
    write([check](Panel& p) { p.setSyncLoops(check); }, ui->cb_apolloSyncLoopsEnabled);
}

void Widget_Panel::set_polling_led_enabled(bool check)
{
    write([check](Panel& p) { p.setPollLed(check); }, ui->cb_devicePollingLedEnabled);
}

void Widget_Panel::on_cmb_daylightStartInterval_currentIndexChanged(int)
{
    markPending(DaylightStartInterval);
}

void Widget_Panel::on_cmb_daylightStartInterval_activated(int index)
{
    writeChoice(DaylightStartInterval, ui->cmb_daylightStartInterval,
        [index](Panel& p) { p.setDlStartInt(index); });
}

void Widget_Panel::on_cmb_daylightStartDay_currentIndexChanged(int)
{
    markPending(DaylightStartDay);
}

void Widget_Panel::on_cmb_daylightStartDay_activated(int index)
{
    writeChoice(
        DaylightStartDay, ui->cmb_daylightStartDay, [index](Panel& p) { p.setDlStartDay(index); });
}

void Widget_Panel::on_cmb_daylightStartMonth_currentIndexChanged(int)
{
    markPending(DaylightStartMonth);
}

void Widget_Panel::on_cmb_daylightStartMonth_activated(int index)
{
    writeChoice(DaylightStartMonth, ui->cmb_daylightStartMonth,
        [index](Panel& p) { p.setDlStartMon(index); });
}

void Widget_Panel::on_cmb_daylightEndInterval_currentIndexChanged(int)
{
    markPending(DaylightEndInterval);
}

void Widget_Panel::on_cmb_daylightEndInterval_activated(int index)
{
    writeChoice(DaylightEndInterval, ui->cmb_daylightEndInterval,
        [index](Panel& p) { p.setDlEndInt(index); });
}

void Widget_Panel::on_cmb_daylightEndDay_currentIndexChanged(int) { markPending(DaylightEndDay); }

void Widget_Panel::on_cmb_daylightEndDay_activated(int index)
{
    writeChoice(
        DaylightEndDay, ui->cmb_daylightEndDay, [index](Panel& p) { p.setDlEndDay(index); });
}

void Widget_Panel::on_cmb_daylightEndMonth_currentIndexChanged(int)
{
    markPending(DaylightEndMonth);
}

void Widget_Panel::on_cmb_daylightEndMonth_activated(int index)
{
    writeChoice(
        DaylightEndMonth, ui->cmb_daylightEndMonth, [index](Panel& p) { p.setDlEndMon(index); });
}

void Widget_Panel::on_cmb_daylightAutoAdjust_currentIndexChanged(int)
{
    markPending(DaylightAutoAdjust);
}

void Widget_Panel::on_cmb_daylightAutoAdjust_activated(int index)
{
    writeChoice(DaylightAutoAdjust, ui->cmb_daylightAutoAdjust,
        [index](Panel& p) { p.setDlAutoAdj(index); });
}

void Widget_Panel::on_cmb_dependencyMode_currentIndexChanged(int) { markPending(DependencyMode); }

void Widget_Panel::on_cmb_dependencyMode_activated(int index)
{
    writeChoice(
        DependencyMode, ui->cmb_dependencyMode, [index](Panel& p) { p.setDependencyMode(index); });
}

void Widget_Panel::on_cmb_typeAconfirmTime_currentIndexChanged(int)
{
    markPending(TypeAConfirmTime);
}

void Widget_Panel::on_cmb_typeAconfirmTime_activated(int index)
{
    writeChoice(TypeAConfirmTime, ui->cmb_typeAconfirmTime,
        [index](Panel& p) { p.setDependencyTypeAConfTime(index); });
}

void Widget_Panel::on_cmb_typeBinhibitTime_currentIndexChanged(int)
{
    markPending(TypeBInhibitTime);
}

void Widget_Panel::on_cmb_typeBinhibitTime_activated(int index)
{
    writeChoice(TypeBInhibitTime, ui->cmb_typeBinhibitTime,
        [index](Panel& p) { p.setDependencyTypeBInhibitTime(index); });
}

void Widget_Panel::on_cmb_typeBconfirmTime_currentIndexChanged(int)
{
    markPending(TypeBConfirmTime);
}

void Widget_Panel::on_cmb_typeBconfirmTime_activated(int index)
{
    writeChoice(TypeBConfirmTime, ui->cmb_typeBconfirmTime,
        [index](Panel& p) { p.setDependencyTypeBConfTime(index); });
}

void Widget_Panel::on_cmb_investigationTime_currentIndexChanged(int)
{
    markPending(InvestigationTime);
}

void Widget_Panel::on_cmb_investigationTime_activated(int index)
{
    writeChoice(InvestigationTime, ui->cmb_investigationTime,
        [index](Panel& p) { p.setDependencyInvestDelay(index); });
}

// --- access codes --------------------------------------------------------------------------------

std::array<Widget_Panel::CodeEntry, 3> Widget_Panel::codeEntries() const
{
    // Indexes 0, 1 and 2 hold levels 2, 3 and 4, so callers index with level - 2 and the level
    // must be 2, 3 or 4. The order also fixes which Set button, field, Save button and setter
    // belong together.
    return { {
        { ui->pb_set_code_2, ui->code_edit_2, ui->pb_store_code_2, &Panel::setAccessLvl2 },
        { ui->pb_set_code_3, ui->code_edit_3, ui->pb_store_code_3, &Panel::setAccessLvl3 },
        { ui->pb_set_code_4, ui->code_edit_4, ui->pb_store_code_4, &Panel::setAccessLvl4 },
    } };
}

void Widget_Panel::reset_code_edit()
{
    for (const CodeEntry& entry : codeEntries()) {
        // Each entry goes back to its closed state: Save hidden, field emptied and hidden, and the
        // button reading "Set" and enabled again.
        entry.save->hide();
        entry.field->clear();
        entry.field->hide();
        entry.set->setText(QStringLiteral("Set"));
        entry.set->setEnabled(true);
    }
}

void Widget_Panel::openCodeEntry(int level)
{
    const auto entries = codeEntries();
    const CodeEntry& entry = entries[level - 2];
    // An open entry has a visible field and its button reads "Cancel", so a second click closes
    // every entry.
    if (entry.field->isVisible()) { // "Cancel"
        reset_code_edit();
        return;
    }
    // The field is emptied before it is shown, so no earlier digits reappear.
    entry.field->clear();
    entry.field->show();
    entry.field->setFocus(Qt::OtherFocusReason);
    entry.set->setText(QStringLiteral("Cancel"));
    // The other levels' Set buttons are disabled, so only one code entry is open at a time until
    // reset_code_edit.
    for (const CodeEntry& other : entries) {
        if (other.field != entry.field)
            other.set->setEnabled(false);
    }
}

// Exactly four ASCII digits are a code. The field's mask also takes other scripts' digits
// (Arabic-Indic, Devanagari, ...), which the panel's keypad cannot enter and which are no number
// here: they never offer Save and store nothing.
bool Widget_Panel::isCode(const QString& text)
{
    // Built once, on first use. For example, "0123" matches, while "123", "12345" and "12a4" do
    // not.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(text).hasMatch();
}

void Widget_Panel::storeCode(int level)
{
    // Copied, not referenced: codeEntries returns a temporary array that is gone after this line.
    const CodeEntry entry = codeEntries()[level - 2];
    const QString text = entry.field->text();
    if (isCode(text)) {
        // Base 10, so leading zeros fall away in the number: "0123" is stored as 123.
        const int code = text.toInt(nullptr, 10);
        write([&](Panel& p) { (p.*entry.store)(code); }, nullptr);
    }
    // Closes the entry whether or not a code was stored.
    reset_code_edit();
}

bool Widget_Panel::edit_accesscode_2(bool)
{
    openCodeEntry(2);
    return true;
}

bool Widget_Panel::edit_accesscode_3(bool)
{
    openCodeEntry(3);
    return true;
}

bool Widget_Panel::edit_accesscode_4(bool)
{
    openCodeEntry(4);
    return true;
}

bool Widget_Panel::validate_code_2(QString temp)
{
    ui->pb_store_code_2->setVisible(isCode(temp));
    return true;
}

bool Widget_Panel::validate_code_3(QString temp)
{
    ui->pb_store_code_3->setVisible(isCode(temp));
    return true;
}

bool Widget_Panel::validate_code_4(QString temp)
{
    ui->pb_store_code_4->setVisible(isCode(temp));
    return true;
}

bool Widget_Panel::store_accesscode_2(bool)
{
    storeCode(2);
    return true;
}

bool Widget_Panel::store_accesscode_3(bool)
{
    storeCode(3);
    return true;
}

bool Widget_Panel::store_accesscode_4(bool)
{
    storeCode(4);
    return true;
}

// --- logo ----------------------------------------------------------------------------------------

void Widget_Panel::open_file_logo()
{
    // Without the dialog helper no file can be chosen, so only a warning is logged.
    if (!m_dialogs) {
        qCWarning(lcSettings) << "no dialogs to choose a logo picture with";
        return;
    }
    QString folder;
    // Only the first dialog of the run starts in the last Pictures location, or in the current
    // folder when there is none. Later calls pass an empty folder.
    if (firstPictureDialog) {
        firstPictureDialog = false;
        const QStringList pictures
            = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
        folder = pictures.isEmpty() ? QDir::currentPath() : pictures.last();
    }
    const QStringList mimeTypes = logoMimeTypes();
    // A failed load shows its message and opens the dialog again. The loop ends on a cancelled
    // dialog (empty name) or on a successful load.
    for (;;) {
        const QString fileName = m_dialogs->pictureFileName(
            this, tr("Open File"), folder, mimeTypes, QStringLiteral("image/jpeg"));
        if (fileName.isEmpty() || loadFile(fileName))
            return;
    }
}

QStringList Widget_Panel::logoMimeTypes()
{
    QStringList mimeTypes;
    // Only types whose reader can report the size before decoding are offered, because loadFile
    // checks the size first.
    for (const QByteArray& mimeType : QImageReader::supportedMimeTypes()) {
        // A reader of the type's format on an empty buffer: the handler answers for its format.
        for (const QByteArray& format : QImageReader::imageFormatsForMimeType(mimeType)) {
            // An empty, open buffer lets a reader for the format be made without a file;
            // supportsOption asks the format's handler.
            QBuffer empty;
            empty.open(QIODevice::ReadOnly);
            QImageReader reader(&empty, format);
            if (reader.supportsOption(QImageIOHandler::Size)) {
                mimeTypes << QString::fromLatin1(mimeType);
                // One format with the option is enough for the type.
                break;
            }
        }
    }
    // Several formats can yield the same type, so duplicates are dropped and the list is sorted
    // for a stable filter order.
    mimeTypes.removeDuplicates();
    mimeTypes.sort(Qt::CaseSensitive);
    return mimeTypes;
}

bool Widget_Panel::loadFile(QString fileName)
{
    // The panel is fetched first, but a missing panel only stops the load after the picture
    // checks.
    Panel* panel = thePanel();
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    // The size first: a picture that claims more pixels than a logo could ever need is refused
    // before anything is decoded.
    // canRead() is asked once: some formats (ICO, CUR) answer no when asked again after size().
    QString reason;
    const bool readable = reader.canRead();
    const QSize size = readable ? reader.size() : QSize();
    // The first failing check gives the reason. For example, 20000 x 10 fails the side test, and
    // 10000 x 10000 (100,000,000 pixels) fails the total.
    if (!readable)
        reason = reader.errorString();
    else if (!size.isValid())
        reason = tr("The picture's size cannot be read");
    else if (size.width() > largestPictureSide || size.height() > largestPictureSide
        || qint64(size.width()) * size.height() > largestPicture)
        reason
            = tr("The picture is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height());
    QImage picture;
    if (reason.isEmpty()) {
        // Decoding happens only once every size check has passed.
        picture = reader.read();
        if (picture.isNull())
            reason = reader.errorString();
    }
    if (!reason.isEmpty() || !panel) {
        auto* box
            = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                tr("Cannot load %1: %2").arg(QDir::toNativeSeparators(fileName), reason),
                QMessageBox::Ok, this);
        // The box is shown only through the dialog helper and is deleted here whether or not it
        // was shown.
        if (m_dialogs)
            m_dialogs->execMessageBox(box);
        delete box;
        return false;
    }
    // The panel stops using the default logo before the new picture is converted into it.
    panel->default_logo = 0;
    setImage(picture);
    qCDebug(lcSettings).noquote() << QStringLiteral("Opened \"%1\", %2x%3, Depth: %4")
                                         .arg(QDir::toNativeSeparators(fileName))
                                         .arg(pageImage.width())
                                         .arg(pageImage.height())
                                         .arg(pageImage.depth());
    // Reloads the whole page, which unticks the default-logo box and closes any code entry.
    update_views();
    // A logo change does not go through write, so it makes no undo step and is announced with this
    // signal instead.
    emit panelChangedOutsideUndo();
    return true;
}

void Widget_Panel::setImage(QImage newImage)
{
    // updateImage then replaces pageImage with the logo the panel now stores.
    if (Panel* panel = thePanel())
        pageImage = panel->convertLogo(newImage);
    updateImage();
}

void Widget_Panel::updateImage()
{
    if (const Panel* panel = thePanel())
        pageImage = panel->getLogo();
    showLogoPreview();
}

// A new scene for each rebuild; the old one is freed, so refreshes never pile scenes up.
void Widget_Panel::showLogoPreview()
{
    const Panel* panel = thePanel();
    const QImage logo = panel ? panel->getLogo() : QImage();
    // The old scene is kept until the view has the new one, then deleted last, so the view never
    // holds a freed scene.
    QGraphicsScene* old = previewScene.data();
    previewScene = new QGraphicsScene;
    if (!logo.isNull()) {
        // What the panel lights: each logo pixel a block of lit or dark, none in between.
        QGraphicsPixmapItem* item = previewScene->addPixmap(QPixmap::fromImage(logo).scaled(
            previewSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        item->setTransformationMode(Qt::FastTransformation);
    }
    QGraphicsView* view = ui->graphicsView_panel;
    // Smooth pixmap drawing is turned off as well, so fitInView's scaling keeps the blocks sharp.
    view->setRenderHint(QPainter::SmoothPixmapTransform, false);
    view->setScene(previewScene);
    // The view fits its own rectangle, expanding to keep the aspect ratio, so the scene's drawing
    // scale is fixed by the view's size.
    view->fitInView(QRectF(0, 0, view->width(), view->height()), Qt::KeepAspectRatioByExpanding);
    view->setFrameStyle(0);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    delete old;
}

void Widget_Panel::default_file_logo()
{
    Panel* panel = thePanel();
    if (!panel)
        return;
    // Computed before the logo is cleared. For example, no logo and a flag already at 1 gives
    // false, and no signal is sent.
    const bool changed = !panel->getLogo().isNull() || panel->default_logo != 1;
    // The empty image clears the panel's logo; the converted result is not kept here.
    panel->convertLogo(QImage());
    panel->default_logo = 1;
    updateImage();
    update_views();
    if (changed)
        emit panelChangedOutsideUndo();
}

void Widget_Panel::cb_use_default_logo_clicked()
{
    Panel* panel = thePanel();
    if (!panel)
        return;
    // The check box's state as 0 or 1. An equal flag returns without a signal, so a click that
    // changes nothing is no change.
    const quint8 flag = ui->cb_use_default_logo->isChecked() ? 1 : 0;
    if (panel->default_logo == flag)
        return;
    panel->default_logo = flag;
    emit panelChangedOutsideUndo();
}
