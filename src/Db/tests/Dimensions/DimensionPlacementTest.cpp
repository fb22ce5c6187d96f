// Where a dimension is and how it draws: the text placement, rotation,
// block and dimension line point of the current annotation scale, the
// measurement of each linear kind, the block transform, the drawing
// through the block, and the load conversion's mark on the block with the
// text size it takes from the block's last multi-line text.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Blocks/DbAttributeImpl.h"
#include "Database/StubEx.h"
#include "Dimensions/DbAlignedDimensionImpl.h"
#include "support/ContextDataDrawing.h"
#include "support/DimensionDrawing.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";

QVDbDimensionImpl* implOf(const QVDbDimension* dimension) { return QVDbDimensionImpl::getImpl(dimension); }

class DimensionPlacementTest : public ::testing::Test {
 protected:
  // An annotative dimension with records of "1:1" (the default) and "1:50";
  // "1:50" current.
  std::vector<QVDbAlignedDimensionObjectContextData*> scaled(QVDbDimension* dim) {
    // The scales have to exist in the drawing before records can be attached to them by name.
    qvtest::addScaleList(drawing.db, drawing.root);
    std::vector<QVDbAlignedDimensionObjectContextData*> records;
    const wchar_t* names[] = {L"1:1", L"1:50"};
    for (int i = 0; i < 2; ++i) {
      auto* record = new QVDbAlignedDimensionObjectContextData;
      qvtest::addRecord(dim, record, names[i], i == 0);
      // The order of names fixes the indexes the tests use: records[0] belongs to "1:1" and
      // records[1] to "1:50".
      records.push_back(record);
    }
    qvdbSetAnnoXData(dim, true);
    // The records are added first, and the manager is then brought up to date from the extension
    // dictionary. After this the dimension can find a record by the current scale.
    QVDbEntityImpl::getImpl(dim)->contextDataManager()->updateFromExtensionDictionary(dim, false);
    setCurrent(L"1:50");
    return records;
  }
  // Makes the named scale current for the whole drawing. Tests call it between checks to change
  // which record the same dimension answers from.
  void setCurrent(const wchar_t* name) {
    drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
        qvtest::scaleContext(drawing.db, name));
  }

  qvtest::DimensionDrawing drawing;
};

TEST_F(DimensionPlacementTest, TheMeasurementOfEachKindTakesOnlyTheEntitysOwnFactor) {
  struct Case {
    double rotation;
    bool aligned;
    double measured;
  };
  // The points differ by (3, 4, 7), and the 7 along the normal never counts. Rotation 0 measures
  // 3, a quarter turn 4, the aligned kind sqrt(9 + 16) = 5, and 45 degrees (3 + 4) / sqrt(2) =
  // 4.9497474683.
  const Case cases[] = {{0.0, false, 3.0}, {kPi / 2, false, 4.0}, {0.0, true, 5.0}, {kPi / 4, false, 4.9497474683}};
  // The style's factor of 2 must not show in any result; a measurement doubles only when the
  // dimension has the override itself.
  drawing.dimStyle(drawing.standardDimStyle)->setDimlfac(2.0);
  for (const Case& c : cases) {
    for (bool factor : {false, true}) {
      SCOPED_TRACE(std::to_string(c.rotation) + (c.aligned ? " aligned" : " rotated") + (factor ? " x2" : ""));
      QVDbDimension* dim = nullptr;
      if (c.aligned) {
        QVDbAlignedDimension* aligned = drawing.addAligned();
        aligned->setXLine1Point(QVGePoint3d(0, 0, 0));
        aligned->setXLine2Point(QVGePoint3d(3, 4, 7));
        dim = aligned;
      } else {
        QVDbRotatedDimension* rotated = drawing.addRotated();
        rotated->setXLine1Point(QVGePoint3d(0, 0, 0));
        rotated->setXLine2Point(QVGePoint3d(3, 4, 7));
        rotated->setRotation(c.rotation);
        dim = rotated;
      }
      if (factor) {
        ASSERT_EQ(dim->setDimlfac(2.0), QVDB::eOk);
      }
      // The tolerance covers the rounded 4.9497474683 in the table, also after it is doubled.
      EXPECT_NEAR(dim->measurement(), c.measured * (factor ? 2.0 : 1.0), 1e-9);
      double value = 0.0;
      EXPECT_EQ(dim->measurement(value), QVDB::eOk);
    }
  }
  // Points apart only along the normal measure 0; a set point keeps the old
  // value until the next computation.
  QVDbAlignedDimension* dim = drawing.addAligned();
  // A new dimension is used, because the ones in the loop already carry a measured value.
  dim->setXLine2Point(QVGePoint3d(0, 0, 5));
  EXPECT_EQ(dim->measurement(), 0.0);
  dim->setXLine2Point(QVGePoint3d(1, 0, 0));
  EXPECT_EQ(dim->measurement(), 0.0);
  EXPECT_EQ(dim->recomputeDimBlock(), QVDB::eNotImplementedYet);
  EXPECT_EQ(dim->getMeasurement(), 1.0);
}

TEST_F(DimensionPlacementTest, TheTextIsPlacedInThePlaneOfTheNormal) {
  QVDbRotatedDimension* dim = drawing.addRotated();
  // The normal is set before the position, because the elevation is the position measured along
  // it: (1, 2, 3) on (0, 0, -1) gives -3.
  dim->setNormal(QVGeVector3d(0, 0, -1));
  dim->setTextPosition(QVGePoint3d(1, 2, 3));
  // In the plane of -Z, x is mirrored and the elevation is -3.
  EXPECT_EQ(implOf(dim)->elevation(), -3.0);
  // The way back to world coordinates has to undo the mirrored x and the negative elevation and
  // give the same point.
  EXPECT_TRUE(dim->textPosition().isEqualTo(QVGePoint3d(1, 2, 3)));
  dim->useSetTextPosition();
  EXPECT_FALSE(dim->isUsingDefaultTextPosition());
  dim->useDefaultTextPosition();
  EXPECT_TRUE(dim->isUsingDefaultTextPosition());
}

TEST_F(DimensionPlacementTest, AnAnnotativeDimensionUsesTheCurrentScalesRecord) {
  QVDbAlignedDimension* dim = drawing.addAligned();
  // Two different blocks let the answer of dimBlockId() show whose data was used.
  const QVDbObjectId own = drawing.addBlock(L"*D");
  const QVDbObjectId scaledBlock = drawing.addBlock(L"*D");
  dim->setDimBlockId(own);
  dim->setDimLinePoint(QVGePoint3d(1, 1, 0));
  const auto records = scaled(dim);
  // The record of "1:50" gets values the entity does not have, so each getter below proves by its
  // result that it read the record.
  records[1]->setTextLocation(QVGePoint2d(50, 60));
  records[1]->setTextRotation(0.5);
  records[1]->setDefTextLocation(false);
  records[1]->setDimLinePoint(QVGePoint3d(9, 9, 0));
  records[0]->setBlockIndex(own);
  records[1]->setBlockIndex(scaledBlock);
  // A record keeps only a 2D location, so the write is split: (0, 0) replaces (50, 60) in the
  // record, and the 2 becomes the entity's elevation.
  dim->setTextPosition(QVGePoint3d(0, 0, 2));
  EXPECT_EQ(dim->textPosition(), QVGePoint3d(0, 0, 2)) << "the record of 1:50 took the location";
  EXPECT_EQ(records[1]->textLocation(), QVGePoint2d(0, 0));
  EXPECT_EQ(implOf(dim)->elevation(), 2.0);
  EXPECT_EQ(dim->textRotation(), 0.5);
  EXPECT_FALSE(dim->isUsingDefaultTextPosition());
  EXPECT_EQ(dim->dimBlockId(), scaledBlock);
  EXPECT_EQ(dim->dimLinePoint(), QVGePoint3d(9, 9, 0));
  // Under a scale that is not the default the write stops at the record, so defPoint() keeps the
  // (1, 1, 0) set before the records existed.
  dim->setDimLinePoint(QVGePoint3d(7, 7, 0));
  EXPECT_EQ(records[1]->dimLinePoint(), QVGePoint3d(7, 7, 0));
  EXPECT_EQ(implOf(dim)->defPoint(), QVGePoint3d(1, 1, 0)) << "the entity keeps its own point";
  // The setter on the implementation goes to the current record too, not just the public methods.
  implOf(dim)->setTextRotation(0.75);
  EXPECT_EQ(records[1]->textRotation(), 0.75);

  // The default scale's record answers for the block only, and its writes
  // reach the entity too.
  setCurrent(L"1:1");
  EXPECT_EQ(dim->dimBlockId(), own);
  // records[0] never had this point set, so (1, 1, 0) can only come from the entity.
  EXPECT_EQ(dim->dimLinePoint(), QVGePoint3d(1, 1, 0));
  dim->setDimLinePoint(QVGePoint3d(2, 2, 0));
  EXPECT_EQ(records[0]->dimLinePoint(), QVGePoint3d(2, 2, 0));
  EXPECT_EQ(implOf(dim)->defPoint(), QVGePoint3d(2, 2, 0));
  // The split is the same as above, with (4, 5) in the record and elevation 2 on the entity, and
  // textPosition() joins them again.
  dim->setTextPosition(QVGePoint3d(4, 5, 2));
  EXPECT_EQ(records[0]->textLocation(), QVGePoint2d(4, 5));
  EXPECT_EQ(dim->textPosition(), QVGePoint3d(4, 5, 2));
  // Both sides are checked because their flags have opposite senses: the entity's says that the
  // user placed the text, the record's that the text is at its default place.
  dim->useSetTextPosition();
  EXPECT_TRUE(implOf(dim)->userTextPositionFlag());
  EXPECT_FALSE(records[0]->defTextLocation());
  dim->setDimBlockId(scaledBlock);
  EXPECT_EQ(records[0]->blockIndex(), scaledBlock);

  // Annotative, it draws per viewport, and in the world pass only from
  // regeneration type 7 on.
  qvtest::Recorder standard(&drawing.db);
  EXPECT_FALSE(dim->worldDraw(&standard.world()));
  EXPECT_TRUE(standard.primitives().empty());
  qvtest::Recorder late(&drawing.db, static_cast<QVGiRegenType>(7));
  EXPECT_TRUE(dim->worldDraw(&late.world()));
  EXPECT_FALSE(late.primitives().empty());
}

TEST_F(DimensionPlacementTest, TheBlockTransformIgnoresAHugeRotation) {
  QVDbRotatedDimension* dim = drawing.addRotated();
  QVDbDimensionImpl* impl = implOf(dim);
  impl->setDimBlockPosition(QVGePoint3d(10, 20, 0));
  // The block position gives only x and y here; the z of the transform comes from the elevation,
  // which this call sets to 3.
  dim->setTextPosition(QVGePoint3d(0, 0, 3));
  impl->setBlockScale(2, 2, 2);
  impl->setBlockRotation(kPi / 2);
  QVGePoint3d point(1, 0, 0);
  point.transformBy(dim->dimBlockTransform());
  // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then moved by (10, 20, 3) to (10, 22,
  // 3). Another order of the steps would give another point.
  EXPECT_TRUE(point.isEqualTo(QVGePoint3d(10, 22, 3))) << point.x << "," << point.y << "," << point.z;
  impl->setBlockRotation(2e10);
  QVGePoint3d unrotated(1, 0, 0);
  unrotated.transformBy(dim->dimBlockTransform());
  // With the rotation left out the scaled point is only moved: (2, 0, 0) + (10, 20, 3) = (12, 20,
  // 3).
  EXPECT_TRUE(unrotated.isEqualTo(QVGePoint3d(12, 20, 3)));
  // The transform skips the value but does not correct it, so the stored rotation stays as it was
  // set.
  EXPECT_EQ(impl->blockRotation(), 2e10);
}

TEST_F(DimensionPlacementTest, ADimensionDrawsItsBlockUnderItsTransform) {
  QVDbRotatedDimension* dim = drawing.addRotated();
  const QVDbObjectId block = drawing.addBlock(L"*D");
  drawing.append(block, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)));
  // A position away from the origin keeps the transform from being the identity, so the comparison
  // with the recorded one means something.
  implOf(dim)->setDimBlockPosition(QVGePoint3d(10, 20, 0));
  qvtest::Recorder without(&drawing.db);
  EXPECT_TRUE(dim->worldDraw(&without.world()));
  // Without a block only the transform is pushed and popped.
  ASSERT_EQ(without.primitives().size(), 2u);
  dim->setDimBlockId(block);
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(dim->worldDraw(&recorder.world()));
  // The block's drawing has to lie between push and pop; a missing pop would leave the transform
  // on whatever is drawn next.
  ASSERT_EQ(recorder.primitives().size(), 3u);
  EXPECT_EQ(recorder.primitives()[0].kind, "pushModelTransform");
  EXPECT_EQ(recorder.primitives()[0].transform, dim->dimBlockTransform());
  EXPECT_EQ(recorder.primitives()[1].kind, "draw");
  EXPECT_EQ(recorder.primitives()[2].kind, "popModelTransform");
  qvtest::Recorder viewport(&drawing.db);
  dim->viewportDraw(&viewport.viewport());
  EXPECT_EQ(viewport.primitives().size(), 3u);
  // All bits of the mask have to be set; other bits in the result are left open.
  EXPECT_EQ(dim->subSetAttributes(nullptr) & 0x85u, 0x85u);
}

TEST_F(DimensionPlacementTest, ALoadedDimensionMarksItsBlockAndTakesTheSizeOfItsLastText) {
  struct Case {
    const char* what;
    int texts;
    bool constraint;
    double width;
    double height;
  };
  // The texts measure 2 by 1 and 4 by 2, so taking the last gives 4 by 2. A block without text
  // resets the size to 0, and a constraint leaves it alone.
  const Case cases[] = {
      {"two texts", 2, false, 4.0, 2.0},
      {"no text", 0, false, 0.0, 0.0},
      {"a constraint", 2, true, -1.0, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbAlignedDimension* dim = drawing.addAligned();
    const QVDbObjectId block = drawing.addBlock(L"*D");
    for (int i = 1; i <= c.texts; ++i) {
      auto* text = new QVDbMText;
      text->setWidth(2.0 * i);
      text->setHeight(1.0 * i);
      drawing.append(block, text);
    }
    dim->setDimBlockId(block);
    if (c.constraint) {
      // The layer alone makes the dimension a constraint, so it has to be set before the
      // conversion looks at it.
      ASSERT_EQ(dim->setLayer(drawing.addLayer(L"*ADSK_CONSTRAINTS"), true, true), QVDB::eOk);
    }
    // -1 is a size no case would compute, which tells a size written as 0 from one never touched.
    implOf(dim)->setTextDefinedSize(-1.0, -1.0);
    // The flag is raised beforehand so that the check at the end can see the conversion clear it.
    implOf(dim)->setFlag(QVDbObjectImpl::kGraphicsModified, true);
    implOf(dim)->convertOnLoad(dim, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
    EXPECT_EQ(dim->isConstraintDynamic(), c.constraint);
    EXPECT_EQ(static_cast<QVDbStub*>(block)->Flags(QVDbStubImpl::kHardPointerMark), !c.constraint);
    EXPECT_EQ(implOf(dim)->textDefinedWidth(), c.width);
    EXPECT_EQ(implOf(dim)->textDefinedHeight(), c.height);
    EXPECT_FALSE(implOf(dim)->flag(QVDbObjectImpl::kGraphicsModified));
  }
}

}  // namespace
