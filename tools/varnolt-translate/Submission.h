#pragma once
// One form submission as the record writers take it.

#include "tools/varnolt-translate/FormFields.h"
#include "tools/varnolt-translate/MailReader.h"

#include <optional>
#include <string>
#include <vector>

struct Submission {
    std::string source;              // UTF-8: the file, or the file and the message's position
    std::optional<MailHeaders> mail; // with mail input
    std::vector<FormField> fields;   // form data
    std::optional<std::string> text; // UTF-8; set instead of fields when the text is not form data
};
