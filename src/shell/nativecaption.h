#pragma once

class QWidget;

namespace nativecaption {

// Makes the caption the window system shows for `window` exactly empty. Qt puts the program's
// name into the caption of a window whose title is empty; on X11 this writes the empty title
// straight into the window's name properties. The window must have been created (shown).
// Elsewhere the window's own empty title is all there is to do.
void clear(QWidget &window);

} // namespace nativecaption
