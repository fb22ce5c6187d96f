// The status, enumeration and code-page tables, character conversions,
// ids and handles.
#include <QV/Db/DbDatabase.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdCharMapper.h>
#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdGeTypes.h>
#include <QV/Wrapper/WrapHelper.h>

#include "QvAllocations.h"
#include "QvLogCapture.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using qvtest::facadeError;
using ValueConversion = qvtest::PoolTest;

// A status with a row converts by value. One without ends as an OdError whose code() is the
// engine's own number, so 37 arrives as code 37 with the text "Not impl yet".
TEST(StatusTable, MappedStatusesAndTheEngineNumberOfTheRest) {
  const struct {
    QVDB::ErrorStatus engine;
    OdResult facade;
  } mapped[] = {{QVDB::eOk, eOk},
                {QVDB::eNotApplicable, eNotApplicable},
                {QVDB::eFileNotFound, eFileNotFound},
                {QVDB::eDegenerateGeometry, eDegenerateGeometry}};
  for (const auto& row : mapped)
    EXPECT_EQ(WrapHelper::ToOd(row.engine), row.facade) << row.engine;

  for (int unmapped : {1, 3, 37, 420}) {
    try {
      WrapHelper::ToOd(static_cast<QVDB::ErrorStatus>(unmapped));
      ADD_FAILURE() << unmapped << " gave a result";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), unmapped);
      EXPECT_STREQ(error.what(), "Not impl yet");
    }
  }
}

// Row: a conversion of one value; the value it gives, or -1000 for "Cannot
// find enum value".
struct EnumCase {
  const char* name;
  std::function<int()> convert;
  int expected;
};

// Must differ from every value a row expects: -1 would not do, since turning the engine's 1024
// back gives a real -1.
constexpr int kRefused = -1000;

// The two directions are not mirror images. kShareDenyNo and kShareDenyRead both become 3, while 3
// goes back to 0x30 alone; drawing version 12 is refused on the way to the engine but passes
// unchecked on the way back. For code pages the upper edge is tested: 46 is accepted and 47
// refused.
TEST(EnumTables, EachDirectionSearchesItsSide) {
  const EnumCase cases[] = {
      {"open not-open", [] { return int(WrapHelper::ToQV(OdDb::kNotOpen)); }, 1024},
      {"open notify", [] { return int(WrapHelper::ToQV(OdDb::kForNotify)); }, 2},
      {"open back 1024", [] { return int(WrapHelper::ToOd(QVDB::OpenMode(1024))); }, -1},
      {"open 3", [] { return int(WrapHelper::ToQV(OdDb::OpenMode(3))); }, kRefused},
      {"share deny no", [] { return WrapHelper::ToQV(Oda::kShareDenyNo); }, 3},
      {"share deny read", [] { return WrapHelper::ToQV(Oda::kShareDenyRead); }, 3},
      {"share deny write", [] { return WrapHelper::ToQV(Oda::kShareDenyWrite); }, 1},
      {"share back 3", [] { return int(WrapHelper::ToOdShareMode(3)); }, 0x30},
      {"share 0x50", [] { return WrapHelper::ToQV(Oda::FileShareMode(0x50)); }, kRefused},
      {"version 12", [] { return int(WrapHelper::ToQV(OdDb::DwgVersion(12))); }, kRefused},
      {"version 33", [] { return int(WrapHelper::ToQV(OdDb::kDHL_1032)); }, 33},
      {"version 32767", [] { return int(WrapHelper::ToQV(OdDb::kDHL_Max)); }, 32767},
      {"version back unchecked", [] { return int(WrapHelper::ToOd(QVDB::AcDbDwgVersion(12))); }, 12},
      {"measurement 1", [] { return int(WrapHelper::ToQV(OdDb::kMetric)); }, 1},
      {"measurement 2", [] { return int(WrapHelper::ToQV(OdDb::MeasurementValue(2))); }, kRefused},
      {"seek end", [] { return int(WrapHelper::ToQV(OdDb::kSeekFromEnd)); }, 2},
      {"seek 3", [] { return int(WrapHelper::ToOd(QVDB::SeekType(3))); }, kRefused},
      {"format 8", [] { return int(WrapHelper::ToQV(OdValue::kIgnoreMtextFormat)); }, 8},
      {"format 3", [] { return int(WrapHelper::ToQV(OdValue::FormatOption(3))); }, kRefused},
      {"raster units 20", [] { return int(WrapHelper::ToQV(OdGiRasterImage::kParsecs)); }, 20},
      {"raster units 21", [] { return int(WrapHelper::ToQV(OdGiRasterImage::Units(21))); }, kRefused},
      {"code page 46", [] { return int(WrapHelper::ToQV(CP_CNT)); }, 46},
      {"code page 47", [] { return int(WrapHelper::ToQV(OdCodePageId(47))); }, kRefused},
      {"code page back 32513", [] { return int(WrapHelper::ToOd(QVDB::CODE_PAGE_KOI8_R)); }, kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected == kRefused) {
      EXPECT_EQ(facadeError(c.convert), "Cannot find enum value");
    } else {
      // The conversion runs inside facadeError, so an unexpected refusal is reported as this row's
      // text and the comparison below works on the 0 set here.
      int got = 0;
      EXPECT_EQ(facadeError([&] { got = c.convert(); }), "nothing thrown");
      EXPECT_EQ(got, c.expected);
    }
  }
}

TEST(CharConversion, SingleCharactersAndEscapes) {
  wchar_t out = 0;
  // U+0410 has the single byte 192 (0xC0) in code page 1251; it comes back as a wchar_t through
  // the last argument.
  EXPECT_EQ(OdCharMapper::unicodeToCodepage(L'\x0410', CP_ANSI_1251, out), eOk);
  EXPECT_EQ(out, 192);
  EXPECT_EQ(facadeError([&] { OdCharMapper::unicodeToCodepage(L'a', OdCodePageId(47), out); }),
            "Cannot find enum value");

  // A character the page has no form for is answered, not thrown; a form of
  // two bytes is refused.
  const struct {
    wchar_t ch;
    OdCodePageId page;
    // In the row that throws, eOk means "left as it was": for U+4E2D the call ends with "Not
    // handled" before result is assigned, so result keeps its starting eOk and got its starting 0.
    OdResult result;
    wchar_t out;
    const char* thrown;
  } characters[] = {
      {L'\x00D8', CP_ANSI_1252, eOk, wchar_t(0xD8), "nothing thrown"},          // Ø
      {L'\x03B1', CP_ANSI_1252, eNotHandled, 0, "nothing thrown"},              // α
      {L'\x2300', CP_ANSI_1252, eNotHandled, 0, "nothing thrown"},              // ⌀
      {L'\x2300', CP_ANSI_936, eNotHandled, 0, "nothing thrown"},
      {L'\x03B1', CP_ANSI_1251, eNotHandled, 0, "nothing thrown"},
      {L'\x4E2D', CP_ANSI_936, eOk, 0, "Not handled"},                          // 中
      {L'z', CP_ANSI_936, eOk, L'z', "nothing thrown"},
  };
  for (const auto& c : characters) {
    SCOPED_TRACE(int(c.ch));
    wchar_t got = 0;
    OdResult result = eOk;
    EXPECT_EQ(facadeError([&] { result = OdCharMapper::unicodeToCodepage(c.ch, c.page, got); }), c.thrown);
    EXPECT_EQ(result, c.result);
    // What the output holds for a character the page lacks is not checked.
    if (c.result == eOk) {
      EXPECT_EQ(got, c.out);
    }
  }

  // An escape is a backslash, U in either case, a plus and four hexadecimal digits; text after
  // them is ignored, like the x in the second row. Three digits, a G among them or a missing
  // backslash give false.
  const struct {
    const wchar_t* text;
    bool parsed;
    wchar_t ch;
  } escapes[] = {{L"\\U+00B0", true, L'\x00B0'}, {L"\\u+00b0x", true, L'\x00B0'}, {L"\\U+00BG", false, 0},
                 {L"\\U+00B", false, 0},        {L"U+00B0", false, 0},          {L"\\M+00B0", false, 0}};
  for (const auto& e : escapes) {
    // Starts as a question mark so that the 0 expected from a failed parse proves the parser wrote
    // it.
    wchar_t ch = L'?';
    EXPECT_EQ(OdCharConverter::parseCIFString(e.text, ch), e.parsed) << Log::wconv(e.text);
    EXPECT_EQ(ch, e.ch) << Log::wconv(e.text);
  }
  EXPECT_EQ(OdCharConverter::hexValue(L'f'), 15);
  // A character that is no hexadecimal digit gives 0, which is also the value of the digit 0. This
  // answer alone therefore cannot reject U+00BG; the parser has to tell bad digits apart itself.
  EXPECT_EQ(OdCharConverter::hexValue(L'g'), 0);
  EXPECT_EQ(facadeError([&] { OdCharConverter::parseMIFString(L"\\M+18140", out, CP_CNT); }), "Not impl yet");
}

// NaN counts as zero. Comparisons with NaN are false, so a check written as fabs(v) <= tolerance
// would answer false and fail the last line. The negative value shows that size counts and not
// sign: -2e-10 is less than 1e-10 but lies outside the tolerance.
TEST(OdZeroTest, ToleranceAndNaN) {
  EXPECT_TRUE(OdZero(1e-12, 1e-10));
  EXPECT_FALSE(OdZero(-2e-10, 1e-10));
  EXPECT_TRUE(OdZero(std::numeric_limits<double>::quiet_NaN(), 1e-10));
}

TEST_F(ValueConversion, DefaultIdsAreNullEqualAndMakeThePoolOnly) {
  OdDbObjectId a;
  OdDbObjectId b;
  EXPECT_TRUE(a.isNull());
  EXPECT_FALSE(a.isValid());
  EXPECT_TRUE(a == b);
  // The constructors above made the pool. ASSERT stops here because the next line reads through
  // the pointer.
  ASSERT_NE(Memory::_self, nullptr);
  EXPECT_EQ(Memory::_self->size(), 0u);
  EXPECT_TRUE(OdDbObjectId(static_cast<OdDbStub*>(nullptr)) == a);
}

// A walk over a drawing makes, copies and compares ids and handles for
// every object it meets: none of that may allocate, nor grow the pool for
// the rest of the conversion.
TEST_F(ValueConversion, IdsAndHandlesAreValuesThatAllocateNothing) {
  QVDbDatabase db(true);
  const OdDbObjectId space = WrapHelper::ToOd(db.getModelSpaceId());
  const QVDbObjectId engineSpace = db.getModelSpaceId();
  QVDbObjectId engineCopy;
  // The stub holds the address of engineCopy, not a value, so engineCopy must outlive it and be
  // filled before an id is made from it; the "from a stub" row does that on each call.
  OdDbStub stub{&engineCopy};
  const struct {
    const char* what;
    std::function<bool()> run;
  } cases[] = {
      {"made", [] { return OdDbObjectId().isNull(); }},
      {"copied", [&] { return OdDbObjectId(space) == space; }},
      {"assigned",
       [&] {
         OdDbObjectId id;
         id = space;
         return id == space;
       }},
      {"from the engine", [&] { return WrapHelper::ToOd(engineSpace) == space; }},
      {"to the engine", [&] { return WrapHelper::ToQV(space) == engineSpace; }},
      {"from a stub",
       [&] {
         engineCopy = engineSpace;
         return OdDbObjectId(&stub) == space;
       }},
      {"handle taken", [&] { return static_cast<unsigned long>(space.getHandle()) != 0; }},
      {"handle copied",
       [&] {
         const OdDbHandle handle = space.getHandle();
         OdDbHandle copy(handle);
         copy = handle;
         return copy == handle;
       }},
      {"handle from a number", [] { return static_cast<unsigned long>(OdDbHandle(0x1Ful)) == 0x1Ful; }},
  };
  for (const auto& c : cases) {
    const std::size_t entries = Memory::_self->size();
    // Counting starts here, after the table's functions were built. No gtest check runs inside the
    // loop, as its own allocations could be counted with the conversion's.
    const qvtest::AllocationCount count;
    bool held = true;
    // c.run() stands before held so that all 100 calls are made even after one answers false; the
    // other way round, && would skip them.
    for (int i = 0; i < 100; ++i)
      held = c.run() && held;
    EXPECT_TRUE(held) << c.what;
    EXPECT_EQ(count.allocations(), 0u) << c.what;
    EXPECT_EQ(Memory::_self->size(), entries) << c.what;
  }
}

// A copy is a value of its own: the facade's calls that fill an id in leave
// the copies it was made from as they were.
TEST_F(ValueConversion, AnIdFilledInLeavesItsOriginal) {
  QVDbDatabase db(true);
  const OdDbObjectId space = WrapHelper::ToOd(db.getModelSpaceId());
  // engineId() gives a pointer into the copy, and the next line writes through it. Were the
  // storage shared, space would turn into the paper space too.
  OdDbObjectId copy(space);
  *copy.engineId() = db.getPaperSpaceId();
  EXPECT_TRUE(space == WrapHelper::ToOd(db.getModelSpaceId()));
  EXPECT_TRUE(copy == WrapHelper::ToOd(db.getPaperSpaceId()));
  // kNull is shared by its users; a copy that wrote through to it would make it stop being null
  // for the rest of the run.
  OdDbObjectId fromNull(OdDbObjectId::kNull);
  *fromNull.engineId() = db.getModelSpaceId();
  EXPECT_TRUE(OdDbObjectId::kNull.isNull());
  EXPECT_TRUE(fromNull == space);
}

// Two databases' objects of one handle are different objects.
TEST_F(ValueConversion, IdsCompareTheObjectsNotTheHandles) {
  QVDbDatabase host(true);
  QVDbDatabase other(true);
  const OdDbObjectId hostSpace = WrapHelper::ToOd(host.getModelSpaceId());
  const OdDbObjectId otherSpace = WrapHelper::ToOd(other.getModelSpaceId());
  // The equal handles are the premise: without them the inequality below would say nothing about
  // comparing by handle.
  EXPECT_EQ(static_cast<unsigned long>(hostSpace.getHandle()), static_cast<unsigned long>(otherSpace.getHandle()));
  EXPECT_FALSE(hostSpace == otherSpace);
  EXPECT_TRUE(hostSpace == WrapHelper::ToOd(host.getModelSpaceId()));
  EXPECT_TRUE(hostSpace.isValid());
}

TEST_F(ValueConversion, OpeningByIdGivesTheMostDerivedWrapperOrNull) {
  QVDbDatabase db(true);
  const OdDbObjectId space = WrapHelper::ToOd(db.getModelSpaceId());
  OdDbObjectPtr opened = space.safeOpenObject(OdDb::kForRead);
  ASSERT_NE(opened.get(), nullptr);
  EXPECT_EQ(opened->isA(), db.getModelSpaceId().openObject()->isA());

  // The log is emptied before each of the two calls; otherwise the line left by safeOpenObject
  // would satisfy the check meant for openObject.
  qvtest::clearLoggedLines();
  const OdDbObjectId none;
  EXPECT_EQ(none.safeOpenObject().get(), nullptr);
  EXPECT_TRUE(qvtest::logged("dev", "openObject() failed"));
  qvtest::clearLoggedLines();
  EXPECT_EQ(none.openObject().get(), nullptr);
  EXPECT_TRUE(qvtest::logged("dev", "openObject() failed"));
  // The two opens part ways on a mode outside the table: safeOpenObject lets the conversion's
  // error out, openObject answers null. For a null id both answer null and log.
  EXPECT_EQ(facadeError([&] { space.safeOpenObject(OdDb::OpenMode(3)); }), "Cannot find enum value");
  EXPECT_EQ(space.openObject(OdDb::OpenMode(3)).get(), nullptr);
}

TEST_F(ValueConversion, HandlesKeepTheirValue) {
  // A handle made from a number needs an existing pool; without one its constructor throws
  // "MemoryMgr is not initialized."
  wrpMemoryInit();
  OdDbHandle handle(0x0102030405060708ul);
  unsigned char bytes[8] = {};
  // Lowest byte first: of 0x0102030405060708 the 08 lands in bytes[0] and the 01 in bytes[7]. The
  // buffer needs room for all eight.
  handle.bytes(bytes);
  EXPECT_EQ(bytes[0], 0x08);
  EXPECT_EQ(bytes[7], 0x01);
  OdDbHandle copy(handle);
  EXPECT_EQ(static_cast<unsigned long>(copy), 0x0102030405060708ul);
  QVDbHandle engine(7);
  OdDbHandle referring(&engine);
  // referring was made from a pointer to engine, yet assigning to it does not write through:
  // engine stays 7.
  referring = copy;
  EXPECT_EQ(static_cast<std::uint64_t>(engine), 7u);
  EXPECT_EQ(static_cast<unsigned long>(WrapHelper::ToOd(QVDbHandle(9))), 9ul);
}

}  // namespace

namespace {

// The numbering the converters were written for.
TEST(FacadeEnumerations, EngineNumberingUnderTheFacadeNames) {
  const struct {
    const char* name;
    // An int, so that enumerators of different types share the table. kNotOpen is -1 here although
    // the converter turns it into 1024 for the engine, so a plain cast across would not give the
    // engine's value.
    int value;
    int expected;
  } cases[] = {
      {"kXrfNotAnXref", OdDb::kXrfNotAnXref, 0},   {"kXrfUnresolved", OdDb::kXrfUnresolved, 5},
      {"kTextLeft", OdDb::kTextLeft, 0},           {"kTextFit", OdDb::kTextFit, 5},
      {"k2dCubicSplinePoly", OdDb::k2dCubicSplinePoly, 3},
      {"kLnWtByLayer", OdDb::kLnWtByLayer, -1},    {"kLnWtByBlock", OdDb::kLnWtByBlock, -2},
      {"kLnWtByLwDefault", OdDb::kLnWtByLwDefault, -3},
      {"kForRead", OdDb::kForRead, 0},             {"kNotOpen", OdDb::kNotOpen, -1},
      {"kMetric", OdDb::kMetric, 1},               {"kDxf", OdDb::kDxf, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value, c.expected) << c.name;
  // Initialised without a cast, so these lines compile only while the enumerators convert to the
  // facade's type names; the checks then compare their numbers with the engine's.
  OdDb::LineWeight weight = OdDb::kLnWt025;
  OdDb::Planarity planarity = OdDb::kPlanar;
  EXPECT_EQ(weight, QVDB::kLnWt025);
  EXPECT_EQ(planarity, QVDB::kPlanar);
}

}  // namespace
