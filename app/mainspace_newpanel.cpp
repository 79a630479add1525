// The configuration's creation, File/New with its unsaved-changes question, and the new-panel
// wizard whose answers are applied to the fresh configuration when it closes.
#include "app/applog.h"
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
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
constexpr int LastNetworkAddress = Dimensions::NetworkNodeCount;
constexpr int NodeAddressBase = 29;
using Dimensions::SounderProfileCount;
} // namespace

void MainSpace::createConfiguration()
{
    // The devices with their default names, a new device handler, the zones, groups, sounder
    // profiles and the panel; every old record is freed.
    ::createConfiguration();
    createLoopModels();
    resetDeviceTypeUsage();
    // Edits pending in the property panel belonged to records that no longer exist.
    deviceNamePending = false;
    // The palette, once built, shows the stamp's starting row again (showStartingStampRow).
    stampCatalogueRow = StartingStampRow;
    connectConfigurationObjects();
}

void MainSpace::mainMenuNewFilesDialog()
{
    leaveConfiguration(Leaving::NewPanel);
}

void MainSpace::mainMenuNewFilesExecute()
{
    actOnQuestion(AfterSave::NewPanel, &MainSpace::DoNewPanel);
}

void MainSpace::DoNewPanel()
{
    if (refuseWhileBusy())
        return;
    // Until the wizard has ended, the Apollo protocol set below only stands in for the one it
    // chooses: a connected panel of another protocol is neither rejected nor disconnected. That
    // holds from the first moment of New, before the wizard exists: a wizard still open is
    // closed below with the Apollo stand-in of its own New current, and clearing the undo stack
    // of an unsaved edit updates the editing state; neither may end the choice meanwhile.
    m_buildingNewPanel = true;
    SystemType::setBeingChosen(true);
    // One wizard at a time: one still open is closed without applying its answers.
    closeWizardUnapplied();

    // A read of devices from the panel into the configuration being replaced ends here.
    dropDeviceRead();
    // The new configuration is the one a fresh start builds, for the Apollo protocol, whatever
    // was open: its records take their defaults (the sounder profiles' tones among them) by the
    // system type current while they are built.
    setup_System_type(System_Apollo);
    createConfiguration();
    ui->configuration_panelSettings->update_views();
    // The tabs of a fresh start: a configuration without a number of loops yet leaves the loop
    // tabs as they are, and a Repeater's had hidden them.
    ui->wig_navigation->showAllTabs();
    ui->wig_navigation->update_visibleScreens();
    ui->configurations_sounderProfiles->update_widgets();
    ui->configurations_sounderProfilesApollo->update_widgets();
    ui->configuration_repeaterSettings->update_views();
    // The palette offers the Apollo catalogue, built afresh whatever it showed before (a
    // Repeater's empty one kept the Apollo catalogue current).
    emit updateDevicesInTreeView();
    clearUndoStack();
    m_unsavedChanges = false;
    // The new configuration has no file yet: Save asks for a name, as Save as does, rather than
    // write over the project that was open.
    currentFileName.clear();
    showProjectName();
    showConfigurationAfresh();
    // The new configuration opens on loop 1, with its tab highlighted.
    ui->wig_navigation->set_index(0);

    // Every wizard starts from the start values: an earlier wizard's answers are not this one's.
    newPanelSettings = NewPanelSettings();
    // The window is its parent: it stays above the window and goes with it, so a click on the
    // greyed window cannot hide it behind. Not modal: the window can be looked at while the
    // wizard is open, but nothing edits, fills or replaces the configuration it answers for
    // until it has closed.
    startupWizard = new StartupWizardClass(this, &newPanelSettings);
    startupWizard->setWindowModality(Qt::NonModal);
    connect_signal(startupWizard);
    m_buildingNewPanel = false;
    updateEditingState();
    startupWizard->show();
    // The engineer answers it from the keyboard at once.
    startupWizard->raise();
    startupWizard->activateWindow();
}

void MainSpace::closeWizardUnapplied()
{
    if (StartupWizardClass* open = startupWizard.data()) {
        disconnect(open, nullptr, this, nullptr);
        open->close();
        open->deleteLater();
        startupWizard.clear();
        updateEditingState();
    }
}

void MainSpace::connect_signal(StartupWizardClass* wizard)
{
    connect(wizard, &QDialog::finished, this, &MainSpace::wizardfinished);
}

void MainSpace::wizardfinished()
{
    auto* wizard = qobject_cast<StartupWizardClass*>(sender());
    const bool finished = !wizard || wizard->result() == QDialog::Accepted;
    Panel* panel = thePanel();
    if (finished) {
        const NewPanelSettings& answers = newPanelSettings;
        panel->setDefaults();
        panel->setNumLoops(answers.loops);

        if (answers.protocol == QLatin1String("Argus"))
            setup_System_type(System_Argus);
        else if (answers.protocol == QLatin1String("Repeater"))
            setup_System_type(System_Repeater); // the current catalogue stays
        else
            setup_System_type(System_Apollo);
        // The profiles were built for Apollo while the wizard was open; nothing can have edited
        // them since. They take the tones of the protocol chosen, as the panel itself has them.
        for (unsigned index = 0; index < SounderProfileCount; ++index) {
            if (SounderProfile* profile = sounderProfileAt(index))
                profile->setDefaults();
        }

        // The wizard has no field for node 0's name: it keeps its default unless one was given.
        if (!answers.panel_name.isEmpty())
            panel->setPanelName(0, answers.panel_name);
        panel->setSystemName(answers.system_name);
        panel->setCompany(answers.company);
        panel->setAddress(answers.address);
        if (answers.networked && answers.network_address >= FirstNetworkAddress
            && answers.network_address <= LastNetworkAddress)
            panel->network_addr = quint8(NodeAddressBase + answers.network_address);
        // The zone LED count is shown in the wizard's summary only: the panel keeps the zone
        // count of its defaults.
    } else {
        // Cancelled (or its window closed): the fresh configuration File/New built stays as it
        // is, for the Apollo protocol; no answer applies, not even those the last page had
        // already written.
        newPanelSettings = NewPanelSettings();
        setup_System_type(System_Apollo);
    }

    // Nothing can be undone into the configuration File/New replaced. The answers are unsaved;
    // a cancelled wizard leaves the fresh configuration, which has nothing to save.
    clearUndoStack();
    if (finished)
        markUnsaved();

    if (wizard && wizard == startupWizard)
        startupWizard.clear();
    updateEditingState();
    // The keyboard goes back to the window the wizard was answering for (without a window
    // manager nothing else would give it back).
    if (isVisible())
        activateWindow();

    panel->emitUpdatePanelWidgets();
    if (finished) {
        ui->configurations_sounderProfiles->update_widgets();
        ui->configurations_sounderProfilesApollo->update_widgets();
    }
    emit updateDevicesInTreeView();
    qCDebug(lcApp) << "wizardfinished()";

    if (wizard)
        wizard->deleteLater();
}
