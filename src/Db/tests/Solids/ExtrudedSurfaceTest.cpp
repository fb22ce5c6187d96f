// Extruded surfaces: registration, the DWG record of every version, the DXF
// groups with their order and the groups refused, the XML form, the profile
// the surface owns, and the operations not implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbSweepOptions.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Solids/DbExtrudedSurfaceImpl.h"
#include "Solids/DbSweepOptionsImpl.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;

// Copies by length, one element at a time, so it suits the plain ASCII names compared here; a
// character that does not fit in a char would not survive.
std::string text(const QVDB::String& value) { return std::string(value.c_str(), value.c_str() + value.length()); }

// Gives the tail of the list starting at the first exact match. When the line is absent the result
// is empty, which is why callers assert a size before they index into it.
Lines from(const Lines& lines, const std::string& first) {
  const auto at = std::find(lines.begin(), lines.end(), first);
  return Lines(at, lines.end());
}

// The tests set and read fields through the implementation because the public class's own
// extrusion methods throw, as the last test shows.
QVDbExtrudedSurfaceImpl* implOf(QVDbExtrudedSurface* surface) { return QVDbExtrudedSurfaceImpl::getImpl(surface); }

// A profile that counts its deletions.
int g_profilesDeleted = 0;
// The count lives outside the object because it is read after the object is gone. Deriving from a
// line lets the surface hold it as an ordinary profile.
class CountedProfile : public QVDbLine {
 public:
  ~CountedProfile() override { ++g_profilesDeleted; }
};

class ExtrudedSurfaces : public ::testing::Test {
 protected:
  // The captured log and the deletion count are global and outlast a fixture, so each test has to
  // start them afresh.
  void SetUp() override {
    qvtest::clearLoggedLines();
    g_profilesDeleted = 0;
  }

  // The surface goes into the drawing's database, and callers use the pointer without deleting it.
  // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
  // value.
  QVDbExtrudedSurface* add() {
    auto* surface = new QVDbExtrudedSurface;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, surface, drawing.modelSpace), QVDB::eOk);
    return surface;
  }

  // A surface with every extrusion field given a value.
  QVDbExtrudedSurface* filled() {
    QVDbExtrudedSurface* surface = add();
    QVDbExtrudedSurfaceImpl* impl = implOf(surface);
    impl->setSweepVec(QVGeVector3d(0, 0, 200));
    // Sixteen different values make a swapped row and column visible: i = 6 puts 3.0 at row 1,
    // column 2, while its mirror, i = 9, puts 4.5 at row 2, column 1.
    for (unsigned i = 0; i < 16; ++i)
      impl->getTransform()(i / 4, i % 4) = 0.5 * i;
    QVDbSweepOptions options;
    // The fractions used here, such as 0.25 and 1791.25, are exact in binary, so the tests can
    // compare them without a tolerance.
    options.getImpl()->draftAngle = 0.25;
    options.getImpl()->miterOption = static_cast<QVDbSweepOptions::MiterOption>(2);
    options.getImpl()->sweepEntityTransform = QVGeMatrix3d::translation(QVGeVector3d(1791.25, 1740.5, 0));
    impl->setSweepOptions(options);
    // The surface takes over this arc and deletes it, so nothing here frees it.
    auto* arc = new QVDbArc;
    arc->setCenter(QVGePoint3d(3, 4, 0));
    arc->setRadius(2.0);
    arc->setStartAngle(0.5);
    arc->setEndAngle(1.5);
    impl->setSweepEntity(arc);
    impl->setUIsolineDensity(12);
    return surface;
  }

  // Compares the values exactly and samples the arc by its center and end angle. A fatal assertion
  // in here leaves only this helper; the calling test goes on.
  void expectSameExtrusion(QVDbExtrudedSurfaceImpl* a, QVDbExtrudedSurfaceImpl* b) {
    EXPECT_EQ(a->getSweepVec(), b->getSweepVec());
    for (unsigned i = 0; i < 16; ++i)
      EXPECT_EQ(a->getTransform()(i / 4, i % 4), b->getTransform()(i / 4, i % 4)) << i;
    QVDbSweepOptions first;
    QVDbSweepOptions second;
    a->getSweepOptions(first);
    b->getSweepOptions(second);
    EXPECT_EQ(first.draftAngle(), second.draftAngle());
    EXPECT_EQ(first.miterOption(), second.miterOption());
    QVGeMatrix3d m1;
    QVGeMatrix3d m2;
    first.getSweepEntityTransform(m1);
    second.getSweepEntityTransform(m2);
    EXPECT_EQ(m1, m2);
    // The cast gives null for a missing profile as well as for one of another type, so two
    // surfaces that both lost their arc fail instead of passing as equal.
    const auto* arcA = dynamic_cast<const QVDbArc*>(a->getSweepEntity());
    const auto* arcB = dynamic_cast<const QVDbArc*>(b->getSweepEntity());
    ASSERT_NE(arcA, nullptr);
    ASSERT_NE(arcB, nullptr);
    EXPECT_EQ(arcA->center(), arcB->center());
    EXPECT_EQ(arcA->endAngle(), arcB->endAngle());
    EXPECT_EQ(a->uIsolineDensity(), b->uIsolineDensity());
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(ExtrudedSurfaces, TheClassIsASurfaceKnownByName) {
  QVRxClass* cls = QVDbExtrudedSurface::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(text(cls->name()), "AcDbExtrudedSurface");
  EXPECT_EQ(text(cls->dxfName()), "EXTRUDEDSURFACE");
  EXPECT_EQ(text(cls->appName()), "ObjectDBX Classes");
  EXPECT_EQ(text(cls->xmlName()), "QvDbExtrudedSurface");
  EXPECT_EQ(cls->proxyFlags(), 4093u);
  EXPECT_EQ(cls->getClassVersion(nullptr), 26);
  EXPECT_EQ(cls->myParent(), QVDbSurface::desc());
  EXPECT_EQ(getDwgType(cls), 0);
  // This object is never added to a database, so the test has to delete it itself, unlike the
  // surfaces from add().
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* surface = dynamic_cast<QVDbExtrudedSurface*>(made.get());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->isA(), cls);
  EXPECT_EQ(surface->queryX(cls), surface);
  EXPECT_EQ(surface->queryX(QVDbSurface::desc()), surface);
  QVDbExtrudedSurfaceImpl* impl = implOf(surface);
  EXPECT_EQ(impl->getSweepEntity(), nullptr);
  EXPECT_EQ(impl->getSweepVec(), QVGeVector3d(0, 0, 0));
  EXPECT_EQ(impl->getTransform(), QVGeMatrix3d::kIdentity);
}

TEST_F(ExtrudedSurfaces, TheDwgRecordKeepsEveryFieldInEveryVersion) {
  for (int version : {23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbExtrudedSurface* surface = filled();
    const qvtest::Record record = qvtest::entityRecord(drawing, *surface, version);
    // The target starts with no profile and a zero vector, so a match with the filled surface has
    // to come from the record.
    QVDbExtrudedSurface* back = add();
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    expectSameExtrusion(implOf(back), implOf(surface));
  }
}

TEST_F(ExtrudedSurfaces, TheRecordsOrderIsTheSurfaceTheOptionsTheVectorTheTransformTheProfile) {
  QVDbExtrudedSurface* surface = filled();
  const qvtest::Record record = qvtest::entityRecord(drawing, *surface, 27);
  // The fields carry no tags, so they must be read in exactly the order written; one read too many
  // or of the wrong type shifts everything after it.
  auto s = qvtest::kindFields(drawing, record);
  // The empty body, no wireframe, no materials, the densities.
  EXPECT_TRUE(s->ReadBool());
  EXPECT_FALSE(s->ReadBool());
  EXPECT_EQ(s->ReadInt32(), 0);
  // 12 is the U density set by filled(); the 6 that follows is the other density, which filled()
  // leaves alone.
  EXPECT_EQ(s->ReadInt16(), 12);
  EXPECT_EQ(s->ReadInt16(), 6);
  QVDbSweepOptions options;
  // The options read their own fields and leave the stream at the sweep vector, so a wrong length
  // in them would show up in the next checks.
  ASSERT_EQ(options.getImpl()->dwgInFields(s.get()), QVDB::eOk);
  EXPECT_EQ(options.draftAngle(), 0.25);
  EXPECT_EQ(s->ReadVector3d(), QVGeVector3d(0, 0, 200));
  for (unsigned i = 0; i < 16; ++i)
    EXPECT_EQ(s->ReadDouble(), 0.5 * i) << i;
  // The profile starts with its type number, 17 for an arc, the same number the XML form gives as
  // DwgType.
  EXPECT_EQ(s->ReadInt32(), 17);
}

TEST_F(ExtrudedSurfaces, ADefaultSurfaceWritesAnEmptyProfileAndTheIdentity) {
  QVDbExtrudedSurface* surface = add();
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(surface)->dxfOutFields(&filer), QVDB::eOk);
  const Lines lines = from(filer.lines(), "100 String AcDbExtrudedSurface");
  ASSERT_GE(lines.size(), 19u);
  // A type number of 0 stands for no profile, and no profile data follows: the next group is
  // already the vector.
  EXPECT_EQ(lines[1], "90 Int32 0");
  EXPECT_EQ(lines[2], "10 Vector3d 0,0,0");
  for (unsigned i = 0; i < 16; ++i)
    EXPECT_EQ(lines[3 + i], std::string("40 Double ") + (i % 5 == 0 ? "1" : "0")) << i;
  EXPECT_EQ(lines[19], "42 Double 0");
}

TEST_F(ExtrudedSurfaces, TheDxfGroupsComeBack) {
  QVDbExtrudedSurface* surface = filled();
  RecordingDxfFiler out;
  out.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(surface)->dxfOutFields(&out), QVDB::eOk);
  // The recorded groups are played back as input, and none may remain unread at the end.
  RecordingDxfFiler in(out.items());
  in.setController(&drawing.controller(33));
  QVDbExtrudedSurface* back = add();
  ASSERT_EQ(implOf(back)->dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);
  expectSameExtrusion(implOf(back), implOf(surface));
}

TEST_F(ExtrudedSurfaces, AGroupTheExtrusionDoesNotKnowEndsTheRead) {
  // Group 10 is known after the marker and group 11 is not, so the read fails on the third item
  // with the vector already stored.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbExtrudedSurface")),
                           qvtest::dxfTriple(10, "Vector3d", 1, 2, 3),
                           qvtest::dxfTriple(11, "Vector3d", 4, 5, 6)});
  filer.setController(&drawing.controller(33));
  QVDbExtrudedSurface* surface = add();
  EXPECT_EQ(implOf(surface)->dxfInFields(&filer), QVDB::eBadDxfSequence);
  // What came before stays.
  EXPECT_EQ(implOf(surface)->getSweepVec(), QVGeVector3d(1, 2, 3));
  // Without the marker the record is taken as it is.
  RecordingDxfFiler unmarked({qvtest::dxfTriple(10, "Vector3d", 1, 2, 3)});
  unmarked.setController(&drawing.controller(33));
  // The same group 10 that set the vector above is not taken as the sweep vector here: the read
  // succeeds and the default stays.
  QVDbExtrudedSurface* plain = add();
  EXPECT_EQ(implOf(plain)->dxfInFields(&unmarked), QVDB::eOk);
  EXPECT_EQ(implOf(plain)->getSweepVec(), QVGeVector3d(0, 0, 0));
}

TEST_F(ExtrudedSurfaces, TheSurfaceOwnsItsProfile) {
  {
    // The surface is a local, so the end of the block destroys it and its profile with it.
    QVDbExtrudedSurface surface;
    implOf(&surface)->setSweepEntity(new CountedProfile);
  }
  EXPECT_EQ(g_profilesDeleted, 1);
  // A second read replaces the profile and deletes the one it had.
  QVDbExtrudedSurface* source = filled();
  const qvtest::Record record = qvtest::entityRecord(drawing, *source, 27);
  QVDbExtrudedSurface* target = add();
  // The counted line is replaced by the arc from the record, which brings the count from 1 to 2.
  implOf(target)->setSweepEntity(new CountedProfile);
  ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *target), QVDB::eOk);
  EXPECT_EQ(g_profilesDeleted, 2);
  EXPECT_NE(dynamic_cast<QVDbArc*>(implOf(target)->getSweepEntity()), nullptr);
  // A record without a profile leaves none.
  QVDbExtrudedSurface* empty = add();
  // The target still holds the arc from the previous read, so a null profile afterwards shows that
  // the read clears it.
  const qvtest::Record none = qvtest::entityRecord(drawing, *empty, 27);
  ASSERT_EQ(qvtest::readEntityRecord(drawing, none, *target), QVDB::eOk);
  EXPECT_EQ(implOf(target)->getSweepEntity(), nullptr);
}

TEST_F(ExtrudedSurfaces, AFailingPartIsTheRecordsStatus) {
  QVDbExtrudedSurface* surface = add();
  // A solid without modeler geometry has no ACIS data to give.
  implOf(surface)->setSweepEntity(new QVDb3dSolid(new QVDbEntityImpl));
  // The record helper turns the failure into an exception, while the DXF call below returns the
  // status itself.
  EXPECT_THROW(qvtest::entityRecord(drawing, *surface, 27), std::runtime_error);
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  EXPECT_EQ(implOf(surface)->dxfOutFields(&filer), QVDB::eNullEntityPointer);
  // Nothing after the profile.
  EXPECT_EQ(filer.lines().back(), "90 Int32 38");
}

TEST_F(ExtrudedSurfaces, TheXmlFormFollowsTheSurfaces) {
  QVDbExtrudedSurface* surface = filled();
  qvtest::RecordingXmlFiler filer;
  implOf(surface)->WriteXmlDump(filer);
  const Lines lines = from(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbExtrudedSurface code=100");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "child QvDbSweepOptions");
  // These lines may stand anywhere after the marker; only the options are held to a fixed place,
  // directly behind it.
  for (const char* line : {"WriteVector3d SweepVec=0,0,200 code=-1", "child Transform", "child SubEntity",
                           "SubEntity WriteInt32 DwgType=17 code=-1"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  // rfind with position 0 matches only at the start of a line, so this counts the lines with that
  // prefix and expects none.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("SubEntity WriteString type=", 0) == 0; }),
            0);
  // The tail in lines has lost what came before the marker, so the order is checked on the full
  // list. Both searches use one container, as comparing iterators requires, and a missing base
  // marker gives end() and fails.
  const Lines all = filer.lines();
  EXPECT_LT(std::find(all.begin(), all.end(), "WriteSubclassMarker SubclassMarker=QvDbSurface code=100"),
            std::find(all.begin(), all.end(), lines[0]));
}

TEST_F(ExtrudedSurfaces, TheExtrusionsOwnProtocolIsNotImplemented) {
  QVDbExtrudedSurface* surface = filled();
  QVDbExtrudedSurfaceImpl* impl = implOf(surface);
  QVDbSweepOptions options;
  // Some names appear twice, once through the public class and once through the implementation;
  // both must report the same operation name.
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"isDependent", [&] { surface->isDependent(); }},
      {"createExtrudedSurface", [&] { surface->createExtrudedSurface(nullptr, QVGeVector3d(), options); }},
      {"sweepProfile", [&] { surface->sweepProfile(); }},
      {"getSweepEntity", [&] { surface->getSweepEntity(); }},
      {"getSweepVec", [&] { surface->getSweepVec(); }},
      {"getHeight", [&] { surface->getHeight(); }},
      {"getSweepOptions", [&] { surface->getSweepOptions(options); }},
      {"setSweepVec", [&] { surface->setSweepVec(QVGeVector3d()); }},
      {"setHeight", [&] { surface->setHeight(1.0); }},
      {"setSweepOptions", [&] { surface->setSweepOptions(options); }},
      {"setExtrude", [&] { surface->setExtrude(QVGeVector3d(), options); }},
      {"sweepProfile", [&] { impl->sweepProfile(); }},
      {"getHeight", [&] { impl->getHeight(); }},
      {"setHeight", [&] { impl->setHeight(1.0); }},
      {"setExtrude", [&] { impl->setExtrude(QVGeVector3d(), options); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Without clearing, the second sweepProfile or getHeight case could pass on the log line left
    // by the first.
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation));
    EXPECT_TRUE(qvtest::logged("dev", std::string("not implemented ") + c.operation));
  }
  // The implementation answers what it holds.
  EXPECT_EQ(impl->getSweepVec(), QVGeVector3d(0, 0, 200));
  impl->getSweepOptions(options);
  EXPECT_EQ(options.draftAngle(), 0.25);
}

}  // namespace
