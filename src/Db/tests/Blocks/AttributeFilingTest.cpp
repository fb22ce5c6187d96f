// The filing of attributes and attribute definitions: the DWG record of
// every version with its R2018 single- and multi-line layouts, the DXF
// groups per version with the groups whose meaning changes in R2018, the
// XML dump, and the tag-drawing decisions with ATTMODE.
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbMText.h>

#include "Blocks/DbAttributeDefinitionImpl.h"
#include "Database/DatabaseImpl.h"
#include "Text/DbMTextImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Compares whole lines, type name included: "280 Int8 1" and "280 UInt8 1" are different lines,
// and the DXF test relies on that.
bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The line break after each line keeps a search from matching across the end of one line and the
// start of the next.
std::string joined(const qvtest::RecordingXmlFiler& xml) {
  std::string all;
  for (const std::string& line : xml.lines())
    all += line + "\n";
  return all;
}

// Tells whether a group of this code was written, whatever its type and value.
bool hasCode(const Lines& lines, int code) {
  // The space closes the number: "71 " matches "71 Int16 2" but not "710 ...". Searching back from
  // position 0 can match at the start alone, so "171 ..." does not count either.
  const std::string prefix = std::to_string(code) + " ";
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// What an attribute or a definition keeps, for comparisons.
struct Fields {
  std::wstring tag, text, prompt;
  // flags holds the lock position together with the other bits, so a test of a version that does
  // not file the lock has to clear that bit in the expected value first.
  int flags, fieldLength, vertical;
  bool multiLine;

  // Copies the values, so a later change of the entity does not reach them. prompt is missing from
  // the initializers and stays empty for an attribute; the body fills it for a definition.
  explicit Fields(const QVDbAttributeImpl* impl)
      : tag(impl->tag().c_str()),
        text(impl->textString().c_str()),
        flags(impl->flags()),
        fieldLength(impl->fieldLength()),
        vertical(impl->verticalMode()),
        multiLine(impl->isMTextAttribute()) {
    if (const auto* definition = dynamic_cast<const QVDbAttributeDefinitionImpl*>(impl))
      prompt = definition->prompt().c_str();
  }
  // The height and the horizontal mode that full sets take no part in the comparison.
  bool operator==(const Fields& o) const {
    return tag == o.tag && text == o.text && prompt == o.prompt && flags == o.flags &&
           fieldLength == o.fieldLength && vertical == o.vertical && multiLine == o.multiLine;
  }
};

// Gives the tests below a new drawing each, with a Standard text style, and entities that already
// belong to it. add makes a bare entity, the usual target of a read; full makes one with values in
// the fields under test, the usual source of a write.
class AttributeFiling : public ::testing::Test {
 protected:
  void SetUp() override { standard = drawing.addStyle(L"Standard"); }

  // Without an owner the entity goes to model space. The tests never delete it, as it belongs to
  // the drawing once added. T has to derive from QVDbText for the cast below to compile.
  template <class T>
  T* add(QVDbObjectId owner = QVDbObjectId()) {
    auto* entity = new T;
    QVDbObjectId id;
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a pointer.
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, owner.isNull() ? drawing.modelSpace : owner), QVDB::eOk);
    static_cast<QVDbText*>(entity)->setTextStyle(standard);
    return entity;
  }
  // A field the record loses comes back as add left it, so the values here have to differ from
  // those of a new entity. Invisible is 1 and preset is 8, which gives the 9 seen in the expected
  // records; the lock is filed apart from them.
  template <class T>
  T* full() {
    T* entity = add<T>();
    QVDbAttributeImpl* impl = QVDbAttributeImpl::getImpl(entity);
    impl->setTag(L"PART_NO");
    impl->setTextString(L"A-17");
    impl->setHeight(2.5);
    impl->setFieldLength(12);
    impl->setVerticalMode(QVDB::kTextTop);
    impl->setHorizontalMode(QVDB::kTextCenter);
    impl->setFlag(QVDbAttributeImpl::kInvisible, true);
    impl->setFlag(QVDbAttributeImpl::kPreset, true);
    impl->setFlag(QVDbAttributeImpl::kLockPosition, true);
    if (auto* definition = dynamic_cast<QVDbAttributeDefinitionImpl*>(impl))
      definition->setPrompt(L"Part number?");
    return entity;
  }
  // Writes the header variable straight into the database of this test's drawing, so no other test
  // sees the mode.
  void setAttmode(short mode) { QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_ATTMODE = mode; }

  qvtest::EntityDrawing drawing;
  QVDbObjectId standard;
};

// --- DWG

struct VersionCase {
  int version;
  // Whether the DWG record of the version carries the lock position. If not, the flag is expected
  // to be gone after reading.
  bool keepsLock;
};

// The lock is kept from 27 on. The layouts further down show the same step: the record of 21 ends
// with the flags, that of 27 has one more item, "Bool 1".
const VersionCase kVersions[] = {{21, false}, {23, false}, {25, false}, {27, true},
                                 {29, true},  {31, true},  {33, true}};

// TEST_P needs the parameter interface. Adding it here, not in AttributeFiling, keeps the plain
// TEST_F tests free of a parameter.
class AttributeVersions : public AttributeFiling, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AttributeVersions, BothKindsReadBackTheirRecordWhole) {
  const VersionCase& c = GetParam();
  for (bool definition : {false, true}) {
    SCOPED_TRACE(definition ? "definition" : "attribute");
    QVDbText* source = definition ? static_cast<QVDbText*>(full<QVDbAttributeDefinition>())
                                  : static_cast<QVDbText*>(full<QVDbAttribute>());
    QVDbText* target = definition ? static_cast<QVDbText*>(add<QVDbAttributeDefinition>())
                                  : static_cast<QVDbText*>(add<QVDbAttribute>());
    // Starts as false, so a helper that never reports a whole read fails the check below.
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *target, c.version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    // The expectation is taken from the source, then stripped of what the version cannot hold. For
    // 25, the source has the lock bit and the target must come back without it.
    Fields expected(QVDbAttributeImpl::getImpl(source));
    if (!c.keepsLock)
      expected.flags &= ~QVDbAttributeImpl::kLockPosition;
    EXPECT_TRUE(Fields(QVDbAttributeImpl::getImpl(target)) == expected);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, AttributeVersions, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                           // Names the instances v21, v23 and so on, so that a test filter can
                           // pick one version.
                           return "v" + std::to_string(info.param.version);
                         });

struct LayoutCase {
  const char* what;
  int version;
  bool definition;
  // The last items of the record in their exact order and type. What precedes them, the text's own
  // part, is not looked at.
  Lines tail;
};

// The core is the same throughout: tag, field length 12, flags 9. Version 27 adds the lock as a
// Bool at the end, 29 puts a UInt8 0 in front, and 33 adds a second byte after it, 1 for a
// single-line attribute. A definition closes with its prompt, and in 33 another UInt8 0 comes
// before that.
const LayoutCase kLayouts[] = {
    {"R14 attribute", 21, false, {"String PART_NO", "Int16 12", "UInt8 9"}},
    {"R2007 attribute", 27, false, {"String PART_NO", "Int16 12", "UInt8 9", "Bool 1"}},
    {"R2010 attribute", 29, false, {"UInt8 0", "String PART_NO", "Int16 12", "UInt8 9", "Bool 1"}},
    {"R2018 single-line attribute", 33, false, {"UInt8 0", "UInt8 1", "String PART_NO", "Int16 12", "UInt8 9", "Bool 1"}},
    {"R14 definition", 21, true, {"String PART_NO", "Int16 12", "UInt8 9", "String Part number?"}},
    {"R2018 single-line definition",
     33,
     true,
     {"UInt8 0", "UInt8 1", "String PART_NO", "Int16 12", "UInt8 9", "Bool 1", "UInt8 0", "String Part number?"}},
};

class AttributeLayouts : public AttributeFiling, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AttributeLayouts, TheRecordEndsWithTheAttributesFields) {
  const LayoutCase& c = GetParam();
  QVDbText* source = c.definition ? static_cast<QVDbText*>(full<QVDbAttributeDefinition>())
                                  : static_cast<QVDbText*>(full<QVDbAttribute>());
  RecordingDwgFiler writer;
  // The version of the controller decides the layout that is written, so it has to be set before
  // dwgOutFields.
  writer.setController(&drawing.controller(c.version));
  ASSERT_EQ(QVDbAttributeImpl::getImpl(source)->dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  // Guards the next line: with a record shorter than the tail, end minus the tail's size would lie
  // before the beginning.
  ASSERT_GE(lines.size(), c.tail.size());
  EXPECT_EQ(Lines(lines.end() - static_cast<long>(c.tail.size()), lines.end()), c.tail);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AttributeLayouts, ::testing::ValuesIn(kLayouts));

TEST_F(AttributeFiling, AMultiLineR2018AttributeFilesItsTextAndReadsBackAFieldLengthOf0) {
  auto* attribute = full<QVDbAttribute>();
  QVDbAttributeImpl* impl = QVDbAttributeImpl::getImpl(attribute);
  // The conversion comes before the write, because the type byte and the layout of the record
  // follow from it.
  attribute->convertIntoMTextAttribute(true);
  ASSERT_TRUE(attribute->isMTextAttribute());
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(impl->dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  // Not annotative: the annotative data size 0 alone; the field length as 0.
  EXPECT_EQ(Lines(lines.end() - 5, lines.end()), (Lines{"Int16 0", "String PART_NO", "Int16 0", "UInt8 9", "Bool 1"}));
  // The type byte, 2 for multi-line where the single-line layout has 1. The whole record is
  // searched, since the filed text lies between this byte and the tail.
  EXPECT_TRUE(has(lines, "UInt8 2"));

  // Replays the recorded items to the reading code, so reader and writer have to agree on the
  // order and type of each item.
  RecordingDwgFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  auto* back = add<QVDbAttribute>();
  ASSERT_EQ(QVDbAttributeImpl::getImpl(back)->dwgInFields(&reader), QVDB::eOk);
  // Nothing is left over, so the read took in the multi-line text and still found the attribute's
  // tail behind it.
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_TRUE(back->isMTextAttribute());
  // full set 12, but the multi-line record holds 0 in that place, and 0 is what comes back.
  EXPECT_EQ(back->fieldLength(), 0);
  EXPECT_STREQ(back->tagConst(), L"PART_NO");
  EXPECT_TRUE(back->lockPositionInBlock());
  EXPECT_TRUE(back->isInvisible());
  EXPECT_EQ(QVDbAttributeImpl::getImpl(back)->getTypeAttribute(), 2);

  // A single-line record read over it drops the multi-line text.
  RecordingDwgFiler single;
  single.setController(&drawing.controller(33));
  auto* plain = full<QVDbAttribute>();
  ASSERT_EQ(QVDbAttributeImpl::getImpl(plain)->dwgOutFields(&single), QVDB::eOk);
  RecordingDwgFiler again(single.items());
  again.setController(&drawing.controller(33));
  ASSERT_EQ(QVDbAttributeImpl::getImpl(back)->dwgInFields(&again), QVDB::eOk);
  EXPECT_FALSE(back->isMTextAttribute());
  // The 12 comes from the record of plain and replaces the 0 of the first read, so the second read
  // does not keep the old field length.
  EXPECT_EQ(back->fieldLength(), 12);
}

TEST_F(AttributeFiling, ADamagedAnnotativeDataSizeEndsTheReadWithAnError) {
  auto* attribute = full<QVDbAttribute>();
  attribute->convertIntoMTextAttribute(true);
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(QVDbAttributeImpl::getImpl(attribute)->dwgOutFields(&writer), QVDB::eOk);
  // Neither value can be a size here: one is negative, the other asks for far more than the four
  // items that follow.
  for (long size : {-3L, 30000L}) {
    SCOPED_TRACE(size);
    // A new copy in each turn, so the second size is put into an intact record.
    std::vector<DwgItem> items = writer.items();
    // The tail is size, tag, field length, flags, lock, which makes the size the fifth item from
    // the end.
    DwgItem& sizeItem = items[items.size() - 5];
    // Checks that this is the size item before it is overwritten. If the tail gains an item, the
    // test stops here instead of damaging a different field.
    ASSERT_EQ(qvtest::describe(sizeItem), "Int16 0");
    sizeItem.integer = size;
    RecordingDwgFiler reader(items);
    reader.setController(&drawing.controller(33));
    auto* back = add<QVDbAttribute>();
    EXPECT_EQ(QVDbAttributeImpl::getImpl(back)->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
  }
}

// --- DXF

struct DxfCase {
  const char* what;
  int version;
  bool definition;
  // Each flag says whether a group is expected, and is checked both ways: 74 the vertical mode,
  // 280 the lock, 71 the attribute type, and 101 the start of the embedded text.
  bool vertical74, lock280, type71, embedded;
};

// In version 16 the attribute has group 74 and the definition has not. The lock begins with 27;
// the type and the embedded text come with 33.
const DxfCase kDxfCases[] = {
    {"R12 attribute", 16, false, true, false, false, false},
    {"R12 definition", 16, true, false, false, false, false},
    {"R2004 definition", 25, true, true, false, false, false},
    {"R2007 attribute", 27, false, true, true, false, false},
    {"R2007 definition", 27, true, true, true, false, false},
    {"R2018 attribute", 33, false, true, true, true, true},
    {"R2018 definition", 33, true, true, true, true, true},
};

class AttributeDxf : public AttributeFiling, public ::testing::WithParamInterface<DxfCase> {};

TEST_P(AttributeDxf, GroupsFollowTheVersionAndReadBack) {
  const DxfCase& c = GetParam();
  QVDbText* source = c.definition ? static_cast<QVDbText*>(full<QVDbAttributeDefinition>())
                                  : static_cast<QVDbText*>(full<QVDbAttribute>());
  QVDbAttributeImpl* impl = QVDbAttributeImpl::getImpl(source);
  // True for the two R2018 cases and false for the other five.
  impl->convertIntoMText(c.embedded, nullptr, source);
  if (QVDbMText* text = impl->getMText()) {
    // Of its own, where the attribute's fields would make another.
    text->setContents(L"line one\\Pline two");
    text->setLocation(QVGePoint3d(5.0, 5.0, 0.0));
    text->setAttachment(QVDbMText::kMiddleCenter);
    text->setFlowDirection(QVDbMText::kByStyle);
  }
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(c.version));
  ASSERT_EQ(impl->dxfOutFields(&writer), QVDB::eOk);
  const std::string marker = c.definition ? "100 String AcDbAttributeDefinition" : "100 String AcDbAttribute";
  // Group codes repeat between subclasses, so the checks look at the groups from the attribute's
  // own marker on; a 70 or 73 of an earlier subclass would otherwise be taken for the attribute's.
  const Lines own = qvtest::linesFrom(writer.lines(), marker);
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(has(own, "2 Name PART_NO"), true);
  EXPECT_EQ(has(own, "70 Int16 9"), true);
  // Comparing with the flag of the case checks both sides at once: the prompt must be there for a
  // definition and must be absent for an attribute.
  EXPECT_EQ(has(own, "3 String Part number?"), c.definition);
  // 3 is the top alignment that full sets.
  EXPECT_EQ(has(own, "74 Int16 3"), c.vertical74);
  EXPECT_EQ(hasCode(own, 280), c.lock280);
  if (c.lock280) {
    // The lock is 1 in both kinds but is written through different calls, signed for a definition
    // and unsigned for an attribute, and the recorded type shows it.
    EXPECT_TRUE(has(own, c.definition ? "280 Int8 1" : "280 UInt8 1"));
  }
  // The type of a multi-line attribute is 2, that of a multi-line definition 4.
  EXPECT_EQ(has(own, std::string("71 Int16 ") + (c.definition ? "4" : "2")), c.type71);
  EXPECT_EQ(has(own, "101 Embedded Object") || hasCode(own, 101), c.embedded);
  // The field length before the embedded text, which has a 73 of its own.
  EXPECT_TRUE(has(own, "73 Int16 12"));

  RecordingDxfFiler reader(writer.items());
  reader.setController(&drawing.controller(c.version));
  QVDbText* back = c.definition ? static_cast<QVDbText*>(add<QVDbAttributeDefinition>())
                                : static_cast<QVDbText*>(add<QVDbAttribute>());
  ASSERT_EQ(QVDbAttributeImpl::getImpl(back)->dxfInFields(&reader), QVDB::eOk);
  Fields expected(impl);
  // Takes out of the comparison what this version does not write: the lock bit is cleared, and the
  // vertical mode is copied from the entity just read, so it matches by construction.
  if (!c.lock280)
    expected.flags &= ~QVDbAttributeImpl::kLockPosition;
  if (!c.vertical74)
    expected.vertical = QVDbAttributeImpl::getImpl(back)->verticalMode();
  EXPECT_TRUE(Fields(QVDbAttributeImpl::getImpl(back)) == expected);
  if (!c.embedded)
    return;
  // The embedded groups, which have no subclass marker, are the text's.
  const QVDbMText* text = impl->getMText();
  const QVDbMText* read = QVDbAttributeImpl::getImpl(back)->getMText();
  // Has to stop the test on null, since the lines below dereference the pointer.
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->contents(), text->contents());
  qvtest::expectNear(read->sourceLocation(), text->sourceLocation());
  EXPECT_EQ(read->attachment(), text->attachment());
  EXPECT_EQ(read->flowDirection(), text->flowDirection());
  EXPECT_EQ(read->textHeight(), text->textHeight());
}

INSTANTIATE_TEST_SUITE_P(Versions, AttributeDxf, ::testing::ValuesIn(kDxfCases));

TEST_F(AttributeFiling, TextGroupsAfterTheAttributeMarkerAreTakenAndGroup71ChangesMeaningInR2018) {
  for (int version : {31, 33}) {
    SCOPED_TRACE(version);
    // The groups are written by hand to put 41, 71 and 72 after the attribute's marker. In 31 they
    // belong to the text: 71 gives generation flags 4 and 72 gives horizontal mode 2. In 33 both
    // stay 0, because 71 is the attribute type there. Group 73 is the field length 7 in both.
    std::vector<DxfItem> groups = {
        DxfItem::ofText(100, QVDB::String(L"AcDbText")), DxfItem::ofDouble(40, 1.0),
        DxfItem::ofText(1, QVDB::String(L"v")),          DxfItem::ofText(100, QVDB::String(L"AcDbAttribute")),
        DxfItem::ofText(2, QVDB::String(L"T")),          DxfItem::ofDouble(41, 0.5),
        DxfItem::ofInt(71, 4, "Int16"),                  DxfItem::ofInt(72, 2, "Int16"),
        DxfItem::ofInt(73, 7, "Int16"),                  DxfItem::ofInt(70, 0x1F, "Int16"),
    };
    DxfItem rotation = DxfItem::ofDouble(50, 0.25);
    // The kind is set by hand, so that group 50 reaches the reader as an angle and not as a plain
    // number.
    rotation.kind = "Angle";
    groups.push_back(rotation);
    RecordingDxfFiler reader(groups);
    reader.setController(&drawing.controller(version));
    auto* attribute = add<QVDbAttribute>();
    QVDbAttributeImpl* impl = QVDbAttributeImpl::getImpl(attribute);
    ASSERT_EQ(impl->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(impl->tag(), L"T");
    EXPECT_EQ(impl->widthFactor(), 0.5);
    EXPECT_EQ(impl->rotation(), 0.25);
    EXPECT_EQ(impl->fieldLength(), 7);
    // The low four bits only: the lock bit is not a group-70 flag.
    EXPECT_EQ(impl->flags(), 0x0F);
    EXPECT_EQ(impl->getGenerationFlags(), version == 31 ? 4 : 0);
    EXPECT_EQ(impl->horizontalMode(), version == 31 ? 2 : 0);
  }
}

// --- XML

TEST_F(AttributeFiling, TheXmlDumpNamesTagPromptTypeAndFlags) {
  auto* definition = full<QVDbAttributeDefinition>();
  qvtest::RecordingXmlFiler xml;
  QVDbAttributeImpl::getImpl(definition)->WriteXmlDump(xml);
  const std::string dump = joined(xml);
  for (const char* expected : {"TypeAttribute", "Tag", "PART_NO", "FieldLength", "AssembleFlags", "Lock",
                               "AttributeDefinitionVersion", "Prompt", "Part number?"}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected;
  }
  definition->convertIntoMTextAttributeDefinition(true);
  // A second filer, because the lines of the first contain FieldLength and would spoil the search
  // for its absence below.
  qvtest::RecordingXmlFiler multi;
  QVDbAttributeImpl::getImpl(definition)->WriteXmlDump(multi);
  EXPECT_NE(joined(multi).find("MultiLineAttrDefinition"), std::string::npos);
  // The multi-line form leaves the field length out of the dump, as its DWG record holds just a 0
  // for it.
  EXPECT_EQ(joined(multi).find("FieldLength"), std::string::npos);
}

// --- drawing decisions

struct TagCase {
  const char* what;
  bool inBlock;
  bool constant;
  bool invisible;
  short attmode;
  // What drawTag must return: whether the tag itself is drawn.
  bool tag;
  // What drawTag must leave in its last argument: whether the value is drawn in place of the tag.
  // No case has both.
  bool value;
};

// In a layout the tag is drawn. In a block a definition that is not constant draws nothing, and a
// constant one follows ATTMODE: 2 shows the value even if invisible, 1 shows it unless invisible,
// 0 shows nothing.
const TagCase kTagCases[] = {
    {"in a layout", false, false, false, 1, true, false},
    {"not constant in a block", true, false, false, 2, false, false},
    {"constant, ATTMODE 2, invisible", true, true, true, 2, false, true},
    {"constant, ATTMODE 1, visible", true, true, false, 1, false, true},
    {"constant, ATTMODE 1, invisible", true, true, true, 1, false, false},
    {"constant, ATTMODE 0", true, true, false, 0, false, false},
};

class TagDecisions : public AttributeFiling, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagDecisions, TheDefinitionDrawsItsTagItsValueOrNothing) {
  const TagCase& c = GetParam();
  // The mode has to be in the drawing before drawTag and subSetAttributes are called, as both
  // results depend on it.
  setAttmode(c.attmode);
  QVDbObjectId owner = c.inBlock ? drawing.paperSpace : drawing.modelSpace;
  QVDbObjectId block;
  if (c.inBlock) {
    // Any record but the two layout blocks.
    block = drawing.addEntity()->objectId();
    owner = block;
  }
  auto* definition = add<QVDbAttributeDefinition>(owner);
  definition->setConstant(c.constant);
  definition->setInvisible(c.invisible);
  // Starts as true, so the cases that expect false prove that drawTag writes the argument.
  bool showValue = true;
  EXPECT_EQ(drawTag(definition, QVDbAttributeImpl::getImpl(definition), nullptr, nullptr, showValue), c.tag);
  EXPECT_EQ(showValue, c.value);
  // Bit 16 is expected exactly when neither tag nor value is drawn. A constant definition with
  // ATTMODE 0 has it; a visible one with ATTMODE 1 draws its value and has not.
  const bool hidden = (definition->subSetAttributes(nullptr) & 16) != 0;
  EXPECT_EQ(hidden, !c.tag && !c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, TagDecisions, ::testing::ValuesIn(kTagCases));

TEST_F(AttributeFiling, ADefinitionWithoutAnOwnerDrawsItsTag) {
  // Made on the stack and added to no database, so it has no owner to tell a block from a layout.
  // The result is the same as in a layout: the tag and not the value.
  QVDbAttributeDefinition loose;
  bool showValue = true;
  EXPECT_TRUE(drawTag(&loose, QVDbAttributeImpl::getImpl(&loose), nullptr, nullptr, showValue));
  EXPECT_FALSE(showValue);
  // These last checks hold the state of a new definition: a prompt already set, a single line, and
  // none of the four flags.
  EXPECT_STREQ(loose.promptConst(), L"Enter Block Name");
  EXPECT_FALSE(loose.isMTextAttributeDefinition());
  EXPECT_FALSE(loose.isConstant() || loose.isInvisible() || loose.isPreset() || loose.isVerifiable());
}

}  // namespace
