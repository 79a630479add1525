// The transfer page: the item list with its write and read buttons.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QWidget>

class Widget_TransferCommands : public QWidget
{
    Q_OBJECT

public:
    explicit Widget_TransferCommands(QWidget* parent = nullptr);

    void update_rowsForSystemType();

signals:
    void signal_panelCommandExecute(bool isDownload);

public slots:
    void slot_updateConnection(bool connected);
    void update_downloadProgress(int progress);
    void update_uploadProgress(int progress);
};
