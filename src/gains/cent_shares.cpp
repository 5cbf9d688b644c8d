#include "gains/cent_shares.h"

#include <algorithm>
#include <cstdlib>

std::int64_t ProportionalShare(std::int64_t total, std::int64_t part, std::int64_t whole) {
  // Amounts of the books times share counts pass 64 bits.
  const __int128 magnitude = static_cast<__int128>(total < 0 ? -total : total) * part;
  const __int128 rounded = (2 * magnitude + whole) / (2 * static_cast<__int128>(whole));
  return static_cast<std::int64_t>(total < 0 ? -rounded : rounded);
}

std::vector<std::int64_t> ShareOut(std::int64_t total, const std::vector<std::int64_t>& weights) {
  std::int64_t whole = 0;
  for (std::int64_t w : weights) whole += w;
  std::vector<std::int64_t> shares(weights.size(), 0);
  if (weights.empty()) return shares;
  std::int64_t left = total;
  for (std::size_t i = 0; i + 1 < weights.size(); ++i) {
    const std::int64_t share = whole > 0 ? ProportionalShare(total, weights[i], whole) : 0;
    shares[i] = total >= 0 ? std::min(share, left) : std::max(share, left);
    left -= shares[i];
  }
  shares.back() = left;
  return shares;
}
