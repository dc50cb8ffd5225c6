// The choices of a design (calculation mode, metal, method, side...): each an
// enum with one table of its entries, the text the record and the project
// file hold and the text the screens and pick lists show. The record keeps
// the stored text as it was read: a text that names no entry is an empty
// choice, which every calculation treats as none of the entries, and it is
// saved back unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace state {

template <class E>
struct ChoiceEntry {
  E value;
  std::string_view stored;  // as the record and the file hold it, compared exactly, blanks included
  std::string_view shown;   // as a screen or a pick list writes it
};

template <class E, size_t N>
struct ChoiceTable {
  std::array<ChoiceEntry<E>, N> entries;

  // The entry a stored text names; none for any other text.
  constexpr std::optional<E> Of(std::string_view stored) const {
    for (const ChoiceEntry<E>& e : entries)
      if (e.stored == stored) return e.value;
    return std::nullopt;
  }
  // Tables list their entries in the enum's order (InEnumOrder).
  constexpr const ChoiceEntry<E>& Entry(E value) const { return entries[static_cast<size_t>(value)]; }
  constexpr std::string_view Stored(E value) const { return Entry(value).stored; }
  constexpr std::string_view Shown(E value) const { return Entry(value).shown; }
  // The text to store for a choice.
  std::string Text(E value) const { return std::string(Stored(value)); }
  constexpr bool Holds(std::string_view stored, E value) const { return Of(stored) == value; }
};

// A table lists each value of its enum once, in the enum's order.
template <class E, size_t N>
consteval bool InEnumOrder(const ChoiceTable<E, N>& table) {
  for (size_t k = 0; k < N; ++k)
    if (static_cast<size_t>(table.entries[k].value) != k) return false;
  return true;
}

}  // namespace state
