// Clients that connect and never finish their request (a phone that lost its network mid-request, or
// someone holding connections open on purpose) must not keep the service from anybody else.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/gameservice/ServiceFixture.h"

namespace gameservice::test {
namespace {

/// A connection that sent half a request and then nothing. Closed when destroyed.
class HalfOpen {
 public:
  explicit HalfOpen(int port) : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (_fd < 0 || connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
    const std::string half =
        "POST /android/vz/contest_action_v1.13.php?ran=0.5 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le";
    _sent = send(_fd, half.data(), half.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(half.size());
  }
  ~HalfOpen() {
    if (_fd >= 0) close(_fd);
  }
  HalfOpen(const HalfOpen&) = delete;
  HalfOpen& operator=(const HalfOpen&) = delete;

  bool sent() const { return _sent; }
  /// Waits until `deadline` for the service to end the connection (whatever it sends before).
  bool endedBy(std::chrono::steady_clock::time_point deadline) const {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{_fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[512];
      if (recv(_fd, buf, sizeof buf, 0) <= 0) return true;
    }
  }

 private:
  int _fd;
  bool _sent = false;
};

class SlowClientsTest : public ServiceFixture {};

TEST_F(SlowClientsTest, HalfOpenConnectionsDelayNobodyAndAreEndedSoon) {
  // More than the threads of a fixed pool on this machine (one a core), so a pool would be all taken;
  // few enough that the service's short accept queue does not make opening them slow.
  const unsigned cores = std::max(8u, std::thread::hardware_concurrency());
  const int count = static_cast<int>(std::min(2 * cores + 8, std::max(cores + 8, 72u)));
  std::vector<std::unique_ptr<HalfOpen>> stalled;
  for (int i = 0; i < count; ++i) {
    stalled.push_back(std::make_unique<HalfOpen>(service->port()));
    ASSERT_TRUE(stalled.back()->sent()) << i;
  }
  // Far below what the stalled connections would cost if they queued the request behind them (the
  // time-out of each, several times over), and generous for a loaded machine.
  httplib::Client player("127.0.0.1", service->port());
  player.set_read_timeout(4, 0);
  auto res = player.Post("/android/vz/contest_action_v1.13.php?ran=0.5",
                         httplib::Params{{"myObject", R"({"flag":"chk_new","id":"dev1"})"}});
  ASSERT_TRUE(res) << "the request waited behind the stalled connections: "
                   << httplib::to_string(res.error());
  EXPECT_EQ(errcode(parse(res)), "TRUE");

  // Each stalled connection is ended by the read time-out, not held for good: all of them within one
  // generous while, not one after another.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; i < count; ++i) EXPECT_TRUE(stalled[static_cast<size_t>(i)]->endedBy(deadline)) << i;
}

}  // namespace
}  // namespace gameservice::test
