// The database's DXF save: the versions it writes, the precision it takes,
// an output that cannot be made, and the file it leaves.
#include <QV/Db/DbDatabase.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/DxfText.h"
#include "support/FakeSymbolTables.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using qvtest::DxfGroup;

class DxfSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    m_db = std::make_unique<QVDbDatabase>(false, true);
    qvtest::addNamedObjectsDictionary(*m_db);
    qvtest::FakeSymbolTables tables;
    tables.addLinetype(*m_db, QVDB::String(L"Continuous"));
    tables.addLayer(*m_db, QVDB::String(L"0"));
    char name[] = "/tmp/qvdxfsaveXXXXXX";
    // mkstemp fills in the X's of name and creates an empty file. Only the name is needed, so the
    // descriptor is closed at once and the save opens the path itself.
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    m_path = name;
  }
  void TearDown() override { std::remove(m_path.c_str()); }

  // Widens each char by itself, which is right for the plain ASCII path made in SetUp.
  std::wstring widePath() const { return std::wstring(m_path.begin(), m_path.end()); }

  std::string fileText() const {
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::unique_ptr<QVDbDatabase> m_db;
  std::string m_path;
};

TEST_F(DxfSaveTest, TheFileHoldsTheVersionAskedForWithThePrecisionGiven) {
  static const struct {
    QVDB::AcDbDwgVersion version;
    const char* text;
  } kCases[] = {
      {static_cast<QVDB::AcDbDwgVersion>(21), "AC1014"}, {static_cast<QVDB::AcDbDwgVersion>(23), "AC1015"},
      {static_cast<QVDB::AcDbDwgVersion>(25), "AC1018"}, {static_cast<QVDB::AcDbDwgVersion>(27), "AC1021"},
      {static_cast<QVDB::AcDbDwgVersion>(29), "AC1024"}, {static_cast<QVDB::AcDbDwgVersion>(31), "AC1027"},
      {static_cast<QVDB::AcDbDwgVersion>(33), "AC1032"},
  };
  // With the precision of 2 passed below, 1.23456 must come out as "1.23".
  QVDbDatabaseImpl::getImpl(m_db.get())->header().m_LTSCALE = 1.23456;
  // Each round saves over the file of the round before, so the version check also shows that the
  // old content is gone.
  for (const auto& c : kCases) {
    ASSERT_EQ(m_db->dxfOut(widePath().c_str(), 2, c.version), QVDB::eOk) << c.text;
    const std::vector<DxfGroup> groups = qvtest::dxfGroups(fileText());
    ASSERT_GT(groups.size(), 8u);
    // The file begins with SECTION, HEADER and the name $ACADVER, so the fourth group is the
    // version string. The size check above guards this index.
    EXPECT_EQ(groups[3], (DxfGroup{1, c.text}));
    bool ltscale = false;
    // A header variable is a group 9 with its name followed by its value; if the name is missing,
    // ltscale stays false and the check fails.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i] == DxfGroup{9, "$LTSCALE"})
        ltscale = groups[i + 1] == DxfGroup{40, "1.23"};
    EXPECT_TRUE(ltscale) << c.text;
    EXPECT_EQ(groups.back(), (DxfGroup{0, "EOF"}));
  }
  // After a save the database takes the path it wrote to as its file name.
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(m_db.get())->fileName(), QVDB::String(widePath().c_str()));
}

TEST_F(DxfSaveTest, VersionsWithoutAFileFormatAreRefusedBeforeTheFileIsTouched) {
  // Opening the path for output would empty it, so the text "kept" survives only if the version is
  // refused first. The even numbers lie between or just above the accepted odd ones from 21 to 33.
  std::ofstream(m_path) << "kept";
  for (int version : {0, 20, 22, 24, 26, 34, 32766})
    EXPECT_EQ(m_db->dxfOut(widePath().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(version)),
              QVDB::eInvalidDwgVersion)
        << version;
  EXPECT_EQ(fileText(), "kept");
}

// A save ends in a status, never in an exception; the cause is logged.
TEST_F(DxfSaveTest, AnOutputThatCannotBeMadeIsAStatusWithTheCauseLogged) {
  qvtest::clearLoggedLines();
  // Starts as eOk, so the error expected below can only come from dxfOut.
  QVDB::ErrorStatus status = QVDB::eOk;
  ASSERT_NO_THROW(status = m_db->dxfOut(L"/nonexistent-folder/x.dxf"));
  EXPECT_EQ(status, QVDB::eFileAccessErr);
  EXPECT_TRUE(qvtest::logged("core", "Can't create an output file."));
}

}  // namespace
