// A copy of the whole configuration in the form the project file writes it, taken on the GUI
// thread when a save starts, so that nothing the engineer does while the writer's thread runs can
// tear the file. After capture() it is plain data that any one thread may read.
#pragma once

#include "projectfile/projectfileattributes.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QXmlStreamWriter;

class ConfigurationSnapshot
{
public:
    // GUI thread. Null while no configuration is built.
    static std::unique_ptr<ConfigurationSnapshot> capture();

    // Writes the document (declaration, SYSTEM_ and all it holds) to the stream, which must be
    // bound to its device with the formatting wanted. progress is called after each device with
    // the running percentage, 0 to 85.
    void write(QXmlStreamWriter& xml, const std::function<void(int)>& progress = {}) const;

    SystemValues system;
    std::vector<DeviceValues> devices; // 960, loop by loop in address order
    std::vector<ZoneValues> zones; // 36
    std::vector<GroupValues> groups; // 64
    std::vector<ProfileValues> profiles; // 16
    PanelValues panel;
    QImage logo;
    bool defaultLogo = true;
};
