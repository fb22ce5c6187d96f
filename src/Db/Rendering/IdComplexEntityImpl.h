// QVIdComplexEntityImpl: a piece of a documentation view's geometry as
// lists of line, circle and arc records, each list led by a group the
// entity keeps the length of and does not draw. Only DWG files carry the
// lists, without the viewport binding; DXF carries the common data alone.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Entity/EntityImpl.h"
#include "Rendering/IdViewImpl.h"

#include <cstdint>

class QVIdComplexEntityImpl : public QVIdViewImpl<QVDbEntityImpl> {
 public:
  struct LineData {
    QVGePoint3d point1;
    QVGePoint3d point2;
    // Filed as it comes; not used.
    QVDbObjectId unknownId;
  };
  struct CircleData {
    QVGePoint3d point;
    QVGeVector3d vector;
    double radius = 0.0;
  };
  struct ArcData {
    QVGePoint3d point;
    QVGeVector3d normal;
    double radius = 0.0;
    // From the centre towards the start of the arc.
    QVGeVector3d startVector;
    double sweep = 0.0;
  };

  QVIdComplexEntityImpl();
  ~QVIdComplexEntityImpl() override;

  // The leading lines, circles and arcs, then the others; a count that the
  // data left cannot hold is refused (eDwgObjectImproperlyRead).
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The records behind each leading group, the same in every view.
  bool subWorldDraw(QVGiWorldDraw* draw) override;

  QVArray<LineData> m_lines;
  std::uint32_t m_leadingLines = 0;
  QVArray<ArcData> m_arcs;
  std::uint32_t m_leadingArcs = 0;
  QVArray<CircleData> m_circles;
  std::uint32_t m_leadingCircles = 0;
};
