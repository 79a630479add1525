// The panel options page: names, relay cards and loops, resound and zone-name options, the three
// access-level codes, display and buzzer, day and night start, monitoring, the daylight-saving
// rule, dependency timers, Apollo loop options and the logo. Created once by the main window's
// form; GUI thread only.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class Panel;
class PageDialogs;
class QComboBox;
class QGraphicsScene;
class QLineEdit;
class QPushButton;

namespace Ui {
class Widget_Panel;
}

// Holds no option values of its own: update_views reads the live panel, every edit goes into it
// through its setters and is handed on through set_PanelChanges with a copy from before it, for
// the undo stack. An edit that leaves the panel as it was reports nothing and reloads the page. A
// combo box writes only when the engineer chose an item after its index changed (pending). The
// access codes are write-only: no stored code is ever shown. The logo, its reset and the
// default-logo choice take effect at once, outside undo, and are announced by
// panelChangedOutsideUndo.
class Widget_Panel : public QWidget
{
    Q_OBJECT

public:
    explicit Widget_Panel(QWidget* parent = nullptr);
    ~Widget_Panel() override;

    // Where the logo's file dialog and message box go; not owned. Without dialogs the logo
    // cannot be opened.
    void setDialogs(PageDialogs* dialogs) { m_dialogs = dialogs; }

    // The node whose name the name field shows and writes: the panel's own, 0..15; -1 for a
    // network address above 45 (the field is then empty and read-only).
    static int ownNode(int networkAddress);

    // The picture types the logo dialog offers, sorted: each that Qt's reader lists and whose
    // reader tells a picture's size before decoding it, which loadFile asks first (ICNS, where
    // the image-format plug-ins are installed, does not, and could never be loaded).
    static QStringList logoMimeTypes();

    // A name, company, system name or address typed and not yet ended (with Return or by
    // leaving the field) is written as Return would write it. The access codes are not: a code
    // is stored only by its Save button.
    void finishEditInProgress();

signals:
    // oldPanel: a heap copy from before the edit, owned by the receiver from the emission on;
    // newPanel: the live panel; wig: the widget given the focus on undo and redo, or null.
    void set_PanelChanges(Panel* oldPanel, Panel* newPanel, QWidget* wig);
    // The logo or the default-logo choice changed; no undo entry records it.
    void panelChangedOutsideUndo();

public slots:
    void update_views();

    void set_name();
    void set_company_name();
    void set_system_name();
    void set_address();
    void set_relayCardNo(int num);
    void set_relayCardNoActivated(int num);
    void set_loopNo(int num);
    void set_loopNoActivated(int num);
    void set_resoundOnNewZone(bool check);
    void set_prependZoneNames(bool check);
    void set_lcdBrightnessSliderValue(int value);
    void set_lcdContrastSliderValue(int value);
    void set_buzzerVolSliderValue(int value);
    void set_dayStartTime();
    void set_nightStartTime();
    void set_batteryMonitoring(bool check);
    void set_batteryHiImpedenceMonitoring(bool check);
    void set_batteryChangeDuringAlarmMonitoring(bool check);
    void set_earthFaultMonitoring(bool check);
    void set_UPSMode(bool check);
    void set_apollo_coreType_L1(bool check);
    void set_apollo_coreType_L2(bool check);
    void set_apollo_coreType_L3(bool check);
    void set_apollo_coreType_L4(bool check);
    void set_apollo_sync_loops(bool check);
    void set_polling_led_enabled(bool check);

    // Connected by name when the form is set up.
    void on_cmb_daylightStartInterval_currentIndexChanged(int index);
    void on_cmb_daylightStartInterval_activated(int index);
    void on_cmb_daylightStartDay_currentIndexChanged(int index);
    void on_cmb_daylightStartDay_activated(int index);
    void on_cmb_daylightStartMonth_currentIndexChanged(int index);
    void on_cmb_daylightStartMonth_activated(int index);
    void on_cmb_daylightEndInterval_currentIndexChanged(int index);
    void on_cmb_daylightEndInterval_activated(int index);
    void on_cmb_daylightEndDay_currentIndexChanged(int index);
    void on_cmb_daylightEndDay_activated(int index);
    void on_cmb_daylightEndMonth_currentIndexChanged(int index);
    void on_cmb_daylightEndMonth_activated(int index);
    void on_cmb_daylightAutoAdjust_currentIndexChanged(int index);
    void on_cmb_daylightAutoAdjust_activated(int index);
    void on_cmb_dependencyMode_currentIndexChanged(int index);
    void on_cmb_dependencyMode_activated(int index);
    void on_cmb_typeAconfirmTime_currentIndexChanged(int index);
    void on_cmb_typeAconfirmTime_activated(int index);
    void on_cmb_typeBinhibitTime_currentIndexChanged(int index);
    void on_cmb_typeBinhibitTime_activated(int index);
    void on_cmb_typeBconfirmTime_currentIndexChanged(int index);
    void on_cmb_typeBconfirmTime_activated(int index);
    void on_cmb_investigationTime_currentIndexChanged(int index);
    void on_cmb_investigationTime_activated(int index);
    // Access codes, levels 2 to 4.
    bool edit_accesscode_2(bool checked);
    bool edit_accesscode_3(bool checked);
    bool edit_accesscode_4(bool checked);
    bool validate_code_2(QString temp);
    bool validate_code_3(QString temp);
    bool validate_code_4(QString temp);
    bool store_accesscode_2(bool checked);
    bool store_accesscode_3(bool checked);
    bool store_accesscode_4(bool checked);
    void reset_code_edit();

    // Logo.
    void open_file_logo();
    void default_file_logo();
    void cb_use_default_logo_clicked();
    bool loadFile(QString fileName);
    void setImage(QImage newImage);
    void updateImage();

private:
    // The combo boxes that write on activation while pending, in the order of their flags.
    enum Choice {
        RelayCards,
        Loops,
        DaylightStartInterval,
        DaylightStartDay,
        DaylightStartMonth,
        DaylightEndInterval,
        DaylightEndDay,
        DaylightEndMonth,
        DaylightAutoAdjust,
        DependencyMode,
        TypeAConfirmTime,
        TypeBInhibitTime,
        TypeBConfirmTime,
        InvestigationTime,
        choiceCount
    };
    // One access-code entry: Set (Cancel while open), the field and Save.
    struct CodeEntry {
        QPushButton* set;
        QLineEdit* field;
        QPushButton* save;
        void (Panel::*store)(int);
    };

    void markPending(Choice choice) { pending[choice] = true; }
    // The engineer chose an item: written when the box is pending, then no longer pending.
    void writeChoice(Choice choice, QComboBox* box, const std::function<void(Panel&)>& change);
    // The undoable write of every editing slot.
    void write(const std::function<void(Panel&)>& change, QWidget* wig);
    void writeText(
        QLineEdit* field, void (Panel::*setter)(const QString&), QString (Panel::*getter)() const);
    void loadFromPanel(); // update_views without closing the access-code entries
    void showRows(int systemType);
    void showLogoPreview();
    std::array<CodeEntry, 3> codeEntries() const; // levels 2, 3, 4
    void openCodeEntry(int level);
    static bool isCode(const QString& text); // four ASCII digits
    void storeCode(int level);

    Ui::Widget_Panel* ui;
    PageDialogs* m_dialogs = nullptr;
    std::array<bool, choiceCount> pending {};
    QImage pageImage; // the converted logo as last set or shown
    QPointer<QGraphicsScene> previewScene; // owned; replaced by each rebuild of the preview
};
