// The pictures, icons and scroll areas of the window, set once by the wiring: the loop and zone
// pictures of the information pages, the file actions' icons, the property panels' picture
// views and scroll areas, the icons of the transfer and stamp buttons, and the colours of the
// current entry of every drop-down list.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "views/dropdowncolours.h"
#include "views/pageroom.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QtMath>

#include "ui_mainspace.h"

namespace {

constexpr int LoopPictureHeight = 2800;
constexpr int ZonePictureHeight = 2500;
constexpr int LoopPictureFit = 200;
constexpr int ZonePictureFit = 300;
const char* const Transparent = "background: transparent";

// A picture view on a transparent background, without frame.
void makeClear(QGraphicsView* view)
{
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QString::fromLatin1(Transparent));
}

// The picture stands `height` high in the scene, and the view shows its corner of `fit` scene
// units. The item scales the small drawing smoothly as it paints the part in view; scaling the
// pixmap itself would make millions of pixels at start-up for the corner that is shown.
void showPicture(
    QGraphicsView* view, QGraphicsScene* scene, const QString& picture, int height, int fit)
{
    const QPixmap pixmap(picture);
    QGraphicsPixmapItem* item = scene->addPixmap(pixmap);
    item->setTransformationMode(Qt::SmoothTransformation);
    if (pixmap.height() > 0)
        item->setScale(qreal(height) / pixmap.height());
    view->show();
    view->setScene(scene);
    view->fitInView(QRectF(0, 0, fit, fit), Qt::KeepAspectRatio);
    makeClear(view);
}

} // namespace

void MainSpace::showLoopAndZonePictures()
{
    ui->selector_info->setCurrentWidget(ui->page_loop);
    showPicture(ui->graph_loop, loopScene, QStringLiteral(":/IMAGES/ARGUSLOOP_IMAGE"),
        LoopPictureHeight, LoopPictureFit);
    showPicture(ui->graph_zone, zoneScene, QStringLiteral(":/ICONS/ZONE_ICON"), ZonePictureHeight,
        ZonePictureFit);
}

void MainSpace::setupPanelPicturesAndScrollAreas()
{
    const std::pair<QAction*, const char*> icons[] = {
        { ui->actionNew, ":/ICONS/NEW_ICON" },
        { ui->actionOpen, ":/ICONS/OPEN_ICON" },
        { ui->actionSave, ":/ICONS/SAVE_ICON" },
        { ui->actionSave_as, ":/ICONS/SAVEAS_ICON" },
        { ui->actionExport, ":/ICONS/EXPORT_ICON" },
        { ui->actionExit, ":/ICONS/EXIT_ICON" },
    };
    for (const auto& [action, icon] : icons)
        action->setIcon(QIcon(QString::fromLatin1(icon)));

    ui->lbl_listView_Group->show();
    for (QGraphicsView* view :
        { ui->gph_info_deviceImage, ui->gph_info_zoneImage, ui->gph_info_groupImage })
        makeClear(view);

    const std::pair<QScrollArea*, QWidget*> areas[] = {
        { ui->scrollArea, ui->scrollAreaWidgetContents },
        { ui->scrollArea_zone, ui->scrollAreaWidget_zone },
        { ui->scrollArea_group, ui->scrollAreaWidget_group },
    };
    for (const auto& [area, contents] : areas) {
        if (area->widget() != contents)
            area->setWidget(contents);
        area->setWidgetResizable(true);
    }
    // The zone and group panels as wide as their forms need, and the column only as wide as
    // the panel it shows: the member lists beside it keep the rest of a narrow screen.
    PageRoom::fitForm(ui->scrollArea_zone);
    PageRoom::fitForm(ui->scrollArea_group);
    // The zones page keeps its lists in place when a zone is chosen: the zone panel and the
    // summary shown before it take one width.
    PageRoom::followCurrentPage(ui->selector_info,
        { ui->page_zoneInfo, ui->page_groupInfo, ui->page_zone },
        { { ui->page_zone, ui->page_zoneInfo } });

    ui->tab_addressUnaddressable->setForegroundRole(QPalette::Mid);
    ui->cmb_filter_deviceGroup->show();

    // The device's description in up to three lines of the box's width, which the property
    // column narrows on a 1280-pixel screen, with no scroll bar to read it by.
    QPlainTextEdit* description = ui->txt_info_deviceDescription;
    constexpr int DescriptionLines = 3;
    constexpr int LineSlack = 2; // pixels, for the rounding of the lines' heights
    const int height = DescriptionLines * description->fontMetrics().lineSpacing()
        + 2 * qCeil(description->document()->documentMargin()) + 2 * description->frameWidth()
        + LineSlack;
    description->setFixedHeight(height);
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The transfer page's box as high as its list of options, the toggle and the read and write
    // rows need: lower, the list would lie across the Read row.
    QWidget* transfer = ui->wig_panelCommands;
    transfer->setMaximumHeight(
        qMax(transfer->maximumHeight(), transfer->minimumSizeHint().height()));
}

void MainSpace::setupDropDownLists()
{
    // Every list paints its entries as list items, with its current entry in the highlight
    // colours, from its box's first show on.
    auto* colours = new DropDownColours(this);
    const auto boxes = findChildren<QComboBox*>();
    for (QComboBox* box : boxes)
        colours->watch(box);
}

void MainSpace::setupButtonIcons()
{
    ui->btn_download->setIcon(QIcon(QStringLiteral(":/ICONS/DOWNLOAD_ICON")));
    ui->btn_upload->setIcon(QIcon(QStringLiteral(":/ICONS/UPLOAD_ICON")));
    ui->btn_stamp->setIcon(QIcon(QStringLiteral(":/ICONS/STAMP_ICON")));
}
