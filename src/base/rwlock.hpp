#pragma once
// A reader-writer lock that lets a waiting writer in before new readers, so a sign-in change
// is never starved by a stream of token reads. It belongs to no thread: one may take it and
// another release it (the restore at start does).
#include <condition_variable>
#include <mutex>

namespace quorvel::base {

class WriterPreferringSharedMutex {
 public:
  void lock() {
    std::unique_lock lk(m_);
    ++waiting_writers_;
    cv_.wait(lk, [&] { return !writer_ && readers_ == 0; });
    --waiting_writers_;
    writer_ = true;
  }
  void unlock() {
    {
      std::lock_guard lk(m_);
      writer_ = false;
    }
    cv_.notify_all();
  }
  void lock_shared() {
    std::unique_lock lk(m_);
    cv_.wait(lk, [&] { return !writer_ && waiting_writers_ == 0; });
    ++readers_;
  }
  void unlock_shared() {
    bool last = false;
    {
      std::lock_guard lk(m_);
      last = --readers_ == 0;
    }
    if (last) cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  unsigned readers_ = 0;
  unsigned waiting_writers_ = 0;
  bool writer_ = false;
};

}  // namespace quorvel::base
