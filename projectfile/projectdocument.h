// A project file held in memory between the XML and the live configuration. The reader fills it
// from the file on its own thread (read) without touching the model, the system type or the
// catalogue; only a document read to its end without error is then put into the live
// configuration on the GUI thread (apply). Plain data apart from apply.
#pragma once

#include "model/dimensions.h"
#include "projectfile/projectfileattributes.h"
#include "projectfile/projectfileformat.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QXmlStreamReader;

class ProjectDocument
{
public:
    static constexpr int ZoneCount = Dimensions::ZoneCount;
    static constexpr int GroupCount = Dimensions::GroupCount;
    static constexpr int ProfileCount = Dimensions::SounderProfileCount;

    // Reads the whole document from the stream, which must be bound to its device. progress is
    // called after each device element with the running percentage (0..85 for a full file, never
    // above 99). Returns false at the first fault: XML that is not well-formed or ends early, a
    // root other than SYSTEM_, a protocol that is missing or names no known system type, an element
    // the format does not know, a number that does not read as one, a time no date can hold, a
    // device without a loop or address in range, a zone out of range, a device met twice, a zone,
    // group or sounder profile element without a num in its table or met twice, a number that a
    // device, zone, group, profile or panel record would not hold as written (ranges of the
    // file's own system type), a second logo element; and at the end a
    // document without all 960 devices, without the zones, groups, panel or sounder profiles
    // sections, or without one of the 36 zones, 64 groups or 16 sounder profiles. errorText() then
    // says what broke and where; the document is not to be applied.
    bool read(QXmlStreamReader& xml, const std::function<void(int)>& progress = {});
    QString errorText() const { return m_error; } // "line L, column C: what"

    // GUI thread. Puts the document into the live configuration, as a reading of the file does:
    // system type (and catalogue) first, groups reset, then every device, zone, group, panel and
    // sounder profile element over the live record it names, the system texts and the logo, and
    // finally the zone and group device counts recounted from the 960 devices. Emits the profiles'
    // and the panel's update signals and notifyDeviceTreeChanged, so that the palette is built
    // afresh for the file's protocol.
    void apply() const;

    // What was read, in document order.
    SystemValues system;
    std::vector<DeviceValues> devices;
    // Zones, groups and sounder profiles by the number in their `num` attribute. A document that
    // was read without error holds every one of them, each once.
    std::array<std::optional<ZoneValues>, ZoneCount> zones;
    std::array<std::optional<GroupValues>, GroupCount> groups;
    std::array<std::optional<ProfileValues>, ProfileCount> profiles;
    std::optional<PanelValues> panel; // the last PANEL_ element
    bool hasLogoText = false; // a CUSTOM_LOGO_ element with custom_image was read
    ProjectFileFormat::LogoText logoState = ProjectFileFormat::LogoText::Empty;
    QImage logo; // the decoded picture when logoState is Picture
    bool defaultLogo = false;
    int logoLine = 0; // where the logo element starts, for the message about a rejected logo

private:
    bool readSystem(QXmlStreamReader& xml);
    bool readDevice(QXmlStreamReader& xml);
    bool readPanel(QXmlStreamReader& xml);
    bool readLogo(QXmlStreamReader& xml);

    QString m_error;
    std::vector<bool> m_seenDevices;
    int m_loopElement = -1; // the number of the LOOP_ element being read, for naming its devices
    int m_systemType
        = -1; // of the file's protocol: the ranges its devices and profiles are read in
};
