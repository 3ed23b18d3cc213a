#pragma once

// A test fails when code asks for a text that the language table lacks, or a field of TEXT_ID_FIELDS names
// one.

/// Lets the current test do without this text.
void AllowMissingText(int id);
