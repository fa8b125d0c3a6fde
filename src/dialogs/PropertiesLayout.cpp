/*
 * Holds the whole geometry of the Properties dialog as one constant table, a row per frame, label,
 * field, list, button or page. Small constexpr helpers build the rows, so each kind of control
 * fills only the columns it needs and the table is ready at compile time. A row names its parent,
 * and its position counts from that parent's corner. Callers either walk all rows in table order
 * or look one up by control name; nothing here creates a widget or changes at run time.
 */
#include "dialogs/PropertiesLayout.h"

#include <algorithm>

namespace vortisma {

namespace {

using K = ControlKind;

// The empty name stands for the dialog's client area as a parent. It has no row of its own, so
// code that resolves parents has to handle it before searching the table.
constexpr ControlName kClient{};
// The index is part of the name, so Uni(10) and Uni(11) are different controls with the same text.
// The numbers in use have gaps (0 to 2, then 10 to 15, 20, 21 and so on): they are keys, not
// positions to loop over.
constexpr ControlName Uni(int i) { return {"txtUni", i}; }
// The same index in Uni and Gal means unrelated fields: Uni(10) is on a universe page, Gal(10) on
// a galaxy page.
constexpr ControlName Gal(int i) { return {"txtGalaxy", i}; }
// 0 is the galaxy panel, 1 the universe panel; both rows have the same rectangle.
constexpr ControlName Panel(int i) { return {"fraAni", i}; }
// Indexes run from 0 to 3, matching the four slots of fraGalProp in the dialog; another page would
// need that array enlarged too.
constexpr ControlName GalPage(int i) { return {"fraGalProp", i}; }
// Also 0 to 3, matching the four slots of fraUniProp.
constexpr ControlName UniPage(int i) { return {"fraUniProp", i}; }
// These named frames are parents of other rows. Using one constant for the frame's own row and for
// its children keeps the two spellings from drifting apart.
constexpr ControlName kBack{"fraBack"};
constexpr ControlName kPixelEnh{"fraPixelEnh"};
constexpr ControlName kFocalLen{"fraFocalLen"};
constexpr ControlName kMessage{"fraMessage"};
constexpr ControlName kPreview{"fraPreview"};
constexpr ControlName kGalaxyColor{"fraGalaxyColor"};
constexpr ControlName kUniGalaxies{"fraUniGalaxies"};

// The caption is fixed text here. Spinner position and help number are not passed and keep the
// defaults of ControlPlace.
constexpr ControlPlace Frame(ControlName name, ControlName parent, std::string_view caption, int left,
                             int top, int width, int height) {
  return {K::Frame, name, parent, caption, {}, left, top, width, height};
}
// A frame whose caption is that of a numeric field.
constexpr ControlPlace FrameOf(ControlName name, ControlName parent, ControlName field, int left,
                               int top, int width, int height) {
  // Caption stays empty and the field goes in the column after it. The one use is the colour
  // frame: Gal(3) sits inside it and needs no label row, since the frame already carries its
  // caption.
  return {K::Frame, name, parent, {}, field, left, top, width, height};
}
// The default width fits the main column of a panel: a label at 120 that is 3360 wide ends at
// 3480, where the fields start. Rows with a wider or second field pass a smaller width.
constexpr ControlPlace Label(ControlName parent, std::string_view caption, int left, int top,
                             int width = 3360, int height = 228) {
  // Labels get no name, so FindControlPlace can't return them; they are reached only by walking
  // the table.
  return {K::Label, {}, parent, caption, {}, left, top, width, height};
}
// The label of a numeric field: its caption from the numeric field table.
constexpr ControlPlace LabelOf(ControlName parent, ControlName field, int left, int top,
                               int width = 3360, int height = 228) {
  // One label can serve two fields: the one for Gal(90) is 2580 wide, ends at 2700 where Gal(90)
  // starts, and Gal(91) follows at 3420 without a label.
  return {K::Label, {}, parent, {}, field, left, top, width, height};
}
// Takes the field first and the parent second, the reverse of LabelOf. Both are ControlName, so
// swapped arguments would still compile. A help number can be given only after spinnerLeft, which
// is why rows without a spinner position write -1 before it.
constexpr ControlPlace Field(ControlName field, ControlName parent, int left, int top, int width,
                             int height, int spinnerLeft = -1, int help = 0) {
  // Where spinnerLeft is set, it equals left plus width, putting the spinner against the field's
  // right edge: 3480 + 660 = 4140 for Gal(0). Moving or resizing such a field means changing this
  // value too.
  return {K::Field, field, parent, {}, {}, left, top, width, height, spinnerLeft, help};
}
// Covers the remaining kinds. The caption comes last because lists, pages and pictures have none;
// a button with a caption must therefore state its help number first.
constexpr ControlPlace Control(ControlKind kind, ControlName name, ControlName parent, int left,
                               int top, int width, int height, int help = 0,
                               std::string_view caption = {}) {
  return {kind, name, parent, caption, {}, left, top, width, height, -1, help};
}

// Each row stands below the row of its parent, so a single pass from the top can create every
// control with its parent already made; keep that order when adding rows. Offsets add up through
// the parents: txtPixelSize is at 1860 in a frame at 120 in a frame at 60, so 2040 from the
// client's left edge. The four pages of a panel share one rectangle and are meant to be shown one
// at a time. Placement follows the parent column, not the neighbouring rows: chkVisitSeq is listed
// last but belongs to UniPage(2).
constexpr ControlPlace kLayout[] = {
    // Left column: the display settings, the preview and the buttons.
    Frame(kBack, kClient, "Display Properties", 60, 60, 2892, 2256),
    Frame(kPixelEnh, kBack, "Display Enhancement", 120, 240, 2652, 612),
    LabelOf(kPixelEnh, {"txtPixelSize"}, 120, 276, 1740),
    Field({"txtPixelSize"}, kPixelEnh, 1860, 240, 480, 288, 2340, 270),
    Frame(kFocalLen, kBack, "Viewing Focal Length", 120, 900, 2652, 612),
    LabelOf(kFocalLen, {"txtFocalLen"}, 120, 276, 1740),
    Field({"txtFocalLen"}, kFocalLen, 1860, 240, 672, 288, -1, 280),
    Frame(kMessage, kBack, "On Screen Message", 120, 1560, 2652, 612),
    Field({"txtMessage"}, kMessage, 120, 240, 2412, 288, -1, 290),
    Frame(kPreview, kClient, "Galaxy Preview", 60, 2340, 2892, 2604),
    Control(K::Preview, {"picPreview"}, kPreview, 120, 240, 2652, 2280, 295),
    Control(K::Button, {"cmdAccept"}, kClient, 60, 5016, 1572, 312, 620, "&Accept Settings"),
    Control(K::Button, {"cmdDismiss"}, kClient, 2100, 5016, 852, 312, 630, "Cancel"),

    // Right column: the galaxy panel and the universe panel, one shown at a time.
    Frame(Panel(0), kClient, "Galaxy Properties", 7560, 60, 4440, 5280),
    Frame(Panel(1), kClient, "Universe Properties", 7560, 60, 4440, 5280),

    // The galaxy panel.
    LabelOf(Panel(0), Gal(0), 120, 252),
    Field(Gal(0), Panel(0), 3480, 216, 660, 288, 4140, 6015),
    LabelOf(Panel(0), Gal(1), 120, 588),
    Field(Gal(1), Panel(0), 3480, 552, 660, 288, 4140, 6020),
    LabelOf(Panel(0), Gal(2), 120, 924),
    Field(Gal(2), Panel(0), 3480, 888, 660, 288, 4140, 6025),
    Label(Panel(0), "Axial Plane of Galaxy Star Rotation:", 120, 1260),
    Control(K::List, {"cboGalPlane"}, Panel(0), 3480, 1224, 876, 288, 6040),
    FrameOf(kGalaxyColor, Panel(0), Gal(3), 120, 1560, 4212, 612),
    Control(K::List, {"cboGalColor"}, kGalaxyColor, 120, 240, 3144, 288, 6060),
    Field(Gal(3), kGalaxyColor, 3360, 240, 540, 288, 3900, 6055),
    Label(Panel(0), "Theme:", 120, 2796, 672, 240),
    Control(K::List, {"cboGalaxyTheme"}, Panel(0), 840, 2760, 3492, 288, 6080),
    Label(Panel(0), "Extras:", 120, 3132, 672, 240),
    Control(K::List, {"cboGalaxExtras"}, Panel(0), 840, 3096, 3492, 288, 6090),
    Control(K::Page, GalPage(0), Panel(0), 120, 3300, 4212, 1896),
    Control(K::Page, GalPage(1), Panel(0), 120, 3300, 4212, 1896),
    Control(K::Page, GalPage(2), Panel(0), 120, 3300, 4212, 1896),
    Control(K::Page, GalPage(3), Panel(0), 120, 3300, 4212, 1896),
    // Galaxy Characteristics.
    LabelOf(GalPage(0), Gal(92), 120, 216, 3240),
    Field(Gal(92), GalPage(0), 3420, 180, 672, 288, -1, 6105),
    LabelOf(GalPage(0), Gal(90), 120, 552, 2580),
    Field(Gal(90), GalPage(0), 2700, 516, 672, 288, -1, 6120),
    Field(Gal(91), GalPage(0), 3420, 516, 672, 288, -1, 6130),
    LabelOf(GalPage(0), Gal(93), 120, 888, 2580),
    Field(Gal(93), GalPage(0), 2700, 852, 672, 288, -1, 6140),
    Field(Gal(94), GalPage(0), 3420, 852, 672, 288, -1, 6150),
    LabelOf(GalPage(0), Gal(96), 120, 1224, 1860),
    Field(Gal(96), GalPage(0), 1980, 1188, 672, 288, -1, 6111),
    Field(Gal(95), GalPage(0), 2700, 1188, 456, 288, 3156, 6110),
    Control(K::HueBox, {"picGalHue"}, GalPage(0), 3420, 1188, 672, 288),
    Label(GalPage(0), "Galay Profile:", 120, 1560, 1140),
    Control(K::List, {"cboGalProfile"}, GalPage(0), 1260, 1524, 2112, 288, 6160),
    Control(K::ProfileGraph, {"picGalProfile"}, GalPage(0), 3420, 1524, 672, 288, 6160),
    // New Star Creation.
    LabelOf(GalPage(1), Gal(10), 120, 216, 3240),
    Field(Gal(10), GalPage(1), 3360, 180, 732, 288, -1, 6210),
    LabelOf(GalPage(1), Gal(11), 120, 552, 3240),
    Field(Gal(11), GalPage(1), 3360, 516, 732, 288, -1, 6220),
    LabelOf(GalPage(1), Gal(12), 120, 888, 3240),
    Field(Gal(12), GalPage(1), 3360, 852, 732, 288, -1, 6230),
    // Nova Star Creation.
    LabelOf(GalPage(2), Gal(20), 120, 216, 3240),
    Field(Gal(20), GalPage(2), 3360, 180, 732, 288, -1, 6310),
    LabelOf(GalPage(2), Gal(21), 120, 552, 3240),
    Field(Gal(21), GalPage(2), 3360, 516, 732, 288, -1, 6320),
    LabelOf(GalPage(2), Gal(22), 120, 888, 3240),
    Field(Gal(22), GalPage(2), 3360, 852, 732, 288, -1, 6330),
    // Comet Characteristics.
    LabelOf(GalPage(3), Gal(40), 120, 216, 3240),
    Field(Gal(40), GalPage(3), 3360, 180, 732, 288, -1, 6410),
    LabelOf(GalPage(3), Gal(41), 120, 552, 3240),
    Field(Gal(41), GalPage(3), 3360, 516, 732, 288, -1, 6420),
    LabelOf(GalPage(3), Gal(42), 120, 888, 3240),
    Field(Gal(42), GalPage(3), 3360, 852, 732, 288, -1, 6430),
    LabelOf(GalPage(3), Gal(43), 120, 1224, 2700),
    Field(Gal(43), GalPage(3), 2700, 1200, 612, 288, -1, 6440),
    Field(Gal(44), GalPage(3), 3360, 1188, 732, 288, -1, 6450),
    LabelOf(GalPage(3), Gal(45), 120, 1560, 2700),
    Field(Gal(45), GalPage(3), 2700, 1524, 612, 288, -1, 6460),
    Field(Gal(46), GalPage(3), 3360, 1524, 732, 288, -1, 6470),

    // The universe panel.
    LabelOf(Panel(1), Uni(0), 120, 276),
    Field(Uni(0), Panel(1), 3480, 240, 660, 288, 4140, 9010),
    LabelOf(Panel(1), Uni(1), 120, 612),
    Field(Uni(1), Panel(1), 3480, 576, 660, 288, 4140, 9012),
    LabelOf(Panel(1), Uni(2), 120, 948),
    Field(Uni(2), Panel(1), 3480, 912, 660, 288, 4140, 9014),
    Frame(kUniGalaxies, Panel(1), "Galaxy Types", 120, 1224, 4212, 1476),
    // Down to the caption below it, which a taller list would cover.
    Control(K::TypeList, {"lstUniGalaxy"}, kUniGalaxies, 120, 240, 3132, 660, 9020),
    Control(K::Button, {"cmdGalProps"}, kUniGalaxies, 3360, 240, 732, 288, 9026, "Props"),
    Control(K::Button, {"cmdGalPreview"}, kUniGalaxies, 3360, 576, 732, 480, 9027),
    Label(kUniGalaxies, "Name and Relative Percent in Universe:", 120, 900, 3132, 204),
    Field({"txtUniGalName"}, kUniGalaxies, 120, 1104, 2412, 288, -1, 9022),
    Field({"txtUniGalPct"}, kUniGalaxies, 2580, 1104, 480, 288, 3060, 9024),
    Control(K::Button, {"cmdGalCommit"}, kUniGalaxies, 3360, 1104, 732, 288, 9028, "Commit"),
    Label(Panel(1), "Theme:", 120, 2796, 672, 240),
    Control(K::List, {"cboUniTheme"}, Panel(1), 840, 2760, 3492, 288, 9030),
    Label(Panel(1), "Extras:", 120, 3132, 672, 192),
    Control(K::List, {"cboUniExtras"}, Panel(1), 840, 3096, 3492, 288, 9040),
    Control(K::Page, UniPage(0), Panel(1), 120, 3300, 4212, 1896),
    Control(K::Page, UniPage(1), Panel(1), 120, 3300, 4212, 1896),
    Control(K::Page, UniPage(2), Panel(1), 120, 3300, 4212, 1896),
    Control(K::Page, UniPage(3), Panel(1), 120, 3300, 4212, 1896),
    // Universe Creation.
    LabelOf(UniPage(0), Uni(15), 120, 216, 3240),
    Field(Uni(15), UniPage(0), 3420, 180, 672, 288, -1, 9110),
    LabelOf(UniPage(0), Uni(12), 120, 552, 3240),
    Field(Uni(12), UniPage(0), 3420, 516, 672, 288, -1, 9120),
    LabelOf(UniPage(0), Uni(10), 120, 888, 2580),
    Field(Uni(10), UniPage(0), 2700, 852, 672, 288, -1, 9130),
    Field(Uni(11), UniPage(0), 3420, 852, 672, 288, -1, 9140),
    LabelOf(UniPage(0), Uni(13), 120, 1224, 2580),
    Field(Uni(13), UniPage(0), 2700, 1188, 672, 288, -1, 9150),
    Field(Uni(14), UniPage(0), 3420, 1188, 672, 288, -1, 9160),
    Label(UniPage(0), "Universe Profile:", 120, 1560, 1380),
    Control(K::List, {"cboUniProfile"}, UniPage(0), 1500, 1524, 1872, 288, 9170),
    Control(K::ProfileGraph, {"picUniProfile"}, UniPage(0), 3420, 1524, 672, 288, 9170),
    // New Star Creation.
    LabelOf(UniPage(1), Uni(20), 120, 216, 3240),
    Field(Uni(20), UniPage(1), 3360, 180, 732, 288, -1, 9210),
    LabelOf(UniPage(1), Uni(21), 120, 552, 3240),
    Field(Uni(21), UniPage(1), 3360, 516, 732, 288, -1, 9220),
    // Galaxy Tour Characteristics.
    LabelOf(UniPage(2), Uni(30), 120, 216, 3240),
    Field(Uni(30), UniPage(2), 3360, 180, 732, 288, -1, 9310),
    LabelOf(UniPage(2), Uni(31), 120, 552, 3240),
    Field(Uni(31), UniPage(2), 3360, 516, 732, 288, -1, 9320),
    LabelOf(UniPage(2), Uni(32), 120, 888, 3240),
    Field(Uni(32), UniPage(2), 3360, 852, 732, 288, -1, 9330),
    // Ambient Star Characteristics.
    LabelOf(UniPage(3), Uni(40), 120, 216, 3240),
    Field(Uni(40), UniPage(3), 3360, 180, 732, 288, -1, 9410),
    LabelOf(UniPage(3), Uni(41), 120, 552, 3240),
    Field(Uni(41), UniPage(3), 3360, 516, 732, 288, -1, 9420),
    LabelOf(UniPage(3), Uni(42), 120, 888, 3240),
    Field(Uni(42), UniPage(3), 3360, 852, 732, 288, -1, 9430),
    Control(K::CheckBox, {"chkVisitSeq"}, UniPage(2), 120, 1200, 3396, 240, 9340,
            "Visit Galaxy Types Sequentially:"),
};

}  // namespace

// The span views the constant array itself, so it stays valid for the whole run and no rows are
// copied.
std::span<const ControlPlace> PropertiesLayout() { return kLayout; }

// Searches from the top and gives the first row whose name and index both match, or nullopt when
// there is none. Asking for the empty client name also gives nullopt.
std::optional<ControlPlace> FindControlPlace(ControlName control) {
  // The test for an empty name keeps the nameless label rows out: without it, an empty ControlName
  // would match the first label in the table.
  const auto* row = std::find_if(std::begin(kLayout), std::end(kLayout),
                                 [&](const ControlPlace& p) { return !p.control.name.empty() && p.control == control; });
  if (row == std::end(kLayout)) return std::nullopt;
  // Returns a copy of the row, so changing the result leaves the table as it is.
  return *row;
}

}  // namespace vortisma
