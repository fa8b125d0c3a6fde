/*
 * Checks reading and writing template files and importing them into the store. The first tests
 * cover the number parser and the round trip of the galaxy types; the next ones follow an import
 * from INI text through conversion and clamping to the stored values. The rest feed it files that
 * are not templates, which must change nothing and give one message, and damaged files that still
 * hold known keys, which must be imported with their values brought within the rules. The table of
 * setting fields drives many comparisons, so a field added to it is covered without a new check.
 */
#include "settings/TemplateFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include <sys/stat.h>

#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/NumberText.h"
#include "support/MemorySettingsBackend.h"
#include "settings/UniverseSettingsTable.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;
using testing::TempDir;
using testing::WriteTextFile;

TEST(LeadingNumber, ReadsTheLeadingDecimalNumber) {
  struct Case { const char* text; double value; };
  // Reading stops at the first character that cannot continue the number, so "3.1.4" gives 3.1 and
  // an exponent mark without digits is dropped, as in "2e". Blanks are skipped even between
  // digits, which makes "1 2" twelve. Text without a leading number gives 0, not an error.
  const Case cases[] = {
      {"25", 25},     {"  12abc", 12},  {"-3", -3},      {"+4.5", 4.5},  {".5", 0.5},
      {"1e3", 1000},  {"2e", 2},        {"2e-1x", 0.2},  {"1 2", 12},    {"", 0},
      {"abc", 0},     {"-", 0},         {"3.1.4", 3.1},  {"0.994", 0.994},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

struct TemplateFixture : ::testing::Test {
  TempDir dir;
  // Only the path is made here; each test writes the file itself, so dir must be declared first.
  std::string file = dir.File("Galaxies.vtm");
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  GalaxyTypes types{};
};

TEST_F(TemplateFixture, GalaxySectionsRoundTripWithSinglesKeepingTheirFractions) {
  ApplyGalaxyThemesToTypes(types);
  // Both 150.5 and 0.25 have an exact binary form, so they can be compared for equality after
  // passing through text.
  types[4].CometSpeed = 150.5f;
  types[4].CometOrbit = 0.25f;
  types[4].Name = "Ringed  ";
  types[7].AngleTilt = 400;  // clamped on saving, in memory too
  IniFile out;
  SaveGalaxyTypesToTemplate(out, types);
  ASSERT_TRUE(out.Save(file));
  // Saving changes the caller's types: the 400 set above is cut to 360 here as well as in the
  // file. The comparison below relies on that, because the value read back is 360.
  EXPECT_EQ(types[7].AngleTilt, 360.0f);

  GalaxyTypes back{};
  LoadGalaxyTypesFromTemplate(IniReader(file), back);
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    for (const auto& field : GalaxyTypeFields()) {
      // The name is left out because its trailing blanks do not survive the file; it is checked
      // separately after the loop.
      if (field.name == "_UniGalName") continue;
      EXPECT_EQ(FieldText(field, back[static_cast<std::size_t>(i)]),
                FieldText(field, types[static_cast<std::size_t>(i)]))
          << "type " << i << " " << field.name;
    }
  }
  EXPECT_EQ(back[4].CometSpeed, 150.5f);
  EXPECT_EQ(back[4].CometOrbit, 0.25f);
  EXPECT_EQ(back[4].Name, "Ringed") << "the file's values are trimmed";
  EXPECT_EQ(back[0].Name, "Classical Galaxy");
}

TEST_F(TemplateFixture, MissingKeysGiveDefaultsAndNonNumbersLeaveTheField) {
  WriteTextFile(file, "[UniGal2]\nGalaxy_Radius=lots\nGalaxy_HueStart=12.5\n_UniGalPct=30\n");
  // The mark 777 tells the two cases apart: a key with unreadable text keeps it, while a missing
  // key replaces it with the default 250.
  for (auto& t : types) t.Radius = 777;
  LoadGalaxyTypesFromTemplate(IniReader(file), types);
  EXPECT_EQ(types[2].Radius, 777.0f) << "a key that is not a number leaves its field";
  EXPECT_EQ(types[2].HueStart, 12) << "ties to even";
  EXPECT_EQ(types[2].Percent, 30);
  EXPECT_EQ(types[3].Radius, 250.0f);
  EXPECT_EQ(types[3].Percent, 0);
  // Sections count from 0 and default names from 1, so index 3 is named Profile 4.
  EXPECT_EQ(types[3].Name, "< Galaxy Profile 4 >");
}

TEST_F(TemplateFixture, ImportCopiesTheTemplateIntoTheStore) {
  WriteTextFile(file,
                "[Admin]\r\nModule=3D Dotweave\r\nVersion=1.0\r\n"
                "[General]\r\nAnimationType=2.7\r\nPixelSize=3\r\nFocalLength=1.5\r\nLockMessage=  Gone  \r\n"
                "[Advanced]\r\nAdv_TimeDelay=12abc\r\nAdv_WindowResize=1\r\n"
                "[Universe]\r\nUniverse_Stars=5000\r\nUniverse_AmCAge=0.3\r\nUniverse_GSteps=many\r\n"
                "[UniGal0]\r\n_UniGalName=First one\r\nGalaxy_Radius=20000\r\n_UniGalPct=55\r\n");
  // The file asks for 1, so the stored 0 shows whether the import touched the window mode.
  backend.Set("Advanced", "Adv_WindowResize", "0");
  ImportTemplate(store, types, file);
  const auto get = [&](const char* section, const char* name) {
    // The substitute text keeps a key that was not written distinct from one stored as empty.
    return backend.Get(section, name).value_or("<missing>");
  };
  // The fraction is cut off: rounding 2.7 would give 3.
  EXPECT_EQ(get("General", "AnimationType"), "2");
  EXPECT_EQ(get("General", "PixelSize"), "3");
  EXPECT_EQ(get("General", "FocalLength"), "1.5");
  EXPECT_EQ(get("General", "LockMessage"), "Gone");
  // Imports take the leading number, so "12abc" gives 12 here, although a typed read from the
  // store would reject that text.
  EXPECT_EQ(get("Advanced", "Adv_TimeDelay"), "12");
  EXPECT_EQ(get("Advanced", "Adv_WindowResize"), "0") << "the window mode is never imported";
  EXPECT_EQ(get("Universe", "Universe_Stars"), "5000");
  EXPECT_EQ(get("Universe", "Universe_AmCAge"), "0.3");
  EXPECT_EQ(get("Universe", "Universe_GSteps"), "0") << "not a number: written as 0";
  EXPECT_EQ(get("Universe", "Universe_Profile"), "2") << "missing: the default";
  // The section changes its name on the way: UniGal0 in the file becomes Universe\Galaxy0 in the
  // store.
  EXPECT_EQ(get("Universe\\Galaxy0", "_UniGalName"), "First one");
  EXPECT_EQ(get("Universe\\Galaxy0", "Galaxy_Radius"), "9999") << "clamped before saving";
  EXPECT_EQ(get("Universe\\Galaxy0", "_UniGalPct"), "55");
  // The file has no section for this type, yet all its values are imported as defaults, including
  // the name.
  EXPECT_EQ(get("Universe\\Galaxy15", "_UniGalName"), "< Galaxy Profile 16 >");
  EXPECT_EQ(types[0].Radius, 9999.0f);
}

TEST_F(TemplateFixture, AnimationTypeDefaultsToOneAndANonNumberIsNotWritten) {
  WriteTextFile(file, "[General]\nPixelSize=2\n");
  ImportTemplate(store, types, file);
  EXPECT_EQ(backend.Get("General", "AnimationType").value_or(""), "1");

  // The first store already holds an AnimationType of 1, so a new one is needed to see that
  // nothing is written.
  MemorySettingsBackend fresh;
  SettingsStore freshStore(fresh);
  WriteTextFile(file, "[General]\nAnimationType=first\n");
  ImportTemplate(freshStore, types, file);
  // This differs from the universe values, where text that is not a number is stored as 0.
  EXPECT_FALSE(fresh.Get("General", "AnimationType").has_value());
  // The bad value is passed over without ending the import: the missing delay is still stored with
  // its default.
  EXPECT_EQ(fresh.Get("Advanced", "Adv_TimeDelay").value_or(""), "25");
}

// Files that cannot be templates. Importing one changes nothing in the store nor in the
// galaxy types, never waits (a FIFO without a writer), and tells the user why.
struct UnusableTemplate {
  const char* what;
  // The maker runs only when its case is tested, in the folder of the running test.
  std::function<std::string(const TempDir&)> make;  // makes the file, gives its name
  const char* reason;                                // part of the message
};

std::vector<UnusableTemplate> UnusableTemplates() {
  return {
      {"missing", [](const TempDir& d) { return d.File("nothing-here.vtm"); }, "does not exist"},
      {"a folder",
       [](const TempDir& d) {
         std::filesystem::create_directory(d.File("folder.vtm"));
         return d.File("folder.vtm");
       },
       "folder"},
      {"a FIFO",
       [](const TempDir& d) {
         ::mkfifo(d.File("fifo.vtm").c_str(), 0644);
         // Opening a FIFO for reading normally blocks until a writer appears, and none does here,
         // so an import that simply opened the file would hang the test.
         return d.File("fifo.vtm");
       },
       "FIFO"},
      {"a device", [](const TempDir&) { return std::string("/dev/null"); }, "device"},
      {"too large",
       [](const TempDir& d) {
         // The file starts with a valid key, so its size is the only ground for refusing it.
         WriteTextFile(d.File("huge.vtm"), "[General]\nPixelSize=2\n");
         // Growing the file fills it with zero bytes up to 16777217, one byte over the limit.
         std::filesystem::resize_file(d.File("huge.vtm"), 16u * 1024 * 1024 + 1);
         return d.File("huge.vtm");
       },
       "larger than 16 MiB"},
      {"plain text",
       [](const TempDir& d) {
         WriteTextFile(d.File("notes.vtm"), "just some text\nwith no sections\n");
         return d.File("notes.vtm");
       },
       "none of the settings"},
      {"unknown keys only",
       [](const TempDir& d) {
         // The section names are right but no key in them is known, which shows that sections
         // alone do not make a template.
         WriteTextFile(d.File("other.vtm"), "[Universe]\nSomething=1\n[UniGal3]\nElse=2\n");
         return d.File("other.vtm");
       },
       "none of the settings"},
      {"binary garbage",
       [](const TempDir& d) {
         std::string bytes;
         // The bytes are the same on each run. The multiplier is odd, so any 256 steps in a row
         // give all byte values, among them zero bytes and line ends.
         for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xFF);
         WriteTextFile(d.File("garbage.vtm"), bytes);
         return d.File("garbage.vtm");
       },
       "none of the settings"},
      {"a dangling link",
       [](const TempDir& d) {
         // The link itself exists and only its target does not; the user must still be told that
         // the file is missing.
         std::filesystem::create_symlink(d.File("gone.vtm"), d.File("dangling.vtm"));
         return d.File("dangling.vtm");
       },
       "does not exist"},
      {"a link loop",
       [](const TempDir& d) {
         // A link may be created before its target exists, which is what lets the two point at
         // each other.
         std::filesystem::create_symlink(d.File("loop-b.vtm"), d.File("loop-a.vtm"));
         std::filesystem::create_symlink(d.File("loop-a.vtm"), d.File("loop-b.vtm"));
         return d.File("loop-a.vtm");
       },
       "symbolic links"},
  };
}

TEST_F(TemplateFixture, AFileThatCannotBeATemplateChangesNothing) {
  // A store the user has filled: 16 themed galaxy types and some universe settings.
  ApplyGalaxyThemesToTypes(types);
  SaveGalaxyTypes(store, types);
  backend.Set("Universe", "Universe_Stars", "1234");
  backend.Set("General", "AnimationType", "0");
  // Whole copies are taken so that an added, removed or altered value shows up, not just a change
  // to the two set above.
  const auto storedBefore = backend.values;
  const GalaxyTypes typesBefore = types;
  for (const auto& c : UnusableTemplates()) {
    // Messages pile up in the backend, so they are cleared for the check that each file causes
    // exactly one.
    backend.told.clear();
    const std::string name = c.make(dir);
    EXPECT_FALSE(ImportTemplate(store, types, name)) << c.what;
    EXPECT_EQ(backend.values, storedBefore) << c.what;
    for (int i = 0; i < kGalaxyTypeCount; ++i) {
      for (const auto& field : GalaxyTypeFields()) {
        EXPECT_EQ(FieldText(field, types[static_cast<std::size_t>(i)]),
                  FieldText(field, typesBefore[static_cast<std::size_t>(i)]))
            << c.what << ": type " << i << " " << field.name;
      }
    }
    // An ASSERT, since the next lines read told[0] and must not run when it is empty.
    ASSERT_EQ(backend.told.size(), 1u) << c.what;
    EXPECT_NE(backend.told[0].find(name), std::string::npos) << backend.told[0];
    EXPECT_NE(backend.told[0].find(c.reason), std::string::npos) << backend.told[0];
  }
}

TEST_F(TemplateFixture, AnUnreadableTemplateChangesNothingForAnUnprivilegedUser) {
  WriteTextFile(file, "[General]\nPixelSize=2\n");
  ::chmod(file.c_str(), 0);
  ::chmod(dir.Path().c_str(), 0755);
  backend.Set("General", "PixelSize", "4");
  // The folder stays open to the user while the file has no permission bits, so the refusal
  // concerns reading the file and not reaching it. Root could read it regardless, hence the
  // unprivileged run.
  const int result = testing::RunUnprivileged([&] {
    if (ImportTemplate(store, types, file)) return 1;
    // The size check also catches defaults that an import would have added beside the untouched
    // PixelSize.
    if (backend.Get("General", "PixelSize") != "4" || backend.values.size() != 1) return 2;
    if (backend.told.size() != 1 || backend.told[0].find("Permission denied") == std::string::npos) {
      return 3;
    }
    return 0;
  });
  EXPECT_EQ(result, 0) << "1: imported, 2: the store changed, 3: no message with the reason";
}

// Hostile templates that still hold template keys: they import, every stored value obeys the
// store's rules and every galaxy type is in range, and nothing takes long.
TEST_F(TemplateFixture, HostileTemplatesImportWithinTheRules) {
  std::string tenMegabytes(10 * 1024 * 1024, 'x');
  std::string sections;
  for (int i = 0; i < 5000; ++i) sections += "[Section" + std::to_string(i) + "]\nkey=" + std::to_string(i) + "\n";
  std::string garbageValues = "[General]\nPixelSize=\xff\xfe\nFocalLength=-nan\nLockMessage=\x80\x81\n"
                              "[Advanced]\nAdv_TimeDelay=1e999\n[Universe]\n";
  for (const auto& field : UniverseSettingsFields()) garbageValues += std::string(field.name) + "=#!\n";
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    garbageValues += "[UniGal" + std::to_string(i) + "]\n";
    // 1e38 still fits a single, so it is read as a number and has to be stopped by the clamps
    // rather than by the parser.
    for (const auto& field : GalaxyTypeFields()) garbageValues += std::string(field.name) + "=1e38\n";
  }
  struct Case { const char* what; std::string text; };
  // Each text keeps at least one known key, without which the import would refuse it. In the case
  // with thousands of sections that key stands between two copies of the same list, so the section
  // names also occur twice.
  const Case cases[] = {
      {"NUL bytes", std::string("[General]\nPixelSize=3\0\0\nLockMessage=a\0b\n[UniGal0]\n_UniGalName=N\0ame\n", 58)},
      {"invalid UTF-8", "[General]\nLockMessage=\xc3\x28\xa0\xa1\xf0\x28\x8c\xbc\n[UniGal1]\n_UniGalName=\xed\xa0\x80\xff\n"},
      {"one line of 10 MB", "[General]\nLockMessage=" + tenMegabytes + "\n[UniGal2]\n_UniGalName=Long\n"},
      {"thousands of sections", sections + "[Universe]\nUniverse_Stars=100\n" + sections},
      {"every value garbage", garbageValues},
  };
  for (const auto& c : cases) {
    MemorySettingsBackend fresh;
    SettingsStore freshStore(fresh);
    GalaxyTypes imported{};
    WriteTextFile(file, c.text);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ImportTemplate(freshStore, imported, file)) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    EXPECT_TRUE(fresh.told.empty()) << c.what;
    for (const auto& [key, value] : fresh.values) {
      // The 10 MB message is the case that would break this limit if the value were stored whole.
      EXPECT_LE(value.size(), kIniLongestValue) << c.what << " " << key;
    }
    // The types are read again from the store, so the check covers what was saved and not only
    // what the import left in memory.
    GalaxyTypes reloaded{};
    LoadGalaxyTypes(freshStore, reloaded);
    for (int i = 0; i < kGalaxyTypeCount; ++i) {
      GalaxyType clamped = reloaded[static_cast<std::size_t>(i)];
      // Clamping leaves a value in range as it is, so equal texts before and after prove that the
      // field was within its bounds.
      ClampGalaxyType(clamped);
      for (const auto& field : GalaxyTypeFields()) {
        EXPECT_EQ(FieldText(field, reloaded[static_cast<std::size_t>(i)]), FieldText(field, clamped))
            << c.what << ": type " << i << " " << field.name << " out of range";
      }
    }
  }
}

}  // namespace
}  // namespace vortisma
