#include "views/myproxyfiltermodel.h"

MyProxyFilterModel::MyProxyFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}
