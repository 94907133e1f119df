#pragma once
// Submissions as records: JSON Lines, or a table in CSV or TSV.

#include "tools/varnolt-translate/Submission.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class RecordFormat { Json, Csv, Tsv };
enum class MailColumns { Without, With };

class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // Appends what is ready to `out`.
    virtual void Add(const Submission &submission, std::string &out) = 0;
    virtual void Finish(std::string &out) = 0;
};

// `columns` fixes the field columns of a table, which is then written as
// it comes; without them a table is held until Finish, so that its columns
// are every field name in the order of its first appearance.
std::unique_ptr<RecordWriter> MakeRecordWriter(RecordFormat format, MailColumns mail,
                                               const std::optional<std::vector<std::string>> &columns);
