// Test helper: an item tree written out as text, one "heading/child" path per row, so a test can
// compare a whole tree (or what a filter left of it) with the expected lines.
#pragma once

#include <QStringList>

class QAbstractItemModel;

// Every row of column 0, parents before their children, in row order; empty for no model.
QStringList treeLines(const QAbstractItemModel* model);
