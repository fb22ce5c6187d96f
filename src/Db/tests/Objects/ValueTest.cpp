// Typed values: construction, typed storage, result-buffer chains, unit types
// and their default formats.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/TimeStamp.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/Value.h>

#include "Objects/ValueImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

using QVDB::String;

// Returns the exception's own text so a test can compare messages exactly. The sentence for "no
// throw" matches no expected message, so a call that unexpectedly succeeds fails the comparison.
// An exception that is not derived from std::exception passes straight through to the test
// framework.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Compared as a whole string by the tests, so the quotes, the spacing and the final full stop must
// match the library's message exactly.
std::string notImplemented(const char* name) {
  return std::string("The method or operation '") + name + "' is not implemented.";
}

// Gives writable access to the implementation even from a const value. The tests use it to read
// state and to force a unit type, flags or value text into place before the public call being
// checked.
QVValueImpl* impl(const QVValue& value) { return QVValueImpl::getImpl(&value); }

// The raw mask, as the expectations below use it: 0x1 marks a value as unset and 0x4 goes with
// cached text. A new value reads 3, which is 0x1 plus 0x2.
std::uint32_t flagsOf(const QVValue& value) { return impl(value)->flags(); }

// A result-buffer chain built item by item and released with the test.
class Chain {
 public:
  // Releasing from the head is enough because every node hangs off m_first. Pass a Chain by
  // reference, as the builders below do: a copy would hold the same nodes and release them a
  // second time.
  ~Chain() { relRb(m_first); }
  // Appends a node and keeps ownership of it; the caller only fills it in. The conditional yields
  // the pointer to overwrite: the last node's next when there is one, otherwise m_first. A node
  // may be left without content, which one of the chain cases relies on.
  resbuf* add(int type) {
    resbuf* rb = newRb(type);
    (m_last != nullptr ? m_last->next : m_first) = rb;
    m_last = rb;
    return rb;
  }
  // Returning the chain lets calls be strung together in item order. The value is stored as 32
  // bits whatever the type code, so cases that need a 16-bit, 8-bit or bool item call ResBufHelper
  // on add() directly.
  Chain& integer(int type, int value) {
    ResBufHelper::setInt32(add(type), value);
    return *this;
  }
  Chain& real(int type, double value) {
    ResBufHelper::setDouble(add(type), value);
    return *this;
  }
  Chain& text(int type, const wchar_t* value) {
    ResBufHelper::setString(add(type), value);
    return *this;
  }
  // Needs at least one item: on an empty chain m_first is null and must not be dereferenced.
  const resbuf& first() const { return *m_first; }

 private:
  resbuf* m_first = nullptr;
  // Append position only; ownership runs through m_first. It is null exactly while the chain is
  // empty.
  resbuf* m_last = nullptr;
};

TEST(Value, ANewValueIsUnsetAndUnknown) {
  const QVValue value;
  EXPECT_EQ(value.dataType(), QVValue::kUnknown);
  EXPECT_FALSE(value.isValid());
  EXPECT_EQ(flagsOf(value), 3u);
  EXPECT_EQ(value.unitType(), QVValue::kUnitNone);
  EXPECT_STREQ(value.getFormat(), L"");
  EXPECT_EQ(impl(value)->valueString(), L"");
  EXPECT_EQ(impl(value)->declaredType(), QVValue::kUnknown);
  // Converting a value without content yields 0 and does not throw.
  EXPECT_EQ(static_cast<int>(value), 0);

  // The declared type and the type of the content are separate. Naming kDouble here records a
  // declaration, but dataType() keeps reporting kUnknown until something is stored.
  const QVValue declared(QVValue::kDouble);
  EXPECT_EQ(declared.dataType(), QVValue::kUnknown);
  EXPECT_EQ(impl(declared)->declaredType(), QVValue::kDouble);
  EXPECT_EQ(flagsOf(declared), 3u);
}

TEST(Value, ConstructorsOfIntegersAndDatesLeaveTheValueUnset) {
  const QVValue integer(7);
  EXPECT_EQ(integer.dataType(), QVValue::kLong);
  EXPECT_EQ(static_cast<int>(integer), 7);
  // The content is readable and yet bit 0x1 stays on, whereas the double constructor below ends
  // with 2. Code that tests this bit therefore treats the two constructors differently.
  EXPECT_EQ(flagsOf(integer), 3u);

  const QVValue real(7.0);
  EXPECT_EQ(real.dataType(), QVValue::kDouble);
  EXPECT_EQ(static_cast<double>(real), 7.0);
  EXPECT_EQ(flagsOf(real), 2u);

  QVTimeStamp date;
  date.setJulianDate(2460375, 1000);
  const QVValue dated(date);
  EXPECT_EQ(dated.dataType(), QVValue::kDate);
  EXPECT_EQ(flagsOf(dated), 3u);
  // The day number sits in the upper 32 bits and the second argument, 1000, in the lower 32. The L
  // suffix matters, since the shift has to run in a 64-bit type to keep the day.
  EXPECT_EQ(impl(dated)->getInt64(), (2460375L << 32) | 1000);
  QVTimeStamp back;
  impl(dated)->getDate(back);
  EXPECT_EQ(back, date);
}

// Each typed setter: the content, its declared type, what happens to the
// unit type and to the format of a value that held a double.
TEST(Value, TypedSettersStoreTheContentAndApplyTheCommonTail) {
  // One row per setter. type is what dataType() reports afterwards and declared is what
  // declaredType() reports; they differ in the colour row, where the content is kColor but the
  // declaration is kDouble. The two bools say what survives from the double prepared in the loop.
  struct Case {
    const char* name;
    std::function<void(QVValue&)> set;
    QVValue::DataType type;
    QVValue::DataType declared;
    bool keepsUnit;
    bool keepsFormat;
  };
  // Captured by reference in the "id" row, so it must be declared before the table and outlive it.
  const QVDbObjectId nullId;
  // The argument type picks the overload: the int 4 is stored as kLong, while the long 12L is
  // stored as kDate. The two ways to store a date also differ, since set(12L) keeps the unit type
  // and setDate(86400L) resets it to kUnitNone.
  const std::vector<Case> cases = {
      {"int", [](QVValue& v) { v.set(4); }, QVValue::kLong, QVValue::kLong, true, false},
      {"double", [](QVValue& v) { v.set(2.5); }, QVValue::kDouble, QVValue::kDouble, true, true},
      {"date-time", [](QVValue& v) { v.set(12L); }, QVValue::kDate, QVValue::kDate, true, false},
      {"packed date", [](QVValue& v) { v.setDate(86400L); }, QVValue::kDate, QVValue::kDate, false, false},
      {"string", [](QVValue& v) { v.set(String(L"abc")); }, QVValue::kString, QVValue::kString, false, false},
      {"text", [](QVValue& v) { v.set(L"abc"); }, QVValue::kString, QVValue::kString, false, false},
      {"point", [](QVValue& v) { v.set(QVGePoint2d(1, 2)); }, QVValue::kPoint, QVValue::kPoint, false, false},
      {"xy", [](QVValue& v) { v.set(1.0, 2.0); }, QVValue::kPoint, QVValue::kPoint, false, false},
      {"point3d", [](QVValue& v) { v.set(QVGePoint3d(1, 2, 3)); }, QVValue::k3dPoint, QVValue::k3dPoint, false,
       false},
      {"xyz", [](QVValue& v) { v.set(1.0, 2.0, 3.0); }, QVValue::k3dPoint, QVValue::k3dPoint, false, false},
      {"id", [&](QVValue& v) { v.set(nullId); }, QVValue::kObjectId, QVValue::kObjectId, false, false},
      {"colour", [](QVValue& v) { v.set(QVCmColor()); }, QVValue::kColor, QVValue::kDouble, false, false},
  };
  for (const Case& c : cases) {
    QVValue value(1.0);
    impl(value)->setUnitType(QVValue::kUnitAngular);
    value.setFormat(L"%au0");
    // Forced last, so the mask is exactly this when the setter runs, whatever the lines above did
    // to it. Bits 0x1 and 0x4 should go; 0x2 and 0x100 are there to show that the other bits
    // survive.
    impl(value)->setFlags(0x107);
    EXPECT_TRUE((c.set(value), true));
    EXPECT_EQ(value.dataType(), c.type) << c.name;
    EXPECT_EQ(impl(value)->declaredType(), c.declared) << c.name;
    EXPECT_EQ(value.unitType(), c.keepsUnit ? QVValue::kUnitAngular : QVValue::kUnitNone) << c.name;
    EXPECT_STREQ(value.getFormat(), c.keepsFormat ? L"%au0" : L"") << c.name;
    // 0x107 without 0x1 and 0x4 leaves 0x102. The same result is expected in each row, whether or
    // not the unit type or format was kept.
    EXPECT_EQ(flagsOf(value), 0x102u) << c.name << ": unset and cached text cleared";
  }
}

TEST(Value, AnIdAlwaysDropsTheFormatAndADateOnlyWhenNewlyDeclared) {
  QVValue id;
  id.set(QVDbObjectId());
  id.setFormat(L"%x");
  // Storing the same kind of content again would keep the format of a date, as shown below, but an
  // id loses it even so.
  id.set(QVDbObjectId());
  EXPECT_STREQ(id.getFormat(), L"");

  QVValue date;
  date.setDate(86400L);
  // Set after the first setDate, because that call newly declares the value as a date and would
  // drop an earlier format. The second setDate finds kDate already declared and leaves the format
  // alone.
  date.setFormat(L"dd.MM.yyyy");
  date.setDate(2 * 86400L);
  EXPECT_STREQ(date.getFormat(), L"dd.MM.yyyy");
  QVTimeStamp stamp;
  impl(date)->getDate(stamp);
  EXPECT_EQ(stamp.packedValue(), 2 * 86400L);

  // Declared as something else while holding a date: the format goes.
  date.reset(QVValue::kLong);
  date.setFormat(L"dd");
  // The decision follows declaredType(), not dataType(): the content is still a date from the
  // previous step, but the declaration is now kLong.
  date.setDate(86400L);
  EXPECT_STREQ(date.getFormat(), L"");
}

TEST(Value, UnitTypeOfADoubleSurvivesAnotherDoubleButNotAText) {
  QVValue value(1.0);
  ASSERT_TRUE(value.setUnitType(QVValue::kUnitAngular));
  value.setFormat(L"%au0");
  // Double after double changes neither the declaration nor the unit type, so an angular format
  // such as %au0 still fits and is kept.
  value.set(3.5);
  EXPECT_EQ(value.unitType(), QVValue::kUnitAngular);
  EXPECT_STREQ(value.getFormat(), L"%au0");
  value.set(L"abc");
  EXPECT_EQ(value.unitType(), QVValue::kUnitNone);
  EXPECT_STREQ(value.getFormat(), L"");
}

TEST(Value, AssignmentOperatorsStoreOnlyTheContent) {
  QVValue value;
  value = 5;
  EXPECT_EQ(value.dataType(), QVValue::kLong);
  // Assignment replaces the content without clearing bit 0x1, unlike set(5) at the end of this
  // test, which brings the mask from 3 to 2.
  EXPECT_EQ(flagsOf(value), 3u) << "still unset";
  value = 2.5;
  EXPECT_EQ(value.dataType(), QVValue::kDouble);
  value.setFormat(L"%lu2");
  value = L"text";
  EXPECT_EQ(value.dataType(), QVValue::kString);
  // A format meant for a double stays on the text here, while set(L"abc") in the previous test
  // empties it. The declared type follows the content in both cases.
  EXPECT_STREQ(value.getFormat(), L"%lu2");
  EXPECT_EQ(impl(value)->declaredType(), QVValue::kString);

  QVValue set;
  set.set(5);
  EXPECT_EQ(flagsOf(set), 2u);
}

TEST(Value, CopiesCarryEverything) {
  QVValue value(L"abc");
  value.setFormat(L"%tc1");
  // Replaces the whole mask, so 0x40 is what the copies must show. Storing the value text on the
  // next line leaves the mask as it is.
  value.setFlags(0x40);
  impl(value)->setValueString(L"ABC");
  const QVValue copy(value);
  QVValue assigned;
  assigned = value;
  // A separate copy is moved from, since value itself is still needed for the set() check at the
  // end.
  QVValue source(value);
  QVValue moved(std::move(source));
  // The casts add const so that the three pointers share one type, which the braced list needs to
  // deduce its element type.
  for (const QVValue* v : {&copy, static_cast<const QVValue*>(&assigned), static_cast<const QVValue*>(&moved)}) {
    EXPECT_EQ(v->dataType(), QVValue::kString);
    EXPECT_EQ(impl(*v)->getString(), L"abc");
    EXPECT_STREQ(v->getFormat(), L"%tc1");
    EXPECT_EQ(flagsOf(*v), 0x40u);
    EXPECT_EQ(impl(*v)->valueString(), L"ABC");
  }
  QVValue other;
  EXPECT_TRUE(other.set(value));
  EXPECT_EQ(impl(other)->getString(), L"abc");
}

TEST(Value, ResetDeclaresATypeAndKeepsTheContent) {
  QVValue value;
  value.set(4);
  value.setFormat(L"%d");
  impl(value)->setValueString(L"4");
  value.setUnitType(QVValue::kUnitLinear);
  // Only the description of the value changes. The content stays the integer 4 and dataType()
  // stays kLong, while declaredType() becomes kDouble. The mask returns to 3, so the value counts
  // as unset although its content can still be read.
  EXPECT_TRUE(value.reset(QVValue::kDouble));
  EXPECT_EQ(value.dataType(), QVValue::kLong);
  EXPECT_EQ(static_cast<int>(value), 4);
  EXPECT_EQ(impl(value)->declaredType(), QVValue::kDouble);
  EXPECT_EQ(flagsOf(value), 3u);
  EXPECT_EQ(value.unitType(), QVValue::kUnitNone);
  EXPECT_STREQ(value.getFormat(), L"");
  EXPECT_EQ(impl(value)->valueString(), L"");
}

TEST(Value, GettersAnswerOnlyForTheirKind) {
  const QVValue point(QVGePoint2d(1, 2));
  // The 9s and L"keep" are markers: a getter that does not match the content returns false and
  // must leave the caller's variable alone.
  int integer = 9;
  double real = 9;
  String text(L"keep");
  QVGePoint3d point3d(9, 9, 9);
  QVDbObjectId id;
  QVCmColor color;
  EXPECT_FALSE(point.get(integer));
  EXPECT_FALSE(point.get(real));
  EXPECT_FALSE(point.get(text));
  EXPECT_FALSE(point.get(point3d));
  EXPECT_FALSE(point.get(id));
  EXPECT_FALSE(point.get(color));
  EXPECT_EQ(integer, 9);
  EXPECT_EQ(text, L"keep");
  QVGePoint2d p;
  double x = 0, y = 0;
  EXPECT_TRUE(point.get(p));
  EXPECT_TRUE(point.get(x, y));
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(static_cast<QVGePoint2d>(point).y, 2);
  // Access to the wrong kind fails in different ways. The conversion to an id and impl's
  // getDouble() throw, the conversion to double quietly gives 0.0, and get() returns false.
  EXPECT_THROW(static_cast<void>(static_cast<QVDbObjectId>(point)), std::bad_variant_access);
  EXPECT_THROW(impl(point)->getDouble(), std::bad_variant_access);
  EXPECT_EQ(static_cast<double>(point), 0.0);

  const QVValue words(L"abc");
  const wchar_t* constText = nullptr;
  wchar_t* mutableText = nullptr;
  EXPECT_TRUE(words.get(text));
  EXPECT_TRUE(words.get(constText));
  EXPECT_TRUE(words.get(mutableText));
  EXPECT_EQ(text, L"abc");
  EXPECT_STREQ(constText, L"abc");
  // Equal pointers show that both calls hand out the same buffer and not a fresh copy each.
  EXPECT_EQ(constText, mutableText);

  const QVValue triple(1.0, 2.0, 3.0);
  double z = 0;
  EXPECT_TRUE(triple.get(x, y, z));
  EXPECT_EQ(z, 3);

  QVValue colored;
  QVCmColor red;
  red.setColorIndex(1);
  colored.set(red);
  EXPECT_TRUE(colored.get(color));
  EXPECT_EQ(color.colorIndex(), 1);
}

TEST(Value, ChainOfADoubleWithUnitAndFormat) {
  Chain chain;
  // Item 90 announces the data type, 140 carries the number, 94 the unit type (1 gives
  // kUnitLinear) and 300 the format. Bit 0x1 ends up cleared, so a value built from a chain counts
  // as set.
  chain.integer(90, QVValue::kDouble).real(140, 1.5).integer(94, 1).text(300, L"%lu2");
  QVValue value(chain.first());
  EXPECT_EQ(value.dataType(), QVValue::kDouble);
  EXPECT_EQ(static_cast<double>(value), 1.5);
  EXPECT_EQ(value.unitType(), QVValue::kUnitLinear);
  EXPECT_STREQ(value.getFormat(), L"%lu2");
  EXPECT_EQ(flagsOf(value), 2u);
}

// One item of each kind after a value that holds a format and a unit type:
// items neither clear the format nor reset the unit type.
TEST(Value, ChainItemsActByTheirType) {
  // build adds the item or items to an empty chain, and check looks at the value after they were
  // applied to the double 9.0.
  struct Case {
    const char* name;
    std::function<void(Chain&)> build;
    std::function<void(const QVValue&)> check;
  };
  // The numbers are picked to expose a wrong read: -70000 does not fit into 16 bits, and -2 and -3
  // must keep their sign in the 16-bit and 8-bit items. Codes 11 and 5009 give a 3D point, but
  // 5002 gives a 2D point even though the node carries a z.
  const std::vector<Case> cases = {
      {"text 1", [](Chain& c) { c.text(1, L"one"); },
       [](const QVValue& v) { EXPECT_EQ(impl(v)->getString(), L"one"); }},
      {"text 5005", [](Chain& c) { c.text(5005, L"two"); },
       [](const QVValue& v) { EXPECT_EQ(impl(v)->getString(), L"two"); }},
      {"point 11",
       [](Chain& c) { ResBufHelper::set3DPoint(c.add(11), QVGePoint3d(1, 2, 3)); },
       [](const QVValue& v) { EXPECT_EQ(impl(v)->getPoint3d().z, 3); }},
      {"point 5009",
       [](Chain& c) { ResBufHelper::set3DPoint(c.add(5009), QVGePoint3d(4, 5, 6)); },
       [](const QVValue& v) { EXPECT_EQ(impl(v)->getPoint3d().x, 4); }},
      {"point 5002",
       [](Chain& c) { ResBufHelper::set3DPoint(c.add(5002), QVGePoint3d(7, 8, 9)); },
       [](const QVValue& v) { EXPECT_EQ(impl(v)->getPoint2d().y, 8); }},
      {"double 40", [](Chain& c) { c.real(40, 0.5); }, [](const QVValue& v) { EXPECT_EQ(static_cast<double>(v), 0.5); }},
      {"double 5001", [](Chain& c) { c.real(5001, 1.5); },
       [](const QVValue& v) { EXPECT_EQ(static_cast<double>(v), 1.5); }},
      {"angle 5004", [](Chain& c) { c.real(5004, 2.5); },
       [](const QVValue& v) {
         EXPECT_EQ(static_cast<double>(v), 2.5);
         // Angle items set the unit type themselves, which is why the loop below exempts them from
         // the kUnitArea check.
         EXPECT_EQ(v.unitType(), QVValue::kUnitAngular);
       }},
      {"angle 5008", [](Chain& c) { c.real(5008, 3.5); },
       [](const QVValue& v) { EXPECT_EQ(v.unitType(), QVValue::kUnitAngular); }},
      {"long 91", [](Chain& c) { c.integer(91, -70000); },
       [](const QVValue& v) { EXPECT_EQ(static_cast<int>(v), -70000); }},
      {"short 5003", [](Chain& c) { ResBufHelper::setInt16(c.add(5003), -2); },
       [](const QVValue& v) { EXPECT_EQ(static_cast<int>(v), -2); }},
      {"byte 280", [](Chain& c) { ResBufHelper::setInt8(c.add(280), -3); },
       [](const QVValue& v) { EXPECT_EQ(static_cast<int>(v), -3); }},
      {"bool 290", [](Chain& c) { ResBufHelper::setBool(c.add(290), true); },
       [](const QVValue& v) { EXPECT_EQ(static_cast<int>(v), 1); }},
      {"colour 5011",
       [](Chain& c) {
         QVCmColor color;
         color.setColorIndex(42);
         ResBufHelper::setColor(c.add(5011), color);
       },
       [](const QVValue& v) {
         // A colour item arrives as its index, an integer, whereas set(QVCmColor) stores a kColor
         // content. A colour node with nothing in it leaves the old content in place, as the next
         // case shows.
         EXPECT_EQ(v.dataType(), QVValue::kLong);
         EXPECT_EQ(static_cast<int>(v), 42);
       }},
      {"colour 5011 without its colour", [](Chain& c) { c.add(5011); },
       [](const QVValue& v) { EXPECT_EQ(static_cast<double>(v), 9.0); }},
      {"flags 93", [](Chain& c) { c.integer(93, 0x13); }, [](const QVValue& v) { EXPECT_EQ(flagsOf(v), 0x12u); }},
      {"value text 302", [](Chain& c) { c.text(302, L"shown"); },
       [](const QVValue& v) { EXPECT_EQ(impl(v)->valueString(), L"shown"); }},
      {"announcements", [](Chain& c) { c.integer(90, 8).integer(92, 16).integer(5010, 3).integer(70, 1); },
       [](const QVValue& v) {
         // These items on their own convert nothing: the announced type 8 does not turn the 9.0
         // into another kind.
         EXPECT_EQ(v.dataType(), QVValue::kDouble);
         EXPECT_EQ(static_cast<double>(v), 9.0);
       }},
  };
  for (const Case& c : cases) {
    Chain chain;
    c.build(chain);
    QVValue value(9.0);
    // No case in the table writes %lu4 or kUnitArea, so finding them afterwards proves that the
    // item left them alone.
    value.setFormat(L"%lu4");
    impl(value)->setUnitType(QVValue::kUnitArea);
    EXPECT_TRUE(value.set(chain.first())) << c.name;
    c.check(value);
    EXPECT_STREQ(value.getFormat(), L"%lu4") << c.name;
    // rfind with position 0 can match only at the start, so this asks whether the name begins with
    // "angle". A new case that sets the angular unit type needs a name with that prefix.
    if (std::string(c.name).rfind("angle", 0) != 0) {
      EXPECT_EQ(value.unitType(), QVValue::kUnitArea) << c.name;
    }
  }
}

TEST(Value, ChainDateRecordNeedsADeclaredDate) {
  const unsigned char record[16] = {0xE8, 0x07, 3, 0, 0, 0, 5, 0, 10, 0, 20, 0, 30, 0, 0x90, 0x01};
  QVDB::BinaryData bytes;
  for (unsigned char b : record)
    bytes.push_back(b);
  {
    Chain chain;
    chain.integer(90, QVValue::kDate);
    ResBufHelper::setBinaryData(chain.add(310), bytes);
    // Here the date is declared twice, by the constructor and by item 90 at the head of the chain.
    // The second half of the test has neither, and the same record then throws.
    QVValue value(QVValue::kDate);
    value.set(chain.first());
    ASSERT_EQ(value.dataType(), QVValue::kDate);
    QVTimeStamp date;
    impl(value)->getDate(date);
    short month, day, year, hour, minute, second, ms;
    date.getDate(month, day, year);
    date.getTime(hour, minute, second, ms);
    // getDate() fills month, day and year in that order, so the list is rearranged to put the year
    // first. One vector comparison shows all seven parts when it fails.
    EXPECT_EQ(std::vector<int>({year, month, day, hour, minute, second, ms}),
              std::vector<int>({2024, 3, 5, 10, 20, 30, 400}));
    // Decoding the record directly must give the same packed number as going through the chain.
    EXPECT_EQ(QVValueImpl::getDateTimeFromBuffer(bytes), date.packedValue());
  }
  Chain chain;
  ResBufHelper::setBinaryData(chain.add(310), bytes);
  QVValue value(QVValue::kDouble);
  // A record met while kDouble is declared raises logic_error; it is neither skipped nor stored as
  // a date.
  EXPECT_THROW(value.set(chain.first()), std::logic_error);
}

TEST(Value, DateRecordsThatTheTimeStampRefusesGiveZero) {
  QVDB::BinaryData record(16, 0);
  EXPECT_EQ(QVValueImpl::getDateTimeFromBuffer(record), 0) << "month 0";
  // Half the length of the 16-byte record above. A record that is too short gives 0, like one with
  // an impossible date, and throws nothing.
  QVDB::BinaryData shortRecord(8, 1);
  EXPECT_EQ(QVValueImpl::getDateTimeFromBuffer(shortRecord), 0);
}

TEST(Value, SetUnitTypeRefusesWhatItCannotTake) {
  QVValue value(1.0);
  EXPECT_FALSE(value.setUnitType(static_cast<QVValue::UnitType>(33)));
  EXPECT_FALSE(value.setUnitType(static_cast<QVValue::UnitType>(-1)));
  // Refused because kUnitNone is already in force, not because it is kUnitNone: the table in the
  // next test moves kUnitPercentage to kUnitNone and gets true.
  EXPECT_FALSE(value.setUnitType(QVValue::kUnitNone));
  EXPECT_EQ(value.unitType(), QVValue::kUnitNone);

  QVValue integer;
  integer.set(3);
  integer.setFormat(L"%bl1");
  EXPECT_TRUE(integer.setUnitType(QVValue::kUnitLinear));
  EXPECT_EQ(integer.unitType(), QVValue::kUnitLinear);
  // An integer takes the unit type but loses its format, since the default formats below are given
  // to doubles.
  EXPECT_STREQ(integer.getFormat(), L"");

  QVValue text(L"a");
  text.setFormat(L"%tc1");
  // True does not mean that the unit type was stored. A text stays at kUnitNone and loses its
  // format; the point below also stays at kUnitNone but keeps its format.
  EXPECT_TRUE(text.setUnitType(QVValue::kUnitLinear));
  EXPECT_EQ(text.unitType(), QVValue::kUnitNone);
  EXPECT_STREQ(text.getFormat(), L"");

  QVValue point(QVGePoint3d(1, 2, 3));
  point.setFormat(L"%lu2");
  EXPECT_TRUE(point.setUnitType(QVValue::kUnitLinear));
  EXPECT_EQ(point.unitType(), QVValue::kUnitNone);
  EXPECT_STREQ(point.getFormat(), L"%lu2");
}

// The format a double gets when its unit type changes, from an empty format
// and from one already set.
TEST(Value, DoublesTakeTheDefaultFormatOfTheirNewUnitType) {
  struct Case {
    QVValue::UnitType from;
    QVValue::UnitType to;
    const wchar_t* format;
    const wchar_t* expected;
  };
  // The result depends on the old unit type as well as the new one. Going to kUnitArea, %lu2
  // survives when coming from kUnitNone but is replaced when coming from kUnitPercentage. With an
  // empty format, kUnitPercentage supplies a default while kUnitLinear and kUnitArea leave it
  // empty.
  const Case cases[] = {
      {QVValue::kUnitNone, QVValue::kUnitPercentage, L"", L"%lu2%pr2%ps[,%]"},
      {QVValue::kUnitNone, QVValue::kUnitLinear, L"", L""},
      {QVValue::kUnitNone, QVValue::kUnitArea, L"", L""},
      {QVValue::kUnitNone, QVValue::kUnitArea, L"%lu2", L"%lu2"},
      {QVValue::kUnitNone, QVValue::kUnitPercentage, L"%lu2", L"%lu2%pr2%ps[,%]"},
      {QVValue::kUnitPercentage, QVValue::kUnitArea, L"%lu2%pr2%ps[,%]",
       L"%lu2%ps[, SQ. FT.]%ct8[0.006944444444444444]"},
      {QVValue::kUnitPercentage, QVValue::kUnitLinear, L"%lu2", L"%lu6"},
      {QVValue::kUnitPercentage, QVValue::kUnitVolume, L"%lu2", L"%lu6"},
      {QVValue::kUnitPercentage, QVValue::kUnitNone, L"%lu2", L"%lu6"},
      {QVValue::kUnitPercentage, QVValue::kUnitAngular, L"%lu2", L"%au5"},
  };
  for (const Case& c : cases) {
    QVValue value(1.0);
    // Set through the implementation, so the starting unit type is in place without a default
    // format being worked out for it.
    impl(value)->setUnitType(c.from);
    value.setFormat(c.format);
    // All three low bits are on before the call. Where the format changes, 0x2 and 0x4 must go and
    // 0x1 must stay, giving 1.
    impl(value)->setFlags(0x7);
    EXPECT_TRUE(value.setUnitType(c.to));
    EXPECT_EQ(value.unitType(), c.to);
    EXPECT_STREQ(value.getFormat(), c.expected) << c.from << " to " << c.to;
    // Compares characters, not pointers. Rows whose format stays the same, such as kUnitNone to
    // kUnitArea with %lu2, make no claim about the flags.
    if (std::wstring(c.format) != c.expected) {
      EXPECT_EQ(flagsOf(value), 1u) << "format set, text not cached";
    }
  }
}

TEST(Value, UnitTypesWithoutADefaultFormatAreNotImplemented) {
  QVValue currency(1.0);
  EXPECT_EQ(thrownText([&] { currency.setUnitType(QVValue::kUnitCurrency); }),
            notImplemented("setFormatAfterConversionFromString"));
  // The new unit type is stored before the format is worked out and is not rolled back by the
  // exception, so a caller that catches it holds a changed value.
  EXPECT_EQ(currency.unitType(), QVValue::kUnitCurrency) << "changed before the format";

  QVValue angle(1.0);
  // A format that is already set sends the change down another path than the empty one above,
  // which is why the message names a different method.
  angle.setFormat(L"%lu2");
  EXPECT_EQ(thrownText([&] { angle.setUnitType(QVValue::kUnitAngular); }),
            notImplemented("setFormatAfterConversionFromTheSameDataType"));
  EXPECT_EQ(angle.unitType(), QVValue::kUnitAngular);

  // Called directly, the method returns quietly for a text with kUnitCurrency and for a double
  // with unit 3. The exception for currency therefore depends on the data type as well as on the
  // unit type.
  QVValueImpl plain;
  plain.setFormatAfterConversionFromString(QVValue::kString, QVValue::kUnitCurrency);
  EXPECT_EQ(plain.formatString(), L"");
  plain.setFormatAfterConversionFromString(QVValue::kDouble, static_cast<QVValue::UnitType>(3));
  EXPECT_EQ(plain.formatString(), L"");
}

TEST(Value, DeclaredOperationsAreNotImplemented) {
  QVValue value(1.0);
  QVValue other;
  // A const view of the same object, needed to reach the const overloads of format, get and the
  // conversions.
  const QVValue& constant = value;
  resbuf* chain = nullptr;
  const resbuf node{};
  wchar_t* buffer = nullptr;
  String text;
  // Each pair holds the name expected in the message and the call that must throw; overloads share
  // one name. The lambdas use the locals above by reference. The braces in the QVCmColor row
  // matter: with parentheses the line would declare a function and construct nothing.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"QVValue", [] { QVValue made(5L); }},
      {"QVValue", [] { QVValue made{QVCmColor()}; }},
      {"resetValue", [&] { value.resetValue(); }},
      {"operator const wchar_t *", [&] { static_cast<void>(static_cast<const wchar_t*>(constant)); }},
      {"operator QVGePoint3d", [&] { static_cast<void>(static_cast<QVGePoint3d>(constant)); }},
      {"operator=", [&] { value = QVGePoint2d(); }},
      {"operator=", [&] { value = QVGePoint3d(); }},
      {"operator=", [&] { value = QVDbObjectId(); }},
      {"operator=", [&] { value = node; }},
      {"operator=", [&] { value = QVCmColor(); }},
      {"operator==", [&] { static_cast<void>(value == other); }},
      {"operator!=", [&] { static_cast<void>(value != other); }},
      {"isEqualTo", [&] { value.isEqualTo(other); }},
      {"get", [&] { constant.get(&chain); }},
      {"set", [&] { value.set(QVValue::kString, L"x"); }},
      {"parse", [&] { value.parse(L"1", QVValue::kDouble, QVValue::kUnitNone, L"", QVValue::kParseOptionNone, nullptr); }},
      {"convertTo", [&] { value.convertTo(QVValue::kString, QVValue::kUnitNone); }},
      {"convertTo", [&] { value.convertTo(QVValue::kString, QVValue::kUnitNone, true); }},
      {"format", [&] { constant.format(L"", buffer); }},
      {"format", [&] { value.format(L"", QVValue::kFormatDefault); }},
      {"format", [&] { constant.format(text); }},
      {"format", [&] { value.format(QVValue::kFormatDefault); }},
      {"format", [&] { constant.format(buffer); }},
  };
  for (const auto& c : cases)
    EXPECT_EQ(thrownText(c.second), notImplemented(c.first)) << c.first;
}

TEST(Value, RuntimeClassQVValue) {
  // Start-up registers the class; the test takes it out for a while.
  if (QVValue::desc() != nullptr)
    QVValue::rxUninit();
  EXPECT_EQ(QVValue::desc(), nullptr);
  QVValue value;
  // desc() is null as well at this point, so a plain comparison with the argument would match and
  // wrongly return the object.
  EXPECT_EQ(value.queryX(nullptr), nullptr) << "no class, no answer";
  QVValue::rxInit();
  ASSERT_NE(QVValue::desc(), nullptr);
  EXPECT_EQ(QVValue::desc()->name(), L"QVValue");
  EXPECT_EQ(value.isA(), QVValue::desc());
  EXPECT_EQ(value.queryX(QVValue::desc()), &value);
  // create() returns a raw pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<QVRxObject> made(QVValue::desc()->create());
  // An ASSERT, because the static_cast in the next line is valid only if the object really is a
  // QVValue.
  ASSERT_NE(dynamic_cast<QVValue*>(made.get()), nullptr);
  EXPECT_EQ(static_cast<QVValue*>(made.get())->dataType(), QVValue::kUnknown);
  QVValue::rxUninit();
  EXPECT_EQ(QVValue::desc(), nullptr);
  // The registration is shared by the whole process, so it is put back for the tests that run
  // afterwards.
  QVValue::rxInit();
}

}  // namespace
