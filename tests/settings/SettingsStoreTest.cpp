/*
 * Checks SettingsStore against a backend held in memory, so that each test can look at the raw
 * text behind a value. Write tests go in through the store and inspect the backend; read tests
 * plant text in the backend and read it through the store, which keeps a fault in one direction
 * from hiding one in the other. The last test goes both ways. GoogleTest builds a new fixture for
 * each test, so no stored value carries over.
 */
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Members are built in order of declaration, so the backend must stand before the store that is
  // given it.
  MemorySettingsBackend backend;
  SettingsStore store{backend};
};

TEST_F(SettingsStoreTest, ReadingAMissingValueGivesTheDefaultAndCreatesNothing) {
  EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "AnimationType", -1), -1);
  EXPECT_EQ(store.RegReadLong(kAppKey, "Advanced", "Adv_TimeDelay", 25), 25);
  EXPECT_EQ(store.RegReadSingle(kAppKey, "General", "FocalLength", 1.0f), 1.0f);
  EXPECT_EQ(store.RegReadString(kAppKey, "General", "LockMessage", "none"), "none");
  EXPECT_TRUE(backend.values.empty());
  EXPECT_EQ(backend.writes, 0);
}

TEST_F(SettingsStoreTest, WrittenValuesAreTrimmedDecimalText) {
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain function pointer, and the type of the value
    // inside it picks the RegWriteValue overload under test.
    bool (*write)(SettingsStore&, const char* name);
    const char* stored;
  };
  const Case cases[] = {
      {"Text", [](SettingsStore& s, const char* n) {
         return s.RegWriteValue(kAppKey, "General", n, "  hello world  ");
       }, "hello world"},
      {"Single", [](SettingsStore& s, const char* n) {
         // The text must be the short decimal form of the single: the float nearest to 0.9975
         // shows further digits when written out at double precision.
         return s.RegWriteValue(kAppKey, "General", n, 0.9975f);
       }, "0.9975"},
      {"WholeSingle", [](SettingsStore& s, const char* n) {
         return s.RegWriteValue(kAppKey, "General", n, 1.0f);
       }, "1"},
      {"Int16Zero", [](SettingsStore& s, const char* n) {
         // The type is spelled out because a bare 0 is an int and would not pick the 16-bit
         // overload.
         return s.RegWriteValue(kAppKey, "General", n, int16_t{0});
       }, "0"},
      {"Int16", [](SettingsStore& s, const char* n) {
         return s.RegWriteValue(kAppKey, "General", n, int16_t{-1});
       }, "-1"},
      {"Int32", [](SettingsStore& s, const char* n) {
         return s.RegWriteValue(kAppKey, "General", n, int32_t{250});
       }, "250"},
      {"Double", [](SettingsStore& s, const char* n) {
         return s.RegWriteValue(kAppKey, "General", n, 0.9900);
       }, "0.99"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.write(store, c.name)) << c.name;
    EXPECT_EQ(backend.Get("General", c.name).value_or("<missing>"), c.stored) << c.name;
  }
}

TEST_F(SettingsStoreTest, NonFiniteNumbersAreNotStored) {
  // An old value is planted first, so the test can see that a refused NaN neither replaces nor
  // removes it.
  backend.Set("Universe", "Universe_Expand", "3200");
  EXPECT_FALSE(store.RegWriteValue(kAppKey, "Universe", "Universe_Expand",
                                   std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(backend.Get("Universe", "Universe_Expand"), "3200");
}

TEST_F(SettingsStoreTest, GalaxySectionsAreWrittenUnderTheirFullPath) {
  EXPECT_TRUE(store.RegWriteValue(kAppKey, "Universe\\Galaxy3", "Galaxy_Radius", int16_t{250}));
  EXPECT_EQ(backend.Get("Universe\\Galaxy3", "Galaxy_Radius"), "250");
}

TEST_F(SettingsStoreTest, FailedWritesReportFalse) {
  backend.readOnly = true;
  EXPECT_FALSE(store.RegWriteValue(kAppKey, "General", "PixelSize", int16_t{2}));
  EXPECT_FALSE(store.RegWriteValue(kAppKey, "General", "LockMessage", "x"));
}

TEST_F(SettingsStoreTest, OtherRootsAreNotOffered) {
  backend.Set("General", "PixelSize", "4");
  EXPECT_FALSE(store.RegWriteValue(kAppKey, "General", "PixelSize", int16_t{2}, 1));
  EXPECT_EQ(backend.Get("General", "PixelSize"), "4");
  for (int hive : {1, 2, 3, -1}) {
    // The stored 4 differs from both defaults, 1 and "d", so a read that ignored the root would be
    // noticed.
    EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "PixelSize", 1, hive), 1) << hive;
    EXPECT_EQ(store.RegReadString(kAppKey, "General", "PixelSize", "d", hive), "d") << hive;
  }
  EXPECT_EQ(backend.writes, 0);
}

struct TypedReadCase {
  const char* stored;
  int16_t asInteger;  // read with default 7
  int32_t asLong;     // read with default 7
  float asSingle;     // read with default 7
};

TEST_F(SettingsStoreTest, TypedReadsOfStoredText) {
  // Text that is not wholly a number gives the default 7, so "12abc" is not read as 12. A number
  // too large for the type gives 0 instead: 40000 is above 32767 but fits 32 bits, 5000000000 fits
  // only the single, and 1e39 fits none of the three. Fractions round to the nearest whole number
  // with ties to even, so 300.5 gives 300, 301.5 gives 302 and -2.5 gives -2.
  const TypedReadCase cases[] = {
      {"300.5", 300, 300, 300.5f},
      {"301.5", 302, 302, 301.5f},
      {"40000", 0, 40000, 40000.0f},
      {"-40000", 0, -40000, -40000.0f},
      {"5000000000", 0, 0, 5e9f},
      {"1e39", 0, 0, 0.0f},
      {"letters", 7, 7, 7.0f},
      {"12abc", 7, 7, 7.0f},
      {"", 7, 7, 7.0f},
      {"  42  ", 42, 42, 42.0f},
      {"0.9975", 1, 1, 0.9975f},
      {"-2.5", -2, -2, -2.5f},
  };
  for (const auto& c : cases) {
    backend.Set("Universe", "Value", c.stored);
    EXPECT_EQ(store.RegReadInteger(kAppKey, "Universe", "Value", 7), c.asInteger) << c.stored;
    EXPECT_EQ(store.RegReadLong(kAppKey, "Universe", "Value", 7), c.asLong) << c.stored;
    EXPECT_EQ(store.RegReadSingle(kAppKey, "Universe", "Value", 7.0f), c.asSingle) << c.stored;
  }
}

TEST_F(SettingsStoreTest, StoredEmptyTextReadsAsEmptyText) {
  // An empty text counts as a stored value for string reads, whereas the numeric reads above treat
  // it as no number and give their default.
  backend.Set("General", "LockMessage", "");
  EXPECT_EQ(store.RegReadString(kAppKey, "General", "LockMessage", "default"), "");
}

TEST_F(SettingsStoreTest, TextThatDoesNotFitTheReadBufferGivesTheDefault) {
  // The text and its terminating zero must fit in 128 bytes.
  backend.Set("General", "LockMessage", std::string(127, 'a'));
  EXPECT_EQ(store.RegReadString(kAppKey, "General", "LockMessage", "d"), std::string(127, 'a'));
  backend.Set("General", "LockMessage", std::string(128, 'a'));
  EXPECT_EQ(store.RegReadString(kAppKey, "General", "LockMessage", "d"), "d");
  backend.Set("General", "LockMessage", std::string(500, 'a'));
  EXPECT_EQ(store.RegReadString(kAppKey, "General", "LockMessage", "d"), "d");
  // The limit holds for numbers too. Cut to 127 characters this text would read as 0, so the
  // expected 1 shows that the whole value is given up rather than shortened.
  backend.Set("General", "PixelSize", std::string(127, '0') + "5");  // 128 characters
  EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "PixelSize", 1), 1);
  backend.Set("General", "PixelSize", std::string(126, '0') + "5");
  EXPECT_EQ(store.RegReadInteger(kAppKey, "General", "PixelSize", 1), 5);
}

TEST_F(SettingsStoreTest, WrittenNumbersReadBack) {
  store.RegWriteValue(kAppKey, "Universe", "Universe_AmPers", 0.994f);
  store.RegWriteValue(kAppKey, "Universe", "Universe_Stars", int16_t{-32768});
  // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int,
  // so a plain negated literal would have a wider type.
  store.RegWriteValue(kAppKey, "Advanced", "Adv_TimeDelay", int32_t{-2147483647 - 1});
  EXPECT_EQ(store.RegReadSingle(kAppKey, "Universe", "Universe_AmPers", 0), 0.994f);
  EXPECT_EQ(store.RegReadInteger(kAppKey, "Universe", "Universe_Stars", 0), -32768);
  EXPECT_EQ(store.RegReadLong(kAppKey, "Advanced", "Adv_TimeDelay", 0), -2147483647 - 1);
}

}  // namespace
}  // namespace vortisma
