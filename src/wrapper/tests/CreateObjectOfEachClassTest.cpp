// createObject of every wrapper class: a new engine object of the class in
// a new wrapper, or the engine's refusal for the classes it cannot build.
#include <QV/Wrapper/AECIDbEmbeddedImageData.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImage.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb2dVertex.h>
#include <QV/Wrapper/OdDb3dPolyline.h>
#include <QV/Wrapper/OdDb3dPolylineVertex.h>
#include <QV/Wrapper/OdDb3dSolid.h>
#include <QV/Wrapper/OdDbAbstractViewTableRecord.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbAnnotativeObjectPE.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbArcAlignedText.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbBody.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbCurve.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbDatabaseSummaryInfo.h>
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
#include <QV/Wrapper/OdDbMLeaderStyle.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbMlineStyle.h>
#include <QV/Wrapper/OdDbOle2Frame.h>
#include <QV/Wrapper/OdDbOleFrame.h>
#include <QV/Wrapper/OdDbPlotSettings.h>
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
#include <QV/Wrapper/OdDbSymbolTable.h>
#include <QV/Wrapper/OdDbSymbolTableIterator.h>
#include <QV/Wrapper/OdDbSymbolTableRecord.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdDbTrace.h>
#include <QV/Wrapper/OdDbViewRepBlockReference.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/OdDbViewportTable.h>
#include <QV/Wrapper/OdDbViewportTableRecord.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdDbXline.h>
#include <QV/Wrapper/OdGiRasterImage.h>
#include <QV/Wrapper/OdIdBlockReference.h>
#include <QV/Wrapper/OdIdComplexEntity.h>
#include <QV/Wrapper/OdIdViewArc.h>
#include <QV/Wrapper/OdIdViewCircle.h>
#include <QV/Wrapper/OdIdViewEllipse.h>
#include <QV/Wrapper/OdIdViewLine.h>
#include <QV/Wrapper/OdIdViewSpline.h>
#include <QV/Wrapper/OdRxDictionary.h>
#include <QV/Base/RxClass.h>

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using qvtest::facadeError;

struct CreateCase {
  const char* name;
  OdRxObject* (*create)();
  QVRxClass* (*desc)();
  bool buildable;
};

template <class W>
OdRxObject* created() {
  return W::createObject().get();
}

using CreateObjectOfEachClass = qvtest::PoolTest;

TEST_F(CreateObjectOfEachClass, MakesItsEngineClassOrGivesTheEnginesRefusal) {
  const CreateCase cases[] = {
      {"OdRxDictionary", &created<OdRxDictionary>, &OdRxDictionary::desc, true},
      {"OdDbSymbolTableIterator", &created<OdDbSymbolTableIterator>, &OdDbSymbolTableIterator::desc, false},
      {"OdDbDatabaseSummaryInfo", &created<OdDbDatabaseSummaryInfo>, &OdDbDatabaseSummaryInfo::desc, false},
      {"OdDbAnnotativeObjectPE", &created<OdDbAnnotativeObjectPE>, &OdDbAnnotativeObjectPE::desc, false},
      {"OdGiRasterImage", &created<OdGiRasterImage>, &OdGiRasterImage::desc, false},
      {"OdDbEntity", &created<OdDbEntity>, &OdDbEntity::desc, false},
      {"OdDbDatabase", &created<OdDbDatabase>, &OdDbDatabase::desc, false},
      {"OdDbDictionary", &created<OdDbDictionary>, &OdDbDictionary::desc, true},
      {"OdDbGroup", &created<OdDbGroup>, &OdDbGroup::desc, true},
      {"OdDbMLeaderStyle", &created<OdDbMLeaderStyle>, &OdDbMLeaderStyle::desc, true},
      {"OdDbMlineStyle", &created<OdDbMlineStyle>, &OdDbMlineStyle::desc, true},
      {"OdDbPlotSettings", &created<OdDbPlotSettings>, &OdDbPlotSettings::desc, true},
      {"OdDbRasterImageDef", &created<OdDbRasterImageDef>, &OdDbRasterImageDef::desc, true},
      {"OdDbRasterVariables", &created<OdDbRasterVariables>, &OdDbRasterVariables::desc, true},
      {"OdDbSymbolTable", &created<OdDbSymbolTable>, &OdDbSymbolTable::desc, false},
      {"OdDbSymbolTableRecord", &created<OdDbSymbolTableRecord>, &OdDbSymbolTableRecord::desc, true},
      {"AECIDbEmbeddedImageData", &created<AECIDbEmbeddedImageData>, &AECIDbEmbeddedImageData::desc, true},
      {"OdDbLayout", &created<OdDbLayout>, &OdDbLayout::desc, true},
      {"AECIDbEmbeddedRasterImageDef", &created<AECIDbEmbeddedRasterImageDef>, &AECIDbEmbeddedRasterImageDef::desc, true},
      {"OdDbBlockTable", &created<OdDbBlockTable>, &OdDbBlockTable::desc, true},
      {"OdDbDimStyleTable", &created<OdDbDimStyleTable>, &OdDbDimStyleTable::desc, true},
      {"OdDbLayerTable", &created<OdDbLayerTable>, &OdDbLayerTable::desc, true},
      {"OdDbLinetypeTable", &created<OdDbLinetypeTable>, &OdDbLinetypeTable::desc, true},
      {"OdDbTextStyleTable", &created<OdDbTextStyleTable>, &OdDbTextStyleTable::desc, true},
      {"OdDbViewportTable", &created<OdDbViewportTable>, &OdDbViewportTable::desc, true},
      {"OdDbAbstractViewTableRecord", &created<OdDbAbstractViewTableRecord>, &OdDbAbstractViewTableRecord::desc, false},
      {"OdDbBlockTableRecord", &created<OdDbBlockTableRecord>, &OdDbBlockTableRecord::desc, true},
      {"OdDbDimStyleTableRecord", &created<OdDbDimStyleTableRecord>, &OdDbDimStyleTableRecord::desc, true},
      {"OdDbLayerTableRecord", &created<OdDbLayerTableRecord>, &OdDbLayerTableRecord::desc, true},
      {"OdDbLinetypeTableRecord", &created<OdDbLinetypeTableRecord>, &OdDbLinetypeTableRecord::desc, true},
      {"OdDbTextStyleTableRecord", &created<OdDbTextStyleTableRecord>, &OdDbTextStyleTableRecord::desc, true},
      {"OdDbViewportTableRecord", &created<OdDbViewportTableRecord>, &OdDbViewportTableRecord::desc, true},
      {"OdDbCurve", &created<OdDbCurve>, &OdDbCurve::desc, false},
      {"OdDb2dPolyline", &created<OdDb2dPolyline>, &OdDb2dPolyline::desc, true},
      {"OdDbDimension", &created<OdDbDimension>, &OdDbDimension::desc, false},
      {"OdDbBlockReference", &created<OdDbBlockReference>, &OdDbBlockReference::desc, true},
      {"OdDbText", &created<OdDbText>, &OdDbText::desc, true},
      {"OdDbMText", &created<OdDbMText>, &OdDbMText::desc, true},
      {"OdDbArcAlignedText", &created<OdDbArcAlignedText>, &OdDbArcAlignedText::desc, true},
      {"OdDbFcf", &created<OdDbFcf>, &OdDbFcf::desc, true},
      {"OdDbShape", &created<OdDbShape>, &OdDbShape::desc, true},
      {"OdDbHatch", &created<OdDbHatch>, &OdDbHatch::desc, true},
      {"OdDbMline", &created<OdDbMline>, &OdDbMline::desc, true},
      {"OdDbPoint", &created<OdDbPoint>, &OdDbPoint::desc, true},
      {"OdDbSolid", &created<OdDbSolid>, &OdDbSolid::desc, true},
      {"OdDbTrace", &created<OdDbTrace>, &OdDbTrace::desc, true},
      {"OdDbFace", &created<OdDbFace>, &OdDbFace::desc, true},
      {"OdDbPolyFaceMesh", &created<OdDbPolyFaceMesh>, &OdDbPolyFaceMesh::desc, true},
      {"OdDbPolygonMesh", &created<OdDbPolygonMesh>, &OdDbPolygonMesh::desc, true},
      {"OdDbSubDMesh", &created<OdDbSubDMesh>, &OdDbSubDMesh::desc, true},
      {"OdDb3dSolid", &created<OdDb3dSolid>, &OdDb3dSolid::desc, true},
      {"OdDbBody", &created<OdDbBody>, &OdDbBody::desc, true},
      {"OdDbSurface", &created<OdDbSurface>, &OdDbSurface::desc, true},
      {"OdDbProxyEntity", &created<OdDbProxyEntity>, &OdDbProxyEntity::desc, true},
      {"OdDbRegion", &created<OdDbRegion>, &OdDbRegion::desc, true},
      {"OdDbRasterImage", &created<OdDbRasterImage>, &OdDbRasterImage::desc, true},
      {"OdDbViewport", &created<OdDbViewport>, &OdDbViewport::desc, true},
      {"OdIdViewArc", &created<OdIdViewArc>, &OdIdViewArc::desc, true},
      {"OdIdViewCircle", &created<OdIdViewCircle>, &OdIdViewCircle::desc, true},
      {"OdIdViewEllipse", &created<OdIdViewEllipse>, &OdIdViewEllipse::desc, true},
      {"OdIdViewLine", &created<OdIdViewLine>, &OdIdViewLine::desc, true},
      {"OdIdViewSpline", &created<OdIdViewSpline>, &OdIdViewSpline::desc, true},
      {"OdIdBlockReference", &created<OdIdBlockReference>, &OdIdBlockReference::desc, true},
      {"OdIdComplexEntity", &created<OdIdComplexEntity>, &OdIdComplexEntity::desc, true},
      {"OdDbLine", &created<OdDbLine>, &OdDbLine::desc, true},
      {"OdDbArc", &created<OdDbArc>, &OdDbArc::desc, true},
      {"OdDbCircle", &created<OdDbCircle>, &OdDbCircle::desc, true},
      {"OdDbEllipse", &created<OdDbEllipse>, &OdDbEllipse::desc, true},
      {"OdDbSpline", &created<OdDbSpline>, &OdDbSpline::desc, true},
      {"OdDbXline", &created<OdDbXline>, &OdDbXline::desc, true},
      {"OdDbPolyline", &created<OdDbPolyline>, &OdDbPolyline::desc, true},
      {"OdDb3dPolyline", &created<OdDb3dPolyline>, &OdDb3dPolyline::desc, true},
      {"OdDbLeader", &created<OdDbLeader>, &OdDbLeader::desc, true},
      {"OdDb2dVertex", &created<OdDb2dVertex>, &OdDb2dVertex::desc, true},
      {"OdDb3dPolylineVertex", &created<OdDb3dPolylineVertex>, &OdDb3dPolylineVertex::desc, true},
      {"OdDbOleFrame", &created<OdDbOleFrame>, &OdDbOleFrame::desc, true},
      {"OdDbOle2Frame", &created<OdDbOle2Frame>, &OdDbOle2Frame::desc, true},
      {"OdDbAlignedDimension", &created<OdDbAlignedDimension>, &OdDbAlignedDimension::desc, true},
      {"OdDbRotatedDimension", &created<OdDbRotatedDimension>, &OdDbRotatedDimension::desc, true},
      {"OdDb3PointAngularDimension", &created<OdDb3PointAngularDimension>, &OdDb3PointAngularDimension::desc, true},
      {"OdDb2LineAngularDimension", &created<OdDb2LineAngularDimension>, &OdDb2LineAngularDimension::desc, true},
      {"OdDbDiametricDimension", &created<OdDbDiametricDimension>, &OdDbDiametricDimension::desc, true},
      {"OdDbRadialDimension", &created<OdDbRadialDimension>, &OdDbRadialDimension::desc, true},
      {"OdDbOrdinateDimension", &created<OdDbOrdinateDimension>, &OdDbOrdinateDimension::desc, true},
      {"OdDbMLeader", &created<OdDbMLeader>, &OdDbMLeader::desc, true},
      {"OdDbMInsertBlock", &created<OdDbMInsertBlock>, &OdDbMInsertBlock::desc, true},
      {"OdDbTable", &created<OdDbTable>, &OdDbTable::desc, true},
      {"OdDbViewRepBlockReference", &created<OdDbViewRepBlockReference>, &OdDbViewRepBlockReference::desc, true},
      {"OdDbAttribute", &created<OdDbAttribute>, &OdDbAttribute::desc, true},
      {"OdDbAttributeDefinition", &created<OdDbAttributeDefinition>, &OdDbAttributeDefinition::desc, true},
      {"OdDbWipeout", &created<OdDbWipeout>, &OdDbWipeout::desc, true},
      {"AECIDbEmbeddedRasterImage", &created<AECIDbEmbeddedRasterImage>, &AECIDbEmbeddedRasterImage::desc, true},
  };
  wrpMemoryInit();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.buildable) {
      const std::string error = facadeError([&] { c.create(); });
      EXPECT_NE(error, "nothing thrown");
      EXPECT_EQ(error.rfind("not an OdError", 0), std::string::npos) << error;
      continue;
    }
    OdRxObject* wrapper = nullptr;
    const std::string error = facadeError([&] { wrapper = c.create(); });
    EXPECT_EQ(error, "nothing thrown");
    if (wrapper == nullptr)
      continue;
    std::unique_ptr<QVRxObject> engine(wrapper->engineObject());
    EXPECT_NE(engine, nullptr);
    EXPECT_EQ(engine->isA(), c.desc());
  }
}

}  // namespace
