// The transfer page: which items a write to or read from the panel covers, the two transfer
// buttons with their confirmation box, and the progress the link reports. GUI thread.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class Delegate_ListTransferCommands;
class Model_ListTransferCommands;

namespace Ui {
class Widget_TransferCommands;
}

// Emits signal_panelCommandExecute once the engineer has answered Yes in the box that a transfer
// button opens; the link, connected by the main window for each connection, runs the transfer
// and reports its progress back to update_downloadProgress (write) or update_uploadProgress
// (read). The transfer buttons are enabled only while the link reports its port open.
class Widget_TransferCommands : public QWidget
{
    Q_OBJECT

public:
    // Runs the set-up box and returns once a button has closed it (the box's clickedButton()).
    // By default the box runs modally here; the main window hands in its dialogs interface.
    using BoxRunner = std::function<void(QMessageBox& box)>;

    explicit Widget_TransferCommands(QWidget* parent = nullptr);
    ~Widget_TransferCommands() override;

    // An empty runner restores the modal run.
    void setBoxRunner(BoxRunner runner);
    QMessageBox* confirmationBox() const { return m_box; }

    // Hides the rows a Repeater configuration has no items for (zones, groups, sounder profiles,
    // devices) and clears their flags; for other system types shows them, flags unchanged.
    void update_rowsForSystemType();

signals:
    void signal_panelCommandRowMouseReleased(int row);
    void signal_panelCommandExecute(bool isDownload);

public slots:
    void slot_panelCommandsRowMouseReleased(int row);
    void slot_dialogWrite();
    void slot_dialogRead();
    void slot_panelCommandsDownload();
    void slot_panelCommandsUpload();
    void slot_updateConnection(bool state);
    void update_downloadProgress(int progress);
    void update_uploadProgress(int progress);
    void slot_toggle_all_selections();
    // Both bars at 0, both "Done" labels hidden: no earlier transfer's result shows.
    void clearResults();

private:
    // Sets the box up for one direction and starts that transfer when it is answered Yes.
    void confirm(bool isDownload);
    void startTransfer(bool isDownload);

    std::unique_ptr<Ui::Widget_TransferCommands> ui;
    std::unique_ptr<Model_ListTransferCommands> m_model;
    Delegate_ListTransferCommands* m_delegate = nullptr; // child of the page
    QPointer<QMessageBox> m_box; // child of the page: deleted with it, once
    BoxRunner m_runBox;
};
