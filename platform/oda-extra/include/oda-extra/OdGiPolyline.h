// The SDK's polyline primitive, over the engine's lightweight polyline that
// draws it; the facade's polyline entity behind it is made on demand.
#pragma once

#include <oda-extra/OdGiSdkTypes.h>

#include <QV/Db/DbPolyline.h>
#include <QV/Wrapper/OdRxObject.h>

class OdGiPolyline {
 public:
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  // `entity` false gives a primitive with no entity behind it, as drawables
  // other than a polyline entity draw.
  explicit OdGiPolyline(const QVDbPolyline& polyline, bool entity = true) : m_polyline(polyline), m_entity(entity) {}

  unsigned numVerts() const { return m_polyline.numVerts(); }
  bool isClosed() const { return m_polyline.isClosed(); }
  SegType segType(unsigned index) const { return SegType(m_polyline.segType(index)); }
  void getLineSegAt(unsigned index, OdGeLineSeg3d& line) const;
  void getArcSegAt(unsigned index, OdGeCircArc3d& arc) const;

  // The facade's polyline entity, from the wrapper pool; null when there
  // is none.
  OdRxObjectPtr getDbPolyline() const;
  const QVDbPolyline& engine() const { return m_polyline; }

 private:
  const QVDbPolyline& m_polyline;
  bool m_entity;
};
