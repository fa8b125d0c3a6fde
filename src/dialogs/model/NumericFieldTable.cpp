/*
 * Holds one constant row per numeric field and answers lookups on these rows. Plain and Spun build
 * them; a caller finds a row by control name and index, then gets its clamp range from
 * LeavingBounds and its stored setting from the lookup that fits the row's record. A row's setting
 * name is therefore the link between a control on screen and the settings tables. The rows do not
 * change while the program runs, so the pointers and the span handed out stay valid and nobody has
 * to free them.
 */
#include "dialogs/model/NumericFieldTable.h"

#include <array>

#include "settings/DisplaySettingsTable.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/UniverseSettingsTable.h"

namespace vortisma {
namespace {

using enum KeyFilter;
// Short names for the record column of the rows. The record decides which settings table the
// setting name is searched in, so a row with the wrong record finds no setting.
constexpr auto kDisplay = FieldRecord::Display;
constexpr auto kGalaxy = FieldRecord::GalaxyType;
constexpr auto kUniverse = FieldRecord::Universe;

// A field without arrows and spinner.
constexpr NumericFieldEntry Plain(std::string_view control, int16_t index,
                                 std::string_view caption, int16_t maxChars, KeyFilter filter,
                                 int16_t leaveKind, std::optional<NumericBounds> bounds,
                                 FieldRecord record, std::string_view setting) {
  // Designated initializers have to follow the order in which NumericFieldEntry declares its
  // members, so a member moved there must move here and in Spun. The step of 0 marks a field
  // without arrow keys and spinner. The filter and the leave kind are chosen separately: the tilt
  // angle accepts a decimal point but is clamped as an integer, so a typed 12.5 is rounded to 12
  // when the field is left.
  return {.control = control, .index = index, .caption = caption, .maxChars = maxChars,
          .filter = filter, .step = 0, .spinner = {}, .spinnerIndex = -1, .spinLow = 0,
          .spinHigh = 0, .leaveKind = leaveKind, .leaveBounds = bounds, .record = record,
          .setting = setting};
}

// A digits field with Up/Down arrows and a spinner of the same step and bounds.
constexpr NumericFieldEntry Spun(std::string_view control, int16_t index, std::string_view caption,
                                int16_t maxChars, int16_t step, std::string_view spinner,
                                int16_t spinnerIndex, int16_t low, int16_t high,
                                int16_t leaveKind, std::optional<NumericBounds> bounds,
                                FieldRecord record, std::string_view setting) {
  // The filter is fixed to Digits, since the arrows and the spinner work in whole 16-bit steps.
  // The spinner's bounds and the range used on leaving are separate arguments, and nothing here
  // compares them: a row such as the pixel size gives 1 to 9 in both places, and both need
  // changing together. The percentage field has spinner bounds of 0 to 100 but no clamp on
  // leaving.
  return {.control = control, .index = index, .caption = caption, .maxChars = maxChars,
          .filter = Digits, .step = step, .spinner = spinner, .spinnerIndex = spinnerIndex,
          .spinLow = low, .spinHigh = high, .leaveKind = leaveKind, .leaveBounds = bounds,
          .record = record, .setting = setting};
}

// These are clamp kinds for the moment a field is left. The constants of the same names in
// PropertiesModel.cpp are something else: they tell how a stored value is read.
constexpr int16_t kInt = NumericInteger;
constexpr int16_t kSingle = NumericSingle;
// Marks a row whose range comes from its setting's table. LeavingBounds follows this mark for
// galaxy-type rows; a clamped display or universe row has to carry a Range, or its range would be
// 0 to 0.
constexpr std::optional<NumericBounds> kOwnRange = std::nullopt;
// The bounds are single precision for every kind. For an integer field ValidatedNumericText rounds
// them to 16 bits first, and if one does not fit, the field is not clamped at all, so such a range
// must stay within -32768 to 32767.
constexpr std::optional<NumericBounds> Range(float low, float high) {
  return NumericBounds{low, high};
}

// The galaxy-type fields take the clamp range of the galaxy-type table, except the star
// persistence, which the dialog lets go up to 0.9999 like the comet persistence beside it.
const std::array kFields{
    // Display settings.
    Spun("txtPixelSize", -1, "Pixel Block Size (1 - 9):", 1, 1, "spnPixSize", -1, 1, 9, kInt,
         Range(1, 9), kDisplay, "PixelSize"),
    Plain("txtFocalLen", -1, "Distance (0.01 - 9999):", 6, Decimal, kSingle, Range(0.01f, 9999),
          kDisplay, "FocalLength"),

    // Galaxy panel, always visible.
    Spun("txtGalaxy", 0, "Radius (1 - 9999):", 4, 10, "spnGalaxy", 0, 1, 9999, kInt, kOwnRange,
         kGalaxy, "Galaxy_Radius"),
    Spun("txtGalaxy", 1, "Rotation Speed (0 - 9999):", 4, 10, "spnGalaxy", 1, 0, 9999, kInt,
         kOwnRange, kGalaxy, "Galaxy_Rotation"),
    Spun("txtGalaxy", 2, "Distance from Eye (0 - 9999):", 4, 10, "spnGalaxy", 2, 0, 9999, kInt,
         kOwnRange, kGalaxy, "Galaxy_Distance"),
    Spun("txtGalaxy", 3, "Star Hue Computation Type / Multiplier (1 - 9999)", 4, 10, "spnGalaxy",
         3, 1, 9999, kInt, kOwnRange, kGalaxy, "Galaxy_ColorMult"),

    // Galaxy Characteristics.
    Plain("txtGalaxy", 92, "Galaxy Height / Width Ratio (0 - 99.9):", 6, Decimal, kSingle,
          kOwnRange, kGalaxy, "Galaxy_GHW_Ratio"),
    Plain("txtGalaxy", 90, "Radius, Height Exp. (0.0 - 99.9):", 6, Decimal, kSingle, kOwnRange,
          kGalaxy, "Galaxy_RadiusExp"),
    Plain("txtGalaxy", 91, "", 6, Decimal, kSingle, kOwnRange, kGalaxy, "Galaxy_HeightExp"),
    Plain("txtGalaxy", 93, "Tilt Angle / Inc. Degrees (0.0 - 360):", 4, Decimal, kInt, kOwnRange,
          kGalaxy, "Galaxy_AngleTilt"),
    Plain("txtGalaxy", 94, "", 8, Decimal, kSingle, kOwnRange, kGalaxy, "Galaxy_AngleTInc"),
    Plain("txtGalaxy", 96, "Hue Inc. / Initial (0 - 359):", 8, Decimal, kSingle, kOwnRange,
          kGalaxy, "Galaxy_HWheelInc"),
    Spun("txtGalaxy", 95, "", 3, 1, "spnGalHue", -1, 0, 359, kInt, kOwnRange, kGalaxy,
         "Galaxy_HueStart"),

    // New Star Creation.
    Plain("txtGalaxy", 10, "New Stars Frequency (0 - 9999):", 4, Digits, kInt, kOwnRange, kGalaxy,
          "Galaxy_NewFreq"),
    Plain("txtGalaxy", 11, "New Star Cycle Down Frames (1 - 999):", 3, Digits, kInt, kOwnRange,
          kGalaxy, "Galaxy_NewFrames"),
    Plain("txtGalaxy", 12, "Star Max. Extension Magnitude (1 - 9999):", 4, Digits, kInt,
          kOwnRange, kGalaxy, "Galaxy_NewExtMult"),

    // Nova Star Creation.
    Plain("txtGalaxy", 20, "Nova Stars Frequency (0 - 9999):", 4, Digits, kInt, kOwnRange,
          kGalaxy, "Galaxy_NovaFreq"),
    Plain("txtGalaxy", 21, "Nova Star Cycle Down Frames (1 - 999):", 3, Digits, kInt, kOwnRange,
          kGalaxy, "Galaxy_NovaFrames"),
    Plain("txtGalaxy", 22, "Nova Max. Extension Magnitude (1 - 9999):", 4, Digits, kInt,
          kOwnRange, kGalaxy, "Galaxy_NovaExtMult"),

    // Comet Characteristics.
    Plain("txtGalaxy", 40, "Comet Frequency (0 - 9999):", 4, Digits, kInt, kOwnRange, kGalaxy,
          "Galaxy_CometFreq"),
    Plain("txtGalaxy", 41, "Stars per Comet (1 - 999):", 3, Digits, kInt, kOwnRange, kGalaxy,
          "Galaxy_CometStars"),
    Plain("txtGalaxy", 42, "Comet Orbital Speed (0 - 9999):", 4, Digits, kInt, kOwnRange, kGalaxy,
          "Galaxy_CometOrbit"),
    Plain("txtGalaxy", 43, "Exp. Rate, Solar Wind (1 - 9999):", 4, Digits, kInt, kOwnRange,
          kGalaxy, "Galaxy_CometSpeed"),
    Plain("txtGalaxy", 44, "", 4, Digits, kInt, kOwnRange, kGalaxy, "Galaxy_CometSWind"),
    Plain("txtGalaxy", 45, "Persist. Star, Comet (0.25 - 0.9999):", 6, Decimal, kSingle,
          Range(0.25f, 0.9999f), kGalaxy, "Galaxy_CometSPersist"),
    Plain("txtGalaxy", 46, "", 7, Decimal, kSingle, kOwnRange, kGalaxy, "Galaxy_CometCPersist"),

    // Universe panel, always visible.
    Spun("txtUni", 0, "Stars (10 - 9999):", 4, 10, "spnUni", 0, 10, 9999, kInt, Range(10, 9999),
         kUniverse, "Universe_Stars"),
    Spun("txtUni", 1, "Galaxies (1- 999):", 3, 1, "spnUni", 1, 1, 999, kInt, Range(1, 999),
         kUniverse, "Universe_Galaxy"),
    Spun("txtUni", 2, "Star Trail Length (1 - 999):", 3, 1, "spnUni", 2, 1, 999, kInt,
         Range(1, 999), kUniverse, "Universe_STrail"),

    // Universe Creation.
    Plain("txtUni", 15, "Universe Height / Width Ratio (0 - 99.9):", 8, Decimal, kSingle,
          Range(0, 99.9f), kUniverse, "Universe_HWRatio"),
    Plain("txtUni", 12, "Star Persistence (0.25 - 1.0):", 8, Decimal, kSingle, Range(0.25f, 1),
          kUniverse, "Universe_Persist"),
    Plain("txtUni", 10, "Expand Speed, Steps (10 - 9999):", 4, Digits, kInt, Range(0, 9999),
          kUniverse, "Universe_Expand"),
    Plain("txtUni", 11, "", 4, Digits, kInt, Range(10, 9999), kUniverse, "Universe_ESteps"),
    Plain("txtUni", 13, "Symmetry, Damping (0.0 - 1.0):", 8, Decimal, kSingle, Range(0, 1),
          kUniverse, "Universe_Symetry"),
    Plain("txtUni", 14, "", 8, Decimal, kSingle, Range(0, 1), kUniverse, "Universe_Damping"),

    // New Star Creation.
    Plain("txtUni", 20, "New Stars Frequency (0 - 9999):", 4, Digits, kInt, Range(0, 9999),
          kUniverse, "Universe_NewFreq"),
    Plain("txtUni", 21, "Exclusive to Current Galaxy % (0 - 100):", 3, Digits, kInt,
          Range(0, 100), kUniverse, "Universe_NewPctStEx"),

    // Galaxy Tour Characteristics.
    Plain("txtUni", 30, "Steps per Control Point (1 - 9999):", 4, Digits, kInt, Range(1, 9999),
          kUniverse, "Universe_GSteps"),
    Plain("txtUni", 31, "Control Points per Galaxy Visit (1 - 999):", 3, Digits, kInt,
          Range(1, 999), kUniverse, "Universe_GPCtrl"),
    Plain("txtUni", 32, "Control Points thru Galaxy Core (0 - 999):", 3, Digits, kInt,
          Range(0, 999), kUniverse, "Universe_GCCtrl"),

    // Ambient Star Characteristics.
    Plain("txtUni", 40, "Ambient Stars (0 - 999):", 3, Digits, kInt, Range(0, 999), kUniverse,
          "Universe_AmStar"),
    Plain("txtUni", 41, "Ambient Star Persistence (0.25 - 1.0):", 8, Decimal, kSingle,
          Range(0.25f, 1), kUniverse, "Universe_AmPers"),
    Plain("txtUni", 42, "Ambient Star Age Increment (0.0 - 10.0):", 8, Decimal, kSingle,
          Range(0, 10), kUniverse, "Universe_AmCAge"),

    // The selected galaxy type's percentage: not clamped when left ("Commit" clamps it to the
    // setting's range).
    Spun("txtUniGalPct", -1, "Name and Relative Percent in Universe:", 3, 1, "spnUniGalPct", -1,
         0, 100, NumericUnclamped, kOwnRange, kGalaxy, "_UniGalPct"),

    // Advanced settings dialog.
    Spun("txtAdv", 0, "Delay in Milliseconds (0 - 999):", 3, 10, "spnAdv", 0, 0, 999, kInt,
         Range(0, 999), kDisplay, "Adv_TimeDelay"),
};

}  // namespace

std::span<const NumericFieldEntry> NumericFields() { return kFields; }

// Both parts of the key must match. The elements of a control array are found by their number
// alone: "txtGalaxy" with the default index of -1 gives null, while "txtPixelSize" needs that -1.
// The loading code in PropertiesModel.cpp uses the result without a null check, so a row renamed
// or renumbered here must be changed there as well.
const NumericFieldEntry* FindNumericField(std::string_view control, int index) {
  for (const auto& entry : kFields) {
    // The first match wins, so a second row with the same control and index would never be found.
    if (entry.control == control && entry.index == index) return &entry;
  }
  return nullptr;
}

NumericBounds LeavingBounds(const NumericFieldEntry& entry) {
  // A row's own range goes before the one in the settings table. That is how the star persistence
  // gets 0.25 to 0.9999 whatever the galaxy-type table says.
  if (entry.leaveBounds) return *entry.leaveBounds;
  if (entry.record == FieldRecord::GalaxyType) {
    // The lo and hi of a setting count as a range when the setting is marked as clamped; otherwise
    // the search ends in the empty range below.
    if (const auto* field = GalaxyTypeSettingOf(entry); field != nullptr && field->clamped) {
      return {field->lo, field->hi};
    }
  }
  // The empty range is 0 to 0, which would turn every value of a clamped field into 0. A field
  // marked NumericUnclamped does not feel it, because LoadedFieldText returns the text of such a
  // field before it asks for the bounds.
  return {};
}

// Null has two causes: the field belongs to another record, or the name is not in the table.
// ReadFieldText shows "0" in both cases.
const SettingField<DisplaySettings>* DisplaySettingOf(const NumericFieldEntry& entry) {
  if (entry.record != FieldRecord::Display) return nullptr;
  return FindSettingField(DisplaySettingsFields(), entry.setting);
}

// The record is compared first, so a name that also exists in another record's table cannot be
// taken from the wrong one. LeavingBounds relies on this lookup for the rows marked kOwnRange.
const SettingField<GalaxyType>* GalaxyTypeSettingOf(const NumericFieldEntry& entry) {
  if (entry.record != FieldRecord::GalaxyType) return nullptr;
  return FindSettingField(GalaxyTypeFields(), entry.setting);
}

// The third lookup of the same pattern. LoadedFieldText picks among the three by the row's record,
// and treats a null as a single-precision setting with the default text "0".
const SettingField<UniverseSettings>* UniverseSettingOf(const NumericFieldEntry& entry) {
  if (entry.record != FieldRecord::Universe) return nullptr;
  return FindSettingField(UniverseSettingsFields(), entry.setting);
}

}  // namespace vortisma
