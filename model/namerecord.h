// The 32-byte name record in which every name (device, zone, group, panel node, company) is sent
// to the panel, and the character rule of every text that goes to the panel. Pure functions; any
// thread may call them.
#pragma once

#include <QByteArray>
#include <QString>

// The panel keeps one Latin-1 byte per character and shows only printable ones. Tabs and line
// breaks (also next line and the Unicode line and paragraph separators) count as blanks; every
// other character outside printable ASCII and the printable upper half of Latin-1 is none the
// panel can show.
bool isLineBreakOrTab(QChar c);
bool isPrintableLatin1(QChar c);
// text by that rule: tabs and line breaks become blanks, other characters outside printable
// Latin-1 are dropped. What a text field holds once the engineer has edited it.
QString panelText(const QString& text);

// The name record of panelText(text): its characters one byte each, one 0 after the text,
// spaces to the end, cut at 32 bytes: a text of 32 characters or more has no terminating 0. No
// control byte and no 0 reaches the panel from inside a name, whatever a project file holds.
QByteArray nameRecord(const QString& text);

constexpr int NameRecordSize = 32; // bytes
