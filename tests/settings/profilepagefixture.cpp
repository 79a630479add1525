/*
 * Implements the profile-page fixture and the output snapshot its tests compare. capture reads the
 * flag, tone and volume of every output of profiles 0 to 15. differences walks two snapshots index
 * by index and names each output that differs. The constructor sets up the system type and
 * configuration, creates both pages, hands them to the undo context, and routes each page's
 * profile-change signal to push. push counts the edit and pushes a command_changeProfileInfo.
 * clickTile and selectedTile reach a page's profile list by its object name.
 */
#include "profilepagefixture.h"

#include "commands/command_properties.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "settings/table_listsounderprofiles.h"
#include "settings/widget_sounderprofile.h"
#include "settings/widget_sounderprofile_apollo.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtTest>

ProfileOutputs ProfileOutputs::capture()
{
    ProfileOutputs all;
    // Profile 0 is captured too, although the page's tiles run from 1 to 15.
    for (unsigned p = 0; p < 16; ++p) {
        QList<Output> outputs;
        for (int k = 0; k < SounderProfile::outputCount; ++k) {
            const SounderOutput* o = sounderProfileAt(p)->output(k);
            outputs << Output { o->getOutput(), o->getTone(), o->getVolume() };
        }
        all.profiles << outputs;
    }
    return all;
}

QStringList ProfileOutputs::differences(const ProfileOutputs& other) const
{
    QStringList changed;
    // Indexes other with this snapshot's shape; both come from capture, so the shapes match.
    for (int p = 0; p < profiles.size(); ++p) {
        for (int k = 0; k < profiles[p].size(); ++k) {
            if (!(profiles[p][k] == other.profiles[p][k]))
                changed << QString("profile %1 output %2").arg(p).arg(k);
        }
    }
    return changed;
}

ProfilePageFixture::ProfilePageFixture(System_t type, int navigationIndex)
{
    SystemType::setup(type);
    createConfiguration();
    navigation.index = navigationIndex;
    argusPage = std::make_unique<Widget_SounderProfile>(nullptr);
    apolloPage = std::make_unique<Widget_SounderProfile_Apollo>(nullptr);
    context = std::make_unique<UndoViewContext>(nullptr, &navigation, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, argusPage.get(), apolloPage.get(), nullptr);
    QObject::connect(argusPage.get(), &Widget_SounderProfile::set_SounderProfileChanges,
        [this](SounderProfile* o, SounderProfile* n, QWidget* w) { push(o, n, w); });
    QObject::connect(apolloPage.get(), &Widget_SounderProfile_Apollo::set_SounderProfileChanges,
        [this](SounderProfile* o, SounderProfile* n, QWidget* w) { push(o, n, w); });
}

ProfilePageFixture::~ProfilePageFixture()
{
    // Same teardown order as the panel fixture: commands first, then deferred deletions, then the
    // pages, then the system type.
    stack.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    apolloPage.reset();
    argusPage.reset();
    SystemType::reset();
}

void ProfilePageFixture::push(
    SounderProfile* old_profile, SounderProfile* new_profile, QWidget* prop)
{
    ++receivedEdits;
    stack.push(new command_changeProfileInfo(old_profile, new_profile, context.get(), prop));
}

void ProfilePageFixture::pushPanelEdit(int relayCards)
{
    // before is a copy of the panel taken ahead of the change. It becomes the command's old panel,
    // and the live panel becomes the new one.
    auto* before = new Panel;
    before->copyFrom(*thePanel());
    thePanel()->setNumRelay(relayCards);
    stack.push(new command_changePanelInfo(before, thePanel(), context.get(), nullptr));
}

void ProfilePageFixture::clickTile(QWidget* page, int profile)
{
    auto* list = page->findChild<Table_ListSounderProfiles*>("lst_sounderProfiles");
    // Profiles sit in row 0 with profile p in column p - 1, so tile 1 is column 0. Scrolling first
    // keeps the tile's rectangle inside the viewport, so the click lands on it.
    const QModelIndex index = list->model()->index(0, profile - 1);
    list->scrollTo(index);
    const QRect tile = list->visualRect(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, tile.center());
}

int ProfilePageFixture::selectedTile(QWidget* page)
{
    return page->findChild<Table_ListSounderProfiles*>("lst_sounderProfiles")->selectedProfile();
}
