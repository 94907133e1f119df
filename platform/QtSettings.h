#pragma once
// Qt's own widgets keep state between runs of their own accord: the file
// dialog writes its recent folders and view to QtProject.conf in the user's
// configuration folder. A program that stores nothing between runs turns
// that off before its first dialog.

namespace platform {

// From now on Qt's per-user settings are neither read nor written.
void StoreNoQtSettings();

} // namespace platform
