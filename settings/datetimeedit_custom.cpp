/*
 * Only passes the parent on; the key handling comes from EndsEditOnKeys.
 */
#include "settings/datetimeedit_custom.h"

dateTimeEdit_custom::dateTimeEdit_custom(QWidget* parent)
    : EndsEditOnKeys<QDateTimeEdit>(parent)
{
}
