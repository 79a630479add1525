// The jump-to-click slider (bands, drags, the one report at the release, wheel and keys that
// change nothing, a slider without room) and the two editors that hand Return, Enter, Undo and
// Redo to their window.
#include "settings/customspinbox.h"
#include "settings/datetimeedit_custom.h"
#include "settings/slider_custom.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

#include "widgetgestures.h"

namespace {

// Fixed width and height make the band arithmetic in the data tables exact. Height 30 puts y = 15
// on the groove's middle. The slider is shown so simulated mouse events behave as they would on
// screen.
std::unique_ptr<slider_custom> makeSlider(int width, int minimum, int maximum)
{
    auto slider = std::make_unique<slider_custom>(nullptr);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setTickInterval(1);
    slider->setFixedSize(width, 30);
    slider->show();
    return slider;
}

void press(QWidget* w, int x, Qt::MouseButton button = Qt::LeftButton)
{
    // Every gesture presses and releases at y = 15, the vertical middle of a 30-pixel slider.
    QTest::mousePress(w, button, Qt::NoModifier, QPoint(x, 15));
}

void release(QWidget* w, int x, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(w, button, Qt::NoModifier, QPoint(x, 15));
}

// The key that a standard sequence stands for on this platform.
QKeySequence standardKey(QKeySequence::StandardKey key)
{
    // A platform may have no binding for a standard key. The empty sequence returned then is
    // rejected by editorKeysGoToWindow before any key is sent.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    return bindings.isEmpty() ? QKeySequence() : bindings.first();
}

void typeSequence(QWidget* w, const QKeySequence& sequence)
{
    // Only the first chord is sent. It is split into a key code and modifiers; for example, Ctrl+Z
    // becomes key Z with the Control modifier.
    const int combined = sequence[0];
    QTest::keyClick(w, Qt::Key(combined & ~Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
}

} // namespace

class tst_EditWidgets : public QObject
{
    Q_OBJECT

private slots:
    void pressJumpsToBand_data();
    void pressJumpsToBand();
    void dragHoldsAtEitherEnd_data();
    void dragHoldsAtEitherEnd();
    void pressReportsOnlyAtRelease();
    void pressOnCurrentBandReportsNothing();
    void dragBackToStartReportsNothing();
    void otherButtonsDragButDoNotJump_data();
    void otherButtonsDragButDoNotJump();
    void wheelAndKeysChangeNothing();
    void sliderWithoutRoomIgnoresMouse_data();
    void sliderWithoutRoomIgnoresMouse();

    void editorKeysGoToWindow_data();
    void editorKeysGoToWindow();
    void editorsStillTakeDigits();
};

void tst_EditWidgets::pressJumpsToBand_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    // Width 100, range 0..2: the last band is 33 px (67..99), the others share 0..66.
    QTest::newRow("100 0-2 left edge") << 100 << 0 << 2 << 0 << 0;
    QTest::newRow("100 0-2 x33") << 100 << 0 << 2 << 33 << 0;
    // x 34 is the first pixel of value 1's band, one past the x 33 row.
    QTest::newRow("100 0-2 x34") << 100 << 0 << 2 << 34 << 1;
    QTest::newRow("100 0-2 x66") << 100 << 0 << 2 << 66 << 1;
    QTest::newRow("100 0-2 x67") << 100 << 0 << 2 << 67 << 2;
    QTest::newRow("100 0-2 right edge") << 100 << 0 << 2 << 99 << 2;
    // Width 300, range 1..10: the last band is 30 px (270..299).
    QTest::newRow("300 1-10 x0") << 300 << 1 << 10 << 0 << 1;
    // x 269 is the last pixel before the 30-pixel last band, so it still gives 9.
    QTest::newRow("300 1-10 x269") << 300 << 1 << 10 << 269 << 9;
    QTest::newRow("300 1-10 x270") << 300 << 1 << 10 << 270 << 10;
    QTest::newRow("300 1-10 right edge") << 300 << 1 << 10 << 299 << 10;
    // The forms' sliders: volume 0..3 and 1..7 at 200 px.
    QTest::newRow("200 0-3 x149") << 200 << 0 << 3 << 149 << 2;
    // At 200 pixels over 0..3 the last band starts at x 150, giving 50 pixels.
    QTest::newRow("200 0-3 x150") << 200 << 0 << 3 << 150 << 3;
    QTest::newRow("200 1-7 x171") << 200 << 1 << 7 << 171 << 6;
    // Over 1..7 the last band starts at x 172, so x 171 still gives 6.
    QTest::newRow("200 1-7 x172") << 200 << 1 << 7 << 172 << 7;
}

void tst_EditWidgets::pressJumpsToBand()
{
    QFETCH(int, width);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, x);
    QFETCH(int, value);
    auto slider = makeSlider(width, minimum, maximum);
    // Starts at the far end from the expected value, so the press has to move the slider. This
    // also holds for rows that expect the minimum.
    slider->setValue(value == minimum ? maximum : minimum);
    press(slider.get(), x);
    QCOMPARE(slider->value(), value);
    // Release completes the gesture.
    release(slider.get(), x);
}

void tst_EditWidgets::dragHoldsAtEitherEnd_data()
{
    QTest::addColumn<int>("startX");
    QTest::addColumn<int>("endX");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("reported");
    // Dragging far past the right end holds the slider at the maximum, 7, and the release reports
    // it.
    QTest::newRow("past the right end") << 10 << 500 << 7 << true;
    QTest::newRow("past the left end") << 190 << -40 << 1 << true;
    // Out to the right, then back over value 4's band: the value ends where it was at the press,
    // so nothing is reported.
    QTest::newRow("out and back to the value at the press") << 10 << 400 << 4 << false;
}

void tst_EditWidgets::dragHoldsAtEitherEnd()
{
    QFETCH(int, startX);
    QFETCH(int, endX);
    QFETCH(int, value);
    QFETCH(bool, reported);
    // Range 1..7, starting at 4, so both ends are reachable by dragging from either side.
    auto slider = makeSlider(200, 1, 7);
    const int atPress = 4;
    slider->setValue(atPress);
    press(slider.get(), startX);
    // Created after the press, so only a report sent at the release can be counted.
    QSignalSpy chosen(slider.get(), &slider_custom::sliderValue);
    Gestures::moveMouse(slider.get(), QPoint(endX, 15), Qt::LeftButton);
    // A second move three times farther out checks that the value stays held at the end. For the
    // left row, -40 becomes -120.
    Gestures::moveMouse(slider.get(), QPoint(endX * 3, 15), Qt::LeftButton);
    if (!reported) // back over the band of the value at the press
        Gestures::moveMouse(
            slider.get(), QPoint(Gestures::bandMiddle(slider.get(), atPress), 15), Qt::LeftButton);
    // Before the release, the value already follows the drag. In the back-and-forth row it is 4
    // again.
    QCOMPARE(slider->value(), reported ? value : atPress);
    release(slider.get(), endX);
    // At most one report, sent at the release and carrying the final value.
    QCOMPARE(chosen.count(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(chosen.first().first().toInt(), value);
}

void tst_EditWidgets::pressReportsOnlyAtRelease()
{
    auto slider = makeSlider(200, 0, 3);
    QSignalSpy changed(slider.get(), &QSlider::valueChanged);
    QSignalSpy chosen(slider.get(), &slider_custom::sliderValue);
    QSignalSpy pressed(slider.get(), &QSlider::sliderPressed);
    QSignalSpy moved(slider.get(), &QSlider::sliderMoved);
    QSignalSpy released(slider.get(), &QSlider::sliderReleased);
    // The middle of band 2, so the press lands clearly inside that value.
    const int x = Gestures::bandMiddle(slider.get(), 2);
    press(slider.get(), x);
    // The press changes the value at once, firing valueChanged exactly once with the new value 2.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 2);
    QCOMPARE(chosen.count(), 0);
    release(slider.get(), x);
    // The chosen value is reported only at the release.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toInt(), 2);
    // None of QSlider's own press, move or release signals fire, so code connected to them never
    // sees these gestures.
    QCOMPARE(pressed.count() + moved.count() + released.count(), 0);
}

void tst_EditWidgets::pressOnCurrentBandReportsNothing()
{
    auto slider = makeSlider(200, 0, 3);
    // The first click leaves a prior value for the slider. The page then sets 3 in code, without a
    // gesture.
    Gestures::clickBand(slider.get(), 1);
    slider->setValue(3); // a page loads another value in code
    QSignalSpy chosen(slider.get(), &slider_custom::sliderValue);
    Gestures::clickBand(slider.get(), 3);
    QCOMPARE(slider->value(), 3);
    // Clicking the band of the value already held reports nothing, even though the slider last
    // reported 1.
    QCOMPARE(chosen.count(), 0);
}

void tst_EditWidgets::dragBackToStartReportsNothing()
{
    auto slider = makeSlider(200, 0, 3);
    QSignalSpy chosen(slider.get(), &slider_custom::sliderValue);
    QSignalSpy changed(slider.get(), &QSlider::valueChanged);
    const int start = Gestures::bandMiddle(slider.get(), 0);
    // The press jumps from 0 to 2; the drag then returns to band 0. Each step fires one
    // valueChanged.
    press(slider.get(), Gestures::bandMiddle(slider.get(), 2));
    Gestures::moveMouse(slider.get(), QPoint(start, 15), Qt::LeftButton);
    release(slider.get(), start);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(changed.count(), 2);
    // The value at the release equals the value before the press, so no choice is reported.
    QCOMPARE(chosen.count(), 0);
}

void tst_EditWidgets::otherButtonsDragButDoNotJump_data()
{
    QTest::addColumn<int>("buttonCode");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void tst_EditWidgets::otherButtonsDragButDoNotJump()
{
    QFETCH(int, buttonCode);
    const auto button = Qt::MouseButton(buttonCode);
    auto slider = makeSlider(200, 0, 3);
    QSignalSpy chosen(slider.get(), &slider_custom::sliderValue);
    const int far = Gestures::bandMiddle(slider.get(), 3);
    press(slider.get(), far, button);
    // Right and middle presses do not jump to the pressed band; the value stays 0.
    QCOMPARE(slider->value(), 0);
    Gestures::moveMouse(slider.get(), QPoint(Gestures::bandMiddle(slider.get(), 2), 15), button);
    // Moving with the button held still drags the value, here to band 2.
    QCOMPARE(slider->value(), 2);
    release(slider.get(), far, button);
    // The release reports the dragged value, 2, just as a left-button drag would.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toInt(), 2);
}

void tst_EditWidgets::wheelAndKeysChangeNothing()
{
    auto slider = makeSlider(200, 0, 3);
    slider->setValue(1);
    slider->setFocus();
    QSignalSpy changed(slider.get(), &QSlider::valueChanged);
    QSignalSpy chosen(slider.get(), &slider_custom::sliderValue);
    const QPoint at(100, 15);
    // One wheel notch up and one down. 120 is Qt's angle delta for one notch.
    for (int delta : { 120, -120 }) {
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider.get(), &wheel);
    }
    // Each navigation key a QSlider normally responds to.
    for (Qt::Key key : { Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
             Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End })
        QTest::keyClick(slider.get(), key);
    // Neither wheel nor keys moved the value or sent any signal.
    QCOMPARE(slider->value(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(chosen.count(), 0);
}

void tst_EditWidgets::sliderWithoutRoomIgnoresMouse_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // Three ways of having no room: a range of one value, zero pixels, and a single pixel.
    QTest::newRow("minimum equals maximum") << 100 << 5 << 5;
    QTest::newRow("no pixels") << 0 << 0 << 3;
    QTest::newRow("one pixel") << 1 << 0 << 3;
}

void tst_EditWidgets::sliderWithoutRoomIgnoresMouse()
{
    QFETCH(int, width);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    // Not shown, and sized with resize() instead of a fixed size. The width check below confirms
    // the tiny widths actually took effect.
    slider_custom slider(nullptr);
    slider.setRange(minimum, maximum);
    slider.resize(width, 30);
    slider.setValue(minimum);
    // If the requested width did not stick, the row would not test what its name says.
    QCOMPARE(slider.width(), width);
    QSignalSpy chosen(&slider, &slider_custom::sliderValue);
    QSignalSpy changed(&slider, &QSlider::valueChanged);
    // Press at the edge, drag off to the left, and back again. None of it may change the value or
    // report.
    press(&slider, 0);
    Gestures::moveMouse(&slider, QPoint(-30, 15), Qt::LeftButton);
    Gestures::moveMouse(&slider, QPoint(0, 15), Qt::LeftButton);
    release(&slider, 0);
    QCOMPARE(slider.value(), minimum);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(chosen.count(), 0);
}

void tst_EditWidgets::editorKeysGoToWindow_data()
{
    QTest::addColumn<bool>("dateTime");
    QTest::addColumn<QKeySequence>("key");
    // Each of the four keys is tried on both editor kinds, giving eight rows.
    for (bool dateTime : { false, true }) {
        const char* kind = dateTime ? "date-time" : "spin box";
        QTest::addRow("%s Return", kind) << dateTime << QKeySequence(Qt::Key_Return);
        QTest::addRow("%s Enter", kind) << dateTime << QKeySequence(Qt::Key_Enter);
        // Undo and Redo use the platform's first binding for the standard key.
        QTest::addRow("%s Undo", kind) << dateTime << standardKey(QKeySequence::Undo);
        QTest::addRow("%s Redo", kind) << dateTime << standardKey(QKeySequence::Redo);
    }
}

// The key ends the edit by moving the focus to the window; the editor never sees it, so Undo
// does not take back what was typed.
void tst_EditWidgets::editorKeysGoToWindow()
{
    QFETCH(bool, dateTime);
    QFETCH(QKeySequence, key);
    // A platform with no binding fails here rather than sending an empty key.
    QVERIFY(!key.isEmpty());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QAbstractSpinBox* editor = nullptr;
    if (dateTime) {
        auto* edit = new dateTimeEdit_custom(&window);
        edit->setDisplayFormat("HH:mm");
        edit->setTime(QTime(8, 30));
        editor = edit;
    } else {
        auto* box = new customSpinBox(&window);
        box->setRange(0, 240);
        box->setValue(5);
        editor = box;
    }
    layout->addWidget(editor);
    QVERIFY(Gestures::activate(&window));
    // The editor takes focus explicitly. QTRY waits until the focus has arrived.
    editor->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(editor->hasFocus());
    QLineEdit* line = editor->findChild<QLineEdit*>();
    QVERIFY(line);
    // The hour section or the whole text is selected, so typing "12" replaces it.
    if (dateTime)
        static_cast<QDateTimeEdit*>(editor)->setSelectedSection(QDateTimeEdit::HourSection);
    else
        line->selectAll();
    QTest::keyClicks(editor, "12");
    const QString typed = line->text();
    // Confirms that the typed digits actually landed before the key under test is sent.
    QVERIFY2(typed.contains("12"), qPrintable(typed));

    // Created after typing, so only the finish caused by the key under test is counted.
    QSignalSpy finished(editor, &QAbstractSpinBox::editingFinished);
    typeSequence(editor, key);
    // The key moves focus to the window itself.
    QTRY_COMPARE(QApplication::focusWidget(), &window);
    QCOMPARE(finished.count(), 1);
    // The line still holds what was typed: Undo did not take it back, and the other keys left it
    // alone.
    QCOMPARE(line->text(), typed);
}

void tst_EditWidgets::editorsStillTakeDigits()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new customSpinBox(&window);
    // Range 1..15, so "1" followed by "2" forms 12, which stays inside the range.
    box->setRange(1, 15);
    layout->addWidget(box);
    QVERIFY(Gestures::activate(&window));
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClicks(box, "12");
    QCOMPARE(box->value(), 12);
    box->setStoredValue(12);
    QCOMPARE(box->storedValue(), 12);
}

QTEST_MAIN(tst_EditWidgets)
#include "tst_editwidgets.moc"
