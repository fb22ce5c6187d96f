// Visual styles in their files: the legacy, version-2 and version-3 forms
// of DWG and DXF with what each loses, the DXF operation look-ahead and the
// version-3 chain, the XML dump, and the conversions: the save marker, the
// round-trip xrecord of newer properties and the erasing of unreferenced
// anonymous styles.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbVisualStyleImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbViewportTableImpl.h"
#include "support/FakeSymbolTables.h"
#include "support/NamedObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Value = VisualStylePropertyData::Value;
using Property = QVGiVisualStyleProperties::Property;
// changeAll gives this operation to every property, so a form that drops operations shows up as a
// difference from it.
constexpr auto kDisable = QVGiVisualStyleOperations::kDisable;

// Prefixes the value with its type, so an int 1 and a bool 1 never compare equal. Strings are
// described by length only: "paper.tif" becomes "string 9".
std::string describe(const Value& v) {
  char text[96];
  switch (v.index()) {
    case 0: std::snprintf(text, sizeof text, "int %d", std::get<0>(v)); break;
    case 1: std::snprintf(text, sizeof text, "double %.17g", std::get<1>(v)); break;
    case 2: std::snprintf(text, sizeof text, "bool %d", std::get<2>(v) ? 1 : 0); break;
    case 3: std::snprintf(text, sizeof text, "string %zu", std::get<3>(v).size()); break;
    default: std::snprintf(text, sizeof text, "colour %08X", std::get<4>(v).color()); break;
  }
  return text;
}

// Reads one property through trait and gives value and operation as one text, for example "int 5
// op 1". The other checks in this file compare these texts.
std::string valueOf(const QVDbVisualStyleImpl& style, int p) {
  VisualStylePropertyData data;
  QVGiVisualStyleOperations::Operation op{};
  style.trait(static_cast<Property>(p), data, &op);
  return describe(data.m_value) + " op " + std::to_string(op);
}

// A value of the property's type that differs from its default.
Value changed(int p) {
  switch (QVGiVisualStyle::propertyType(static_cast<Property>(p))) {
    // 300 does not fit in a byte. The legacy DWG form keeps only the low eight bits of property
    // 22, so it returns as 300 - 256 = 44; a value below 256 would hide that loss.
    case 0: return Value(std::int32_t(p == 22 ? 300 : 100 + p));
    // 0.7 has no whole part, and the legacy DWG form brings property 26 back as 0. The other
    // doubles, such as 3.5 for property 3, are exact in binary and compare without rounding.
    case 1: return Value(p == 26 ? 0.7 : p + 0.5);
    case 2: {
      // The default of a bool differs from property to property, so it is read from a new style
      // and inverted; a fixed value could equal the default and prove nothing.
      QVDbVisualStyleImpl fresh;
      VisualStylePropertyData data;
      fresh.trait(static_cast<Property>(p), data, nullptr);
      return Value(!std::get<bool>(data.m_value));
    }
    case 3: return Value(QVDB::String(L"other.tif"));
    default: {
      QVCmColor color;
      // The components depend on the property number, so colours that change places are noticed.
      // With p at most 57 the doubled value reaches 114 and fits in a byte.
      color.setRGB(static_cast<unsigned char>(p), static_cast<unsigned char>(2 * p), 7);
      return Value(color);
    }
  }
}

// Gives every property a value other than its default, and the fields outside the property table
// as well. It returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper
// but not the calling test.
void changeAll(QVDbVisualStyleImpl& style) {
  for (int p = 0; p < 58; ++p) {
    VisualStylePropertyData data;
    data.m_value = changed(p);
    // The type tag is kept in step with the alternative that the value holds.
    data.m_type = static_cast<std::int32_t>(data.m_value.index());
    ASSERT_TRUE(style.setTrait(static_cast<Property>(p), &data, kDisable)) << p;
  }
  style.m_description = L"All changed";
  style.m_type = 27;
  style.m_internalUseOnly = true;
  style.m_edgeStyle.m_edgeStyleApply = 1;
  style.m_dUnknown = 2.5;
}

// What property p reads back as after a trip through a form whose newest
// filed property is `last`, with operations or not.
std::string expected(int p, int last, bool operations, bool legacyCuts) {
  QVDbVisualStyleImpl fresh;
  // The bound is exclusive: with `last` at 28, properties 0 to 27 are filed, and from 28 on both
  // value and operation must be the defaults.
  if (p >= last)
    return valueOf(fresh, p);
  std::string value = describe(changed(p));
  if (legacyCuts && p == 22)
    value = describe(Value(std::int32_t(300 & 0xFF)));
  if (legacyCuts && p == 26)
    value = describe(Value(0.0));
  VisualStylePropertyData data;
  QVGiVisualStyleOperations::Operation op{};
  fresh.trait(static_cast<Property>(p), data, &op);
  // A form without operations still files the value, but the operation stays at the new style's
  // own.
  return value + " op " + std::to_string(operations ? static_cast<int>(kDisable) : static_cast<int>(op));
}

struct FormCase {
  int version;
  // One past the highest property number that the form files, so 58 means the whole table.
  int lastProperty;
  bool operations;
  // This flag and the next describe the DWG form. The DXF test works out its own answer, since the
  // legacy DXF list holds the opaque double for version 25 too, where DWG does not.
  bool keepsUnknown;
  bool keepsApply;
};

class VisualStyleForms : public ::testing::TestWithParam<FormCase> {
 protected:
  void SetUp() override { controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(GetParam().version)); }
  // Compares a style read back with what changeAll wrote. The last three arguments let DWG and DXF
  // state their different losses, while the property bound and the operations come from the case.
  void check(const QVDbVisualStyleImpl& read, bool legacyCuts, bool unknownInForm, bool applyInForm) {
    const FormCase& c = GetParam();
    for (int p = 0; p < 58; ++p)
      EXPECT_EQ(valueOf(read, p), expected(p, c.lastProperty, c.operations, legacyCuts)) << "property " << p;
    EXPECT_EQ(read.m_description, QVDB::String(L"All changed"));
    EXPECT_EQ(read.m_type, 27);
    EXPECT_TRUE(read.m_internalUseOnly);
    EXPECT_EQ(read.m_dUnknown, unknownInForm ? 2.5 : 0.0);
    EXPECT_EQ(read.m_edgeStyle.m_edgeStyleApply, applyInForm ? 1 : 0);
  }
  QVDbFilerController controller;
};

TEST_P(VisualStyleForms, DwgKeepsWhatItsVersionFiles) {
  const FormCase& c = GetParam();
  QVDbVisualStyleImpl style;
  changeAll(style);
  // Writer and reader share the controller, and so the version that picks the form on both sides.
  RecordingDwgFiler out;
  out.setController(&controller);
  ASSERT_EQ(style.dwgOutFields(&out), QVDB::eOk);
  RecordingDwgFiler in(out.items());
  in.setController(&controller);
  QVDbVisualStyleImpl read;
  ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
  // Nothing may be left over, or the reader has taken fewer items than the writer filed for this
  // version.
  EXPECT_EQ(in.remaining(), 0u);
  // 28 properties without operations is the legacy form, versions 25 and 27; this form alone cuts
  // properties 22 and 26.
  check(read, c.lastProperty == 28 && !c.operations, c.keepsUnknown, c.keepsApply);
}

TEST_P(VisualStyleForms, DxfKeepsWhatItsVersionFiles) {
  const FormCase& c = GetParam();
  QVDbVisualStyleImpl style;
  changeAll(style);
  RecordingDxfFiler out;
  out.setController(&controller);
  ASSERT_EQ(style.dxfOutFields(&out), QVDB::eOk);
  std::vector<DxfItem> items = out.items();
  // The style's fields carry no end mark of their own, so a group 0 is added for the reader to
  // stop at.
  items.push_back(DxfItem::ofText(0, L"ENDSEC"));
  RecordingDxfFiler in(items);
  in.setController(&controller);
  QVDbVisualStyleImpl read;
  ASSERT_EQ(read.dxfInFields(&in), QVDB::eOk);
  // DXF carries the brightness as a double and the halo gap in 16 bits; the
  // opaque double and the apply value go with the legacy list only.
  const bool legacy = c.lastProperty == 28 && !c.operations;
  check(read, false, legacy, legacy);
}

// The versions cover three forms: 25 and 27 the legacy one, 29 the second with 28 properties and
// operations, 31 and 33 the third with all 58.
INSTANTIATE_TEST_SUITE_P(Versions, VisualStyleForms,
                         ::testing::Values(FormCase{25, 28, false, false, true}, FormCase{27, 28, false, true, true},
                                           FormCase{29, 28, true, false, false}, FormCase{31, 58, true, false, false},
                                           FormCase{33, 58, true, false, false}),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                           return "v" + std::to_string(info.param.version);
                         });

TEST(VisualStyleDxf, AnOperationIsTakenOnlyWhenItFollows) {
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(29));
  QVDbVisualStyleImpl style;
  // Group 71 is followed directly by 72, so property 0 keeps operation 1. The 176 comes after 72
  // and belongs to property 1, which takes operation 3.
  RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbVisualStyle"), DxfItem::ofInt(71, 5, "Int16"),
                        DxfItem::ofInt(72, 6, "Int16"), DxfItem::ofInt(176, 3, "Int16"),
                        DxfItem::ofText(0, L"ENDSEC")});
  in.setController(&controller);
  ASSERT_EQ(style.dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(valueOf(style, 0), "int 5 op 1");
  EXPECT_EQ(valueOf(style, 1), "int 6 op 3");
  // Older files have no operations: a 176 is skipped.
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(27));
  QVDbVisualStyleImpl legacy;
  RecordingDxfFiler old({DxfItem::ofText(100, L"AcDbVisualStyle"), DxfItem::ofInt(71, 5, "Int16"),
                         DxfItem::ofInt(176, 3, "Int16"), DxfItem::ofText(0, L"ENDSEC")});
  old.setController(&controller);
  ASSERT_EQ(legacy.dxfInFields(&old), QVDB::eOk);
  EXPECT_EQ(valueOf(legacy, 0), "int 5 op 1");
  // Without the subclass the style keeps its values.
  QVDbVisualStyleImpl other;
  RecordingDxfFiler none({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofInt(71, 5, "Int16")});
  ASSERT_EQ(other.dxfInFields(&none), QVDB::eOk);
  // The default of property 0 is 2, so the 5 in group 71 was not taken.
  EXPECT_EQ(valueOf(other, 0), "int 2 op 1");
}

TEST(VisualStyleDxf, TheChainCountBoundsTheChain) {
  // Builds a version-3 style: 177 gives the form, 70 the number of properties, then the values
  // follow in property order, each with an optional 176. The chain holds more values than the
  // count of 3 used below.
  const auto chain = [](short count) {
    return std::vector<DxfItem>{DxfItem::ofText(100, L"AcDbVisualStyle"),
                                DxfItem::ofInt(177, 3, "Int16"),
                                DxfItem::ofInt(70, count, "Int16"),
                                DxfItem::ofInt(90, 7, "Int32"),
                                DxfItem::ofInt(176, 2, "Int16"),
                                // Property 1 is an int: a double is refused there.
                                DxfItem::ofDouble(40, 0.5),
                                DxfItem::ofInt(90, 9, "Int32"),
                                DxfItem::ofInt(90, 11, "Int32"),
                                DxfItem::ofInt(90, 13, "Int32"),
                                DxfItem::ofText(0, L"ENDSEC")};
  };
  QVDbFilerController controller;
  // The count must lie between 1 and 58; these three are just below, just above and negative.
  for (short bad : {0, 59, -1}) {
    QVDbVisualStyleImpl style;
    RecordingDxfFiler in(chain(bad));
    in.setController(&controller);
    try {
      style.dxfInFields(&in);
      ADD_FAILURE() << bad;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "QVDbVisualStyle eDwgObjectImproperlyRead");
    }
  }
  QVDbVisualStyleImpl style;
  // The first 90 gives property 0 the 7, and 176 its operation 2. The double is refused but still
  // uses up property 1's place, so the next 90 gives 9 to property 2 and not to property 1. With
  // that the count of 3 is reached.
  RecordingDxfFiler in(chain(3));
  in.setController(&controller);
  ASSERT_EQ(style.dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(valueOf(style, 0), "int 7 op 2");
  // The refused double leaves both value and operation of property 1 at their defaults.
  EXPECT_EQ(valueOf(style, 1), "int 2 op 1");
  EXPECT_EQ(valueOf(style, 2), "int 9 op 1");
  // The chain stops at its count; the 90 groups after it are the face
  // modifiers of the legacy list again, the last one kept.
  EXPECT_EQ(valueOf(style, 3), "int 13 op 1");
}

TEST(VisualStyleDxf, TheLegacyListHoldsTheFixedIndexColourAndNoOperations) {
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(27));
  QVDbVisualStyleImpl style;
  RecordingDxfFiler out;
  out.setController(&controller);
  ASSERT_EQ(style.dxfOutFields(&out), QVDB::eOk);
  const std::vector<std::string> lines = out.lines();
  // The legacy list writes the fixed index colour as this pair of groups, 62 directly followed by
  // 63. The assertion after the search guards the step to the next line.
  const auto at = std::find(lines.begin(), lines.end(), "62 Int16 5");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "63 Int16 7");
  // Finding the text at position 0 is a test for the prefix, so a 176 inside a value is not
  // counted.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("176 ", 0) == 0; }),
            0);
  EXPECT_EQ(lines.back(), "45 Double 0");
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(29));
  RecordingDxfFiler v2;
  v2.setController(&controller);
  style.dxfOutFields(&v2);
  const std::vector<std::string> v2Lines = v2.lines();
  // The second form writes one operation for each of its properties, 0 to 27, which makes 28.
  EXPECT_EQ(std::count_if(v2Lines.begin(), v2Lines.end(), [](const std::string& l) { return l.rfind("176 ", 0) == 0; }),
            28);
  // Group 177 holds the form's number, 2 here; the chain of the third form starts with 3 in the
  // same group.
  EXPECT_NE(std::find(v2Lines.begin(), v2Lines.end(), "177 Int16 2"), v2Lines.end());
}

TEST(VisualStyleXml, TheDumpHoldsEveryPropertyWithItsOperation) {
  qvtest::registerObjectClasses();
  QVDbVisualStyleImpl style;
  style.m_description = L"Dumped";
  qvtest::RecordingXmlFiler filer;
  style.WriteXmlDump(filer);
  const std::vector<std::string>& lines = filer.lines();
  // Matches part of a line, so an entry can be checked without its exact place in the dump.
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("WriteInt16 Version=3"));
  EXPECT_TRUE(has("WriteInt16 PropertiesCount=58"));
  // This is 0.6 printed with 17 significant digits, the nearest value a double can hold.
  EXPECT_TRUE(has("Property WriteDouble FaceOpacity=0.59999999999999998 code=-1"));
  EXPECT_TRUE(has("EdgeTexturePath"));
  // One operation per property: 58 lines match the announced PropertiesCount.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Operation=") != std::string::npos; }),
            58);
  // A filer that gives no child leaves the properties out.
  qvtest::RecordingXmlFiler refusing({L"Property"});
  style.WriteXmlDump(refusing);
  EXPECT_EQ(std::count_if(refusing.lines().begin(), refusing.lines().end(),
                          [](const std::string& l) { return l.find("Operation=") != std::string::npos; }),
            0);
}

// Sets up a bare database with a named objects dictionary, the ACAD application for xdata and an
// empty style dictionary. The conversions need these to find a style's neighbours, xdata and
// xrecords.
class VisualStyleConversions : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    root = qvtest::addNamedObjectsDictionary(db);
    tables.addRegApp(db, L"ACAD");
    styles = new QVDbDictionary;
    root->setAt(L"ACAD_VISUALSTYLE", styles);
  }
  // The key "*" may be passed repeatedly: each call makes a new style with an entry and id of its
  // own.
  QVDbVisualStyle* addStyle(const wchar_t* key) {
    auto* style = new QVDbVisualStyle;
    styles->setAt(key, style);
    return style;
  }
  // Stores the items as the style's round-trip xrecord, the place where convertOnLoad looks for
  // them. The extension dictionary must exist first, since the xrecord is created inside it.
  QVDbXrecord* roundTrip(QVDbVisualStyle* style, qvtest::ChainBuilder& items) {
    EXPECT_EQ(style->createExtensionDictionary(), QVDB::eOk);
    QVDbXrecord* xrecord = style->createXrecord(L"ACAD_XREC_ROUNDTRIP", QVDB::kDrcIgnore);
    EXPECT_EQ(xrecord->setFromRbChain(*items.chain(), &db), QVDB::eOk);
    return xrecord;
  }
  std::vector<std::string> acadData(QVDbVisualStyle* style) {
    // The chain handed out belongs to the caller, so it is turned into text first and then
    // released with relRb. No data under ACAD gives an empty list.
    resbuf* data = style->xData(L"ACAD");
    std::vector<std::string> lines = qvtest::describeChain(data);
    relRb(data);
    return lines;
  }
  // The classes first: the database makes its collections through them.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // Members are built in the order of their declaration, so the registration above has run by now.
  // The call in SetUp comes only after the database has been constructed.
  QVDbDatabase db{false, false};
  qvtest::FakeSymbolTables tables;
  QVDbDictionary* root = nullptr;
  QVDbDictionary* styles = nullptr;
};

TEST_F(VisualStyleConversions, OldFilesGetASaveMarkerWhichLoadingTakesOut) {
  QVDbVisualStyle* style = addStyle(L"Realistic");
  QVDbVisualStyleImpl* impl = QVDbVisualStyleImpl::getImpl(style);
  impl->m_type = 5;
  // Version 33 is new enough to need no marker, so the xdata stays empty; version 25 below gets
  // one.
  QVDbObjectImpl::getImpl(style)->convertOnSave(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(acadData(style).empty());
  const std::vector<std::string> marked{"1001 ACAD", "1000 AcDbSavedByObjectVersion", "1070 0"};
  impl->convertOnSave(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_EQ(acadData(style), marked);
  impl->convertOnLoad(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  // Nothing but the application name would be left after the marker, and that goes as well.
  EXPECT_TRUE(acadData(style).empty());
  // Whatever follows the marker goes with it.
  qvtest::ChainBuilder other;
  // Here a 32-bit 1071 stands where the marker's 1070 would be. Loading takes out the marker text
  // and this one item whatever its type, while the text after it stays.
  other.app(L"ACAD").text(1000, L"AcDbSavedByObjectVersion").int32(1071, 4).text(1000, L"kept");
  ASSERT_EQ(style->setXData(other.chain()), QVDB::eOk);
  impl->convertOnLoad(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_EQ(acadData(style), (std::vector<std::string>{"1001 ACAD", "1000 kept"}));
}

TEST_F(VisualStyleConversions, TypeFourDrawsInOrderWithoutLights) {
  QVDbVisualStyle* style = addStyle(L"2dWireframe");
  QVDbVisualStyleImpl* impl = QVDbVisualStyleImpl::getImpl(style);
  impl->m_type = QVGiVisualStyle::k2DWireframe;
  // The adjustment depends on the style's type and also applies to the newest version used here,
  // so it is no conversion for old files only.
  impl->convertOnLoad(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(impl->m_useDrawOrder);
  EXPECT_FALSE(impl->m_lightingEnabled);
}

TEST_F(VisualStyleConversions, RoundTripValuesAndOperationsAreAppliedAndTheXrecordGoes) {
  QVDbVisualStyle* style = addStyle(L"Conceptual");
  QVDbVisualStyleImpl* impl = QVDbVisualStyleImpl::getImpl(style);
  qvtest::ChainBuilder items;
  // The items come in pairs, a 102 key and a value whose group depends on the property's type. The
  // first key names index 60, beyond the 58 properties; it has no effect, and the pairs after it
  // are still applied.
  items.text(102, L"RTVSPropertyOp60").int16(70, 3)
      .text(102, L"RTVSPost2010Prop41ColorRGB").int32(90, 65280)
      .text(102, L"RTVSPost2010Prop44ColorRGB").int32(90, 16777216)
      .text(102, L"RTVSPost2010Prop51ColorIndex").int32(90, 258)
      .text(102, L"RTVSPost2010PropOp37").int16(70, 2)
      .text(102, L"RTVSPost2010Prop37").int32(90, 77)
      .text(102, L"RTVSPost2010PropOp38").int16(70, 3)
      .text(102, L"RTVSPost2010Prop38").text(1, L"a string for a double")
      .text(102, L"RTVSPost2010Prop56").real(140, 4.5)
      .text(102, L"RTVSPost2010Prop55").int16(280, 1)
      .text(102, L"RTVSPost2010Prop54").text(1, L"paper.tif")
      .text(102, L"RTVSPropertyOp3").int16(70, 2);
  // The id is kept because the conversion erases the xrecord, and the id can still tell so
  // afterwards.
  const QVDbObjectId xrecord = roundTrip(style, items)->objectId();
  impl->convertOnLoad(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(27));
  // 65280 is 0x00FF00, pure green, which shows in the low three bytes of the colour. Storing the
  // value also sets the operation to 1.
  EXPECT_EQ(valueOf(*impl, 41), "colour C200FF00 op 1");
  // Above 0xFFFFFF nothing is stored; an index no colour takes is skipped.
  EXPECT_EQ(valueOf(*impl, 44), "colour C20000FF op 1");
  // Index 258 was refused, so value and operation are still the defaults.
  EXPECT_EQ(valueOf(*impl, 51), "colour C0000000 op 0");
  // A stored value replaces an operation read before it.
  EXPECT_EQ(valueOf(*impl, 37), "int 77 op 1");
  // A value of the wrong type changes nothing, not even the operation.
  EXPECT_EQ(valueOf(*impl, 38), "double 0 op 3");
  EXPECT_EQ(valueOf(*impl, 56), "double 4.5 op 1");
  EXPECT_EQ(valueOf(*impl, 55), "bool 1 op 1");
  EXPECT_EQ(valueOf(*impl, 54), "string 9 op 1");
  // An operation without a value changes the operation alone; the value stays 0.
  EXPECT_EQ(valueOf(*impl, 3), "int 0 op 2");
  // Once applied, the xrecord is erased, and the extension dictionary that held nothing else goes
  // with it, so a later load does not apply the data again.
  EXPECT_TRUE(xrecord.isErased());
  EXPECT_TRUE(style->extensionDictionary().isNull());
}

TEST_F(VisualStyleConversions, MalformedRoundTripDataEndsTheConversion) {
  // Each case is broken in a different way, so the conversion cannot pass by catching one kind of
  // error alone.
  const auto build = [](qvtest::ChainBuilder& b, int which) {
    switch (which) {
      case 0: b.int16(70, 1); break;                                     // no key
      case 1: b.text(102, L"Unknown5").int16(70, 1); break;              // unknown key
      case 2: b.text(102, L"RTVSPost2010Prop70").int32(90, 1); break;    // beyond the table
      case 3: b.text(102, L"RTVSPost2010Prop41ColorHSV").int32(90, 1); break;
      case 4: b.text(102, L"RTVSPost2010PropOp3").real(140, 1.0); break;  // operation of another group
      default: b.text(102, L"RTVSPost2010Prop3"); break;                 // no value
    }
  };
  for (int which = 0; which < 6; ++which) {
    // A new style for each case keeps what a broken conversion leaves behind out of the next one.
    QVDbVisualStyle* style = addStyle(L"*");
    qvtest::ChainBuilder items;
    build(items, which);
    roundTrip(style, items);
    EXPECT_THROW(style->convertOnLoad(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(27)), std::logic_error)
        << which;
  }
}

TEST_F(VisualStyleConversions, UnreferencedAnonymousCustomStylesAreDroppedOnSave) {
  auto* viewports = new QVDbViewportTable;
  QVDbObjectId tableId;
  ASSERT_EQ(db.addAcDbObject(tableId, viewports), QVDB::eOk);
  // The table is entered in the header by hand, which is where the database's viewport table is
  // looked up.
  QVDbDatabaseImpl::getImpl(&db)->header().m_ViewportTableId = tableId;
  auto* active = new QVDbViewportTableRecord;
  active->setName(L"*Active");
  viewports->add(active);

  // Each of the three styles after the first differs from it in one respect: one is used by a
  // viewport, one has a real name, one has another type. Only the first meets all the conditions
  // for being dropped.
  QVDbVisualStyle* loose = addStyle(L"*");
  QVDbVisualStyle* used = addStyle(L"*");
  QVDbVisualStyle* named = addStyle(L"Custom");
  QVDbVisualStyle* otherType = addStyle(L"*");
  QVDbVisualStyleImpl::getImpl(otherType)->m_type = 3;
  // This reference from the active viewport is the sole difference between the used and the loose
  // style.
  QVDbViewportTableRecordImpl::getImpl(active)->m_viewInfo.m_visualStyleId = used->objectId();
  EXPECT_TRUE(doesVisualStyleHaveReferences(&db, used->objectId()));
  EXPECT_FALSE(doesVisualStyleHaveReferences(&db, loose->objectId()));
  // The ids are collected before the save, because the loose style is erased by it and should not
  // be reached through its pointer afterwards.
  const QVDbObjectId ids[] = {loose->objectId(), used->objectId(), named->objectId(), otherType->objectId()};
  for (QVDbVisualStyle* style : {loose, used, named, otherType})
    QVDbObjectImpl::getImpl(style)->convertOnSave(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(ids[0].isErased());
  EXPECT_FALSE(ids[1].isErased());
  EXPECT_FALSE(ids[2].isErased());
  EXPECT_FALSE(ids[3].isErased());
}

}  // namespace
