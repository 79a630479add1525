// The mimic dialog: its form as the panel's engineers know it, the LED states it takes from the
// link's status copies, its LCD, and the key codes its buttons send for short and long presses.

#include "link/panelstatus.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/lcd_image.h"
#include "panelui/led_flash_timer.h"
#include "panelui/led_image.h"
#include "tests/common/ledblock.h"
#include "tests/panelui/mimicprobe.h"
#include "views/formfonts.h"

#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using IntMap = QMap<int, int>;
// Registers the map from slot or zone to state for use as a data column.
Q_DECLARE_METATYPE(IntMap)

namespace {

// L90 is the base caption style: dark blue with white text, at most 90 pixels wide and 15 pixels
// high.
const QString L90 = QStringLiteral(
    " background-color:rgb(15, 0, 118);\n border-style: none;\n border-width:0px;\n "
    "border-radius:5px;\n border-color: white;\n color: white;\n max-width:90px;\n "
    "max-height:15px;\n min-width:60px;\n min-height:15px;");
// The same style with only the maximum width changed to 80, as the zone captions carry it.
const QString L80 = QString(L90).replace("max-width:90px;", "max-width:80px;");
// The caption style with a wider maximum, for a caption whose text needs it.
QString widest(int pixels)
{
    // For example, widest(105) gives L90 with "max-width:105px;" in place of the 90.
    return QString(L90).replace("max-width:90px;", QStringLiteral("max-width:%1px;").arg(pixels));
}

QString buttonStyle(const char* style, int radius, const char* colour, int side)
{
    // The first argument fills a whole line of the sheet, so B2, built from an empty string, has
    // an empty line where the border style would be.
    return QStringLiteral("  background-color:rgb(15, 0, 118);\n%1\n border-width:0px;\n "
                          "border-radius:%2px;\n border-color: %3;\n max-width:%4px;\n "
                          "max-height:%4px;\n min-width:%4px;\n min-height:%4px;")
        .arg(QLatin1String(style))
        .arg(radius)
        .arg(QLatin1String(colour))
        .arg(side);
}
// Large round keys are 70-pixel squares with radius 35 and small ones 38-pixel squares with radius
// 20; keyButtons checks which key carries which style.
const QString B1 = buttonStyle(" border-style: solid;", 35, "white", 70);
const QString B2 = buttonStyle("", 35, "white", 70);
const QString B3 = buttonStyle(" border-style: none;", 35, "blue", 70);
const QString B4 = buttonStyle(" border-style: solid;", 20, "white", 38);
const QString B5 = buttonStyle(" border-style: none;", 20, "white", 38);
const QString B6 = buttonStyle(" border-style: none;", 20, "blue", 38);

PanelStatus statusOf(const IntMap& ledSlots, const IntMap& zones = {})
{
    // The encoded block goes through PanelStatus's own decoder, so the status built here is
    // decoded the way the link decodes it.
    PanelStatus status;
    status.decodeLedBlock(encodeLedBlock(ledSlots, zones));
    return status;
}

// The key codes a spy on keysPressed caught, in order.
QList<int> codes(const QSignalSpy& spy)
{
    QList<int> list;
    // keysPressed carries the key code as its first argument.
    for (const QList<QVariant>& args : spy)
        list << args.first().toInt();
    return list;
}

} // namespace

class TestPanelMimic : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogForm();
    void pictures_data();
    void pictures();
    void keyButtons_data();
    void keyButtons();
    void captions_data();
    void captions();
    void ledsOnTheForm();
    void statusCopiesDecodeAsTheLinkSends();
    void ledsFollowTheStatus_data();
    void ledsFollowTheStatus();
    void zoneLeds();
    void lcdFollowsTheStatus();
    void hidingKeepsLedsAndLcd();
    void relaySlots();
    void clickSendsTheShortCode_data();
    void clickSendsTheShortCode();
    void holdSendsLongCodesOnly();
    void releaseAfterTheFirstRepeat();
    void shortPressesInTurnAtTheRealInterval();
    void holdAtTheRealInterval();
    void spaceBarPressesLikeTheMouse_data();
    void spaceBarPressesLikeTheMouse();
    void screenshot();

private:
    std::unique_ptr<Dialoguepanelsimulator> m_mimic;
};

void TestPanelMimic::init() { m_mimic = std::make_unique<Dialoguepanelsimulator>(); }

void TestPanelMimic::cleanup() { m_mimic.reset(); }

void TestPanelMimic::dialogForm()
{
    Dialoguepanelsimulator& d = *m_mimic;
    QCOMPARE(d.objectName(), QStringLiteral("Dialoguepanelsimulator"));
    QCOMPARE(d.size(), QSize(974, 435));
    QCOMPARE(d.windowTitle(), QStringLiteral("Mimic"));
    QVERIFY(!d.autoFillBackground());
    QVERIFY(!d.parentWidget());
    QVERIFY(!d.isVisible());
    QVERIFY(!d.isModal());
    const QPalette p = d.palette();
    QCOMPARE(p.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QCOMPARE(p.color(QPalette::Active, QPalette::Window), QColor(15, 0, 118));
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Base), QColor(Qt::white));
    // Only the active Window colour is the panel's dark blue; inactive and disabled Window, and
    // disabled Base, use rgb(128, 0, 128).
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Window), QColor(128, 0, 128));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Base), QColor(128, 0, 128));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Window), QColor(128, 0, 128));
    // There are 10 key buttons. The 27 LEDs are 9 front LEDs and 18 zone LEDs.
    QCOMPARE(d.findChildren<QPushButton*>().size(), 10);
    QCOMPARE(d.findChildren<LED_IMAGE*>().size(), 27);
    // LED_IMAGE objects are counted among the QLabels too, hence 27 captions plus 27 LEDs.
    QCOMPARE(d.findChildren<QLabel*>().size(), 27 + 27); // captions and LEDs
    QCOMPARE(d.findChildren<LCD_IMAGE*>().size(), 1);
    QCOMPARE(d.lcd()->geometry(), QRect(40, 40, 490, 138));
    // With no layout, every child keeps the fixed geometry the form gives it.
    QVERIFY(d.layout() == nullptr);
}

void TestPanelMimic::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // The off and blue LED pictures are smaller than the red, green and yellow ones; each LED
    // label scales its picture to its own size.
    for (const char* led : { "LED_OFF_IMAGE", "BLUE_LED_IMAGE" })
        QTest::newRow(led) << QStringLiteral(":/ICONS/") + led << QSize(25, 12);
    for (const char* led : { "RED_LED_IMAGE", "GREEN_LED_IMAGE", "YELLOW_LED_IMAGE" })
        QTest::newRow(led) << QStringLiteral(":/ICONS/") + led << QSize(30, 15);
    for (const char* key : { "RESOUND_ICON_1", "SILENCE_BUTTON_1", "RESET_BUTTON_1",
             "MUTE_BUTTON_1", "BACK_BUTTON_1" })
        QTest::newRow(key) << QStringLiteral(":/ICONS/") + key << QSize(75, 75);
    // The five large keys' pictures are 75 square and the arrows and tick 40 square, the icon
    // sizes keyButtons expects on the buttons.
    for (const char* key :
        { "UP_BUTTON_1", "DOWN_BUTTON_1", "LEFT_BUTTON_1", "RIGHT_BUTTON_1", "TICK_BUTTON_1" })
        QTest::newRow(key) << QStringLiteral(":/ICONS/") + key << QSize(40, 40);
}

// The compiled-in LED and key pictures: PNG with alpha at the sizes the mimic draws them from.
void TestPanelMimic::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QImageReader reader(path);
    // The resource names carry no extension, so the reader must find the format from the file's
    // content.
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
}

void TestPanelMimic::keyButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("icon");
    // Only resound and up accept focus; spaceBarPressesLikeTheMouse relies on those two.
    QTest::newRow("resound") << "btn_resoundAlarms" << QRect(50, 190, 70, 70) << true << B2
                             << "RESOUND_ICON_1";
    QTest::newRow("silence") << "btn_silenceAlarms" << QRect(140, 190, 70, 70) << false << B1
                             << "SILENCE_BUTTON_1";
    QTest::newRow("reset") << "btn_resetSystem" << QRect(230, 190, 70, 70) << false << B3
                           << "RESET_BUTTON_1";
    QTest::newRow("mute") << "btn_muteBuzzer" << QRect(320, 190, 70, 70) << false << B1
                          << "MUTE_BUTTON_1";
    QTest::newRow("back") << "btn_back" << QRect(410, 190, 70, 70) << false << B3
                          << "BACK_BUTTON_1";
    QTest::newRow("up") << "btn_up" << QRect(610, 50, 38, 38) << true << B4 << "UP_BUTTON_1";
    QTest::newRow("down") << "btn_down" << QRect(610, 150, 38, 38) << false << B6
                          << "DOWN_BUTTON_1";
    QTest::newRow("left") << "btn_left" << QRect(560, 100, 38, 38) << false << B6
                          << "LEFT_BUTTON_1";
    QTest::newRow("right") << "btn_right" << QRect(660, 100, 38, 38) << false << B5
                           << "RIGHT_BUTTON_1";
    QTest::newRow("tick") << "btn_tick" << QRect(610, 100, 38, 38) << false << B5
                          << "TICK_BUTTON_1";
}

void TestPanelMimic::keyButtons()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, focus);
    QFETCH(QString, style);
    QFETCH(QString, icon);
    auto* button = m_mimic->findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->styleSheet(), style);
    QCOMPARE(button->text(), QString());
    QCOMPARE(button->focusPolicy(), focus ? Qt::StrongFocus : Qt::NoFocus);
    // Small keys are told apart by their 38-pixel width. They are fixed at 38 by 38 with a
    // 40-pixel icon, while large keys have no size limits and a 75-pixel icon.
    const bool small = geometry.width() == 38;
    QCOMPARE(button->iconSize(), small ? QSize(40, 40) : QSize(75, 75));
    if (small) {
        QCOMPARE(button->minimumSize(), QSize(38, 38));
        QCOMPARE(button->maximumSize(), QSize(38, 38));
    } else {
        QCOMPARE(button->minimumSize(), QSize(0, 0));
        QCOMPARE(button->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
    // The icon is the compiled-in key picture (an absent picture gives an empty icon).
    const QPixmap picture(QStringLiteral(":/ICONS/") + icon);
    // Both sides are converted to ARGB32 so that the comparison checks pixels, not image format.
    // The expected side scales the file to the icon size, keeping its aspect ratio; a 40-square
    // arrow at icon size 40 stays as it is.
    QCOMPARE(
        button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32),
        picture.isNull()
            ? QImage()
            : picture.scaled(button->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32));
}

void TestPanelMimic::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("kind"); // 0 zone caption, 1 front caption, 2 bold, 3 bold plain text
    // The three bold captions and "Gen Disablement" are wider than the others: their texts
    // need it, and the LEDs of the next column leave them 110 pixels.
    QTest::newRow("general fire") << "lbl_generalFire" << QRect(70, 300, 100, 15) << "General Fire"
                                  << widest(100) << 2;
    QTest::newRow("general fault")
        << "lbl_generalFire_2" << QRect(70, 330, 100, 15) << "General Fault" << widest(100) << 2;
    // Supply Healthy is the one bold caption that also forces plain text (kind 3).
    QTest::newRow("supply healthy")
        << "lbl_supplyHealthy" << QRect(70, 360, 100, 15) << "Supply Healthy" << widest(100) << 3;
    // Delay Status is 80 pixels wide, yet its maximum size is 90 by 15, from the qMax rule in
    // captions.
    QTest::newRow("delay") << "lbl_delayStatus" << QRect(220, 300, 80, 15) << "Delay Status" << L90
                           << 1;
    QTest::newRow("disablement") << "lbl_generalDisablement" << QRect(220, 330, 105, 15)
                                 << "Gen Disablement" << widest(105) << 1;
    QTest::newRow("supply fault") << "lbl_powerSupply" << QRect(220, 360, 80, 15) << "Supply Fault"
                                  << L90 << 1;
    QTest::newRow("sounders") << "lbl_sounders" << QRect(380, 300, 80, 15) << "Sounders" << L90
                              << 1;
    QTest::newRow("test mode") << "lbl_testMode" << QRect(380, 330, 80, 15) << "Test Mode" << L90
                               << 1;
    QTest::newRow("system fault") << "lbl_systemFault" << QRect(380, 360, 80, 15) << "System Fault"
                                  << L90 << 1;
    // Zone rows use y = 50 + 30 × ((zone − 1) mod 9), so zones 1 and 10 sit at 50 and zones 9 and
    // 18 at 290. Zones 1..9 are at x 750 and zones 10..18 at x 860.
    for (int zone = 1; zone <= 18; ++zone) {
        const int y = 50 + 30 * ((zone - 1) % 9);
        const int x = zone <= 9 ? 750 : 860;
        QString name = QStringLiteral("lbl_fireZone%1").arg(zone);
        // Zones 14 and 15 keep their "Fire Zone" captions under other object names.
        if (zone == 14)
            name = QStringLiteral("lbl_aborted");
        if (zone == 15)
            name = QStringLiteral("lbl_floodZone");
        // The first column ends 10 pixels before the LEDs of the second.
        QTest::addRow("zone %d", zone) << name << QRect(x, y, zone <= 9 ? 70 : 80, 15)
                                       << QStringLiteral("Fire Zone %1").arg(zone) << L80 << 0;
    }
}

void TestPanelMimic::captions()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, style);
    QFETCH(int, kind);
    auto* label = m_mimic->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->styleSheet(), style);
    const bool bold = kind >= 2;
    // Only bold captions get a minimum size, 60 by 15.
    QCOMPARE(label->minimumSize(), bold ? QSize(60, 15) : QSize(0, 0));
    // Front and bold captions are capped at the wider of 90 and their own width, so 80 gives 90 by
    // 15 and 105 gives 105 by 15. Zone captions have no maximum size set.
    QCOMPARE(label->maximumSize(),
        kind >= 1 ? QSize(qMax(90, geometry.width()), 15)
                  : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // A pixel below the dialog's font, so that the captions keep their last letters.
    const QFont dialog = m_mimic->font();
    // A dialog font given in pixels is used as it is; one given in points is first converted by
    // FormFonts::pixelsOf.
    QCOMPARE(label->font().pixelSize(),
        (dialog.pixelSize() > 0 ? dialog.pixelSize() : FormFonts::pixelsOf(dialog.pointSizeF()))
            - 1);
    QCOMPARE(label->font().bold(), bold);
    // Kerning is off for bold captions and on for the rest.
    QCOMPARE(label->font().kerning(), !bold);
    QCOMPARE(label->hasScaledContents(), bold);
    QCOMPARE(label->textFormat(), kind == 3 ? Qt::PlainText : Qt::AutoText);
    // WeightResolved shows that the bold weight is set on the label's own font rather than
    // inherited.
    if (bold)
        QVERIFY(label->font().resolve() & QFont::WeightResolved);
}

void TestPanelMimic::ledsOnTheForm()
{
    const QString firstStyle = QStringLiteral(" background-color:1B2291;\n max-width:30px;\n "
                                              "max-height:15px;\n min-width:30px;\n "
                                              "min-height:15px;");
    const QString plainStyle = QStringLiteral("QLabel { background-color : rgb(15, 0, 118) }");
    // The front LEDs stand in three columns (x 30, 180, 330) of three rows (y 300, 330, 360), 40
    // pixels left of their captions at x 70, 220 and 370.
    const QList<QPoint> at { { 30, 300 }, { 30, 330 }, { 30, 360 }, { 180, 300 }, { 180, 330 },
        { 180, 360 }, { 330, 300 }, { 330, 330 }, { 330, 360 } };
    // With the LED tests' colour numbers, fire is red (1), supply healthy green (2) and the rest
    // yellow (3).
    const QList<int> colours { 1, 3, 2, 3, 3, 3, 3, 3, 3 };
    for (int i = 0; i < Dialoguepanelsimulator::FrontLedCount; ++i) {
        const LED_IMAGE* led = m_mimic->frontLed(i);
        QCOMPARE(led->geometry(), QRect(at.at(i), QSize(30, 15)));
        QCOMPARE(led->colour, colours.at(i));
        // Only the fire and fault LEDs carry the form's own size style; the others keep the plain
        // background that LED_IMAGE sets.
        QCOMPARE(led->styleSheet(), i < 2 ? firstStyle : plainStyle);
        QCOMPARE(led->parentWidget(), m_mimic.get());
        QVERIFY(led->hasScaledContents());
    }
    QCOMPARE(m_mimic->frontLed(0)->objectName(), QStringLiteral("lbl_fire_led"));
    QCOMPARE(m_mimic->frontLed(1)->objectName(), QStringLiteral("lbl_fault_led"));
    QCOMPARE(m_mimic->findChild<LED_IMAGE*>("lbl_fire_led"), m_mimic->frontLed(0));
    // Before any connection: all off but Supply Healthy, steady.
    QCOMPARE(frontLedStates(*m_mimic), (QList<int> { 0, 0, 1, 0, 0, 0, 0, 0, 0 }));
    // QVector::toList turns the 18 zeros into the list that zoneLedStates returns.
    QCOMPARE(zoneLedStates(*m_mimic), QList<int>() << QVector<int>(18, 0).toList());
    // Indices outside 0..8 for front LEDs and 0..17 for zone LEDs return nullptr.
    QCOMPARE(m_mimic->frontLed(9), nullptr);
    QCOMPARE(m_mimic->zoneLed(18), nullptr);
    QCOMPARE(m_mimic->zoneLed(-1), nullptr);
}

// The test's LED block, decoded by the link's own decoder, gives back the ledSlots it was made of.
void TestPanelMimic::statusCopiesDecodeAsTheLinkSends()
{
    for (int slot = 0; slot < PanelStatus::LedSlotCount; ++slot) {
        const PanelStatus status = statusOf({ { slot, 5 } });
        // Slot 11 never comes back from the decoder: set alone to 5 it still reads 0. Every other
        // slot reads 5 and leaves all the others at 0.
        for (int other = 0; other < PanelStatus::LedSlotCount; ++other)
            QCOMPARE(status.ledSlot(other), other == slot && slot != 11 ? 5 : 0);
    }
    for (int zone = 1; zone <= 18; ++zone) {
        // The status numbers zones 1..18, while the dialog's zoneLed is 0-based.
        const PanelStatus status = statusOf({}, { { zone, 6 } });
        for (int other = 1; other <= 18; ++other)
            QCOMPARE(status.zoneLed(other), other == zone ? 6 : 0);
    }
}

void TestPanelMimic::ledsFollowTheStatus_data()
{
    QTest::addColumn<IntMap>("ledSlots");
    QTest::addColumn<QList<int>>("front");
    // Front LEDs: fire, fault, supply healthy, delay, disablement, supply fault, sounders, test
    // mode, system fault = ledSlots 0, 1, -, 9, 2, 6, 4, 3, 7.
    QTest::newRow("all off") << IntMap {} << QList<int> { 0, 0, 1, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("fire steady, fault off, delay flashing")
        << IntMap { { 0, 1 }, { 1, 0 }, { 9, 3 } } << QList<int> { 1, 0, 1, 3, 0, 0, 0, 0, 0 };
    QTest::newRow("each shown slot its own value")
        << IntMap { { 0, 1 }, { 1, 2 }, { 9, 3 }, { 2, 4 }, { 6, 5 }, { 4, 6 }, { 3, 7 }, { 7, 1 } }
        << QList<int> { 1, 2, 1, 3, 4, 5, 6, 7, 1 };
    // Slots 5, 8, 10, 11 and 12 feed no front LED, so the form stays at its default.
    QTest::newRow("ledSlots shown nowhere") << IntMap { { 5, 7 }, { 8, 7 }, { 10, 7 }, { 11, 7 },
        { 12, 7 } } << QList<int> { 0, 0, 1, 0, 0, 0, 0, 0, 0 };
    // Supply Healthy is 1 whatever the slots say.
    QTest::newRow("supply healthy stays steady") << IntMap { { 0, 7 }, { 1, 7 }, { 2, 7 }, { 3, 7 },
        { 4, 7 }, { 5, 7 }, { 6, 7 }, { 7, 7 }, { 8, 7 }, { 9, 7 }, { 10, 7 }, { 12, 7 } }
                                                 << QList<int> { 7, 7, 1, 7, 7, 7, 7, 7, 7 };
}

void TestPanelMimic::ledsFollowTheStatus()
{
    QFETCH(IntMap, ledSlots);
    QFETCH(QList<int>, front);
    // keepPanelStatus only stores the copy; the LEDs change on led_update.
    m_mimic->keepPanelStatus(statusOf(ledSlots));
    QCOMPARE(frontLedStates(*m_mimic), (QList<int> { 0, 0, 1, 0, 0, 0, 0, 0, 0 })); // not yet
    m_mimic->led_update();
    QCOMPARE(frontLedStates(*m_mimic), front);
    // The states show at each LED's next tick.
    LED_FLASH_TIMER::instance()->setPhase(false);
    for (int i = 0; i < Dialoguepanelsimulator::FrontLedCount; ++i) {
        m_mimic->frontLed(i)->flash_time();
        // In the dark phase only steady LEDs (state 1) are lit; off and flashing ones are Unlit.
        QCOMPARE(m_mimic->frontLed(i)->picture() == LedPicture::Unlit, front.at(i) != 1);
    }
}

void TestPanelMimic::zoneLeds()
{
    IntMap zones;
    // zone % 8 gives 1..7, 0, 1..7, 0, 1, 2, which covers off, steady and flashing states. Zones
    // 14 and 15 are then forced to 2 and 1.
    for (int zone = 1; zone <= 18; ++zone)
        zones[zone] = zone % 8;
    zones[14] = 2;
    zones[15] = 1;
    m_mimic->keepPanelStatus(statusOf({}, zones));
    m_mimic->led_update();
    QList<int> expected;
    for (int zone = 1; zone <= 18; ++zone)
        expected << zones.value(zone);
    QCOMPARE(zoneLedStates(*m_mimic), expected);
    for (int i = 0; i < 18; ++i) {
        const LED_IMAGE* led = m_mimic->zoneLed(i);
        // Every zone LED is red.
        QCOMPARE(led->colour, int(LED_IMAGE::Red));
        QCOMPARE(led->size(), QSize(30, 15));
        // Each LED stands 40 pixels left of its zone's caption, on the same row.
        const QString caption = QStringLiteral("Fire Zone %1").arg(i + 1);
        QLabel* label = nullptr;
        for (QLabel* l : m_mimic->findChildren<QLabel*>()) {
            if (l->text() == caption)
                label = l;
        }
        QVERIFY(label);
        // For example, the zone 9 caption at (750, 290) puts zoneLed(8) at (710, 290).
        QCOMPARE(led->pos(), label->pos() - QPoint(40, 0));
    }
    QCOMPARE(m_mimic->zoneLed(8)->pos(), QPoint(710, 290));
    QCOMPARE(m_mimic->zoneLed(17)->pos(), QPoint(820, 290));
    QCOMPARE(m_mimic->zoneLed(0)->pos(), QPoint(710, 50));
    QCOMPARE(m_mimic->zoneLed(9)->pos(), QPoint(820, 50));
    // Zone state 13 beside "Fire Zone 14" (lbl_aborted) flashes red; 14 beside lbl_floodZone.
    const LED_IMAGE* fourteen = m_mimic->zoneLed(13);
    QCOMPARE(fourteen->pos(), m_mimic->findChild<QLabel*>("lbl_aborted")->pos() - QPoint(40, 0));
    // zoneLed(13) is zone 14, set to 2 above, so it flashes.
    QCOMPARE(fourteen->state, 2);
    QCOMPARE(m_mimic->zoneLed(14)->pos(),
        m_mimic->findChild<QLabel*>("lbl_floodZone")->pos() - QPoint(40, 0));
    QCOMPARE(m_mimic->zoneLed(14)->state, 1);
    LED_FLASH_TIMER::instance()->setPhase(true);
    m_mimic->zoneLed(13)->flash_time();
    QCOMPARE(m_mimic->zoneLed(13)->picture(), LedPicture::Red);
    LED_FLASH_TIMER::instance()->setPhase(false);
    m_mimic->zoneLed(13)->flash_time();
    QCOMPARE(m_mimic->zoneLed(13)->picture(), LedPicture::Unlit);
}

void TestPanelMimic::lcdFollowsTheStatus()
{
    PanelStatus status;
    // The LCD is 240 by 64 pixels at 30 bytes a row, and bit k of a byte is pixel k of its 8 from
    // the left. Byte 0 bit 0 is (0, 0); byte 1919 = 63 × 30 + 29, bit 7, is (239, 63).
    status.lcd().setByte(0, 0x01);
    status.lcd().setByte(1919, 0x80);
    m_mimic->keepPanelStatus(status);
    QCOMPARE(m_mimic->lcd()->pixel(0, 0), 0); // drawn on the LCD notice only
    m_mimic->LCD_update();
    QCOMPARE(m_mimic->lcd()->pixel(0, 0), 1);
    QCOMPARE(m_mimic->lcd()->pixel(239, 63), 1);
    // Bit 1 of byte 0 is not set, so (1, 0) stays dark.
    QCOMPARE(m_mimic->lcd()->pixel(1, 0), 0);
    // A later picture replaces the whole earlier one.
    PanelStatus next;
    // Byte 30 is the first byte of row 1, so its bit 0 lights (0, 1).
    next.lcd().setByte(30, 0x01);
    m_mimic->keepPanelStatus(next);
    m_mimic->LCD_update();
    // LCD_update redraws from the new copy alone, clearing the pixels the previous picture lit.
    QCOMPARE(m_mimic->lcd()->pixel(0, 0), 0);
    QCOMPARE(m_mimic->lcd()->pixel(239, 63), 0);
    QCOMPARE(m_mimic->lcd()->pixel(0, 1), 1);
}

void TestPanelMimic::hidingKeepsLedsAndLcd()
{
    PanelStatus status = statusOf({ { 0, 1 }, { 7, 4 } }, { { 3, 1 } });
    // Byte 31 covers row 1, x 8..15. 0x10 is bit 4, so it lights pixel (12, 1).
    status.lcd().setByte(31, 0x10);
    m_mimic->keepPanelStatus(status);
    m_mimic->led_update();
    m_mimic->LCD_update();
    m_mimic->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_mimic.get()));
    m_mimic->hide();
    QVERIFY(!m_mimic->isVisible());
    m_mimic->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_mimic.get()));
    // Slot 7 drives the ninth front LED, system fault, here at state 4; zone 3 is zoneLed(2).
    QCOMPARE(frontLedStates(*m_mimic), (QList<int> { 1, 0, 1, 0, 0, 0, 0, 0, 4 }));
    QCOMPARE(m_mimic->zoneLed(2)->state, 1);
    QCOMPARE(m_mimic->lcd()->pixel(12, 1), 1);
    // The LEDs go on ticking while hidden: a state written then shows once it is shown again.
    m_mimic->hide();
    m_mimic->frontLed(0)->state = 0;
    // The LED's own timer keeps running while the dialog is hidden, so the change shows without a
    // manual tick.
    QTRY_COMPARE_WITH_TIMEOUT(m_mimic->frontLed(0)->picture(), LedPicture::Unlit, 5000);
}

void TestPanelMimic::relaySlots()
{
    QSignalSpy configuration(m_mimic.get(), &Dialoguepanelsimulator::test_Send_configuration);
    QSignalSpy name(m_mimic.get(), &Dialoguepanelsimulator::signal_download_deviceName);
    QSignalSpy info(m_mimic.get(), &Dialoguepanelsimulator::signal_upload_deviceInfo);
    QSignalSpy keys(m_mimic.get(), &Dialoguepanelsimulator::keysPressed);
    m_mimic->test_send_config();
    QCOMPARE(configuration.count(), 1);
    m_mimic->download_deviceName();
    QCOMPARE(name.count(), 1);
    m_mimic->upload_deviceInfo();
    QCOMPARE(info.count(), 1);
    // Each relay slot emits only its own signal, exactly once.
    QCOMPARE(configuration.count() + name.count() + info.count(), 3);
    QVERIFY(keys.isEmpty());
}

void TestPanelMimic::clickSendsTheShortCode_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shortCode");
    QTest::addColumn<int>("longCode");
    const QList<int> shorts { 0, 1, 2, 5, 7, 22, 23, 27, 101, 103 };
    const QList<int> longs { 10, 11, 12, 15, 17, 24, 25, 100, 102, 104 };
    // Rows follow the key table's order, and each row is named after its button's object name from
    // the table.
    for (int i = 0; i < Dialoguepanelsimulator::KeyCount; ++i)
        QTest::newRow(Dialoguepanelsimulator::keyTable()[i].button)
            << i << shorts.at(i) << longs.at(i);
}

void TestPanelMimic::clickSendsTheShortCode()
{
    QFETCH(int, key);
    QFETCH(int, shortCode);
    QFETCH(int, longCode);
    const MimicKey& entry = Dialoguepanelsimulator::keyTable()[key];
    QCOMPARE(entry.shortCode, shortCode);
    QCOMPARE(entry.longCode, longCode);
    // keyButton(i) returns the button for table entry i.
    QPushButton* button = m_mimic->keyButton(key);
    QVERIFY(button);
    QCOMPARE(button->objectName(), QLatin1String(entry.button));
    m_mimic->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_mimic.get()));
    QSignalSpy spy(m_mimic.get(), &Dialoguepanelsimulator::keysPressed);
    // A click is shorter than the repeat interval, so each click sends only the short code.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(codes(spy), QList<int> { shortCode });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(codes(spy), (QList<int> { shortCode, shortCode }));
    // The default repeat interval is 1200 ms.
    QCOMPARE(m_mimic->repeatInterval(), 1200);
}

void TestPanelMimic::holdSendsLongCodesOnly()
{
    // A 150 ms interval keeps the test short.
    m_mimic->setRepeatInterval(150);
    QSignalSpy spy(m_mimic.get(), &Dialoguepanelsimulator::keysPressed);
    QPushButton* up = m_mimic->findChild<QPushButton*>("btn_up");
    QTest::mousePress(up, Qt::LeftButton);
    // Each wait returns at the next emission: the first long code comes one interval after the
    // press, the second one interval later.
    QVERIFY(spy.wait(10000));
    QVERIFY(spy.wait(10000));
    QTest::mouseRelease(up, Qt::LeftButton); // after two intervals and a half at most
    // No short code follows at release once a long code has gone out.
    QCOMPARE(codes(spy), (QList<int> { 24, 24 }));
    // Nothing at the release, nor after it: no key held, no repeat running.
    QVERIFY(!m_mimic->isKeyHeld() && !m_mimic->isRepeating());
    QCOMPARE(codes(spy), (QList<int> { 24, 24 }));
}

void TestPanelMimic::releaseAfterTheFirstRepeat()
{
    m_mimic->setRepeatInterval(150);
    QSignalSpy spy(m_mimic.get(), &Dialoguepanelsimulator::keysPressed);
    QPushButton* right = m_mimic->findChild<QPushButton*>("btn_right");
    QTest::mousePress(right, Qt::LeftButton);
    QVERIFY(spy.wait(10000));
    QTest::mouseRelease(right, Qt::LeftButton);
    QVERIFY(!m_mimic->isKeyHeld() && !m_mimic->isRepeating());
    // The key sends one long code, and nothing at release.
    QCOMPARE(codes(spy), QList<int> { 102 });
    // The next short press of another key is short again.
    QTest::mouseClick(m_mimic->findChild<QPushButton*>("btn_tick"), Qt::LeftButton);
    // The held key's state is cleared at release, so tick sends its short code, 103.
    QCOMPARE(codes(spy), (QList<int> { 102, 103 }));
}

// At the real 1200 ms: press A, release at 0.1 s, press B at 1.0 s, release at 1.3 s. A timer
// left from A must not send B's long code while B is held.
void TestPanelMimic::shortPressesInTurnAtTheRealInterval()
{
    QSignalSpy spy(m_mimic.get(), &Dialoguepanelsimulator::keysPressed);
    QPushButton* reset = m_mimic->findChild<QPushButton*>("btn_resetSystem");
    QPushButton* tick = m_mimic->findChild<QPushButton*>("btn_tick");
    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(reset, Qt::LeftButton);
    QTest::qWait(100);
    QTest::mouseRelease(reset, Qt::LeftButton);
    // Waits out the rest of the first second; qMax stops the wait going negative if the earlier
    // steps took longer.
    QTest::qWait(qMax<qint64>(0, 1000 - clock.elapsed()));
    const qint64 pressB = clock.elapsed();
    QTest::mousePress(tick, Qt::LeftButton);
    QTest::qWait(300);
    QTest::mouseRelease(tick, Qt::LeftButton);
    const qint64 heldB = clock.elapsed() - pressB;
    QVERIFY(!m_mimic->isKeyHeld() && !m_mimic->isRepeating());
    // If B itself was held for 1.2 s, a long code would be correct and the check would prove
    // nothing, so the test is skipped.
    if (heldB >= 1200)
        QSKIP("the machine held the key longer than one repeat interval");
    // Only the two short codes arrive: reset's 2 and tick's 103.
    QCOMPARE(codes(spy), (QList<int> { 2, 103 }));
}

// Held for 3 s: the long code at 1.2 s and at 2.4 s after the press, never sooner.
void TestPanelMimic::holdAtTheRealInterval()
{
    QSignalSpy spy(m_mimic.get(), &Dialoguepanelsimulator::keysPressed);
    QPushButton* up = m_mimic->findChild<QPushButton*>("btn_up");
    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(up, Qt::LeftButton);
    QVERIFY(spy.wait(10000));
    // The clock starts just before the press, so each reading slightly exceeds the time since the
    // press.
    const qint64 first = clock.elapsed();
    QVERIFY(spy.wait(10000));
    const qint64 second = clock.elapsed();
    QTest::mouseRelease(up, Qt::LeftButton);
    QVERIFY2(first >= 1200, qPrintable(QString::number(first)));
    QVERIFY2(second >= 2400, qPrintable(QString::number(second)));
    QCOMPARE(codes(spy), (QList<int> { 24, 24 }));
}

void TestPanelMimic::spaceBarPressesLikeTheMouse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shortCode");
    QTest::addColumn<int>("longCode");
    QTest::newRow("up") << "btn_up" << 22 << 24;
    QTest::newRow("resound alarms") << "btn_resoundAlarms" << 0 << 10;
}

void TestPanelMimic::spaceBarPressesLikeTheMouse()
{
    QFETCH(QString, name);
    QFETCH(int, shortCode);
    QFETCH(int, longCode);
    m_mimic->setRepeatInterval(150);
    m_mimic->show();
    // Keyboard focus needs an active window, not just an exposed one.
    QVERIFY(QTest::qWaitForWindowActive(m_mimic.get()));
    auto* button = m_mimic->findChild<QPushButton*>(name);
    button->setFocus();
    QVERIFY(button->hasFocus());
    QSignalSpy spy(m_mimic.get(), &Dialoguepanelsimulator::keysPressed);
    // A space press and release acts as a click and sends only the short code.
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(codes(spy), QList<int> { shortCode });
    QTest::keyPress(button, Qt::Key_Space);
    // Holding space past the 150 ms interval sends the long code.
    QVERIFY(spy.wait(10000));
    QTest::keyRelease(button, Qt::Key_Space);
    QVERIFY(!m_mimic->isKeyHeld() && !m_mimic->isRepeating());
    // The release adds nothing.
    QCOMPARE(codes(spy), (QList<int> { shortCode, longCode }));
}

void TestPanelMimic::screenshot()
{
    // Front LEDs steady, flashing and off; zones in every state; a page on the LCD.
    IntMap zones;
    // zone % 3 cycles through 1, 2 and 0, which gives steady, flashing and off zones.
    for (int zone = 1; zone <= 18; ++zone)
        zones[zone] = zone % 3;
    PanelStatus status = statusOf(
        { { 0, 1 }, { 1, 2 }, { 9, 1 }, { 2, 0 }, { 6, 3 }, { 4, 1 }, { 3, 0 }, { 7, 1 } }, zones);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 240; ++x) {
            // Lights the screen's border and, in rows 20..27, 10-pixel dashes every 16 pixels.
            // Pixel (x, y) is bit x % 8 of byte y × 30 + x / 8, ORed into what is already there.
            if (y == 0 || y == 63 || x == 0 || x == 239 || (y >= 20 && y < 28 && x % 16 < 10))
                status.lcd().setByte(
                    y * 30 + x / 8, status.lcd().byte(y * 30 + x / 8) | (1 << (x % 8)));
        }
    }
    m_mimic->keepPanelStatus(status);
    m_mimic->led_update();
    m_mimic->LCD_update();
    m_mimic->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_mimic.get()));
    const QString folder = QCoreApplication::applicationDirPath();
    for (bool phase : { true, false }) {
        LED_FLASH_TIMER::instance()->setPhase(phase);
        // Every LED is ticked by hand, so all of them show the same phase in the grab.
        for (LED_IMAGE* led : m_mimic->findChildren<LED_IMAGE*>())
            led->flash_time();
        // Saves one file for each phase.
        QVERIFY(m_mimic->grab().save(
            folder + (phase ? "/mimic_flashlit.png" : "/mimic_flashdark.png")));
    }
}

QTEST_MAIN(TestPanelMimic)
#include "tst_panelmimic.moc"
