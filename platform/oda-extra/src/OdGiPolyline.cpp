#include <oda-extra/OdGiPolyline.h>

#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbPolyline.h>

// A segment the engine cannot give leaves the argument as it was, as the
// SDK's accessors do.
void OdGiPolyline::getLineSegAt(unsigned index, OdGeLineSeg3d& line) const {
  m_polyline.getLineSegAt(index, line);
}

void OdGiPolyline::getArcSegAt(unsigned index, OdGeCircArc3d& arc) const { m_polyline.getArcSegAt(index, arc); }

OdRxObjectPtr OdGiPolyline::getDbPolyline() const {
  if (!m_entity)
    return OdRxObjectPtr();
  return OdRxObjectPtr(Memory::alloc<OdDbPolyline>(const_cast<QVDbPolyline*>(&m_polyline)));
}
