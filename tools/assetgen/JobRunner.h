#pragma once

#include <functional>
#include <vector>

namespace assetgen {

/// Runs independent jobs on a few threads. Jobs write only their own results, so the output does not
/// depend on the order they run in. run() returns when all have finished and then rethrows the
/// exception of the first failing job in list order, so a fault is reported the same way every time.
class JobRunner {
 public:
  void add(std::function<void()> job) { _jobs.push_back(std::move(job)); }
  void run();

 private:
  std::vector<std::function<void()>> _jobs;
};

}  // namespace assetgen
