// 3D faces: corners and edge flags by index, the compact DWG record of R2000
// and later beside the full one of older files, the DXF groups of file and
// bag filers, the XML dump, the mesh drawn with its edge visibilities and
// the extents pass, and transformation.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbFace.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>

#include "Curves/DbFaceImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::Primitive;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Corners = std::vector<QVGePoint3d>;

QVDbFaceImpl* implOf(QVDbFace* face) { return QVDbFaceImpl::getImpl(face); }

// The loop stops at index 3 because getVertexAt throws on a higher index instead of returning a
// status.
Corners cornersOf(const QVDbFace& face) {
  Corners corners(4);
  for (unsigned short i = 0; i < 4; ++i)
    EXPECT_EQ(face.getVertexAt(i, corners[i]), QVDB::eOk);
  return corners;
}

// A face has four corners in storage, so a triangle repeats its third corner as the fourth. All z
// values are 0, which lets the compact DWG record leave the first z out.
const Corners kTriangle = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(1, 1, 0)};
// Four different corners with a first z of 5, so the compact record has to write that z. The
// corners lie at two heights, which gives the extents box a depth.
const Corners kRaised = {QVGePoint3d(2, 3, 5), QVGePoint3d(4, 3, 5), QVGePoint3d(4, 6, 7), QVGePoint3d(2, 6, 7)};

class FaceTest : public ::testing::Test {
 protected:
  // Corners are set through the public face, but the flags are set as a whole byte through the
  // implementation object. That lets tests set bits that belong to no edge, such as 0x30 or 0x40,
  // which the four edge calls cannot reach.
  QVDbFace* add(const Corners& corners, std::uint8_t flags = 0) {
    auto* face = new QVDbFace;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, face, drawing.modelSpace), QVDB::eOk);
    for (unsigned short i = 0; i < 4; ++i)
      face->setVertexAt(i, corners[i]);
    implOf(face)->setFlags(flags);
    return face;
  }
  // This changes the header of the shared drawing, so the value stays for later faces of the same
  // test until it is set again.
  void setSplframe(bool on) { QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SPLFRAME = on; }
  qvtest::EntityDrawing drawing;
};

// --- data

TEST_F(FaceTest, ANewFaceHasItsCornersAtTheOriginAndEveryEdgeShown) {
  QVDbFace face;
  EXPECT_EQ(cornersOf(face), Corners(4, QVGePoint3d(0, 0, 0)));
  for (unsigned short i = 0; i < 4; ++i) {
    // The start value is the opposite of the expected one, so an edge call that wrote nothing
    // would be noticed.
    bool visible = false;
    EXPECT_EQ(face.isEdgeVisibleAt(i, visible), QVDB::eOk);
    EXPECT_TRUE(visible);
  }
  QVRxClass* cls = QVDbFace::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 28);
  EXPECT_EQ(cls->name(), L"AcDbFace");
  EXPECT_EQ(cls->dxfName(), L"3DFACE");
  EXPECT_EQ(cls->xmlName(), L"QvDbFace");
  EXPECT_EQ(face.isA(), cls);
  EXPECT_EQ(face.queryX(cls), &face);
}

TEST_F(FaceTest, EachEdgeHasItsOwnBitAndOtherBitsStay) {
  // 0x30 sets two bits above the four edge bits. They must survive each change below.
  QVDbFace* face = add(kRaised, 0x30);
  for (unsigned short i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // A set bit hides its edge, and index i uses bit i. For i = 2 the bit is 4, so the flags go
    // from 0x30 to 0x34 and back to 0x30 once the edge is shown again.
    const auto bit = static_cast<std::uint8_t>(1u << i);
    bool visible = true;
    EXPECT_EQ(face->makeEdgeInvisibleAt(i), QVDB::eOk);
    EXPECT_EQ(face->isEdgeVisibleAt(i, visible), QVDB::eOk);
    EXPECT_FALSE(visible);
    EXPECT_FALSE(implOf(face)->edgeVisiblity(i));
    EXPECT_EQ(implOf(face)->flags(), 0x30 | bit);
    EXPECT_EQ(face->makeEdgeVisibleAt(i), QVDB::eOk);
    EXPECT_EQ(face->isEdgeVisibleAt(i, visible), QVDB::eOk);
    EXPECT_TRUE(visible);
    EXPECT_EQ(implOf(face)->flags(), 0x30);
  }
}

TEST_F(FaceTest, AnIndexAboveThreeThrowsAndChangesNothing) {
  // 0x5 hides edges 0 and 2, so a stray write to the flags by one of the refused calls could show
  // as either a set or a cleared bit.
  QVDbFace* face = add(kRaised, 0x5);
  QVGePoint3d point(9, 9, 9);
  bool visible = false;
  const std::string text = "invalid index > 3";
  EXPECT_EQ(qvtest::thrownText([&] { face->getVertexAt(4, point); }), text);
  EXPECT_EQ(qvtest::thrownText([&] { face->setVertexAt(4, point); }), text);
  EXPECT_EQ(qvtest::thrownText([&] { face->isEdgeVisibleAt(4, visible); }), text);
  EXPECT_EQ(qvtest::thrownText([&] { face->makeEdgeVisibleAt(7); }), text);
  // 0xFFFF is the largest index the parameter type can hold. A check that added to the index in 16
  // bits before comparing would wrap to 0 and let it through.
  EXPECT_EQ(qvtest::thrownText([&] { face->makeEdgeInvisibleAt(0xFFFF); }), text);
  EXPECT_EQ(qvtest::thrownText([&] { implOf(face)->edgeVisiblity(4); }), text);
  EXPECT_EQ(point, QVGePoint3d(9, 9, 9));
  EXPECT_EQ(cornersOf(*face), kRaised);
  EXPECT_EQ(implOf(face)->flags(), 0x5);
}

TEST_F(FaceTest, AFaceIsNeverPlanarAndHasNoPlane) {
  // The corners used here all lie in the plane z = 0, and the face still answers that it is not
  // planar. Callers must not take isPlanar as a test of the corners.
  QVDbFace* face = add(kTriangle);
  EXPECT_FALSE(face->isPlanar());
  QVGePlane plane;
  QVDB::Planarity planarity;
  EXPECT_EQ(implOf(face)->getPlane(plane, planarity), QVDB::eNotApplicable);
}

TEST_F(FaceTest, ATransformationMovesEveryCornerAndKeepsTheFlags) {
  QVDbFace* face = add(kRaised, 0x9);
  ASSERT_EQ(face->transformBy(QVGeMatrix3d::translation(QVGeVector3d(1, -2, 3))), QVDB::eOk);
  Corners moved;
  // The expected corners are worked out by plain vector addition, independently of the matrix: (2,
  // 3, 5) becomes (3, 1, 8).
  for (const QVGePoint3d& p : kRaised)
    moved.push_back(p + QVGeVector3d(1, -2, 3));
  EXPECT_EQ(cornersOf(*face), moved);
  EXPECT_EQ(implOf(face)->flags(), 0x9);
}

// --- DWG

TEST_F(FaceTest, FromR2000TheRecordIsCompact) {
  // The two cases take opposite branches of the record: the flat triangle has both optional fields
  // left out, the raised quadrilateral has both written.
  struct Case {
    const char* what;
    Corners corners;
    std::uint8_t flags;
  };
  const Case cases[] = {
      {"flat triangle without flags", kTriangle, 0},
      {"raised quadrilateral with flags", kRaised, 0xA},
  };
  for (const Case& c : cases) {
    for (int version : {22, 23, 25, 27, 29, 31, 33}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(version));
      QVDbFace* face = add(c.corners, c.flags);
      const qvtest::Record record = qvtest::entityRecord(drawing, *face, version);
      auto fields = qvtest::kindFields(drawing, record);
      // The two leading bits announce what is missing: first that there are no flags, then that
      // the first z is 0. They must be read before the point, because they decide which fields
      // follow.
      EXPECT_EQ(fields->ReadBool(), c.flags == 0);
      EXPECT_EQ(fields->ReadBool(), c.corners[0].z == 0.0);
      EXPECT_EQ(fields->ReadPoint2d(), QVGePoint2d(c.corners[0].x, c.corners[0].y));
      if (c.corners[0].z != 0.0) {
        EXPECT_EQ(fields->readRawDouble(), c.corners[0].z);
      }
      for (int i = 1; i < 4; ++i) {
        QVGePoint3d corner;
        // Each later corner is stored relative to the one before it, which serves as the default
        // for its coordinates. The reader has to supply the same previous corner, or equal
        // coordinates would be filled in wrongly. In the triangle the fourth corner equals its
        // default in full.
        fields->ReadPoint3dWithDefault(corner, c.corners[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(corner, c.corners[static_cast<size_t>(i)]);
      }
      // The flags come last and only when they are not 0. For 0xA the first bit above reads false
      // and 10 stands here.
      if (c.flags != 0) {
        EXPECT_EQ(fields->ReadInt16(), c.flags);
      }
      EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);

      // The reader starts with flags 0x40, a value neither case writes, so flags that were kept
      // can be told from flags that were read. For the triangle, the raised corners must also be
      // replaced completely.
      QVDbFace* back = add(kRaised, 0x40);
      bool whole = false;
      ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      EXPECT_EQ(cornersOf(*back), c.corners);
      // A record without flags leaves the reader's own.
      EXPECT_EQ(implOf(back)->flags(), c.flags == 0 ? 0x40 : c.flags);
    }
  }
}

TEST_F(FaceTest, BeforeR2000TheRecordHoldsFourPointsAndTheFlags) {
  QVDbFace* face = add(kTriangle, 0x3);
  const qvtest::Record record = qvtest::entityRecord(drawing, *face, 21);
  auto fields = qvtest::kindFields(drawing, record);
  // The older record has no leading bits and no defaults: every corner is a full 3D point, even
  // the repeated fourth one, and the flags follow in every case.
  for (const QVGePoint3d& corner : kTriangle)
    EXPECT_EQ(fields->ReadPoint3d(), corner);
  EXPECT_EQ(fields->ReadInt16(), 3);
  EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);
  QVDbFace* back = add(kRaised);
  bool whole = false;
  ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
  EXPECT_TRUE(whole);
  EXPECT_EQ(cornersOf(*back), kTriangle);
  EXPECT_EQ(implOf(back)->flags(), 0x3);
}

// --- DXF

TEST_F(FaceTest, DxfFlagsAreLeftOutWhenClearExceptForABagFiler) {
  // The tail holds what may follow the four corners. Flags of 6 hide edge indexes 1 and 2 and are
  // written as one group 70; clear flags give that group only for a bag filer.
  struct Case {
    const char* what;
    QVDB::FilerType type;
    std::uint8_t flags;
    Lines tail;
  };
  const Case cases[] = {
      {"file filer, no flags", QVDB::kFileFiler, 0, {}},
      {"file filer, flags", QVDB::kFileFiler, 6, {"70 Int16 6"}},
      {"bag filer, no flags", QVDB::kBagFiler, 0, {"70 Int16 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbFace* face = add(kRaised, c.flags);
    RecordingDxfFiler filer(c.type);
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(face)->dxfOutFields(&filer), QVDB::eOk);
    Lines expected = {"100 String AcDbFace", "10 Point3d 2,3,5", "11 Point3d 4,3,5", "12 Point3d 4,6,7",
                      "13 Point3d 2,6,7"};
    // The corners are the same in each case, so only the tail is joined on. Comparing the whole
    // list also catches a group 70 that should have been left out.
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbFace"), expected);
  }
}

TEST_F(FaceTest, DxfInputTakesCornersFlagsAndCommonGroups) {
  // Group 12 comes before 10 and 11, so corners must be placed by group code and not by arrival.
  // The flags value 0x10F does not fit in a byte; 0x0F is what remains of it. Colour group 62
  // follows the face groups and must still reach the entity.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbFace")), dxfTriple(12, "Point3d", 4, 6, 7),
                           dxfTriple(10, "Point3d", 2, 3, 5), dxfTriple(11, "Point3d", 4, 3, 5),
                           dxfTriple(13, "Point3d", 2, 6, 7), DxfItem::ofInt(70, 0x10F, "Int16"),
                           DxfItem::ofInt(62, 3, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDbFace* face = add(kTriangle);
  ASSERT_EQ(implOf(face)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(filer.remaining(), 0u);
  EXPECT_EQ(cornersOf(*face), kRaised);
  EXPECT_EQ(implOf(face)->flags(), 0x0F);
  EXPECT_EQ(face->colorIndex(), 3);
}

TEST_F(FaceTest, DxfWithoutTheFaceMarkerKeepsTheFace) {
  // The marker names another class, so the point (7, 7, 7) in group 10 must not become the first
  // corner. The read still returns eOk: a missing marker is not an error for the caller.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbLine")), dxfTriple(10, "Point3d", 7, 7, 7)});
  filer.setController(&drawing.controller(33));
  QVDbFace* face = add(kTriangle, 2);
  ASSERT_EQ(implOf(face)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(cornersOf(*face), kTriangle);
  EXPECT_EQ(implOf(face)->flags(), 2);
}

TEST_F(FaceTest, XmlDumpWritesCornersAndFlags) {
  // Flags of 5 hide edge indexes 0 and 2; the dump gives them as a single number after the
  // corners.
  QVDbFace* face = add(kRaised, 5);
  qvtest::RecordingXmlFiler filer;
  face->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbFace code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbFace code=100", "WritePoint3d Point=2,3,5 code=10",
                   "WritePoint3d Point=4,3,5 code=11", "WritePoint3d Point=4,6,7 code=12",
                   "WritePoint3d Point=2,6,7 code=13", "WriteUInt8 FaceFlags=5 code=70"}));
}

// --- drawing

TEST_F(FaceTest, TheMeshShowsTheEdgesTheFlagsLeaveUnlessSplframeIsOn) {
  // The four corners are drawn as a two by two mesh with rows (0, 1) and (3, 2), hence the swapped
  // last points below. Its edges are the two rows, then the two columns, which gives the order 1,
  // 3, 4, 2. Flags 3 hide face edges 1 and 2, the first and last mesh edges, so the list is {0, 1,
  // 1, 0}. With SPLFRAME on, no visibility list is passed at all.
  struct Case {
    const char* what;
    std::uint8_t flags;
    bool splframe;
    std::vector<int> visibility;
  };
  // Mesh edges: face edge 1, 3, 4, 2.
  const Case cases[] = {
      {"all shown", 0, false, {1, 1, 1, 1}},
      {"edges 1 and 2 hidden", 3, false, {0, 1, 1, 0}},
      {"edges 3 and 4 hidden", 0xC, false, {1, 0, 0, 1}},
      {"hidden edges with SPLFRAME on", 0xF, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set in every round, since all cases share one drawing and the last one turns it on.
    setSplframe(c.splframe);
    QVDbFace* face = add(kRaised, c.flags);
    qvtest::Recorder recorder(&drawing.db);
    EXPECT_TRUE(face->worldDraw(&recorder.world()));
    ASSERT_EQ(recorder.primitives().size(), 1u);
    const Primitive& mesh = recorder.primitives()[0];
    EXPECT_EQ(mesh.kind, "mesh");
    EXPECT_EQ(mesh.points, (Corners{kRaised[0], kRaised[1], kRaised[3], kRaised[2]}));
    EXPECT_EQ(mesh.visibility, c.visibility);
    // The markers keep the face's own edge numbers in mesh order, so a selected mesh edge can be
    // traced back to the right face edge. They do not depend on the flags.
    EXPECT_EQ(mesh.markers, (std::vector<long>{1, 3, 4, 2}));
    EXPECT_EQ(recorder.traits().m_lineType, drawing.continuous);
  }
}

TEST_F(FaceTest, WithoutADatabaseTheFlagsHoldAndTheLinetypeStays) {
  QVDbFace face;
  // Index 1 is face edge 2, which is the last mesh edge, so the 0 is expected at the end of the
  // visibility list.
  face.makeEdgeInvisibleAt(1);
  qvtest::Recorder recorder(nullptr);
  EXPECT_TRUE(face.worldDraw(&recorder.world()));
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_EQ(recorder.primitives()[0].points, Corners(4, QVGePoint3d(0, 0, 0)));
  EXPECT_EQ(recorder.primitives()[0].visibility, (std::vector<int>{1, 1, 1, 0}));
  // The continuous linetype is an object of a drawing; with no database there is none to set, and
  // the trait must stay null.
  EXPECT_TRUE(recorder.traits().m_lineType.isNull());
}

TEST_F(FaceTest, TheExtentsPassGetsTheBoxOfTheCorners) {
  QVDbFace* face = add(kRaised, 0xF);
  // With this regen type the face must hand over one extents box and no mesh. All four edges are
  // hidden by 0xF, yet the box still covers every corner, from (2, 3, 5) to (4, 6, 7).
  qvtest::Recorder recorder(&drawing.db, static_cast<QVGiRegenType>(7));
  EXPECT_TRUE(face->worldDraw(&recorder.world()));
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_EQ(recorder.primitives()[0].kind, "extents");
  EXPECT_EQ(recorder.primitives()[0].points, (Corners{QVGePoint3d(2, 3, 5), QVGePoint3d(4, 6, 7)}));
}

}  // namespace
