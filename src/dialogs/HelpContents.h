// The program's help: one topic per context number the dialogs' controls carry, and a
// contents topic that lists them all.
#pragma once
#include <QString>
#include <span>

namespace vortisma {

struct HelpTopicText {
  int id;
  const char* title;
  const char* text;
};

std::span<const HelpTopicText> HelpTopicTexts();
// The topic of a context number; null when there is none.
const HelpTopicText* FindHelpTopic(int id);
// A topic as a page of HTML; the contents (every topic, linked) for 0 or any number without
// a topic.
QString HelpPage(int id);

}  // namespace vortisma
