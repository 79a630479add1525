// The two tone-volume sliders: loading a volume shows it (or keeps the last position for a
// volume out of range) without reporting; a click on another band reports once, at the release.
#include "settings/slider_custom.h"
#include "settings/slider_tonevolume.h"
#include "settings/slider_tonevolume_apollo.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "widgetgestures.h"

namespace {

// Each slider as the profile pages show it: 200 x 60.
template <typename Slider> std::unique_ptr<Slider> makeShown()
{
    // The unique_ptr owns the top-level slider. It is shown at 200 x 60 so that clicks and band
    // positions have real geometry.
    auto slider = std::make_unique<Slider>(nullptr);
    slider->resize(200, 60);
    slider->show();
    return slider;
}

template <typename Slider> slider_custom* inner(Slider* s)
{
    // The template keyword is required because s has a dependent type. The inner bar is the child
    // named slider, which holds the range and position and receives the mouse events.
    return s->template findChild<slider_custom*>("slider");
}

} // namespace

class tst_ToneVolumeSliders : public QObject
{
    Q_OBJECT

private slots:
    void forms();
    void argusSetValue_data();
    void argusSetValue();
    void apolloSetValue_data();
    void apolloSetValue();
    void clickOnAnotherBandReportsOnce_data();
    void clickOnAnotherBandReportsOnce();
    void dragAcrossBandsReportsOnce();
    void screenshot();
};

void tst_ToneVolumeSliders::forms()
{
    Slider_toneVolume argus(nullptr);
    QCOMPARE(argus.objectName(), QString("Slider_toneVolume"));
    QCOMPARE(argus.toolTip(), QString("Volume"));
    QCOMPARE(argus.toolTipDuration(), 2000);
    QCOMPARE(inner(&argus)->minimum(), 0);
    // The Argus form has four positions, 0 to 3, with one caption each; position 0 is captioned
    // Disabled.
    QCOMPARE(inner(&argus)->maximum(), 3);
    QCOMPARE(inner(&argus)->tickPosition(), QSlider::TicksAbove);
    QStringList captions;
    for (const char* name : { "label", "label_2", "label_3", "label_4" })
        captions << argus.findChild<QLabel*>(name)->text();
    QCOMPARE(captions, QStringList({ "Disabled", "1", "2", "3" }));

    Slider_toneVolume_apollo apollo(nullptr);
    QCOMPARE(apollo.objectName(), QString("Slider_toneVolume_apollo"));
    QCOMPARE(inner(&apollo)->minimum(), 1);
    QCOMPARE(inner(&apollo)->maximum(), 7);
    captions.clear();
    // The Apollo form's seven captions are label_2 to label_8, for values 1 to 7. It has no label
    // at all, so it has no Disabled position.
    for (int i = 2; i <= 8; ++i)
        captions << apollo.findChild<QLabel*>(QString("label_%1").arg(i))->text();
    QCOMPARE(captions, QStringList({ "1", "2", "3", "4", "5", "6", "7" }));
    QVERIFY(!apollo.findChild<QLabel*>("label"));
}

void tst_ToneVolumeSliders::argusSetValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    // Every row starts from a loaded 2, so an ignored value shows up as the 2 kept from before.
    QTest::newRow("-1 ignored") << -1 << 2;
    QTest::newRow("0 disabled") << 0 << 0;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("4 ignored") << 4 << 2;
}

void tst_ToneVolumeSliders::argusSetValue()
{
    QFETCH(int, value);
    QFETCH(int, shown);
    auto slider = makeShown<Slider_toneVolume>();
    // This value is loaded before the spy is attached, so loading it is not counted.
    slider->set_value(2);
    QSignalSpy clicked(slider.get(), &Slider_toneVolume::clicked_slider);
    slider->set_value(value);
    QCOMPARE(slider->get_value(), shown);
    // The inner bar's position must match what get_value returns.
    QCOMPARE(inner(slider.get())->sliderPosition(), shown);
    QCOMPARE(clicked.count(), 0);
}

void tst_ToneVolumeSliders::apolloSetValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    // Starting from a loaded 4: 0, which is below the range 1 to 7, shows 1, while 8 is ignored
    // and the 4 stays.
    QTest::newRow("0 shows the minimum") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("7") << 7 << 7;
    QTest::newRow("8 ignored") << 8 << 4;
}

void tst_ToneVolumeSliders::apolloSetValue()
{
    QFETCH(int, value);
    QFETCH(int, shown);
    auto slider = makeShown<Slider_toneVolume_apollo>();
    slider->set_value(4);
    QSignalSpy clicked(slider.get(), &Slider_toneVolume_apollo::clicked_slider);
    slider->set_value(value);
    QCOMPARE(slider->get_value(), shown);
    QCOMPARE(clicked.count(), 0);
}

void tst_ToneVolumeSliders::clickOnAnotherBandReportsOnce_data()
{
    QTest::addColumn<bool>("apollo");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("band");
    QTest::newRow("argus 1 to 3") << false << 1 << 3;
    QTest::newRow("argus 2 to disabled") << false << 2 << 0;
    QTest::newRow("argus same band") << false << 2 << 2;
    QTest::newRow("apollo 7 to 5") << true << 7 << 5;
    QTest::newRow("apollo same band") << true << 4 << 4;
}

void tst_ToneVolumeSliders::clickOnAnotherBandReportsOnce()
{
    QFETCH(bool, apollo);
    QFETCH(int, loaded);
    QFETCH(int, band);
    // Holding both as QWidget lets either slider type run through one body. The spy is held on the
    // heap so that either branch can create it.
    std::unique_ptr<QWidget> slider;
    std::unique_ptr<QSignalSpy> clicked;
    if (apollo) {
        auto s = makeShown<Slider_toneVolume_apollo>();
        s->set_value(loaded);
        // The spy is made after set_value, so loading the value is not reported.
        clicked = std::make_unique<QSignalSpy>(s.get(), &Slider_toneVolume_apollo::clicked_slider);
        slider = std::move(s);
    } else {
        auto s = makeShown<Slider_toneVolume>();
        s->set_value(loaded);
        clicked = std::make_unique<QSignalSpy>(s.get(), &Slider_toneVolume::clicked_slider);
        slider = std::move(s);
    }
    slider_custom* bar = slider->findChild<slider_custom*>("slider");
    // Aims at the middle of the target band and vertically centres the point, using bandMiddle on
    // the bar's own width and range.
    const QPoint at(Gestures::bandMiddle(bar, band), bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(clicked->count(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    // A click on the band already shown reports nothing; a click on any other band reports once,
    // carrying that band's value.
    if (band == loaded) {
        QCOMPARE(clicked->count(), 0);
    } else {
        QCOMPARE(clicked->count(), 1);
        QCOMPARE(clicked->first().first().toInt(), band);
    }
}

void tst_ToneVolumeSliders::dragAcrossBandsReportsOnce()
{
    auto slider = makeShown<Slider_toneVolume>();
    slider_custom* bar = inner(slider.get());
    QSignalSpy clicked(slider.get(), &Slider_toneVolume::clicked_slider);
    const int y = bar->height() / 2;
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(Gestures::bandMiddle(bar, 1), y));
    for (int band : { 2, 3, 2 })
        Gestures::moveMouse(bar, QPoint(Gestures::bandMiddle(bar, band), y), Qt::LeftButton);
    // Moving across bands 2, 3 and 2 with the button held reports nothing.
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(
        bar, Qt::LeftButton, Qt::NoModifier, QPoint(Gestures::bandMiddle(bar, 2), y));
    QCOMPARE(clicked.count(), 1);
    // Only the band under the release is reported, not the bands the drag passed over.
    QCOMPARE(clicked.first().first().toInt(), 2);
}

void tst_ToneVolumeSliders::screenshot()
{
    QWidget both;
    // The layout and both sliders are children of both, so they are destroyed along with it.
    auto* layout = new QVBoxLayout(&both);
    auto* argus = new Slider_toneVolume(&both);
    auto* apollo = new Slider_toneVolume_apollo(&both);
    layout->addWidget(argus);
    layout->addWidget(apollo);
    argus->set_value(2);
    apollo->set_value(5);
    both.resize(220, 140);
    both.show();
    QVERIFY(QTest::qWaitForWindowExposed(&both));
    // Writes tone_volume_sliders.png beside the test executable.
    QVERIFY(!Gestures::saveScreenshot(&both, "tone_volume_sliders").isEmpty());
}

QTEST_MAIN(tst_ToneVolumeSliders)
#include "tst_tonevolumesliders.moc"
