#pragma once

#include <functional>
#include <string>

/// Fails the test for each text on the screen that does not fit its rectangle.
void ExpectTextsFit();

/// Checks the screen in both languages, and saves it as the screenshots NAME_zh and NAME_en. It leaves the
/// language English.
///
/// Only texts with a LanguagePitch follow a change of language. For the others, pass a `show` that brings the
/// screen up anew and waits for its animation.
void Review(const std::string& name, const std::function<void()>& show = {});
