#pragma once
// varnolt-translate's records read back by real parsers.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace readback {

// JSON Lines through nlohmann::json, one object a line; fails the test when
// the last line has no line end.
std::vector<nlohmann::ordered_json> JsonLines(const std::string &out);

// A table as Python's csv module reads it in `dialect` ("excel" for CSV,
// "excel-tab" for TSV).
std::vector<std::vector<std::string>> CsvRows(const std::string &out, const char *dialect);

} // namespace readback
