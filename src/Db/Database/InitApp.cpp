// The engine's start-up: the class registry, in the fixed order in which
// every class comes after its parent, then the protocol extensions and the
// system variables.
#include <QV/Db/InitApp.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/GiDrawable.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Base/RxDictionaryIterator.h>
#include <QV/Db/AECIDbEmbeddedImageData.h>
#include <QV/Db/AECIDbEmbeddedRasterImage.h>
#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbArcDimension.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockElement.h>
#include <QV/Db/DbBlockParameters.h>
#include <QV/Db/DbBlockPropertiesTable.h>
#include <QV/Db/DbBlockRepresentationData.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbAnnotativeObjectPE.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCellStyleMap.h>
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbDimAssoc.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbDxfBase.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbFilter.h>
#include <QV/Db/DbFrame.h>
#include <QV/Db/DbEntityHyperlinkPE.h>
#include <QV/Db/DbEvalExpr.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbHyperlinkCollection.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbImage.h>
#include <QV/Db/DbIndex.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbFormattedTableData.h>
#include <QV/Db/DbLinkedData.h>
#include <QV/Db/DbLinkedTableData.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/FdFieldEngine.h>
#include <QV/Db/FdFieldEnginePE.h>
#include <QV/Db/FdFieldEvaluator.h>
#include <QV/Db/FdFieldEvaluatorLoader.h>
#include <QV/Db/FdFieldResult.h>
#include <QV/Db/FdFieldValue.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbOleFrame.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbRadialDimensionLarge.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbHelix.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbSequenceEnd.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbDetailViewStyle.h>
#include <QV/Db/DbModelDocViewStyle.h>
#include <QV/Db/DbRapidRTRenderSettings.h>
#include <QV/Db/DbRenderSettings.h>
#include <QV/Db/DbSection.h>
#include <QV/Db/DbSectionSettings.h>
#include <QV/Db/DbSectionViewStyle.h>
#include <QV/Db/DbSubDMesh.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DbPlaneSurface.h>
#include <QV/Db/DbNurbSurface.h>
#include <QV/Db/DbSweptSurface.h>
#include <QV/Db/DbLoftedSurface.h>
#include <QV/Db/DbRevolvedSurface.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbTableGeometry.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Db/DbVertex.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbPolyFaceMesh.h>
#include <QV/Db/DbPolyFaceMeshVertex.h>
#include <QV/Db/DbCamera.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/DbMPolygon.h>
#include <QV/Db/DbWipeout.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Db/DbXline.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/IdBlockReference.h>
#include <QV/Db/IdComplexEntity.h>
#include <QV/Db/IdViewArc.h>
#include <QV/Db/IdViewCircle.h>
#include <QV/Db/IdViewEllipse.h>
#include <QV/Db/IdViewLine.h>
#include <QV/Db/IdViewSpline.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/SysVarInfo.h>
#include <QV/Db/Value.h>

#include "Database/StartupClasses.h"
#include "Database/SysVarTable.h"
#include "Leaders/DbAnnotativeObjectPEImpl.h"
#include "Objects/DbEntityHyperlinkPEImpl.h"
#include "Text/FdFieldImpl.h"
#include "Text/FieldEvaluator.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// Built-in classes of a fixed DWG type are described with the version and
// flag word the built-in classes pass.
constexpr QVDB::AcDbDwgVersion kBuiltInVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kBuiltInClassFlags = 387;

// One class of the start-up. A class that is built registers itself; one
// that is not built yet is described by its name, parent, DWG type (0 for a
// class found by name) and DXF name, without a way to make objects, so that
// the records of its type stay as the readers keep them today. When the
// class is built, its row becomes `built` with the class's own rxInit.
struct StartupClass {
  // The searches compare this text, and registerClass uses it to see whether the class is already
  // there, so for a built row it has to equal the name that rxInit registers.
  const wchar_t* name;
  // Null marks a class that is not built; registerClass then reads the three fields below instead.
  void (*rxInit)();
  // Has to be registered before this row, or be kRoot; a name that is not registered yet gives the
  // class a null parent without any error.
  const wchar_t* parent;
  // Chooses the call that makes the description: 0 leads to newQVRxClass, another value to
  // initEntry, which is also given the type.
  unsigned short dwgType;
  const wchar_t* dxfName;
};

// Takes the class as a type and keeps only the address of its rxInit, so that rows of unrelated
// classes share one plain struct and fit in one array.
template <class T>
constexpr StartupClass built(const wchar_t* name) {
  // The cast picks the rxInit without parameters should a class have several. Parent, type and DXF
  // name stay empty because registerClass returns right after calling rxInit and does not read
  // them.
  return {name, static_cast<void (*)()>(&T::rxInit), nullptr, 0, nullptr};
}

// "AcRxObject" stands for the root, which has no description.
constexpr wchar_t kRoot[] = L"AcRxObject";
constexpr wchar_t kObject[] = L"AcDbObject";
// Used both by the class's row and by the hyperlink extension's list of targets, so the two cannot
// drift apart.
constexpr wchar_t kEntity[] = L"AcDbEntity";
constexpr wchar_t kCurve[] = L"AcDbCurve";
constexpr wchar_t kDimension[] = L"AcDbDimension";
constexpr wchar_t kAnnotContext[] = L"AcDbAnnotScaleObjectContextData";
constexpr wchar_t kDimContext[] = L"AcDbDimensionObjectContextData";
constexpr wchar_t kEvaluatorBase[] = L"AcEvaluatorBase";

// Up to the hyperlink collection: after these the hyperlink extension is
// attached. The symbol-table iterator is registered with its base; the
// iterators of the context collections are not registered: collections
// make theirs directly.
const StartupClass kFirstClasses[] = {
    built<QVGiDrawable>(L"AcGiDrawable"),
    built<QVDbObject>(kObject),
    built<QVDbEntity>(kEntity),
    built<QVDbSymbolTable>(L"AcDbSymbolTable"),
    built<QVDbSymbolTableRecord>(L"AcDbSymbolTableRecord"),
    built<QVDbSymbolTableIterator>(L"QVDbSymbolTableIterator"),
    built<QVDbCurve>(kCurve),
    built<QVDbArcAlignedText>(L"AcDbArcAlignedText"),
    built<QVDbFrame>(L"AcDbFrame"),
    built<QVDbText>(L"AcDbText"),
    built<QVDbAttribute>(L"AcDbAttribute"),
    built<QVDbAttributeDefinition>(L"AcDbAttributeDefinition"),
    built<QVDbBlockBegin>(L"AcDbBlockBegin"),
    built<QVDbBlockEnd>(L"AcDbBlockEnd"),
    built<QVDbSequenceEnd>(L"AcDbSequenceEnd"),
    built<QVDbBlockReference>(L"AcDbBlockReference"),
    built<QVDbMInsertBlock>(L"AcDbMInsertBlock"),
    built<QVDbVertex>(L"AcDbVertex"),
    built<QVDb2dVertex>(L"AcDb2dVertex"),
    built<QVDb3dPolylineVertex>(L"AcDb3dPolylineVertex"),
    built<QVDbPolygonMeshVertex>(L"AcDbPolygonMeshVertex"),
    built<QVDbPolyFaceMeshVertex>(L"AcDbPolyFaceMeshVertex"),
    built<QVDbFaceRecord>(L"AcDbFaceRecord"),
    built<QVDb2dPolyline>(L"AcDb2dPolyline"),
    built<QVDb3dPolyline>(L"AcDb3dPolyline"),
    built<QVDbArc>(L"AcDbArc"),
    built<QVDbCircle>(L"AcDbCircle"),
    built<QVDbLine>(L"AcDbLine"),
    built<QVDbDimension>(kDimension),
    built<QVDbOrdinateDimension>(L"AcDbOrdinateDimension"),
    built<QVDbRotatedDimension>(L"AcDbRotatedDimension"),
    built<QVDbAlignedDimension>(L"AcDbAlignedDimension"),
    built<QVDb3PointAngularDimension>(L"AcDb3PointAngularDimension"),
    built<QVDb2LineAngularDimension>(L"AcDb2LineAngularDimension"),
    built<QVDbRadialDimension>(L"AcDbRadialDimension"),
    built<QVDbDiametricDimension>(L"AcDbDiametricDimension"),
    built<QVDbPoint>(L"AcDbPoint"),
    built<QVDbFace>(L"AcDbFace"),
    built<QVDbCamera>(L"AcDbCamera"),
    built<QVDbPolyFaceMesh>(L"AcDbPolyFaceMesh"),
    built<QVDbPolygonMesh>(L"AcDbPolygonMesh"),
    built<QVDbSolid>(L"AcDbSolid"),
    built<QVDbTrace>(L"AcDbTrace"),
    built<QVDbShape>(L"AcDbShape"),
    built<QVDbViewport>(L"AcDbViewport"),
    built<QVDbEllipse>(L"AcDbEllipse"),
    built<QVDbSpline>(L"AcDbSpline"),
    built<QVDbRegion>(L"AcDbRegion"),
    built<QVDb3dSolid>(L"AcDb3dSolid"),
    built<QVDbBody>(L"AcDbBody"),
    built<QVDbRay>(L"AcDbRay"),
    built<QVDbXline>(L"AcDbXline"),
    built<QVDbDictionary>(L"AcDbDictionary"),
    built<QVDbOleFrame>(L"AcDbOleFrame"),
    built<QVDbMText>(L"AcDbMText"),
    built<QVDbLeader>(L"AcDbLeader"),
    built<QVDbFcf>(L"AcDbFcf"),
    built<QVDbMline>(L"AcDbMline"),
    built<QVDbBlockTable>(L"AcDbBlockTable"),
    built<QVDbBlockTableRecord>(L"AcDbBlockTableRecord"),
    built<QVDbLayerTable>(L"AcDbLayerTable"),
    built<QVDbLayerTableRecord>(L"AcDbLayerTableRecord"),
    built<QVDbTextStyleTable>(L"AcDbTextStyleTable"),
    built<QVDbTextStyleTableRecord>(L"AcDbTextStyleTableRecord"),
    built<QVDbLinetypeTable>(L"AcDbLinetypeTable"),
    built<QVDbLinetypeTableRecord>(L"AcDbLinetypeTableRecord"),
    built<QVDbAbstractViewTableRecord>(L"AcDbAbstractViewTableRecord"),
    built<QVDbViewTable>(L"AcDbViewTable"),
    built<QVDbViewTableRecord>(L"AcDbViewTableRecord"),
    built<QVDbUCSTable>(L"AcDbUCSTable"),
    built<QVDbUCSTableRecord>(L"AcDbUCSTableRecord"),
    built<QVDbViewportTable>(L"AcDbViewportTable"),
    built<QVDbViewportTableRecord>(L"AcDbViewportTableRecord"),
    built<QVDbRegAppTable>(L"AcDbRegAppTable"),
    built<QVDbRegAppTableRecord>(L"AcDbRegAppTableRecord"),
    built<QVDbDimStyleTable>(L"AcDbDimStyleTable"),
    built<QVDbDimStyleTableRecord>(L"AcDbDimStyleTableRecord"),
    built<QVDbGroup>(L"AcDbGroup"),
    built<QVDbMlineStyle>(L"AcDbMlineStyle"),
    built<QVDbPolyline>(L"AcDbPolyline"),
    built<QVDbHatch>(L"AcDbHatch"),
    built<QVDbXrecord>(L"AcDbXrecord"),
    built<QVDbPlotSettings>(L"AcDbPlotSettings"),
    built<QVDbLayout>(L"AcDbLayout"),
    built<QVDbMaterial>(L"AcDbMaterial"),
    built<QVDbRenderSettings>(L"AcDbRenderSettings"),
    built<QVDbRapidRTRenderSettings>(L"AcDbRapidRTRenderSettings"),
    built<QVDbIndex>(L"AcDbIndex"),
    built<QVDbLayerIndex>(L"AcDbLayerIndex"),
    built<QVDbCellStyleMap>(L"AcDbCellStyleMap"),
    built<QVDbSurface>(L"AcDbSurface"),
    built<QVDbSweptSurface>(L"AcDbSweptSurface"),
    built<QVDbPlaneSurface>(L"AcDbPlaneSurface"),
    built<QVDbRevolvedSurface>(L"AcDbRevolvedSurface"),
    built<QVDbExtrudedSurface>(L"AcDbExtrudedSurface"),
    built<QVDbLoftedSurface>(L"AcDbLoftedSurface"),
    built<QVDbNurbSurface>(L"AcDbNurbSurface"),
    built<QVDbProxyObject>(L"AcDbProxyObject"),
    built<QVDbProxyEntity>(L"AcDbProxyEntity"),
    built<QVDbMLeader>(L"AcDbMLeader"),
    built<QVDbMLeaderStyle>(L"AcDbMLeaderStyle"),
    built<QVDbArcDimension>(L"AcDbArcDimension"),
    built<QVDbDictionaryWithDefault>(L"AcDbDictionaryWithDefault"),
    built<QVDbMPolygon>(L"AcDbMPolygon"),
    built<QVDbImage>(L"AcDbImage"),
    built<QVDbRasterImage>(L"AcDbRasterImage"),
    built<QVDbTable>(L"AcDbTable"),
    built<QVDbTableStyle>(L"AcDbTableStyle"),
    built<QVDbRadialDimensionLarge>(L"AcDbRadialDimensionLarge"),
    built<QVDbWipeout>(L"AcDbWipeout"),
    built<QVDbSun>(L"AcDbSun"),
    built<QVDbVisualStyle>(L"AcDbVisualStyle"),
    built<QVDbScale>(L"AcDbScale"),
    built<QVDbObjectContextCollection>(L"AcDbObjectContextCollection"),
    built<QVDbObjectContext>(L"QVDbObjectContext"),
    built<QVDbAnnotationScale>(L"QVDbAnnotationScale"),
    built<QVDbAnnotationScaleView>(L"QVDbAnnotationScaleView"),
    built<QVDbAnnotationScaleCollection>(L"QVDbAnnotationScaleCollection"),
    built<QVDbAnnotationScaleViewCollection>(L"QVDbAnnotationScaleViewCollection"),
    built<QVDbObjectContextManager>(L"QVDbObjectContextManager"),
    built<QVDbIdBuffer>(L"AcDbIdBuffer"),
    built<QVDbDictionaryVar>(L"AcDbDictionaryVar"),
    built<QVDbColor>(L"AcDbColor"),
    built<QVDbPlaceHolder>(L"AcDbPlaceHolder"),
    built<QVDbHelix>(L"AcDbHelix"),
    built<QVDbModelDocViewStyle>(L"AcDbModelDocViewStyle"),
    built<QVDbSectionViewStyle>(L"AcDbSectionViewStyle"),
    built<QVDbDetailViewStyle>(L"AcDbDetailViewStyle"),
    built<QVDbSubDMesh>(L"AcDbSubDMesh"),
    built<QVDbField>(L"AcDbField"),
    built<QVDbFieldList>(L"AcDbFieldList"),
    built<QVDbEntityHyperlinkPE>(L"AcDbEntityHyperlinkPE"),
    built<QVDbHyperlinkCollection>(L"AcDbHyperlinkCollection"),
};

// Up to the first context extension, which is attached after them.
const StartupClass kSecondClasses[] = {
    built<QVDbFilter>(L"AcDbFilter"),
    built<QVDbSpatialFilter>(L"AcDbSpatialFilter"),
    built<QVDbLayerFilter>(L"AcDbLayerFilter"),
    built<QVDbRasterImageDef>(L"AcDbRasterImageDef"),
    built<QVDbOle2Frame>(L"AcDbOle2Frame"),
    built<QVDbWipeoutVariables>(L"AcDbWipeoutVariables"),
    built<QVDbObjectContextData>(L"AcDbObjectContextData"),
    built<QVDbAnnotScaleObjectContextData>(kAnnotContext),
    built<QVDbFcfObjectContextData>(L"AcDbFcfObjectContextData"),
    built<QVDbBlkRefObjectContextData>(L"AcDbBlkRefObjectContextData"),
    built<QVDbMLeaderObjectContextData>(L"AcDbMLeaderObjectContextData"),
    built<QVDbLeaderObjectContextData>(L"AcDbLeaderObjectContextData"),
    built<QVDbHatchScaleContextData>(L"AcDbHatchScaleContextData"),
    built<QVDbDimensionObjectContextData>(kDimContext),
    built<QVDbOrdinateDimensionObjectContextData>(L"AcDbOrdinateDimensionObjectContextData"),
    built<QVDbRadialDimensionObjectContextData>(L"AcDbRadialDimensionObjectContextData"),
    built<QVDbRadialDimensionLargeObjectContextData>(L"AcDbRadialDimensionLargeObjectContextData"),
    built<QVDbMTextObjectContextData>(L"AcDbMTextObjectContextData"),
    built<QVDbTextObjectContextData>(L"AcDbTextObjectContextData"),
    built<QVDbMTextAttributeObjectContextData>(L"AcDbMTextAttributeObjectContextData"),
    built<QVDbHatchViewContextData>(L"AcDbHatchViewContextData"),
    built<QVDbAlignedDimensionObjectContextData>(L"AcDbAlignedDimensionObjectContextData"),
    built<QVDbAngularDimensionObjectContextData>(L"AcDbAngularDimensionObjectContextData"),
    built<QVDbDiametricDimensionObjectContextData>(L"AcDbDiametricDimensionObjectContextData"),
    built<QVDbDxfBase>(L"QVDbDxfBase"),
    built<QVDbDxfDimension>(L"QVDbDxfDimension"),
    built<QVDbRasterVariables>(L"AcDbRasterVariables"),
    built<QVDbDxfPolyline>(L"QVDbDxfPolyline"),
    built<QVDbDxfVertex>(L"QVDbDxfVertex"),
    built<QVDbDxfInsert>(L"QVDbDxfInsert"),
    built<QVDbLight>(L"AcDbLight"),
    built<QvDsObject>(L"DsObject"),
    built<QvDsSchema>(L"QvDsSchema"),
    built<QvDsRecord>(L"QvDsRecord"),
    built<QVDbTableGeometry>(L"AcDbTableGeometry"),
    built<QVDbLinkedData>(L"AcDbLinkedData"),
    built<QVDbLinkedTableData>(L"AcDbLinkedTableData"),
    built<QVDbFormattedTableData>(L"AcDbFormattedTableData"),
    built<QVDbTableContent>(L"AcDbTableContent"),
    built<QVDbSection>(L"AcDbSection"),
    built<QVDbSectionSettings>(L"AcDbSectionSettings"),
    built<QVDbObjectContextInterface>(L"AcDbObjectContextInterface"),
    built<QVDbObjectContextPE>(L"QVDbObjectContextPE"),
    built<QVDbDimAssoc>(L"AcDbDimAssoc"),
    built<QVDbSortentsTable>(L"AcDbSortentsTable"),
    built<QVDbEvalGraph>(L"AcDbEvalGraph"),
    built<QVDbBlockRepresentationData>(L"AcDbBlockRepresentationData"),
    built<QVRxDictionary>(L"QVRxDictionary"),
    built<QVIdViewArc>(L"AcIdViewArc"),
    built<QVIdViewCircle>(L"AcIdViewCircle"),
    built<QVIdViewEllipse>(L"AcIdViewEllipse"),
    built<QVIdViewLine>(L"AcIdViewLine"),
    built<QVIdViewSpline>(L"AcIdViewSpline"),
    built<QVIdBlockReference>(L"AcIdBlockReference"),
    built<QVIdComplexEntity>(L"AcIdComplexEntity"),
    built<QVDbAnnotativeObjectPE>(L"QVDbAnnotativeObjectPE"),
    built<QVValue>(L"QVValue"),
    built<QVFdFieldEvaluator>(L"AcFdFieldEvaluator"),
    built<QVFdFieldEngine>(L"AcFdFieldEngine"),
    built<QVFdFieldEvaluatorLoader>(L"AcFdFieldEvaluatorLoader"),
    built<QVFdFieldResult>(L"AcFdFieldResult"),
    built<QVFdFieldEnginePE>(L"AcFdFieldEnginePE"),
    built<QVFdFieldResultImpl>(L"QVFdFieldResultImpl"),
    built<QVFdFieldValue>(L"QVFdFieldValue"),
    built<QVEvaluatorBase>(kEvaluatorBase),
    built<QVDummyEvaluator>(L"QVDummyEvaluator"),
    built<QVTextEvaluator>(L"QVTextEvaluator"),
    built<QVVarEvaluator>(L"QVVarEvaluator"),
    built<QVDieselEvaluator>(L"QVDieselEvaluator"),
    built<QVSheetSetEvaluator>(L"QVSheetSetEvaluator"),
    built<QVObjPropEvaluator>(L"QVObjPropEvaluator"),
    built<QVExprEvaluator>(L"QVExprEvaluator"),
    built<QVCacheEvaluator>(L"QVCacheEvaluator"),
    built<QVEvaluatorLoaderImpl>(L"QVEvaluatorLoaderImpl"),
    built<QVDbObjectContextBlkRefPE>(L"QVDbObjectContextBlkRefPE"),
};

// Stands apart from the tables because initApp attaches an extension on each side of it: the one
// of block references before, the one of multi-line texts straight after. For the same reason
// findStartupClass has to test it on its own.
const StartupClass kMTextContextClass = built<QVDbObjectContextMTextPE>(L"QVDbObjectContextMTextPE");
// Registered once the multi-line text extension is attached, and just before its own extension is
// made from it.
const StartupClass kHatchContextClass = built<QVDbObjectContextHatchPE>(L"QVDbObjectContextHatchPE");

// Registered after the three context extensions are attached. A new row goes after the row of its
// parent, which may also stand in one of the earlier tables.
const StartupClass kLastClasses[] = {
    built<QVAECIDbEmbeddedRasterImage>(L"AeciDbEmbeddedRasterImage"),
    built<QVAECIDbEmbeddedRasterImageDef>(L"AeciDbEmbeddedRasterImageDef"),
    built<QVAECIDbEmbeddedImageData>(L"AeciDbEmbeddedImageData"),
    built<QVDbEvalExpr>(L"AcDbEvalExpr"),
    built<QVDbEvalConnectable>(L"QVDbEvalConnectable"),
    built<QVDbBlockElement>(L"AcDbBlockElement"),
    built<QVDbBlockParameter>(L"AcDbBlockParameter"),
    built<QVDbBlock1PtParameter>(L"AcDbBlock1PtParameter"),
    built<QVDbBlockPropertiesTable>(L"AcDbBlockPropertiesTable"),
    built<QVDbBlockLookUpParameter>(L"AcDbBlockLookupParameter"),
    built<QVDbBlock2PtParameter>(L"AcDbBlock2PtParameter"),
    built<QVDbBlockLinearParameter>(L"AcDbBlockLinearParameter"),
    built<QVDbDynamicBlockPurgePreventer>(L"AcDbDynamicBlockPurgePreventer"),
};

// Makes initApp do its work once: it is tested on entry and set after the last step.
bool g_initialized = false;

// The place of the set-variable dictionary in the system registry; qvrxSetVar tests, stores and
// reads with this one constant.
constexpr wchar_t kSetVarDictionaryKey[] = L"QVDB_SETVARDICT";

// Names of the classes that were registered by description only. The set is a function-local
// static, so it exists from its first use, whenever that comes. registerClass adds names and
// nothing takes them out, so a name found here does not by itself prove a placeholder;
// isPlaceholderClass looks at the constructor too.
std::set<QVDB::String>& placeholderNames() {
  static std::set<QVDB::String> names;
  return names;
}

// Turns a class name into its description, or gives null for a null name, for the root and for a
// name that is not registered. Callers use that null in two ways: as the parent of a class
// directly under the root, and as the sign to leave an extension out.
QVRxClass* registeredClass(const wchar_t* name) {
  // The null test has to stand first, because the String and the isRegistered call after it both
  // read the name.
  if (name == nullptr || QVDB::String(name) == kRoot || !QVDbCoreModule::isRegistered(name))
    return nullptr;
  return QVDbCoreModule::classMapDesc(QVDB::String(name));
}

// A class a program registered before start-up keeps its registration.
void registerClass(const StartupClass& row) {
  // This also makes the function repeatable: for a class that is already there neither rxInit nor
  // a description call runs a second time.
  if (QVDbCoreModule::isRegistered(row.name))
    return;
  if (row.rxInit != nullptr) {
    row.rxInit();
    // Leaving here keeps a built class out of placeholderNames.
    return;
  }
  // The parent is looked up at this moment and not again later, which is why rows stand parent
  // first. For kRoot, for a null name and for a parent not yet registered the description is made
  // with a null parent.
  QVRxClass* parent = registeredClass(row.parent);
  // Either way the class gets a description that cannot make objects. A row with a DWG type passes
  // the built-in version and flags; a class found by name passes zeros for its numbers.
  if (row.dwgType != 0)
    initEntry(row.dwgType, parent, nullptr, row.name, row.dxfName, kBuiltInVersion,
              static_cast<QVDB::MaintenanceReleaseVersion>(0), 0, kBuiltInClassFlags);
  else
    newQVRxClass(row.name, parent, nullptr, 0, 0, 0, row.dxfName, QVDB::String(), 0);
  // Recorded after the description has been made, so an exception while making it leaves no name
  // behind without its class.
  placeholderNames().insert(row.name);
}

// Gives the row of that name, or null. N is deduced from the array, so a table can grow without a
// count to keep in step. The pointer leads into the static table itself and not to a copy, so
// callers may keep it.
template <size_t N>
const StartupClass* findIn(const StartupClass (&rows)[N], const QVDB::String& name) {
  for (const StartupClass& row : rows)
    if (name == row.name)
      return &row;
  return nullptr;
}

// Searches the tables and the two single rows in the order in which initApp registers them. A
// class added to the start-up outside these places would have to be added here as well, or
// restoreStartupClass would not find it.
const StartupClass* findStartupClass(const QVDB::String& name) {
  if (const StartupClass* row = findIn(kFirstClasses, name))
    return row;
  if (const StartupClass* row = findIn(kSecondClasses, name))
    return row;
  if (name == kMTextContextClass.name)
    return &kMTextContextClass;
  if (name == kHatchContextClass.name)
    return &kHatchContextClass;
  return findIn(kLastClasses, name);
}

// Goes through the rows from first to last. The order is part of a table's meaning, since a later
// row may name an earlier one as its parent.
template <size_t N>
void registerClasses(const StartupClass (&rows)[N]) {
  for (const StartupClass& row : rows)
    registerClass(row);
}

// A new object of the named class, made through its description; null while
// the class is not built.
QVRxObject* createThrough(const wchar_t* name) {
  QVRxClass* cls = registeredClass(name);
  // A placeholder has no constructor, so it is turned away before create is called. Callers see
  // the same null for a class that is not registered and for one that is not built, and need only
  // one test.
  if (cls == nullptr || isPlaceholderClass(cls))
    return nullptr;
  // The new object is handed to the caller: attachContextExtension puts it in its own list, and
  // initFieldEngine passes it on to the field engine.
  return cls->create();
}

// A class of a DWG type has a description by type beside the one by name;
// either may be asked for the extension.
void addExtension(QVRxClass* cls, QVRxClass* protocol, QVRxObject* extension) {
  // The class is used here without a test, so callers check both the class and the protocol for
  // null first.
  cls->addX(protocol, extension);
  // A type of 0 ends the work here, as there is no second description. Otherwise the description
  // by type gets the same extension object, unless there is none or it is the very description
  // served above, which would then be given the extension twice.
  if (const unsigned short type = QVDbCoreModule::getDwgType(cls))
    if (QVRxClass* typed = QVDbCoreModule::classMapDesc(type); typed != nullptr && typed != cls)
      typed->addX(protocol, extension);
}

// The extension lives as long as the process: the classes never own theirs,
// this list does.
void attachContextExtension(const wchar_t* extensionClass, const wchar_t* target) {
  // Filled by each call that attaches something and destroyed only when the process ends. The
  // descriptions hold plain pointers to these objects, so an element taken out earlier would leave
  // them pointing at freed memory.
  static std::vector<std::unique_ptr<QVRxObject>> extensions;
  // The protocol stands in the second table, so this function can do its work only after that
  // table is registered.
  QVRxClass* protocol = registeredClass(L"AcDbObjectContextInterface");
  QVRxClass* cls = registeredClass(target);
  // Tested before the extension is made, so that a missing protocol or target does not leave an
  // object nobody uses.
  if (protocol == nullptr || cls == nullptr)
    return;
  // The extension's own class has to be registered by now. If it is unknown or a placeholder the
  // result is null, and the target stays without the extension and without an error.
  if (QVRxObject* extension = createThrough(extensionClass)) {
    // The list takes the object first, so it has an owner before a description points to it.
    extensions.emplace_back(extension);
    addExtension(cls, protocol, extension);
  }
}

void attachHyperlinkExtension() {
  // Asks the protocol class itself for its description instead of looking it up by name; null
  // leaves all the targets below without the extension.
  QVRxClass* protocol = QVDbEntityHyperlinkPE::desc();
  if (protocol == nullptr)
    return;
  // The protocol and its three targets all stand in the first table, which is why initApp calls
  // this straight after registering it. A target that is not registered is skipped and the others
  // still get theirs. One shared object serves them all, so no list has to own it.
  for (const wchar_t* name : {kEntity, L"AcDbBlockTableRecord", L"AcDbField"})
    if (QVRxClass* cls = registeredClass(name))
      addExtension(cls, protocol, &QVDbEntityHyperlinkPEImpl::instance());
}

// The field engine holds one loader of every evaluator built.
void registerFieldEvaluators() { initFieldEngine(); }

// The multileader's own and the generic one of multi-line texts; both live
// as long as the process.
void attachAnnotativeExtensions() {
  // The protocol comes from the second table and both targets from the first, so this has to run
  // after both are registered.
  QVRxClass* protocol = registeredClass(L"QVDbAnnotativeObjectPE");
  if (protocol == nullptr)
    return;
  // Each target gets its own implementation of the one protocol, and the two lookups are
  // independent: a missing AcDbMLeader does not keep AcDbMText from being served.
  if (QVRxClass* cls = registeredClass(L"AcDbMLeader"))
    addExtension(cls, protocol, &QVDbAnnotativeMLeaderPEImpl::instance());
  if (QVRxClass* cls = registeredClass(L"AcDbMText"))
    addExtension(cls, protocol, &QVDbAnnotativeObjectPEImpl::instance());
}

// One entry of the walk in releaseSysRegistry: an object, the dictionary it was found in and the
// key it has there. The pointers own nothing. The key is a copy, because the removal needs it
// after the iterator it came from is gone.
struct Pending {
  QVDB::String key;
  // Null only for the registry itself, which the walk starts from and does not find in a
  // dictionary.
  QVRxDictionary* parent;
  QVRxObject* object;
};

}  // namespace

// Brings up the class registry, and after one complete run does nothing more. The steps form a
// chain of needs: a context extension can be attached only when its protocol, its own class and
// its target are registered. The attaching functions skip what is missing without a word, so a
// step moved too early would show up as a missing extension and not as an error.
void initApp() {
  if (g_initialized)
    return;
  registerClasses(kFirstClasses);
  attachHyperlinkExtension();
  registerClasses(kSecondClasses);
  // AcDbBlockReference comes from the first table, while the protocol and the extension's class
  // come from the second, so this is the earliest place for the call.
  attachContextExtension(L"QVDbObjectContextBlkRefPE", L"AcDbBlockReference");
  registerClass(kMTextContextClass);
  attachContextExtension(L"QVDbObjectContextMTextPE", L"AcDbMText");
  registerClass(kHatchContextClass);
  attachContextExtension(L"QVDbObjectContextHatchPE", L"AcDbHatch");
  registerClasses(kLastClasses);
  QVSysVars::deferEntries();
  // Needs QVEvaluatorLoaderImpl from the second table; any earlier, no loader would be made and
  // none would reach the field engine.
  registerFieldEvaluators();
  attachAnnotativeExtensions();
  // Set last, so that a run broken off by an exception does not count as complete. The next call
  // then starts again, and registerClass passes over the classes already there.
  g_initialized = true;
}

// A class built since (or registered by a program) under a placeholder's
// name makes its objects: it is no placeholder.
bool isPlaceholderClass(const QVRxClass* cls) {
  // The null test guards the calls after it. The constructor tells a class built since from a
  // placeholder, because its name stays in the set either way. The name is needed too: a class
  // that has no constructor for reasons of its own was not put in the set and is no placeholder.
  return cls != nullptr && cls->constructor() == nullptr && placeholderNames().count(cls->name()) != 0;
}

// Registers a start-up class again from the same row that initApp uses, when it is no longer
// registered. True means that this call ran the row. False means either that the class is still
// registered or that it is not a start-up class; a caller who needs to know which has to ask the
// registry.
bool restoreStartupClass(const QVDB::String& name) {
  if (QVDbCoreModule::isRegistered(name))
    return false;
  const StartupClass* row = findStartupClass(name);
  if (row == nullptr)
    return false;
  registerClass(*row);
  return true;
}

QVRxDictionary* qvrxSysRegistry() { return QVDbCoreModule::sysRegistry(); }

// The dictionary is made at the first request and kept in the system registry, so later calls give
// the same one and no static pointer has to be kept valid.
QVRxDictionary* qvrxSetVar() {
  QVRxDictionary* registry = qvrxSysRegistry();
  // releaseSysRegistry takes this dictionary out with everything else; a call after that finds the
  // key gone and puts in a new, empty one.
  if (!registry->has(kSetVarDictionaryKey))
    registry->atPut(kSetVarDictionaryKey, new QVRxDictionary);
  // Read back through the registry, so that an object of another type stored under the key gives
  // null and not a pointer of the wrong type.
  return dynamic_cast<QVRxDictionary*>(registry->at(kSetVarDictionaryKey));
}

// Empties the system registry and deletes what it held, but keeps the registry object. The walk
// has its own stack in place of recursion and leaves a dictionary on it until the entries above it
// are gone. If the registry holds D and D holds x, the stack grows to registry, D, x. First x is
// taken out of D, then D, now empty, out of the registry, so the deletions run x, D.
void releaseSysRegistry() {
  QVSysVars::dropDeferredEntries();
  QVRxDictionary* registry = qvrxSysRegistry();
  std::vector<Pending> stack;
  // The registry has no parent here, so its key is a mere label and is not used for a removal.
  stack.push_back({L"CORE", nullptr, registry});
  // Objects are deleted once the walk is over, children first: an object
  // held twice goes once, and no dictionary is looked into after its end.
  std::vector<QVRxObject*> doomed;
  // Objects already listed for deletion: one held by two dictionaries is taken out of both but
  // listed once.
  std::set<QVRxObject*> seen;
  // Dictionaries whose entries have been pushed already. Without it, two dictionaries that hold
  // each other would push each other without end.
  std::set<QVRxObject*> opened;
  while (!stack.empty()) {
    // A copy and not a reference: push_back below may move the stack's storage, and pop_back
    // destroys the element while top is still being read.
    const Pending top = stack.back();
    auto* dictionary = dynamic_cast<QVRxDictionary*>(top.object);
    // The insert stands last, so only a dictionary that has entries is marked as opened. When it
    // comes up again it is either empty or already marked, and goes on to its own removal below.
    if (dictionary != nullptr && dictionary->numEntries() != 0 && opened.insert(dictionary).second) {
      // The iterator ends with this block. Entries are removed only in later rounds, so no
      // dictionary changes while it is being iterated.
      std::unique_ptr<QVRxDictionaryIterator> it(dictionary->newIterator(QVDB::kDictCollated));
      for (; it != nullptr && !it->done(); it->next())
        stack.push_back({it->key(), dictionary, it->object()});
      // The dictionary stays on the stack beneath its entries and comes up again once they are
      // done.
      continue;
    }
    stack.pop_back();
    // The parent can still be used at this point, since no object is deleted until the loop is
    // over.
    if (top.parent != nullptr && top.parent->has(top.key.c_str()))
      top.parent->remove(top.key.c_str());
    // The registry is left out because qvrxSysRegistry goes on handing it out. A null entry loses
    // its key like the others but leaves nothing to delete.
    if (top.object != registry && top.object != nullptr && seen.insert(top.object).second)
      doomed.push_back(top.object);
  }
  for (QVRxObject* object : doomed)
    delete object;
}

void uninitApp() { releaseSysRegistry(); }

// Makes a loader through its class description and registers it with the field engine. When the
// class is not registered or is a placeholder, the cast yields null and the engine stays as it
// was. Each call makes a new loader, so a second call would register a second one.
void initFieldEngine() {
  if (auto* loader = dynamic_cast<QVFdFieldEvaluatorLoader*>(createThrough(L"QVEvaluatorLoaderImpl")))
    qvdbGetFieldEngine()->registerEvaluatorLoader(loader);
}

void qvdbIsPersistentReactor(const QVDbObjectId* id) { qvdbPersistentReactorObjectId(id); }

void qvdbPersistentReactorObjectId(const QVDbObjectId*) { QV_NOT_IMPLEMENTED("qvdbPersistentReactorObjectId"); }
