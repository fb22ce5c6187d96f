// QVDbPointRef and QVDbOSnapPointerRef: how one defining point of an
// associative dimension was found. An object-snap reference keeps the snap
// mode, the entity snapped to (and the second one of an intersection) as
// full subentity paths, the parameter of a near snap, the point itself and
// an optional chained further reference, which it owns. References are
// filed by the dimension associativity object that owns them; they are
// never evaluated against the geometry.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Db/DbXRefFullSubentPath.h>
#include <QV/Ge/GePoint3d.h>

#include <cstdint>

class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbFullSubentPath;

// An array of full subentity paths, as the geometry queries hand them out.
using QVDbFullSubentPathArray = QVArray<QVDbFullSubentPath>;

class QVDbPointRef : public QVRxObject {
 public:
  // The DXF format's object snap types.
  enum OSnapMode : std::int32_t {
    kOsModeEnd = 1,
    kOsModeMid = 2,
    kOsModeCen = 3,
    kOsModeNode = 4,
    kOsModeQuad = 5,
    kOsModeIns = 7,
    kOsModePerp = 8,
    kOsModeTan = 9,
    kOsModeNear = 10,
    kOsModeApint = 11,
    kOsModePar = 13,
    kOsModeStart = 14,
    kOsModeCentroid = 15,
    // The modes that have a second, intersection path.
    kOsModeIntersection = 6,
  };

  ~QVDbPointRef() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual QVDB::ErrorStatus evalPoint(QVGePoint3d& point) = 0;
  virtual QVDB::ErrorStatus getEntities(QVDbFullSubentPathArray& paths, bool getLastPtRef) const = 0;
  virtual bool isGeomErased() const = 0;
  virtual bool isXrefObj(QVDbObjectIdArray& ids1, QVDbObjectIdArray& ids2, bool isMainObj) const = 0;
  virtual QVDB::ErrorStatus updateXrefSubentPath() = 0;
  virtual QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) = 0;
  virtual QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const = 0;
  virtual QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) = 0;
  virtual QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const = 0;
  virtual QVDB::ErrorStatus updateDueToMirror(bool inMirror) = 0;

  // Null unless a caller registered the class: the start-up does not.
  static QVRxClass* desc();
  // Throws runtime_error: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

class QVDbOSnapPointerRef : public QVDbPointRef {
 public:
  QVDbOSnapPointerRef() = default;
  QVDbOSnapPointerRef(const QVDbOSnapPointerRef&) = delete;
  QVDbOSnapPointerRef& operator=(const QVDbOSnapPointerRef&) = delete;
  // Destroys the whole chain of further references.
  ~QVDbOSnapPointerRef() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // A child element "QvDbOSnapPointerRef"; a chained reference nests in it.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // Not implemented: references are not evaluated.
  QVDB::ErrorStatus evalPoint(QVGePoint3d& point) override;
  QVDB::ErrorStatus getEntities(QVDbFullSubentPathArray& paths, bool getLastPtRef) const override;
  bool isGeomErased() const override;
  bool isXrefObj(QVDbObjectIdArray& ids1, QVDbObjectIdArray& ids2, bool isMainObj) const override;
  QVDB::ErrorStatus updateXrefSubentPath() override;
  // The reference and its chain. A chain longer than the data left, or a
  // path whose counts exceed it, fails with eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Not implemented: the associativity object reads references from DXF.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  QVDB::ErrorStatus updateDueToMirror(bool inMirror) override;

  void setOSnapMode(QVDbPointRef::OSnapMode mode) { m_osnapMode = mode; }
  QVDbPointRef::OSnapMode getSnapMode() const { return m_osnapMode; }
  void setNearSnapPointParam(double param) { m_nearParam = param; }
  double getNearSnapPointParam() const { return m_nearParam; }
  void setPoint(const QVGePoint3d& point) { m_point = point; }
  const QVGePoint3d& point() const { return m_point; }
  // Takes ownership; a reference chained before is the caller's again.
  void setLastPointRef(QVDbOSnapPointerRef* ref) { m_lastPointRef = ref; }
  QVDbOSnapPointerRef* getLastPointerRef() const { return m_lastPointRef; }
  // For change in place.
  QVDbXRefFullSubentPath* getMainEntity() { return &m_mainEntity; }
  const QVDbXRefFullSubentPath* getMainEntity() const { return &m_mainEntity; }
  QVDbXRefFullSubentPath* getIntersectEntity() { return &m_intersectEntity; }
  const QVDbXRefFullSubentPath* getIntersectEntity() const { return &m_intersectEntity; }
  // Whether the mode keeps the intersection path (intersection, apparent
  // intersection).
  bool hasIntersectEntity() const;

  static const wchar_t* const s_OSnapPointerRefStr;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

 private:
  // One reference's own fields, without the chain.
  QVDB::ErrorStatus dwgInOwn(QVDbDwgFiler* filer, bool& chained);
  void dwgOutOwn(QVDbDwgFiler* filer) const;
  void dxfOutOwn(QVDbDxfFiler* filer) const;

  QVDbPointRef::OSnapMode m_osnapMode = kOsModeEnd;
  QVDbXRefFullSubentPath m_mainEntity;
  QVDbXRefFullSubentPath m_intersectEntity;
  double m_nearParam = 0.0;
  QVGePoint3d m_point;
  QVDbOSnapPointerRef* m_lastPointRef = nullptr;
};
