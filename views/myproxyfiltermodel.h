// The filter between the device palette's item tree and its tree view.
// A stand-in that offers the main window its constructor; the real model replaces it in this file.
#pragma once

#include <QSortFilterProxyModel>

class MyProxyFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit MyProxyFilterModel(QObject* parent = nullptr);
};
