#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace vh {

// The objects of its layout a scene's code finds by name, written once. The
// code takes each name from the table (objects["btn_story"]), so a name left
// out of it does not build; the scene table hands the list to the start-up
// check, which asks the layout for every one.
template <std::size_t N>
struct NeededObjects {
  std::array<std::string_view, N> names;

  consteval std::string_view operator[](std::string_view name) const {
    for (std::string_view n : names) {
      if (n == name) return n;
    }
    throw "the object is not in the scene's table of needed objects";
  }
  // For names made from a row number (portrait1, portrait2, ...).
  constexpr std::string_view at(std::size_t i) const { return names[i]; }
  constexpr std::span<const std::string_view> all() const { return names; }
};

template <typename... Name>
NeededObjects(Name...) -> NeededObjects<sizeof...(Name)>;

// Two tables as one, for a scene whose parts each bring theirs.
template <std::size_t A, std::size_t B>
constexpr NeededObjects<A + B> operator+(const NeededObjects<A>& a, const NeededObjects<B>& b) {
  NeededObjects<A + B> both{};
  for (std::size_t i = 0; i < A; ++i) both.names[i] = a.names[i];
  for (std::size_t i = 0; i < B; ++i) both.names[A + i] = b.names[i];
  return both;
}

}  // namespace vh
