/*
 * Drives every kind of pouring container from one table row, which gives its angles, delay, pivot,
 * sound, streams and colour. The constructor picks the row, makeParts() builds the picture and up
 * to three streams from it, and init() arms them. While the player pours, the main and third
 * streams react at once and the splash follows later through the single pending call in
 * _splashCall. pourStep() advances the bar at once but holds back its reports by the row's delay.
 */
#include "game/cook/material/LiquidObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

constexpr const char* OIL = "oilPs0000";
constexpr const char* RICE = "rawRicePs0000";
// The null config is what marks a missing stream; makeStream() turns it into an empty MatStream.
constexpr LiquidObj::Stream NONE{nullptr, nullptr, 0, 0, false};
// Stands in the rows that are not coloured. init() applies no colour to those, so this white does
// not tint them.
constexpr LiquidObj::Rgba OWN{1, 1, 1, 1};

constexpr LiquidObj::Stream at(const char* config, float x, float y, const char* texture = OIL) {
  return {config, texture, x, y, false};
}
constexpr LiquidObj::Stream placed(const char* config, float x, float y) {
  return {config, OIL, x, y, true};
}

constexpr const char* POUR = "SOUND_WATER_POUR";
constexpr const char* MIX = "SOUND_DOUGH_MIX_HIGH";

}  // namespace

// clang-format off
const std::array<LiquidObj::Kind, 14> LiquidObj::KINDS{{
  {WATER, -45, -81, 0, 0.35f, 0.5f, POUR, at("ParticleConfig_Liquid_Water", -80, 25),
   placed("ParticleConfig_Liquid_Water_splash", -100, 125), NONE, false, OWN, false},
  {MILK, -45, -81, 0, 0.35f, 0.5f, POUR, at("ParticleConfig_Liquid_Milk", -80, 25),
   placed("ParticleConfig_Liquid_Milk_splash", -100, 125), NONE, false, OWN, false},
  {OYSTER, -50, -104, 0, 0.35f, 0.5f, POUR, at("ParticleConfig_Liquid_Milk", -85, 23), NONE, NONE,
   true, {0.1f, 0, 0, 0.4f}, false},
  {SOY, -60, -105, 0, 0.5f, 0.5f, POUR, at("ParticleConfig_Liquid_Soy", -70, 25), NONE, NONE, false, OWN, false},
  {CREAM, -45, -68, 0.3, 0.45f, 0.45f, MIX, at("ParticleConfig_Liquid_Cream", -65, 22),
   placed("ParticleConfig_Liquid_Cream_splash", -85, 105), NONE, false, OWN, false},
  {WINE_W, -40, -100, 0, 0.5f, 0.45f, POUR, at("ParticleConfig_Liquid_WineW", -85, 25), NONE, NONE, false, OWN,
   false},
  {RAWRICE, -36, -63, 0.4, 0.45f, 0.5f, "SOUND_PUT_BEAN", at("ParticleConfig_Liquid_RawRice", -70, 10, RICE), NONE,
   NONE, false, OWN, false},
  {BOWL_RICE, 0, -45, 0, 0.5f, 0.5f, MIX, at("ParticleConfig_Liquid_RawRice", -120, 35, RICE), NONE,
   at("ParticleConfig_Liquid_RawRiceLiquid", -120, 35), false, OWN, true},
  {BOWL_DOUGH, 0, -45, 0.5, 0.5f, 0.5f, MIX, at("ParticleConfig_Liquid_Dough", -95, 30), NONE, NONE, true,
   {1, 1, 0.8f, 1}, true},
  {BOWL_SAUCE, 0, -45, 0.5, 0.5f, 0.5f, MIX, at("ParticleConfig_Liquid_Egg", -95, 30), NONE, NONE, true,
   {1, 1, 0, 1}, true},
  {CHILI, -53, -114, 0, 0.5f, 0.5f, POUR, at("ParticleConfig_Liquid_Milk", -80, 48), NONE, NONE, true,
   {1, 0, 0, 1}, false},
  {CHILI_BEAN, -38, -95, 1, 0.5f, 0.5f, MIX, at("ParticleConfig_Liquid_Dough", -60, 40), NONE, NONE, true,
   {0.8f, 0.1f, 0, 1}, false},
  {BUTTER, -45, -99, 1, 0.5f, 0.5f, MIX, at("ParticleConfig_Liquid_Dough", -45, 45), NONE, NONE, true,
   {0.9f, 0.7f, 0.3f, 1}, false},
  {CARAMEL, -45, -105, 0, 0.5f, 0.5f, POUR, at("ParticleConfig_Liquid_Soy", -70, 25), NONE, NONE, false, OWN,
   false},
}};
// clang-format on

const LiquidObj::Kind* LiquidObj::findKind(const std::string& kind) {
  for (const Kind& k : KINDS)
    if (kind == k.name) return &k;
  return nullptr;
}

namespace {
const LiquidObj::Kind& kindOrMilk(const std::string& kind) {
  // The result points into the static table, so the pointer kept in _kind stays valid for the
  // object's life. The fallback below relies on the table having a milk row.
  if (const LiquidObj::Kind* k = LiquidObj::findKind(kind)) return *k;
  rt::trace("cook", "no liquid kind \"" + kind + "\", pouring milk");
  return *LiquidObj::findKind(LiquidObj::MILK);
}

MatStream makeStream(const LiquidObj::Stream& s) {
  if (!s.config) return {};
  MatStream stream = MatStream::make(s.config, s.texture);
  // A stream that could not be made is returned before its system is touched.
  if (!stream) return stream;
  if (s.placed) {
    // A placed stream moves as a whole, while the others stay put and only emit from the given
    // point.
    stream.system()->x = s.x, stream.system()->y = s.y;
  } else {
    stream.setEmitter(s.x, s.y);
  }
  return stream;
}

rt::ParticleColor toColour(const LiquidObj::Rgba& c) {
  return {c[0], c[1], c[2], c[3]};
}
}  // namespace

LiquidObj::LiquidObj(CookObj* cookObj, MaterialCallBack callBack, const std::string& kind)
    : PourObj(cookObj, std::move(callBack), 0, 0), _kind(&kindOrMilk(kind)) {
  // The base is built before _kind is set, so it gets 0 for both angles and the real ones are
  // filled in here.
  _sRot = _kind->rest;
  _eRot = _kind->end;
  _colour = _kind->colour;
}

void LiquidObj::makeParts() {
  const std::string kindName = _kind->name;
  // The dough and sauce bowls share one set of pictures and differ in their stream colour. The
  // name is held as a std::string so that == compares the text and not the addresses.
  const std::string prefix = kindName == BOWL_DOUGH || kindName == BOWL_SAUCE ? "bowlS" : kindName;
  auto atlas = Assets::getAtlasCook();
  auto frames = atlas->getTextures(prefix);
  if (frames.empty()) rt::trace("asset", "no cooking picture \"" + prefix + "\" for the liquid " + kindName);
  auto body = std::make_shared<rt::MovieClip>(frames);
  body->pivotX = std::floor(body->width() * _kind->pivotX);
  body->pivotY = std::floor(body->height() * _kind->pivotY);
  _body = body;

  _arrow = std::make_shared<rt::Image>(atlas->getTexture("dirArrow0000"));
  _arrow->pivotX = std::floor(_arrow->width() / 2);
  _arrow->pivotY = std::floor(_arrow->height() / 2);
  _arrow->rotation = static_cast<float>(180 * DEG);
  _arrow->x = 50, _arrow->y = -20;
  _arrow->touchable = false;

  _main = makeStream(_kind->main);
  _splash = makeStream(_kind->splash);
  _third = makeStream(_kind->third);
  auto addStreams = [this] {
    if (_third) addChild(_third.system());
    if (_main) addChild(_main.system());
    if (_splash) addChild(_splash.system());
  };
  // Children added first lie behind later ones, so the bowls get their streams before the body and
  // the other kinds after it.
  if (_kind->behindBody) addStreams();
  addChild(_body);
  addChild(_arrow);
  if (!_kind->behindBody) addStreams();
}

void LiquidObj::init(bool showSplash, std::optional<Rgba> rgba) {
  // The colour is stored, so a later init() without one keeps it. For a kind that is not coloured
  // the argument is ignored.
  if (_kind->coloured && rgba) _colour = *rgba;
  armPour();
  _splashCall = 0;
  for (MatStream* s : {&_main, &_splash, &_third}) s->joinClock();
  if (_kind->coloured) applyColour();
  // Out of sight for the rest of its life: the dough-pouring step has no splash to show.
  if (!showSplash && _splash) _splash.system()->x = -1000;
}

// Start and end get the same colour, so the tint holds through a particle's life. Only the main
// stream is tinted, which lets chili and oyster sauce reuse the milk stream's config.
void LiquidObj::applyColour() {
  _main.setColor(toColour(_colour), toColour(_colour));
}

// _colour is left alone, so for a coloured kind the next init() puts the stored colour back.
void LiquidObj::setColor(const Rgba& rgba) {
  _main.setColor(toColour(rgba), toColour(rgba));
}

void LiquidObj::destroy() {
  PourObj::destroy();
  // The base's destroy has cancelled the pending calls, so the id kept here no longer names one.
  _splashCall = 0;
  for (MatStream* s : {&_main, &_splash, &_third}) {
    s->clear();
    s->leaveClock();
  }
}

void LiquidObj::startStreams() {
  _main.start();
  _third.start();
  // A release less than 0.3 s ago may still have its splash tail pending; left in place, it would
  // cut short the splash of this new pour.
  cancel(_splashCall);
  _splashCall = later(SPLASH_LAG, [this] {
    _splashCall = 0;
    _splash.start();
  });
}

void LiquidObj::onRelease() {
  _main.emitFor(TAIL);
  _third.emitFor(TAIL);
  // A splash that has not started yet is dropped. After a pour of only 0.2 s its start, due at 0.3
  // s, is cancelled, and the splash emits just its 0.1 s tail from 0.5 s on.
  cancel(_splashCall);
  _splashCall = later(SPLASH_LAG, [this] {
    _splashCall = 0;
    _splash.emitFor(TAIL);
  });
  stopPourSound();
}

void LiquidObj::pourStep(int n) {
  // Counted from the last frame, raw rice (delay 0.4) gives its last progress report at 0.4 s, the
  // splash tail at 0.7 s, the completion at 0.9 s and the destroy at 1.5 s. A delay above 1 s
  // would put the completion after the destroy, which would cancel it, so 1 is the highest value a
  // table row may use.
  const double delay = _kind->delay;
  later(delay, [this, n] { report(0, n / static_cast<double>(_totalCnt)); });
  if (!advanceBar(n)) return;
  if (ProgressObj* bar = CookObj::bar()) bar->clearEff();
  stopPourSound();
  _main.emitFor(TAIL);
  _third.emitFor(TAIL);
  cancel(_splashCall);
  later(SPLASH_LAG + delay, [this] { _splash.emitFor(TAIL); });
  // Scheduled before the destroy: with a delay of 1 s both fall on the same moment, and the report
  // must still arrive (the destroy would cancel it).
  later(FINISH_REPORT + delay, [this] { report(1); });
  hideAndDestroy(DESTROY_AFTER);
}

}  // namespace game
