/*
 * Runs UrlLoader and Http against a backend that replies from a script, so a request's whole path
 * is checked without a network. A test scripts answers by address, hangs a Heard on a loader and
 * calls load(), which dispatches nothing yet; the events come out of http->poll(), or out of an
 * app frame once Http is attached. The fixture gives the backend to Http and keeps a plain pointer
 * to it for scripting and for reading what was sent. Later tests close, replace, destroy or reload
 * a loader before the poll or inside the event itself.
 */
#include <gtest/gtest.h>

#include "runtime/app/App.h"
#include "runtime/backend/null/ScriptedHttpBackend.h"
#include "runtime/net/Http.h"
#include "runtime/net/UrlLoader.h"

namespace {

using Answer = rt::ScriptedHttpBackend::Answer;

// Writes down the events a loader dispatches.
struct Heard {
  // Kept in order of arrival, so one comparison checks the kind, the number and the order of
  // events.
  std::vector<std::string> events;
  std::string lastError;
  // The handlers capture this, which is also the listener key, so a Heard must stay at its address
  // while the loader can still dispatch.
  void listen(rt::UrlLoader& loader) {
    loader.addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) { events.push_back("complete"); });
    loader.addEventListener(rt::Event::IO_ERROR, this, [this](rt::Event& e) {
      events.push_back("ioError");
      if (auto* why = e.dataAs<std::string>()) lastError = *why;
    });
  }
};

class ScriptedHttpTest : public ::testing::Test {
 protected:
  ScriptedHttpTest() {
    auto backend = std::make_unique<rt::ScriptedHttpBackend>();
    // Taken before the move, which leaves backend empty.
    script = backend.get();
    http = std::make_unique<rt::Http>(std::move(backend));
  }
  // Not owning: it dangles as soon as http is reset.
  rt::ScriptedHttpBackend* script = nullptr;
  std::unique_ptr<rt::Http> http;
};

TEST_F(ScriptedHttpTest, RepliesArriveAtPollNeverInsideLoad) {
  script->answerPrefix("http://contest/act.php", Answer::reply(R"({"info":{"errcode":"TRUE"}})"));
  rt::UrlLoader loader(*http);
  Heard heard;
  heard.listen(loader);
  loader.load(rt::UrlRequest("http://contest/act.php?ran=0.25", rt::HttpMethod::Post));
  EXPECT_TRUE(heard.events.empty());
  EXPECT_TRUE(loader.isLoading());
  http->poll();
  EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
  EXPECT_EQ(loader.status(), 200);
  EXPECT_EQ(loader.text(), R"({"info":{"errcode":"TRUE"}})");
  EXPECT_FALSE(loader.isLoading());
  // A second poll finds nothing left to deliver, so a reply is reported once.
  http->poll();
  EXPECT_EQ(heard.events.size(), 1u);
}

TEST_F(ScriptedHttpTest, OutcomesByAnswer) {
  script->answerPrefix("http://s/", Answer::reply("short prefix"));
  script->answerPrefix("http://s/missing", Answer::reply("not here", 404));
  script->answerExact("http://s/missing.png", Answer::reply("exact", 200));
  script->answerPrefix("http://down/", Answer::failure("connection refused"));
  struct Case {
    const char* url;
    const char* event;
    // Zero means no reply came, and makes the loop look for textOrError inside the error message
    // instead of in the body.
    int status;
    const char* textOrError;
  };
  const Case cases[] = {
      {"http://s/any", "complete", 200, "short prefix"},
      {"http://s/missing/a", "complete", 404, "not here"},
      {"http://s/missing.png", "complete", 200, "exact"},
      {"http://down/x", "ioError", 0, "connection refused"},
      {"http://unscripted/", "ioError", 0, "http://unscripted/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    rt::UrlLoader loader(*http);
    Heard heard;
    heard.listen(loader);
    loader.load(rt::UrlRequest(c.url));
    http->poll();
    ASSERT_EQ(heard.events, std::vector<std::string>{c.event});
    EXPECT_EQ(loader.status(), c.status);
    if (c.status)
      EXPECT_EQ(loader.text(), c.textOrError);
    else
      EXPECT_NE(heard.lastError.find(c.textOrError), std::string::npos) << heard.lastError;
  }
}

// Every transport is held to the same two rules: web addresses only, replies up to their limit.
TEST_F(ScriptedHttpTest, RefusedAddressesAndOverlongRepliesFail) {
  // One byte over the JSON limit, the smallest reply that has to fail.
  script->answerPrefix("", Answer::reply(std::string(rt::kMaxJsonReplyBytes + 1, 'x')));
  rt::UrlLoader loader(*http);
  Heard heard;
  heard.listen(loader);
  // The first and last are refused for their scheme. The middle one is a web address and reaches
  // the backend, but its reply is too long; the sentTo() checks below tell the two kinds of
  // failure apart.
  for (const char* url : {"file:///dev/zero", "http://contest/act.php", "data:,x"}) {
    loader.load(rt::UrlRequest(url));
    http->poll();
  }
  EXPECT_EQ(heard.events, (std::vector<std::string>{"ioError", "ioError", "ioError"}));
  EXPECT_TRUE(loader.bytes().empty());
  EXPECT_EQ(script->sentTo("http://contest/").size(), 1u);
  EXPECT_TRUE(script->sentTo("file:").empty());
  // The limit belongs to the request: the same reply passes once the picture limit is set. The
  // upper-case scheme shows that its case does not matter.
  rt::UrlRequest large("HTTPS://contest/big.png");
  large.maxReplyBytes = rt::kMaxPictureReplyBytes;
  loader.load(large);
  http->poll();
  EXPECT_EQ(heard.events.back(), "complete");
  EXPECT_EQ(loader.bytes().size(), rt::kMaxJsonReplyBytes + 1);
}

TEST_F(ScriptedHttpTest, CancelledAndReplacedRequestsNeverReport) {
  script->answerPrefix("http://s/first", Answer::reply("first"));
  script->answerPrefix("http://s/second", Answer::reply("second"));
  // Stays pending through a poll, so that close() still has something to cancel afterwards.
  script->answerPrefix("http://s/slow", Answer::never());
  rt::UrlLoader loader(*http);
  Heard heard;
  heard.listen(loader);

  loader.load(rt::UrlRequest("http://s/first"));
  loader.close();
  http->poll();
  EXPECT_TRUE(heard.events.empty());

  loader.load(rt::UrlRequest("http://s/first"));
  // Replaces the request still waiting, so the poll reports one event and not two.
  loader.load(rt::UrlRequest("http://s/second"));
  http->poll();
  EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
  EXPECT_EQ(loader.text(), "second");

  {
    // Destroyed with its request pending. The poll below must not reach the dead loader, and
    // pendingCount() must count the slow request alone.
    rt::UrlLoader dropped(*http);
    dropped.load(rt::UrlRequest("http://s/first"));
  }
  loader.load(rt::UrlRequest("http://s/slow"));
  http->poll();
  EXPECT_EQ(http->pendingCount(), 1);
  loader.close();
  EXPECT_EQ(http->pendingCount(), 0);
  EXPECT_TRUE(script->sent().back().cancelled);
}

TEST_F(ScriptedHttpTest, AListenerMayDropItsLoaderAndOthersStillHear) {
  script->answerPrefix("http://s/", Answer::reply("ok"));
  auto owned = std::make_shared<rt::UrlLoader>(*http);
  rt::UrlLoader other(*http);
  Heard heard;
  heard.listen(other);
  int key = 0;
  // Captured by reference, so the reset drops the last owner and destroys the loader in the middle
  // of its own dispatch. The other loader's reply is due in the same poll and must still arrive.
  owned->addEventListener(rt::Event::COMPLETE, &key, [&](rt::Event&) { owned.reset(); });
  owned->load(rt::UrlRequest("http://s/a"));
  other.load(rt::UrlRequest("http://s/b"));
  http->poll();
  EXPECT_FALSE(owned);
  EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
}

TEST_F(ScriptedHttpTest, AListenerMayStartTheNextRequestOnItsOwnLoader) {
  script->answerPrefix("http://portal/ver", Answer::reply("version"));
  script->answerPrefix("http://contest/act", Answer::reply("new user"));
  rt::UrlLoader shared(*http);
  std::vector<std::string> texts;
  int key = 0;
  shared.addEventListener(rt::Event::COMPLETE, &key, [&](rt::Event&) {
    texts.push_back(shared.text());
    // The text is read before load() starts the next request. The size check ends the chain, as
    // the second reply fires this same listener.
    if (texts.size() == 1) shared.load(rt::UrlRequest("http://contest/act", rt::HttpMethod::Post));
  });
  shared.load(rt::UrlRequest("http://portal/ver", rt::HttpMethod::Post));
  http->poll();
  // A request started inside a poll waits for the next one, so a listener that keeps reloading
  // cannot hold poll() in a loop.
  EXPECT_EQ(texts, std::vector<std::string>{"version"});
  EXPECT_TRUE(shared.isLoading());
  http->poll();
  EXPECT_EQ(texts, (std::vector<std::string>{"version", "new user"}));
}

TEST_F(ScriptedHttpTest, RecordsVariablesPartsAndTimeOuts) {
  script->answerPrefix("http://s/", Answer::reply("ok"));
  rt::UrlLoader loader(*http);
  rt::UrlRequest form("http://s/act.php?ran=0.1", rt::HttpMethod::Post);
  form.addVariable("myObject", R"({"flag":"get_rank"})");
  loader.load(form);
  http->poll();
  // Applies to requests loaded from here on: the form sent earlier keeps no time-out, the upload
  // gets 30.
  http->setDefaultTimeout(30);
  rt::UrlRequest upload("http://s/rank_upload.php?nocashe=0.2");
  upload.addField("flag", "reg_rank").addField("id", "u1").addFile("img", "img", "image/png", {137, 80});
  loader.load(upload);

  const auto posts = script->sentTo("http://s/act.php");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, rt::HttpMethod::Post);
  EXPECT_EQ(posts[0].variables[0].second, R"({"flag":"get_rank"})");
  EXPECT_FALSE(posts[0].timeoutSeconds);
  // No poll followed the upload's load(), so the backend must record a request when it is sent,
  // not when it is answered.
  const auto uploads = script->sentTo("http://s/rank_upload.php?nocashe=");
  ASSERT_EQ(uploads.size(), 1u);
  ASSERT_EQ(uploads[0].parts.size(), 3u);
  EXPECT_EQ(uploads[0].parts[1].text, "u1");
  EXPECT_EQ(uploads[0].parts[2].fileName, "img");
  EXPECT_EQ(uploads[0].timeoutSeconds, 30);
}

TEST_F(ScriptedHttpTest, AttachedToAnAppRepliesArriveWithTheFrame) {
  script->answerPrefix("http://s/", Answer::reply("ok"));
  rt::App app;
  http->attach(app);
  rt::UrlLoader loader(*http);
  Heard heard;
  heard.listen(loader);
  loader.load(rt::UrlRequest("http://s/"));
  app.runFrames(1);
  EXPECT_EQ(heard.events.size(), 1u);
  http.reset();  // before the app, as attach() asks
}

// The loader was built on a reference to Http, so destroying Http has to detach it. The pending
// request then ends without a poll, and later load() and close() calls do nothing.
TEST_F(ScriptedHttpTest, LoadersOutliveTheirHttp) {
  script->answerPrefix("http://s/", Answer::never());
  rt::UrlLoader loader(*http);
  loader.load(rt::UrlRequest("http://s/"));
  http.reset();
  EXPECT_FALSE(loader.isLoading());
  loader.load(rt::UrlRequest("http://s/"));  // ignored
  loader.close();
}

}  // namespace
