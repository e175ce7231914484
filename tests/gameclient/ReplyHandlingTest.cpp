// How replies and failures reach their own request's handlers, answered by scripted replies.

#include <string>
#include <vector>

#include "game/manager/BoardMgr.h"
#include "tests/gameclient/ClientFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;
using Answer = rt::ScriptedHttpBackend::Answer;

// Sets the scripted web's answers by address prefix, sends requests through the client, then
// advances the frames in which the replies are delivered. What is checked is the outcome: the
// messages opened, the handlers called, the spinner and the managers' counts. Most requests share
// one loader and wait in its queue, while uploads use loaders of their own, so several tests send
// twice before advancing to see that handlers are not mixed up. Answers have to be set before the
// request they are for.
class ReplyHandlingTest : public ClientFixture {};

TEST_F(ReplyHandlingTest, TheSharedObjectCarriesOneRequestAtATimeAndEachReplyReachesItsOwnHandler) {
  std::vector<std::string> order;
  web->respondPrefix(CONTEST, [](const rt::UrlRequest& r) {
    // The answer is made from the request's own flag, so a reply given to the wrong handler would
    // show in `order`.
    json result = flagOf(r) == "select_rand"
                      ? json{{"cnt", 2}, {"select", json::array({{{"idx", 1}}, {{"idx", 2}}})}}
                      : json{{"idx", 7}};
    return Answer::reply(ClientFixture::reply("TRUE", flagOf(r), result));
  });
  client().getRandSelectData(
      [&](const json& pair) { order.push_back("pair " + std::to_string(pair.size())); });
  client().voteData(7, [&] { order.push_back("afterVote"); });
  // The vote is not sent yet: it waits in the queue until the shared object has finished with the
  // first request.
  EXPECT_EQ(web->sent().size(), 1u);
  EXPECT_EQ(client().channel().waitingCount(), 1);
  advance(0.1);
  ASSERT_EQ(web->sent().size(), 2u);
  // The second request must not push out the first by loading over it.
  EXPECT_FALSE(web->sent()[0].cancelled);
  EXPECT_NE(web->sent()[0].request.url, web->sent()[1].request.url);  // fresh fractions
  EXPECT_EQ(order, (std::vector<std::string>{"pair 2", "afterVote"}));
  EXPECT_EQ(messages, std::vector<std::string>{"contest_vote_succ"});
  EXPECT_FALSE(spinner);
}

TEST_F(ReplyHandlingTest, UploadsTravelOnTheirOwnObjectsWhileTheSharedOneIsBusy) {
  // The game info request is never answered, which keeps the shared object busy for the whole
  // test. Uploads go to another address and get their answers from the responder below.
  web->answerPrefix(CONTEST + "/android/vz/contest_action", Answer::never());
  int replies = 0;
  web->respondPrefix(CONTEST + "/android/vz/contest_upload.php", [&](const rt::UrlRequest&) {
    // The first upload is accepted and the second refused, so the two messages below also show the
    // order of the replies.
    return Answer::reply(reply(++replies == 1 ? "TRUE" : "LIMIT", "upload", json::object()));
  });
  client().getGameInfo();
  client().uploadData({1});
  client().uploadData({2});
  // One request on the shared object and two uploads, all sent at once. Had the uploads queued
  // behind the game info, only one would be out.
  EXPECT_EQ(web->sent().size(), 3u);
  advance(0.1);
  EXPECT_EQ(messages, (std::vector<std::string>{"contest_upload_succ", "contest_upload_fail"}));
  EXPECT_EQ(BoardMgr::getInstance().myUploadNum(), 1);
}

TEST_F(ReplyHandlingTest, OnlyTheTextTrueIsSuccessForTestedReplies) {
  struct Case {
    json info;
    std::string message;
  };
  // The comparison is with the exact text: lower case, another word, a JSON boolean and a missing
  // errcode all count as a refusal. They give the upload's own failure message and not the network
  // one, because the envelope itself is well formed.
  const std::vector<Case> cases{{{{"errcode", "TRUE"}}, "contest_upload_succ"},
                                {{{"errcode", "true"}}, "contest_upload_fail"},
                                {{{"errcode", "Y"}}, "contest_upload_fail"},
                                {{{"errcode", true}}, "contest_upload_fail"},
                                {json::object(), "contest_upload_fail"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info.dump());
    messages.clear();
    web->answerPrefix(CONTEST, Answer::reply(json{{"info", c.info}, {"result", json::object()}}.dump()));
    client().uploadData({1});
    advance(0.05);
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_FALSE(spinner);
  }
}

TEST_F(ReplyHandlingTest, UntestedRepliesAreUsedWhateverTheirErrcode) {
  json pair;
  // The errcode is a refusal, yet the pair is still handed over: this request looks only at the
  // shape of the reply. Adding an errcode test to it would change what the player sees here.
  web->answerPrefix(
      CONTEST, Answer::reply(reply("NO_ENTRY", "select_rand",
                                   {{"cnt", 2}, {"select", json::array({{{"idx", 1}}, {{"idx", 2}}})}})));
  client().getRandSelectData([&](const json& select) { pair = select; });
  advance(0.05);
  EXPECT_EQ(pair.size(), 2u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ReplyHandlingTest, BrokenRepliesAndTransportFailuresTakeTheFailurePath) {
  // In order: no reply at all, a body that is not JSON, JSON that is not an object, no `result`,
  // an `info` that is not an object, and a `result` that is not an object. The last three show
  // that an errcode of TRUE, or the bare text, does not make up for a wrong shape.
  const std::vector<Answer> answers{Answer::failure(),
                                    Answer::reply("<html>busy</html>"),
                                    Answer::reply("[1,2]"),
                                    Answer::reply(R"({"info":{"errcode":"TRUE"}})"),
                                    Answer::reply(R"({"info":"TRUE","result":{}})"),
                                    Answer::reply(R"({"info":{"errcode":"TRUE"},"result":[]})")};
  for (const Answer& answer : answers) {
    SCOPED_TRACE(std::string(answer.body.begin(), answer.body.end()));
    messages.clear();
    web->answerPrefix(CONTEST, answer);
    web->answerPrefix(PORTAL, answer);
    bool popupFilled = false;
    client().getRandSelectData([&](const json&) { popupFilled = true; });
    advance(0.05);
    EXPECT_EQ(messages, std::vector<std::string>{"network_err_continue"});
    EXPECT_FALSE(popupFilled);
    EXPECT_FALSE(spinner);

    messages.clear();
    // The same broken reply gives a different message here: a failed version check tells the
    // player to exit, where a failed request during play lets them continue.
    client().chkVersion();
    advance(0.05);
    EXPECT_EQ(messages, std::vector<std::string>{"network_err_exit"});  // and no new-user check
    EXPECT_FALSE(spinner);

    messages.clear();
    client().saveLvData();
    client().saveData({1});
    advance(0.05);
    EXPECT_TRUE(messages.empty());  // silent saves
  }
}

TEST_F(ReplyHandlingTest, VersionReplyDecidesTheUpdateMessageAndAlwaysSendsTheNewUserCheck) {
  struct Case {
    double running;
    json version;
    bool verErr;
  };
  // Null stands for a reply without a version. Neither that nor a text that is not a number asks
  // for an update, so a bad setting on the server does not lock players out. As decimals 1.9 would
  // be above 1.10, but by parts 9 is below 10 and the update is asked for. The extra zero in
  // 1.13.0 does not make it newer than 1.13.
  const std::vector<Case> cases{{1.12, "1.13", true},   {1.13, 1.13, false}, {1.13, nullptr, false},
                                {1.13, "new", false},   {1.9, "1.10", true},  // part by part: 10 is past 9
                                {1.13, "1.13.0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version.dump());
    messages.clear();
    ads.inits.clear();
    web->clearSent();
    // The version text is printed with `%g`, which drops trailing zeros: a running version of 1.10
    // would become "1.1". Keep such values on the server's side of a case.
    setRunning(c.running);
    json result{{"ios_url", "https://store/zelu"}, {"more_url", "https://store/tez"}};
    // The key is left out altogether, not sent as null.
    if (!c.version.is_null()) result["version"] = c.version;
    web->answerPrefix(PORTAL, Answer::reply(reply("TRUE", "verchk", result)));
    web->answerPrefix(CONTEST, Answer::reply(reply("TRUE", "chk_new", json::object())));
    client().chkVersion();
    advance(0.1);
    EXPECT_EQ(messages, c.verErr ? std::vector<std::string>{"ver_err"} : std::vector<std::string>{});
    // Ads are set up only when no update is asked for.
    EXPECT_EQ(adsSetUp(), c.verErr ? 0 : 1);
    // Two requests in every case, so the new-user check goes out even when the update message is
    // open.
    ASSERT_EQ(web->sent().size(), 2u);
    EXPECT_EQ(flagOf(web->sent()[1].request), "chk_new");
    EXPECT_EQ(client().getIosUrl(), "https://store/zelu");
    EXPECT_FALSE(spinner);
  }
}

TEST_F(ReplyHandlingTest, StoreLinksOnIosWaitForTheVersionReply) {
  // No version reply has come in this test, so there is no iOS store address yet and both calls
  // must open nothing. The Android address does not depend on a reply.
  Main::PLATFORM = "ios";
  client().linkMarket();
  client().linkMoreGames();
  EXPECT_TRUE(device->openedUrls().empty());
  Main::PLATFORM = "android";
  client().linkMarket();
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"market://details?id=com.tez.mozelu"});
}

TEST_F(ReplyHandlingTest, ASecondSetGameKeepsTheEnvelopeAndTheSharedObject) {
  // With no answer the version request stays under way, so the second setGame() comes while the
  // shared object is in use. Building a new one there would lose the request and its handlers.
  web->answerPrefix(PORTAL, Answer::never());
  client().chkVersion();
  const rt::UrlLoader* shared = client().channel().sharedLoader();
  json envelope = client().versionEnvelope();
  client().setGame(nullptr, nullptr, nullptr, nullptr);  // a later hand-over
  EXPECT_EQ(client().channel().sharedLoader(), shared);
  EXPECT_EQ(client().versionEnvelope(), envelope);
  EXPECT_EQ(envelope["info"]["gid"], "M0184");
}

TEST_F(ReplyHandlingTest, VideoRewardActsOnlyOnASuccessForTheCallTypeAsked) {
  struct Case {
    std::string asked;
    std::string errcode;
    json result;
    std::vector<std::string> messages;
    json callbackGot;
  };
  // The arguments kept with the callback; they must come back unchanged when it is called.
  const json item = json::array({2, 5, 1});
  // Hearts are given by a message and leave the callback alone, while "char" calls it and opens no
  // message. An unknown type does neither. The last two do nothing because the reply is for
  // another type than the one asked, or is not a success.
  const std::vector<Case> cases{
      {"rand_heart", "TRUE", {{"call_type", "rand_heart"}, {"reward", 150}}, {"ad_reward"}, nullptr},
      {"char", "TRUE", {{"call_type", "char"}}, {}, item},
      {"other", "TRUE", {{"call_type", "other"}}, {}, nullptr},
      {"char", "TRUE", {{"call_type", "rand_heart"}, {"reward", 150}}, {}, nullptr},
      {"char", "FALSE", {{"call_type", "char"}}, {}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked + " " + c.errcode + " " + c.result.dump());
    messages.clear();
    // Starts as null and stays so unless the callback runs, which is why null in a case means "not
    // called".
    json got;
    web->answerPrefix(CONTEST, Answer::reply(reply(c.errcode, "video_ad_reward", c.result)));
    client().getVideoAdReward("admob", c.asked, {[&](const json& args) { got = args; }, item});
    advance(0.05);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(got, c.callbackGot);
    EXPECT_FALSE(spinner);
  }
  // Still the text of the first case: none of the later ones opened a message to replace it.
  EXPECT_EQ(shownText(), "150 Hearts was rewarded.");
}

// A refused vote leaves the entry votable: it is not told, so it does not show as liked.
TEST_F(ReplyHandlingTest, AVoteWithoutSuccessLeavesTheEntryVotableAndCountsNothing) {
  // A well-formed refusal, not a broken reply, so no network message opens either.
  web->answerPrefix(CONTEST, Answer::reply(reply("NO_ENTRY", "vote", {{"idx", 3}})));
  int told = 0;
  client().voteData(3, [&] { ++told; });
  advance(0.05);
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(BoardMgr::getInstance().getVoteNum(), 0);
}

// The board lets a second entry be liked while the first like is on its way: each reply must tell
// the entry it was sent for, accepted or refused.
TEST_F(ReplyHandlingTest, TwoVotesQueuedBeforeEitherReplyEachReachTheirOwnEntry) {
  // The answer depends on the entry in the request: 7 is accepted and 8 refused, so swapped
  // handlers would give "refused 7" or "liked 8".
  web->respondPrefix(CONTEST, [](const rt::UrlRequest& r) {
    const int idx = json::parse(r.variables[0].second)["idx"].get<int>();
    return Answer::reply(ClientFixture::reply(idx == 7 ? "TRUE" : "NO_ENTRY", "vote", {{"idx", idx}}));
  });
  std::vector<std::string> told;
  // The callbacks run after the loop has ended, so each keeps its own copy of `idx`. The last
  // argument is the handler for a refusal.
  for (int idx : {7, 8})
    client().voteData(
        idx, [&told, idx] { told.push_back("liked " + std::to_string(idx)); }, "vote",
        [&told, idx] { told.push_back("refused " + std::to_string(idx)); });
  // The first vote is out and the second waits, so both sets of handlers are held at the same
  // time.
  EXPECT_EQ(client().channel().waitingCount(), 1);
  advance(0.1);
  EXPECT_EQ(told, (std::vector<std::string>{"liked 7", "refused 8"}));
  EXPECT_EQ(BoardMgr::getInstance().getVoteNum(), 1);
}

TEST_F(ReplyHandlingTest, TwoRandomVoteRequestsQueuedBeforeEitherReplyEachFillTheirOwnPopup) {
  int replies = 0;
  web->respondPrefix(CONTEST, [&](const rt::UrlRequest&) {
    // The first reply carries 10 and 11, the second 20 and 21, so the number in `filled` tells
    // which reply a popup received. With one handler kept for both, the later request would
    // replace the earlier and "second 10" would appear.
    const int first = ++replies * 10;
    json select = json::array({{{"idx", first}}, {{"idx", first + 1}}});
    return Answer::reply(reply("TRUE", "select_rand", {{"cnt", 2}, {"select", select}}));
  });
  std::vector<std::string> filled;
  for (std::string popup : {"first", "second"})
    client().getRandSelectData([&filled, popup](const json& select) {
      filled.push_back(popup + " " + std::to_string(select[0]["idx"].get<int>()));
    });
  advance(0.1);
  EXPECT_EQ(filled, (std::vector<std::string>{"first 10", "second 20"}));
}

TEST_F(ReplyHandlingTest, GameInfoWithoutSuccessFillsNothingAndTellsThePlayer) {
  // The refused reply still carries data, so the zeros below show that the errcode is tested
  // before anything is taken from it.
  web->answerPrefix(CONTEST,
                    Answer::reply(reply("NO_ID", "game_info", {{"svrtime", 1800000000}, {"cnt", 3}})));
  client().getGameInfo();
  advance(0.05);
  EXPECT_EQ(wentOn(), 0);
  EXPECT_EQ(BoardMgr::getInstance().myUploadNum(), 0);
  // Unlike a refused vote, a refused game info is told to the player, since the title cannot go on
  // without it.
  EXPECT_EQ(messages, std::vector<std::string>{"network_err_continue"});
  EXPECT_FALSE(spinner);
}

}  // namespace
}  // namespace game::testing
