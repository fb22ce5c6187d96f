// Typed values inside DWG, DXF and XML records: the field lists of each
// version, the content of each type, and damaged records.
#include <QV/Base/TimeStamp.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/Value.h>

#include "Database/DatabaseImpl.h"
#include "Objects/ValueImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <QvRecordingXmlFiler.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using QVDB::String;
using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// The versions that file values differently: up to AC1018 (25 and the
// pre-release 24), and from the pre-release 26 of AC1021 on.
const int kOldVersions[] = {21, 23, 24, 25};
const int kNewVersions[] = {26, 27, 29, 31, 33};

// Returns the exception's text for comparison with an expected message. If run completes, a fixed
// phrase comes back that matches none of those messages, so a missing exception fails the
// comparison. Exceptions not derived from std::exception pass through.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Gives write access even from a const value, so the tests can inspect and set state such as the
// flags, the declared type and the value text directly.
QVValueImpl* impl(const QVValue& value) { return QVValueImpl::getImpl(&value); }

// 5 March 2024, 10:20:30.400. The milliseconds are not zero on purpose of the comparison: the
// older form stores whole seconds and must lose them, the newer one must keep them.
QVTimeStamp sampleDate() {
  QVTimeStamp date;
  date.setDate(3, 5, 2024);
  date.setTime(10, 20, 30, 400);
  return date;
}

DwgItem bytesItem(std::vector<unsigned char> bytes) {
  DwgItem item;
  item.kind = DwgItem::Bytes;
  item.bytes = std::move(bytes);
  return item;
}

DxfItem binaryItem(int code, std::vector<unsigned char> bytes) {
  DxfItem item;
  item.code = code;
  item.kind = "BinaryChunk";
  // Appends byte by byte, as the item holds its own byte container and not a std::vector of the
  // same type.
  for (unsigned char b : bytes)
    item.bytes.push_back(b);
  return item;
}

DwgItem int32(std::int64_t value) { return DwgItem::ofInt(DwgItem::Int32, value); }

// A byte count and, when it is not zero, the bytes.
std::vector<DwgItem> counted(const std::vector<unsigned char>& bytes) {
  std::vector<DwgItem> items = {DwgItem::ofInt(DwgItem::Int32, static_cast<std::int64_t>(bytes.size()))};
  // The tests that use this expect no item left over, and nothing is read after a count of zero,
  // so an empty Bytes item would stay behind.
  if (!bytes.empty())
    items.push_back(bytesItem(bytes));
  return items;
}

std::vector<DwgItem> join(std::vector<std::vector<DwgItem>> parts) {
  std::vector<DwgItem> items;
  for (auto& part : parts)
    items.insert(items.end(), part.begin(), part.end());
  return items;
}

// Takes the first list by value, so the case tables passed in stay unchanged.
Lines concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Filers bound to a controller of one version.
class ValueFiling : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  // Takes a plain number so that tests can loop over lists of versions. It has to come before a
  // filer is used, and a record must be read under the version that wrote it, because the layout
  // depends on it.
  void useVersion(int version) { controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version)); }

  // Writes the value and keeps the result twice: as text lines, returned for comparison, and as
  // typed items in written, for dwgReadBack. If writing throws, written keeps the items of the
  // call before.
  Lines dwgLines(const QVValue& value, QVDB::FilerType type = QVDB::kFileFiler) {
    RecordingDwgFiler writer(type);
    writer.setController(&controller);
    EXPECT_EQ(value.dwgOutFields(&writer), QVDB::eOk);
    written = writer.items();
    return writer.lines();
  }
  // Reads what dwgLines wrote last into a fresh value.
  QVValue dwgReadBack(QVDB::FilerType type = QVDB::kFileFiler) {
    // The filer type must be the one given to dwgLines, as the encoding of texts depends on it.
    QVValue read;
    RecordingDwgFiler reader(written, type);
    reader.setController(&controller);
    EXPECT_EQ(read.dwgInFields(&reader), QVDB::eOk);
    // Reading must use exactly the items written; one left over means that the two directions
    // disagree about the layout.
    EXPECT_EQ(reader.remaining(), 0u);
    return read;
  }
  // For records put together by hand. It returns the status unchecked, since some of them must
  // fail, and reports the number of unread items when left is given. Callers preset left to a
  // value such as 9 or 99, so a zero afterwards really comes from the reader.
  QVDB::ErrorStatus dwgRead(QVValue& value, std::vector<DwgItem> items, size_t* left = nullptr) {
    RecordingDwgFiler reader(std::move(items));
    reader.setController(&controller);
    const QVDB::ErrorStatus status = value.dwgInFields(&reader);
    if (left != nullptr)
      *left = reader.remaining();
    return status;
  }

  Lines dxfLines(const QVValue& value) {
    RecordingDxfFiler writer;
    writer.setController(&controller);
    EXPECT_EQ(value.dxfOutFields(&writer), QVDB::eOk);
    // Kept so that a test can look at single groups, append more or pass them to dxfRead.
    groups = writer.items();
    return writer.lines();
  }
  // The DXF counterpart of dwgRead. The count of unread groups matters more here, because a value
  // may be followed by groups that belong to its owner and must be left alone.
  QVDB::ErrorStatus dxfRead(QVValue& value, std::vector<DxfItem> items, size_t* left = nullptr) {
    RecordingDxfFiler reader(std::move(items));
    reader.setController(&controller);
    const QVDB::ErrorStatus status = value.dxfInFields(&reader);
    if (left != nullptr)
      *left = reader.remaining();
    return status;
  }

  // Shared by the filers of one test and outlives the test body. Tests that attach a local
  // database therefore detach it before they end, or the controller would keep a pointer to a
  // destroyed object.
  QVDbFilerController controller;
  std::vector<DwgItem> written;
  std::vector<DxfItem> groups;
};

// A value of each type, written and read back in every version: the items
// written (after the flags of the newer versions, before their unit type,
// format and value text) and what reading them gives.
struct ContentCase {
  const char* name;
  // Applied to a newly constructed value.
  std::function<void(QVValue&)> make;
  // The whole record of the older versions, which have neither flags nor unit type, format and
  // value text.
  Lines oldItems;
  Lines newItems;
  // The second argument tells the check whether the form in use can hold the milliseconds of a
  // date.
  std::function<void(const QVValue&, bool newer)> check;
};

std::vector<ContentCase> contentCases() {
  // Texts count their terminator: "ab" is 3 bytes in the older form and 6 in 16-bit units. A date
  // is either 8 bytes, low byte first, holding the seconds 0x65E6F1EE = 1709634030, or eight
  // 16-bit words starting with E8 07 for 2024. Rows that set content through impl clear the flags
  // themselves, so that the value counts as set and its content is written. The binary row writes
  // its type alone, and reading finds nothing.
  return {
      {"unknown", [](QVValue& v) { v.setFlags(0); }, {"Int32 0", "Int32 0"}, {"Int32 0", "Int32 0"},
       [](const QVValue& v, bool) { EXPECT_EQ(v.dataType(), QVValue::kUnknown); }},
      {"long", [](QVValue& v) { v.set(-42); }, {"Int32 1", "Int32 -42"}, {"Int32 1", "Int32 -42"},
       [](const QVValue& v, bool) { EXPECT_EQ(static_cast<int>(v), -42); }},
      {"double", [](QVValue& v) { v.set(1.5); }, {"Int32 2", "Double 1.5"}, {"Int32 2", "Double 1.5"},
       [](const QVValue& v, bool) { EXPECT_EQ(static_cast<double>(v), 1.5); }},
      {"string", [](QVValue& v) { v.set(L"ab"); }, {"Int32 4", "Int32 3", "Bytes 61 62 00"},
       {"Int32 4", "Int32 6", "Bytes 61 00 62 00 00 00"},
       [](const QVValue& v, bool) { EXPECT_EQ(impl(v)->getString(), L"ab"); }},
      {"date", [](QVValue& v) { impl(v)->setkDate(sampleDate()), v.setFlags(0); },
       {"Int32 8", "Int32 8", "Bytes EE F1 E6 65 00 00 00 00"},
       {"Int32 8", "Int32 16", "Bytes E8 07 03 00 00 00 05 00 0A 00 14 00 1E 00 90 01"},
       [](const QVValue& v, bool newer) {
         QVTimeStamp date;
         impl(v)->getDate(date);
         QVTimeStamp expected = sampleDate();
         // The older form holds whole seconds.
         if (!newer)
           expected.setMillisecond(0);
         EXPECT_EQ(date, expected);
       }},
      {"point", [](QVValue& v) { v.set(1.0, 2.0); },
       {"Int32 16", "Int32 16", "Bytes 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40"},
       {"Int32 16", "Int32 16", "Bytes 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40"},
       [](const QVValue& v, bool) { EXPECT_EQ(impl(v)->getPoint2d().y, 2.0); }},
      {"point3d", [](QVValue& v) { v.set(1.0, 2.0, 3.0); },
       {"Int32 32", "Int32 24",
        "Bytes 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 00 00 00 00 00 00 08 40"},
       {"Int32 32", "Int32 24",
        "Bytes 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 00 00 00 00 00 00 08 40"},
       [](const QVValue& v, bool) { EXPECT_EQ(impl(v)->getPoint3d().z, 3.0); }},
      {"null id", [](QVValue& v) { v.set(QVDbObjectId()); }, {"Int32 64", "SoftPointerId null"},
       {"Int32 64", "SoftPointerId null"},
       [](const QVValue& v, bool) { EXPECT_EQ(v.dataType(), QVValue::kObjectId); }},
      {"binary", [](QVValue& v) { impl(v)->setkResbuf(resbuf{}), v.setFlags(0); }, {"Int32 256"}, {"Int32 256"},
       [](const QVValue& v, bool) { EXPECT_EQ(v.dataType(), QVValue::kUnknown) << "nothing read"; }},
  };
}

TEST_F(ValueFiling, DwgContentOfEachTypeInEveryVersion) {
  for (const ContentCase& c : contentCases()) {
    for (const bool newer : {false, true}) {
      for (const int version : newer ? std::vector<int>(std::begin(kNewVersions), std::end(kNewVersions))
                                     : std::vector<int>(std::begin(kOldVersions), std::end(kOldVersions))) {
        useVersion(version);
        QVValue value;
        c.make(value);
        // Set for the newer versions alone, whose records have a place for format, unit type and
        // value text.
        if (newer) {
          value.setFormat(L"%lu2");
          impl(value)->setUnitType(QVValue::kUnitNone);
          impl(value)->setValueString(L"shown");
        }
        const std::string flags = "Int32 " + std::to_string(impl(value)->flags());
        // A newer record is the flags, the type with its content, then unit type, format and text.
        // The flags come from the value itself, as they depend on how the row set it.
        const Lines expected =
            newer ? concat(concat({flags}, c.newItems), {"Int32 0", "String %lu2", "String shown"}) : c.oldItems;
        EXPECT_EQ(dwgLines(value), expected) << c.name << " version " << version;
        const QVValue read = dwgReadBack();
        c.check(read, newer);
        if (newer) {
          EXPECT_EQ(impl(read)->flags(), impl(value)->flags()) << c.name;
          EXPECT_STREQ(read.getFormat(), L"%lu2");
          EXPECT_EQ(impl(read)->valueString(), L"shown");
        } else {
          // An older record has no flags item, so reading derives them from the type: an unknown
          // value comes back with flags 3, one with content with 0.
          const bool unsetKind = value.dataType() == QVValue::kUnknown;
          EXPECT_EQ(impl(read)->flags(), unsetKind ? 3u : 0u) << c.name << " version " << version;
        }
      }
    }
  }
}

TEST_F(ValueFiling, DwgUnitTypeFormatAndTextFollowInNewerVersions) {
  useVersion(27);
  QVValue value(2.0);
  value.setUnitType(QVValue::kUnitPercentage);
  // No format was set here: choosing the percentage unit supplied it, and the format written is
  // the one read back.
  EXPECT_EQ(dwgLines(value), (Lines{"Int32 0", "Int32 2", "Double 2", "Int32 32", "String %lu2%pr2%ps[,%]",
                                    "String "}));
  const QVValue read = dwgReadBack();
  EXPECT_EQ(read.unitType(), QVValue::kUnitPercentage);
  EXPECT_STREQ(read.getFormat(), L"%lu2%pr2%ps[,%]");
}

TEST_F(ValueFiling, DwgUnsetValueOfNewerVersionsCarriesNoContent) {
  useVersion(27);
  QVValue value(3.0);
  // Bit 1 marks the value as unset. The type is still written, but the unit type follows at once
  // without the double, so a reader has to test the flags before it expects a content.
  value.setFlags(1);
  EXPECT_EQ(dwgLines(value), (Lines{"Int32 1", "Int32 2", "Int32 0", "String ", "String "}));

  struct Case {
    int type;
    QVValue::DataType expected;
  };
  // Reading an unset value gives the zero of its announced type. Unknown and general have no such
  // zero, so the value keeps what it held before.
  const Case cases[] = {
      {QVValue::kLong, QVValue::kLong},       {QVValue::kDouble, QVValue::kDouble},
      {QVValue::kString, QVValue::kString},   {QVValue::kDate, QVValue::kDate},
      {QVValue::k3dPoint, QVValue::k3dPoint}, {QVValue::kUnknown, QVValue::kPoint},
      {QVValue::kGeneral, QVValue::kPoint},
  };
  for (const Case& c : cases) {
    // Starts from a point that is not zero, so that a value left alone can be told from one that
    // was reset.
    QVValue read(QVGePoint2d(5, 6));
    EXPECT_EQ(dwgRead(read, {int32(1), int32(c.type), int32(0), DwgItem::ofText(L""), DwgItem::ofText(L"")}),
              QVDB::eOk);
    EXPECT_EQ(read.dataType(), c.expected) << c.type;
    EXPECT_EQ(impl(read)->flags(), 1u);
    if (c.expected == QVValue::kPoint) {
      EXPECT_EQ(impl(read)->getPoint2d().x, 5) << "left as it was";
    } else {
      EXPECT_EQ(impl(read)->declaredType(), c.expected);
    }
  }
  QVValue read;
  dwgRead(read, {int32(1), int32(QVValue::kDouble), int32(0), DwgItem::ofText(L""), DwgItem::ofText(L"")});
  // The number reads as 0 while the formatted text is empty, even though format reports success:
  // an unset value must not show up as 0.
  EXPECT_EQ(static_cast<double>(read), 0.0);
  String text;
  EXPECT_TRUE(read.format(L"%lu2", text));
  EXPECT_EQ(text, L"") << "still unset";
}

// Older files know no general type: it is written as DXF writes it, an
// unknown 0, so the engine reads its own files.
TEST_F(ValueFiling, DwgGeneralValueOfOlderVersionsReadsBack) {
  for (const int version : kOldVersions) {
    useVersion(version);
    QVValue value;
    impl(value)->setkGeneral(L"general");
    value.setFlags(0);
    // The text does not survive; type 0 and its filler 0 take its place.
    EXPECT_EQ(dwgLines(value), (Lines{"Int32 0", "Int32 0"})) << version;
    const QVValue read = dwgReadBack();
    EXPECT_EQ(read.dataType(), QVValue::kUnknown);
    EXPECT_EQ(impl(read)->flags(), 3u);
  }
  // A general value read from an older file comes back as a text.
  useVersion(25);
  QVValue read;
  // The count 3 covers the letters g and e and the terminating zero.
  EXPECT_EQ(dwgRead(read, {int32(QVValue::kGeneral), int32(3), bytesItem({0x67, 0x65, 0x00})}), QVDB::eOk);
  EXPECT_EQ(read.dataType(), QVValue::kString);
  EXPECT_EQ(impl(read)->getString(), L"ge");
  EXPECT_EQ(impl(read)->flags(), 3u);
}

TEST_F(ValueFiling, DwgTypesWithoutAFormAreNotImplemented) {
  const std::string writing = "The method or operation 'dwgOutFields' is not implemented.";
  const std::string reading = "The method or operation 'dwgInFields' is not implemented.";
  // The newer form writes the real type, for which there is no DWG content, so a set general value
  // throws here, while the older versions turn it into an unknown one. A colour has no form in
  // either.
  useVersion(27);
  QVValue general;
  impl(general)->setkGeneral(L"g");
  general.setFlags(0);
  EXPECT_EQ(thrownText([&] { dwgLines(general); }), writing);
  QVValue color;
  color.set(QVCmColor());
  for (const int version : {25, 27}) {
    useVersion(version);
    EXPECT_EQ(thrownText([&] { dwgLines(color); }), writing) << version;
  }
  // Covers a negative number, a mix of two type bits and two types above those with a DWG form.
  // The type is refused before a content is interpreted.
  for (const int type : {-1, 3, 1024, 2048}) {
    QVValue read;
    useVersion(25);
    EXPECT_EQ(thrownText([&] { dwgRead(read, {int32(type), int32(0)}); }), reading) << type;
  }
}

TEST_F(ValueFiling, DwgTextsOfOlderVersionsUseTheDrawingsCodePage) {
  QVDbDatabase db(false, false);
  // The code page belongs to the drawing, so the filer reaches it through the controller's
  // database.
  QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1251);
  controller.SetDatabase(&db);
  useVersion(23);
  QVValue value(String(L"\x0416\x044F"));
  // Code page 1251 holds these two Cyrillic letters as the single bytes C6 and FF, so the text
  // takes 3 bytes with its terminator.
  EXPECT_EQ(dwgLines(value), (Lines{"Int32 4", "Int32 3", "Bytes C6 FF 00"}));
  EXPECT_EQ(impl(dwgReadBack())->getString(), L"\x0416\x044F");

  // The same bytes in a drawing of code page 1252.
  QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  // The items in written are unchanged; the other code page alone makes them read as different
  // letters.
  EXPECT_EQ(impl(dwgReadBack())->getString(), L"\x00C6\x00FF");

  // Counts below 2 are the empty text; the last byte is the terminator.
  for (const std::vector<unsigned char>& bytes : {std::vector<unsigned char>{}, std::vector<unsigned char>{0x41}}) {
    // Starts with a text, so an empty result shows that reading replaced it.
    QVValue read(L"x");
    size_t left = 9;
    EXPECT_EQ(dwgRead(read, join({{int32(QVValue::kString)}, counted(bytes)}), &left), QVDB::eOk);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(impl(read)->getString(), L"");
  }
  controller.SetDatabase(nullptr);
}

TEST_F(ValueFiling, DwgTextsOfOtherFilersAreSixteenBitInEveryVersion) {
  useVersion(23);
  QVValue value(L"ab");
  // Version 23 would use code page bytes for a file. Other filers copy between objects in memory,
  // where the 16-bit form keeps characters that a code page might lack.
  EXPECT_EQ(dwgLines(value, QVDB::kDeepCloneFiler), (Lines{"Int32 4", "Int32 6", "Bytes 61 00 62 00 00 00"}));
  EXPECT_EQ(impl(dwgReadBack(QVDB::kDeepCloneFiler))->getString(), L"ab");
}

TEST_F(ValueFiling, DwgSixteenBitTextEndsAtItsFirstZeroUnit) {
  useVersion(27);
  struct Case {
    std::vector<unsigned char> bytes;
    const wchar_t* text;
  };
  // In the first row the unit after the zero is consumed but not part of the text. In the second
  // the single unit takes the place of the terminator, so nothing remains of it. The last row ends
  // in half of a surrogate pair, which has to come through as it is.
  const Case cases[] = {
      {{0x61, 0x00, 0x00, 0x00, 0x62, 0x00}, L"a"},
      {{0x61, 0x00}, L""},
      {{}, L""},
      {{0x16, 0x04, 0x3D, 0xD8, 0x00, 0x00}, L"\x0416\xD83D"},
  };
  for (const Case& c : cases) {
    QVValue read;
    size_t left = 9;
    EXPECT_EQ(dwgRead(read,
                      join({{int32(0), int32(QVValue::kString)}, counted(c.bytes),
                            {int32(0), DwgItem::ofText(L""), DwgItem::ofText(L"")}}),
                      &left),
              QVDB::eOk);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(impl(read)->getString(), c.text);
  }
}

TEST_F(ValueFiling, DwgPointCoordinatesThatAreNoNumbersReadAsZero) {
  useVersion(27);
  std::vector<unsigned char> bytes(24, 0);
  // A NaN, the smallest denormal double and an ordinary number. The first two become 0 while the
  // third stays, so coordinates are checked one by one and the point is not refused as a whole.
  const double coordinates[3] = {std::numeric_limits<double>::quiet_NaN(), 4.9e-324, 2.5};
  std::memcpy(bytes.data(), coordinates, 24);
  QVValue read;
  EXPECT_EQ(dwgRead(read, {int32(0), int32(QVValue::k3dPoint), int32(24), bytesItem(bytes), int32(0),
                           DwgItem::ofText(L""), DwgItem::ofText(L"")}),
            QVDB::eOk);
  const QVGePoint3d point = impl(read)->getPoint3d();
  EXPECT_EQ(point.x, 0.0);
  EXPECT_EQ(point.y, 0.0);
  EXPECT_EQ(point.z, 2.5);

  // An infinity is replaced as well, again without touching its neighbour.
  const double infinite[2] = {-std::numeric_limits<double>::infinity(), 1.0};
  std::vector<unsigned char> pair(16);
  std::memcpy(pair.data(), infinite, 16);
  dwgRead(read, {int32(0), int32(QVValue::kPoint), int32(16), bytesItem(pair), int32(0), DwgItem::ofText(L""),
                 DwgItem::ofText(L"")});
  EXPECT_EQ(impl(read)->getPoint2d().x, 0.0);
  EXPECT_EQ(impl(read)->getPoint2d().y, 1.0);
}

TEST_F(ValueFiling, DwgDateOfZeroBytesIsDateTimeZero) {
  for (const int version : {25, 27}) {
    useVersion(version);
    QVValue read;
    std::vector<DwgItem> items = {int32(QVValue::kDate), int32(0)};
    // The same empty content inside the newer frame: flags before it, then unit type, format and
    // value text.
    if (version >= 26)
      items = {int32(0), int32(QVValue::kDate), int32(0), int32(0), DwgItem::ofText(L""), DwgItem::ofText(L"")};
    size_t left = 9;
    EXPECT_EQ(dwgRead(read, items, &left), QVDB::eOk);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(read.dataType(), QVValue::kDate);
    EXPECT_EQ(impl(read)->getInt64(), 0);
  }
}

// Contents whose byte count does not fit what they hold are refused: the
// bytes are consumed, the content stays, and the fields after it are read.
TEST_F(ValueFiling, DwgContentsOfTheWrongSizeAreRefused) {
  struct Case {
    const char* name;
    int version;
    int type;
    std::vector<unsigned char> bytes;
  };
  // The counts miss what the type needs: 16-bit text an even number, a point 16 bytes, a 3D point
  // 24, a date 16 in the newer form and 8 in the older.
  const std::vector<Case> cases = {
      {"odd text", 27, QVValue::kString, {0x61, 0x00, 0x62}},
      {"short point", 27, QVValue::kPoint, std::vector<unsigned char>(8, 1)},
      {"short point3d", 25, QVValue::k3dPoint, std::vector<unsigned char>(16, 1)},
      {"short record", 27, QVValue::kDate, std::vector<unsigned char>(8, 1)},
      {"long record", 27, QVValue::kDate, std::vector<unsigned char>(17, 1)},
      {"short packed date", 25, QVValue::kDate, std::vector<unsigned char>(4, 1)},
  };
  for (const Case& c : cases) {
    useVersion(c.version);
    const bool newer = c.version >= 26;
    std::vector<DwgItem> items;
    if (newer)
      items.push_back(int32(0));
    items.push_back(int32(c.type));
    items.push_back(int32(static_cast<int>(c.bytes.size())));
    items.push_back(bytesItem(c.bytes));
    if (newer) {
      items.push_back(int32(1));
      items.push_back(DwgItem::ofText(L"%lu2"));
      items.push_back(DwgItem::ofText(L"kept"));
    }
    // A double of 7 is in place beforehand, so the check below sees whether the refused bytes
    // overwrote any of it.
    QVValue read(7.0);
    size_t left = 99;
    // The error is reported, but nothing remains unread. Stopping at the bad content would leave
    // the stream in the middle of the value, and whatever is read next would be out of step.
    EXPECT_EQ(dwgRead(read, items, &left), QVDB::eDwgObjectImproperlyRead) << c.name;
    EXPECT_EQ(left, 0u) << c.name;
    EXPECT_EQ(static_cast<double>(read), 7.0) << c.name;
    if (newer) {
      EXPECT_EQ(impl(read)->valueString(), L"kept") << c.name;
    }
  }
  QVValue read(7.0);
  useVersion(25);
  // A negative count has no bytes to consume; it is refused, and the content stays as well.
  EXPECT_EQ(dwgRead(read, {int32(QVValue::kString), int32(-5)}), QVDB::eDwgObjectImproperlyRead);
  EXPECT_EQ(static_cast<double>(read), 7.0);
}

// A DWG filer whose raw bytes come from one pool, as the bit stream's do: a
// read past its end fails as the stream's reads do.
class BytePoolFiler : public RecordingDwgFiler {
 public:
  // The items still supply the integers and texts; raw bytes alone come from the pool.
  BytePoolFiler(std::vector<DwgItem> items, std::vector<unsigned char> pool)
      : RecordingDwgFiler(std::move(items)), m_pool(std::move(pool)) {}
  void ReadBytes(void* buffer, unsigned count) override {
    // Noted before the range check, so a request that fails is counted too.
    m_largestRead = std::max(m_largestRead, count);
    // Compares with what is left instead of adding to the position: m_position does not pass the
    // pool size, so the subtraction cannot wrap, and a huge count cannot overflow a sum.
    if (count > m_pool.size() - m_position)
      throw std::logic_error("QVDWGStream error");
    std::memcpy(buffer, m_pool.data() + m_position, count);
    m_position += count;
  }
  unsigned largestRead() const { return m_largestRead; }

 private:
  std::vector<unsigned char> m_pool;
  size_t m_position = 0;
  unsigned m_largestRead = 0;
};

TEST_F(ValueFiling, DwgCountsBeyondTheStreamEndInTheStreamsErrorWithoutReservingThem) {
  useVersion(27);
  for (const int type : {QVValue::kString, QVValue::kDate, QVValue::kPoint, QVValue::k3dPoint}) {
    // Announces almost 2 GB where the pool holds 100 bytes.
    BytePoolFiler filer({int32(0), int32(type), int32(0x7FFFFFF0)}, std::vector<unsigned char>(100, 0x41));
    filer.setController(&controller);
    QVValue read(7.0);
    EXPECT_EQ(thrownText([&] { read.dwgInFields(&filer); }), "QVDWGStream error") << type;
    // The count comes from the file, so it must not decide the size of a buffer. Requests of at
    // most 65536 bytes show that the content is fetched in steps, and the first step already fails
    // here.
    EXPECT_LE(filer.largestRead(), 1u << 16) << type;
    EXPECT_EQ(static_cast<double>(read), 7.0);
  }

  // A long text that the stream does hold is read whole, step by step.
  std::vector<unsigned char> units;
  // 70000 letters and the terminator are 140002 bytes, more than two steps of 65536, so the pieces
  // have to be joined in order.
  for (int i = 0; i < 70000; ++i) {
    units.push_back(static_cast<unsigned char>('a' + i % 26));
    units.push_back(0);
  }
  units.push_back(0);
  units.push_back(0);
  BytePoolFiler filer({int32(0), int32(QVValue::kString), int32(static_cast<int>(units.size())), int32(0),
                       DwgItem::ofText(L""), DwgItem::ofText(L"")},
                      units);
  filer.setController(&controller);
  QVValue read;
  EXPECT_EQ(read.dwgInFields(&filer), QVDB::eOk);
  // Fatal, because the next line indexes the last character. 69999 % 26 is 7, so it must be an h.
  ASSERT_EQ(impl(read)->getString().length(), 70000u);
  EXPECT_EQ(impl(read)->getString()[69999], L'a' + 69999 % 26);
}

TEST_F(ValueFiling, DwgIdRoundTrip) {
  QVDbDatabase db(false, false);
  auto* object = new qvtest::TestObject;
  QVDbObjectId id;
  // Adding the object gives it a handle, which is what the record stores. The test does not delete
  // the object afterwards; the database holds it.
  ASSERT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
  controller.SetDatabase(&db);
  useVersion(31);
  QVValue value(id);
  const std::string handle = [&] {
    char text[24];
    // Upper-case hexadecimal without leading zeros, the way the recording filer prints a handle.
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle()));
    return std::string(text);
  }();
  // Index 2 follows the flags and the type.
  EXPECT_EQ(dwgLines(value)[2], "SoftPointerId " + handle);
  EXPECT_EQ(static_cast<QVDbObjectId>(dwgReadBack()), id);
  controller.SetDatabase(nullptr);
}

// --- DXF

struct DxfCase {
  const char* name;
  std::function<void(QVValue&)> make;
  // Again the complete output of the older versions; newContent below is the part between group 93
  // and group 94.
  Lines oldGroups;
  Lines newContent;
};

TEST_F(ValueFiling, DxfGroupsOfEachTypeInEveryVersion) {
  // The older date is written high byte first in group 310, the reverse of its DWG form; the newer
  // record has the same order in both. A 2D point goes into group 11 with a z of 0. A general
  // value becomes an unknown one in the older versions, and in the newer ones it is its type
  // number alone. A colour also writes just its type, where DWG throws.
  const std::vector<DxfCase> cases = {
      {"unknown", [](QVValue& v) { v.setFlags(0); }, {"90 Int32 0", "91 Int32 0"}, {"90 Int32 0", "91 Int32 0"}},
      {"long", [](QVValue& v) { v.set(9); }, {"90 Int32 1", "91 Int32 9"}, {"90 Int32 1", "91 Int32 9"}},
      {"double", [](QVValue& v) { v.set(0.25); }, {"90 Int32 2", "140 Double 0.25"},
       {"90 Int32 2", "140 Double 0.25"}},
      {"string", [](QVValue& v) { v.set(L"abc"); }, {"90 Int32 4", "1 String abc"}, {"90 Int32 4", "1 String abc"}},
      {"date", [](QVValue& v) { impl(v)->setkDate(sampleDate()), v.setFlags(0); },
       {"90 Int32 8", "92 Int32 8", "310 BinaryChunk 0000000065E6F1EE"},
       {"90 Int32 8", "92 Int32 16", "310 BinaryChunk E8070300000005000A0014001E009001"}},
      {"point", [](QVValue& v) { v.set(1.0, 2.0); }, {"90 Int32 16", "11 Point3d 1,2,0"},
       {"90 Int32 16", "11 Point3d 1,2,0"}},
      {"point3d", [](QVValue& v) { v.set(1.0, 2.0, 3.0); }, {"90 Int32 32", "11 Point3d 1,2,3"},
       {"90 Int32 32", "11 Point3d 1,2,3"}},
      {"null id", [](QVValue& v) { v.set(QVDbObjectId()); }, {"90 Int32 64", "330 ObjectId null"},
       {"90 Int32 64", "330 ObjectId null"}},
      {"general", [](QVValue& v) { impl(v)->setkGeneral(L"g"), v.setFlags(0); }, {"90 Int32 0", "91 Int32 0"},
       {"90 Int32 512"}},
      {"colour", [](QVValue& v) { v.set(QVCmColor()); }, {"90 Int32 1024"}, {"90 Int32 1024"}},
  };
  for (const DxfCase& c : cases) {
    for (const int version : {23, 25, 26, 27, 33}) {
      useVersion(version);
      QVValue value;
      c.make(value);
      const bool newer = version >= 26;
      Lines expected = c.oldGroups;
      if (newer) {
        value.setFormat(L"%tc1");
        impl(value)->setValueString(L"T");
        // Group 94 and those after it are the same for each row, because the tail does not depend
        // on the type. The 304 marker ends the value.
        expected = concat(concat({"93 Int32 " + std::to_string(impl(value)->flags())}, c.newContent),
                          {"94 Int32 0", "300 String %tc1", "302 String T", "304 String ACVALUE_END"});
      }
      EXPECT_EQ(dxfLines(value), expected) << c.name << " version " << version;
    }
  }
}

TEST_F(ValueFiling, DxfDateRecordHoldsTheFieldsOfTheDate) {
  useVersion(27);
  QVValue value;
  impl(value)->setkDate(sampleDate());
  value.setFlags(0);
  const Lines lines = dxfLines(value);
  // Groups 93, 90 and 92 come first, so the record is the fourth.
  ASSERT_EQ(groups[3].code, 310);
  const QVDB::BinaryData& record = groups[3].bytes;
  ASSERT_EQ(record.size(), 16u);
  std::vector<int> words;
  // Joins two bytes, low byte first, into a signed 16-bit word. For the sample date this gives
  // year, month, a zero, day, hour, minute, second and millisecond; 90 01 is 400.
  for (unsigned i = 0; i < 16; i += 2)
    words.push_back(static_cast<short>(record[i] | (record[i + 1] << 8)));
  EXPECT_EQ(words, (std::vector<int>{2024, 3, 0, 5, 10, 20, 30, 400}));

  QVValue read;
  EXPECT_EQ(dxfRead(read, groups), QVDB::eOk);
  QVTimeStamp date;
  impl(read)->getDate(date);
  EXPECT_EQ(date, sampleDate());

  useVersion(25);
  // Called for its side effect: it replaces groups with the record of the older layout.
  dxfLines(value);
  QVValue old;
  EXPECT_EQ(dxfRead(old, groups), QVDB::eOk);
  impl(old)->getDate(date);
  QVTimeStamp seconds = sampleDate();
  seconds.setMillisecond(0);
  EXPECT_EQ(date, seconds);
}

TEST_F(ValueFiling, DxfLongTextsGoInPiecesOf250) {
  struct Case {
    unsigned length;
    std::vector<std::pair<int, unsigned>> pieces;
  };
  // A text ends with a group 1, and full pieces before it use group 2. Exactly 250 characters
  // still fit the last group, so no empty piece follows; 251 leave a piece of one character.
  const Case cases[] = {
      {249, {{1, 249}}},
      {250, {{1, 250}}},
      {251, {{2, 250}, {1, 1}}},
      {500, {{2, 250}, {1, 250}}},
      {600, {{2, 250}, {2, 250}, {1, 100}}},
  };
  useVersion(27);
  for (const Case& c : cases) {
    String text;
    for (unsigned i = 0; i < c.length; ++i)
      text.push_back(static_cast<wchar_t>(L'a' + i % 26));
    QVValue value(text);
    dxfLines(value);
    std::vector<std::pair<int, unsigned>> pieces;
    for (const DxfItem& group : groups)
      if (group.code == 1 || group.code == 2)
        pieces.emplace_back(group.code, group.text.length());
    EXPECT_EQ(pieces, c.pieces) << c.length;
    QVValue read;
    EXPECT_EQ(dxfRead(read, groups), QVDB::eOk);
    // The round trip shows that the pieces are joined again without a gap or a repeat.
    EXPECT_EQ(impl(read)->getString(), text) << c.length;
  }
}

TEST_F(ValueFiling, DxfPiecesNeverSplitAnEscape) {
  useVersion(27);
  // The escape is seven plain characters and starts at position 248, so a cut at 250 would fall
  // after its first two. The piece grows to 248 + 7 = 255 instead, and the 10 letters that follow
  // make up the last one. Halves in two groups could not be recognized as one character again.
  String text(248, L'x');
  text += L"\\U+0416";
  text += String(10, L'y');
  QVValue value(text);
  dxfLines(value);
  ASSERT_EQ(groups[2].code, 2);
  EXPECT_EQ(groups[2].text.length(), 255u);
  EXPECT_EQ(groups[2].text.right(7), L"\\U+0416");
  EXPECT_EQ(groups[3].code, 1);
  EXPECT_EQ(groups[3].text, String(10, L'y'));
}

TEST_F(ValueFiling, DxfOfOlderVersionsStopsAfterTheContent) {
  useVersion(25);
  QVValue read;
  size_t left = 0;
  // Without an end marker the content itself ends the value. Groups 94 and 300 belong to the newer
  // layout, so here they count as data of whatever follows, and both stay unread.
  EXPECT_EQ(dxfRead(read, {DxfItem::ofInt(90, 1), DxfItem::ofInt(91, 12), DxfItem::ofInt(94, 1),
                           DxfItem::ofText(300, L"%d")},
                    &left),
            QVDB::eOk);
  EXPECT_EQ(left, 2u);
  EXPECT_EQ(static_cast<int>(read), 12);
  EXPECT_STREQ(read.getFormat(), L"");
  // Read with a content, the value is set and shows it.
  EXPECT_EQ(impl(read)->flags(), 0u);
  EXPECT_STREQ(read.format(), L"12");

  // Texts gather their pieces until group 1.
  QVValue text;
  // Group 2 keeps the text open and group 1 closes it, which leaves group 70 to the next reader.
  EXPECT_EQ(dxfRead(text, {DxfItem::ofInt(90, 4), DxfItem::ofText(2, L"ab"), DxfItem::ofText(1, L"cd"),
                           DxfItem::ofInt(70, 1)},
                    &left),
            QVDB::eOk);
  EXPECT_EQ(impl(text)->getString(), L"abcd");
  EXPECT_EQ(left, 1u);

  // A general value written as an unknown one stays unset.
  QVValue general;
  dxfRead(general, {DxfItem::ofInt(90, 0), DxfItem::ofInt(91, 0)});
  EXPECT_EQ(impl(general)->flags(), 3u);
}

TEST_F(ValueFiling, DxfOfNewerVersionsReadsEverythingUpToTheEndMarker) {
  useVersion(27);
  QVValue value(2.5);
  value.setUnitType(QVValue::kUnitPercentage);
  impl(value)->setValueString(L"2.50%");
  dxfLines(value);
  // Stands for data of the owner after the end marker and must still be there after reading.
  groups.push_back(DxfItem::ofInt(70, 1));
  QVValue read;
  size_t left = 0;
  EXPECT_EQ(dxfRead(read, groups, &left), QVDB::eOk);
  EXPECT_EQ(left, 1u);
  EXPECT_EQ(static_cast<double>(read), 2.5);
  EXPECT_EQ(read.unitType(), QVValue::kUnitPercentage);
  EXPECT_STREQ(read.getFormat(), L"%lu2%pr2%ps[,%]");
  EXPECT_EQ(impl(read)->valueString(), L"2.50%");
  EXPECT_EQ(impl(read)->flags(), impl(value)->flags());

  // Any 304 text ends the value; other codes are passed over; the end of
  // the subclass data ends it too.
  QVValue other;
  // Group 71 is unknown and skipped. The marker is recognized by its code, not its text, so the
  // unit type in group 94 after it is not applied.
  EXPECT_EQ(dxfRead(other, {DxfItem::ofInt(93, 0), DxfItem::ofInt(90, 1), DxfItem::ofInt(91, 3),
                            DxfItem::ofInt(71, 9), DxfItem::ofText(304, L"END"), DxfItem::ofInt(94, 1)},
                    &left),
            QVDB::eOk);
  EXPECT_EQ(left, 1u);
  EXPECT_EQ(static_cast<int>(other), 3);
  EXPECT_EQ(other.unitType(), QVValue::kUnitNone);
  // Group 100 opens the next subclass and has to stay unread for its reader. It ends a value whose
  // 304 is absent, and the content read so far is kept.
  EXPECT_EQ(dxfRead(other, {DxfItem::ofInt(91, 4), DxfItem::ofText(100, L"AcDbNext")}, &left), QVDB::eOk);
  EXPECT_EQ(left, 1u);
  EXPECT_EQ(static_cast<int>(other), 4);
}

// A value of unknown type (90 0) carries 91 0 as its filler: read back it
// stays unknown, and the save writes 90 0 again, not a long 0.
TEST_F(ValueFiling, DxfUnknownValueKeepsItsTypeThroughASave) {
  for (const int version : {23, 25, 27, 33}) {
    useVersion(version);
    for (const std::uint32_t flags : {0u, 1u}) {
      // Group 91 also carries the content of a long, so the reader must go by the type in group 90
      // when it meets the filler.
      std::vector<DxfItem> items = {DxfItem::ofInt(90, QVValue::kUnknown), DxfItem::ofInt(91, 0)};
      if (version >= 26) {
        items.insert(items.begin(), DxfItem::ofInt(93, static_cast<int>(flags)));
        items.push_back(DxfItem::ofText(304, L"ACVALUE_END"));
      }
      QVValue read;
      ASSERT_EQ(dxfRead(read, items), QVDB::eOk) << version;
      EXPECT_EQ(read.dataType(), QVValue::kUnknown) << version << " flags " << flags;
      const Lines written = dxfLines(read);
      // Group 90 comes second in the newer versions, after the flags in group 93.
      const size_t at = version >= 26 ? 1 : 0;
      ASSERT_GT(written.size(), at) << version;
      EXPECT_EQ(written[at], "90 Int32 0") << version << " flags " << flags;
    }
  }
}

TEST_F(ValueFiling, DxfUnsetValueOfNewerVersionsTakesTheZeroOfItsType) {
  useVersion(27);
  // The types have no content group here, so the reader makes the zero from group 90. An unset 3D
  // point ends up as kPoint, unlike in DWG, where it is k3dPoint.
  const std::pair<int, QVValue::DataType> cases[] = {{QVValue::kLong, QVValue::kLong},
                                                     {QVValue::kDouble, QVValue::kDouble},
                                                     {QVValue::kString, QVValue::kString},
                                                     {QVValue::kDate, QVValue::kDate},
                                                     {QVValue::k3dPoint, QVValue::kPoint}};
  for (const auto& c : cases) {
    QVValue read(QVGePoint2d(1, 1));
    EXPECT_EQ(dxfRead(read, {DxfItem::ofInt(93, 1), DxfItem::ofInt(90, c.first), DxfItem::ofText(304, L"ACVALUE_END")}),
              QVDB::eOk);
    EXPECT_EQ(read.dataType(), c.second) << c.first;
  }
}

// An empty table cell holds a value declared general with no content, flags
// unset: files of 2007 on keep its type, in both forms.
TEST_F(ValueFiling, EmptyGeneralValueOfNewerVersionsKeepsItsType) {
  useVersion(27);
  QVValue read;
  // Flags 5 include bit 1, the mark of an unset value, so there is no content group between the
  // type and the unit type.
  ASSERT_EQ(dxfRead(read, {DxfItem::ofInt(93, 5), DxfItem::ofInt(90, QVValue::kGeneral), DxfItem::ofInt(94, 0),
                           DxfItem::ofText(300, L""), DxfItem::ofText(302, L""),
                           DxfItem::ofText(304, L"ACVALUE_END")}),
            QVDB::eOk);
  // The content type and the declared type are kept apart: the value holds nothing, yet remembers
  // that it was announced as general, and the writers below use that.
  EXPECT_EQ(read.dataType(), QVValue::kUnknown) << "no content";
  EXPECT_EQ(dxfLines(read), (Lines{"93 Int32 5", "90 Int32 512", "94 Int32 0", "300 String ", "302 String ",
                                   "304 String ACVALUE_END"}));
  EXPECT_EQ(dwgLines(read), (Lines{"Int32 5", "Int32 512", "Int32 0", "String ", "String "}));
  const QVValue fromDwg = dwgReadBack();
  EXPECT_EQ(impl(fromDwg)->declaredType(), QVValue::kGeneral);
  EXPECT_EQ(fromDwg.dataType(), QVValue::kUnknown);
  EXPECT_EQ(dwgLines(fromDwg), (Lines{"Int32 5", "Int32 512", "Int32 0", "String ", "String "}));

  // A set value declared general but holding nothing still writes its
  // unknown content in DWG, which has no form for a general content.
  read.setFlags(4);
  EXPECT_EQ(dwgLines(read), (Lines{"Int32 4", "Int32 0", "Int32 0", "Int32 0", "String ", "String "}));
  // Older versions know no general type.
  useVersion(25);
  EXPECT_EQ(dxfLines(read), (Lines{"90 Int32 0", "91 Int32 0"}));
}

// Older files may announce a text as a general value (an empty table cell):
// it reads as a text and goes back to DXF and DWG as it came.
TEST_F(ValueFiling, TextAnnouncedAsGeneralInOlderVersionsKeepsItsGroups) {
  for (const int version : kOldVersions) {
    useVersion(version);
    QVValue read;
    size_t left = 0;
    // The older layout closes the value at group 1, so the group 91 behind it is not consumed.
    ASSERT_EQ(dxfRead(read, {DxfItem::ofInt(90, QVValue::kGeneral), DxfItem::ofText(1, L"t"), DxfItem::ofInt(91, 0)},
                      &left),
              QVDB::eOk);
    EXPECT_EQ(left, 1u) << "the value ends with its text";
    EXPECT_EQ(read.dataType(), QVValue::kString);
    EXPECT_EQ(impl(read)->getString(), L"t");
    // The content is a string, but the type written is the 512 it was announced with. Writing 4
    // would change the file on a plain load and save.
    EXPECT_EQ(dxfLines(read), (Lines{"90 Int32 512", "1 String t"})) << version;
    EXPECT_EQ(dwgLines(read), (Lines{"Int32 512", "Int32 2", "Bytes 74 00"})) << version;
    const QVValue fromDwg = dwgReadBack();
    EXPECT_EQ(impl(fromDwg)->getString(), L"t");
    EXPECT_EQ(impl(fromDwg)->flags(), 3u);
    // The announced type survives the DWG reading too, so the value can pass through both forms in
    // turn without changing.
    EXPECT_EQ(dwgLines(fromDwg), (Lines{"Int32 512", "Int32 2", "Bytes 74 00"})) << version;
    EXPECT_EQ(dxfLines(fromDwg), (Lines{"90 Int32 512", "1 String t"})) << version;
  }
  // A text of the newer versions and one set by a caller stay texts.
  useVersion(27);
  QVValue newer;
  ASSERT_EQ(dxfRead(newer, {DxfItem::ofInt(93, 0), DxfItem::ofInt(90, QVValue::kGeneral), DxfItem::ofText(1, L"t"),
                            DxfItem::ofText(304, L"ACVALUE_END")}),
            QVDB::eOk);
  // In the newer versions the announced type gives way to that of the content, so such a text is a
  // string from then on.
  EXPECT_EQ(impl(newer)->declaredType(), QVValue::kString);
  useVersion(25);
  EXPECT_EQ(dxfLines(QVValue(L"t")), (Lines{"90 Int32 4", "1 String t"}));
}

TEST_F(ValueFiling, DxfBinaryDataOfANonDateValueIsDropped) {
  useVersion(27);
  QVValue read;
  // Group 90 says long, so the bytes in group 310 have no meaning for the value. The error is
  // remembered and returned at the end, while the long and the unit type in group 94 are still
  // read.
  EXPECT_EQ(dxfRead(read, {DxfItem::ofInt(93, 0), DxfItem::ofInt(90, 1), DxfItem::ofInt(91, 5),
                           DxfItem::ofInt(92, 2), binaryItem(310, {1, 2}), DxfItem::ofInt(94, 1),
                           DxfItem::ofText(304, L"ACVALUE_END")}),
            QVDB::eInvalidResBuf);
  EXPECT_EQ(static_cast<int>(read), 5);
  EXPECT_EQ(read.unitType(), QVValue::kUnitLinear) << "reading went on";

  // A date record too short for its fields.
  QVValue date;
  EXPECT_EQ(dxfRead(date, {DxfItem::ofInt(93, 0), DxfItem::ofInt(90, 8), DxfItem::ofInt(92, 4),
                           binaryItem(310, {1, 2, 3, 4}), DxfItem::ofText(304, L"ACVALUE_END")}),
            QVDB::eInvalidResBuf);
  // A record of 4 bytes where 16 are needed sets nothing, so the value does not even take the date
  // type.
  EXPECT_EQ(date.dataType(), QVValue::kUnknown);
}

TEST_F(ValueFiling, DxfPointOfTwoCoordinatesReadsBackAsThree) {
  useVersion(27);
  QVValue value(1.0, 2.0);
  dxfLines(value);
  QVValue read;
  dxfRead(read, groups);
  // Group 11 holds three coordinates for both kinds of point, so reading cannot tell that z was a
  // filler.
  EXPECT_EQ(read.dataType(), QVValue::k3dPoint);
  EXPECT_EQ(impl(read)->getPoint3d().z, 0.0);
}

// --- XML dump

TEST_F(ValueFiling, XmlDumpOfASetValue) {
  struct Case {
    std::function<void(QVValue&)> make;
    std::string content;
  };
  // One content line for each type, named after it. The date is dumped as whole seconds:
  // 1709634030 is the 0x65E6F1EE of the older DWG form.
  const std::vector<Case> cases = {
      {[](QVValue& v) { v.setFlags(0); }, "WriteInt32 ValueUnknown=0 code=-1"},
      {[](QVValue& v) { v.set(3); }, "WriteInt32 ValueLong=3 code=-1"},
      {[](QVValue& v) { v.set(0.5); }, "WriteDouble ValueDouble=0.5 code=-1"},
      {[](QVValue& v) { v.set(L"t"); }, "WriteString ValueString=t code=-1"},
      {[](QVValue& v) { impl(v)->setkDate(sampleDate()), v.setFlags(0); }, "WriteUInt64 ValueTimeStamp=1709634030 code=-1"},
      {[](QVValue& v) { v.set(1.0, 2.0); }, "WritePoint2d ValuePoint2d=1,2 code=-1"},
      {[](QVValue& v) { v.set(1.0, 2.0, 3.0); }, "WritePoint3d ValuePoint3d=1,2,3 code=-1"},
      {[](QVValue& v) { v.set(QVDbObjectId()); }, "WriteDbHandle ValueObjectId=0x0 code=-1"},
  };
  for (const Case& c : cases) {
    QVValue value;
    c.make(value);
    value.setFormat(L"%f");
    impl(value)->setValueString(L"v");
    qvtest::RecordingXmlFiler filer;
    value.WriteXmlDump(filer);
    // The fixed frame of a dump: flags and type, the content, then unit type, format and value
    // text, in the order of the newer DWG record.
    const Lines expected = {"WriteComment QvValue",
                            "WriteInt32 Flags=" + std::to_string(impl(value)->flags()) + " code=-1",
                            "WriteInt32 DataType=" + std::to_string(value.dataType()) + " code=-1",
                            c.content,
                            "WriteInt32 UnitType=0 code=-1",
                            "WriteString StrFormat=%f code=-1",
                            "WriteString StrValue=v code=-1"};
    EXPECT_EQ(filer.lines(), expected);
  }
}

TEST_F(ValueFiling, XmlDumpOfAnUnsetValueHasNoContent) {
  const QVValue value(7);
  qvtest::RecordingXmlFiler filer;
  // Dumps a copy. The flags are 3, so bit 1 is set and the content line between type and unit type
  // is left out, although the type is still that of a long.
  QVValue(value).WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{"WriteComment QvValue", "WriteInt32 Flags=3 code=-1", "WriteInt32 DataType=1 code=-1",
                                  "WriteInt32 UnitType=0 code=-1", "WriteString StrFormat= code=-1",
                                  "WriteString StrValue= code=-1"}));
}

}  // namespace
