// Both sounder-profile pages over a freshly built configuration, wired as the main window wires
// them: each page's edit goes into a real sounder-profile command on an undo stack, with a small
// navigation stand-in in the undo context. One per test function.
#pragma once

#include "commands/undoviewcontext.h"
#include "core/systemtype.h"

#include <QList>
#include <QUndoStack>

#include <memory>

class SounderProfile;
class Widget_SounderProfile;
class Widget_SounderProfile_Apollo;

class NavigationStandIn : public UndoNavigationTarget
{
public:
    int get_index() const override { return index; }
    void set_index(int value) override
    {
        index = value;
        calls << value;
    }

    int index = 6;
    QList<int> calls;
};

// The ten outputs of every profile, to tell what an edit touched.
struct ProfileOutputs {
    struct Output {
        bool flag;
        int tone;
        int volume;
        bool operator==(const Output& o) const
        {
            return flag == o.flag && tone == o.tone && volume == o.volume;
        }
    };
    QList<QList<Output>> profiles; // [profile 0..15][output 0..9]

    static ProfileOutputs capture();
    // "profile p output k" for each output that differs from other, in order.
    QStringList differences(const ProfileOutputs& other) const;
};

class ProfilePageFixture
{
public:
    // Builds the configuration for the system type, then both pages as top-level windows.
    // navigationIndex: the tab the stand-in shows (6 Argus, 7 Apollo profiles).
    ProfilePageFixture(System_t type, int navigationIndex);
    ~ProfilePageFixture();

    Widget_SounderProfile* argus() const { return argusPage.get(); }
    Widget_SounderProfile_Apollo* apollo() const { return apolloPage.get(); }
    // Clicks the tile of profile 1..15 in the page's list.
    static void clickTile(QWidget* page, int profile);
    static int selectedTile(QWidget* page);
    // An undoable panel edit, as the panel options page hands it on: relay cards set to count.
    void pushPanelEdit(int relayCards);

    NavigationStandIn navigation;
    QUndoStack stack;
    int receivedEdits = 0;

private:
    void push(SounderProfile* old_profile, SounderProfile* new_profile, QWidget* prop);

    std::unique_ptr<Widget_SounderProfile> argusPage;
    std::unique_ptr<Widget_SounderProfile_Apollo> apolloPage;
    std::unique_ptr<UndoViewContext> context;
};
