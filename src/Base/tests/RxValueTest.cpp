/*
 * Checks the type descriptors handed out by QVRxValueType::Desc<T> and the QVRxValue container
 * that pairs a descriptor with raw bytes. A table of built-in types drives one parameterized
 * suite, and single tests cover registration, parent links, equality and failures. Descriptors and
 * the class map outlive a single test, so tests that need a fresh descriptor call del() first, and
 * tests that need the parent class call ensureValueTypeClass(). Failures are checked by exception
 * text and often by the lines captured from a log channel, which is why the log is cleared shortly
 * before the call under test.
 */
#include <QV/Base/RxValue.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxValueTypePOD.h>
#include <QV/Base/RxValueTypeVoid.h>

#include <QvLogCapture.h>
#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

void ensureValueTypeClass() {
  // A null desc() means the class is not registered yet. Initializing only then lets a test run
  // alone or after others without registering the class twice.
  if (QVRxValueType::desc() == nullptr)
    QVRxValueType::rxInit();
}

struct PlainCase {
  const char* name;
  unsigned size;
  // Held as a function pointer, so building the table creates no descriptor; the first value()
  // call happens inside a test.
  const QVRxValueType& (*value)();
};

// The sizes for l and m expect a 64-bit long, and void is the one entry of size 0.
const PlainCase kPlainCases[] = {
    {"b", 1, &QVRxValueType::Desc<bool>::value},
    {"s", 2, &QVRxValueType::Desc<short>::value},
    {"t", 2, &QVRxValueType::Desc<unsigned short>::value},
    {"i", 4, &QVRxValueType::Desc<int>::value},
    {"j", 4, &QVRxValueType::Desc<unsigned int>::value},
    {"l", 8, &QVRxValueType::Desc<long>::value},
    {"m", 8, &QVRxValueType::Desc<unsigned long>::value},
    {"x", 8, &QVRxValueType::Desc<long long>::value},
    {"y", 8, &QVRxValueType::Desc<unsigned long long>::value},
    {"d", 8, &QVRxValueType::Desc<double>::value},
    {"void", 0, &QVRxValueType::Desc<void>::value},
};

class ValueType : public testing::TestWithParam<PlainCase> {};

TEST_P(ValueType, IsOneObjectWithTheTypeCodeAsName) {
  const PlainCase& c = GetParam();
  const QVRxValueType& type = c.value();
  EXPECT_EQ(&c.value(), &type);
  // Widening char by char is enough here because the names in the table are plain ASCII.
  EXPECT_EQ(type.name(), QVDB::String(std::wstring(c.name, c.name + std::strlen(c.name)).c_str()));
  EXPECT_EQ(type.size(), c.size);
  EXPECT_TRUE(type.isBlittable());
  // Starts at 5 so that the check for 0 below proves getClassVersion() wrote to it.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::MaintenanceReleaseVersion(5);
  EXPECT_EQ(type.getClassVersion(&maintenance), 32766);
  EXPECT_EQ(maintenance, 0);
  qvtest::clearLoggedLines();
  QVRxClass* registered = dwgClassMapDesc(type.name());
  ASSERT_NE(registered, nullptr);
  // The class map holds a different object from the descriptor, yet the two compare equal. Compare
  // with ==, not by address.
  EXPECT_NE(registered, &type);
  EXPECT_TRUE(*registered == type);
  EXPECT_TRUE(type.subToString(nullptr, QVRxValueType::kStringFormatGlobal).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Types, ValueType, testing::ValuesIn(kPlainCases),
                         [](const testing::TestParamInfo<PlainCase>& info) {
                           // The suffix becomes part of the test name, so it has to be unique and
                           // made of letters, digits and underscores.
                           return std::string("code_") + info.param.name;
                         });

TEST(RxValueType, WithoutTheValueTypeClassTheParentIsNull) {
  // Remembered so that the class can be put back at the end; other tests in the process share it.
  const bool wasRegistered = QVRxValueType::desc() != nullptr;
  QVRxValueType::rxUninit();
  // Drops a descriptor that may have been built earlier with its parent already set. The next
  // value() call then builds one while the parent class is absent.
  QVRxValueType::Desc<bool>::del();
  qvtest::clearLoggedLines();
  const QVRxValueType& type = QVRxValueType::Desc<bool>::value();
  EXPECT_EQ(type.myParent(), nullptr);
  EXPECT_EQ(qvtest::loggedLines("base").size(), 1u);
  // The descriptor without a parent must go before the class returns, or later tests would be
  // handed it.
  QVRxValueType::Desc<bool>::del();
  if (wasRegistered)
    QVRxValueType::rxInit();
}

TEST(RxValueType, ParentIsTheValueTypeClass) {
  ensureValueTypeClass();
  // Forces a new descriptor, built after the parent class is known to exist.
  QVRxValueType::Desc<double>::del();
  const QVRxValueType& type = QVRxValueType::Desc<double>::value();
  EXPECT_EQ(type.myParent(), QVRxValueType::desc());
  QVRxClass* registered = dwgClassMapDesc(L"d");
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->myParent(), QVRxValueType::desc());
  EXPECT_EQ(type.isA(), QVRxValueType::desc());
  EXPECT_EQ(type.queryX(QVRxValueType::desc()), &type);
  EXPECT_TRUE(type.isKindOf(QVRxValueType::desc()));
}

TEST(RxValueType, DelForgetsTheTypeAndItsRegistration) {
  // Makes sure there is a descriptor to delete, whatever ran before.
  QVRxValueType::Desc<int>::value();
  QVRxValueType::Desc<int>::del();
  qvtest::clearLoggedLines();
  EXPECT_EQ(dwgClassMapDesc(L"i"), nullptr);
  // After del() the next value() call builds the descriptor again and puts its name back into the
  // class map.
  EXPECT_NO_THROW(QVRxValueType::Desc<int>::value());
  EXPECT_NE(dwgClassMapDesc(L"i"), nullptr);
  EXPECT_EQ(QVRxValueType::Desc<int>::value().name(), QVDB::String(L"i"));
  // Twice, or without a type, del does nothing more.
  QVRxValueType::Desc<int>::del();
  EXPECT_NO_THROW(QVRxValueType::Desc<int>::del());
}

TEST(RxValueType, SecondTypeOfOneNameIsADoubleInsert) {
  ensureValueTypeClass();
  // Occupies the name s first, so that the constructor below is sure to collide with it.
  QVRxValueType::Desc<short>::value();
  qvtest::clearLoggedLines();
  try {
    QVRxValueTypePOD<short> again(L"s", 2);
    FAIL() << "a second type named s";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Double insert in classMap");
  }
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{"[base] [error] Class s is already initialized."}));
  // A type without a name registers nothing.
  QVRxValueTypePOD<short> unnamed(nullptr, 2);
  EXPECT_TRUE(unnamed.name().isEmpty());
}

TEST(RxValueType, EqualityOfTheEngineTypes) {
  const unsigned char a[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The arrays agree in bytes 0 to 7 and differ at index 8, 9 against 10. The void type still
  // calls them equal, and changing byte 7 makes them differ, so index 8 is outside what it
  // compares.
  unsigned char b[24] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
  const QVRxValueType& voidType = QVRxValueType::Desc<void>::value();
  EXPECT_TRUE(voidType.subEqualTo(a, b));
  b[7] = 0;
  EXPECT_FALSE(voidType.subEqualTo(a, b));
  const int one = 1;
  // For int the answer is false even with one address on both sides, unlike the byte comparison of
  // the void type.
  EXPECT_FALSE(QVRxValueType::Desc<int>::value().subEqualTo(&one, &one));
  EXPECT_TRUE(voidType.subToString(a, QVRxValueType::kStringFormatLocal).isEmpty());
}

TEST(RxValueType, AbstractClass) {
  ensureValueTypeClass();
  QVRxClass* cls = QVRxValueType::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), QVDB::String(L"QVRxValueType"));
  try {
    // The class is registered, but making an object from it throws a runtime_error, not the
    // logic_error used for unimplemented operations.
    cls->create();
    FAIL() << "an abstract type was made";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "QVRxValueType::pseudoConstructor should be never called!");
  }
}

TEST(RxValue, DefaultIsTheInlinedEmptyValue) {
  const QVRxValue value;
  EXPECT_EQ(value.type().name(), QVDB::String(L"void"));
  EXPECT_EQ(&value.type(), &QVRxValueType::Desc<void>::value());
  EXPECT_TRUE(value.isInlined());
  EXPECT_EQ(value.valuePtr(), value.inlineValuePtr());
  const unsigned char zero[QVRxValue::kInlineSize] = {};
  EXPECT_EQ(std::memcmp(value.inlineValuePtr(), zero, sizeof zero), 0);
  // While the value is inlined, valuePtr() gives the inline store and the non-inline pointer stays
  // null.
  EXPECT_EQ(value.nonInlineValuePtr(), nullptr);
  // A default value does not count as empty here; its void type is what identifies it.
  EXPECT_FALSE(value.isEmpty());
  EXPECT_FALSE(value.isVaries());
}

TEST(RxValue, EmptyIsOneValueOfTypeVoid) {
  EXPECT_EQ(&QVRxValue::empty(), &QVRxValue::empty());
  EXPECT_EQ(QVRxValue::empty().type().name(), QVDB::String(L"void"));
}

TEST(RxValue, BlittableBytesAndTheTypeTest) {
  const double x = 2.5;
  const QVRxValue value(x);
  EXPECT_EQ(std::memcmp(value.valuePtr__(true), &x, sizeof x), 0);
  EXPECT_EQ(value.valuePtr(), value.inlineValuePtr());
  EXPECT_TRUE(value.type() == QVRxValueType::Desc<double>::value());
  // double and long are both 8 bytes in the table, so the type decides and not the size. The cast
  // to long below gives null for the same reason.
  EXPECT_FALSE(value.type() == QVRxValueType::Desc<long>::value());
  ASSERT_NE(rxvalue_cast<double>(&value), nullptr);
  EXPECT_EQ(*rxvalue_cast<double>(&value), 2.5);
  EXPECT_EQ(rxvalue_cast<long>(&value), nullptr);
  EXPECT_EQ(rxvalue_cast<double>(nullptr), nullptr);

  QVRxValue raw;
  // With true as the first argument the bytes go into the inline store.
  raw.initBlittable(true, &x, sizeof x);
  EXPECT_EQ(std::memcmp(raw.inlineValuePtr(), &x, sizeof x), 0);
  const short s = -3;
  const QVRxValue small(s);
  EXPECT_EQ(*rxvalue_cast<short>(&small), -3);
  // Signedness alone is enough to make the cast fail.
  EXPECT_EQ(rxvalue_cast<unsigned short>(&small), nullptr);
}

TEST(RxValue, StoreOverflowIsAFatalError) {
  const unsigned char big[32] = {};
  QVRxValue value;
  qvtest::clearLoggedLines();
  try {
    value.initBlittable(true, big, sizeof big);
    FAIL() << "32 bytes went into the inline store";
  } catch (const std::logic_error& e) {
    // rfind() from position 0 can match only at the start, so this is a prefix test. The text
    // after "at " is left open.
    EXPECT_EQ(std::string(e.what()).rfind("A fatal error occured in initBlittable() at ", 0), 0u) << e.what();
  }
  EXPECT_EQ(qvtest::loggedLines("base").size(), 1u);
}

TEST(RxValue, UnimplementedOperationsLogAndThrow) {
  QVRxValue value;
  const unsigned char bytes[4] = {};
  size_t size = 4;
  const struct {
    // The method named in the message, which may be one called further down. That is why the
    // initBlittable() case is listed as allocate.
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"serializeIn", [&] { value.serializeIn(bytes, sizeof bytes); }},
      {"serializeOut", [&] { value.serializeOut(&size, size); }},
      {"allocate", [&] { value.allocate(48); }},
      {"deallocate", [&] { value.deallocate(nullptr); }},
      // A value outside the inline store needs allocate.
      {"allocate", [&] { value.initBlittable(false, bytes, sizeof bytes); }},
  };
  for (const auto& c : cases) {
    qvtest::clearLoggedLines();
    try {
      c.call();
      // Unlike FAIL(), this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << " returned";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("The method or operation '") + c.name + "' is not implemented.");
    }
    // These messages go to the dev channel, while the fatal error above is looked for in base.
    EXPECT_EQ(qvtest::loggedLines("dev").size(), 1u) << c.name;
  }
}

}  // namespace
