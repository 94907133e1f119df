/*
 * Cuts the input of a one-line field at its first line break, in place, each time it is validated.
 */
#include "platform/OneLineEdit.h"

namespace platform {

void KeepFirstLineOfPaste(QString &input, int &cursor)
{
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i] != QLatin1Char('\r') && input[i] != QLatin1Char('\n'))
            continue;
        // "ab\ncd" pasted before "ef" has cursor 5 and i 2, so three characters go and "abef"
        // stays.
        input.remove(i, (cursor > i ? cursor : input.size()) - i);
        cursor = int(i);
        return;
    }
}

QValidator::State OneLineValidator::validate(QString &input, int &cursor) const
{
    KeepFirstLineOfPaste(input, cursor);
    return Acceptable;
}

} // namespace platform
