// A drawing larger than the memory the process may take: its import ends
// with a message and a failed status, never with a crash, whether the
// drawing is refused before anything is made or an allocation fails while
// it is read. The host runs under address-space limits from the least it
// starts with up to enough.
#include "support/HostOutputs.h"
#include "support/ImportFixture.h"

#include <QvSanitizers.h>
#include <ScaleDrawings.h>

#include <sys/wait.h>

#include <fstream>
#include <string>

namespace {

constexpr long kMb = 1024 * 1024;
constexpr long kStepMb = 24;

class ImportMemoryBound : public imptest::ImportTest {
 protected:
  struct Run {
    int exit = -1;  // the host's exit status; 128 and more for a signal
    std::string log;
  };
  Run importUnder(long limitMb, const imptest::fs::path& drawing) {
    Run run;
    const std::string wrapper = limitMb > 0 ? "prlimit --as=" + std::to_string(limitMb * kMb) + " -- " : "";
    const int status = imptest::hostRun(path("root"),
                                        "import '" + drawing.string() + "' '" + path("out.frw").string() +
                                            "' --plugin '" + QVSIMPORT_PLUGIN + "'",
                                        &run.log, {}, wrapper);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
  long least = kStepMb;
  while (least < 64 * kStepMb && !written(importUnder(least, small)))
    least += kStepMb;
  ASSERT_LT(least, 64 * kStepMb) << "the host imports nothing under any limit:\n" << importUnder(0, small).log;

  // 2,000 tables take some 200 MB: unbounded they import.
  const imptest::fs::path large = scalebench::scaleDrawing(path(""), scalebench::ScaleKind::Tables, 2000);
  ASSERT_FALSE(large.empty());
  ASSERT_TRUE(written(importUnder(0, large)));
  int refused = 0;
  for (long limit = least; limit <= least + 12 * kStepMb; limit += kStepMb) {
    SCOPED_TRACE("address-space limit " + std::to_string(limit) + " MB");
    const Run run = importUnder(limit, large);
    EXPECT_LT(run.exit, 128) << "the host was ended by a signal:\n" << run.log;
    if (written(run)) {
      EXPECT_EQ(run.exit, 0) << run.log;
      continue;
    }
    ++refused;
    EXPECT_TRUE(told(run)) << run.log;
    EXPECT_NE(run.exit, 0) << run.log;
  }
  EXPECT_GT(refused, 0) << "no limit was too small for the drawing";
}

}  // namespace
