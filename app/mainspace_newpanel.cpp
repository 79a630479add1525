// The configuration's creation, File/New with its unsaved-changes question, and the new-panel
// wizard whose answers are applied to the fresh configuration when it closes.
#include "app/applog.h"
#include "app/mainspace.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "panelui/widget_navigation.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "settings/widget_sounderprofile.h"
#include "settings/widget_sounderprofile_apollo.h"

#include "ui_mainspace.h"

namespace {
// The panel's node address byte: 29 + the network address 1..16 (30..37 panels 1..8, 38..45
// repeaters 1..8).
constexpr int FirstNetworkAddress = 1;
constexpr int LastNetworkAddress = 16;
constexpr int NodeAddressBase = 29;
} // namespace

void MainSpace::createConfiguration()
{
    // The devices with their default names, a new device handler, the zones, groups, sounder
    // profiles and the panel; every old record is freed.
    ::createConfiguration();
    createLoopModels();
    resetDeviceTypeUsage();
    // Edits pending in the property panel belonged to records that no longer exist.
    deviceZonePending = false;
    deviceNamePending = false;
    stampCatalogueRow = 1;
    connectConfigurationObjects();
}

void MainSpace::mainMenuNewFilesDialog()
{
    if (refuseWhileBusy())
        return;
    if (!hasUnsavedChanges()) {
        DoNewPanel();
        return;
    }
    askToSaveChanges(&MainSpace::mainMenuNewFilesExecute);
}

void MainSpace::mainMenuNewFilesExecute()
{
    actOnQuestion(AfterSave::NewPanel, &MainSpace::DoNewPanel);
}

void MainSpace::DoNewPanel()
{
    if (refuseWhileBusy())
        return;
    // One wizard at a time: one still open is closed without applying its answers.
    closeWizardUnapplied();

    // A read of devices from the panel into the configuration being replaced ends here.
    dropDeviceRead();
    createConfiguration();
    ui->configuration_panelSettings->update_views();
    ui->wig_navigation->update_visibleScreens();
    ui->configurations_sounderProfiles->update_widgets();
    ui->configurations_sounderProfilesApollo->update_widgets();
    ui->configuration_repeaterSettings->update_views();
    clearUndoStack();
    m_unsavedChanges = false;
    // The new configuration opens on loop 1, with its tab highlighted.
    ui->wig_navigation->set_index(0);

    startupWizard = new StartupWizardClass(nullptr, &newPanelSettings);
    connect_signal(startupWizard);
    // Not modal: the window stays usable while the wizard is open.
    startupWizard->show();
}

void MainSpace::closeWizardUnapplied()
{
    if (StartupWizardClass* open = startupWizard.data()) {
        disconnect(open, nullptr, this, nullptr);
        open->close();
        open->deleteLater();
        startupWizard.clear();
    }
}

void MainSpace::connect_signal(StartupWizardClass* wizard)
{
    connect(wizard, &QDialog::finished, this, &MainSpace::wizardfinished);
}

void MainSpace::wizardfinished()
{
    const NewPanelSettings& answers = newPanelSettings;
    Panel* panel = thePanel();
    panel->setDefaults();
    panel->setNumLoops(answers.loops);

    if (answers.protocol == QLatin1String("Argus"))
        setup_System_type(System_Argus);
    else if (answers.protocol == QLatin1String("Repeater"))
        setup_System_type(System_Repeater); // the current catalogue stays
    else
        setup_System_type(System_Apollo);

    // The wizard has no field for node 0's name: it keeps its default unless one was given.
    if (!answers.panel_name.isEmpty())
        panel->setPanelName(0, answers.panel_name);
    panel->setSystemName(answers.system_name);
    panel->setCompany(answers.company);
    panel->setAddress(answers.address);
    if (answers.networked && answers.network_address >= FirstNetworkAddress
        && answers.network_address <= LastNetworkAddress)
        panel->network_addr = quint8(NodeAddressBase + answers.network_address);
    // The zone LED count is shown in the wizard's summary only: the panel keeps the zone count
    // of its defaults.

    // The reset above wiped whatever was edited while the wizard was open; nothing may undo into
    // a configuration that no longer exists. The answers themselves are unsaved.
    clearUndoStack();
    markUnsaved();

    panel->emitUpdatePanelWidgets();
    emit updateDevicesInTreeView();
    qCDebug(lcApp) << "wizardfinished()";

    if (auto* wizard = qobject_cast<StartupWizardClass*>(sender()))
        wizard->deleteLater();
}
