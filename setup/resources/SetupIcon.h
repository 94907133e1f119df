#pragma once
// The installer's icon "Setup": a floppy disk with an arrow into it.

class QIcon;
class QPixmap;

namespace setup {

// 32 x 32 pixels, the size Windows draws every dialog icon.
QPixmap setupIconPixmap();
QIcon setupIcon();

} // namespace setup
