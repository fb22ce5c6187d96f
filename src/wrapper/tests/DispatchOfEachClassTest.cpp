// One engine object of each wrapped class, and of the classes without a
// wrapper of their own, through castObjectInternal.
#include <QV/Db/AECIDbEmbeddedImageData.h>
#include <QV/Db/AECIDbEmbeddedRasterImage.h>
#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbFrame.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHelix.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbOleFrame.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbPolyFaceMesh.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DbSubDMesh.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbVertex.h>
#include <QV/Db/DbViewRepBlockReference.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbWipeout.h>
#include <QV/Db/DbXline.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/IdBlockReference.h>
#include <QV/Db/IdComplexEntity.h>
#include <QV/Db/IdViewArc.h>
#include <QV/Db/IdViewCircle.h>
#include <QV/Db/IdViewEllipse.h>
#include <QV/Db/IdViewLine.h>
#include <QV/Db/IdViewSpline.h>
#include <QV/Wrapper/CastObjectInternal.h>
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

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// Builds a T with its default constructor and hands it back as a QVRxObject pointer. Since the
// return type does not depend on T, &made<QVDbLine> and &made<QVDbLayout> have the same function
// pointer type and can stand in one table. T must therefore be default constructible, not
// abstract, and convertible to QVRxObject. The caller owns the result; the test below puts it
// straight into a unique_ptr.
template <class T>
QVRxObject* made() {
  return new T;
}

// One row of the table: how to make an engine object and the exact wrapper class expected for it.
// It is a plain aggregate filled by brace lists, so the order of the fields is the order of the
// values in each row.
struct ClassCase {
  // Used only as text in the failure trace. Nothing ties it to the type given to made, so the two
  // must be kept in step by hand.
  const char* engine;
  // A function rather than a ready object, so that each engine object comes into being only when
  // its row is reached and is gone before the next row starts.
  QVRxObject* (*make)();
  // Held by reference because std::type_info cannot be copied. The object that typeid yields lives
  // until the program ends, so the reference stays valid for as long as the table is used.
  const std::type_info& wrapper;
};

using DispatchOfEachClass = qvtest::PoolTest;

// Takes each row through the same steps: make the engine object, pass it to castObjectInternal,
// then compare the dynamic type of the wrapper and the engine pointer it holds. The objects come
// from default constructors and not from a drawing, so classes that are rare in real files are
// covered as well. A wrong or throwing row is recorded and the loop goes on, so one run lists
// every class that fails that way.
TEST_F(DispatchOfEachClass, GivesItsOwnOrItsNearestBasesWrapper) {
  // The rows up to QVDbDictionary name classes with a wrapper of their own. From QVIdViewArc on,
  // the engine class has none and the row names the wrapper of its closest wrapped base:
  // QVDbWipeout expects OdDbRasterImage, QVDbHelix expects OdDbSpline, QVDbRay gets no further
  // than OdDbCurve, and QVDbXrecord falls back to OdDbObject. When a class of that second group
  // gains its own wrapper, its row has to change with it, because the comparison is for the exact
  // type.
  const ClassCase cases[] = {
      {"QVDbTextStyleTableRecord", &made<QVDbTextStyleTableRecord>, typeid(OdDbTextStyleTableRecord)},
      {"QVDbLinetypeTableRecord", &made<QVDbLinetypeTableRecord>, typeid(OdDbLinetypeTableRecord)},
      {"QVDbLayerTableRecord", &made<QVDbLayerTableRecord>, typeid(OdDbLayerTableRecord)},
      {"QVDbDimStyleTableRecord", &made<QVDbDimStyleTableRecord>, typeid(OdDbDimStyleTableRecord)},
      {"QVDbBlockTableRecord", &made<QVDbBlockTableRecord>, typeid(OdDbBlockTableRecord)},
      {"QVDbViewportTableRecord", &made<QVDbViewportTableRecord>, typeid(OdDbViewportTableRecord)},
      {"QVDbViewportTable", &made<QVDbViewportTable>, typeid(OdDbViewportTable)},
      {"QVDbTextStyleTable", &made<QVDbTextStyleTable>, typeid(OdDbTextStyleTable)},
      {"QVDbLinetypeTable", &made<QVDbLinetypeTable>, typeid(OdDbLinetypeTable)},
      {"QVDbLayerTable", &made<QVDbLayerTable>, typeid(OdDbLayerTable)},
      {"QVDbDimStyleTable", &made<QVDbDimStyleTable>, typeid(OdDbDimStyleTable)},
      {"QVDbBlockTable", &made<QVDbBlockTable>, typeid(OdDbBlockTable)},
      {"QVDbRasterVariables", &made<QVDbRasterVariables>, typeid(OdDbRasterVariables)},
      {"QVAECIDbEmbeddedRasterImageDef", &made<QVAECIDbEmbeddedRasterImageDef>, typeid(AECIDbEmbeddedRasterImageDef)},
      {"QVDbRasterImageDef", &made<QVDbRasterImageDef>, typeid(OdDbRasterImageDef)},
      {"QVDbLayout", &made<QVDbLayout>, typeid(OdDbLayout)},
      {"QVDbMlineStyle", &made<QVDbMlineStyle>, typeid(OdDbMlineStyle)},
      {"QVDbGroup", &made<QVDbGroup>, typeid(OdDbGroup)},
      {"QVDbViewport", &made<QVDbViewport>, typeid(OdDbViewport)},
      {"QVDb3dPolylineVertex", &made<QVDb3dPolylineVertex>, typeid(OdDb3dPolylineVertex)},
      {"QVDb2dVertex", &made<QVDb2dVertex>, typeid(OdDb2dVertex)},
      {"QVDbTrace", &made<QVDbTrace>, typeid(OdDbTrace)},
      {"QVDbAttributeDefinition", &made<QVDbAttributeDefinition>, typeid(OdDbAttributeDefinition)},
      {"QVDbAttribute", &made<QVDbAttribute>, typeid(OdDbAttribute)},
      {"QVDbText", &made<QVDbText>, typeid(OdDbText)},
      {"QVDbSurface", &made<QVDbSurface>, typeid(OdDbSurface)},
      {"QVDbSubDMesh", &made<QVDbSubDMesh>, typeid(OdDbSubDMesh)},
      {"QVDbSolid", &made<QVDbSolid>, typeid(OdDbSolid)},
      {"QVDbShape", &made<QVDbShape>, typeid(OdDbShape)},
      {"QVDbRegion", &made<QVDbRegion>, typeid(OdDbRegion)},
      {"QVDbProxyEntity", &made<QVDbProxyEntity>, typeid(OdDbProxyEntity)},
      {"QVDbPolygonMesh", &made<QVDbPolygonMesh>, typeid(OdDbPolygonMesh)},
      {"QVDbPolyFaceMesh", &made<QVDbPolyFaceMesh>, typeid(OdDbPolyFaceMesh)},
      {"QVDbPoint", &made<QVDbPoint>, typeid(OdDbPoint)},
      {"QVDbMline", &made<QVDbMline>, typeid(OdDbMline)},
      {"QVDbMText", &made<QVDbMText>, typeid(OdDbMText)},
      {"QVDbMLeader", &made<QVDbMLeader>, typeid(OdDbMLeader)},
      {"QVAECIDbEmbeddedImageData", &made<QVAECIDbEmbeddedImageData>, typeid(AECIDbEmbeddedImageData)},
      {"QVAECIDbEmbeddedRasterImage", &made<QVAECIDbEmbeddedRasterImage>, typeid(AECIDbEmbeddedRasterImage)},
      {"QVDbRasterImage", &made<QVDbRasterImage>, typeid(OdDbRasterImage)},
      {"QVDbHatch", &made<QVDbHatch>, typeid(OdDbHatch)},
      {"QVDbOle2Frame", &made<QVDbOle2Frame>, typeid(OdDbOle2Frame)},
      {"QVDbFcf", &made<QVDbFcf>, typeid(OdDbFcf)},
      {"QVDbFace", &made<QVDbFace>, typeid(OdDbFace)},
      {"QVDbRotatedDimension", &made<QVDbRotatedDimension>, typeid(OdDbRotatedDimension)},
      {"QVDbRadialDimension", &made<QVDbRadialDimension>, typeid(OdDbRadialDimension)},
      {"QVDbOrdinateDimension", &made<QVDbOrdinateDimension>, typeid(OdDbOrdinateDimension)},
      {"QVDbDiametricDimension", &made<QVDbDiametricDimension>, typeid(OdDbDiametricDimension)},
      {"QVDbAlignedDimension", &made<QVDbAlignedDimension>, typeid(OdDbAlignedDimension)},
      {"QVDb3PointAngularDimension", &made<QVDb3PointAngularDimension>, typeid(OdDb3PointAngularDimension)},
      {"QVDb2LineAngularDimension", &made<QVDb2LineAngularDimension>, typeid(OdDb2LineAngularDimension)},
      {"QVDbXline", &made<QVDbXline>, typeid(OdDbXline)},
      {"QVDbSpline", &made<QVDbSpline>, typeid(OdDbSpline)},
      {"QVDbPolyline", &made<QVDbPolyline>, typeid(OdDbPolyline)},
      {"QVDbLine", &made<QVDbLine>, typeid(OdDbLine)},
      {"QVDbLeader", &made<QVDbLeader>, typeid(OdDbLeader)},
      {"QVDbEllipse", &made<QVDbEllipse>, typeid(OdDbEllipse)},
      {"QVDbCircle", &made<QVDbCircle>, typeid(OdDbCircle)},
      {"QVDbArc", &made<QVDbArc>, typeid(OdDbArc)},
      {"QVDb3dPolyline", &made<QVDb3dPolyline>, typeid(OdDb3dPolyline)},
      {"QVDb2dPolyline", &made<QVDb2dPolyline>, typeid(OdDb2dPolyline)},
      {"QVDbTable", &made<QVDbTable>, typeid(OdDbTable)},
      {"QVDbMInsertBlock", &made<QVDbMInsertBlock>, typeid(OdDbMInsertBlock)},
      {"QVDbBlockReference", &made<QVDbBlockReference>, typeid(OdDbBlockReference)},
      {"QVDb3dSolid", &made<QVDb3dSolid>, typeid(OdDb3dSolid)},
      {"QVDbDictionary", &made<QVDbDictionary>, typeid(OdDbDictionary)},
      {"QVIdViewArc", &made<QVIdViewArc>, typeid(OdDbArc)},
      {"QVIdViewCircle", &made<QVIdViewCircle>, typeid(OdDbCircle)},
      {"QVIdViewEllipse", &made<QVIdViewEllipse>, typeid(OdDbEllipse)},
      {"QVIdViewLine", &made<QVIdViewLine>, typeid(OdDbLine)},
      {"QVIdViewSpline", &made<QVIdViewSpline>, typeid(OdDbSpline)},
      {"QVIdBlockReference", &made<QVIdBlockReference>, typeid(OdDbBlockReference)},
      {"QVDbViewRepBlockReference", &made<QVDbViewRepBlockReference>, typeid(OdDbBlockReference)},
      {"QVDbWipeout", &made<QVDbWipeout>, typeid(OdDbRasterImage)},
      {"QVDbArcAlignedText", &made<QVDbArcAlignedText>, typeid(OdDbEntity)},
      {"QVDbBody", &made<QVDbBody>, typeid(OdDbEntity)},
      {"QVDbOleFrame", &made<QVDbOleFrame>, typeid(OdDbEntity)},
      {"QVDbVertex", &made<QVDbVertex>, typeid(OdDbEntity)},
      {"QVIdComplexEntity", &made<QVIdComplexEntity>, typeid(OdDbEntity)},
      {"QVDbPlotSettings", &made<QVDbPlotSettings>, typeid(OdDbObject)},
      {"QVDbMLeaderStyle", &made<QVDbMLeaderStyle>, typeid(OdDbObject)},
      {"QVDbRay", &made<QVDbRay>, typeid(OdDbCurve)},
      {"QVDbHelix", &made<QVDbHelix>, typeid(OdDbSpline)},
      {"QVDbXrecord", &made<QVDbXrecord>, typeid(OdDbObject)},
  };
  // Runs once ahead of the loop, so that every cast in this test comes after it. A cast added
  // above this line would run without it.
  wrpMemoryInit();
  // By reference, which spares a copy of the row.
  for (const auto& c : cases) {
    // Adds the engine class name to any failure reported in this turn of the loop. Without it a
    // type mismatch would not say which row it came from, as all rows share the same check lines.
    // The trace ends with the turn, also when continue leaves it early.
    SCOPED_TRACE(c.engine);
    // The test keeps ownership of the engine object: castObjectInternal is given only the raw
    // pointer below. The object is destroyed at the end of the turn, after both checks have used
    // it, so the wrapper must not be kept beyond that point.
    std::unique_ptr<QVRxObject> engine(c.make());
    // Unlike the other checks this one is fatal: it returns from the test body and the remaining
    // rows are not tried.
    ASSERT_NE(engine, nullptr);
    // Declared outside the try block so that the checks after it can still see the result.
    OdDbObject* wrapper = nullptr;
    try {
      // The argument has the static type QVRxObject, so nothing at the call site tells the
      // function which class it is given. The choice of wrapper has to come from the object itself
      // at run time, and that choice is what the rows test.
      wrapper = castObjectInternal(engine.get());
    } catch (const OdError& error) {
      // A class that the dispatch refuses with an OdError becomes an ordinary failure carrying the
      // error's text. Only OdError is handled here; an exception of an unrelated type would leave
      // the test body and end the loop.
      ADD_FAILURE() << error.what();
      // No wrapper was assigned when the cast threw, so the checks below, which dereference it,
      // have to be passed over.
      continue;
    }
    // typeid on the dereferenced pointer gives the dynamic type, and the comparison is exact. An
    // OdDbEntity returned for a QVDbLine therefore fails, though a line is an entity, and so does
    // an OdDbCurve returned for a QVDbHelix, where OdDbSpline is nearer.
    EXPECT_EQ(typeid(*wrapper), c.wrapper);
    // The right type alone is not enough: the wrapper must also refer to this very engine object.
    // Comparing addresses would show up a wrapper bound to a copy or to the object of an earlier
    // row.
    EXPECT_EQ(wrapper->engineObject(), engine.get());
  }
}

}  // namespace
