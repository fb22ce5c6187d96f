// QVDbLeaderImpl: a leader's data (style, flags, annotation, plane) with its
// own geometry held as an embedded leader context (the default one), its
// DWG, DXF and XML forms, and its drawing. Per-scale geometry of an
// annotative leader lives in its context data manager.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Curves/DbCurveImpl.h"
#include "Dimensions/DimStyleRef.h"
#include "Leaders/DbLeaderObjectContextDataImpl.h"

#include <cstdint>

class QVCmColor;
class QVDbDimStyleTableRecord;
class QVDbLeader;
class QVGeExtents3d;
class QVGiCommonDraw;
class QVGiContext;
class QVGiGeometry;
class QVGiSubEntityTraits;
class QVGiViewportDraw;
class QVGiWorldDraw;

class QVDbLeaderImpl : public DimStyleRef<QVDbCurveImpl> {
 public:
  QVDbHardPointerId& styleReference() override { return m_dimStyle; }
  static constexpr std::uint8_t kNoAnnotation = 3;
  static constexpr unsigned short kNoByBlockColor = 0xFFFF;
  // The hook length of a leader whose style cannot be read.
  static constexpr double kFallbackArrowSize = 2.5;

  QVDbLeaderImpl();
  ~QVDbLeaderImpl() override;

  static QVDbLeaderImpl* getImpl(const QVDbLeader* leader);

  // A vertex count below zero or beyond the data left ends the read with
  // eDwgObjectImproperlyRead, the vertices untouched.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A style name the drawing lacks leaves the leader without a style (a
  // warning is logged) and the read goes on.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // A DWG record after AC1021 holds no annotation size, and after AC1014
  // no by-block colour: a DWG save names a leader whose record cannot hold
  // what it keeps.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;

  // The fixed values the filing writes where older formats carry them.
  virtual double dimgap() const;
  virtual double dimscale() const;
  virtual double dimasz() const;
  virtual QVCmColor dimclrd() const;
  virtual QVDbObjectId dimldrblk() const;

  // The current scale's data unless it is the default one; else the
  // embedded context.
  const QVDbLeaderObjectContextDataImpl* getCurContextData() const;
  bool hasArrowHead() const { return m_hasArrowHead; }
  // out_of_range "InvalidIndex" at or beyond the context's vertex count.
  static QVGePoint3d vertexAt(const QVDbLeaderObjectContextDataImpl& context, int index);
  // The hook flag measured on `context`.
  void updateHookLine(const QVDbLeaderObjectContextDataImpl& context);
  // DIMASZ x DIMSCALE of the effective style (DIMSCALE 0 counts as 1): the
  // distance of the hook point the DXF form writes. kFallbackArrowSize when
  // no style data can be read.
  double hookLength() const;

  // Drawing.
  bool draw(QVGiCommonDraw* draw, QVGiGeometry& geometry);
  void updatePointArrayForHook(QVGiCommonDraw* draw, const QVDbLeaderObjectContextDataImpl& context,
                               const QVDbDimStyleTableRecord& record, double arrowSize,
                               QVArray<QVGePoint3d>& points, bool annotative);
  void drawArrowHead(QVGiGeometry& geometry, QVGiSubEntityTraits& traits, QVGiContext* context,
                     const QVDbDimStyleTableRecord& record, double arrowSize, const QVCmColor& color,
                     const QVArray<QVGePoint3d>& points) const;
  void adjustStartPointByArrow(const QVDbDimStyleTableRecord& record, double arrowSize,
                               QVArray<QVGePoint3d>& points) const;
  bool createNurbs(const QVDbLeaderObjectContextDataImpl& context, QVArray<QVGePoint3d>& points,
                   QVGeNurbCurve3d& curve) const;
  // No text frame: the annotation's bounding points are not available.
  void drawMTextBox(const QVDbLeaderObjectContextDataImpl& context, QVGiGeometry& geometry,
                    const QVDbDimStyleTableRecord& record) const;
  QVCmColor setLeaderColor(const QVDbDimStyleTableRecord& record, QVGiSubEntityTraits& traits) const;
  QVDB::LineWeight setLeaderLineWidht(const QVDbDimStyleTableRecord& record, QVGiSubEntityTraits& traits) const;
  static double getDimSize(const QVDbDimStyleTableRecord& record);
  // Removes each vertex equal to the one before it; true when any went.
  static bool excludeDuplicatePoints(QVArray<QVGePoint3d>& points);
  static void getExtents(const QVDbLeaderObjectContextDataImpl& context, QVGeExtents3d& extents);
  void drawForExtents(const QVDbLeaderObjectContextDataImpl& context, QVGiWorldDraw* draw) const;
  // The context a draw uses and its scale: the per-scale data found for the
  // draw's annotation scale unless it is the default one; else, also when an
  // annotative leader has no data for that scale, the embedded context.
  const QVDbLeaderObjectContextDataImpl* getCurContextData(QVGiCommonDraw* draw, double& scale,
                                                           bool annotative) const;

  QVDbHardPointerId m_dimStyle;
  bool m_hasHookLine = false;
  bool m_isSplined = false;
  bool m_hasArrowHead = true;
  double m_annoHeight = 0.0;
  double m_annoWidth = 0.0;
  std::uint8_t m_annoType = kNoAnnotation;
  unsigned short m_byBlockColor = kNoByBlockColor;
  QVGePoint3d m_origin;
  QVGeVector3d m_normal = QVGeVector3d(0.0, 0.0, 1.0);
  QVDbHardPointerId m_annotation;
  QVDbLeaderObjectContextDataImpl m_defaultContext;
  QVGeNurbCurve3d m_spline;
};
