// Entities drawn through the engine's recording vectorizer, and what they
// drew read back as shapes in world coordinates: the model transforms an
// entity pushed are applied to the points recorded under them.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiBaseVectorizer.h>
#include <QV/Gi/GiContext.h>

#include <string>
#include <vector>

class QVDbDatabase;
class QVGiDrawable;
class QVGiEntity;

namespace qvtest {

struct DrawnShape {
  enum Kind { Polyline, Circle, Arc, Text, Ray };
  Kind kind = Polyline;
  // A polyline's points; an arc's start and end point; a ray's base point
  // and the point it runs through.
  std::vector<QVGePoint3d> points;
  // A polyline's normal, when it was given one.
  bool hasNormal = false;
  QVGeVector3d normal;
  QVGePoint3d center;
  double radius = 0.0;
  // An arc's start direction and its sweep, counterclockwise about the
  // normal.
  QVGeVector3d startVector;
  double sweep = 0.0;
  int arcType = 0;
  // A text's message, its position and direction in world coordinates, its
  // style's size.
  std::wstring message;
  QVGePoint3d position;
  QVGeVector3d direction;
  double textSize = 0.0;
  // The colour trait recorded before the shape (method and value as the
  // vectorizer resolved them).
  QVCmEntityColor color;
};

// "polyline 3 points", "circle r=2", "arc r=2 sweep=1.5708", "text 'abc'", "ray".
std::string describe(const DrawnShape& shape);

// What one recorded entity drew itself, without the entities nested in it,
// in world coordinates.
std::vector<DrawnShape> ownShapes(const QVGiEntity& entity);

// A drawing context over a database (none for entities outside one) and
// the engine's vectorizer bound to it, set to draw invisible entities and
// those of layers that are off or frozen as well.
class ShapeVectorizer {
 public:
  explicit ShapeVectorizer(QVDbDatabase* db = nullptr);
  ~ShapeVectorizer();
  ShapeVectorizer(const ShapeVectorizer&) = delete;
  ShapeVectorizer& operator=(const ShapeVectorizer&) = delete;

  // Draws the drawable anew; false when the vectorizer reports so.
  bool draw(QVGiDrawable* drawable);
  // What the last drawable drew, in drawing order.
  const std::vector<DrawnShape>& shapes() const { return m_shapes; }
  // The thickness trait the drawable set, 0 without one.
  double thickness() const { return m_thickness; }

 private:
  class Context;
  class Vectorizer;
  Context* m_context;
  Vectorizer* m_vectorizer = nullptr;
  std::vector<DrawnShape> m_shapes;
  double m_thickness = 0.0;
};

}  // namespace qvtest
