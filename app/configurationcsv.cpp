/*
 * Writes the live configuration as comma-separated text in five sections: the devices, then the
 * zones, groups, panel and sounder profiles. writeConfigurationCsv sets the order and reports
 * progress, and each section writer prints a heading line followed by one record per item through
 * CsvLine, which puts a comma after every field and quotes text through csvField. A device place
 * that has no device, or whose device is empty, writes nothing. The same holds for a zone, group,
 * profile or panel that is missing, so a section can be just its heading.
 */
#include "app/configurationcsv.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/displaynames.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderoutput.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <QDateTime>
#include <QTextStream>

namespace {

// The device section's share of the progress, per place: 960 places make about 85 percent.
constexpr float ProgressPerPlace = 0.08865f;
// The access codes never leave the program in a file meant for reading and printing.
const QString MaskedCode = QStringLiteral("****");

// One record line: every field followed by a comma.
class CsvLine
{
public:
    // Only a reference to the stream is held, so a CsvLine must not outlive the stream it writes
    // to.
    explicit CsvLine(QTextStream& out)
        : m_out(out)
    {
    }
    CsvLine& operator<<(int number)
    {
        m_out << number << ',';
        return *this;
    }
    // A flag is written as 0 or 1 by way of the int overload.
    CsvLine& operator<<(bool flag) { return *this << int(flag); }
    // Text goes through csvField, so a name that holds a comma is quoted and stays one field.
    CsvLine& operator<<(const QString& text)
    {
        m_out << csvField(text) << ',';
        return *this;
    }
    // Writes only the line feed after the last field's comma; a line given no fields becomes an
    // empty line.
    void end() { m_out << '\n'; }

private:
    QTextStream& m_out;
};

// The member of a shared name table at a stored index; empty for an index outside the table.
QString nameAt(const QStringList& names, int index) { return names.value(index); }

// Appends the one-based number of each group bit the device has set, from its input groups or,
// when output is true, its output groups. For example, bits 0 and 5 write the fields 1 and 6. A
// device in no group adds no field, so records vary in length.
void writeGroupNumbers(CsvLine& line, const Device& device, bool output)
{
    for (int g = 0; g < Device::GroupBits; ++g) {
        if (output ? device.isInOutputGroup(g) : device.isInInputGroup(g))
            line << g + 1;
    }
}

// The place is written one-based (loop 0, address 4 gives 1,5), followed by the loop and address
// the device holds itself. The two group lists come last and vary in length, so their label fields
// mark where each list starts.
void writeDevice(QTextStream& out, int loop, int address, const Device& device)
{
    CsvLine line(out);
    line << loop + 1 << address + 1 << device.isEmpty() << device.getLoop() << device.getAddress()
         << device.getPart() << device.getType() << device.getSub() << device.getZone()
         << device.getDescription() << device.getName();
    line << device.getDay() << device.getNight() << device.getMode() << device.getBase()
         << device.getVolume() << device.getBeacon() << device.getTone() << device.getEvac()
         << device.getAlert() << device.getClass() << device.getFault() << device.getAlarm()
         << device.getDelays() << device.getMuster() << device.getStage() << device.getGroup()
         << device.getZonal() << device.getProfile() << device.getEnable();
    line << QStringLiteral("Input Groups");
    writeGroupNumbers(line, device, false);
    line << QStringLiteral("Output Groups");
    writeGroupNumbers(line, device, true);
    line.end();
}

// Zones are numbered by their zero-based index, unlike groups and profiles, which are written
// one-based; a missing zone leaves a gap in the numbers.
void writeZones(QTextStream& out)
{
    out << "Zones\n";
    for (int i = 0; i < Zones::Count; ++i) {
        const Zones* zone = zoneAt(unsigned(i));
        if (!zone)
            continue;
        CsvLine line(out);
        line << i << zone->getNum() << zone->getName() << zone->getDevProp()
             << zone->getDependency() << zone->getOutputsDel() << zone->getDelCp()
             << zone->getToneProf();
        line.end();
    }
}

void writeGroups(QTextStream& out)
{
    out << "Groups\n";
    for (int i = 0; i < Groups::Count; ++i) {
        const Groups* group = groupAt(unsigned(i));
        if (!group)
            continue;
        CsvLine line(out);
        // The first field is the one-based index (the group at index 0 is written as 1), followed
        // by the group's own stored number.
        line << i + 1 << group->getName() << group->getNum() << group->getInpDevPop()
             << group->getOutpDevPop() << group->getGroupDevPop() << group->getMode()
             << group->getCount() << group->getDelay() << group->getFlags() << group->getProfile();
        line.end();
    }
}

// With no panel only the heading is written. The daylight-saving start and end fields and the
// auto-adjust flag are written as names from the shared tables, and an index outside its table
// gives an empty field.
void writePanel(QTextStream& out)
{
    out << "Panel \n";
    const Panel* panel = thePanel();
    if (!panel)
        return;
    CsvLine line(out);
    line << panel->getType() << panel->getNumRelay() << panel->getPrepend()
         << panel->getShounderResoundNew() << csvDateTime(panel->getDayStart())
         << csvDateTime(panel->getNightStart());
    line << nameAt(weekOfMonthNames, panel->getDlStartInt())
         << nameAt(weekdayNames, panel->getDlStartDay())
         << nameAt(monthNames, panel->getDlStartMon())
         << nameAt(weekOfMonthNames, panel->getDlEndInt())
         << nameAt(weekdayNames, panel->getDlEndDay()) << nameAt(monthNames, panel->getDlEndMon())
         << nameAt(noYesNames, panel->getDlAutoAdj());
    line << panel->getNumLoops() << panel->getBatteryMonitor() << panel->getHiZ()
         << panel->getBattAlarm() << panel->getEarthFault() << panel->getUps();
    // Writing three mask fields keeps every later column at the same position it would have if the
    // codes were written.
    line << MaskedCode << MaskedCode << MaskedCode;
    line << panel->getLcdBright() << panel->getLcdCont() << panel->getBuzzVol()
         << panel->getPollLed() << panel->getCcIp() << panel->getPulseIp()
         << panel->getDelayedSounders() << panel->getDelayedFare();
    line << panel->getDependencyConfTime() << panel->getDependencyResetTime()
         << panel->getDependencyMode() << panel->getDependencyTypeAConfTime()
         << panel->getDependencyTypeBInhibitTime() << panel->getDependencyTypeBConfTime()
         << panel->getDependencyInvestDelay();
    line.end();
}

void writeSounderProfiles(QTextStream& out)
{
    out << "SounderProfiles \n";
    for (int i = 0; i < Dimensions::SounderProfileCount; ++i) {
        const SounderProfile* profile = sounderProfileAt(unsigned(i));
        if (!profile)
            continue;
        CsvLine line(out);
        line << i + 1;
        // Each record is the profile's one-based number followed by an output, tone and volume
        // triple for each k below outputCount; output(k) is read as present for every such k.
        for (int k = 0; k < SounderProfile::outputCount; ++k) {
            const SounderOutput* output = profile->output(k);
            line << output->getOutput() << output->getTone() << output->getVolume();
        }
        line.end();
    }
}

} // namespace

// For example, the text say "hi", to all is written as "say ""hi"", to all": the inner quotes are
// doubled and the whole field is wrapped in quotes.
QString csvField(const QString& text)
{
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A value with no valid date but a valid time, such as 07:30:00, is written as
// 01.01.1970.07:30:00; a value with neither gives an empty field.
QString csvDateTime(const QDateTime& time)
{
    QDateTime shown = time;
    if (!time.isValid() && time.time().isValid())
        shown = QDateTime(QDate(1970, 1, 1), time.time());
    return shown.toString(QStringLiteral("dd.MM.yyyy.hh:mm:ss"));
}

void writeConfigurationCsv(QTextStream& out, const std::function<void(int percent)>& progress)
{
    // The codec is set before the first heading is written, so the whole text is UTF-8.
    out.setCodec("UTF-8");
    out << "Devices \n";
    float share = 0.0f;
    for (int loop = 0; loop < Dimensions::LoopCount; ++loop) {
        for (int address = 0; address < Dimensions::AddressesPerLoop; ++address) {
            // deviceAt may give null for a place, and then nothing is written for it.
            const Device* device = deviceAt(unsigned(loop), unsigned(address));
            if (device && !device->isEmpty())
                writeDevice(out, loop, address, *device);
            // Every place adds to the progress, written or not. The twelfth place first reports 1
            // (12 × 0.08865 ≈ 1.06), and the last reports 85. The sections after the devices
            // report no further progress.
            share += ProgressPerPlace;
            if (progress)
                progress(int(share));
        }
    }
    writeZones(out);
    writeGroups(out);
    writePanel(out);
    writeSounderProfiles(out);
}
