// The panel record: the options of the one control panel a configuration describes (texts, node
// names, relays and loops, day and night times, daylight saving, monitoring, access codes, display,
// dependency timers, Apollo options, network place and logo), and the byte lists that carry them
// to the panel.
//
// The live panel is created on the GUI thread and has no lock: the pages and commands change it
// there, the project-file reader and the link worker write into it from their own threads. The
// signals reach the main window through automatic connections.
#pragma once

#include "model/dimensions.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>

#include <array>

// The access codes a new panel starts with, one per user level. Each is four decimal digits.
struct AccessCodeDefaults {
    int level2;
    int level3;
    int level4;
};
inline constexpr AccessCodeDefaults defaultAccessCodes { 2222, 3333, 4444 };

// One panel's options. Setters with a bound drop a value outside it silently; setters without a
// bound store the value as given (flags as 0 or 1). No setter emits a signal: whoever changes
// the panel as a whole calls emitUpdatePanelWidgets() when done.
class Panel : public QObject
{
    Q_OBJECT
public:
    static constexpr int nodeCount = Dimensions::NetworkNodeCount;
    static constexpr int logoWidth = 128; // pixels
    static constexpr int logoHeight = 32; // pixels
    static constexpr int logoBitmapSize = 512; // bytes, 16 per pixel row
    static constexpr int logoBlockCount = 7; // six blocks of 80 bytes and one of 32
    static constexpr int nameRecordSize = 32; // bytes of a name sent to the panel
    static constexpr int maxAccessCode = 9999;
    static constexpr QRgb logoLit = 0xFFFFFFFF; // opaque white
    static constexpr QRgb logoBackground = 0xFF4C7CFF;

    Panel();
    ~Panel() override;

    void setDefaults();
    // Makes this panel equal to other, except for the logo picture, the logo bitmap and the
    // use-default-logo flag. Bounded fields go through their setters; company, system name and
    // address are copied as they are (an empty system name stays empty). Emits nothing.
    void copyFrom(const Panel& other);
    void copyFrom(const Panel* other); // null changes nothing
    // Whether other holds the same value in every field that copyFrom copies: the one test of
    // whether an edit of the panel changed anything. Compares the fields themselves; no byte
    // list is built.
    bool sameOptions(const Panel& other) const;
    // The logo as a project file keeps it: the picture, by its size and pixels whatever their
    // format, and the choice of the panel's built-in logo. The bitmap, a read's receive buffer,
    // does not count.
    bool sameLogo(const Panel& other) const;
    // The picture, the bitmap and the default-logo choice; copyFrom leaves all three alone.
    void copyLogoFrom(const Panel& other);
    // The options an edit of the panel pages undoes, from source: everything copyFrom copies
    // except what the panel reports of itself (type, identity words), the clock setting and the
    // settings that take effect at once and mark the project unsaved instead of being undo
    // steps (the panels online, the Apollo tone and volume). The logo is never copied.
    void copyUndoableOptionsFrom(const Panel& source);
    // Of the settings kept outside the undo history (the logo picture, the default-logo choice,
    // the panels online, the Apollo tone, the Apollo volume), each one that differs between from
    // and to, and that this panel still holds as from does, is set as to holds it: one set since
    // stays. The picture brings its bitmap along.
    void followSettingsOutsideUndo(const Panel& from, const Panel& to);

    // Identity and texts
    void setType(int value);
    int getType() const;
    void setCompany(const QString& text); // empty stores "Company"
    QString getCompany() const;
    void setSystemName(const QString& text); // empty stores "System"
    QString getSystemName() const;
    void setAddress(const QString& text);
    QString getAddress() const;

    // Panel options
    void setNumRelay(int value);
    int getNumRelay() const;
    void setResoundAlarms(int value);
    int getResoundAlarms() const;
    void setShounderResoundNew(bool value);
    bool getShounderResoundNew() const;
    void setPrepend(bool value);
    bool getPrepend() const;
    void setDayStart(const QDateTime& value);
    QDateTime getDayStart() const;
    void setNightStart(const QDateTime& value);
    QDateTime getNightStart() const;
    void setDlStartInt(int value);
    int getDlStartInt() const;
    void setDlStartDay(int value);
    int getDlStartDay() const;
    void setDlStartMon(int value);
    int getDlStartMon() const;
    void setDlEndInt(int value);
    int getDlEndInt() const;
    void setDlEndDay(int value);
    int getDlEndDay() const;
    void setDlEndMon(int value);
    int getDlEndMon() const;
    void setDlAutoAdj(int value);
    int getDlAutoAdj() const;
    void setClock(int value);
    int getClock() const;
    void setNumLoops(int value);
    int getNumLoops() const;
    void setDisplayInputs(int value);
    int getDisplayInputs() const;
    void setBatteryMonitor(bool value);
    bool getBatteryMonitor() const;
    void setHiZ(bool value);
    bool getHiZ() const;
    void setBattAlarm(bool value);
    bool getBattAlarm() const;
    void setHiZFault(bool value);
    bool getHiZFault() const;
    void setChargeAlarm(bool value);
    bool getChargeAlarm() const;
    void setEarthFault(bool value);
    bool getEarthFault() const;
    void setAlarmRelay(bool value);
    bool getAlarmRelay() const;
    void setFaultRelay(bool value);
    bool getFaultRelay() const;
    void setUps(bool value);
    bool getUps() const;
    void setAccessLvl2(int value);
    int getAccessLvl2() const;
    void setAccessLvl3(int value);
    int getAccessLvl3() const;
    void setAccessLvl4(int value);
    int getAccessLvl4() const;
    void setLcdBright(int value);
    int getLcdBright() const;
    void setLcdCont(int value);
    int getLcdCont() const;
    void setBuzzVol(int value);
    int getBuzzVol() const;
    void setPollLed(bool value);
    bool getPollLed() const;
    void setCcIp(int value);
    int getCcIp() const;
    void setPulseIp(int value);
    int getPulseIp() const;
    void setDelayedSounders(bool value);
    bool getDelayedSounders() const;
    void setDelayedFare(bool value);
    bool getDelayedFare() const;
    void setDependencyConfTime(int value);
    int getDependencyConfTime() const;
    void setDependencyResetTime(int value);
    int getDependencyResetTime() const;
    void setDependencyMode(int value);
    int getDependencyMode() const;
    void setDependencyTypeAConfTime(int value);
    int getDependencyTypeAConfTime() const;
    void setDependencyTypeBInhibitTime(int value);
    int getDependencyTypeBInhibitTime() const;
    void setDependencyTypeBConfTime(int value);
    int getDependencyTypeBConfTime() const;
    void setDependencyInvestDelay(int value);
    int getDependencyInvestDelay() const;
    void setApolloCore(int core, bool value); // core 0..3 for loops 1..4
    bool getApolloCore(int core) const;
    void setSyncLoops(bool value);
    bool getSyncLoops() const;
    void setApolloTone(int value); // tone pair 1..15
    int getApolloTone() const;
    void setApolloVol(int value); // 1..7
    int getApolloVol() const;

    // Node names and identity
    void setPanelName(int node, const QString& text); // node 0..15, empty text kept as empty
    QString getPanelName(int node) const;
    QString getOwnPanelName() const;
    void setUid(int i, quint32 value); // i 0..2
    quint32 getUid(int i) const;

    // The seven network flags packed into one word: bit 0 local events, 1 local controls,
    // 2 zones local, 3 local general disablements, 4 local mute, 5 local class change and pulse,
    // 6 set when the network is not fault tolerant.
    void setNetworkOptions(quint16 word);
    quint16 getNetworkOptions() const;

    // Logo
    void setLogo(const QImage& image);
    QImage getLogo() const;
    // Two-colour version of a picture, same size: dark pixels lit, light ones background.
    // A picture with transparency is laid onto white first.
    static QImage scaledLogo(const QImage& image);
    // scaledLogo() scaled to 128 x 32 and snapped to the two colours (only pixels that stayed
    // white are lit); stored as the logo and returned. Null gives null.
    QImage convertLogo(const QImage& image);
    // Byte n (0..511) of the logo bitmap taken from the logo picture; 0 outside that range.
    quint8 logoByte(int n) const;
    // Rebuilds the logo picture from logoBitmap.
    void setLogoFromBitmap();

    // Byte lists for the panel
    QByteArray optionBytes() const; // 33 bytes, 35 on Apollo
    QByteArray networkBytes() const; // 5 bytes
    QByteArray dstBytes() const; // 7 bytes
    static QByteArray nameRecordBytes(const QString& text); // 32 bytes
    QByteArray nodeNameBytes(int node) const;
    QByteArray companyBytes() const;
    QByteArray logoBytes(int block) const; // blocks 0..5: 80 bytes, 6: 32, others empty
    // A date-time as the panel's 32-bit time word.
    static quint32 timeWord(const QDateTime& time);

    void emitUpdatePanelWidgets();
    void emitUpdatePanelZoneWidgets(bool warning);

    // Network: written directly by the network page, the project-file reader, the link and the
    // new-panel wizard.
    quint8 network_addr = 30; // 30 + node: 30..37 panels 1..8, 38..45 repeaters 1..8
    quint8 local_controls = 0;
    quint8 local_events = 0;
    quint8 local_cc_pulse = 0;
    quint8 zones_local = 0;
    quint8 fault_tolerant = 1;
    quint8 local_general_disablements = 0;
    quint8 local_mute = 0;
    quint16 network_onlin = 0; // bit n: node n online

    // The logo as 128 x 32 one-bit pixels, 16 bytes per row from the top, most significant bit
    // leftmost, a set bit lit. Filled block by block when the logo is read from the panel.
    std::array<quint8, logoBitmapSize> logoBitmap {};
    quint8 default_logo = 1; // the panel shows its built-in logo instead of the picture

signals:
    void update_panel_widgets();
    void update_panel_zone_widgets(bool warning);

private:
    int type = Dimensions::FullPanelType;
    QString company;
    QString system_name;
    QString address;

    int num_relay = 0;
    int resound_alarms = 0;
    quint8 shounder_resound_new = 1;
    quint8 prepend = 0;
    QDateTime day_start;
    QDateTime night_start;
    int dl_start_int = 4;
    int dl_start_day = 6;
    int dl_start_mon = 2;
    int dl_end_int = 4;
    int dl_end_day = 6;
    int dl_end_mon = 9;
    int dl_auto_adj = 0;
    int clock = -1;
    int num_loops = 0;
    int display_inputs = 0;
    quint8 battery_monitor = 1;
    quint8 hi_z = 1;
    quint8 batt_alarm = 0;
    quint8 hi_Z_fault = 0;
    quint8 charge_alarm = 0;
    quint8 earth_fault = 1;
    quint8 alarm_relay = 1;
    quint8 fault_relay = 1;
    quint8 UPS = 0;
    int access_lvl_2 = defaultAccessCodes.level2;
    int access_lvl_3 = defaultAccessCodes.level3;
    int access_lvl_4 = defaultAccessCodes.level4;
    int LCD_bright = 1;
    int LCD_cont = 5;
    int buzz_vol = 5;
    quint8 poll_led = 1;
    int CC_ip = 0;
    int PULSE_ip = 0;
    quint8 delayed_sounders = 0;
    quint8 delayed_fare = 0;
    int dependency_conf_time = 1;
    int dependency_reset_time = 5;
    int dependency_mode = 0;
    int dependency_TYPEA_conf_time = 8; // step k: 1 min + 30 s x k
    int dependency_TYPEB_inhibit_time = 1; // step k: 30 s x (k + 1)
    int dependency_TYPEB_conf_time = 10; // step k: 5 min + 30 s x k
    int dependency_invest_delay = 9; // step k: 30 s x (k + 1)
    std::array<quint8, Dimensions::LoopCount> apollo_core {}; // loops 1..4
    quint8 sync_loops = 0;
    int apollo_tone = 1;
    int apollo_vol = 7;

    QImage custom_image;
    std::array<quint32, 3> UID {};
    std::array<QString, nodeCount> panelNames;
};
