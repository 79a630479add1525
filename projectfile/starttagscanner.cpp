/*
 * Counts the attributes of each start tag in a raw byte stream with a small state machine, before
 * any XML parser sees the bytes. firstOverfullTag reads the device in 64 KiB chunks and keeps its
 * state, the open quote and the last two bytes across chunk boundaries, so a tag split between
 * chunks is scanned as one. It stops at the first tag whose count of unquoted "=" passes the
 * limit. MaxAttributes is set once, at static initialisation, from the attribute enums.
 */
#include "projectfile/starttagscanner.h"

#include "projectfile/projectfileattributes.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

// The largest of the seven Count values is the default limit for firstOverfullTag.
const int StartTagScanner::MaxAttributes = std::max({ int(SystemAttribute::Count),
    int(DeviceAttribute::Count), int(ZoneAttribute::Count), int(GroupAttribute::Count),
    int(ProfileAttribute::Count), int(PanelAttribute::Count), int(LogoAttribute::Count) });

namespace {

// Where the scanner stands in the markup; only StartTag counts attributes, and every other state
// just waits for the bytes that end it.
enum class State {
    Text,
    TagOpen, // after "<"
    Bang, // after "<!": a comment, a CDATA section or a declaration
    Comment, // up to "-->"
    CData, // up to "]]>"
    Instruction, // "<?" up to "?>"
    Declaration, // "<!DOCTYPE", "<!ENTITY" ... up to ">" outside quotes
    DeclarationQuoted,
    StartTag, // "<name" up to ">" outside quotes
    StartTagQuoted,
    EndTag, // "</name" up to ">"
};

const QByteArray CommentOpen = QByteArrayLiteral("--");
const QByteArray CDataOpen = QByteArrayLiteral("[CDATA[");

} // namespace

int StartTagScanner::firstOverfullTag(QIODevice& device, int limit)
{
    constexpr qint64 ChunkSize = 64 * 1024;
    State state = State::Text;
    QByteArray bang; // what follows "<!" until it says which construct it opens
    char quote = 0;
    char last = 0, beforeLast = 0; // the two bytes before the current one, for the end marks
    int line = 1;
    // The line of the "<" that opened the current tag; it is reported rather than the line of the
    // "=" that passed the limit.
    int tagLine = 0;
    int attributes = 0;
    int found = 0;

    QByteArray chunk;
    // Ends on the first overfull tag, or when read returns no bytes, at the end of the device or
    // on a read error.
    while (!found && !(chunk = device.read(ChunkSize)).isEmpty()) {
        for (const char c : qAsConst(chunk)) {
            // Lines are counted in every state, so newlines inside comments and quoted values
            // still move the count on.
            if (c == '\n')
                ++line;
            switch (state) {
            case State::Text:
                if (c == '<') {
                    state = State::TagOpen;
                    tagLine = line;
                }
                break;
            case State::TagOpen:
                if (c == '!') {
                    state = State::Bang;
                    bang.clear();
                } else if (c == '?') {
                    state = State::Instruction;
                } else if (c == '/') {
                    state = State::EndTag;
                } else if (c == '>') {
                    state = State::Text;
                } else {
                    state = State::StartTag;
                    attributes = 0;
                }
                break;
            case State::Bang:
                // Bytes after "<!" build up until they spell "--" or "[CDATA[", or stop being a
                // prefix of either: in "<!DOCTYPE" the "D" already fits neither, so the scanner
                // goes to Declaration.
                bang += c;
                if (bang == CommentOpen) {
                    state = State::Comment;
                    // Cleared so that the dashes of "<!--" cannot also serve as the "--" before
                    // ">": "<!-->" stays inside the comment.
                    last = beforeLast = 0;
                } else if (bang == CDataOpen) {
                    state = State::CData;
                    last = beforeLast = 0;
                } else if (!CommentOpen.startsWith(bang) && !CDataOpen.startsWith(bang)) {
                    // A byte that fits neither prefix starts the declaration at once; if that byte
                    // is ">" or a quote, it is handled here as the Declaration state would handle
                    // it.
                    state = c == '>'              ? State::Text
                        : (c == '"' || c == '\'') ? State::DeclarationQuoted
                                                  : State::Declaration;
                    quote = c;
                }
                break;
            case State::Comment:
                if (c == '>' && last == '-' && beforeLast == '-')
                    state = State::Text;
                break;
            case State::CData:
                if (c == '>' && last == ']' && beforeLast == ']')
                    state = State::Text;
                break;
            case State::Instruction:
                if (c == '>' && last == '?')
                    state = State::Text;
                break;
            case State::Declaration:
                if (c == '>') {
                    state = State::Text;
                } else if (c == '"' || c == '\'') {
                    state = State::DeclarationQuoted;
                    quote = c;
                }
                break;
            case State::DeclarationQuoted:
                if (c == quote)
                    state = State::Declaration;
                break;
            case State::StartTag:
                if (c == '>') {
                    state = State::Text;
                } else if (c == '"' || c == '\'') {
                    state = State::StartTagQuoted;
                    quote = c;
                } else if (c == '=' && ++attributes > limit) {
                    found = tagLine;
                }
                break;
            case State::StartTagQuoted:
                if (c == quote)
                    state = State::StartTag;
                break;
            case State::EndTag:
                if (c == '>')
                    state = State::Text;
                break;
            }
            if (found)
                break;
            beforeLast = last;
            last = c;
        }
    }
    // Rewinds whether or not a tag was found, so the XML reader parses from the first byte.
    device.seek(0);
    return found;
}
