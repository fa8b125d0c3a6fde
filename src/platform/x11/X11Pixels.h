// Pixel values of a true-colour X11 visual: an 8-bit channel scaled to the bits of its mask
// and shifted into place.
#pragma once

namespace vortisma {

inline unsigned long ChannelToMask(unsigned long v, unsigned long mask) {
  if (mask == 0) return 0ul;
  int shift = 0, bits = 0;
  while (((mask >> shift) & 1ul) == 0) ++shift;
  while (((mask >> (shift + bits)) & 1ul) != 0) ++bits;
  const unsigned long scaled = bits >= 8 ? v << (bits - 8) : v >> (8 - bits);
  return (scaled << shift) & mask;
}

// The pixel of red, green and blue (0..255 each) for a visual with these channel masks.
inline unsigned long PixelOfMasks(unsigned long r, unsigned long g, unsigned long b,
                                  unsigned long redMask, unsigned long greenMask,
                                  unsigned long blueMask) {
  return ChannelToMask(r, redMask) | ChannelToMask(g, greenMask) | ChannelToMask(b, blueMask);
}

}  // namespace vortisma
