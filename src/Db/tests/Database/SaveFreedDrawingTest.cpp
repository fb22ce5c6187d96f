// A drawing its maker frees once it is written (an export's) saves as any
// other: over the shared drawings, in the forms that convert the most and
// the least, its file is byte for byte the one the same drawing writes
// when the save puts it back afterwards. Only the memory differs: such a
// save keeps no image of the drawing to put it back from.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>

#include "QvAllocations.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const qvtest::SaveForm kForms[] = {
    {"DWG AC1018", false, 25}, {"DWG AC1032", false, 33}, {"DXF R2000", true, 23}, {"DXF R2018", true, 33}};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveFreedDrawing : public qvtest::DrawingSaves {
 protected:
  SaveFreedDrawing() : DrawingSaves("qvsavefreed") {}
};

TEST_P(SaveFreedDrawing, WritesTheFileTheDrawingWritesWhenPutBack) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::wstring source = fs::path(d.fullPath()).wstring();
  if (QVDbDatabase probe(false, true); !qvtest::readable(probe.ReadFile(source.c_str())))
    GTEST_SKIP() << "damaged on purpose: the engine refuses it, and there is nothing to save";
  for (const qvtest::SaveForm& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::string extension = form.dxf ? ".dxf" : ".dwg";
    std::string written[2];
    for (const bool freed : {false, true}) {
      QVDbDatabase db(false, true);
      ASSERT_TRUE(qvtest::readable(db.ReadFile(source.c_str())));
      db.setFreedAfterSave(freed);
      const fs::path file = dir / ((freed ? "freed" : "kept") + extension);
      const QVDB::ErrorStatus status = qvtest::saveIn(db, form, file);
      // A drawing an older version cannot hold is refused either way.
      if (status != QVDB::eOk) {
        ASSERT_FALSE(freed) << "refused only when freed: " << status;
        break;
      }
      written[freed] = bytesOf(file);
    }
    EXPECT_EQ(written[true].size(), written[false].size());
    EXPECT_TRUE(written[true] == written[false]) << "the files differ";
  }
}

// The drawings of the versions the engine reads.
bool ofReadVersion(const qvtest::Drawing& d) {
  static const char* const kVersions[] = {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"};
  for (const char* version : kVersions)
    if (d.version == version)
      return d.type == "DWG" || d.type == "DXF";
  return false;
}

INSTANTIATE_TEST_SUITE_P(Shared, SaveFreedDrawing, ::testing::ValuesIn(qvtest::drawingCases(ofReadVersion)),
                         qvtest::DrawingName());

// Lines and texts: the save of a drawing put back keeps an image of every
// object; one of a drawing freed afterwards holds at least a hundred bytes
// an object less at its most, whatever else the save holds.
TEST(SaveFreedDrawingMemory, KeepsNoImageOfTheDrawing) {
  qvtest::registerObjectClasses();
  constexpr int kObjects = 2000;
  const fs::path folder = fs::temp_directory_path() / ("qvsavefreedmemory" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const qvtest::SaveForm& form : kForms) {
    SCOPED_TRACE(form.name);
    long long peaks[2] = {0, 0};
    for (const bool freed : {false, true}) {
      QVDbDatabase db(true);
      auto* model = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      for (int i = 0; i < kObjects / 2; ++i) {
        QVDbObjectId id;
        model->appendAcDbEntity(id, new QVDbLine(QVGePoint3d(i, 0, 0), QVGePoint3d(i, 10, 0)));
        auto* text = new QVDbMText;
        text->setContents(L"note");
        model->appendAcDbEntity(id, text);
      }
      db.setFreedAfterSave(freed);
      const qvtest::HeldMemory held;
      ASSERT_EQ(qvtest::saveIn(db, form, folder / (form.dxf ? "saved.dxf" : "saved.dwg")), QVDB::eOk);
      peaks[freed] = held.peak();
    }
    EXPECT_LE(peaks[true] + 100LL * kObjects, peaks[false]) << peaks[true] << " freed, " << peaks[false] << " kept";
  }
  fs::remove_all(folder);
}

}  // namespace
