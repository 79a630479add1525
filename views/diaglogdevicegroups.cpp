/*
 * Builds and drives the frameless groups pop-up: one or two check-box grids, each over its own
 * groups model and one shared delegate, with captions above. Both grids are built in every mode,
 * and only those the mode shows join the layout. showAt and showClickedAt point the models at a
 * device, fit and focus the grids, then animate the window geometry from a small start rectangle
 * to an end rectangle pulled onto the screen. Model changes and undo/redo keys are forwarded as
 * the pop-up's own signals.
 */
#include "views/diaglogdevicegroups.h"

#include "views/customdelegatedevicegroup.h"
#include "views/customtablegroupsmodel.h"
#include "views/customtablegroupsview.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

#include <climits>

namespace {
// Caption height; showAt adds it to the grid height of the end rectangle.
constexpr int LabelHeight = 25;
constexpr int StartWidth = 90; // the rectangle showAt grows from
constexpr int StartHeight = 100;
// showAt places the end rectangle this far right and down of (x, y).
constexpr int ShowAtOffset = 10;
// showClickedAt starts the growth this far below the clicked rectangle's top.
constexpr int ClickedStartDown = 5;

QVBoxLayout* captionedColumn(QLabel* label, customTableGroupsView* grid)
{
    label->setMinimumHeight(LabelHeight);
    label->setAlignment(Qt::AlignCenter);
    // Uses the grid's current width, so the grid must be fitted first, as setUpGrid does.
    label->setMinimumWidth(grid->width());
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addWidget(grid);
    return column;
}

// The screen that holds the point, else the nearest one, else the primary one.
QScreen* screenFor(const QPoint& point)
{
    if (QScreen* screen = QGuiApplication::screenAt(point))
        return screen;
    QScreen* nearest = nullptr;
    long long best = LLONG_MAX;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        // Distance to the rectangle along x, 0 when x lies within it; e.g. x = -30 against a
        // screen whose left is 0 gives dx = 30.
        const long long dx = point.x() < area.left()
            ? area.left() - point.x()
            : (point.x() > area.right() ? point.x() - area.right() : 0);
        const long long dy = point.y() < area.top()
            ? area.top() - point.y()
            : (point.y() > area.bottom() ? point.y() - area.bottom() : 0);
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    // primaryScreen when there are no screens; it may itself be null, which placeOnScreen handles.
    return nearest ? nearest : QGuiApplication::primaryScreen();
}
} // namespace

DiaglogDeviceGroups::DiaglogDeviceGroups(
    QWidget* /*parent*/, Qt::WindowFlags /*f*/, QWidget* mainWindow, int mode)
    : QDialog(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , m_mainWindow(mainWindow)
    , inputLabel(new QLabel(QStringLiteral("Input")))
    , outputLabel(new QLabel(QStringLiteral("Output")))
    , m_mode(mode)
    , inputView(new customTableGroupsView(nullptr, mainWindow))
    , outputView(new customTableGroupsView(nullptr, mainWindow))
    , inputModel(new customTableGroupsModel(nullptr, customTableGroupsModel::InputGroups))
    , outputModel(new customTableGroupsModel(nullptr, customTableGroupsModel::OutputGroups))
    , delegate(new customDelegateDeviceGroup)
    , geometryAnimation(new QPropertyAnimation(this, "geometry", this))
{
    // Both columns are built in every mode; the mode only decides which join the layout.
    QVBoxLayout* inputColumn = setUpGrid(inputView, inputModel, inputLabel);
    connect(inputModel, &customTableGroupsModel::setGroupInfo, this,
        &DiaglogDeviceGroups::slot_setInputGroupInfo);
    QVBoxLayout* outputColumn = setUpGrid(outputView, outputModel, outputLabel);
    connect(outputModel, &customTableGroupsModel::setGroupInfo, this,
        &DiaglogDeviceGroups::slot_setOutputGroupInfo);

    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // Deleting a column left out does not delete its caption and grid; they keep no parent, and
    // the destructor deletes them.
    if (showsInput())
        row->addLayout(inputColumn);
    else
        delete inputColumn;
    if (showsOutput())
        row->addLayout(outputColumn);
    else
        delete outputColumn;

    // The animation drives the window's geometry, moving and resizing it.
    geometryAnimation->setDuration(animationMs);
    geometryAnimation->setEasingCurve(QEasingCurve::InCurve);
}

QVBoxLayout* DiaglogDeviceGroups::setUpGrid(
    customTableGroupsView* grid, customTableGroupsModel* model, QLabel* label)
{
    grid->setModel(model);
    // One delegate serves both grids.
    grid->setItemDelegate(delegate);
    grid->fitToContents();
    connect(grid, &customTableGroupsView::undoRedoKeys, this,
        &DiaglogDeviceGroups::slot_undoRedoKeys);
    return captionedColumn(label, grid);
}

DiaglogDeviceGroups::~DiaglogDeviceGroups()
{
    // The grid and caption that the mode leaves out of the layout have no parent.
    for (QWidget* widget : { static_cast<QWidget*>(inputView), static_cast<QWidget*>(outputView),
             static_cast<QWidget*>(inputLabel), static_cast<QWidget*>(outputLabel) }) {
        // Widgets in the layout were reparented to the dialog, which deletes them itself.
        if (!widget->parentWidget())
            delete widget;
    }
    inputView = nullptr;
    outputView = nullptr;
    delete inputModel;
    delete outputModel;
    delete delegate;
}

void DiaglogDeviceGroups::slot_undoRedoKeys(QKeyEvent* key) { emit signal_undoRedoKeys(key); }

void DiaglogDeviceGroups::slot_setInputGroupInfo(QBitArray newArray, int count, QBitArray changed)
{
    emit signal_setInputGroupInfo(newArray, count, changed);
}

void DiaglogDeviceGroups::slot_setOutputGroupInfo(QBitArray newArray, int count, QBitArray changed)
{
    emit signal_setOutputGroupInfo(newArray, count, changed);
}

void DiaglogDeviceGroups::focusGrid(customTableGroupsView* grid)
{
    // Selecting the checked cells makes the grid's selection show the device's current groups
    // before it takes focus.
    grid->selectCheckedCells();
    grid->viewport()->update();
    grid->setFocus(Qt::OtherFocusReason);
}

void DiaglogDeviceGroups::showTables()
{
    inputLabel->hide();
    outputLabel->hide();
    // In one-grid modes the window takes that grid's fitted size; otherwise it takes the input
    // grid's size, while the output grid is fitted too.
    if (m_mode == InputGrid || m_mode == OutputGrid) {
        customTableGroupsView* grid = m_mode == InputGrid ? inputView : outputView;
        resize(grid->fitToContents());
        focusGrid(grid);
    } else {
        const QSize inputSize = inputView->fitToContents();
        focusGrid(inputView);
        outputView->fitToContents();
        focusGrid(outputView);
        resize(inputSize);
    }
    show();
}

void DiaglogDeviceGroups::showWithLabels()
{
    if (showsInput()) {
        inputLabel->show();
        inputView->fitToContents();
        focusGrid(inputView);
    }
    if (showsOutput()) {
        outputLabel->show();
        outputView->fitToContents();
        focusGrid(outputView);
    }
    show();
}

QPoint DiaglogDeviceGroups::placeOnScreen(int x, int y, int w, int h) const
{
    QScreen* screen = screenFor(QPoint(x, y));
    if (!screen)
        return QPoint(x, y);
    const QRect area = screen->geometry();
    // Pulled only left and up: on a 1920-wide screen at 0, x = 1900 with w = 100 gives min(1900,
    // 1820) = 1820; a spot off the left or top stays.
    return QPoint(qMin(x, area.right() - w + 1), qMin(y, area.bottom() - h + 1));
}

void DiaglogDeviceGroups::keepOnScreen(int x, int y, int w, int h)
{
    move(placeOnScreen(x, y, w, h));
}

int DiaglogDeviceGroups::tablesWidth() const
{
    switch (m_mode) {
    case InputGrid:
        return inputView->width();
    case OutputGrid:
        return outputView->width();
    default:
        // Both grids side by side, so their widths add.
        return inputView->width() + outputView->width();
    }
}

void DiaglogDeviceGroups::setAnimationEnd(int x, int y, int w, int h)
{
    geometryAnimation->setEndValue(QRect(placeOnScreen(x, y, w, h), QSize(w, h)));
}

void DiaglogDeviceGroups::growFrom(const QRect& start)
{
    geometryAnimation->stop();
    geometryAnimation->setStartValue(start);
    geometryAnimation->start();
}

void DiaglogDeviceGroups::showClickedAt(int loop, int address, int x, int y, int w, int h)
{
    Q_UNUSED(h) // the pop-up grows from the middle of the rectangle's top edge
    if (m_mode != InputGrid && m_mode != OutputGrid)
        return;
    customTableGroupsModel* model = m_mode == InputGrid ? inputModel : outputModel;
    customTableGroupsView* grid = m_mode == InputGrid ? inputView : outputView;
    QLabel* label = m_mode == InputGrid ? inputLabel : outputLabel;
    model->setLoopAddrForGroups(loop, address);
    showTables();
    label->hide();
    // Starts at the middle of the clicked rectangle's top, a third of the grid's width and a
    // quarter of its height; a 240 x 200 grid starts 80 x 50.
    const QRect start(x + w / 2, y + ClickedStartDown, grid->width() / 3, grid->height() / 4);
    const QSize size = grid->fitToContents();
    // The end rectangle sits at (x, y) itself, pulled onto the screen, with the grid's fitted
    // size.
    setAnimationEnd(x, y, size.width(), size.height());
    growFrom(start);
}

void DiaglogDeviceGroups::showAt(int loop, int address, int x, int y)
{
    const QRect start(x, y, StartWidth, StartHeight);
    if (m_mode == InputGrid || m_mode == OutputGrid) {
        customTableGroupsModel* model = m_mode == InputGrid ? inputModel : outputModel;
        customTableGroupsView* grid = m_mode == InputGrid ? inputView : outputView;
        model->setLoopAddrForGroups(loop, address);
        showTables();
        (m_mode == InputGrid ? inputLabel : outputLabel)->show();
        const QSize size = grid->fitToContents();
        // The end height adds the caption above the grid.
        setAnimationEnd(
            x + ShowAtOffset, y + ShowAtOffset, size.width(), size.height() + LabelHeight);
    } else {
        inputModel->setLoopAddrForGroups(loop, address);
        outputModel->setLoopAddrForGroups(loop, address);
        showTables();
        inputLabel->show();
        outputLabel->show();
        inputView->fitToContents();
        const QSize outputSize = outputView->fitToContents();
        // Width is both grids side by side; height is the output grid's plus its caption.
        setAnimationEnd(x + ShowAtOffset, y + ShowAtOffset, tablesWidth(),
            outputSize.height() + LabelHeight);
    }
    growFrom(start);
}

void DiaglogDeviceGroups::selectChangedGroup(QBitArray oldBits, QBitArray newBits)
{
    // Only one-grid modes select the changed group; in both-grid mode nothing happens.
    if (m_mode == InputGrid)
        inputView->selectChangedGroup(oldBits, newBits);
    else if (m_mode == OutputGrid)
        outputView->selectChangedGroup(oldBits, newBits);
}

void DiaglogDeviceGroups::followDevice(int loop, int address)
{
    if (!isVisible())
        return;
    // Compared before setLoopAddr updates the models; another device is one that either model did
    // not already show.
    const bool another = inputModel->loop() != loop || inputModel->address() != address
        || outputModel->loop() != loop || outputModel->address() != address;
    setLoopAddr(loop, address);
    const auto refresh = [another](customTableGroupsView* grid) {
        // Only a new device resets the selection to its checked cells; the same device keeps the
        // user's selection and is only repainted.
        if (another)
            grid->selectCheckedCells();
        grid->viewport()->update();
    };
    if (showsInput())
        refresh(inputView);
    if (showsOutput())
        refresh(outputView);
}

void DiaglogDeviceGroups::setLoopAddr(int loop, int address)
{
    inputModel->setLoopAddrForGroups(loop, address);
    outputModel->setLoopAddrForGroups(loop, address);
}

void DiaglogDeviceGroups::closePopup()
{
    if (isVisible())
        close();
}
