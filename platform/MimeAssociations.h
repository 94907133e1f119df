#pragma once
// Registering a WIN.INI [Extensions] entry with the desktop, so that a file
// of that extension opens with the program in the file manager.
//
// For the extension EXT (letters, digits, '_', '+' and '-' only, else
// nothing is registered) it writes, all named by the extension in lower
// case (ext):
// - where the desktop's MIME database gives "*.ext" no type yet, a per-user
//   MIME type application/x-extension-ext with the glob "*.ext" (letter
//   case not counting), in $XDG_DATA_HOME/mime/packages/
//   win-ini-extension-ext.xml, then runs `update-mime-database
//   $XDG_DATA_HOME/mime` where that command exists (or leaves that to
//   UpdateExtensionTypes, for many extensions at once); where it knows the
//   extension already (txt is text/plain), that type is used instead, as
//   WIN.INI's line took over every file of the extension;
// - a desktop entry $XDG_DATA_HOME/applications/win-ini-extension-ext.desktop
//   that runs the program with the file, kept out of menus, with the
//   program's image (DesktopIconPath) as its Icon where it has one;
// - that entry as the default application of the type in the [Default
//   Applications] section of $XDG_CONFIG_HOME/mimeapps.list.

#include <string>
#include <string_view>

namespace platform {

// `command` is the entry's value: a program's DOS path, a blank and the
// document pattern ("C:\FORMS\VARNOLT.EXE ^.att"); the document is the word
// after the last blank that holds a '^'. Without such a word the whole
// value is the program. The program is taken through NativePath(); it
// need not exist. Returns false where something could not be written; with
// MimeUpdate::Later the default application is written, and its failure
// told, by UpdateExtensionTypes.
enum class MimeUpdate {
    Now,
    Later
};
bool RegisterExtension(std::string_view extension, std::string_view command, MimeUpdate update = MimeUpdate::Now);

// Finishes the types registered with MimeUpdate::Later: makes their desktop
// entries their default applications, all in one write of mimeapps.list,
// and rebuilds the desktop's MIME database once (each run of
// update-mime-database rewrites and syncs the whole database). False where
// mimeapps.list could not be written.
bool UpdateExtensionTypes();

// The MIME type of our own for `extension`, registered where the desktop
// gives the extension none.
std::string ExtensionMimeType(std::string_view extension);

} // namespace platform
