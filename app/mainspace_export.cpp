// File/Export: the configuration as a CSV file, written on the GUI thread with the progress in
// the status bar. The export's file is its own: the project file name does not change.
#include "app/mainspace.h"

#include "app/applog.h"
#include "app/windowdialogs.h"
#include "app/configurationcsv.h"
#include "core/appfolders.h"
#include "projectfile/projectfileformat.h"

#include <QSaveFile>
#include <QTextStream>

namespace {
const QString ExportCaption = QStringLiteral("Export File");
}

void MainSpace::mainMenuExport()
{
    if (refuseWhileBusy())
        return;
    finishEditInProgress(); // the edit being typed is part of what is exported
    const QString fileName = m_dialogs->saveFileName(
        this, ExportCaption, AppFolders::dialogStartFolder(), QStringLiteral("CSV Files (*.csv) "));
    if (fileName.isEmpty())
        return;

    // Written whole or not at all: an existing file stays as it was until the new one is
    // complete.
    QSaveFile file(fileName);
    const auto fail = [this, &file, &fileName] {
        qCWarning(lcApp).noquote() << "export to" << fileName << "failed:" << file.errorString();
        endProgressDisplay();
        showFileMessage(
            ExportCaption, ProjectFileFormat::couldNotOpenText(fileName, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) {
        fail();
        return;
    }
    emit progressUpdate(0, QString());
    QTextStream out(&file);
    writeConfigurationCsv(
        out, [this, &fileName](int percent) { emit progressUpdate(percent, fileName); });
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        file.cancelWriting();
        fail();
        return;
    }
    emit progressUpdate(100, fileName);
}
