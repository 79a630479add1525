#include "views/paneltextvalidator.h"

#include "model/namerecord.h"

#include <QLineEdit>

namespace {

constexpr int noLimit = 32767; // QLineEdit's own default length limit

} // namespace

PanelTextValidator::PanelTextValidator(QLineEdit* field, int maxLength)
    : QValidator(field)
    , m_field(field)
    , m_maxLength(maxLength)
    , m_lengthBefore(field->text().size())
{
}

PanelTextValidator* PanelTextValidator::install(QLineEdit* field, int maxLength)
{
    if (maxLength < 0)
        maxLength = field->maxLength();
    auto* validator = new PanelTextValidator(field, maxLength);
    field->setMaxLength(noLimit);
    field->setValidator(validator);
    // The length before each edit, to tell what the edit added.
    connect(field, &QLineEdit::textChanged, validator,
        [validator](const QString& text) { validator->m_lengthBefore = text.size(); });
    return validator;
}

QValidator::State PanelTextValidator::validate(QString& input, int& pos) const
{
    // setText() leaves the field unmodified: a stored text is shown as it is.
    if (!m_field->isModified())
        return Acceptable;

    QString out;
    out.reserve(input.size());
    int cursor = pos;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (isLineBreakOrTab(c)) {
            out += QLatin1Char(' ');
        } else if (isPrintableLatin1(c)) {
            out += c;
        } else if (i < pos) {
            --cursor;
        }
    }

    if (out.size() > m_maxLength && m_lengthBefore <= m_maxLength) {
        // What the edit added ends at the cursor: the part beyond the length goes, as a length
        // limit does with a paste.
        const int cut = qMin(out.size() - m_maxLength, cursor);
        out.remove(cursor - cut, cut);
        cursor -= cut;
    }
    if (out.size() > m_maxLength) {
        // An over-long stored text that the engineer edits: held to the length from here on.
        out.truncate(m_maxLength);
        cursor = qMin(cursor, m_maxLength);
    }
    input = out;
    pos = cursor;
    return Acceptable;
}
