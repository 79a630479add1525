// The navigation bar in the main window's tool bar: twelve picture tabs that choose the page the
// window shows (0..3 loops 1..4, 4 zones, 5 groups, 6 Argus and 7 Apollo sounder profiles,
// 8 panel, 9 network, 10 transfer, 11 mimic). The selected tab is the state the window and the
// editing commands read and set; the tabs that do not apply to the system type and the number of
// loops are hidden. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"

#include <QWidget>

#include <memory>

class Delegate_navigation;
class Delegate_navigationWarning;
class Model_nagivation;
class QHBoxLayout;
class Table_navigation;

class Widget_navigation : public QWidget, public UndoNavigationTarget
{
    Q_OBJECT
public:
    explicit Widget_navigation(QWidget* parent = nullptr);
    ~Widget_navigation() override;

    // The selected tab, -1 when none is selected or the selected tab is hidden.
    int get_index() const override;
    // Below 0 clears the selection and reports nothing. Otherwise selects the tab, hidden or not,
    // and reports it through screenSelected before returning, also when it was selected already;
    // an index past the last tab selects nothing but is reported all the same.
    void set_index(int index) override;
    // Selects tab index, hidden or not, and reports nothing: the tab of the page already shown.
    void highlight(int index);
    // Shows the tabs of the current system type and the panel's number of loops. A number of
    // loops outside 1..4 leaves the loop tabs as they were.
    void update_visibleScreens();
    // Every tab shown, as at start-up; update_visibleScreens then hides the ones the
    // configuration has no page for.
    void showAllTabs();

    Table_navigation* view() const { return tableView; }

public slots:
    void screenSelect(int screen);
    // True: the Zones tab is drawn red (a panel showing fewer zone LEDs than the zones in use).
    void changeDelegateToWarning(bool warning);

signals:
    void screenSelected(int screen);

private:
    void fitToShownTabs(); // the bar as wide as its shown tabs

    std::unique_ptr<Delegate_navigation> plainDelegate;
    std::unique_ptr<Delegate_navigationWarning> warningDelegate;
    std::unique_ptr<Model_nagivation> tabModel;
    QHBoxLayout* horizontalLayout;
    Table_navigation* tableView;
};
