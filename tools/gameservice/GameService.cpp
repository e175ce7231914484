#include "tools/gameservice/GameService.h"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/gameservice/ConnectionWorkers.h"
#include "tools/gameservice/Members.h"
#include "tools/gameservice/Utf8.h"

namespace gameservice {

using nlohmann::json;

namespace {
constexpr const char* kActionPath = "/android/vz/contest_action_v1.13.php";
constexpr const char* kJson = "application/json; charset=utf-8";
// The request log learns the action of a reply through this header.
constexpr const char* kActionHeader = "X-Gameservice-Action";
// Every connection is served on its own worker (up to this many at once), so a client that is slow or
// never finishes its request delays nobody else; the time-outs end such a connection soon. They bound
// each wait for the client's next bytes, not a whole request, so large uploads still pass.
constexpr std::size_t kMaxConnections = 256;
constexpr time_t kReadTimeoutSeconds = 3;
constexpr time_t kWriteTimeoutSeconds = 3;
constexpr time_t kKeepAliveSeconds = 2;
// Addresses whose last version check's language is kept.
constexpr std::size_t kMaxHeardAddresses = 1024;

std::filesystem::path logFile(const ServiceSettings& s) {
  return s.requestLog.empty() ? s.dataDir / "requests.log" : s.requestLog;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string formDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The value of one variable of a form-encoded body (the first, when it is given more than once).
std::optional<std::string> formValue(std::string_view body, std::string_view name) {
  size_t start = 0;
  while (start <= body.size()) {
    auto end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    auto pair = body.substr(start, end - start);
    auto eq = pair.find('=');
    if (formDecode(pair.substr(0, eq)) == name)
      return eq == std::string_view::npos ? std::string() : formDecode(pair.substr(eq + 1));
    start = end + 1;
  }
  return std::nullopt;
}

int portOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// The server hands its handlers no socket: find the connection of a request among the open files by
// its two ends (this service's port here, the client's port there).
int connectionSocket(int localPort, int remotePort) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    if (std::sscanf(entry.path().filename().c_str(), "%d", &fd) != 1) continue;
    sockaddr_storage here{}, there{};
    socklen_t hereLength = sizeof here, thereLength = sizeof there;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&here), &hereLength) != 0) continue;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&there), &thereLength) != 0) continue;
    if (portOf(here) == localPort && portOf(there) == remotePort) return fd;
  }
  return -1;
}

// Ends a connection without a byte more: the server's own writes to it then fail.
void dropConnection(int fd) {
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

json envelope(const std::string& errcode, const std::string& flag, const json& result) {
  return {{"info", {{"errcode", errcode}, {"flag", flag}}}, {"result", result}};
}
}  // namespace

GameService::GameService(ServiceSettings settings)
    : _settings(std::move(settings)),
      _store(_settings.dataDir / "files"),
      _world(_settings.dataDir / "world.sqlite"),
      _log(logFile(_settings)),
      _server(std::make_unique<httplib::Server>()) {
  _server->set_payload_max_length(_settings.maxBodyBytes);
  // The server takes ownership of the queue it gets from this factory (its interface is a raw pointer).
  _server->new_task_queue = [] { return new ConnectionWorkers(kMaxConnections); };
  _server->set_read_timeout(kReadTimeoutSeconds, 0);
  _server->set_write_timeout(kWriteTimeoutSeconds, 0);
  _server->set_keep_alive_timeout(kKeepAliveSeconds);
  if (_settings.port == 0) {
    _port = _server->bind_to_any_port(_settings.host);
  } else if (_server->bind_to_port(_settings.host, _settings.port)) {
    _port = _settings.port;
  } else {
    _port = -1;
  }
  if (_port <= 0)
    throw std::runtime_error("cannot listen on " + _settings.host + ":" + std::to_string(_settings.port));
  _catalogue = std::make_unique<Catalogue>(_settings, baseUrl());
  _catalogue->writePlaceholders(_store);
  _actions = std::make_unique<ContestActions>(_world, *_catalogue, _store, _settings);
  for (const auto& [id, grant] : _settings.grants) _world.addGrant(id, grant);
  routes();
}

GameService::~GameService() {
  stop();
}

std::string GameService::baseUrl() const {
  bool v6 = _settings.host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + _settings.host + "]" : _settings.host) + ":" + std::to_string(_port);
}

void GameService::start() {
  _thread = std::thread([this] { run(); });
}

void GameService::run() {
  _started = true;
  if (!_stopRequested) _server->listen_after_bind();
  _listenEnded = true;
}

void GameService::stop() {
  _stopRequested = true;
  // The server ignores a stop that comes before its loop has begun and would then serve on: once a
  // run has begun, wait (a bounded while) for the loop to be up or to have failed.
  if (_started) {
    for (int i = 0; i < 5000 && !_server->is_running() && !_listenEnded; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopServing();
  }
  if (_thread.joinable()) _thread.join();
}

void GameService::stopServing() {
  // Once only: the server's own stop must not run twice.
  if (!_servingStopped.exchange(true) && _server->is_running()) _server->stop();
}

bool GameService::refused(const httplib::Request& req, httplib::Response& res, const std::string& action) {
  if (!_down) {
    auto fault = _settings.faults.find(action);
    if (!fault || fault->kind != Fault::Kind::Down) return false;
    _down = true;
    std::fprintf(stderr, "gameservice: down at the first %s, as the faults ask\n", action.c_str());
    stopServing();
  }
  res.set_header(kActionHeader, action);
  res.status = 503;  // for the request log only: nothing reaches the client
  dropConnection(connectionSocket(_port, req.remote_port));
  return true;
}

void GameService::hold(const httplib::Request& req) {
  const int fd = connectionSocket(_port, req.remote_port);
  if (fd < 0) std::fprintf(stderr, "gameservice: no connection found to hold; held until the stop\n");
  while (!_stopRequested && !_down) {
    if (fd < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    pollfd watch{fd, POLLIN | POLLRDHUP, 0};
    const int ready = ::poll(&watch, 1, 50);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (watch.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) break;  // the client gave up
    char next = 0;
    if (::recv(fd, &next, 1, MSG_PEEK | MSG_DONTWAIT) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // more bytes waiting: hold on
  }
  dropConnection(fd);
}

void GameService::routes() {
  auto& s = *_server;
  s.Post(kActionPath, [this](const auto& req, auto& res) { actionPost(req, res); });
  s.Post("/android/vz/contest_upload.php",
         [this](const auto& req, auto& res) { upload(req, res, "upload"); });
  s.Post("/android/vz/zelu_upload.php", [this](const auto& req, auto& res) { upload(req, res, "save"); });
  s.Post("/android/vz/rank_upload.php", [this](const auto& req, auto& res) { upload(req, res, "reg_rank"); });
  s.Post("/minigame/game_action8.php", [this](const auto& req, auto& res) { portalPost(req, res, false); });
  s.Post("/minigame/game_action_ios2.php",
         [this](const auto& req, auto& res) { portalPost(req, res, false); });
  s.Post("/minigame/adtez_action.php", [this](const auto& req, auto& res) { portalPost(req, res, true); });
  s.Get("/minigame/house_icon_log.php", [this](const auto& req, auto& res) { iconLog(req, res); });
  s.Get("/", [](const auto&, auto& res) {
    res.set_content("<!doctype html><title>zelu</title><p>Local game service of zelu.</p>", "text/html");
  });
  s.Get(".*", [this](const auto& req, auto& res) { picture(req, res); });

  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    return _down && refused(req, res, "") ? httplib::Server::HandlerResponse::Handled
                                          : httplib::Server::HandlerResponse::Unhandled;
  });
  s.set_error_handler([this](const httplib::Request&, httplib::Response& res) {
    if (res.status == 413) {
      res.set_content(
          envelope("TOO_LARGE", "",
                   {{"message", "request body over " + std::to_string(_settings.maxBodyBytes) + " bytes"}})
              .dump(),
          kJson);
    } else if (res.status == 404 && res.body.empty()) {
      res.set_content("not found\n", "text/plain");
    }
  });
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown";
    try {
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    res.status = 500;
    res.set_content(envelope("SERVER_ERROR", "", {{"message", what}}).dump(), kJson);
  });
  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    _log.write(_settings.now(), req.method, req.path, res.get_header_value(kActionHeader), res.status);
  });
}

std::string GameService::readObject(const httplib::Request& req, json& object) const {
  // Only the form body counts: the query carries the "?ran=" that defeats caches, nothing else.
  auto text = req.is_multipart_form_data() ? std::nullopt : formValue(req.body, "myObject");
  if (!text) return "NO_OBJECT";
  object = json::parse(*text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return "BAD_JSON";
  return "TRUE";
}

void GameService::reply(const httplib::Request& req, httplib::Response& res, const std::string& action,
                        const ActionReply& answer) {
  res.set_header(kActionHeader, action);
  json body = envelope(answer.errcode, action, answer.result);
  if (auto fault = _settings.faults.find(action)) {
    switch (fault->kind) {
      case Fault::Kind::Close:
        // Promise a body and send none: the client sees the connection end mid-reply.
        res.set_content_provider(64, "application/json",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
      case Fault::Kind::NotJson:
        res.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
        return;
      case Fault::Kind::Hang:
        hold(req);
        res.status = 504;  // for the request log only: nothing reaches the client
        return;
      default:
        FaultPlan::apply(*fault, body);
    }
  }
  res.set_content(body.dump(), kJson);
}

void GameService::actionPost(const httplib::Request& req, httplib::Response& res) {
  json action;
  auto err = readObject(req, action);
  if (err != "TRUE") return reply(req, res, "", {err, json::object()});
  auto flag = Members::text(action, "flag");
  if (flag.empty()) return reply(req, res, "", {"NO_FLAG", json::object()});
  if (refused(req, res, flag)) return;
  if (!_actions->knows(flag)) return reply(req, res, flag, {"UNKNOWN_FLAG", json::object()});
  ActionReply answer;
  {
    std::lock_guard lock(_worldMutex);
    auto heard = _heardLangs.find(req.remote_addr);
    answer = _actions->act(action, _settings.now(), heard == _heardLangs.end() ? "" : heard->second);
  }
  reply(req, res, flag, answer);
}

void GameService::portalPost(const httplib::Request& req, httplib::Response& res, bool adLog) {
  json object;
  auto err = readObject(req, object);
  if (err != "TRUE") return reply(req, res, "", {err, json::object()});
  const json info = object.contains("info") && object["info"].is_object() ? object["info"] : json::object();
  auto flag = Members::text(info, "flag");
  if (refused(req, res, flag)) return;
  if (adLog) {
    static const std::set<std::string> kFlags = {"adtez_view", "install_click", "install_reward"};
    if (!kFlags.count(flag)) return reply(req, res, flag, {"UNKNOWN_FLAG", json::object()});
    std::lock_guard lock(_worldMutex);
    _world.logEvent(flag, info.dump(), _settings.now());
    return reply(req, res, flag, {});
  }
  if (flag != "verchk") return reply(req, res, flag, {"UNKNOWN_FLAG", json::object()});
  const json value =
      object.contains("value") && object["value"].is_object() ? object["value"] : json::object();
  const auto lang = Catalogue::knownLanguage(Members::text(value, "lang"));
  if (!lang.empty()) {
    std::lock_guard lock(_worldMutex);
    if (_heardLangs.size() >= kMaxHeardAddresses && !_heardLangs.count(req.remote_addr)) _heardLangs.clear();
    _heardLangs[req.remote_addr] = lang;
  }
  reply(req, res, flag, {"TRUE", _catalogue->versionResult(lang)});
}

void GameService::iconLog(const httplib::Request& req, httplib::Response& res) {
  if (refused(req, res, "house_icon_log")) return;
  for (const auto& [name, value] : req.params)
    if (!Utf8::valid(name) || !Utf8::valid(value))
      return reply(req, res, "house_icon_log", {"BAD_DATA", {{"field", Utf8::repaired(name)}}});
  json detail = {{"gid", req.get_param_value("gid")}, {"c_type", req.get_param_value("c_type")}};
  {
    std::lock_guard lock(_worldMutex);
    _world.logEvent("house_icon_log", detail.dump(), _settings.now());
  }
  reply(req, res, "house_icon_log", {});
}

void GameService::upload(const httplib::Request& req, httplib::Response& res, const std::string& kind) {
  if (refused(req, res, kind)) return;
  if (!req.is_multipart_form_data()) return reply(req, res, kind, {"NOT_MULTIPART", json::object()});
  Upload up;
  for (const auto& [name, part] : req.files) {
    // Text fields reach the world and, from there, other players' replies: only well-formed text.
    if (name != "img" && (!Utf8::valid(name) || !Utf8::valid(part.content)))
      return reply(req, res, kind, {"BAD_DATA", {{"field", Utf8::repaired(name)}}});
    if (name == "img") {
      up.img = part.content;
      up.hasImg = true;
    } else {
      up.fields.emplace(name, part.content);
    }
  }
  // The look save and the ranking entry name their action in `flag`; the photo upload has none.
  if (kind != "upload" && up.field("flag") != kind)
    return reply(req, res, kind, {"BAD_FLAG", json::object()});
  ActionReply answer;
  {
    std::lock_guard lock(_worldMutex);
    if (kind == "upload")
      answer = _actions->uploadPhoto(up, _settings.now());
    else if (kind == "save")
      answer = _actions->saveLook(up);
    else
      answer = _actions->registerRank(up);
  }
  reply(req, res, kind, answer);
}

void GameService::picture(const httplib::Request& req, httplib::Response& res) {
  auto file = _store.resolve(req.path);
  if (!file) {
    res.status = 404;
    return;
  }
  std::ifstream in(*file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    res.status = 404;
    return;
  }
  auto type = PictureStore::contentType(bytes);
  res.set_content(std::move(bytes), type);
}

}  // namespace gameservice
