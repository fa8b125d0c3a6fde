/*
 * Holds the help texts as one table and turns them into HTML for the help window. The lookup by
 * context number feeds the page builder, which gives either one topic or, when the lookup finds
 * nothing, a contents page with a link for each table row. Links are written as topic: followed by
 * the number; the help viewer reads that number back and asks for the page again, so both must
 * agree on the form. The table is constant and lives as long as the program, so the pointers and
 * the span handed out stay valid.
 */
#include "dialogs/HelpContents.h"

#include <array>

namespace vortisma {

namespace {

// Each id must equal the context number a control carries and be positive: F1 asks for nothing at
// 0 or below, and 0 stands for the contents. Titles may repeat, as Galaxy Preview does at 295 and
// 9027, so the id and not the title identifies a topic. The order here is the order of the
// contents page and of the search results. Ranges are plain words that no code here reads, so a
// limit changed elsewhere must be changed here by hand. The texts are escaped later, so write them
// as plain text without markup.
const std::array kTopics = std::to_array<HelpTopicText>({
    {270, "Pixel Block Size", "How many screen pixels each star covers, from 1 (single pixels) to 9 (a 3 x 3 block)."},
    {280, "Viewing Focal Length", "The zoom of the view, from 0.01 to 9999. 1 shows a point at the same distance sideways as ahead at the edge of the screen; larger values magnify."},
    {290, "On Screen Message", "A line of text shown across the top of the animation, refreshed every three seconds. Leave it empty for none."},
    {295, "Galaxy Preview", "Shows the galaxy type selected in the list as it will look, with the display and universe values of the dialog. Start and stop it with the Galaxy Preview button."},
    {400, "Frame Delay", "The least time each frame takes, in milliseconds (0 to 999). Larger values slow the animation down and cost less processor time; 25 gives 40 frames a second."},
    {440, "Window can be Resized", "When ticked, the animation runs in an ordinary window that can be moved and resized and remembers its place; otherwise it fills the screen."},
    {620, "Accept Settings", "Stores every setting of the dialog and closes it. While a galaxy type is being edited the button reads Return to Universe Settings and takes you back to the universe settings."},
    {630, "Cancel", "Closes the dialog without storing its settings."},
    {6015, "Radius", "The radius of the galaxy, 1 to 9999."},
    {6020, "Rotation Speed", "How fast the stars orbit, 0 to 9999. Every star of a galaxy moves at the same speed along its orbit, so inner stars turn faster."},
    {6025, "Distance from Eye", "How far in front of the galaxy the camera stops to view it, 0 to 9999."},
    {6040, "Axial Plane of Galaxy Star Rotation", "The plane the stars orbit in. Y-Z is the only plane offered."},
    {6055, "Star Hue Multiplier", "How widely the star colours spread around the galaxy's hue, 1 to 9999."},
    {6060, "Star Hue Computation Type", "What a star's colour depends on: its rotational velocity (plain or square root), its distance from the core (plain or squared), or nothing, which makes the stars black and invisible."},
    {6080, "Galaxy Theme", "Fills the galaxy settings from one of the 16 built-in galaxy themes."},
    {6090, "Galaxy Extras", "Chooses the page of further galaxy settings: characteristics, new stars, novas or comets."},
    {6105, "Galaxy Height / Width Ratio", "How thick the galaxy is compared with its width, 0 to 99.9."},
    {6110, "Initial Hue", "The colour the galaxy's stars start from, in degrees round the colour wheel (0 to 359)."},
    {6111, "Hue Increment", "How many degrees the galaxy's hue moves on each frame, 0 to 360."},
    {6120, "Radius Exponent", "Larger values crowd the stars towards the core, 0 to 99.9."},
    {6130, "Height Exponent", "Larger values flatten the galaxy's disk, 0 to 99.9."},
    {6140, "Tilt Angle", "The galaxy's starting tilt in degrees, 0 to 360."},
    {6150, "Tilt Increment", "How many degrees the galaxy tilts further on each frame, 0 to 360."},
    {6160, "Galaxy Profile", "The shape of the galaxy's cross-section: standard, top-like, spherical, conical, hyperbolic, outer-hyperbolic or inner-hyperbolic. The small graph shows it."},
    {6210, "New Stars Frequency", "How often stars die and are reborn as new stars while this galaxy is visited, in picks per 100 frames (0 to 9999)."},
    {6220, "New Star Frames", "How many frames the flare of a new star lasts, 1 to 999."},
    {6230, "New Star Size", "How large the flare of a new star is, 1 to 9999."},
    {6310, "Nova Frequency", "The chance, in ten-thousandths, that a reborn star becomes a nova (0 to 9999)."},
    {6320, "Nova Frames", "How many frames a nova burst lasts, 1 to 999."},
    {6330, "Nova Size", "How large a nova burst grows, 1 to 9999."},
    {6410, "Comet Frequency", "The chance, in ten-thousandths per frame, that a comet starts while the galaxy's core is visited (0 to 9999)."},
    {6420, "Stars per Comet", "How many particles each comet sheds, 1 to 999. Fewer particles allow more comets at once (up to 50)."},
    {6430, "Comet Orbital Speed", "How fast a comet's nucleus orbits the core, 0 to 9999."},
    {6440, "Comet Expansion Rate", "How fast the particles fly off the nucleus, 1 to 9999."},
    {6450, "Solar Wind", "How strongly the particles are pushed away from the galaxy's centre, 0 to 9999."},
    {6460, "Comet Star Persistence", "The chance each frame that a comet particle lives on, 0.25 to 0.9999."},
    {6470, "Comet Persistence", "The chance each frame that a comet keeps shedding particles, 0.25 to 0.9999."},
    {9010, "Stars", "How many stars the universe has, 10 to 9999."},
    {9012, "Galaxies", "How many galaxies each universe forms, 1 to 999."},
    {9014, "Star Trail Length", "How many points of its path each star leaves behind, 1 to 999 (fewer with many stars)."},
    {9020, "Galaxy Types", "The 16 galaxy types the universe's galaxies are made of, each with its relative percentage. Double-click a type, or select it and press Props, to edit it."},
    {9022, "Galaxy Type Name", "The name of the selected galaxy type. Press Commit to keep it."},
    {9024, "Relative Percent", "How often the selected type appears among the galaxies, 0 to 100, relative to the other types. Press Commit to keep it."},
    {9026, "Props", "Edits the settings of the selected galaxy type."},
    {9027, "Galaxy Preview", "Starts the live preview of the selected galaxy type; press Stop (or Escape) to end it."},
    {9028, "Commit", "Keeps the name and percent typed for the selected galaxy type."},
    {9030, "Universe Theme", "Fills the universe settings from one of the five built-in universe themes, and installs and stores the 16 galaxy themes as the galaxy types at once."},
    {9040, "Universe Extras", "Chooses the page of further universe settings: creation, new stars, galaxy tour or ambient stars."},
    {9110, "Universe Height / Width Ratio", "How flat the universe is, 0 to 99.9."},
    {9120, "Star Persistence", "The chance each step that an expanding star keeps expanding, 0.25 to 1."},
    {9130, "Expand Speed", "How fast the universe expands from its first point, 10 to 9999."},
    {9140, "Expand Steps", "How many steps the expansion takes, 10 to 9999."},
    {9150, "Symmetry", "How far from the centre the expansion starts, 0 (from the middle) to 1 (a ring or shell)."},
    {9160, "Damping", "How much the expansion slows down on each step, 0 (not at all) to 1 (by half)."},
    {9170, "Universe Profile", "The shape of the expanding universe, as the galaxy profiles. The small graph shows it."},
    {9210, "New Stars Frequency", "How often stars die and are reborn between galaxy visits, in picks per 100 frames (0 to 9999)."},
    {9220, "Exclusive to Current Galaxy", "The percentage of reborn stars placed in the galaxy being visited, 0 to 100."},
    {9310, "Steps per Control Point", "How many frames the camera takes for each part of its path, 1 to 9999."},
    {9320, "Control Points per Galaxy Visit", "How many points of the camera's path lie in front of each galaxy, 1 to 999; more points hold the camera longer at the viewing point."},
    {9330, "Control Points thru Galaxy Core", "How many points of the path lead through each galaxy's core, 0 to 999. Comets appear only on the way through the core."},
    {9340, "Visit Galaxy Types Sequentially", "When ticked, the galaxies take the types with a percentage one after the other; otherwise each type is chosen at random by its percentage."},
    {9410, "Ambient Stars", "How many stars drift between the galaxies, 0 to 999."},
    {9420, "Ambient Star Persistence", "The chance each frame that an ambient star lives on, 0.25 to 1."},
    {9430, "Ambient Star Age Increment", "How fast the ambient stars' colour ages from white to red, 0 to 10."},
});

// Decodes the UTF-8 text before escaping it, so that an ampersand or a less-than sign in a topic
// shows as that character instead of being read as markup. Both strings of a topic pass through
// here on their way into a page; the search list takes its titles unescaped because its items are
// not HTML.
QString Escaped(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

}  // namespace

// Gives a view of the table, not a copy; the viewer's search walks it each time the typed words
// change.
std::span<const HelpTopicText> HelpTopicTexts() { return kTopics; }

// Scans the table from the top and returns the first match, so with a duplicated id the later row
// could not be reached by its number. The ids need no sorting for this. The pointer leads into the
// table itself and must not be deleted.
const HelpTopicText* FindHelpTopic(int id) {
  for (const HelpTopicText& t : kTopics) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

// The fallback covers more than 0: kHelpSearch (-1) has no row either, so the search command also
// opens on the contents page. A control whose number was never added to the table ends up there
// too, without an error.
QString HelpPage(int id) {
  if (const HelpTopicText* t = FindHelpTopic(id)) {
    // Both strings go into one arg call, which fills the two places in a single pass; chained
    // calls would scan the title for place markers once it was inserted. The link names topic 0,
    // which has no row, so following it leads back to the contents.
    return QStringLiteral("<h2>%1</h2><p>%2</p><p><a href=\"topic:0\">Contents</a></p>")
        .arg(Escaped(t->title), Escaped(t->text));
  }
  QString page = QStringLiteral("<h2>Vortisma Help</h2><p>Choose a topic.</p><ul>");
  for (const HelpTopicText& t : kTopics) {
    // Here the number goes in first and, being only digits, cannot bring in a place marker; the
    // title goes in last and is not scanned again. Row 400 becomes an item linked to topic:400 and
    // labelled Frame Delay.
    page += QStringLiteral("<li><a href=\"topic:%1\">%2</a></li>").arg(t.id).arg(Escaped(t.title));
  }
  return page + QStringLiteral("</ul>");
}

}  // namespace vortisma
