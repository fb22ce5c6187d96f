// The silhouettes of an ACIS body that a DWG file carries: QVSilhouette, one
// view of one viewport with its wires; QVSilhouetteCache, all of a body's.
// The engine computes none of them; it keeps what files bring so that it
// can write it back, and moves them with the body.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Objects/WireCache.h"

#include <cstdint>

class QVCmEntityColor;
class QVDbDatabase;
class QVDbStub;

class QVSilhouette : public QVTransformStore {
 public:
  QVSilhouette() = default;
  // Every field; the wires as a deep copy with room for exactly as many.
  QVSilhouette(const QVSilhouette& other);
  QVSilhouette& operator=(const QVSilhouette& other);

  // Not implemented.
  bool isSameState(const QVGeVector3d& direction, const QVGeVector3d& up, bool perspective) const;

  std::uint64_t id = 0;
  QVGePoint3d target;
  // The view direction from the target, kept as a point as files have it.
  QVGePoint3d dirFromTarget;
  QVGeVector3d upDir;
  bool perspective = false;
  QVArray<QVWire> wires;
  bool stateFlag1 = false;
  bool stateFlag2 = true;
};

class QVSilhouetteCache {
 public:
  QVSilhouetteCache() = default;
  virtual ~QVSilhouetteCache();
  QVSilhouetteCache(const QVSilhouetteCache&) = default;
  QVSilhouetteCache& operator=(const QVSilhouetteCache&) = default;

  // No silhouettes; both flags set.
  void invalidateCache();
  // Each silhouette's stored transform becomes `matrix` times itself.
  void transformBy(const QVGeMatrix3d& matrix);

  QVArray<QVSilhouette>& silhouettes() { return m_silhouettes; }
  const QVArray<QVSilhouette>& silhouettes() const { return m_silhouettes; }
  bool stateFlag1() const { return m_stateFlag1; }
  bool stateFlag2() const { return m_stateFlag2; }

  // Not implemented.
  QVSilhouette* find(const QVDbStub* viewport);
  QVSilhouette* find(unsigned long viewportId);
  void setupViewPortsObjectId(QVDbDatabase* db);
  void prepareCacheForSave(QVDbDatabase* db);
  void setChanged();
  void setColor(QVCmEntityColor color);
  unsigned numOfValidForDwgSilhouettes() const;

 private:
  QVArray<QVSilhouette> m_silhouettes;
  bool m_stateFlag1 = true;
  bool m_stateFlag2 = true;
};
