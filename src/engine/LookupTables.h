// The four lookup tables: half-turn cosine and sine tables, the hue wheel and the colour ramp
// of ageing things. Built once at start-up, read-only afterwards; the only globals we keep.
#pragma once
#include <array>
#include <cstdint>

namespace vortisma {

inline constexpr int kTrigSteps = 1000;  // entries 0..1000 span 0..pi

extern std::array<float, kTrigSteps + 1> CosTable;
extern std::array<float, kTrigSteps + 1> SinTable;
extern std::array<uint32_t, 360> HueTable;   // index = hue in degrees
extern std::array<uint32_t, 100> ColorRamp;  // index 0 = newest (white)

void BuildTrigTables();
void BuildHueTable();
// Reads HueTable, so it runs after BuildHueTable.
void BuildColorRamp();

// HueTable(index) for 0..359; an index outside the wheel wraps onto it (a field being typed
// can hold up to three digits).
uint32_t HueColor(int16_t index);

inline constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r + 256u * g + 65536u * b; }
inline constexpr uint32_t RedOf(uint32_t c) { return c & 0xFFu; }
inline constexpr uint32_t GreenOf(uint32_t c) { return (c >> 8) & 0xFFu; }
inline constexpr uint32_t BlueOf(uint32_t c) { return (c >> 16) & 0xFFu; }

}  // namespace vortisma
