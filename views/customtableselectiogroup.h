// The model of the group choice dialog: one row per listed device, six columns (loop, address,
// part, label, input, output). Columns 4 and 5 hold whether the live device is an input or an
// output member of the dialog's group, and a tick changes the live device at once; the sets the
// devices had when the model was built can be put back. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QBitArray>
#include <QVector>

class customTableSelectIOGroup : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int inputColumn = 4;
    static constexpr int outputColumn = 5;

    // deviceList: "loop,address,type," for each device. Only the devices with a loop in 0..3 and
    // an address in 0..239 are listed, each once; count is what the caller counted.
    customTableSelectIOGroup(QObject* parent, const QString& deviceList, int count, int group);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role: "loop,address" (from 0) in every column; check state in columns 4 and 5.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int passedCount() const { return count; }
    int group() const { return targetGroup; }

public slots:
    // Every listed device gets back the input and output sets it had when the model was built.
    void dontSaveChanges();

private:
    bool groupValid() const;

    int count;
    int targetGroup;
    QVector<int> loops;
    QVector<int> addresses;
    QVector<QBitArray> savedInputs;
    QVector<QBitArray> savedOutputs;
};
