// QVDbSpatialFilterImpl: the clip boundary of a block reference: a polygon
// in the filter's own coordinates (two points stand for the rectangle they
// span), the optional front and back clipping planes, the transforms
// between block and clip space, the inverted mode and the display flag; the
// clip extents and the inverted polygon are computed once and kept.
// getDefinition turns the filter into the clip boundary of drawing.
//
// Files keep no inverted flag: the save conversion puts it into the
// object's round-trip xrecord and the load conversion takes it back.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Dictionaries/DbFilterImpl.h"

class QVDbSpatialFilter;
class QVGeExtents2d;
class QVGiClipBoundary;
class QVGiContextForDb;
class QVGiDrawable;

class QVDbSpatialFilterImpl : public QVDbFilterImpl {
 public:
  // The distance of a clipping plane that is not there.
  static constexpr double kNoClipPlane = 1e300;
  // The most points a 16-bit count of the files can announce.
  static constexpr unsigned kMaxPoints = 32767;

  QVDbSpatialFilterImpl();
  ~QVDbSpatialFilterImpl() override;

  static QVDbSpatialFilterImpl* getImpl(const QVDbSpatialFilter* filter);

  // Counts the data cannot hold are eDwgObjectImproperlyRead, the filter
  // unchanged.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // eInvalidInput, before anything is written, for more points than a
  // 16-bit count holds.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Points beyond their count are dropped; a negative count, or a transform
  // value that is no group 40, ends in eBadDxfSequence after the rest is
  // read.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // The box of the boundary points, between the clipping planes (or
  // unbounded in z without them); kept once computed. runtime_error with
  // fewer than two points.
  const QVGeExtents3d& clipExtents() const;
  // The transforms, or the identity where they are singular.
  QVGeMatrix3d getSafeClipMatrix() const;
  QVGeMatrix3d getSafeInvBlockMatrix() const;
  // The boundary of the inverted clip: the box of the clip extents less the
  // boundary polygon, as one ring; the boundary points themselves when no
  // valid ring can be made. Kept once computed.
  const QVGePoint2dArray& invertedClip() const;
  // The boundary for drawing; `enabled` receives the display flag.
  void getDefinition(QVGiClipBoundary& boundary, bool& enabled, bool forPlot) const;

  QVGeVector3d m_normal;
  QVGePoint3d m_origin;
  QVGePoint2dArray m_points;
  QVGeMatrix3d m_clipSpace;
  QVGeMatrix3d m_inverseBlock;
  bool m_clippingFront = false;
  bool m_clippingBack = false;
  double m_frontClip = kNoClipPlane;
  double m_backClip = kNoClipPlane;
  mutable QVGeExtents3d m_clipExtents;
  mutable bool m_clipExtentsCached = false;
  bool m_inverted = false;
  mutable QVGePoint2dArray m_invertedPoints;
  bool m_enabled = true;

 private:
  // The extents of the reference this filter would clip, when its owner's
  // owner is one; invalid otherwise.
  QVGeExtents3d referenceExtents() const;
};

// The extents calculator of the spatial filter; setContext and draw are not
// implemented.
class QVGiFastExtCalcForSpatialFilter {
 public:
  QVGiFastExtCalcForSpatialFilter() = default;

  void setContext(QVGiContextForDb* context);
  void draw(const QVGiDrawable* drawable);
  // The extents gathered (the origin when none were), grown on every side
  // by 5 % of their size, or by 1e10 when the growth flag is set.
  void getExtents(QVGeExtents3d& extents) const;

  QVGeExtents3d m_extents;
  bool m_grow = false;
};

// Appends to `result` one ring covering `box` less the polygon `boundary`
// (two points: the rectangle they span), joined to the box by a slit 8e-5
// wide from the boundary's vertex nearest to a box edge; true when the
// result is a valid clip boundary. logic_error for an empty boundary.
bool qvdbComputeInvertedClip(const QVGePoint2dArray& boundary, const QVGeExtents2d& box, QVGePoint2dArray& result);
// At least three points once a last point equal to the first is left out,
// and no self-intersection among them.
bool qvgiIsValidClipBoundary(const QVGePoint2dArray& points);
