// A drawing larger than the memory the process may take: its import ends
// with a message and a failed status, never with a crash, whether the
// drawing is refused before anything is made or an allocation fails while
// it is read. The host runs under address-space limits from the least it
// starts with up to enough.
#include "support/HostOutputs.h"
#include "support/ImportFixture.h"

#include <QvMemoryLimits.h>
#include <QvSanitizers.h>
#include <ScaleDrawings.h>

#include <string>

namespace {

constexpr long kStepMb = 24;

class ImportMemoryBound : public imptest::ImportTest {
 protected:
  using Run = qvtest::LimitedRun;
  Run importUnder(long limitMb, const imptest::fs::path& drawing) {
    Run run;
    const int status = imptest::hostRun(path("root"),
                                        "import '" + drawing.string() + "' '" + path("out.frw").string() +
                                            "' --plugin '" + QVSIMPORT_PLUGIN + "'",
                                        &run.log, {}, qvtest::addressSpaceLimit(limitMb));
    run.exit = qvtest::exitOf(status);
    return run;
  }
  static bool written(const Run& run) { return run.log.find("convert command=3 result=1") != std::string::npos; }
  static bool told(const Run& run) {
    return run.log.find("not imported, the drawing does not fit the memory the process may take") != std::string::npos ||
           run.log.find("not imported, the process ran out of the memory it may take") != std::string::npos;
  }
};

TEST_F(ImportMemoryBound, ADrawingTooLargeEndsWithAMessageNotACrash) {
  if (qvtest::kAddressSanitizer)
    GTEST_SKIP() << "AddressSanitizer maps its shadow memory beyond any address-space limit";
  if (!imptest::haveProgram("prlimit"))
    GTEST_SKIP() << "prlimit is missing";
  imptest::fs::create_directories(path("root"));
  // The least limit under which the host imports a drawing of one text.
  const imptest::fs::path small = scalebench::scaleDrawing(path(""), scalebench::ScaleKind::Texts, 1);
  ASSERT_FALSE(small.empty());
  const long least =
      qvtest::leastLimitFor(kStepMb, 64 * kStepMb, [&](long limit) { return written(importUnder(limit, small)); });
  ASSERT_LT(least, 64 * kStepMb) << "the host imports nothing under any limit:\n" << importUnder(0, small).log;

  // 2,000 tables take some 200 MB: unbounded they import.
  const imptest::fs::path large = scalebench::scaleDrawing(path(""), scalebench::ScaleKind::Tables, 2000);
  ASSERT_FALSE(large.empty());
  ASSERT_TRUE(written(importUnder(0, large)));
  qvtest::expectEachLimitWritesOrTells(
      least, least + 12 * kStepMb, kStepMb, [&](long limit) { return importUnder(limit, large); }, written, told);
}

}  // namespace
