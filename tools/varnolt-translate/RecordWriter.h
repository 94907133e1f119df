#pragma once
// Submissions as records: JSON Lines, or a table in CSV or TSV.

#include "tools/varnolt-translate/Submission.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // Appends what is ready to `out`.
    virtual void Add(const Submission &submission, std::string &out) = 0;
    // Appends what is left, calling `flush` whenever `out` has grown past
    // FlushSize; stops when `flush` returns false (the output failed).
    virtual void Finish(std::string &out, const std::function<bool()> &flush) = 0;

    static constexpr std::size_t FlushSize = std::size_t(1) << 20;
};

// `columns` fixes the field columns of a table, which is then written as
// it comes; without them a table is held until Finish, so that its columns
// are every field name in the order of its first appearance.
std::unique_ptr<RecordWriter> MakeRecordWriter(RecordFormat format, MailColumns mail,
                                               const std::optional<std::vector<std::string>> &columns);
