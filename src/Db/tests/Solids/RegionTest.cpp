// Regions and plane surfaces: their registration, the body kept bit for bit
// through DWG and DXF, the forms that add nothing of their own, drawing that
// passes the body through the identity transform first, and the operations
// not implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbPlaneSurface.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeVector2d.h>

#include <gmk/testing/AcisSamples.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Solids/DbPlaneSurfaceImpl.h"
#include "Solids/DbRegionImpl.h"
#include "support/DrawnShapes.h"
#include "support/DxfText.h"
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
using qvtest::RecordingDxfFiler;

// Builds the copy from the pointer and length(), so the stored length decides where the text ends
// and not the first zero character.
std::string text(const QVDB::String& value) { return std::string(value.c_str(), value.c_str() + value.length()); }

// Matches a whole recorded line, not a part of one, so an expected line must be spelled with its
// attributes and spacing exactly as recorded.
bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Turns body bytes into a string of the same length, zero bytes included. Two bodies then compare
// exactly, and a failed check prints readable SAT text.
std::string textOf(const QVDB::BinaryData& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Reaches the body behind the public entity. The cast gives null for an entity whose
// implementation is not modeler geometry, and the tests use the result unchecked, so pass only
// regions and plane surfaces.
QVDbModelerGeometryImpl* modelerOf(QVDbEntity* entity) {
  return dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(entity));
}

// SAT text with bytes the DWG character rule changes, and SAB bytes.
QVDbModelerGeometryImpl::BinaryAcis satBody() {
  QVDbModelerGeometryImpl::BinaryAcis acis;
  // The blanks before some line ends and the final line end belong to the body. The tests compare
  // with these exact bytes, so a reader or writer that trims lines would fail them.
  for (char c : std::string("400 0 1 0 \n8 Qavelin 12 ACIS 4.00 NT 0 \n1 1e-06 1e-10 \nbody $-1 #\nEnd-of-ACIS-data \n"))
    acis.bytes.push_back(static_cast<unsigned char>(c));
  // Marks the bytes as SAT text. The round trip checks this flag separately, because equal bytes
  // alone would not show a body that came back marked as SAB.
  acis.binary = false;
  return acis;
}

// Gives each test a drawing of its own, to which add() appends entities and from which the DXF
// filers take the controller for their version.
class Regions : public ::testing::Test {
 protected:
  // The captured log is shared by the tests of the program, so lines left by an earlier test are
  // dropped before a new one starts.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // Creates an entity of the given class and appends it to model space. The tests never delete the
  // returned pointer. The status is checked with EXPECT because an ASSERT cannot be used in a
  // function that returns a value.
  template <class Entity>
  Entity* add() {
    auto* entity = new Entity;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, drawing.modelSpace), QVDB::eOk);
    return entity;
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(Regions, RegionAndPlaneSurfaceRegisterAsTheirFilesName) {
  QVRxClass* region = QVDbRegion::desc();
  ASSERT_NE(region, nullptr);
  // The lookup by type number must give the very same class object, not just one of the same name.
  // Together with the getDwgType check below, it ties class and number 37 in both directions.
  EXPECT_EQ(region, dwgClassMapDesc(37));
  EXPECT_EQ(text(region->name()), "AcDbRegion");
  EXPECT_EQ(text(region->dxfName()), "REGION");
  EXPECT_EQ(text(region->xmlName()), "QvDbRegion");
  EXPECT_EQ(region->myParent(), QVDbEntity::desc());
  EXPECT_EQ(getDwgType(region), 37);
  QVRxClass* plane = QVDbPlaneSurface::desc();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(text(plane->name()), "AcDbPlaneSurface");
  EXPECT_EQ(text(plane->dxfName()), "PLANESURFACE");
  EXPECT_EQ(text(plane->appName()), "ObjectDBX Classes");
  EXPECT_EQ(text(plane->xmlName()), "QvDbPlaneSurface");
  EXPECT_EQ(plane->proxyFlags(), 4095u);
  EXPECT_EQ(plane->myParent(), QVDbSurface::desc());
  // Unlike the region with its 37, the plane surface answers 0 here, so its type number cannot be
  // used to find the class.
  EXPECT_EQ(getDwgType(plane), 0);
  for (QVRxClass* cls : {region, plane}) {
    SCOPED_TRACE(text(cls->name()));
    // These objects come straight from the class and are never added to a drawing, so the test
    // owns them and the unique_ptr frees them.
    std::unique_ptr<QVRxObject> made(cls->create());
    auto* entity = dynamic_cast<QVDbEntity*>(made.get());
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->isA(), cls);
    // queryX with the object's own class must give back the same pointer, not a helper object or a
    // copy.
    EXPECT_EQ(entity->queryX(cls), entity);
    EXPECT_TRUE(modelerOf(entity)->empty());
  }
}

TEST_F(Regions, TheBodyComesBackBitForBitFromDwg) {
  // Four versions times two kinds make eight round trips. The numbers 23, 25, 27 and 29 stand for
  // AC1015, AC1018, AC1021 and AC1024 in the version table of the DXF drawings test.
  for (int version : {23, 25, 27, 29}) {
    for (bool planeSurface : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (planeSurface ? " plane surface" : " region"));
      // The two branches create unrelated pointer types, so one of them is cast to the common base
      // to give the conditional a single type.
      QVDbEntity* source = planeSurface ? static_cast<QVDbEntity*>(add<QVDbPlaneSurface>()) : add<QVDbRegion>();
      modelerOf(source)->setAcis(satBody());
      if (planeSurface)
        QVDbSurfaceImpl::getImpl(static_cast<QVDbSurface*>(source))->setUIsolineDensity(11);
      QVDbEntity* back = planeSurface ? static_cast<QVDbEntity*>(add<QVDbPlaneSurface>()) : add<QVDbRegion>();
      // Starts false, so the check below passes only if the copy through the record sets it.
      bool whole = false;
      ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *back, version, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      // Compares with a freshly made body and not with the source. A writer that changed the
      // source's bytes in place would otherwise go unnoticed.
      EXPECT_EQ(textOf(modelerOf(back)->getAcis()), textOf(satBody().bytes));
      EXPECT_FALSE(modelerOf(back)->isBinary());
      if (planeSurface) {
        // The density belongs to the surface, not to the body. Reading 11 back shows that the
        // surface's own data makes the trip along with the body.
        EXPECT_EQ(static_cast<QVDbSurface*>(back)->uIsolineDensity(), 11);
      }
    }
  }
}

// Checks both sides of each form: which markers are written, and that groups without a marker of
// the entity's own can still be read. The region is followed by the body it carries, the plane
// surface by its V density.
TEST_F(Regions, DxfAndXmlFormsAddNoSubclassOfTheirOwn) {
  auto* region = add<QVDbRegion>();
  modelerOf(region)->setAcis(satBody());
  qvtest::DxfMemory out(27, std::string(), &drawing.controller(27));
  ASSERT_EQ(QVDbRegionImpl::getImpl(region)->dxfOutFields(&out.filer()), QVDB::eOk);
  std::vector<qvtest::DxfGroup> groups = qvtest::dxfGroups(out.text());
  EXPECT_NE(std::find(groups.begin(), groups.end(), qvtest::DxfGroup{100, "AcDbModelerGeometry"}), groups.end());
  EXPECT_EQ(std::find(groups.begin(), groups.end(), qvtest::DxfGroup{100, "AcDbRegion"}), groups.end());
  // The groups taken from the output hold just the entity's fields. The added group 0 gives the
  // reader something to stop at, as the next object or section end would in a file.
  groups.push_back({0, "ENDSEC"});
  auto* back = add<QVDbRegion>();
  qvtest::DxfMemory in(27, qvtest::dxfLines(groups), &drawing.controller(27));
  ASSERT_EQ(QVDbRegionImpl::getImpl(back)->dxfInFields(&in.filer()), QVDB::eOk);
  EXPECT_EQ(textOf(modelerOf(back)->getAcis()), textOf(satBody().bytes));
  qvtest::RecordingXmlFiler xml;
  QVDbRegionImpl::getImpl(region)->WriteXmlDump(xml);
  // The XML dump differs from DXF here: it does name the region as a subclass, and the modeler
  // geometry appears as a child element.
  EXPECT_TRUE(has(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbRegion code=100"));
  EXPECT_TRUE(has(xml.lines(), "child QvDbModelerGeometry"));

  auto* plane = add<QVDbPlaneSurface>();
  QVDbPlaneSurfaceImpl::getImpl(plane)->setVIsolineDensity(2);
  qvtest::DxfMemory planeOut(27, std::string(), &drawing.controller(27));
  ASSERT_EQ(plane->dxfOutFields(&planeOut.filer()), QVDB::eOk);
  std::vector<qvtest::DxfGroup> planeGroups = qvtest::dxfGroups(planeOut.text());
  // Guards the index size() - 3 below, which would wrap round to a huge number if fewer than three
  // groups were written.
  ASSERT_GE(planeGroups.size(), 3u);
  EXPECT_EQ(std::find(planeGroups.begin(), planeGroups.end(), qvtest::DxfGroup{100, "AcDbPlaneSurface"}),
            planeGroups.end());
  // The surface's part closes the output: its marker third from the end, one more group, then
  // group 72 with the V density. A marker written for the plane surface itself would shift these
  // places.
  EXPECT_EQ(planeGroups[planeGroups.size() - 3], (qvtest::DxfGroup{100, "AcDbSurface"}));
  EXPECT_EQ(planeGroups.back().code, 72);
  // Compares the number rather than the text, since stoi skips leading blanks and padding of the
  // value then does not matter.
  EXPECT_EQ(std::stoi(planeGroups.back().value), 2);
  planeGroups.push_back({0, "ENDSEC"});
  auto* planeBack = add<QVDbPlaneSurface>();
  qvtest::DxfMemory planeIn(27, qvtest::dxfLines(planeGroups), &drawing.controller(27));
  ASSERT_EQ(planeBack->dxfInFields(&planeIn.filer()), QVDB::eOk);
  EXPECT_EQ(planeBack->vIsolineDensity(), 2);
}

// A square face whose placement says it turns, which it does not.
QVDbModelerGeometryImpl::BinaryAcis squareBody() {
  // The flag says rotate on purpose. A kernel that reads and rewrites the placement corrects it,
  // which makes a pass through the kernel visible in the text.
  const std::string text = gmk::testing::PlacedSquareSat("rotate no_reflect no_shear");
  QVDbModelerGeometryImpl::BinaryAcis acis;
  for (char c : text)
    acis.bytes.push_back(static_cast<unsigned char>(c));
  acis.binary = false;
  return acis;
}

// Drawing first applies the identity to the body through the kernel, as any
// transform does: what the kernel writes back is stored (a placement's flags
// as its matrix has them), an unchanged body stays byte for byte, an empty
// one empty.
TEST_F(Regions, DrawingPassesTheBodyThroughTheIdentityTransform) {
  auto* region = add<QVDbRegion>();
  qvtest::ShapeVectorizer vectorizer(&drawing.db);
  // Drawing a region without a body must do no harm and must not give it one.
  vectorizer.draw(region);
  EXPECT_TRUE(modelerOf(region)->empty());
  modelerOf(region)->setAcis(satBody());
  vectorizer.draw(region);
  // This body has no placement whose flags could be corrected, so even after drawing it must equal
  // the original byte for byte and still be marked as text.
  EXPECT_EQ(textOf(modelerOf(region)->getAcis()), textOf(satBody().bytes));
  EXPECT_FALSE(modelerOf(region)->isBinary());
  QVDbRWBinaryRamBuf buffer;
  EXPECT_EQ(region->acisOut(&buffer, QVAcisTypeVer()), QVDB::eOk);
  // The public output is checked by size alone, since the bytes themselves were compared just
  // above.
  EXPECT_EQ(buffer.getBuffer().size(), satBody().bytes.size());

  auto* square = add<QVDbRegion>();
  modelerOf(square)->setAcis(squareBody());
  // The second region is the reference. It holds the same body but is transformed explicitly, so
  // its text shows what drawing the first one should leave behind.
  auto* moved = add<QVDbRegion>();
  modelerOf(moved)->setAcis(squareBody());
  ASSERT_EQ(moved->transformBy(QVGeMatrix3d::kIdentity), QVDB::eOk);
  const std::string normalized = textOf(modelerOf(moved)->getAcis());
  // Without this guard the comparison after drawing would prove nothing: if the transform changed
  // no byte, an undrawn body would equal the reference too.
  ASSERT_NE(normalized, textOf(squareBody().bytes));
  EXPECT_NE(normalized.find("1 no_rotate no_reflect no_shear #"), std::string::npos) << normalized;
  EXPECT_TRUE(vectorizer.draw(square));
  EXPECT_EQ(textOf(modelerOf(square)->getAcis()), normalized);
  EXPECT_FALSE(vectorizer.shapes().empty());
}

// Taking a body works, while the listed queries and operations throw. The body is compared again
// after the throws, so a call that changed it before throwing would be noticed.
TEST_F(Regions, TheRegionTakesABodyButComputesNothing) {
  auto* region = add<QVDbRegion>();
  QVDbModelerGeometryImpl source;
  source.setAcis(satBody());
  EXPECT_EQ(region->setASMBody(&source), QVDB::eOk);
  EXPECT_EQ(textOf(modelerOf(region)->getAcis()), textOf(satBody().bytes));
  // The variables from here on serve just to fill parameter lists. One variable may stand for
  // several outputs, because the calls are expected to throw and no result is read.
  double value = 0.0;
  QVGePoint3d origin;
  QVGeVector3d axis;
  QVGePoint2d point;
  QVGeVector2d axes[2];
  double several[3] = {};
  QVGePlane plane;
  QVArray<QVRxObject*> objects;
  QVArray<QVDbEntity*> curves;
  QVArray<QVDbRegion*> regions;
  // Each call is wrapped in a lambda so that it runs inside the loop, where the exception is
  // caught and its text compared. The lambdas capture by reference, so the variables above must
  // live until the loop ends.
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"usesGraphicsCache", [&] { region->usesGraphicsCache(); }},
      {"isNull", [&] { region->isNull(); }},
      {"numChanges", [&] { region->numChanges(); }},
      {"unlockASMBody", [&] { region->unlockASMBody(); }},
      {"commitWritableASMBody", [&] { region->commitWritableASMBody(); }},
      {"ASMBodyCopy", [&] { region->ASMBodyCopy(); }},
      {"getLockedWritableASMBody", [&] { region->getLockedWritableASMBody(); }},
      {"getLockedASMBody", [&] { region->getLockedASMBody(); }},
      {"getPerimeter", [&] { region->getPerimeter(value); }},
      {"getArea", [&] { region->getArea(value); }},
      {"getAreaProp",
       [&] {
         region->getAreaProp(origin, axis, axis, value, value, point, several, value, several, axes, several, point,
                             point);
       }},
      {"getPlane", [&] { region->getPlane(plane); }},
      {"getNormal", [&] { region->getNormal(axis); }},
      {"booleanOper", [&] { region->booleanOper(QVDbRegion::kBoolUnite, nullptr); }},
      {"createFromCurves", [&] { QVDbRegion::createFromCurves(objects, objects); }},
      {"createFromCurves", [&] { QVDbRegion::createFromCurves(curves, regions); }},
  };
  // createFromCurves is listed twice because the array types choose between two overloads. Both
  // report the same operation name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation));
  }
  EXPECT_EQ(textOf(modelerOf(region)->getAcis()), textOf(satBody().bytes));
  auto* surface = add<QVDbPlaneSurface>();
  // createFromRegion is tried with null and with a region that holds a body, and both must end in
  // the same exception, so the argument makes no difference.
  for (const auto& c : std::vector<std::pair<std::string, std::function<void()>>>{
           {"createFromRegion", [&] { surface->createFromRegion(nullptr); }},
           {"createFromRegion", [&] { surface->createFromRegion(region); }},
           {"isDependent", [&] { surface->isDependent(); }}}) {
    SCOPED_TRACE(c.first);
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(c.second), "The method " + c.first + " is not implemented.");
    // These methods put a full sentence in the exception and must leave no line in the dev log.
    // The log is cleared before each call, so a line found here could only come from that call.
    EXPECT_FALSE(qvtest::logged("dev", c.first.c_str()));
  }
}

}  // namespace

