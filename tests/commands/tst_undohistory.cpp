// The undo history: what the history delegate draws for each kind of command text (action,
// device picture from the current catalogue and device text, or plain text), the pop-up's
// placement on the screen, its keys, and a screenshot of the pop-up.
#include "commands/commands.h"
#include "commands/delegate_undoview.h"
#include "commands/dialogundoredoview.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QUndoView>
#include <QtTest>

#include <functional>

#include "commandfixture.h"

namespace {

using Kind = DeviceCommandKind;
// A row's command that is not a device command but a plain one with the row's text.
constexpr Kind PlainText = Kind(-1);

using Change = std::function<void(Device&)>;

// Encodes a 42 x 20 image of one solid colour as PNG bytes, so whatever the delegate draws from
// the picture can be found by that exact colour.
QByteArray picture(const QColor& colour)
{
    // ARGB32 keeps the filled colour exact; pictureColours compares pixels with ==, so any change
    // of colour would make the picture look absent.
    QImage image(42, 20, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // QBuffer writes through into bytes, so the returned array holds the encoded file once save
    // returns.
    image.save(&buffer, "PNG");
    return bytes;
}

// One row of the table `components`.
QVector<QVariant> catalogueRow(
    int id, const QString& part, int typeCode, int second, int var, const QByteArray& image)
{
    // The part string fills the second and third columns and the id is repeated in the last one;
    // the other fixed values are the same for every test row.
    return { id, part, part, image, typeCode, second, var, QStringLiteral("Detector"), 1, 0, 0, 0,
        id };
}

// Apollo: optical (type 128) red, sounder (32) green, isolator (10) with a picture that does
// not decode; the IO unit (64) is not listed. Argus: optical (128) blue.
void installCatalogues()
{
    // Argus stores the optical under type code 128 itself, Apollo under 128 × 32 with 2 in the
    // next column; the same entry text ",128,0,0,2" must find red under Apollo and blue under
    // Argus, as picturesFollowCurrentCatalogue checks.
    ComponentCatalogue argus(
        { catalogueRow(1, QStringLiteral("OPTICAL"), 128, 0, 0, picture(Qt::blue)) });
    ComponentCatalogue apollo({
        catalogueRow(1, QStringLiteral("OPTICAL"), 128 * 32, 2, 0, picture(Qt::red)),
        catalogueRow(2, QStringLiteral("SOUNDER"), 32 * 32, 2, 0, picture(Qt::green)),
        catalogueRow(3, QStringLiteral("ISOLATOR"), 10 * 32, 2, 0, QByteArray("not a picture")),
    });
    // Argus is passed first and Apollo second; cleanupTestCase passes two empty catalogues the
    // same way.
    installComponentCatalogues(argus, apollo);
}

// A device kind lets the fixture build the command from the edit, and that command writes its own
// text, so text is ignored; only PlainText gives a bare QUndoCommand that carries nothing but the
// given text.
QUndoCommand* make(Kind kind, DeviceEdit& e, CommandFixture& f, const QString& text)
{
    if (kind != PlainText)
        return f.makeDeviceCommand(kind, e);
    auto* plain = new QUndoCommand;
    plain->setText(text);
    return plain;
}

// Makes the edit and pushes its command; a plain-text command edits nothing.
void pushEdit(CommandFixture& f, Kind kind, const Addresses& addresses, const Change& change,
    const QString& text = QString())
{
    // Stays default-constructed for PlainText, where no device is touched and change may be an
    // empty function.
    DeviceEdit edit;
    if (kind != PlainText)
        edit = CommandFixture::editDevices(addresses, change);
    // QUndoStack::push runs the command's redo and takes ownership of it, so the edit is applied
    // once here.
    f.stack.push(make(kind, edit, f, text));
}

// Paints one history row into an off-screen image through the delegate under test, with the view's
// own palette and font, so pixels can be examined without showing a window.
QImage paintRow(const QUndoView& view, const delegate_UndoView& delegate, int row,
    QStyle::State state = QStyle::State_Enabled)
{
    // 600 pixels give room for the action, the picture and the device text; the row is one height
    // for every state.
    const QSize size(600, 30);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(QPoint(0, 0), size);
    option.widget = &view;
    // Set after initFrom so the caller's state replaces the view's, which lets tests draw a row as
    // selected or active without selecting it.
    option.state = state;
    // Row 0 of a QUndoView's model is the empty-state label ("Reset" in the history view), so the
    // n-th pushed command is row n.
    delegate.paint(&painter, option, view.model()->index(row, 0));
    return image;
}

// The picture colours of the test catalogues found anywhere in the image.
QList<QRgb> pictureColours(const QImage& image)
{
    const QList<QRgb> colours
        = { QColor(Qt::red).rgb(), QColor(Qt::green).rgb(), QColor(Qt::blue).rgb() };
    QList<QRgb> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Colours are listed in the order first met scanning row by row, each once; callers
            // compare with a one-element list, so a second catalogue colour anywhere fails the
            // test.
            if (colours.contains(pixel) && !found.contains(pixel))
                found << pixel;
        }
    }
    return found;
}

// The first and last columns at or after fromX holding text ink, anything neither the white
// background nor a picture's colour; -1 when there is none.
QPair<int, int> textInkColumns(const QImage& image, int fromX)
{
    // Only picture colours actually present are excluded, so a blue or green pixel that is part of
    // text is still counted as ink when no such picture was drawn.
    const QList<QRgb> pictures = pictureColours(image);
    int first = -1;
    int last = -1;
    // Scans column by column and stops at the first ink pixel of a column, since only which
    // columns hold ink matters.
    for (int x = fromX; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != QColor(Qt::white).rgb() && !pictures.contains(pixel)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return { first, last };
}

// The first and last columns holding the picture's colour; -1 when there is none.
QPair<int, int> pictureColumns(const QImage& image, QRgb colour)
{
    int first = -1;
    int last = -1;
    // Same column scan as textInkColumns but for one exact colour, giving the picture's horizontal
    // span.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return { first, last };
}

// The colour in the middle of where the picture goes for an action of n characters (pictures
// of 42 x 20 are drawn 21 x 10).
QRgb pictureMiddle(const QImage& image, int actionLength)
{
    // With five pixels per action character and pictures drawn 21 x 10, x = 5 × n + 10 and y =
    // TextTop + 5 land on the picture's centre; for "Delete : " (9 characters) x = 55, well clear
    // of its edges.
    return image.pixel(
        delegate_UndoView::PixelsPerActionChar * actionLength + 10, delegate_UndoView::TextTop + 5);
}

// Used by the delete rows; the command text is expected to still name the device as it was before
// clearing.
const Change clear = [](Device& d) { d.clear(); };
// Toggles between 5 and 6 so the volume always changes, whatever it was before, and the command
// has a real edit to record.
const Change volume = [](Device& d) { d.setVolume(d.getVolume() == 5 ? 6 : 5); };
// Turns the target into a type-32 sounder, so a drag entry names SOUNDER and shows the green
// Apollo picture.
const Change dropSounder = [](Device& d) {
    d.setTypeCode(32, 0, 0, 2);
    d.setPart(QStringLiteral("SOUNDER"));
};
const Change pasteOptical = [](Device& d) {
    // The clip is made at (-1, -1) and takes its values from the device at (0, 0), the catalogue's
    // optical, so pasted entries show the red picture.
    Device clip(-1, -1);
    clip.copyValues(*deviceAt(0, 0));
    d.assignKeepName(clip);
};

} // namespace

// Needed so QTest::addColumn and QFETCH can carry Kind and the std::function Change through test
// data.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Change)

class tst_UndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void entryDrawing_data();
    void entryDrawing();
    void entryPlacement_data();
    void entryPlacement();
    void selectionFillAndRowHeight_data();
    void selectionFillAndRowHeight();
    void picturesFollowCurrentCatalogue();
    void historyViewSetup();
    void appearStaysOnScreen_data();
    void appearStaysOnScreen();
    void keyStepping();
    void returnAndEnterClose_data();
    void returnAndEnterClose();
    void screenshot();
};

// The catalogues are installed once for the whole run; every test relies on the Apollo set of red,
// green and undecodable pictures.
void tst_UndoHistory::initTestCase() { installCatalogues(); }

void tst_UndoHistory::cleanupTestCase()
{
    // Empties the catalogues and resets the system type, which picturesFollowCurrentCatalogue
    // switches, so neither outlives these tests.
    installComponentCatalogues(ComponentCatalogue(), ComponentCatalogue());
    SystemType::reset();
}

void tst_UndoHistory::entryDrawing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Addresses>("addresses");
    QTest::addColumn<QString>("part"); // given to the first device before the edit
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withDevice");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("deviceText");
    QTest::addColumn<QColor>("picture"); // invalid: none drawn

    // An invalid QColor means the row must draw no catalogue picture at all, checked in both paint
    // states.
    const QColor none;
    const Addresses first { { 0, 0 } };
    const Addresses two { { 0, 0 }, { 0, 1 } };
    const Addresses three { { 0, 5 }, { 0, 6 }, { 0, 7 } };
    // An empty Change; pushEdit never calls it because editDevices is only used for device kinds.
    const Change noEdit;

    // Device commands, one device: action, picture, part text and address.
    QTest::newRow("delete one") << Kind::Delete << first << "" << clear
                                << "Delete : ,128,0,0,2,OPTICAL at Address 1" << true << "Delete : "
                                << "OPTICAL at Address 1" << QColor(Qt::red);
    // Type 64 has no catalogue row, yet the entry is still laid out with a device: only the
    // picture is left out.
    QTest::newRow("delete one, not in catalogue")
        << Kind::Delete << Addresses { { 0, 2 } } << "" << clear
        << "Delete : ,64,0,0,2,IO UNIT at Address 3" << true << "Delete : "
        << "IO UNIT at Address 3" << none;
    // The catalogue row exists but its bytes are not an image; the layout stays a device layout
    // and nothing coloured is drawn.
    QTest::newRow("delete one, picture does not decode")
        << Kind::Delete << Addresses { { 2, 5 } } << "" << clear
        << "Delete : ,10,0,0,2,ISOLATOR at Address 6" << true << "Delete : "
        << "ISOLATOR at Address 6" << none;
    QTest::newRow("drag one") << Kind::Drag << Addresses { { 0, 5 } } << "" << dropSounder
                              << "Drag : ,32,0,0,2,SOUNDER to address 6" << true << "Drag : "
                              << "SOUNDER to address 6" << QColor(Qt::green);
    QTest::newRow("drag several") << Kind::Drag << three << "" << dropSounder
                                  << "Drag : ,32,0,0,2,SOUNDER to addresses 6...8" << true
                                  << "Drag : "
                                  << "SOUNDER to addresses 6...8" << QColor(Qt::green);
    QTest::newRow("paste one") << Kind::Paste << Addresses { { 0, 9 } } << "" << pasteOptical
                               << "Paste : ,128,0,0,2,OPTICAL at Address 10" << true << "Paste : "
                               << "OPTICAL at Address 10" << QColor(Qt::red);
    QTest::newRow("upload one") << Kind::Upload << Addresses { { 1, 10 } } << "" << volume
                                << "Upload Device : ,128,0,0,2,OPTICAL at Address 11" << true
                                << "Upload Device : "
                                << "OPTICAL at Address 11" << QColor(Qt::red);
    // The zone drop's action is "Drag :" with no space after the colon, and the action is kept
    // exactly as written; zone 8 is shown as zone 9.
    QTest::newRow("drop on a zone")
        << Kind::DragToZones << Addresses { { 0, 1 } } << "" << Change([](Device& d) {
               d.releaseZoneIfPresent();
               d.setZone(8); // Zone 9
           })
        << "Drag :,32,0,0,2,SOUNDER to zone 9" << true << "Drag :"
        << "SOUNDER to zone 9" << QColor(Qt::green);
    QTest::newRow("removal from a group")
        << Kind::RemoveFromGroup << Addresses { { 0, 2 } } << ""
        << Change([](Device& d) { d.setOutputGroups(QBitArray(Device::GroupBits)); })
        << "Remove Grp : ,64,0,0,2,IO UNIT at Address 3" << true << "Remove Grp : "
        << "IO UNIT at Address 3" << none;

    // Part texts holding commas: the device text keeps them, the codes come from the command.
    QTest::newRow("part with a comma")
        << Kind::Delete << first << "OPTICAL, WHITE" << clear
        << "Delete : ,128,0,0,2,OPTICAL, WHITE at Address 1" << true << "Delete : "
        << "OPTICAL, WHITE at Address 1" << QColor(Qt::red);
    // Extra commas in the part make the text look like further codes; the device text must still
    // be the whole part, with the codes taken from the command.
    QTest::newRow("part like codes, full form")
        << Kind::Delete << first << "0,2,X" << clear << "Delete : ,128,0,0,2,0,2,X at Address 1"
        << true << "Delete : "
        << "0,2,X at Address 1" << QColor(Qt::red);
    // Even though this text has the full six-part form, a property command is never drawn with a
    // device.
    QTest::newRow("part like codes, short form")
        << Kind::ChangeProperties << first << "0,2,OPTICAL" << volume
        << "Change Property : ,128,0,0,2,OPTICAL at Address 1" << false << ""
        << "" << none;

    // Plain texts: several devices, short one-device forms, property commands.
    QTest::newRow("delete several") << Kind::Delete << two << "" << clear
                                    << "Delete : Devices at Addresses 1...2" << false << ""
                                    << "" << none;
    QTest::newRow("paste several") << Kind::Paste << three << "" << pasteOptical
                                   << "Paste : Devices at Addresses 6...8" << false << ""
                                   << "" << none;
    QTest::newRow("property change, one device")
        << Kind::ChangeProperties << Addresses { { 0, 1 } } << "" << volume
        << "Change Property : ,32,0,SOUNDER at Address 2" << false << ""
        << "" << none;
    QTest::newRow("group change, one device")
        << Kind::ChangeGroups << first << "" << Change([](Device& d) {
               QBitArray groups = d.getInputGroups();
               groups.setBit(9);
               d.setInputGroups(groups);
           })
        << "Grp : ,128,0,OPTICAL at Address 1" << false << ""
        << "" << none;
    QTest::newRow("zone property")
        << PlainText << Addresses() << "" << noEdit << "Zone Property changed" << false << ""
        << "" << none;
    QTest::newRow("profile property")
        << PlainText << Addresses() << "" << noEdit << "Profile 3 Property Changed" << false << ""
        << "" << none;

    // Entries that are not device commands are read from their text alone.
    QTest::newRow("text, six parts")
        << PlainText << Addresses() << "" << noEdit << "Paste : ,128,0,0,2,OPTICAL at Address 4"
        << true << "Paste : "
        << "OPTICAL at Address 4" << QColor(Qt::red);
    // A seventh part is joined back with its comma into the device text, "A,B at Address 4".
    QTest::newRow("text, seven parts") << PlainText << Addresses() << "" << noEdit
                                       << "Paste : ,32,0,0,2,A,B at Address 4" << true << "Paste : "
                                       << "A,B at Address 4" << QColor(Qt::green);
    // Codes with leading zeros still read as numbers, so "0128" finds the same optical as "128".
    QTest::newRow("text, codes written with leading zeros")
        << PlainText << Addresses() << "" << noEdit << "Paste : ,0128,00,0,2,OPTICAL at Address 4"
        << true << "Paste : "
        << "OPTICAL at Address 4" << QColor(Qt::red);
    // Five parts lack the device text, so the entry falls back to plain text.
    QTest::newRow("text, five parts")
        << PlainText << Addresses() << "" << noEdit << "Paste : ,128,0,0,2" << false << ""
        << "" << none;
    QTest::newRow("text, a code not a number")
        << PlainText << Addresses() << "" << noEdit << "Paste : ,128,x,0,2,OPTICAL at Address 4"
        << false << ""
        << "" << none;
    QTest::newRow("text, empty") << PlainText << Addresses() << "" << noEdit << "" << false << ""
                                 << "" << none;
}

void tst_UndoHistory::entryDrawing()
{
    QFETCH(Kind, kind);
    QFETCH(Addresses, addresses);
    QFETCH(QString, part);
    QFETCH(Change, change);
    QFETCH(QString, text);
    QFETCH(bool, withDevice);
    QFETCH(QString, action);
    QFETCH(QString, deviceText);
    QFETCH(QColor, picture);

    CommandFixture f;
    // The part is set before the edit so the command text captures it; only the first address is
    // given the part.
    if (!part.isEmpty())
        deviceAt(unsigned(addresses[0].first), unsigned(addresses[0].second))->setPart(part);
    pushEdit(f, kind, addresses, change, text);
    // Exactly one command must have been pushed, so row 1 is the command under test.
    QCOMPARE(f.stack.count(), 1);

    delegate_UndoView delegate;
    QUndoView view(&f.stack);
    view.setItemDelegate(&delegate);
    const QModelIndex index = view.model()->index(1, 0);
    // Confirms the data row's expected text is the text the command itself produced, so the layout
    // is checked against real command output.
    QCOMPARE(index.data().toString(), text);

    // commandAt gives the command behind the row, so layoutFor can take the codes from a device
    // command rather than from its text.
    const UndoEntryLayout layout
        = delegate_UndoView::layoutFor(text, delegate_UndoView::commandAt(index, &view));
    QCOMPARE(layout.withDevice, withDevice);
    QCOMPARE(layout.action, action);
    QCOMPARE(layout.deviceText, deviceText);

    // Both unselected and active-selected states are painted: the picture must be drawn, and no
    // other catalogue colour appear, whatever the selection fill is.
    for (const QStyle::State state : { QStyle::State(QStyle::State_Enabled),
             QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active }) {
        const QImage image = paintRow(view, delegate, 1, state);
        if (picture.isValid()) {
            QCOMPARE(pictureMiddle(image, action.size()), picture.rgb());
            QCOMPARE(pictureColours(image), QList<QRgb>({ picture.rgb() }));
        } else {
            QVERIFY(pictureColours(image).isEmpty());
        }
    }
}

void tst_UndoHistory::entryPlacement_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Addresses>("addresses");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("actionLength"); // characters; 0 for a plain entry
    QTest::addColumn<QColor>("picture"); // invalid: none drawn

    // 9 is the length of "Delete : ", the action of both device rows.
    QTest::newRow("device with its picture")
        << Kind::Delete << Addresses { { 0, 0 } } << clear << 9 << QColor(Qt::red);
    QTest::newRow("device not in the catalogue")
        << Kind::Delete << Addresses { { 0, 2 } } << clear << 9 << QColor();
    QTest::newRow("plain text longer than its rectangle")
        << Kind::ChangeProperties << Addresses { { 0, 1 } } << volume << 0 << QColor();
}

// Where the parts of an entry land: the action in five pixels per character, the picture right
// after it in its own size, the device text five pixels further; a plain text within 200 pixels.
void tst_UndoHistory::entryPlacement()
{
    QFETCH(Kind, kind);
    QFETCH(Addresses, addresses);
    QFETCH(Change, change);
    QFETCH(int, actionLength);
    QFETCH(QColor, picture);

    CommandFixture f;
    pushEdit(f, kind, addresses, change);
    delegate_UndoView delegate;
    QUndoView view(&f.stack);
    view.setItemDelegate(&delegate);
    const QImage image = paintRow(view, delegate, 1);

    // Plain entry: ink must start within 5 pixels of the left and end inside PlainTextWidth, but
    // within its last 20 pixels, so the long text is cut at that width.
    if (actionLength == 0) {
        const QPair<int, int> ink = textInkColumns(image, 0);
        QVERIFY(ink.first >= 0 && ink.first < 5);
        QVERIFY2(ink.second < delegate_UndoView::PlainTextWidth,
            qPrintable(QString::number(ink.second)));
        QVERIFY(ink.second > delegate_UndoView::PlainTextWidth - 20); // cut there, not shorter
        return;
    }

    // With five pixels per character, 9 characters end the action's room at x = 45.
    const int actionEnd = delegate_UndoView::PixelsPerActionChar * actionLength;
    int pictureWidth = 0;
    if (picture.isValid()) {
        const QPair<int, int> drawn = pictureColumns(image, picture.rgb());
        // The picture starts exactly where the action's room ends and is PictureWidth columns
        // wide, so at 21 columns it fills 45 through 65.
        QCOMPARE(drawn.first, actionEnd);
        QCOMPARE(drawn.second, actionEnd + delegate_UndoView::PictureWidth - 1);
        pictureWidth = delegate_UndoView::PictureWidth;
    }
    // Nothing between the action's room and the device text but the picture.
    const int textStart = actionEnd + pictureWidth + 5;
    // Scanning from actionEnd skips the action's own ink, and picture colours are not ink, so the
    // first hit is the device text.
    const QPair<int, int> deviceText = textInkColumns(image, actionEnd);
    // Up to 3 pixels of slack allow for the blank edge of the first glyph.
    QVERIFY2(deviceText.first >= textStart && deviceText.first < textStart + 4,
        qPrintable(QString::number(deviceText.first)));
}

void tst_UndoHistory::selectionFillAndRowHeight_data()
{
    // Style state and palette role travel as ints, since both are flag or enum types that QTest
    // data would need declared.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("background"); // palette role; -1 untouched
    QTest::newRow("not selected") << int(QStyle::State_Enabled) << -1;
    QTest::newRow("selected, inactive")
        << int(QStyle::State_Enabled | QStyle::State_Selected) << int(QPalette::Mid);
    QTest::newRow("selected, active")
        << int(QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active)
        << int(QPalette::Highlight);
}

void tst_UndoHistory::selectionFillAndRowHeight()
{
    QFETCH(int, state);
    QFETCH(int, background);

    CommandFixture f;
    pushEdit(f, Kind::Delete, { { 0, 0 } }, clear);
    pushEdit(f, Kind::ChangeProperties, { { 0, 1 } }, volume);
    delegate_UndoView delegate;
    QUndoView view(&f.stack);
    view.setItemDelegate(&delegate);

    // Every row kind must get the same fill and height: the empty-state label, a device entry and
    // a plain entry.
    for (int row = 0; row < 3; ++row) { // the "Reset" label, a device entry, a plain entry
        const QImage image = paintRow(view, delegate, row, QStyle::State(state));
        // The bottom-right pixel is clear of text and picture, so it shows only the background the
        // delegate filled.
        const QRgb corner = image.pixel(image.width() - 1, image.height() - 1);
        const QRgb expected = background < 0
            ? QColor(Qt::white).rgb()
            : view.palette().color(QPalette::ColorRole(background)).rgb();
        QCOMPARE(corner, expected);

        QStyleOptionViewItem option;
        option.initFrom(&view);
        const QModelIndex index = view.model()->index(row, 0);
        // The delegate's height is 1.5 times a plain QStyledItemDelegate's, with integer division
        // (17 becomes 25), and the width is unchanged.
        const QSize base = QStyledItemDelegate().sizeHint(option, index);
        QCOMPARE(delegate.sizeHint(option, index), QSize(base.width(), base.height() * 3 / 2));
    }
}

// Pictures are looked up when painting, from the catalogue of the system type current at that
// moment, not when the command is made.
void tst_UndoHistory::picturesFollowCurrentCatalogue()
{
    CommandFixture f;
    pushEdit(f, Kind::Delete, { { 0, 0 } }, clear);
    delegate_UndoView delegate;
    QUndoView view(&f.stack);
    view.setItemDelegate(&delegate);
    const int actionLength = QStringLiteral("Delete : ").size();

    QCOMPARE(pictureMiddle(paintRow(view, delegate, 1), actionLength), QColor(Qt::red).rgb());
    // Undone, the entry still names the deleted device.
    f.stack.undo();
    QCOMPARE(view.model()->index(1, 0).data().toString(),
        QStringLiteral("Delete : ,128,0,0,2,OPTICAL at Address 1"));
    QCOMPARE(pictureMiddle(paintRow(view, delegate, 1), actionLength), QColor(Qt::red).rgb());

    // Argus lists the same optical with a blue picture, so the same text now paints blue.
    SystemType::setup(System_Argus);
    QCOMPARE(pictureMiddle(paintRow(view, delegate, 1), actionLength), QColor(Qt::blue).rgb());
    SystemType::setup(System_Repeater); // no loops: no device is looked up
    QVERIFY(pictureColours(paintRow(view, delegate, 1)).isEmpty());
    // Back on Apollo the red picture returns, showing that nothing was cached from the earlier
    // switches.
    SystemType::setup(System_Apollo);
    QCOMPARE(pictureMiddle(paintRow(view, delegate, 1), actionLength), QColor(Qt::red).rgb());
}

void tst_UndoHistory::historyViewSetup()
{
    QUndoStack stack;
    delegate_UndoView delegate;
    // makeHistoryView wires the stack and delegate into a new view, and the dialog constructor
    // then adopts it as its child.
    QUndoView* view = DialogUndoRedoView::makeHistoryView(&stack, &delegate);
    DialogUndoRedoView dialog(view);

    QCOMPARE(view->parentWidget(), &dialog);
    QCOMPARE(view->stack(), &stack);
    QCOMPARE(view->itemDelegate(), &delegate);
    QCOMPARE(view->windowTitle(), QStringLiteral("Action History"));
    QVERIFY(view->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!view->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("Reset"));
    // A null command and the label's text must never give a device layout.
    QVERIFY(!delegate_UndoView::layoutFor(QStringLiteral("Reset"), nullptr).withDevice);

    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.windowType(), Qt::Popup);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.geometryAnimation()->propertyName(), QByteArray("geometry"));
    // A zero duration makes appear finish at once, which appearStaysOnScreen relies on when it
    // reads the geometry straight away.
    QCOMPARE(dialog.geometryAnimation()->duration(), 0);
}

void tst_UndoHistory::appearStaysOnScreen_data()
{
    QTest::addColumn<QPoint>("asked");
    QTest::addColumn<QPoint>("placed");

    // The expected positions are worked out from the primary screen's available area, for the same
    // 300 x 200 size the test uses.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(300, 200);
    // QRect::right is inclusive, hence + 1: an area from x 0 to 1919 gives a rightmost left edge
    // of 1620.
    const int rightmost = area.right() - size.width() + 1;
    const int lowest = area.bottom() - size.height() + 1;

    QTest::newRow("below the button")
        << area.topLeft() + QPoint(40, 60) << area.topLeft() + QPoint(40, 60);
    QTest::newRow("fits exactly") << QPoint(rightmost, lowest) << QPoint(rightmost, lowest);
    QTest::newRow("past the right edge")
        << QPoint(area.right() - 20, area.top() + 30) << QPoint(rightmost, area.top() + 30);
    QTest::newRow("past the bottom")
        << QPoint(area.left() + 15, area.bottom() - 5) << QPoint(area.left() + 15, lowest);
    QTest::newRow("past the corner")
        << QPoint(area.right() - 1, area.bottom() - 1) << QPoint(rightmost, lowest);
    // A point above and to the left of the area is clamped to its top-left corner.
    QTest::newRow("left of and above the screen")
        << area.topLeft() - QPoint(50, 50) << area.topLeft();
}

void tst_UndoHistory::appearStaysOnScreen()
{
    QFETCH(QPoint, asked);
    QFETCH(QPoint, placed);

    QUndoStack stack;
    delegate_UndoView delegate;
    DialogUndoRedoView dialog(DialogUndoRedoView::makeHistoryView(&stack, &delegate));
    dialog.resize(300, 200);

    // The point is where the pop-up is asked to open; the dialog moves it only as far as needed to
    // fit on the screen.
    dialog.appear(asked.x(), asked.y());
    QVERIFY(dialog.isVisible());
    // lastPosition keeps the requested point, not the one it was moved to.
    QCOMPARE(dialog.lastPosition(), asked);
    // The animation takes no time: the pop-up has its full size at once.
    QCOMPARE(dialog.geometry(), QRect(placed, QSize(300, 200)));
    // The geometry animation starts from 100 x 50 at the placed point, even though with zero
    // duration it ends at full size at once.
    QCOMPARE(dialog.geometryAnimation()->startValue().toRect(), QRect(placed, QSize(100, 50)));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog.geometry()));
    dialog.reject();
    QVERIFY(!dialog.isVisible());
}

void tst_UndoHistory::keyStepping()
{
    CommandFixture f;
    pushEdit(f, Kind::Delete, { { 0, 0 } }, clear);
    pushEdit(f, Kind::ChangeProperties, { { 0, 1 } }, volume);
    pushEdit(f, Kind::Paste, { { 0, 9 } }, pasteOptical);
    // Three pushes leave the stack at index 3, on the last command.
    QCOMPARE(f.stack.index(), 3);

    delegate_UndoView delegate;
    QUndoView* view = DialogUndoRedoView::makeHistoryView(&f.stack, &delegate);
    DialogUndoRedoView dialog(view);
    QList<int> passedOn;
    // Stands in for the main window, which owns the undo and redo actions.
    connect(&dialog, &DialogUndoRedoView::signal_undoRedoKeys, &dialog, [&](QKeyEvent* key) {
        passedOn << key->key();
        if (key->matches(QKeySequence::Undo))
            f.stack.undo();
        else if (key->matches(QKeySequence::Redo))
            f.stack.redo();
    });
    dialog.appear(20, 20);
    // Focus on the view sends the arrow keys to the list, whose current row drives the stack.
    view->setFocus();

    // The arrow keys step through the list and the stack follows.
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(f.stack.index(), 2);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(f.stack.index(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(f.stack.index(), 2);
    QTest::keyClick(view, Qt::Key_Home);
    // Home selects row 0, the empty-state label, which undoes every command and sets index 0.
    QCOMPARE(f.stack.index(), 0);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(f.stack.index(), 3);

    // The standard undo and redo keys reach the main window while the pop-up holds the keyboard.
    const QKeySequence undo(QKeySequence::Undo);
    const QKeySequence redo(QKeySequence::Redo);
    // The first key of the platform's undo sequence is split into its key and modifier bits, so
    // the test sends whatever that platform binds to undo.
    QTest::keyClick(view, Qt::Key(undo[0] & ~Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(undo[0] & Qt::KeyboardModifierMask));
    QCOMPARE(f.stack.index(), 2);
    // After undo the view's current row follows the stack index to row 2.
    QCOMPARE(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key(redo[0] & ~Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(redo[0] & Qt::KeyboardModifierMask));
    QCOMPARE(f.stack.index(), 3);
    // Both keys went out through signal_undoRedoKeys, so exactly two were passed on.
    QCOMPARE(passedOn.size(), 2);

    // Plain Y and Z are passed on too, but undo nothing; other keys stay with the pop-up.
    QTest::keyClick(&dialog, Qt::Key_Z);
    QTest::keyClick(&dialog, Qt::Key_Y);
    QCOMPARE(passedOn.size(), 4);
    QTest::keyClick(&dialog, Qt::Key_A);
    QTest::keyClick(&dialog, Qt::Key_Space);
    QCOMPARE(passedOn.size(), 4);
    QCOMPARE(f.stack.index(), 3);
    // Keys that are neither passed on nor Return or Enter leave the pop-up open.
    QVERIFY(dialog.isVisible());
    dialog.reject();
}

void tst_UndoHistory::returnAndEnterClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void tst_UndoHistory::returnAndEnterClose()
{
    QFETCH(int, key);
    CommandFixture f;
    pushEdit(f, Kind::Delete, { { 0, 0 } }, clear);
    delegate_UndoView delegate;
    QUndoView* view = DialogUndoRedoView::makeHistoryView(&f.stack, &delegate);
    DialogUndoRedoView dialog(view);

    dialog.appear(30, 30);
    // Return or Enter closes the pop-up without undoing or redoing, so the index stays at 1.
    QTest::keyClick(view, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(f.stack.index(), 1);

    dialog.appear(30, 30); // opens again at the next undo or redo
    QVERIFY(dialog.isVisible());
    // The same key sent to the dialog itself rather than to the view also closes it.
    QTest::keyClick(&dialog, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
}

void tst_UndoHistory::screenshot()
{
    // Builds a history with a picture entry, a drag of several, a plain property change, a device
    // missing from the catalogue, a paste of several, a plain zone text and an upload.
    CommandFixture f;
    pushEdit(f, Kind::Delete, { { 0, 0 } }, clear);
    pushEdit(f, Kind::Drag, { { 0, 5 }, { 0, 6 }, { 0, 7 } }, dropSounder);
    pushEdit(f, Kind::ChangeProperties, { { 0, 1 } }, volume);
    pushEdit(f, Kind::Delete, { { 0, 2 } }, clear);
    pushEdit(f, Kind::Paste, { { 0, 9 }, { 0, 10 } }, pasteOptical);
    pushEdit(f, PlainText, {}, Change(), QStringLiteral("Zone Property changed"));
    pushEdit(f, Kind::Upload, { { 1, 10 } }, volume);
    // Undoing the upload leaves it in the list as a redoable entry below the current row.
    f.stack.undo();

    delegate_UndoView delegate;
    QUndoView* view = DialogUndoRedoView::makeHistoryView(&f.stack, &delegate);
    // The size of the PC's usual dialog font, rather than the larger test platform's default.
    QFont font = view->font();
    font.setPointSize(8);
    view->setFont(font);
    DialogUndoRedoView dialog(view);
    dialog.resize(360, 260);
    dialog.appear(40, 40);
    // The window must be exposed before grab, so that what is saved is the painted pop-up.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The file is written next to the test binary, and its path is logged so it can be found.
    const QString path = QCoreApplication::applicationDirPath() + "/undohistory.png";
    QVERIFY(dialog.grab().save(path));
    qInfo().noquote() << "Undo history screenshot:" << path;
    dialog.reject();
}

QTEST_MAIN(tst_UndoHistory)
#include "tst_undohistory.moc"
