// The figure every benchmark reports: the median of its runs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tv::bench {

// The middle value, or the mean of the two middle ones of an even count; 0 when there are none.
template <class T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace tv::bench
