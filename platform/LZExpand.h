#pragma once
// Windows' expansion library over the SZDD format of Microsoft's COMPRESS.
// A compressed file starts with the magic "SZDD" 88 F0 27 33, the mode 'A',
// the last character of the original name (the compressed file's name ends
// in '_' in its place) and the expanded length (32 bits, low byte first);
// LZSS data follow. A file without the magic reads as it is.
//
// Handles are small positive numbers, failures the library's negative
// codes. One thread.

#include <cstdint>
#include <string>

namespace platform {

inline constexpr int LZERROR_BADINHANDLE = -1;
inline constexpr int LZERROR_BADOUTHANDLE = -2;
inline constexpr int LZERROR_READ = -3;
inline constexpr int LZERROR_WRITE = -4;
inline constexpr int LZERROR_GLOBALLOC = -5;
inline constexpr int LZERROR_GLOBLOCK = -6;
inline constexpr int LZERROR_BADVALUE = -7;
inline constexpr int LZERROR_UNKNOWNALG = -8;

// Opens a file for reading, compressed or plain: a handle, or
// LZERROR_BADINHANDLE where it cannot be opened or is no regular file (a
// named pipe, a device or a folder, refused without waiting), LZERROR_READ
// where its header is cut short, LZERROR_UNKNOWNALG for a mode other than 'A'.
int LZOpenFile(const std::string &file);

// Up to `count` expanded bytes into `buffer`: fewer only at the end, 0 once
// the end is reached. A compressed file's data are expanded to their end,
// whatever its recorded length. Where they end in the middle of an item, or
// at a length other than the recorded one, or cannot be read, the bytes
// before come first and the next read gives LZERROR_READ, as does every one
// after it. LZERROR_BADINHANDLE for a handle not open, LZERROR_BADVALUE for
// a negative count.
int LZRead(int handle, void *buffer, int count);

// Expands all that remains of `source` into the file descriptor
// `destination`, opened for writing; neither is closed. The number of bytes
// written, or LZERROR_BADINHANDLE, LZERROR_BADOUTHANDLE (a negative
// descriptor), LZERROR_READ or LZERROR_WRITE.
long LZCopy(int source, int destination);

// The name a file expands to, in `expanded`: for a compressed file whose
// name has a dot and ends in '_', its own path with that '_' replaced by the
// recorded character, which takes the case of the name's last letter
// ("readme.tx_" with 'T' recorded expands to "readme.txt"), or dropped where
// none is recorded; for any other file its own path. Returns 1; where the
// file cannot be opened or read, LZERROR_BADINHANDLE or LZERROR_READ, with
// `expanded` set to `file`.
int GetExpandedName(const std::string &file, std::string &expanded);

// Closes a handle of LZOpenFile; a handle not open is ignored.
void LZClose(int handle);

} // namespace platform
