#include "platform/wayland/ShmBuffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>

namespace vortisma {

namespace {

// Anonymous memory that can be handed to the compositor; nothing of it stays in the file
// system.
int AnonymousFile(std::size_t bytes) {
  const int fd = memfd_create("vortisma-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  int r;
  do {
    r = ftruncate(fd, static_cast<off_t>(bytes));
  } while (r < 0 && errno == EINTR);
  if (r < 0) {
    close(fd);
    return -1;
  }
  // The compositor may rely on the size staying as it is.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  return fd;
}

}  // namespace

void ShmBuffer::Released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->held_ = false; }

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, int32_t width, int32_t height) {
  if (shm == nullptr || width <= 0 || height <= 0) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (bytes > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  const int fd = AnonymousFile(bytes);
  if (fd < 0) return nullptr;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  std::unique_ptr<ShmBuffer> b(new ShmBuffer());
  b->pixels_ = static_cast<uint32_t*>(memory);
  b->bytes_ = bytes;
  b->width_ = width;
  b->height_ = height;
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
  b->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  close(fd);
  static const wl_buffer_listener listener = {&ShmBuffer::Released};
  wl_buffer_add_listener(b->buffer_, &listener, b.get());
  // New memory is zero: black, but older than any frame.
  b->stale.Resize(width, height);
  return b;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (pixels_ != nullptr) munmap(pixels_, bytes_);
}

}  // namespace vortisma
