#pragma once

#include <string>

#include "engine/render/drawing.h"

/// Draws the running game as the player would see it now. It needs no display.
/// The picture is also written to `screenshots/NAME.png` beside the folder of the test program, for people to
/// see.
engine::Picture Screenshot(const std::string& name);
