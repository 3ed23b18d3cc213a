#pragma once

#include "game/prelude.h"

/// The dialogs that send the player to one of the tribe's buildings.
namespace TribeTips {

/// Shows a text that a tap beside it does not dismiss. Its one button closes it and runs `follow`.
void ShowAdvice(int textID, Action follow);
/// Announces a new member of the tribe, with a button that leads to the barracks.
void ShowNewcomer();

} // namespace TribeTips
