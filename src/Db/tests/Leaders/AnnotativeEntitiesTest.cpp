// Annotative entities read and write the data of the current annotation
// scale: texts, multi-line texts, tolerance frames, block references and
// attributes answer with the values of a scale that is not the default,
// their setters write that scale's data (and their own fields for the
// default scale), and attributes hand their multi-line data on.
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Blocks/DbAttributeImpl.h"
#include "Blocks/DbBlockReferenceImpl.h"
#include "Blocks/DbFcfImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entities/DbTextImpl.h"
#include "Leaders/DbTextObjectContextDataImpl.h"
#include "Text/DbMTextImpl.h"
#include "support/ContextDataDrawing.h"
#include "support/EntityDrawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Names the collection of annotation scales, both when the current scale is set and when a text's
// own scale data are looked up.
constexpr wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";

// The tests follow one pattern: give an entity its own values, attach records through scaled(),
// which leaves 1:50 current, check reading and writing there, then switch to 1:1 with
// setCurrent().
class AnnotativeEntities : public ::testing::Test {
 protected:
  // The scale list has to exist before a test starts, as scaled() and setCurrent() refer to scales
  // by name.
  void SetUp() override { qvtest::addScaleList(drawing.db, drawing.root); }
  template <class Entity>
  Entity* add(Entity* entity) {
    // The id isn't needed later and is dropped; the tests work with the pointer.
    QVDbObjectId id;
    drawing.db.addAcDbObject(id, entity, drawing.modelSpace);
    return entity;
  }
  // Records of "1:1" (the default) and "1:50", loaded; "1:50" current.
  template <class Record>
  std::vector<Record*> scaled(QVDbEntity* entity, const std::vector<std::function<void(Record&)>>& fills) {
    // Index 0 of the result is the record of 1:1 and index 1 that of 1:50. There are two names, so
    // at most two fills may be passed.
    std::vector<Record*> records;
    const wchar_t* names[] = {L"1:1", L"1:50"};
    for (size_t i = 0; i < fills.size(); ++i) {
      auto* record = new Record;
      fills[i](*record);
      // The record is filled before it is attached, and the last argument makes the first one the
      // default.
      qvtest::addRecord(entity, record, names[i], i == 0);
      records.push_back(record);
    }
    // The order matters: the records are in place by now, the entity is marked annotative, and its
    // manager then loads them from the extension dictionary. A record added after the load would
    // not be among those loaded here.
    qvdbSetAnnoXData(entity, true);
    QVDbEntityImpl::getImpl(entity)->contextDataManager()->updateFromExtensionDictionary(entity, false);
    setCurrent(L"1:50");
    return records;
  }
  // Changes the current scale of the whole database, so entities answer differently from here on
  // without being touched themselves.
  void setCurrent(const wchar_t* name) {
    drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
        qvtest::scaleContext(drawing.db, name));
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(AnnotativeEntities, AToleranceFrameAnswersWithTheCurrentScale) {
  auto* frame = add(new QVDbFcf);
  QVDbFcfImpl* impl = QVDbFcfImpl::getImpl(frame);
  // The frame's own field, which stands for the default scale. It equals the 1:1 record at first,
  // so the two agree until a setter runs.
  impl->setStoredLocation(QVGePoint3d(1, 1, 0));
  const auto records = scaled<QVDbFcfObjectContextData>(
      frame, {[](QVDbFcfObjectContextData& r) { r.setLocation(QVGePoint3d(1, 1, 0)); },
              [](QVDbFcfObjectContextData& r) {
                r.setLocation(QVGePoint3d(50, 50, 0));
                r.setHorizontal(QVGeVector3d(0, 1, 0));
              }});
  EXPECT_EQ(frame->location(), QVGePoint3d(50, 50, 0));
  EXPECT_EQ(frame->direction(), QVGeVector3d(0, 1, 0));
  // The cache is keyed by the inverse of the scale: 50 for 1:50 and 1 for 1:1. Each item gets a
  // half height so that emptying it can be seen; the item of 1:50 is made first and thus has index
  // 0.
  impl->cache().get(1.0 / (1.0 / 50)).halfHeights.push_back(1.0);
  impl->cache().get(1.0).halfHeights.push_back(1.0);
  impl->setLocation(QVGePoint3d(60, 60, 0));
  EXPECT_EQ(records[1]->location(), QVGePoint3d(60, 60, 0));
  // With a scale that isn't the default, the setter changes the record and leaves the frame's own
  // field alone.
  EXPECT_EQ(impl->storedLocation(), QVGePoint3d(1, 1, 0));
  // Only the item of the scale is emptied.
  ASSERT_EQ(impl->cache().items().size(), 2u);
  // The item stays in the list, which still counts two, and just loses its contents.
  EXPECT_TRUE(impl->cache().items()[0].halfHeights.empty());
  EXPECT_FALSE(impl->cache().items()[1].halfHeights.empty());
  // The default scale writes both and empties the whole cache.
  setCurrent(L"1:1");
  EXPECT_EQ(frame->location(), QVGePoint3d(1, 1, 0));
  impl->setOrientation(QVGeVector3d(0, 0, 1), QVGeVector3d(1, 1, 0));
  // The direction (1, 1, 0) is kept as given, without being brought to unit length, in the record
  // and in the frame's own field.
  EXPECT_EQ(records[0]->horizontal(), QVGeVector3d(1, 1, 0));
  EXPECT_EQ(impl->storedDirection(), QVGeVector3d(1, 1, 0));
  EXPECT_TRUE(impl->cache().items().empty());
  // Copies a record into the frame's own fields whatever scale is current; here that is 1:1 while
  // the record belongs to 1:50. The location is the one set above, (60, 60, 0), and the direction
  // comes from the record's fill.
  impl->copyFromContextData(frame, records[1], nullptr);
  EXPECT_EQ(impl->storedLocation(), QVGePoint3d(60, 60, 0));
  EXPECT_EQ(impl->storedDirection(), QVGeVector3d(0, 1, 0));
}

TEST_F(AnnotativeEntities, ABlockReferenceIsPlacedByTheCurrentScale) {
  auto* reference = add(new QVDbBlockReference);
  // Set before any record exists, so this goes to the reference's own field.
  reference->setPosition(QVGePoint3d(1, 2, 0));
  const auto records = scaled<QVDbBlkRefObjectContextData>(
      reference, {[](QVDbBlkRefObjectContextData& r) { r.setPositionInEcs(QVGePoint3d(1, 2, 0)); },
                  [](QVDbBlkRefObjectContextData& r) {
                    r.setPositionInEcs(QVGePoint3d(5, 6, 0));
                    r.setRotation(0.5);
                    r.setScaleFactors(QVGeScale3d(2, 2, 2));
                  }});
  QVDbBlockReferenceImpl* impl = QVDbBlockReferenceImpl::getImpl(reference);
  // Not annotative by its block, the reference still keeps the data it has.
  EXPECT_EQ(reference->position(), QVGePoint3d(5, 6, 0));
  EXPECT_EQ(reference->rotation(), 0.5);
  EXPECT_EQ(reference->scaleFactors().sx, 2.0);
  // The matrix has to use the data of the current scale as well: it takes the block's origin to
  // (5, 6, 0), not to the reference's own (1, 2, 0).
  const QVGeMatrix3d transform = reference->blockTransform();
  EXPECT_TRUE((transform * QVGePoint3d(0, 0, 0)).isEqualTo(QVGePoint3d(5, 6, 0)));
  reference->setPosition(QVGePoint3d(7, 8, 0));
  EXPECT_EQ(records[1]->positionInEcs(), QVGePoint3d(7, 8, 0));
  EXPECT_EQ(reference->setRotation(-1.0), QVDB::eOk);
  // The angle is brought into one positive turn before it is stored: -1 becomes 2 * pi - 1, about
  // 5.283.
  EXPECT_NEAR(records[1]->rotation(), 6.283185307179586 - 1.0, 1e-12);
  setCurrent(L"1:1");
  // The move to (7, 8, 0) under 1:50 has not reached the default scale.
  EXPECT_EQ(reference->position(), QVGePoint3d(1, 2, 0));
  reference->setPosition(QVGePoint3d(3, 3, 0));
  EXPECT_EQ(records[0]->positionInEcs(), QVGePoint3d(3, 3, 0));
  EXPECT_EQ(reference->position(), QVGePoint3d(3, 3, 0));
  // A load shows the data of the current annotation scale ("1:1").
  records[0]->setPositionInEcs(QVGePoint3d(9, 9, 0));
  // The line before changed the record alone, so the (9, 9, 0) expected below comes from the
  // record of the current scale and not from an earlier setPosition(), which gave (3, 3, 0).
  impl->convertOnLoad(reference, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_EQ(reference->position(), QVGePoint3d(9, 9, 0));
}

TEST_F(AnnotativeEntities, ATextAnswersWithTheCurrentScale) {
  auto* text = add(new QVDbText);
  text->setHeight(2.0);
  text->setPosition(QVGePoint3d(1, 1, 0));
  // These records hold 2D points, so the z of 0 in the positions below comes from the text. No
  // height is set in them either.
  const auto records = scaled<QVDbTextObjectContextData>(
      text, {[](QVDbTextObjectContextData& r) { r.setPositionInEcs(QVGePoint2d(1, 1)); },
             [](QVDbTextObjectContextData& r) {
               r.setPositionInEcs(QVGePoint2d(5, 5));
               r.setAlignmentPointInEcs(QVGePoint2d(6, 6));
               r.setRotation(0.25);
             }});
  EXPECT_EQ(text->position(), QVGePoint3d(5, 5, 0));
  EXPECT_EQ(text->alignmentPoint(), QVGePoint3d(6, 6, 0));
  EXPECT_EQ(text->rotation(), 0.25);
  // The stored height at the default's scale 1:1, shown at 1:50.
  EXPECT_DOUBLE_EQ(text->height(), 2.0 * 50);
  text->setPosition(QVGePoint3d(7, 7, 0));
  EXPECT_EQ(records[1]->positionInEcs(), QVGePoint2d(7, 7));
  // The text's own position stays at the default's (1, 1, 0), although position() now answers (7,
  // 7, 0).
  EXPECT_EQ(QVDbTextImpl::getImpl(text)->ocsPosition(), QVGePoint3d(1, 1, 0));
  text->setHorizontalMode(QVDB::kTextCenter);
  // The alignment mode belongs to the scale too: it is written to the 1:50 record, as the number
  // 1, and read back from there.
  EXPECT_EQ(QVDbTextObjectContextDataImpl::getImpl(records[1])->m_horizontalMode, 1);
  EXPECT_EQ(text->horizontalMode(), QVDB::kTextCenter);
  setCurrent(L"1:1");
  EXPECT_EQ(text->position(), QVGePoint3d(1, 1, 0));
  // Back at the default scale the factor is 1, so the height is the stored 2 again. It was never
  // overwritten with 100.
  EXPECT_DOUBLE_EQ(text->height(), 2.0);
  text->setAlignmentPoint(QVGePoint3d(4, 4, 0));
  // At the default scale one call writes two places, the record and the text's own field, and they
  // must stay equal.
  EXPECT_EQ(records[0]->alignmentPointInEcs(), QVGePoint2d(4, 4));
  EXPECT_EQ(QVDbTextImpl::getImpl(text)->ocsAlignmentPoint(), QVGePoint3d(4, 4, 0));
}

TEST_F(AnnotativeEntities, AMultiLineTextReadsItsRecords) {
  auto* text = add(new QVDbMText);
  text->setTextHeight(2.0);
  text->setLocation(QVGePoint3d(1, 1, 0));
  const auto records = scaled<QVDbMTextObjectContextData>(
      text, {[](QVDbMTextObjectContextData& r) { r.setLocation(QVGePoint3d(1, 1, 0)); },
             [](QVDbMTextObjectContextData& r) { r.setLocation(QVGePoint3d(5, 5, 0)); }});
  // Multi-line text scales its height like plain text: 2 stored for 1:1 is shown as 100 at 1:50.
  EXPECT_DOUBLE_EQ(text->textHeight(), 2.0 * 50);
  text->setLocation(QVGePoint3d(6, 6, 0));
  EXPECT_EQ(records[1]->location(), QVGePoint3d(6, 6, 0));
  QVDbMTextImpl* impl = QVDbMTextImpl::getImpl(text);
  // The new location went to the 1:50 record; the text's own one waits for the default scale.
  EXPECT_EQ(impl->sourceLocation(), QVGePoint3d(1, 1, 0));
  EXPECT_EQ(impl->scaleContexts().size(), 2u);
  // Compares pointers: the default context is a view of the attached record itself, not a copy, so
  // a change to the record is seen through it.
  EXPECT_EQ(impl->defaultContext(), QVDbMTextObjectContextDataImpl::viewOf(records[0]));
  setCurrent(L"1:1");
  EXPECT_DOUBLE_EQ(text->textHeight(), 2.0);
  text->setLocation(QVGePoint3d(2, 2, 0));
  EXPECT_EQ(records[0]->location(), QVGePoint3d(2, 2, 0));
  EXPECT_EQ(impl->sourceLocation(), QVGePoint3d(2, 2, 0));
}

// Adds attributes to the fixture. The records are kept in a member because attributeWithRecords()
// returns just the attribute.
class AnnotativeAttributes : public AnnotativeEntities {
 protected:
  // An attribute of a reference, with records of 1:1 and 1:50 whose
  // multi-line data sit at x 1 and x 50.
  QVDbAttribute* attributeWithRecords() {
    auto* reference = add(new QVDbBlockReference);
    auto* attribute = new QVDbAttribute;
    attribute->setTextString(L"value");
    // The attribute joins the drawing through its reference and not through add(), and does so
    // before scaled() attaches records to it.
    reference->appendAttribute(attribute);
    // Builds a fill for a given x. The inner lambda copies x, as it runs after body() has
    // returned.
    const auto body = [](double x) {
      return [x](QVDbMTextAttributeObjectContextData& r) {
        // Made here and handed to the record, which keeps it; nothing in the tests deletes it.
        auto* mtext = new QVDbMTextObjectContextData;
        mtext->setLocation(QVGePoint3d(x, 0, 0));
        r.setMTextObjectContextData(mtext);
      };
    };
    records = scaled<QVDbMTextAttributeObjectContextData>(attribute, {body(1), body(50)});
    return attribute;
  }
  std::vector<QVDbMTextAttributeObjectContextData*> records;
};

// The attribute keeps its place when it has data of the current scale.
TEST_F(AnnotativeAttributes, AnAttributeWithCurrentDataIsNotMovedByItsBlock) {
  QVDbAttribute* attribute = attributeWithRecords();
  // With 1:50 current, this sets the position for that scale; the value to compare with is then
  // read back through the same scale.
  attribute->setPosition(QVGePoint3d(1, 0, 0));
  QVGeMatrix3d moved = QVGeMatrix3d::translation(QVGeVector3d(10, 0, 0));
  const QVGePoint3d before = attribute->position();
  // Leaving the attribute in place counts as success, so the status alone doesn't tell whether it
  // was moved.
  ASSERT_EQ(attribute->setAttributeFromBlock(moved), QVDB::eOk);
  EXPECT_EQ(attribute->position(), before);
  // The counterpart without records: the same matrix moves it by 10 in x, from 1 to 11.
  auto* plain = new QVDbAttribute;
  add(new QVDbBlockReference)->appendAttribute(plain);
  plain->setPosition(QVGePoint3d(1, 0, 0));
  ASSERT_EQ(plain->setAttributeFromBlock(moved), QVDB::eOk);
  EXPECT_TRUE(plain->position().isEqualTo(QVGePoint3d(11, 0, 0)));
}

// A multi-line attribute's text takes the multi-line data of its records,
// which stay the records': none is freed twice.
TEST_F(AnnotativeAttributes, TheMultiLineTextTakesTheRecordsMultiLineData) {
  QVDbAttribute* attribute = attributeWithRecords();
  // The conversion hands the records' multi-line data to the new text by itself; no further call
  // is made before the checks.
  ASSERT_EQ(attribute->convertIntoMTextAttribute(true), QVDB::eOk);
  QVDbAttributeImpl* impl = QVDbAttributeImpl::getImpl(attribute);
  ASSERT_NE(impl->getMText(), nullptr);
  // This is the manager of the inner text, separate from the attribute's own.
  QVDbObjectContextDataManager* textManager = impl->mtextImpl()->contextDataManager();
  ASSERT_NE(textManager, nullptr);
  QVDbContextDataSubManager* textScales = textManager->getSubManager(kScales);
  ASSERT_NE(textScales, nullptr);
  ASSERT_EQ(textScales->getDataCount(), 2u);
  // The text's entry points to the very object that the record holds and is marked as not owned,
  // so the record alone has to free it.
  EXPECT_EQ(textScales->entries()[0].data, records[0]->getMTextObjectContextData());
  EXPECT_FALSE(textScales->entries()[0].owned);
  // The current scale's multi-line data placed the text.
  EXPECT_EQ(impl->getMText()->location(), QVGePoint3d(50, 0, 0));
  // Handing on again replaces what the text held.
  impl->propogateContextDataToMText();
  // Still two entries, not four: a repeated call must not pile up a second set.
  EXPECT_EQ(textScales->getDataCount(), 2u);
}

}  // namespace
