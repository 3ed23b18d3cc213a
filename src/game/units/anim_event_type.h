#pragma once

/// What a moment of an animation means to its unit.
enum class AnimEventType { attack = 1, interact = 3, wake = 4, changeWeapon = 5, custom = 101 };
