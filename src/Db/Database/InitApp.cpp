// The engine's start-up: the class registry, in the fixed order in which
// every class comes after its parent, then the protocol extensions and the
// system variables.
#include <QV/Db/InitApp.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/GiDrawable.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Base/RxDictionaryIterator.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbDxfBase.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbFilter.h>
#include <QV/Db/DbEntityHyperlinkPE.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbHyperlinkCollection.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbIndex.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbSequenceEnd.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Db/DbVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbCamera.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Db/DbXline.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/SysVarInfo.h>
#include <QV/Db/Value.h>

#include "Database/StartupClasses.h"
#include "Objects/DbEntityHyperlinkPEImpl.h"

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
  const wchar_t* name;
  void (*rxInit)();
  const wchar_t* parent;
  unsigned short dwgType;
  const wchar_t* dxfName;
};

template <class T>
constexpr StartupClass built(const wchar_t* name) {
  return {name, static_cast<void (*)()>(&T::rxInit), nullptr, 0, nullptr};
}

constexpr StartupClass placeholder(const wchar_t* name, const wchar_t* parent, unsigned short dwgType,
                                   const wchar_t* dxfName) {
  return {name, nullptr, parent, dwgType, dxfName};
}

// "AcRxObject" stands for the root, which has no description.
constexpr wchar_t kRoot[] = L"AcRxObject";
constexpr wchar_t kObject[] = L"AcDbObject";
constexpr wchar_t kEntity[] = L"AcDbEntity";
constexpr wchar_t kCurve[] = L"AcDbCurve";
constexpr wchar_t kVertex[] = L"AcDbVertex";
constexpr wchar_t kDimension[] = L"AcDbDimension";
constexpr wchar_t kSurface[] = L"AcDbSurface";
constexpr wchar_t kAnnotContext[] = L"AcDbAnnotScaleObjectContextData";
constexpr wchar_t kDimContext[] = L"AcDbDimensionObjectContextData";
constexpr wchar_t kEvaluator[] = L"AcFdFieldEvaluator";

// Up to the hyperlink collection: after these the hyperlink extension is
// attached. The symbol-table iterator and the iterators of the context
// collections are registered with their bases.
const StartupClass kFirstClasses[] = {
    built<QVGiDrawable>(L"AcGiDrawable"),
    built<QVDbObject>(kObject),
    built<QVDbEntity>(kEntity),
    built<QVDbSymbolTable>(L"AcDbSymbolTable"),
    built<QVDbSymbolTableRecord>(L"AcDbSymbolTableRecord"),
    built<QVDbSymbolTableIterator>(L"QVDbSymbolTableIterator"),
    built<QVDbCurve>(kCurve),
    built<QVDbArcAlignedText>(L"AcDbArcAlignedText"),
    placeholder(L"AcDbFrame", kEntity, 0, L""),
    built<QVDbText>(L"AcDbText"),
    built<QVDbAttribute>(L"AcDbAttribute"),
    built<QVDbAttributeDefinition>(L"AcDbAttributeDefinition"),
    built<QVDbBlockBegin>(L"AcDbBlockBegin"),
    built<QVDbBlockEnd>(L"AcDbBlockEnd"),
    built<QVDbSequenceEnd>(L"AcDbSequenceEnd"),
    placeholder(L"AcDbBlockReference", kEntity, 7, L"INSERT"),
    placeholder(L"AcDbMInsertBlock", L"AcDbBlockReference", 8, L"INSERT"),
    built<QVDbVertex>(L"AcDbVertex"),
    placeholder(L"AcDb2dVertex", kVertex, 10, L"VERTEX"),
    built<QVDb3dPolylineVertex>(L"AcDb3dPolylineVertex"),
    placeholder(L"AcDbPolygonMeshVertex", kVertex, 12, L"VERTEX"),
    placeholder(L"AcDbPolyFaceMeshVertex", kVertex, 13, L"VERTEX"),
    built<QVDbFaceRecord>(L"AcDbFaceRecord"),
    placeholder(L"AcDb2dPolyline", kCurve, 15, L"POLYLINE"),
    built<QVDb3dPolyline>(L"AcDb3dPolyline"),
    built<QVDbArc>(L"AcDbArc"),
    built<QVDbCircle>(L"AcDbCircle"),
    built<QVDbLine>(L"AcDbLine"),
    placeholder(kDimension, kEntity, 0, L""),
    placeholder(L"AcDbOrdinateDimension", kDimension, 20, L"DIMENSION"),
    placeholder(L"AcDbRotatedDimension", kDimension, 21, L"DIMENSION"),
    placeholder(L"AcDbAlignedDimension", kDimension, 22, L"DIMENSION"),
    placeholder(L"AcDb3PointAngularDimension", kDimension, 23, L"DIMENSION"),
    placeholder(L"AcDb2LineAngularDimension", kDimension, 24, L"DIMENSION"),
    placeholder(L"AcDbRadialDimension", kDimension, 25, L"DIMENSION"),
    placeholder(L"AcDbDiametricDimension", kDimension, 26, L"DIMENSION"),
    placeholder(L"AcDbPoint", kEntity, 27, L"POINT"),
    built<QVDbFace>(L"AcDbFace"),
    built<QVDbCamera>(L"AcDbCamera"),
    placeholder(L"AcDbPolyFaceMesh", kEntity, 29, L"POLYLINE"),
    placeholder(L"AcDbPolygonMesh", kEntity, 30, L"POLYLINE"),
    placeholder(L"AcDbSolid", kEntity, 31, L"SOLID"),
    built<QVDbTrace>(L"AcDbTrace"),
    placeholder(L"AcDbShape", kEntity, 33, L"SHAPE"),
    // The viewport's class is not filed yet: its records stay as read.
    placeholder(L"AcDbViewport", kEntity, 34, L"VIEWPORT"),
    built<QVDbEllipse>(L"AcDbEllipse"),
    placeholder(L"AcDbSpline", kCurve, 36, L"SPLINE"),
    placeholder(L"AcDbRegion", kEntity, 37, L"REGION"),
    built<QVDb3dSolid>(L"AcDb3dSolid"),
    built<QVDbBody>(L"AcDbBody"),
    built<QVDbRay>(L"AcDbRay"),
    built<QVDbXline>(L"AcDbXline"),
    built<QVDbDictionary>(L"AcDbDictionary"),
    placeholder(L"AcDbOleFrame", L"AcDbFrame", 43, L"OLEFRAME"),
    built<QVDbMText>(L"AcDbMText"),
    placeholder(L"AcDbLeader", kCurve, 45, L"LEADER"),
    placeholder(L"AcDbFcf", kEntity, 46, L"TOLERANCE"),
    placeholder(L"AcDbMline", kEntity, 47, L"MLINE"),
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
    // The dimension styles keep a least form of their data.
    placeholder(L"AcDbDimStyleTable", L"AcDbSymbolTable", 68, L"TABLE"),
    placeholder(L"AcDbDimStyleTableRecord", L"AcDbSymbolTableRecord", 69, L"DIMSTYLE"),
    built<QVDbGroup>(L"AcDbGroup"),
    built<QVDbMlineStyle>(L"AcDbMlineStyle"),
    built<QVDbPolyline>(L"AcDbPolyline"),
    placeholder(L"AcDbHatch", kEntity, 78, L"HATCH"),
    built<QVDbXrecord>(L"AcDbXrecord"),
    built<QVDbPlotSettings>(L"AcDbPlotSettings"),
    built<QVDbLayout>(L"AcDbLayout"),
    // Materials know their data but not yet their filing: a drawing's
    // materials stay proxies with all their bytes.
    placeholder(L"AcDbMaterial", kObject, 0, L"MATERIAL"),
    placeholder(L"AcDbRenderSettings", kObject, 0, L"RENDERSETTINGS"),
    placeholder(L"AcDbRapidRTRenderSettings", L"AcDbRenderSettings", 0, L"RAPIDRTRENDERSETTINGS"),
    built<QVDbIndex>(L"AcDbIndex"),
    built<QVDbLayerIndex>(L"AcDbLayerIndex"),
    placeholder(L"AcDbCellStyleMap", kObject, 0, L"CELLSTYLEMAP"),
    built<QVDbSurface>(L"AcDbSurface"),
    placeholder(L"AcDbSweptSurface", kSurface, 0, L"SWEPTSURFACE"),
    placeholder(L"AcDbPlaneSurface", kSurface, 0, L"PLANESURFACE"),
    placeholder(L"AcDbRevolvedSurface", kSurface, 0, L"REVOLVEDSURFACE"),
    built<QVDbExtrudedSurface>(L"AcDbExtrudedSurface"),
    placeholder(L"AcDbLoftedSurface", kSurface, 0, L"LOFTEDSURFACE"),
    placeholder(L"AcDbNurbSurface", kSurface, 0, L"NURBSURFACE"),
    built<QVDbProxyObject>(L"AcDbProxyObject"),
    built<QVDbProxyEntity>(L"AcDbProxyEntity"),
    placeholder(L"AcDbMLeader", kEntity, 0, L"MULTILEADER"),
    // The styles of multileaders and tables are built but not yet filed.
    placeholder(L"AcDbMLeaderStyle", kObject, 0, L"MLEADERSTYLE"),
    placeholder(L"AcDbArcDimension", kDimension, 0, L"ARC_DIMENSION"),
    built<QVDbDictionaryWithDefault>(L"AcDbDictionaryWithDefault"),
    placeholder(L"AcDbMPolygon", kEntity, 0, L"MPOLYGON"),
    placeholder(L"AcDbImage", kEntity, 0, L""),
    placeholder(L"AcDbRasterImage", L"AcDbImage", 0, L"IMAGE"),
    placeholder(L"AcDbTable", L"AcDbBlockReference", 0, L"ACAD_TABLE"),
    placeholder(L"AcDbTableStyle", kObject, 0, L"TABLESTYLE"),
    placeholder(L"AcDbRadialDimensionLarge", kDimension, 0, L"LARGE_RADIAL_DIMENSION"),
    placeholder(L"AcDbWipeout", L"AcDbRasterImage", 0, L"WIPEOUT"),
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
    built<QVDbObjectContextCollectionIterator>(L"AcDbObjectContextCollectionIterator"),
    built<QVDbAnnotationScaleCollectionIterator>(L"QVDbAnnotationScaleCollectionIterator"),
    built<QVDbAnnotationScaleViewCollectionIterator>(L"QVDbAnnotationScaleViewCollectionIterator"),
    built<QVDbIdBuffer>(L"AcDbIdBuffer"),
    built<QVDbDictionaryVar>(L"AcDbDictionaryVar"),
    built<QVDbColor>(L"AcDbColor"),
    built<QVDbPlaceHolder>(L"AcDbPlaceHolder"),
    placeholder(L"AcDbHelix", L"AcDbSpline", 0, L"HELIX"),
    placeholder(L"AcDbModelDocViewStyle", kObject, 0, L""),
    placeholder(L"AcDbSectionViewStyle", L"AcDbModelDocViewStyle", 0, L"ACDBSECTIONVIEWSTYLE"),
    placeholder(L"AcDbDetailViewStyle", L"AcDbModelDocViewStyle", 0, L"ACDBDETAILVIEWSTYLE"),
    placeholder(L"AcDbSubDMesh", kEntity, 0, L"MESH"),
    placeholder(L"AcDbField", kObject, 0, L"FIELD"),
    built<QVDbFieldList>(L"AcDbFieldList"),
    built<QVDbEntityHyperlinkPE>(L"AcDbEntityHyperlinkPE"),
    built<QVDbHyperlinkCollection>(L"AcDbHyperlinkCollection"),
};

// Up to the first context extension, which is attached after them.
const StartupClass kSecondClasses[] = {
    built<QVDbFilter>(L"AcDbFilter"),
    built<QVDbSpatialFilter>(L"AcDbSpatialFilter"),
    built<QVDbLayerFilter>(L"AcDbLayerFilter"),
    placeholder(L"AcDbRasterImageDef", kObject, 0, L"IMAGEDEF"),
    placeholder(L"AcDbOle2Frame", L"AcDbOleFrame", 74, L"OLE2FRAME"),
    built<QVDbWipeoutVariables>(L"AcDbWipeoutVariables"),
    placeholder(L"AcDbObjectContextData", kObject, 0, L""),
    placeholder(kAnnotContext, L"AcDbObjectContextData", 0, L""),
    placeholder(L"AcDbFcfObjectContextData", kAnnotContext, 0, L"ACDB_FCFOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbBlkRefObjectContextData", kAnnotContext, 0, L"ACDB_BLKREFOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbMLeaderObjectContextData", kAnnotContext, 0, L"ACDB_MLEADEROBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbLeaderObjectContextData", kAnnotContext, 0, L"ACDB_LEADEROBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbHatchScaleContextData", kAnnotContext, 0, L"ACDB_HATCHSCALECONTEXTDATA_CLASS"),
    placeholder(kDimContext, kAnnotContext, 0, L""),
    placeholder(L"AcDbOrdinateDimensionObjectContextData", kDimContext, 0, L"ACDB_ORDDIMOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbRadialDimensionObjectContextData", kDimContext, 0, L"ACDB_RADIMOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbRadialDimensionLargeObjectContextData", kDimContext, 0,
                L"ACDB_RADIMLGOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbMTextObjectContextData", kAnnotContext, 0, L"ACDB_MTEXTOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbTextObjectContextData", kAnnotContext, 0, L"ACDB_TEXTOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbMTextAttributeObjectContextData", kAnnotContext, 0,
                L"ACDB_MTEXTATTRIBUTEOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbHatchViewContextData", L"AcDbHatchScaleContextData", 0, L"ACDB_HATCHVIEWCONTEXTDATA_CLASS"),
    placeholder(L"AcDbAlignedDimensionObjectContextData", kDimContext, 0, L"ACDB_ALDIMOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbAngularDimensionObjectContextData", kDimContext, 0, L"ACDB_ANGDIMOBJECTCONTEXTDATA_CLASS"),
    placeholder(L"AcDbDiametricDimensionObjectContextData", kDimContext, 0, L"ACDB_DMDIMOBJECTCONTEXTDATA_CLASS"),
    built<QVDbDxfBase>(L"QVDbDxfBase"),
    built<QVDbDxfDimension>(L"QVDbDxfDimension"),
    placeholder(L"AcDbRasterVariables", kObject, 0, L"RASTERVARIABLES"),
    built<QVDbDxfPolyline>(L"QVDbDxfPolyline"),
    built<QVDbDxfVertex>(L"QVDbDxfVertex"),
    built<QVDbDxfInsert>(L"QVDbDxfInsert"),
    placeholder(L"AcDbLight", kEntity, 0, L"LIGHT"),
    built<QvDsObject>(L"DsObject"),
    built<QvDsSchema>(L"QvDsSchema"),
    built<QvDsRecord>(L"QvDsRecord"),
    placeholder(L"AcDbTableGeometry", kObject, 0, L"TABLEGEOMETRY"),
    placeholder(L"AcDbLinkedData", kObject, 0, L""),
    placeholder(L"AcDbLinkedTableData", L"AcDbLinkedData", 0, L""),
    placeholder(L"AcDbFormattedTableData", L"AcDbLinkedTableData", 0, L""),
    placeholder(L"AcDbTableContent", L"AcDbFormattedTableData", 0, L"TABLECONTENT"),
    placeholder(L"AcDbSection", kEntity, 0, L"SECTIONOBJECT"),
    placeholder(L"AcDbSectionSettings", kObject, 0, L"SECTION_SETTINGS"),
    placeholder(L"AcDbObjectContextInterface", kRoot, 0, L""),
    placeholder(L"QVDbObjectContextPE", kRoot, 0, L""),
    placeholder(L"AcDbDimAssoc", kObject, 0, L"DIMASSOC"),
    built<QVDbSortentsTable>(L"AcDbSortentsTable"),
    placeholder(L"AcDbEvalGraph", kObject, 0, L"ACAD_EVALUATION_GRAPH"),
    placeholder(L"AcDbBlockRepresentationData", kObject, 0, L"ACDB_BLOCKREPRESENTATION_DATA"),
    built<QVRxDictionary>(L"QVRxDictionary"),
    placeholder(L"AcIdViewArc", L"AcDbArc", 0, L"ACIDVIEWARC"),
    placeholder(L"AcIdViewCircle", L"AcDbCircle", 0, L"ACIDVIEWCIRCLE"),
    placeholder(L"AcIdViewEllipse", L"AcDbEllipse", 0, L"ACIDVIEWELLIPSE"),
    placeholder(L"AcIdViewLine", L"AcDbLine", 0, L"ACIDVIEWLINE"),
    placeholder(L"AcIdViewSpline", L"AcDbSpline", 0, L"ACIDVIEWSPLINE"),
    placeholder(L"AcIdBlockReference", L"AcDbBlockReference", 0, L"ACIDBLOCKREFERENCE"),
    placeholder(L"AcIdComplexEntity", kEntity, 0, L"ACIDCOMPLEXENTITY"),
    placeholder(L"AcDbAnnotativeObjectPE", kRoot, 0, L""),
    built<QVValue>(L"QVValue"),
    placeholder(kEvaluator, kRoot, 0, L""),
    placeholder(L"AcFdFieldEngine", kRoot, 0, L""),
    placeholder(L"AcFdFieldEvaluatorLoader", kRoot, 0, L""),
    placeholder(L"AcFdFieldResult", kRoot, 0, L""),
    placeholder(L"AcFdFieldEnginePE", kRoot, 0, L""),
    placeholder(L"QVFdFieldResultImpl", L"AcFdFieldResult", 0, L""),
    placeholder(L"QVDummyEvaluator", kEvaluator, 0, L""),
    placeholder(L"QVTextEvaluator", kEvaluator, 0, L""),
    placeholder(L"QVVarEvaluator", kEvaluator, 0, L""),
    placeholder(L"QVDieselEvaluator", kEvaluator, 0, L""),
    placeholder(L"QVSheetSetEvaluator", kEvaluator, 0, L""),
    placeholder(L"QVObjPropEvaluator", kEvaluator, 0, L""),
    placeholder(L"QVExprEvaluator", kEvaluator, 0, L""),
    placeholder(L"QVCacheEvaluator", kEvaluator, 0, L""),
    placeholder(L"QVEvaluatorLoaderImpl", L"AcFdFieldEvaluatorLoader", 0, L""),
    placeholder(L"QVDbObjectContextBlkRefPE", L"QVDbObjectContextPE", 0, L""),
};

const StartupClass kMTextContextClass = placeholder(L"QVDbObjectContextMTextPE", L"QVDbObjectContextPE", 0, L"");
const StartupClass kHatchContextClass = placeholder(L"QVDbObjectContextHatchPE", L"QVDbObjectContextPE", 0, L"");

const StartupClass kLastClasses[] = {
    placeholder(L"AeciDbEmbeddedRasterImage", L"AcDbRasterImage", 0, L"AECIDBEMBEDDEDRASTERIMAGE"),
    placeholder(L"AeciDbEmbeddedRasterImageDef", L"AcDbRasterImageDef", 0, L"AECIDBEMBEDDEDRASTERIMAGEDEF"),
    placeholder(L"AeciDbEmbeddedImageData", kObject, 0, L"AECIDBEMBEDDEDIMAGEDATA"),
    placeholder(L"AcDbEvalExpr", kObject, 0, L""),
    placeholder(L"QVDbEvalConnectable", L"AcDbEvalExpr", 0, L""),
    placeholder(L"AcDbBlockElement", L"QVDbEvalConnectable", 0, L""),
    placeholder(L"AcDbBlockParameter", L"AcDbBlockElement", 0, L""),
    placeholder(L"AcDbBlock1PtParameter", L"AcDbBlockParameter", 0, L""),
    placeholder(L"AcDbBlockPropertiesTable", L"AcDbBlock1PtParameter", 0, L"BLOCKPROPERTIESTABLE"),
    placeholder(L"AcDbBlockLookUpParameter", L"AcDbBlock1PtParameter", 0, L"BLOCKLOOKUPPARAMETER"),
    placeholder(L"AcDbBlock2PtParameter", L"AcDbBlockParameter", 0, L""),
    placeholder(L"AcDbBlockLinearParameter", L"AcDbBlock2PtParameter", 0, L"BLOCKLINEARPARAMETER"),
    placeholder(L"AcDbDynamicBlockPurgePreventer", kObject, 0, L"ACDB_DYNAMICBLOCKPURGEPREVENTER_VERSION"),
};

bool g_initialized = false;

constexpr wchar_t kSetVarDictionaryKey[] = L"QVDB_SETVARDICT";

std::set<QVDB::String>& placeholderNames() {
  static std::set<QVDB::String> names;
  return names;
}

QVRxClass* registeredClass(const wchar_t* name) {
  if (name == nullptr || QVDB::String(name) == kRoot || !QVDbCoreModule::isRegistered(name))
    return nullptr;
  return QVDbCoreModule::classMapDesc(QVDB::String(name));
}

// A class a program registered before start-up keeps its registration.
void registerClass(const StartupClass& row) {
  if (QVDbCoreModule::isRegistered(row.name))
    return;
  if (row.rxInit != nullptr) {
    row.rxInit();
    return;
  }
  QVRxClass* parent = registeredClass(row.parent);
  if (row.dwgType != 0)
    initEntry(row.dwgType, parent, nullptr, row.name, row.dxfName, kBuiltInVersion,
              static_cast<QVDB::MaintenanceReleaseVersion>(0), 0, kBuiltInClassFlags);
  else
    newQVRxClass(row.name, parent, nullptr, 0, 0, 0, row.dxfName, QVDB::String(), 0);
  placeholderNames().insert(row.name);
}

template <size_t N>
const StartupClass* findIn(const StartupClass (&rows)[N], const QVDB::String& name) {
  for (const StartupClass& row : rows)
    if (name == row.name)
      return &row;
  return nullptr;
}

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

template <size_t N>
void registerClasses(const StartupClass (&rows)[N]) {
  for (const StartupClass& row : rows)
    registerClass(row);
}

// A new object of the named class, made through its description; null while
// the class is not built.
QVRxObject* createThrough(const wchar_t* name) {
  QVRxClass* cls = registeredClass(name);
  if (cls == nullptr || isPlaceholderClass(cls))
    return nullptr;
  return cls->create();
}

// A class of a DWG type has a description by type beside the one by name;
// either may be asked for the extension.
void addExtension(QVRxClass* cls, QVRxClass* protocol, QVRxObject* extension) {
  cls->addX(protocol, extension);
  if (const unsigned short type = QVDbCoreModule::getDwgType(cls))
    if (QVRxClass* typed = QVDbCoreModule::classMapDesc(type); typed != nullptr && typed != cls)
      typed->addX(protocol, extension);
}

// The extension lives as long as the process: the classes never own theirs.
void attachContextExtension(const wchar_t* extensionClass, const wchar_t* target) {
  QVRxClass* protocol = registeredClass(L"AcDbObjectContextInterface");
  QVRxClass* cls = registeredClass(target);
  if (protocol == nullptr || cls == nullptr)
    return;
  if (QVRxObject* extension = createThrough(extensionClass))
    addExtension(cls, protocol, extension);
}

void attachHyperlinkExtension() {
  QVRxClass* protocol = QVDbEntityHyperlinkPE::desc();
  if (protocol == nullptr)
    return;
  for (const wchar_t* name : {kEntity, L"AcDbBlockTableRecord", L"AcDbField"})
    if (QVRxClass* cls = registeredClass(name))
      addExtension(cls, protocol, &QVDbEntityHyperlinkPEImpl::instance());
}

struct Pending {
  QVDB::String key;
  QVRxDictionary* parent;
  QVRxObject* object;
};

}  // namespace

void initApp() {
  if (g_initialized)
    return;
  registerClasses(kFirstClasses);
  attachHyperlinkExtension();
  registerClasses(kSecondClasses);
  attachContextExtension(L"QVDbObjectContextBlkRefPE", L"AcDbBlockReference");
  registerClass(kMTextContextClass);
  attachContextExtension(L"QVDbObjectContextMTextPE", L"AcDbMText");
  registerClass(kHatchContextClass);
  attachContextExtension(L"QVDbObjectContextHatchPE", L"AcDbHatch");
  registerClasses(kLastClasses);
  qvdbInitSysVarDict();
  g_initialized = true;
}

// A class built since (or registered by a program) under a placeholder's
// name makes its objects: it is no placeholder.
bool isPlaceholderClass(const QVRxClass* cls) {
  return cls != nullptr && cls->constructor() == nullptr && placeholderNames().count(cls->name()) != 0;
}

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

QVRxDictionary* qvrxSetVar() {
  QVRxDictionary* registry = qvrxSysRegistry();
  if (!registry->has(kSetVarDictionaryKey))
    registry->atPut(kSetVarDictionaryKey, new QVRxDictionary);
  return dynamic_cast<QVRxDictionary*>(registry->at(kSetVarDictionaryKey));
}

void releaseSysRegistry() {
  QVRxDictionary* registry = qvrxSysRegistry();
  std::vector<Pending> stack;
  stack.push_back({L"CORE", nullptr, registry});
  // Objects are deleted once the walk is over, children first: an object
  // held twice goes once, and no dictionary is looked into after its end.
  std::vector<QVRxObject*> doomed;
  std::set<QVRxObject*> seen;
  std::set<QVRxObject*> opened;
  while (!stack.empty()) {
    const Pending top = stack.back();
    auto* dictionary = dynamic_cast<QVRxDictionary*>(top.object);
    if (dictionary != nullptr && dictionary->numEntries() != 0 && opened.insert(dictionary).second) {
      std::unique_ptr<QVRxDictionaryIterator> it(dictionary->newIterator(QVDB::kDictCollated));
      for (; it != nullptr && !it->done(); it->next())
        stack.push_back({it->key(), dictionary, it->object()});
      continue;
    }
    stack.pop_back();
    if (top.parent != nullptr && top.parent->has(top.key.c_str()))
      top.parent->remove(top.key.c_str());
    if (top.object != registry && top.object != nullptr && seen.insert(top.object).second)
      doomed.push_back(top.object);
  }
  for (QVRxObject* object : doomed)
    delete object;
}

void uninitApp() { releaseSysRegistry(); }

void qvdbIsPersistentReactor(const QVDbObjectId* id) { qvdbPersistentReactorObjectId(id); }

void qvdbPersistentReactorObjectId(const QVDbObjectId*) { QV_NOT_IMPLEMENTED("qvdbPersistentReactorObjectId"); }
