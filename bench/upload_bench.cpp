// One upload of a file, as the background tasks do it: the storage upload (the link request,
// then the signed PUT streamed from disk), or with --summary the multipart summary upload.
// Run by bench/upload.sh against the fake cloud.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "auth/auth_state.hpp"
#include "cloud/summary.hpp"
#include "cloud/upload.hpp"

int main(int argc, char** argv) {
  const bool summary = argc == 4 && std::string(argv[1]) == "--summary";
  if (argc != 3 && !summary) {
    std::fprintf(stderr, "usage: %s [--summary] BASE_URL FILE\n", argv[0]);
    return 2;
  }
  const char* base = argv[argc - 2];
  const char* file = argv[argc - 1];
  // The progress lines of the upload go to standard output; keep them out of the measurement.
  std::freopen("/dev/null", "w", stdout);
  auto auth = std::make_shared<quorvel::auth::SharedAuthState>();
  auth->state.set_tokens("bench-token", std::nullopt, std::nullopt);
  const auto started = std::chrono::steady_clock::now();
  std::string outcome;
  if (summary) {
    auto sent = quorvel::cloud::upload_file_to_summarize_api(base, file, *auth);
    if (!sent) outcome = sent.error();
  } else {
    auto stored = quorvel::cloud::upload_to_storage(base, file, std::nullopt, *auth);
    if (!stored) outcome = stored.error();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!outcome.empty()) {
    std::fprintf(stderr, "upload failed: %s\n", outcome.c_str());
    return 1;
  }
  std::fprintf(stderr, "uploaded in %.3f s\n", seconds);
  return 0;
}
