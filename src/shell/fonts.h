#pragma once

// The window is designed in "MS Sans Serif" and "Comic Sans MS". Registers free families that
// take their place at about the same width, so texts keep fitting where they are placed.
namespace fonts {

void registerSubstitutes();

} // namespace fonts
