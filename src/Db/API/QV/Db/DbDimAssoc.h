// QVDbDimAssoc: the dimension associativity object (DIMASSOC). It ties a
// dimension to the geometry its defining points were taken from: for each
// of up to four defining points an object-snap point reference, which it
// owns. It lives under "ACAD_DIMASSOC" in the dimension's extension
// dictionary and is a persistent reactor of the dimension. The engine
// files it and attaches and detaches it; following the geometry is not
// implemented.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbObject.h>

#include <cstdint>

class QVDbOSnapPointerRef;
class QVDbRotatedDimension;
class QVDbAlignedDimension;
class QVDbRadialDimension;
class QVDbRadialDimensionLarge;
class QVDbDiametricDimension;
class QVDb2LineAngularDimension;
class QVDb3PointAngularDimension;
class QVDbOrdinateDimension;
class QVDbArcDimension;
class QVDbLeader;
class QVDbMLeader;
class QVDbEntity;
class QVGePoint3d;
class QVGeVector3d;

class QVDbDimAssoc : public QVDbObject {
 public:
  // The defining points, by slot.
  enum PointType { kXline1Point = 0, kXline2Point = 1, kOriginPoint = 0, kDefiningPoint = 1, kXline1Start = 0,
                   kXline1End = 1, kXline2Start = 2, kXline2End = 3, kVertexPoint = 2, kChordPoint = 0,
                   kCenterPoint = 1, kFarChordPoint = 1, kOverrideCenterPoint = 2, kAngLineStart = 2,
                   kJogPoint = 3, kAngLineEnd = 3, kLeaderPoint = 0 };
  enum RotatedDimType : std::uint8_t { kUnknown = 0, kParallel = 1, kPerpendicular = 2 };

  QVDbDimAssoc();
  // Adopts `impl`.
  explicit QVDbDimAssoc(QVDbObjectImpl* impl);
  ~QVDbDimAssoc() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  void modifiedGraphics(const QVDbObject* object) override;
  QVDB::ErrorStatus swapReferences(const QVDbIdMapping& mapping) override;

  QVDbObjectId dimObjId() const;
  QVDB::ErrorStatus setDimObjId(const QVDbObjectId& dimId);
  // Bit i set when slot i holds a reference.
  int assocFlag();
  // runtime_error "Invalid point type" outside 0 to 3.
  bool assocFlag(int index) const;
  // True puts an empty reference into an empty slot, false destroys the
  // slot's reference. eInvalidInput outside 0 to 3.
  QVDB::ErrorStatus setAssocFlag(int index, bool value);
  // Bits 0 to 3, slot by slot.
  void setAssocFlag(int flags);
  // Null for an empty slot; runtime_error "Invalid point type" outside 0 to 3.
  QVDbOSnapPointerRef* pointRef(int index) const;
  // Takes ownership and destroys the reference the slot held. eInvalidInput
  // outside 0 to 3 and for a reference another slot holds.
  QVDB::ErrorStatus setPointRef(int index, QVDbOSnapPointerRef* ref);
  RotatedDimType rotatedDimType() const;
  QVDB::ErrorStatus setRotatedDimType(RotatedDimType type);
  bool isTransSpatial() const;
  QVDB::ErrorStatus setTransSpatial(bool value);

  // Files this object under "ACAD_DIMASSOC" in the dimension's extension
  // dictionary (made when missing) and makes it the dimension's persistent
  // reactor. eNullObjectId when the id is no dimension, eNotApplicable
  // when the dictionary does not take it.
  QVDB::ErrorStatus post(QVDbObjectId dimId, QVDbObjectId& dimAssocId, bool isActive = true);
  // Removes "ACAD_DIMASSOC" from the dimension's extension dictionary.
  QVDB::ErrorStatus removeDimExtDict();
  // The dimension's recomputeDimBlock; eNullObjectPointer without one.
  QVDB::ErrorStatus updateDimension(bool update = true, bool skipReactors = false);
  // Not implemented (it needs the associated geometry).
  bool removeAssociativity(bool force = true);

  // Not implemented: the associated geometry is not followed.
  QVDB::ErrorStatus startCmdWatcher();
  QVDB::ErrorStatus startOopsWatcher(bool addAll = true);
  void removeOopsWatcher();
  QVDB::ErrorStatus restoreAssocFromOopsWatcher();
  bool hasOopsWatcher() const;
  bool isAllGeomErased() const;
  QVDB::ErrorStatus updateFillet(const QVDbObjectIdArray& ids);
  QVDB::ErrorStatus updateAssociativity(const QVDbObjectIdArray& ids);
  QVDB::ErrorStatus updateXrefSubentPath();
  QVDB::ErrorStatus updateSubentPath(QVDbIdMapping& mapping);
  QVDB::ErrorStatus setPointRefReactor(int index, bool add = true);
  bool isPointBetweenRays(const QVGePoint3d& vertex, const QVGePoint3d& first, const QVGePoint3d& second,
                          const QVGePoint3d& point, const QVGeVector3d& normal);
  QVDB::ErrorStatus removePointRef(int index);
  QVDB::ErrorStatus getDimAssocGeomIds(QVDbObjectIdArray& ids) const;
  QVDB::ErrorStatus updateDimension(QVDbRotatedDimension* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDbAlignedDimension* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDbRadialDimension* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDbRadialDimensionLarge* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDbDiametricDimension* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDb2LineAngularDimension* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDb3PointAngularDimension* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDbOrdinateDimension* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDbArcDimension* dim, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDbLeader* leader, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimension(QVDbMLeader* leader, QVGePoint3d* points, bool update = true);
  QVDB::ErrorStatus updateDimLineAndTextLocation(QVDbRotatedDimension* dim, const QVGePoint3d* first,
                                                 const QVGePoint3d* second);
  QVDB::ErrorStatus updateDimLineAndTextLocation(QVDbAlignedDimension* dim, const QVGePoint3d* first,
                                                 const QVGePoint3d* second);
  QVDB::ErrorStatus updateDimLineAndTextLocation(QVDb2LineAngularDimension* dim, const QVGePoint3d* first,
                                                 const QVGePoint3d* second);
  QVDB::ErrorStatus updateDimLineAndTextLocation(QVDb3PointAngularDimension* dim, const QVGePoint3d* first,
                                                 const QVGePoint3d* second);
  QVDB::ErrorStatus updateDimLineAndTextLocation(QVDbArcDimension* dim, const QVGePoint3d* first,
                                                 const QVGePoint3d* second);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
