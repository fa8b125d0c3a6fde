// What the compositor says is the best scale for one surface (wp_fractional_scale_v1), in
// 120ths: 180 is 1.5 device pixels per logical pixel. Offered by compositors that scale
// outputs by fractions (KWin); a buffer of that many device pixels, shown through a viewport
// at the logical size, is drawn one to one.
#pragma once
#include <cstdint>
#include <functional>

struct wl_surface;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;

namespace vortisma {

class FractionalScale {
 public:
  // The events come on the manager's queue.
  FractionalScale(wp_fractional_scale_manager_v1* manager, wl_surface* surface);
  ~FractionalScale();
  FractionalScale(const FractionalScale&) = delete;
  FractionalScale& operator=(const FractionalScale&) = delete;

  // The preferred scale, 0 until the compositor said one.
  double Scale() const { return static_cast<double>(preferred_) / 120.0; }
  bool Known() const { return preferred_ != 0; }

  // The compositor said a scale other than the one before (the first one too).
  std::function<void()> onChanged;

 private:
  static void Preferred(void* data, wp_fractional_scale_v1* object, uint32_t scale);

  wp_fractional_scale_v1* object_ = nullptr;
  uint32_t preferred_ = 0;
};

}  // namespace vortisma
