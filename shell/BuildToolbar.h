#pragma once
// The frame's decorations: the toolbar along its top edge, the status bar
// along its bottom edge.

class TDecoratedMDIFrame;

// Makes the toolbar with its 25 gadgets and docks it at the top. Throws
// std::bad_alloc when it cannot be made.
void BuildToolbar(TDecoratedMDIFrame &frame);

// Makes the status bar with its hint area and key-mode indicators and docks
// it at the bottom.
void BuildStatusBar(TDecoratedMDIFrame &frame);
