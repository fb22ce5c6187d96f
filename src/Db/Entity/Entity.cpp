/*
 * Gives drawing entities their public face: a call finds the implementation object through implOf
 * and passes the work on, so colour, layer, linetype and the other properties live in
 * QVDbEntityImpl. Among the few things decided here are the refusal of hidden layers, the answers
 * for an object without an entity implementation, the translation of a line weight index and the
 * handing of properties to drawing traits. rxInit registers the class under the name that desc
 * looks up, so it comes before any use of desc, isA or queryX. A free function at the end finds a
 * named plot style or adds it.
 */
#include <QV/Db/DbEntity.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbUtils.h>
#include <QV/Gi/GiSubEntityTraits.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"

#include <stdexcept>

namespace {

// rxInit registers the class under this name and desc looks it up by the same name, so a change
// here moves both together.
constexpr wchar_t kClassName[] = L"AcDbEntity";
// Attribute flags of subSetAttributes.
constexpr unsigned kEntityAttribute = 1;
// A bit of its own beside kEntityAttribute: the two are ORed into the flags of the base class and
// must not overlap.
constexpr unsigned kInvisibleAttribute = 16;

// Asked on every call, records read included: the cast is worked out once per
// class of implementation.
QVDbEntityImpl* implOf(const QVDbEntity* entity) {
  // The base finds the implementation object and the cast narrows it to the entity kind. Null is
  // the answer for an object built on another kind of implementation, which is what colorIndex and
  // the id getters test for.
  return QVDB::kindCast<QVDbEntityImpl>(QVDbObjectImpl::getImpl(entity));
}

// Opens the layer for read just to ask it. An id that does not open, or opens as something other
// than a layer record, makes the cast null and counts as not hidden, so setLayer does not refuse
// it on that ground.
bool isHiddenLayer(const QVDbObjectId& id) {
  const auto* layer = dynamic_cast<const QVDbLayerTableRecord*>(id.openObject(QVDB::kForRead));
  return layer != nullptr && layer->isHidden();
}

}  // namespace

// A plain entity gets a plain QVDbEntityImpl, the type that implOf narrows to.
QVDbEntity::QVDbEntity() : QVDbObject(new QVDbEntityImpl) {}

// For a class that brings its own implementation object. It has to be a QVDbEntityImpl or derived
// from one, since implOf narrows to that type and the setters use the result directly.
QVDbEntity::QVDbEntity(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbEntity::~QVDbEntity() = default;

// Answers for a protocol in three steps: the object itself when the protocol is QVDbEntity's own
// class, then an extension held by that class, then the base class. The nearer answer wins, so an
// extension found here hides one that the base would give for the same protocol.
QVRxObject* QVDbEntity::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a class descriptor there is nothing to compare with or to search, and the base is not
  // asked either.
  if (own == nullptr)
    return nullptr;
  // Compared with desc(), not with isA(): the protocol of a derived class does not match at this
  // level.
  if (protocol == own)
    return const_cast<QVDbEntity*>(this);
  // Null means the class has no extension for this protocol, and the search goes on upwards.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

// Reports QVDbEntity's own class. A derived class that does not override this is taken for a plain
// entity, and its XML dump gets the element name of one.
QVRxClass* QVDbEntity::isA() const { return desc(); }

// Has its own entry in the implementation, apart from the one getGeomExtents uses, so a change to
// extents has to look at both.
QVDB::ErrorStatus QVDbEntity::bounds(QVGeExtents3d& extents) const { return implOf(this)->bounds(extents); }

// Hands the entity's properties to the traits of a drawing pass and returns the attribute flags.
// The base class goes first and its flags are kept; this level only adds bits.
unsigned QVDbEntity::subSetAttributes(QVGiDrawableTraits* traits) {
  unsigned flags = QVDbObject::subSetAttributes(traits);
  const QVDbEntityImpl* impl = implOf(this);
  // Traits that are not sub-entity traits, or a null pointer, get no properties; the flags are
  // still worked out and returned.
  if (auto* entityTraits = dynamic_cast<QVGiSubEntityTraits*>(traits)) {
    // The answer is a set of bits, kept for the plot style test below. The other properties are
    // set whatever it says.
    const unsigned setup = entityTraits->setupForEntity();
    entityTraits->setLayer(impl->layerId());
    // The colour goes over as the implementation's colour word, not as the QVCmColor that color()
    // returns.
    entityTraits->setTrueColor(impl->entityColorWord());
    entityTraits->setLineType(impl->linetypeId());
    entityTraits->setLineTypeScale(impl->linetypeScale());
    // The implementation gives an index, not a weight, so it is translated on the way out.
    entityTraits->setLineWeight(QVDbUtils::lineWeightByIndex(impl->lineWeightIndex()));
    entityTraits->setThickness(impl->thickness());
    entityTraits->setTransparency(impl->transparency());
    // The plot style is worked out only for traits that ask for it.
    if ((setup & QVGiSubEntityTraits::kWantsPlotStyle) != 0) {
      // The stored type is signed and may be negative, which the traits must not see: -1 is passed
      // on as 0, while 2 stays 2.
      const signed char stored = impl->plotStyleNameType();
      const auto type = static_cast<QVDB::PlotStyleNameType>(stored < 0 ? 0 : stored);
      // The id counts only for the by-id type. For the others a null id goes along, even if the
      // implementation still holds one.
      entityTraits->setPlotStyleName(type, type == QVDB::kPlotStyleNameById ? impl->plotStyleId() : QVDbObjectId());
    }
  }
  flags |= kEntityAttribute;
  // Visibility travels in the flags and not through the traits, so a caller has to look at the
  // result for it. With 0 from the base the result is 1 for a visible entity and 1 + 16 = 17 for
  // an invisible one.
  if (subVisibility() == QVDB::kInvisible)
    flags |= kInvisibleAttribute;
  return flags;
}

bool QVDbEntity::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDbEntity::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

// True when the implementation has no entity stub, the record of previous and next links by which
// entities of a linked list hang together. QVDbEntityContainer::closeInput calls detachEntityStub
// on the entities it passes when it is told to detach.
bool QVDbEntity::subErasePermanently() { return implOf(this)->entityStub() == nullptr; }

bool QVDbEntity::isEntity() const { return true; }

void QVDbEntity::applyPartialUndo(QVDbDwgFiler*, QVRxClass*) { QV_NOT_IMPLEMENTED("applyPartialUndo"); }

QVGiDrawable* QVDbEntity::drawable() { QV_NOT_IMPLEMENTED("drawable"); }

QVDB::ErrorStatus QVDbEntity::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }

// --- the working protocol

QVDB::ErrorStatus QVDbEntity::getGeomExtents(QVGeExtents3d& extents) const {
  // The public name leads straight to the implementation's sub method, so that is the place to
  // change how an entity's extents are found.
  return implOf(this)->subGetGeomExtents(extents);
}

QVDB::ErrorStatus QVDbEntity::getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const {
  return implOf(this)->getPlane(plane, planarity);
}

QVDB::ErrorStatus QVDbEntity::getTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  return implOf(this)->getTransformedCopy(transform, copy);
}

bool QVDbEntity::isPlanar() const { return implOf(this)->isPlanar(); }

QVDB::ErrorStatus QVDbEntity::transformBy(const QVGeMatrix3d& transform) { return implOf(this)->transformBy(transform); }

// Here, as in the other setters that return eOk outright, no status is taken from the
// implementation: eOk says that the value was handed over, not that it was checked. doSubents is
// passed on for the implementation to act on; QVDbEntityContainer passes false, as it runs its own
// loop over the entities.
QVDB::ErrorStatus QVDbEntity::setColor(const QVCmColor& color, bool doSubents) {
  implOf(this)->setColor(color, doSubents);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntity::setColorIndex(unsigned short index, bool doSubents) {
  implOf(this)->setColorIndex(index, doSubents);
  return QVDB::eOk;
}

// Moves the entity to another layer unless a hidden layer is involved. A refusal comes before the
// implementation is touched, so the entity then stays as it was.
QVDB::ErrorStatus QVDbEntity::setLayer(QVDbObjectId layer, bool doSubents, bool allowHiddenLayer) {
  QVDbEntityImpl* impl = implOf(this);
  // Both ends are tested: the layer the entity is stored on and the one it would go to. An entity
  // on a hidden layer is refused a visible one just as the other way round. With allowHiddenLayer
  // neither layer is opened; QVDbEntityContainer::setSubentsLayer relies on that to move its
  // entities in any case.
  if (!allowHiddenLayer && (isHiddenLayer(impl->storedLayerId()) || isHiddenLayer(layer)))
    return QVDB::eInvalidLayer;
  impl->setLayer(layer, doSubents);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntity::setLinetype(QVDbObjectId linetype, bool doSubents) {
  implOf(this)->setLinetype(linetype, doSubents);
  return QVDB::eOk;
}

// The id goes down whatever the type is, so a caller that sets a type other than by-id should pass
// a null id to leave no doubt.
QVDB::ErrorStatus QVDbEntity::setPlotStyleName(QVDB::PlotStyleNameType type, QVDbObjectId id, bool doSubents) {
  implOf(this)->setPlotStyleName(type, id, doSubents);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntity::setMaterial(QVDbObjectId material, bool doSubents) {
  implOf(this)->setMaterial(material, doSubents);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntity::getMaterialMapper(QVGiMapper& mapper) const {
  return implOf(this)->getMaterialMapper(mapper);
}

QVDB::ErrorStatus QVDbEntity::setMaterialMapper(const QVGiMapper& mapper, bool doSubents) {
  implOf(this)->setMaterialMapper(mapper, doSubents);
  return QVDB::eOk;
}

// This and visibility() go through the sub methods of the class, so the public pair and
// subSetAttributes work on the same stored state.
QVDB::ErrorStatus QVDbEntity::setVisibility(QVDB::Visibility visibility, bool doSubents) {
  return subSetVisibility(visibility, doSubents);
}

QVDB::Visibility QVDbEntity::subVisibility() const { return implOf(this)->subVisibility(); }

QVDB::ErrorStatus QVDbEntity::subSetVisibility(QVDB::Visibility visibility, bool doSubents) {
  return implOf(this)->subSetVisibility(visibility, doSubents);
}

// Takes a weight, while the implementation is read back as an index; lineWeight() turns that index
// into a weight again.
QVDB::ErrorStatus QVDbEntity::setLineWeight(QVDB::LineWeight weight, bool doSubents) {
  implOf(this)->setLineWeight(weight, doSubents);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntity::subExplode(QVArray<QVRxObject*>& pieces) { return implOf(this)->subExplode(pieces); }

// Unlike the colour setters this one returns the implementation's own status, so the result is
// worth looking at.
QVDB::ErrorStatus QVDbEntity::setTransparency(const QVCmTransparency& transparency, bool doSubents) {
  return implOf(this)->setTransparency(transparency, doSubents);
}

// Has an entry of its own in the implementation, separate from the one that getTransformedCopy
// calls.
QVDB::ErrorStatus QVDbEntity::subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  return implOf(this)->subGetTransformedCopy(transform, copy);
}

// --- property reads

QVCmColor QVDbEntity::color() const { return implOf(this)->color(); }

// Without an entity implementation the answer is 65535, the largest value of the type. A caller
// has to sort it out before using the result as an index.
unsigned short QVDbEntity::colorIndex() const {
  const QVDbEntityImpl* impl = implOf(this);
  return impl != nullptr ? impl->colorIndex() : 65535;
}

QVDB::ErrorStatus QVDbEntity::layer(QVDB::String& name) const { return implOf(this)->layer(name); }

// A null id stands for an object without an entity implementation, so a caller need not test for
// that case beforehand.
QVDbObjectId QVDbEntity::layerId() const {
  const QVDbEntityImpl* impl = implOf(this);
  return impl != nullptr ? impl->layerId() : QVDbObjectId();
}

QVDB::ErrorStatus QVDbEntity::linetype(QVDB::String& name) const { return implOf(this)->linetype(name); }

// Null without an entity implementation, as for the layer.
QVDbObjectId QVDbEntity::linetypeId() const {
  const QVDbEntityImpl* impl = implOf(this);
  return impl != nullptr ? impl->linetypeId() : QVDbObjectId();
}

double QVDbEntity::linetypeScale() const { return implOf(this)->linetypeScale(); }

QVDB::ErrorStatus QVDbEntity::material(QVDB::String& name) const { return implOf(this)->material(name); }

// Null without an entity implementation, as for the layer.
QVDbObjectId QVDbEntity::materialId() const {
  const QVDbEntityImpl* impl = implOf(this);
  return impl != nullptr ? impl->materialId() : QVDbObjectId();
}

QVDB::ErrorStatus QVDbEntity::plotStyleName(QVDB::String& name) const { return implOf(this)->plotStyleName(name); }

// The same translation as in subSetAttributes, so a drawing pass and a direct caller see one
// weight.
QVDB::LineWeight QVDbEntity::lineWeight() const { return QVDbUtils::lineWeightByIndex(implOf(this)->lineWeightIndex()); }

QVCmTransparency QVDbEntity::transparency() const { return implOf(this)->transparency(); }

QVDB::Visibility QVDbEntity::visibility() const { return subVisibility(); }

// The implementation finds the block; without one the id is null, which a caller has to expect
// before opening it.
QVDbObjectId QVDbEntity::blockId() const {
  const QVDbEntityImpl* impl = implOf(this);
  return impl != nullptr ? impl->blockId() : QVDbObjectId();
}

// --- property writes

double QVDbEntity::setLinetypeScale(double scale, bool doSubents) {
  return static_cast<double>(implOf(this)->setLinetypeScale(scale, doSubents));
}

// The false is the counterpart of the true that QVDbEntityContainer::setSubentsDatabaseDefaults
// passes for the entities of a container. Whoever changes the meaning of the flag has to look at
// both.
QVDB::ErrorStatus QVDbEntity::setDatabaseDefaults(QVDbDatabase* db) { return implOf(this)->setDatabaseDefaults(db, false); }

// No database is named, so null goes down and the implementation has to choose one.
QVDB::ErrorStatus QVDbEntity::setDatabaseDefaults() { return implOf(this)->setDatabaseDefaults(nullptr, false); }

// The source is checked before this entity is touched: a null pointer, or an object without an
// entity implementation, gives eInvalidInput and changes nothing. The null test has to come first,
// as implOf needs an object to ask.
QVDB::ErrorStatus QVDbEntity::setPropertiesFrom(const QVDbEntity* other, bool doSubents) {
  const QVDbEntityImpl* source = other != nullptr ? implOf(other) : nullptr;
  if (source == nullptr)
    return QVDB::eInvalidInput;
  return implOf(this)->setPropertiesFrom(source, doSubents);
}

// Sets or clears a single flag, reached through the base implementation because the flag is
// defined there. Nothing is redrawn here; the flag only records the state.
void QVDbEntity::recordGraphicsModified(bool modified) {
  QVDbObjectImpl::getImpl(this)->setFlag(QVDbObjectImpl::kGraphicsModified, modified);
}

// Only forwards, so a change in how an entity breaks up belongs in subExplode or in the
// implementation.
QVDB::ErrorStatus QVDbEntity::explode(QVArray<QVRxObject*>& pieces) { return subExplode(pieces); }

// The implementation has its own overload for the 2D matrix; it is not widened to 3D here.
QVDB::ErrorStatus QVDbEntity::transformBy(const QVGeMatrix2d& transform) { return implOf(this)->transformBy(transform); }

// --- not implemented

QVDB::ErrorStatus QVDbEntity::getGripPoints(QVGePoint3dArray&, QVArray<int>&, QVArray<int>&) const {
  QV_NOT_IMPLEMENTED("getGripPoints");
}

QVDB::ErrorStatus QVDbEntity::setLayer(const wchar_t*, bool, bool) { QV_NOT_IMPLEMENTED("setLayer"); }

QVDB::ErrorStatus QVDbEntity::setLinetype(const wchar_t*, bool) { QV_NOT_IMPLEMENTED("setLinetype"); }

QVDB::ErrorStatus QVDbEntity::setPlotStyleName(const wchar_t*, bool) { QV_NOT_IMPLEMENTED("setPlotStyleName"); }

QVDB::ErrorStatus QVDbEntity::setMaterial(const wchar_t*, bool) { QV_NOT_IMPLEMENTED("setMaterial"); }

QVDB::ErrorStatus QVDbEntity::explodeGeometry(QVArray<QVRxObject*>&) const { QV_NOT_IMPLEMENTED("explodeGeometry"); }

QVDB::ErrorStatus QVDbEntity::getEcs(QVGeMatrix3d&) const { QV_NOT_IMPLEMENTED("getEcs"); }

bool QVDbEntity::castShadows() const { QV_NOT_IMPLEMENTED("castShadows"); }

bool QVDbEntity::cloneMeForDragging() { QV_NOT_IMPLEMENTED("cloneMeForDragging"); }

QVDB::CollisionType QVDbEntity::collisionType() const { QV_NOT_IMPLEMENTED("collisionType"); }

void QVDbEntity::dragStatus(QVDB::DragStat) { QV_NOT_IMPLEMENTED("dragStatus"); }

QVDB::ErrorStatus QVDbEntity::getGripEntityUCS(const void*, QVGeVector3d&, QVGePoint3d&, QVGeVector3d&) const {
  QV_NOT_IMPLEMENTED("getGripEntityUCS");
}

QVDB::ErrorStatus QVDbEntity::getGripPoints(QVDbGripDataPtrArray&, double, int, const QVGeVector3d&, int) const {
  QV_NOT_IMPLEMENTED("getGripPoints");
}

QVDB::ErrorStatus QVDbEntity::getGripPointsAtSubentPath(const QVDbFullSubentPath&, QVDbGripDataPtrArray&, double, int,
                                                        const QVGeVector3d&, int) const {
  QV_NOT_IMPLEMENTED("getGripPointsAtSubentPath");
}

QVDB::ErrorStatus QVDbEntity::getGsMarkersAtSubentPath(const QVDbFullSubentPath&, QVArray<long>&) const {
  QV_NOT_IMPLEMENTED("getGsMarkersAtSubentPath");
}

QVDB::ErrorStatus QVDbEntity::getOsnapPoints(QVDB::OsnapMode, long, const QVGePoint3d&, const QVGePoint3d&,
                                             const QVGeMatrix3d&, QVGePoint3dArray&, QVArray<int>&,
                                             const QVGeMatrix3d&) const {
  QV_NOT_IMPLEMENTED("getOsnapPoints");
}

QVDB::ErrorStatus QVDbEntity::getOsnapPoints(QVDB::OsnapMode, long, const QVGePoint3d&, const QVGePoint3d&,
                                             const QVGeMatrix3d&, QVGePoint3dArray&, QVArray<int>&) const {
  QV_NOT_IMPLEMENTED("getOsnapPoints");
}

QVDB::ErrorStatus QVDbEntity::getStretchPoints(QVGePoint3dArray&) const { QV_NOT_IMPLEMENTED("getStretchPoints"); }

QVDB::ErrorStatus QVDbEntity::getSubentClassId(const QVDbFullSubentPath&, _GUID*) const {
  QV_NOT_IMPLEMENTED("getSubentClassId");
}

QVDB::ErrorStatus QVDbEntity::getSubentPathGeomExtents(const QVDbFullSubentPath&, QVDbExtents&) const {
  QV_NOT_IMPLEMENTED("getSubentPathGeomExtents");
}

QVDB::ErrorStatus QVDbEntity::getSubentPathsAtGsMarker(unsigned int, long, const QVGePoint3d&, const QVGeMatrix3d&,
                                                       int&, QVDbFullSubentPath*&, int, QVDbObjectId*) const {
  QV_NOT_IMPLEMENTED("getSubentPathsAtGsMarker");
}

void QVDbEntity::gripStatus(QVDB::GripStat) { QV_NOT_IMPLEMENTED("gripStatus"); }

bool QVDbEntity::hideMeForDragging() const { QV_NOT_IMPLEMENTED("hideMeForDragging"); }

QVDB::ErrorStatus QVDbEntity::highlight(const QVDbFullSubentPath&, bool) const { QV_NOT_IMPLEMENTED("highlight"); }

QVDB::ErrorStatus QVDbEntity::intersectWith(const QVDbEntity*, QVDB::Intersect, const QVGePlane&, QVGePoint3dArray&,
                                            long, long) const {
  QV_NOT_IMPLEMENTED("intersectWith");
}

QVDB::ErrorStatus QVDbEntity::intersectWith(const QVDbEntity*, QVDB::Intersect, QVGePoint3dArray&, long, long) const {
  QV_NOT_IMPLEMENTED("intersectWith");
}

bool QVDbEntity::isContentSnappable() const { QV_NOT_IMPLEMENTED("isContentSnappable"); }

void QVDbEntity::list() const { QV_NOT_IMPLEMENTED("list"); }

QVDB::ErrorStatus QVDbEntity::moveGripPointsAt(const QVArray<int>&, const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("moveGripPointsAt");
}

QVDB::ErrorStatus QVDbEntity::moveGripPointsAt(const QVArray<QVRxObject*>&, const QVGeVector3d&, int) {
  QV_NOT_IMPLEMENTED("moveGripPointsAt");
}

QVDB::ErrorStatus QVDbEntity::moveGripPointsAtSubentPaths(const QVDbFullSubentPathArray&, const QVArray<QVRxObject*>&,
                                                          const QVGeVector3d&, int) {
  QV_NOT_IMPLEMENTED("moveGripPointsAtSubentPaths");
}

QVDB::ErrorStatus QVDbEntity::moveStretchPointsAt(const QVArray<int>&, const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("moveStretchPointsAt");
}

bool QVDbEntity::receiveShadows() const { QV_NOT_IMPLEMENTED("receiveShadows"); }

void QVDbEntity::saveAs(QVGiWorldDraw*, QVDB::SaveType) { QV_NOT_IMPLEMENTED("saveAs"); }

void QVDbEntity::setCastShadows(bool) { QV_NOT_IMPLEMENTED("setCastShadows"); }

QVDB::ErrorStatus QVDbEntity::setColor(const QVCmColor&, bool, QVDbDatabase*) { QV_NOT_IMPLEMENTED("setColor"); }

QVDB::ErrorStatus QVDbEntity::setVisualStyle(QVDbObjectId, VisualStyleType, bool) {
  QV_NOT_IMPLEMENTED("setVisualStyle");
}

QVDB::ErrorStatus QVDbEntity::subAddSubentPaths(const QVDbFullSubentPathArray&) {
  QV_NOT_IMPLEMENTED("subAddSubentPaths");
}

bool QVDbEntity::subCloneMeForDragging() { QV_NOT_IMPLEMENTED("subCloneMeForDragging"); }

QVDB::ErrorStatus QVDbEntity::subDeleteSubentPaths(const QVDbFullSubentPathArray&) {
  QV_NOT_IMPLEMENTED("subDeleteSubentPaths");
}

QVDB::ErrorStatus QVDbEntity::subentGripStatus(QVDB::GripStat, const QVDbFullSubentPath&) {
  QV_NOT_IMPLEMENTED("subentGripStatus");
}

QVDbEntity* QVDbEntity::subentPtr(const QVDbFullSubentPath&) const { QV_NOT_IMPLEMENTED("subentPtr"); }

QVDB::ErrorStatus QVDbEntity::subGetCompoundObjectTransform(QVGeMatrix3d&) const {
  QV_NOT_IMPLEMENTED("subGetCompoundObjectTransform");
}

QVDB::ErrorStatus QVDbEntity::subGetGripEntityUCS(const void*, QVGeVector3d&, QVGePoint3d&, QVGeVector3d&) const {
  QV_NOT_IMPLEMENTED("subGetGripEntityUCS");
}

QVDB::ErrorStatus QVDbEntity::subGetGripPoints(QVDbGripDataPtrArray&, double, int, const QVGeVector3d&, int) const {
  QV_NOT_IMPLEMENTED("subGetGripPoints");
}

QVDB::ErrorStatus QVDbEntity::subGetGripPoints(QVGePoint3dArray&, QVArray<int>&, QVArray<int>&) const {
  QV_NOT_IMPLEMENTED("subGetGripPoints");
}

QVDB::ErrorStatus QVDbEntity::subGetGripPointsAtSubentPath(const QVDbFullSubentPath&, QVDbGripDataPtrArray&, double,
                                                           int, const QVGeVector3d&, int) const {
  QV_NOT_IMPLEMENTED("subGetGripPointsAtSubentPath");
}

QVDB::ErrorStatus QVDbEntity::subGetGsMarkersAtSubentPath(const QVDbFullSubentPath&, QVArray<long>&) const {
  QV_NOT_IMPLEMENTED("subGetGsMarkersAtSubentPath");
}

QVDB::ErrorStatus QVDbEntity::subGetOsnapPoints(QVDB::OsnapMode, long, const QVGePoint3d&, const QVGePoint3d&,
                                                const QVGeMatrix3d&, QVGePoint3dArray&, QVArray<int>&,
                                                const QVGeMatrix3d&) const {
  QV_NOT_IMPLEMENTED("subGetOsnapPoints");
}

QVDB::ErrorStatus QVDbEntity::subGetOsnapPoints(QVDB::OsnapMode, long, const QVGePoint3d&, const QVGePoint3d&,
                                                const QVGeMatrix3d&, QVGePoint3dArray&, QVArray<int>&) const {
  QV_NOT_IMPLEMENTED("subGetOsnapPoints");
}

QVDB::ErrorStatus QVDbEntity::subGetStretchPoints(QVGePoint3dArray&) const {
  QV_NOT_IMPLEMENTED("subGetStretchPoints");
}

QVDB::ErrorStatus QVDbEntity::subGetSubentClassId(const QVDbFullSubentPath&, _GUID*) const {
  QV_NOT_IMPLEMENTED("subGetSubentClassId");
}

QVDB::ErrorStatus QVDbEntity::subGetSubentPathGeomExtents(const QVDbFullSubentPath&, QVDbExtents&) const {
  QV_NOT_IMPLEMENTED("subGetSubentPathGeomExtents");
}

QVDB::ErrorStatus QVDbEntity::subGetSubentPathsAtGsMarker(unsigned int, long, const QVGePoint3d&,
                                                          const QVGeMatrix3d&, int&, QVDbFullSubentPath*&, int,
                                                          QVDbObjectId*) const {
  QV_NOT_IMPLEMENTED("subGetSubentPathsAtGsMarker");
}

void QVDbEntity::subGripStatus(QVDB::GripStat) { QV_NOT_IMPLEMENTED("subGripStatus"); }

bool QVDbEntity::subHideMeForDragging() const { QV_NOT_IMPLEMENTED("subHideMeForDragging"); }

QVDB::ErrorStatus QVDbEntity::subHighlight(const QVDbFullSubentPath&, bool) const {
  QV_NOT_IMPLEMENTED("subHighlight");
}

QVDB::ErrorStatus QVDbEntity::subIntersectWith(const QVDbEntity*, QVDB::Intersect, const QVGePlane&,
                                               QVGePoint3dArray&, long, long) const {
  QV_NOT_IMPLEMENTED("subIntersectWith");
}

bool QVDbEntity::subIsContentSnappable() const { QV_NOT_IMPLEMENTED("subIsContentSnappable"); }

void QVDbEntity::subList() const { QV_NOT_IMPLEMENTED("subList"); }

QVDB::ErrorStatus QVDbEntity::subMoveGripPointsAt(const QVArray<int>&, const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("subMoveGripPointsAt");
}

QVDB::ErrorStatus QVDbEntity::subMoveGripPointsAt(const QVArray<QVRxObject*>&, const QVGeVector3d&, int) {
  QV_NOT_IMPLEMENTED("subMoveGripPointsAt");
}

QVDB::ErrorStatus QVDbEntity::subMoveGripPointsAtSubentPaths(const QVDbFullSubentPathArray&,
                                                             const QVArray<QVRxObject*>&, const QVGeVector3d&, int) {
  QV_NOT_IMPLEMENTED("subMoveGripPointsAtSubentPaths");
}

QVDB::ErrorStatus QVDbEntity::subMoveStretchPointsAt(const QVArray<int>&, const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("subMoveStretchPointsAt");
}

void QVDbEntity::subSetDatabaseDefaults(QVDbDatabase*) { QV_NOT_IMPLEMENTED("subSetDatabaseDefaults"); }

QVDB::ErrorStatus QVDbEntity::subSubentGripStatus(QVDB::GripStat, const QVDbFullSubentPath&) {
  QV_NOT_IMPLEMENTED("subSubentGripStatus");
}

QVDbEntity* QVDbEntity::subSubentPtr(const QVDbFullSubentPath&) const { QV_NOT_IMPLEMENTED("subSubentPtr"); }

QVDB::ErrorStatus QVDbEntity::subTransformBy(const QVGeMatrix3d&) { QV_NOT_IMPLEMENTED("subTransformBy"); }

QVDB::ErrorStatus QVDbEntity::subTransformSubentPathsBy(const QVDbFullSubentPathArray&, const QVGeMatrix3d&) {
  QV_NOT_IMPLEMENTED("subTransformSubentPathsBy");
}

QVDB::ErrorStatus QVDbEntity::subUnhighlight(const QVDbFullSubentPath&, bool) const {
  QV_NOT_IMPLEMENTED("subUnhighlight");
}

QVDB::ErrorStatus QVDbEntity::transformSubentPathsBy(const QVDbFullSubentPathArray&, const QVGeMatrix3d&) {
  QV_NOT_IMPLEMENTED("transformSubentPathsBy");
}

QVDB::ErrorStatus QVDbEntity::unhighlight(const QVDbFullSubentPath&, bool) const { QV_NOT_IMPLEMENTED("unhighlight"); }

void QVDbEntity::draw() { QV_NOT_IMPLEMENTED("draw"); }

QVCmEntityColor QVDbEntity::entityColor() const { QV_NOT_IMPLEMENTED("entityColor"); }

QVDB::ErrorStatus QVDbEntity::getCompoundObjectTransform(QVGeMatrix3d&) const {
  QV_NOT_IMPLEMENTED("getCompoundObjectTransform");
}

bool QVDbEntity::boundingBoxIntersectWith(const QVDbEntity*, QVDB::Intersect, QVGePoint3dArray&, long, long) const {
  QV_NOT_IMPLEMENTED("boundingBoxIntersectWith");
}

bool QVDbEntity::boundingBoxIntersectWith(const QVDbEntity*, QVDB::Intersect, const QVGePlane&, QVGePoint3dArray&,
                                          long, long) const {
  QV_NOT_IMPLEMENTED("boundingBoxIntersectWith");
}

QVDB::ErrorStatus QVDbEntity::addSubentPaths(const QVDbFullSubentPathArray&) { QV_NOT_IMPLEMENTED("addSubentPaths"); }

QVDB::ErrorStatus QVDbEntity::deleteSubentPaths(const QVDbFullSubentPathArray&) {
  QV_NOT_IMPLEMENTED("deleteSubentPaths");
}

QVDbObjectId QVDbEntity::getPlotStyleNameId() const { QV_NOT_IMPLEMENTED("getPlotStyleNameId"); }

int QVDbEntity::highlightState(const QVDbFullSubentPath&) const { QV_NOT_IMPLEMENTED("highlightState"); }

QVDB::ErrorStatus QVDbEntity::popHighlight(const QVDbFullSubentPath&) { QV_NOT_IMPLEMENTED("popHighlight"); }

QVDB::ErrorStatus QVDbEntity::pushHighlight(const QVDbFullSubentPath&, int) { QV_NOT_IMPLEMENTED("pushHighlight"); }

QVDbObjectId QVDbEntity::visualStyleId(VisualStyleType) const { QV_NOT_IMPLEMENTED("visualStyleId"); }

// --- registration

QVRxClass* QVDbEntity::desc() { return dwgClassMapDesc(kClassName); }

// Registration takes a function that makes an object of the class, but a bare entity cannot be
// made that way. The call throws instead of returning null, so code that creates objects by class
// has to be ready for the exception.
QVRxObject* QVDbEntity::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kEntityPseudoConstructor); }

// The parent's descriptor is fetched during the call, so QVDbObject has to be registered before
// this class, and this class before those derived from it.
void QVDbEntity::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbEntity::pseudoConstructor, 19, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

// The function passed in is neither called nor kept; both forms register in the same way.
void QVDbEntity::rxInit(void (*)()) { rxInit(); }

// The descriptor found by name is deleted, so pointers taken earlier from desc or isA must not be
// used after this.
void QVDbEntity::rxUninit() { deleteQVRxClass(desc()); }

// Finds the plot style called name in the database's dictionary and adds a placeholder object
// under that name when there is none. The status tells whether the name was there, and id tells
// which object stands for it now.
QVDB::ErrorStatus qvDbPlotStyleNameId(const QVDbDatabase* database, const QVDB::String& name, QVDbObjectId& id) {
  if (database == nullptr)
    return QVDB::eNoDatabase;
  const QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(database);
  // Plot styles have names only while the drawing is not in colour-dependent mode, which a nonzero
  // PSTYLEMODE stands for. A database without an implementation gets the same answer.
  if (impl == nullptr || impl->header().m_PSTYLEMODE)
    return QVDB::ePlotStyleInColorDependentMode;
  // The cast is needed because the getter is not const. The database is not constant in effect
  // either: a missing name adds an object to the dictionary further down.
  const QVDbObjectId dictionaryId = const_cast<QVDbDatabase*>(database)->getPlotStyleNameDictionaryId(true);
  // Read from a file the dictionary is a dictionary with default; one of
  // another class (a proxy among them) cannot name plot styles.
  auto* dictionary = dynamic_cast<QVDbDictionaryWithDefault*>(dictionaryId.openObject(QVDB::kForRead));
  // Covers an id that did not open as well as a dictionary of another class.
  if (dictionary == nullptr)
    return QVDB::eBadPlotStyleName;
  const QVDB::ErrorStatus found = dictionary->getAt(name.c_str(), id);
  // Either the name was found or the search failed for another reason than a missing name. Both
  // results go back as they are and nothing is added.
  if (found != QVDB::eKeyNotFound)
    return found;
  // The search needed read access only; the dictionary has to be open for write before setAt
  // changes it.
  dictionary->upgradeOpen();
  auto* placeholder = new QVDbPlaceHolder;
  // With a valid id the placeholder belongs to the dictionary and must not be deleted here. A null
  // id means it was not taken in and is still this function's to free.
  id = dictionary->setAt(name.c_str(), placeholder);
  if (id.isNull())
    delete placeholder;
  // Returned even when the entry was added, so the status alone does not show a failure; a null id
  // does. For a new name the caller sees eKeyNotFound with a valid id, and a later call finds the
  // entry.
  return QVDB::eKeyNotFound;
}
