#pragma once
// What the benches take of their rounds: the median, and the machine's load to print beside it.
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <vector>

namespace quorvel::bench {

// The median of `v`; -1 when it is empty.
inline double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The machine's load average over the last minute.
inline double load_average() {
  std::ifstream in("/proc/loadavg");
  double one = 0;
  in >> one;
  return one;
}

}  // namespace quorvel::bench
