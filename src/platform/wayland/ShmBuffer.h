// One picture-sized buffer in memory shared with the compositor (wl_shm, XRGB8888, the frame
// buffer's own layout): its pixels, whether the compositor still holds it, and which parts of
// it are older than the frame.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/PixelRect.h"
#include "platform/DirtyTiles.h"

struct wl_buffer;
struct wl_event_queue;
struct wl_shm;

namespace vortisma {

class ShmBuffer {
 public:
  // A black buffer of width x height; null when the memory cannot be had.
  static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, int32_t width, int32_t height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  wl_buffer* Buffer() const { return buffer_; }
  uint32_t* Pixels() const { return pixels_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Committed to a surface: the compositor may read it until it releases it.
  void Hold() { held_ = true; }
  bool Held() const { return held_; }

  // The tiles (in the buffer's own coordinates) that are older than the frame: each changed
  // tile once, however many frames the buffer missed.
  DirtyTiles stale;

 private:
  ShmBuffer() = default;
  static void Released(void* data, wl_buffer* buffer);

  wl_buffer* buffer_ = nullptr;
  uint32_t* pixels_ = nullptr;
  std::size_t bytes_ = 0;
  int32_t width_ = 0, height_ = 0;
  bool held_ = false;
};

}  // namespace vortisma
