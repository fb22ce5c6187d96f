/*
 * Holds the shared state of a dimension entity, draws its block, formats its text and files it as
 * DWG, DXF and an XML dump. Positions are kept as 2D points in the plane of the normal plus one
 * shared elevation, and accessors convert to and from world coordinates. Text position, text
 * rotation and block id may also live in context data for the current annotation scale, so their
 * getters and setters consult that data first. Drawing places the dimension's block with a
 * transform built from the stored fields. The DWG reader and writer must keep the same field
 * order, while the DXF reader takes groups in a loop and resolves the block position at the end.
 */
#include "Dimensions/DbDimensionImpl.h"

#include <QV/Base/CharConverter.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DimStrFormat.h>
#include <QV/Db/FltCvt.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GeContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "SymbolTables/NamedRecordMark.h"
#include "Text/CorrectMTextCoding.h"
#include "Text/DbMTextImpl.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbDimension";
constexpr wchar_t kXmlName[] = L"QvDbDimension";
constexpr wchar_t kDimtalnApp[] = L"ACAD_DSTYLE_DIMTALN";
constexpr wchar_t kConstraintLayer[] = L"*ADSK_CONSTRAINTS";
constexpr int kDimtalnKey = 392;
constexpr int kDimlfacCode = 144;
// DWG: from AC1500 the text settings and the measurement, from AC1021's
// pre-release the arrow flips, from AC1024 the data version.
constexpr int kFirstTextSettings = 22;
constexpr int kFirstArrowFlips = 26;
constexpr int kFirstDataVersion = 28;
// Bits of the DWG flags byte.
constexpr unsigned kDefaultTextPositionBit = 0x01;
constexpr unsigned kSingleReferencedBit = 0x02;
// Set in each DWG flags byte written here and ignored when reading.
constexpr unsigned kAlwaysSetBit = 0x08;
// Carried from reading to writing unchanged in m_dwgFlag6, so a file keeps its value through a
// load and save.
constexpr unsigned kKeptBit6 = 0x40;
// Bits of DXF group 70 above the type number.
constexpr int kSingleReferencedFlag = 32;
constexpr int kXOrdinateFlag = 64;
// The polarity is opposite to the DWG bit 0x01: here a set bit means the user placed the text,
// there it means the default position.
constexpr int kUserTextFlag = 128;
// A block rotation beyond this is taken as none.
constexpr double kRotationLimit = 1e10;
// Regeneration types from this one on draw annotative dimensions in the
// world pass.
constexpr int kWorldPassRegen = 7;
constexpr double kBracketHeight = 2.4;
// Plus and minus tolerances closer than this count as equal, and the alternate brackets then stay
// at normal height.
constexpr double kToleranceDifference = 1e-10;

using Chain = ResBufChain;

// A null id gives 0, so log messages can print a handle for a dimension that has no id yet.
unsigned long long handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0ull : static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

bool usable(const QVDbObjectId& id) { return !id.isNull() && !id.isErased(); }

// Treats the elevation as the z coordinate in the plane of the normal, then maps the point to
// world space. toPlane is the inverse, so a point sent through both comes back with the same x, y
// and elevation.
QVGePoint3d onPlane(const QVGeVector3d& normal, const QVGePoint2d& point, double elevation) {
  QVGePoint3d world(point.x, point.y, elevation);
  return world.transformBy(QVGeMatrix3d::planeToWorld(normal));
}

QVGePoint3d toPlane(const QVGeVector3d& normal, const QVGePoint3d& point) {
  QVGePoint3d copy = point;
  return copy.transformBy(QVGeMatrix3d::worldToPlane(normal));
}

// Units that the number formatter does not take (6) are written as decimals.
short formattableUnits(short units) { return units == 6 ? 2 : units; }

}  // namespace

// ============================================================ data

QVDbDimensionImpl::QVDbDimensionImpl() { createContextDataManager(); }

QVDbDimensionImpl::~QVDbDimensionImpl() = default;

QVDbDimensionImpl* QVDbDimensionImpl::getImpl(const QVDbDimension* dimension) {
  return static_cast<QVDbDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

void QVDbDimensionImpl::updateMeasurement() { QV_NOT_IMPLEMENTED("updateMeasurement"); }

QVGePoint3d QVDbDimensionImpl::dimBlockPosition() const { return onPlane(m_normal, m_blockPosition, m_elevation); }

// The text is converted before it is stored, so m_text does not necessarily equal the string
// passed in.
void QVDbDimensionImpl::setDimensionText(const QVDB::String& text) { m_text = QVCharConverter::convertCIFcoding(text); }

// ============================================================ per scale

QVDbDimensionObjectContextData* QVDbDimensionImpl::currentDimContextData() const {
  // Gives null when there is no data for the current scale or it is of another kind. Each caller
  // handles null by falling back to the entity's own fields.
  return dynamic_cast<QVDbDimensionObjectContextData*>(getCurrentContextDataImpl(publicObject()));
}

// Context data of a scale other than the default one overrides the entity's point. Data of the
// default scale is passed over here, because the setter keeps the entity's field current in that
// case.
QVGePoint3d QVDbDimensionImpl::textPosition() const {
  const QVDbDimensionObjectContextData* data = currentDimContextData();
  const QVGePoint2d xy = data != nullptr && !data->isDefaultContextData() ? data->textLocation() : m_textPosition;
  return onPlane(m_normal, xy, m_elevation);
}

// Without context data just the entity is written, with data of the default scale both are
// written, and with data of another scale x and y go to that data alone. This matches what
// textPosition reads back.
QVDB::ErrorStatus QVDbDimensionImpl::setTextPosition(const QVGePoint3d& position) {
  const QVGePoint3d q = toPlane(m_normal, position);
  QVDbDimensionObjectContextData* data = currentDimContextData();
  if (data == nullptr || data->isDefaultContextData())
    m_textPosition = QVGePoint2d(q.x, q.y);
  if (data != nullptr)
    data->setTextLocation(QVGePoint2d(q.x, q.y));
  // The elevation has no value per scale, so moving the text at one scale also changes the plane
  // height used for the block and for the text at other scales.
  m_elevation = q.z;
  return QVDB::eOk;
}

// The two stores have opposite polarity: the context data records that the default is in use, the
// entity records that the user placed the text. Hence the negation on the entity's side alone.
bool QVDbDimensionImpl::isUsingDefaultTextPosition() const {
  const QVDbDimensionObjectContextData* data = currentDimContextData();
  if (data != nullptr && !data->isDefaultContextData())
    return data->defTextLocation();
  return !m_userTextPosition;
}

// Changes just the flag and leaves the stored point as it is. It follows the write rule of
// setTextPosition, with true in the entity and false in the context data for the same meaning.
QVDB::ErrorStatus QVDbDimensionImpl::useSetTextPosition() {
  QVDbDimensionObjectContextData* data = currentDimContextData();
  if (data == nullptr || data->isDefaultContextData())
    m_userTextPosition = true;
  if (data != nullptr)
    data->setDefTextLocation(false);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimensionImpl::useDefaultTextPosition() {
  QVDbDimensionObjectContextData* data = currentDimContextData();
  if (data == nullptr || data->isDefaultContextData())
    m_userTextPosition = false;
  if (data != nullptr)
    data->setDefTextLocation(true);
  return QVDB::eOk;
}

double QVDbDimensionImpl::textRotation() const {
  const QVDbDimensionObjectContextData* data = currentDimContextData();
  return data != nullptr && !data->isDefaultContextData() ? data->textRotation() : m_textRotation;
}

// Follows the write rule of setTextPosition, so textRotation returns the new angle at the current
// scale.
QVDB::ErrorStatus QVDbDimensionImpl::setTextRotation(double rotation) {
  QVDbDimensionObjectContextData* data = currentDimContextData();
  if (data == nullptr || data->isDefaultContextData())
    m_textRotation = rotation;
  if (data != nullptr)
    data->setTextRotation(rotation);
  return QVDB::eOk;
}

// Unlike the text getters, this takes the block from context data even for the default scale. A
// null id there is returned as it is, without trying m_dimBlock.
QVDbObjectId QVDbDimensionImpl::dimBlockId() const {
  if (const QVDbDimensionObjectContextData* data = currentDimContextData())
    return data->blockIndex();
  return m_dimBlock;
}

QVDB::ErrorStatus QVDbDimensionImpl::setDimBlockId(const QVDbObjectId& id) {
  // The entity's id is replaced whatever the current scale is, so code that reads m_dimBlock
  // directly, such as the filers, sees the last block set.
  m_dimBlock = QVDbHardPointerId(id);
  // getDimBlock falls back to m_ndbrBlock, so it is cleared once a real block id is set. A null id
  // leaves the pointer in place and the fallback usable.
  if (!id.isNull())
    m_ndbrBlock = nullptr;
  if (QVDbDimensionObjectContextData* data = currentDimContextData())
    data->setBlockIndex(id);
  return QVDB::eOk;
}

// The z of the position in the plane is dropped, because the block shares m_elevation with the
// text. A point off that height therefore reads back from dimBlockPosition moved along the normal.
QVDB::ErrorStatus QVDbDimensionImpl::setDimBlockPosition(const QVGePoint3d& position) {
  const QVGePoint3d q = toPlane(m_normal, position);
  m_blockPosition = QVGePoint2d(q.x, q.y);
  return QVDB::eOk;
}

// ============================================================ block and drawing

QVGeMatrix3d QVDbDimensionImpl::dimBlockTransform() const {
  const double rotation = std::fabs(m_blockRotation) > kRotationLimit ? 0.0 : m_blockRotation;
  // The factors act from right to left: rotate about the block origin, scale, move within the
  // plane, then go to world space. For example, with a quarter turn, scales 2, 3, 1 and position
  // (10, 0), the block point (1, 0) becomes (0, 1), then (0, 3), then (10, 3) in the plane.
  // Another order would turn the offset or scale it.
  return QVGeMatrix3d::planeToWorld(m_normal) *
         QVGeMatrix3d::translation(QVGeVector3d(m_blockPosition.x, m_blockPosition.y, m_elevation)) *
         QVGeMatrix3d::scaling(QVGeScale3d(m_blockScale[0], m_blockScale[1], m_blockScale[2])) *
         QVGeMatrix3d::rotation(rotation, QVGeVector3d::kZAxis, QVGePoint3d::kOrigin);
}

// Finds the block to draw, first through its id and then through the pointer kept outside the
// database. With update set, a failed search triggers one updateMeasurement and one more search,
// and the result can still be null.
QVDbBlockTableRecord* QVDbDimensionImpl::getDimBlock(bool update, QVDbDimensionObjectContextData* context) {
  // The search is a lambda so that the second call reads the id and pointer again after the
  // update, instead of reusing values fetched before it.
  const auto lookup = [this, context]() -> QVDbBlockTableRecord* {
    // The block id is tried only when the dimension itself has an object id. If that block cannot
    // be opened, the search goes on to the pointer below.
    if (!objectId().isNull()) {
      const QVDbObjectId id = context != nullptr ? context->blockIndex() : QVDbObjectId(m_dimBlock);
      if (auto* block = id.openObject<QVDbBlockTableRecord>(QVDB::kForRead))
        return block;
    }
    return context != nullptr ? context->getNDBRDimBlock() : m_ndbrBlock;
  };
  if (QVDbBlockTableRecord* block = lookup())
    return block;
  if (!update)
    return nullptr;
  updateMeasurement();
  return lookup();
}

namespace {

// Push and pop are paired even for a null block, so the geometry's transform stack is left as it
// was found.
void drawBlock(QVGiGeometry& geometry, const QVGeMatrix3d& transform, QVDbBlockTableRecord* block) {
  geometry.pushModelTransform(transform);
  if (block != nullptr)
    geometry.draw(block);
  geometry.popModelTransform();
}

}  // namespace

// Returning false asks the graphics system for a viewport pass, which leads to subViewportDraw.
// Returning true ends drawing here, also when no block could be opened.
bool QVDbDimensionImpl::subWorldDraw(QVGiWorldDraw* draw) {
  if (draw == nullptr)
    return true;
  // Annotative dimensions draw per viewport, at the viewport's scale.
  if (isAnnotativeForRendering() && static_cast<int>(draw->regenType()) < kWorldPassRegen)
    return false;
  // The block comes straight from dimBlockId, not from getDimBlock, so this pass neither starts an
  // update nor uses the pointer fallback.
  drawBlock(draw->geometry(), dimBlockTransform(), dimBlockId().openObject<QVDbBlockTableRecord>(QVDB::kForRead));
  return true;
}

void QVDbDimensionImpl::subViewportDraw(QVGiViewportDraw* draw) {
  if (draw == nullptr)
    return;
  // The viewport's own scale is looked up by the context extensions once
  // they exist; until then the entity's block is drawn.
  QVDbBlockTableRecord* block = getDimBlock(true, nullptr);
  if (block == nullptr)
    return;
  drawBlock(draw->geometry(), dimBlockTransform(), block);
}

// ============================================================ measurement

double QVDbDimensionImpl::measurement() {
  // A negative value marks a measurement not yet computed, so the update runs on first use. A
  // stored value of zero or more is returned as it is, including one read from a file.
  if (m_measurement < 0.0)
    updateMeasurement();
  return m_measurement;
}

QVDB::ErrorStatus QVDbDimensionImpl::recomputeDimBlock(bool) {
  updateMeasurement();
  return QVDB::eNotImplementedYet;
}

// Looks up the linear scale factor by its dimension style group code and yields 1.0 when nothing
// is found, which leaves a length unchanged when multiplied.
double QVDbDimensionImpl::get_lfac() const {
  resbuf* raw = nullptr;
  const resbuf* item = QVDimOverrides::getDimVar(publicObject(), kDimlfacCode, raw);
  // The list handed out through raw is held until the function returns, so item is read while the
  // list it may point into still exists.
  const Chain chain(raw);
  return item != nullptr ? ResBufHelper::getDouble(item) : 1.0;
}

// The test rests on the layer name alone. A layer that cannot be opened counts as no constraint.
bool QVDbDimensionImpl::isConstraintDynamic() const {
  const auto* layer = layerId().openObject<QVDbLayerTableRecord>(QVDB::kForRead);
  return layer != nullptr && layer->getName() == QVDB::String(kConstraintLayer);
}

// ============================================================ text

bool QVDbDimensionImpl::dimtaln() const {
  const Chain chain(xData(kDimtalnApp));
  if (const resbuf* value = findDimXdataValue(chain.get(), kDimtalnKey))
    return ResBufHelper::getInt16(value) != 0;
  if (const auto* style = m_dimStyle.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead))
    return QVDbDimStyleTableRecordImpl::getImpl(style)->dimtaln();
  return false;
}

// The conversion depends on a text style, so the dimension's effective one is looked up and the
// database's standard style stands in when it is null. Without a database the style may stay null.
void QVDbDimensionImpl::correctTextCoding() {
  if (m_text.isEmpty())
    return;
  QVDbDatabase* db = database();
  QVDbObjectId style = qvdbGetDimtxsty(m_dimStyle, publicObject());
  if (style.isNull() && db != nullptr)
    style = db->getTextStyleStandardId();
  m_text = correctMTextCoding(m_text, db, style);
}

// Puts the diameter or radius sign before a formatted value, so a radius of "5.00" becomes
// "R5.00". If post holds the marker, "<>" for the primary value or "[]" for the alternate one, the
// text stays unchanged, as post then spells out what surrounds the value.
void addDimSym(QVDbDimensionImpl::DimType type, const QVDB::String& post, QVDB::String& text, bool primary) {
  const wchar_t* marker = primary ? L"<>" : L"[]";
  if (post.find(marker) != QVDB::String::npos)
    return;
  switch (type) {
    case QVDbDimensionImpl::kDiameter:
      text = QVDB::String(L"\u2205") + text;
      break;
    case QVDbDimensionImpl::kRadius:
    case QVDbDimensionImpl::kJoggedRadius:
      text = QVDB::String(L"R") + text;
      break;
    default:
      break;
  }
}

// Builds the displayed text from value and a template: text if given, otherwise m_text when text
// is null. An empty template yields the formatted value alone. In a template with "<>" the first
// such marker is replaced, and one without it is used literally.
QVDB::ErrorStatus QVDbDimensionImpl::formatMeasurement(QVDB::String& result, double value, const wchar_t* text) const {
  const QVDB::String userText = text != nullptr ? QVDB::String(text) : m_text;
  QVDbDimStyleTableRecord record;
  // The settings are gathered into a temporary record from the style and the dimension together,
  // so the code below reads v and does not look up overrides one by one.
  QVDbDimStyleTableRecordImpl::getDimstyleData(m_dimStyle, publicObject(), &record);
  const QVDimensionInfo& v = QVDbDimStyleTableRecordImpl::getImpl(&record)->m_info;
  const unsigned long measured = userText.find(L"<>");
  const bool hasMeasured = measured != QVDB::String::npos;
  QVDB::String bracketed;
  unsigned long alternateAt = QVDB::String::npos;
  // In this branch alternateAt stays npos, so a "[]" in a literal text without "<>" is left as
  // typed.
  if (!userText.isEmpty() && !hasMeasured) {
    result = userText;
  } else {
    // Tolerances take precedence: with both switches on, limits is false and the value is shown
    // with tolerances.
    const bool limits = v.m_dimlim && !v.m_dimtol;
    const bool tolerances = v.m_dimtol;
    const short precision = v.m_dimdec < 0 ? 0 : v.m_dimdec;
    const QVDB::MeasurementValue system = database() != nullptr ? database()->getMEASUREMENT() : QVDB::kEnglish;
    const bool tolAlign = dimtaln();
    const auto type = static_cast<DimType>(getDimTypeFlag());
    QVDB::String post = v.m_dimpost;
    double shown = value;
    if ((v.m_dimlunit == 2 || v.m_dimlunit == 6) && !v.m_dimmzs.isEmpty() && v.m_dimzin != 0) {
      const double sub = v.m_dimmzf * value;
      // For a positive factor this holds when value is below 1. With factor 100, a value of 0.45
      // gives 45, which is below 100, so 45 is shown with the sub-unit suffix. A value of 1.5
      // gives 150 and stays in the main unit.
      if (v.m_dimmzf > sub) {
        const unsigned long at = v.m_dimpost.find(L"<>");
        // The prefix before "<>" is kept and the rest is replaced by the sub-unit suffix: "L=<> m"
        // with suffix "cm" becomes "L=<>cm". A post without "<>" is dropped whole.
        post = (at == QVDB::String::npos ? QVDB::String() : v.m_dimpost.substr(0, at)) + L"<>" + v.m_dimmzs;
        shown = sub;
      }
    }
    QVDB::String primary;
    formatDimStrWithLimsAndTols(primary, limits, tolerances, shown, formattableUnits(v.m_dimlunit), v.m_dimtm,
                                v.m_dimtp, v.m_dimtzin, v.m_dimtfac, v.m_dimtdec, v.m_dimrnd,
                                static_cast<wchar_t>(v.m_dimdsep), v.m_dimfrac, v.m_dimtxt, v.m_dimzin, precision,
                                post, true, v.m_dimalt, tolAlign, system, &formatDimStr);
    addDimSym(type, post, primary, true);
    result = primary;
    alternateAt = userText.find(L"[]");
    // A "[]" in the template requests the alternate value even when the style has alternate units
    // switched off.
    if (v.m_dimalt || alternateAt != QVDB::String::npos) {
      short units = v.m_dimaltu;
      short fraction = 2;
      switch (v.m_dimaltu) {
        case 2:
          units = v.m_dimlunit == 6 ? 6 : 2;
          break;
        case 4:
        case 5:
          units = v.m_dimlunit == 2 ? 2 : 6;
          fraction = v.m_dimfrac;
          break;
        case 6:
        case 7:
        case 8:
          units = v.m_dimlunit == 2 ? 2 : 6;
          break;
        default:
          break;
      }
      QVDB::String alternate;
      // Value and both tolerances are multiplied by the same factor so they stay in proportion: 10
      // with a tolerance of 0.1 and factor 25.4 gives 254 and 2.54. Rounding, precision and zero
      // handling come from the alternate settings.
      formatDimStrWithLimsAndTols(alternate, limits, tolerances, value * v.m_dimaltf, formattableUnits(units),
                                  v.m_dimtm * v.m_dimaltf, v.m_dimtp * v.m_dimaltf, v.m_dimalttz, v.m_dimtfac,
                                  v.m_dimalttd, v.m_dimaltrnd, static_cast<wchar_t>(v.m_dimdsep), fraction, v.m_dimtxt,
                                  v.m_dimaltz, static_cast<short>(v.m_dimaltd), v.m_dimapost, false, v.m_dimalt,
                                  tolAlign, system, &formatDimStr);
      addDimSym(type, v.m_dimapost, alternate, false);
      QVDB::String open = L"[";
      QVDB::String close = L"]";
      // Limits and unequal tolerances stack two lines, so the brackets get their own height
      // through MText codes. The braces confine that height to the bracket character. Text height
      // 2.5 and tolerance factor 1 give 2.5 * 2.4 * 1 = 6.
      if (limits || (tolerances && std::fabs(v.m_dimtm - v.m_dimtp) > kToleranceDifference)) {
        QVDB::String height = QVDoubleToWStr(v.m_dimtxt * kBracketHeight * v.m_dimtfac, 'f', 6, 0);
        supressTrailingZeros(height);
        open = QVDB::String(L"{\\o\\l\\H") + height + L";[}";
        close = QVDB::String(L"{\\o\\l\\H") + height + L";]}";
      }
      bracketed = QVDB::String(L" ") + open + alternate + close;
      // Without a "[]" marker the alternate follows the primary directly, before the template is
      // filled in. It therefore lands where "<>" stood: "<> TYP" with 10 and 254 becomes "10 [254]
      // TYP".
      if (alternateAt == QVDB::String::npos)
        result += bracketed;
    }
    if (hasMeasured)
      result = userText.substr(0, measured) + result + userText.substr(measured + 2);
  }
  // The MText alignment code must lead the string to govern all of it. It is put before literal
  // texts as well, and the value 0 adds no code.
  if (v.m_dimtolj != 0) {
    wchar_t code[16];
    std::swprintf(code, 16, L"\\A%i;", static_cast<int>(v.m_dimtolj));
    result = QVDB::String(code) + result;
  }
  if (alternateAt != QVDB::String::npos && !bracketed.isEmpty()) {
    // The marker is searched for again because filling in "<>" and adding the alignment code shift
    // positions, so alternateAt is no longer a valid index. It serves here just as a sign that a
    // marker was present.
    const unsigned long at = result.find(L"[]");
    if (at != QVDB::String::npos)
      result = result.substr(0, at) + bracketed + result.substr(at + 2);
  }
  return QVDB::eOk;
}

// Marks the object when the target version has no room for settings that differ from what a later
// load would assume. For example, attachment 8 saved to a version below 22 is marked, while
// attachment 5 with the other defaults and the expected measurement is not.
void QVDbDimensionImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // The read of such a record leaves the values a new dimension has, and
  // the measurement its load computes.
  const bool textSettingsLost =
      version < kFirstTextSettings && (m_attachPoint != 5 || m_lineSpacingStyle != 1 ||
                                       m_lineSpacingFactor != 1.0 || m_measurement != measurementOfLoad());
  const bool flipsLost = version < kFirstArrowFlips && (m_flipArrow1 || m_flipArrow2);
  if (textSettingsLost || flipsLost)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // The base conversion runs whether or not anything was marked.
  DimStyleRef<QVDbEntityImpl>::convertOnSave(object, type, version);
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The base entity's data comes first in the record, and a failure there ends the read before any
  // field of this class changes. The order of reads below must match dwgOutFields exactly, as DWG
  // fields carry no tags.
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionFrom(kFirstDataVersion))
    m_version = filer->ReadInt8();
  m_normal = filer->ReadR13Extrusion();
  m_textPosition = filer->ReadPoint2d();
  m_elevation = filer->ReadDouble();
  const unsigned flags = filer->ReadUInt8();
  // Bit 0x01 means default position, hence the inversion. A flags byte of 0x09 gives
  // m_userTextPosition false, and its 0x08 is not looked at.
  m_userTextPosition = (flags & kDefaultTextPositionBit) == 0;
  m_singleReferenced = (flags & kSingleReferencedBit) != 0;
  m_dwgFlag6 = (flags & kKeptBit6) != 0;
  filer->ReadString(m_text);
  m_textRotation = filer->ReadDouble();
  m_horizontalRotation = filer->ReadDouble();
  for (double& scale : m_blockScale)
    scale = filer->ReadDouble();
  m_blockRotation = filer->ReadDouble();
  if (filer->versionFrom(kFirstTextSettings)) {
    m_attachPoint = filer->ReadInt32();
    m_lineSpacingStyle = filer->ReadInt32();
    m_lineSpacingFactor = filer->ReadDouble();
    m_measurement = filer->ReadDouble();
  }
  if (filer->versionFrom(kFirstArrowFlips)) {
    const bool inverted = filer->ReadBool();
    m_flipArrow1 = filer->ReadBool();
    // The second flip is stored relative to the leading bool: if that is true, a stored false
    // means flipped. All three must be read in this order even when no arrow is flipped.
    m_flipArrow2 = filer->ReadBool() != inverted;
  }
  m_blockPosition = filer->ReadPoint2d();
  m_dimStyle = QVDbHardPointerId(filer->ReadHardPointerId());
  m_dimBlock = QVDbHardPointerId(filer->ReadHardPointerId());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionFrom(kFirstDataVersion))
    filer->WriteInt8(m_version);
  filer->WriteR13Extrusion(m_normal);
  filer->WritePoint2d(m_textPosition);
  filer->WriteDouble(m_elevation);
  // Starts from the constant bit and adds the others. A user-placed text with no further flags
  // gives 0x08, and a default-placed one gives 0x09.
  unsigned flags = kAlwaysSetBit;
  if (!m_userTextPosition)
    flags |= kDefaultTextPositionBit;
  if (m_singleReferenced)
    flags |= kSingleReferencedBit;
  if (m_dwgFlag6)
    flags |= kKeptBit6;
  filer->WriteUInt8(static_cast<unsigned char>(flags));
  filer->WriteString(filedContents(filer, m_text));
  filer->WriteDouble(m_textRotation);
  filer->WriteDouble(m_horizontalRotation);
  for (double scale : m_blockScale)
    filer->WriteDouble(scale);
  filer->WriteDouble(m_blockRotation);
  if (filer->versionFrom(kFirstTextSettings)) {
    filer->WriteInt32(m_attachPoint);
    filer->WriteInt32(m_lineSpacingStyle);
    filer->WriteDouble(m_lineSpacingFactor);
    filer->WriteDouble(m_measurement);
  }
  if (filer->versionFrom(kFirstArrowFlips)) {
    // The inversion is written as false, so m_flipArrow2 can follow as it is and dwgInFields gets
    // the same value back.
    filer->WriteBool(false);
    filer->WriteBool(m_flipArrow1);
    filer->WriteBool(m_flipArrow2);
  }
  filer->WritePoint2d(m_blockPosition);
  filer->WriteHardPointerId(m_dimStyle);
  filer->WriteHardPointerId(m_dimBlock);
  processOverrideReferences(filer, 340, 347);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without this subclass section the dimension keeps its current values, and the read still
  // succeeds.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // dxfOutFields leaves out group 70 when its value is zero, so the flag is cleared up front
  // instead of relying on that group to appear.
  m_singleReferenced = false;
  // Group 12 is a world point, but the normal that defines the plane comes in group 210, which
  // dxfOutFields writes later. The point is held here and converted after the loop.
  QVGePoint3d worldBlockPosition = QVGePoint3d::kOrigin;
  bool invertSecond = false;
  QVDbDatabase* db = filer->database();
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1:
        m_text = filer->ReadString();
        break;
      case 2: {
        const QVDB::String name = filer->ReadString();
        if (db == nullptr) {
          m_dimBlock = QVDbHardPointerId();
          break;
        }
        try {
          m_dimBlock = QVDbHardPointerId(QVSymbolUtilities::getBlockId(name, db));
          QVDB::markNamedRecord(filer, m_dimBlock);
        } catch (const std::logic_error&) {
          m_dimBlock = QVDbHardPointerId();
          Log::Get("core")->warn(QVDB::DbMessages::kDimMissingBlockLog, handleOf(objectId()), name.c_str());
        }
        break;
      }
      case 3: {
        const QVDB::String name = filer->ReadString();
        if (db == nullptr) {
          m_dimStyle = QVDbHardPointerId();
          break;
        }
        try {
          m_dimStyle = QVDbHardPointerId(QVSymbolUtilities::getDimStyleId(name, db));
        } catch (const std::logic_error&) {
          // A missing style is replaced by the database's standard style rather than by null, so
          // later lookups through m_dimStyle still have a style to work with.
          m_dimStyle = QVDbHardPointerId(db->getDimStyleStandardId());
          Log::Get("core")->warn(QVDB::DbMessages::kDimMissingStyleLog, handleOf(objectId()), name.c_str());
        }
        break;
      }
      case 10:
        filer->ReadPoint3d(m_defPoint);
        break;
      // Unlike group 12, this point is already in the plane of the normal, so it is stored without
      // a transform and its z supplies the shared elevation.
      case 11: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        m_textPosition = QVGePoint2d(point.x, point.y);
        m_elevation = point.z;
        break;
      }
      case 12:
        filer->ReadPoint3d(worldBlockPosition);
        break;
      case 41:
        m_lineSpacingFactor = filer->ReadDouble();
        break;
      case 42:
        m_measurement = filer->ReadDouble();
        break;
      case 51:
        m_horizontalRotation = filer->ReadAngle();
        break;
      case 52:
        m_oblique = filer->ReadAngle();
        break;
      case 53:
        m_textRotation = filer->ReadAngle();
        break;
      case 54:
        m_blockRotation = filer->ReadAngle();
        break;
      // The low bits hold the type number and are not used here. A value of 161 is 128 + 32 + 1:
      // user-placed text, a single-referenced block and type 1.
      case 70: {
        const int flags = filer->ReadInt16();
        m_singleReferenced = (flags & kSingleReferencedFlag) != 0;
        m_xOrdinate = (flags & kXOrdinateFlag) != 0;
        m_userTextPosition = (flags & kUserTextFlag) != 0;
        break;
      }
      case 71:
        m_attachPoint = filer->ReadInt16();
        break;
      case 72:
        m_lineSpacingStyle = filer->ReadInt16();
        break;
      case 73:
        invertSecond = filer->ReadInt16() != 0;
        break;
      case 74:
        m_flipArrow1 = filer->ReadInt16() != 0;
        break;
      case 75:
        // Takes the inversion seen so far, so group 73 must precede group 75 to have an effect, as
        // it does in dxfOutFields.
        m_flipArrow2 = (filer->ReadInt16() != 0) != invertSecond;
        break;
      case 210: {
        QVGeVector3d normal;
        filer->ReadVector3d(normal);
        m_normal = checkNormal(normal);
        break;
      }
      case 280:
        m_version = filer->ReadInt8();
        break;
      default:
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  // Runs after the last group so that m_normal is final. With no group 12 the world origin maps to
  // (0, 0) in the plane.
  const QVGePoint3d inPlane = toPlane(m_normal, worldBlockPosition);
  m_blockPosition = QVGePoint2d(inPlane.x, inPlane.y);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  if (filer->versionFrom(kFirstDataVersion))
    filer->WriteInt8(280, m_version);
  // A null or erased block has no name to write, so group 2 is left out in that case.
  if (usable(m_dimBlock))
    filer->WriteName(2, QVSymbolUtilities::getSymbolName(m_dimBlock));
  filer->WritePoint3d(10, m_defPoint);
  filer->WritePoint3d(11, QVGePoint3d(m_textPosition.x, m_textPosition.y, m_elevation));
  // The test looks at the 2D point within tolerance and ignores the elevation. Leaving the group
  // out loses nothing in the plane, as the reader starts from the origin.
  if (!m_blockPosition.isEqualTo(QVGePoint2d::kOrigin, QVGeContext::gTol))
    filer->WritePoint3d(12, dimBlockPosition());
  // Combines the type number with the flag bits. Type 1 with a single-referenced block and
  // user-placed text gives 1 + 32 + 128 = 161.
  int flags = getDimTypeFlag();
  if (m_singleReferenced)
    flags |= kSingleReferencedFlag;
  if (m_xOrdinate)
    flags |= kXOrdinateFlag;
  if (m_userTextPosition)
    flags |= kUserTextFlag;
  filer->WriteInt16Opt(70, static_cast<short>(flags), 0);
  if (!m_text.isEmpty())
    filer->WriteString(1, filedContents(filer, m_text));
  if (filer->versionFrom(kFirstTextSettings)) {
    filer->WriteInt16(71, static_cast<short>(m_attachPoint));
    // Spacing style 1 and factor 1.0 are the defaults handed to the filer, and they must agree
    // with the values a dimension has when these groups are absent.
    filer->WriteInt16Opt(72, static_cast<short>(m_lineSpacingStyle), 1);
    filer->WriteDoubleOpt(41, m_lineSpacingFactor, 1.0);
    filer->WriteDouble(42, m_measurement);
  }
  if (filer->versionFrom(kFirstArrowFlips)) {
    // The inversion is written as 0 ahead of the flips, so group 75 holds m_flipArrow2 directly
    // and reads back unchanged.
    filer->WriteInt16(73, 0);
    filer->WriteInt16(74, m_flipArrow1 ? 1 : 0);
    filer->WriteInt16(75, m_flipArrow2 ? 1 : 0);
  }
  filer->WriteAngleOpt(54, m_blockRotation, 0.0);
  filer->WriteAngleOpt(51, m_horizontalRotation, 0.0);
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d::kZAxis);
  filer->WriteAngleOpt(52, m_oblique, 0.0);
  filer->WriteAngleOpt(53, m_textRotation, 0.0);
  const QVDB::String styleName = QVSymbolUtilities::getSymbolName(m_dimStyle);
  // The style is filed by name, so an empty name writes no group 3 and leaves the reader's
  // m_dimStyle untouched.
  if (!styleName.isEmpty())
    filer->WriteString(3, styleName);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbDimension::desc();
  // The class descriptor supplies the marker name, and kXmlName stands in when there is no
  // descriptor.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  // Values pass to the filer through local copies here and below, so the members cannot change
  // whatever the calls do with their arguments. No file version is tested in this dump, unlike in
  // the DWG and DXF writers.
  std::int8_t version = m_version;
  filer.WriteInt8(version, L"Version", 280, false);
  QVGeVector3d normal = m_normal;
  // The normal is dumped twice, here in its DWG extrusion form and further down as group 210 with
  // the Z axis as default.
  QVDB::WriteXmlDumpR13Extrusion(filer, normal, L"Normal");
  if (usable(m_dimBlock)) {
    QVDB::String blockName = QVSymbolUtilities::getSymbolName(m_dimBlock);
    QVDB::WriteXmlDumpName(filer, blockName, L"SymbolTypeName", 2);
  }
  QVGePoint3d defPoint = m_defPoint;
  QVDB::WriteXmlDump(filer, defPoint, L"DimLineDefPoint", 10);
  QVGePoint3d textPoint(m_textPosition.x, m_textPosition.y, m_elevation);
  QVDB::WriteXmlDump(filer, textPoint, L"OcsDimTextMidPt", 11);
  if (!m_blockPosition.isEqualTo(QVGePoint2d::kOrigin, QVGeContext::gTol)) {
    QVGePoint3d blockPoint = dimBlockPosition();
    QVDB::WriteXmlDump(filer, blockPoint, L"DimBlockPosition", 12);
  }
  // The bits that DXF packs into group 70 are dumped as separate values with -1 in place of a
  // group code.
  bool single = m_singleReferenced;
  filer.WriteBool(single, L"SingleReferencedBlock", -1, false);
  bool xOrdinate = m_xOrdinate;
  filer.WriteBool(xOrdinate, L"XOrd", -1, false);
  bool userPosition = m_userTextPosition;
  filer.WriteBool(userPosition, L"UserDefinedTextPosition", -1, false);
  std::uint8_t type = getDimTypeFlag();
  filer.WriteUInt8(type, L"DimTypeFlag", -1, false);
  if (!m_text.isEmpty())
    filer.WriteString(m_text.c_str(), L"DimText", 1, false);
  std::int16_t attach = static_cast<std::int16_t>(m_attachPoint);
  filer.WriteInt16(attach, L"AttachPoint", 71, false);
  short spacingStyle = static_cast<short>(m_lineSpacingStyle);
  QVDB::WriteXmlDumpDefault<short>(filer, spacingStyle, L"LinespacingStyle", 72, 1);
  double spacingFactor = m_lineSpacingFactor;
  QVDB::WriteXmlDumpDefault<double>(filer, spacingFactor, L"LinespacingFactor", 41, 1.0);
  double measured = m_measurement;
  filer.WriteDouble(measured, L"Measurement", 42, false);
  bool flip1 = m_flipArrow1;
  filer.WriteBool(flip1, L"FlipArrow1", -1, false);
  bool flip2 = m_flipArrow2;
  filer.WriteBool(flip2, L"FlipArrow2", -1, false);
  double bx = m_blockPosition.x;
  double by = m_blockPosition.y;
  // The raw 2D point is written even at the origin, whereas DimBlockPosition above is a world
  // point and is left out there.
  filer.WritePoint2d(bx, by, L"DimCloneInsPt", -1, false);
  QVDbObjectId style = m_dimStyle;
  QVDB::WriteXmlDump(filer, style, L"DimStyleId", -1);
  QVDbObjectId block = m_dimBlock;
  QVDB::WriteXmlDump(filer, block, L"BlockRecordId", -1);
  double blockRotation = m_blockRotation;
  QVDB::WriteXmlDumpAngleDefault(filer, blockRotation, L"OverallRotation", 54, 0.0);
  double horizontal = m_horizontalRotation;
  QVDB::WriteXmlDumpAngleDefault(filer, horizontal, L"UcsXAngle", 51, 0.0);
  QVDB::WriteXmlDumpDefault<QVGeVector3d>(filer, normal, L"Normal", 210, QVGeVector3d::kZAxis);
  double oblique = m_oblique;
  QVDB::WriteXmlDumpAngleDefault(filer, oblique, L"Oblique", 52, 0.0);
  double textRotation = m_textRotation;
  QVDB::WriteXmlDumpAngleDefault(filer, textRotation, L"TextRot", 53, 0.0);
  QVDB::String styleName = QVSymbolUtilities::getSymbolName(m_dimStyle);
  if (!styleName.isEmpty())
    filer.WriteString(styleName.c_str(), L"DimStyleName", 3, false);
}
