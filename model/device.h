// The record of one loop address, and the look-ups in the current device catalogue that fill it.
// The 960 live records belong to the configuration store (model/configurationstore.h); heap
// copies live in editing commands and view clipboards. No lock: the GUI thread, the project-file
// threads and the link worker read and write the live records directly. Bounds that depend on
// the system type are read from SystemType at each call.
#pragma once

#include "model/dimensions.h"

#include <QBitArray>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <atomic>
#include <vector>

struct Bounds; // model/bounds.h

// One loop address: the device fitted there (if any), its codes and catalogue data, its zone and
// input/output groups, its name and settings. An address without a device keeps its record,
// marked empty, with its settings. The record keeps the device counts of the zones and groups in
// step with its own zone and group bits: setZone, releaseZone, setInputGroups, setOutputGroups,
// assignKeepName, assign and clear move them; copyValues and setTypeCode never do.
// What a device's record is known to be at its address besides its codes, for the catalogue
// look-up: a device's first address and its further addresses share their codes (an RL-316 and
// its RL-316/2 are both 116/0/1). ByAddress: the address decides, as for codes alone (a panel
// reply): one covered by a multi-address device below it is a further address. FirstAddress: a
// device's first address wherever it stands, as a project file that saved its category says.
enum class AddressRole { ByAddress, FirstAddress };

class Device
{
public:
    static constexpr int GroupBits = Dimensions::GroupCount;
    static constexpr int OptionBits = 30;

    // loop and address are stored as given, except that -1 becomes 0 (the form heap copies use).
    Device(int loop, int address);
    // Takes other's loop and address, then copyValues(other); counts nothing.
    Device(const Device& other);
    Device& operator=(const Device&) = delete; // use copyValues, assign or assignKeepName
    ~Device();

    // Live Device objects in the process (tests measure what commands and clipboards hold).
    static int instanceCount();

    // Snapshot: every field but loop and address, the linked catalogue id included (a record
    // read from a project file is put in place whole, and undo gives a deleted device its link
    // back); no zone or group count moves.
    void copyValues(const Device& other);
    // Takes other's device and settings (not loop, address, name), releasing this record's zone
    // and counting the new one, and moving the group counts bit by bit. The linked catalogue id
    // comes along with the extra count: together they tell which addresses the device spans.
    void assignKeepName(const Device& other);
    // Whether other holds the same record: every field but loop and address.
    bool sameRecord(const Device& other) const;
    // Undo and redo: assignKeepName, and the name, the stored zone (as it is, also for an empty
    // record or a zone out of range, counted as setZone counts) and the linked catalogue id.
    void assign(const Device& other);
    // Back to no device: zone released, codes 0, catalogue data cleared, group bits cleared
    // (counts go down). Name, stored zone and settings stay.
    void clear();

    // Type codes: type 0..254 (0 no device), sub 0..63 (0 under Apollo when ser <= 1), var and
    // ser any. Refreshes the catalogue data and the empty flag; moves no count.
    void setTypeCode(
        int type, int sub, int var, int ser, AddressRole role = AddressRole::ByAddress);
    int getType() const { return type; }
    int getSub() const { return sub; }
    int getVar() const { return var; }
    int getSer() const { return ser; }
    void setSub(int value); // 0..63
    void setVar(int value);
    bool isEmpty() const { return empty; }
    // Group role of the type (deviceClass): which of the two group sets a device of it takes.
    enum GroupRole : int {
        NoGroupRole = 0,
        InputRole = 1, // input groups only
        OutputRole = 2, // output groups only
        InputAndOutputRole = 3,
    };
    int deviceClass() const; // a GroupRole
    bool takesInputGroups() const; // InputRole or InputAndOutputRole
    bool takesOutputGroups() const; // OutputRole or InputAndOutputRole
    // The type can carry a base and base is not 0.
    bool hasBase() const;

    // Plain fields. Values out of range are ignored (unsigned tests); setTone stores 0 instead.
    void setLoop(int value); // 0..3
    void setAddress(int value); // 0..239
    void setPart(const QString& value);
    void setDescription(const QString& value);
    void setCategory(int value); // > 0
    void setAppCode(int value);
    // The ranges of the day and night sensitivities (0..3, Apollo 0..5) and of the volume (0..3,
    // Apollo 1..7) under a system type; the setters take those of the current one.
    static Bounds sensitivityBounds(int systemType);
    static Bounds volumeBounds(int systemType);
    void setDay(int value); // 0..3, Apollo 0..5
    void setNight(int value); // 0..3, Apollo 0..5
    void setMode(int value); // 0..2
    void setBase(int value); // 0..2
    void setSounderBase(int value); // 0..2
    void setVolume(int value); // 0..3, Apollo 1..7
    void setBeacon(int value); // 0..1
    void setTone(int value); // 1..31, anything else 0
    void setEvac(int value); // the ten responses: 0..2
    void setAlert(int value);
    void setClass(int value);
    void setFault(int value);
    void setAlarm(int value);
    void setDelays(int value);
    void setMuster(int value);
    void setStage(int value);
    void setGroup(int value);
    void setZonal(int value);
    void setProfile(int value); // sounder profile 0..15
    void setEnable(bool value);
    void setDepend(bool value);

    int getLoop() const { return loop; }
    int getAddress() const { return address; }
    QString getPart() const { return part; }
    QString getDescription() const { return desc; }
    int getCategory() const { return cat; }
    int getAppCode() const { return appcode; }
    int getDay() const { return day; }
    int getNight() const { return night; }
    int getMode() const { return mode; }
    int getBase() const { return base; }
    int getSounderBase() const { return sndr_base; }
    int getVolume() const { return volume; }
    int getBeacon() const { return beacon; }
    int getTone() const { return tone; }
    int getEvac() const { return evac; }
    int getAlert() const { return alert; }
    int getClass() const { return classChange; }
    int getFault() const { return fault; }
    int getAlarm() const { return alarm; }
    int getDelays() const { return delays; }
    int getMuster() const { return muster; }
    int getStage() const { return stage; }
    int getGroup() const { return group; }
    int getZonal() const { return zonal; }
    int getProfile() const { return profile; }
    bool getEnable() const { return enable; }
    bool getDepend() const { return depend; }
    int getExtraAddressCount() const { return extra; } // further addresses after its own
    int getLinkedCatalogueId() const { return linked; } // < 1: none

    // Names.
    void setDefaultName(); // "LOOP l DEVICE a", one-based
    void setName(const QString& value); // empty: the default name
    void setNameIfConfigured(const QString& value); // nothing for an empty address
    QString getName() const { return name; }
    QString defaultName() const;

    // Zone: counted in zone z when configured and the stored zone is z in 0..35.
    void setZone(int value); // stored as given; counted when configured and in range
    void releaseZone(); // uncounts the stored zone when it lies in 0..35
    void releaseZoneIfPresent(); // the same, only for a configured device
    int getZone() const; // 0 for an empty address or a stored zone out of range
    int getStoredZone() const { return zone; } // as stored, as the panel receives it

    // Groups: bit g set means the device is an input (output) of group g; 64 bits.
    void setInputGroups(const QBitArray& bits); // moves the input counts bit by bit
    void setOutputGroups(const QBitArray& bits); // moves the output counts bit by bit
    QBitArray getInputGroups() const { return grp_in; }
    QBitArray getOutputGroups() const { return grp_out; }
    bool isInInputGroup(int g) const; // false outside 0..63
    bool isInOutputGroup(int g) const;
    int countInputGroups() const;
    int countOutputGroups() const;
    int countGroups() const;

    // Option bits. The three fire options are linked: commonFire on clears zonal and group
    // fire; zonalFire or groupFire on clears commonFire; off clears only its own bit.
    void setCommonFire(bool on);
    void setZonalFire(bool on);
    void setGroupFire(bool on);
    void setSilenceable(bool on);
    void setMusterTone(bool on);
    void setLatching(bool on);
    void setScFire(bool on);
    void setIntrinsSafe(bool on);
    void setSilentMode(bool on);
    void setPriorityMode(bool on);
    void setDetectorRemoval(bool on);
    void setSounderDelay(bool on);
    void setNoNc(bool on);
    void setFareAlarm(bool on);
    void setFareFault(bool on);
    void setIsolator(bool on);
    void setOut2Fire(bool on);
    void setOut3Fire(bool on);
    void setOut2ZonalFire(bool on);
    void setOut3ZonalFire(bool on);
    void setOut2GroupFire(bool on);
    void setOut3GroupFire(bool on);
    void setOut2Evac(bool on);
    void setOut3Evac(bool on);
    void setMonitorInputs(bool on);
    bool getCommonFire() const { return others.testBit(0); }
    bool getZonalFire() const { return others.testBit(1); }
    bool getGroupFire() const { return others.testBit(2); }
    bool getSilenceable() const { return others.testBit(3); }
    bool getMusterTone() const { return others.testBit(4); }
    bool getLatching() const { return others.testBit(5); }
    bool getScFire() const { return others.testBit(6); }
    bool getIntrinsSafe() const { return others.testBit(7); }
    bool getSilentMode() const { return others.testBit(8); }
    bool getPriorityMode() const { return others.testBit(9); }
    bool getDetectorRemoval() const { return others.testBit(10); }
    bool getSounderDelay() const { return others.testBit(11); }
    bool getNoNc() const { return others.testBit(12); }
    bool getFareAlarm() const { return others.testBit(13); }
    bool getFareFault() const { return others.testBit(14); }
    bool getIsolator() const { return others.testBit(15); }
    bool getOut2Fire() const { return others.testBit(19); }
    bool getOut3Fire() const { return others.testBit(20); }
    bool getOut2ZonalFire() const { return others.testBit(21); }
    bool getOut3ZonalFire() const { return others.testBit(22); }
    bool getOut2GroupFire() const { return others.testBit(23); }
    bool getOut3GroupFire() const { return others.testBit(24); }
    bool getOut2Evac() const { return others.testBit(25); }
    bool getOut3Evac() const { return others.testBit(26); }
    bool getMonitorInputs() const { return others.testBit(27); }
    void setOthers(const QBitArray& bits); // the whole set of 30 bits
    QBitArray getOthers() const { return others; }

    // Picture (32 pixels wide, from the catalogue); QImage so that any thread may hold it.
    // getPixmap is the picture shown, with the base mark when drawBaseMark put it there;
    // setPixmap sets the unmarked picture, which is shown as it is.
    QImage getPixmap() const { return picture; }
    QImage getUnmarkedPixmap() const { return unmarkedPicture; }
    void setPixmap(const QImage& image);
    // The picture shown: the unmarked picture with the base mark over it when base is not 0,
    // the unmarked picture alone otherwise. Always drawn from the unmarked picture, so a device
    // marked on every panel reply keeps one picture of one size.
    void drawBaseMark();
    void drawBaseMark(const QImage& smallBase); // smallBase: smallBasePicture(), taken once

    // Announces the device to the main window through the store's Device_handler.
    void refreshView() const;

    // Byte lists for the panel.
    QByteArray nameBytes() const; // 32-byte name record
    QByteArray recordBytes() const; // 35-byte device configuration record
    QByteArray responseBytes() const; // 8-byte response word, least significant byte first

    // Catalogue: fill from catalogue row `row` of the current catalogue and give the
    // category's defaults; a row out of range changes nothing.
    void loadDefaults(int row);
    // Settings, responses, option bits and empty group sets of the device's category.
    void loadTypeDefaults();
    // Takes part, description, category, extra, linked and picture from the catalogue record
    // matching these codes at this address; nothing changes when none matches.
    void refreshFromCatalogue(
        int type, int sub, int var, int ser, AddressRole role = AddressRole::ByAddress);

private:
    // Every setting of other but its identity (loop, address, name), state (empty, zone, group
    // bits) and catalogue link; shared by the snapshot copy and the assignments.
    void copySettings(const Device& other);

    void moveGroupCounts(const QBitArray& bits, bool input);
    void setOption(int bit, bool on);
    bool takePicture(int row); // the shared small picture of a catalogue row

    bool empty = true;
    QImage picture;
    QImage unmarkedPicture; // the catalogue's (or the set) picture without the base mark
    int loop = 0;
    int address = 0;
    QString part;
    int type = 0; // 0 no device
    int sub = 0;
    int var = 0;
    int ser = 0;
    int cat = 0; // catalogue category
    int extra = 0;
    int linked = 0;
    int appcode = 0;
    int zone = 0; // stored without range check; see getZone
    QBitArray grp_in;
    QBitArray grp_out;
    QString desc;
    QString name;
    int day = 0;
    int night = 0;
    int mode = 0;
    int base = 0;
    int sndr_base = 0;
    int volume = 3;
    int beacon = 0;
    int tone = 1;
    int evac = 1;
    int alert = 2;
    int classChange = 1;
    int fault = 0;
    int alarm = 1;
    int delays = 2;
    int muster = 0;
    int stage = 2;
    int group = 1;
    int zonal = 1;
    QBitArray others;
    int profile = 0;
    bool enable = true;
    bool depend = false;
};

// Per type code 0..254: how many records setTypeCode has given that type, less those it has
// taken off it (type 0, no device, is not counted). Whole-record copies (copyValues, assign) do
// not move them. The main window sets every counter to 0 when it builds a configuration. Atomic:
// the project-file reader and the link worker set type codes from their own threads.
inline constexpr int DeviceTypeCodes = 255;
extern std::array<std::atomic<int>, DeviceTypeCodes> deviceTypeUsage;
void resetDeviceTypeUsage();

// Row of the current catalogue describing a device with these codes at (loop, address), or -1.
// Argus: three passes (type/sub/var, type/sub, type). On an address covered by a multi-address
// device below it each pass tries the further-address records (category 6) first, then the
// others: a further-address record is taken only where the codes are its own, else the
// first-address record with all three codes (a device that interrupts the chain of the device
// below: an OP-201, or an SM-216 inside an SM-216E's claim), and only then the looser passes. On
// any other address only records that are not further addresses match. Apollo:
// combined code type * 32 + sub, then ser/var, ser, var. Any other system type: -1. With role
// FirstAddress, under either protocol only records that are not further addresses match, whatever
// covers the address.
int findCatalogueRecord(int loop, int address, int type, int sub, int var, int ser,
    AddressRole role = AddressRole::ByAddress);
// First row of the current catalogue whose id is catalogueId, or -1.
int findCatalogueRow(int catalogueId);
// The further addresses a device really occupies after its own: its extra count, unless its
// linked chain (each linked entry filling as many addresses as its own extra count) reaches an
// id that the current catalogue lacks; the span then ends with the last address the chain
// filled, so a head whose link is missing occupies its own address alone. The addresses after it
// are free: placement leaves them, delete, copy and paste pass them by, and the look-up of an
// address covered by the device below does not count them.
int occupiedSpan(const Device& device);
// Category of the further addresses of a multi-address device: every entry of a linked chain.
inline constexpr int FurtherAddressCategory = 6;
// How far the chain of the live device at (loop, address) runs unbroken: of the addresses its
// span claims (occupiedSpan), the further addresses after its own up to the first that holds
// anything else (no device, or a device's first address). Files of earlier builds and reads from
// a panel can hold a head whose claimed addresses hold other devices. 0 for an empty address, a
// further address or an address off the loop.
int filledSpan(int loop, int address);
// The first address of the device that the live further address at (loop, address) belongs to:
// the nearest device below it whose claimed span (occupiedSpan) reaches it. A device that
// interrupts a chain claims nothing of it, so the further addresses after it still belong to the
// head below. -1 when the address holds no further address, or no device's claim reaches it.
int ownerOfFurtherAddress(int loop, int address);
// The further addresses the live device at (loop, address) holds of its own, ascending: those of
// its claimed span whose owner it is (ownerOfFurtherAddress), after a device that interrupts its
// chain too; the interrupting device is none of them. Delete and cut take these with the device,
// copy takes them, so that no edit leaves a further address without its device. Empty for an
// empty address, a further address or an address off the loop.
QList<int> ownFurtherAddresses(int loop, int address);
// Whether the live device at (loop, address) is a further address that no device's claim reaches:
// a second input read from a panel without its head.
bool isOrphanFurtherAddress(int loop, int address);
// One line per place of the live loops where devices overlap, addresses one-based: a device
// whose claimed span holds other devices past what its chain fills, and a further address that
// no device holds. Empty when none do.
QStringList overlappingDevices();
// Warns of each place where devices overlap (the first eight, then how many more), saying after
// what they were found ("project file opened", "devices read from the panel").
void logOverlappingDevices(const char* after);
// The large picture of a device (200 pixels wide), with its base drawn in when it has one.
QImage makeDevicePixmap(const Device& device);
// The large pictures of the devices' catalogue records decoded and scaled now, each record once
// and only where it was not yet: the first view that draws one of these devices afterwards finds
// its picture ready. Returns them, one per record (the pictures makeDevicePixmap hands out for
// devices without a base). Null entries and empty addresses are passed over.
QVector<QImage> prepareDevicePictures(const std::vector<const Device*>& devices);
// The base picture of the current system type at the height of the base mark (20 pixels); null
// when it is missing.
QImage smallBasePicture();
// The small picture of a device read with a base: the device picture 9 pixels in from the left
// of a transparent picture 9 wider and 7 higher, over it smallBase at (0, 18). Callers marking
// many devices take smallBasePicture() once.
QImage markWithBase(const QImage& picture, const QImage& smallBase);
QImage markWithBase(const QImage& picture);
int typeHigh(int value); // value >> 5: the type of an Apollo combined code
int typeLow(int value); // value & 31: the sub-type of an Apollo combined code
