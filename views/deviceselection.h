// Which devices a selection in a device view names: the one reading of a selection for every
// view that asks (the loop grid and list for their own edits, the property panel's edits, the
// selected-device transfer). GUI thread only.
#pragma once

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QVector>

class QAbstractItemView;

// Reads a selection the way each device view lays out its devices, from the model's rows and
// columns: the loop grid by cell (address row x 10 + column of the loop on display), the loop list
// by row (address = row), and the all-devices lists by row (row = loop x 240 + address). Each
// device is taken once, in the order the selection model lists its items (range by range, row by
// row, column by column), and only places on the loops. Where callers differ, they pass their
// rule.
class DeviceSelection
{
public:
    enum class Layout {
        LoopGrid,
        LoopList,
        AllDevices,
    };
    struct View {
        const QAbstractItemView* view = nullptr;
        Layout layout = Layout::LoopGrid;
    };
    // What a caller leaves out beyond the common reading.
    struct Rule {
        bool shownViewOnly = false; // a view that is not visible names nothing
        bool skipHiddenRows = false; // rows that an all-devices list hides
        bool firstColumnOnly = false; // items of an all-devices list other than column 0
    };
    struct Place {
        int loop = -1;
        int address = -1;
        bool operator==(const Place& other) const
        {
            return loop == other.loop && address == other.address;
        }
    };

    // The first of views that carries selection (and is visible, when rule asks); null when
    // none does.
    static const View* viewOf(
        const QItemSelectionModel* selection, const QVector<View>& views, const Rule& rule);

    // The devices that selection names in view, loop being the loop on display (0..3). lastItem,
    // when given, receives the place of the last item read, whether taken or not ((-1, -1) when
    // none was read).
    static QVector<Place> places(const QItemSelectionModel* selection, const View& view, int loop,
        const Rule& rule, Place* lastItem = nullptr);

    // The device the property panel shows for places: current where it is one of them and holds
    // a configured device, else the last of them that holds one; (-1, -1) when none does. An
    // empty address is never the device edited.
    static Place shownDevice(const QVector<Place>& places, const Place& current);

    // Each selectable, enabled item of selection as visit(row, column), in the order above,
    // without building a list of indexes: a whole loop selected is 240 cells, or 240 rows of
    // list columns.
    template <typename Visit>
    static void visitItems(const QItemSelectionModel* selection, Visit visit)
    {
        const QItemSelection ranges = selection->selection();
        for (const QItemSelectionRange& range : ranges) {
            const QAbstractItemModel* model = range.model();
            if (!range.isValid() || !model)
                continue;
            const QModelIndex parent = range.parent();
            for (int row = range.top(); row <= range.bottom(); ++row) {
                for (int column = range.left(); column <= range.right(); ++column) {
                    const Qt::ItemFlags flags = model->flags(model->index(row, column, parent));
                    if ((flags & Qt::ItemIsSelectable) && (flags & Qt::ItemIsEnabled))
                        visit(row, column);
                }
            }
        }
    }
};
