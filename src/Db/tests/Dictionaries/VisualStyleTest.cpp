// Visual styles: the 58 properties with their names, types, defaults and
// operations, the typed record that carries them in and out, the field
// rules of setTrait (16-bit fields, modifier bits, colour names), the
// style's name from its dictionary and the round-trip key forms.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbVisualStyle.h>

#include "Dictionaries/DbVisualStyleImpl.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Value = VisualStylePropertyData::Value;
using Property = QVGiVisualStyleProperties::Property;
using Operation = QVGiVisualStyleOperations::Operation;

Value I(std::int32_t v) { return Value(v); }
Value D(double v) { return Value(v); }
Value B(bool v) { return Value(v); }
Value S(const wchar_t* v) { return Value(QVDB::String(v)); }
Value C(unsigned word) {
  QVCmColor color;
  color.setColor(word);
  return Value(color);
}

constexpr unsigned kForeground = 0xC3000007;  // method 197 stores ACI 7
constexpr unsigned kNone = 0xC8000000;
constexpr unsigned kByLayer = 0xC0000000;

// One expected row. type does double duty: it is what propertyType must return and also the index
// of the variant alternative that trait must hand back, so the two numberings have to stay in
// step. operation is compared with the Operation enumerator as a plain integer.
struct PropertyRow {
  int number;
  const wchar_t* name;
  int type;
  Value value;
  int operation;
};

// Expected state of a newly constructed style, numbers 0 to 57 without a gap. Color (51) and
// Transparency (52) are the two rows whose operation is 0; the rest expect 1. A changed default in
// the implementation needs the same change here.
const PropertyRow kProperties[] = {
    {0, L"FaceLightingModel", 0, I(2), 1},
    {1, L"FaceLightingQuality", 0, I(2), 1},
    {2, L"FaceColorMode", 0, I(0), 1},
    {3, L"FaceModifiers", 0, I(0), 1},
    {4, L"FaceOpacity", 1, D(0.6), 1},
    {5, L"FaceSpecular", 1, D(30.0), 1},
    {6, L"FaceMonoColor", 4, C(0xC2FFFFFF), 1},
    {7, L"EdgeModel", 0, I(1), 1},
    {8, L"EdgeStyles", 0, I(4), 1},
    {9, L"EdgeIntersectionColor", 4, C(kForeground), 1},
    {10, L"EdgeObscuredColor", 4, C(kNone), 1},
    {11, L"EdgeObscuredLinePattern", 0, I(1), 1},
    {12, L"EdgeIntersectionLinePattern", 0, I(1), 1},
    {13, L"EdgeCreaseAngle", 1, D(1.0), 1},
    {14, L"EdgeModifiers", 0, I(8), 1},
    {15, L"EdgeColor", 4, C(kForeground), 1},
    {16, L"EdgeOpacity", 1, D(1.0), 1},
    {17, L"EdgeWidth", 0, I(1), 1},
    {18, L"EdgeOverhang", 0, I(6), 1},
    {19, L"EdgeJitterAmount", 0, I(2), 1},
    {20, L"EdgeSilhouetteColor", 4, C(kForeground), 1},
    {21, L"EdgeSilhouetteWidth", 0, I(5), 1},
    {22, L"EdgeHaloGap", 0, I(0), 1},
    {23, L"EdgeIsolines", 0, I(0), 1},
    {24, L"EdgeHidePrecision", 2, B(false), 1},
    {25, L"DisplayStyles", 0, I(1), 1},
    {26, L"DisplayBrightness", 1, D(0.0), 1},
    {27, L"DisplayShadowType", 0, I(0), 1},
    {28, L"UseDrawOrder", 2, B(false), 1},
    {29, L"ViewportTransparency", 2, B(true), 1},
    {30, L"LightingEnabled", 2, B(true), 1},
    {31, L"PosterizeEffect", 2, B(false), 1},
    {32, L"MonoEffect", 2, B(false), 1},
    {33, L"BlurEffect", 2, B(false), 1},
    {34, L"PencilEffect", 2, B(false), 1},
    {35, L"BloomEffect", 2, B(false), 1},
    {36, L"PastelEffect", 2, B(false), 1},
    {37, L"BlurAmount", 0, I(50), 1},
    {38, L"PencilAngle", 1, D(0.0), 1},
    {39, L"PencilScale", 1, D(1.0), 1},
    {40, L"PencilPattern", 0, I(0), 1},
    {41, L"PencilColor", 4, C(0xC2000000), 1},
    {42, L"BloomThreshold", 0, I(50), 1},
    {43, L"BloomRadius", 0, I(3), 1},
    {44, L"TintColor", 4, C(0xC20000FF), 1},
    {45, L"FaceAdjustment", 2, B(false), 1},
    {46, L"PostContrast", 0, I(50), 1},
    {47, L"PostBrightness", 0, I(50), 1},
    {48, L"PostPower", 0, I(50), 1},
    {49, L"TintEffect", 2, B(false), 1},
    {50, L"BloomIntensity", 0, I(50), 1},
    {51, L"Color", 4, C(kByLayer), 0},
    {52, L"Transparency", 1, D(1.0), 0},
    {53, L"EdgeWiggleAmount", 0, I(2), 1},
    {54, L"EdgeTexturePath", 3, S(L"strokes_ogs.tif"), 1},
    {55, L"DepthOfField", 2, B(false), 1},
    {56, L"FocusDistance", 1, D(1.0), 1},
    {57, L"FocusWidth", 1, D(1.0), 1},
};

// Turns a value into text that starts with its kind, so a comparison covers kind and content at
// once and a failure prints something readable: I(1) gives "int 1", B(true) "bool true". Doubles
// go through std::to_string with six decimals, so 0.6 becomes "double 0.600000" and differences
// below that do not show.
std::string describe(const Value& v) {
  switch (v.index()) {
    case 0: return "int " + std::to_string(std::get<0>(v));
    case 1: return "double " + std::to_string(std::get<1>(v));
    case 2: return std::get<2>(v) ? "bool true" : "bool false";
    case 3: {
      const QVDB::String& s = std::get<3>(v);
      // Narrows character by character, which keeps the text only for plain ASCII such as the
      // texture path in row 54.
      return "string " + std::string(s.c_str(), s.c_str() + s.size());
    }
    // Index 4, the colour. Any further alternative would also arrive here and make std::get<4>
    // throw, so a new kind needs its own case above.
    default: {
      const QVCmColor& c = std::get<4>(v);
      char text[64];
      // Names enter by length alone: C(kNone) is expected as "colour C8000000 names 0/0". A colour
      // that came back with a name would differ from the table, but two names of equal length
      // would not differ from each other.
      std::snprintf(text, sizeof text, "colour %08X names %zu/%zu", c.color(), c.colorName().size(),
                    c.bookName().size());
      return text;
    }
  }
}

// Reads one property and reports a refusal without stopping the test: a fatal ASSERT cannot be
// used in a function that returns a value. After a refusal the caller goes on with whatever the
// record then holds.
VisualStylePropertyData traitOf(const QVDbVisualStyleImpl& style, int property, Operation* op = nullptr) {
  VisualStylePropertyData data;
  EXPECT_TRUE(style.trait(static_cast<Property>(property), data, op));
  return data;
}

TEST(VisualStyleProperties, EveryPropertyHasItsNameTypeDefaultAndOperation) {
  // Fatal, because the loop below proves nothing about a property whose row is gone.
  ASSERT_EQ(std::size(kProperties), 58u);
  QVDbVisualStyleImpl style;
  for (const PropertyRow& row : kProperties) {
    SCOPED_TRACE(row.number);
    // The static propertyType and the alternative actually held by the value are checked
    // separately against the same row, so neither can drift from the other unnoticed.
    EXPECT_EQ(QVGiVisualStyle::propertyType(static_cast<Property>(row.number)), row.type);
    Operation op = QVGiVisualStyleOperations::kInvalidOperation;
    const VisualStylePropertyData data = traitOf(style, row.number, &op);
    EXPECT_EQ(data.m_name, QVDB::String(row.name));
    EXPECT_EQ(static_cast<int>(data.m_value.index()), row.type);
    EXPECT_EQ(describe(data.m_value), describe(row.value));
    EXPECT_EQ(op, row.operation);
    // The record's declared type stays untouched.
    EXPECT_EQ(data.m_type, VisualStylePropertyData::kNoType);
  }
  // These fields have no row in the table, so their defaults are read straight from the
  // implementation object.
  EXPECT_EQ(style.m_type, QVGiVisualStyle::kCustom);
  EXPECT_TRUE(style.m_description.isEmpty());
  EXPECT_FALSE(style.m_internalUseOnly);
  EXPECT_EQ(style.m_edgeStyle.m_edgeStyleApply, 0);
  EXPECT_EQ(style.m_dUnknown, 0.0);
}

TEST(VisualStyleProperties, EveryPropertyTakesAValueOfItsTypeAndNothingElse) {
  // Of the five sample values one matches the row's type and is skipped. The other four are each
  // tried twice, which makes eight refusals on one style before its state is read back.
  for (const PropertyRow& row : kProperties) {
    SCOPED_TRACE(row.number);
    QVDbVisualStyleImpl style;
    // A value of each other type is refused, declared or not.
    for (const Value& other : {I(3), D(0.25), B(true), S(L"x"), C(0xC2010203)}) {
      if (static_cast<int>(other.index()) == row.type)
        continue;
      VisualStylePropertyData wrong;
      // Here the record is consistent in itself, declared type and value agree, but the property
      // wants another type. For FaceOpacity (type 1) that means an int, a bool, a string and a
      // colour.
      wrong.m_type = static_cast<std::int32_t>(other.index());
      wrong.m_value = other;
      EXPECT_FALSE(style.setTrait(static_cast<Property>(row.number), &wrong, QVGiVisualStyleOperations::kEnable));
      // Declared right but holding another value: refused, not thrown.
      wrong.m_type = row.type;
      // The declared type now matches the property while the variant still holds the other value.
      // setTrait has to look at the variant's index too; trusting m_type and calling std::get
      // would throw std::bad_variant_access.
      EXPECT_FALSE(style.setTrait(static_cast<Property>(row.number), &wrong, QVGiVisualStyleOperations::kEnable));
    }
    // After all the refusals both halves must still be the defaults: a rejected call may store
    // neither the value nor the kEnable it was given.
    Operation op = QVGiVisualStyleOperations::kInvalidOperation;
    EXPECT_EQ(describe(traitOf(style, row.number, &op).m_value), describe(row.value));
    EXPECT_EQ(op, row.operation);
  }
}

TEST(VisualStyleProperties, NumbersOutsideTheTableAreRefused) {
  QVDbVisualStyleImpl style;
  // 58 is the first number past the table, 100 lies well beyond it, and -1 catches a range check
  // that tests only the upper end.
  for (int number : {58, 100, -1}) {
    VisualStylePropertyData data;
    // Name and operation are filled beforehand to show that a refused read leaves the caller's
    // record and operation as they were.
    data.m_name = L"kept";
    Operation op = QVGiVisualStyleOperations::kDisable;
    EXPECT_FALSE(style.trait(static_cast<Property>(number), data, &op)) << number;
    EXPECT_EQ(data.m_name, QVDB::String(L"kept"));
    EXPECT_EQ(op, QVGiVisualStyleOperations::kDisable);
    EXPECT_FALSE(style.setTrait<std::int32_t>(static_cast<Property>(number), 1, QVGiVisualStyleOperations::kSet));
    EXPECT_FALSE(checkPropRange(static_cast<Property>(number)));
  }
  // 57 is the last valid number, so together with 58 above this pins the boundary from both sides.
  EXPECT_TRUE(checkPropRange(static_cast<Property>(57)));
  EXPECT_FALSE(style.setTrait(static_cast<Property>(0), nullptr, QVGiVisualStyleOperations::kSet));
  // Without an operation pointer the name and value still come.
  VisualStylePropertyData data;
  EXPECT_TRUE(style.trait(static_cast<Property>(54), data, nullptr));
  EXPECT_EQ(describe(data.m_value), "string strokes_ogs.tif");
  // Property 54 holds a string. asColor does not convert or fall back to a default colour, so
  // callers must know the type before they ask.
  EXPECT_THROW(data.asColor(), std::bad_variant_access);
}

struct FieldCase {
  const char* what;
  int property;
  Value value;
  // What trait gives back.
  Value back;
};

// Each value is written and read back. 70000 - 65536 = 4464 looks the same in a signed and an
// unsigned field, so a second value tells them apart: -1 returns as 65535 from the unsigned
// isolines, and 40000 returns as 40000 - 65536 = -25536 from the signed silhouette width. Property
// 37 is wider and returns 70000 unchanged.
TEST(VisualStyleProperties, SixteenBitFieldsKeepTheirLowBits) {
  const FieldCase cases[] = {
      {"isolines wrap unsigned", 23, I(70000), I(4464)},
      {"isolines negative", 23, I(-1), I(65535)},
      {"silhouette width wraps signed", 21, I(70000), I(4464)},
      {"silhouette width to negative", 21, I(40000), I(-25536)},
      {"32-bit field whole", 37, I(70000), I(70000)},
  };
  for (const FieldCase& c : cases) {
    QVDbVisualStyleImpl style;
    VisualStylePropertyData data;
    data.m_value = c.value;
    data.m_type = static_cast<std::int32_t>(c.value.index());
    // kDisable is stored as the property's operation and does not keep the value from being
    // stored, as the two checks below show.
    ASSERT_TRUE(style.setTrait(static_cast<Property>(c.property), &data, QVGiVisualStyleOperations::kDisable))
        << c.what;
    Operation op = QVGiVisualStyleOperations::kInvalidOperation;
    EXPECT_EQ(describe(traitOf(style, c.property, &op).m_value), describe(c.back)) << c.what;
    EXPECT_EQ(op, QVGiVisualStyleOperations::kDisable) << c.what;
  }
}

// Setting a value through setTrait and switching on its modifier bit are separate steps. Opacity
// goes to 0.3 while the modifiers stay 0; once kOpacity is set by hand they are 1, and the next
// opacity value leaves that 1 alone.
TEST(VisualStyleProperties, ModifierBitsStayAsTheyAre) {
  QVDbVisualStyleImpl style;
  ASSERT_TRUE(style.setTrait(static_cast<Property>(4), 0.3, QVGiVisualStyleOperations::kSet));
  EXPECT_EQ(style.m_faceStyle.m_modifiers, 0u);
  EXPECT_EQ(style.m_faceStyle.m_opacity, 0.3);
  style.m_faceStyle.setFaceModifierFlag(QVGiFaceStyle::kOpacity, true);
  ASSERT_TRUE(style.setTrait(static_cast<Property>(4), 0.4, QVGiVisualStyleOperations::kSet));
  EXPECT_EQ(style.m_faceStyle.m_modifiers, 1u);
  // Edge values behind modifier bits: the edge modifiers stay 8 (colour).
  for (int property : {16, 17, 18, 19, 22, 53}) {
    VisualStylePropertyData data = traitOf(style, property);
    // trait leaves the declared type at kNoType, so a record that was read gets its type filled in
    // from the value before it goes back through setTrait.
    data.m_type = static_cast<std::int32_t>(data.m_value.index());
    ASSERT_TRUE(style.setTrait(static_cast<Property>(property), &data, QVGiVisualStyleOperations::kSet));
    EXPECT_EQ(style.m_edgeStyle.m_modifiers, 8u) << property;
  }
  // The setters with an enable argument do set their bit.
  style.m_edgeStyle.setHaloGap(3, true);
  style.m_edgeStyle.setWiggleAmount(static_cast<QVGiEdgeStyle::WiggleAmount>(4), true);
  // The starting 8 stays and the two setters add 16 and 256 between them, 280 in all.
  EXPECT_EQ(style.m_edgeStyle.m_modifiers, 8u | 16u | 256u);
  // With the enable argument true, the mono colour also switches the colour mode to kMono.
  style.m_faceStyle.setMonoColor(QVCmColor(), true);
  EXPECT_EQ(style.m_faceStyle.m_colorMode, QVGiFaceStyle::kMono);
  // A whole word replaces the modifiers.
  ASSERT_TRUE(style.setTrait<std::int32_t>(static_cast<Property>(3), 5, QVGiVisualStyleOperations::kDisable));
  EXPECT_EQ(style.m_faceStyle.m_modifiers, 5u);
  // m_operations is indexed by property number. The kDisable is recorded there beside the word 5,
  // which is stored all the same.
  EXPECT_EQ(style.m_operations[3], QVGiVisualStyleOperations::kDisable);
}

// Setting a colour carries over the word of the given colour but not its names. What differs is
// the name already in the field: properties 41, 44 and 51 keep it, while the face and edge colours
// lose it. After the call property 41 has the new word with OLD and OLDBOOK, property 6 the same
// word with an empty book name.
TEST(VisualStyleProperties, ColoursCarryTheirWordAndOnlyStyleColoursKeepNames) {
  QVCmColor named;
  named.setRGB(10, 20, 30);
  named.setNames(L"RED 1", L"BOOK");
  struct Case {
    int property;
    bool keepsOwnNames;
  } cases[] = {{6, false}, {9, false}, {10, false}, {15, false}, {20, false}, {41, true}, {44, true}, {51, true}};
  for (const Case& c : cases) {
    QVDbVisualStyleImpl style;
    // Every colour held before has names of its own, as a file gives them.
    for (QVCmColor* field : {&style.m_faceStyle.m_monoColor, &style.m_edgeStyle.m_intersectionColor,
                             &style.m_edgeStyle.m_obscuredColor, &style.m_edgeStyle.m_edgeColor,
                             &style.m_edgeStyle.m_silhouetteColor, &style.m_pencilColor, &style.m_tintColor,
                             &style.m_color})
      field->setNames(L"OLD", L"OLDBOOK");
    VisualStylePropertyData data;
    data.m_type = 4;
    data.m_value = named;
    ASSERT_TRUE(style.setTrait(static_cast<Property>(c.property), &data, QVGiVisualStyleOperations::kSet));
    const QVCmColor back = traitOf(style, c.property).asColor();
    EXPECT_EQ(back.color(), named.color()) << c.property;
    // trait hands out the word alone, even for a field that still has names, which is why the
    // names are checked on the fields themselves below.
    EXPECT_TRUE(back.colorName().isEmpty()) << c.property;
    // Style colours keep their own names; face and edge colours are new.
    const QVCmColor* field = nullptr;
    switch (c.property) {
      case 6: field = &style.m_faceStyle.m_monoColor; break;
      case 9: field = &style.m_edgeStyle.m_intersectionColor; break;
      case 10: field = &style.m_edgeStyle.m_obscuredColor; break;
      case 15: field = &style.m_edgeStyle.m_edgeColor; break;
      case 20: field = &style.m_edgeStyle.m_silhouetteColor; break;
      case 41: field = &style.m_pencilColor; break;
      case 44: field = &style.m_tintColor; break;
      default: field = &style.m_color; break;
    }
    EXPECT_EQ(field->color(), named.color()) << c.property;
    // For a keeping property both names must survive; for the others both checks turn round, so
    // the old colour name must be gone and the book name empty.
    EXPECT_EQ(field->colorName() == L"OLD", c.keepsOwnNames) << c.property;
    EXPECT_EQ(field->bookName().isEmpty(), !c.keepsOwnNames) << c.property;
  }
}

class VisualStyleNames : public ::testing::Test {
 protected:
  // The classes are registered a second time here, after the member initialiser has done it, so
  // registerObjectClasses has to bear repeated calls. The styles dictionary is then hung into the
  // named objects dictionary with setAt, and nothing in the tests deletes it.
  void SetUp() override {
    qvtest::registerObjectClasses();
    root = qvtest::addNamedObjectsDictionary(db);
    styles = new QVDbDictionary;
    root->setAt(L"ACAD_VISUALSTYLE", styles);
  }
  // The classes first: the database makes its collections through them.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // Must stay declared below m_registered: members are initialised in order of declaration, and
  // moving this line up would build the database before the classes exist.
  QVDbDatabase db{false, false};
  QVDbDictionary* root = nullptr;
  QVDbDictionary* styles = nullptr;
};

// A style learns its name through its owner. Without one, name returns eInvalidOwnerObject and
// leaves the string alone, and the style does not count as anonymous.
TEST_F(VisualStyleNames, AStyleIsNamedByItsKey) {
  QVDbVisualStyle loose;
  QVDB::String name = L"unchanged";
  EXPECT_EQ(loose.name(name), QVDB::eInvalidOwnerObject);
  EXPECT_EQ(name, QVDB::String(L"unchanged"));
  EXPECT_FALSE(checkForAnonStyle(&loose));

  auto* style = new QVDbVisualStyle;
  styles->setAt(L"Realistic", style);
  ASSERT_EQ(style->name(name), QVDB::eOk);
  EXPECT_EQ(name, QVDB::String(L"Realistic"));
  EXPECT_FALSE(checkForAnonStyle(style));
  auto* anonymous = new QVDbVisualStyle;
  // The key "*" is what makes a style anonymous; the style object itself is built just like the
  // one named Realistic.
  styles->setAt(L"*", anonymous);
  EXPECT_TRUE(checkForAnonStyle(anonymous));
  // An erased owner names nothing.
  styles->erase(true);
  // The style is untouched here and only its dictionary is erased, yet the lookup that worked
  // before now fails, so a name has to be fetched while the owner is alive.
  EXPECT_EQ(style->name(name), QVDB::eInvalidOwnerObject);
}

TEST_F(VisualStyleNames, DescriptionTypeAndFlagAreStored) {
  QVDbVisualStyle style;
  style.setDescription(L"Shaded");
  style.setType(static_cast<QVGiVisualStyle::Type>(27));
  style.setInternalUseOnly(true);
  EXPECT_EQ(style.description(), QVDB::String(L"Shaded"));
  // Type and flag are read from the implementation object; the public type() is no way to check
  // them, since it throws.
  const QVDbVisualStyleImpl* impl = QVDbVisualStyleImpl::getImpl(&style);
  EXPECT_EQ(impl->m_type, 27);
  EXPECT_TRUE(impl->m_internalUseOnly);
  // The registered class and DXF names differ from the C++ class name, so renaming the C++ class
  // must not touch these two strings.
  EXPECT_EQ(QVDbVisualStyle::desc()->name(), QVDB::String(L"AcDbVisualStyle"));
  EXPECT_EQ(QVDbVisualStyle::desc()->dxfName(), QVDB::String(L"VISUALSTYLE"));
  EXPECT_TRUE(style.isKindOf(QVDbObject::desc()));
}

TEST(VisualStylePublic, TypedAccessorsAreNotImplemented) {
  qvtest::registerObjectClasses();
  QVDbVisualStyle style;
  const auto p = static_cast<Property>(0);
  const auto op = QVGiVisualStyleOperations::kSet;
  // The casts on nullptr choose between the pointer overloads, and the argument types choose among
  // the rest. Each call is wrapped in a lambda so that the loop can expect a throw from every one
  // separately.
  const std::function<void()> calls[] = {
      [&] { style.setTrait(p, static_cast<const QVCmColor*>(nullptr), op); },
      [&] { style.setTrait(p, static_cast<const QVGiVariant*>(nullptr), op); },
      [&] { style.setTrait(p, true, op); },
      [&] { style.setTrait(p, 1.0, op); },
      [&] { style.setTrait(p, 1.0, 2.0, 3.0, op); },
      [&] { style.setTrait(p, 1, op); },
      [&] { style.setTraitFlag(p, 1u, true); },
      [&] { style.traitFlag(p, 1u); },
      [&] { style.type(); },
      [&] { style.trait(p); },
  };
  for (const auto& call : calls)
    EXPECT_THROW(call(), std::logic_error);
}

// The result tells the key form, 0, 1 or 2, or -1 when none fits. pos is the count of leading
// characters accepted: "RTVSPropertyOp" is 14 long, so in "RTVSPropertyOp5" it points at the 5.
// Text after the number is allowed, as in 41ColorRGB, but a form without a number gives -1. Case
// matters: "rtvs" stops at 0.
TEST(VisualStyleRoundTripKeys, KeyFormsAreRecognised) {
  struct Case {
    const wchar_t* key;
    int result;
    int pos;
  } cases[] = {
      {L"RTVSPropertyOp5", 0, 14},
      {L"RTVSPost2010Prop41ColorRGB", 1, 16},
      {L"RTVSPost2010PropOp12", 2, 18},
      {L"RTVSPropertyOp", -1, 14},
      {L"RTVSPost2010PropX", -1, 16},
      {L"RTVSPost", -1, 8},
      {L"rtvs", -1, 0},
      {L"", -1, 0},
  };
  for (const Case& c : cases) {
    // -7 is no expected position, so the check also proves that pos is written when the key is
    // refused.
    int pos = -7;
    EXPECT_EQ(parseRTVS(QVDB::String(c.key), pos), c.result) << std::wstring(c.key);
    EXPECT_EQ(pos, c.pos) << std::wstring(c.key);
  }
}

}  // namespace
