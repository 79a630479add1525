// The configuration as comma-separated text, for the engineer to read or print: the configured
// devices, the zones, the groups, the panel options and the sounder profiles, each a section of
// lines. Reads the live configuration; needs no window. GUI thread (the configuration's owner).
#pragma once

#include <QString>

#include <functional>

class QDateTime;
class QTextStream;

// Writes the five sections to out as UTF-8 (the stream's codec is set here). Every field is
// followed by a comma and every line ends with a line feed. progress, when given, is called
// once per device place (960 times) with the share written so far, 0..85.
void writeConfigurationCsv(QTextStream& out, const std::function<void(int percent)>& progress = {});

// A text field as written: quoted (RFC 4180, a double quote doubled) only when it holds a comma,
// a double quote, a carriage return or a line feed; otherwise unchanged.
QString csvField(const QString& text);

// A panel time as written, "dd.MM.yyyy.hh:mm:ss". A time of day held without a date (a new
// panel's day and night start) is that time on 1 January 1970, as a saved and reopened project
// holds it.
QString csvDateTime(const QDateTime& time);
