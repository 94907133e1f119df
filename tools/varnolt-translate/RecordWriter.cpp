#include "tools/varnolt-translate/RecordWriter.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace {

using Json = nlohmann::ordered_json;

class JsonWriter : public RecordWriter {
public:
    void Add(const Submission &s, std::string &out) override
    {
        Json record = Json::object();
        record["source"] = s.source;
        if (s.mail) {
            record["mail"] = {{"date", s.mail->date},
                              {"from", s.mail->from},
                              {"subject", s.mail->subject},
                              {"message_id", s.mail->messageId}};
        }
        Json fields = Json::object();
        for (const FormField &field : s.fields) {
            auto at = fields.find(field.name);
            if (at == fields.end()) {
                fields[field.name] = field.value;
            } else {
                // A repeated name (check boxes): its values in order.
                if (!at->is_array())
                    *at = Json::array({*at});
                at->push_back(field.value);
            }
        }
        record["fields"] = std::move(fields);
        if (s.text)
            record["text"] = *s.text;
        // Every text was made valid UTF-8 already; replacing is a last guard.
        out += record.dump(-1, ' ', false, Json::error_handler_t::replace);
        out += '\n';
    }

    void Finish(std::string &, const std::function<bool()> &) override { }
};

const std::vector<std::string> MailColumnNames = {"date", "from", "subject", "message_id"};
constexpr const char *TextColumn = "text";

class TableWriter : public RecordWriter {
public:
    TableWriter(char separator, MailColumns mail, const std::optional<std::vector<std::string>> &columns)
        : separator_(separator), mail_(mail == MailColumns::With), fixed_(columns.has_value())
    {
        if (columns) {
            for (const std::string &name : *columns)
                ColumnOf(name);
        }
    }

    void Add(const Submission &s, std::string &out) override
    {
        // The cells are kept from row to row, so that their room is reused.
        std::size_t used = 0;
        const auto next = [&]() -> std::string & {
            if (row_.size() <= used)
                row_.resize(used + 1);
            std::string &cell = row_[used++];
            cell.clear();
            return cell;
        };
        next() = s.source;
        if (mail_) {
            const MailHeaders none;
            const MailHeaders &m = s.mail ? *s.mail : none;
            for (const std::string *cell : {&m.date, &m.from, &m.subject, &m.messageId})
                next() = *cell;
        }
        next() = s.text ? *s.text : std::string();
        const std::size_t fieldsFrom = used;
        for (const FormField &field : s.fields) {
            std::size_t column = 0;
            if (fixed_) {
                const auto at = index_.find(field.name);
                if (at == index_.end())
                    continue;
                column = at->second;
            } else {
                column = ColumnOf(field.name);
            }
            while (used <= fieldsFrom + column)
                next();
            std::string &cell = row_[fieldsFrom + column];
            if (seenIn_.size() <= column)
                seenIn_.resize(column + 1, 0);
            // A repeated name's values share the cell, a line break between.
            if (seenIn_[column] == serial_ + 1)
                cell += '\n';
            seenIn_[column] = serial_ + 1;
            cell += field.value;
        }
        ++serial_;
        if (fixed_) {
            if (!headerDone_)
                Header(out);
            while (used < fieldsFrom + names_.size())
                next();
            Row(row_.data(), used, out);
            out += "\r\n";
        } else {
            // Held as written, without the cells of columns that later rows
            // add: those are empty, and Finish writes their separators.
            HeldRow held{std::string(), used};
            Row(row_.data(), used, held.text);
            rows_.push_back(std::move(held));
        }
    }

    void Finish(std::string &out, const std::function<bool()> &flush) override
    {
        if (!headerDone_)
            Header(out);
        const std::size_t width = 2 + (mail_ ? MailColumnNames.size() : 0) + names_.size();
        for (HeldRow &row : rows_) {
            out += row.text;
            out.append(width - row.cells, separator_);
            out += "\r\n";
            // Each row goes as soon as it is written out.
            std::string().swap(row.text);
            if (out.size() >= FlushSize && !flush())
                break;
        }
        rows_.clear();
    }

private:
    struct HeldRow {
        std::string text; // the cells as written, no line break after them
        std::size_t cells;
    };

    std::size_t ColumnOf(const std::string &name)
    {
        const auto [at, added] = index_.emplace(name, names_.size());
        if (added)
            names_.push_back(name);
        return at->second;
    }

    void Header(std::string &out)
    {
        std::vector<std::string> header = {"source"};
        if (mail_)
            header.insert(header.end(), MailColumnNames.begin(), MailColumnNames.end());
        header.push_back(TextColumn);
        header.insert(header.end(), names_.begin(), names_.end());
        Row(header.data(), header.size(), out);
        out += "\r\n";
        headerDone_ = true;
    }

    // Quoted only where the cell holds the separator, a quote or a line break.
    void Row(const std::string *cells, std::size_t count, std::string &out) const
    {
        const char special[] = {separator_, '"', '\r', '\n', '\0'};
        for (std::size_t i = 0; i < count; ++i) {
            if (i != 0)
                out += separator_;
            const std::string &cell = cells[i];
            if (cell.find_first_of(special) == std::string::npos) {
                out += cell;
                continue;
            }
            out += '"';
            std::size_t from = 0;
            for (std::size_t quote; (quote = cell.find('"', from)) != std::string::npos; from = quote + 1)
                out.append(cell, from, quote + 1 - from).append(1, '"');
            out.append(cell, from).append(1, '"');
        }
    }

    char separator_;
    bool mail_;
    bool fixed_;
    bool headerDone_ = false;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<std::size_t> seenIn_; // per column, 1 + the serial of the last row that filled it
    std::size_t serial_ = 0;
    std::vector<std::string> row_; // the cells of the row being made, reused
    std::vector<HeldRow> rows_;
};

} // namespace

std::unique_ptr<RecordWriter> MakeRecordWriter(RecordFormat format, MailColumns mail,
                                               const std::optional<std::vector<std::string>> &columns)
{
    switch (format) {
    case RecordFormat::Json:
        return std::make_unique<JsonWriter>();
    case RecordFormat::Csv:
        return std::make_unique<TableWriter>(',', mail, columns);
    case RecordFormat::Tsv:
        return std::make_unique<TableWriter>('\t', mail, columns);
    }
    return nullptr;
}
