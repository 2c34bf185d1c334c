#pragma once

namespace vornalis {

// Makes screen readers see the program's own controls: each half of a spin button as a
// button that can be pressed, a value label's text as its value, an image as a graphic.
// Safe to call any number of times; the first call installs the interfaces.
void InstallAccessibleControls();

}  // namespace vornalis
