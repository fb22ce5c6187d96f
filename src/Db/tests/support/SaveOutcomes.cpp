/*
 * Runs a drawing through every save form, once succeeding and once failing, and checks that the
 * save left the drawing as it was. The measure is the R2018 DXF file written afterwards, compared
 * with that of a drawing opened the same way and never saved before. Every file goes into one
 * temporary folder, made by the constructor and removed by the destructor.
 */
#include "support/SaveOutcomes.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "QvXmlFiles.h"
#include "support/DxfFileDifferences.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace qvtest {

namespace fs = std::filesystem;

SaveOutcomes::SaveOutcomes(const char* prefix) {
  registerObjectClasses();
  // mkdtemp replaces the six X characters in place, so it needs a writable string, which
  // afterwards holds the real folder name.
  std::string folder = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (mkdtemp(folder.data()) == nullptr)
    throw std::runtime_error("no temporary folder");
  m_dir = folder;
}

SaveOutcomes::~SaveOutcomes() {
  std::error_code ignored;
  fs::remove_all(m_dir, ignored);
}

std::unique_ptr<QVDbDatabase> SaveOutcomes::readDxf(const std::string& text) {
  const fs::path file = m_dir / "read.dxf";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  auto db = std::make_unique<QVDbDatabase>(false, true);
  EXPECT_EQ(db->ReadFile(file.wstring().c_str()), QVDB::eOk);
  return db;
}

void SaveOutcomes::save(QVDbDatabase& db, const SaveForm& form, bool fails) {
  const std::string extension = form.dxf ? ".dxf" : ".dwg";
  const fs::path target = fails ? unplaceableFile(m_dir, extension) : savedFile(form);
  std::error_code ignored;
  // Forms of one kind share a file name, so an old file is removed first. Otherwise a save that
  // wrote nothing would leave the previous form's file for the check to find.
  fs::remove(target, ignored);
  EXPECT_EQ(saveIn(db, form, target), fails ? QVDB::eFileAccessErr : QVDB::eOk);
}

fs::path SaveOutcomes::savedFile(const SaveForm& form) const {
  return m_dir / (std::string("saved") + (form.dxf ? ".dxf" : ".dwg"));
}

std::string SaveOutcomes::nextDxfFile(QVDbDatabase& db) {
  static constexpr SaveForm kNextDxf{"DXF R2018", true, 33};
  const fs::path file = m_dir / "next.dxf";
  EXPECT_EQ(saveIn(db, kNextDxf, file), QVDB::eOk);
  return readFile(file.string());
}

void SaveOutcomes::afterEveryOutcome(const Open& open, const Check& check) {
  const std::unique_ptr<QVDbDatabase> fresh = open();
  // The seed is taken before nextDxfFile, which is itself a save and may move it.
  const std::uint64_t firstMade =
      static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(fresh.get())->handleTree()->nextHandle());
  const std::string firstFile = nextDxfFile(*fresh);
  for (const SaveForm& form : kEverySaveForm)
    for (const bool fails : {false, true}) {
      SCOPED_TRACE(std::string(form.name) + (fails ? ", failed" : ""));
      const std::unique_ptr<QVDbDatabase> db = open();
      save(*db, form, fails);
      // The losses are looked at before nextDxfFile saves the same drawing again, so they are
      // those of the outcome under test.
      EXPECT_EQ(QVDbDatabaseImpl::getImpl(db.get())->saveLosses().notGivenBackSummary(), "");
      check(*db, form, fails);
      EXPECT_EQ(dxfFileDifferences(firstFile, nextDxfFile(*db), firstMade), "");
    }
}

void SaveOutcomes::afterEveryOutcomeOfDxf(const std::string& text, const Check& check) {
  afterEveryOutcome([&] { return readDxf(text); }, check);
}

}  // namespace qvtest
