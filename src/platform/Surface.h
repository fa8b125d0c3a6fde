// A drawing surface the engine writes single pixels into. Colours are red + 256 x green +
// 65536 x blue; 0 is black. Points outside the surface are ignored.
#pragma once
#include <cstdint>

namespace vortisma {

class Surface {
 public:
  virtual ~Surface() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetPixel(int32_t x, int32_t y, uint32_t colour) = 0;
  virtual void Clear() = 0;
};

}  // namespace vortisma
