// Recording simple entities, as every dump and import does for each drawing.
#include <QV/Base/GiDrawable.h>
#include <QV/Gi/GiBaseVectorizer.h>
#include <QV/Gi/GiContext.h>

#include <benchmark/benchmark.h>

namespace {

// Offers no database and opens no drawable, so the measurement has no lookups behind it.
class Context : public QVGiDefaultContext {
 public:
  QVDbDatabase* database() const override { return nullptr; }
  bool isBoundaryClipping() const override { return false; }
  bool isPlotGeneration() const override { return false; }
  bool isPsOut() const override { return false; }
  unsigned int paletteBackground() const override { return 0; }
  void setPaletteBackground(unsigned int) override {}
  QVGiDrawable* openDrawable(QVDbObjectId) override { return nullptr; }
};

// A line entity: colour and weight, one two-point polyline.
class Line : public QVGiDrawable {
 public:
  QVGsNode* gsNode() const override { return nullptr; }
  std::uint64_t id() const override { return 0x100; }
  bool isPersistent() const override { return true; }
  void setGsNode(QVGsNode*) override {}
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override {
    // The cast is unchecked: this entity relies on being handed sub-entity traits.
    auto* t = static_cast<QVGiSubEntityTraits*>(traits);
    t->setColor(static_cast<unsigned short>(1));
    t->setLineWeight(static_cast<QVDB::LineWeight>(-1));
    return 1;
  }
  bool subWorldDraw(QVGiWorldDraw* draw) override {
    const QVGePoint3d points[2] = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0)};
    draw->geometry().polyline(2, points, nullptr, 0);
    // True says the world draw was complete, so no viewport draw is needed.
    return true;
  }
  void subViewportDraw(QVGiViewportDraw*) override {}
};

class Vectorizer : public QVGiBaseVectorizerImpl {
 public:
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return false; }
};

void RecordSimpleEntities(benchmark::State& state) {
  Context context;
  Line line;
  for (auto _ : state) {
    // A new vectorizer for each iteration keeps the metafile from growing across iterations;
    // building and destroying it is part of the measured time.
    Vectorizer vectorizer;
    vectorizer.setContext(&context);
    for (int i = 0; i < state.range(0); ++i)
      vectorizer.draw(&line);
    // Using the entity count keeps the optimizer from discarding the recording as unused.
    benchmark::DoNotOptimize(vectorizer.metafile().entities().size());
  }
  // Counts drawn entities, so the reported rate is entities per second rather than iterations:
  // 100000 for each iteration with the argument below.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RecordSimpleEntities)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
