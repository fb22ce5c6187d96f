/*
 * Keeps the properties that entities share (layer, colour, linetype, material, plot style, visual
 * styles, list links, saved graphics) and carries them between memory, DWG, DXF and XML. Several
 * setters also mark their value as given in m_givenFlags, which stops setDatabaseDefaults from
 * replacing it, and can pass it on to the entities of entityContainer(). The DWG reader and writer
 * mirror each other step by step, so a change to one needs the same change in the other, under the
 * same version limit. What an older DWG version has no field for travels in sections of the "ACAD"
 * extended data: convertOnSave adds them before the record is written and convertOnLoad takes them
 * back after it is read. A named colour met in DXF waits in a delayed loader until the colour
 * dictionary can be reached.
 */
#include "Entity/EntityImpl.h"

#include <QV/Base/Array.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbTransformOverrule.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Gi/GiMapper.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"
#include "Dxf/ProxyDrawer.h"
#include "Entity/AcadSections.h"
#include "Entity/EntityContainer.h"
#include "Rendering/DbMaterialImpl.h"
#include "SymbolTables/NamedRecordMark.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

namespace Msg = QVDB::DbMessages;
namespace Sections = QVDB::AcadSections;

constexpr wchar_t kClassName[] = L"AcDbEntity";
constexpr wchar_t kXmlName[] = L"QvDbEntity";
constexpr wchar_t kBlockRecordClass[] = L"AcDbBlockTableRecord";

// Version numbers the common data differ by.
constexpr int kLastSeparateLinetypeBit = 21;
// The next limit starts right after this one, so a file record has either the list links and a
// plain 16 bit colour index (up to 23) or no links and the extended colour code (from 24).
constexpr int kLastEntityLinks = 23;
constexpr int kFirstEntityColorCode = 24;
constexpr int kFirstMaterial = 26;
constexpr int kFirstVisualStyles = 28;
// DXF: upper-case standard linetype names below, the transparency from.
constexpr int kFirstMixedCaseLinetypes = 22;
constexpr int kFirstDxfTransparency = 24;
constexpr int kFirstDxfMaterial = 26;
// The shadow flags come with the material, the visual styles two versions
// later, as in DWG.
constexpr int kFirstDxfShadows = 26;
constexpr int kFirstDxfVisualStyle = 28;
// Extended-data conversions of saves up to these versions.
constexpr int kFirstConvertedSave = 17;
// Each of these four limits lies one below the first version with a field of its own for the
// value: 21 before the lineweight byte of 22, 23 before the colour code of 24, 25 before the
// material of 26, 27 before the visual styles of 28. Moving one without the other would store a
// value twice or lose it.
constexpr int kLastLineWeightSection = 21;
constexpr int kLastTrueColorSection = 23;
constexpr int kLastMaterialSection = 25;
constexpr int kLastVisualStyleSection = 27;

// A transparency word of a method other than by layer is filed.
constexpr std::uint32_t kFirstTransparencyWord = 0x01000000u;

// "ACAD" sections and their values after the name.
constexpr wchar_t kLineWeightSection[] = L"RTLwPs";
constexpr wchar_t kTrueColorSection[] = L"RTTcAl";
constexpr wchar_t kMaterialSection[] = L"RTMaterial";
constexpr wchar_t kShadowSection[] = L"RTShadowFlags";
constexpr wchar_t kVisualStyleSections[QVDbEntityImpl::kVisualStyleCount][16] = {L"RTVisualStyle", L"RTFaceStyle",
                                                                                  L"RTEdgeStyle"};
// Only taken in on load, where its handles become reactors; convertOnSave writes no such section
// and dropSavedSections leaves it alone.
constexpr wchar_t kBoundsSection[] = L"ASC_BOUNDS";
constexpr wchar_t kHatchMarker[] = L"HATCH";
// Fills the name place of a true colour section when the entity has no live colour object;
// restoreSections compares against it so that it is not looked up as a colour key.
constexpr wchar_t kNoColorName[] = L"$$NoName$$";
constexpr int kNameCode = 1000;
constexpr int kControlCode = 1002;
constexpr int kHandleCode = 1005;
constexpr int kInt16Code = 1070;
constexpr int kInt32Code = 1071;
// Added on save and subtracted on load, which turns the signed index into a number from 0 to 255:
// index 5 is stored as 133 and comes back as 133 - 128 = 5, index -3 as 125.
constexpr int kLineWeightOffset = 128;
// The flags of a true colour without and with a named colour.
constexpr unsigned kTrueColorFlags = 0x9200;
// The low byte of these flags is left zero because the colour index is added into it: 0x0D00 with
// index 7 is stored as 0x0D07, and the reader gets the 7 back with a mask of 0xFF.
constexpr unsigned kBookColorFlags = 0x0D00;
constexpr unsigned kBookColorBit = 0x4000;

// Material mapper data.
constexpr wchar_t kMapperApp[] = L"ACAD_MATERIAL_MAPPER";
constexpr wchar_t kMapperApp2[] = L"ACAD_MATERIAL_MAPPER_2";
constexpr int kAppCode = 1001;
constexpr int kPointCode = 1011;

// Zero stands for the null id, so arithmetic and log output need no null test of their own.
std::uint64_t handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle());
}

// Compares names up the chain of parent classes, the class itself included; a null class gives
// false.
bool derivesFrom(const QVRxClass* cls, const wchar_t* name) {
  for (; cls != nullptr; cls = cls->myParent())
    if (cls->name() == name)
      return true;
  return false;
}

// A null id counts as not live, so one test covers both a reference never set and one whose object
// was erased.
bool isLive(const QVDbObjectId& id) { return !id.isNull() && !id.isErased(); }

// A standard record of the drawing; null for a drawing that cannot give it.
template <class Getter>
QVDbObjectId standardRecord(QVDbDatabase* db, Getter getter) {
  if (db == nullptr)
    return QVDbObjectId();
  // A getter can throw logic_error when the drawing lacks the record. Turning that into the null
  // id lets a damaged drawing still be read and written, but callers must expect null even when
  // they hold a database.
  try {
    return (db->*getter)();
  } catch (const std::logic_error&) {
    return QVDbObjectId();
  }
}

QVDbObjectId byLayerLinetype(QVDbDatabase* db) { return standardRecord(db, &QVDbDatabase::getLinetypeByLayerId); }

QVDbObjectId byBlockLinetype(QVDbDatabase* db) { return standardRecord(db, &QVDbDatabase::getLinetypeByBlockId); }

QVDbObjectId continuousLinetype(QVDbDatabase* db) {
  return standardRecord(db, &QVDbDatabase::getLinetypeContinuousId);
}

QVDbObjectId layerZeroOf(QVDbDatabase* db) { return standardRecord(db, &QVDbDatabase::layerZero); }

// The pointer leads into the database's own implementation object, so it must not be kept longer
// than the database; null in gives null out.
const QVDbDatabaseHeader* headerOf(QVDbDatabase* db) {
  return db != nullptr ? &QVDbDatabaseImpl::getImpl(db)->header() : nullptr;
}

// The index of a weight; a weight the table does not know is by layer.
signed char weightIndex(QVDB::LineWeight weight) {
  const signed char index = QVDbUtils::lineWeightIndex(weight);
  return index < 0 ? QVDbEntityImpl::kLineWeightByLayerIndex : index;
}

// Null both for a null object and for an object that is no entity, since dynamic_cast gives null
// in either case.
QVDbEntityImpl* entityImplOf(QVDbObject* object) {
  auto* entity = dynamic_cast<QVDbEntity*>(object);
  return entity != nullptr ? QVDbEntityImpl::getImpl(entity) : nullptr;
}

// Sets an entity's colour object from a colour key once the whole DXF file
// is read, and the colour dictionary can be reached. An entity of a
// database is found again by its id then.
class DelayedColorNameLoader : public DelayedLoader {
 public:
  // The id is taken at construction, while the entity is being read. It decides later which way
  // run() finds the entity.
  DelayedColorNameLoader(QVDbEntityImpl* entity, const QVDB::String& key)
      : m_entity(entity), m_entityId(entity->objectId()), m_key(key) {}

  bool run() override;

 private:
  // Used only when m_entityId is null. For an entity with an id this pointer may be out of date by
  // the time run() is called, so the object is opened anew.
  QVDbEntityImpl* m_entity;
  QVDbObjectId m_entityId;
  QVDB::String m_key;
};

// Shapes of the sections, by the codes after the name.
struct SectionShape {
  const wchar_t* name;
  std::initializer_list<int> codes;
};

// Drops every section an earlier save made, so that each save starts from
// the entity's own fields.
bool dropSavedSections(resbuf* chain) {
  // The results are joined with |= and not with ||, because || would stop at the first section
  // found and leave the later ones in the chain. The code list of each call has to match what
  // convertOnSave puts after that name.
  bool dropped = Sections::drop(chain, kLineWeightSection, {kInt16Code});
  dropped |= Sections::drop(chain, kTrueColorSection, {kInt16Code, kInt32Code, kNameCode});
  dropped |= Sections::drop(chain, kMaterialSection, {kHandleCode});
  dropped |= Sections::drop(chain, kShadowSection, {kInt16Code});
  for (const wchar_t* name : kVisualStyleSections)
    dropped |= Sections::drop(chain, name, {kHandleCode});
  return dropped;
}

bool isSectionName(const resbuf* rb) {
  // The colour name at the end of a true colour section can be absent, and the next item is then
  // the name of another section, which is a 1000 string as well. This test keeps the reader from
  // swallowing it.
  const QVDB::String* text = rb->restype == kNameCode ? ResBufHelper::getString(rb) : nullptr;
  if (text == nullptr)
    return false;
  for (const wchar_t* name : {kLineWeightSection, kTrueColorSection, kMaterialSection, kShadowSection,
                              kVisualStyleSections[0], kVisualStyleSections[1], kVisualStyleSections[2], kBoundsSection})
    if (*text == name)
      return true;
  return false;
}

// The item before `found` in `chain`.
resbuf* itemBefore(resbuf* chain, const resbuf* found) {
  // The chain is singly linked, so the predecessor has to be searched from the head. The head
  // itself has none and gives null.
  for (resbuf* rb = chain; rb != nullptr; rb = rb->next)
    if (rb->next == found)
      return rb;
  return nullptr;
}

// Unlinks `first` up to and including `last` from the chain.
void unlink(resbuf* chain, resbuf* first, resbuf* last) {
  // The head of the chain cannot be removed this way: it has no item before it and the call then
  // does nothing. In extended data the head is the application name, which has to stay.
  resbuf* before = itemBefore(chain, first);
  if (before == nullptr)
    return;
  before->next = last->next;
  // Cutting the tail off comes before the release; otherwise relRb would run on into the items
  // that stay in the chain. After the release, pointers to any item from first to last are
  // dangling.
  last->next = nullptr;
  relRb(first);
}

// The first 1000 item of `name` after the chain's head; null when none.
resbuf* findSection(resbuf* chain, const wchar_t* name) {
  resbuf* found = nullptr;
  resbuf* before = nullptr;
  // The search starts behind the head, so a chain that holds nothing but its application name has
  // no sections. The result still belongs to the chain.
  if (chain == nullptr || chain->next == nullptr ||
      !QVDbUtils::FindStartOfSection(chain->next, found, before, QVDB::String(name), kNameCode))
    return nullptr;
  return found;
}

resbuf* pointItem(const QVGePoint3d& point) {
  resbuf* rb = newRb(kPointCode);
  ResBufHelper::set3DPoint(rb, point);
  return rb;
}

resbuf* appItem(const wchar_t* name) {
  resbuf* rb = newRb(kAppCode);
  ResBufHelper::setString(rb, QVDB::String(name));
  return rb;
}

resbuf* shortItem(int value) {
  resbuf* rb = newRb(kInt16Code);
  ResBufHelper::setInt16(rb, static_cast<short>(value));
  return rb;
}

// The mapper's chain "ACAD_MATERIAL_MAPPER".
resbuf* writeMaterialMapper(const QVGiMapper& mapper) {
  QVGePoint3d origin;
  QVGeVector3d x;
  QVGeVector3d y;
  QVGeVector3d z;
  // The axes are stored as points, each being the origin plus the axis, and the reader subtracts
  // the origin again: origin (1,0,0) with x axis (2,0,0) is written as the point (3,0,0) and read
  // back as 3 - 1 = 2. Only the U tiling has a place here; a differing V tiling goes into the
  // second chain.
  mapper.transform().getCoordSystem(origin, x, y, z);
  return Sections::link({appItem(kMapperApp), shortItem(mapper.projection()), shortItem(mapper.uTiling()),
                         shortItem(mapper.autoTransform()), pointItem(origin), pointItem(origin + x),
                         pointItem(origin + y), pointItem(origin + z)});
}

// The chain "ACAD_MATERIAL_MAPPER_2" of tilings that differ.
resbuf* writeMaterialMapper2(const QVGiMapper& mapper) {
  return Sections::link({appItem(kMapperApp2), shortItem(mapper.uTiling()), shortItem(mapper.vTiling())});
}

// Reads as far as the items have the expected types.
void readMaterialMapper(const resbuf* chain, QVGiMapper& mapper) {
  // The first item is the application name, so the values start with the second. Each value is set
  // as soon as it is read: a chain that breaks off early keeps what came before and leaves the
  // rest of the mapper as the caller passed it.
  const resbuf* rb = chain != nullptr ? chain->next : nullptr;
  if (rb == nullptr || rb->restype != kInt16Code)
    return;
  mapper.setProjection(static_cast<QVGiMapper::Projection>(ResBufHelper::getInt16(rb)));
  rb = rb->next;
  if (rb == nullptr || rb->restype != kInt16Code)
    return;
  // The chain holds one tiling value, which serves for both directions until readMaterialMapper2
  // sets them apart.
  const auto tiling = static_cast<QVGiMapper::Tiling>(ResBufHelper::getInt16(rb));
  mapper.setUTiling(tiling);
  mapper.setVTiling(tiling);
  rb = rb->next;
  if (rb == nullptr || rb->restype != kInt16Code)
    return;
  mapper.setAutoTransform(static_cast<QVGiMapper::AutoTransform>(ResBufHelper::getInt16(rb)));
  rb = rb->next;
  // Steps over further 16 bit values between the auto transform and the points, so a chain with
  // more of them than writeMaterialMapper makes is still read.
  while (rb != nullptr && rb->restype == kInt16Code)
    rb = rb->next;
  // All four points are collected before the transform is touched; with three or fewer the mapper
  // keeps the transform it had instead of getting half a coordinate system.
  QVGePoint3d points[4];
  for (QVGePoint3d& point : points) {
    if (rb == nullptr || rb->restype != kPointCode)
      return;
    point = ResBufHelper::get3DPoint(rb);
    rb = rb->next;
  }
  QVGeMatrix3d transform;
  transform.setCoordSystem(points[0], points[1] - points[0], points[2] - points[0], points[3] - points[0]);
  mapper.setTransform(transform);
}

void readMaterialMapper2(const resbuf* chain, QVGiMapper& mapper) {
  // Runs after readMaterialMapper and overrides its tilings. If the second value is missing, V
  // keeps what the first chain gave it.
  const resbuf* rb = chain != nullptr ? chain->next : nullptr;
  if (rb == nullptr || rb->restype != kInt16Code)
    return;
  mapper.setUTiling(static_cast<QVGiMapper::Tiling>(ResBufHelper::getInt16(rb)));
  rb = rb->next;
  if (rb == nullptr || rb->restype != kInt16Code)
    return;
  mapper.setVTiling(static_cast<QVGiMapper::Tiling>(ResBufHelper::getInt16(rb)));
}

}  // namespace

// ============================================================ construction

QVDbEntityImpl::QVDbEntityImpl() = default;

QVDbEntityImpl::~QVDbEntityImpl() = default;

QVDbEntityImpl::EntityExtras& QVDbEntityImpl::entityExtras() {
  // The rarely used values sit in a block of their own, made on first use. Calling this for a mere
  // query would allocate it, so the const getters test the pointer and hand out an empty value
  // instead.
  if (m_pEntityExtras == nullptr)
    m_pEntityExtras = std::make_unique<EntityExtras>();
  return *m_pEntityExtras;
}

const QVDbObjectId& QVDbEntityImpl::colorBookId() const {
  // The result is a reference, so the empty case needs an object that outlives the call; this
  // static one is shared by the entities without extras.
  static const QVDbObjectId none;
  return m_pEntityExtras != nullptr ? m_pEntityExtras->colorBookId : none;
}

void QVDbEntityImpl::setColorBookId(const QVDbObjectId& id) {
  // Clearing an id that was not set must not create the extras, so a null id is stored only when
  // they exist already. The callers can therefore clear the colour object freely.
  if (m_pEntityExtras != nullptr || !id.isNull())
    entityExtras().colorBookId = id;
}

const QVDB::BinaryData& QVDbEntityImpl::graphicData() const {
  static const QVDB::BinaryData none;
  return m_pEntityExtras != nullptr ? m_pEntityExtras->graphicData : none;
}

void QVDbEntityImpl::setVisualStyleSlot(int type, const QVDbObjectId& id) {
  // Follows the same rule as setColorBookId. The index is not checked here: it has to lie from 0
  // to kVisualStyleCount - 1, which setVisualStyle tests and the loops guarantee.
  if (m_pEntityExtras != nullptr || !id.isNull())
    entityExtras().visualStyleIds[type] = id;
}

QVDbEntityImpl* QVDbEntityImpl::getImpl(const QVDbEntity* entity) {
  // Called for every entity a read makes, and again from its filing steps.
  return QVDB::kindCast<QVDbEntityImpl>(QVDbObjectImpl::getImpl(entity));
}

void QVDbEntityImpl::setModified(bool modified) {
  QVDbObjectImpl::setModified(modified);
  // The graphics flag follows the modified state in both directions; convertOnLoad and both ways
  // out of convertOnSave clear it on its own.
  setFlag(kGraphicsModified, modified);
}

// ============================================================ properties

QVDbObjectId QVDbEntityImpl::layerId() const {
  // The stored id is returned unchanged, null included, when there is no database to take a
  // default from or when that database holds defaults back. Otherwise a null id is answered with
  // layer 0. Code that must know whether a layer was set has to look at m_layerId itself.
  if (!m_layerId.isNull() || database() == nullptr || defaultsHeldBack(database()))
    return m_layerId;
  return keepDefault(m_layerId, layerZeroOf(database()));
}

QVDB::ErrorStatus QVDbEntityImpl::layerName(QVDB::String& name) const {
  name = QVSymbolUtilities::getSymbolName(layerId());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::layer(QVDB::String& name) const { return layerName(name); }

QVDB::ErrorStatus QVDbEntityImpl::setLayer(QVDbObjectId id, bool doSubents) {
  // An entity without a database takes on that of the id it is given. One that already has a
  // database keeps it, and the id is stored without a comparison of the two.
  if (database() == nullptr && !id.isNull())
    setDatabase(id.database());
  m_layerId = id;
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsLayer(id);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::linetype(QVDB::String& name) const {
  // The caller's string is emptied first, so after eBadLinetypeName it does not still hold an
  // older name.
  name.clear();
  const QVDbObjectId id = linetypeId();
  if (id.isNull())
    return QVDB::eBadLinetypeName;
  name = QVSymbolUtilities::getSymbolName(id);
  return QVDB::eOk;
}

void QVDbEntityImpl::setLinetypeWithCheck(const QVDB::String& name) {
  QVDbDatabase* db = database();
  // The name can only be looked up in a database, hence the exception. A name the table does not
  // have, or a table that does not open, is no error: the entity then falls back to the by layer
  // linetype.
  if (db == nullptr)
    throw std::runtime_error(Msg::kEntityDatabaseIsNull);
  QVDbObjectId id;
  if (auto* table = dynamic_cast<QVDbSymbolTable*>(db->linetypeTableId().openObject(QVDB::kForRead)))
    table->getAt(name.c_str(), id, false);
  if (id.isNull())
    id = byLayerLinetype(db);
  // The true passes the linetype on to the sub-entities too, unlike the DWG read, which sets it
  // for this entity alone.
  setLinetype(id, true);
}

QVDB::ErrorStatus QVDbEntityImpl::setLinetypeScale(double scale, bool) {
  m_linetypeScale = scale;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::material(QVDB::String& name) const {
  name.clear();
  auto* found = dynamic_cast<QVDbMaterial*>(materialId().openObject(QVDB::kForRead));
  if (found == nullptr)
    return QVDB::eBadMaterialName;
  name = QVDbMaterialImpl::getImpl(found)->name();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::setMaterial(QVDbObjectId id, bool doSubents) {
  if (database() == nullptr && !id.isNull())
    setDatabase(id.database());
  m_materialId = id;
  const QVDbDatabaseHeader* header = headerOf(database());
  const bool byLayer = id.isNull() || (header != nullptr && id == header->m_CMATERIAL);
  setMaterialKind(byLayer ? kMaterialByLayer : kMaterialById);
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsMaterial(id);
  return QVDB::eOk;
}

void QVDbEntityImpl::setShadowFlags(int flags) {
  // Only the bits of the mask are replaced; the invisibility and the material kind share this byte
  // and must survive.
  m_entityFlags = static_cast<std::uint8_t>((m_entityFlags & ~kShadowFlagsMask) | (flags & kShadowFlagsMask));
}

void QVDbEntityImpl::setMaterialKind(int kind) {
  // The kind takes two bits starting at bit 3: kind 2 becomes 0x10 and kind 3 becomes 0x18. Higher
  // bits of the argument are cut off so they cannot spill into neighbouring flags.
  m_entityFlags = static_cast<std::uint8_t>((m_entityFlags & ~kMaterialKindMask) | ((kind & 3) << 3));
}

QVCmColor QVDbEntityImpl::color() const {
  // An existing colour object wins over the stored colour word. When the id is null, or leads to
  // something that is no colour object, the word decides.
  if (auto* named = dynamic_cast<QVDbColor*>(colorBookId().openObject(QVDB::kForRead))) {
    QVCmColor value;
    named->getColor(value);
    return value;
  }
  return QVCmColor(m_entityColor);
}

QVCmEntityColor QVDbEntityImpl::entityColor() const {
  if (auto* named = dynamic_cast<QVDbColor*>(colorBookId().openObject(QVDB::kForRead)))
    return named->entityColor();
  return m_entityColor;
}

// Answers from the stored word alone, without opening the colour object. The DWG conversions
// depend on that, as they compare this index with the one a section or a colour object carries.
unsigned short QVDbEntityImpl::colorIndex() const { return static_cast<unsigned short>(m_entityColor.colorIndex()); }

QVDB::ErrorStatus QVDbEntityImpl::setColor(const QVCmColor& color, bool doSubents) {
  m_givenFlags |= kGivenColor;
  m_entityColor = color.entityColor();
  // The old colour object has to go before the new one is looked for: color() prefers it, so it
  // would otherwise go on hiding the colour just set whenever the new colour has no name or its
  // lookup fails.
  setColorBookId(QVDbObjectId());
  QVDB::String key;
  color.getDictionaryKey(key);
  if (!key.isEmpty() && database() != nullptr)
    referToNamedColor(key);
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsColor(color);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::setColorIndex(unsigned short index, bool doSubents) {
  // MaxColorIndex is stored like another index but does not count as given, so unless a colour was
  // given before, setDatabaseDefaults still replaces it with the drawing's current colour.
  if (index != QVCmColor::MaxColorIndex)
    m_givenFlags |= kGivenColor;
  m_entityColor.setColorIndex(static_cast<short>(index));
  setColorBookId(QVDbObjectId());
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsColorIndex(index);
  return QVDB::eOk;
}

bool QVDbEntityImpl::referToNamedColor(const QVDB::String& key) {
  // A key without the '$' sign is refused before anything changes, so the colour object in place
  // stays. From here on each failure leaves the entity without one, and true is returned only when
  // the reference was made.
  if (key.find(L'$', 0) == QVDB::String::npos)
    return false;
  setColorBookId(QVDbObjectId());
  QVDbDatabase* db = database();
  if (db == nullptr)
    return false;
  QVDbObjectId dictionaryId;
  try {
    dictionaryId = db->colorDictionaryId(true);
  } catch (const std::logic_error&) {
    // No named-objects dictionary to keep the colour in.
    return false;
  }
  auto* dictionary = dynamic_cast<QVDbDictionary*>(dictionaryId.openObject(QVDB::kForRead));
  if (dictionary == nullptr)
    return false;
  QVDbObjectId entry;
  // A missing entry is created only for a true colour, from this entity's own word plus the names
  // in the key. With another colour method the entry stays null and the function ends with false.
  if (dictionary->getAt(key.c_str(), entry) != QVDB::eOk &&
      m_entityColor.colorMethod() == QVCmEntityColor::kByColor) {
    // The dictionary was opened for reading, which is enough when the entry exists; it has to be
    // opened for writing before setAt.
    dictionary->upgradeOpen();
    if (QVDbColor* made = QVDbColor::createObject()) {
      QVCmColor value(m_entityColor);
      value.setNamesFromDictionaryKey(key.c_str());
      made->setColor(value);
      entry = dictionary->setAt(key.c_str(), made);
      // A null id means the dictionary did not take the new object, so it still belongs to this
      // function and is deleted here. After a valid id it must not be.
      if (entry.isNull())
        delete made;
    }
  }
  // Found and newly made entries are both opened through the id and checked the same way. The
  // reference is made only if the object's colour equals the entity's word, because color() will
  // answer with the object from then on.
  auto* named = dynamic_cast<QVDbColor*>(entry.openObject(QVDB::kForRead));
  bool same = false;
  try {
    same = named != nullptr && named->entityColor() == m_entityColor;
  } catch (const std::logic_error&) {
    // An entry of a colour word without a method names no colour.
  }
  if (same)
    setColorBookId(entry);
  return same;
}

bool DelayedColorNameLoader::run() {
  QVDbEntityImpl* entity = m_entity;
  // If the object with this id no longer opens as an entity, the result is null and the loader
  // gives up; it does not fall back to the stored pointer. The last argument lets an erased entity
  // be found as well.
  if (!m_entityId.isNull())
    entity = entityImplOf(dynamic_cast<QVDbObject*>(m_entityId.openObject(QVDB::kForWrite, true)));
  if (entity == nullptr)
    return false;
  return entity->referToNamedColor(m_key);
}

QVDB::ErrorStatus QVDbEntityImpl::setLineWeight(QVDB::LineWeight weight, bool doSubents) {
  m_givenFlags |= kGivenLineWeight;
  m_lineWeightIndex = weightIndex(weight);
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsLineWeight(weight);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::setTransparency(const QVCmTransparency& transparency, bool) {
  m_givenFlags |= kGivenTransparency;
  m_transparency = transparency.value();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::setPlotStyleName(QVDB::PlotStyleNameType type, QVDbObjectId id, bool doSubents) {
  // For the other types the id argument is not stored, and the id set earlier stays in
  // m_plotStyleId beside the new type. The type therefore has to be read before the id means
  // anything.
  if (type == QVDB::kPlotStyleNameById)
    m_plotStyleId = id;
  m_givenFlags |= kGivenPlotStyle;
  m_plotStyleNameType = static_cast<signed char>(type);
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsPlotStyleName(type, id);
  return QVDB::eOk;
}

QVDB::Visibility QVDbEntityImpl::subVisibility() const {
  return (m_entityFlags & kInvisibleFlag) != 0 ? QVDB::kInvisible : QVDB::kVisible;
}

QVDB::ErrorStatus QVDbEntityImpl::subSetVisibility(QVDB::Visibility visibility, bool) {
  if (visibility == QVDB::kInvisible)
    m_entityFlags |= kInvisibleFlag;
  else
    m_entityFlags &= static_cast<std::uint8_t>(~kInvisibleFlag);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::setVisualStyle(QVDbObjectId id, int type, bool doSubents) {
  // The slot number indexes an array without a further check, so a number outside 0 to
  // kVisualStyleCount - 1 has to be turned away here, before anything is stored.
  if (type < 0 || type >= kVisualStyleCount)
    return QVDB::eInvalidInput;
  setVisualStyleSlot(type, id);
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsVisualStyle(id, static_cast<QVDbEntity::VisualStyleType>(type));
  return QVDB::eOk;
}

QVDbObjectId QVDbEntityImpl::visualStyleId(int type) const {
  if (type < 0 || type >= kVisualStyleCount || m_pEntityExtras == nullptr)
    return QVDbObjectId();
  return m_pEntityExtras->visualStyleIds[type];
}

double QVDbEntityImpl::thickness() const { return 0.0; }

// Kinds of entity with no thickness accept the call and ignore it. That lets setPropertiesFrom,
// setDatabaseDefaults and DXF group 39 call it on each entity without asking for its kind.
QVDB::ErrorStatus QVDbEntityImpl::setThickness(double) { return QVDB::eOk; }

void QVDbEntityImpl::correctTextCoding() {}

QVDbObjectId QVDbEntityImpl::blockId() const {
  QVDbObjectId owner = ownerId();
  if (owner.isNull())
    return owner;
  // Most entities sit right in their block: the guard against rings is
  // built only for a longer chain.
  auto* first = dynamic_cast<QVDbObject*>(owner.openObject(QVDB::kForRead, true));
  // Two cases end the walk with the owner's id: the owner is a block table record or a class
  // derived from it, or it does not open, so that nothing above it can be asked.
  if (first == nullptr || derivesFrom(first->isA(), kBlockRecordClass))
    return owner;
  // Starts with the first owner, since the loop goes on from that owner's own owner. With owners
  // B, C and then B again, C is added, the second B is refused and the answer is the null id.
  std::set<QVDbStub*> met{static_cast<QVDbStub*>(owner)};
  for (owner = first->ownerId(); !owner.isNull();) {
    // An ownership ring ends nowhere.
    if (!met.insert(static_cast<QVDbStub*>(owner)).second)
      return QVDbObjectId();
    auto* object = dynamic_cast<QVDbObject*>(owner.openObject(QVDB::kForRead, true));
    if (object == nullptr || derivesFrom(object->isA(), kBlockRecordClass))
      return owner;
    owner = object->ownerId();
  }
  return QVDbObjectId();
}

QVDB::ErrorStatus QVDbEntityImpl::setPropertiesFrom(const QVDbEntityImpl* other, bool) {
  // An entity of a database stays in it.
  if (other->database() != nullptr && database() == nullptr)
    setDatabase(other->database());
  // The flags are copied with the values, so a property the source left to the defaults can still
  // be filled by setDatabaseDefaults here. The plot style is the exception and counts as given
  // from line to line below.
  m_givenFlags = other->m_givenFlags;
  m_layerId = other->m_layerId;
  m_entityColor = other->m_entityColor;
  setColorBookId(other->colorBookId());
  m_transparency = other->m_transparency;
  m_linetypeScale = other->m_linetypeScale;
  m_lineWeightIndex = other->m_lineWeightIndex;
  setLinetype(other->linetypeId(), false);
  m_plotStyleId = other->m_plotStyleId;
  // A negative type stands for a value not set and becomes 0, the same reading that the DWG
  // writers use.
  m_plotStyleNameType = other->m_plotStyleNameType < 0 ? 0 : other->m_plotStyleNameType;
  m_givenFlags |= kGivenPlotStyle;
  // Only the bits of the mask come from the source; the others describe this entity itself and are
  // kept.
  m_entityFlags = static_cast<std::uint8_t>((m_entityFlags & ~kEntityFlagsMask) |
                                            (other->m_entityFlags & kEntityFlagsMask));
  m_materialId = other->m_materialId;
  setThickness(other->thickness());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::setDatabaseDefaults(QVDbDatabase* db, bool doSubents) {
  // At least one of the two databases is needed, and if both are there they must be the same. Both
  // tests run before the first change, so an exception leaves the entity as it was.
  if (database() == nullptr && db == nullptr)
    throw std::logic_error(Msg::kNoDatabaseError);
  if (database() != nullptr && db != nullptr && db != database())
    throw std::logic_error(Msg::kWrongDatabase);
  if (database() == nullptr)
    setDatabase(db);
  db = database();
  const QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(db)->header();
  // The stored ids are tested and not the getters, because layerId() would answer with layer 0 for
  // an id not set and the drawing's current layer would then not be taken.
  if (m_layerId.isNull())
    setLayer(header.m_CLAYER, false);
  if (m_linetypeId.isNull())
    setLinetype(header.m_CELTYPE, false);
  if (m_materialId.isNull())
    setMaterial(header.m_CMATERIAL, false);
  if ((m_givenFlags & kGivenColor) == 0)
    setColor(header.m_CECOLOR, false);
  // The scale and the lineweight are stored without marking them as given, so a second call takes
  // the header's values again. The colour above and the plot style below are marked and keep what
  // the first call gave them.
  if ((m_givenFlags & kGivenLinetypeScale) == 0)
    m_linetypeScale = header.m_CELTSCALE;
  if ((m_givenFlags & kGivenLineWeight) == 0)
    m_lineWeightIndex = weightIndex(header.m_CELWEIGHT);
  if ((m_givenFlags & kGivenPlotStyle) == 0) {
    m_plotStyleNameType = static_cast<signed char>(header.m_CEPSNTYPE);
    m_givenFlags |= kGivenPlotStyle;
  }
  if (m_plotStyleId.isNull())
    m_plotStyleId = header.m_CEPSNID;
  // The shadow flags and the visibility have no test for a value already given: each call takes
  // the header's shadow setting and makes the entity visible.
  setShadowFlags(header.m_CSHADOW);
  m_entityFlags &= static_cast<std::uint8_t>(~kInvisibleFlag);
  if ((m_givenFlags & kGivenThickness) == 0)
    setThickness(header.m_THICKNESS);
  if ((m_givenFlags & kGivenTransparency) == 0)
    m_transparency = header.m_CETRANSPARENCY.value();
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsDatabaseDefaults(db);
  // The hook for derived classes runs last, when the common properties and the sub-entities have
  // their values.
  subSetDatabaseDefaults(db, doSubents);
  return QVDB::eOk;
}

void QVDbEntityImpl::subSetDatabaseDefaults(QVDbDatabase*, bool) {}

void QVDbEntityImpl::attachEntityStub(const QVDbObjectId& previous, const QVDbObjectId& next) {
  m_links.previous = previous;
  m_links.next = next;
}

// Hands the two links over and leaves null ids in their place, so that one entity at a time stands
// for a position in the chain.
QVDbEntityStub QVDbEntityImpl::detachEntityStub() { return std::exchange(m_links, QVDbEntityStub()); }

// ============================================================ saved graphics

QVDB::BinaryData& QVDbEntityImpl::getGraphicData(unsigned size) {
  QVDB::BinaryData& graphics = entityExtras().graphicData;
  // Bytes added by growing are zero and those already there stay. An entity without saved graphics
  // gets its extras here, even for size 0.
  graphics.resize(size, 0);
  return graphics;
}

const QVDB::BinaryData& QVDbEntityImpl::getGraphicData() const { return graphicData(); }

QVDB::BinaryData& QVDbEntityImpl::getGraphicData() { return entityExtras().graphicData; }

// The pointer is good until the graphics are next resized or replaced, and the caller may write
// size bytes through it.
unsigned char* QVDbEntityImpl::getGrDataBuffer(unsigned size) { return getGraphicData(size).data(); }

bool QVDbEntityImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // With no saved graphics there is nothing to draw and the answer is true, the same as for a
  // finished drawing. An entity with geometry of its own has to override this.
  if (graphicData().empty())
    return true;
  ProxyDrawer drawer(this);
  return drawer.worldDraw(draw);
}

void QVDbEntityImpl::subViewportDraw(QVGiViewportDraw*) { throw std::runtime_error(Msg::kViewportDrawNotCalled); }

// ============================================================ geometry defaults

QVDB::ErrorStatus QVDbEntityImpl::getGeomExtents(QVGeExtents3d& extents) const { return subGetGeomExtents(extents); }

// An entity without geometry has no extents; the argument is left untouched, so callers must look
// at the status before using it.
QVDB::ErrorStatus QVDbEntityImpl::subGetGeomExtents(QVGeExtents3d&) const { return QVDB::eInvalidExtents; }

bool QVDbEntityImpl::isPlanar() const { return false; }

bool QVDbEntityImpl::isAnnotativeForRendering() const { return isAnnotative(); }

QVDB::ErrorStatus QVDbEntityImpl::getPlane(QVGePlane&, QVDB::Planarity&) const { return QVDB::eNotApplicable; }

QVDB::ErrorStatus QVDbEntityImpl::subExplode(QVArray<QVRxObject*>&) { return QVDB::eNotApplicable; }

QVDB::ErrorStatus QVDbEntityImpl::bounds(QVGeExtents3d&) const { QV_NOT_IMPLEMENTED("bounds"); }

QVDB::ErrorStatus QVDbEntityImpl::plotStyleName(QVDB::String&) const { QV_NOT_IMPLEMENTED("plotStyleName"); }

// ============================================================ transformation

QVDB::ErrorStatus QVDbEntityImpl::transformBy(const QVGeMatrix3d& transform) {
  auto* self = dynamic_cast<QVDbEntity*>(publicObject());
  // An overrule that applies to this entity takes over the whole operation; subTransformBy then
  // runs only if the overrule calls it. The walk object spans the use of the iterator and ends it
  // on the way out, also after an exception.
  if (QVRxOverruleIterator* iterator = QVRxOverruleInternals::getOverrulesIterator(self, kTransformOverrule)) {
    QVRxOverruleWalk walk(*iterator);
    if (auto* overrule = dynamic_cast<QVDbTransformOverrule*>(iterator->getNextOverrule(self)))
      return overrule->transformBy(self, transform);
  }
  return subTransformBy(transform);
}

QVDB::ErrorStatus QVDbEntityImpl::transformBy(const QVGeMatrix2d&) { QV_NOT_IMPLEMENTED("transformBy"); }

QVDB::ErrorStatus QVDbEntityImpl::getTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  const auto* self = dynamic_cast<const QVDbEntity*>(publicObject());
  if (QVRxOverruleIterator* iterator = QVRxOverruleInternals::getOverrulesIterator(self, kTransformOverrule)) {
    QVRxOverruleWalk walk(*iterator);
    if (auto* overrule = dynamic_cast<QVDbTransformOverrule*>(iterator->getNextOverrule(self)))
      return overrule->getTransformedCopy(self, transform, copy);
  }
  // Goes through the public object, so that an override in a derived entity class is reached. The
  // implementation's own version serves only when there is no public object.
  if (self != nullptr)
    return self->subGetTransformedCopy(transform, copy);
  return subGetTransformedCopy(transform, copy);
}

QVDB::ErrorStatus QVDbEntityImpl::subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  copy = nullptr;
  QVDbObject* self = publicObject();
  if (self == nullptr)
    return QVDB::eNullObjectPointer;
  // The copy is made first and transformed afterwards, so this entity does not change. Until the
  // transformation succeeds the unique_ptr owns the clone, and on failure it is deleted and the
  // caller gets null.
  std::unique_ptr<QVDbEntity> clone(dynamic_cast<QVDbEntity*>(self->clone()));
  if (!clone)
    return QVDB::eNullObjectPointer;
  // Calls transformBy and not subTransformBy, so overrules get their turn for the clone too.
  const QVDB::ErrorStatus status = QVDbEntityImpl::getImpl(clone.get())->transformBy(transform);
  if (status == QVDB::eOk)
    copy = clone.release();
  return status;
}

QVDB::ErrorStatus QVDbEntityImpl::transformedCopyOfNewObject(const QVGeMatrix3d& transform,
                                                              QVDbEntity*& copy) const {
  copy = nullptr;
  const QVDbObject* self = publicObject();
  const QVRxClass* cls = self != nullptr ? self->isA() : nullptr;
  if (cls == nullptr)
    return QVDB::eNullObjectPointer;
  // Unlike the function above, this one makes an empty object of the same class and fills it with
  // deepCopy instead of calling clone(). A class that cannot create an object, or creates no
  // entity, ends in eNullObjectPointer.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* entity = dynamic_cast<QVDbEntity*>(made.get());
  QVDbEntityImpl* impl = entity != nullptr ? QVDbEntityImpl::getImpl(entity) : nullptr;
  if (impl == nullptr)
    return QVDB::eNullObjectPointer;
  impl->deepCopy(this);
  const QVDB::ErrorStatus status = impl->transformBy(transform);
  if (status != QVDB::eOk)
    return status;
  // The ownership passes to the caller only here. On the earlier returns made still owns the
  // object and deletes it, while copy stays null.
  made.release();
  copy = entity;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::subTransformBy(const QVGeMatrix3d& transform) {
  // The geometry goes first: if it refuses the transformation, the extended data are not moved
  // either and the two stay in step.
  const QVDB::ErrorStatus status = subTransformByImpl(transform);
  if (status != QVDB::eOk)
    return status;
  return xDataTransformBy(transform);
}

QVDB::ErrorStatus QVDbEntityImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  const QVRxClass* cls = publicObject() != nullptr ? publicObject()->isA() : nullptr;
  const std::string name = cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string();
  Log::Get("core")->warn(Msg::kTransformNotImplementedLog, name.c_str());
  // Reached by entities that bring no transformation of their own. The status tells the caller
  // whether the matrix was acceptable in itself: a uniform, orthogonal one gives eNotApplicable,
  // another one eCannotScaleNonUniformly.
  return transform.isUniScaledOrtho(QVGeContext::gTol) ? QVDB::eNotApplicable : QVDB::eCannotScaleNonUniformly;
}

// ============================================================ material mapper

QVDB::ErrorStatus QVDbEntityImpl::setMaterialMapper(const QVGiMapper& mapper, bool doSubents) {
  if (QVDbDatabase* db = database()) {
    // Extended data belong to a registered application name, so the names are registered before
    // the data are attached. An entity outside a database has no table for them and skips this.
    db->registerApp(kMapperApp);
    if (mapper.uTiling() != mapper.vTiling())
      db->registerApp(kMapperApp2);
  }
  // The temporary owns the chain and releases it at the end of the statement, so the pointer from
  // get() must not be kept.
  setXData(ResBufChain(writeMaterialMapper(mapper)).get());
  if (QVDbEntityContainer* subents = doSubents ? entityContainer() : nullptr)
    subents->setSubentsMaterialMapper(mapper);
  if (mapper.uTiling() == mapper.vTiling())
    return QVDB::eOk;
  setXData(ResBufChain(writeMaterialMapper2(mapper)).get());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::getMaterialMapper(QVGiMapper& mapper) const {
  // The order matters: the first chain sets both tilings to one value and the second then corrects
  // them. Without either chain the mapper keeps what the caller put into it.
  readMaterialMapper(ResBufChain(xData(kMapperApp)).get(), mapper);
  readMaterialMapper2(ResBufChain(xData(kMapperApp2)).get(), mapper);
  return QVDB::eOk;
}

// ============================================================ copies

void QVDbEntityImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbObjectImpl::deepCopy(source);
  // A source that is no entity is allowed: its common object part has been copied by then and the
  // entity properties here stay as they are.
  const auto* other = dynamic_cast<const QVDbEntityImpl*>(source);
  if (other == nullptr)
    return;
  m_givenFlags = other->m_givenFlags;
  m_linetypeScale = other->m_linetypeScale;
  setColorBookId(other->colorBookId());
  m_transparency = other->m_transparency;
  m_lineWeightIndex = other->m_lineWeightIndex;
  m_plotStyleNameType = other->m_plotStyleNameType;
  // Copies empty graphics only over extras that exist, which clears old ones without allocating
  // extras for nothing. The test against this skips copying the buffer onto itself.
  if (other != this && (m_pEntityExtras != nullptr || !other->graphicData().empty()))
    entityExtras().graphicData = other->graphicData();
  m_links = other->m_links;
  m_entityColor = other->m_entityColor;
  m_entityFlags = other->m_entityFlags;
  m_layerId = other->m_layerId;
  for (int i = 0; i < kVisualStyleCount; ++i)
    setVisualStyleSlot(i, other->visualStyleId(i));
  m_linetypeId = other->m_linetypeId;
  m_materialId = other->m_materialId;
  m_plotStyleId = other->m_plotStyleId;
}

void QVDbEntityImpl::subHandOverTo(QVDbObjectImpl* target) {
  // The links move and are not copied, so the source drops out of the chain when the target takes
  // its place. If the target is no entity they stay here.
  if (auto* entity = dynamic_cast<QVDbEntityImpl*>(target))
    entity->m_links = detachEntityStub();
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbEntityImpl::dwgInFields(QVDbDwgFiler* filer) {
  if (filer->filerType() != QVDB::kFileFiler)
    QV_NOT_IMPLEMENTED("dwgInFields");
  return dwgInFileFields(filer);
}

QVDB::ErrorStatus QVDbEntityImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  if (filer->filerType() == QVDB::kFileFiler)
    return dwgOutFileFields(filer);
  return dwgOutOtherFields(filer);
}

QVDB::ErrorStatus QVDbEntityImpl::dwgInFileFields(QVDbDwgFiler* filer) {
  // An entity not yet in a database uses the filer's, which is where the standard linetypes and
  // the space blocks come from. It can still be null; the getters above then answer with null ids.
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  const bool resident = !objectId().isNull();

  // 1. Entity mode: model space, paper space, or an owner of its own.
  const bool modelSpace = filer->ReadBool();
  const bool paperSpace = filer->ReadBool();
  // Two bits give the mode. With both clear the record starts with a full object part, owner
  // included; with one of them set the owner is left out and follows from the bit, so only the
  // references are read. The paper space branch also takes a record with both bits set.
  if (!modelSpace && !paperSpace) {
    const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
  } else if (!paperSpace) {
    if (resident)
      setOwnerId(QVSymbolUtilities::blockModelSpaceId(db));
    const QVDB::ErrorStatus status = dwgInRefs(filer);
    if (status != QVDB::eOk)
      return status;
  } else {
    const QVDB::ErrorStatus status = dwgInRefs(filer);
    if (status != QVDB::eOk)
      return status;
    if (resident)
      setOwnerId(QVSymbolUtilities::blockPaperSpaceId(db));
  }

  // 2. Up to R14 the layer, and the linetype unless it is by layer.
  QVDbObjectId layer;
  QVDbObjectId linetype;
  // The values go into local ids first and are applied at the end, because the two layouts read
  // them at different places and a memory image does not use them at all.
  if (filer->versionUpTo(kLastSeparateLinetypeBit)) {
    layer = filer->ReadHardPointerId();
    if (filer->ReadBool())
      linetype = byLayerLinetype(db);
    else
      linetype = filer->ReadHardPointerId();
  }

  // 3. The links of the entity list of R13 to R2000 files.
  if (filer->versionUpTo(kLastEntityLinks)) {
    if (resident) {
      QVDbObjectId previous;
      QVDbObjectId next;
      // A set bit says that the neighbours in the list have the handles just before and after this
      // one: entity 42 then has 41 and 43. The ids are looked up only in this case, otherwise they
      // came from the record.
      if (readChainLinks(filer, previous, next) && db != nullptr) {
        const QVDbHandle own = objectId().handle();
        db->getAcDbObjectId(previous, false, QVDbHandle(static_cast<std::uint64_t>(own) - 1));
        db->getAcDbObjectId(next, false, own + 1);
      }
      attachEntityStub(previous, next);
    } else {
      // The two numbers are read and thrown away to keep the position in the data; they match the
      // two zeros that the writer puts here for an entity without an id.
      filer->ReadInt32();
      filer->ReadInt32();
    }
  }

  // 4. The colour.
  if (filer->versionFrom(kFirstEntityColorCode)) {
    dwgInColor(filer);
  } else {
    short index = filer->ReadInt16();
    QVCmColor::fixColorIndex(index, filer, publicObject());
    m_entityColor.setColorIndex(index);
  }

  // 5.
  m_linetypeScale = filer->ReadDouble();

  if (filer->versionUpTo(kLastSeparateLinetypeBit)) {
    // 6. R14 ends with the invisibility.
    subSetVisibility(filer->ReadInt16() != 0 ? QVDB::kInvisible : QVDB::kVisible, false);
  } else {
    // 7. The layer and the linetype.
    layer = filer->ReadHardPointerId();
    const bool high = filer->ReadBool();
    const bool low = filer->ReadBool();
    // The first bit read is the high one: 0,1 gives 1 (by block) and 1,0 gives 2 (continuous). An
    // id follows only after 1,1, so reading one in another case would shift everything behind it.
    switch ((high ? 2 : 0) + (low ? 1 : 0)) {
      case 0:
        linetype = byLayerLinetype(db);
        break;
      case 1:
        linetype = byBlockLinetype(db);
        break;
      case 2:
        linetype = continuousLinetype(db);
        break;
      default:
        linetype = filer->ReadHardPointerId();
        break;
    }

    // 8. The material and the shadow flags.
    if (filer->versionFrom(kFirstMaterial)) {
      const bool materialHigh = filer->ReadBool();
      const bool materialLow = filer->ReadBool();
      const int kind = (materialHigh ? 2 : 0) + (materialLow ? 1 : 0);
      setMaterialKind(kind);
      // As with the linetype, the id is in the record for one kind only. For the others the id is
      // cleared, and the kind in the flags tells what is meant.
      m_materialId = kind == kMaterialById ? filer->ReadHardPointerId() : QVDbObjectId();
      setShadowFlags(filer->ReadUInt8());
    }

    // 9. The plot style, its two bits the other way round.
    const bool first = filer->ReadBool();
    const bool second = filer->ReadBool();
    // Here the first bit is the low one: 1,0 means 1, whereas the same two bits in front of a
    // linetype mean 2.
    m_plotStyleNameType = static_cast<signed char>((first ? 1 : 0) + (second ? 2 : 0));
    m_givenFlags |= kGivenPlotStyle;
    m_plotStyleId = m_plotStyleNameType == QVDB::kPlotStyleNameById ? filer->ReadHardPointerId() : QVDbObjectId();

    // 10. The visual styles.
    if (filer->versionFrom(kFirstVisualStyles))
      for (int i = 0; i < kVisualStyleCount; ++i)
        setVisualStyleSlot(i, filer->ReadBool() ? filer->ReadHardPointerId() : QVDbObjectId());

    // 11.
    subSetVisibility(filer->ReadInt16() != 0 ? QVDB::kInvisible : QVDB::kVisible, false);
    m_lineWeightIndex = static_cast<signed char>(filer->ReadUInt8());
  }

  if (filer->isMemoryImage()) {
    // The exact stored values replace what the steps above derived, so this has to come after the
    // whole record. Returning here keeps setLayer and setLinetype from turning unset references
    // into defaults again.
    dwgInStoredReferences(filer);
    return QVDB::eOk;
  }
  if (layer.isValid())
    setLayer(layer, false);
  // A reference that is not valid or leads to an erased record is replaced by the by layer
  // linetype. An entity without an id keeps the linetype it had instead.
  if (!linetype.isValid() || linetype.isErased()) {
    if (!resident)
      return QVDB::eOk;
    linetype = byLayerLinetype(db);
  }
  setLinetype(linetype, false);
  return QVDB::eOk;
}

bool QVDbEntityImpl::readChainLinks(QVDbDwgFiler* filer, QVDbObjectId& previous, QVDbObjectId& next) {
  // True means that the record holds no ids and both arguments are unchanged; the caller works the
  // neighbours out from its own handle. False means that two ids followed and were read.
  if (filer->ReadBool())
    return true;
  previous = filer->ReadSoftPointerId();
  next = filer->ReadSoftPointerId();
  return false;
}

void QVDbEntityImpl::readLinksOfRecord(QVDbDwgFiler* filer, const QVDbHandle& own, QVDbHandle& previous,
                                       QVDbHandle& next) {
  // Every reference is taken as a soft pointer: nothing is owned or
  // recorded for a record that makes no object.
  const bool modelSpace = filer->ReadBool();
  const bool paperSpace = filer->ReadBool();
  if (!modelSpace && !paperSpace)
    filer->ReadSoftPointerId();
  QVDbObjectIdArray reactors;
  filer->ReadSoftPointerIdArray(reactors, false);
  filer->ReadSoftPointerId();
  if (filer->versionUpTo(kLastSeparateLinetypeBit)) {
    filer->ReadSoftPointerId();
    if (!filer->ReadBool())
      filer->ReadSoftPointerId();
  }
  QVDbObjectId previousId;
  QVDbObjectId nextId;
  if (readChainLinks(filer, previousId, nextId)) {
    previous = QVDbHandle(static_cast<std::uint64_t>(own) - 1);
    next = own + 1;
  } else {
    previous = previousId.handle();
    next = nextId.handle();
  }
}

void QVDbEntityImpl::dwgInColor(QVDbDwgFiler* filer) {
  const QVDbEntityColorCode code = filer->ReadEntityColor();
  short index = static_cast<short>(code.index);
  QVCmColor::fixColorIndex(index, filer, publicObject());
  // The index is set first and stays in force unless a valid colour word replaces it. A record
  // that names a colour object has no word; convertOnLoad fetches that from the object once it can
  // be opened.
  m_entityColor.setColorIndex(index);
  if (code.book) {
    setColorBookId(code.bookId);
  } else if (code.complex) {
    const QVCmEntityColor byIndex = m_entityColor;
    try {
      m_entityColor.setColor(code.word);
    } catch (const std::logic_error&) {
      // A word without a valid method names no colour; the index stays.
      m_entityColor = byIndex;
      Log::Get("core")->warn(Msg::kUnknownColorMethodLog, code.word,
                             static_cast<unsigned long long>(handleOf(objectId())));
    }
  }
  if (code.transparent)
    m_transparency = code.transparency;
}

void QVDbEntityImpl::dwgOutColor(QVDbDwgFiler* filer) const {
  QVDbEntityColorCode code;
  code.index = static_cast<unsigned short>(m_entityColor.colorIndex());
  // A word below 0x01000000 has no method and is left out: 0 is not filed, 0x02000080 is. The
  // reader then leaves its transparency unchanged.
  code.transparent = m_transparency >= kFirstTransparencyWord;
  code.transparency = m_transparency;
  // An erased colour object must not be referred to in the file, so the colour then falls back to
  // the entity's own word.
  if (isLive(colorBookId())) {
    code.complex = true;
    code.book = true;
    code.bookId = colorBookId();
  } else {
    const QVCmEntityColor::ColorMethod method = m_entityColor.colorMethod();
    code.complex = method == QVCmEntityColor::kByColor || method == QVCmEntityColor::kByUnmappedIndex;
    code.word = m_entityColor.getRGBM();
  }
  filer->WriteEntityColor(code);
}

QVDB::ErrorStatus QVDbEntityImpl::dwgOutFileFields(QVDbDwgFiler* filer) const {
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  const bool resident = !objectId().isNull();

  // 1. Entity mode.
  const QVDbObjectId owner = ownerId();
  const QVDbObjectId modelSpace = QVSymbolUtilities::blockModelSpaceId(db);
  const QVDbObjectId paperSpace = QVSymbolUtilities::blockPaperSpaceId(db);
  // The null test is needed because a drawing without such a block gives the null id, and an
  // entity without an owner would then pass for one in model space.
  if (!owner.isNull() && owner == modelSpace) {
    filer->WriteBool(true);
    filer->WriteBool(false);
    dwgOutRefs(filer);
  } else if (!owner.isNull() && owner == paperSpace) {
    filer->WriteBool(false);
    filer->WriteBool(true);
    dwgOutRefs(filer);
  } else {
    filer->WriteBool(false);
    filer->WriteBool(false);
    QVDbObjectImpl::dwgOutFields(filer);
  }

  // 2.
  const QVDbObjectId linetype = linetypeId();
  if (filer->versionUpTo(kLastSeparateLinetypeBit)) {
    filer->WriteHardPointerId(layerId());
    // Tests the stored id as well as the effective one, so an entity with no linetype of its own
    // is written as by layer even if the drawing has no such record to compare with.
    const bool byLayer = m_linetypeId.isNull() || linetype == byLayerLinetype(db);
    filer->WriteBool(byLayer);
    if (!byLayer)
      filer->WriteHardPointerId(linetype);
  }

  // 3.
  if (filer->versionUpTo(kLastEntityLinks)) {
    if (resident) {
      const QVDbEntityStub* links = entityStub();
      const QVDbObjectId previous = links != nullptr ? links->previous : QVDbObjectId();
      const QVDbObjectId next = links != nullptr ? links->next : QVDbObjectId();
      const std::uint64_t own = handleOf(objectId());
      // The single bit replaces both ids when the neighbours have consecutive handles: 41 and 43
      // around 42. At the two ends of the chain one link is null, so both ids are written out.
      const bool noLinks =
          !previous.isNull() && !next.isNull() && handleOf(previous) == own - 1 && handleOf(next) == own + 1;
      filer->WriteBool(noLinks);
      if (!noLinks) {
        filer->WriteSoftPointerId(previous);
        filer->WriteSoftPointerId(next);
      }
    } else {
      filer->WriteInt32(0);
      filer->WriteInt32(0);
    }
  }

  // 4.
  if (filer->versionFrom(kFirstEntityColorCode))
    dwgOutColor(filer);
  else
    filer->WriteInt16(m_entityColor.colorIndex());

  // 5.
  filer->WriteDouble(m_linetypeScale);

  // 6.
  if (filer->versionUpTo(kLastSeparateLinetypeBit)) {
    filer->WriteInt16(subVisibility() == QVDB::kInvisible ? 1 : 0);
    return QVDB::eOk;
  }

  // 7.
  filer->WriteHardPointerId(layerId());
  if (linetype.isNull() || linetype == byLayerLinetype(db)) {
    filer->WriteBool(false);
    filer->WriteBool(false);
  } else if (linetype == byBlockLinetype(db)) {
    filer->WriteBool(false);
    filer->WriteBool(true);
  } else if (linetype == continuousLinetype(db)) {
    filer->WriteBool(true);
    filer->WriteBool(false);
  } else {
    filer->WriteBool(true);
    filer->WriteBool(true);
    filer->WriteHardPointerId(linetype);
  }

  // 8.
  if (filer->versionFrom(kFirstMaterial)) {
    const QVDbObjectId material = materialId();
    const int kind = materialKind();
    // A null material is told apart by the kind in the flags, a real one by comparing it with the
    // drawing's three standard materials, whatever the kind says. A null id of kind by id matches
    // none of them and is written as a null reference in the last branch.
    const bool byLayer = (material.isNull() && kind == kMaterialByLayer) ||
                         (!material.isNull() && db != nullptr && material == db->byLayerMaterial());
    const bool byBlock = (material.isNull() && kind == kMaterialByBlock) ||
                         (!material.isNull() && db != nullptr && material == db->byBlockMaterial());
    const bool global = (material.isNull() && kind == kMaterialGlobal) ||
                        (!material.isNull() && db != nullptr && material == db->globalMaterial());
    if (byLayer) {
      filer->WriteBool(false);
      filer->WriteBool(false);
    } else if (byBlock) {
      filer->WriteBool(false);
      filer->WriteBool(true);
    } else if (global) {
      filer->WriteBool(true);
      filer->WriteBool(false);
    } else {
      filer->WriteBool(true);
      filer->WriteBool(true);
      filer->WriteHardPointerId(material);
    }
    filer->WriteUInt8(static_cast<unsigned char>(shadowFlags()));
  }

  // 9.
  int type = m_plotStyleNameType < 0 ? 0 : m_plotStyleNameType;
  if (type > QVDB::kPlotStyleNameById) {
    Log::Get("core")->warn(Msg::kPlotStyleTypeWrittenAsZeroLog, type,
                           static_cast<unsigned long long>(handleOf(objectId())));
    type = 0;
  }
  filer->WriteBool((type & 1) != 0);
  filer->WriteBool((type & 2) != 0);
  if (type == QVDB::kPlotStyleNameById)
    filer->WriteHardPointerId(plotStyleId());

  // 10.
  if (filer->versionFrom(kFirstVisualStyles))
    for (int i = 0; i < kVisualStyleCount; ++i) {
      const QVDbObjectId style = visualStyleId(i);
      filer->WriteBool(!style.isNull());
      if (!style.isNull())
        filer->WriteHardPointerId(style);
    }

  // 11.
  filer->WriteInt16(subVisibility() == QVDB::kInvisible ? 1 : 0);
  filer->WriteUInt8(static_cast<unsigned char>(m_lineWeightIndex));
  if (filer->isMemoryImage())
    dwgOutStoredReferences(filer);
  return QVDB::eOk;
}

// A file's record names the defaults by flags, and reading it makes them
// references: an image keeps what the entity stores, defaults unset. The
// record names a book colour by its object and index alone, and keeps the
// transparency only when it has a method: the image keeps the words too.
void QVDbEntityImpl::dwgOutStoredReferences(QVDbDwgFiler* filer) const {
  // This block goes behind the complete record, and dwgInStoredReferences has to read it in the
  // same order with the same widths. The lineweight index is missing because the record keeps its
  // byte unchanged.
  filer->WriteInt32(static_cast<int>(m_entityColor.getRGBM()));
  filer->WriteHardPointerId(colorBookId());
  filer->WriteInt32(static_cast<int>(m_transparency));
  filer->WriteHardPointerId(m_layerId);
  filer->WriteHardPointerId(m_linetypeId);
  filer->WriteHardPointerId(m_materialId);
  filer->WriteHardPointerId(m_plotStyleId);
  filer->WriteUInt8(m_entityFlags);
  filer->WriteUInt8(m_givenFlags);
  filer->WriteInt8(m_plotStyleNameType);
}

void QVDbEntityImpl::dwgInStoredReferences(QVDbDwgFiler* filer) {
  const auto word = static_cast<unsigned>(filer->ReadInt32());
  try {
    m_entityColor.setColor(word);
  } catch (const std::logic_error&) {
    // A word the colour refuses (a DGN index) leaves the one the record gave.
  }
  setColorBookId(filer->ReadHardPointerId());
  m_transparency = static_cast<std::uint32_t>(filer->ReadInt32());
  m_layerId = filer->ReadHardPointerId();
  m_linetypeId = filer->ReadHardPointerId();
  m_materialId = filer->ReadHardPointerId();
  m_plotStyleId = filer->ReadHardPointerId();
  // Both flag bytes come back whole. This also takes away the given mark for the plot style that
  // reading the record has set, so an image restores an entity whose plot style was not given.
  m_entityFlags = filer->ReadUInt8();
  m_givenFlags = filer->ReadUInt8();
  m_plotStyleNameType = filer->ReadInt8();
}

QVDB::ErrorStatus QVDbEntityImpl::dwgOutOtherFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDB::FilerType type = filer->filerType();
  filer->WriteHardPointerId(colorBookId());
  filer->WriteInt32(static_cast<int>(m_entityColor.getRGBM()));
  filer->WriteInt32(static_cast<int>(m_transparency));
  filer->WriteDouble(m_linetypeScale);
  // Layer and linetype go out as the getters answer, with defaults filled in, while material and
  // plot style go out as stored.
  filer->WriteHardPointerId(layerId());
  filer->WriteHardPointerId(linetypeId());
  filer->WriteUInt8(static_cast<unsigned char>(m_plotStyleNameType < 0 ? 0 : m_plotStyleNameType));
  filer->WriteHardPointerId(m_plotStyleId);
  for (int i = 0; i < kVisualStyleCount; ++i)
    filer->WriteHardPointerId(visualStyleId(i));
  filer->WriteHardPointerId(m_materialId);
  filer->WriteInt16(static_cast<short>(m_entityFlags & kEntityFlagsMask));
  filer->WriteUInt8(static_cast<unsigned char>(m_lineWeightIndex));
  filer->WriteUInt8(m_givenFlags);
  // A paged out entity has to come back with its place in the chain, so only this filer type gets
  // the links.
  if (type == QVDB::kPageFiler) {
    const QVDbEntityStub* links = entityStub();
    filer->WriteSoftPointerId(links != nullptr ? links->previous : QVDbObjectId());
    filer->WriteSoftPointerId(links != nullptr ? links->next : QVDbObjectId());
  }
  switch (type) {
    case QVDB::kCopyFiler:
    case QVDB::kUndoFiler:
    case QVDB::kBagFiler:
    case QVDB::kDeepCloneFiler:
    case QVDB::kWblockCloneFiler:
    case QVDB::kPageFiler:
      // The size is written even when it is 0, so that a reader knows whether bytes follow. For
      // the filer types not listed neither the size nor the bytes are written.
      filer->WriteInt32(static_cast<int>(graphicData().size()));
      if (!graphicData().empty())
        filer->WriteBytes(graphicData().data(), graphicData().size());
      break;
    default:
      break;
  }
  QVDbObjectContextDataManager* contextData = storedContextData();
  // The flag in front tells a reader whether context data follow; an empty manager is treated like
  // none.
  const bool hasContextData = contextData != nullptr && !contextData->isEmpty();
  filer->WriteBool(hasContextData);
  if (hasContextData)
    contextData->dwgOutFields(filer);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbEntityImpl::dxfIn(QVDbDxfFiler* filer) {
  if (!objectId().isNull())
    setOwnerId(QVSymbolUtilities::blockModelSpaceId(filer->database()));
  return QVDbObjectImpl::dxfIn(filer);
}

QVDB::ErrorStatus QVDbEntityImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A record without this section is accepted: the entity keeps its values and nothing counts as
  // given.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  // DXF leaves out properties that have their default value. Marking the flagged ones as given
  // keeps setDatabaseDefaults from putting the drawing's current settings in their place.
  m_givenFlags = kGivenAll;
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  const QVDbObjectId paperSpace = QVSymbolUtilities::blockPaperSpaceId(db);
  // Puts the entity back into model space before the groups are read, since a missing group 67
  // means model space. For paper space the group follows and moves it again.
  if (!objectId().isNull() && !paperSpace.isNull() && ownerId() == paperSpace)
    setOwnerId(QVSymbolUtilities::blockModelSpaceId(db));
  QVDB::BinaryData graphics;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    const QVDB::ErrorStatus read = dxfReadData(filer, code, &graphics);
    if (read != QVDB::eOk)
      return read;
  }
  if (!graphics.empty()) {
    QVDB::BinaryData& kept = entityExtras().graphicData;
    // New graphics go behind those already held: with 100 bytes held and 40 read the buffer grows
    // to 140 and the copy starts at offset 100.
    const unsigned held = kept.size();
    kept.resize(held + graphics.size());
    std::memcpy(kept.data() + held, graphics.data(), graphics.size());
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityImpl::dxfReadData(QVDbDxfFiler* filer, int groupCode, QVDB::BinaryData* graphics) {
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  switch (groupCode) {
    case 8: {
      QVDB::String name = filer->ReadString();
      QVDbObjectId id;
      if (name.isEmpty()) {
        id = layerZeroOf(db);
      } else if (auto* table = db != nullptr ? dynamic_cast<QVDbSymbolTable*>(db->layerTableId().openObject())
                                             : nullptr) {
        table->getAt(name.c_str(), id, false);
        // The name is tried as written first, so a layer whose name really has blanks at its ends
        // is found. Only then are they trimmed and the lookup repeated.
        if (id.isNull()) {
          name.trimLeft();
          name.trimRight();
          table->getAt(name.c_str(), id, false);
        }
      }
      if (id.isNull()) {
        // The entity goes on layer 0 rather than on none.
        Log::Get("core")->critical("%s", Msg::kMissingLayerLog);
        id = layerZeroOf(db);
      }
      // The true hands the layer on to the sub-entities as well. A null id, left when the drawing
      // has no layer 0 either, is not stored.
      if (!id.isNull())
        setLayer(id, true);
      QVDB::markNamedRecord(filer, id);
      break;
    }
    case 6:
      // An unknown name ends as by layer and not as an error, but an entity and filer combination
      // where database() is null makes this throw.
      setLinetypeWithCheck(filer->ReadString());
      QVDB::markNamedRecord(filer, linetypeId());
      break;
    case 39:
      setThickness(filer->ReadDouble());
      break;
    case 48:
      m_linetypeScale = filer->ReadDouble();
      break;
    case 60:
      subSetVisibility(filer->ReadInt16() != 0 ? QVDB::kInvisible : QVDB::kVisible, false);
      break;
    case 62:
    case 420:
    case 430: {
      // The group is pushed back because the colour reads its items itself, beginning with the one
      // that led here. It may take several of the three groups in one go, so one entity does not
      // necessarily come here once for each.
      filer->pushBackItem();
      QVCmColor read;
      read.dxfIn(filer, 0, true);
      // An indexed colour of MaxColorIndex names no usable colour and becomes by layer.
      // dxfOutFields makes the same change on the way out.
      if (read.colorMethod() > QVCmEntityColor::kByColor && read.colorIndex() == QVCmColor::MaxColorIndex)
        read.setColorIndex(QVCmColor::ByLayerIndex);
      m_entityColor = read.entityColor();
      QVDB::String key;
      read.getDictionaryKey(key);
      if (!key.isEmpty())
        if (auto* loader = dynamic_cast<QVDbDxfLoader*>(filer->controller()))
          loader->addDelayedLoader(new DelayedColorNameLoader(this, key));
      break;
    }
    case 67: {
      const bool paper = filer->ReadInt16() != 0;
      const QVDbObjectId modelSpace = QVSymbolUtilities::blockModelSpaceId(db);
      const QVDbObjectId paperSpace = QVSymbolUtilities::blockPaperSpaceId(db);
      // An entity without an id has no owner to correct. For the others the value switches only
      // between the two spaces; an owner that is some other block stays.
      if (objectId().isNull())
        break;
      if (paper && !modelSpace.isNull() && ownerId() == modelSpace)
        setOwnerId(paperSpace);
      else if (!paper && !paperSpace.isNull() && ownerId() == paperSpace)
        setOwnerId(modelSpace);
      break;
    }
    case 92:
      // The group must be consumed, but its value is not used: the length of the graphics follows
      // from the chunks of group 310 themselves.
      filer->ReadInt32();
      break;
    case 160:
      filer->ReadInt64();
      break;
    case 284:
      setShadowFlags(filer->ReadUInt8());
      break;
    case 310: {
      // The chunk is read even when the caller passes no buffer, which is how readGroups works;
      // its bytes are then dropped.
      QVDB::BinaryData chunk;
      filer->ReadBinaryChunk(chunk);
      // Grows as push_back would: a graphic of many chunks reads in linear time.
      if (graphics != nullptr && !chunk.empty())
        graphics->append(chunk.data(), chunk.data() + chunk.size());
      break;
    }
    case 347:
      setMaterial(filer->ReadObjectId(), true);
      break;
    case 348:
      setVisualStyleSlot(0, filer->ReadObjectId());
      break;
    case 349:
    case 350:
      // The engine keeps no face or edge style from DXF.
      filer->ReadObjectId();
      Log::Get("core")->warn(Msg::kUnsupportedEntityGroupLog, groupCode);
      break;
    case 370: {
      const auto weight = static_cast<QVDB::LineWeight>(filer->ReadInt16());
      // A weight the table lacks is reported here, because weightIndex turns it into by layer
      // without a word.
      if (QVDbUtils::lineWeightIndex(weight) < 0)
        Log::Get("core")->warn(Msg::kUnknownLineWeightLog, static_cast<int>(weight));
      m_lineWeightIndex = weightIndex(weight);
      break;
    }
    case 380:
      m_plotStyleNameType = static_cast<signed char>(filer->ReadInt16());
      m_givenFlags |= kGivenPlotStyle;
      break;
    case 390:
      m_plotStyleId = filer->ReadObjectId();
      // The id alone implies the type, so a record with group 390 needs no group 380. If both are
      // there, the later one decides the type.
      m_plotStyleNameType = QVDB::kPlotStyleNameById;
      m_givenFlags |= kGivenPlotStyle;
      break;
    case 440:
      m_transparency = static_cast<std::uint32_t>(filer->ReadInt32());
      break;
    case 480:
    case 481:
      filer->ReadString();
      break;
    default:
      break;
  }
  return QVDB::eOk;
}

void QVDbEntityImpl::readGroups(QVDbDxfFiler* filer, const std::function<bool(int code)>& take) {
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    // The caller's function sees each group first. It must return false only if it has not read
    // the value, since dxfReadData then reads it from the filer; returning true means the group is
    // dealt with.
    if (!take(code))
      dxfReadData(filer, code, nullptr);
  }
}

QVDB::ErrorStatus QVDbEntityImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  const bool defaults = filer->includesDefaultValues();
  // Every entity writes it: one text for all of them.
  static const QVDB::String kMarker(kClassName);
  filer->WriteSubclassMarker(kMarker);
  const QVDbObjectId paperSpace = QVSymbolUtilities::blockPaperSpaceId(db);
  // Compares the block at the top of the ownership and not the direct owner, so an entity nested
  // in another one in paper space gets the mark too.
  if (filer->filerType() != QVDB::kBagFiler && !paperSpace.isNull() && blockId() == paperSpace)
    filer->WriteInt16(67, 1);
  const QVDbObjectId layer = layerId();
  // The name of an erased layer is left out, as the layer table of the file will not hold it; a
  // reader then finds no group 8 at all.
  if (!layer.isErased())
    filer->WriteName(8, QVSymbolUtilities::getSymbolName(layer));
  const QVDbObjectId linetype = linetypeId();
  if (!linetype.isNull() && linetype != byLayerLinetype(db)) {
    const bool old = !filer->versionFrom(kFirstMixedCaseLinetypes);
    if (linetype == continuousLinetype(db))
      filer->WriteName(6, old ? QVDB::String(L"CONTINUOUS") : QVSymbolUtilities::linetypeContinuousName());
    else if (linetype == byBlockLinetype(db))
      filer->WriteName(6, old ? QVDB::String(L"BYBLOCK") : QVSymbolUtilities::linetypeByBlockName());
    else
      filer->WriteName(6, QVSymbolUtilities::getSymbolName(linetype));
  }
  if (filer->versionFrom(kFirstDxfMaterial) && (defaults || dxfWritesMaterial(db)))
    filer->WriteObjectId(347, namedMaterialId(db));
  if (filer->versionFrom(kFirstDxfVisualStyle) && !visualStyleId(0).isNull())
    filer->WriteObjectId(348, visualStyleId(0));
  // Starts from color() and not from the stored word, so the names of a colour object get into the
  // file and can be resolved by the delayed loader on reading.
  QVCmColor written = color();
  if (written.colorMethod() > QVCmEntityColor::kByColor && written.colorIndex() == QVCmColor::MaxColorIndex)
    written.setColorIndex(QVCmColor::ByLayerIndex);
  if (defaults || !written.isByLayer())
    written.dxfOut(filer, 0);
  if (filer->versionFrom(kFirstDxfTransparency) && m_transparency >= kFirstTransparencyWord)
    filer->WriteInt32(440, static_cast<int>(m_transparency));
  if (subVisibility() == QVDB::kInvisible)
    filer->WriteInt16(60, 1);
  filer->WriteDoubleOpt(48, m_linetypeScale, 1.0);
  if (defaults || m_lineWeightIndex != kLineWeightByLayerIndex)
    filer->WriteInt16(370, static_cast<short>(QVDbUtils::lineWeightByIndex(m_lineWeightIndex)));
  // By layer is the default and is left out, as is a type that was not set.
  if (m_plotStyleNameType == QVDB::kPlotStyleNameById)
    filer->WriteObjectId(390, plotStyleId());
  else if (m_plotStyleNameType == QVDB::kPlotStyleNameByBlock || m_plotStyleNameType == QVDB::kPlotStyleNameIsDictDefault)
    filer->WriteInt16(380, m_plotStyleNameType);
  if (filer->versionFrom(kFirstDxfShadows) && shadowFlags() != 0)
    filer->WriteUInt8(284, static_cast<unsigned char>(shadowFlags()));
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbEntityImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbEntity::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  m_entityColor.xmlOut(filer, L"EntityColor");
  QVDbObjectId colorBook = colorBookId();
  QVDB::WriteXmlDump(filer, colorBook, L"ColorDefId", -1);
  QVDB::WriteXmlDump(filer, m_linetypeScale, L"LinetypeScale", -1);
  std::uint8_t flags = m_entityFlags;
  filer.WriteUInt8(flags, L"EntityFlags", -1, false);
  // The dump shows the stored ids and not the effective ones: a layer or linetype not set appears
  // as null here, although layerId() would answer with a default.
  QVDB::WriteXmlDump(filer, m_layerId, L"LayerId", -1);
  QVDB::WriteXmlDump(filer, m_linetypeId, L"LinetypeId", -1);
  QVDB::WriteXmlDump(filer, m_materialId, L"MaterialId", -1);
  std::int8_t weight = m_lineWeightIndex;
  filer.WriteInt8(weight, L"LineweightIndex", -1, false);
  std::int8_t type = m_plotStyleNameType;
  filer.WriteInt8(type, L"PlotStyleNameType", -1, false);
  QVDB::WriteXmlDump(filer, m_plotStyleId, L"PlotStyleNameId", -1);
  filer.WriteUInt32(m_transparency, L"Transparency", -1, false);
  QVDbObjectId styles[kVisualStyleCount];
  for (int i = 0; i < kVisualStyleCount; ++i)
    styles[i] = visualStyleId(i);
  QVDB::WriteXmlDump(filer, styles[0], L"VisualStylesId0", -1);
  QVDB::WriteXmlDump(filer, styles[1], L"VisualStylesId1", -1);
  QVDB::WriteXmlDump(filer, styles[2], L"VisualStylesId2", -1);
  const QVDB::BinaryData& graphics = graphicData();
  // Entities without saved graphics get neither the size nor the data element, so a missing size
  // means none.
  if (graphics.empty())
    return;
  filer.WriteUInt32(static_cast<std::uint32_t>(graphics.size()), L"GrDataSize", -1, false);
  filer.WriteBytes(graphics.data(), graphics.size(), L"GrData", -1, false);
}

// ============================================================ conversions

// A DXF file holds the lineweight, not the index a DWG file gave it: an
// index of no weight of its own comes back as the index of its weight.
bool QVDbEntityImpl::dxfKeepsLineWeight() const {
  // Goes from index to weight and back. If the two indexes differ, a DXF file would return another
  // index than the one held, and convertOnSave reports the entity as changed by the format.
  return QVDbUtils::lineWeightIndex(QVDbUtils::lineWeightByIndex(m_lineWeightIndex)) == m_lineWeightIndex;
}

bool QVDbEntityImpl::dxfWritesMaterial(QVDbDatabase* db) const {
  const QVDbObjectId material = materialId();
  const bool byLayerMaterial = db != nullptr && !material.isNull() && material == db->byLayerMaterial();
  // A null material counts as by layer only when the kind says so too. By block and global with a
  // null id have to be written, while the drawing's by layer material is treated like the default.
  return (!material.isNull() || materialKind() != kMaterialByLayer) && !byLayerMaterial;
}

QVDbObjectId QVDbEntityImpl::namedMaterialId(QVDbDatabase* db) const {
  const QVDbObjectId material = materialId();
  // Only a null id with a database needs translating. By layer stays null, and so does by id
  // without a reference.
  if (!material.isNull() || db == nullptr)
    return material;
  if (materialKind() == kMaterialByBlock)
    return db->byBlockMaterial();
  if (materialKind() == kMaterialGlobal)
    return db->globalMaterial();
  return material;
}

void QVDbEntityImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // A layer or linetype the file leaves out (its record was not read) gives
  // way to one the file holds, as the entity's read of a file without them
  // would take.
  if (QVDbDatabase* db = database()) {
    // These replacements change the entity itself and have to come before the record is written,
    // so that the file holds no reference to a record it lacks.
    if (leftOutBySave(m_layerId))
      takeRecordTheFileHolds(object, m_layerId, db->layerZero());
    if (leftOutBySave(m_linetypeId))
      takeRecordTheFileHolds(object, m_linetypeId, db->byLayerLinetype());
  }
  // DWG files of every version keep the material (the older ones in a
  // section of extended data), older DXF files do not.
  const bool dxfLoss = type != QVDB::kDwg && (!dxfKeepsLineWeight() ||
                                             (version < kFirstDxfMaterial && dxfWritesMaterial(database())) ||
                                             (version < kFirstDxfShadows && shadowFlags() != 0) ||
                                             (version < kFirstDxfVisualStyle && !visualStyleId(0).isNull()));
  // An R14 DWG record holds no plot style: its read takes the layer's.
  const bool plotStyleLost =
      type == QVDB::kDwg && version <= kLastSeparateLinetypeBit && m_plotStyleNameType > QVDB::kPlotStyleNameByLayer;
  if (dxfLoss || plotStyleLost)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // Without extended data there is no section to drop, and files of the
  // later versions take none: the chain would be made and let go unchanged.
  const bool sectionsWritten =
      type == QVDB::kDwg && version >= kFirstConvertedSave && version <= kLastVisualStyleSection;
  // Nor has an entity without "ACAD" data an earlier save's section to drop.
  if (!sectionsWritten && !Sections::held(*this)) {
    QVDbObjectImpl::convertOnSave(object, type, version);
    // The early way out has to clear the flag just like the full one at the end.
    setFlag(kGraphicsModified, false);
    return;
  }
  // The sections go in before the object's own conversion, which brings the
  // extended data into the format of the version.
  const ResBufChain chain = Sections::chainOf(*this);
  bool changed = dropSavedSections(chain.get());
  // Stores the chain after each section, so nothing is left to store and changed goes back to
  // false. Each section goes to the front, which leaves them in the reverse of the order below.
  auto put = [&](resbuf* section) {
    Sections::insertFront(chain.get(), section);
    setXData(chain.get());
    changed = false;
  };
  if (type == QVDB::kDwg && version >= kFirstConvertedSave) {
    QVDbDatabase* db = database();
    if (version <= kLastLineWeightSection && m_lineWeightIndex != kLineWeightByLayerIndex)
      put(Sections::link({Sections::text(QVDB::String(kLineWeightSection)),
                          Sections::int16(static_cast<short>(m_lineWeightIndex + kLineWeightOffset))}));
    const QVCmColor shown = color();
    if (version <= kLastTrueColorSection && shown.isByColor()) {
      // The record of these versions can hold only an index, so the section pairs the nearest one
      // with the full colour. Index 7 without a name is stored as 0x9207, with a live colour
      // object as 0x0D07.
      const unsigned aci = QVCmEntityColor::lookUpACI(shown.red(), shown.green(), shown.blue());
      const bool named = isLive(colorBookId());
      QVDB::String key(kNoColorName);
      if (named)
        shown.getDictionaryKey(key);
      put(Sections::link({Sections::text(QVDB::String(kTrueColorSection)),
                          Sections::int16(static_cast<short>((named ? kBookColorFlags : kTrueColorFlags) + aci)),
                          Sections::int32(static_cast<int>(shown.color())), Sections::text(key)}));
    }
    if (version <= kLastMaterialSection) {
      // A kind without an id is turned into the standard material first, because the section has
      // room for a handle but not for a kind.
      const QVDbObjectId material = namedMaterialId(db);
      const bool byLayer = db != nullptr && !material.isNull() && material == db->byLayerMaterial();
      if ((!material.isNull() || materialKind() != kMaterialByLayer) && !byLayer)
        put(Sections::link({Sections::text(QVDB::String(kMaterialSection)), Sections::handle(material)}));
      if (shadowFlags() != 0)
        put(Sections::link({Sections::text(QVDB::String(kShadowSection)),
                            Sections::int16(static_cast<short>(shadowFlags()))}));
    }
    if (version <= kLastVisualStyleSection)
      for (int i = 0; i < kVisualStyleCount; ++i)
        if (!visualStyleId(i).isNull())
          put(Sections::link({Sections::text(QVDB::String(kVisualStyleSections[i])),
                              Sections::handle(visualStyleId(i))}));
  }
  // Needed when old sections were dropped and no new one took their place; otherwise the dropped
  // ones would stay in the stored data.
  if (changed)
    setXData(chain.get());
  QVDbObjectImpl::convertOnSave(object, type, version);
  setFlag(kGraphicsModified, false);
}

void QVDbEntityImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  // The sections live in the "ACAD" data: without it there is none.
  if (Sections::held(*this))
    restoreSections(object);
  // A colour object of an R2004 and later record carries the colour word
  // the record leaves out.
  if (m_entityColor.colorMethod() != QVCmEntityColor::kByColor)
    if (auto* named = dynamic_cast<QVDbColor*>(colorBookId().openObject(QVDB::kForRead))) {
      QVCmColor value;
      named->getColor(value);
      // The word is taken over only when the object's index agrees with the one the record gave,
      // so a colour object that has since come to mean another colour does not change the
      // entity's.
      if (value.isByColor() && value.colorIndex() == colorIndex())
        m_entityColor.setColor(value.color());
    }
  loadContextData(object);
  setFlag(kGraphicsModified, false);
}

void QVDbEntityImpl::restoreSections(QVDbObject* object) {
  // Held on every way out: a value that needs the drawing's records can
  // throw on a damaged file (its defaults cannot be made).
  const ResBufChain held = Sections::chainOf(*this);
  resbuf* const chain = held.get();
  QVDbDatabase* db = database();
  bool changed = false;
  const auto warnBad = [this] {
    Log::Get("core")->warn(Msg::kInvalidResBufLog, static_cast<unsigned long long>(handleOf(objectId())));
  };
  // A section of one value of `code`; false when there is none or it is of
  // another type (then left in place).
  const auto takeValue = [&](const wchar_t* name, int code, resbuf*& value) {
    resbuf* found = findSection(chain, name);
    if (found == nullptr)
      return false;
    // The value returned points into the chain, so it must be used up before dropTaken releases
    // the section. A section of the wrong shape is reported and stays in the extended data.
    if (found->next == nullptr || found->next->restype != code) {
      warnBad();
      return false;
    }
    value = found->next;
    return true;
  };
  const auto dropTaken = [&](const wchar_t* name) {
    // Must be called only after takeValue succeeded for the same name: it relies on the section
    // and its value being there and removes exactly these two items.
    resbuf* found = findSection(chain, name);
    unlink(chain, found, found->next);
    changed = true;
  };

  // 1. The line weight of R14 files.
  resbuf* value = nullptr;
  if (takeValue(kLineWeightSection, kInt16Code, value)) {
    // A stored 133 gives index 5 again. The value comes first and the removal after it, because
    // the removal releases the item.
    m_lineWeightIndex = static_cast<signed char>(ResBufHelper::getInt16(value) - kLineWeightOffset);
    dropTaken(kLineWeightSection);
  }

  // 2. Reactors of a bounds section, except on hatches.
  resbuf* hatch = nullptr;
  resbuf* unused = nullptr;
  const bool isHatch =
      chain->next != nullptr &&
      QVDbUtils::FindStartOfSection(chain->next, hatch, unused, QVDB::String(kHatchMarker), kNameCode);
  if (resbuf* bounds = !isHatch ? findSection(chain, kBoundsSection) : nullptr) {
    // The item right after the name is stepped over unread. If the name is the last item, last is
    // the name itself and the loop does not run.
    resbuf* last = bounds->next != nullptr ? bounds->next : bounds;
    for (resbuf* rb = last->next; rb != nullptr; rb = rb->next) {
      // Moves on before the item is examined, so the closing brace is removed with the section.
      // Without a closing brace everything up to the end of the chain is taken.
      last = rb;
      if (rb->restype == kHandleCode) {
        const QVDbObjectId id = ResBufHelper::getObjectId(rb, db);
        if (!id.isNull())
          addPersistentReactor(id);
      } else if (rb->restype == kControlCode) {
        const QVDB::String* text = ResBufHelper::getString(rb);
        if (text != nullptr && *text == L"}")
          break;
      }
    }
    unlink(chain, bounds, last);
    changed = true;
  }

  // 3. The true colour of R2000 files.
  if (resbuf* found = findSection(chain, kTrueColorSection)) {
    // Marks the last item recognised as part of the section and advances with each check. When a
    // check throws, the removal below takes away the items recognised so far and leaves the one
    // that did not fit.
    resbuf* last = found;
    try {
      resbuf* flags = found->next;
      if (flags == nullptr || flags->restype != kInt16Code)
        throw std::logic_error(Msg::kInvalidRestype);
      last = flags;
      resbuf* word = flags->next;
      if (word == nullptr || word->restype != kInt32Code)
        throw std::logic_error(Msg::kInvalidRestype);
      last = word;
      const QVDB::String* name = nullptr;
      if (word->next != nullptr && word->next->restype == kNameCode && !isSectionName(word->next)) {
        last = word->next;
        name = ResBufHelper::getString(last);
      }
      const auto stored = static_cast<unsigned>(static_cast<unsigned short>(ResBufHelper::getInt16(flags)));
      // The section counts only while its index equals the one in the record. If they differ, the
      // colour was changed after the section was written, so the full colour is ignored and the
      // section just removed.
      if ((stored & 0xFF) == colorIndex()) {
        const QVCmEntityColor before = m_entityColor;
        try {
          // The word has to be in place before referToNamedColor is called, because that function
          // compares the colour object with m_entityColor and would refuse the reference
          // otherwise.
          m_entityColor.setColor(static_cast<unsigned int>(ResBufHelper::getInt32(word)));
        } catch (const std::logic_error&) {
          m_entityColor = before;
          // Passed on to the outer handler, which logs the warning; the removal of the section
          // then happens as in the other cases.
          throw std::logic_error(Msg::kInvalidRestype);
        }
        // Files of this engine mark a named colour 0x0D00, others 0x4000.
        const bool book = (stored & kBookColorBit) != 0 || (stored & 0xFF00) == kBookColorFlags;
        if (book && name != nullptr && *name != kNoColorName)
          referToNamedColor(*name);
      }
    } catch (const std::logic_error& error) {
      const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
      const std::string className = cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string();
      (void)error;
      Log::Get("core")->warn(Msg::kConvertOnLoadErrorLog, className.c_str());
    }
    unlink(chain, found, last);
    changed = true;
  }

  // 4. The material of files up to R2004.
  if (takeValue(kMaterialSection, kHandleCode, value)) {
    // Reverses what the save did: the three standard materials are turned back into their kinds,
    // and a null handle means by layer.
    const QVDbObjectId material = ResBufHelper::getObjectId(value, db);
    int kind = kMaterialById;
    if (material.isNull() || (db != nullptr && material == db->byLayerMaterial()))
      kind = kMaterialByLayer;
    else if (db != nullptr && material == db->byBlockMaterial())
      kind = kMaterialByBlock;
    else if (db != nullptr && material == db->globalMaterial())
      kind = kMaterialGlobal;
    // Set directly because setMaterial knows only by layer and by id and would lose the kinds by
    // block and global.
    m_materialId = material;
    setMaterialKind(kind);
    dropTaken(kMaterialSection);
  }

  // 5.
  if (takeValue(kShadowSection, kInt16Code, value)) {
    setShadowFlags(ResBufHelper::getInt16(value));
    dropTaken(kShadowSection);
  }

  // 6. The visual styles of files up to R2007.
  for (int i = 0; i < kVisualStyleCount; ++i)
    if (takeValue(kVisualStyleSections[i], kHandleCode, value)) {
      setVisualStyleSlot(i, ResBufHelper::getObjectId(value, db));
      dropTaken(kVisualStyleSections[i]);
    }

  // Stored once at the end, after all the sections have been taken out, and not at all when
  // nothing was removed.
  if (changed)
    setXData(chain);
}

QVGeVector3d checkNormal(const QVGeVector3d& vector) {
  QVGeVector3d r = vector;
  double s = 1.0;
  // Divides the vector by each component that is still larger than 1 and collects the divisors in
  // s. After that no component exceeds 1, so the squares below cannot overflow even for very large
  // input.
  for (double* c : {&r.x, &r.y, &r.z}) {
    const double size = std::fabs(*c);
    if (size > 1.0) {
      r /= size;
      s *= size;
    }
  }
  const double length = r.x * r.x + r.y * r.y + r.z * r.z;
  // A vector that is a unit vector within the tolerance comes back without a further division, so
  // checking a normal repeatedly does not make it drift. The value called length is the squared
  // length.
  if (s - 1.0 <= 1e-8 && std::fabs(length - 1.0) <= 2e-8)
    return r;
  // The scale times the root gives the original length. For (0,3,4) the loop makes (0,1,1.333)
  // with s = 3, then (0,0.75,1) with s = 4; the square sum 1.5625 has the root 1.25, t is 5 and
  // the result (0,0.6,0.8).
  const double t = s * std::sqrt(length);
  // A vector this short has no usable direction, so the Z axis is returned in its place. This also
  // covers the zero vector and keeps the division below from dividing by zero.
  if (t < 2e-8)
    return QVGeVector3d(0.0, 0.0, 1.0);
  return vector / t;
}
