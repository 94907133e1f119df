#include "tools/varnolt-translate/RecordWriter.h"

#include "tools/varnolt-translate/TableCells.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A JSON string. Every text was made valid UTF-8 already; replacing is a
// last guard.
void AppendString(std::string &out, std::string_view text)
{
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

class JsonWriter : public RecordWriter {
public:
    // Written as it goes rather than built as a tree: a JSON tree's
    // destructor allocates, and ends the program when memory has run out.
    PreparedRecord Prepare(const Submission &s) const override
    {
        PreparedRecord prepared;
        std::string &out = prepared.text;
        out += "{\"source\":";
        AppendString(out, s.source);
        if (s.mail) {
            out += ",\"mail\":{\"date\":";
            AppendString(out, s.mail->date);
            out += ",\"from\":";
            AppendString(out, s.mail->from);
            out += ",\"subject\":";
            AppendString(out, s.mail->subject);
            out += ",\"message_id\":";
            AppendString(out, s.mail->messageId);
            out += '}';
        }
        out += ",\"fields\":{";
        // Each name once, where it first comes; a repeated name (check
        // boxes) with its values in order.
        constexpr std::size_t None = std::size_t(-1);
        const std::vector<FormField> &fields = s.fields;
        std::vector<std::size_t> next(fields.size(), None);
        std::vector<bool> repeated(fields.size(), false);
        std::unordered_map<std::string_view, std::size_t> last;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto [at, first] = last.try_emplace(fields[i].name, i);
            if (!first) {
                next[at->second] = i;
                repeated[i] = true;
                at->second = i;
            }
        }
        bool any = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (repeated[i])
                continue;
            if (any)
                out += ',';
            any = true;
            AppendString(out, fields[i].name);
            out += ':';
            if (next[i] == None) {
                AppendString(out, fields[i].value);
                continue;
            }
            out += '[';
            for (std::size_t k = i; k != None; k = next[k]) {
                if (k != i)
                    out += ',';
                AppendString(out, fields[k].value);
            }
            out += ']';
        }
        out += '}';
        if (s.text) {
            out += ",\"text\":";
            AppendString(out, *s.text);
        }
        out += "}\n";
        return prepared;
    }

    void AddPrepared(PreparedRecord record, std::string &out) override { out += record.text; }

    void Finish(const Delivery &) override { }
};

const std::vector<std::string> MailColumnNames = {"date", "from", "subject", "message_id"};
constexpr const char *TextColumn = "text";

// Field names looked up by view, without a string made for each.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

class TableWriter : public RecordWriter {
public:
    TableWriter(char separator, MailColumns mail, const std::optional<std::vector<std::string>> &columns)
        : separator_(separator),
          mail_(mail == MailColumns::With),
          fixed_(columns.has_value()),
          marks_{separator, '"', '\n', '"'}
    {
        if (columns) {
            for (const std::string &name : *columns)
                ColumnOf(name);
            MakeTail();
        }
    }

    // The leading cells as written, then each field's cell with the
    // separator before it, in the room they need and no more: a held row
    // stays as it is made here until Finish.
    PreparedRecord Prepare(const Submission &s) const override
    {
        const MailHeaders none;
        const MailHeaders &m = s.mail ? *s.mail : none;
        const std::string empty;
        const std::string *leading[] = {&s.source,  &m.date,      &m.from,
                                        &m.subject, &m.messageId, s.text ? &*s.text : &empty};
        const std::size_t leadingCount = mail_ ? 6 : 2;
        if (!mail_)
            leading[1] = leading[5];

        CellQuoting quoting[6];
        std::size_t size = leadingCount - 1;
        for (std::size_t i = 0; i < leadingCount; ++i) {
            quoting[i] = QuotingOf(*leading[i], separator_);
            size += CellSize(leading[i]->size(), quoting[i]);
        }
        const std::size_t leadingSize = size;
        std::vector<HeldField> &fields = Fields();
        fields.clear();
        std::size_t namesSize = 0;
        for (const FormField &field : s.fields) {
            std::size_t key = field.name.size();
            if (fixed_) {
                const auto at = index_.find(std::string_view(field.name));
                if (at == index_.end())
                    continue;
                key = at->second;
            }
            const CellQuoting q = QuotingOf(field.value, separator_);
            const std::size_t length = 1 + CellSize(field.value.size(), q);
            fields.push_back({key, length, q.quoted});
            size += length;
            namesSize += field.name.size();
        }

        PreparedRecord record;
        record.held = HeldRow(size, leadingSize, fields.size());
        char *to = record.held.Bytes();
        for (std::size_t i = 0; i < leadingCount; ++i) {
            if (i != 0)
                *to++ = separator_;
            to = WriteCell(to, *leading[i], quoting[i]);
        }
        if (!fixed_)
            record.names.reserve(namesSize);
        std::size_t next = 0;
        for (const FormField &field : s.fields) {
            if (fixed_ && !index_.contains(std::string_view(field.name)))
                continue;
            const HeldField &prepared = fields[next];
            record.held.SetField(next++, prepared);
            const std::size_t quotes = prepared.length - 1 - CellSize(field.value.size(), {prepared.quoted, 0});
            *to++ = separator_;
            to = WriteCell(to, field.value, {prepared.quoted, quotes});
            if (!fixed_)
                record.names += field.name;
        }
        if (fixed_) {
            // The whole row, now that its columns are known.
            EmitRow(record.held, Pieces(), [&](std::string_view piece) { record.text += piece; });
            record.held = HeldRow();
        }
        return record;
    }

    void AddPrepared(PreparedRecord record, std::string &out) override
    {
        if (fixed_) {
            if (!headerDone_)
                Header(out);
            out += record.text;
            return;
        }
        std::string_view names = record.names;
        HeldRow &row = record.held;
        for (std::size_t i = 0; i < row.Fields(); ++i) {
            HeldField field = row.Field(i);
            const std::size_t length = field.key;
            field.key = ColumnOf(names.substr(0, length));
            row.SetField(i, field);
            names.remove_prefix(length);
        }
        rows_.push_back(std::move(row));
    }

    // The held rows go out from where they are held, uncopied, and each
    // is let go once it is written.
    void Finish(const Delivery &deliver) override
    {
        std::string header;
        if (!headerDone_)
            Header(header);
        if (!fixed_)
            MakeTail();
        std::vector<std::string_view> batch;
        const auto add = [&](std::string_view piece) {
            if (piece.empty())
                return;
            if (!batch.empty() && batch.back().data() + batch.back().size() == piece.data())
                batch.back() = std::string_view(batch.back().data(), batch.back().size() + piece.size());
            else
                batch.push_back(piece);
        };
        add(header);
        std::vector<Piece> pieces;
        std::size_t written = 0; // the rows before it are let go
        std::size_t bytes = 0;
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            EmitRow(rows_[r], pieces, add);
            bytes += rows_[r].Text().size();
            if (r + 1 < rows_.size() && batch.size() < BatchPieces && bytes < FlushSize)
                continue;
            if (!deliver(batch))
                break;
            batch.clear();
            bytes = 0;
            for (; written <= r; ++written)
                rows_[written] = HeldRow();
        }
        if (rows_.empty())
            deliver(batch);
        rows_.clear();
    }

private:
    // Pieces a batch of held rows is written in: as many as one system
    // call takes.
    static constexpr std::size_t BatchPieces = 1024;

    struct Piece {
        std::size_t column;
        std::size_t order; // among the row's fields
        std::size_t at;    // in the row's text
        std::size_t length;
        bool quoted;
    };

    // Room for the pieces and fields of one row on this thread, kept from
    // row to row.
    static std::vector<Piece> &Pieces()
    {
        thread_local std::vector<Piece> room;
        return room;
    }
    static std::vector<HeldField> &Fields()
    {
        thread_local std::vector<HeldField> room;
        return room;
    }

    // Separators enough for every column, then a line end.
    void MakeTail()
    {
        tail_.assign(names_.size(), separator_);
        tail_ += "\r\n";
    }

    // The leading cells, then every column after its separator, then the
    // line end: a repeated name's values share the cell, a line break
    // between.
    template <typename Emit> void EmitRow(const HeldRow &row, std::vector<Piece> &pieces, Emit emit) const
    {
        const std::string_view text = row.Text();
        const std::string_view tail = tail_;
        emit(text.substr(0, row.Leading()));
        pieces.clear();
        std::size_t at = row.Leading();
        for (std::size_t i = 0; i < row.Fields(); ++i) {
            const HeldField field = row.Field(i);
            pieces.push_back({field.key, i, at, field.length, field.quoted});
            at += field.length;
        }
        std::sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
            return a.column != b.column ? a.column < b.column : a.order < b.order;
        });
        const std::string_view marks = marks_;
        std::size_t next = 0; // the first column not yet written
        for (std::size_t i = 0; i < pieces.size();) {
            const std::size_t column = pieces[i].column;
            std::size_t end = i + 1;
            while (end < pieces.size() && pieces[end].column == column)
                ++end;
            emit(tail.substr(0, column - next));
            if (end - i == 1) {
                emit(text.substr(pieces[i].at, pieces[i].length));
            } else {
                emit(marks.substr(0, 2)); // the separator and the opening quote
                for (std::size_t k = i; k < end; ++k) {
                    if (k != i)
                        emit(marks.substr(2, 1));
                    const std::size_t quote = pieces[k].quoted ? 1 : 0;
                    emit(text.substr(pieces[k].at + 1 + quote, pieces[k].length - 1 - 2 * quote));
                }
                emit(marks.substr(3, 1));
            }
            next = column + 1;
            i = end;
        }
        emit(tail.substr(next));
    }

    std::size_t ColumnOf(std::string_view name)
    {
        if (const auto at = index_.find(name); at != index_.end())
            return at->second;
        index_.emplace(std::string(name), names_.size());
        names_.emplace_back(name);
        return names_.size() - 1;
    }

    void Header(std::string &out)
    {
        std::vector<std::string> header = {"source"};
        if (mail_)
            header.insert(header.end(), MailColumnNames.begin(), MailColumnNames.end());
        header.push_back(TextColumn);
        header.insert(header.end(), names_.begin(), names_.end());
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (i != 0)
                out += separator_;
            AppendCell(out, header[i], separator_);
        }
        out += "\r\n";
        headerDone_ = true;
    }

    char separator_;
    bool mail_;
    bool fixed_;
    bool headerDone_ = false;
    const std::string marks_; // the separator, a quote, a line break, a quote
    std::string tail_;        // a separator for each column, then CR LF
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
    std::deque<HeldRow> rows_;
};

} // namespace

void RecordWriter::FinishInto(std::string &out)
{
    Finish([&](std::span<const std::string_view> pieces) {
        for (const std::string_view piece : pieces)
            out += piece;
        return true;
    });
}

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
