#include "settings/tickcaptions.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

constexpr int Gap = 4; // pixels at least between two captions
constexpr int WidestRow = 2000; // pixels: the search for the row's width ends here

// The slider's look as its style draws it, as QSlider builds it for painting.
QStyleOptionSlider lookOf(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.maximum = slider->maximum();
    option.minimum = slider->minimum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->orientation() == Qt::Horizontal
        ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
        : !slider->invertedAppearance();
    option.direction = Qt::LeftToRight; // upsideDown carries it
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    return option;
}

// The tick of value on a slider width pixels wide, as the style draws the ticks: the handle's
// position for the value, plus half a handle.
int tickOn(const QSlider* slider, QStyleOptionSlider option, int width, int value)
{
    option.rect.setWidth(width);
    const QStyle* style = slider->style();
    const int handle = style->pixelMetric(QStyle::PM_SliderLength, &option, slider);
    const int room = style->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, slider);
    return QStyle::sliderPositionFromValue(
               option.minimum, option.maximum, value, room, option.upsideDown)
        + handle / 2;
}

// The left edge of a caption width wide centred on tick, inside left..right (inclusive) where
// it fits there.
int leftOver(int tick, int width, int left, int right)
{
    return qMax(left, qMin(tick - width / 2, right - width + 1));
}

} // namespace

TickCaptions* TickCaptions::install(
    QSlider* slider, QBoxLayout* row, const QList<QLabel*>& captions)
{
    return new TickCaptions(slider, row, captions);
}

void TickCaptions::setCaptionPixels(const QList<QLabel*>& captions, int pixels)
{
    for (QLabel* caption : captions) {
        QFont font = caption->font();
        font.setPixelSize(pixels);
        caption->setFont(font);
    }
}

int TickCaptions::tickX(const QSlider* slider, int value)
{
    return tickOn(slider, lookOf(slider), slider->width(), value);
}

TickCaptions::TickCaptions(QSlider* slider, QBoxLayout* row, const QList<QLabel*>& captions)
    : QObject(slider)
    , m_slider(slider)
    , m_row(row)
    , m_captions(captions)
    , m_line(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed))
{
    for (QLabel* caption : captions) {
        m_row->removeWidget(caption);
        // The bounds the form gave the captions for the row's layout: the placer sizes them now.
        caption->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        caption->installEventFilter(this);
    }
    m_row->addItem(m_line);
    sizeLine();
    slider->installEventFilter(this);
    if (QWidget* on = row->parentWidget())
        on->installEventFilter(this);
    place();
}

void TickCaptions::sizeLine()
{
    int height = 0;
    QList<int> widths;
    for (const QLabel* caption : qAsConst(m_captions)) {
        const QSize wanted = caption->sizeHint();
        height = qMax(height, wanted.height());
        widths << wanted.width();
    }

    // The narrowest slider on which the captions, centred on their ticks and kept inside the
    // row, stand apart.
    const QStyleOptionSlider look = lookOf(m_slider);
    const auto apart = [&](int width) {
        int end = -Gap; // of the caption before, plus the gap
        for (int i = 0; i < widths.size(); ++i) {
            const int tick = tickOn(m_slider, look, width, look.minimum + i);
            const int left = leftOver(tick, widths.at(i), 0, width - 1);
            if (left < end + Gap || left + widths.at(i) > width)
                return false;
            end = left + widths.at(i);
        }
        return true;
    };
    int width = 0;
    while (width < WidestRow && !apart(width))
        ++width;

    m_line->changeSize(width, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_row->invalidate();
}

void TickCaptions::place()
{
    QWidget* on = m_row->parentWidget();
    if (!on)
        return;
    const QRect row = m_row->geometry();
    const int sliderLeft = m_slider->mapTo(on, QPoint(0, 0)).x();
    for (int i = 0; i < m_captions.size(); ++i) {
        QLabel* caption = m_captions.at(i);
        const QSize wanted = caption->sizeHint();
        const int height = qMin(wanted.height(), qMax(row.height(), 1));
        const int tick = sliderLeft + tickX(m_slider, m_slider->minimum() + i);
        caption->setGeometry(leftOver(tick, wanted.width(), row.left(), row.right()),
            row.bottom() + 1 - height, wanted.width(), height);
    }
}

bool TickCaptions::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (watched != m_row->parentWidget()) {
            sizeLine();
            place();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (watched == m_slider || watched == m_row->parentWidget())
            place();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
