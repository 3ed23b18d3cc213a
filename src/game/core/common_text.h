#pragma once

/// The ids of the texts that several features show. Any other id is named in the file that shows it.
namespace CommonText {

inline constexpr int GoThere = 21;
inline constexpr int NotEnough = 28;
inline constexpr int NotOpenYet = 43;
inline constexpr int Notice = 73;
inline constexpr int Unlocked = 106;
inline constexpr int Claim = 153;
inline constexpr int Floor = 306;
inline constexpr int Cancel = 327;

} // namespace CommonText
