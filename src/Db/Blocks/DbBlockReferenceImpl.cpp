/*
 * Implements an inserted block: its placement, its link to the block record and its list of
 * attributes. Positions are kept in world coordinates but filed in the plane of the normal, so the
 * readers convert once the normal is known and the writers convert back. Where the current
 * annotation scale has a record of its own, the placement getters answer from that record, while
 * the stored fields are what the file formats write. The block keeps a list of the references to
 * it, and a flag here tells whether this one is entered. Drawing and extents combine the block,
 * through the block transform, with the attributes, which stand outside it.
 */
#include "Blocks/DbBlockReferenceImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbBlockRepresentationContext.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbCommonDxfFiler.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Gi/GiClipBoundary.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Objects/DbSpatialFilterImpl.h"
#include "SymbolTables/NamedRecordMark.h"

#include <cmath>
#include <memory>
#include <vector>
#include <stdexcept>
#include <string>

namespace {

// The data of the current scale when it stands for the stored fields.
const QVDbBlkRefObjectContextData* ownScaleData(const QVDbBlkRefObjectContextData* data) {
  return data != nullptr && !data->isDefaultContextData() ? data : nullptr;
}

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kSubclass[] = L"AcDbBlockReference";
constexpr wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
constexpr wchar_t kXmlName[] = L"QvDbBlockReference";
constexpr wchar_t kSeqEndName[] = L"SEQEND";
constexpr wchar_t kScaleInfo[] = L"ASDK_XREC_ANNO_SCALE_INFO";
constexpr wchar_t kFilterDictionary[] = L"ACAD_FILTER";
constexpr wchar_t kSpatialEntry[] = L"SPATIAL";
constexpr int kNormalPrecision = 16;
constexpr int kPositionPrecision = 16;
// The compact scale came with R2000.
constexpr int kFirstCompactScaleVersion = 22;
constexpr double kTwoPi = 6.283185307179586476925286766559;
// Angles beyond this have lost every digit of a turn.
constexpr double kMaxRotation = 1e15;
constexpr double kMinScale = 1e-15;
constexpr double kMaxScale = 1e99;
// Extents of a block that gave none.
constexpr double kEmptyBox = 1e20;

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

// Tolerant on purpose: a normal that differs from Z only by rounding counts as Z, and points then
// pass through toPlane and toWorld unchanged.
bool isZAxis(const QVGeVector3d& normal) { return normal.isEqualTo(QVGeVector3d::kZAxis, QVGeContext::gTol); }

QVDbBlockTableRecordImpl* blockImplOf(QVRxObject* object) {
  auto* record = dynamic_cast<QVDbBlockTableRecord*>(object);
  return record != nullptr ? QVDbBlockTableRecordImpl::getImpl(record) : nullptr;
}

// The file's own bit stream of a version with the compact scale.
QVDwgStream* compactStream(QVDbDwgFiler* filer) {
  // Both ends of the compact scale depend on this one test, so reader and writer agree on the
  // layout. Copy, undo and other in-memory filers get null and use the plain three-factor form, as
  // do files of earlier versions.
  if (filer->filerType() != QVDB::kFileFiler || !filer->versionFrom(kFirstCompactScaleVersion))
    return nullptr;
  return dynamic_cast<QVDwgStream*>(filer);
}

// The clip boundary of the reference's spatial filter, null without one.
QVDbSpatialFilter* spatialFilterOf(const QVDbObjectId& extensionDictionary) {
  // The filter sits two dictionaries deep: the extension dictionary holds ACAD_FILTER, and that
  // holds SPATIAL. A missing level, or an entry of another type, gives null.
  auto* dictionary = dynamic_cast<QVDbDictionary*>(extensionDictionary.openObject(QVDB::kForRead));
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(kFilterDictionary, entry, QVDB::kForRead) != QVDB::eOk)
    return nullptr;
  auto* filters = dynamic_cast<QVDbDictionary*>(entry);
  if (filters == nullptr || filters->getAt(kSpatialEntry, entry, QVDB::kForRead) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbSpatialFilter*>(entry);
}

}  // namespace

// ============================================================ compact scale

namespace QVDbIO {

// Two leading bits select the layout. Both set means (1, 1, 1) with nothing after them; only the
// first means one raw double used for all three factors; only the second means x is 1 and y and z
// follow against a default of 1; neither means a raw x, with y and z following against x as
// default. The defaults must match those in writeScale3dOpt, since a factor equal to its default
// is restored from it.
QVGeScale3d readScale3dOpt(QVDbDwgFiler* filer) {
  QVDwgStream* stream = compactStream(filer);
  if (stream == nullptr)
    return filer->ReadScale3d();
  const bool first = filer->ReadBool();
  const bool second = filer->ReadBool();
  if (first && second)
    return QVGeScale3d(1.0, 1.0, 1.0);
  if (first) {
    const double x = stream->readRawDouble();
    return QVGeScale3d(x, x, x);
  }
  if (second) {
    const double y = stream->ReadDoubleWithDefault(1.0);
    const double z = stream->ReadDoubleWithDefault(1.0);
    return QVGeScale3d(1.0, y, z);
  }
  // x has to be read before the other two because it serves as their default. For a scale of (2,
  // 3, 2) the stream gives a raw 2, then 3, then a z that equals the default.
  const double x = stream->readRawDouble();
  const double y = stream->ReadDoubleWithDefault(x);
  const double z = stream->ReadDoubleWithDefault(x);
  return QVGeScale3d(x, y, z);
}

// Mirrors readScale3dOpt bit for bit. Examples: (1, 1, 1) writes the bits 1 1 and no number; (1,
// 3, 1) writes 0 1, then 3 and 1 against the default 1; (2, 2, 2) writes 1 0 and a raw 2; (2, 3,
// 2) writes 0 0, a raw 2, then 3 and 2 against the default 2.
void writeScale3dOpt(QVDbDwgFiler* filer, const QVGeScale3d& scale) {
  QVDwgStream* stream = compactStream(filer);
  if (stream == nullptr) {
    filer->WriteScale3d(scale);
    return;
  }
  // Exact comparisons: the bits say which factors the file leaves out.
  if (scale.sx == 1.0) {
    // x equal to 1 is tested before uniformity, so a unit scale takes the form without numbers and
    // does not fall into the uniform form, which would store a raw 1.
    const bool unit = scale.sy == 1.0 && scale.sz == 1.0;
    filer->WriteBool(unit);
    filer->WriteBool(true);
    if (!unit) {
      stream->WriteDoubleWithDefault(scale.sy, 1.0);
      stream->WriteDoubleWithDefault(scale.sz, 1.0);
    }
    return;
  }
  const bool uniform = scale.sx == scale.sz && scale.sy == scale.sz;
  filer->WriteBool(uniform);
  filer->WriteBool(false);
  stream->writeRawDouble(scale.sx);
  if (!uniform) {
    stream->WriteDoubleWithDefault(scale.sy, scale.sx);
    stream->WriteDoubleWithDefault(scale.sz, scale.sx);
  }
}

}  // namespace QVDbIO

// ============================================================ construction

QVDbBlockReferenceImpl::QVDbBlockReferenceImpl() { createContextDataManager(); }

QVDbBlockReferenceImpl::~QVDbBlockReferenceImpl() {
  delete m_representationContext;
  // A reference outside a database holds its attributes itself (their own
  // pointers stand for their ids): nothing else frees them.
  if (isDatabaseResident())
    return;
  // The attributes are gathered first, then the list is emptied, and only then are they deleted.
  // Deleting inside the loop would pull the entities from under the iterator that still walks
  // them. Erased ones are included, since they are held in the same way.
  std::vector<QVDbEntity*> held;
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, false));
  for (; it && !it->done(); it->step(true, false))
    if (QVDbEntity* entity = it->entity(QVDB::kForRead, true))
      held.push_back(entity);
  clearEntityList();
  for (QVDbEntity* entity : held)
    delete entity;
}

// Takes ownership of the context: the previous one is deleted here and the last one in the
// destructor. Passing the pointer already held must return early, or the object about to be kept
// would be deleted.
void QVDbBlockReferenceImpl::setRepresentationContext(QVDbBlockRepresentationContext* context) {
  if (context == m_representationContext)
    return;
  delete m_representationContext;
  m_representationContext = context;
}

// Gives null when the implementation behind the reference is not of this class, so callers have to
// test the result.
QVDbBlockReferenceImpl* QVDbBlockReferenceImpl::getImpl(const QVDbBlockReference* reference) {
  return dynamic_cast<QVDbBlockReferenceImpl*>(QVDbObjectImpl::getImpl(reference));
}

QVDbObjectImpl* QVDbBlockReferenceImpl::dbObjectImpl() const { return const_cast<QVDbBlockReferenceImpl*>(this); }

// Admits attributes and classes derived from them, the same test that dxfIn uses to find where the
// attribute list ends.
bool QVDbBlockReferenceImpl::isValidSubentityClass(QVRxClass* cls) const {
  return cls != nullptr && cls->isDerivedFrom(QVDbAttribute::desc());
}

void QVDbBlockReferenceImpl::setSubentsColor(const QVCmColor&) {}

// Copies the placement and the block id after the base part. The representation context is not
// taken over here: each reference deletes its own, so two holding the same pointer would delete it
// twice.
void QVDbBlockReferenceImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDbBlockReferenceImpl*>(source)) {
    m_position = other->m_position;
    m_scaleFactors = other->m_scaleFactors;
    m_rotation = other->m_rotation;
    m_normal = other->m_normal;
    m_blockRecordId = other->m_blockRecordId;
    // The copy is a reference of its own: it registers when it has an id.
    m_isRegisteredWithBlock = false;
  }
}

// ============================================================ attribute list

bool QVDbBlockReferenceImpl::hasAttributeList() const { return !firstSubEntId().isNull() || !seqEndId().isNull(); }

// Narrower than hasAttributeList: a sequence end left without any attribute still counts as a list
// there, but does not call for a sequence end here.
bool QVDbBlockReferenceImpl::seqendShouldPresent() const { return !firstSubEntId().isNull(); }

// A reference without attributes and without a sequence end stays that way; the container is asked
// only when there is a list to close.
QVDB::ErrorStatus QVDbBlockReferenceImpl::addSeqEndIfNotPresent() {
  if (!hasAttributeList())
    return QVDB::eOk;
  return QVDbEntitySeqEndContainer::addSeqEndIfNotPresent();
}

// The sequence end is added on close, when the attributes appended while the reference was open
// are in the list. The caller gets the status of the base close, not that of this addition.
QVDB::ErrorStatus QVDbBlockReferenceImpl::subClose() {
  const QVDB::ErrorStatus status = QVDbEntityImpl::subClose();
  addSeqEndIfNotPresent();
  return status;
}

QVDB::ErrorStatus QVDbBlockReferenceImpl::appendAttribute(QVDbAttribute* attribute) {
  append(attribute);
  return QVDB::eOk;
}

// The status is eOk in either case. The pointer carries the outcome: it is null when the id does
// not open or the object is not an attribute.
QVDB::ErrorStatus QVDbBlockReferenceImpl::openAttribute(QVDbAttribute*& attribute, QVDbObjectId id,
                                                        QVDB::OpenMode mode, bool openErased) const {
  attribute = dynamic_cast<QVDbAttribute*>(id.openObject(mode, openErased));
  return QVDB::eOk;
}

// ============================================================ block

QVDbBlockTableRecord* QVDbBlockReferenceImpl::getBlock() const {
  // Null for a null id, or for an object that is not a block table record. The methods here that
  // use the block go on without it, each with its own fallback.
  return dynamic_cast<QVDbBlockTableRecord*>(m_blockRecordId.openObject(QVDB::kForRead));
}

bool QVDbBlockReferenceImpl::isAnnotative() const {
  const QVDbBlockTableRecord* block = getBlock();
  const QVDbBlockTableRecordImpl* impl = block != nullptr ? QVDbBlockTableRecordImpl::getImpl(block) : nullptr;
  return impl != nullptr && impl->isAnnotative();
}

// Enters this reference in the block's list once. It needs both an id of its own and a block, and
// does nothing until both exist, so it is called from each place where one of them may just have
// arrived. The flag takes the block's answer, so a refused entry can be tried again later.
void QVDbBlockReferenceImpl::registerWithBlock() {
  if (m_isRegisteredWithBlock || objectId().isNull() || m_blockRecordId.isNull())
    return;
  if (QVDbBlockTableRecordImpl* block = blockImplOf(m_blockRecordId.openObject(QVDB::kForWrite)))
    m_isRegisteredWithBlock = block->addReferenceId(objectId());
}

// Trusts the block's list rather than the flag, which may not match it after a load. If the id is
// already listed, only the flag is set; otherwise the flag is cleared first, because
// registerWithBlock returns at once while it is set.
void QVDbBlockReferenceImpl::registerAfterLoad() {
  if (objectId().isNull() || m_blockRecordId.isNull())
    return;
  QVDbBlockTableRecordImpl* block = blockImplOf(m_blockRecordId.openObject(QVDB::kForWrite));
  if (block == nullptr)
    return;
  if (block->containsReferenceId(objectId())) {
    m_isRegisteredWithBlock = true;
    return;
  }
  m_isRegisteredWithBlock = false;
  registerWithBlock();
}

// Moves the reference from one block's list to another's. The old block is opened even if erased,
// so that it does not keep an id that no longer refers to it. A null id is accepted and leaves the
// reference without a block and unregistered.
QVDB::ErrorStatus QVDbBlockReferenceImpl::setBlockRecordId(const QVDbObjectId& id) {
  if (id == m_blockRecordId)
    return QVDB::eOk;
  // The old block's list changes: it is opened for write.
  if (QVDbBlockTableRecordImpl* old = blockImplOf(m_blockRecordId.openObject(QVDB::kForWrite, true)))
    old->removeReferenceId(objectId());
  m_blockRecordId = id;
  // Has to be cleared before the next call: with the flag still set from the old block,
  // registerWithBlock would return and the new block would never list this reference.
  m_isRegisteredWithBlock = false;
  registerWithBlock();
  return QVDB::eOk;
}

// Gaining an owner is a moment when the reference may have its id, so a registration skipped
// earlier for want of one is tried again here.
QVDB::ErrorStatus QVDbBlockReferenceImpl::setOwnerId(const QVDbObjectId& ownerId) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::setOwnerId(ownerId);
  registerWithBlock();
  return status;
}

// ============================================================ position, rotation, scale, normal

QVGePoint3d QVDbBlockReferenceImpl::toPlane(const QVGePoint3d& world) const {
  // Converts world to plane coordinates by the stored normal. The result depends on m_normal at
  // the time of the call, so code that changes or reads the normal has to mind the order.
  if (isZAxis(m_normal))
    return world;
  QVGePoint3d plane = world;
  return plane.transformBy(QVGeMatrix3d::worldToPlane(m_normal));
}

// The inverse of toPlane for the same normal. The readers call it only after m_normal has been
// assigned; with the earlier normal the point would land elsewhere.
QVGePoint3d QVDbBlockReferenceImpl::toWorld(const QVGePoint3d& plane) const {
  if (isZAxis(m_normal))
    return plane;
  QVGePoint3d world = plane;
  return world.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
}

// Null when the current scale has no record, or one of another kind. The record may also be the
// default one, which stands for the stored fields; the getters filter that out with ownScaleData,
// while the setters need to see it.
QVDbBlkRefObjectContextData* QVDbBlockReferenceImpl::currentBlkRefContextData() const {
  return dynamic_cast<QVDbBlkRefObjectContextData*>(getCurrentContextDataImpl(publicObject()));
}

// A scale record holds its position in plane coordinates, unlike m_position, which is already in
// world coordinates. Hence the conversion in one branch only.
QVGePoint3d QVDbBlockReferenceImpl::position() const {
  if (const QVDbBlkRefObjectContextData* data = ownScaleData(currentBlkRefContextData()))
    return toWorld(data->positionInEcs());
  return m_position;
}

double QVDbBlockReferenceImpl::rotation() const {
  const QVDbBlkRefObjectContextData* data = ownScaleData(currentBlkRefContextData());
  return data != nullptr ? data->rotation() : m_rotation;
}

QVGeScale3d QVDbBlockReferenceImpl::scaleFactors() const {
  const QVDbBlkRefObjectContextData* data = ownScaleData(currentBlkRefContextData());
  return data != nullptr ? data->scaleFactors() : m_scaleFactors;
}

// There are three cases. Without a record only the field changes; with the default record both
// change, so that they stay equal; with a record of a particular scale only that record changes,
// and the stored position remains that of the default.
QVDB::ErrorStatus QVDbBlockReferenceImpl::setPosition(const QVGePoint3d& position) {
  QVDbBlkRefObjectContextData* data = currentBlkRefContextData();
  if (data != nullptr)
    data->setPositionInEcs(toPlane(position));
  if (data == nullptr || data->isDefaultContextData())
    m_position = position;
  return QVDB::eOk;
}

// Brings the angle into the range from 0 to one full turn, with a full turn itself left as it is.
// For example 7.0 becomes about 0.7168 and -1.0 becomes about 5.2832. An angle beyond the limit is
// replaced by 0 and that 0 is stored, although the status is eInvalidInput. Record and field are
// then updated by the same rule as in setPosition.
QVDB::ErrorStatus QVDbBlockReferenceImpl::setRotation(double rotation) {
  QVDB::ErrorStatus status = QVDB::eOk;
  if (std::fabs(rotation) > kMaxRotation) {
    rotation = 0.0;
    status = QVDB::eInvalidInput;
  } else if (rotation > kTwoPi) {
    rotation = std::fmod(rotation, kTwoPi);
  } else if (rotation < 0.0) {
    // fmod keeps the sign of the dividend, so a negative angle leaves a remainder from above minus
    // one turn up to zero; adding a turn makes it positive.
    rotation = std::fmod(rotation, kTwoPi) + kTwoPi;
  }
  QVDbBlkRefObjectContextData* data = currentBlkRefContextData();
  if (data != nullptr)
    data->setRotation(rotation);
  if (data == nullptr || data->isDefaultContextData())
    m_rotation = rotation;
  return status;
}

// Makes the placement of a scale record the stored one. The position is converted by the current
// m_normal, since the record supplies no normal here. Data of another kind is ignored.
void QVDbBlockReferenceImpl::copyFromContextData(QVDbObject*, QVDbObjectContextData* data, QVDbObjectContextData*) {
  if (const auto* placement = dynamic_cast<const QVDbBlkRefObjectContextData*>(data)) {
    m_position = toWorld(placement->positionInEcs());
    m_rotation = placement->rotation();
    m_scaleFactors = placement->scaleFactors();
  }
}

QVDB::ErrorStatus QVDbBlockReferenceImpl::setScaleFactors(const QVGeScale3d& scale) {
  // The size is tested without its sign, so negative, mirroring factors pass while zero is
  // refused. The check covers all three factors before anything is stored, so a refused scale
  // leaves the reference unchanged.
  for (double factor : {scale.sx, scale.sy, scale.sz}) {
    const double size = std::fabs(factor);
    // Written so that a NaN fails too.
    if (!(size > kMinScale && size < kMaxScale))
      return QVDB::eInvalidInput;
  }
  // A block with a nonzero scaling setting accepts proportional factors only: (2, 2, 2) passes and
  // (1, 1, 2) is refused. Without a block that opens there is nothing to ask, and the factors are
  // accepted.
  const QVDbBlockTableRecord* block = getBlock();
  const QVDbBlockTableRecordImpl* impl = block != nullptr ? QVDbBlockTableRecordImpl::getImpl(block) : nullptr;
  if (impl != nullptr && impl->blockScaling() != 0 && !scale.isProportional(QVGeContext::gTol))
    return QVDB::eCannotScaleNonUniformly;
  m_scaleFactors = scale;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockReferenceImpl::setNormal(const QVGeVector3d& normal) {
  // The plane coordinates are taken with the old normal and turned back to world with the new one,
  // so the insertion point keeps its plane coordinates and moves in space as the plane tilts.
  // Assigning m_normal first would make the two conversions cancel out.
  const QVGePoint3d inPlane = toPlane(m_position);
  m_normal = normal.normal(QVGeContext::gTol);
  m_position = toWorld(inPlane);
  return QVDB::eOk;
}

// ============================================================ transform

QVGeMatrix3d QVDbBlockReferenceImpl::blockTransform() const {
  // Read from right to left, a block point is scaled, carried into the plane of the normal, and
  // turned about that normal. Angle, scale and position come from the getters, so the matrix
  // follows the current annotation scale.
  const QVGeMatrix3d rotation = QVGeMatrix3d::rotation(this->rotation(), m_normal, QVGePoint3d::kOrigin);
  const QVGeMatrix3d plane = QVGeMatrix3d::planeToWorld(m_normal);
  QVGeMatrix3d m = rotation * plane * QVGeMatrix3d::scaling(scaleFactors());
  // Set directly rather than multiplied in, so the position is not itself scaled or turned.
  m.setTranslation(position().asVector());
  const QVDbBlockTableRecord* block = getBlock();
  if (const QVDbBlockTableRecordImpl* impl = block != nullptr ? QVDbBlockTableRecordImpl::getImpl(block) : nullptr) {
    // The block's origin must land on the insertion point, so it is subtracted before everything
    // else. With origin (5, 0, 0), scale 2, no rotation and position (10, 0, 0), the block point
    // (6, 0, 0) goes to (1, 0, 0), then (2, 0, 0), then (12, 0, 0).
    const QVGePoint3d& origin = impl->origin();
    if (!origin.isEqualTo(QVGePoint3d::kOrigin, QVGeContext::gTol))
      m = m * QVGeMatrix3d::translation(-origin.asVector());
  }
  return m;
}

// The reverse of blockTransform: splits a matrix into position, scale, rotation and normal.
// Matrices that are not a scaled orthogonal frame are refused, as are non-uniform ones for a block
// with a nonzero scaling setting. Both checks come before any field is written.
QVDB::ErrorStatus QVDbBlockReferenceImpl::setBlockTransform(const QVGeMatrix3d& transform) {
  if (!transform.isScaledOrtho(QVGeContext::gTol))
    return QVDB::eInvalidInput;
  const QVDbBlockTableRecord* block = getBlock();
  const QVDbBlockTableRecordImpl* impl = block != nullptr ? QVDbBlockTableRecordImpl::getImpl(block) : nullptr;
  if (impl != nullptr && impl->blockScaling() != 0 && !transform.isUniScaledOrtho(QVGeContext::gTol))
    return QVDB::eCannotScaleNonUniformly;
  // Adding the origin back undoes the shift that blockTransform applies, so that the translation
  // part of the matrix is the insertion point itself.
  QVGeMatrix3d m = transform;
  if (impl != nullptr && !impl->origin().isEqualTo(QVGePoint3d::kOrigin))
    m = m * QVGeMatrix3d::translation(impl->origin().asVector());
  QVGeScale3d scale;
  // The factors are taken out of the matrix before its axes are read; the normal and the rotation
  // below come from what is left.
  scale.removeScale(m, true);
  const QVGePoint3d position = QVGePoint3d::kOrigin + m.getTranslation();
  const QVGeVector3d normal = m.getCsZAxis();
  QVGeVector3d xAxis = m.getCsXAxis();
  // Seen in the plane of the normal, the direction of the x axis is the rotation angle. An axis of
  // (0, -1) gives about -1.5708 from atan2, which becomes about 4.7124 after adding a turn.
  xAxis.transformBy(QVGeMatrix3d::worldToPlane(normal));
  double rotation = (xAxis.x == 0.0 && xAxis.y == 0.0) ? 0.0 : std::atan2(xAxis.y, xAxis.x);
  if (rotation < 0.0)
    rotation += kTwoPi;
  setStoredFields(position, scale, rotation, normal);
  return QVDB::eOk;
}

// ============================================================ plane and drawable flags

QVDB::ErrorStatus QVDbBlockReferenceImpl::getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const {
  // Without a block that opens there is no plane to report, and both output arguments are left
  // untouched.
  if (getBlock() == nullptr)
    return QVDB::eNotApplicable;
  plane.set(position(), m_normal);
  planarity = QVDB::kPlanar;
  return QVDB::eOk;
}

unsigned QVDbBlockReferenceImpl::compoundFlags(unsigned entityFlags) const {
  // Compound object, external reference, has attributes.
  constexpr unsigned kCompound = 4;
  constexpr unsigned kExternalReference = 0x2000;
  constexpr unsigned kHasAttributes = 32;
  // The compound flag is added whatever the block's state. The other two are looked at only once
  // the block has opened, so a reference without its block reports just the compound flag on top
  // of what came in.
  unsigned flags = entityFlags | kCompound;
  const QVDbBlockTableRecord* block = getBlock();
  if (block == nullptr)
    return flags;
  const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(block);
  if (impl != nullptr && impl->isFromExternalReference())
    flags |= kExternalReference;
  if (!firstSubEntId().isNull())
    flags |= kHasAttributes;
  return flags;
}

// ============================================================ DWG

void QVDbBlockReferenceImpl::registrationAfterRead(QVDbDwgFiler* filer) {
  // Called only when a read has changed the block id, to make the flag fit the new block. File, id
  // and purge filers leave it alone; for a file, convertOnLoad registers later. A copy or deep
  // clone starts unregistered. After id translation the block's list decides, and for other filers
  // having an id counts as being registered.
  switch (filer->filerType()) {
    case QVDB::kFileFiler:
    case QVDB::kIdFiler:
    case QVDB::kPurgeFiler:
      return;
    case QVDB::kCopyFiler:
    case QVDB::kDeepCloneFiler:
      m_isRegisteredWithBlock = false;
      return;
    case QVDB::kIdXlateFiler: {
      const QVDbBlockTableRecordImpl* block = blockImplOf(m_blockRecordId.openObject(QVDB::kForRead));
      m_isRegisteredWithBlock = block != nullptr && block->containsReferenceId(objectId());
      return;
    }
    default:
      m_isRegisteredWithBlock = !objectId().isNull();
      return;
  }
}

QVDB::ErrorStatus QVDbBlockReferenceImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // At this point the value is in plane coordinates. The normal arrives three fields later, so the
  // conversion to world has to wait until the end of the method.
  m_position = filer->ReadPoint3d();
  m_scaleFactors = QVDbIO::readScale3dOpt(filer);
  m_rotation = filer->ReadDouble();
  m_normal = filer->ReadR13Extrusion();
  const QVDbObjectId block = filer->ReadHardPointerId();
  if (block != m_blockRecordId) {
    m_blockRecordId = block;
    registrationAfterRead(filer);
  }
  // The bit says whether the attribute list follows. It is the one dwgOutFields writes from
  // hasAttributeList, so the two have to change together.
  if (filer->ReadBool()) {
    const QVDB::ErrorStatus list = QVDbEntitySeqEndContainer::dwgInFields(filer);
    if (list != QVDB::eOk)
      return list;
  }
  m_position = toWorld(m_position);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockReferenceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Writes the stored fields and not the getters' values: a current scale with its own record must
  // not replace the default placement in the file. The order of the fields is the one dwgInFields
  // reads.
  filer->WritePoint3d(toPlane(m_position));
  QVDbIO::writeScale3dOpt(filer, m_scaleFactors);
  filer->WriteDouble(m_rotation);
  filer->WriteR13Extrusion(m_normal);
  filer->WriteHardPointerId(m_blockRecordId);
  const bool attributes = hasAttributeList();
  filer->WriteBool(attributes);
  if (!attributes)
    return QVDB::eOk;
  // Writing resolves a list an old file left pending.
  return const_cast<QVDbBlockReferenceImpl*>(this)->QVDbEntitySeqEndContainer::dwgOutFields(filer);
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbBlockReferenceImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // The scale starts at 1 and not at the present factors because dxfOutFields leaves out a factor
  // equal to 1; a missing group 41, 42 or 43 therefore means 1. The values are collected first and
  // applied together, as the groups may come in any order.
  DxfPlacement placement{m_position, QVGeScale3d(1.0, 1.0, 1.0), m_rotation, m_normal};
  readGroups(filer, [&](int code) {
    if (readDxfPlacementGroup(filer, code, placement))
      return true;
    switch (code) {
      // These groups are read and dropped. Returning true marks them as handled, and the value
      // must be consumed for the filer to stand at the next group.
      case 44:
      case 45:
        filer->ReadDouble();
        return true;
      case 66:
      case 70:
      case 71:
        filer->ReadInt16();
        return true;
      default:
        return false;
    }
  });
  setDxfPlacement(placement);
  return QVDB::eOk;
}

// Reads one placement group and returns true if it was one; on false nothing has been consumed.
// The block name acts at once on the reference itself, while the other groups only fill the
// placement.
bool QVDbBlockReferenceImpl::readDxfPlacementGroup(QVDbDxfFiler* filer, int code, DxfPlacement& placement) {
  switch (code) {
    case 2:
      readDxfBlockName(filer);
      return true;
    case 10:
      filer->ReadPoint3d(placement.position);
      return true;
    case 41:
      placement.scale.sx = filer->ReadDouble();
      return true;
    case 42:
      placement.scale.sy = filer->ReadDouble();
      return true;
    case 43:
      placement.scale.sz = filer->ReadDouble();
      return true;
    case 50:
      placement.rotation = filer->ReadAngle();
      return true;
    case 210: {
      QVGeVector3d normal;
      filer->ReadVector3d(normal);
      placement.normal = checkNormal(normal);
      return true;
    }
    default:
      return false;
  }
}

// The normal is assigned before the position because toWorld uses m_normal.
void QVDbBlockReferenceImpl::setDxfPlacement(const DxfPlacement& placement) {
  m_scaleFactors = placement.scale;
  m_rotation = placement.rotation;
  m_normal = placement.normal;
  m_position = toWorld(placement.position);
}

// A name that is not found leaves the id null, and the reference then loads without a block, with
// a warning in the log.
void QVDbBlockReferenceImpl::readDxfBlockName(QVDbDxfFiler* filer) {
  const QVDB::String name = filer->ReadString();
  QVDbObjectId block;
  try {
    block = QVSymbolUtilities::getBlockId(name, filer->database());
  } catch (const std::logic_error&) {
    // One reference to a missing block does not fail the drawing.
    Log::Get("core")->warn(Msg::kInsertMissingBlockLog, narrow(name).c_str());
  }
  setBlockRecordId(block);
  QVDB::markNamedRecord(filer, block);
}

// An object without an id belongs to no database and is freed here. One with an id is owned by its
// database, so it is only erased; deleting it would leave the database with a dangling pointer.
void QVDbBlockReferenceImpl::dropLoaded(QVDbObject* object, const QVDB::String& record, const char* reason) const {
  Log::Get("core")->warn(Msg::kInsertRecordDroppedLog, narrow(record).c_str(), reason);
  if (object->objectId().isNull())
    delete object;
  else
    object->erase(true);
}

// After the reference's own groups, reads the records that follow it as its attributes until the
// sequence end, a record of another class, or the end of input. Bag filers and filers without a
// controller have no following records to load, so only the groups are read.
QVDB::ErrorStatus QVDbBlockReferenceImpl::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfIn(filer);
  if (status != QVDB::eOk || filer->filerType() == QVDB::kBagFiler)
    return status;
  QVDbFilerController* controller = filer->controller();
  if (controller == nullptr)
    return QVDB::eOk;
  auto* loader = dynamic_cast<QVDbDxfLoader*>(controller);
  auto* lines = dynamic_cast<QVDbCommonDxfFiler*>(filer);
  for (;;) {
    // Place and line number are noted before the item is read, so that a record found not to
    // belong here can be handed back from its start.
    const long position = filer->tell();
    const std::uint64_t line = lines != nullptr ? lines->CurrentLine() : 0;
    if (filer->nextItem() != 0)
      return QVDB::eOk;
    const QVDB::String name = filer->ReadString();
    filer->pushBackItem();
    // The name was only looked at and pushed back, so loadObject reads the whole record. A proper
    // sequence end gets its id kept and this reference as owner; anything else loaded under that
    // name is dropped. The list ends here in either case.
    if (name == kSeqEndName) {
      QVDbObject* loaded = controller->loadObject(0);
      if (loaded == nullptr)
        return QVDB::eOk;
      if (dynamic_cast<QVDbEntity*>(loaded) == nullptr || loaded->objectId().isNull()) {
        dropLoaded(loaded, name, Msg::kInsertDropNotSeqEnd);
        return QVDB::eOk;
      }
      seqEndId() = loaded->objectId();
      loaded->setOwnerId(objectId());
      return QVDB::eOk;
    }
    if (loader != nullptr) {
      const QVRxClass* cls = loader->getRxClass(name);
      if (cls == nullptr || !cls->isDerivedFrom(QVDbAttribute::desc())) {
        // The reference's attributes end here; whoever reads on takes the
        // record from its first line.
        filer->seek(position, QVDB::kSeekFromStart);
        if (lines != nullptr)
          lines->SetCurrentLine(line);
        filer->pushBackItem();
        return QVDB::eOk;
      }
    }
    // Guards against an endless loop: if nothing was loaded and the filer has not moved, another
    // pass would meet the same record again. If it has moved, the record was skipped and the next
    // one is tried.
    const long before = filer->tell();
    QVDbObject* loaded = controller->loadObject(0);
    if (loaded == nullptr) {
      // A record that is not read leaves the filer where it was.
      if (filer->tell() == before)
        return QVDB::eOk;
      continue;
    }
    auto* entity = dynamic_cast<QVDbEntity*>(loaded);
    if (entity == nullptr) {
      dropLoaded(loaded, name, Msg::kInsertDropNotEntity);
      continue;
    }
    // The owner given during loading is cleared before the entity is appended to this reference's
    // list.
    if (!entity->objectId().isNull())
      entity->setOwnerId(QVDbObjectId());
    append(entity);
  }
}

QVDB::ErrorStatus QVDbBlockReferenceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  if (hasAttributeList())
    filer->WriteInt16(66, 1);
  QVDB::String name;
  // Opened even if erased, so that the name of an erased block can still be written.
  if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(m_blockRecordId.openObject(QVDB::kForRead, true)))
    name = block->getName();
  // A file needs the name, since dxfInFields finds the block by it and by nothing else; writing
  // stops with an exception. Other filers receive the empty name.
  if (name.isEmpty() && filer->filerType() == QVDB::kFileFiler)
    throw std::logic_error(Msg::kRecordNameIsEmpty);
  filer->WriteName(2, name);
  if (filer->filerType() == QVDB::kBagFiler)
    QV_NOT_IMPLEMENTED("dxfOutFields");
  filer->WritePoint3d(10, toPlane(m_position), kPositionPrecision);
  // Factors equal to 1, a rotation of 0 and a normal along Z are the defaults passed here, so a
  // plain insert needs none of these groups.
  filer->WriteDoubleOpt(41, m_scaleFactors.sx, 1.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteDoubleOpt(42, m_scaleFactors.sy, 1.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteDoubleOpt(43, m_scaleFactors.sz, 1.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteAngleOpt(50, m_rotation, 0.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d::kZAxis, kNormalPrecision);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbBlockReferenceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbBlockReference::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  // Dumps the same stored values as the DWG writer, with the position in plane coordinates, so the
  // dump can be compared with the file's fields.
  QVGePoint3d position = toPlane(m_position);
  filer.WritePoint3d(position.x, position.y, position.z, L"OcsPosition", -1, false);
  QVGeScale3d scale = m_scaleFactors;
  filer.WriteScale3d(scale.sx, scale.sy, scale.sz, L"Scale", -1, false);
  double rotation = m_rotation;
  filer.WriteDouble(rotation, L"Angle", -1, false);
  QVGeVector3d normal = m_normal;
  QVDB::WriteXmlDumpR13Extrusion(filer, normal, L"Normal");
  QVDbObjectId block = m_blockRecordId;
  QVDB::WriteXmlDump(filer, block, L"BlockRecord", -1);
  bool attributes = hasAttributeList();
  filer.WriteBool(attributes, L"HasAttributes", -1, false);
  if (attributes)
    QVDbEntitySeqEndContainer::WriteXmlDump(filer);
}

// ============================================================ conversions

void QVDbBlockReferenceImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                           QVDB::AcDbDwgVersion version) {
  QVDbEntityImpl::convertOnLoad(object, type, version);
  QVDbDatabase* db = database();
  // While the database converts object by object, the attributes are not converted from here; only
  // the sequence end is opened. Otherwise the reference converts its whole list itself.
  if (db != nullptr && QVDbDatabaseImpl::getImpl(db)->isPerObjectConverting())
    seqEndId().openObject(QVDB::kForWrite);
  else
    convertSubents(object, type, version);
  // A reference whose block is not annotative shows what it has of the
  // current scale.
  // The store is asked first: the current scale is looked for only where
  // there are records.
  QVDbObjectContextDataManager* manager = contextDataManager();
  QVDbContextDataSubManager* scales = manager != nullptr ? manager->getSubManager(kAnnotationScales) : nullptr;
  // For a block that is not annotative, the placement recorded for the current scale is copied
  // into the stored fields. Without scale records, a database or a current scale, the fields stay
  // as loaded.
  if (!isAnnotative()) {
    if (scales != nullptr && scales->getDataCount() != 0 && db != nullptr)
      if (QVDbAnnotationScale* current = db->getCANNOSCALE())
        if (auto* data = dynamic_cast<QVDbBlkRefObjectContextData*>(scales->getContextData(*current)))
          copyFromContextData(object, data, nullptr);
  } else if (object != nullptr) {
    // An annotative reference is composed; its default record then stands
    // for the stored fields, or it gains the current scale when it has no
    // record of its own kind.
    QVRxClass* protocol = QVDbObjectContextInterface::desc();
    auto* extension = protocol != nullptr ? dynamic_cast<QVDbObjectContextPE*>(object->queryX(protocol)) : nullptr;
    if (extension != nullptr) {
      // Asked before compose, so that the answer describes the records as they were loaded and not
      // what composing makes of them.
      const bool ownDefault =
          dynamic_cast<QVDbBlkRefObjectContextData*>(extension->getDefaultContextData(object, kAnnotationScales)) !=
          nullptr;
      extension->compose(object);
      if (ownDefault)
        syncDefaultAnnotationContextData(object, type, version);
      else if (QVDbAnnotationScale* current = db != nullptr ? db->cannoscale() : nullptr)
        extension->addContext(object, *current);
    }
  }
  // Comes last and serves references read from a file, for which registrationAfterRead leaves the
  // flag alone. It does nothing if the reference is already registered.
  registerWithBlock();
}

void QVDbBlockReferenceImpl::restoreAnnotativeLayer(QVDbObject* object, bool restore) {
  if (!restore)
    return;
  QVDbEntityImpl::restoreAnnotativeLayer(object, true);
  // The sequence end follows the reference onto its layer, after the base class has restored that
  // layer; in the other order it would take the layer being replaced.
  if (auto* seqEnd = dynamic_cast<QVDbEntity*>(seqEndId().openObject(QVDB::kForWrite)))
    seqEnd->setLayer(layerId(), true, false);
}

void QVDbBlockReferenceImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                           QVDB::AcDbDwgVersion version) {
  QVDbEntityImpl::convertOnSave(object, type, version);
  // A reference without an id is not in a database, and its attributes are left as they are.
  if (!objectId().isNull())
    deconvertSubents(object, type, version);
}

// ============================================================ drawing and extents

bool QVDbBlockReferenceImpl::subWorldDraw(QVGiWorldDraw* draw) {
  if (draw == nullptr)
    return true;
  QVDbBlockTableRecord* block = getBlock();
  if (block == nullptr)
    return true;
  QVGiGeometry& geometry = draw->geometry();
  bool clipped = false;
  if (QVDbSpatialFilter* filter = spatialFilterOf(extensionDictionary())) {
    if (const auto* filterImpl = dynamic_cast<const QVDbSpatialFilterImpl*>(QVDbObjectImpl::getImpl(filter))) {
      QVGiClipBoundary boundary;
      bool enabled = false;
      const QVGiContext* context = draw->context();
      filterImpl->getDefinition(boundary, enabled, context != nullptr && context->isPlotGeneration());
      clipped = geometry.pushClipBoundary(&boundary);
    }
  }
  // The transform is pushed inside the clip and popped before it, so the two stacks unwind in
  // reverse order. The boundary is thus pushed outside the block transform, and the attributes,
  // drawn after both pops, are neither moved by the block nor clipped.
  geometry.pushModelTransform(blockTransform());
  geometry.draw(block);
  geometry.popModelTransform();
  if (clipped)
    geometry.popClipBoundary();
  // An explode takes the attributes one by one; every other drawing shows
  // them, whatever version the drawing came from.
  if (draw->regenType() == kQVGiForExplode)
    return true;
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; it && !it->done(); it->step()) {
    if (auto* attribute = dynamic_cast<QVDbAttribute*>(it->entity(QVDB::kForRead)))
      geometry.draw(attribute);
  }
  return true;
}

// Joins the block's box and the boxes of the visible attributes to what the caller passed in. One
// part that has extents is enough for eOk; if none has, the result stays eInvalidExtents.
QVDB::ErrorStatus QVDbBlockReferenceImpl::subGetGeomExtents(QVGeExtents3d& extents) const {
  QVDB::ErrorStatus result = QVDB::eInvalidExtents;
  QVDbBlockTableRecord* block = getBlock();
  if (QVDbBlockTableRecordImpl* impl = block != nullptr ? QVDbBlockTableRecordImpl::getImpl(block) : nullptr) {
    // An external drawing that is missing or unresolved has no extents.
    if (impl->xrefStatus() >= QVDB::kXrfFileNotFound)
      return QVDbEntityImpl::subGetGeomExtents(extents);
    // Starts inside out, with the minimum above the maximum, so that it encloses nothing until the
    // record fills it.
    QVGeExtents3d box(QVGePoint3d(kEmptyBox, kEmptyBox, kEmptyBox), QVGePoint3d(-kEmptyBox, -kEmptyBox, -kEmptyBox));
    if (impl->getGeomExtents(box, 0) == QVDB::eOk) {
      // The record's extents are taken from its origin.
      box.transformBy(blockTransform() * QVGeMatrix3d::translation(impl->origin().asVector()));
      extents.addExt(box);
      result = QVDB::eOk;
    }
  }
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; it && !it->done(); it->step()) {
    const auto* attribute = dynamic_cast<const QVDbAttribute*>(it->entity(QVDB::kForRead));
    if (attribute == nullptr || attribute->isInvisible())
      continue;
    QVGeExtents3d own;
    if (attribute->getGeomExtents(own) == QVDB::eOk) {
      extents.addExt(own);
      result = QVDB::eOk;
    }
  }
  return result;
}

// ============================================================ scale of a layer

QVDbObjectId qvdbGetScaleFromLayer(QVDbObjectId objectId, QVDbObjectId* second) {
  // A lookup: the object is only read, whatever state it is in.
  auto* object = dynamic_cast<QVDbObject*>(objectId.openObject(QVDB::kForRead, true));
  if (object == nullptr)
    return QVDbObjectId();
  // The scale is found through the object's extension dictionary, in an xrecord whose first value
  // is the id of the scale and whose next value, if there is one, is a second id. A missing link
  // on the way gives a null id.
  auto* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForRead));
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(kScaleInfo, entry, QVDB::kForRead) != QVDB::eOk)
    return QVDbObjectId();
  auto* xrecord = dynamic_cast<QVDbXrecord*>(entry);
  if (xrecord == nullptr)
    return QVDbObjectId();
  const ResBufChain chain = rbChainOf(*xrecord);
  const QVDbObjectId scale = chain ? ResBufHelper::getObjectId(chain.get(), object->database()) : QVDbObjectId();
  if (scale.isNull())
    return QVDbObjectId();
  // Written only when a first id was found and another value follows. Otherwise the caller's
  // variable keeps its content, so it should be set beforehand.
  if (second != nullptr && chain->next != nullptr)
    *second = ResBufHelper::getObjectId(chain->next, object->database());
  return scale;
}

QVDbObjectId qvDbGetScaleFromLayer(QVDbObjectId object, QVDbObjectId* second) {
  return qvdbGetScaleFromLayer(object, second);
}

// Returns a new scale object that belongs to the caller, or null when the layer names no scale. It
// is not the database's own object: it only carries that object's id.
QVDbAnnotationScale* qvdbGetAnnotationScaleFromLayer(QVDbObjectId object, QVDbObjectId* second) {
  const QVDbObjectId scaleId = qvdbGetScaleFromLayer(object, second);
  if (scaleId.isNull())
    return nullptr;
  QVRxClass* cls = QVDbAnnotationScale::desc();
  // Created through the class when it has a constructor, and directly otherwise. The smart pointer
  // holds the object until the cast has succeeded, so one of the wrong type is freed and not
  // leaked.
  std::unique_ptr<QVRxObject> made(cls != nullptr && cls->constructor() != nullptr ? cls->create()
                                                                                    : new QVDbAnnotationScale);
  auto* scale = dynamic_cast<QVDbAnnotationScale*>(made.get());
  if (scale == nullptr)
    return nullptr;
  made.release();
  scale->impl()->m_scaleId = scaleId;
  scale->impl()->m_isTemporary = false;
  return scale;
}
