// Captions that stand over the ticks of a horizontal slider: each caption centred over the tick
// of its value, kept inside its row at the ends, and placed again whenever the slider or the
// row moves or changes size. GUI thread only.
#pragma once

#include <QList>
#include <QObject>

class QBoxLayout;
class QLabel;
class QSlider;
class QSpacerItem;

class TickCaptions : public QObject
{
    Q_OBJECT
public:
    // captions.at(i) names the tick of the value slider->minimum() + i. The captions leave row,
    // which keeps their line as an empty line as wide as the captions need to stand apart over
    // the ticks; they stay children of the widget they were on. The placer is a child of slider.
    static TickCaptions* install(QSlider* slider, QBoxLayout* row, const QList<QLabel*>& captions);

    static constexpr int VolumeLegendPixels = 10; // the sounder volumes' legends

    // Each caption's font at the pixel size given, to be set before install.
    static void setCaptionPixels(const QList<QLabel*>& captions, int pixels);

    // Where the slider draws the tick of value, in the slider's own x.
    static int tickX(const QSlider* slider, int value);

    // Every caption centred over its tick, moved inside the row where it would stand out.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TickCaptions(QSlider* slider, QBoxLayout* row, const QList<QLabel*>& captions);
    // The row's line: as high as the highest caption, and as wide as the slider must be for the
    // captions centred on its ticks to stand apart.
    void sizeLine();

    QSlider* m_slider;
    QBoxLayout* m_row;
    QList<QLabel*> m_captions;
    QSpacerItem* m_line;
};
