/*
 * Checks the byte layout and text form of a GUID and the generator behind new ones. guid_rand()
 * and generateGUID() draw from one state shared by the process, so a single drawn value lets
 * Predictor foretell the following ones, as long as nothing else draws in between. Whether
 * processes start from different seeds cannot be seen from inside one, so the program runs itself
 * twice as a child and compares their first GUIDs.
 */
#include <QV/Base/GUID.h>

#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Run as a child with this variable set, the program prints the first GUID
// of its process and ends before any test runs.
constexpr char kPrintFirstGuid[] = "QV_TEST_PRINT_FIRST_GUID";

// The lambda runs while the program's globals are initialized, before main() starts GoogleTest.
// Nothing reads the variable, hence the attribute.
[[maybe_unused]] const bool childMode = [] {
  if (std::getenv(kPrintFirstGuid) != nullptr) {
    QVDB::String text;
    QVGUID::generateGUID().stringFromGUID(text);
    std::printf("%s\n", text.ToUtf8().c_str());
    std::fflush(stdout);
    // _exit does not flush stdio buffers, so without the fflush above the text would be lost on
    // its way into the pipe.
    _exit(0);
  }
  return true;
}();

// Gives an empty string when the path, the child or its output cannot be had; the caller's length
// check catches that.
std::string firstGuidOfAChildProcess() {
  char self[4096];
  // readlink writes no terminating zero, so one byte is kept back for it.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return "";
  self[n] = 0;
  // The assignment in front sets the variable for the child only, and the quotes keep a path with
  // spaces in one piece.
  const std::string command = std::string(kPrintFirstGuid) + "=1 '" + self + "'";
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr)
    return "";
  char line[128] = {0};
  const bool read = std::fgets(line, sizeof line, child) != nullptr;
  pclose(child);
  std::string text = read ? line : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

// The generator's next state depends on the low 31 bits only, so the value
// of one guid_rand() call predicts everything after it.
struct Predictor {
  unsigned int state;
  unsigned int next() {
    // The product wraps modulo 2^32, which leaves the low 31 bits kept by the mask correct.
    state = (state * 1103515245u + 12345u) & 0x7FFFFFFFu;
    return state;
  }
  // A GUID takes 16 draws, one per byte in storage order. The remainder by 255 gives 0 to 254.
  std::array<unsigned char, 16> guid() {
    std::array<unsigned char, 16> bytes{};
    for (auto& b : bytes)
      b = static_cast<unsigned char>(next() % 255u);
    return bytes;
  }
};

std::array<unsigned char, 16> bytesOf(const QVGUID& guid) {
  std::array<unsigned char, 16> bytes{};
  for (int i = 0; i < 16; ++i)
    bytes[i] = guid.data()[i];
  return bytes;
}

TEST(GUID, NewGuidIsZero) {
  QVGUID guid;
  EXPECT_EQ(guid.size(), 16u);
  for (unsigned i = 0; i < guid.size(); ++i)
    EXPECT_EQ(guid.data()[i], 0);
  QVDB::String text;
  EXPECT_EQ(guid.stringFromGUID(text), QVDB::String(L"{00000000-0000-0000-0000-000000000000}"));
  // 32 digits, 4 dashes and 2 braces make 38 characters.
  EXPECT_EQ(text.length(), 38u);
}

TEST(GUID, SetStoresPartsLeastSignificantByteFirst) {
  const unsigned char last[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  QVGUID guid;
  // The three numeric parts are stored with their bytes reversed and printed in normal order
  // again; the last eight bytes keep their order in both.
  guid.set(0x12345678, 0x9ABC, 0xDEF0, last);
  const std::array<unsigned char, 16> expected = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE,
                                                  1,    2,    3,    4,    5,    6,    7,    8};
  EXPECT_EQ(bytesOf(guid), expected);
  QVDB::String text;
  guid.stringFromGUID(text);
  EXPECT_EQ(text, QVDB::String(L"{12345678-9abc-def0-0102-030405060708}"));

  // Bytes above 0x7F would show sign extension in the text, and 0x000A shows that leading zeros
  // are kept.
  const unsigned char high[8] = {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88};
  guid.set(0xFFFFFFFF, 0x000A, 0xB000, high);
  EXPECT_EQ(guid.stringFromGUID(text), QVDB::String(L"{ffffffff-000a-b000-ffee-ddccbbaa9988}"));
}

TEST(GUID, GeneratorSteps) {
  // The generator's arithmetic, checked on the sequence that a process
  // seeded with 457493458 would make.
  Predictor fixedSeed{457493458u & 0x7FFFFFFFu};
  const std::array<unsigned char, 16> known = {113, 60, 47, 59, 7, 179, 139, 0, 193, 46, 36, 54, 126, 173, 205, 141};
  ASSERT_EQ(fixedSeed.guid(), known);

  // From here the order of calls matters: real and predicted generator must advance in step, 16
  // draws, then one, then 16.
  Predictor predictor{guid_rand()};
  EXPECT_LE(predictor.state, 0x7FFFFFFFu);
  EXPECT_EQ(bytesOf(QVGUID::generateGUID()), predictor.guid());
  EXPECT_EQ(guid_rand(), predictor.next());
  EXPECT_EQ(bytesOf(QVGUID::generateGUID()), predictor.guid());
}

TEST(GUID, NoGeneratedByteIs255) {
  std::set<unsigned char> seen;
  // 2000 GUIDs give 32000 bytes, about 125 for each of the 255 possible values, enough to expect
  // every one to turn up.
  for (int i = 0; i < 2000; ++i) {
    const QVGUID guid = QVGUID::generateGUID();
    for (unsigned b = 0; b < 16; ++b)
      seen.insert(guid.data()[b]);
  }
  EXPECT_EQ(seen.count(255), 0u);
  EXPECT_EQ(seen.size(), 255u);
}

TEST(GUID, EachProcessMakesOtherGuids) {
  const std::string first = firstGuidOfAChildProcess();
  const std::string second = firstGuidOfAChildProcess();
  ASSERT_EQ(first.size(), 38u) << first;
  ASSERT_EQ(second.size(), 38u) << second;
  EXPECT_NE(first, second);
  // What a process seeded with the old constant would make first.
  EXPECT_NE(first, "{3b2f3c71-b307-008b-c12e-24367eadcd8d}");
}

}  // namespace
