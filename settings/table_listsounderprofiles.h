// The strip of sounder-profile tiles at the top of both sounder-profile pages. The engineer
// picks a profile by clicking a tile, dragging across the tiles or pressing Left and Right; the
// view reports the profile number, 1 to 15. Created by the pages' forms; GUI thread only.
#pragma once

#include <QTableView>

class QKeyEvent;
class QMouseEvent;

class Table_ListSounderProfiles : public QTableView
{
    Q_OBJECT

public:
    explicit Table_ListSounderProfiles(QWidget* parent = nullptr);

    // The set-up both sounder-profile pages give their list: the model and the delegate (the
    // page keeps ownership), tiles of 76 x 86 pixels, no headers, single selection.
    void setUpTiles(QAbstractItemModel* tiles, QAbstractItemDelegate* delegate);

    // Selects the tile of profile 1..15 and scrolls it into view without reporting it; the
    // current cell is cleared. Profile 0 leaves nothing selected.
    void selectProfile(int profile);
    // Shows the view and selects the first tile as a click would, reporting profile 1.
    void showAndSelectFirst();
    // Reports the profile of the tile under the event's position (viewport coordinates), if any.
    void activateAt(QMouseEvent* event);
    // The profile whose tile is selected, 0 when none is.
    int selectedProfile() const;

signals:
    // The engineer chose this profile, also when it is the one already shown; once per
    // qualifying mouse move while dragging.
    void mouseReleased_updateUI(int profile);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
