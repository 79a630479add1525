// The value encodings of the project file and the names that go with them, shared by the writer
// (filesavexml) and the reader (fileopenxml). Pure functions without state: any thread.
#pragma once

#include <QBitArray>
#include <QDateTime>
#include <QImage>
#include <QString>

class ProjectFileFormat
{
public:
    // The largest logo text the reader decodes (Base64 characters) and the largest picture it
    // accepts; a panel logo is 128 x 32, so anything near these is not a logo.
    static constexpr int MaxLogoTextLength = 4 * 1024 * 1024;
    static constexpr int MaxLogoSide = 1024; // pixels, width and height
    // A project file of a full configuration is under a megabyte; far larger is not one.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    // Bit set: bit i of the set stands for 2 to the power i; bits from 64 up are not carried.
    static quint64 bitsToNumber(const QBitArray& bits);
    // A set of `size` bits (at most 64 are taken from the number), bit i set when bit i of the
    // number is 1.
    static QBitArray bitsFromNumber(quint64 number, int size);

    // Times: the held date and time as local time, in whole seconds since 1970-01-01 00:00 UTC;
    // a time of day without a date counts as that time on 1970-01-01. An invalid time gives 0.
    // A local date and time in the hour that a change to summer time skips does not exist; it
    // counts as the same reading of the clock before the change, so it keeps its date and reads
    // back as the time the clocks moved on to.
    static qint64 timeToSeconds(const QDateTime& time);
    // The local date and time of a count of seconds since the epoch (64-bit: after 2038 too). A
    // count reads as a time of day without a date exactly when timeToSeconds gives that time this
    // count, so in every zone each time of day comes back as itself; any other count reads as it
    // did in earlier builds. Where those builds gave two times of day one count (in Riga 02:xx and
    // 03:xx, both 0 to 3,599 s), that count reads as before and the other hour is counted as the
    // same time on 1970-01-02 (82,800 to 86,399 s there).
    static QDateTime timeFromSeconds(qint64 seconds);
    // Whether a date can hold the count of seconds: it converts to a date and time and back to
    // itself.
    static bool isTimeInRange(qint64 seconds);

    // XML 1.0 carries tab, line feed, carriage return, U+0020..U+D7FF, U+E000..U+FFFD and paired
    // surrogates. Names may come from the panel with control characters in them; each character
    // outside that set is written as U+FFFD, so the file can always be read again.
    static bool isXmlText(const QString& text);
    static QString xmlText(const QString& text);

    // The name under which an existing project file is kept when it is saved over: its folder,
    // "/", its base name (up to the first dot) and ".backup".
    static QString backupPath(const QString& path);

    // What the engineer is told when a file cannot be opened: "Couldnt open file", and on the
    // next line the path and the system's reason.
    static QString couldNotOpenText(const QString& path, const QString& reason);
    // What the engineer is told when a save fails after the file was opened (or before, for a
    // configuration that cannot be written): "Couldnt write file", and on the next line the path
    // and the reason.
    static QString couldNotWriteText(const QString& path, const QString& reason);

    // The protocol text of a system type ("Argus", "Apollo", "Repeater"); empty for none or any
    // other value.
    static QString protocolText(int systemType);
    // The system type a protocol text names, or -1 when it names none.
    static int systemTypeOfProtocol(const QString& text);

    // The logo as Base64 of a PNG file; empty for a null picture.
    static QByteArray logoToText(const QImage& logo);
    enum class LogoText { Picture, Empty, TooLarge, Undecodable };
    // Decodes a logo text, checking its length and the picture's stated size before the pixels
    // are decoded. *picture is set only for LogoText::Picture.
    static LogoText logoFromText(const QString& text, QImage* picture);
};
