#pragma once
// The messages of a mail file (one message, or an mbox folder of many) and
// the form submission each of them carries.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

struct MailHeaders {
    std::string date;      // ISO 8601 when the Date header can be read, else as written
    std::string from;      // UTF-8, encoded words decoded
    std::string subject;   // UTF-8, encoded words decoded
    std::string messageId; // without its angle brackets
};

struct MailMessage {
    std::size_t position = 0; // 1 for the first message of its input
    MailHeaders headers;
    // The first application/x-www-form-urlencoded part, else the first
    // text/plain part, transfer-decoded, without the line breaks the mail
    // added at its end. Empty when the message has neither, or it is empty.
    std::optional<std::string> submission;
    std::string charset; // declared by the submission's part; may be empty
};

// Reads every message from `fd` in order and hands each to `each`, which
// returns false to stop. Returns an error text when the input is not mail
// at all or cannot be read; messages already handed over stay handed over.
std::optional<std::string> ReadMail(int fd, const std::function<bool(const MailMessage &)> &each);
