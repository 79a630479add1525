/*
 * Turns a text drawing description into a QImage. paint reads the file through readStatements,
 * which splits each line with splitWords and puts the statements of included files in place, so
 * every Statement keeps its own file and line. paint then checks the leading size statement and
 * takes any view and background statements that follow it. It makes and scales the image and hands
 * each remaining statement to Painter::run. Painter keeps the current statement's words and the
 * named colours between statements; its helpers check counts and parse numbers and colours,
 * leaving a message in fault that run turns into "file:line: error: ...".
 */
#include "tools/makeimages/drawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QVector>

#include <cmath>

namespace {

// Each include adds one level and the top file is level 0, so a chain of eight nested includes
// reads and a ninth fails; this also ends a file that includes itself.
constexpr int MaxIncludeDepth = 8;
// Bounds both the width and the height given by size; 4096 by 4096 in ARGB32 is 64 MiB of image.
constexpr int MaxPictureSide = 4096; // pixels

// One non-blank, non-comment line. file and the 1-based line are kept for error messages; words[0]
// is the statement's name.
struct Statement {
    QString file;
    int line = 0;
    QStringList words;
};

// Splits a line into words; a word in double quotes may hold blanks.
bool splitWords(const QString& line, QStringList* words)
{
    // Only a quote at the start of a word opens a quoted word, so a"b stays one word, and an empty
    // pair "" gives an empty word.
    int i = 0;
    const int n = line.size();
    while (i < n) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        // Example: text 0 0 10 10 left "Hello world" gives seven words, the last being Hello world
        // without its quotes.
        if (line.at(i) == QLatin1Char('"')) {
            const int end = line.indexOf(QLatin1Char('"'), i + 1);
            // A quote with no partner fails the whole line, which the caller reports as an
            // unclosed quote.
            if (end < 0)
                return false;
            words->append(line.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // An unquoted word runs to the next blank, quotes included.
        int end = i;
        while (end < n && !line.at(end).isSpace())
            ++end;
        words->append(line.mid(i, end - i));
        i = end;
    }
    return true;
}

// Appends the statements of path to out in reading order, each included file's statements in place
// of its include line. It stops at the first fault with error set, and out keeps what was read so
// far.
bool readStatements(const QString& path, int depth, QVector<Statement>* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: error: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        // Lines are trimmed first, so indented comments and lines holding only blanks are skipped
        // too. The count below runs before the skip, so reported numbers match the file's own
        // lines.
        const QString line = in.readLine().trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Statement s { path, number, {} };
        if (!splitWords(line, &s.words)) {
            *error = QStringLiteral("%1:%2: error: unclosed quote").arg(path).arg(number);
            return false;
        }
        // words is never empty here, because a trimmed, non-empty line that split cleanly has at
        // least one word.
        if (s.words.first() == QLatin1String("include")) {
            if (s.words.size() != 2 || depth >= MaxIncludeDepth) {
                *error = QStringLiteral("%1:%2: error: include takes one file and may nest %3 deep")
                             .arg(path)
                             .arg(number)
                             .arg(MaxIncludeDepth);
                return false;
            }
            // The included name is taken relative to the folder of the including file, not the
            // working folder.
            const QString included = QFileInfo(path).dir().filePath(s.words.at(1));
            if (!readStatements(included, depth + 1, out, error))
                return false;
            continue;
        }
        out->append(s);
    }
    return true;
}

// Runs drawing statements on a QPainter it does not own; paint sets up the image, the scale and
// the render hints before making one.
class Painter
{
public:
    explicit Painter(QPainter& p)
        : p(p)
    {
    }

    // Runs one statement; false with a message on a fault.
    bool run(const Statement& s, QString* error);

private:
    QPainter& p;
    // Colours named by colour statements. They are looked up before QColor parsing, so a name such
    // as red can be given another colour, and save and restore leave them alone.
    QHash<QString, QColor> names;
    // The words of the statement run is handling; every helper indexes into it, with 0 as the
    // statement's name.
    QStringList w;
    // Message of the latest failing check; run adds the file and the line.
    QString fault;

    bool fail(const QString& what)
    {
        fault = what;
        return false;
    }
    // Checks the number of arguments after the name, from least to most, with most -1 for no upper
    // bound. Example: count(2, 3) on pen red finds 1 argument and reports that pen takes 2 to 3
    // arguments, not 1.
    bool count(int least, int most = -1)
    {
        const int given = w.size() - 1;
        if (given < least || (most >= 0 && given > most))
            return fail(QStringLiteral("%1 takes %2 arguments, not %3")
                            .arg(w.first())
                            .arg(most == least ? QString::number(least)
                                    : most < 0 ? QStringLiteral("%1 or more").arg(least)
                                               : QStringLiteral("%1 to %2").arg(least).arg(most))
                            .arg(given));
        return true;
    }
    // w.value gives an empty string past the end, which does not parse, so a missing argument
    // reports as not a number.
    bool number(int i, qreal* value)
    {
        bool ok = false;
        *value = w.value(i).toDouble(&ok);
        return ok || fail(QStringLiteral("\"%1\" is not a number").arg(w.value(i)));
    }
    bool numbers(int from, int n, QVector<qreal>* values)
    {
        values->resize(n);
        for (int i = 0; i < n; ++i) {
            if (!number(from + i, &(*values)[i]))
                return false;
        }
        return true;
    }
    // A name from a colour statement wins; otherwise QColor reads #rrggbb, #aarrggbb or an SVG
    // name.
    bool colour(int i, QColor* c)
    {
        const QString word = w.value(i);
        const auto named = names.constFind(word);
        if (named != names.constEnd()) {
            *c = *named;
            return true;
        }
        *c = QColor(word);
        return c->isValid() || fail(QStringLiteral("\"%1\" is not a colour").arg(word));
    }
    // Takes every word from from to the end as X Y pairs. Example: polygon 0 0 10 0 5 8 gives n 6
    // and three points; an odd count or fewer than least pairs fails.
    bool points(int from, int least, QPolygonF* polygon)
    {
        const int n = w.size() - from;
        if (n % 2 != 0 || n / 2 < least)
            return fail(QStringLiteral("%1 takes at least %2 points as X Y pairs")
                            .arg(w.first())
                            .arg(least));
        QVector<qreal> v;
        if (!numbers(from, n, &v))
            return false;
        for (int i = 0; i < n; i += 2)
            polygon->append(QPointF(v[i], v[i + 1]));
        return true;
    }

    bool pen();
    bool brush();
    bool path();
    bool font();
    bool text();
    void head(QPointF tip, QPointF direction, qreal length);
};

// A width of 0 gives a QPen one device pixel wide, whatever the scale.
bool Painter::pen()
{
    // Tested before count, so pen none needs no width.
    if (w.size() == 2 && w.at(1) == QLatin1String("none")) {
        p.setPen(Qt::NoPen);
        return true;
    }
    QColor c;
    qreal width = 0;
    if (!count(2, 3) || !colour(1, &c) || !number(2, &width))
        return false;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    if (w.size() == 4) {
        if (w.at(3) == QLatin1String("flat"))
            cap = Qt::FlatCap;
        else if (w.at(3) == QLatin1String("square"))
            cap = Qt::SquareCap;
        else
            return fail(QStringLiteral("pen ends are flat or square, not \"%1\"").arg(w.at(3)));
        // Naming flat or square ends also gives mitred corners; only the round default keeps round
        // joins.
        join = Qt::MiterJoin;
    }
    p.setPen(QPen(c, width, Qt::SolidLine, cap, join));
    return true;
}

// Gradient points are in drawing units, because the painter's scale applies to the brush as well
// as to the shapes.
bool Painter::brush()
{
    if (w.size() == 2 && w.at(1) == QLatin1String("none")) {
        p.setBrush(Qt::NoBrush);
        return true;
    }
    QColor a, b;
    QVector<qreal> v;
    // w.value gives an empty string when brush has no argument, which falls through to count(1, 1)
    // and its message.
    if (w.value(1) == QLatin1String("linear")) {
        // brush linear X1 Y1 X2 Y2 C1 C2 has seven arguments, the kind word included; C1 sits at
        // the first point and C2 at the second.
        if (!count(7, 7) || !numbers(2, 4, &v) || !colour(6, &a) || !colour(7, &b))
            return false;
        QLinearGradient g(v[0], v[1], v[2], v[3]);
        g.setColorAt(0, a);
        g.setColorAt(1, b);
        p.setBrush(g);
        return true;
    }
    if (w.value(1) == QLatin1String("radial")) {
        // brush radial CX CY R C1 C2 runs from C1 at the centre to C2 at radius R.
        if (!count(6, 6) || !numbers(2, 3, &v) || !colour(5, &a) || !colour(6, &b))
            return false;
        QRadialGradient g(v[0], v[1], v[2]);
        g.setColorAt(0, a);
        g.setColorAt(1, b);
        p.setBrush(g);
        return true;
    }
    if (!count(1, 1) || !colour(1, &a))
        return false;
    p.setBrush(a);
    return true;
}

// Reads the steps left to right, each a letter with a fixed count of numbers. The path is drawn
// with the current pen and brush only after every step has parsed, so a bad step draws nothing.
bool Painter::path()
{
    QPainterPath path;
    int i = 1;
    QVector<qreal> v;
    while (i < w.size()) {
        const QString op = w.at(i++);
        // M and L take a point, Q a control point and an end, C two control points and an end, A a
        // centre, radii, start and span in degrees, Z nothing.
        const int n = op == QLatin1String("M") || op == QLatin1String("L") ? 2
            : op == QLatin1String("Q")                                     ? 4
            : op == QLatin1String("C") || op == QLatin1String("A")         ? 6
            : op == QLatin1String("Z")                                     ? 0
                                                                           : -1;
        if (n < 0)
            return fail(QStringLiteral("path steps are M L Q C A Z, not \"%1\"").arg(op));
        // Example: path M 0 0 L 5 has i at 5 after reading L and w.size() at 6; 5 + 2 > 6, so it
        // reports that L takes 2 numbers.
        if (i + n > w.size())
            return fail(QStringLiteral("path step %1 takes %2 numbers").arg(op).arg(n));
        if (!numbers(i, n, &v))
            return false;
        i += n;
        if (op == QLatin1String("M"))
            path.moveTo(v[0], v[1]);
        else if (op == QLatin1String("L"))
            path.lineTo(v[0], v[1]);
        else if (op == QLatin1String("Q"))
            path.quadTo(v[0], v[1], v[2], v[3]);
        else if (op == QLatin1String("C"))
            path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (op == QLatin1String("A"))
            path.arcTo(QRectF(v[0] - v[2], v[1] - v[3], 2 * v[2], 2 * v[3]), v[4], v[5]);
        else
            path.closeSubpath();
    }
    p.drawPath(path);
    return true;
}

// The family defaults to DejaVu Sans unless a quoted family comes as the third argument, which
// needs the weight word before it.
bool Painter::font()
{
    qreal size = 0;
    if (!count(1, 3) || !number(1, &size))
        return false;
    QFont f(w.size() == 4 ? w.at(3) : QStringLiteral("DejaVu Sans"));
    // Pixel size is rounded and at least 1, so 0.4 becomes 1 and 12.6 becomes 13. The size is in
    // drawing units, since the painter's scale also scales text.
    f.setPixelSize(qMax(1, qRound(size)));
    if (w.size() >= 3) {
        if (w.at(2) == QLatin1String("bold"))
            f.setBold(true);
        else if (w.at(2) != QLatin1String("normal"))
            return fail(QStringLiteral("font weight is bold or normal, not \"%1\"").arg(w.at(2)));
    }
    p.setFont(f);
    return true;
}

// The text is always centred vertically in the box X Y W H; only the horizontal placement is
// chosen. It uses the current font and pen.
bool Painter::text()
{
    QVector<qreal> v;
    if (!count(6, 6) || !numbers(1, 4, &v))
        return false;
    Qt::Alignment align = Qt::AlignVCenter;
    if (w.at(5) == QLatin1String("left"))
        align |= Qt::AlignLeft;
    else if (w.at(5) == QLatin1String("center"))
        align |= Qt::AlignHCenter;
    else if (w.at(5) == QLatin1String("right"))
        align |= Qt::AlignRight;
    else
        return fail(QStringLiteral("text is left, center or right, not \"%1\"").arg(w.at(5)));
    p.drawText(QRectF(v[0], v[1], v[2], v[3]), int(align), w.at(6));
    return true;
}

// A filled triangle in the pen's colour, its tip at tip, pointing along direction.
void Painter::head(QPointF tip, QPointF direction, qreal length)
{
    // The triangle reaches back length from the tip and spreads 0.7 length to each side, so its
    // base is 1.4 length wide. Example: tip (10, 0), direction (1, 0) and length 4 give corners
    // (10, 0), (6, 2.8) and (6, -2.8).
    const qreal norm = std::hypot(direction.x(), direction.y());
    // A zero direction has no heading, so nothing is drawn and there is no division by zero.
    if (norm <= 0)
        return;
    const QPointF d = direction / norm;
    const QPointF across(-d.y(), d.x());
    const QPointF base = tip - d * length;
    // save and restore hand back the pen and brush the statements set.
    p.save();
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({ tip, base + across * length * 0.7, base - across * length * 0.7 }));
    p.restore();
}

// Copies the statement's words into w for the helpers, then dispatches on the name. Each branch
// chains its checks with &&, so drawing happens only after every argument has parsed.
bool Painter::run(const Statement& s, QString* error)
{
    w = s.words;
    const QString& op = w.first();
    QVector<qreal> v;
    QPolygonF polygon;
    QColor c;
    bool ok = true;
    if (op == QLatin1String("colour")) {
        // In colour NAME C, C may itself be an earlier name, so names can be chained.
        ok = count(2, 2) && colour(2, &c);
        if (ok)
            names.insert(w.at(1), c);
    } else if (op == QLatin1String("pen")) {
        ok = pen();
    } else if (op == QLatin1String("brush")) {
        ok = brush();
    } else if (op == QLatin1String("line")) {
        ok = count(4, 4) && numbers(1, 4, &v);
        if (ok)
            p.drawLine(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
    } else if (op == QLatin1String("polyline")) {
        ok = points(1, 2, &polygon);
        if (ok)
            p.drawPolyline(polygon);
    } else if (op == QLatin1String("polygon")) {
        ok = points(1, 3, &polygon);
        if (ok)
            p.drawPolygon(polygon);
    } else if (op == QLatin1String("rect")) {
        // A fifth number draws rounded corners with that radius on both axes.
        ok = count(4, 5) && numbers(1, w.size() - 1, &v);
        if (ok && v.size() == 5)
            p.drawRoundedRect(QRectF(v[0], v[1], v[2], v[3]), v[4], v[4]);
        else if (ok)
            p.drawRect(QRectF(v[0], v[1], v[2], v[3]));
    } else if (op == QLatin1String("ellipse")) {
        // With three numbers the ellipse is a circle of radius RX.
        ok = count(3, 4) && numbers(1, w.size() - 1, &v);
        if (ok)
            p.drawEllipse(QPointF(v[0], v[1]), v[2], v.size() == 4 ? v[3] : v[2]);
    } else if (op == QLatin1String("arc") || op == QLatin1String("pie")) {
        ok = count(6, 6) && numbers(1, 6, &v);
        if (ok) {
            const QRectF r(v[0] - v[2], v[1] - v[3], 2 * v[2], 2 * v[3]);
            // QPainter takes arc angles in sixteenths of a degree: 90 becomes 1440, and 22.5
            // becomes 360.
            const int start = qRound(v[4] * 16), span = qRound(v[5] * 16);
            if (op == QLatin1String("arc"))
                p.drawArc(r, start, span);
            else
                p.drawPie(r, start, span);
        }
    } else if (op == QLatin1String("path")) {
        ok = count(1) && path();
    } else if (op == QLatin1String("arrow")) {
        ok = count(5, 5) && numbers(1, 5, &v);
        if (ok) {
            const QPointF from(v[0], v[1]), tip(v[2], v[3]);
            const QPointF d = tip - from;
            const qreal length = std::hypot(d.x(), d.y());
            // A zero-length arrow draws nothing but is not a fault.
            if (length > 0) {
                // The shaft stops 0.8 HEAD short of the tip, inside the head, which reaches back a
                // full HEAD. Example: 0 0 to 10 0 with HEAD 4 draws the line to (6.8, 0) and the
                // head from (6, 0) to (10, 0).
                p.drawLine(from, tip - d / length * v[4] * 0.8);
                head(tip, d, v[4]);
            }
        }
    } else if (op == QLatin1String("arcarrow")) {
        ok = count(6, 6) && numbers(1, 6, &v);
        if (ok) {
            const qreal cx = v[0], cy = v[1], r = v[2], start = v[3], span = v[4];
            // The arc is drawn between save and restore with no brush, and the brush the
            // statements set returns for what follows.
            p.save();
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), qRound(start * 16), qRound(span * 16));
            p.restore();
            // The end angle in radians. Below, y is subtracted because screen y grows downward
            // while the angles turn counter-clockwise.
            const qreal end = (start + span) * M_PI / 180;
            const QPointF at(cx + r * std::cos(end), cy - r * std::sin(end));
            const qreal turn = span < 0 ? -1 : 1;
            // Tangent at the end, pointing the way the arc runs: counter-clockwise for a positive
            // span, reversed for a negative one. Example: centre 0 0, radius 10, start 0 and span
            // 90 end at (0, -10), heading (-1, 0).
            const QPointF along(-std::sin(end) * turn, -std::cos(end) * turn);
            // The head's tip is pushed 0.6 HEAD past the arc's end along the tangent.
            head(at + along * v[5] * 0.6, along, v[5]);
        }
    } else if (op == QLatin1String("font")) {
        ok = font();
    } else if (op == QLatin1String("text")) {
        ok = text();
    } else if (op == QLatin1String("save")) {
        ok = count(0, 0);
        if (ok)
            p.save();
    } else if (op == QLatin1String("restore")) {
        ok = count(0, 0);
        if (ok)
            p.restore();
    } else if (op == QLatin1String("translate")) {
        ok = count(2, 2) && numbers(1, 2, &v);
        if (ok)
            p.translate(v[0], v[1]);
    } else if (op == QLatin1String("rotate")) {
        ok = count(1, 1) && numbers(1, 1, &v);
        if (ok)
            p.rotate(v[0]);
    } else if (op == QLatin1String("scale")) {
        ok = count(2, 2) && numbers(1, 2, &v);
        if (ok)
            p.scale(v[0], v[1]);
    } else if (op == QLatin1String("view") || op == QLatin1String("background")) {
        // paint reads these only between size and the first painting statement; anywhere later
        // they are an error.
        ok = fail(QStringLiteral("%1 comes right after size, before any painting").arg(op));
    } else {
        ok = fail(QStringLiteral("unknown statement \"%1\"").arg(op));
    }
    // fault holds the message of whichever helper failed.
    if (!ok)
        *error = QStringLiteral("%1:%2: error: %3").arg(s.file).arg(s.line).arg(fault);
    return ok;
}

} // namespace

// Stops at the first fault with a null image, so no partly painted picture comes back.
QImage Drawing::paint(const QString& path, QString* error)
{
    QVector<Statement> statements;
    if (!readStatements(path, 0, &statements, error))
        return {};
    if (statements.isEmpty() || statements.first().words.first() != QLatin1String("size")
        || statements.first().words.size() != 3) {
        *error = QStringLiteral("%1:1: error: a drawing starts with \"size W H\"").arg(path);
        return {};
    }
    const QStringList& sizeWords = statements.first().words;
    // toInt gives 0 for a word that is not a whole number, which the range check below rejects.
    const QSize size(sizeWords.at(1).toInt(), sizeWords.at(2).toInt());
    if (size.width() < 1 || size.height() < 1 || size.width() > MaxPictureSide
        || size.height() > MaxPictureSide) {
        *error = QStringLiteral("%1:%2: error: size must be 1 to %3 pixels each way")
                     .arg(path)
                     .arg(statements.first().line)
                     .arg(MaxPictureSide);
        return {};
    }
    int next = 1;
    QSizeF view(size);
    QColor ground(Qt::transparent);
    // Takes view and background in any order up to the first other statement; next is then left at
    // the first painting statement.
    for (; next < statements.size(); ++next) {
        const Statement& s = statements.at(next);
        const QString& op = s.words.first();
        const auto fault = [&](const QString& what) {
            *error = QStringLiteral("%1:%2: error: %3").arg(s.file).arg(s.line).arg(what);
            return QImage();
        };
        if (op == QLatin1String("view")) {
            if (s.words.size() == 3)
                view = QSizeF(s.words.at(1).toDouble(), s.words.at(2).toDouble());
            // A word that does not parse reads as 0, so view.isEmpty() rejects it along with zero
            // or negative sizes.
            if (s.words.size() != 3 || view.isEmpty())
                return fault(QStringLiteral("view takes a width and a height above 0"));
        } else if (op == QLatin1String("background")) {
            // No named colours exist yet at this point, so background takes only a colour that
            // QColor reads.
            ground = QColor(s.words.value(1));
            if (s.words.size() != 2 || !ground.isValid())
                return fault(QStringLiteral("background takes one colour"));
        } else {
            break;
        }
    }

    // Premultiplied ARGB keeps the transparent default ground.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Maps drawing units to pixels. Example: size 64 64 with view 16 16 scales by 4, so the point
    // (8, 8) lands on pixel (32, 32).
    p.scale(size.width() / view.width(), size.height() / view.height());
    // Painter shares p, so the translate, rotate and scale statements stack on this scaling.
    Painter painter(p);
    for (; next < statements.size(); ++next) {
        if (!painter.run(statements.at(next), error))
            return {};
    }
    return image;
}
