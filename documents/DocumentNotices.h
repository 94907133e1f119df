#pragma once
// The messages of the document commands. Each is preceded by the beep of its
// icon's kind; the Close command's question has none.

#include "platform/Notice.h"

namespace documents {

using platform::Icon;
using platform::Notice;

inline constexpr Notice CannotCreateChild{
    "You may be running low on system resources.\r\n\r\nPlease close some applications and/or windows and try again.",
    "Varnolt - Cannot Create Child Window", Icon::Stop};
inline constexpr Notice FileAccessError{
    "Requested file could not be opened.\r\n\r\nPlease check for correct file name.", "Varnolt - File Access Error",
    Icon::Information};
inline constexpr Notice FileTooLarge{
    "The file you tried to open is too large.\r\n\r\nFiles should be about 30,000 bytes or smaller.",
    "Varnolt - File Too Large", Icon::Information};

inline constexpr std::string_view RunTimeErrorCaption = "Varnolt - Run-Time Error Notice";
inline constexpr Notice NoActiveChild{
    "Could not get active child pointer.\r\n\r\nSuggest you save files and exit program.\r\n\r\n"
    "Also suggest you re-start Windows",
    RunTimeErrorCaption, Icon::Warning};
inline constexpr std::string_view NoClientText =
    "Active child could not obtain client pointer.\r\n\r\nSuggest you save files and exit program.\r\n\r\n"
    "Also suggest you re-start Windows";
// Open and Translate warns; Close only informs.
inline constexpr Notice NoClientAfterOpen{NoClientText, RunTimeErrorCaption, Icon::Warning};
inline constexpr Notice NoClientOnClose{NoClientText, RunTimeErrorCaption, Icon::Information};
inline constexpr Notice NoChildTitle{
    "Could not obtain active MDI child's window title.\r\n\r\nChild Window may simply not have a title.",
    "Varnolt - No MDI Child Window Title", Icon::Information};

inline constexpr std::string_view CloseQuestionTail =
    "\r\n\r\nThis file has changed.\r\n\r\nDo you want to save the changes?";
inline constexpr std::string_view CloseQuestionCaption = "Varnolt";

// The Open dialogs offer these four file types, the first one selected.
inline constexpr std::string_view DocumentFilter =
    "E-form Files (*.att)|*.att|E-form Files (*.dat)|*.dat|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// The most bytes a file may hold on disk to be opened.
inline constexpr long long MaxDocumentFileSize = 30000;

inline constexpr int DocumentIconId = 1002;

} // namespace documents
