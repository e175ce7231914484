// The busiest frame of each screen of the whole game, as a player meets it: the headless game against
// the local game service, brought by the host's script language from the title into the hub, then to
// the screen, and kept busy there as a player keeps it (tapping in the fever, scrubbing a dish,
// scrolling a list). Each screen reports two figures:
//   *Update:   one frame of the game without drawing (input, juggler, enter-frame handlers, skeletons,
//              particles, the web's replies);
//   *Renderer: the renderer's own CPU work on that frame's tree (walk, transforms, batching, up to the
//              draw calls, into a recording device in place of GL), with the number of batches.
// "waited" counts timed frames that waited for a request (the headless host lets every request end
// before the next frame): those frames hold the network's time, not the game's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include <httplib.h>

#include "bench/LiveGame.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/FoodMgr.h"
#include "game/objects/board/BoardObj.h"
#include "game/screens/InBoard.h"
#include "game/screens/InEat.h"
#include "game/screens/InWash.h"
#include "game/screens/InZelu.h"
#include "game/ui/PopShop.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Bitmap.h"
#include "runtime/image/ImageCodec.h"

namespace {

using bench::LiveGame;
using bench::RendererWork;

/// What a player does on each frame of the busy moment (frame number given).
using Busy = std::function<void(LiveGame&, int)>;

/// A finger scrolling a list about (x, y): pressed, drawn 180 px up (or left) over 30 frames, let go,
/// left to glide for 18 frames; the next stroke goes down (or right) again.
Busy scrolling(float x, float y, bool across = false) {
  return [x, y, across](LiveGame& live, int frame) {
    const int cycle = frame / 50, step = frame % 50;
    const float dir = cycle % 2 == 0 ? -1.f : 1.f;
    const float from = -dir * 90, by = dir * 6.f * static_cast<float>(std::min(step, 30));
    const float px = across ? x + from + by : x, py = across ? y : y + from + by;
    if (step == 0)
      live.input->pointerDown(px, py);
    else if (step <= 30)
      live.input->pointerMove(px, py);
    else if (step == 31)
      live.input->pointerUp(px, py);
  };
}

rt::Point centreOf(const rt::DisplayObject& o) {
  const rt::Rect b = o.getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

void reportScene(benchmark::State& state, LiveGame& live) {
  state.counters["missing_assets"] = static_cast<double>(live.missing.size());
}

/// Times the game's update of `frames` busy frames.
void updateLoop(benchmark::State& state, LiveGame& live, const Busy& busy) {
  int frame = 0, waited = 0;
  for (auto _ : state) {
    if (busy) busy(live, frame);
    ++frame;
    waited += live.frame() ? 1 : 0;
  }
  state.counters["waited"] = waited;
  reportScene(state, live);
}

/// Times the renderer on the tree of a busy frame (after `warm` busy frames).
/// ZELU_BENCH_SHOTS=DIR writes the measured frame to DIR/<shot>.png; ZELU_BENCH_BATCHES=1 lists its
/// batches on stderr.
void rendererLoop(benchmark::State& state, LiveGame& live, const Busy& busy, const std::string& shot,
                  int warm = 40) {
  for (int f = 0; f < warm; ++f) {
    if (busy) busy(live, f);
    live.frame();
  }
  if (const char* dir = std::getenv("ZELU_BENCH_SHOTS")) live.shot(std::string(dir) + "/" + shot + ".png");
  RendererWork work(live);
  for (auto _ : state) work.draw();
  if (std::getenv("ZELU_BENCH_BATCHES")) {
    std::cerr << "-- batches of " << shot << "\n";
    work.dump(std::cerr);
  }
  state.counters["batches"] = work.stats().batches;
  state.counters["vertices"] = work.stats().vertices;
  state.counters["offscreen"] = work.stats().offscreenPasses;
  state.counters["hidden"] = work.stats().hidden;
  reportScene(state, live);
}

/// Plays `script` or stops the benchmark with the reason.
bool reach(benchmark::State& state, LiveGame& live, const std::string& script) {
  const std::string why = live.play(script);
  if (why.empty()) return true;
  state.SkipWithError(("the way to the screen failed: " + why + " (last: " + live.last + ")").c_str());
  return false;
}

void go(LiveGame& live, const std::string& change) {
  game::NavigationEvent::changeScreen(live.root(), change, true);
  live.advance(3);
}

// ---- the title ----

void TitleFrameUpdate(benchmark::State& state) {
  LiveGame live;
  if (!reach(state, live, "wait 4.5\n")) return;
  updateLoop(state, live, {});
}
void TitleFrameRenderer(benchmark::State& state) {
  LiveGame live;
  if (!reach(state, live, "wait 4.5\n")) return;
  rendererLoop(state, live, {}, "title");
}
BENCHMARK(TitleFrameUpdate)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(TitleFrameRenderer)->Unit(benchmark::kMicrosecond);

// ---- the hub ----

/// The hub of a player who has made the six cakes and has five dirty dishes waiting.
bool hub(benchmark::State& state, LiveGame& live) {
  if (!reach(state, live, bench::TITLE_TO_HUB)) return false;
  for (int m = 0; m < 6; ++m) game::FoodMgr::getInstance().addMakeFood(m);
  for (int d = 0; d < 5; ++d) game::FoodMgr::getInstance().incDishNum();
  go(live, "gameToEat");
  go(live, "eatToGame");
  return true;
}

void HubFrameUpdate(benchmark::State& state) {
  LiveGame live;
  if (!hub(state, live)) return;
  updateLoop(state, live, {});
}
void HubFrameRenderer(benchmark::State& state) {
  LiveGame live;
  if (!hub(state, live)) return;
  rendererLoop(state, live, {}, "hub");
}
BENCHMARK(HubFrameUpdate)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(HubFrameRenderer)->Unit(benchmark::kMicrosecond);

// ---- eating in the fever ----

/// Eats foods outside a fever until the twelfth starts the fever; false when it did not start.
bool startFever(LiveGame& live) {
  auto* eat = dynamic_cast<game::InEat*>(live.root().getScreen("eat"));
  for (int i = 0; i < 30 && eat && !eat->feverOn(); ++i) {
    eat->chkEat(eat->pointsLeft());
    live.advance(0.65);
  }
  return eat && eat->feverOn();
}
/// The eating screen in the fever: the six cakes made, twelve foods eaten.
bool fever(benchmark::State& state, LiveGame& live) {
  if (!reach(state, live, bench::TITLE_TO_HUB)) return false;
  for (int m = 0; m < 6; ++m) game::FoodMgr::getInstance().addMakeFood(m);
  go(live, "gameToEat");
  if (!startFever(live)) {
    state.SkipWithError("the fever did not start");
    return false;
  }
  return true;
}
/// The player taps the food every 3 frames.
void tapFood(LiveGame& live, int frame) {
  if (frame % 3 == 0) live.input->pointerDown(240, 500);
  if (frame % 3 == 1) live.input->pointerUp(240, 500);
}

void EatFeverFrameUpdate(benchmark::State& state) {
  LiveGame live;
  if (!fever(state, live)) return;
  auto* eat = dynamic_cast<game::InEat*>(live.root().getScreen("eat"));
  int frame = 0, fevers = 1, waited = 0;
  for (auto _ : state) {
    if (!eat->feverOn()) {
      // The fever is over: twelve more foods, off the clock, bring the next.
      state.PauseTiming();
      live.input->pointerUp(240, 500);
      if (!startFever(live)) {
        const std::string why = "the fever did not start again (count " + std::to_string(eat->feverCount()) +
                                ", taps " + std::to_string(eat->tapsOn()) + ", left " +
                                std::to_string(eat->pointsLeft()) + "; last: " + live.last + ")";
        state.SkipWithError(why.c_str());
        break;
      }
      ++fevers;
      state.ResumeTiming();
    }
    tapFood(live, frame++);
    waited += live.frame() ? 1 : 0;
  }
  state.counters["fevers"] = fevers;
  state.counters["waited"] = waited;
  state.counters["particles"] = eat->hasParticles() ? 1 : 0;
  reportScene(state, live);
}
void EatFeverFrameRenderer(benchmark::State& state) {
  LiveGame live;
  if (!fever(state, live)) return;
  rendererLoop(state, live, tapFood, "eat_fever");
}
BENCHMARK(EatFeverFrameUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(EatFeverFrameRenderer)->Unit(benchmark::kMicrosecond);

// ---- washing ----

/// The washing screen with forty dirty dishes, the pad ready.
bool washing(benchmark::State& state, LiveGame& live) {
  if (!reach(state, live, bench::TITLE_TO_HUB)) return false;
  game::FoodMgr::getInstance().addMakeFood(0);
  for (int d = 0; d < 40; ++d) game::FoodMgr::getInstance().incDishNum();
  go(live, "gameToWash");
  auto* wash = dynamic_cast<game::InWash*>(live.root().getScreen("wash"));
  if (!wash || !wash->padLive()) {
    state.SkipWithError("the pad is not ready");
    return false;
  }
  return true;
}
/// Scrubbing: the pad held and circled over the dish, let go and taken again every two seconds.
void scrub(LiveGame& live, int frame) {
  auto* wash = dynamic_cast<game::InWash*>(live.root().getScreen("wash"));
  const int step = frame % 120;
  const float a = static_cast<float>(frame) * 0.35f;
  const float x = 240 + 110 * std::cos(a), y = 540 + 80 * std::sin(a);
  if (step == 0)
    live.input->pointerDown(wash->pad()->x, wash->pad()->y);
  else if (step < 118)
    live.input->pointerMove(x, y);
  else if (step == 118)
    live.input->pointerUp(x, y);
}

void WashFrameUpdate(benchmark::State& state) {
  LiveGame live;
  if (!washing(state, live)) return;
  updateLoop(state, live, scrub);
  state.counters["washes"] = dynamic_cast<game::InWash*>(live.root().getScreen("wash"))->washesStarted();
}
void WashFrameRenderer(benchmark::State& state) {
  LiveGame live;
  if (!washing(state, live)) return;
  rendererLoop(state, live, scrub, "wash");
}
BENCHMARK(WashFrameUpdate)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(WashFrameRenderer)->Unit(benchmark::kMicrosecond);

// ---- the contest board with ten entries ----

/// Ten entries of other players on the service, uploaded as the game uploads a dish photo.
void tenEntries(LiveGame& live) {
  httplib::Client client("127.0.0.1", live.service->port());
  for (int i = 0; i < 10; ++i) {
    rt::Bitmap photo(400, 354);
    for (std::size_t p = 0; p < photo.pixels.size(); ++p)
      photo.pixels[p] = static_cast<std::uint8_t>(p % 4 == 3 ? 255 : (p / 4 % 400) * (i + 3) / 8);
    const std::vector<std::uint8_t> jpeg = rt::encodeJpeg(photo);
    const std::string id = "player-" + std::to_string(i);
    httplib::MultipartFormDataItems items{
        {"id", id, "", ""},
        {"gcode", "M0184", "", ""},
        {"fcode", "C0021", "", ""},
        {"nick", "Nick " + std::to_string(i), "", ""},
        {"img", std::string(jpeg.begin(), jpeg.end()), "img", "image/jpeg"}};
    client.Post("/android/vz/contest_upload.php?nocashe=1", items);
  }
}
bool board(benchmark::State& state, LiveGame& live) {
  tenEntries(live);
  if (!reach(state, live, bench::TITLE_TO_HUB)) return false;
  game::FoodMgr::getInstance().addMakeFood(1);
  go(live, "gameToBoard");
  auto* screen = dynamic_cast<game::InBoard*>(live.root().getScreen("board"));
  if (!screen || !screen->built()) {
    state.SkipWithError("the board did not open");
    return false;
  }
  return true;
}
Busy boardScroll(LiveGame& live) {
  auto* screen = dynamic_cast<game::InBoard*>(live.root().getScreen("board"));
  const rt::Point c = centreOf(*screen->entryList());
  return scrolling(c.x, std::min(c.y, 600.f));
}

void BoardTenEntriesFrameUpdate(benchmark::State& state) {
  LiveGame live;
  if (!board(state, live)) return;
  updateLoop(state, live, boardScroll(live));
  auto* screen = dynamic_cast<game::InBoard*>(live.root().getScreen("board"));
  int shown = 0;
  for (const auto& entry : screen->entries()) shown += entry && entry->visible ? 1 : 0;
  state.counters["entries"] = shown;
}
void BoardTenEntriesFrameRenderer(benchmark::State& state) {
  LiveGame live;
  if (!board(state, live)) return;
  rendererLoop(state, live, boardScroll(live), "board");
}
BENCHMARK(BoardTenEntriesFrameUpdate)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BoardTenEntriesFrameRenderer)->Unit(benchmark::kMicrosecond);

// ---- the dress-up and furnish screen's lists (argument: 0 dress-up, 1 furnish) ----

bool shopScreen(benchmark::State& state, LiveGame& live, int mode) {
  if (!reach(state, live, bench::TITLE_TO_HUB)) return false;
  go(live, "gameToZelu");
  auto* shop = dynamic_cast<game::InZelu*>(live.root().getScreen("zelu"));
  if (!shop || !shop->isOpen()) {
    state.SkipWithError("the shop did not open");
    return false;
  }
  shop->setMode(mode == 0 ? game::InZelu::MODE_FASHION : game::InZelu::MODE_HOUSE);
  live.advance(1);
  return true;
}
Busy shopScroll(LiveGame& live) {
  auto* shop = dynamic_cast<game::InZelu*>(live.root().getScreen("zelu"));
  const rt::Point c = centreOf(*shop->list());
  return scrolling(240, std::min(c.y, 700.f), true);  // a row of cells
}

void ShopListFrameUpdate(benchmark::State& state) {
  LiveGame live;
  if (!shopScreen(state, live, static_cast<int>(state.range(0)))) return;
  updateLoop(state, live, shopScroll(live));
}
void ShopListFrameRenderer(benchmark::State& state) {
  LiveGame live;
  if (!shopScreen(state, live, static_cast<int>(state.range(0)))) return;
  rendererLoop(state, live, shopScroll(live), "shop_" + std::to_string(state.range(0)) + "");
}
BENCHMARK(ShopListFrameUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(ShopListFrameRenderer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- the charge shop over the hub ----

bool chargeShop(benchmark::State& state, LiveGame& live) {
  if (!reach(state, live, bench::TITLE_TO_HUB)) return false;
  live.root().showCustomPopup("shop");
  live.advance(1);
  auto* pop = dynamic_cast<game::PopShop*>(live.root().getPopup("PopShop"));
  if (!pop || !pop->list() || !pop->list()->stage()) {
    state.SkipWithError("the charge shop did not open");
    return false;
  }
  return true;
}
Busy chargeScroll(LiveGame& live) {
  auto* pop = dynamic_cast<game::PopShop*>(live.root().getPopup("PopShop"));
  const rt::Point c = centreOf(*pop->list());
  return scrolling(c.x, std::min(c.y, 600.f));
}

void ChargeShopFrameUpdate(benchmark::State& state) {
  LiveGame live;
  if (!chargeShop(state, live)) return;
  updateLoop(state, live, chargeScroll(live));
}
void ChargeShopFrameRenderer(benchmark::State& state) {
  LiveGame live;
  if (!chargeShop(state, live)) return;
  rendererLoop(state, live, chargeScroll(live), "charge_shop");
}
BENCHMARK(ChargeShopFrameUpdate)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(ChargeShopFrameRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
