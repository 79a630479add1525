#include "views/customlineeditl_devicelabel.h"

customLineEditl_deviceLabel::customLineEditl_deviceLabel(QWidget* parent)
    : QLineEdit(parent)
{
}
