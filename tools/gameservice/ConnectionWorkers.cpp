#include "tools/gameservice/ConnectionWorkers.h"

#include <algorithm>

namespace gameservice {

ConnectionWorkers::ConnectionWorkers(std::size_t maxWorkers)
    : _maxWorkers(std::max<std::size_t>(1, maxWorkers)) {}

ConnectionWorkers::~ConnectionWorkers() {
  shutdown();
}

void ConnectionWorkers::enqueue(std::function<void()> fn) {
  std::unique_lock lock(_mutex);
  if (_stopping) {
    // Too late for a worker: serve it here rather than leave its socket open.
    lock.unlock();
    fn();
    return;
  }
  _jobs.push_back(std::move(fn));
  // An idle worker already waiting takes it; otherwise a new one does, while there is room.
  if (_idle < _jobs.size() && _workers.size() < _maxWorkers) _workers.emplace_back([this] { work(); });
  _wake.notify_one();
}

void ConnectionWorkers::shutdown() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    workers.swap(_workers);
  }
  _wake.notify_all();
  for (auto& w : workers) w.join();
}

void ConnectionWorkers::work() {
  std::unique_lock lock(_mutex);
  for (;;) {
    ++_idle;
    _wake.wait(lock, [this] { return !_jobs.empty() || _stopping; });
    --_idle;
    if (_jobs.empty()) return;  // stopping, and nothing left to serve
    auto job = std::move(_jobs.front());
    _jobs.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace gameservice
