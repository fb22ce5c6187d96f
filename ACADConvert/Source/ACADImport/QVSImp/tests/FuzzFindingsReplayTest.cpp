// The inputs the import's fuzz target found faults with, replayed as the
// target runs them: the file read by the plug-in's converter into a new
// document of a host just started. Each must end in the converter's answer,
// with no crash, exception into Tarven, sanitizer or leak report, hang or
// runaway memory.
#include "QVSImpMain.h"

#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include "QvFuzzFindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kReadDxf = 3;
constexpr int kReadDwg = 7;

int import(const std::string& finding) {
  tvhost::ScratchRoot root("qv_replay_import");
  tvhost::Reset();
  const std::string bytes = qvtest::readFileBytes(finding);
  // A DWG file starts with its version; anything else is read as DXF.
  const bool dwg = bytes.size() >= 2 && bytes[0] == 'A' && bytes[1] == 'C';
  const std::filesystem::path input = root.folder() / (dwg ? "input.dwg" : "input.dxf");
  std::ofstream(input, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  tvapi::ILibraryConverter* converter = GetImportConverter();
  if (converter == nullptr)
    return -1;
  converter->AddRef();
  const int result = converter->Convert(input.wstring(), (root.folder() / "input.frw").wstring(),
                                        dwg ? kReadDwg : kReadDxf, false);
  converter->CanUnloadLibrary();
  converter->Release();
  tvhost::Reset();
  return result;
}

class ImportFindings : public ::testing::TestWithParam<qvtest::FuzzFinding> {};

TEST_P(ImportFindings, ConversionEndsInAnAnswer) {
  const qvtest::FuzzFinding& finding = GetParam();
  QV_REQUIRE_FUZZ_FINDING(finding);
  const qvtest::ReplayOutcome outcome = qvtest::replayInChild([&] { return import(finding.path); });
  EXPECT_TRUE(outcome.finished) << finding.path << ": " << outcome.fault;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ImportFindings, ::testing::ValuesIn(qvtest::fuzzFindingCases("import")),
                         qvtest::FuzzFindingName());

}  // namespace
