// The one rule for every text field whose text goes to the panel (device, zone and group names,
// panel, company, system and address texts, node names, the new-panel wizard's texts): the panel
// keeps one Latin-1 byte per character, so what the engineer types or pastes is held to printable
// Latin-1 and to the field's length. GUI thread only.
#pragma once

#include <QValidator>

class QLineEdit;

// Installed on a line edit, it filters the engineer's edits only: a text that the owner loads
// with setText() is shown as it is stored, also when it is longer than the field or holds
// characters the rule would not take (older project files), so that entering and leaving the
// field changes nothing. In an edit, tabs and line breaks become blanks, other characters outside
// printable Latin-1 are dropped, and the text is held to the field's length: what an insertion
// adds beyond it is cut where it was inserted, and an over-long stored text that is edited is cut
// to the length.
class PanelTextValidator : public QValidator
{
    Q_OBJECT
public:
    // Installs a validator on field (which owns it) for texts of at most maxLength characters, by
    // default the field's own length limit, which is then lifted so that setText() never cuts a
    // stored text.
    static PanelTextValidator* install(QLineEdit* field, int maxLength = -1);

    State validate(QString& input, int& pos) const override;

    int maxLength() const { return m_maxLength; }

private:
    PanelTextValidator(QLineEdit* field, int maxLength);

    QLineEdit* m_field;
    int m_maxLength;
    int m_lengthBefore = 0; // of the field's text before the edit being validated
};
