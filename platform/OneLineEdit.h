#pragma once
// An edit control of one line takes a paste only up to its first line break.
// Qt's line edit keeps the line breaks of a paste, which then end up in a
// path or a search text where nobody can see them.

#include <QString>
#include <QValidator>

namespace platform {

// Cuts from `input` what follows the first line break of what was just put
// in, which ends at `cursor`: a field that never holds a line break has one
// only in a paste. The cursor goes to the cut.
void KeepFirstLineOfPaste(QString &input, int &cursor);

// A validator that does only that, for fields with no other rule.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &cursor) const override;
};

} // namespace platform
