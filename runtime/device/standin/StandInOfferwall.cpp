/*
 * Keeps at most one wall open: open first closes the earlier one, and the placeholder's close
 * button runs the same close.
 */
#include "runtime/device/standin/StandInOfferwall.h"

namespace rt {

void StandInOfferwall::open(const std::string& label, const std::string& user) {
  close();
  _open = true;
  ++_opens;
  _user = user;
  if (_views)
    _handle = _views->showAdvert(AdFormat::Offerwall, label + " for " + user, {}, [this] { close(); });
}

void StandInOfferwall::close() {
  if (_views && _handle >= 0) _views->hideAdvert(_handle);
  _handle = -1;
  _open = false;
}

}  // namespace rt
