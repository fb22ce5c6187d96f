// The processors of the surface entities: extruded, lofted, swept, plane,
// revolved and NURBS surfaces, with their options, matrices and the
// entities they own (profiles, paths, cross sections). An owned entity comes
// from a "SubEntity" child: a DWG type and the entity's fields as DWG bit
// data, read into a free-standing entity that the surface owns. The ACIS
// body goes through the modeler-geometry processor; nothing is recomputed
// when an element ends.
#include "Solids/DbExtrudedSurfaceImpl.h"
#include "Solids/DbLoftOptionsImpl.h"
#include "Solids/DbLoftedSurfaceImpl.h"
#include "Solids/DbNurbSurfaceImpl.h"
#include "Solids/DbPlaneSurfaceImpl.h"
#include "Solids/DbRevolveOptionsImpl.h"
#include "Solids/DbRevolvedSurfaceImpl.h"
#include "Solids/DbSurfaceImpl.h"
#include "Solids/DbSweepOptionsImpl.h"
#include "Solids/DbSweptSurfaceImpl.h"
#include "XmlLoader/XmlDbObject.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlGeMatrix3d.h"
#include "XmlLoader/XmlModelerGeometry.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbHelix.h>
#include <QV/Db/DbLoftedSurface.h>
#include <QV/Db/DbNurbSurface.h>
#include <QV/Db/DbPlaneSurface.h>
#include <QV/Db/DbRevolvedSurface.h>
#include <QV/Db/DbSweptSurface.h>
#include <QV/Logger/Log.h>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace XmlProcessor {
namespace {

// Turns the elements of a surface into calls on its implementation object as the parser meets
// them. The table at the end ties element names to processors derived from DbSurface, whose
// onStart offers a child first to the common entity code, then to the shared surface fields, then
// to the ownChild hook of the kind. Nested processors hold raw pointers into that same
// implementation object and write there directly, so no result is handed back. Raw bytes travel
// through the handler's keyed blocks, which all elements share, so a key set here is cleared again
// when its element ends. Sub-entities become real entities at their element's end or, for class
// numbers, from the handler's atEnd queue.
constexpr char kModelerGeometry[] = "QvDbModelerGeometry";
constexpr char kSubEntity[] = "SubEntity";
// Serves twice: as the name of the child element and as the key its bytes are stored under in the
// handler's blocks.
constexpr char kSubEntityData[] = "Data";
// Tested by itself in two places: the helix is constructed directly, so it neither asks the type
// lookup nor waits for the class list.
constexpr unsigned short kHelixType = QVDbSurfaceImpl::kHelixSubEntity;
// The lowest type treated as a class number of the drawing: 499 is settled at its element's end,
// 500 waits for the class list.
constexpr unsigned short kFirstClassNumber = 500;
// Logged when the lookup throws. The %u is why the callers widen the 16-bit type to unsigned
// first.
constexpr char kNoObjectOfTypeLog[] =
    "XML drawing: a surface's sub-entity of type %u, whose class makes no objects of its own; left out";
// Logged when the lookup reports eWrongSubentityType; the entity then ends up null unless the
// lookup still returned one.
constexpr char kUnknownClassLog[] =
    "XML drawing: a surface's sub-entity of class number %u, which the drawing's class list does not hold; left out";

// ============================================================ options

// An 8-bit number widened into a 32-bit option, as the form is read.
template <class Option>
Option option8(XmlfileSAXHandler* handler, Option current, int attributeCount, const char** attributes) {
  // Seeded from the current option, so a read that stores nothing gives the same option back. Only
  // the low eight bits survive the trip: a current value of 3 comes back as 3, while 300 would
  // come back as 44.
  auto value = static_cast<unsigned char>(current);
  handler->filer->ReadUInt8(value, attributeCount, attributes);
  return static_cast<Option>(value);
}

// Fills the options object in place, one field per child element. The pointer is borrowed: the
// options belong to the surface and are neither copied nor freed here. A name that matches nothing
// is skipped and leaves its field at the value it had.
class DbSweepOptions : public Base {
 public:
  explicit DbSweepOptions(QVDbSweepOptionsImpl* options) : m_pOptions(options) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVDbSweepOptionsImpl& o = *m_pOptions;
    const QVDbXmlFiler& filer = *handler->filer;
    // The two matrices are elements with content of their own, so each gets a processor that is
    // given the matrix's address. They return before the chain of plain values below, where a
    // value is complete once its attributes are read.
    if (is(name, "SweepEntityTransform"))
      return std::make_unique<GeMatrix3d>(&o.sweepEntityTransform);
    if (is(name, "PathEntityTransform"))
      return std::make_unique<GeMatrix3d>(&o.pathEntityTransform);
    if (is(name, "DraftAngle"))
      filer.ReadDouble(o.draftAngle, attributeCount, attributes);
    else if (is(name, "StartDraftDist"))
      filer.ReadDouble(o.startDraftDist, attributeCount, attributes);
    else if (is(name, "EndDraftDist"))
      filer.ReadDouble(o.endDraftDist, attributeCount, attributes);
    else if (is(name, "TwistAngle"))
      filer.ReadDouble(o.twistAngle, attributeCount, attributes);
    else if (is(name, "ScaleFactor"))
      filer.ReadDouble(o.scaleFactor, attributeCount, attributes);
    else if (is(name, "AlignAngle"))
      // The engine's dump carries it beside the values above.
      filer.ReadDouble(o.alignAngle, attributeCount, attributes);
    else if (is(name, "Solid"))
      filer.ReadBool(o.solid, attributeCount, attributes);
    else if (is(name, "Align"))
      o.align = option8(handler, o.align, attributeCount, attributes);
    else if (is(name, "MiterOption"))
      o.miterOption = option8(handler, o.miterOption, attributeCount, attributes);
    else if (is(name, "AlignStartFlag"))
      filer.ReadBool(o.alignStartFlag, attributeCount, attributes);
    else if (is(name, "BankFlag"))
      filer.ReadBool(o.bankFlag, attributeCount, attributes);
    else if (is(name, "BasePointSet"))
      filer.ReadBool(o.basePointSet, attributeCount, attributes);
    else if (is(name, "SweepTransformComputed"))
      filer.ReadBool(o.sweepTransformComputed, attributeCount, attributes);
    else if (is(name, "PathTransformComputed"))
      filer.ReadBool(o.pathTransformComputed, attributeCount, attributes);
    else if (is(name, "TwistRefVec"))
      filer.ReadVector3d(o.twistRefVec, attributeCount, attributes);
    // Null means that nothing below this element needs a processor, both for a value just read and
    // for an unknown name.
    return nullptr;
  }

 private:
  QVDbSweepOptionsImpl* m_pOptions;
};

// Same scheme as the sweep options: a borrowed pointer, fields written as their elements start,
// absent elements leaving the present values. It has no nested processors, since its children are
// all plain values. Only the normal option is an enumeration-like value that goes through option8.
class DbLoftOptions : public Base {
 public:
  explicit DbLoftOptions(QVDbLoftOptionsImpl* options) : m_pOptions(options) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVDbLoftOptionsImpl& o = *m_pOptions;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Normal"))
      o.normal = option8(handler, o.normal, attributeCount, attributes);
    else if (is(name, "DraftStart"))
      filer.ReadDouble(o.draftStart, attributeCount, attributes);
    else if (is(name, "DraftEnd"))
      filer.ReadDouble(o.draftEnd, attributeCount, attributes);
    else if (is(name, "DraftStartMag"))
      filer.ReadDouble(o.draftStartMag, attributeCount, attributes);
    else if (is(name, "DraftEndMag"))
      filer.ReadDouble(o.draftEndMag, attributeCount, attributes);
    else if (is(name, "ArcLengthParam"))
      filer.ReadBool(o.arcLengthParam, attributeCount, attributes);
    else if (is(name, "NoTwist"))
      filer.ReadBool(o.noTwist, attributeCount, attributes);
    else if (is(name, "AlignDirection"))
      filer.ReadBool(o.alignDirection, attributeCount, attributes);
    else if (is(name, "Simplify"))
      filer.ReadBool(o.simplify, attributeCount, attributes);
    else if (is(name, "Closed"))
      filer.ReadBool(o.closed, attributeCount, attributes);
    else if (is(name, "Ruled"))
      filer.ReadBool(o.ruled, attributeCount, attributes);
    else if (is(name, "VirtualGuide"))
      filer.ReadBool(o.virtualGuide, attributeCount, attributes);
    return nullptr;
  }

 private:
  QVDbLoftOptionsImpl* m_pOptions;
};

// Three plain values written into the borrowed options; the angles and distances of the revolution
// itself are children of the surface element and are read by DbRevolvedSurface.
class DbRevolveOptions : public Base {
 public:
  explicit DbRevolveOptions(QVDbRevolveOptionsImpl* options) : m_pOptions(options) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVDbRevolveOptionsImpl& o = *m_pOptions;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "DraftAngle"))
      filer.ReadDouble(o.draftAngle, attributeCount, attributes);
    else if (is(name, "TwistAngle"))
      filer.ReadDouble(o.twistAngle, attributeCount, attributes);
    else if (is(name, "CloseToAxis"))
      filer.ReadBool(o.closeToAxis, attributeCount, attributes);
    return nullptr;
  }

 private:
  QVDbRevolveOptionsImpl* m_pOptions;
};

// ============================================================ sub-entities

// Where a sub-entity goes; it takes the entity (null for none).
using Receiver = std::function<void(std::unique_ptr<QVDbEntity>)>;

// A free-standing entity of the type, its fields read from `data` for the
// surface that is to own it; null when the type makes no entity.
std::unique_ptr<QVDbEntity> subEntityOf(XmlfileSAXHandler* handler, QVDbSurfaceImpl* surface, unsigned short type,
                                        const QVDB::BinaryData& data) {
  // Stays null on the paths that make nothing, which callers pass on as "no entity" instead of
  // treating it as an error.
  std::unique_ptr<QVDbEntity> entity;
  if (type == kHelixType) {
    entity = std::make_unique<QVDbHelix>();
  } else {
    // The lookup has two ways to fail: an exception, caught below, and a status, which is only
    // logged. After a bad status the code goes on with whatever object came back.
    QVDB::ErrorStatus status = QVDB::eOk;
    std::unique_ptr<QVDbObject> object;
    try {
      object.reset(GetObjectByTypeTmp(type, handler->database, &status));
    } catch (const std::exception&) {
      // A base class registered under the number makes no objects of its own.
      Log::Get("core")->error(kNoObjectOfTypeLog, static_cast<unsigned>(type));
      // Still null here, and the return skips the field reading, which needs an entity to fill.
      return entity;
    }
    if (status == QVDB::eWrongSubentityType)
      Log::Get("core")->error(kUnknownClassLog, static_cast<unsigned>(type));
    // The lookup gives any database object, but a surface can own only an entity. If the cast
    // fails, or the object is null, `object` keeps ownership and frees it on leaving the block. If
    // it succeeds, release comes before reset so that two owners never hold the same pointer.
    if (auto* made = dynamic_cast<QVDbEntity*>(object.get())) {
      object.release();
      entity.reset(made);
    }
  }
  // A kind whose data the surface does not decode keeps its constructor's
  // values, and so does one whose data end early.
  if (entity)
    surface->takeSubEntityData(*entity, type, data, static_cast<QVDB::AcDbDwgVersion>(QVDbSurfaceImpl::kXmlDataVersion));
  // The caller owns the result until a receiver hands it to the surface.
  return entity;
}

// "SubEntity": "DwgType", "BitDataSize" (kept, not checked) and the "Data"
// block. Its own block only, and the key is cleared at its end whatever
// came, so that a later element never takes these bytes. A class number of
// the drawing is settled once every element is in, when the class list is.
class SubEntity : public Base {
 public:
  explicit SubEntity(QVDbSurfaceImpl* surface) : m_pSurface(surface) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The type has to come before the "Data" element: while m_type is still 0 the data branch does
    // not match, no key is set, and the element ends without an entity.
    if (is(name, "DwgType")) {
      handler->filer->ReadUInt16(m_type, attributeCount, attributes);
    } else if (is(name, "BitDataSize")) {
      handler->filer->ReadUInt32(m_bits, attributeCount, attributes);
    } else if (is(name, kSubEntityData) && m_type != 0) {
      // The key tells the handler where to store the bytes that follow; m_ownData records that
      // this element asked for them, so onEnd does not take a block stored under the same key by
      // something else.
      handler->blocks.setKey(kSubEntityData);
      m_ownData = true;
    }
    return nullptr;
  }

  // Every path calls receiver() exactly once and while the element is ending, even when the entity
  // itself comes later. The cross sections depend on this, since their receiver() claims the place
  // in the list.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    QVDB::BinaryData* block = m_ownData ? handler->blocks.getData(kSubEntityData) : nullptr;
    if (block == nullptr) {
      handler->blocks.clear(kSubEntityData);
      // Without data no entity is built, whatever the type was, but the receiver is still told so
      // with a null.
      receiver()(nullptr);
      return;
    }
    // Copied out before the key is cleared, because `block` points into the handler's own store.
    // The copy also gives the deferred call below bytes that later elements cannot replace.
    QVDB::BinaryData data = *block;
    handler->blocks.clear(kSubEntityData);
    if (m_type >= kFirstClassNumber && m_type != kHelixType) {
      // Local copies, so that the lambda captures plain values and not `this`; the queued call
      // must not depend on this processor, whose element is over by then.
      QVDbSurfaceImpl* surface = m_pSurface;
      const unsigned short type = m_type;
      // Obtained now and not inside the lambda, so that the target is fixed in document order. If
      // a first cross section has a class number and a second has a type below 500, the second is
      // filled in at once at index 1, and the first still lands at index 0 later.
      Receiver receive = receiver();
      handler->atEnd.push_back([surface, type, data, receive](XmlfileSAXHandler* h) {
        receive(subEntityOf(h, surface, type, data));
      });
      return;
    }
    // Types below the class numbers, and the helix, do not need the drawing's class list and are
    // settled at once.
    receiver()(subEntityOf(handler, m_pSurface, m_type, data));
  }

 protected:
  // Where the entity of this element goes; called once, at its end.
  virtual Receiver receiver() = 0;

  // The surface as the base type, used to decode the data. The derived classes keep a second
  // pointer to the same object in its own type, because their setters are not part of the base.
  QVDbSurfaceImpl* m_pSurface;

 private:
  unsigned short m_type = 0;
  unsigned m_bits = 0;
  bool m_ownData = false;
};

// The extruded surface has a single role for a sub-entity, so the element's attributes are not
// consulted.
class SubEntityExtrudedSurface : public SubEntity {
 public:
  explicit SubEntityExtrudedSurface(QVDbExtrudedSurfaceImpl* surface) : SubEntity(surface), m_pTarget(surface) {}

 protected:
  Receiver receiver() override {
    QVDbExtrudedSurfaceImpl* target = m_pTarget;
    // release() passes ownership to the surface along with the raw pointer. The lambda captures
    // the target by value, so it stays usable after this processor is gone; a null entity is
    // passed on as null.
    return [target](std::unique_ptr<QVDbEntity> entity) { target->setSweepEntity(entity.release()); };
  }

 private:
  QVDbExtrudedSurfaceImpl* m_pTarget;
};

// Like the extruded case, but the entity becomes the profile being revolved.
class SubEntityRevolvedSurface : public SubEntity {
 public:
  explicit SubEntityRevolvedSurface(QVDbRevolvedSurfaceImpl* surface) : SubEntity(surface), m_pTarget(surface) {}

 protected:
  Receiver receiver() override {
    QVDbRevolvedSurfaceImpl* target = m_pTarget;
    return [target](std::unique_ptr<QVDbEntity> entity) { target->setRevolveEntity(entity.release()); };
  }

 private:
  QVDbRevolvedSurfaceImpl* m_pTarget;
};

// The role comes from the element's "type": exactly "sweep" or "path"; an
// entity of any other role is freed.
class SubEntitySweptSurface : public SubEntity {
 public:
  // The role is taken by value and moved into the member, so the processor does not refer to the
  // caller's local string.
  SubEntitySweptSurface(QVDbSweptSurfaceImpl* surface, QVDB::String role)
      : SubEntity(surface), m_pTarget(surface), m_role(std::move(role)) {}

 protected:
  Receiver receiver() override {
    QVDbSweptSurfaceImpl* target = m_pTarget;
    // The role is decided here, before the lambda is made, so the lambda needs to carry only the
    // target.
    if (m_role == QVDB::String(L"sweep"))
      return [target](std::unique_ptr<QVDbEntity> entity) { target->setSweepEntity(entity.release()); };
    if (m_role == QVDB::String(L"path"))
      return [target](std::unique_ptr<QVDbEntity> entity) { target->setPathEntity(entity.release()); };
    // No release() here: the surface is given the pointer while the entity still exists, and the
    // unique_ptr parameter frees the entity when the lambda returns. The pointer may be null.
    return [target](std::unique_ptr<QVDbEntity> entity) { target->forgetSubEntity(entity.get()); };
  }

 private:
  QVDbSweptSurfaceImpl* m_pTarget;
  QVDB::String m_role;
};

// Every cross section takes its place in the list at its element's end,
// also an empty one.
class SubEntityCrossSections : public SubEntity {
 public:
  explicit SubEntityCrossSections(QVDbLoftedSurfaceImpl* surface) : SubEntity(surface), m_pTarget(surface) {}

 protected:
  Receiver receiver() override {
    QVDbLoftedSurfaceImpl* target = m_pTarget;
    // The size before the append is the index of the new place: with two sections present, index
    // is 2 and the list grows to three. Calling receiver() a second time would therefore leave an
    // extra empty place.
    const std::size_t index = target->crossSections().size();
    target->appendCrossSection(nullptr);
    // Captures the index and not the address of the place, since later sections may make the list
    // grow before a deferred entity arrives.
    return [target, index](std::unique_ptr<QVDbEntity> entity) { target->setCrossSectionAt(index, entity.release()); };
  }

 private:
  QVDbLoftedSurfaceImpl* m_pTarget;
};

// Only a container: it accepts "SubEntity" children and skips others. Each child gets a fresh
// processor, because the type and the data flag belong to one element.
class CrossSections : public DbObject {
 public:
  explicit CrossSections(QVDbLoftedSurfaceImpl* surface) : m_pSurface(surface) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int, const char**) override {
    if (is(name, kSubEntity))
      return std::make_unique<SubEntityCrossSections>(m_pSurface);
    return nullptr;
  }

 private:
  QVDbLoftedSurfaceImpl* m_pSurface;
};

// ============================================================ surfaces

// The part every surface shares: the entity's children, the densities and
// the ACIS body; `roundTrip` says whether the kind keeps a "RoundTripData"
// block until its end (where it is dropped).
template <class T, class TImpl>
class DbSurface : public DbEntity<T, TImpl> {
 public:
  // The kinds below pass a fixed `roundTrip` value, so the choice depends on the class and never
  // on the drawing.
  DbSurface(XmlfileSAXHandler* handler, bool roundTrip) : DbEntity<T, TImpl>(handler), m_roundTrip(roundTrip) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The common entity children come first, so a surface kind cannot redefine a name that
    // entityChild answers with a processor.
    if (std::unique_ptr<IBase> child = this->entityChild(handler, name, attributeCount, attributes))
      return child;
    TImpl& surface = *this->m_pImpl;
    if (is(name, "NumU")) {
      // The present density goes into readOver as the starting value, and the result goes through
      // the setter. The same pattern is used for the values of the kinds below.
      surface.setUIsolineDensity(readOver(handler, surface.uIsolineDensity(), attributeCount, attributes));
      return nullptr;
    }
    if (is(name, "NumV")) {
      surface.setVIsolineDensity(readOver(handler, surface.vIsolineDensity(), attributeCount, attributes));
      return nullptr;
    }
    if (is(name, kModelerGeometry))
      return std::make_unique<DbModelerGeometry>(this->m_pImpl, this->m_pObject, this->m_handle);
    // A null child alone is ambiguous: a plain value that was just read and an unknown name both
    // give null. The flag separates them, so the round-trip test runs only for names the kind did
    // not claim.
    bool own = false;
    std::unique_ptr<IBase> child = ownChild(handler, name, attributeCount, attributes, own);
    if (!own && m_roundTrip && is(name, kRoundTripData))
      handler->blocks.setKey(kRoundTripData);
    return child;
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The common end of the entity runs first; only then is the round-trip block dropped, so that
    // it does not linger under its key for a later element.
    DbEntity<T, TImpl>::onEnd(handler, name);
    if (m_roundTrip && handler->blocks.hasData(kRoundTripData))
      handler->blocks.clear(kRoundTripData);
  }

 protected:
  // The kind's own children; `own` says whether the child is one.
  virtual std::unique_ptr<IBase> ownChild(XmlfileSAXHandler*, const char*, int, const char**, bool& own) {
    // The default claims nothing, which is enough for a kind without children of its own, such as
    // the plane surface.
    own = false;
    return nullptr;
  }

 private:
  // False means that the "RoundTripData" key is neither set nor cleared by this processor.
  bool m_roundTrip;
};

class DbExtrudedSurface : public DbSurface<QVDbExtrudedSurface, QVDbExtrudedSurfaceImpl> {
 public:
  explicit DbExtrudedSurface(XmlfileSAXHandler* handler) : DbSurface(handler, true) {}

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes, bool& own) override {
    QVDbExtrudedSurfaceImpl& surface = *m_pImpl;
    // Set in advance so that the early returns count as claimed; only the final else takes it
    // back. A new branch that returns early needs no extra line, but one added after that else
    // would have to set the flag itself.
    own = true;
    if (is(name, "QvDbSweepOptions"))
      return std::make_unique<DbSweepOptions>(QVDbSweepOptionsImpl::getImpl(surface.sweepOptions()));
    // The matrix is filled through its address inside the surface, whereas the sweep vector goes
    // through a setter.
    if (is(name, "Transform"))
      return std::make_unique<GeMatrix3d>(&surface.getTransform());
    if (is(name, kSubEntity))
      return std::make_unique<SubEntityExtrudedSurface>(m_pImpl);
    if (is(name, "SweepVec"))
      surface.setSweepVec(readOver(handler, surface.getSweepVec(), attributeCount, attributes));
    else
      own = false;
    return nullptr;
  }
};

class DbLoftedSurface : public DbSurface<QVDbLoftedSurface, QVDbLoftedSurfaceImpl> {
 public:
  explicit DbLoftedSurface(XmlfileSAXHandler* handler) : DbSurface(handler, true) {}

 protected:
  // Guides and a path are not read: the loaded surface has none.
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes, bool& own) override {
    QVDbLoftedSurfaceImpl& surface = *m_pImpl;
    own = true;
    if (is(name, "LoftEntityTransform"))
      return std::make_unique<GeMatrix3d>(&surface.entityTransform());
    // The element name is compared as spelled here. With any other spelling the element would go
    // unclaimed and the loft options would silently keep their present values.
    if (is(name, "LoftOpions"))
      return std::make_unique<DbLoftOptions>(surface.loftOptions().getImpl());
    // The sections sit one level deeper than in the other kinds, so a "SubEntity" directly under
    // the lofted surface is not claimed.
    if (is(name, "CrossSections"))
      return std::make_unique<CrossSections>(m_pImpl);
    if (is(name, "Solid"))
      surface.setSolid(readOver(handler, surface.solid(), attributeCount, attributes));
    else
      own = false;
    return nullptr;
  }
};

class DbSweptSurface : public DbSurface<QVDbSweptSurface, QVDbSweptSurfaceImpl> {
 public:
  explicit DbSweptSurface(XmlfileSAXHandler* handler) : DbSurface(handler, false) {}

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes, bool& own) override {
    QVDbSweptSurfaceImpl& surface = *m_pImpl;
    own = true;
    // These two names also occur inside "QvDbSweepOptions". Here they fill the surface's own
    // matrices; there DbSweepOptions fills those of the options, so the two sets stay separate.
    if (is(name, "SweepEntityTransform"))
      return std::make_unique<GeMatrix3d>(&surface.sweepEntityTransform());
    if (is(name, "PathEntityTransform"))
      return std::make_unique<GeMatrix3d>(&surface.pathEntityTransform());
    if (is(name, "QvDbSweepOptions"))
      return std::make_unique<DbSweepOptions>(QVDbSweepOptionsImpl::getImpl(surface.sweepOptions()));
    if (is(name, kSubEntity)) {
      // Extruded and revolved surfaces hold one entity, but a swept one has two kinds of it under
      // the same element name. The "type" attribute tells them apart and is at hand only here, at
      // the start tag, so it is read now and given to the processor.
      QVDB::String role;
      handler->filer->ReadString(role, "type", attributeCount, attributes);
      return std::make_unique<SubEntitySweptSurface>(m_pImpl, role);
    }
    // Reached only by names that matched nothing, because each branch above returns.
    own = false;
    return nullptr;
  }
};

// Adds no children to the shared part; the class exists to fix the round-trip choice and to have a
// constructor that takes only the handler.
class DbPlaneSurface : public DbSurface<QVDbPlaneSurface, QVDbPlaneSurfaceImpl> {
 public:
  explicit DbPlaneSurface(XmlfileSAXHandler* handler) : DbSurface(handler, true) {}
};

class DbRevolvedSurface : public DbSurface<QVDbRevolvedSurface, QVDbRevolvedSurfaceImpl> {
 public:
  explicit DbRevolvedSurface(XmlfileSAXHandler* handler) : DbSurface(handler, true) {}

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes, bool& own) override {
    QVDbRevolvedSurfaceImpl& s = *m_pImpl;
    // Claimed in advance as in the other kinds. The three nested elements return their processors,
    // and the plain values fall through the chain to the null at the end.
    own = true;
    if (is(name, kSubEntity))
      return std::make_unique<SubEntityRevolvedSurface>(m_pImpl);
    if (is(name, "Transform"))
      return std::make_unique<GeMatrix3d>(&s.transform());
    if (is(name, "QvDbRevolveOptions"))
      return std::make_unique<DbRevolveOptions>(s.revolveOptions().getImpl());
    if (is(name, "AxisOrigin"))
      s.setAxisPnt(readOver(handler, s.axisPnt(), attributeCount, attributes));
    else if (is(name, "AxisVector"))
      s.setAxisVec(readOver(handler, s.axisVec(), attributeCount, attributes));
    else if (is(name, "RevolutionAngle"))
      s.setRevolveAngle(readOver(handler, s.revolveAngle(), attributeCount, attributes));
    else if (is(name, "StartAngle"))
      s.setStartAngle(readOver(handler, s.startAngle(), attributeCount, attributes));
    else if (is(name, "StartDraftDistance"))
      s.setStartDraftDistance(readOver(handler, s.startDraftDistance(), attributeCount, attributes));
    else if (is(name, "EndDraftDistance"))
      s.setEndDraftDistance(readOver(handler, s.endDraftDistance(), attributeCount, attributes));
    else if (is(name, "Solid"))
      s.setSolid(readOver(handler, s.solid(), attributeCount, attributes));
    else
      own = false;
    return nullptr;
  }
};

class DbNurbSurface : public DbSurface<QVDbNurbSurface, QVDbNurbSurfaceImpl> {
 public:
  explicit DbNurbSurface(XmlfileSAXHandler* handler) : DbSurface(handler, false) {}

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes, bool& own) override {
    QVDbNurbSurfaceImpl& s = *m_pImpl;
    own = true;
    if (is(name, "UnkInt16")) {
      // Read into a local that starts with the field's value, so a read that stores nothing leaves
      // the field as it was.
      short value = s.m_unkInt16;
      handler->filer->ReadInt16(value, attributeCount, attributes);
      s.m_unkInt16 = value;
    } else if (is(name, "ShowCVHull")) {
      handler->filer->ReadBool(s.m_bShowCVHull, attributeCount, attributes);
    } else if (is(name, "UnkVector")) {
      // Four vectors in order; a fifth has nowhere to go.
      if (m_vectors < 4)
        handler->filer->ReadVector3d(s.m_unkVectors[m_vectors], attributeCount, attributes);
      // The count stops at 4 instead of running on. An unsigned char that went on counting would
      // be back at 0 after 256 vectors, and the next one would overwrite the first. Surplus
      // vectors still count as claimed, so they are not tried as round-trip data.
      if (m_vectors < 4)
        ++m_vectors;
    } else {
      own = false;
    }
    return nullptr;
  }

 private:
  // The index of the next vector to fill, from 0 to 4. It belongs to the processor and so starts
  // at 0 for each surface element.
  unsigned char m_vectors = 0;
};

// The initializer does the work when the program's static objects are set up: it registers one
// factory function per element name. The variable itself is read nowhere here, hence the
// attribute. A new surface kind needs a line in this table, or its processor is never reached
// through the registry.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbExtrudedSurface", &entity<DbExtrudedSurface>},
    {"QvDbLoftedSurface", &entity<DbLoftedSurface>},
    {"QvDbSweptSurface", &entity<DbSweptSurface>},
    {"QvDbPlaneSurface", &entity<DbPlaneSurface>},
    {"QvDbRevolvedSurface", &entity<DbRevolvedSurface>},
    {"QvDbNurbSurface", &entity<DbNurbSurface>},
});

}  // namespace
}  // namespace XmlProcessor
