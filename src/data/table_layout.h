#pragma once
// The check of an open table against the record layout the program expects
// of it: the same fields in the same order, each of the same type, width and
// decimals. Every field the program reads goes into a buffer sized for the
// expected width, so a table that differs is never read.

#include <array>
#include <cstddef>
#include <string>

#include "platform/softc/softc.h"

// How the table's fields differ from the layout, in words naming the field
// ("the field SHARES is missing"); empty when they agree.
std::string LayoutDifference(int16_t table, const SCDDFIELD* layout, std::size_t count);

template <std::size_t N>
std::string LayoutDifference(int16_t table, const std::array<SCDDFIELD, N>& layout) {
  return LayoutDifference(table, layout.data(), N);
}
