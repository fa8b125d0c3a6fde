// Where the Properties dialog's controls are: one row per control, in the order the dialog
// creates them (which is also their tab order), with its kind, its parent, its caption, its
// place in twips, its spinner's place and its help topic. The dialog walks these rows.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vortisma {

enum class ControlKind : uint8_t {
  Frame,         // a group box with a caption
  Page,          // a caption-less group box, one of a panel's stacked pages
  Label,         // a caption
  Field,         // a text field: numeric when the numeric field table has it, plain otherwise
  List,          // a drop-down list
  Button,
  CheckBox,
  Preview,       // the live galaxy preview
  HueBox,        // the swatch of a galaxy type's first hue
  ProfileGraph,  // the graph of a profile list's entry
  TypeList,      // the list of galaxy types
};

// A control by its design name and index ("txtGalaxy", 92), -1 for a single control. The
// empty name is the dialog's client area.
struct ControlName {
  std::string_view name;
  int index = -1;
  constexpr bool operator==(const ControlName&) const = default;
};

struct ControlPlace {
  ControlKind kind;
  ControlName control;  // empty for the labels, which nothing looks up
  ControlName parent;
  std::string_view caption;
  ControlName captionOf;  // a numeric field whose caption it shows instead, when named
  int left, top, width, height;  // twips
  int spinnerLeft = -1;          // where the field's spinner goes; -1 for none
  int help = 0;                  // its help topic; 0 for none
};

// Every control of the dialog but the menus and the line under them.
std::span<const ControlPlace> PropertiesLayout();

// The row of a control; nothing when the layout has none of that name.
std::optional<ControlPlace> FindControlPlace(ControlName control);

// The dialog's client area is this wide; the panel shown on the right starts here (both
// panels are laid out off to the right, and the panel shown is moved here).
inline constexpr int kPropertiesClientWidth = 7632;
inline constexpr int kPropertiesPanelLeft = 3060;

}  // namespace vortisma
