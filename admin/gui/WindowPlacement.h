// A window's placement between runs: taken from the window into the stored placement once the
// window was shown, and applied back to it at its next creation.
#pragma once

#include "options/FormPlacement.h"

class QWidget;

namespace quillery {

// Keeps the placement as it was when the window was never shown (its geometry is no choice of
// the user's); otherwise from its restored (normal) rectangle and whether it is maximised.
void StorePlacement(const QWidget& window, TFormPlacement& placement);

// Valid: the stored bounds, kept on screen, and maximised when stored so. Not valid: centred on
// the screen. From now on the window counts as shown once it is shown.
void ApplyPlacement(QWidget& window, const TFormPlacement& placement);

} // namespace quillery
