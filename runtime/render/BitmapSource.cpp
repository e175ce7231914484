#include "runtime/render/BitmapSource.h"

namespace rt {

std::shared_ptr<Texture> textureFromBitmap(Bitmap bitmap, std::string name) {
  return Texture::fromSource(std::make_shared<BitmapSource>(std::move(bitmap)), std::move(name));
}

}  // namespace rt
