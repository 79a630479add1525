/*
 * Describes the one-row navigation bar as a table model, with one column per tab. Captions and
 * icon paths come from a fixed table indexed by column. data() gives captions and alignment only,
 * so a view reads the icons separately through the static iconResource(). Both lookups return
 * empty text outside the tab range.
 */
#include "panelui/model_nagivation.h"

#include <array>

namespace {

// One tab's caption and icon path. The table below has exactly tabCount entries and is matched to
// columns by position.
struct NavigationTab {
    const char* caption;
    const char* icon;
};

// The four loop tabs share one icon, and so do the two sounder-profile tabs.
constexpr std::array<NavigationTab, Model_nagivation::tabCount> tabs { {
    { "Loop 1", ":/ICONS/LOOP1_ICON" },
    { "Loop 2", ":/ICONS/LOOP1_ICON" },
    { "Loop 3", ":/ICONS/LOOP1_ICON" },
    { "Loop 4", ":/ICONS/LOOP1_ICON" },
    { "Zones", ":/ICONS/ZONE_ICON" },
    { "Groups", ":/ICONS/GROUP_ICON" },
    { "Profiles", ":/ICONS/SOUNDPROFILE_ICON" },
    { "Profiles", ":/ICONS/SOUNDPROFILE_ICON" },
    { "Panel", ":/ICONS/PANEL_ICON" },
    { "Network", ":/IMAGES/NETWORK_IMAGE" },
    { "Transfer", ":/ICONS/TRANSFER_ICON" },
    { "Mimic", ":/ICONS/MIMIC_ICON" },
} };

// Valid columns are 0 to tabCount - 1; this check guards every table lookup.
bool isTab(int column) { return column >= 0 && column < Model_nagivation::tabCount; }

} // namespace

Model_nagivation::Model_nagivation(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int Model_nagivation::rowCount(const QModelIndex&) const { return 1; }

int Model_nagivation::columnCount(const QModelIndex&) const { return tabCount; }

QVariant Model_nagivation::data(const QModelIndex& index, int role) const
{
    // Only row 0 exists, so any other row has no data.
    if (!index.isValid() || index.row() != 0)
        return {};
    if (role == Qt::DisplayRole && isTab(index.column()))
        return caption(index.column());
    // Alignment is given for any row-0 column, even one that has no caption.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags Model_nagivation::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractTableModel::flags(index);
    // Valid cells are selectable and user-checkable, although data() never gives them a check
    // state.
    return QAbstractTableModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

QString Model_nagivation::caption(int column)
{
    // Gives empty text outside the tab range, so a caller needs no range check of its own.
    return isTab(column) ? QString::fromLatin1(tabs[column].caption) : QString();
}

QString Model_nagivation::iconResource(int column)
{
    return isTab(column) ? QString::fromLatin1(tabs[column].icon) : QString();
}
