// The first read of each drawing the tests make (support/MadeDrawings.h)
// holds what its maker put in: the R2018 DXF file of the drawing read gives
// each record's groups back. A fault of the first
// read does not show in the read-back test, which starts from it.
#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>

#include "QvPython.h"
#include "QvXmlFiles.h"
#include "support/DrawingSaves.h"
#include "support/DxfRecords.h"
#include "support/FileObjects.h"
#include "support/MadeDrawings.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += "\n  " + line;
  return text;
}

class FirstRead : public ::testing::TestWithParam<qvtest::MadeDrawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  qvtest::TempDir folder;
};

TEST_P(FirstRead, HoldsWhatTheMakerPutIn) {
  const qvtest::MadeDrawing& made = GetParam();
  if (made.byEzdxf)
    QV_REQUIRE_EZDXF();
  const std::string path = qvtest::makeDrawing(made, folder.path());
  ASSERT_FALSE(path.empty());
  QVDbDatabase db(false, true);
  ASSERT_TRUE(qvtest::readable(db.ReadFile(QVFileName::fromPath(path).c_str())));
  const qvtest::SaveForm form{"DXF R2018", true, 33};
  const std::string checked = folder.file("checked.dxf");
  ASSERT_EQ(qvtest::saveIn(db, form, checked), QVDB::eOk);
  const std::vector<std::string> unmet =
      qvtest::unmetExpectations(qvtest::readFile(qvtest::expectationsOf(path)), qvtest::readFile(checked));
  EXPECT_TRUE(unmet.empty()) << unmet.size() << " not as made:" << joined(unmet);
}

INSTANTIATE_TEST_SUITE_P(Made, FirstRead, ::testing::ValuesIn(qvtest::madeDrawings()),
                         [](const ::testing::TestParamInfo<qvtest::MadeDrawing>& info) { return info.param.name; });

// Classes of a DXF name that no made drawing can hold: no file holds a
// record of the table records' base, and a drawing of embedded images has
// no DXF form (their DXF output is not there), so it makes no DXF save.
const std::set<std::string> kNotMade = {"SYMBOL_TABLE_RECORD", "AECIDBEMBEDDEDIMAGEDATA",
                                        "AECIDBEMBEDDEDRASTERIMAGE", "AECIDBEMBEDDEDRASTERIMAGEDEF"};

// The records of the R2018 DXF file of every made drawing read cover every
// class the engine files: each DXF name of a registered class is the type
// of a record of one of them.
TEST(MadeDrawingClasses, EveryClassTheEngineFilesIsInAMadeDrawing) {
  QV_REQUIRE_EZDXF();
  qvtest::registerObjectClasses();
  std::set<std::string> made;
  for (const qvtest::MadeDrawing& drawing : qvtest::madeDrawings()) {
    SCOPED_TRACE(drawing.name);
    qvtest::TempDir folder;
    const std::string path = qvtest::makeDrawing(drawing, folder.path());
    ASSERT_FALSE(path.empty());
    QVDbDatabase db(false, true);
    ASSERT_TRUE(qvtest::readable(db.ReadFile(QVFileName::fromPath(path).c_str())));
    const std::string checked = folder.file("checked.dxf");
    ASSERT_EQ(qvtest::saveIn(db, qvtest::SaveForm{"DXF R2018", true, 33}, checked), QVDB::eOk);
    for (const auto& [handle, record] : qvtest::dxfRecordsOf(qvtest::readFile(checked)))
      made.insert(record.type);
  }
  std::map<std::string, std::string> missing;
  for (const auto& [name, cls] : QVDbCoreModule::classesByName()) {
    const std::string dxfName = Log::wconv(cls.dxfName().c_str());
    if (!dxfName.empty() && cls.constructor() != nullptr && made.count(dxfName) == 0 && kNotMade.count(dxfName) == 0)
      missing.emplace(dxfName, Log::wconv(name.c_str()));
  }
  std::string listed;
  for (const auto& [dxfName, name] : missing)
    listed += "\n  " + dxfName + " (" + name + ")";
  EXPECT_TRUE(missing.empty()) << missing.size() << " classes in no made drawing:" << listed;
}

// The check itself, over a record of two parts and extended data: what it
// must find wanting, and what it must let pass.
struct CheckCase {
  const char* what;
  const char* expected;
  std::string file;
  // The check finds this many expectations unmet.
  size_t unmet;
};

// An ATTRIB 2A of a text at (5, 5) and extended data of APP.
std::string attributeFile(const char* embedded, const char* xdata = "1070\r\n7\r\n") {
  return std::string("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nATTRIB\r\n  5\r\n2A\r\n330\r\n1F\r\n"
                     "102\r\n{ACAD_REACTORS\r\n330\r\n1F\r\n102\r\n}\r\n100\r\nAcDbEntity\r\n  8\r\n0\r\n"
                     "100\r\nAcDbText\r\n 10\r\n8.2\r\n 20\r\n4.4\r\n  1\r\nline one\r\n 50\r\n270.0\r\n"
                     "100\r\nAcDbAttribute\r\n  2\r\nTAG\r\n") +
         embedded + "1001\r\nAPP\r\n" + xdata + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// INSERTs 2B and 2C of the blocks *U7 and *U8.
std::string insertsFile() {
  std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  for (const char* insert : {"2B\r\n100\r\nAcDbBlockReference\r\n  2\r\n*U7\r\n",
                             "2C\r\n100\r\nAcDbBlockReference\r\n  2\r\n*U8\r\n"})
    text += std::string("  0\r\nINSERT\r\n  5\r\n") + insert;
  return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

const char kEmbedded[] = "101\r\nEmbedded Object\r\n 10\r\n5.0\r\n 20\r\n5.0\r\n  1\r\nline one\\Pline two\r\n";

const char kAttributeExpected[] =
    "2A\tAcDbText\t10\t8.2\n2A\tEmbedded Object\t10\t5\n2A\tEmbedded Object\t20\t5\n"
    "2A\tEmbedded Object\t1\tline one\\Pline two\n2A\t1001 APP\t1070\t7\n2A\t\t330\t1F\n";

TEST(MadeDrawingChecks, FindWhatTheFileDoesNotHold) {
  const std::string whole = attributeFile(kEmbedded);
  const CheckCase cases[] = {
      {"the file as made", kAttributeExpected, whole, 0},
      {"reals to their digits, groups between", "2A\tAcDbText\t10\t8.200000000000001\n2A\tAcDbEntity\t8\t0\n",
       whole, 0},
      {"handles as numbers", "2A\t\t330\t01F\n", whole, 0},
      {"the embedded text gone", kAttributeExpected, attributeFile(""), 3},
      {"the embedded text moved", kAttributeExpected,
       attributeFile("101\r\nEmbedded Object\r\n 10\r\n8.2\r\n 20\r\n4.4\r\n  1\r\nline one\\Pline two\r\n"),
       2},
      {"the text of one line", kAttributeExpected,
       attributeFile("101\r\nEmbedded Object\r\n 10\r\n5.0\r\n 20\r\n5.0\r\n  1\r\nline one\r\n"), 1},
      {"a group of another part", "2A\tAcDbAttribute\t10\t8.2\n", whole, 1},
      {"extended data changed", kAttributeExpected, attributeFile(kEmbedded, "1070\r\n8\r\n"), 1},
      {"a value repeated that the file holds once", "2A\tEmbedded Object\t10\t5\n2A\tEmbedded Object\t10\t5\n",
       whole, 1},
      {"no record of the handle", "2B\tAcDbText\t10\t8.2\n2B\tAcDbText\t20\t4.4\n", whole, 1},
      {"a text's blanks count", "2A\tAcDbText\t1\tline one \n", whole, 1},
      {"an angle in another turn", "2A\tAcDbText\t50\t-90\n", whole, 0},
      {"an angle of another value", "2A\tAcDbText\t50\t90\n", whole, 1},
      {"a group left out for 0", "2A\tAcDbText\t39\t0.0\n2A\tAcDbAttribute\t70\t0\n", whole, 0},
      {"a group left out for another value", "2A\tAcDbText\t39\t0.5\n", whole, 1},
      {"anonymous blocks numbered anew", "2B\tAcDbBlockReference\t2\t*U3\n2C\tAcDbBlockReference\t2\t*U4\n",
       insertsFile(), 0},
      {"two anonymous blocks become one", "2B\tAcDbBlockReference\t2\t*U3\n2C\tAcDbBlockReference\t2\t*U3\n",
       insertsFile(), 1},
      {"an anonymous block of another kind", "2B\tAcDbBlockReference\t2\t*D7\n", insertsFile(), 1},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qvtest::unmetExpectations(c.expected, c.file).size(), c.unmet)
        << joined(qvtest::unmetExpectations(c.expected, c.file));
  }
}

}  // namespace
