/*
 * Shows the list of items a transfer covers, a write button and a read button, and a bar and a
 * "Done" label for each direction. A button opens the shared warning box, and a Yes answer clears
 * the earlier results and emits signal_panelCommandExecute with the direction. The link then
 * reports progress through update_downloadProgress (write) and update_uploadProgress (read). The
 * row flags live in transferSelection(), which the toggle-all button and update_rowsForSystemType
 * both change. The list reports those changes row by row through
 * signal_panelCommandRowMouseReleased.
 */
#include "panelui/widget_transfercommands.h"

#include "core/systemtype.h"
#include "link/transferselection.h"
#include "panelui/delegate_listtransfercommands.h"
#include "panelui/model_listtransfercommands.h"
#include "views/columnwidths.h"
#include "views/formfonts.h"

#include <QHeaderView>
#include <QMessageBox>

#include "ui_widget_transfercommands.h"

Widget_TransferCommands::Widget_TransferCommands(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Widget_TransferCommands>())
{
    ui->setupUi(this);
    FormFonts::toPixels(this);
    m_model = std::make_unique<Model_ListTransferCommands>();
    m_delegate = new Delegate_ListTransferCommands(this);

    // The 0..100 range matches the progress the link reports. The "Done" labels appear only when a
    // bar reaches exactly 100.
    for (QProgressBar* bar : { ui->pBar_download, ui->pBar_upload }) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }

    Table_ListTransferCommands* list = ui->lst_panelCommands;
    list->setModel(m_model.get());
    list->setItemDelegate(m_delegate);
    list->verticalHeader()->hide();
    list->horizontalHeader()->hide();
    ColumnWidths::keep(list, ColumnWidths::View::TransferItems);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(false);

    ui->btn_write->setIcon(QIcon(QStringLiteral(":/ICONS/DOWNLOAD_ICON")));
    ui->btn_read->setIcon(QIcon(QStringLiteral(":/ICONS/UPLOAD_ICON")));
    ui->btn_write->setStyleSheet(QStringLiteral("Text-align:left"));
    ui->btn_read->setStyleSheet(QStringLiteral("Text-align:left"));

    m_box = new QMessageBox(this);
    // An empty runner installs the default modal run, so the box works before the main window
    // hands in its own runner.
    setBoxRunner({});
    connect(list, &Table_ListTransferCommands::mouseReleased_updateUI, this,
        &Widget_TransferCommands::slot_panelCommandsRowMouseReleased);
    connect(
        ui->btn_write, &QPushButton::released, this, &Widget_TransferCommands::slot_dialogWrite);
    connect(ui->btn_read, &QPushButton::released, this, &Widget_TransferCommands::slot_dialogRead);
    connect(ui->pb_toggle_all, &QPushButton::released, this,
        &Widget_TransferCommands::slot_toggle_all_selections);

    // Both buttons stay disabled until slot_updateConnection(true) reports an open port.
    ui->btn_read->setEnabled(false);
    ui->btn_write->setEnabled(false);
    ui->lbl_readComplete->hide();
    ui->lbl_writeComplete->hide();
    // Company information and groups start shown and flagged. Every other row keeps whatever state
    // the list and the selection already hold.
    list->showRow(int(TransferItem::CompanyInformation));
    list->showRow(int(TransferItem::Groups));
    transferSelection().setSelected(TransferItem::CompanyInformation, true);
    transferSelection().setSelected(TransferItem::Groups, true);
}

Widget_TransferCommands::~Widget_TransferCommands()
{
    // The list goes with the form; it must not outlive the model it shows.
    ui->lst_panelCommands->setModel(nullptr);
}

void Widget_TransferCommands::setBoxRunner(BoxRunner runner)
{
    // An empty std::function tests false, so passing {} falls back to a lambda that runs the box
    // modally with exec().
    if (runner)
        m_runBox = std::move(runner);
    else
        m_runBox = [](QMessageBox& box) { box.exec(); };
}

void Widget_TransferCommands::slot_panelCommandsRowMouseReleased(int row)
{
    emit signal_panelCommandRowMouseReleased(row);
}

void Widget_TransferCommands::confirm(bool isDownload)
{
    // m_box is a QPointer, so it reads null once the box has been deleted; then no box is shown
    // and no transfer starts.
    if (!m_box)
        return;
    QMessageBox& box = *m_box;
    box.setWindowTitle(isDownload ? tr("Write To Panel") : tr("Read From Panel"));
    box.setIcon(QMessageBox::Warning);
    box.setText(isDownload ? tr("Data in the Panel could be overwritten.")
                           : tr("Data in the File could be overwritten."));
    box.setInformativeText(tr("Do you want to continue?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // The transfer starts on the box's answer: a press on Yes dragged off it, No, Escape and
    // closing the box start nothing.
    // Recorded here, not read back from the box: its buttons are made anew at each set-up, so a
    // button clicked in an earlier run must not count.
    const QAbstractButton* yes = box.button(QMessageBox::Yes);
    bool confirmed = false;
    // The lambda holds a reference to the local confirmed, so it must be disconnected before
    // confirm returns; the disconnect just after the runner returns makes sure it never fires
    // later.
    const QMetaObject::Connection answer = connect(&box, &QMessageBox::buttonClicked, this,
        [&confirmed, yes](QAbstractButton* button) { confirmed = button == yes; });
    m_runBox(box);
    disconnect(answer);
    if (confirmed)
        startTransfer(isDownload);
}

void Widget_TransferCommands::slot_dialogWrite() { confirm(true); }

void Widget_TransferCommands::slot_dialogRead() { confirm(false); }

void Widget_TransferCommands::clearResults()
{
    ui->pBar_download->setValue(0);
    ui->pBar_upload->setValue(0);
    ui->lbl_readComplete->hide();
    ui->lbl_writeComplete->hide();
}

void Widget_TransferCommands::startTransfer(bool isDownload)
{
    // Results are cleared before the emit, so the bars and labels of the earlier transfer are gone
    // before the link reports the new one.
    clearResults();
    emit signal_panelCommandExecute(isDownload);
}

// These two start a transfer directly, with no confirmation box. Only the button slots ask first.
void Widget_TransferCommands::slot_panelCommandsDownload() { startTransfer(true); }

void Widget_TransferCommands::slot_panelCommandsUpload() { startTransfer(false); }

void Widget_TransferCommands::slot_updateConnection(bool state)
{
    // A disconnect (false) disables both buttons but leaves the bars and labels showing the last
    // transfer's results.
    ui->btn_read->setEnabled(state);
    ui->btn_write->setEnabled(state);
    // A new connection, perhaps to another panel, shows nothing of the last one's transfers.
    if (state)
        clearResults();
}

void Widget_TransferCommands::update_downloadProgress(int progress)
{
    // A write to the panel is the download direction, so a full download bar shows the write
    // label. QProgressBar ignores values outside 0..100, and 99 leaves the label hidden.
    ui->pBar_download->setValue(progress);
    if (progress == 100)
        ui->lbl_writeComplete->show();
}

void Widget_TransferCommands::update_uploadProgress(int progress)
{
    ui->pBar_upload->setValue(progress);
    if (progress == 100)
        ui->lbl_readComplete->show();
}

void Widget_TransferCommands::slot_toggle_all_selections()
{
    TransferSelection& flags = transferSelection();
    // PanelConfiguration's flag decides the direction: if it is set, every row is cleared; if it
    // is clear, every row is set, whatever the other rows held.
    const bool value = !flags.isSelected(TransferItem::PanelConfiguration);
    for (int row = 0; row < TransferSelection::ItemCount; ++row) {
        flags.setSelected(row, value);
        // This emits the list's own signal, which the constructor connected to
        // slot_panelCommandsRowMouseReleased. So signal_panelCommandRowMouseReleased fires once
        // per row, as if each row had been clicked.
        emit ui->lst_panelCommands->mouseReleased_updateUI(row);
    }
    // A Repeater has no loop items: they stay hidden and clear.
    update_rowsForSystemType();
    ui->lst_panelCommands->viewport()->update();
}

void Widget_TransferCommands::update_rowsForSystemType()
{
    const bool repeater = SystemType::get() == System_Repeater;
    Table_ListTransferCommands* list = ui->lst_panelCommands;
    for (int row = 0; row < TransferSelection::ItemCount; ++row) {
        // Only loop items change here. Every other row keeps its hidden state and its flag.
        if (!TransferSelection::isLoopItem(row))
            continue; // a Repeater has these items too
        list->setRowHidden(row, repeater);
        if (repeater)
            transferSelection().setSelected(row, false);
    }
    list->viewport()->update();
}
