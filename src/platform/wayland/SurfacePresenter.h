// Shows one part of the frame on one Wayland surface, sending only what changed: the part's
// pixels go into shared-memory buffers that rotate (never one the compositor still holds),
// each brought up to date by copying only the rectangles it missed; only the rectangles
// changed since the last commit are damaged. A commit waits for the compositor's frame
// callback, so a hidden output costs nothing, and the frame loop alone sets the pace. The
// buffers have the surface's device size: one buffer pixel is one device pixel, at a
// whole-number scale through the surface's buffer scale, at a fraction through a viewport.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Picture.h"
#include "platform/PixelRect.h"
#include "platform/wayland/ShmBuffer.h"

struct wl_callback;
struct wl_surface;

namespace vortisma {

class Viewport;
class WaylandConnection;

// How a surface's logical pixels become device pixels.
struct SurfaceScale {
  double scale = 1.0;          // device pixels per logical pixel
  int32_t logicalWidth = 0;    // the surface's size in the compositor's logical pixels
  int32_t logicalHeight = 0;
  bool operator==(const SurfaceScale&) const = default;
};

class SurfacePresenter {
 public:
  // Buffers per surface: one the compositor shows, one being filled, one spare for a
  // compositor that holds on to the last two.
  static constexpr std::size_t kMaxBuffers = 3;
  // Past this many rectangles the damage counts as everything: the compositor handles one
  // rectangle better than that many.
  static constexpr std::size_t kMaxRects = 4096;

  explicit SurfacePresenter(WaylandConnection& connection);
  ~SurfacePresenter();
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  // Shows the part `part` (frame coordinates, device pixels) of the picture on `surface`,
  // which belongs to the connection's display and is of the logical size at the scale given;
  // everything of it is sent at the next Show. Without a scale, the part's size is the
  // surface's at scale 1.
  void Bind(wl_surface* surface, const PixelRect& part, const SurfaceScale& scale = {});
  // Lets go of the surface (before it is destroyed).
  void Unbind();
  wl_surface* Surface() const { return surface_; }
  const PixelRect& Part() const { return part_; }
  const SurfaceScale& Scale() const { return scale_; }
  // The buffer scale set on the surface (1 when a viewport scales it).
  int32_t BufferScale() const { return bufferScale_; }
  bool UsesViewport() const { return viewport_ != nullptr; }
  // The size of the buffers attached (0 x 0 before the first).
  int32_t BufferWidth() const { return buffers_.empty() ? 0 : buffers_.front()->Width(); }
  int32_t BufferHeight() const { return buffers_.empty() ? 0 : buffers_.front()->Height(); }

  // What changed in the picture since the last call, in frame coordinates.
  void Changed(const std::vector<PixelRect>& rects);
  void ChangedAll();
  // Commits the picture when the compositor is ready for a frame and a buffer is free;
  // otherwise keeps what changed for a later Show. True when it committed.
  bool Show(const Picture& picture);

  long Commits() const { return commits_; }
  // The last commit is not on screen yet (its frame callback has not come).
  bool Pending() const { return frame_ != nullptr; }
  std::size_t BufferCount() const { return buffers_.size(); }

 private:
  ShmBuffer* FreeBuffer();
  void CopyInto(ShmBuffer& b, const Picture& picture, const PixelRect& r) const;
  static void AddRect(std::vector<PixelRect>& list, bool& all, const PixelRect& r);
  static void FrameDone(void* data, wl_callback* callback, uint32_t time);

  WaylandConnection& connection_;
  wl_surface* surface_ = nullptr;   // the owner's surface
  wl_surface* wrapper_ = nullptr;   // the same surface, its new objects on our queue
  wl_callback* frame_ = nullptr;    // the frame callback asked for with the last commit
  PixelRect part_;
  SurfaceScale scale_;
  int32_t bufferScale_ = 1;
  std::unique_ptr<Viewport> viewport_;  // for a fractional scale
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  std::vector<PixelRect> damage_;   // changed since the last commit (buffer coordinates)
  bool damageAll_ = true;
  std::vector<PixelRect> copies_;   // scratch: what a buffer copies before its commit
  long commits_ = 0;
};

}  // namespace vortisma
