// A picture described as text: one drawing statement per line, painted with QPainter. The
// compiled-in icons and images of the program are kept in this form (resources/images/*.draw)
// and painted at build time. Used on the main thread of the build tool only.
//
// The statements, numbers in the drawing's own units (see "view"), angles in degrees counted
// counter-clockwise from three o'clock, colours as "#rrggbb", "#aarrggbb", an SVG colour name or
// a name given by "colour":
//   size W H                  the picture in pixels; the first statement
//   view W H                  the drawing's units across and down (default: the pixel size)
//   background C              the ground under the drawing (default: transparent)
//                             (view and background come right after size)
//   colour NAME C             names a colour for the statements that follow
//   include FILE              the statements of FILE (relative to this one) in place
//   pen C WIDTH [flat|square] | pen none      (round caps and joins unless told otherwise)
//   brush C | brush none | brush linear X1 Y1 X2 Y2 C1 C2 | brush radial CX CY R C1 C2
//   line X1 Y1 X2 Y2          polyline X Y X Y ...     polygon X Y X Y ...
//   rect X Y W H [RADIUS]     ellipse CX CY RX [RY]
//   arc CX CY RX RY START SPAN                pie CX CY RX RY START SPAN
//   path M X Y | L X Y | Q CX CY X Y | C X1 Y1 X2 Y2 X Y | A CX CY RX RY START SPAN | Z ...
//   arrow X1 Y1 X2 Y2 HEAD    a shaft in the pen with a filled head of length HEAD at X2 Y2
//   arcarrow CX CY R START SPAN HEAD          a circular arc in the pen, headed at its end
//   font SIZE [bold|normal] ["FAMILY"]        text X Y W H left|center|right "TEXT"
//   save | restore | translate DX DY | rotate DEGREES | scale SX SY
// "#" starts a comment line.
#pragma once

#include <QImage>
#include <QString>

class Drawing
{
public:
    // Paints the drawing kept in the file at path. On a fault (unreadable file, unknown
    // statement, wrong arguments) returns a null image and puts "file:line: what" in error.
    static QImage paint(const QString& path, QString* error);
};
