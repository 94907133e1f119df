#pragma once
// The failure messages of the editor's paste and translate commands. Each is
// preceded by the beep of its icon's kind.

#include "platform/Notice.h"

namespace editor {

using platform::Icon;
using platform::Notice;

// Paste and View and Paste and Translate word the missing-text message alike
// but for the blank line that Paste and Translate puts between its sentences.
inline constexpr Notice NoClipboardTextView{
    "Clipboard text no longer available.\r\nPerhaps a background application has accessed the Clipboard.",
    "Varnolt - Clipboard Access Notice", Icon::Warning};
inline constexpr Notice NoClipboardTextTranslate{
    "Clipboard text no longer available.\r\n\r\nPerhaps a background application has accessed the Clipboard.",
    "Varnolt - Clipboard Access Notice", Icon::Warning};
inline constexpr Notice ClipboardDataNotice{
    "Unable to retrieve data from the Clipboard.\r\n\r\nIs it currently in use by another application?",
    "Varnolt - Clipboard Access Problem", Icon::Warning};
inline constexpr Notice WorkingCopyMemory{
    "Varnolt was unable to allocate array memory (#1).\r\n\r\nPlease close some applications/windows and try again.",
    "Varnolt - Memory Allocation Error...", Icon::Warning};
inline constexpr Notice PasteResultMemory{
    "Varnolt was unable to allocate array memory (#2).\r\n\r\nPlease close some applications/windows and try again.",
    "Varnolt - Memory Allocation Error...", Icon::Warning};
inline constexpr Notice DocumentCopyMemory{
    "Unable to allocate array memory (#2C).\r\n\r\nPlease close some applications/windows and try again.",
    "Varnolt - Memory Allocation Error...", Icon::Warning};
inline constexpr Notice TranslateAllResultMemory{
    "Varnolt was unable to allocate array memory (#2D).\r\n\r\nPlease close some applications/windows and try again.",
    "Varnolt - Memory Allocation Error...", Icon::Warning};

} // namespace editor
