#pragma once
// The fields of application/x-www-form-urlencoded text, read as browsers and
// servers read them.

#include <string>
#include <string_view>
#include <vector>

class TextDecoder;

struct FormField {
    std::string name;  // UTF-8
    std::string value; // UTF-8
};

// Split on '&', empty sequences skipped, name and value cut at the first
// '=', '+' a blank, every %XX with hexadecimal digits of either case
// decoded, then the bytes read through `decoder`.
std::vector<FormField> ParseFormFields(std::string_view text, const TextDecoder &decoder);

// The same into `fields`, whose strings keep their room from one
// submission to the next.
void ParseFormFields(std::string_view text, const TextDecoder &decoder, std::vector<FormField> &fields);

// Whether the text is form data at all: it has an '='.
bool IsFormData(std::string_view text);
