// The system-variable dictionary and its header variables: each entry reads
// and writes one member of a database's header record.
#include <QV/Db/SysVarInfo.h>

#include <QV/Base/CmTransparency.h>
#include <QV/Base/CodePage.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Database/SysVarTable.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kDictionaryKey[] = L"QVDB_SYSVARDICT";
constexpr int kUnsetCode = 5000;
constexpr int kInt16Code = 1070;
constexpr int kInt32Code = 1071;
constexpr int kPointCode = 1010;
constexpr int kInt64Code = 160;

using H = QVDbDatabaseHeader;

const H& headerOf(const QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db)->header(); }
H& headerOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db)->header(); }

int kindOf(const resbuf* value) { return QVDxfCode::GetType(value->restype); }

void require(const resbuf* value, bool (*fits)(int type)) {
  if (value == nullptr)
    throw std::invalid_argument(QVDB::DbMessages::kSysVarNoValue);
  if (!fits(kindOf(value)))
    throw std::invalid_argument(QVDB::DbMessages::kSysVarValueOfOtherKind);
}

bool integerType(int type) {
  return type == QVDxfCode::Bool || type == QVDxfCode::Integer8 || type == QVDxfCode::Integer16 ||
         type == QVDxfCode::Integer32 || type == QVDxfCode::Integer64;
}
bool realType(int type) { return type == QVDxfCode::Double || type == QVDxfCode::Angle; }
bool textType(int type) { return type == QVDxfCode::String || type == QVDxfCode::Name; }
bool pointType(int type) { return type == QVDxfCode::Point; }
// A handle comes as hexadecimal text or as a reference's number.
bool handleType(int type) {
  switch (type) {
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
    case QVDxfCode::Integer64:
      return true;
    default:
      return false;
  }
}
bool int32Type(int type) { return type == QVDxfCode::Integer32 || type == QVDxfCode::Integer64; }

template <class T>
resbuf* valueNode(T value) {
  ResBufChain rb(newRb(kUnsetCode));
  ResBufHelper::setValue<T>(rb.get(), value);
  return rb.release();
}

// --- one accessor pair per kind of member

template <class T, T H::*M>
resbuf* getPlain(const QVDbDatabase* db) {
  return valueNode<T>(headerOf(db).*M);
}

template <double H::*M>
void setReal(QVDbDatabase* db, const resbuf*& value) {
  require(value, realType);
  headerOf(db).*M = ResBufHelper::getDouble(value);
}

template <bool H::*M>
void setFlag(QVDbDatabase* db, const resbuf*& value) {
  require(value, integerType);
  headerOf(db).*M = ResBufHelper::getInt8(value) != 0;
}

template <class T, T H::*M>
void setInt16(QVDbDatabase* db, const resbuf*& value) {
  require(value, integerType);
  headerOf(db).*M = static_cast<T>(ResBufHelper::getInt16(value));
}

template <class T, T H::*M>
void setInt8(QVDbDatabase* db, const resbuf*& value) {
  require(value, integerType);
  headerOf(db).*M = static_cast<T>(ResBufHelper::getInt8(value));
}

// Enumerations go out as 16-bit values and come back widened with sign.
template <class T, T H::*M>
resbuf* getEnum(const QVDbDatabase* db) {
  resbuf* rb = newRb(kInt16Code);
  ResBufHelper::setInt16(rb, static_cast<short>(static_cast<int>(headerOf(db).*M)));
  return rb;
}

template <class T, T H::*M>
void setEnum(QVDbDatabase* db, const resbuf*& value) {
  require(value, integerType);
  headerOf(db).*M = static_cast<T>(static_cast<int>(ResBufHelper::getInt16(value)));
}

template <QVDB::String H::*M>
void setText(QVDbDatabase* db, const resbuf*& value) {
  require(value, textType);
  const QVDB::String* text = ResBufHelper::getString(value);
  headerOf(db).*M = text != nullptr ? *text : QVDB::String();
}

// The class an object of each id variable must have.
template <class T, T H::*M>
resbuf* getId(const QVDbDatabase* db) {
  return valueNode<QVDbObjectId>(headerOf(db).*M);
}

template <class T, T H::*M, const wchar_t* const* Class>
void setId(QVDbDatabase* db, const resbuf*& value) {
  headerOf(db).*M = T(QVSysVars::idOfValue(db, value, *Class));
}

template <QVCmColor H::*M>
void setColor(QVDbDatabase* db, const resbuf*& value) {
  if (value == nullptr)
    throw std::invalid_argument(QVDB::DbMessages::kSysVarNoValue);
  headerOf(db).*M = ResBufHelper::getValue<QVCmColor>(value, db);
}

// The dates are read-only.
template <QVDbDate H::*M>
resbuf* getDate(const QVDbDatabase* db) {
  return valueNode<QVDbDate>(headerOf(db).*M);
}

resbuf* getHporigin(const QVDbDatabase* db) {
  resbuf* rb = newRb(kPointCode);
  const QVGePoint2d& origin = headerOf(db).m_HPORIGIN;
  ResBufHelper::set3DPoint(rb, QVGePoint3d(origin.x, origin.y, 0.0));
  return rb;
}

void setHporigin(QVDbDatabase* db, const resbuf*& value) {
  require(value, pointType);
  headerOf(db).m_HPORIGIN = ResBufHelper::get2DPoint(value);
}

resbuf* getRequiredVersions(const QVDbDatabase* db) {
  resbuf* rb = newRb(kInt64Code);
  rb->resval.rint64 = headerOf(db).m_REQUIREDVERSIONS;
  return rb;
}

// The transparency's whole word, method byte and alpha.
resbuf* getCetransparency(const QVDbDatabase* db) {
  resbuf* rb = newRb(kInt32Code);
  ResBufHelper::setInt32(rb, static_cast<int>(headerOf(db).m_CETRANSPARENCY.value()));
  return rb;
}

void setCetransparency(QVDbDatabase* db, const resbuf*& value) {
  require(value, int32Type);
  headerOf(db).m_CETRANSPARENCY = QVCmTransparency(static_cast<unsigned>(ResBufHelper::getInt32(value)));
}

// TDUCREATE and TDUUPDATE answer the header's dates of creation and update.
resbuf* getTducreate(const QVDbDatabase* db) { return valueNode<QVDbDate>(headerOf(db).m_TDCREATE); }
resbuf* getTduupdate(const QVDbDatabase* db) { return valueNode<QVDbDate>(headerOf(db).m_TDUPDATE); }

// Class names of the id variables.
constexpr const wchar_t* kTextStyle = L"AcDbTextStyleTableRecord";
constexpr const wchar_t* kLayer = L"AcDbLayerTableRecord";
constexpr const wchar_t* kLinetype = L"AcDbLinetypeTableRecord";
constexpr const wchar_t* kDimStyle = L"AcDbDimStyleTableRecord";
constexpr const wchar_t* kMlineStyle = L"AcDbMlineStyle";
constexpr const wchar_t* kUcs = L"AcDbUCSTableRecord";
constexpr const wchar_t* kTableStyle = L"AcDbTableStyle";
constexpr const wchar_t* kMLeaderStyle = L"AcDbMLeaderStyle";
constexpr const wchar_t* kVisualStyle = L"AcDbVisualStyle";
constexpr const wchar_t* kMaterial = L"AcDbMaterial";
constexpr const wchar_t* kDetailViewStyle = L"AcDbDetailViewStyle";
constexpr const wchar_t* kSectionViewStyle = L"AcDbSectionViewStyle";
constexpr const wchar_t* kBlock = L"AcDbBlockTableRecord";

struct Variable {
  const char* name;
  QVSysVarInfo::Getter getter;
  QVSysVarInfo::Setter setter;
};

// Rows of a member m_<NAME> under the name NAME.
#define QV_REAL(N) {#N, &getPlain<double, &H::m_##N>, &setReal<&H::m_##N>}
#define QV_FLAG(N) {#N, &getPlain<bool, &H::m_##N>, &setFlag<&H::m_##N>}
#define QV_FLAG_RO(N) {#N, &getPlain<bool, &H::m_##N>, nullptr}
#define QV_INT16(N) {#N, &getPlain<short, &H::m_##N>, &setInt16<short, &H::m_##N>}
#define QV_UINT16(N) {#N, &getPlain<unsigned short, &H::m_##N>, &setInt16<unsigned short, &H::m_##N>}
#define QV_INT8(N) {#N, &getPlain<signed char, &H::m_##N>, &setInt8<signed char, &H::m_##N>}
#define QV_UINT8(N) {#N, &getPlain<unsigned char, &H::m_##N>, &setInt8<unsigned char, &H::m_##N>}
#define QV_UINT8_RO(N) {#N, &getPlain<unsigned char, &H::m_##N>, nullptr}
#define QV_ENUM(N, T) {#N, &getEnum<T, &H::m_##N>, &setEnum<T, &H::m_##N>}
#define QV_ENUM_RO(N, T) {#N, &getEnum<T, &H::m_##N>, nullptr}
#define QV_TEXT(N) {#N, &getPlain<QVDB::String, &H::m_##N>, &setText<&H::m_##N>}
#define QV_ID(N, C) {#N, &getId<QVDbObjectId, &H::m_##N>, &setId<QVDbObjectId, &H::m_##N, &C>}
#define QV_HARD_ID(N, C) {#N, &getId<QVDbHardPointerId, &H::m_##N>, &setId<QVDbHardPointerId, &H::m_##N, &C>}
#define QV_COLOR(N) {#N, &getPlain<QVCmColor, &H::m_##N>, &setColor<&H::m_##N>}
#define QV_DATE_RO(N) {#N, &getDate<&H::m_##N>, nullptr}

// The variables whose names are written out whole.
const Variable kVariables[] = {
    QV_REAL(ANGBASE), QV_FLAG(ANGDIR), QV_INT16(ATTMODE), QV_INT16(LUNITS), QV_INT16(LUPREC),
    QV_INT16(AUNITS), QV_INT16(AUPREC), QV_FLAG(ORTHOMODE), QV_FLAG(REGENMODE), QV_FLAG(FILLMODE),
    QV_FLAG(QTEXTMODE), QV_FLAG(MIRRTEXT), QV_REAL(LTSCALE), QV_REAL(TEXTSIZE), QV_REAL(TRACEWID),
    QV_ID(TEXTSTYLE, kTextStyle), QV_ID(CLAYER, kLayer), QV_ID(CELTYPE, kLinetype), QV_COLOR(CECOLOR),
    QV_REAL(CELTSCALE), QV_REAL(CHAMFERA), QV_REAL(CHAMFERB), QV_REAL(CHAMFERC), QV_REAL(CHAMFERD),
    QV_FLAG(DISPSILH), QV_ID(DIMSTYLE, kDimStyle), QV_FLAG(DIMASO), QV_FLAG(DIMSHO), QV_INT16(PDMODE),
    QV_REAL(PDSIZE), QV_REAL(PLINEWID), QV_INT16(SPLINETYPE), QV_INT16(SPLINESEGS), QV_INT16(SURFTAB1),
    QV_INT16(SURFTAB2), QV_INT16(SURFTYPE), QV_INT16(SURFU), QV_INT16(SURFV), QV_INT16(USERI1),
    QV_INT16(USERI2), QV_INT16(USERI3), QV_INT16(USERI4), QV_INT16(USERI5), QV_REAL(USERR1),
    QV_REAL(USERR2), QV_REAL(USERR3), QV_REAL(USERR4), QV_REAL(USERR5), QV_REAL(SKETCHINC),
    QV_REAL(FILLETRAD), QV_REAL(THICKNESS), QV_FLAG(SKPOLY), QV_FLAG(SPLFRAME), QV_INT16(SHADEDGE),
    QV_INT16(SHADEDIF), QV_INT16(MAXACTVP), QV_UINT16(ISOLINES), QV_INT16(UNITMODE), QV_FLAG(PDFUNDERLAYSHADEDMODE),
    QV_FLAG(WORLDVIEW), QV_UINT16(TEXTQLTY), QV_INT16(TREEDEPTH), QV_FLAG(TILEMODE), QV_FLAG(VISRETAIN),
    QV_FLAG(PLINEGEN), QV_FLAG(PSLTSCALE), QV_ID(CMLSTYLE, kMlineStyle), QV_INT16(CMLJUST), QV_REAL(CMLSCALE),
    QV_REAL(PSVPSCALE), QV_ID(PUCSBASE, kUcs), QV_ID(UCSBASE, kUcs), QV_ENUM(MEASUREMENT, QVDB::MeasurementValue),
    QV_ENUM(CELWEIGHT, QVDB::LineWeight), QV_FLAG(LWDISPLAY), QV_FLAG(XEDIT), QV_FLAG_RO(PSTYLEMODE),
    QV_FLAG(EXTNAMES), QV_FLAG(OLESTARTUP), QV_ENUM(INSUNITS, QVDB::UnitsValue),
    QV_ENUM_RO(DWGCODEPAGE, QVDB::code_page_id), QV_TEXT(HYPERLINKBASE), QV_TEXT(PROJECTNAME),
    QV_REAL(FACETRES), QV_FLAG(PELLIPSE), QV_INT16(PROXYGRAPHICS), QV_UINT8_RO(TRACEMODE),
    QV_DATE_RO(TDINDWG), QV_DATE_RO(TDUSRTIMER), QV_ID(CTABLESTYLE, kTableStyle),
    QV_ID(CMLEADERSTYLE, kMLeaderStyle), QV_INT8(ANNOTATIVEDWG), QV_FLAG(ANNOALLVISIBLE), QV_FLAG(MSLTSCALE),
    QV_REAL(MSOLESCALE), QV_INT16(LAYEREVAL), QV_INT16(LAYERNOTIFY), QV_INT16(LIGHTINGUNITS),
    QV_INT16(LIGHTSINBLOCKS), QV_INT16(DBCSTATE), QV_FLAG(INTERSECTIONDISPLAY), QV_INT16(INTERSECTIONCOLOR),
    QV_INT16(HALOGAP), QV_INT16(OBSCUREDCOLOR), QV_INT16(OBSCUREDLTYPE), QV_FLAG(HIDETEXT), QV_INT16(INDEXCTL),
    QV_INT16(SORTENTS), QV_INT8(DRAWORDERCTL), QV_INT16(DIMASSOC), QV_TEXT(DIMLAYER), QV_INT16(FIELDEVAL),
    QV_INT16(UPDATETHUMBNAIL), QV_INT16(DXEVAL), QV_UINT16(TSTACKALIGN), QV_UINT16(TSTACKSIZE),
    QV_INT8(SOLIDHIST), QV_INT8(SHOWHIST), QV_REAL(PSOLWIDTH), QV_REAL(PSOLHEIGHT),
    QV_ENUM(LOFTPARAM, int), QV_ENUM(LOFTNORMALS, int), QV_REAL(LOFTANG1), QV_REAL(LOFTANG2),
    QV_REAL(LOFTMAG1), QV_REAL(LOFTMAG2), QV_REAL(LATITUDE), QV_REAL(LONGITUDE), QV_REAL(NORTHDIRECTION),
    QV_ENUM(TIMEZONE, int), QV_INT8(LIGHTGLYPHDISPLAY), QV_INT8(TILEMODELIGHTSYNCH), QV_ENUM(CSHADOW, int),
    QV_REAL(SHADOWPLANELOCATION), QV_COLOR(INTERFERECOLOR), QV_ID(INTERFEREOBJVS, kVisualStyle),
    QV_ID(INTERFEREVPVS, kVisualStyle), QV_ID(DRAGVS, kVisualStyle), QV_ID(CMATERIAL, kMaterial),
    QV_FLAG(HPINHERIT), QV_TEXT(HPLAYER), QV_COLOR(HPCOLOR), QV_COLOR(HPBACKGROUNDCOLOR),
    QV_FLAG(CAMERADISPLAY), QV_REAL(LENSLENGTH), QV_REAL(CAMERAHEIGHT), QV_REAL(STEPSPERSEC),
    QV_REAL(STEPSIZE), QV_REAL(3DDWFPREC), QV_FLAG(REALWORLDSCALE), QV_INT16(GEOLATLONGFORMAT),
    QV_INT16(GEOMARKERVISIBILITY), QV_INT16(PREVIEWTYPE), QV_INT16(EXPORTMODELSPACE),
    QV_INT16(EXPORTPAPERSPACE), QV_INT16(EXPORTPAGESETUP), QV_INT16(MESHTYPE), QV_INT16(SKYSTATUS),
    QV_REAL(MLEADERSCALE), QV_INT16(MIRRHATCH), QV_INT16(WIPEOUTFRAME), QV_INT16(POINTCLOUDCLIPFRAME),
    QV_FLAG(DYNCONSTRAINTDISPLAY), QV_INT16(VIEWUPDATEAUTO), QV_REAL(VSACURVATUREHIGH),
    QV_REAL(VSACURVATURELOW), QV_INT16(VSACURVATURETYPE), QV_REAL(VSADRAFTANGLEHIGH),
    QV_REAL(VSADRAFTANGLELOW), QV_TEXT(VSAZEBRACOLOR1), QV_TEXT(VSAZEBRACOLOR2), QV_INT16(VSAZEBRADIRECTION),
    QV_INT16(VSAZEBRASIZE), QV_INT16(VSAZEBRATYPE), QV_REAL(GEOMARKPOSITIONSIZE), QV_REAL(SECTIONOFFSETINC),
    QV_REAL(SECTIONTHICKNESSINC), QV_ID(CVIEWDETAILSTYLE, kDetailViewStyle),
    QV_ID(CVIEWSECTIONSTYLE, kSectionViewStyle), QV_INT16(POINTCLOUDPOINTSIZE), QV_INT16(XREFOVERRIDE),
    QV_FLAG(CENTERMARKEXE), QV_REAL(CENTEREXE), QV_TEXT(CENTERCROSSGAP), QV_TEXT(CENTERCROSSSIZE),
    QV_TEXT(CENTERLAYER), QV_TEXT(CENTERLTYPE), QV_TEXT(CENTERLTYPEFILE), QV_REAL(CENTERLTSCALE),
    {"TDUCREATE", &getTducreate, nullptr}, {"TDUUPDATE", &getTduupdate, nullptr},
    {"HPORIGIN", &getHporigin, &setHporigin}, {"REQUIREDVERSIONS", &getRequiredVersions, nullptr},
    {"CETRANSPARENCY", &getCetransparency, &setCetransparency},
};

// The dimension variables: the suffix after "dim", the name's own case
// coming from the upper-casing of the whole name.
#define QV_DIM(S, ROW) {S, ROW}
struct DimVariable {
  const char* suffix;
  Variable row;
};

const DimVariable kDimVariables[] = {
    QV_DIM("adec", QV_INT16(DIMADEC)), QV_DIM("alt", QV_FLAG(DIMALT)), QV_DIM("altd", QV_UINT16(DIMALTD)),
    QV_DIM("altf", QV_REAL(DIMALTF)), QV_DIM("altrnd", QV_REAL(DIMALTRND)), QV_DIM("alttd", QV_INT16(DIMALTTD)),
    QV_DIM("alttz", QV_UINT8(DIMALTTZ)), QV_DIM("altu", QV_INT16(DIMALTU)), QV_DIM("altz", QV_UINT8(DIMALTZ)),
    QV_DIM("apost", QV_TEXT(DIMAPOST)), QV_DIM("asz", QV_REAL(DIMASZ)), QV_DIM("atfit", QV_INT16(DIMATFIT)),
    QV_DIM("aunit", QV_INT16(DIMAUNIT)), QV_DIM("azin", QV_INT16(DIMAZIN)),
    QV_DIM("blk", QV_HARD_ID(DIMBLK, kBlock)), QV_DIM("blk1", QV_HARD_ID(DIMBLK1, kBlock)),
    QV_DIM("blk2", QV_HARD_ID(DIMBLK2, kBlock)), QV_DIM("cen", QV_REAL(DIMCEN)),
    QV_DIM("clrd", QV_COLOR(DIMCLRD)), QV_DIM("clre", QV_COLOR(DIMCLRE)), QV_DIM("clrt", QV_COLOR(DIMCLRT)),
    QV_DIM("dec", QV_INT16(DIMDEC)), QV_DIM("dle", QV_REAL(DIMDLE)), QV_DIM("dli", QV_REAL(DIMDLI)),
    QV_DIM("dsep", QV_INT16(DIMDSEP)), QV_DIM("exe", QV_REAL(DIMEXE)), QV_DIM("exo", QV_REAL(DIMEXO)),
    QV_DIM("frac", QV_INT16(DIMFRAC)), QV_DIM("gap", QV_REAL(DIMGAP)), QV_DIM("just", QV_UINT16(DIMJUST)),
    QV_DIM("ldrblk", QV_HARD_ID(DIMLDRBLK, kBlock)), QV_DIM("lfac", QV_REAL(DIMLFAC)),
    QV_DIM("lim", QV_FLAG(DIMLIM)), QV_DIM("lunit", QV_INT16(DIMLUNIT)),
    QV_DIM("lwd", QV_ENUM(DIMLWD, QVDB::LineWeight)), QV_DIM("lwe", QV_ENUM(DIMLWE, QVDB::LineWeight)),
    QV_DIM("post", QV_TEXT(DIMPOST)), QV_DIM("rnd", QV_REAL(DIMRND)), QV_DIM("sah", QV_FLAG(DIMSAH)),
    QV_DIM("scale", QV_REAL(DIMSCALE)), QV_DIM("sd1", QV_FLAG(DIMSD1)), QV_DIM("sd2", QV_FLAG(DIMSD2)),
    QV_DIM("se1", QV_FLAG(DIMSE1)), QV_DIM("se2", QV_FLAG(DIMSE2)), QV_DIM("soxd", QV_FLAG(DIMSOXD)),
    QV_DIM("tad", QV_INT16(DIMTAD)), QV_DIM("tdec", QV_INT16(DIMTDEC)), QV_DIM("tfac", QV_REAL(DIMTFAC)),
    QV_DIM("tih", QV_FLAG(DIMTIH)), QV_DIM("tix", QV_FLAG(DIMTIX)), QV_DIM("tm", QV_REAL(DIMTM)),
    QV_DIM("tmove", QV_INT16(DIMTMOVE)), QV_DIM("tofl", QV_FLAG(DIMTOFL)), QV_DIM("toh", QV_FLAG(DIMTOH)),
    QV_DIM("tol", QV_FLAG(DIMTOL)), QV_DIM("tolj", QV_UINT8(DIMTOLJ)), QV_DIM("tp", QV_REAL(DIMTP)),
    QV_DIM("tsz", QV_REAL(DIMTSZ)), QV_DIM("tvp", QV_REAL(DIMTVP)),
    QV_DIM("txsty", QV_HARD_ID(DIMTXSTY, kTextStyle)), QV_DIM("txt", QV_REAL(DIMTXT)),
    QV_DIM("tzin", QV_UINT8(DIMTZIN)), QV_DIM("upt", QV_FLAG(DIMUPT)), QV_DIM("zin", QV_UINT8(DIMZIN)),
    QV_DIM("fxl", QV_REAL(DIMFXL)), QV_DIM("fxlon", QV_FLAG(DIMFXLON)), QV_DIM("jogang", QV_REAL(DIMJOGANG)),
    QV_DIM("tfill", QV_INT16(DIMTFILL)), QV_DIM("tfillclr", QV_COLOR(DIMTFILLCLR)),
    QV_DIM("arcsym", QV_INT16(DIMARCSYM)), QV_DIM("ltype", QV_HARD_ID(DIMLTYPE, kLinetype)),
    QV_DIM("ltex1", QV_HARD_ID(DIMLTEX1, kLinetype)), QV_DIM("ltex2", QV_HARD_ID(DIMLTEX2, kLinetype)),
    QV_DIM("txtdirection", QV_FLAG(DIMTXTDIRECTION)), QV_DIM("mzf", QV_REAL(DIMMZF)),
    QV_DIM("mzs", QV_TEXT(DIMMZS)), QV_DIM("altmzf", QV_REAL(DIMALTMZF)), QV_DIM("altmzs", QV_TEXT(DIMALTMZS)),
};

#undef QV_DIM
#undef QV_REAL
#undef QV_FLAG
#undef QV_FLAG_RO
#undef QV_INT16
#undef QV_UINT16
#undef QV_INT8
#undef QV_UINT8
#undef QV_UINT8_RO
#undef QV_ENUM
#undef QV_ENUM_RO
#undef QV_TEXT
#undef QV_ID
#undef QV_HARD_ID
#undef QV_COLOR
#undef QV_DATE_RO

static_assert(sizeof kVariables / sizeof kVariables[0] == 194, "the variables named whole");
static_assert(sizeof kDimVariables / sizeof kDimVariables[0] == 78, "the dimension variables");

QVSysVarInfo* entryOf(const QVDB::String& name) {
  QVRxDictionary* dictionary = qvrxSysVar();
  if (dictionary == nullptr || !dictionary->has(name.c_str()))
    return nullptr;
  return dynamic_cast<QVSysVarInfo*>(dictionary->at(name.c_str()));
}

}  // namespace

namespace QVSysVars {

void put(QVRxDictionary& dictionary, const QVDB::String& name, QVSysVarInfo* entry) {
  std::unique_ptr<QVSysVarInfo> owned(entry);
  QVRxObject* before = dictionary.atPut(name.c_str(), owned.release());
  if (before != entry)
    delete before;
}

void putAscii(QVRxDictionary& dictionary, const char* prefix, const char* name, bool upper, QVSysVarInfo* entry) {
  std::unique_ptr<QVSysVarInfo> owned(entry);
  // Every name is short ASCII text: widened in place, without a string of
  // its own, since the dictionary makes its key from the characters.
  wchar_t buffer[64];
  std::wstring longer;
  size_t length = 0;
  for (const char* part : {prefix, name}) {
    for (const char* c = part; *c != '\0'; ++c) {
      const char ch = upper && *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
      const auto wide = static_cast<wchar_t>(static_cast<unsigned char>(ch));
      if (length + 1 < sizeof buffer / sizeof buffer[0])
        buffer[length] = wide;
      else if (longer.empty())
        longer.assign(buffer, length).push_back(wide);
      else
        longer.push_back(wide);
      ++length;
    }
  }
  if (longer.empty())
    buffer[length] = L'\0';
  QVRxObject* before = dictionary.atPut(longer.empty() ? buffer : longer.c_str(), owned.release());
  if (before != entry)
    delete before;
}

void registerHeaderVariables(QVRxDictionary& dictionary) {
  for (const Variable& row : kVariables)
    putAscii(dictionary, "", row.name, false, new QVSysVarInfo(row.getter, row.setter));
  for (const DimVariable& row : kDimVariables)
    putAscii(dictionary, "DIM", row.suffix, true, new QVSysVarInfo(row.row.getter, row.row.setter));
}

void requireInteger(const resbuf* value) { require(value, integerType); }

resbuf* idNode(const QVDbObjectId& id) { return valueNode<QVDbObjectId>(id); }

// An object whose class the engine does not build yet never opens; a proxy
// stands for an object of its original class.
QVDbObjectId idOfValue(QVDbDatabase* db, const resbuf* value, const wchar_t* className) {
  require(value, handleType);
  const QVDbObjectId id = ResBufHelper::getObjectId(value, db);
  auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
  if (object == nullptr || object->isAProxy() || !QVDbCoreModule::isRegistered(className))
    return id;
  if (!object->isKindOf(QVDbCoreModule::classMapDesc(QVDB::String(className))))
    throw std::invalid_argument(QVDB::DbMessages::kSysVarObjectOfOtherClass);
  return id;
}
void requireReal(const resbuf* value) { require(value, realType); }

}  // namespace QVSysVars

namespace {

// Start-up makes the dictionary and leaves its entries to the first use: a
// program that never asks for a variable never builds them.
std::atomic<bool> g_entriesDeferred{false};
bool g_fillingEntries = false;  // under entriesMutex()

// Recursive: the fill itself asks for the dictionary.
std::recursive_mutex& entriesMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

QVRxDictionary* sysVarDictionary() {
  QVRxDictionary* registry = QVDbCoreModule::sysRegistry();
  if (!registry->has(kDictionaryKey))
    registry->atPut(kDictionaryKey, new QVRxDictionary);
  return dynamic_cast<QVRxDictionary*>(registry->at(kDictionaryKey));
}

void fillEntries() {
  if (QVRxDictionary* dictionary = sysVarDictionary())
    QVSysVars::registerHeaderVariables(*dictionary);
  initQuasiVars();
}

// Another thread asking meanwhile waits for the whole fill.
void fillDeferredEntries() {
  if (!g_entriesDeferred.load(std::memory_order_acquire))
    return;
  std::lock_guard<std::recursive_mutex> lock(entriesMutex());
  if (g_fillingEntries || !g_entriesDeferred.load(std::memory_order_relaxed))
    return;
  g_fillingEntries = true;
  try {
    fillEntries();
  } catch (...) {
    g_fillingEntries = false;
    throw;
  }
  g_fillingEntries = false;
  g_entriesDeferred.store(false, std::memory_order_release);
}

}  // namespace

QVRxDictionary* qvrxSysVar() {
  QVRxDictionary* dictionary = sysVarDictionary();
  fillDeferredEntries();
  return dictionary;
}

void qvdbInitSysVarDict() {
  std::lock_guard<std::recursive_mutex> lock(entriesMutex());
  g_entriesDeferred.store(false, std::memory_order_relaxed);
  fillEntries();
}

namespace QVSysVars {

void deferEntries() {
  std::lock_guard<std::recursive_mutex> lock(entriesMutex());
  sysVarDictionary();
  g_entriesDeferred.store(true, std::memory_order_release);
}

void dropDeferredEntries() {
  std::lock_guard<std::recursive_mutex> lock(entriesMutex());
  g_entriesDeferred.store(false, std::memory_order_release);
}

}  // namespace QVSysVars

resbuf* QVDbDatabase::getSysVar(const QVDB::String& name) const {
  QVSysVarInfo* entry = entryOf(name);
  if (entry == nullptr || entry->getter == nullptr)
    return nullptr;
  return entry->getter(this);
}

void QVDbDatabase::setSysVar(const QVDB::String& name, const resbuf* value) {
  QVSysVarInfo* entry = entryOf(name);
  if (entry == nullptr || entry->setter == nullptr)
    return;
  try {
    entry->setter(this, value);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string(e.what()) + ": " + Log::wconv(name.c_str()));
  }
}
