// The group choice dialog: when Argus devices of type 112 (radio input/output modules) are
// dropped on a group, the engineer ticks for each whether it joins the group as an input, as an
// output, or both. Ticks change the live devices at once; "Cancel" puts back what they had when
// the dialog opened, "Okay" keeps them. Made by the group list's drop, run modally and destroyed
// after. GUI thread only.
#pragma once

#include <QDialog>

class QPushButton;
class customTableGroupsDialog;
class customTableSelectIOGroup;
class ListFilteredTypeDevices;

class dialogGroupSelect : public QDialog
{
    Q_OBJECT

public:
    // deviceList: "loop,address,type," for each device; count: the devices the caller counted;
    // group: the target group 0..63.
    dialogGroupSelect(QWidget* parent, const QString& deviceList, int count, int group);
    ~dialogGroupSelect() override;

    int group() const { return targetGroup; }
    customTableGroupsDialog* table() const { return view; }
    customTableSelectIOGroup* tableModel() const { return model; }
    QPushButton* okayButton() const { return okay; }
    QPushButton* cancelButton() const { return cancel; }

private:
    int targetGroup;
    customTableGroupsDialog* view; // owned through the layout
    customTableSelectIOGroup* model; // owned
    ListFilteredTypeDevices* delegate; // owned
    QPushButton* okay;
    QPushButton* cancel;
};
