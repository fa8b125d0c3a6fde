/*
 * Turns reported changes of the picture into commits on one surface. Changed and ChangedAll record
 * a change twice: as damage since the last commit, for the compositor, and as stale tiles in each
 * buffer, because buffers miss different frames. Show brings a free buffer up to date from its
 * stale tiles, sends the damage and commits; when it cannot, both records stay for a later call.
 * Bind starts over for another surface, part or scale, and Unbind has to run before the owner
 * destroys the surface.
 */
#include "platform/wayland/SurfacePresenter.h"

#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/wayland/Viewport.h"
#include "platform/wayland/WaylandConnection.h"

namespace vortisma {

namespace {

// Right and lower edges are exclusive: spans 0 to 10 and 5 to 15 share x 5, width 5, and
// rectangles that only touch share nothing.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int32_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int32_t x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Strides count pixels, not bytes; only the length of a row is turned into bytes.
void CopyRows(uint32_t* to, int32_t toStride, const uint32_t* from, int32_t fromStride,
              int32_t w, int32_t h) {
  for (int32_t y = 0; y < h; ++y) {
    std::memcpy(to + static_cast<std::size_t>(y) * toStride,
                from + static_cast<std::size_t>(y) * fromStride, static_cast<std::size_t>(w) * 4);
  }
}

}  // namespace

SurfacePresenter::SurfacePresenter(WaylandConnection& connection) : connection_(connection) {}

SurfacePresenter::~SurfacePresenter() { Unbind(); }

void SurfacePresenter::FrameDone(void* data, wl_callback* callback, uint32_t) {
  auto* self = static_cast<SurfacePresenter*>(data);
  wl_callback_destroy(callback);
  // A null frame_ is what lets the next Show commit.
  if (self->frame_ == callback) self->frame_ = nullptr;
}

void SurfacePresenter::Bind(wl_surface* surface, const PixelRect& part, const SurfaceScale& given) {
  SurfaceScale scale = given;
  // A scale without a full logical size is dropped as a whole: 1.5 with 0 x 0 becomes 1.0 at the
  // part's own size.
  if (scale.logicalWidth <= 0 || scale.logicalHeight <= 0) scale = {1.0, part.w, part.h};
  // Binding the same again keeps the pending callback and the damage, so nothing is sent twice.
  if (surface == surface_ && part == part_ && scale == scale_) return;
  Unbind();
  surface_ = surface;
  // Has to be compared before part_ is overwritten. Buffers fit one size only; a part that merely
  // moved keeps them, marked stale in full below.
  if (part.w != part_.w || part.h != part_.h) buffers_.clear();
  part_ = part;
  scale_ = scale;
  damage_.clear();
  damageAll_ = true;
  for (auto& b : buffers_) b->stale.MarkAll();
  if (surface_ == nullptr) return;
  wrapper_ = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface_));
  if (wrapper_ == nullptr) {
    surface_ = nullptr;
    return;
  }
  // A new object takes the queue of the proxy it is made from, so this comes before any frame
  // callback is asked for. The owner's own surface proxy keeps its queue.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), connection_.Queue());
  // One buffer pixel per device pixel: a whole-number scale is the buffer scale, a fraction
  // takes a viewport that shows the buffer at the surface's logical size.
  const double whole = std::round(scale_.scale);
  bufferScale_ = 1;
  // 2.0 gives buffer scale 2. 1.5 rounds to 2, is off by 0.5 and takes the viewport, with buffer
  // scale 1.
  if (std::abs(scale_.scale - whole) < 1e-6 && whole >= 1) {
    bufferScale_ = static_cast<int32_t>(whole);
  } else if (connection_.Viewporter() != nullptr) {
    viewport_ = std::make_unique<Viewport>(connection_.Viewporter(), wrapper_);
  }
  if (wl_compositor* compositor = connection_.Compositor()) {
    // The whole surface is opaque.
    wl_region* opaque = wl_compositor_create_region(compositor);
    wl_region_add(opaque, 0, 0, scale_.logicalWidth, scale_.logicalHeight);
    // The compositor copies the region, so it can be destroyed at once; it takes effect with the
    // next commit.
    wl_surface_set_opaque_region(wrapper_, opaque);
    wl_region_destroy(opaque);
  }
}

void SurfacePresenter::Unbind() {
  // The buffers are kept, so a later Bind with a part of the same size can use them again.
  viewport_.reset();
  if (frame_ != nullptr) {
    wl_callback_destroy(frame_);
    frame_ = nullptr;
  }
  if (wrapper_ != nullptr) {
    wl_proxy_wrapper_destroy(wrapper_);
    wrapper_ = nullptr;
  }
  surface_ = nullptr;
}

void SurfacePresenter::AddRect(std::vector<PixelRect>& list, bool& all, const PixelRect& r) {
  if (all) return;
  // The rectangle that finds 4096 in the list is not stored: the flag now covers it and those
  // before it.
  if (list.size() >= kMaxRects) {
    all = true;
    list.clear();
    return;
  }
  list.push_back(r);
}

void SurfacePresenter::Changed(const std::vector<PixelRect>& rects) {
  const PixelRect local{0, 0, part_.w, part_.h};
  for (const PixelRect& r : rects) {
    PixelRect c = Intersect(r, part_);
    if (c.Empty()) continue;
    // From frame to buffer coordinates: in a part that starts at x 1920, frame x 1930 is buffer x
    // 10.
    c.x -= part_.x;
    c.y -= part_.y;
    c = Intersect(c, local);
    AddRect(damage_, damageAll_, c);
    for (auto& b : buffers_) b->stale.MarkRect(c);
  }
}

void SurfacePresenter::ChangedAll() {
  damageAll_ = true;
  damage_.clear();
  for (auto& b : buffers_) b->stale.MarkAll();
}

ShmBuffer* SurfacePresenter::FreeBuffer() {
  for (auto& b : buffers_) {
    if (!b->Held()) return b.get();
  }
  // Buffers are made only when those at hand are all held. With three held, Show has to wait for a
  // release.
  if (buffers_.size() >= kMaxBuffers) return nullptr;
  std::unique_ptr<ShmBuffer> b = ShmBuffer::Create(connection_.Shm(), part_.w, part_.h);
  if (!b) return nullptr;
  buffers_.push_back(std::move(b));
  return buffers_.back().get();
}

// Brings the rectangle r (surface coordinates) of the buffer up to date: the frame, black
// where the part reaches past it, then the boxes over it.
void SurfacePresenter::CopyInto(ShmBuffer& b, const Picture& picture, const PixelRect& r) const {
  const PixelRect inFrame{r.x + part_.x, r.y + part_.y, r.w, r.h};
  const PixelRect have = Intersect(inFrame, {0, 0, picture.width, picture.height});
  // Blackens the whole rectangle first if the frame does not cover it. For a part 40 wide at x
  // 1900 of a picture 1920 wide, the left 20 columns are then copied and the right 20 stay black.
  if (!(have == inFrame)) {
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
      std::memset(b.Pixels() + static_cast<std::size_t>(y) * b.Width() + r.x, 0,
                  static_cast<std::size_t>(r.w) * 4);
    }
  }
  if (!have.Empty() && picture.pixels != nullptr) {
    CopyRows(b.Pixels() + static_cast<std::size_t>(have.y - part_.y) * b.Width() + (have.x - part_.x),
             b.Width(),
             picture.pixels + static_cast<std::size_t>(have.y) * picture.stride + have.x,
             picture.stride, have.w, have.h);
  }
  if (picture.boxes == nullptr) return;
  for (const PictureBox& box : *picture.boxes) {
    // Boxes are placed in frame coordinates, and a later one in the list covers an earlier one.
    const PixelRect c = Intersect(inFrame, box.box);
    if (c.Empty() || box.pixels == nullptr) continue;
    CopyRows(b.Pixels() + static_cast<std::size_t>(c.y - part_.y) * b.Width() + (c.x - part_.x),
             b.Width(),
             box.pixels + static_cast<std::size_t>(c.y - box.box.y) * box.stride + (c.x - box.box.x),
             box.stride, c.w, c.h);
  }
}

bool SurfacePresenter::Show(const Picture& picture) {
  if (wrapper_ == nullptr || part_.Empty()) return false;
  if (frame_ != nullptr) return false;               // the compositor has not asked for one
  if (!damageAll_ && damage_.empty()) return false;  // nothing to show
  ShmBuffer* b = FreeBuffer();
  if (b == nullptr) return false;
  copies_.clear();
  // The copies follow this buffer's own stale tiles, not damage_: a buffer that sat out two frames
  // needs the changes of both, the compositor only those since the last commit.
  b->stale.Take(copies_, kMaxRects);
  for (const PixelRect& r : copies_) CopyInto(*b, picture, r);

  // The owner of the surface (Qt) may have set a scale of its own since the last commit.
  const uint32_t version = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(wrapper_));
  if (version >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) {
    wl_surface_set_buffer_scale(wrapper_, bufferScale_);
  }
  if (viewport_) viewport_->ShowAt(scale_.logicalWidth, scale_.logicalHeight);
  wl_surface_attach(wrapper_, b->Buffer(), 0, 0);
  const bool byBuffer = version >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
  auto damage = [&](const PixelRect& r) {
    if (byBuffer) {
      wl_surface_damage_buffer(wrapper_, r.x, r.y, r.w, r.h);
    } else if (viewport_) {
      wl_surface_damage(wrapper_, 0, 0, scale_.logicalWidth, scale_.logicalHeight);
    } else {
      // Surface coordinates: the buffer's shrunk by its scale, rounded outwards.
      const int32_t n = bufferScale_;
      // With n = 2, x 3 and width 4 start at 1 and end at (7 + 1) / 2 = 4: width 3, which covers
      // buffer pixels 2 to 7.
      const int32_t x0 = r.x / n, y0 = r.y / n;
      wl_surface_damage(wrapper_, x0, y0, (r.x + r.w + n - 1) / n - x0, (r.y + r.h + n - 1) / n - y0);
    }
  };
  if (damageAll_) {
    damage({0, 0, part_.w, part_.h});
  } else {
    for (const PixelRect& r : damage_) damage(r);
  }
  damage_.clear();
  damageAll_ = false;
  // The callback belongs to the commit that follows, so it is asked for before it.
  frame_ = wl_surface_frame(wrapper_);
  static const wl_callback_listener listener = {&SurfacePresenter::FrameDone};
  wl_callback_add_listener(frame_, &listener, this);
  wl_surface_commit(wrapper_);
  // From here until its release event FreeBuffer passes this buffer over, so pixels the compositor
  // may be reading are not overwritten.
  b->Hold();
  ++commits_;
  return true;
}

}  // namespace vortisma
