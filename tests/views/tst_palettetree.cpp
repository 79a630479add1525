// The device palette's filter and painter on a small tree of headings and device types: which
// rows a pattern keeps and which headings can then be selected, the row heights, and where a
// heading, a device type, a selected row and a row without tag or picture are painted.
#include "tests/common/treelines.h"
#include "views/encodedpictureicon.h"
#include "views/listdevicesdelegate.h"
#include "views/myproxyfiltermodel.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

namespace {

QStandardItem* heading(const QString& name)
{
    auto* item = new QStandardItem(name);
    item->setData(QStringLiteral("bold"), Qt::UserRole);
    return item;
}

QStandardItem* device(const QString& text, int row)
{
    auto* item = new QStandardItem(text);
    item->setData(row, Qt::UserRole);
    return item;
}

// Detectors holds two types and the nested heading XP95 with two more; Call Points and Modules
// one each; Visuals none.
void fillTree(QStandardItemModel& model)
{
    QStandardItem* detectors = heading(QStringLiteral("Detectors"));
    detectors->appendRow(device(QStringLiteral("OP-201 Optical smoke detector"), 0));
    detectors->appendRow(device(QStringLiteral("HT-202 Heat detector"), 1));
    QStandardItem* xp95 = heading(QStringLiteral("XP95"));
    xp95->appendRow(device(QStringLiteral("XO-160 Optical smoke sensor"), 2));
    xp95->appendRow(device(QStringLiteral("XH-192 Heat sensor class A1R"), 3));
    detectors->appendRow(xp95);
    QStandardItem* callPoints = heading(QStringLiteral("Call Points"));
    callPoints->appendRow(device(QStringLiteral("CP-208 Manual call point"), 4));
    QStandardItem* modules = heading(QStringLiteral("Modules"));
    modules->appendRow(device(QStringLiteral("IM-209 Single input module"), 5));
    model.appendRow(detectors);
    model.appendRow(callPoints);
    model.appendRow(modules);
    model.appendRow(heading(QStringLiteral("Visuals")));
}

// The shown headings that a press can select.
QStringList selectableHeadings(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList names;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        if (index.data(Qt::UserRole).toString() == QLatin1String("bold")
            && (model.flags(index) & Qt::ItemIsSelectable))
            names << index.data().toString();
        names << selectableHeadings(model, index);
    }
    return names;
}

QIcon solidIcon(const QColor& colour, const QSize& size)
{
    QPixmap picture(size);
    picture.fill(colour);
    return QIcon(picture);
}

// The bytes of a picture file of one colour, in the given format.
QByteArray pictureFile(const QColor& colour, const QSize& size, const char* format)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// An icon made as the palette made them before it kept the file's bytes: decoded at once, null
// when the bytes give no picture.
QIcon decodedIcon(const QByteArray& bytes)
{
    const QImage picture = QImage::fromData(bytes);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

// A canvas wide enough for the heading band past the row's right edge, painted white, with a
// black pen as the view's painter would have.
struct Canvas {
    Canvas()
        : image(400, 60, QImage::Format_ARGB32)
    {
        image.fill(Qt::white);
    }
    QImage image;
};

QStyleOptionViewItem rowOption(const QRect& rect, QStyle::State state = QStyle::State_Enabled)
{
    QStyleOptionViewItem option;
    option.rect = rect;
    option.state = state;
    option.palette.setColor(QPalette::Button, QColor(250, 200, 0));
    option.palette.setColor(QPalette::Mid, QColor(0, 160, 0));
    option.palette.setColor(QPalette::Highlight, QColor(40, 40, 220));
    return option;
}

void paintRow(QImage& image, const ListDevicesDelegate& delegate,
    const QStyleOptionViewItem& option, const QModelIndex& index, const QColor& pen = Qt::black)
{
    QPainter painter(&image);
    painter.setPen(pen);
    delegate.paint(&painter, option, index);
}

// The leftmost column within rows top..bottom holding a pixel of the colour; -1 when none.
int leftmostOf(const QImage& image, const QColor& colour, int top, int bottom, int from = 0)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (image.pixelColor(x, y) == colour)
                return x;
    return -1;
}

int countOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

class TestPaletteTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Text drawn without antialiasing, so that its pixels carry the pen's colour exactly.
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::NoAntialias);
        QApplication::setFont(font);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("selectable");

        const QStringList everything { "Detectors", "Detectors/OP-201 Optical smoke detector",
            "Detectors/HT-202 Heat detector", "Detectors/XP95",
            "Detectors/XP95/XO-160 Optical smoke sensor",
            "Detectors/XP95/XH-192 Heat sensor class A1R", "Call Points",
            "Call Points/CP-208 Manual call point", "Modules", "Modules/IM-209 Single input module",
            "Visuals" };
        QTest::newRow("empty") << QString() << everything << QStringList { "Visuals" };
        QTest::newRow("a word in another case, in the middle of the text")
            << "HEAT"
            << QStringList { "Detectors", "Detectors/HT-202 Heat detector", "Detectors/XP95",
                   "Detectors/XP95/XH-192 Heat sensor class A1R" }
            << QStringList();
        QTest::newRow("two words")
            << "heat detector" << QStringList { "Detectors", "Detectors/HT-202 Heat detector" }
            << QStringList();
        QTest::newRow("a heading's own name")
            << "modules" << QStringList { "Modules" } << QStringList { "Modules" };
        QTest::newRow("nested") << "xo-160"
                                << QStringList { "Detectors", "Detectors/XP95",
                                       "Detectors/XP95/XO-160 Optical smoke sensor" }
                                << QStringList();
        QTest::newRow("nested heading's name")
            << "XP95" << QStringList { "Detectors", "Detectors/XP95" } << QStringList { "XP95" };
        QTest::newRow("asterisk") << "*" << everything << QStringList { "Visuals" };
        QTest::newRow("question mark")
            << "?P-20?"
            << QStringList { "Detectors", "Detectors/OP-201 Optical smoke detector", "Call Points",
                   "Call Points/CP-208 Manual call point" }
            << QStringList();
        QTest::newRow("asterisk inside") << "smoke*sensor"
                                         << QStringList { "Detectors", "Detectors/XP95",
                                                "Detectors/XP95/XO-160 Optical smoke sensor" }
                                         << QStringList();
        QTest::newRow("no match") << "beacon" << QStringList() << QStringList();
    }

    void filter()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, selectable);

        QStandardItemModel tree;
        fillTree(tree);
        MyProxyFilterModel proxy;
        proxy.setSourceModel(&tree);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setFilterWildcard(pattern);

        QCOMPARE(treeLines(&proxy), shown);
        QCOMPARE(selectableHeadings(proxy), selectable);
        // Device types stay selectable whatever the filter.
        const QModelIndexList devices = proxy.match(proxy.index(0, 0), Qt::DisplayRole,
            QStringLiteral("*"), -1, Qt::MatchWildcard | Qt::MatchRecursive);
        for (const QModelIndex& index : devices) {
            if (index.data(Qt::UserRole).toString() != QLatin1String("bold"))
                QVERIFY(proxy.flags(index) & Qt::ItemIsSelectable);
        }
    }

    void filterFollowsNewPattern()
    {
        // The same proxy narrowed, then widened again: headings come back with their devices.
        QStandardItemModel tree;
        fillTree(tree);
        MyProxyFilterModel proxy;
        proxy.setSourceModel(&tree);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setFilterWildcard(QStringLiteral("call"));
        QCOMPARE(treeLines(&proxy),
            (QStringList { "Call Points", "Call Points/CP-208 Manual call point" }));
        proxy.setFilterWildcard(QString());
        QCOMPARE(treeLines(&proxy).size(), 11);
        QVERIFY(!(proxy.flags(proxy.index(0, 0)) & Qt::ItemIsSelectable));
    }

    void rowHeight_data()
    {
        QTest::addColumn<QSize>("base");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("16") << QSize(120, 16) << QSize(120, 22);
        QTest::newRow("18") << QSize(80, 18) << QSize(80, 25);
        QTest::newRow("10, exactly 14") << QSize(50, 10) << QSize(50, 14);
        QTest::newRow("20") << QSize(50, 20) << QSize(50, 28);
    }

    void rowHeight()
    {
        QFETCH(QSize, base);
        QFETCH(QSize, expected);
        QStandardItemModel model;
        auto* item = new QStandardItem(QStringLiteral("XO-160 Optical smoke detector"));
        item->setData(base, Qt::SizeHintRole);
        model.appendRow(item);
        ListDevicesDelegate delegate;
        const QSize hint = delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0));
        QCOMPARE(hint.height(), expected.height());
        // At least the item's width, and room for the name where paint() draws it.
        QVERIFY(hint.width() >= expected.width());
        QVERIFY(
            hint.width() > QFontMetrics(QApplication::font()).horizontalAdvance(item->text()) + 20);
    }

    void paintsHeadingBoldOnBand()
    {
        QStandardItemModel model;
        model.appendRow(heading(QStringLiteral("Detectors")));
        model.appendRow(device(QStringLiteral("Detectors"), 0)); // the same text, not a heading
        ListDevicesDelegate delegate;
        const QRect row(30, 10, 200, 22); // L 30, T 10, R 229, B 31
        const QStyleOptionViewItem option = rowOption(row);
        const QColor band = option.palette.color(QPalette::Button);

        Canvas headingCanvas;
        paintRow(headingCanvas.image, delegate, option, model.index(0, 0));
        const QImage& h = headingCanvas.image;
        QCOMPARE(h.pixelColor(30, 10), band);
        QCOMPARE(h.pixelColor(239, 30), band); // R + 10, B - 1
        QCOMPARE(h.pixelColor(240, 30), QColor(Qt::white));
        QCOMPARE(h.pixelColor(100, 31), QColor(Qt::white)); // the last line stays unfilled
        QCOMPARE(h.pixelColor(29, 20), QColor(Qt::white));
        const int textLeft = leftmostOf(h, Qt::black, 10, 31);
        QVERIFY2(textLeft >= 50 && textLeft <= 52, qPrintable(QString::number(textLeft)));

        Canvas normalCanvas;
        paintRow(normalCanvas.image, delegate, option, model.index(1, 0));
        QCOMPARE(normalCanvas.image.pixelColor(30, 10), QColor(Qt::white)); // no band
        QCOMPARE(leftmostOf(normalCanvas.image, Qt::black, 10, 31), textLeft);
        // Bold strokes leave more ink than the same text in normal weight.
        QVERIFY(countOf(h, Qt::black) > countOf(normalCanvas.image, Qt::black));
    }

    void paintsPictureThenText_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<int>("textFrom");
        QTest::newRow("square picture") << QSize(20, 20) << 40;
        QTest::newRow("large picture shrunk to 20") << QSize(64, 64) << 40;
        QTest::newRow("wide picture") << QSize(40, 10) << 40;
        QTest::newRow("no picture") << QSize() << 20;
    }

    void paintsPictureThenText()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(int, textFrom);
        const QColor magenta(255, 0, 255);
        QStandardItemModel model;
        QStandardItem* item = device(QStringLiteral("XO-160 Optical smoke detector"), 0);
        if (pictureSize.isValid())
            item->setIcon(solidIcon(magenta, pictureSize));
        model.appendRow(item);
        ListDevicesDelegate delegate;
        const int L = 30;
        const int T = 10;
        Canvas canvas;
        paintRow(canvas.image, delegate, rowOption(QRect(L, T, 300, 26)), model.index(0, 0));
        const QImage& image = canvas.image;

        if (pictureSize.isValid()) {
            const QSize drawn = pictureSize.scaled(20, 20, Qt::KeepAspectRatio);
            QCOMPARE(leftmostOf(image, magenta, 0, image.height() - 1), L + 10);
            QCOMPARE(image.pixelColor(L + 10, T + 3), magenta);
            QCOMPARE(
                image.pixelColor(L + 10 + drawn.width() - 1, T + 3 + drawn.height() - 1), magenta);
            QCOMPARE(image.pixelColor(L + 10 + drawn.width(), T + 3), QColor(Qt::white));
            QCOMPARE(image.pixelColor(L + 10, T + 2), QColor(Qt::white));
        } else {
            QCOMPARE(countOf(image, magenta), 0);
        }
        // The text's first ink, allowing for the first letter's side bearing.
        const int textLeft = leftmostOf(image, Qt::black, T, T + 25, L);
        QVERIFY2(textLeft >= L + textFrom && textLeft <= L + textFrom + 2,
            qPrintable(QString::number(textLeft)));
        // Nothing but the picture and the text: no focus frame, no background.
        QCOMPARE(image.pixelColor(L, T), QColor(Qt::white));
        QCOMPARE(image.pixelColor(L + 299, T + 25), QColor(Qt::white));
    }

    void pictureFileDrawnWhenFirstPainted_data()
    {
        const QColor magenta(255, 0, 255);
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("headerSound"); // the size the header gives is the picture's
        QTest::newRow("square PNG") << pictureFile(magenta, QSize(20, 20), "PNG") << true << true;
        QTest::newRow("large PNG shrunk to 20")
            << pictureFile(magenta, QSize(64, 64), "PNG") << true << true;
        QTest::newRow("wide PNG") << pictureFile(magenta, QSize(40, 10), "PNG") << true << true;
        QTest::newRow("small PNG kept small")
            << pictureFile(magenta, QSize(12, 16), "PNG") << true << true;
        QTest::newRow("BMP") << pictureFile(magenta, QSize(30, 30), "BMP") << true << true;
        // Fallbacks: the row drawn without a picture, its text where a row without one has it.
        QTest::newRow("PNG cut after its header")
            << pictureFile(magenta, QSize(64, 64), "PNG").left(40) << false << false;
        QTest::newRow("not a picture") << QByteArray("no picture here") << false << true;
        QTest::newRow("PNG signature alone") << QByteArray("\x89PNG\r\n\x1a\n", 8) << false << true;
        QTest::newRow("no bytes") << QByteArray() << false << true;
    }

    void pictureFileDrawnWhenFirstPainted()
    {
        // A row whose icon holds the picture file's bytes is measured and drawn exactly as a row
        // whose icon holds the decoded picture; the picture is there the first time it is drawn.
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        QFETCH(bool, headerSound);
        const QString text = QStringLiteral("XO-160 Optical smoke detector");
        QStandardItemModel model;
        QStandardItem* lazy = device(text, 0);
        lazy->setIcon(encodedPictureIcon(bytes));
        QStandardItem* decoded = device(text, 0);
        decoded->setIcon(decodedIcon(bytes));
        model.appendRow(lazy);
        model.appendRow(decoded);
        ListDevicesDelegate delegate;
        const QStyleOptionViewItem option = rowOption(QRect(30, 10, 300, 26));
        if (headerSound) {
            QCOMPARE(delegate.sizeHint(option, model.index(0, 0)),
                delegate.sizeHint(option, model.index(1, 0)));
        }

        Canvas lazyCanvas;
        paintRow(lazyCanvas.image, delegate, option, model.index(0, 0));
        Canvas decodedCanvas;
        paintRow(decodedCanvas.image, delegate, option, model.index(1, 0));
        QCOMPARE(lazyCanvas.image, decodedCanvas.image);
        QCOMPARE(lazyCanvas.image.pixelColor(30 + 10, 10 + 3) == QColor(255, 0, 255), shown);
        const int textLeft = leftmostOf(lazyCanvas.image, Qt::black, 10, 35, 30);
        const int textFrom = shown ? 30 + 10 + 10 : 30 + 20; // past a picture at most 20 wide
        QVERIFY2(textLeft >= textFrom, qPrintable(QString::number(textLeft)));
        // Once drawn, the row measures as it is drawn, and a picture that failed is no icon.
        QCOMPARE(delegate.sizeHint(option, model.index(0, 0)),
            delegate.sizeHint(option, model.index(1, 0)));
        QCOMPARE(lazy->icon().isNull(), !shown);
        // Asked again (and at another size), the same picture.
        QCOMPARE(lazy->icon().pixmap(QSize(20, 20)).toImage(),
            decoded->icon().pixmap(QSize(20, 20)).toImage());
        QCOMPARE(lazy->icon().actualSize(QSize(8, 8)), decoded->icon().actualSize(QSize(8, 8)));
        QCOMPARE(lazy->icon().pixmap(QSize(8, 8)).toImage(),
            decoded->icon().pixmap(QSize(8, 8)).toImage());
    }

    void paintsSelection_data()
    {
        QTest::addColumn<bool>("activeWindow");
        QTest::addColumn<QPalette::ColorRole>("fill");
        QTest::newRow("active window") << true << QPalette::Highlight;
        QTest::newRow("inactive window") << false << QPalette::Mid;
    }

    void paintsSelection()
    {
        QFETCH(bool, activeWindow);
        QFETCH(QPalette::ColorRole, fill);
        QStandardItemModel model;
        model.appendRow(device(QStringLiteral("CP-208 Manual call point"), 4));
        ListDevicesDelegate delegate;
        QStyle::State state = QStyle::State_Enabled | QStyle::State_Selected;
        if (activeWindow)
            state |= QStyle::State_Active;
        const QRect row(30, 10, 200, 22);
        const QStyleOptionViewItem option = rowOption(row, state);
        const QColor pen(200, 0, 0);
        Canvas canvas;
        paintRow(canvas.image, delegate, option, model.index(0, 0), pen);

        QCOMPARE(canvas.image.pixelColor(row.topLeft()), option.palette.color(fill));
        QCOMPARE(canvas.image.pixelColor(row.bottomRight()), option.palette.color(fill));
        QCOMPARE(canvas.image.pixelColor(row.right() + 1, row.top()), QColor(Qt::white));
        // The text keeps the painter's pen.
        QVERIFY(countOf(canvas.image, pen) > 0);
        QCOMPARE(countOf(canvas.image, Qt::black), 0);
    }

    void paintsGroupListCell()
    {
        // A row with neither tag nor picture: its text 20 pixels in, normal weight.
        QStandardItemModel groups(1, 3);
        groups.setData(groups.index(0, 1), QStringLiteral("Group 1"));
        groups.setData(groups.index(0, 2), 7);
        QStandardItemModel asHeading;
        asHeading.appendRow(heading(QStringLiteral("Group 1")));
        ListDevicesDelegate delegate;
        const QRect cell(50, 5, 150, 23);
        Canvas canvas;
        paintRow(canvas.image, delegate, rowOption(cell), groups.index(0, 1));
        const int textLeft = leftmostOf(canvas.image, Qt::black, 5, 27);
        QVERIFY2(textLeft >= 70 && textLeft <= 72, qPrintable(QString::number(textLeft)));
        QCOMPARE(canvas.image.pixelColor(50, 5), QColor(Qt::white));

        Canvas bold;
        paintRow(bold.image, delegate, rowOption(cell), asHeading.index(0, 0));
        QVERIFY(countOf(canvas.image, Qt::black) < countOf(bold.image, Qt::black));

        Canvas number;
        paintRow(number.image, delegate, rowOption(cell), groups.index(0, 2));
        QVERIFY(countOf(number.image, Qt::black) > 0);
    }
};

QTEST_MAIN(TestPaletteTree)
#include "tst_palettetree.moc"
