// Test helper: the program's transfer selection as a text of seven '0'/'1' characters, item 0
// first.
#pragma once

#include <QString>

QString transferFlagsText();
void setTransferFlags(const QString& text);
