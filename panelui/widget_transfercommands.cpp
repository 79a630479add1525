#include "panelui/widget_transfercommands.h"

Widget_TransferCommands::Widget_TransferCommands(QWidget* parent)
    : QWidget(parent)
{
}

void Widget_TransferCommands::slot_updateConnection(bool /*connected*/)
{
}

void Widget_TransferCommands::update_downloadProgress(int /*progress*/)
{
}

void Widget_TransferCommands::update_uploadProgress(int /*progress*/)
{
}

void Widget_TransferCommands::update_rowsForSystemType()
{
}
