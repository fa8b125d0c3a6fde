/*
 * Checks the conversion of galaxy settings from typed units to engine units and back.
 * ToEngineUnits and FromEngineUnits both rewrite the whole array in place, so the tests keep the
 * source values or a copy to compare with. Typed values must survive the round trip bit for bit,
 * while values with more digits only have to lead to the same engine value again.
 */
#include "engine/EngineUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/EngineWorld.h"

namespace vortisma {
namespace {

TEST(EngineUnits, ConvertsTheDefaultType) {
  GalaxyTypes types;
  for (auto& t : types) t = testing::DefaultGalaxyType();
  ToEngineUnits(types);
  // All entries start equal, so looking at one past the first shows that the conversion runs
  // beyond entry 0.
  const GalaxyType& t = types[5];
  EXPECT_FLOAT_EQ(t.Radius, 2.5f);
  EXPECT_FLOAT_EQ(t.Distance, 2.25f);
  EXPECT_FLOAT_EQ(t.Rotation, 0.0004f);
  EXPECT_FLOAT_EQ(t.ColorMult, 200.0f);
  // Degrees become radians: a typed 20 ends up as about -0.349.
  EXPECT_FLOAT_EQ(t.AngleTilt, -20.0f * 6.2831855f / 360.0f);  // sign reversed
  EXPECT_FLOAT_EQ(t.AngleTInc, 0.1f * 6.2831855f / 360.0f);
  EXPECT_FLOAT_EQ(t.NewExtMult, 0.25f);
  EXPECT_FLOAT_EQ(t.NovaFreq, 0.015f);
  EXPECT_FLOAT_EQ(t.NovaExtMult, 0.075f);
  EXPECT_FLOAT_EQ(t.CometFreq, 0.03f);
  EXPECT_FLOAT_EQ(t.CometOrbit, 0.001f);
  EXPECT_FLOAT_EQ(t.CometSpeed, 0.0015f);
  EXPECT_FLOAT_EQ(t.CometSWind, 0.003f);
  // the rest as they are
  EXPECT_EQ(t.RadiusExp, 1.5f);
  EXPECT_EQ(t.CometSPersist, 0.94f);
  EXPECT_EQ(t.HueStart, 240);
  EXPECT_EQ(t.NewFreq, 300);
}

// Every value a user can type comes back exactly: whole numbers over the integer ranges,
// and hundredths over the angle ranges.
TEST(EngineUnits, TheRoundTripRestoresEveryTypedValueExactly) {
  using Field = float GalaxyType::*;
  // Member pointers let one loop put the same value in each listed field. RadiusExp is not scaled,
  // so it must pass through both calls unchanged.
  const std::vector<std::pair<std::string, Field>> fields = {
      {"Radius", &GalaxyType::Radius},         {"Distance", &GalaxyType::Distance},
      {"Rotation", &GalaxyType::Rotation},     {"ColorMult", &GalaxyType::ColorMult},
      {"AngleTilt", &GalaxyType::AngleTilt},   {"AngleTInc", &GalaxyType::AngleTInc},
      {"NewExtMult", &GalaxyType::NewExtMult}, {"NovaFreq", &GalaxyType::NovaFreq},
      {"NovaExtMult", &GalaxyType::NovaExtMult}, {"CometFreq", &GalaxyType::CometFreq},
      {"CometOrbit", &GalaxyType::CometOrbit}, {"CometSpeed", &GalaxyType::CometSpeed},
      {"CometSWind", &GalaxyType::CometSWind}, {"RadiusExp", &GalaxyType::RadiusExp},
  };
  std::vector<float> values;
  for (int i = 0; i <= 9999; ++i) values.push_back(static_cast<float>(i));
  // Dividing in double and narrowing once gives the float for the typed decimal, such as 33.33 for
  // 3333; dividing floats could add an error of its own.
  for (int i = 0; i <= 36000; ++i) values.push_back(static_cast<float>(i / 100.0));
  std::vector<int> wrong(fields.size(), 0);
  // Each pass tests one value per array entry. The last batch may be shorter, and its unused
  // entries stay zero and are not compared.
  for (size_t start = 0; start < values.size(); start += kGalaxyTypeCount) {
    const size_t n = std::min<size_t>(kGalaxyTypeCount, values.size() - start);
    GalaxyTypes types{};
    for (size_t k = 0; k < n; ++k) {
      for (const auto& f : fields) types[k].*f.second = values[start + k];
    }
    ToEngineUnits(types);
    FromEngineUnits(types);
    for (size_t k = 0; k < n; ++k) {
      for (size_t f = 0; f < fields.size(); ++f) {
        const float back = types[k].*fields[f].second;
        // The count rises on every mismatch, but only the first three per field are printed, so a
        // broken conversion doesn't flood the log with thousands of lines.
        if (back != values[start + k] && ++wrong[f] <= 3) {
          ADD_FAILURE() << fields[f].first << " " << values[start + k] << " came back as " << back;
        }
      }
    }
  }
  for (size_t f = 0; f < fields.size(); ++f) EXPECT_EQ(wrong[f], 0) << fields[f].first;
}

// These inputs are finer than hundredths, so the typed value itself may change. Only the engine
// value is required to be stable.
TEST(EngineUnits, AnyValueComesBackAsOneWithTheSameEngineValue) {
  GalaxyTypes types{};
  types[0].Radius = 123.456789f;
  types[1].AngleTilt = 33.3333333f;
  types[2].CometSWind = 0.0001234f;
  GalaxyTypes engine = types;
  ToEngineUnits(engine);
  // Works on a copy because engine is the reference for the comparisons below.
  GalaxyTypes back = engine;
  FromEngineUnits(back);
  ToEngineUnits(back);
  EXPECT_EQ(back[0].Radius, engine[0].Radius);
  EXPECT_EQ(back[1].AngleTilt, engine[1].AngleTilt);
  EXPECT_EQ(back[2].CometSWind, engine[2].CometSWind);
}

}  // namespace
}  // namespace vortisma
