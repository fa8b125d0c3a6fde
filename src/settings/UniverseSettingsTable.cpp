#include "settings/UniverseSettingsTable.h"

#include <array>

namespace vortisma {
namespace {

using U = UniverseSettings;
constexpr ReadKind kInt = ReadKind::Integer;
constexpr ReadKind kSingle = ReadKind::Single;

// Value name, read kind, member, default. STrail is read as a single and rounded into its
// 16-bit field; NewPctStEx is read as a 16-bit integer and held as a single.
const std::array<SettingField<U>, 19> kFields{{
    {"Universe_Stars", kInt, &U::Stars, 2400},
    {"Universe_Galaxy", kInt, &U::Galaxy, 32},
    {"Universe_STrail", kSingle, &U::STrail, 2},
    {"Universe_Expand", kSingle, &U::Expand, 3200},
    {"Universe_ESteps", kInt, &U::ESteps, 300},
    {"Universe_Persist", kSingle, &U::Persist, 0.99f},
    {"Universe_Symetry", kSingle, &U::Symetry, 0},
    {"Universe_Damping", kSingle, &U::Damping, 0.04f},
    {"Universe_HWRatio", kSingle, &U::HWRatio, 0.75f},
    {"Universe_NewFreq", kInt, &U::NewFreq, 300},
    {"Universe_NewPctStEx", kInt, &U::NewPctStEx, 40},
    {"Universe_GSteps", kInt, &U::GSteps, 400},
    {"Universe_GPCtrl", kInt, &U::GPCtrl, 1},
    {"Universe_GCCtrl", kInt, &U::GCCtrl, 3},
    {"Universe_GVisit", kInt, &U::GVisit, 1},
    {"Universe_AmStar", kInt, &U::AmStar, 200},
    {"Universe_AmPers", kSingle, &U::AmPers, 0.994f},
    {"Universe_AmCAge", kSingle, &U::AmCAge, 0.3f},
    {"Universe_Profile", kInt, &U::Profile, 2},
}};

}  // namespace

std::span<const SettingField<UniverseSettings>> UniverseSettingsFields() { return kFields; }

UniverseSettings ReadUniverseSettings(SettingsStore& store) {
  UniverseSettings settings;
  for (const auto& field : kFields) ReadField(store, kUniverseSection, field, settings);
  return settings;
}

}  // namespace vortisma
