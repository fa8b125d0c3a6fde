// The real settings file: QSettings under the private $XDG_CONFIG_HOME the test binary sets.
#include "platform/qt/QtSettingsBackend.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "settings/GalaxyTypeTable.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"

namespace vortisma {
namespace {

namespace fs = std::filesystem;
using testing::ReadTextFile;
using testing::WriteTextFile;

// Gives each test a settings folder that does not exist yet and removes it afterwards. The paths
// come from the process environment, so every test works on the same folder, and two of them must
// not run at once under one config home.
class QtSettingsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = std::getenv("XDG_CONFIG_HOME");
    // A fatal failure here leaves SetUp before the null pointer reaches the path assignment, and
    // GoogleTest then skips the test body.
    ASSERT_NE(home, nullptr);
    configHome = home;
    folder = configHome / "Mirandel";
    file = (folder / "MRDL_Vortisma.conf").string();
    std::error_code ignored;
    // An aborted earlier run may have left the folder behind, so it is cleared before the test as
    // well as after it.
    fs::remove_all(folder, ignored);
  }
  void TearDown() override {
    std::error_code ignored;
    // Deleting entries needs write and search permission on the folder, so both are given back
    // first, in case a test stopped while it was still read-only.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
  }

  // A file as a user or another process would have written it (the folder is created as
  // needed). QSettings notices a changed file by its size and time to the millisecond; a
  // distinct time keeps two quick writes of the same size apart.
  void WriteFile(std::string_view text) {
    fs::create_directories(folder);
    WriteTextFile(file, text);
    // The counter lasts for the whole process, so successive writes are stamped 1 s, 2 s, 3 s past
    // the current time. Each stamp is later than the one before, as long as the clock is not set
    // back.
    static int writes = 0;
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++writes));
  }

  fs::path configHome;
  fs::path folder;
  std::string file;
};

// Ties the path built in SetUp to the one the backend uses. The other tests read and write that
// file directly, and would look at the wrong file if the two names parted.
TEST_F(QtSettingsBackendTest, TheFileLivesInTheConfigHome) {
  EXPECT_EQ(QtSettingsBackend::FileName(kAppKey), file);
}

// Checks the folder and not just the file, since an empty folder left by a read would count as a
// change too. The default names count from one, so index 15 is profile 16.
TEST_F(QtSettingsBackendTest, ReadingCreatesNeitherFileNorFolder) {
  QtSettingsBackend backend;
  SettingsStore store(backend);
  EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "AnimationType", -1), -1);
  GalaxyTypes types{};
  LoadGalaxyTypes(store, types);
  EXPECT_EQ(types[15].Name, "< Galaxy Profile 16 >");
  EXPECT_FALSE(fs::exists(folder));
}

// A backslash in a section name becomes a group separator, and the number 250 is stored as the
// text "250". The file is read once through plain QSettings, so the layout is checked apart from
// the backend's own reading.
TEST_F(QtSettingsBackendTest, SectionsAreGroupPathsAndValuesStrings) {
  {
    QtSettingsBackend backend;
    SettingsStore store(backend);
    EXPECT_TRUE(store.RegWriteValue(kAppKey, "Universe\\Galaxy3", "Galaxy_Radius", int16_t{250}));
    EXPECT_TRUE(store.RegWriteValue(kAppKey, "General", "LockMessage", "Hello, world"));
  }
  ASSERT_TRUE(fs::exists(file));
  QSettings direct(QString::fromStdString(file), QSettings::IniFormat);
  EXPECT_EQ(direct.value("Universe/Galaxy3/Galaxy_Radius").toString(), "250");
  // The text must come back whole: QSettings takes an unquoted comma in an INI value as a list
  // separator, so a text containing one has to be quoted in the file.
  EXPECT_EQ(direct.value("General/LockMessage").toString(), "Hello, world");

  QtSettingsBackend fresh;
  EXPECT_EQ(fresh.Read(kAppKey, "Universe\\Galaxy3", "Galaxy_Radius"), "250");
  EXPECT_EQ(fresh.Read(kAppKey, "General", "LockMessage"), "Hello, world");
  // The lookup is exact about depth: a value held in Universe\Galaxy3 is not found from its parent
  // group Universe.
  EXPECT_EQ(fresh.Read(kAppKey, "Universe", "Galaxy_Radius"), std::nullopt);
}

TEST_F(QtSettingsBackendTest, NamesMatchWithoutRegardToCaseAndAreReplacedInPlace) {
  WriteFile("[universe]\ngalaxy3\\galaxy_radius=7\n");
  QtSettingsBackend backend;
  EXPECT_EQ(backend.Read(kAppKey, "Universe\\Galaxy3", "Galaxy_Radius"), "7");
  EXPECT_TRUE(backend.Write(kAppKey, "Universe\\Galaxy3", "Galaxy_Radius", "8"));
  EXPECT_EQ(backend.Read(kAppKey, "UNIVERSE\\GALAXY3", "GALAXY_RADIUS"), "8");
  // The write used the mixed-case name, yet the file must not contain it: the existing lower-case
  // entry was changed. A second entry differing only in case would leave two values for one name.
  const std::string text = ReadTextFile(file);
  EXPECT_EQ(text.find("Galaxy_Radius"), std::string::npos) << text;
}

struct FileCase {
  const char* what;
  std::string text;
  // An empty string means that the value is there but empty, as in the truncated case; nullopt
  // means that there is nothing to give as text.
  std::optional<std::string> lockMessage;  // "General" "LockMessage" as read
};

TEST_F(QtSettingsBackendTest, HandEditedOrDamagedFilesGiveWhatTheyHoldOrNothing) {
  // The binary text is built with its length, 9, because a plain C string would end at the leading
  // NUL. An unquoted comma makes QSettings parse a list, which reads back joined as "Hello,
  // world", the same as the quoted text. A rectangle has no text form, so it reads as nothing.
  const FileCase cases[] = {
      {"empty", "", std::nullopt},
      {"binary", std::string("\x00\xff\xfe[\x01=\x02\n\x7f", 9), std::nullopt},
      {"truncated", "[%General]\nLockMessage=", ""},
      {"unclosed section", "[%General\nLockMessage=x\n", "x"},
      {"line without equals", "[%General]\nnonsense\nLockMessage=kept\n", "kept"},
      {"a list", "[%General]\nLockMessage=Hello,world\n", "Hello, world"},
      {"a quoted text", "[%General]\nLockMessage=\"Hello, world\"\n", "Hello, world"},
      {"a rectangle", "[%General]\nLockMessage=@Rect(1 2 3 4)\n", std::nullopt},
      {"bytes", "[%General]\nLockMessage=@ByteArray(abc)\n", "abc"},
  };
  for (const auto& c : cases) {
    WriteFile(c.text);
    QtSettingsBackend backend;
    SettingsStore store(backend);
    EXPECT_EQ(backend.Read(kAppKey, "General", "LockMessage"), c.lockMessage) << c.what;
    // None of the texts holds a PixelSize, so the default must come back whatever state the parse
    // ended in.
    EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "PixelSize", 1), 1) << c.what;
    // Writing into such a file works, and the value reads back.
    EXPECT_TRUE(backend.Write(kAppKey, "General", "PixelSize", "3")) << c.what;
    // A second backend object does the reading, so the result does not rest on what the writing
    // object remembers.
    EXPECT_EQ(QtSettingsBackend().Read(kAppKey, "General", "PixelSize"), "3") << c.what;
  }
}

TEST_F(QtSettingsBackendTest, AWriteAsTheFirstAccessToADamagedFileIsStored) {
  // QSettings reports the damage for the rest of the object's life, also after a sync that
  // stored the file.
  WriteFile("[Other]\nnonsense\nkept=1\n");
  QtSettingsBackend backend;
  // With no read before it, the write itself meets the parse error while loading. It must still
  // tell damage found on loading from a failure to store, and return true.
  EXPECT_TRUE(backend.Write(kAppKey, "General", "PixelSize", "3"));
  QtSettingsBackend fresh;
  EXPECT_EQ(fresh.Read(kAppKey, "General", "PixelSize"), "3");
  // The entry after the unparsable line has to survive the rewrite.
  EXPECT_EQ(fresh.Read(kAppKey, "Other", "kept"), "1");
}

TEST_F(QtSettingsBackendTest, ChangesByAnotherProcessAreSeen) {
  WriteFile("[Universe]\nUniverse_Stars=100\n");
  QtSettingsBackend backend;
  EXPECT_EQ(backend.Read(kAppKey, "Universe", "Universe_Stars"), "100");
  // The same backend object stays in use, so it has to notice the new file and load it again
  // instead of repeating 100.
  WriteFile("[Universe]\nUniverse_Stars=2400\n");
  EXPECT_EQ(backend.Read(kAppKey, "Universe", "Universe_Stars"), "2400");
}

TEST_F(QtSettingsBackendTest, GalaxyTypesSurviveTheFile) {
  GalaxyTypes types{};
  {
    // This backend is gone before the load below starts, which therefore goes through a new one.
    QtSettingsBackend backend;
    SettingsStore store(backend);
    LoadGalaxyTypes(store, types);
    types[4].CometSpeed = 150.5f;
    types[4].Name = "Spiral  ";
    types[4].CometCPersist = 0.9975f;
    types[15].Percent = 10;
    SaveGalaxyTypes(store, types);
  }
  QtSettingsBackend backend;
  SettingsStore store(backend);
  GalaxyTypes loaded{};
  LoadGalaxyTypes(store, loaded);
  // The saved form decides what survives: the comet speed loses its fraction (150.5 gives 150) and
  // the name its trailing spaces, while CometCPersist keeps all four decimals. Slot 0 was not
  // changed and returns with its default name.
  EXPECT_EQ(loaded[4].CometSpeed, 150.0f);
  EXPECT_EQ(loaded[4].Name, "Spiral");
  EXPECT_EQ(loaded[4].CometCPersist, 0.9975f);
  EXPECT_EQ(loaded[15].Percent, 10);
  EXPECT_EQ(loaded[0].Name, "< Galaxy Profile 1 >");
}

TEST_F(QtSettingsBackendTest, ABatchIsStoredOnceAtItsEnd) {
  QtSettingsBackend backend;
  ASSERT_TRUE(backend.Write(kAppKey, "General", "PixelSize", "1"));
  // The reference text is taken after a first write, so the file exists and any early store by the
  // batch below would show as a difference.
  const std::string before = ReadTextFile(file);
  {
    SettingsBatch outer(backend);
    {
      // Batches nest. When the inner one goes out of scope the outer one is still open, so the
      // file must not have changed yet.
      SettingsBatch inner(backend);
      EXPECT_TRUE(backend.Write(kAppKey, "General", "PixelSize", "2"));
      EXPECT_TRUE(backend.Write(kAppKey, "General", "FocalLength", "0.5"));
    }
    EXPECT_EQ(backend.Read(kAppKey, "General", "PixelSize"), "2");  // seen at once
    EXPECT_EQ(ReadTextFile(file), before);                           // stored at the end
    // End reports whether the store worked, which a destructor could not do. The outer batch has
    // then already ended when it goes out of scope.
    EXPECT_TRUE(outer.End());
  }
  QtSettingsBackend fresh;
  EXPECT_EQ(fresh.Read(kAppKey, "General", "PixelSize"), "2");
  EXPECT_EQ(fresh.Read(kAppKey, "General", "FocalLength"), "0.5");
}

TEST_F(QtSettingsBackendTest, AWriteThatCannotCreateTheFolderFails) {
  // A file where the folder should be: no user, root included, can create the folder.
  fs::create_directories(configHome);
  WriteTextFile(folder.string(), "not a folder");
  QtSettingsBackend backend;
  SettingsStore store(backend);
  EXPECT_FALSE(store.RegWriteValue(kAppKey, "General", "PixelSize", int16_t{4}));
  // The rejected 4 must not linger in memory: a read after a failed write gives the default again.
  EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "PixelSize", 1), 1);
  {
    SettingsBatch batch(backend);
    // The result is not checked here because a batch stores at its end; End is where the failure
    // has to show.
    backend.Write(kAppKey, "General", "PixelSize", "5");
    EXPECT_FALSE(batch.End());
  }
  EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "PixelSize", 1), 1);
  EXPECT_EQ(ReadTextFile(folder.string()), "not a folder");
  fs::remove(folder);
}

// Runs `check` in a child process as the unprivileged user "nobody" when the tests run as
// root (root may write into read-only folders); its exit status, or -1.
int RunWithoutPrivileges(const std::function<int()>& check) {
  // The checks report by number because a GoogleTest failure recorded in the child would stay in
  // the child's memory and never reach the parent.
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The group is changed first, since a process that has given up root may no longer change it.
    // Status 99 lies apart from the small numbers the checks return. _exit ends the child without
    // running the exit handlers or flushing the buffers it copied from the parent.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    ::_exit(check());
  }
  int status = 0;
  // A child ended by a signal has no exit status and gives -1, so a crash cannot pass for the
  // result 0.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(QtSettingsBackendTest, AWriteIntoAReadOnlyFolderFailsAndLosesNothing) {
  WriteFile("[Universe]\nUniverse_Stars=100\n");
  // Only the folder is read-only: a writer that changed the file in place would succeed.
  ::chmod(configHome.c_str(), 0755);
  ::chmod(file.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  // The child may not own these files, so the config home was opened for searching and the file
  // for reading and writing. That leaves the folder's mode as the only obstacle, and a write that
  // stores by creating a new file beside the old one has to fail there.
  const int result = RunWithoutPrivileges([] {
    QtSettingsBackend backend;
    SettingsStore store(backend);
    if (store.RegReadInteger(kAppKey, "Universe", "Universe_Stars", 0) != 100) return 1;
    if (store.RegWriteValue(kAppKey, "Universe", "Universe_Stars", int16_t{5})) return 2;
    if (store.RegReadInteger(kAppKey, "Universe", "Universe_Stars", 0) != 100) return 3;
    GalaxyTypes types{};
    SaveGalaxyTypes(store, types);
    // The default -7 shows that nothing is stored: a radius left in memory by the failed batch
    // would be returned in its place.
    if (store.RegReadInteger(kAppKey, "Universe\\Galaxy0", "Galaxy_Radius", -7) != -7) return 4;
    return 0;
  });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(result, 0) << "1: unreadable, 2: write reported stored, 3: value changed, "
                          "4: batch kept in memory";
  EXPECT_EQ(ReadTextFile(file), "[Universe]\nUniverse_Stars=100\n");
}

// The copies a write kept of the settings file, by name.
std::vector<fs::path> Copies(const fs::path& folder) {
  // A folder that cannot be opened gives an empty list, not an exception. Directory order is
  // unspecified, so callers use the first element only once they know there is exactly one.
  std::vector<fs::path> copies;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    if (entry.path().filename().string().starts_with("MRDL_Vortisma.conf.bak-")) {
      copies.push_back(entry.path());
    }
  }
  return copies;
}

TEST_F(QtSettingsBackendTest, AFileThatDoesNotParseIsCopiedAsideBeforeItIsReplaced) {
  // Holds one usable value beside lines that are no entries, so the test can tell keeping the
  // readable part from dropping the whole file.
  const std::string damaged = "[Universe]\nUniverse_Stars=100\nnonsense without equals\n\x01\x02\n";
  WriteFile(damaged);
  std::vector<std::string> told;
  QtSettingsBackend backend;
  // Collects the messages for counting. The list is captured by reference and declared before the
  // backend, so it outlives it.
  backend.Show = [&](const std::string& m) { told.push_back(m); };
  SettingsStore store(backend);
  EXPECT_EQ(store.RegReadInteger(kAppKey, "Universe", "Universe_Stars", 0), 100);
  EXPECT_TRUE(Copies(folder).empty()) << "reading keeps nothing";

  GalaxyTypes types{};
  SaveGalaxyTypes(store, types);  // one batch
  const auto copies = Copies(folder);
  // The save writes many values, but as one batch it replaces the file once: one copy, one
  // message, and the copy equals the damaged text byte for byte.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadTextFile(copies[0].string()), damaged);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(copies[0].string()), std::string::npos) << told[0];
  EXPECT_EQ(store.RegReadInteger(kAppKey, "Universe", "Universe_Stars", 0), 100);

  // The file is whole now: later writes keep no further copies.
  EXPECT_TRUE(store.RegWriteValue(kAppKey, "General", "PixelSize", "2"));
  EXPECT_EQ(Copies(folder).size(), 1u);
  EXPECT_EQ(told.size(), 1u);
}

// A byte-order mark before the first section (an editor that writes one) loses no value: the
// file is not damaged for it. After the mark, damage is damage as without one.
TEST_F(QtSettingsBackendTest, AByteOrderMarkAloneIsNoDamage) {
  struct Case {
    const char* name;
    std::string text;
    bool damaged;
  };
  const std::string bom = "\xef\xbb\xbf";
  const std::vector<Case> cases = {
      {"mark, then sections", bom + "[%General]\nAnimationType=1\n[Universe]\nUniverse_Stars=100\n", false},
      {"mark, then a key", bom + "PixelSize=3\n[Universe]\nUniverse_Stars=100\n", false},
      {"mark and a damaged line", bom + "[Universe]\nUniverse_Stars=100\nnonsense without equals\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    WriteFile(c.text);
    std::vector<std::string> told;
    QtSettingsBackend backend;
    backend.Show = [&](const std::string& m) { told.push_back(m); };
    SettingsStore store(backend);
    EXPECT_EQ(store.RegReadInteger(kAppKey, "Universe", "Universe_Stars", 0), 100);
    // A value the file lacks is looked for in every section.
    EXPECT_EQ(store.RegReadString(kAppKey, "General", "LockMessage", "none"), "none");
    EXPECT_TRUE(store.RegWriteValue(kAppKey, "DisplayForm", "WindowState", "2"));
    EXPECT_EQ(Copies(folder).size(), c.damaged ? 1u : 0u);
    EXPECT_EQ(told.size(), c.damaged ? 1u : 0u) << (told.empty() ? "" : told[0]);
    EXPECT_EQ(store.RegReadInteger(kAppKey, "Universe", "Universe_Stars", 0), 100);
    EXPECT_EQ(store.RegReadInteger(kAppKey, "DisplayForm", "WindowState", 0), 2);
    // The file as the write left it is whole: further writes keep nothing and say nothing.
    EXPECT_TRUE(store.RegWriteValue(kAppKey, "General", "PixelSize", "2"));
    EXPECT_EQ(Copies(folder).size(), c.damaged ? 1u : 0u);
    EXPECT_EQ(told.size(), c.damaged ? 1u : 0u);
  }
}

TEST_F(QtSettingsBackendTest, AValueTheRulesRejectIsCopiedAsideBeforeAWriteReplacesIt) {
  // The radius "lots" parses as an entry but is no number, so the file counts as whole and only
  // this value is rejected; reading it gives the default 250.
  const std::string held = "[Universe]\nGalaxy0\\Galaxy_Radius=lots\nUniverse_Stars=100\n";
  WriteFile(held);
  std::vector<std::string> told;
  QtSettingsBackend backend;
  backend.Show = [&](const std::string& m) { told.push_back(m); };
  SettingsStore store(backend);
  EXPECT_EQ(store.RegReadSingle(kAppKey, "Universe\\Galaxy0", "Galaxy_Radius", 250), 250.0f);
  // Writing another value loses nothing: no copy.
  EXPECT_TRUE(store.RegWriteValue(kAppKey, "Universe", "Universe_Stars", "200"));
  EXPECT_TRUE(Copies(folder).empty());
  EXPECT_TRUE(told.empty());
  // Writing over the rejected one keeps the file as it was before.
  const std::string before = ReadTextFile(file);
  EXPECT_TRUE(store.RegWriteValue(kAppKey, "Universe\\Galaxy0", "Galaxy_Radius", "250"));
  const auto copies = Copies(folder);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadTextFile(copies[0].string()), before);
  ASSERT_EQ(told.size(), 1u);
  // The message names the value by its group path in lower case, with a slash, and not in the
  // spelling the caller passed.
  EXPECT_NE(told[0].find("galaxy0/galaxy_radius"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(copies[0].string()), std::string::npos) << told[0];
}

TEST_F(QtSettingsBackendTest, AFailedSaveIsToldOnceWithItsReasonUntilASaveWorks) {
  // A folder where the settings file should be.
  fs::create_directories(fs::path(file));
  std::vector<std::string> told;
  QtSettingsBackend backend;
  backend.Show = [&](const std::string& m) { told.push_back(m); };
  SettingsStore store(backend);
  // Two single writes and one batch fail in a row, and together they may give only one message.
  EXPECT_FALSE(store.RegWriteValue(kAppKey, "General", "PixelSize", "2"));
  EXPECT_FALSE(store.RegWriteValue(kAppKey, "General", "FocalLength", "2"));
  GalaxyTypes types{};
  SaveGalaxyTypes(store, types);
  ASSERT_EQ(told.size(), 1u) << "one message for the run of failures";
  EXPECT_NE(told[0].find(file), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("folder"), std::string::npos) << told[0];
  EXPECT_TRUE(fs::is_directory(file));

  // The directory is empty, so a plain remove clears the way. The successful save that follows
  // ends the run of failures, and the next failure must be told again, which makes two messages.
  fs::remove(file);
  EXPECT_TRUE(store.RegWriteValue(kAppKey, "General", "PixelSize", "2"));
  fs::remove(file);
  fs::create_directories(fs::path(file));
  EXPECT_FALSE(store.RegWriteValue(kAppKey, "General", "PixelSize", "3"));
  EXPECT_EQ(told.size(), 2u) << "a new failure after a save that worked is told again";
  fs::remove(file);
}

TEST_F(QtSettingsBackendTest, AReadOnlyStoreSaysSoAndKeepsItsFile) {
  WriteFile("[Universe]\nUniverse_Stars=100\n");
  ::chmod(configHome.c_str(), 0755);
  ::chmod(folder.c_str(), 0755);
  ::chmod(file.c_str(), 0444);
  // Run by an ordinary user, the child can still write to the folder, so replacing the file by a
  // rename would succeed in spite of its mode 0444. The write has to be refused all the same, and
  // the message must say "read-only".
  const int result = RunWithoutPrivileges([] {
    std::vector<std::string> told;
    QtSettingsBackend backend;
    backend.Show = [&](const std::string& m) { told.push_back(m); };
    SettingsStore store(backend);
    if (store.RegWriteValue(kAppKey, "Universe", "Universe_Stars", int16_t{5})) return 1;
    if (told.size() != 1 || told[0].find("read-only") == std::string::npos) return 2;
    return 0;
  });
  ::chmod(file.c_str(), 0644);
  EXPECT_EQ(result, 0) << "1: stored, 2: no message saying why";
  EXPECT_EQ(ReadTextFile(file), "[Universe]\nUniverse_Stars=100\n");
}

// Hostile settings files: every read gives a value within the store's rules or the default,
// a write is stored and reads back (a link that leads nowhere is replaced by the file), and
// whatever a write replaced that could not be used was kept as a copy.
TEST_F(QtSettingsBackendTest, HostileFilesGiveDefaultsAndLoseNothing) {
  std::string sections;
  for (int i = 0; i < 5000; ++i) sections += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
  // Each galaxy gets a radius that is no number and a name of 300 characters; both must be
  // rejected on reading, so the defaults checked below come back.
  std::string garbageValues = "[Universe]\n";
  for (int i = 0; i < 16; ++i) {
    garbageValues += "Galaxy" + std::to_string(i) + "\\Galaxy_Radius=#!?\n";
    garbageValues += "Galaxy" + std::to_string(i) + "\\_UniGalName=" + std::string(300, 'n') + "\n";
  }
  // copied: whether the writes below replace something that could not be used (a file that
  // does not parse, or a rejected value that the galaxy types' save writes over).
  struct Case { const char* what; std::string text; bool copied; bool link = false; bool loop = false; };
  const Case cases[] = {
      {"NUL bytes", std::string("[%General]\nLockMessage=a\0b\nPixelSize=\0\n", 38), false},
      {"invalid UTF-8", "[%General]\nLockMessage=\xc3\x28\xa0\xa1\nPixelSize=\xff\n", false},
      {"one line of 10 MB", "[%General]\nLockMessage=" + std::string(10 * 1024 * 1024, 'x') + "\n", false},
      {"thousands of sections", sections, false},
      {"every value garbage", garbageValues, true},
      {"binary garbage", std::string("\x00\xff[\x01=\x02\n\x7f\n", 10) + "[%General\n=\n", true},
      {"a dangling link", "", false, true},
      {"a link loop", "", false, false, true},
  };
  for (const auto& c : cases) {
    std::error_code ignored;
    // Starts each case without the copies of the one before, which would otherwise be counted
    // again.
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    if (c.link) {
      fs::create_symlink(folder / "gone.conf", file);
    } else if (c.loop) {
      // The two links point at each other, so opening either one fails, unlike the dangling link,
      // whose target is merely absent.
      fs::create_symlink(folder / "loop.conf", file);
      fs::create_symlink(file, folder / "loop.conf");
    } else {
      WriteFile(c.text);
    }
    std::vector<std::string> told;
    QtSettingsBackend backend;
    backend.Show = [&](const std::string& m) { told.push_back(m); };
    SettingsStore store(backend);
    EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "PixelSize", 1), 1) << c.what;
    // Holds for every case: the 10 MB line must come back cut or as the default, never at its full
    // length.
    EXPECT_LE(store.RegReadString(kAppKey, "General", "LockMessage", "").size(), 127u) << c.what;
    GalaxyTypes types{};
    LoadGalaxyTypes(store, types);
    EXPECT_EQ(types[3].Radius, 250.0f) << c.what;
    EXPECT_EQ(types[3].Name, "< Galaxy Profile 4 >") << c.what;
    SaveGalaxyTypes(store, types);
    const bool stored = store.RegWriteValue(kAppKey, "General", "AnimationType", "0");
    EXPECT_TRUE(stored) << c.what;
    EXPECT_EQ(QtSettingsBackend().Read(kAppKey, "General", "AnimationType"), "0") << c.what;
    const auto copies = Copies(folder);
    // The save and the single write after it leave at most one copy between them, since the first
    // one already replaces what could not be used.
    EXPECT_EQ(copies.size(), c.copied ? 1u : 0u) << c.what;
    EXPECT_EQ(told.size(), copies.size()) << c.what;
    // A failed EXPECT does not stop the test, so the size is checked again before the first
    // element is used.
    if (c.copied && copies.size() == 1) {
      EXPECT_EQ(ReadTextFile(copies[0].string()), c.text) << c.what;
    }
  }
}

// A program killed between creating the lock and writing its pid into it leaves an empty lock;
// the next save must not wait for it to grow old (half a minute, a host's SIGTERM included).
TEST_F(QtSettingsBackendTest, AnEmptyLockLeftByAKilledWriterDoesNotHoldASave) {
  WriteFile("[Universe]\nUniverse_Stars=100\n");
  const std::string lock = file + ".lock";
  WriteTextFile(lock, "");
  // Five seconds is too old for a writer still about to fill in its pid, but far short of the half
  // minute after which a lock counts as old.
  fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::seconds(5));
  QtSettingsBackend backend;
  SettingsStore store(backend);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(store.RegWriteValue(kAppKey, "Universe", "Universe_Stars", int16_t{200}));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The limit lies between an immediate save and a wait of about 25 more seconds, so a slow
  // machine does not fail the test.
  EXPECT_LT(waited, std::chrono::seconds(10)) << "the save waited for the lock to grow old";
  EXPECT_NE(ReadTextFile(file).find("Universe_Stars=200"), std::string::npos);
  EXPECT_FALSE(fs::exists(lock));
}

}  // namespace
}  // namespace vortisma
