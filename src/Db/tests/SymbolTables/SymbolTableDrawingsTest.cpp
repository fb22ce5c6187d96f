// The registered-application and linetype tables of the shared drawings, and
// a small TABLE/APPID/LTYPE DXF text written byte for byte.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableIterator.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableIterator.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

// One instance runs per drawing. SetUp runs before the test body, so the object classes are
// registered by the time ReadFile creates objects.
class SymbolTableDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

// Takes both tables by the ids in the drawing's header, walks each with its own iterator and looks
// every record up again by its name, so iteration and lookup are checked against each other.
TEST_P(SymbolTableDrawings, AppIdAndLinetypeTablesHoldTheirRecords) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  ASSERT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();

  auto* apps = dynamic_cast<QVDbRegAppTable*>(header.m_RegAppTableId.openObject());
  ASSERT_NE(apps, nullptr);
  // newIterator deletes an iterator it finds in the pointer, so the pointer starts as null; the
  // unique_ptr takes over the result.
  QVDbRegAppTableIterator* appIt = nullptr;
  apps->newIterator(appIt);
  std::unique_ptr<QVDbRegAppTableIterator> ownedApps(appIt);
  bool acad = false;
  for (; !appIt->done(); appIt->step()) {
    QVDbRegAppTableRecord* record = nullptr;
    ASSERT_EQ(appIt->getRecord(record), QVDB::eOk);
    ASSERT_NE(record, nullptr);
    const QVDB::String name = record->getName();
    EXPECT_FALSE(name.isEmpty());
    acad = acad || name == L"ACAD";
    QVDbObjectId found;
    // Asks only for a record that opens, not for this very one: when live records share a name,
    // getAt gives the last of them.
    EXPECT_EQ(apps->getAt(name.c_str(), found), QVDB::eOk) << Log::wconv(name.c_str());
    EXPECT_EQ(found.openObject() != nullptr, true);
  }
  EXPECT_TRUE(acad);

  auto* linetypes = dynamic_cast<QVDbLinetypeTable*>(header.m_LinetypeTableId.openObject());
  ASSERT_NE(linetypes, nullptr);
  // The two special linetypes are recorded both in the table and in the header, and the ids must
  // agree.
  EXPECT_EQ(linetypes->getLinetypeByBlockId(), header.m_LinetypeByBlockId);
  EXPECT_EQ(linetypes->getLinetypeByLayerId(), header.m_LinetypeByLayerId);
  QVDbLinetypeTableIterator* it = nullptr;
  linetypes->newIterator(it);
  std::unique_ptr<QVDbLinetypeTableIterator> owned(it);
  // Counts the records passed, so it is the index within the loop and the total after it.
  unsigned position = 0;
  for (; !it->done(); it->step(), ++position) {
    QVDbLinetypeTableRecord* record = nullptr;
    ASSERT_EQ(it->getRecord(record), QVDB::eOk);
    ASSERT_NE(record, nullptr) << position;
    const QVDB::String name = record->getName();
    if (position == 0) {
      EXPECT_EQ(name.compareNoCase(QVDB::String(L"ByBlock")), 0) << Log::wconv(name.c_str());
    }
    if (position == 1) {
      EXPECT_EQ(name.compareNoCase(QVDB::String(L"ByLayer")), 0) << Log::wconv(name.c_str());
    }
    QVDbObjectId found;
    EXPECT_EQ(linetypes->getAt(name.c_str(), found), QVDB::eOk);
    EXPECT_EQ(found, record->objectId());
    // A pattern's stored length is the sum of its dashes' lengths.
    double sum = 0.0;
    // Gaps are stored as negative lengths, hence the absolute value: 0.5 and -0.25 add up to 0.75.
    for (int i = 0; i < record->numDashes(); ++i)
      sum += std::fabs(record->dashLengthAt(i));
    // The tolerance grows with the pattern, 1.75e-6 for a sum of 0.75, and stays near 1e-6 for
    // tiny ones. A linetype without dashes must have a length of exactly 0.
    if (record->numDashes() > 0)
      EXPECT_NEAR(record->patternLength(), sum, 1e-6 * (1.0 + sum)) << Log::wconv(name.c_str());
    else
      EXPECT_EQ(record->patternLength(), 0.0) << Log::wconv(name.c_str());
  }
  // ByBlock and ByLayer take positions 0 and 1, so at least one more linetype must follow them.
  EXPECT_GE(position, 3u);
}

INSTANTIATE_TEST_SUITE_P(Shared, SymbolTableDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

// The groups as an ASCII DXF file lays them out: the code right-aligned in
// three columns, then the value; handles in upper-case hexadecimal.
std::string dxfText(const std::vector<qvtest::DxfItem>& items) {
  std::ostringstream out;
  // Code 0 becomes two blanks and a 0, while 100 fills the three columns; a four-digit code is
  // printed whole and still fits.
  char code[8];
  for (const qvtest::DxfItem& item : items) {
    std::snprintf(code, sizeof code, "%3d", item.code);
    out << code << "\n";
    if (item.kind == "Handle") {
      // A 64-bit handle has at most 16 hexadecimal digits, and no leading zeros are printed: 0x12
      // becomes 12.
      char hex[24];
      std::snprintf(hex, sizeof hex, "%" PRIX64, static_cast<std::uint64_t>(item.integer));
      out << hex << "\n";
    } else if (item.kind == "ObjectId") {
      char hex[24];
      // An id is written as the handle of its object; the null owner of the tables below comes out
      // as 0.
      std::snprintf(hex, sizeof hex, "%" PRIX64, static_cast<std::uint64_t>(item.id.handle()));
      out << hex << "\n";
    } else if (item.kind == "Double" || item.kind == "Angle") {
      char number[32];
      // %g drops trailing zeros, so 0.75 stays 0.75 and 0.0 becomes a plain 0.
      std::snprintf(number, sizeof number, "%g", item.value[0]);
      out << number << "\n";
    } else if (item.kind == "String" || item.kind == "Name") {
      out << Log::wconv(item.text.c_str()) << "\n";
    } else {
      out << item.integer << "\n";
    }
  }
  return out.str();
}

// Handles are given explicitly so that the expected text can name them.
TEST(SymbolTableDxf, SmallTablesAreWrittenByteForByte) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  auto* apps = new QVDbRegAppTable;
  auto* linetypes = new QVDbLinetypeTable;
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, apps, QVDbObjectId(), QVDbHandle(0x9)), QVDB::eOk);
  ASSERT_EQ(db.addAcDbObject(id, linetypes, QVDbObjectId(), QVDbHandle(0x5)), QVDB::eOk);
  // Puts the record into the database under a chosen handle with no owner. Adding it to a table
  // afterwards makes that table the owner, which the 330 groups below show as 9 and 5.
  const auto record = [&](QVDbSymbolTableRecord* r, const wchar_t* name, std::uint64_t handle) {
    r->setName(name);
    QVDbObjectId rid;
    EXPECT_EQ(db.addAcDbObject(rid, r, QVDbObjectId(), QVDbHandle(handle)), QVDB::eOk);
    return r;
  };
  apps->add(record(new QVDbRegAppTableRecord, L"ACAD", 0x12));
  for (auto [name, handle] : {std::pair{L"ByBlock", 0x14}, std::pair{L"ByLayer", 0x15}, std::pair{L"Continuous", 0x16}}) {
    auto* lt = static_cast<QVDbLinetypeTableRecord*>(record(new QVDbLinetypeTableRecord, name, handle));
    if (std::wstring(name) == L"Continuous")
      lt->setComments(L"Solid line");
    linetypes->add(lt);
  }
  auto* dashed = static_cast<QVDbLinetypeTableRecord*>(record(new QVDbLinetypeTableRecord, L"DASHED", 0x17));
  dashed->setComments(L"__ __");
  // The number of dashes comes first, since the lengths are then set by index. No pattern length
  // is set: group 40 must come out as 0.5 + 0.25 = 0.75.
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 0.5);
  dashed->setDashLengthAt(1, -0.25);
  linetypes->add(dashed);

  // One filer records both tables, so their groups follow one another in a single text.
  qvtest::RecordingDxfFiler filer;
  ASSERT_EQ(apps->dxfOut(&filer), QVDB::eOk);
  ASSERT_EQ(linetypes->dxfOut(&filer), QVDB::eOk);
  // The LTYPE table announces 2 in group 70 although four records follow. A dash is a pair of
  // groups, 49 with its signed length and 74.
  const std::string expected =
      "  0\nTABLE\n  2\nAPPID\n  5\n9\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
      "  0\nAPPID\n  5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n  2\nACAD\n 70\n0\n"
      "  0\nENDTAB\n"
      "  0\nTABLE\n  2\nLTYPE\n  5\n5\n330\n0\n100\nAcDbSymbolTable\n 70\n2\n"
      "  0\nLTYPE\n  5\n14\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nByBlock\n 70\n0\n"
      "  3\n\n 72\n65\n 73\n0\n 40\n0\n"
      "  0\nLTYPE\n  5\n15\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nByLayer\n 70\n0\n"
      "  3\n\n 72\n65\n 73\n0\n 40\n0\n"
      "  0\nLTYPE\n  5\n16\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nContinuous\n"
      " 70\n0\n  3\nSolid line\n 72\n65\n 73\n0\n 40\n0\n"
      "  0\nLTYPE\n  5\n17\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nDASHED\n"
      " 70\n0\n  3\n__ __\n 72\n65\n 73\n2\n 40\n0.75\n 49\n0.5\n 74\n0\n 49\n-0.25\n 74\n0\n"
      "  0\nENDTAB\n";
  EXPECT_EQ(dxfText(filer.items()), expected);
}

}  // namespace
