// What an import reads with goes with the import, also when one entity's
// conversion fails half-way: the drawing below holds a table whose grid
// claims more rows and columns than its content has, so its conversion
// throws after taking the reader's text store. The walk goes on with the
// next entity; the store's reference was never given back, so the reader
// and the store (which hold each other) stayed alive with the layers,
// styles and text pieces they had read.
#include "QVSImpMain.h"

#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include "QvFuzzFindings.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kReadDxf = 3;

// A table of 3 x 3 cells whose content object names nothing of its kind,
// then a line the walk still converts.
constexpr char kDamagedTable[] =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nACAD_TABLE\n8\n0\n100\nAcDbTable\n342\n6B\n91\n3\n92\n3\n"
    "171\n1\n171\n1\n171\n1\n171\n1\n171\n1\n171\n1\n171\n1\n171\n1\n171\n1\n"
    "0\nLINE\n5\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
    "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n0\nENDSEC\n0\nEOF\n";

// The drawing imported by the plug-in's converter as Tarven runs it; the
// records of the written document.
std::string importOnce(const std::filesystem::path& folder) {
  const std::filesystem::path input = folder / "table.dxf";
  const std::filesystem::path output = folder / "table.frw";
  std::ofstream(input, std::ios::binary) << kDamagedTable;
  tvhost::Reset();
  tvapi::ILibraryConverter* converter = GetImportConverter();
  if (converter == nullptr)
    return {};
  converter->AddRef();
  const int result = converter->Convert(input.wstring(), output.wstring(), kReadDxf, false);
  converter->CanUnloadLibrary();
  converter->Release();
  tvhost::Reset();
  if (result != 1)
    return {};
  return qvtest::readFileBytes(output.string());
}

TEST(ReadingState, AnImportWhoseTableFailsFreesWhatItReadWith) {
  tvhost::ScratchRoot root("qvsimport_reading_state");
  const std::string written = importOnce(root.folder());
  EXPECT_NE(written.find(" Curve U "), std::string::npos) << "the line after the table is imported\n" << written;

  // Under the sanitizers the child looks for leaks once the import is done.
  const qvtest::ReplayOutcome outcome = qvtest::replayInChild([&] { return importOnce(root.folder()).empty() ? 0 : 1; });
  EXPECT_TRUE(outcome.finished) << outcome.fault;
  EXPECT_EQ(outcome.status, 1);

  // Without them: many such imports grow the heap by what the converters'
  // notes of their conversions and the log keep (some 1 kB an import here),
  // no longer by a reader each (some 5 kB).
  constexpr int kRuns = 30;
  constexpr int kSettled = 10;
  std::vector<long long> after;
  for (int run = 0; run < kRuns; ++run) {
    ASSERT_FALSE(importOnce(root.folder()).empty()) << run;
    malloc_trim(0);
    after.push_back(static_cast<long long>(mallinfo2().uordblks));
  }
  EXPECT_LT(after[kRuns - 1] - after[kSettled - 1], (kRuns - kSettled) * 2500LL) << ::testing::PrintToString(after);
}

}  // namespace
