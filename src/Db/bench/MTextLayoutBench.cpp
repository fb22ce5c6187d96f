// Laying out a multi-line text of thousands of words in several styles,
// with stacks, wrapped at a defined width, in DejaVu Sans through the
// drawing's own font engine: the layout alone at growing sizes (breaking
// stays linear in the runs), and the layout with its drawing.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Db/InitApp.h>
#include <QV/Gi/GiBaseVectorizer.h>

#include "Database/DatabaseImpl.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Styles the words take in turn; every seventh word is followed by a stack.
const wchar_t* const kStyled[] = {
    L"plain", L"{\\H1.5x;tall}", L"{\\W0.8;narrow}", L"{\\C1;red}", L"{\\fDejaVu Serif|b1;serif}", L"{\\L under}",
};

std::wstring contents(int words) {
  std::wstring text;
  for (int i = 0; i < words; ++i) {
    text += i % 50 == 49 ? L"\\P" : L" ";
    text += kStyled[i % 6];
    text += std::to_wstring(i);
    if (i % 7 == 6)
      text += L" \\S1/2;";
  }
  return text;
}

class Drawing {
 public:
  Drawing() {
    static const bool registered = [] {
      initApp();
      return true;
    }();
    (void)registered;
    QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
    QVDbObjectId tableId;
    db.addAcDbObject(tableId, new QVDbTextStyleTable);
    impl->header().m_TextStyleTableId = tableId;
    auto* table = dynamic_cast<QVDbTextStyleTable*>(tableId.openObject(QVDB::kForWrite));
    auto* record = new QVDbTextStyleTableRecord;
    record->setName(L"Standard");
    record->setFont(L"DejaVu Sans", false, false, kAnsiCharset, FontUtils::kVariable, FontUtils::kSwiss, true);
    table->add(style, record);
  }
  QVDbMText* text(int words) {
    auto* made = new QVDbMText;
    QVDbObjectId id;
    db.addAcDbObject(id, made);
    made->setTextStyle(style);
    made->setTextHeight(2.5);
    made->setWidth(150.0);
    made->setContents(contents(words).c_str());
    return made;
  }

  QVDbDatabase db{false, false};
  QVDbObjectId style;
};

void layOut(benchmark::State& state) {
  Drawing drawing;
  const int words = static_cast<int>(state.range(0));
  QVDbMText* text = drawing.text(words);
  // The first layout builds the drawing's catalogue; the timed ones reuse it.
  benchmark::DoNotOptimize(text->actualWidth());
  for (auto _ : state) {
    text->setRemakeFrags(true);
    benchmark::DoNotOptimize(text->actualHeight());
  }
  state.counters["words/s"] =
      benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsIterationInvariantRate);
  state.SetComplexityN(words);
}
BENCHMARK(layOut)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

class Vectorizer : public QVGiBaseVectorizerImpl {
 public:
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return false; }
};

void layOutAndDraw(benchmark::State& state) {
  Drawing drawing;
  QVDbMText* text = drawing.text(5000);
  QVGiContextForDb context;
  context.setDatabase(&drawing.db);
  for (auto _ : state) {
    Vectorizer vectorizer;
    vectorizer.setContext(&context);
    vectorizer.draw(text);
    benchmark::DoNotOptimize(vectorizer.metafile().entities().size());
  }
  state.counters["words/s"] = benchmark::Counter(5000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(layOutAndDraw)->Unit(benchmark::kMillisecond);

void piecesOfALaidOutText(benchmark::State& state) {
  Drawing drawing;
  QVDbMText* text = drawing.text(5000);
  benchmark::DoNotOptimize(text->actualWidth());
  for (auto _ : state)
    benchmark::DoNotOptimize(text->getFragments().size());
  state.counters["words/s"] = benchmark::Counter(5000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(piecesOfALaidOutText)->Unit(benchmark::kMillisecond);

}  // namespace
