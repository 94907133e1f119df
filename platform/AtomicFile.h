#pragma once
// Replacing a file's content without ever leaving it half written.

#include <string>
#include <string_view>

namespace platform {

// Makes `bytes` the whole content of the file at `path`, or leaves it as it
// was. The bytes go to a new file beside it, reach the disk, and then take
// its place; the file keeps its permission bits (a new one gets the usual
// ones), and a symbolic link is followed to the file it names, which is the
// one replaced. A file that may not be written is not replaced. On failure
// returns false, removes what it made, and puts the reason in `why`.
bool WriteFileAtomically(const std::string &path, std::string_view bytes, std::string *why);

} // namespace platform
