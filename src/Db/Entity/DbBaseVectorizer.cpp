/*
 * Lines, circles and arcs are drawn here with the current linetype broken into its dashes. Each
 * primitive hands applyLinetype a function that yields its points; if no dashing applies, the base
 * class draws the primitive itself. The dashes are entities that draw back into this vectorizer,
 * so the linetype in m_traits is cleared while they do and put back afterwards. The explode
 * variant differs only in the regeneration type it reports.
 */
#include <QV/Db/DbBaseVectorizer.h>

#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GePolyline3d.h>

#include "Curves/DbPolylineImpl.h"
#include "Entity/GiLinetypeEngineImpl.h"
#include "SymbolTables/DbLinetypeTableRecordImpl.h"

#include <memory>

namespace {

// How closely circles and arcs are followed by the points that are dashed.
constexpr double kArcApproximation = 0.001084;
constexpr double kTwoPi = 6.283185307179586476925286766559;

}  // namespace

QVDbBaseVectorizer::QVDbBaseVectorizer() = default;

QVDbBaseVectorizer::QVDbBaseVectorizer(QVDbObjectId viewport) : m_viewportObjectId(viewport) {}

QVDbBaseVectorizer::~QVDbBaseVectorizer() = default;

QVDbObjectId QVDbBaseVectorizer::viewportObjectId() const { return m_viewportObjectId; }

// The polyline's implementation draws its geometry into this vectorizer; false means there is no
// implementation or the drawing itself gave false.
bool QVDbBaseVectorizer::pline(const QVDbPolyline& polyline, unsigned, unsigned) {
  const QVDbPolylineImpl* impl = QVDbPolylineImpl::getImpl(&polyline);
  return impl != nullptr && impl->drawPlineGeometry(this);
}

bool QVDbBaseVectorizer::polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal,
                                  long baseMarker) {
  onTraitsModified();
  const PointSource source = [count, points](QVGePoint3dArray& out) {
    for (unsigned i = 0; i < count; ++i)
      out.push_back(points[i]);
  };
  // Without a normal, the dashes are generated for the Z axis; the base call still gets the
  // original null pointer.
  if (applyLinetype(source, normal != nullptr ? *normal : QVGeVector3d::kZAxis))
    return true;
  return QVGiBaseVectorizerImpl::polyline(count, points, normal, baseMarker);
}

bool QVDbBaseVectorizer::circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) {
  onTraitsModified();
  // The points are sampled only if applyLinetype finds a pattern with dashes, so a continuous
  // circle costs no sampling and goes to the base class as a true circle.
  const PointSource source = [&center, radius, &normal](QVGePoint3dArray& out) {
    QVGeCircArc3d ring;
    ring.set(center, normal, radius);
    QVGeDoubleArray params;
    ring.getSamplePoints(0.0, kTwoPi, kArcApproximation, out, params);
    // The ring closes exactly.
    if (out.size() > 1)
      out[out.size() - 1] = out[0];
  };
  if (applyLinetype(source, normal))
    return true;
  return QVGiBaseVectorizerImpl::circle(center, radius, normal);
}

bool QVDbBaseVectorizer::circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                                     const QVGeVector3d& startVector, double sweepAngle, QVGiArcType arcType) {
  onTraitsModified();
  const PointSource source = [&](QVGePoint3dArray& out) {
    const QVGeCircArc3d arc(center, normal, startVector, radius, 0.0, sweepAngle);
    arc.getSamplePoints(nullptr, kArcApproximation, out);
  };
  // The arc type matters only to the base class call; a dashed arc follows the sampled points
  // alone.
  if (applyLinetype(source, normal))
    return true;
  return QVGiBaseVectorizerImpl::circularArc(center, radius, normal, startVector, sweepAngle, arcType);
}

// Null stands for "no pattern", be it a null id or an object that is not a linetype record;
// applyLinetype then leaves the drawing to the base class.
QVDbLinetypeTableRecordImpl* QVDbBaseVectorizer::getGiLinetype(const QVGiSubEntityTraitsData& traits) {
  const QVDbObjectId id = traits.lineType();
  if (id.isNull())
    return nullptr;
  auto* record = dynamic_cast<QVDbLinetypeTableRecord*>(id.openObject(QVDB::kForRead));
  return record != nullptr ? QVDbLinetypeTableRecordImpl::getImpl(record) : nullptr;
}

// True means the primitive is already drawn and the caller must not draw it again. False comes
// back before anything is drawn: for no pattern, a pattern without dashes, or a pattern length the
// engine cannot work out at the current scale.
bool QVDbBaseVectorizer::applyLinetype(const PointSource& source, const QVGeVector3d& normal) {
  QVDbLinetypeTableRecordImpl* pattern = getGiLinetype(m_traits);
  if (pattern == nullptr || pattern->numDashes() == 0)
    return false;
  QVGePoint3dArray points;
  source(points);
  const QVGePolyline3d curve(points);
  QVGiLinetypeEngineImpl engine(pattern, &curve);
  if (!engine.calcPatLen(m_traits.lineTypeScale()))
    return false;
  QVArray<QVRxObject*> pieces;
  engine.generate(normal, pieces);

  const QVDbObjectId linetype = m_traits.lineType();
  // A piece may draw through the overrides above; with a null linetype they find no pattern, so a
  // dash is not dashed again.
  m_traits.setLineType(QVDbObjectId());
  // The pieces are ours whatever happens while one draws.
  std::vector<std::unique_ptr<QVRxObject>> owned;
  owned.reserve(pieces.size());
  for (QVRxObject* piece : pieces)
    owned.emplace_back(piece);
  try {
    for (const std::unique_ptr<QVRxObject>& piece : owned)
      if (auto* entity = dynamic_cast<QVDbEntity*>(piece.get()))
        entity->subWorldDraw(this);
  } catch (...) {
    // The linetype is restored on this path as well, or later primitives would lose their pattern
    // after an exception.
    m_traits.setLineType(linetype);
    throw;
  }
  m_traits.setLineType(linetype);
  return true;
}

QVDbBaseVectorizerForExplode::~QVDbBaseVectorizerForExplode() = default;

QVGiRegenType QVDbBaseVectorizerForExplode::regenType() const { return kQVGiForExplode; }
