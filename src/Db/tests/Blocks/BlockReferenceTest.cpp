// Block references: the block transform and the checks of the setters, the
// registration with the block, the compact scale of DWG files, the DXF
// record with the ATTRIB and SEQEND records after it, extents with the
// attributes, drawing with attributes and the clip boundary, and the
// read-only scale lookup of layers.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbSequenceEnd.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeExtents3d.h>

#include "Blocks/DbBlockReferenceImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "support/BlockDrawing.h"
#include "support/DxfLoading.h"
#include "support/EntityDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using Groups = std::vector<DxfGroup>;

constexpr double kPi = 3.14159265358979323846;

QVDbBlockReferenceImpl* implOf(QVDbBlockReference* reference) { return QVDbBlockReferenceImpl::getImpl(reference); }

QVDbBlockTableRecordImpl* blockImpl(qvtest::BlockDrawing& drawing, const QVDbObjectId& id) {
  return QVDbBlockTableRecordImpl::getImpl(drawing.block(id));
}

class BlockReferenceTest : public ::testing::Test {
 protected:
  // A reference of model space to `block`.
  QVDbBlockReference* add(const QVDbObjectId& block) {
    // The block is set before the reference joins the database, so registration with the block has
    // to happen on the append. A null id is allowed and gives a reference without a block.
    auto* reference = new QVDbBlockReference;
    reference->setBlockTableRecord(block);
    drawing.append(drawing.modelSpace, reference);
    return reference;
  }
  QVDbAttribute* attribute(QVDbBlockReference* reference, const QVGePoint3d& at, bool invisible = false) {
    auto* attribute = new QVDbAttribute;
    attribute->setTag(L"TAG");
    attribute->setTextString(L"value");
    attribute->setPosition(at);
    attribute->setHeight(1.0);
    attribute->setInvisible(invisible);
    // A failed append is reported but does not stop the helper, so callers get the pointer either
    // way.
    EXPECT_EQ(reference->appendAttribute(attribute), QVDB::eOk);
    return attribute;
  }
  qvtest::BlockDrawing drawing;
};

void expectNear(const QVGePoint3d& a, const QVGePoint3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

// --- transform and setters

TEST_F(BlockReferenceTest, TheTransformMapsBlockPointsFromTheOrigin) {
  // No block, position, rotation or scale has been set, so nothing may move a point.
  QVDbBlockReference plain;
  EXPECT_TRUE(plain.blockTransform().isEqualTo(QVGeMatrix3d::kIdentity));

  const QVDbObjectId block = drawing.addBlock(L"B");
  blockImpl(drawing, block)->setOrigin(QVGePoint3d(1, 0, 0));
  QVDbBlockReference* reference = add(block);
  reference->setPosition(QVGePoint3d(10, 0, 0));
  EXPECT_EQ(reference->setRotation(kPi / 2), QVDB::eOk);
  EXPECT_EQ(reference->setScaleFactors(QVGeScale3d(2, 2, 2)), QVDB::eOk);
  // The point goes through origin, scale, rotation and position in that order: (2,0,0) less the
  // origin is (1,0,0), doubled (2,0,0), turned a quarter (0,2,0), moved (10,2,0). Taking the
  // origin off after scaling would end at (10,3,0) instead.
  QVGePoint3d point(2, 0, 0);
  expectNear(point.transformBy(reference->blockTransform()), QVGePoint3d(10, 2, 0));
}

TEST_F(BlockReferenceTest, RotationsAreBroughtIntoOneTurn) {
  // Angles below zero or above one turn are wrapped: -pi/2 becomes 3pi/2 and 5pi becomes pi.
  // Exactly 2pi stays 2pi and is not folded to 0. Magnitudes of 2e15 are refused.
  static const struct {
    double given;
    double stored;
    QVDB::ErrorStatus status;
  } kCases[] = {
      {-kPi / 2, 3 * kPi / 2, QVDB::eOk}, {5 * kPi, kPi, QVDB::eOk},       {2 * kPi, 2 * kPi, QVDB::eOk},
      {1.0, 1.0, QVDB::eOk},              {2e15, 0.0, QVDB::eInvalidInput}, {-2e15, 0.0, QVDB::eInvalidInput},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.given);
    QVDbBlockReference reference;
    // A starting value other than 0 shows that a refused angle resets the rotation to 0. This
    // differs from setScaleFactors, which keeps the old value on a refusal.
    reference.setRotation(0.5);
    EXPECT_EQ(reference.setRotation(c.given), c.status);
    EXPECT_NEAR(reference.rotation(), c.stored, 1e-12);
  }
}

TEST_F(BlockReferenceTest, ScaleFactorsOutsideTheLimitsChangeNothing) {
  const QVDbObjectId uniformOnly = drawing.addBlock(L"U");
  // With this setting the block accepts only equal factors; the last two rows of the table use it.
  blockImpl(drawing, uniformOnly)->setBlockScaling(1);
  // A factor may be neither 0, nor as small as 1e-16, nor as large as 1e100. A negative one is a
  // mirror and passes. Unequal factors fail only on the uniform block, and with a status of their
  // own.
  static const struct {
    QVGeScale3d scale;
    bool uniformBlock;
    QVDB::ErrorStatus status;
  } kCases[] = {
      {QVGeScale3d(1e-16, 1, 1), false, QVDB::eInvalidInput},
      {QVGeScale3d(1, 1e100, 1), false, QVDB::eInvalidInput},
      {QVGeScale3d(1, 1, 0), false, QVDB::eInvalidInput},
      {QVGeScale3d(-1, 1, 1), false, QVDB::eOk},
      {QVGeScale3d(1, 2, 3), false, QVDB::eOk},
      {QVGeScale3d(1, 2, 3), true, QVDB::eCannotScaleNonUniformly},
      {QVGeScale3d(3, 3, 3), true, QVDB::eOk},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.scale.sx) + " " + std::to_string(c.scale.sy) + " " + std::to_string(c.uniformBlock));
    // The rows without the uniform block use a null block id, so the range checks must work with
    // no block to ask.
    QVDbBlockReference* reference = add(c.uniformBlock ? uniformOnly : QVDbObjectId());
    // Equal factors, so that the uniform block accepts the starting value too.
    const QVGeScale3d before(5, 5, 5);
    ASSERT_EQ(reference->setScaleFactors(before), QVDB::eOk);
    EXPECT_EQ(reference->setScaleFactors(c.scale), c.status);
    EXPECT_EQ(reference->scaleFactors(), c.status == QVDB::eOk ? c.scale : before);
  }
}

TEST_F(BlockReferenceTest, ATransformIsTakenApartIntoTheFields) {
  const QVDbObjectId uniformOnly = drawing.addBlock(L"U");
  blockImpl(drawing, uniformOnly)->setBlockScaling(1);
  // The matrix starts as the identity, so changing one entry makes a pure mirror in x.
  QVGeMatrix3d mirror;
  mirror[0][0] = -1;
  // Scale first, then turn, then move, the same order in which blockTransform() builds its matrix.
  // That is why the three parts can be read back as the fields (2,3,4), pi/3 and (4,5,6).
  QVGeMatrix3d moved = QVGeMatrix3d::translation(QVGeVector3d(4, 5, 6)) *
                       QVGeMatrix3d::rotation(kPi / 3, QVGeVector3d::kZAxis, QVGePoint3d::kOrigin) *
                       QVGeMatrix3d::scaling(QVGeScale3d(2, 3, 4));
  QVGeMatrix3d sheared;
  // The columns become (1,0,0) and (0.5,1,0). They are no longer perpendicular, and no rotation
  // with three scale factors can give that.
  sheared[0][1] = 0.5;
  // The refused rows expect the values set in the loop, so a failed call may not leave some fields
  // changed. The mirror could also be stored as a half turn with a negative y factor; the row
  // fixes the choice of a negative x factor and no rotation.
  static const struct {
    const char* what;
    const QVGeMatrix3d* matrix;
    bool uniformBlock;
    QVDB::ErrorStatus status;
    QVGeScale3d scale;
    double rotation;
    QVGePoint3d position;
  } kCases[] = {
      {"mirror", &mirror, false, QVDB::eOk, QVGeScale3d(-1, 1, 1), 0.0, QVGePoint3d(0, 0, 0)},
      {"moved, turned, scaled", &moved, false, QVDB::eOk, QVGeScale3d(2, 3, 4), kPi / 3, QVGePoint3d(4, 5, 6)},
      {"sheared", &sheared, false, QVDB::eInvalidInput, QVGeScale3d(7, 7, 7), 0.25, QVGePoint3d(1, 1, 1)},
      {"non-uniform on a uniform block", &moved, true, QVDB::eCannotScaleNonUniformly, QVGeScale3d(7, 7, 7), 0.25,
       QVGePoint3d(1, 1, 1)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    QVDbBlockReference* reference = add(c.uniformBlock ? uniformOnly : QVDbObjectId());
    // These values differ from each result a successful row expects, so a field that is not
    // written shows up. The equal factors suit the uniform block as well.
    reference->setPosition(QVGePoint3d(1, 1, 1));
    reference->setRotation(0.25);
    reference->setScaleFactors(QVGeScale3d(7, 7, 7));
    EXPECT_EQ(reference->setBlockTransform(*c.matrix), c.status);
    EXPECT_TRUE(reference->scaleFactors().isEqualTo(c.scale, QVGeTol(1e-9)));
    EXPECT_NEAR(reference->rotation(), c.rotation, 1e-9);
    expectNear(reference->position(), c.position);
    EXPECT_TRUE(reference->normal().isEqualTo(QVGeVector3d::kZAxis));
    // The fields are put together again and must give the matrix they came from. After a refusal
    // they describe the old placement, so there is nothing to compare.
    if (c.status == QVDB::eOk) {
      EXPECT_TRUE(reference->blockTransform().isEqualTo(*c.matrix, QVGeTol(1e-9)));
    }
  }
}

TEST_F(BlockReferenceTest, ANewNormalKeepsThePlaneCoordinates) {
  QVDbBlockReference reference;
  reference.setPosition(QVGePoint3d(1, 2, 3));
  // The coordinates in the reference's own plane stay (1,2,3) while the plane turns. For the
  // normal -Z the plane's x axis is world -X and its y axis stays world Y, so the world position
  // becomes (-1,2,-3).
  EXPECT_EQ(reference.setNormal(QVGeVector3d(0, 0, -1)), QVDB::eOk);
  expectNear(reference.position(), QVGePoint3d(-1, 2, -3));
  // The length 5 is taken out, as the normal check below shows, and turning back to Z restores the
  // first position.
  EXPECT_EQ(reference.setNormal(QVGeVector3d(0, 0, 5)), QVDB::eOk);
  expectNear(reference.position(), QVGePoint3d(1, 2, 3));
  EXPECT_TRUE(reference.normal().isEqualTo(QVGeVector3d::kZAxis));
}

// --- registration with the block

TEST_F(BlockReferenceTest, ChangingTheBlockMovesTheReferenceBetweenTheLists) {
  const QVDbObjectId first = drawing.addBlock(L"A");
  const QVDbObjectId second = drawing.addBlock(L"B");
  QVDbBlockReference* reference = add(first);
  const QVDbObjectId id = reference->objectId();
  EXPECT_TRUE(blockImpl(drawing, first)->containsReferenceId(id));
  // The same block again lists it once.
  reference->setBlockTableRecord(first);
  // The list is counted because containsReferenceId() would also be true with a duplicate entry.
  EXPECT_EQ(blockImpl(drawing, first)->blockRefIds().size(), 1u);

  // The move has to touch both blocks: an id left in the old list would name a reference that no
  // longer uses that block. The registered flag stays set throughout.
  EXPECT_EQ(reference->setBlockTableRecord(second), QVDB::eOk);
  EXPECT_FALSE(blockImpl(drawing, first)->containsReferenceId(id));
  EXPECT_TRUE(blockImpl(drawing, second)->containsReferenceId(id));
  EXPECT_TRUE(implOf(reference)->isRegisteredWithBlock());
}

TEST_F(BlockReferenceTest, ABlockSetBeforeTheReferenceIsAddedRegistersWhenItIs) {
  const QVDbObjectId block = drawing.addBlock(L"A");
  // add() sets the block on a reference outside the database first.
  QVDbBlockReference* reference = add(block);
  EXPECT_TRUE(implOf(reference)->isRegisteredWithBlock());
  // Read through the public call here, where the test above looks into the implementation object.
  QVDbObjectIdArray ids;
  drawing.block(block)->getBlockReferenceIds(ids);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], reference->objectId());
}

// --- compact scale

TEST_F(BlockReferenceTest, FilesFromR2000KeepScalesCompact) {
  // The two flags expected for each scale. Both set means all factors are 1, only the first means
  // three equal factors, only the second means x is 1, and neither means x is something else and
  // the factors differ.
  static const struct {
    QVGeScale3d scale;
    bool a;
    bool b;
  } kCases[] = {
      {QVGeScale3d(1, 1, 1), true, true},
      {QVGeScale3d(2, 2, 2), true, false},
      {QVGeScale3d(1, 3, 1), false, true},
      {QVGeScale3d(2, 3, 4), false, false},
  };
  for (const auto& c : kCases) {
    for (int version : {21, 23, 33}) {
      SCOPED_TRACE(std::to_string(c.scale.sx) + " " + std::to_string(c.scale.sy) + " v" + std::to_string(version));
      const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& out) {
        QVDbIO::writeScale3dOpt(&out, c.scale);
        // A marker right after the scale. If a reader takes too many or too few bits, the marker
        // no longer comes back as written.
        out.WriteInt32(0x5EA1);
      });
      qvtest::EntityDrawing controllerDrawing;
      auto in = qvtest::readRecord(record, controllerDrawing.controller(version));
      // Version 21 still holds three plain factors; 23 and 33 hold the two flags and only the
      // numbers they call for.
      if (version <= 21) {
        EXPECT_EQ(in->ReadScale3d(), c.scale);
      } else {
        EXPECT_EQ(in->ReadBool(), c.a);
        EXPECT_EQ(in->ReadBool(), c.b);
        // Without the second flag x is stored in full. For (2,2,2) that is the only number in the
        // record.
        if (!c.b) {
          EXPECT_EQ(in->readRawDouble(), c.scale.sx);
        }
        // Both conditions together hold exactly when the first flag is clear, the two cases where
        // y and z are stored.
        if (!(c.a && c.b) && !(c.a && !c.b)) {
          // The y and z factors are stored against a default, which is 1 when x is known to be 1
          // and x itself otherwise. (1,3,1) stores 3 and 1 against 1; (2,3,4) stores 2 in full,
          // then 3 and 4 against 2.
          const double def = c.b ? 1.0 : c.scale.sx;
          EXPECT_EQ(in->ReadDoubleWithDefault(def), c.scale.sy);
          EXPECT_EQ(in->ReadDoubleWithDefault(def), c.scale.sz);
        }
      }
      EXPECT_EQ(in->ReadInt32(), 0x5EA1);
      // The record is read a second time from its start. The first pass checks the layout piece by
      // piece, this one checks that readScale3dOpt() undoes writeScale3dOpt().
      auto again = qvtest::readRecord(record, controllerDrawing.controller(version));
      EXPECT_EQ(QVDbIO::readScale3dOpt(again.get()), c.scale);
    }
  }
}

TEST_F(BlockReferenceTest, OtherFilersFileTheScalePlainly) {
  qvtest::RecordingDwgFiler out({}, QVDB::kCopyFiler);
  // The scale (1,1,1) would need just two flags in the compact form. A copy filer must record one
  // item for it, the scale itself.
  QVDbIO::writeScale3dOpt(&out, QVGeScale3d(1, 1, 1));
  ASSERT_EQ(out.items().size(), 1u);
  qvtest::RecordingDwgFiler in(out.items(), QVDB::kCopyFiler);
  EXPECT_EQ(QVDbIO::readScale3dOpt(&in), QVGeScale3d(1, 1, 1));
}

// --- DXF

Groups section(const char* name, const Groups& content) {
  Groups out = {{0, "SECTION"}, {2, name}};
  out.insert(out.end(), content.begin(), content.end());
  out.push_back({0, "ENDSEC"});
  return out;
}

// Keeps the order of the records, which decides here which INSERT an ATTRIB belongs to.
Groups operator+(Groups a, const Groups& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Has no scale groups, so the factors must come out as 1. Group 66 says that attributes follow
// even in the case where a line comes next, so the reader has to look at the records themselves.
// The rotation is in degrees, two full turns.
Groups insertRecord(const char* handle, const char* block) {
  return {{0, "INSERT"}, {5, handle}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"}, {66, "1"},
          {2, block},    {10, "1"},   {20, "2"},           {30, "3"}, {50, "720"}};
}

// Like the other records here it has no owner group, so the owners checked in the test can come
// only from the position in the file.
Groups attribRecord(const char* handle, const char* tag) {
  return {{0, "ATTRIB"}, {5, handle}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"}, {10, "0"}, {20, "0"},
          {30, "0"},     {40, "1"},   {1, "value"},        {100, "AcDbAttribute"},     {2, tag},  {70, "0"}};
}

Groups seqEndRecord(const char* handle) { return {{0, "SEQEND"}, {5, handle}, {100, "AcDbEntity"}, {8, "0"}}; }

Groups lineRecord(const char* handle) {
  return {{0, "LINE"},    {5, handle}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbLine"}, {10, "0"},
          {20, "0"},      {30, "0"},   {11, "1"},           {21, "1"}, {31, "0"}};
}

// Keeps the iteration order, so the test also checks that the attributes come in file order.
std::vector<std::uint64_t> attributeHandles(QVDbBlockReference& reference) {
  std::vector<std::uint64_t> handles;
  std::unique_ptr<QVDbObjectIterator> it(reference.attributeIterator());
  for (; !it->done(); it->step())
    handles.push_back(static_cast<std::uint64_t>(it->objectId().handle()));
  return handles;
}

TEST(BlockReferenceDxf, TheRecordsAfterAnInsertAreItsAttributesUpToTheSeqEnd) {
  // There is no fixture here, so the test registers the classes itself before the reader has to
  // create objects.
  qvtest::registerObjectClasses();
  static const struct {
    const char* what;
    Groups after;
    std::vector<std::uint64_t> attributes;
    // Zero in either handle column means that there is none: no SEQEND for the reference, or no
    // entity after it.
    std::uint64_t seqEnd;
    std::uint64_t next;
  } kCases[] = {
      {"two attributes and the SEQEND", attribRecord("F31", "A") + attribRecord("F32", "B") + seqEndRecord("F33"),
       {0xF31, 0xF32}, 0xF33, 0},
      {"a line", lineRecord("F41"), {}, 0, 0xF41},
      {"an attribute, then a line", attribRecord("F51", "A") + lineRecord("F52"), {0xF51}, 0, 0xF52},
  };
  // The third case is the delicate one: the line F52 ends the attributes without a SEQEND. It must
  // not be swallowed while the reader looks for more attributes, but arrive as an entity of its
  // own.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    qvtest::DxfRead read = qvtest::readDxfText(
        qvtest::dxfFile("AC1015", {}, section("ENTITIES", insertRecord("F2A", "NOSUCHBLOCK") + c.after)), true);
    ASSERT_EQ(read.status, QVDB::eOk);
    auto* reference = dynamic_cast<QVDbBlockReference*>(qvtest::objectOfHandle(*read.db, 0xF2A));
    ASSERT_NE(reference, nullptr);
    // The missing block leaves the reference without one.
    EXPECT_TRUE(reference->blockTableRecord().isNull());
    expectNear(reference->position(), QVGePoint3d(1, 2, 3));
    // The 720 degrees of the record are 4pi. Reading keeps both turns, whereas setRotation() would
    // wrap them.
    EXPECT_NEAR(reference->rotation(), 4 * kPi, 1e-12);
    EXPECT_EQ(reference->scaleFactors(), QVGeScale3d(1, 1, 1));
    EXPECT_EQ(attributeHandles(*reference), c.attributes);
    EXPECT_EQ(static_cast<std::uint64_t>(implOf(reference)->seqEndId().handle()), c.seqEnd);
    // Being listed is not enough: the reference must also own its attributes, while the line after
    // them belongs to the model space.
    for (std::uint64_t handle : c.attributes)
      EXPECT_EQ(qvtest::objectOfHandle(*read.db, handle)->ownerId(), reference->objectId());
    if (c.next != 0) {
      QVDbObject* next = qvtest::objectOfHandle(*read.db, c.next);
      // Fatal, because the next line uses the pointer.
      ASSERT_NE(dynamic_cast<QVDbLine*>(next), nullptr);
      EXPECT_EQ(next->ownerId(), read.db->getModelSpaceId());
    }
  }
}

// --- extents and drawing

bool inside(const QVGeExtents3d& box, const QVGePoint3d& p) {
  // Widens the box on every side, so points lying exactly on a face still count after rounding.
  const double tol = 1e-9;
  return p.x >= box.minPoint().x - tol && p.y >= box.minPoint().y - tol && p.z >= box.minPoint().z - tol &&
         p.x <= box.maxPoint().x + tol && p.y <= box.maxPoint().y + tol && p.z <= box.maxPoint().z + tol;
}

TEST_F(BlockReferenceTest, ExtentsTakeTheVisibleAttributes) {
  // An attribute counts only when visible. With an empty block and a hidden attribute nothing is
  // left to measure and the call fails; a box in the block is enough to make it succeed again.
  static const struct {
    bool withBox;
    bool invisible;
    QVDB::ErrorStatus status;
  } kCases[] = {
      {false, false, QVDB::eOk},
      {false, true, QVDB::eInvalidExtents},
      {true, true, QVDB::eOk},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.withBox) + " " + std::to_string(c.invisible));
    // The flags go into the name, giving E00, E01 and E11, so each case works on a block of its
    // own.
    const QVDbObjectId block = drawing.addBlock((L"E" + std::to_wstring(c.withBox) + std::to_wstring(c.invisible)).c_str());
    if (c.withBox)
      drawing.append(block, new qvtest::BoxEntity(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 1)));
    QVDbBlockReference* reference = add(block);
    // The box from 0 to 1 lands at x 100 to 101, far from the attribute at -50. Extents that hold
    // both corners can only be the union of the two.
    reference->setPosition(QVGePoint3d(100, 0, 0));
    QVDbAttribute* shown = attribute(reference, QVGePoint3d(-50, -50, 0), c.invisible);
    QVGeExtents3d own;
    // The attribute is asked first because its text may have no extents by itself. The first case
    // then expects eInvalidExtents, as nothing else would be there to measure.
    const bool attributeHasExtents = shown->getGeomExtents(own) == QVDB::eOk;
    QVGeExtents3d extents;
    EXPECT_EQ(reference->getGeomExtents(extents), attributeHasExtents || c.withBox ? c.status : QVDB::eInvalidExtents);
    if (c.withBox) {
      EXPECT_TRUE(inside(extents, QVGePoint3d(101, 1, 1)));
      EXPECT_TRUE(inside(extents, QVGePoint3d(100, 0, 0)));
    }
    if (!c.invisible && attributeHasExtents) {
      EXPECT_TRUE(inside(extents, own.minPoint()));
    }
  }
}

TEST_F(BlockReferenceTest, AttributesAreDrawnWhateverTheFileVersionExceptForAnExplode) {
  const QVDbObjectId block = drawing.addBlock(L"D");
  QVDbBlockReference* reference = add(block);
  attribute(reference, QVGePoint3d(0, 0, 0));
  attribute(reference, QVGePoint3d(0, 2, 0));
  // The draw count is one for the block, which is empty but still drawn, and one for each of the
  // two attributes. An explode leaves only the block's, and the file version makes no difference.
  static const struct {
    int fileVersion;
    QVGiRegenType regen;
    int draws;
  } kCases[] = {
      {23, kQVGiStandardDisplay, 3},
      {33, kQVGiStandardDisplay, 3},
      {33, kQVGiForExplode, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fileVersion);
    QVDbDatabaseImpl::getImpl(&drawing.db)->setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(c.fileVersion));
    qvtest::Recorder recorder(&drawing.db, c.regen);
    EXPECT_TRUE(reference->worldDraw(&recorder.world()));
    std::vector<std::string> kinds;
    for (const auto& p : recorder.primitives())
      kinds.push_back(p.kind);
    // The attributes come after the pop: their positions are already those of the drawing, and the
    // block transform would move them a second time.
    std::vector<std::string> expected = {"pushModelTransform", "draw", "popModelTransform"};
    // Starts at 1 because the draw between push and pop is already in the list.
    for (int i = 1; i < c.draws; ++i)
      expected.push_back("draw");
    EXPECT_EQ(kinds, expected);
  }
}

TEST_F(BlockReferenceTest, AReferenceWithoutAttributesNeverGetsASeqEnd) {
  const QVDbObjectId block = drawing.addBlock(L"S");
  QVDbBlockReference* bare = add(block);
  // The SEQEND is looked for after close(), with and without an attribute, so closing alone must
  // not add one.
  EXPECT_EQ(bare->close(), QVDB::eOk);
  EXPECT_TRUE(implOf(bare)->seqEndId().isNull());
  QVDbBlockReference* with = add(block);
  attribute(with, QVGePoint3d(0, 0, 0));
  EXPECT_EQ(with->close(), QVDB::eOk);
  EXPECT_FALSE(implOf(with)->seqEndId().isNull());
}

TEST_F(BlockReferenceTest, OpenAttributeAnswersNullForOtherObjects) {
  QVDbBlockReference* reference = add(drawing.addBlock(L"O"));
  QVDbAttribute* own = attribute(reference, QVGePoint3d(0, 0, 0));
  const QVDbObjectId line = drawing.append(drawing.modelSpace, new QVDbLine);
  // Starts out non-null, so the check below proves that the call clears the pointer.
  QVDbAttribute* opened = own;
  // An object of another class gives eOk with a null pointer. Callers have to test the pointer, as
  // the status does not tell the two cases apart.
  EXPECT_EQ(reference->openAttribute(opened, line, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(opened, nullptr);
  EXPECT_EQ(reference->openAttribute(opened, own->objectId(), QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(opened, own);
}

TEST_F(BlockReferenceTest, AFileLeavesOutAReferenceWhoseBlockDoesNotOpen) {
  const QVDbObjectId block = drawing.addBlock(L"W");
  QVDbBlockReference* placed = add(block);
  attribute(placed, QVGePoint3d(0, 0, 0));
  // Closed before writing, so that the reference has its SEQEND by the time the output is
  // recorded.
  placed->close();
  // The null id leaves this reference with no block to open and so no name to write.
  QVDbBlockReference* lost = add(QVDbObjectId());
  static const struct {
    bool withBlock;
    const char* first;
    bool attributesFollow;
  } kCases[] = {{true, "0 String INSERT", true}, {false, "", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.withBlock);
    qvtest::RecordingDxfFiler out;
    // Leaving the reference out is a success with no lines at all, not an error, so one such
    // reference does not stop the saving of a drawing.
    EXPECT_EQ((c.withBlock ? placed : lost)->dxfOut(&out), QVDB::eOk);
    const std::vector<std::string> lines = out.lines();
    EXPECT_EQ(lines.empty() ? std::string() : lines.front(), c.first);
    // Each comparison asks for exactly one record when attributes follow and for none when the
    // reference is left out.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "0 String ATTRIB") == 1, c.attributesFollow);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "0 String SEQEND") == 1, c.attributesFollow);
  }
  // Written alone, a nameless reference is refused as before.
  qvtest::RecordingDxfFiler direct;
  // The check for a block sits in dxfOut(). The implementation's field writer, called directly,
  // throws instead of writing an INSERT without a name.
  EXPECT_THROW(implOf(lost)->dxfOutFields(&direct), std::logic_error);
}

TEST_F(BlockReferenceTest, TheScaleLookupOfALayerOnlyReadsIt) {
  const QVDbObjectId scale = drawing.addObject();
  static const struct {
    const char* what;
    bool namesScale;
  } kCases[] = {{"a scale and a second id", true}, {"no scale", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const QVDbObjectId layerId = drawing.addLayer(c.namesScale ? L"Scaled" : L"Plain");
    QVDbLayerTableRecord* layer = drawing.layer(layerId);
    QVDbXrecord* info = layer->createXrecord(QVDB::String(L"ASDK_XREC_ANNO_SCALE_INFO"),
                                             static_cast<QVDB::DuplicateRecordCloning>(1));
    // Two id groups in a row: the scale first, then a second id, here layer zero. The lookup
    // returns the first and hands the second out through its pointer argument.
    resbuf* chain = newRb(340);
    ResBufHelper::setObjectId(chain, c.namesScale ? scale : QVDbObjectId());
    chain->next = newRb(340);
    ResBufHelper::setObjectId(chain->next, drawing.layerZero);
    info->setFromRbChain(*chain);
    // Released before the lookup, which therefore depends only on what the xrecord holds.
    relRb(chain);
    QVDbObjectId second;
    EXPECT_EQ(qvdbGetScaleFromLayer(layerId, &second), c.namesScale ? scale : QVDbObjectId());
    // With a null scale the second id is not handed out either, although the xrecord names layer
    // zero in both cases.
    EXPECT_EQ(second, c.namesScale ? drawing.layerZero : QVDbObjectId());
    // An erased layer stays erased whatever its xrecord names.
    layer->erase(true);
    // The second id may be left out by passing null. Only the erased state matters here, so the
    // result is ignored.
    qvdbGetScaleFromLayer(layerId, nullptr);
    EXPECT_TRUE(layerId.isErased());
  }
}

}  // namespace
