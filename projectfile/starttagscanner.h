// A look at the raw bytes of a project file before the XML reader parses them: the stream reader
// checks every attribute of a start tag against all the others, so one tag of a hundred thousand
// attributes keeps it busy for a minute. No element of a project file has more than
// MaxAttributes; a tag with more is found here in one linear pass and the file is refused.
// Plain code without state between calls: any thread.
#pragma once

#include <QtGlobal>

class QIODevice;

class StartTagScanner
{
public:
    // The most attributes an element of a project file has (PANEL_).
    static const int MaxAttributes;

    // The line (from 1) of the first start tag holding more than limit attributes, or 0 when
    // there is none. Reads the device from where it stands to its end and puts it back at the
    // start. Comments, CDATA sections, processing instructions, declarations and quoted values
    // are passed over; every "=" outside quotes in a start tag counts as one attribute.
    static int firstOverfullTag(QIODevice& device, int limit = MaxAttributes);
};
