// A document larger than the memory the process may take: its export ends
// with a message and a failed status, never with a crash, whether the
// document is refused before anything is converted or an allocation fails
// while it is. The host runs under address-space limits from the least it
// starts with up to enough.
#include "support/ExportCoreFixture.h"
#include "support/HostRuns.h"

#include <QvMemoryLimits.h>
#include <QvSanitizers.h>
#include <ScaleDrawings.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr long kStepMb = 24;

class ExportMemoryBound : public exportcore::ExportCoreTest {
 protected:
  using Run = qvtest::LimitedRun;
  Run exportUnder(long limitMb, const exportcore::fs::path& document) {
    const exportcore::fs::path logFile = path("export.log");
    const std::string command = "env TVHOST_ROOT='" + path("hostroot").string() + "' " +
                                qvtest::addressSpaceLimit(limitMb) + "'" +
                                TVHOST_PROGRAM + "' export '" + document.string() + "' '" + path("out.dxf").string() +
                                "' --plugin '" + QVSEXPORT_PLUGIN + "' > '" + logFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    Run run;
    run.exit = qvtest::exitOf(status);
    std::ifstream in(logFile, std::ios::binary);
    run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
  }
  static bool written(const Run& run) { return run.log.find("convert command=1 result=1") != std::string::npos; }
  static bool told(const Run& run) {
    return run.log.find("not exported, the document does not fit the memory the process may take") !=
               std::string::npos ||
           run.log.find("not exported, the process ran out of the memory it may take") != std::string::npos;
  }
  // The host's document of `count` items of the kind.
  exportcore::fs::path documentOf(scalebench::ScaleKind kind, int count) {
    const exportcore::fs::path drawing = scalebench::scaleDrawing(path(""), kind, count);
    const exportcore::fs::path document = path(scalebench::scaleKindTitle(kind) + std::to_string(count) + ".frw");
    const exportcore::HostRun imported = exportcore::importDrawing(path("hostroot"), drawing, document, path("import.log"));
    EXPECT_EQ(imported.status, 0) << imported.log;
    return document;
  }
};

TEST_F(ExportMemoryBound, ADocumentTooLargeEndsWithAMessageNotACrash) {
  if (qvtest::kAddressSanitizer)
    GTEST_SKIP() << "AddressSanitizer maps its shadow memory beyond any address-space limit";
  if (std::system("command -v prlimit > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "prlimit is missing";
  // The least limit under which the host exports a document of one text.
  const exportcore::fs::path small = documentOf(scalebench::ScaleKind::Texts, 1);
  const long least =
      qvtest::leastLimitFor(kStepMb, 64 * kStepMb, [&](long limit) { return written(exportUnder(limit, small)); });
  ASSERT_LT(least, 64 * kStepMb) << "the host exports nothing under any limit";

  // 2,000 tables take some 130 MB: unbounded they export.
  const exportcore::fs::path large = documentOf(scalebench::ScaleKind::Tables, 2000);
  ASSERT_TRUE(written(exportUnder(0, large)));
  qvtest::expectEachLimitWritesOrTells(
      least, least + 10 * kStepMb, kStepMb, [&](long limit) { return exportUnder(limit, large); }, written, told);
}

}  // namespace
