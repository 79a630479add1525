/*
 * Converts the program's transfer selection to and from text, one '0'/'1' per item with item 0
 * first; setTransferFlags needs at least ItemCount characters.
 */
#include "tests/panelui/transferflags.h"

#include "link/transferselection.h"

QString transferFlagsText()
{
    QString text;
    for (int i = 0; i < TransferSelection::ItemCount; ++i)
        text += transferSelection().isSelected(i) ? '1' : '0';
    return text;
}

void setTransferFlags(const QString& text)
{
    for (int i = 0; i < TransferSelection::ItemCount; ++i)
        transferSelection().setSelected(i, text.at(i) == '1');
}
