/*
 * The base answer to a picture-file request: no dialog, and an empty path.
 */
#include "settings/pagedialogs.h"

QString PageDialogs::pictureFileName(
    QWidget*, const QString&, const QString&, const QStringList&, const QString&)
{
    return QString();
}
