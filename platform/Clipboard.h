#pragma once
// The system clipboard as documents see it: text that becomes bytes.
//
// Other programs get plain Unicode text. Alongside it goes the exact bytes
// under a private type, so that copy and paste between documents keeps
// every byte, including those that are not text.

#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace platform::clipboard {

inline constexpr const char *BytesMimeType = "application/x-varnolt-bytes";

// Whether the clipboard holds text (or document bytes); it is not read.
bool HasText();

// The clipboard's text as a document's bytes; nothing when it holds none.
std::optional<std::string> Text();

// Puts `bytes` on the clipboard as text and as exact bytes.
void SetText(std::string_view bytes);

// The data SetText puts on the clipboard, for drag and drop and selections.
QMimeData *MakeMimeData(std::string_view bytes);

// The bytes that `data` carries: its exact bytes when it has them, else its
// text as UTF-8 with each line break (LF or CR LF) made CR LF.
std::optional<std::string> BytesOf(const QMimeData *data);

} // namespace platform::clipboard
