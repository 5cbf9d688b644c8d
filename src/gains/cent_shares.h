#pragma once
// Amounts in whole cents shared out in proportion to shares (thousandths),
// so that the parts of a sale or of a holding add up exactly to the whole.

#include <cstdint>
#include <vector>

// total x part / whole to the nearest unit, half a unit away from zero.
// whole > 0; part lies within 0..whole.
std::int64_t ProportionalShare(std::int64_t total, std::int64_t part, std::int64_t whole);

// total shared over the weights (each >= 0, their sum > 0): each its
// proportional share, the last the rest, so that the shares sum exactly to
// total. No share is given more than is left of total, so none of them,
// the last included, goes past zero (which only a great many tiny weights
// could otherwise make happen).
std::vector<std::int64_t> ShareOut(std::int64_t total, const std::vector<std::int64_t>& weights);
