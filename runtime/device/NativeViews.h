#pragma once
// What the stand-ins of native services show on the screen: placeholder adverts, offerwalls and toasts.
// The desktop draws them in the overlay layer (OverlayViews); logic tests pass none and drive the
// stand-ins through their own calls.

#include <functional>
#include <string>

namespace rt {

enum class AdFormat { Banner, MediumRectangle, Interstitial, RewardedVideo, Offerwall };

/// Where a non-full-screen advert sits: its size in screen units (the overlay's) and its alignment.
struct AdPlacement {
  enum class H { Left, Center, Right };
  enum class V { Top, Middle, Bottom };
  int width = 0, height = 0;  // 0 x 0 for full-screen formats; width -1 stretches across the screen
  H h = H::Center;
  V v = V::Middle;
};

class NativeViews {
 public:
  virtual ~NativeViews() = default;
  /// Shows a placeholder advert labelled `label`. Full-screen formats get a close button that calls
  /// `onClose` (banners and medium rectangles have none). Returns a handle for `hideAdvert`.
  virtual int showAdvert(AdFormat format, const std::string& label, AdPlacement placement,
                         std::function<void()> onClose) = 0;
  /// Removes the advert; unknown or already hidden handles are ignored.
  virtual void hideAdvert(int handle) = 0;
  /// A short system message at the bottom of the screen for `seconds`.
  virtual void showToast(const std::string& text, double seconds) = 0;
};

}  // namespace rt
