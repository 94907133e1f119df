// The --format path of varnolt-translate: form submissions parsed as the
// WHATWG URL Standard parses application/x-www-form-urlencoded text,
// compared with a second, literal rendition of that parse written here, and
// written as JSON Lines, CSV and TSV that read back to the same fields: the
// JSON through nlohmann::json, the tables through a small RFC 4180 reader.

#include "tests/fuzz/FuzzInput.h"
#include "tools/varnolt-translate/FormFields.h"
#include "tools/varnolt-translate/RecordWriter.h"
#include "tools/varnolt-translate/Submission.h"
#include "tools/varnolt-translate/TextDecoder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// U+FFFD as UTF-8, three bytes; it is itself valid, so text already decoded comes through
// Utf8Decoded unchanged.
const std::string Replacement = "\xEF\xBF\xBD";

// The Encoding Standard's UTF-8 decoder, step by step: a U+FFFD for each
// maximal invalid subsequence, the byte that broke a sequence read again.
std::string Utf8Decoded(std::string_view bytes)
{
    std::string out;
    // `needed` counts the continuation bytes the lead byte asks for, `seen` those read so far, and
    // `start` is where the lead byte stands, so that a finished sequence is copied whole.
    std::size_t needed = 0, seen = 0, start = 0;
    // The range allowed for the next continuation byte. A few lead bytes narrow it for the byte
    // right after them; it goes back to 80..BF once that byte is read or refused.
    unsigned lower = 0x80, upper = 0xBF;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned b = static_cast<unsigned char>(bytes[i]);
        if (needed == 0) {
            start = i;
            if (b <= 0x7F) {
                out += char(b);
            } else if (b >= 0xC2 && b <= 0xDF) {
                needed = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                // After E0 a second byte below A0 would be an overlong form, and after ED one
                // above 9F a surrogate. ED A0 80 therefore gives three replacements: ED fails on
                // A0, then A0 and 80 each fail as lead bytes.
                if (b == 0xE0)
                    lower = 0xA0;
                if (b == 0xED)
                    upper = 0x9F;
                needed = 2;
            } else if (b >= 0xF0 && b <= 0xF4) {
                // The same for four bytes: F0 below 90 is overlong, F4 above 8F lies past
                // U+10FFFF.
                if (b == 0xF0)
                    lower = 0x90;
                if (b == 0xF4)
                    upper = 0x8F;
                needed = 3;
            } else {
                // A stray continuation byte, or C0, C1 and F5 to FF, which begin no valid
                // sequence.
                out += Replacement;
            }
            continue;
        }
        if (b < lower || b > upper) {
            // The state must be cleared before the byte is read again, so that it counts as a
            // possible lead byte: E2 82 41 gives one replacement and then 'A'. `i` is at least 1
            // here, since a lead byte came before.
            needed = seen = 0;
            lower = 0x80;
            upper = 0xBF;
            out += Replacement;
            --i; // read it again
            continue;
        }
        lower = 0x80;
        upper = 0xBF;
        if (++seen == needed) {
            out.append(bytes.substr(start, i + 1 - start));
            needed = seen = 0;
        }
    }
    // Input that ends inside a sequence gives one replacement, however many of its bytes were
    // there.
    if (needed != 0)
        out += Replacement;
    return out;
}

// The value of a hexadecimal digit in either case, or -1, which Decoded tests for before it uses
// the value.
int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// '+' to a blank first, then the percent-decode: a '%' with two hexadecimal
// digits after it is that byte, any other '%' stays.
std::string Decoded(std::string_view text)
{
    // Blanks must be made before the escapes are decoded, or the '+' that "%2B" stands for would
    // become a blank too.
    std::string plussed(text);
    for (char &c : plussed)
        if (c == '+')
            c = ' ';
    std::string bytes;
    for (std::size_t i = 0; i < plussed.size(); ++i) {
        // Both digits must lie inside the text, so "%4" at the end stays as it is. Decoded bytes
        // are not looked at again: "%2541" gives "%41".
        if (plussed[i] == '%' && i + 2 < plussed.size() && Hex(plussed[i + 1]) >= 0 && Hex(plussed[i + 2]) >= 0) {
            bytes += char(Hex(plussed[i + 1]) * 16 + Hex(plussed[i + 2]));
            i += 2;
        } else {
            bytes += plussed[i];
        }
    }
    // UTF-8 comes last, over the whole byte string, because one character may be spread over
    // escapes, as in "%C3%A9".
    return Utf8Decoded(bytes);
}

// Splits at '&' and then at the first '=' while the text is still encoded, so an escaped "%26" or
// "%3D" stays inside its name or value. "a=b=c" gives the name "a" and the value "b=c".
std::vector<FormField> ReferenceFields(std::string_view text)
{
    std::vector<FormField> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t amp = text.find('&', from);
        const std::string_view sequence = text.substr(from, amp == std::string_view::npos ? amp : amp - from);
        // Empty pieces, as from "a&&b" or a trailing '&', give no field, but a lone "=" gives one
        // with an empty name and an empty value.
        if (!sequence.empty()) {
            const std::size_t eq = sequence.find('=');
            if (eq == std::string_view::npos)
                fields.push_back({Decoded(sequence), ""});
            else
                fields.push_back({Decoded(sequence.substr(0, eq)), Decoded(sequence.substr(eq + 1))});
        }
        if (amp == std::string_view::npos)
            return fields;
        from = amp + 1;
    }
}

using Table = std::vector<std::vector<std::string>>;

// RFC 4180 with a separator of choice: records end in CR LF, a field with
// the separator, a quote or a line break in it is quoted, its quotes
// doubled. Nothing where the text breaks those rules.
std::optional<Table> ReadTable(std::string_view text, char separator)
{
    Table rows;
    std::size_t i = 0;
    while (i < text.size()) {
        std::vector<std::string> row;
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                // Inside quotes, separators and line breaks are plain data; only a quote that is
                // not doubled ends the field, and running out of text first is an error.
                for (++i;; ++i) {
                    if (i == text.size())
                        return std::nullopt;
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            // Steps to the second quote of the pair; the loop's own step then
                            // passes it, so "" adds one quote.
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i];
                }
            } else {
                while (i < text.size() && text[i] != separator && text[i] != '\r') {
                    if (text[i] == '"' || text[i] == '\n')
                        return std::nullopt;
                    field += text[i++];
                }
            }
            row.push_back(field);
            if (i < text.size() && text[i] == separator) {
                // A separator promises another field, so a record ending in one has an empty last
                // field.
                ++i;
                continue;
            }
            // After a field only a separator or CR LF may follow. This also refuses text after a
            // closing quote, a lone CR, and a last record without its line end.
            if (text.substr(i, 2) != "\r\n")
                return std::nullopt;
            i += 2;
            break;
        }
        rows.push_back(row);
    }
    return rows;
}

// The table the writer should give: the columns named in `columns`, else
// every field name in the order of its first appearance; a repeated name's
// values in one cell, a line break between.
Table ExpectedTable(const std::vector<Submission> &submissions, const std::optional<std::vector<std::string>> &columns)
{
    std::vector<std::string> names;
    // Finds a name's column, adding it at the end if asked. As it looks first, a name repeated in
    // `columns` still gets one column.
    auto columnOf = [&](const std::string &name, bool add) -> std::optional<std::size_t> {
        for (std::size_t c = 0; c < names.size(); ++c)
            if (names[c] == name)
                return c;
        if (!add)
            return std::nullopt;
        names.push_back(name);
        return names.size() - 1;
    };
    if (columns)
        for (const auto &name : *columns)
            columnOf(name, true);
    // With fixed columns this adds nothing, and fields with other names are left out of the rows
    // below.
    for (const Submission &s : submissions)
        for (const FormField &f : s.fields)
            columnOf(f.name, !columns);

    // The two leading columns are not in `names`, so a field that is itself called "source" gets a
    // column of its own after them. The header row stands even without submissions.
    Table table{{"source", "text"}};
    table[0].insert(table[0].end(), names.begin(), names.end());
    for (const Submission &s : submissions) {
        std::vector<std::string> row{s.source, s.text.value_or("")};
        // Optional, to tell a name not yet met from one with an empty value: the values "" and "x"
        // must give a line break and then "x", not "x" alone.
        std::vector<std::optional<std::string>> cells(names.size());
        for (const FormField &f : s.fields) {
            if (const auto c = columnOf(f.name, false)) {
                auto &cell = cells[*c];
                cell = cell ? *cell + '\n' + f.value : f.value;
            }
        }
        for (const auto &cell : cells)
            row.push_back(cell.value_or(""));
        table.push_back(row);
    }
    return table;
}

void CheckJson(const std::vector<Submission> &submissions)
{
    using Json = nlohmann::ordered_json;
    auto writer = MakeRecordWriter(RecordFormat::Json, MailColumns::Without, std::nullopt);
    std::string out;
    for (const Submission &s : submissions)
        writer->Add(s, out);
    writer->FinishInto(out);
    // Decoding changes any invalid sequence, so output that comes back the same is valid UTF-8.
    if (Utf8Decoded(out) != out)
        std::abort(); // not valid UTF-8

    std::size_t line = 0;
    for (std::size_t from = 0; from < out.size(); ++line) {
        const std::size_t end = out.find('\n', from);
        // Each record must end in a line break, and a line beyond the last submission must be
        // caught before `submissions[line]` is read.
        if (end == std::string::npos || line == submissions.size())
            std::abort();
        Json record;
        try {
            record = Json::parse(out.substr(from, end - from));
        } catch (const Json::exception &) {
            std::abort();
        }
        from = end + 1;
        const Submission &s = submissions[line];
        // An explicit object, so that a submission without fields is expected to give {} and not
        // null.
        Json fields = Json::object();
        for (const FormField &f : s.fields) {
            // A name's value grows from a string to an array on its second appearance: a=1&a=2&a=3
            // goes from "1" to ["1","2"] to ["1","2","3"].
            if (!fields.contains(f.name))
                fields[f.name] = f.value;
            else if (fields[f.name].is_string())
                fields[f.name] = Json::array({fields[f.name], f.value});
            else
                fields[f.name].push_back(f.value);
        }
        // Ordered objects compare equal only with their keys in the same order, so this also
        // checks the order of the field names, and that "text" comes last and only where the
        // submission has one.
        Json expected = {{"source", s.source}, {"fields", fields}};
        if (s.text)
            expected["text"] = *s.text;
        if (record != expected)
            std::abort();
    }
    // The loop refuses surplus lines; this refuses missing ones.
    if (line != submissions.size())
        std::abort();
}

void CheckTable(const std::vector<Submission> &submissions, RecordFormat format,
                const std::optional<std::vector<std::string>> &columns)
{
    auto writer = MakeRecordWriter(format, MailColumns::Without, columns);
    std::string out;
    for (const Submission &s : submissions)
        writer->Add(s, out);
    writer->FinishInto(out);
    const auto table = ReadTable(out, format == RecordFormat::Csv ? ',' : '\t');
    if (!table || *table != ExpectedTable(submissions, columns))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::Reader input(data, size);
    // Read before the submissions; its lowest bit decides on fixed columns further down.
    const std::uint8_t choices = input.byte();
    const TextDecoder utf8;
    std::vector<Submission> submissions;
    // Submissions as "source\x02body", ended by \x01.
    while (!input.empty() && submissions.size() < 8) {
        const std::string_view piece = input.until('\x01');
        const std::size_t cut = piece.find('\x02');
        const std::string_view source = piece.substr(0, cut);
        // Without a \x02 the whole piece is the source. The test is needed because npos + 1 wraps
        // to 0, which would give the source again as the body.
        const std::string_view body = cut == std::string_view::npos ? std::string_view() : piece.substr(cut + 1);
        Submission s;
        s.source = ValidUtf8(std::string(source));
        if (s.source != Utf8Decoded(source))
            std::abort();
        // A body becomes either fields or text, never both, and each result is held against the
        // reference above before the writers see it.
        if (IsFormData(body)) {
            s.fields = ParseFormFields(body, utf8);
            const auto expected = ReferenceFields(body);
            // Equal counts first, since the loop indexes both lists.
            if (s.fields.size() != expected.size())
                std::abort();
            for (std::size_t i = 0; i < expected.size(); ++i)
                if (s.fields[i].name != expected[i].name || s.fields[i].value != expected[i].value)
                    std::abort();
        } else {
            s.text = utf8.ToUtf8(std::string(body));
            if (*s.text != Utf8Decoded(body))
                std::abort();
        }
        submissions.push_back(std::move(s));
    }

    CheckJson(submissions);
    // Fixed columns: the first submission's names, and one no field has.
    std::optional<std::vector<std::string>> columns;
    // With the bit clear `columns` stays empty, and the tables take their columns from the fields
    // themselves.
    if (choices & 1) {
        columns.emplace();
        // The empty vector stands in when there are no submissions, as front() may not be called
        // then.
        for (const FormField &f : submissions.empty() ? std::vector<FormField>() : submissions.front().fields)
            if (std::find(columns->begin(), columns->end(), f.name) == columns->end())
                columns->push_back(f.name);
        columns->push_back("\x01none");
    }
    CheckTable(submissions, RecordFormat::Csv, columns);
    CheckTable(submissions, RecordFormat::Tsv, columns);
    return 0;
}
