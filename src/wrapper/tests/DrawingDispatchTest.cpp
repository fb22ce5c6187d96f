// Every object of the shared drawings, opened through the facade, gets the
// wrapper of the most derived wrapped class it is of; nothing throws.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Base/RxClass.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/DbSubDMesh.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/DbPolyFaceMesh.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/AECIDbEmbeddedImageData.h>
#include <QV/Db/AECIDbEmbeddedRasterImage.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbXline.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Wrapper/WrapHelper.h>
#include <QV/Wrapper/AECIDbEmbeddedImageData.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImage.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb2dVertex.h>
#include <QV/Wrapper/OdDb3dPolyline.h>
#include <QV/Wrapper/OdDb3dPolylineVertex.h>
#include <QV/Wrapper/OdDb3dSolid.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbCurve.h>
#include <QV/Wrapper/OdDbDictionary.h>
#include <QV/Wrapper/OdDbDimStyleTable.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbDimension.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbGroup.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbLayerTable.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbLayout.h>
#include <QV/Wrapper/OdDbLeader.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbLinetypeTable.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <QV/Wrapper/OdDbMInsertBlock.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbMlineStyle.h>
#include <QV/Wrapper/OdDbOle2Frame.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <QV/Wrapper/OdDbPolyFaceMesh.h>
#include <QV/Wrapper/OdDbPolygonMesh.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbProxyEntity.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRasterImageDef.h>
#include <QV/Wrapper/OdDbRasterVariables.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <QV/Wrapper/OdDbRegion.h>
#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbMLeader.h>
#include <QV/Wrapper/OdDbOrdinateDimension.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <QV/Wrapper/OdDbShape.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbSpline.h>
#include <QV/Wrapper/OdDbSubDMesh.h>
#include <QV/Wrapper/OdDbSurface.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdDbTrace.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/OdDbViewportTable.h>
#include <QV/Wrapper/OdDbViewportTableRecord.h>
#include <QV/Wrapper/OdDbXline.h>

#include "QvTestData.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace {

// Ties an engine class to its wrapper class at compile time. No Row is ever created; the templates
// below only read the types E and W from it.
template <class Engine, class Wrapper>
struct Row {
  using E = Engine;
  using W = Wrapper;
};

// The wrapper classes a dispatch can give, each with its engine class.
using Rows = std::tuple<Row<QVDbTextStyleTableRecord, OdDbTextStyleTableRecord>,
                          Row<QVDbLinetypeTableRecord, OdDbLinetypeTableRecord>,
                          Row<QVDbLayerTableRecord, OdDbLayerTableRecord>,
                          Row<QVDbDimStyleTableRecord, OdDbDimStyleTableRecord>,
                          Row<QVDbBlockTableRecord, OdDbBlockTableRecord>,
                          Row<QVDbViewportTableRecord, OdDbViewportTableRecord>,
                          Row<QVDbViewportTable, OdDbViewportTable>,
                          Row<QVDbTextStyleTable, OdDbTextStyleTable>,
                          Row<QVDbLinetypeTable, OdDbLinetypeTable>,
                          Row<QVDbLayerTable, OdDbLayerTable>,
                          Row<QVDbDimStyleTable, OdDbDimStyleTable>,
                          Row<QVDbBlockTable, OdDbBlockTable>,
                          Row<QVDbRasterVariables, OdDbRasterVariables>,
                          Row<QVAECIDbEmbeddedRasterImageDef, AECIDbEmbeddedRasterImageDef>,
                          Row<QVDbRasterImageDef, OdDbRasterImageDef>,
                          Row<QVDbLayout, OdDbLayout>,
                          Row<QVDbMlineStyle, OdDbMlineStyle>,
                          Row<QVDbGroup, OdDbGroup>,
                          Row<QVDbViewport, OdDbViewport>,
                          Row<QVDb3dPolylineVertex, OdDb3dPolylineVertex>,
                          Row<QVDb2dVertex, OdDb2dVertex>,
                          Row<QVDbTrace, OdDbTrace>,
                          Row<QVDbAttributeDefinition, OdDbAttributeDefinition>,
                          Row<QVDbAttribute, OdDbAttribute>,
                          Row<QVDbText, OdDbText>,
                          Row<QVDbSurface, OdDbSurface>,
                          Row<QVDbSubDMesh, OdDbSubDMesh>,
                          Row<QVDbSolid, OdDbSolid>,
                          Row<QVDbShape, OdDbShape>,
                          Row<QVDbRegion, OdDbRegion>,
                          Row<QVDbProxyEntity, OdDbProxyEntity>,
                          Row<QVDbPolygonMesh, OdDbPolygonMesh>,
                          Row<QVDbPolyFaceMesh, OdDbPolyFaceMesh>,
                          Row<QVDbPoint, OdDbPoint>,
                          Row<QVDbMline, OdDbMline>,
                          Row<QVDbMText, OdDbMText>,
                          Row<QVDbMLeader, OdDbMLeader>,
                          Row<QVAECIDbEmbeddedImageData, AECIDbEmbeddedImageData>,
                          Row<QVAECIDbEmbeddedRasterImage, AECIDbEmbeddedRasterImage>,
                          Row<QVDbRasterImage, OdDbRasterImage>,
                          Row<QVDbHatch, OdDbHatch>,
                          Row<QVDbOle2Frame, OdDbOle2Frame>,
                          Row<QVDbFcf, OdDbFcf>,
                          Row<QVDbFace, OdDbFace>,
                          Row<QVDbRotatedDimension, OdDbRotatedDimension>,
                          Row<QVDbRadialDimension, OdDbRadialDimension>,
                          Row<QVDbOrdinateDimension, OdDbOrdinateDimension>,
                          Row<QVDbDiametricDimension, OdDbDiametricDimension>,
                          Row<QVDbAlignedDimension, OdDbAlignedDimension>,
                          Row<QVDb3PointAngularDimension, OdDb3PointAngularDimension>,
                          Row<QVDb2LineAngularDimension, OdDb2LineAngularDimension>,
                          Row<QVDbDimension, OdDbDimension>,
                          Row<QVDbXline, OdDbXline>,
                          Row<QVDbSpline, OdDbSpline>,
                          Row<QVDbPolyline, OdDbPolyline>,
                          Row<QVDbLine, OdDbLine>,
                          Row<QVDbLeader, OdDbLeader>,
                          Row<QVDbEllipse, OdDbEllipse>,
                          Row<QVDbCircle, OdDbCircle>,
                          Row<QVDbArc, OdDbArc>,
                          Row<QVDb3dPolyline, OdDb3dPolyline>,
                          Row<QVDb2dPolyline, OdDb2dPolyline>,
                          Row<QVDbCurve, OdDbCurve>,
                          Row<QVDbTable, OdDbTable>,
                          Row<QVDbMInsertBlock, OdDbMInsertBlock>,
                          Row<QVDbBlockReference, OdDbBlockReference>,
                          Row<QVDb3dSolid, OdDb3dSolid>,
                          Row<QVDbEntity, OdDbEntity>,
                          Row<QVDbDictionary, OdDbDictionary>,
                          Row<QVDbObject, OdDbObject>>;

// `o` is of a wrapped engine class derived from Chosen's.
template <class Chosen, class R>
bool belowIt(QVRxObject* o) {
  using C = typename Chosen::E;
  using E = typename R::E;
  // The is_same test is needed because is_base_of is true for a class and itself, and without it
  // each row would rule itself out. Take a QVDbLine object with the entity row as Chosen: for the
  // line row the classes differ, QVDbEntity is a base of QVDbLine and the cast succeeds, so the
  // result is true and OdDbEntity is not the nearest. With the two rows swapped the base test
  // fails and the result is false.
  return !std::is_same_v<C, E> && std::is_base_of_v<C, E> && dynamic_cast<E*>(o) != nullptr;
}

// Tells whether Chosen is the right row for the object. The tuple pointer serves only to let the
// compiler deduce the list of rows; it is null and is never dereferenced.
template <class Chosen, class... Rs>
bool nearestOf(QVRxObject* o, std::tuple<Rs...>*) {
  // Two conditions: the object is of Chosen's engine class, and no row has a class further down
  // that the object is also of. For a ray, the curve row passes both, as there is no row for
  // QVDbRay; the entity row fails the second, since the curve row lies below it. The order of the
  // rows does not matter, because all of them are asked.
  return dynamic_cast<typename Chosen::E*>(o) != nullptr && !(belowIt<Chosen, Rs>(o) || ...);
}

// The wrapper is that of the most derived wrapped engine class the object
// is of, by the engine's own class tree.
template <class... Rs>
bool nearestIn(const std::type_index& wrapper, QVRxObject* o, std::tuple<Rs...>* all) {
  // Stays false when no row has this wrapper type. The fold below goes through the rows until one
  // has the wrapper's exact type, stores that row's nearestOf result here, and stops because the
  // comma expression yields true. The true only ends the search; the verdict is in this variable,
  // which is why the value of the fold is thrown away.
  bool nearest = false;
  (void)((wrapper == std::type_index(typeid(typename Rs::W)) ? (nearest = nearestOf<Rs>(o, all), true) : false) || ...);
  // False can mean two things: the wrapper type is not in Rows at all, or it is there but a
  // different row fits the object better. The caller reports both in the same way.
  return nearest;
}

// Supplies the full list of rows through a typed null pointer, so that callers need not name it. A
// new wrapper class must be added to Rows, or its objects will be reported as wrong here.
bool isNearest(const std::type_index& wrapper, QVRxObject* object) {
  return nearestIn(wrapper, object, static_cast<Rows*>(nullptr));
}

// PoolTest provides the fixture and WithParamInterface adds only GetParam, which is how GoogleTest
// lets an existing fixture take parameters.
class DrawingDispatch : public qvtest::PoolTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Opens each object on two paths, directly through the engine id and through the wrapper's id, and
// checks that both lead to the same engine object and that the wrapper type is the nearest one.
// The expected type is worked out from the C++ class tree and not from a fixed answer per object,
// so any drawing can be used. Mismatches are gathered and reported after the walk.
TEST_P(DrawingDispatch, EveryObjectOpensAsItsNearestWrappedClass) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  // Declared ahead of the loop, so it outlives the wrapper pointers, which are local to each turn.
  QVDbDatabase db(false, true);
  const std::string path = d.fullPath();
  // Each char becomes one wide character without any decoding, so the path is expected to be plain
  // ASCII.
  const std::wstring wide(path.begin(), path.end());
  const QVDB::ErrorStatus read = db.ReadFile(wide.c_str());
  // A drawing that asks for recovery is still walked. Any other status skips this drawing instead
  // of failing it, as the test is about dispatch and not about reading.
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "not readable: " << read;

  // Counts failures by their text, so that a drawing with twelve objects wrong in the same way
  // gives one line ending in x12 and not twelve lines.
  std::map<std::string, int> wrongs;
  int opened = 0;
  // The handle seed is the next handle to be given out, so it serves as an exclusive upper bound:
  // with a seed of 100 the loop tries 1 to 99. It is read once, before any object is opened.
  const auto last = static_cast<std::uint64_t>(db.handseed());
  // Starts at 1 because 0 is the null handle. Trying every number needs no knowledge of how the
  // objects hang together, so those that no table or dictionary leads to are reached too.
  for (std::uint64_t handle = 1; handle < last; ++handle) {
    // Fresh in each turn, so an id found for an earlier handle cannot be taken for this one.
    QVDbObjectId id;
    // Gaps in the handle range are normal, so a handle without an object is passed over and not
    // counted.
    if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
      continue;
    // dynamic_cast turns a null pointer into null, so an object that does not open and one that is
    // not a QVDbObject both end at the next check.
    auto* engine = dynamic_cast<QVDbObject*>(id.openObject());
    // An object that reports a different id from the one asked for is left out, since the
    // comparison below relies on id and object belonging together.
    if (engine == nullptr || engine->objectId() != id)
      continue;
    OdDbObjectPtr wrapper;
    try {
      // This is the path under test: the engine id is turned into a wrapper id and opened for
      // reading.
      wrapper = WrapHelper::ToOd(id).safeOpenObject(OdDb::kForRead);
    } catch (const std::exception& error) {
      // The message is part of the key, so different errors are listed apart and equal ones add
      // up. Since any entry in the map fails the test, a throw is never let through.
      ++wrongs[std::string("threw ") + error.what()];
      // Goes on with the next handle, so one object that throws does not hide the rest.
      continue;
    }
    // Counts opens that did not throw, whether or not the wrapper proves right.
    ++opened;
    // The null test comes first, so neither engineObject nor the type check in the next branch
    // touches an empty pointer. In that branch made is a reference, which makes typeid give the
    // wrapper's dynamic type. The message pairs that type's name, in the compiler's own spelling,
    // with the engine's name for the object's class.
    if (wrapper.get() == nullptr || wrapper->engineObject() != engine)
      ++wrongs["not wrapped"];
    else if (const auto& made = *wrapper.get(); !isNearest(typeid(made), engine))
      ++wrongs[std::string(typeid(made).name()) + " for " + Log::wconv(engine->isA()->name().c_str())];
  }
  // Without this, a drawing in which no object could be opened would leave the map empty and pass.
  EXPECT_GT(opened, 0);
  // One nonfatal failure per kind, so all kinds are shown; an empty map adds none.
  for (const auto& [what, count] : wrongs)
    ADD_FAILURE() << what << " x" << count;
}

// Makes one test per drawing, so a failure or a skip concerns that drawing alone, with DrawingName
// supplying the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(Shared, DrawingDispatch,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // Drawings of any other type are filtered out here and give no test,
                           // not even a skipped one.
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
