// The install-reward offer (Android): the once-per-run scan of the version reply's offers, the hub's
// event button and its popup, and the payout when the offered game is found installed on return.

#include <sstream>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/adtez/ContactMgr.h"
#include "game/manager/AdMgr.h"
#include "game/manager/AdMgrFrame.h"
#include "game/manager/AdTezImage.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/ReplyRow.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/util/Lang.h"
#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Sprite.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// Null while no app is running; callers then skip the animation step and carry on.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

// Returns null for empty or unparsable XML, and callers then leave the effect out. The effect
// starts hidden and untouchable, so it cannot take taps meant for the button near it.
std::shared_ptr<rt::ParticleSystem> makeParticles(const char* config, const std::string& xml,
                                                  const char* region) {
  if (xml.empty()) {
    rt::trace("asset", std::string("no particle configuration ") + config);
    return nullptr;
  }
  auto atlas = Assets::getAdfree();
  try {
    auto ps = rt::ParticleSystem::fromXml(xml, config, atlas ? atlas->getTexture(region) : nullptr);
    ps->touchable = false;
    ps->visible = false;
    return ps;
  } catch (const rt::ParticleConfigError& error) {
    rt::trace("asset", error.what());
    return nullptr;
  }
}

}  // namespace

// Builds the button, its glow, the popup and the payout burst inside the holder, all hidden until
// isAdtez or a payout shows them. The listener of an earlier button is dropped first, so a button
// left in another holder can no longer call confirmAdtez.
void AdMgr::setAdfreeBtn(rt::Sprite& holder) {
  if (_listeningBtn && _adtezBtn)
    _adtezBtn->removeEventListener(rt::Event::TRIGGERED, this, &AdMgr::confirmAdtez);
  _listeningBtn = false;
  const bool hardware = adframe::hardwareRendering();

  auto atlas = Assets::getAdfree();
  _adtezBtn = std::make_shared<rt::Button>(atlas ? atlas->getTexture("evtBtn0000") : nullptr);
  _adtezBtn->pivotX = _adtezBtn->width() / 2;
  _adtezBtn->pivotY = _adtezBtn->height() / 2;
  holder.addChild(_adtezBtn);

  _adtezBtnSp = nullptr;
  if (hardware) {
    _adtezBtnSp = makeParticles("AdfreeeConfig1", Assets::getXml("AdfreeeConfig1"), "evtPs0000");
    if (_adtezBtnSp) {
      _adtezBtnSp->setEmitterX(0);
      _adtezBtnSp->setEmitterY(40);
      holder.addChild(_adtezBtnSp);
    }
  }
  _adtezBtn->visible = false;

  _adTezInstallSp = std::make_shared<AdTezImage>("xBtnA0000", "SOUND_POP_OPEN", "");
  // The popup belongs at global point 240, 400, wherever the holder sits. With an unscaled holder
  // at 400, 411 its local position becomes -160, -11.
  rt::Point centre = holder.globalToLocal({240, 400});
  _adTezInstallSp->x = centre.x;
  _adTezInstallSp->y = centre.y;
  _adTezInstallSp->visible = false;
  holder.addChild(_adTezInstallSp);

  _adtezRemPs = nullptr;
  if (hardware) {
    _adtezRemPs = makeParticles("AdfreeeConfig", Assets::getXml("AdfreeeConfig"), "adfreeParticle0000");
    if (_adtezRemPs) {
      _adtezRemPs->setEmitterX(0);
      _adtezRemPs->setEmitterY(0);
      holder.addChild(_adtezRemPs);
    }
  }
}

void AdMgr::readInstallOffers(const nlohmann::json& result) {
  const nlohmann::json& list = ReplyRow::member(result, "install_applist");
  // Anything but an array is stored as null, so the scan finds no rows and selectedRow answers
  // null.
  _install_applist = list.is_array() ? list : nlohmann::json();
  if (_install_applist.is_array())
    _adTezChkClickInstallFlag = ReplyRow::textOf(result, "install_click") == "TRUE";
}

// The pointer reaches into _install_applist, so it holds only until the next reply replaces that
// list. An index of -1, meaning nothing chosen, gives null.
const nlohmann::json* AdMgr::selectedRow() const {
  if (!_install_applist.is_array() || _install_select_app < 0 ||
      _install_select_app >= static_cast<int>(_install_applist.size()))
    return nullptr;
  return &_install_applist[static_cast<size_t>(_install_select_app)];
}

// Walks the offers in order and stops at the first package that is not installed, which becomes
// the hub's offer. If the reply said "TRUE" for install_click, an unpaid package that is already
// installed is paid at once instead, and no button appears.
bool AdMgr::isAdtez() {
  if (!adframe::android()) return false;
  if (!adframe::adFlag() || !_adtezBtnViewFlag) return false;
  // Cleared before the scan, so later calls answer false even when this one found nothing.
  _adtezBtnViewFlag = false;
  _install_reward_type = -1;
  _install_select_app = -1;
  _install_reward_c1 = 0;
  _install_reward_c2 = 0;
  bool offered = false;
  if (_install_applist.is_array()) {
    const bool korean = Lang::ko();
    // Example: row 0 is installed and row 1 is not. Without the click flag, row 0 is passed over
    // and row 1 is offered with index 1. With the flag, row 0 is selected and paid, and row 1 is
    // not looked at.
    for (size_t i = 0; i < _install_applist.size(); ++i) {
      const nlohmann::json& row = _install_applist[i];
      if (ReplyRow::textOf(row, "install_reward") != "Y") continue;
      if (!korean && ReplyRow::textOf(row, "enActiveYN") != "Y") continue;
      const std::string package = ReplyRow::textOf(row, "package_name");
      // A package that has paid out once is never offered again: it would not pay a second time.
      if (isPaid(package)) continue;
      const bool installed = cm->isInstalledApp(package);
      // An installed row is selected only for the immediate payout below, because activeAdTez
      // takes its package and amounts from the selection.
      if (!installed || _adTezChkClickInstallFlag) {
        _install_reward_type = 1;
        _install_select_app = static_cast<int>(i);
        _install_reward_c1 = ReplyRow::intOf(row, "install_reward_c1");
        _install_reward_c2 = ReplyRow::intOf(row, "install_reward_c2");
      }
      if (!installed) {
        const std::string en = ReplyRow::textOf(row, "img_vz_en");
        const std::string picture = !korean && !en.empty() ? en : ReplyRow::textOf(row, "img_vz");
        // The picture starts loading here, ahead of the player's tap on the button, so the popup
        // may already have it when it opens.
        if (_adTezInstallSp)
          _adTezInstallSp->initData(picture, package, AdTezImage::TYPE_INSTALL,
                                    ReplyRow::textOf(row, "install_link"), 1);
        offered = true;
        break;
      }
      // The click flag is used up by this one payout. The install flag must be set before the
      // call, since activeAdTez returns at once without it.
      if (_adTezChkClickInstallFlag) {
        _adTezChkClickInstallFlag = false;
        _adTezChkInstallFlag = true;
        activeAdTez();
        return false;
      }
    }
  }
  // The visibility test keeps the listener from being added to a button that is already showing.
  if (offered && _adtezBtn && !_adtezBtn->visible) {
    rt::trace("ad", "install offer button shown");
    _adtezBtn->visible = true;
    _adtezBtn->addEventListener(rt::Event::TRIGGERED, this, &AdMgr::confirmAdtez);
    _listeningBtn = true;
    if (_adtezBtnSp) {
      _adtezBtnSp->visible = true;
      if (rt::Juggler* j = juggler()) j->add(_adtezBtnSp);
      _adtezBtnSp->start();
    }
  }
  return offered;
}

// The button goes away as the popup opens. A reward type other than 1 means nothing is on offer,
// as after a payout, and then no popup follows.
void AdMgr::confirmAdtez() {
  removeAdtezBtn();
  if (_install_reward_type == 1 && _adTezInstallSp) _adTezInstallSp->init();
}

void AdMgr::removeAdtezBtn() {
  if (!_adtezBtn) return;
  _adtezBtn->removeEventListener(rt::Event::TRIGGERED, this, &AdMgr::confirmAdtez);
  _listeningBtn = false;
  _adtezBtn->visible = false;
  if (_adtezBtnSp) {
    _adtezBtnSp->stop();
    // Taken off the juggler as well as hidden, so the glow is no longer advanced while nobody sees
    // it.
    if (rt::Juggler* j = juggler()) j->remove(_adtezBtnSp.get());
    _adtezBtnSp->visible = false;
  }
}

// Pays the selected offer once its package is found on the device. Until then the install flag
// stays set, so the player can come back without having installed the game and a later call checks
// again.
void AdMgr::activeAdTez() {
  if (!_adTezChkInstallFlag) return;
  const nlohmann::json* row = selectedRow();
  if (!row) return;
  const std::string package = ReplyRow::textOf(*row, "package_name");
  if (!cm->isInstalledApp(package)) return;
  _adTezChkInstallFlag = false;
  // The selection stays in place after a payout, so a flag set again for the same row would
  // otherwise pay it twice.
  if (isPaid(package)) {
    rt::trace("ad", "install offer already paid: " + package);
    return;
  }
  // Recorded before the log and the reward, so an interruption in between cannot lead to a second
  // payout in the next run.
  rememberPaid(package);
  if (_adTezInstallSp) _adTezInstallSp->hide();
  rt::trace("ad", "install offer paid: " + package);
  ConnectMgr::getInstance().connAdTez("install_reward", package, 1, 1);
  adtezRewardAct();
  // Hearts (c1) and gold (c2), each only when above 0, in one save.
  HeartMgr::getInstance().makeGoldHeart(ADTEZ_X, ADTEZ_Y, _install_reward_c2, _install_reward_c1);
  _install_reward_type = -1;
}

// Turns on the ad-free flag and plays the burst and sounds; the hearts and gold come from the
// caller. The burst is hidden again by a delayed call, which is made only when there is a juggler.
void AdMgr::adtezRewardAct() {
  setAdfree(true);
  if (_adtezRemPs) {
    _adtezRemPs->visible = true;
    if (rt::Juggler* j = juggler()) {
      j->add(_adtezRemPs);
      j->delayedCall(this, 5, [this] { afterRemAdtezPs(); });
    }
    _adtezRemPs->start(1);
  }
  SoundMgr& sound = SoundMgr::getInstance();
  if (sound.volume() == 1) {
    sound.playSound("SOUND_BUY0");
    sound.playSound("SOUND_BUY1");
    sound.playSound("SOUND_BUY2");
  }
}

void AdMgr::afterRemAdtezPs() {
  if (!_adtezRemPs) return;
  _adtezRemPs->visible = false;
  if (rt::Juggler* j = juggler()) j->remove(_adtezRemPs.get());
}

// The file holds one package per line. Missing storage, a missing file or a failed read all give
// an empty list, which isPaid takes as nothing paid yet.
std::vector<std::string> AdMgr::paidPackages() const {
  std::vector<std::string> out;
  rt::Storage* storage = platform().storage;
  if (!storage) return out;
  auto file = storage->applicationFile(PAID_FILE);
  if (!file || !storage->exists(*file)) return out;
  auto bytes = storage->readBytes(*file);
  if (!bytes) return out;
  std::istringstream lines(std::string(bytes->begin(), bytes->end()));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// Reads the file afresh on each call, so a package just recorded by rememberPaid is seen
// immediately. An empty name never counts as paid.
bool AdMgr::isPaid(const std::string& package) const {
  if (package.empty()) return false;
  for (const std::string& p : paidPackages())
    if (p == package) return true;
  return false;
}

void AdMgr::rememberPaid(const std::string& package) {
  rt::Storage* storage = platform().storage;
  // A name containing a line break would be read back as two packages, so it is not recorded.
  if (!storage || package.empty() || package.find('\n') != std::string::npos) return;
  auto file = storage->applicationFile(PAID_FILE);
  if (!file) return;
  std::string text;
  // The whole file is rewritten: with "a" stored and "b" added, the text becomes "a", a line
  // break, "b" and a line break.
  for (const std::string& p : paidPackages()) text += p + "\n";
  text += package + "\n";
  rt::Status written = storage->writeBytes(*file, std::vector<std::uint8_t>(text.begin(), text.end()));
  if (!written) rt::trace("ad", "paid install offers not written: " + file->string());
}

}  // namespace game
