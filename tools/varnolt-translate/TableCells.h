#pragma once
// The cells of a CSV or TSV table: quoted only where they hold the
// separator, a double quote or a line break, a quote inside doubled.

#include <cstddef>
#include <string>
#include <string_view>

struct CellQuoting {
    bool quoted;
    std::size_t quotes; // the double quotes in the cell, each written twice
};

CellQuoting QuotingOf(std::string_view cell, char separator);

// Writes the cell's text as it stands between its quotes (or without them)
// at `to`; returns the end of what it wrote.
char *WriteDoubled(char *to, std::string_view cell, std::size_t quotes);

// The whole cell, quotes and all.
void AppendCell(std::string &out, std::string_view cell, char separator);
