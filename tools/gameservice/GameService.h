#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json_fwd.hpp>

#include "tools/gameservice/Catalogue.h"
#include "tools/gameservice/ContestActions.h"
#include "tools/gameservice/PictureStore.h"
#include "tools/gameservice/RequestLog.h"
#include "tools/gameservice/ServiceSettings.h"
#include "tools/gameservice/World.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace gameservice {

/// The portal and the contest server on one HTTP port (their paths do not meet). See README.md for
/// the routes. Construction opens the world in the data folder, writes the placeholder pictures, adds
/// the configured grants and binds the port; requests are answered from `start` (a thread of its
/// own) or `run` (the calling thread) until `stop`. Each connection is served on a thread of its own,
/// with short read and write time-outs; requests are serialised on the world.
class GameService {
 public:
  /// Throws std::runtime_error when the data folder is unusable or the address cannot be bound.
  explicit GameService(ServiceSettings settings);
  ~GameService();
  GameService(const GameService&) = delete;
  GameService& operator=(const GameService&) = delete;

  /// The bound port (the free one picked when the settings asked for 0).
  int port() const { return _port; }
  /// "http://HOST:PORT".
  std::string baseUrl() const;

  /// Serves on a thread of its own; returns at once.
  void start();
  /// Serves on the calling thread until `stop` (from another thread or a signal watcher).
  void run();
  /// Stops serving and joins the thread of `start`. Safe to call more than once.
  void stop();

 private:
  void routes();
  void actionPost(const httplib::Request& req, httplib::Response& res);
  void portalPost(const httplib::Request& req, httplib::Response& res, bool adLog);
  void upload(const httplib::Request& req, httplib::Response& res, const std::string& kind);
  void iconLog(const httplib::Request& req, httplib::Response& res);
  void picture(const httplib::Request& req, httplib::Response& res);
  /// Sends the reply in the servers' form, after the fault planned for `action`, if any.
  void reply(const httplib::Request& req, httplib::Response& res, const std::string& action,
             const ActionReply& answer);
  /// True when the service is down or `action` takes it down now (its "down" fault): the request's
  /// connection is dropped unanswered, and the service listens no more.
  bool refused(const httplib::Request& req, httplib::Response& res, const std::string& action);
  /// Holds the request's connection without answering until the client gives up, the service stops
  /// or goes down; then drops it.
  void hold(const httplib::Request& req);
  /// Closes the listening socket (once).
  void stopServing();
  /// Reads `myObject` of a form post; an errcode other than "TRUE" when it is missing or not an object.
  std::string readObject(const httplib::Request& req, nlohmann::json& object) const;

  ServiceSettings _settings;
  PictureStore _store;
  World _world;
  RequestLog _log;
  std::unique_ptr<Catalogue> _catalogue;
  std::unique_ptr<ContestActions> _actions;
  std::unique_ptr<httplib::Server> _server;
  std::mutex _worldMutex;  ///< guards the world and what follows it here
  /// The language of the last version check from each client address: the only request that says it.
  std::map<std::string, std::string> _heardLangs;
  std::thread _thread;
  int _port = 0;
  std::atomic<bool> _started{false}, _stopRequested{false}, _listenEnded{false};
  std::atomic<bool> _down{false}, _servingStopped{false};
};

}  // namespace gameservice
