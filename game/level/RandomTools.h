#pragma once
// Distinct random picks from an array, with its own random source.
#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/Random.h"

class RandomTools {
 public:
  /// The shared source, created on first use.
  static inline std::unique_ptr<eng::Random> Rand;

  /// A partial Fisher-Yates shuffle: `count` distinct elements, never more than size - 1.
  template <class T>
  static std::vector<T> PickRandom(const std::vector<T>& values, int count) {
    if (!Rand) Rand = std::make_unique<eng::Random>();
    const int n = static_cast<int>(values.size());
    std::vector<int> index(static_cast<std::size_t>(n));
    std::iota(index.begin(), index.end(), 0);
    if (count >= n) count = n - 1;
    std::vector<T> result;
    for (int i = 0; i < count; ++i) {
      const int j = Rand->range(i, n);
      std::swap(index[static_cast<std::size_t>(i)], index[static_cast<std::size_t>(j)]);
      result.push_back(values[static_cast<std::size_t>(index[static_cast<std::size_t>(i)])]);
    }
    return result;
  }
};
