// Small fakes for drawing tests: drawables whose drawing is a function, layers
// that answer their traits, a context that opens them, and a concrete
// recording vectorizer.
#pragma once

#include <QV/Base/GiDrawable.h>
#include <QV/Gi/GiBaseVectorizer.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiLayerTraits.h>

#include <functional>
#include <map>

namespace qvgitest {

// Stands in for a drawing database, so that a test can drive the vectorizer from plain objects it
// sets up itself. A test registers layers in the context's map under made-up ids and passes the
// context to the vectorizer's constructor; openDrawable() then answers from that map. Behaviour is
// set through public fields and callbacks, and counters record the calls made. The ids are
// integers cast to pointers with no object behind them, so they serve as keys and must not be
// dereferenced.
inline QVDbObjectId fakeId(std::uintptr_t n) { return QVDbObjectId(reinterpret_cast<QVDbStub*>(n)); }
inline QVDB::LineWeight lw(int value) { return static_cast<QVDB::LineWeight>(value); }

class Drawable : public QVGiDrawable {
 public:
  explicit Drawable(std::uint64_t handle = 1) : m_handle(handle) {}

  QVGsNode* gsNode() const override { return nullptr; }
  std::uint64_t id() const override { return m_handle; }
  bool isPersistent() const override { return true; }
  void setGsNode(QVGsNode*) override {}
  QVDB::String getName() const override { return name; }
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override {
    // An empty std::function throws when called, so an unset callback is skipped.
    if (setTraits)
      setTraits(*static_cast<QVGiSubEntityTraits*>(traits));
    return attributes;
  }
  bool subWorldDraw(QVGiWorldDraw* draw) override {
    // Counted before the callback runs, so on the first draw the callback already reads 1.
    ++worldDraws;
    if (world)
      world(*draw);
    return worldAnswer;
  }
  void subViewportDraw(QVGiViewportDraw* draw) override {
    ++viewportDraws;
    if (viewport)
      viewport(*draw);
  }

  unsigned attributes = 0x1;
  bool worldAnswer = true;
  QVDB::String name;
  std::function<void(QVGiSubEntityTraits&)> setTraits;
  std::function<void(QVGiWorldDraw&)> world;
  std::function<void(QVGiViewportDraw&)> viewport;
  int worldDraws = 0;
  int viewportDraws = 0;

 private:
  std::uint64_t m_handle;
};

// A layer record as the vectorizer sees it.
class Layer : public Drawable {
 public:
  // Replaces the base version entirely: setTraits and attributes have no effect on a layer, and
  // flags is returned instead. The cast is unchecked, so the caller must pass layer traits.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override {
    auto* layer = static_cast<QVGiLayerTraits*>(traits);
    layer->setColor(color);
    layer->setLineweight(weight);
    layer->setTransparency(transparency);
    return flags;
  }
  QVCmEntityColor color = QVCmEntityColor(QVCmEntityColor::kForeground);
  QVDB::LineWeight weight = lw(-3);
  QVCmTransparency transparency = QVCmTransparency(0x020000FF);
  unsigned flags = 0x100000;
};

class Context : public QVGiDefaultContext {
 public:
  QVDbDatabase* database() const override { return nullptr; }
  bool isBoundaryClipping() const override { return false; }
  bool isPlotGeneration() const override { return plotting; }
  bool isPsOut() const override { return false; }
  unsigned int paletteBackground() const override { return 0; }
  void setPaletteBackground(unsigned int) override {}
  QVGiDrawable* openDrawable(QVDbObjectId id) override {
    // Counts failed lookups too: one hit and one unknown id give 2.
    ++opens;
    auto it = layers.find(id);
    return it == layers.end() ? nullptr : it->second;
  }
  QVDB::LineWeight defaultLineWeight() const override { return defaultWeight; }

  // Holds plain pointers that are not deleted here; each layer must outlive its use through the
  // context.
  std::map<QVDbObjectId, Layer*> layers;
  bool plotting = false;
  QVDB::LineWeight defaultWeight = lw(25);
  int opens = 0;
};

// The public using-declarations let a test call those base members directly.
class Vectorizer : public QVGiBaseVectorizerImpl {
 public:
  explicit Vectorizer(QVGiContext* context) { setContext(context); }
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return false; }
  using QVGiBaseVectorizer::extrusion;
  using QVGiBaseVectorizer::convertPointsToWorldCoords;
  using QVGiBaseVectorizer::needDraw;
};

}  // namespace qvgitest
