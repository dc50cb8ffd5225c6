// Key codes as ReadKeyCode returns them: a character's own code, or 256 plus
// the keyboard scan code for an extended key.
#pragma once

namespace platform {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 315;  // F1 to F10 are 315 to 324
inline constexpr int kF10 = 324;
inline constexpr int kHome = 327;
inline constexpr int kUp = 328;
inline constexpr int kPgUp = 329;
inline constexpr int kLeft = 331;
inline constexpr int kRight = 333;
inline constexpr int kEnd = 335;
inline constexpr int kDown = 336;
inline constexpr int kPgDn = 337;

constexpr int FunctionKey(int n) { return kF1 + n - 1; }

}  // namespace platform
