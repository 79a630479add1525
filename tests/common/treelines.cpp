/*
 * Walks the model depth first from the invisible root, writing each column-0 row as its ancestors'
 * texts joined by slashes; collect recurses into a row before moving to its next sibling, so
 * parents precede their children.
 */
#include "tests/common/treelines.h"

#include <QAbstractItemModel>

namespace {
void collect(const QAbstractItemModel& model, const QModelIndex& parent, const QString& path,
    QStringList& lines)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        const QString line = path + index.data().toString();
        lines << line;
        collect(model, index, line + QLatin1Char('/'), lines);
    }
}
} // namespace

QStringList treeLines(const QAbstractItemModel* model)
{
    QStringList lines;
    if (model)
        collect(*model, QModelIndex(), QString(), lines);
    return lines;
}
