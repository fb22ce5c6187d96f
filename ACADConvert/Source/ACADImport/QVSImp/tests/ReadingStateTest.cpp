// What an import reads with goes with the import, also when one entity's
// conversion fails half-way: the drawing below holds a table whose grid
// claims more rows and columns than its content has, so its conversion
// throws after taking the reader's text store. The walk goes on with the
// next entity; the store's reference was never given back, so the reader
// and the store (which hold each other) stayed alive with the layers,
// styles and text pieces they had read.
#include "ACADRead/acadObj1.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpApp.h"
#include "ImpParam.h"
#include "QVSImpMain.h"
#include "support/DrawingMaker.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbCircle.h>
#include <QV/Wrapper/OdDbCircle.h>

#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include "QvFuzzFindings.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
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

namespace {

constexpr int kReadingInterface = 3;

// A circle's conversion that fails half-way: it takes the reader's text
// store as every conversion does, and a counted holder of the reader that
// is kept beyond the conversion, then throws.
class FailingConversion : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool) override {
    PrepareSetToModel(ent, QVGeVector3d(0, 0, 1));
    void* holder = nullptr;
    if (ifcGetData && ifcGetData->QueryInterface(kReadingInterface, &holder) && holder)
      holders.push_back(static_cast<ACADIFC_AcadReading*>(holder));
    throw std::runtime_error("the circle cannot be converted");
  }
  std::vector<ACADIFC_AcadReading*> holders;
};

// Circles convert by the failing conversion while this lives.
class FailingCircles {
 public:
  explicit FailingCircles(FailingConversion& conversion)
      : m_previous(OdDbCircle::desc()->addX(OdDbEntity_Dumper::desc(), &conversion)) {}
  ~FailingCircles() {
    OdDbCircle::desc()->delX(OdDbEntity_Dumper::desc());
    if (m_previous)
      OdDbCircle::desc()->addX(OdDbEntity_Dumper::desc(), m_previous);
  }
  FailingCircles(const FailingCircles&) = delete;
  FailingCircles& operator=(const FailingCircles&) = delete;

 private:
  QVRxObject* m_previous;
};

// The references the reader counts.
unsigned referencesOf(ACADIFC_AcadReading& reading) {
  const unsigned count = reading.ExtAddRef();
  reading.ExtRelease();
  return count;
}

// What a failing conversion took goes back when it throws, what it gave to
// others stays theirs: the holder keeps the reader alive after the import
// until it is released, and then nothing of the import holds the reader.
// The circle fails in model space, and inside a block reference, whose
// parameters and depth go back too.
TEST(ReadingState, AHolderTakenInAFailingConversionKeepsTheReaderUntilItIsReleased) {
  for (const bool inBlock : {false, true}) {
    SCOPED_TRACE(inBlock ? "in a block" : "in model space");
    tvhost::Reset();
    tvhost::ScratchRoot root("qvsimport_failing_conversion");
    const std::filesystem::path input = root.folder() / "circle.dxf";
    {
      std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
      QVDbBlockTableRecord* model = imptest::modelSpace(*db);
      QVDbBlockTableRecord* owner = model;
      if (inBlock) {
        const QVDbObjectId block = imptest::addBlock(*db, L"HOLDS_A_CIRCLE");
        imptest::addReference(*model, block);
        owner = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      }
      auto* circle = new QVDbCircle;
      circle->setCenter(QVGePoint3d(5, 5, 0));
      circle->setRadius(2);
      QVDbObjectId id;
      owner->appendAcDbEntity(id, circle);
      imptest::addLines(*model, 1);
      ASSERT_EQ(db->dxfOut(input.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
    }

    // Held across the import, so the converters stay bound for the circle's.
    ImpSettingsPtr settings = ImpSettings::GetSettings();
    ASSERT_TRUE(settings);
    ACADIFC_AcadReading* reading = settings->GetReading();
    ASSERT_NE(reading, nullptr);
    const unsigned before = referencesOf(*reading);
    FailingConversion failing;
    int result = 0;
    {
      const FailingCircles circles(failing);
      ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
      result = converter->Convert(input.wstring(), (root.folder() / "circle.frw").wstring(), kReadDxf, false);
    }
    EXPECT_EQ(result, 1);
    EXPECT_NE(qvtest::readFileBytes((root.folder() / "circle.frw").string()).find(" Curve U "), std::string::npos)
        << "the line after the circle is imported";
    ASSERT_EQ(failing.holders.size(), 1u);
    EXPECT_EQ(referencesOf(*reading), before + 1) << "the holder's reference and none of the store's";
    EXPECT_EQ(reading->GetParamByCurrentBlock(), nullptr);
    EXPECT_FALSE(reading->IsInsideBlock());
    failing.holders[0]->ExtRelease();
    EXPECT_EQ(referencesOf(*reading), before);
    reading->ExtRelease();
    settings = ImpSettingsPtr();
    tvhost::Reset();
  }
}

}  // namespace
