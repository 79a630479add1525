// The filter between the device palette's item tree and its tree view. GUI thread only.
#pragma once

#include <QSortFilterProxyModel>

// Keeps a palette row when its text matches the filter pattern anywhere, or when any row at any
// depth below it does, so a matching device keeps its headings. A heading that still shows
// children cannot be selected; one left without visible children can. The main window sets the
// pattern as a wildcard, not case-sensitive, on the display text of column 0; nothing is sorted.
class MyProxyFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit MyProxyFilterModel(QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
};
