// What the device property panel of the real main window shows, as lines of text: each caption,
// field, check box and button it shows, with its value, its entries and whether it is enabled;
// the count of the highlighted devices; the picture of them, drawn. Two states equal: the
// engineer sees the same panel and its edits reach the same fields.
#pragma once

#include <QString>
#include <QStringList>

namespace Ui {
class MainSpace;
}

QStringList devicePanelState(const Ui::MainSpace* ui);

// The lines in which two states differ, for a failure message; empty when none does.
QString devicePanelDifferences(const QStringList& is, const QStringList& expected);
