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

// The size of a cell of `size` bytes as written, quotes and all.
inline std::size_t CellSize(std::size_t size, const CellQuoting &quoting)
{
    return size + quoting.quotes + (quoting.quoted ? 2 : 0);
}

// Writes the whole cell, quotes and all, at `to`; returns the end of what
// it wrote.
char *WriteCell(char *to, std::string_view cell, const CellQuoting &quoting);

// The whole cell, quotes and all.
void AppendCell(std::string &out, std::string_view cell, char separator);
