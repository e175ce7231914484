#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gameservice {

/// The server's queue of connections: each connection gets a worker of its own, started when no
/// worker is free, up to `maxWorkers`; only beyond that does a connection wait for a worker. So a
/// client that is slow to send or to read (or that never finishes its request) holds up only itself,
/// until the server's read or write time-out ends its connection. The server owns the queue and calls
/// `shutdown` once, from its listening thread, before destroying it.
class ConnectionWorkers : public httplib::TaskQueue {
 public:
  explicit ConnectionWorkers(std::size_t maxWorkers);
  ~ConnectionWorkers() override;
  ConnectionWorkers(const ConnectionWorkers&) = delete;
  ConnectionWorkers& operator=(const ConnectionWorkers&) = delete;

  void enqueue(std::function<void()> fn) override;
  /// Lets the workers finish every queued connection, then joins them.
  void shutdown() override;

 private:
  void work();

  const std::size_t _maxWorkers;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  std::vector<std::thread> _workers;
  std::size_t _idle = 0;
  bool _stopping = false;
};

}  // namespace gameservice
