// QVDbBaseVectorizer: the database side's recording vectorizer, which engine
// operations make on the stack when they need the geometry an entity draws.
// Beyond the graphics interface's vectorizer it knows the viewport it draws,
// takes lightweight polylines, whose pieces (lines, arcs and the outline of
// wide segments) it draws in their place, and applies linetypes: a circle,
// arc or point chain drawn with a dashed linetype is recorded as its visible
// dashes and the texts of its pattern.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiBaseVectorizer.h>

#include <functional>

class QVDbLinetypeTableRecordImpl;

class QVDbBaseVectorizer : public QVGiBaseVectorizerImpl {
 public:
  // Fills an empty array with the points of the curve to dash.
  using PointSource = std::function<void(QVGePoint3dArray&)>;

  QVDbBaseVectorizer();
  // The viewport drawn.
  explicit QVDbBaseVectorizer(QVDbObjectId viewport);
  ~QVDbBaseVectorizer() override;

  // With a dashed linetype the pieces, else the base vectorizer's record.
  bool polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal, long baseMarker) override;
  using QVGiBaseVectorizerImpl::polyline;
  bool circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) override;
  using QVGiBaseVectorizerImpl::circle;
  // The arc type plays no part when a linetype applies.
  bool circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                   const QVGeVector3d& startVector, double sweepAngle, QVGiArcType arcType) override;
  using QVGiBaseVectorizerImpl::circularArc;
  // The id given to the constructor; null without one.
  QVDbObjectId viewportObjectId() const override;
  // The whole polyline, whatever the index and count: false when it builds
  // no pieces (no vertices).
  bool pline(const QVDbPolyline& polyline, unsigned fromIndex, unsigned numSegments) override;

  // Draws the pieces of the current traits' linetype along the source's
  // points, with the linetype cleared while they draw: false, nothing
  // drawn, when there is no dashed linetype or it does not fit the curve
  // (the caller records the curve whole).
  bool applyLinetype(const PointSource& source, const QVGeVector3d& normal);
  // The pattern of the traits' linetype as it stands (by layer and by block
  // not resolved); null without one or when it does not open.
  static QVDbLinetypeTableRecordImpl* getGiLinetype(const QVGiSubEntityTraitsData& traits);

 private:
  QVDbObjectId m_viewportObjectId;
};

// The vectorizer of explode operations: it announces the explode
// regeneration type.
class QVDbBaseVectorizerForExplode : public QVDbBaseVectorizer {
 public:
  QVDbBaseVectorizerForExplode() = default;
  ~QVDbBaseVectorizerForExplode() override;

  QVGiRegenType regenType() const override;
};
