// The libcurl backend against a real HTTP server on 127.0.0.1, started by the test on a free port.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "runtime/backend/net/CurlHttpBackend.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/net/UrlLoader.h"

namespace {

// Runs the server on a thread of its own while the test thread drives the client through pump. The
// two threads share parts and picture without a lock, relying on the order of request and reply: a
// test fills picture before it loads, and reads parts only after the reply has come.
class CurlLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // Echoes the content type and the decoded variable in one text, so a single comparison
      // covers both.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("myObject"),
                      "text/plain");
    });
    server.Post("/upload", [this](const httplib::Request&, httplib::Response& res,
                                  const httplib::ContentReader& reader) {
      // The first callback opens a part and the second adds to it. The content of one part may
      // come in several pieces, so it is appended, and returning true keeps the reading going.
      reader(
          [this](const httplib::MultipartFormData& part) {
            parts.push_back(part);
            return true;
          },
          [this](const char* data, size_t n) {
            parts.back().content.append(data, n);
            return true;
          });
      res.set_content(R"({"info":{"errcode":"TRUE"}})", "application/json");
    });
    server.Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(picture.begin(), picture.end()), "image/png");
    });
    server.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server error", "text/plain");
    });
    // Binding before the thread starts means the port is known by the time a test calls base().
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    // A stop() before the thread reaches its accept loop is lost and the join never returns.
    while (!server.is_running()) std::this_thread::yield();
    auto backend = std::make_unique<rt::CurlHttpBackend>();
    // Http takes ownership of the backend in the next line. This plain pointer stays usable until
    // TearDown resets http.
    curl = backend.get();
    http = std::make_unique<rt::Http>(std::move(backend));
  }
  void TearDown() override {
    http.reset();  // closes curl's kept-alive connections, which the server would otherwise wait out
    server.stop();
    // If SetUp stops at the port check, the thread was never started, and joining it would throw.
    if (thread.joinable()) thread.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

  // Runs frames until `loader` has heard back, waiting on the sockets in between.
  std::string pump(rt::UrlLoader& loader) {
    // Stays empty if nothing is heard within 10 s, so a stuck request fails the caller's
    // comparison and doesn't hang the run.
    std::string heard;
    int key = 0;
    loader.addEventListener(rt::Event::COMPLETE, &key, [&](rt::Event&) { heard = "complete"; });
    loader.addEventListener(rt::Event::IO_ERROR, &key, [&](rt::Event&) { heard = "ioError"; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (heard.empty() && std::chrono::steady_clock::now() < deadline) {
      // The wait is bounded and only lets the sockets make progress; the poll is what delivers a
      // finished reply to the loader's listeners.
      curl->wait(50);
      http->poll();
    }
    // The listeners refer to locals of this function, so they must go before it returns. It also
    // lets the same loader be pumped again without stale listeners.
    loader.removeEventListeners();
    return heard;
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::vector<httplib::MultipartFormData> parts;  // written on the server thread before it replies
  std::vector<std::uint8_t> picture;
  rt::CurlHttpBackend* curl = nullptr;
  std::unique_ptr<rt::Http> http;
};

TEST_F(CurlLoopbackTest, FormPostCarriesOneEncodedVariable) {
  rt::UrlLoader loader(*http);
  rt::UrlRequest request(base() + "/form?ran=0.123", rt::HttpMethod::Post);
  // Holds the characters that break an unencoded form: & would end the variable, a bare + would be
  // read as a space, and the name isn't ASCII.
  const std::string json = R"({"flag":"vote","nick":"젤루 & co=1+1"})";
  request.addVariable("myObject", json);
  loader.load(request);
  ASSERT_EQ(pump(loader), "complete") << loader.error();
  EXPECT_EQ(loader.status(), 200);
  EXPECT_EQ(loader.text(), "application/x-www-form-urlencoded|" + json);
}

TEST_F(CurlLoopbackTest, MultipartUploadKeepsNamesOrderAndFileName) {
  const std::vector<std::uint8_t> jpeg{0xff, 0xd8, 0xff, 0x00,
                                       0x0d, 0x0a, 0xd9};  // bytes a text path would mangle
  rt::UrlLoader loader(*http);
  // No method is given, yet the request must arrive as a POST, since /upload is registered for
  // POST alone.
  rt::UrlRequest request(base() + "/upload?nocashe=0.5");
  request.addField("flag", "upload").addField("id", "dev-1").addFile("img", "img", "image/jpeg", jpeg);
  loader.load(request);
  ASSERT_EQ(pump(loader), "complete") << loader.error();
  // Reading parts here is in order, as the server filled it before sending the reply that pump
  // waited for.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].name, "flag");
  EXPECT_EQ(parts[0].content, "upload");
  EXPECT_EQ(parts[1].name, "id");
  EXPECT_EQ(parts[1].content, "dev-1");
  EXPECT_EQ(parts[2].name, "img");
  EXPECT_EQ(parts[2].filename, "img");
  EXPECT_EQ(parts[2].content_type, "image/jpeg");
  EXPECT_EQ(parts[2].content, std::string(jpeg.begin(), jpeg.end()));
}

TEST_F(CurlLoopbackTest, DownloadedPictureDecodes) {
  rt::Bitmap original(3, 2);
  // 3 x 2 pixels make 24 bytes, the last being 23 * 11 = 253, so no value wraps and all differ.
  for (size_t i = 0; i < original.pixels.size(); ++i) original.pixels[i] = static_cast<std::uint8_t>(i * 11);
  // Must be set before the load, because the server thread reads it while answering.
  picture = rt::encodePng(original);
  rt::UrlLoader loader(*http);
  loader.load(rt::UrlRequest(base() + "/pic.png"));
  ASSERT_EQ(pump(loader), "complete") << loader.error();
  const auto decoded = rt::decodeImage(loader.bytes());
  ASSERT_TRUE(decoded) << rt::lastImageError();
  EXPECT_EQ(decoded->pixels, original.pixels);
}

// A server may name any address; only http(s) goes out, and a local file is never read through the
// network (reading /dev/zero that way never ends).
TEST_F(CurlLoopbackTest, OnlyWebAddressesAreFetched) {
  const auto path =
      std::filesystem::temp_directory_path() / ("zelu_net_" + std::to_string(getpid()) + ".png");
  const auto png = rt::encodePng(rt::Bitmap(2, 2));
  // The file really exists and holds a valid picture, so a refusal can't be put down to a missing
  // file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  rt::UrlLoader loader(*http);
  for (const std::string& url :
       {"file://" + path.string(), "FILE://" + path.string(), std::string("file:///dev/zero"),
        "ftp://127.0.0.1:" + std::to_string(port) + "/pic.png", path.string(),
        std::string("dict://127.0.0.1/x")}) {
    loader.load(rt::UrlRequest(url));
    ASSERT_EQ(pump(loader), "ioError") << url;
    EXPECT_TRUE(loader.bytes().empty()) << url;
  }
  // The transport refuses them too, for anyone who reaches it without the Http in front.
  rt::CurlHttpBackend direct;
  direct.start(1, rt::UrlRequest("file://" + path.string()));
  std::vector<rt::HttpResult> finished;
  // At most 100 turns, so a transfer that never finishes fails the size check below and doesn't
  // loop forever.
  for (int i = 0; i < 100 && finished.empty(); ++i) {
    direct.wait(20);
    direct.poll(finished);
  }
  // The refusal comes back through poll as a finished result, the same way as other outcomes.
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_TRUE(finished[0].transportError);
  EXPECT_TRUE(finished[0].body.empty());
  std::filesystem::remove(path);
}

// A reply that never ends is cut off at the request's limit and reported as a failure, long before
// the memory it would take.
TEST_F(CurlLoopbackTest, RepliesAreCutOffAtTheirLimit) {
  server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
      // One static chunk serves each write. Passing on the result of the write ends the reply once
      // the client has hung up.
      static const std::string chunk(64 * 1024, ' ');
      return sink.write(chunk.data(), chunk.size());
    });
  });
  server.Get("/sized", [](const httplib::Request&, httplib::Response& res) {
    // One byte over the JSON limit, with the length announced in advance; the chunked reply above
    // announces none. The limit has to hold in both cases.
    res.set_content(std::string(rt::kMaxJsonReplyBytes + 1, 'x'), "application/json");
  });
  rt::UrlLoader loader(*http);
  for (const char* path : {"/endless", "/sized"}) {
    loader.load(rt::UrlRequest(base() + path));
    ASSERT_EQ(pump(loader), "ioError") << path;
    EXPECT_NE(loader.error().find("larger than"), std::string::npos) << loader.error();
    EXPECT_TRUE(loader.bytes().empty());
  }
  rt::UrlRequest picture(base() + "/sized");
  // The same reply now goes through whole, which shows that the limit belongs to the request and
  // not to the address or the loader.
  picture.maxReplyBytes = rt::kMaxPictureReplyBytes;
  loader.load(picture);
  ASSERT_EQ(pump(loader), "complete") << loader.error();
  EXPECT_EQ(loader.bytes().size(), rt::kMaxJsonReplyBytes + 1);
}

TEST_F(CurlLoopbackTest, ServerErrorsAreRepliesWithTheirStatus) {
  rt::UrlLoader loader(*http);
  // Any HTTP status counts as a completed load, and the caller must look at status(). The second
  // path has no handler, so the server answers 404 by itself.
  for (const auto& [path, status] : {std::pair{"/boom", 500}, std::pair{"/nothing-here", 404}}) {
    loader.load(rt::UrlRequest(base() + path));
    ASSERT_EQ(pump(loader), "complete") << path;
    EXPECT_EQ(loader.status(), status) << path;
  }
}

TEST_F(CurlLoopbackTest, RefusedConnectionIsAnIoError) {
  // A bound socket that never listens: connecting to it is refused at once.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at zero, so the system picks a free one, and getsockname below reads it back
  // in network byte order.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // The socket stays open until the end of the test, which keeps the port from being taken by a
  // process that would accept the connection.
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/form";

  rt::UrlLoader loader(*http);
  loader.load(rt::UrlRequest(url, rt::HttpMethod::Post));
  EXPECT_EQ(pump(loader), "ioError");
  // No reply arrived, so there is no HTTP status, and the error text has to name the address.
  EXPECT_EQ(loader.status(), 0);
  EXPECT_NE(loader.error().find(url), std::string::npos) << loader.error();
  close(fd);
}

TEST_F(CurlLoopbackTest, ClosedRequestReportsNothing) {
  rt::UrlLoader loader(*http);
  int heard = 0;
  loader.addEventListener(rt::Event::COMPLETE, &heard, [&](rt::Event&) { ++heard; });
  loader.load(rt::UrlRequest(base() + "/pic.png"));
  // Lets the request get under way, so that close has to cancel work already handed to the
  // backend.
  http->poll();
  loader.close();
  // The transfer must be gone from the backend at once, without another poll.
  EXPECT_EQ(curl->activeCount(), 0);
  // The probe shares the same Http, so pumping it would also deliver a late reply to the closed
  // loader, and heard would no longer be 0.
  rt::UrlLoader probe(*http);
  probe.load(rt::UrlRequest(base() + "/boom"));
  ASSERT_EQ(pump(probe), "complete");  // the server had time to answer the closed one too
  EXPECT_EQ(heard, 0);
}

}  // namespace
