#pragma once
// A stdio stream that writes into memory, for code under test that takes a FILE* (a console,
// standard error) and whose output a test reads back.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvel::test {

struct MemoryFile {
  MemoryFile() = default;
  ~MemoryFile() {
    std::fclose(file);
    std::free(data);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // All written so far.
  std::string text() {
    std::fflush(file);
    return std::string(data, size);
  }

  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&data, &size);
};

}  // namespace quorvel::test
