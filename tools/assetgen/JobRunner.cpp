/*
 * Workers, the calling thread among them, claim job indices from one atomic counter; errors wait
 * in per-job slots until all threads have joined.
 */
#include "tools/assetgen/JobRunner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace assetgen {

void JobRunner::run() {
  std::vector<std::exception_ptr> errors(_jobs.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < _jobs.size(); i = next++) {
      try {
        _jobs[i]();
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  // hardware_concurrency() may return 0; clamped to 1, the calling thread runs every job alone.
  unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < count; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  _jobs.clear();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace assetgen
