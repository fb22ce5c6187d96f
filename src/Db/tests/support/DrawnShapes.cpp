/*
 * Draws an object through the database's vectorizer and turns the recorded metafile into a flat
 * list of DrawnShape values that tests can compare. draw makes a new vectorizer, lets it record
 * and passes the metafile's entities to collect, which walks their items in order. A stack of
 * matrices and a current colour travel along that walk, so an item's place in the sequence decides
 * its position and colour. ownShapes runs the same walk over one entity without its children.
 */
#include "support/DrawnShapes.h"

#include <QV/Base/GiDrawable.h>
#include <QV/Db/DbBaseVectorizer.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiMetafile.h>
#include <QV/Gi/GiPrimitiveCircle.h>
#include <QV/Gi/GiPrimitiveCurves.h>
#include <QV/Gi/GiPrimitiveText.h>
#include <QV/Gi/GiPrimitiveTraits.h>
#include <QV/Gi/GiTransform.h>

#include <sstream>

namespace qvtest {

// The least context a vectorizer needs here: it names the database and opens drawables by id, with
// clipping, plotting and PostScript output off.
class ShapeVectorizer::Context : public QVGiDefaultContext {
 public:
  explicit Context(QVDbDatabase* db) : m_db(db) {}
  QVDbDatabase* database() const override { return m_db; }
  bool isBoundaryClipping() const override { return false; }
  bool isPlotGeneration() const override { return false; }
  bool isPsOut() const override { return false; }
  unsigned int paletteBackground() const override { return 0; }
  void setPaletteBackground(unsigned int) override {}
  // The result is null when the id opens nothing or an object that cannot be drawn.
  QVGiDrawable* openDrawable(QVDbObjectId id) override { return dynamic_cast<QVGiDrawable*>(id.openObject()); }

 private:
  QVDbDatabase* m_db;
};

// The database's vectorizer, so that lightweight polylines draw their pieces.
class ShapeVectorizer::Vectorizer : public QVDbBaseVectorizer {
 public:
  // Every entity draws, whatever its visibility and its layer's state.
  explicit Vectorizer(QVGiContext* context) {
    setContext(context);
    setVectorizerFlags(kDrawInvisible | kDrawOffLayers | kDrawFrozenLayers);
  }
};

// Gives a short label of the shape's kind and main measures; position, normal and colour are left
// out, so different shapes can share a label.
std::string describe(const DrawnShape& shape) {
  std::ostringstream out;
  switch (shape.kind) {
    case DrawnShape::Polyline:
      out << "polyline " << shape.points.size() << " points";
      break;
    case DrawnShape::Circle:
      out << "circle r=" << shape.radius;
      break;
    case DrawnShape::Arc:
      out << "arc r=" << shape.radius << " sweep=" << shape.sweep;
      break;
    case DrawnShape::Text:
      out << "text '" << std::string(shape.message.begin(), shape.message.end()) << "'";
      break;
    case DrawnShape::Ray:
      out << "ray";
      break;
  }
  return out.str();
}

ShapeVectorizer::ShapeVectorizer(QVDbDatabase* db) : m_context(new Context(db)) {}

ShapeVectorizer::~ShapeVectorizer() {
  // The vectorizer holds a pointer to the context, so it goes first.
  delete m_vectorizer;
  delete m_context;
}

namespace {

// The last matrix in `transforms` is the one in force, so the caller passes at least one.
// `transforms` and `color` are shared with the recursion: what a child changes stays in force for
// the items after it.
void collect(const QVGiEntity& entity, std::vector<QVGeMatrix3d>& transforms, std::vector<DrawnShape>& shapes,
             QVCmEntityColor& color, bool nested = true) {
  for (const QVGiPrimitiveBase* item : entity.items()) {
    const size_t before = shapes.size();
    if (const auto* child = dynamic_cast<const QVGiEntity*>(item)) {
      if (nested)
        collect(*child, transforms, shapes, color);
      // The child's shapes already have their colours. Going on to the end of the loop would give
      // its last shape the colour in force after the child.
      continue;
    }
    if (const auto* trait = dynamic_cast<const QVGiPrimitiveTraitColor*>(item)) {
      color = trait->color();
    } else if (const auto* indexed = dynamic_cast<const QVGiPrimitiveTraitColorIndex*>(item)) {
      // A fresh colour is taken first, so nothing of an earlier true colour remains beside the
      // index.
      color = QVCmEntityColor();
      color.setColorIndex(static_cast<short>(indexed->index()));
    } else if (const auto* text = dynamic_cast<const QVGiPrimitiveText*>(item)) {
      DrawnShape shape;
      shape.kind = DrawnShape::Text;
      shape.message.assign(text->message().c_str());
      shape.position = text->position();
      shape.position.transformBy(transforms.back());
      shape.direction = text->direction();
      shape.direction.transformBy(transforms.back());
      shape.normal = text->normal();
      shape.normal.transformBy(transforms.back());
      shape.textSize = text->style().textSize();
      shapes.push_back(shape);
    } else if (const auto* push = dynamic_cast<const QVGiTransform*>(item)) {
      // Each entry is the product with the matrices around it, so one transformBy with the last
      // entry is enough for a point.
      transforms.push_back(transforms.back() * push->matrix());
    } else if (dynamic_cast<const QVGiPopTransform*>(item) != nullptr) {
      // The first matrix is never popped, because transforms.back() needs an entry even after a
      // pop without a push.
      if (transforms.size() > 1)
        transforms.pop_back();
    } else if (const auto* polyline = dynamic_cast<const QVGiPrimitivePolyline*>(item)) {
      DrawnShape shape;
      for (const QVGePoint3d& point : polyline->points()) {
        QVGePoint3d world = point;
        world.transformBy(transforms.back());
        shape.points.push_back(world);
      }
      // The points above are transformed, but the normal is copied as the polyline gives it.
      // hasNormal tells a given normal from none.
      if (polyline->normal() != nullptr) {
        shape.hasNormal = true;
        shape.normal = *polyline->normal();
      }
      shapes.push_back(shape);
    } else if (const auto* circle = dynamic_cast<const QVGiPrimitiveCircle*>(item)) {
      DrawnShape shape;
      shape.kind = DrawnShape::Circle;
      // A circle without geometry still counts as a shape, with its measures at their defaults.
      // The values are those the circle stores, without the matrix in force.
      if (const QVGeCircArc3d* geometry = circle->geometry()) {
        shape.center = geometry->center();
        shape.radius = geometry->radius();
        shape.normal = geometry->normal();
      }
      shapes.push_back(shape);
    } else if (const auto* ray = dynamic_cast<const QVGiPrimitiveRay*>(item)) {
      DrawnShape shape;
      shape.kind = DrawnShape::Ray;
      // The two points are the base and then a point the ray passes through, both transformed.
      for (QVGePoint3d point : {ray->base(), ray->through()}) {
        point.transformBy(transforms.back());
        shape.points.push_back(point);
      }
      shapes.push_back(shape);
    } else if (const auto* arc = dynamic_cast<const QVGiPrimitiveCircularArc*>(item)) {
      DrawnShape shape;
      shape.kind = DrawnShape::Arc;
      const QVGeCircArc3d& geometry = arc->geometry();
      shape.center = geometry.center();
      shape.radius = geometry.radius();
      shape.normal = geometry.normal();
      shape.startVector = geometry.refVec();
      // The sweep is the difference of the end angles: from 1.0 to 2.5 it is 1.5. Like the other
      // arc values it is taken without the matrix in force.
      shape.sweep = geometry.endAng() - geometry.startAng();
      shape.points = {geometry.startPoint(), geometry.endPoint()};
      shape.arcType = arc->arcType();
      shapes.push_back(shape);
    }
    // An item adds at most one shape, so the last one is this item's. Traits and transforms add
    // none and leave the earlier shapes' colours alone.
    if (shapes.size() > before)
      shapes.back().color = color;
  }
}

}  // namespace

// The walk starts with a new matrix stack and a default colour, so transforms and colours set
// outside `entity` have no effect on the result.
std::vector<DrawnShape> ownShapes(const QVGiEntity& entity) {
  std::vector<QVGeMatrix3d> transforms(1);
  std::vector<DrawnShape> shapes;
  QVCmEntityColor color;
  collect(entity, transforms, shapes, color, false);
  return shapes;
}

bool ShapeVectorizer::draw(QVGiDrawable* drawable) {
  // A new vectorizer for each call keeps the metafile and traits of an earlier draw out of the
  // result. It then stays until the next draw or the destructor.
  delete m_vectorizer;
  m_vectorizer = new Vectorizer(m_context);
  const bool drawn = m_vectorizer->draw(drawable);
  m_shapes.clear();
  // Stack and colour are made once for the whole metafile, so they carry over from one entity to
  // the next.
  std::vector<QVGeMatrix3d> transforms(1);
  QVCmEntityColor color;
  for (const QVGiEntity* entity : m_vectorizer->metafile().entities())
    collect(*entity, transforms, m_shapes, color);
  // This is the thickness in force when drawing ended, not one kept for each shape.
  m_thickness = m_vectorizer->effectiveTraits().thickness();
  return drawn;
}

}  // namespace qvtest
