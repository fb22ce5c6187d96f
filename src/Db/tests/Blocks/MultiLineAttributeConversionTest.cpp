// Attributes saved for older versions: a multi-line attribute becomes one
// single-line attribute per line with the line record and the height in
// xrecords, and is rebuilt from them on load; the lock flag travels as
// extended data before R2007.
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Ge/GeContext.h>
#include <QV/Db/DuplicateRecordCloning.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Blocks/DbAttributeImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbMTextImpl.h"
#include "Entity/EntityImpl.h"
#include "support/ContextDataDrawing.h"
#include "support/BlockDrawing.h"
#include "support/CurveChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs convertOnSave and convertOnLoad on attributes in memory, with the file version passed as a
// number, so no file is written. The fixture appends attributes to one block reference, and
// attributes() then shows how many a conversion has left there. A save turns the owner into the
// first line and adds attributes for the others; a load on the same owner joins them again and
// removes the records. Between the two calls a test may edit a line, as an older release would.
// The record() and itemsOf() helpers flatten xrecords and extended data into items that can be
// checked by position.
QVDbAttributeImpl* implOf(QVDbAttribute* attribute) { return QVDbAttributeImpl::getImpl(attribute); }

struct Item {
  int code;
  std::wstring text;
  double value;
};

// An item is made even for a code whose value is not read, with an empty text and 0, so positions
// in the list match those in the chain. The numbers are all kept as double; a 16-bit value fits
// without loss. A null chain gives an empty list, and the chain stays the caller's to release.
std::vector<Item> itemsOf(const resbuf* chain) {
  std::vector<Item> items;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    Item item{rb->restype, L"", 0.0};
    if (rb->restype == 1 || rb->restype == 2 || rb->restype == 102 || rb->restype == 1001)
      item.text = ResBufHelper::getString(rb)->c_str();
    else if (rb->restype == 40 || rb->restype == 140)
      item.value = ResBufHelper::getDouble(rb);
    else if (rb->restype == 70 || rb->restype == 1070)
      item.value = ResBufHelper::getInt16(rb);
    items.push_back(item);
  }
  return items;
}

class MultiLineAttributeConversion : public ::testing::Test {
 protected:
  // The reference is in the drawing before attributes are appended to it. The other helpers work
  // on the member `reference`, so a test can set a new one there to start again with no
  // attributes.
  void SetUp() override {
    style = drawing.addStyle(L"Standard");
    drawing.style(style)->setFileName(L"main.shx");
    block = drawing.addBlock(L"B");
    reference = new QVDbBlockReference;
    reference->setBlockTableRecord(block);
    drawing.append(drawing.modelSpace, reference);
  }
  // The attribute has a style and a height before it is appended. The returned pointer stays in
  // use after that, since the reference holds the attribute.
  QVDbAttribute* addAttribute(const wchar_t* tag) {
    auto* attribute = new QVDbAttribute;
    attribute->setTag(tag);
    attribute->setHeight(2.0);
    attribute->setTextStyle(style);
    EXPECT_EQ(reference->appendAttribute(attribute), QVDB::eOk);
    return attribute;
  }
  QVDbAttribute* addMultiLine(const wchar_t* tag, const wchar_t* contents) {
    QVDbAttribute* attribute = addAttribute(tag);
    auto* text = new QVDbMText;
    // An embedded text is not appended to a drawing, so it is told its database by hand before its
    // style is set.
    QVDbMTextImpl::getImpl(text)->setDatabase(&drawing.db);
    text->setTextStyle(style);
    // This is the attribute's own height as well. The load from a newer version compares the two,
    // so a test that wants them to differ must change one afterwards.
    text->setTextHeight(2.0);
    text->setContents(contents);
    attribute->setMTextAttribute(text);
    return attribute;
  }
  // Gives the attributes in the reference's order. An entity of another class would appear as a
  // null pointer, so the number of entries is right even then.
  std::vector<QVDbAttribute*> attributes() const {
    std::vector<QVDbAttribute*> out;
    std::unique_ptr<QVDbObjectIterator> it(reference->attributeIterator());
    for (; !it->done(); it->step())
      out.push_back(dynamic_cast<QVDbAttribute*>(it->entity(QVDB::kForRead)));
    return out;
  }
  // A missing dictionary and a missing entry both give an empty list, which the tests use to see
  // that a conversion has removed its record. rbChain hands out a chain that is released here once
  // its values are copied.
  std::vector<Item> record(QVDbObject* owner, const wchar_t* name) const {
    auto* dictionary = dynamic_cast<QVDbDictionary*>(owner->extensionDictionary().openObject(QVDB::kForRead));
    QVDbObject* entry = nullptr;
    if (dictionary == nullptr || dictionary->getAt(name, entry, QVDB::kForRead) != QVDB::eOk)
      return {};
    resbuf* chain = nullptr;
    dynamic_cast<QVDbXrecord*>(entry)->rbChain(&chain);
    std::vector<Item> items = itemsOf(chain);
    relRb(chain);
    return items;
  }

  // Records of two scales for the attribute, each with its multi-line
  // text's location: 1:2 the default unless `oneIsDefault`, 1:1 beside it;
  // `current` is the database's current annotation scale.
  void twoScales(QVDbAttribute* owner, const QVGePoint3d& atHalf, const QVGePoint3d& atOne, const wchar_t* current,
                 bool oneIsDefault = false) {
    // One test calls this several times on the same drawing, so the scale list is added the first
    // time only.
    if (qvtest::scaleNamed(drawing.db, L"1:1").isNull())
      qvtest::addScaleList(drawing.db, drawing.root);
    QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(owner);
    if (impl->contextDataManager() == nullptr)
      impl->createContextDataManager();
    const struct {
      const wchar_t* scale;
      QVGePoint3d location;
      bool isDefault;
    } records[] = {{L"1:2", atHalf, !oneIsDefault}, {L"1:1", atOne, oneIsDefault}};
    for (const auto& r : records) {
      auto* record = new QVDbMTextAttributeObjectContextData;
      auto* body = new QVDbMTextObjectContextData;
      body->setLocation(r.location);
      // The body is handed to the record and the record to the owner, so neither is deleted here.
      record->setMTextObjectContextData(body);
      qvtest::addRecord(owner, record, r.scale, r.isDefault);
    }
    qvdbSetAnnoXData(owner, true);
    // The manager is brought up to date after both records are in place and the owner is marked
    // annotative. Called earlier, it would not see the records.
    impl->contextDataManager()->updateFromExtensionDictionary(owner, false);
    // The current scale belongs to the database and not to the attribute, so it holds for the
    // other attributes of the drawing too.
    drawing.db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES")->setCurrentContext(
        qvtest::scaleContext(drawing.db, current));
  }
  static double scaleOf(QVDbDatabase& db, const wchar_t* name) {
    double value = 0;
    EXPECT_EQ(qvtest::scaleContext(db, name)->getScale(value), QVDB::eOk);
    return value;
  }

  qvtest::BlockDrawing drawing;
  QVDbObjectId style;
  QVDbObjectId block;
  QVDbBlockReference* reference = nullptr;
};

TEST_F(MultiLineAttributeConversion, AnR2013SaveSplitsTheLinesAndALoadJoinsThemAgain) {
  // The two \P codes make three lines, and the owner keeps the first of them.
  QVDbAttribute* owner = addMultiLine(L"NAME", L"one\\Ptwo\\Pthree");
  implOf(owner)->convertOnSave(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));

  const std::vector<QVDbAttribute*> split = attributes();
  ASSERT_EQ(split.size(), 3u);
  const wchar_t* const tags[] = {L"NAME_001", L"NAME_002", L"NAME_003"};
  const wchar_t* const texts[] = {L"one", L"two", L"three"};
  for (size_t i = 0; i < split.size(); ++i) {
    SCOPED_TRACE(i);
    // The iterator helper can put a null pointer in the list, so it is ruled out before the
    // attribute is used.
    ASSERT_NE(split[i], nullptr);
    EXPECT_STREQ(split[i]->tagConst(), tags[i]);
    EXPECT_EQ(QVDB::String(split[i]->textString()), QVDB::String(texts[i]));
    EXPECT_FALSE(split[i]->isMTextAttribute());
    // The line attributes stay where the block places them.
    EXPECT_EQ(split[i]->lockPositionInBlock(), i > 0);
  }
  const std::vector<Item> lines = record(owner, L"ACAD_MLATT");
  // The items below are read by position, so the length is checked first.
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[0].value, 2);
  // This counts the lines beside the owner: three lines give 2. What follows the count moves back
  // by one place for each of them, so the scale stands at 3 + 2 = 5 here and at 3 + 1 = 4 in the
  // two-line annotative save further down.
  EXPECT_EQ(lines[2].value, 2);
  EXPECT_EQ(lines[5].value, 1.0);
  EXPECT_EQ(lines[6].text, L"NAME");
  EXPECT_EQ(lines[7].text, L"Embedded Object");
  // The text's own groups follow the marker.
  EXPECT_EQ(lines[8].code, 10);
  // The record holds the contents unsplit as well. A load can therefore give back the original
  // text and need not rebuild it from the lines.
  EXPECT_TRUE(std::any_of(lines.begin() + 8, lines.end(),
                          [](const Item& i) { return i.code == 1 && i.text == L"one\\Ptwo\\Pthree"; }));
  // The height has a record of its own: a name first, then the value.
  const std::vector<Item> height = record(owner, L"ACAD_XREC_ROUNDTRIP");
  ASSERT_GE(height.size(), 2u);
  EXPECT_EQ(height[0].text, L"ACAD_MATT_HEIGHT");
  EXPECT_EQ(height[1].value, 2.0);

  implOf(owner)->convertOnLoad(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  const std::vector<QVDbAttribute*> joined = attributes();
  ASSERT_EQ(joined.size(), 1u);
  // The owner must survive as the same object, so pointers and handles to it stay good. The
  // attributes of the other two lines go.
  EXPECT_EQ(joined[0], owner);
  EXPECT_STREQ(owner->tagConst(), L"NAME");
  ASSERT_TRUE(owner->isMTextAttribute());
  const std::wstring contents = owner->getMTextAttribute()->contents().c_str();
  // Searching lets the contents carry other codes around the text, so a code added in front does
  // not fail the check.
  EXPECT_NE(contents.find(L"one\\Ptwo\\Pthree"), std::wstring::npos) << contents;
  EXPECT_TRUE(record(owner, L"ACAD_MLATT").empty());
  EXPECT_TRUE(record(owner, L"ACAD_XREC_ROUNDTRIP").empty());
  // The extension dictionary was needed for the two records alone, so it has to go with them. An
  // id that is null and one that leads to an erased object both count as gone.
  EXPECT_TRUE(owner->extensionDictionary().isNull() || owner->extensionDictionary().isErased());
}

// The line record keeps the text whole: a load gives back the text and the
// attribute's own place and modes as saved, unless a line was edited in the
// older file, whose lines then make the text.
TEST_F(MultiLineAttributeConversion, ALoadGivesBackTheTextAsSavedUnlessALineWasEdited) {
  for (const bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "a line edited" : "as saved");
    // Each pass gets its own reference. Otherwise the attribute joined in the first pass would be
    // counted in the second, and the checks for two lines and for one would fail.
    reference = new QVDbBlockReference;
    reference->setBlockTableRecord(block);
    drawing.append(drawing.modelSpace, reference);
    QVDbAttribute* owner = addMultiLine(edited ? L"E" : L"W", L"one\\Ptwo");
    QVDbAttributeImpl* impl = implOf(owner);
    // Modes, points and attachment are given values other than the defaults. Splitting places the
    // lines anew, so finding these values after the load shows that they were kept and not worked
    // out again.
    impl->setHorizontalMode(QVDB::kTextCenter);
    impl->setVerticalMode(QVDB::kTextVertMid);
    impl->setOcsAlignmentPoint(QVGePoint3d(5, 5, 0));
    impl->setOcsPosition(QVGePoint3d(4, 3, 0));
    impl->setTextString(L"one");
    // This pointer is good until the save, which takes the embedded text away from the owner. That
    // is why it is fetched again after the load.
    QVDbMText* text = owner->getMTextAttribute();
    text->setLocation(QVGePoint3d(5, 5, 0));
    text->setAttachment(QVDbMText::kMiddleCenter);
    text->setFlowDirection(QVDbMText::kByStyle);
    impl->convertOnSave(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
    ASSERT_FALSE(owner->isMTextAttribute());
    const std::vector<QVDbAttribute*> split = attributes();
    ASSERT_EQ(split.size(), 2u);
    // Only the second line is changed. The record still says "one\Ptwo", so the load has to notice
    // the difference and build "one\Pchanged" from the lines.
    if (edited)
      split[1]->setTextString(L"changed");

    impl->convertOnLoad(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
    ASSERT_EQ(attributes().size(), 1u);
    ASSERT_TRUE(owner->isMTextAttribute());
    text = owner->getMTextAttribute();
    EXPECT_EQ(QVDB::String(text->contents()), QVDB::String(edited ? L"one\\Pchanged" : L"one\\Ptwo"));
    // After an edit the text comes from the lines, so the saved placement is not compared for that
    // case.
    if (edited)
      continue;
    EXPECT_EQ(text->attachment(), QVDbMText::kMiddleCenter);
    EXPECT_EQ(text->flowDirection(), QVDbMText::kByStyle);
    qvtest::expectNear(QVDbMTextImpl::getImpl(text)->sourceLocation(), QVGePoint3d(5, 5, 0));
    EXPECT_EQ(impl->horizontalMode(), QVDB::kTextCenter);
    EXPECT_EQ(impl->verticalMode(), QVDB::kTextVertMid);
    qvtest::expectNear(impl->ocsAlignmentPoint(), QVGePoint3d(5, 5, 0));
    qvtest::expectNear(impl->ocsPosition(), QVGePoint3d(4, 3, 0));
    EXPECT_EQ(QVDB::String(owner->textString()), QVDB::String(L"one"));
    EXPECT_STREQ(owner->tagConst(), L"W");
    EXPECT_TRUE(record(owner, L"ACAD_XREC_ROUNDTRIP").empty());
  }
}

// The field of each line: its stored code and its children's evaluators.
struct LineField {
  std::wstring code;
  std::vector<std::wstring> evaluators;
};

// A null field gives an empty code and no evaluators, so a missing field shows up as a failed
// comparison and not as a crash. The code is the stored form, in which a child appears as
// %<\_FldIdx n>%, with n its place among the children.
LineField lineFieldOf(QVDbField* field) {
  LineField out;
  if (field == nullptr)
    return out;
  out.code = QVDbFieldImpl::getImpl(field)->fieldCode.c_str();
  for (int i = 0; i < field->childCount(); ++i) {
    QVDbField* child = nullptr;
    if (field->getChild(i, child, QVDB::kForRead) == QVDB::eOk && child != nullptr)
      out.evaluators.push_back(child->evaluatorId().c_str());
  }
  return out;
}

// An annotative attribute saved to R2013: the line record keeps the scale
// of its default record, and the lines are taken where the current scale's
// record places the text.
TEST_F(MultiLineAttributeConversion, AnAnnotativeSaveKeepsTheDefaultScaleAndTheCurrentPlacement) {
  QVDbAttribute* owner = addMultiLine(L"NAME", L"one\\Ptwo");
  // The default record, 1:2, puts the text at (3,4) and the current one, 1:1, at (70,90). The
  // points lie far apart, so the x of the first line tells which record was used.
  twoScales(owner, QVGePoint3d(3, 4, 0), QVGePoint3d(70, 90, 0), L"1:1");
  implOf(owner)->convertOnSave(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  const std::vector<Item> lines = record(owner, L"ACAD_MLATT");
  ASSERT_GT(lines.size(), 7u);
  // With two lines the marker is at index 6, one place earlier than in the three-line save.
  EXPECT_EQ(lines[6].text, L"Embedded Object");
  EXPECT_EQ(lines[4].code, 40);
  EXPECT_DOUBLE_EQ(lines[4].value, scaleOf(drawing.db, L"1:2"));
  // If the scale 1:2 had the value 1.0, the check above could not tell the default scale from the
  // current one. This line rules that out.
  EXPECT_NE(lines[4].value, 1.0);
  EXPECT_NEAR(implOf(owner)->position(nullptr).x, 70, 1e-9)
      << "the first line starts where the current record puts the text";
}

// An R2018 DWG attribute whose text was written at the attribute's height
// shows the current scale's record when that is not the default one.
TEST_F(MultiLineAttributeConversion, ANewerLoadScalesTheTextToTheCurrentRecord) {
  struct Case {
    const char* what;
    QVDB::SaveFileType type;
    const wchar_t* current;
    double mtextHeight;
    bool scaled;
  };
  // Scaling needs three things at once: a DWG, a current scale other than the default, and a text
  // as high as the attribute. The first row meets all three, and each of the others breaks exactly
  // one.
  const Case cases[] = {{"DWG at a scale beside the default", QVDB::kDwg, L"1:2", 2.0, true},
                        {"DWG at the default scale", QVDB::kDwg, L"1:1", 2.0, false},
                        {"DXF", QVDB::kDxf, L"1:2", 2.0, false},
                        {"a text of its own height", QVDB::kDwg, L"1:2", 3.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbAttribute* owner = addMultiLine(L"N", L"one");
    owner->setPosition(QVGePoint3d(10, 20, 0));
    owner->getMTextAttribute()->setTextHeight(c.mtextHeight);
    // The last argument makes 1:1 the default record, so the rows with 1:2 as current scale are
    // those that differ from the default.
    twoScales(owner, QVGePoint3d(3, 4, 0), QVGePoint3d(70, 90, 0), c.current, true);
    implOf(owner)->convertOnLoad(owner, c.type, QVDB::kDHL_1032);
    ASSERT_TRUE(owner->isMTextAttribute());
    // The scaled height is the attribute's 2.0 times the value of the scale 1:2. In the other rows
    // the text keeps the height it was given.
    const double expected = c.scaled ? 2.0 * scaleOf(drawing.db, L"1:2") : c.mtextHeight;
    EXPECT_DOUBLE_EQ(owner->getMTextAttribute()->textHeight(), expected);
    auto* current = dynamic_cast<QVDbMTextAttributeObjectContextData*>(
        implOf(owner)->getCurrentContextDataImpl(owner));
    ASSERT_NE(current, nullptr);
    const QVGePoint3d location = current->getMTextObjectContextData()->location();
    if (c.scaled) {
      // The record had the text at (70,90) or (3,4), yet the point expected is the attribute's
      // position (10,20) raised by its height of 2, which is (10,22).
      EXPECT_TRUE(location.isEqualTo(QVGePoint3d(10, 22, 0), QVGeContext::gTol)) << location.x << " " << location.y;
    }
  }
}

TEST_F(MultiLineAttributeConversion, TheFieldIsSplitOverTheLinesAndJoinedAgain) {
  QVDbAttribute* owner = addMultiLine(L"F", L"date 1\\Pfile name");
  auto* field = new QVDbField;
  QVDbObjectId fieldId;
  // The qualified name calls the base class's setField directly and so passes by any version the
  // attribute class may have.
  ASSERT_EQ(owner->QVDbObject::setField(L"TEXT", field, fieldId), QVDB::eOk);
  ASSERT_EQ(field->setFieldCode(L"date %<\\AcVar Date>%\\Pfile %<\\AcVar Filename>%", 0), QVDB::eOk);
  // Taken before the save, because the save splits the field and the joined one is compared with
  // this at the end.
  const LineField before = lineFieldOf(field);
  ASSERT_EQ(before.evaluators.size(), 2u);

  implOf(owner)->convertOnSave(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  const std::vector<QVDbAttribute*> split = attributes();
  ASSERT_EQ(split.size(), 2u);
  // Each line names its own child first; the whole field waits, switched off.
  const struct {
    // In the whole field the file name is the second child, index 1. Its line has a field with
    // that single child, so the index must become 0; left at 1 it would point past the children.
    const wchar_t* code;
    const wchar_t* evaluator;
  } kLines[] = {{L"date %<\\_FldIdx 0>%", L"AcVar"}, {L"file %<\\_FldIdx 0>%", L"AcVar"}};
  for (size_t i = 0; i < split.size(); ++i) {
    SCOPED_TRACE(i);
    const LineField line = lineFieldOf(split[i]->getField(QVDB::String(L"TEXT"), QVDB::kForRead));
    EXPECT_EQ(line.code, kLines[i].code);
    ASSERT_EQ(line.evaluators.size(), 1u);
    EXPECT_EQ(line.evaluators[0], kLines[i].evaluator);
  }
  // The whole field is kept under another name, as the owner's TEXT now holds the field of the
  // first line.
  QVDbField* waiting = owner->getField(QVDB::String(L"MATT_ATTR_FIELDS"), QVDB::kForRead);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->evaluationOption(), QVDbField::kDisable);

  implOf(owner)->convertOnLoad(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  ASSERT_EQ(attributes().size(), 1u);
  // A null id means that the kept field is gone. If it stayed, the next save would find an old one
  // under the same name.
  EXPECT_EQ(owner->getField(QVDB::String(L"MATT_ATTR_FIELDS")), QVDbObjectId());
  QVDbField* back = owner->getField(QVDB::String(L"TEXT"), QVDB::kForRead);
  ASSERT_NE(back, nullptr);
  const LineField after = lineFieldOf(back);
  EXPECT_EQ(after.code, before.code);
  EXPECT_EQ(after.evaluators, before.evaluators);
  ASSERT_TRUE(owner->isMTextAttribute());
  // The attribute and its embedded text must refer to one and the same field. Two copies could
  // drift apart when one is changed.
  EXPECT_EQ(owner->getMTextAttribute()->getField(QVDB::String(L"TEXT")), back->objectId());
}

TEST_F(MultiLineAttributeConversion, LinesEditedInTheOlderFileGiveTheirFieldsToTheText) {
  // As an older release leaves them: the lines' fields changed, the kept
  // multi-line field no longer matches.
  QVDbAttribute* owner = addMultiLine(L"E", L"a 1\\Pb 2");
  auto* field = new QVDbField;
  QVDbObjectId fieldId;
  ASSERT_EQ(owner->QVDbObject::setField(L"TEXT", field, fieldId), QVDB::eOk);
  ASSERT_EQ(field->setFieldCode(L"a %<\\AcVar Date>%\\Pb %<\\AcVar Filename>%", 0), QVDB::eOk);
  implOf(owner)->convertOnSave(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  const std::vector<QVDbAttribute*> split = attributes();
  ASSERT_EQ(split.size(), 2u);
  // The field is opened for writing because its code is replaced below, which stands for an edit
  // in the older release.
  QVDbField* second = split[1]->getField(QVDB::String(L"TEXT"), QVDB::kForWrite);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->setFieldCode(L"c %<\\AcVar Date>%", QVDbField::kTextField), QVDB::eOk);

  implOf(owner)->convertOnLoad(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  ASSERT_EQ(attributes().size(), 1u);
  const LineField joined = lineFieldOf(owner->getField(QVDB::String(L"TEXT"), QVDB::kForRead));
  // The edited line brought its child as index 0. Behind the first line's child it becomes 1, and
  // the letter c shows that the edited code was used and not the kept one.
  EXPECT_EQ(joined.code, L"a %<\\_FldIdx 0>%\\Pc %<\\_FldIdx 1>%");
  EXPECT_EQ(joined.evaluators, (std::vector<std::wstring>{L"AcVar", L"AcVar"}));
  // The kept field did not match and was not used, but it must be removed all the same.
  EXPECT_EQ(owner->getField(QVDB::String(L"MATT_ATTR_FIELDS")), QVDbObjectId());
}

TEST_F(MultiLineAttributeConversion, NoEmptyLineAttributeTrailsTheLastLine) {
  // The contents end with \P, which would open an empty third line. Two attributes are expected,
  // and the count in the record is 1, the one line beside the owner.
  QVDbAttribute* owner = addMultiLine(L"T", L"first\\Psecond\\P");
  implOf(owner)->convertOnSave(owner, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(27));
  const std::vector<QVDbAttribute*> split = attributes();
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(QVDB::String(split[1]->textString()), QVDB::String(L"second"));
  const std::vector<Item> lines = record(owner, L"ACAD_MLATT");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2].value, 1);
}

TEST_F(MultiLineAttributeConversion, TheLockFlagTravelsAsExtendedDataBeforeR2007) {
  static const struct {
    int version;
    bool written;
  } kSaves[] = {{25, true}, {27, false}, {31, false}};
  // Version 25 has no field for the lock flag, so it needs the data. Versions 27 and 31 must not
  // get it.
  for (const auto& c : kSaves) {
    SCOPED_TRACE(c.version);
    QVDbAttribute* attribute = addAttribute(L"L");
    attribute->setLockPositionInBlock(true);
    implOf(attribute)->convertOnSave(attribute, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(c.version));
    resbuf* data = attribute->xData(L"AcDbAttr");
    const std::vector<Item> items = itemsOf(data);
    relRb(data);
    if (c.written) {
      // The two items are the application name and the flag as a 16-bit number.
      ASSERT_EQ(items.size(), 2u);
      EXPECT_EQ(items[1].code, 1070);
      EXPECT_EQ(items[1].value, 1);
    } else {
      EXPECT_TRUE(items.empty());
    }
  }
  // The line attributes of an R2004 save carry their lock flag as data too.
  QVDbAttribute* multi = addMultiLine(L"M", L"a\\Pb");
  implOf(multi)->convertOnSave(multi, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  const std::vector<QVDbAttribute*> all = attributes();
  ASSERT_FALSE(all.empty());
  // The lines are appended behind the attributes that are already there, so the last one is the
  // second line of this text and not the owner.
  resbuf* lineData = all.back()->xData(L"AcDbAttr");
  EXPECT_EQ(itemsOf(lineData).size(), 2u);
  relRb(lineData);

  // On load the first 16-bit item gives the flag, and the data goes.
  static const struct {
    std::vector<short> values;
    // The last two rows hold both values in opposite order, so a reader that takes the last item,
    // or the largest, would fail one of them.
    bool locked;
  } kLoads[] = {{{1}, true}, {{0}, false}, {{1, 0}, true}, {{0, 1}, false}};
  // Extended data can be set only under a registered application name, so this comes before the
  // first setXData.
  drawing.db.registerApp(L"AcDbAttr");
  for (const auto& c : kLoads) {
    SCOPED_TRACE(c.values.size());
    QVDbAttribute* attribute = addAttribute(L"L");
    // The flag starts as the opposite of what is expected, so the result has to come from the
    // data.
    attribute->setLockPositionInBlock(!c.locked);
    resbuf* chain = newRb(1001);
    ResBufHelper::setString(chain, QVDB::String(L"AcDbAttr"));
    resbuf* tail = chain;
    // The values are hung on at the tail, as their order is what the case is about.
    for (short value : c.values) {
      tail->next = newRb(1070);
      tail = tail->next;
      ResBufHelper::setInt16(tail, value);
    }
    ASSERT_EQ(attribute->setXData(chain), QVDB::eOk);
    // The test built the chain and releases it itself after setXData has read it.
    relRb(chain);
    implOf(attribute)->convertOnLoad(attribute, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
    EXPECT_EQ(attribute->lockPositionInBlock(), c.locked);
    resbuf* left = attribute->xData(L"AcDbAttr");
    // The application name may stay behind as a single item, but the flag must not.
    EXPECT_LE(itemsOf(left).size(), 1u);
    relRb(left);
  }
}

TEST_F(MultiLineAttributeConversion, ADamagedLineRecordStillGivesOneAttribute) {
  struct Group {
    int code;
    const wchar_t* text;
    short number;
  };
  // The first record ends after one number, the second announces more lines than exist, and the
  // third has texts in the places of numbers. A reader that trusts the positions or the count
  // would run past the end of the chain or misread a value.
  static const struct {
    const char* what;
    std::vector<Group> groups;
  } kCases[] = {
      {"a kind alone", {{70, nullptr, 2}}},
      {"a count of lines that are not there", {{70, nullptr, 2}, {70, nullptr, 0}, {70, nullptr, 5}}},
      {"texts where numbers stand", {{1, L"x", 0}, {1, L"y", 0}, {1, L"z", 0}, {70, nullptr, 1}, {2, L"REAL", 0}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The owner is a plain single-line attribute, so its own text is all a load can fall back on
    // when the record gives nothing.
    QVDbAttribute* owner = addAttribute(L"OLD_001");
    owner->setTextString(L"kept");
    QVDbXrecord* xrecord = owner->createXrecord(QVDB::String(L"ACAD_MLATT"), static_cast<QVDB::DuplicateRecordCloning>(1));
    // The head is a dummy on the stack, so the first group is linked like the rest. Only what
    // hangs behind it is released, and the assertion guards the dereference of head.next.
    resbuf head{};
    resbuf* tail = &head;
    for (const Group& g : c.groups) {
      tail->next = newRb(g.code);
      tail = tail->next;
      if (g.text != nullptr)
        ResBufHelper::setString(tail, QVDB::String(g.text));
      else
        ResBufHelper::setInt16(tail, g.number);
    }
    ASSERT_NE(head.next, nullptr);
    xrecord->setFromRbChain(*head.next);
    relRb(head.next);
    implOf(owner)->convertOnLoad(owner, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(27));
    // A broken record still makes the attribute multi-line and is removed, and the text is the
    // owner's own. A record left in place would be read again at the next load.
    ASSERT_TRUE(owner->isMTextAttribute());
    EXPECT_EQ(QVDB::String(owner->textString()), QVDB::String(L"kept"));
    EXPECT_TRUE(record(owner, L"ACAD_MLATT").empty());
  }
}

}  // namespace
