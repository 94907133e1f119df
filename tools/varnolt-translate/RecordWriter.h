#pragma once
// Submissions as records: JSON Lines, or a table in CSV or TSV.

#include "tools/varnolt-translate/HeldRow.h"
#include "tools/varnolt-translate/Submission.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class RecordFormat {
    Json,
    Csv,
    Tsv
};
enum class MailColumns {
    Without,
    With
};

// A submission as much made into its record as it can be without the
// submissions before it.
struct PreparedRecord {
    std::string text;  // the whole record, for what is not held
    HeldRow held;      // a table row held until the end
    std::string names; // its field names, one after the other
};

class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // Makes the record ready; safe on several threads at once.
    virtual PreparedRecord Prepare(const Submission &submission) const = 0;
    // Takes the records in order, appending what is ready to `out`.
    virtual void AddPrepared(PreparedRecord record, std::string &out) = 0;
    void Add(const Submission &submission, std::string &out) { AddPrepared(Prepare(submission), out); }
    // Hands what is left after the last record to `deliver`, a batch of
    // pieces at a time, each piece alive until the call returns; stops when
    // it returns false (the output failed).
    using Delivery = std::function<bool(std::span<const std::string_view> pieces)>;
    virtual void Finish(const Delivery &deliver) = 0;
    // The same appended to `out`.
    void FinishInto(std::string &out);

    // The most that waits in an output buffer before it is written.
    static constexpr std::size_t FlushSize = std::size_t(1) << 20;
};

// `columns` fixes the field columns of a table, which is then written as
// it comes; without them a table is held until Finish, so that its columns
// are every field name in the order of its first appearance.
std::unique_ptr<RecordWriter> MakeRecordWriter(RecordFormat format, MailColumns mail,
                                               const std::optional<std::vector<std::string>> &columns);
