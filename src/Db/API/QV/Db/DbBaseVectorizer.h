// QVDbBaseVectorizer: the database side's recording vectorizer, which engine
// operations make on the stack when they need the geometry an entity draws.
// Beyond the graphics interface's vectorizer it knows the viewport it draws
// and takes lightweight polylines, whose pieces (lines, arcs and the outline
// of wide segments) it draws in their place.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Gi/GiBaseVectorizer.h>

class QVDbBaseVectorizer : public QVGiBaseVectorizerImpl {
 public:
  QVDbBaseVectorizer();
  // The viewport drawn.
  explicit QVDbBaseVectorizer(QVDbObjectId viewport);
  ~QVDbBaseVectorizer() override;

  // The id given to the constructor; null without one.
  QVDbObjectId viewportObjectId() const override;
  // The whole polyline, whatever the index and count: false when it builds
  // no pieces (no vertices).
  bool pline(const QVDbPolyline& polyline, unsigned fromIndex, unsigned numSegments) override;

 private:
  QVDbObjectId m_viewportObjectId;
};
