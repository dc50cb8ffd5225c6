// The Kamenický code page. Every text inside the program is a byte string in
// this code page; UTF-8 appears only where text meets the outside world.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Code 0 shows as a blank; 1 to 31 and 127 are the PC symbols, 128 to 175 the
// Kamenický letters and signs, 176 to 255 the PC line-drawing, block, Greek
// and mathematical signs, except 254, which is a superscript three here.
inline constexpr std::array<char32_t, 256> kKamenicky = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    // 128
    U'Č', U'ü', U'é', U'ď', U'ä', U'Ď', U'Ť', U'č', U'ě', U'Ě', U'Ĺ', U'Í', U'ľ', U'ĺ', U'Ä', U'Á',
    U'É', U'ž', U'Ž', U'ô', U'ö', U'Ó', U'ů', U'Ú', U'ý', U'Ö', U'Ü', U'Š', U'Ľ', U'Ý', U'Ř', U'ť',
    U'á', U'í', U'ó', U'ú', U'ň', U'Ň', U'Ů', U'Ô', U'š', U'ř', U'ŕ', U'Ŕ', U'¼', U'§', U'«', U'»',
    // 176
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 224
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'³', U'\u00A0',
};

// The code page's own letters, Č (128) to Ŕ (171); the signs after them are
// not letters.
constexpr bool IsKamenickyLetter(int code) { return code >= 128 && code <= 171; }

// The code of a Unicode character, or -1 when the code page has none.
// ASCII maps to itself, so that typed control characters keep their codes.
constexpr int ToKamenicky(char32_t u) {
  if (u < 128) return static_cast<int>(u);
  for (int c = 128; c < 256; ++c)
    if (kKamenicky[static_cast<size_t>(c)] == u) return c;
  for (int c = 1; c < 32; ++c)
    if (kKamenicky[static_cast<size_t>(c)] == u) return c;
  return kKamenicky[127] == u ? 127 : -1;
}

// Decodes the UTF-8 character at s[pos]. Returns the bytes it takes, or 0 for
// a malformed sequence (overlong forms and surrogates included).
constexpr size_t DecodeUtf8(std::string_view s, size_t pos, char32_t& out) {
  if (pos >= s.size()) return 0;
  const auto b0 = static_cast<unsigned char>(s[pos]);
  size_t len = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    out = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (pos + len > s.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  out = cp;
  return len;
}

// ASCII letters compared without regard to case, every other byte exactly.
constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string EncodeUtf8(char32_t cp);

// Kamenický bytes as UTF-8.
std::string KamenickyToUtf8(std::string_view bytes);

// UTF-8 as Kamenický bytes; none when the text is malformed or holds a
// character the code page lacks.
std::optional<std::string> Utf8ToKamenicky(std::string_view utf8);

// A UTF-8 string literal, as a template argument.
template <size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// A text converted at compile time.
template <size_t N>
struct KamenickyText {
  char bytes[N]{};
  size_t size = 0;
};

template <Utf8Literal S>
consteval auto ConvertLiteral() {
  KamenickyText<sizeof(S.text)> out;
  const std::string_view in(S.text, sizeof(S.text) - 1);
  size_t pos = 0;
  while (pos < in.size()) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8(in, pos, cp);
    if (len == 0) throw "malformed UTF-8 in a literal";
    const int code = ToKamenicky(cp);
    if (code < 0) throw "character outside the Kamenický code page";
    out.bytes[out.size++] = static_cast<char>(static_cast<unsigned char>(code));
    pos += len;
  }
  return out;
}

// One static copy per literal, so that views of it never dangle.
template <Utf8Literal S>
struct StoredLiteral {
  static constexpr KamenickyText<sizeof(S.text)> value = ConvertLiteral<S>();
};

}  // namespace platform

// "Výpočet"_k is the Kamenický form of the literal, made by the compiler.
template <platform::Utf8Literal S>
consteval std::string_view operator""_k() {
  return {platform::StoredLiteral<S>::value.bytes, platform::StoredLiteral<S>::value.size};
}
