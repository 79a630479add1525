// Recording stand-ins for the views, pop-ups and pages that editing commands refresh. Each keeps
// the state a test asserts on (shown page, selection, focus, visible pop-ups) and appends every
// call to one shared log as "view.operation(arguments)".
#pragma once

#include "commands/undoviewtargets.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

struct ViewLog {
    QStringList calls;
    QString focus; // name of the view that took the focus last
    void add(const QString& call) { calls << call; }
    int indexOf(const QString& call, int from = 0) const { return calls.indexOf(call, from); }
    int count(const QString& call) const { return calls.count(call); }
};

// The item-view operations shared by every fake view; Target is the view's interface.
template <typename Target> class FakeItemView : public Target
{
public:
    FakeItemView(const QString& name, ViewLog* log)
        : name(name)
        , log(log)
    {
    }
    void resetView() override
    {
        selection.clear();
        add("reset");
    }
    void clearViewSelection() override
    {
        selection.clear();
        add("clearSelection");
    }
    void focusView() override
    {
        log->focus = name;
        add("focus");
    }
    bool isViewVisible() const override { return visible; }

    QString name;
    ViewLog* log;
    QSet<int> selection; // cells, rows or flat device indexes, by the view's kind
    bool visible = true;

protected:
    void add(const QString& op, const QString& args = QString()) const
    {
        log->add(name + "." + op + "(" + args + ")");
    }
};

class FakeNavigation : public UndoNavigationTarget
{
public:
    explicit FakeNavigation(ViewLog* log)
        : log(log)
    {
    }
    int get_index() const override { return index; }
    void set_index(int value) override;

    ViewLog* log;
    int index = 0;
};

class FakeLoopGrid : public FakeItemView<UndoLoopGridTarget>
{
public:
    using FakeItemView::FakeItemView;
    void undoRedoCells(int address) override;
    void selectionRoutine() override { add("selectionRoutine"); }
    void scrollToSelections() override { add("scrollToSelections"); }
};

class FakeLoopList : public FakeItemView<UndoLoopListTarget>
{
public:
    using FakeItemView::FakeItemView;
    void undoRedoCells(int address) override;
    void selectionRoutine() override { add("selectionRoutine"); }
    void scrollToSelections() override { add("scrollToSelections"); }
    void scrollToRight() override { add("scrollToRight"); }
    QPoint screenTopLeft() const override { return QPoint(100, 200); }
    int columnViewportX(int column) const override { return column * 40; }
    int rowViewportY(int row) const override { return row * 20 - 60; }
};

class FakeDeviceList : public FakeItemView<UndoDeviceListTarget>
{
public:
    using FakeItemView::FakeItemView;
    void selectDevice(int loop, int address) override;
    void addRowToSelection(int row) override;
    void selectionRoutine() override { add("selectionRoutine"); }
    void scrollToSelections() override { add("scrollToSelections"); }
};

class FakeZoneList : public FakeItemView<UndoZoneListTarget>
{
public:
    using FakeItemView::FakeItemView;
    void zoneChanged(int zone) override;
    void selectZone(int zone) override;
    void emitMouseClickedRow(int row) override;
    void scrollToSelections() override { add("scrollToSelections"); }
    void setWarningDelegate(bool warning) override;
    void setZoneRowHidden(int row, bool hide) override;

    int shownZone = -1; // the zone whose information the main window shows
    bool warningDelegate = false;
    QSet<int> hiddenRows;
};

class FakeGroupList : public FakeItemView<UndoGroupListTarget>
{
public:
    using FakeItemView::FakeItemView;
    int currentGroup() const override { return current; }
    void selectGroup(int row) override;
    void emitMouseClickedRow(int row) override;
    void emitAutoSelectedRow(int row) override;
    void selectChangedGroup(QBitArray inA, QBitArray inB, QBitArray outA, QBitArray outB) override;
    bool showChangedGroup(QBitArray inA, QBitArray inB, QBitArray outA, QBitArray outB) override;
    void scrollToSelections() override { add("scrollToSelections"); }

    int current = 0;
};

class FakeGroupPopup : public UndoGroupPopupTarget
{
public:
    FakeGroupPopup(const QString& name, ViewLog* log, int width, int tables)
        : name(name)
        , log(log)
        , width(width)
        , tables(tables)
    {
    }
    void closePopup() override;
    int tablesWidth() const override { return tables; }
    int popupWidth() const override { return width; }
    int popupHeight() const override { return 150; }
    void keepOnScreen(int x, int y, int w, int h) override;
    void showTables() override;
    void showWithLabels() override;
    void setLoopAddr(int loop, int address) override;
    void selectChangedGroup(QBitArray current, QBitArray other) override;

    QString name;
    ViewLog* log;
    int width;
    int tables;
    bool visible = false;
    QPoint position;
    int markedGroup = -1;
};

class FakeProfilePage : public UndoSounderProfilePageTarget
{
public:
    FakeProfilePage(const QString& name, ViewLog* log)
        : name(name)
        , log(log)
    {
    }
    void undoRedoCells(int profile) override;

    QString name;
    ViewLog* log;
};

// The property panel: how often it was held and released, and each time it followed the device
// view of a step's devices (the step's rows, sorted, and whether it shows that view's highlight at
// once), with the number of view calls the log held then. Kept apart from the views' calls, whose
// order the tests read.
class FakeInfoPanel : public UndoInfoPanelTarget
{
public:
    explicit FakeInfoPanel(ViewLog* log)
        : log(log)
    {
    }
    void holdInfoPage() override { ++holds; }
    void releaseInfoPage() override { ++releases; }
    void followShownDeviceView(const QVector<int>& rows, bool show) override;

    ViewLog* log;
    int holds = 0;
    int releases = 0;
    QStringList follows; // "follow(rows,show)" or "follow(rows,later)"
    QVector<int> followedAt; // the log's size at each
};

// First group (0..63) whose bit differs between the two sets, or -1.
int firstDifferingGroup(const QBitArray& a, const QBitArray& b);
