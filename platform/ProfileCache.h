#pragma once
// Profile files kept parsed in memory between questions, as Windows keeps
// them in its profile cache, so that reading a script of n entries takes
// time in proportion to n rather than n times the file. A file's parse is
// used again while the file on disk is the same one (device and inode) with
// the same size, modification and change times; the writer forgets a file
// when it writes it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::profile {

// The entries of a section: the first of each name, in file order, each
// value without one matching pair of ' or " around it (Windows' rule).
struct Section {
    std::vector<std::pair<std::string, std::string>> entries;
    std::unordered_map<std::string, std::size_t> byKey; // lower-case name

    // The value of `key`, or null where the section has none.
    const std::string *value(std::string_view key) const;
};

// A file's sections, the first of each name; a repeated one adds nothing.
class ParsedProfile {
public:
    explicit ParsedProfile(std::string_view content);

    // Null where the file has no such section.
    const Section *section(std::string_view name) const;

private:
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> byName_; // lower-case name
};

// The parse of `file`: empty where it is missing, is no regular file or
// cannot be read.
std::shared_ptr<const ParsedProfile> CachedProfile(const std::filesystem::path &file);

// Reads the whole of `file`, without waiting on a named pipe: false where it
// exists but cannot be read or is no regular file; a missing file is empty.
bool ReadProfileFile(const std::filesystem::path &file, std::string &content);

// Drops what is kept of `file`.
void ForgetProfile(const std::filesystem::path &file);

} // namespace platform::profile
