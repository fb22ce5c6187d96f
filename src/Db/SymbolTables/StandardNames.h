// The fixed names of a drawing's default records and dictionaries, defined
// once for the whole engine core.
#pragma once

namespace QVDB {
namespace StandardNames {

// These are arrays, so == between two of them compares addresses; compare the text through a
// string class, as opensSection does. Being inline, each has one definition however many sources
// include the header. The array size counts the terminating null: five elements here.
inline constexpr wchar_t kAcad[] = L"ACAD";
inline constexpr wchar_t kModelSpace[] = L"*Model_Space";
// Differs from kModelSpace in its first character as well as in case, so a comparison that ignores
// case does not match both; each spelling needs its own test.
inline constexpr wchar_t kModelSpaceR12[] = L"$MODEL_SPACE";
// Drawings with several paper space layouts name the further blocks with a number after this text,
// so an exact match finds just one of them.
inline constexpr wchar_t kPaperSpace[] = L"*Paper_Space";
inline constexpr wchar_t kPaperSpaceR12[] = L"$PAPER_SPACE";
inline constexpr wchar_t kDefpoints[] = L"Defpoints";
// The text "0", not a number; this layer is present in every drawing.
inline constexpr wchar_t kLayerZero[] = L"0";
inline constexpr wchar_t kAdskConstraints[] = L"*ADSK_CONSTRAINTS";
inline constexpr wchar_t kAdskSystemLights[] = L"*ADSK_SYSTEM_LIGHTS";
// ByBlock and ByLayer are linetype names that stand for a value taken from the block reference or
// the layer, not for a dash pattern.
inline constexpr wchar_t kByBlock[] = L"ByBlock";
inline constexpr wchar_t kByLayer[] = L"ByLayer";
inline constexpr wchar_t kContinuous[] = L"Continuous";
// Text styles, dimension styles and multiline styles all have a record of this name, so the name
// identifies a record only together with its table or dictionary.
inline constexpr wchar_t kStandard[] = L"Standard";
inline constexpr wchar_t kImperial24[] = L"Imperial24";
inline constexpr wchar_t kMetric50[] = L"Metric50";
inline constexpr wchar_t kIso25[] = L"ISO-25";
// All viewports of the current tiled configuration share this name, so it can occur more than once
// in the viewport table.
inline constexpr wchar_t kActive[] = L"*Active";
inline constexpr wchar_t kNormal[] = L"Normal";
inline constexpr wchar_t kGlobal[] = L"Global";
inline constexpr wchar_t kAcadBackground[] = L"ACAD_BACKGROUND";
inline constexpr wchar_t kAcadGroup[] = L"ACAD_GROUP";
inline constexpr wchar_t kAcadPlotStyleName[] = L"ACAD_PLOTSTYLENAME";
inline constexpr wchar_t kAcadLayout[] = L"ACAD_LAYOUT";
inline constexpr wchar_t kAcadMLineStyle[] = L"ACAD_MLINESTYLE";
inline constexpr wchar_t kAcadPlotSettings[] = L"ACAD_PLOTSETTINGS";
inline constexpr wchar_t kAcadColor[] = L"ACAD_COLOR";
inline constexpr wchar_t kAcadMaterial[] = L"ACAD_MATERIAL";
inline constexpr wchar_t kAcadTableStyle[] = L"ACAD_TABLESTYLE";
inline constexpr wchar_t kAcadMLeaderStyle[] = L"ACAD_MLEADERSTYLE";
inline constexpr wchar_t kAcadVisualStyle[] = L"ACAD_VISUALSTYLE";
inline constexpr wchar_t kAcadDetailViewStyle[] = L"ACAD_DETAILVIEWSTYLE";
inline constexpr wchar_t kAcadSectionViewStyle[] = L"ACAD_SECTIONVIEWSTYLE";
inline constexpr wchar_t kAcadSectionManager[] = L"ACAD_SECTION_MANAGER";
inline constexpr wchar_t kAcadScaleList[] = L"ACAD_SCALELIST";
inline constexpr wchar_t kAcadRenderSettings[] = L"ACAD_RENDER_SETTINGS";
inline constexpr wchar_t kAcadRenderPlotSettings[] = L"ACAD_RENDER_PLOT_SETTINGS";
inline constexpr wchar_t kAcadRenderGlobal[] = L"ACAD_RENDER_GLOBAL";
inline constexpr wchar_t kAcadRenderEnvironment[] = L"ACAD_RENDER_ENVIRONMENT";
// kAcadRenderActiveRapidRtSettings has the same beginning and end, so only a comparison of the
// whole name tells the two apart.
inline constexpr wchar_t kAcadRenderActiveSettings[] = L"ACAD_RENDER_ACTIVE_SETTINGS";
inline constexpr wchar_t kAcadRenderEntries[] = L"ACAD_RENDER_ENTRIES";
inline constexpr wchar_t kAcadRenderRapidRtSettings[] = L"ACAD_RENDER_RAPIDRT_SETTINGS";
inline constexpr wchar_t kAcadRenderActiveRapidRtSettings[] = L"ACAD_RENDER_ACTIVE_RAPIDRT_SETTINGS";
inline constexpr wchar_t kAcadVba[] = L"ACAD_VBA";
inline constexpr wchar_t kAcadImageDict[] = L"ACAD_IMAGE_DICT";
inline constexpr wchar_t kAeciEmbedImageDataDict[] = L"AECI_EMBED_IMAGE_DATA_DICT";
// Mixed case and without the ACAD_ prefix, so the key cannot be formed by the pattern of its
// neighbours.
inline constexpr wchar_t kVariableDictionary[] = L"AcDbVariableDictionary";
inline constexpr wchar_t kAcadWipeoutVars[] = L"ACAD_WIPEOUT_VARS";
inline constexpr wchar_t kAcadImageVars[] = L"ACAD_IMAGE_VARS";
// The whole of this name also begins kAcadMaterialMapper2; a prefix test would accept both.
inline constexpr wchar_t kAcadMaterialMapper[] = L"ACAD_MATERIAL_MAPPER";
inline constexpr wchar_t kAcadMaterialMapper2[] = L"ACAD_MATERIAL_MAPPER_2";
inline constexpr wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
inline constexpr wchar_t kAnnotationScaleViewCollection[] = L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION";
inline constexpr wchar_t kAcadNamedPath[] = L"ACAD_NAMEDPATH";
inline constexpr wchar_t kAcadMotion[] = L"ACAD_MOTION";
inline constexpr wchar_t kRecomposeData[] = L"ACDB_RECOMPOSE_DATA";
inline constexpr wchar_t kBlockRepBTag[] = L"AcDbBlockRepBTag";
inline constexpr wchar_t kAcadPointCloudDict[] = L"ACAD_POINTCLOUD_DICT";
inline constexpr wchar_t kAcadPerSubentMgr[] = L"ACAD_PERSUBENTMGR";
inline constexpr wchar_t kAcadAssocPersSubentManager[] = L"ACAD_ASSOCPERSSUBENTMANAGER";
inline constexpr wchar_t kContextDataManager[] = L"AcDbContextDataManager";
inline constexpr wchar_t kLayoutThumbnail[] = L"ADSK_XREC_LAYOUTTHUMBNAIL";
inline constexpr wchar_t kAcadLayoutSelfRef[] = L"ACAD_LAYOUTSELFREF";
inline constexpr wchar_t kAcadPointCloudExDict[] = L"ACAD_POINTCLOUD_EX_DICT";
inline constexpr wchar_t kAnnotationScaleReactorManager[] = L"ANNOTATION_SCALE_REACTOR_MANAGER";
// Begins with ASDK, whereas kLayoutThumbnail begins with ADSK. The spelling is the key itself, and
// changing it would miss entries stored under this name.
inline constexpr wchar_t kAnnotationScaleInfo[] = L"ASDK_XREC_ANNOTATION_SCALE_INFO";
inline constexpr wchar_t kFieldEngine[] = L"FieldEngine";

// Round-trip data of objects that an older version cannot hold.
inline constexpr wchar_t kRoundTripXrecord[] = L"ACAD_XREC_ROUNDTRIP";

}  // namespace StandardNames
}  // namespace QVDB
