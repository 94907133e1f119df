#pragma once
// One submission's text made into its record.

#include "tools/varnolt-translate/RecordWriter.h"

#include <string_view>

class TextDecoder;
struct MailHeaders;
struct Submission;

enum class Content {
    FormData,
    NotFormData // kept whole in the text column
};

struct PreparedSubmission {
    PreparedRecord record;
    Content content = Content::FormData;
};

// The fields of `bytes` read through `decoder`, or its whole text when it
// is not form data, prepared by `writer`. `room` keeps the room of its
// strings from one submission to the next.
PreparedSubmission PrepareSubmission(std::string_view bytes, std::string_view name, const MailHeaders *mail,
                                     const TextDecoder &decoder, const RecordWriter &writer, Submission &room);
