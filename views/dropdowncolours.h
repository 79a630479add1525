// The colours of the current entry in the open list of every drop-down list of a window. GUI
// thread only.
#pragma once

#include <QObject>
#include <QString>

class QComboBox;

// A style sheet that gives a combo box its background reaches the list it opens, where the
// style's menu-like entries drop the highlight colour but keep the highlighted text colour: the
// current entry would be white on near-white. Each list is therefore made to paint its entries
// as list items and to name both colours of its current entry (the program's highlight colours
// when the watcher was made). A box's list is dressed so when the box is first shown, which comes
// before any way of opening it (a click, a key, showPopup()), rather than when the window is
// built: a style sheet of its own costs each list a parse and a polish, and most boxes of the
// window lie on pages not yet shown. The watcher is a child of the window that holds the boxes.
class DropDownColours : public QObject
{
    Q_OBJECT

public:
    explicit DropDownColours(QObject* parent);

    // Dresses box's list at the box's first show, or at once when the box is shown already.
    void watch(QComboBox* box);
    // Dresses box's list now (again, if it was).
    void dress(QComboBox* box) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QString m_currentEntry; // the style sheet of every list
};
