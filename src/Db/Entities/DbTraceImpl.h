// QVDbTraceImpl: the four corners of a trace in world coordinates, with the
// normal and thickness of the planar base. Files hold the corners in the
// plane system of the normal, all at the first corner's elevation. It files
// to DWG, DXF and XML and draws the band (or the prism of a thickness) as
// shells with their edges and selection markers; the 2D solid derives from
// it and uses its filing and its two drawing steps.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Curves/Db2dEntityImpl.h"
#include "Entity/EntityImpl.h"

class QVDbTrace;
class QVGiCommonDraw;
class QVGiEdgeData;
class QVGiGeometry;
class QVGiSubEntityTraits;
class QVGiViewportDraw;
class QVGiWorldDraw;

class QVDbTraceImpl : public QVDbEntityImpl, public QVDb2dEntityImpl {
 public:
  static constexpr int kCornerCount = 4;

  QVDbTraceImpl();
  ~QVDbTraceImpl() override;

  static QVDbTraceImpl* getImpl(const QVDbTrace* trace);

  // The same record in every version; the filer encodes thickness and
  // extrusion by its version. Reading always answers eOk.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // The common data's failure is answered before any corner is written.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The trace's own fields of the record.
  QVDB::ErrorStatus dwgOutFieldsRoot(QVDbDwgFiler* filer) const;
  // The common groups, then the "AcDbTrace" groups when the marker comes.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The groups after the marker, up to the end of the subclass.
  QVDB::ErrorStatus subDxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The groups after the marker.
  QVDB::ErrorStatus dxfOutFieldsRoot(QVDbDxfFiler* filer) const;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Draws the band through the world geometry, then the extents step;
  // true either way, so nothing is drawn twice.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override;
  void deepCopy(const QVDbObjectImpl* source) override;

  // The extents step: in the extents pass (regeneration type 7) the box of
  // the corners, lifted ones too for a thickness, goes to the geometry and
  // the answer is true; otherwise nothing is drawn and the answer is false.
  bool draw(const QVDbEntityImpl* entity, QVGiWorldDraw* draw) const;
  // The band drawn through the viewport geometry, with the database of
  // `entity` (else the drawing context's).
  void draw(const QVDbEntityImpl* entity, QVGiViewportDraw* draw) const;

  // The corner in world coordinates; out_of_range "InvalidIndex" above 3.
  const QVGePoint3d& point(unsigned short index) const;
  QVGePoint3d& point(unsigned short index);
  // The corner in the plane system of the normal; invalid_argument for an
  // index of 4 or more.
  QVGePoint3d ocsPoint(unsigned short index) const;
  // Turns corners given in the plane system into world coordinates (the
  // last step of every filing in).
  void toWcsPoints();

 private:
  // Steps 1 to 7 of the drawing, through `geometry` and `traits`.
  void drawBand(const QVDbEntityImpl* entity, QVGiCommonDraw* common, QVGiGeometry& geometry,
                QVGiSubEntityTraits& traits, const char* operation) const;

  // The corners as the last filing gave them in the plane system, with the
  // world corners and normal they were turned into: written again while
  // nothing has changed them, so that a save repeats the file's values.
  struct FileCorners {
    QVGePoint3d ocs[kCornerCount];
    QVGePoint3d world[kCornerCount];
    QVGeVector3d normal;
    bool valid = false;
  };

  QVGePoint3d m_points[kCornerCount];
  FileCorners m_fileCorners;
};

// A shell of the vertices with the face list through `draw`'s geometry: when
// the fill mark has bit 31 set, first the filled faces (the first
// `filledSize` entries of the face list) and then, unfilled, the whole
// shell; otherwise the whole shell alone.
void drawFilledShellWithEdges(QVGiWorldDraw* draw, QVGiEdgeData& edges, const int* faceList,
                              const QVGePoint3d* vertices, int vertexCount, int faceListSize, int filledSize,
                              unsigned int& fillMark);
void drawFilledShellWithEdges(QVGiViewportDraw* draw, QVGiEdgeData& edges, const int* faceList,
                              const QVGePoint3d* vertices, int vertexCount, int faceListSize, int filledSize,
                              unsigned int& fillMark);
