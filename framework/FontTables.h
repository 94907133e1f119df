#pragma once
// Writing and reading the tables of a TrueType font, for the fonts the
// editor makes of its own.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <string>

namespace fonttables {

class Writer {
public:
    QByteArray bytes;
    void u16(unsigned v)
    {
        bytes += char(v >> 8 & 0xFF);
        bytes += char(v & 0xFF);
    }
    void u32(std::uint32_t v)
    {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void s16(int v) { u16(unsigned(v) & 0xFFFF); }
};

// Big-endian numbers in a table; 0 beyond its end.
unsigned U16(const QByteArray &table, qsizetype at);
std::uint32_t U32(const QByteArray &table, qsizetype at);
void Put16(QByteArray &table, qsizetype at, unsigned value);

// A name table that names the font `family`, style Regular; empty where
// `family` is too long for the table's 16-bit offsets.
QByteArray Name(const QString &family);

// The font file of `tables`, each under its four-letter tag.
QByteArray Assemble(const std::map<std::string, QByteArray> &tables);

// Adds the font file `data` to the program's fonts: the family it is known
// by, or empty where there is no data or the font database refuses it.
QString Register(const QByteArray &data);

} // namespace fonttables
