// The captions over the sliders of the settings pages stand over their ticks: on the panel
// options page (brightness, contrast, buzzer), the Argus sounder-profile page (the event
// volumes it shows: muster and fault are hidden there) and the Apollo sounder-profile page (the
// tone volume), in a 1280 x 800 window, each caption centred over the tick the slider draws for its
// value (a caption at an end of the slider may stand inside it instead, still over its tick),
// whole, apart from its neighbours and at its pixel size; and so again once the window is at its
// narrowest and at 1920 pixels. Screenshots of each page land beside the test program.
#include "app/mainspace.h"
#include "core/systemtype.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "tests/app/windowfixture.h"

#include <QHash>
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int Bound = 30000; // ms: the longest one wait may take on a loaded machine
constexpr int Near = 2; // pixels a caption's centre may stand off its tick (rounding, odd widths)

constexpr int ArgusProfilesTab = 6;
constexpr int ApolloProfilesTab = 7;
constexpr int PanelTab = 8;

constexpr int PanelCaptionPixels = 9; // 7 points at 96 dots per inch
constexpr int VolumeLegendPixels = 10;

struct SliderCaptions {
    const char* slider; // object name on its page
    QStringList captions; // object names, the lowest value's first
};

struct Page {
    const char* name; // of the data rows
    System_t system;
    int tab;
    int pixels; // of the captions
    QList<SliderCaptions> sliders;
};

const QStringList argusLegends { "label", "label_2", "label_3", "label_4" };

const QList<Page>& pages()
{
    static const QList<Page> all {
        { "panel", System_Apollo, PanelTab, PanelCaptionPixels,
            { { "sli_brightness", { "label_3", "label_2", "label" } },
                { "sli_contrast",
                    { "label_7", "label_10", "label_8", "label_19", "label_18", "label_17",
                        "label_16", "label_9", "label_21", "label_20" } },
                { "sli_buzzerVol",
                    { "label_11", "label_12", "label_14", "label_13", "label_15" } } } },
        { "apollo", System_Apollo, ApolloProfilesTab, VolumeLegendPixels,
            { { "sli_tone_volume",
                { "label_2", "label_3", "label_4", "label_5", "label_6", "label_7",
                    "label_8" } } } },
        { "argus", System_Argus, ArgusProfilesTab, VolumeLegendPixels,
            { { "sli_evac", argusLegends }, { "sli_alert", argusLegends },
                { "sli_classChange", argusLegends }, { "sli_delays", argusLegends },
                { "sli_stage1", argusLegends }, { "sli_groupActive", argusLegends },
                { "sli_zonal", argusLegends }, { "sli_alarm", argusLegends } } },
    };
    return all;
}

const Page* pageNamed(const QString& name)
{
    for (const Page& page : pages()) {
        if (name == QLatin1String(page.name))
            return &page;
    }
    return nullptr;
}

// The x of each tick the slider draws, read off its picture: the ticks stand above the groove,
// in the slider's top rows, darker than what is behind them.
QList<int> drawnTicks(QSlider* slider)
{
    const QImage picture = slider->grab().toImage();
    const int rows = qMin(8, picture.height() / 3);
    QHash<QRgb, int> counts;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    QRgb behind = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(behind))
            behind = it.key();
    }
    constexpr int Darker = 40; // grey steps of 255
    QList<int> ticks;
    int runStart = -1;
    for (int x = 0; x <= picture.width(); ++x) {
        bool dark = false;
        for (int y = 0; x < picture.width() && y < rows && !dark; ++y)
            dark = qGray(picture.pixel(x, y)) < qGray(behind) - Darker;
        if (dark && runStart < 0)
            runStart = x;
        if (!dark && runStart >= 0) {
            ticks << (runStart + x - 1) / 2;
            runStart = -1;
        }
    }
    return ticks;
}

// What is wrong with caption index of the slider's captions; empty when it stands over its tick,
// whole, apart from the next caption and at its pixel size.
QString misplaced(QSlider* slider, const QList<QLabel*>& captions, int index, int pixels)
{
    const QLabel* caption = captions.at(index);
    const QString text = caption->text();
    if (!caption->isVisible())
        return QStringLiteral("\"%1\" hidden").arg(text);
    if (caption->font().pixelSize() != pixels)
        return QStringLiteral("\"%1\" at %2 px, not %3")
            .arg(text)
            .arg(caption->font().pixelSize())
            .arg(pixels);
    const QFontMetrics metrics = caption->fontMetrics();
    if (caption->width() < metrics.horizontalAdvance(text) || caption->height() < metrics.height())
        return QStringLiteral("\"%1\" cut: %2 x %3 for %4 x %5")
            .arg(text)
            .arg(caption->width())
            .arg(caption->height())
            .arg(metrics.horizontalAdvance(text))
            .arg(metrics.height());

    const QList<int> ticks = drawnTicks(slider);
    const int count = slider->maximum() - slider->minimum() + 1;
    if (ticks.size() != count)
        return QStringLiteral("%1 ticks seen on %2, not %3")
            .arg(ticks.size())
            .arg(slider->objectName())
            .arg(count);
    QWidget* on = caption->parentWidget();
    const int tick = slider->mapTo(on, QPoint(ticks.at(index), 0)).x();
    const QRect box = caption->geometry();
    const int sliderLeft = slider->mapTo(on, QPoint(0, 0)).x();
    const int sliderRight = sliderLeft + slider->width() - 1;
    const qreal centre = box.x() + box.width() / 2.0;
    const bool centred = qAbs(centre - tick) <= Near;
    const bool over = box.left() <= tick && box.right() >= tick;
    const bool insideFirst = index == 0 && qAbs(box.left() - sliderLeft) <= Near;
    const bool insideLast = index == count - 1 && qAbs(box.right() - sliderRight) <= Near;
    if (!centred && !(over && (insideFirst || insideLast)))
        return QStringLiteral("\"%1\" centred at %2, its tick at %3 (slider %4..%5)")
            .arg(text)
            .arg(centre)
            .arg(tick)
            .arg(sliderLeft)
            .arg(sliderRight);
    if (index + 1 < captions.size() && box.intersects(captions.at(index + 1)->geometry()))
        return QStringLiteral("\"%1\" over \"%2\"").arg(text, captions.at(index + 1)->text());
    // Above the slider, not on it.
    if (caption->mapTo(on, QPoint(0, caption->height())).y() > slider->mapTo(on, QPoint()).y())
        return QStringLiteral("\"%1\" reaches into its slider").arg(text);
    return {};
}

} // namespace

class TestSliderCaptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    void resizeWindow(int width)
    {
        MainSpace* window = fixture->window();
        window->resize(width, 800);
        QTRY_COMPARE_WITH_TIMEOUT(window->width(), width, Bound);
    }

    // The page shown as the engineer shows it in a window 1280 pixels wide: the system chosen,
    // the page's tab clicked.
    QWidget* show(const Page& page)
    {
        resizeWindow(1280);
        MainSpace* window = fixture->window();
        Ui::MainSpace* ui = window->form();
        MainSpace::setup_System_type(page.system);
        ui->wig_navigation->update_visibleScreens();
        Table_navigation* view = ui->wig_navigation->view();
        if (view->isColumnHidden(page.tab))
            return nullptr;
        const QRect cell = view->visualRect(view->model()->index(0, page.tab));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QWidget* shown = ui->selector_Screen->currentWidget();
        return shown && shown->isVisible() && ui->wig_navigation->get_index() == page.tab ? shown
                                                                                          : nullptr;
    }

    // The slider with its captions, found on the shown page.
    static QSlider* sliderOf(QWidget* page, const SliderCaptions& entry, QList<QLabel*>* captions)
    {
        QWidget* named = page->findChild<QWidget*>(QLatin1String(entry.slider));
        if (!named)
            return nullptr;
        auto* slider = qobject_cast<QSlider*>(named);
        // A tone volume holds its slider and captions; the panel's are on the page.
        QWidget* holder = slider ? page : named;
        if (!slider)
            slider = named->findChild<QSlider*>(QStringLiteral("slider"));
        for (const QString& name : entry.captions)
            *captions << holder->findChild<QLabel*>(name);
        return captions->contains(nullptr) ? nullptr : slider;
    }

    // The first caption of the page that does not stand over its tick, empty for none.
    static QString firstMisplaced(QWidget* shown, const Page& page)
    {
        for (const SliderCaptions& entry : page.sliders) {
            QList<QLabel*> captions;
            QSlider* slider = sliderOf(shown, entry, &captions);
            if (!slider)
                return QStringLiteral("%1 not found").arg(QLatin1String(entry.slider));
            for (int i = 0; i < captions.size(); ++i) {
                const QString wrong = misplaced(slider, captions, i, page.pixels);
                if (!wrong.isEmpty())
                    return QStringLiteral("%1: %2").arg(QLatin1String(entry.slider), wrong);
            }
        }
        return {};
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void overTheirTicks_data();
    void overTheirTicks();
    void atEveryWindowWidth_data();
    void atEveryWindowWidth();
};

void TestSliderCaptions::initTestCase()
{
    fixture = std::make_unique<WindowFixture>();
    fixture->window()->resize(1280, 800);
    fixture->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture->window()));
}

void TestSliderCaptions::cleanupTestCase()
{
    MainSpace::setup_System_type(System_Apollo);
    fixture.reset();
}

void TestSliderCaptions::overTheirTicks_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("caption"); // index, the lowest value's first
    for (const Page& page : pages()) {
        for (const SliderCaptions& entry : page.sliders) {
            for (int i = 0; i < entry.captions.size(); ++i)
                QTest::addRow("%s %s %d", page.name, entry.slider, i)
                    << QString::fromLatin1(page.name) << QString::fromLatin1(entry.slider) << i;
        }
    }
}

void TestSliderCaptions::overTheirTicks()
{
    QFETCH(QString, page);
    QFETCH(QString, slider);
    QFETCH(int, caption);
    const Page* shownPage = pageNamed(page);
    QVERIFY(shownPage);
    QWidget* shown = show(*shownPage);
    QVERIFY(shown);
    SliderCaptions entry {};
    for (const SliderCaptions& each : shownPage->sliders) {
        if (slider == QLatin1String(each.slider))
            entry = each;
    }
    QList<QLabel*> captions;
    QSlider* control = sliderOf(shown, entry, &captions);
    QVERIFY(control);
    const auto wrong = [&] { return misplaced(control, captions, caption, shownPage->pixels); };
    const bool placed = QTest::qWaitFor([&] { return wrong().isEmpty(); }, Bound);

    // The page once its last caption has been looked at.
    if (slider == QLatin1String(shownPage->sliders.last().slider)
        && caption == captions.size() - 1) {
        const int dpi = fixture->window()->logicalDpiY();
        const QString at = dpi == 96 ? QString() : QStringLiteral("_%1dpi").arg(dpi);
        QVERIFY(fixture->window()->grab().save(
            WindowFixture::screenshotPath(QStringLiteral("slidercaptions_%1%2").arg(page, at))));
    }
    QVERIFY2(placed, qPrintable(wrong()));
}

void TestSliderCaptions::atEveryWindowWidth_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("width"); // of the window, 0 for its narrowest
    for (const Page& page : pages()) {
        QTest::addRow("%s narrowest", page.name) << QString::fromLatin1(page.name) << 0;
        QTest::addRow("%s 1920", page.name) << QString::fromLatin1(page.name) << 1920;
    }
}

void TestSliderCaptions::atEveryWindowWidth()
{
    QFETCH(QString, page);
    QFETCH(int, width);
    const Page* shownPage = pageNamed(page);
    QVERIFY(shownPage);
    QWidget* shown = show(*shownPage);
    QVERIFY(shown);
    resizeWindow(width > 0 ? width : fixture->window()->minimumSizeHint().width());
    QTRY_VERIFY2_WITH_TIMEOUT(firstMisplaced(shown, *shownPage).isEmpty(),
        qPrintable(firstMisplaced(shown, *shownPage)), Bound);
}

QTEST_MAIN(TestSliderCaptions)
#include "tst_slidercaptions.moc"
