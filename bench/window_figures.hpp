#pragma once
// What the real-window benches of the byte path share: the written file's SHA-256, MB/s, and
// the anchor (dd copying the same file in the same blocks).
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/process.hpp"

namespace quorvel::bench {

inline std::string sha256_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

inline double mb_per_s(double bytes, double ms) {
  return bytes / 1e6 / (ms / 1000.0);
}

// dd copying `from` to `to` in blocks of `block` (dd's form: "3M"), `rounds` times: each
// round's MB/s of `bytes`, sorted. `to` is removed afterwards.
inline std::vector<double> dd_rates(const std::filesystem::path& from,
                                    const std::filesystem::path& to, const std::string& block,
                                    double bytes, int rounds = 3) {
  std::vector<double> rates;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    quorvel::test::ChildProcess dd(
        {"dd", "if=" + from.string(), "of=" + to.string(), "bs=" + block, "status=none"});
    dd.wait_for(std::chrono::seconds(120));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    rates.push_back(mb_per_s(bytes, ms));
  }
  std::filesystem::remove(to);
  std::sort(rates.begin(), rates.end());
  return rates;
}

}  // namespace quorvel::bench
