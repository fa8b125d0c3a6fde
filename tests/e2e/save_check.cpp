// The helper of the kill test: saves the settings or a template over and over (to be killed
// at a random moment), makes the templates the program imports, and checks afterwards that
// what is on disk reads back whole, every value from one of the two sets saved.
//   save_check make-template FILE A|B   a template with galaxy set A or B
//   save_check store-loop               saves the galaxy types, A and B in turn, for ever
//   save_check template-loop FILE       saves the dialog's template, A and B in turn, for ever
//   save_check store                    checks the settings file: prints A or B
//   save_check template FILE            checks the template: prints A or B
// A check that finds anything else prints what it found and exits with 1.
#include <cstdio>
#include <cstring>
#include <string>

#include <QCoreApplication>

#include "dialogs/model/TemplateDialog.h"
#include "platform/qt/QtSettingsBackend.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/IniAccess.h"
#include "settings/TemplateFile.h"
#include "support/MemorySettingsBackend.h"

using namespace vortisma;

namespace {

GalaxyTypes Set(char which) {
  GalaxyTypes types{};
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    GalaxyType& t = types[static_cast<std::size_t>(i)];
    ClampGalaxyType(t);
    t.Radius = static_cast<float>((which == 'A' ? 1000 : 2000) + i);
    t.Percent = static_cast<int16_t>(which == 'A' ? 10 : 20);
    t.Name = std::string(which == 'A' ? "Alpha " : "Beta ") + std::to_string(i);
  }
  return types;
}

// "A" or "B" when every type is exactly that set's, else what went wrong.
std::string Classify(const GalaxyTypes& types) {
  for (const char which : {'A', 'B'}) {
    const GalaxyTypes expected = Set(which);
    bool all = true;
    for (int i = 0; i < kGalaxyTypeCount && all; ++i) {
      for (const auto& field : GalaxyTypeFields()) {
        if (FieldText(field, types[static_cast<std::size_t>(i)]) !=
            FieldText(field, expected[static_cast<std::size_t>(i)])) {
          all = false;
          break;
        }
      }
    }
    if (all) return std::string(1, which);
  }
  std::string found = "neither set:";
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    found += " [" + types[static_cast<std::size_t>(i)].Name + " " +
             std::to_string(types[static_cast<std::size_t>(i)].Radius) + "]";
  }
  return found;
}

int Report(const std::string& found) {
  std::puts(found.c_str());
  return found.size() == 1 ? 0 : 1;
}

void SaveTemplate(const std::string& file, char which) {
  testing::MemorySettingsBackend memory;
  SettingsStore store(memory);
  PropertiesModel form;
  LoadSettingsToDialog(store, form);
  GalaxyTypes types = Set(which);
  SaveDialogToTemplate(store, form, types, file);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  const std::string file = argc > 2 ? argv[2] : "";
  if (mode == "make-template" && argc > 3) {
    SaveTemplate(file, argv[3][0]);
    return 0;
  }
  if (mode == "template-loop") {
    for (long k = 0;; ++k) SaveTemplate(file, k % 2 == 0 ? 'A' : 'B');
  }
  QtSettingsBackend backend;
  backend.Show = [](const std::string& m) { std::fprintf(stderr, "told: %s\n", m.c_str()); };
  SettingsStore store(backend);
  if (mode == "store-loop") {
    for (long k = 0;; ++k) {
      GalaxyTypes types = Set(k % 2 == 0 ? 'A' : 'B');
      SaveGalaxyTypes(store, types);
    }
  }
  if (mode == "store") {
    GalaxyTypes types{};
    LoadGalaxyTypes(store, types);
    return Report(Classify(types));
  }
  if (mode == "template") {
    const IniReader reader(file);
    if (const std::string problem = TemplateProblem(reader); !problem.empty()) {
      return Report("not a template: " + problem);
    }
    GalaxyTypes types{};
    LoadGalaxyTypesFromTemplate(reader, types);
    return Report(Classify(types));
  }
  std::fprintf(stderr, "usage: see the head of save_check.cpp\n");
  return 2;
}
