// The XML form read back reaches a fixed point: over the shared drawings the
// dump of a drawing (D1) read back and dumped again (D2) holds the same files
// but where a named rule of FixedPointRules.txt allows a difference, D2 read
// back dumps exactly D2 again (D3), xmllint takes every file, nothing is
// logged at critical level, and a cut D1 is refused with a status. A database
// built through the interface survives dump, load and dump whole.
#include <QV/Base/Error.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/FileRWManager.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Curves/DbArcImpl.h"
#include "Curves/DbCircleImpl.h"
#include "Curves/DbLineImpl.h"
#include "Database/DatabaseImpl.h"
#include "Hatch/DbPointImpl.h"
#include "Hatch/DbSolidImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"
#include "support/XmlDumpCompare.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The drawing pass changes the database; it stays off while dumps are made.
class DrawingPassOff {
 public:
  DrawingPassOff() { qvtest::loadOptions("<config><svgExport enable=\"false\"/></config>"); }
  ~DrawingPassOff() { qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>"); }
};

using Dumped = qvtest::DrawingDump;

Dumped dumpOf(const std::string& input, const std::string& parent) { return qvtest::dumpDrawing(input, parent); }

qvtest::DumpRules& rules() { return qvtest::readBackRules(); }

// After the run: the rules no difference needed, for their rows to go.
class UnusedRules : public ::testing::Environment {
 public:
  void TearDown() override {
    bool ran = false;
    for (const qvtest::DumpRule& rule : rules().rules())
      ran = ran || rule.used != 0;
    if (!ran)
      return;
    for (const qvtest::DumpRule& rule : rules().rules())
      if (rule.used == 0)
        std::printf("read back: no difference needed the rule \"%s | %s | %s\"\n", rule.files.c_str(),
                    rule.kind.c_str(), rule.what.c_str());
      else
        std::printf("read back: %zu differences needed the rule \"%s | %s | %s\"\n", rule.used,
                    rule.files.c_str(), rule.kind.c_str(), rule.what.c_str());
  }
};

[[maybe_unused]] ::testing::Environment* const kUnusedRules = ::testing::AddGlobalTestEnvironment(new UnusedRules);

// What xmllint says of the XML files of `folder`; empty when it takes all.
std::string rejectedByXmllint(const std::string& folder) {
  std::vector<std::string> files;
  for (const std::string& file : qvtest::dumpFiles(folder))
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0)
      files.push_back(folder + "/" + file);
  const qvtest::XmllintResult check = qvtest::xmllint(files);
  return check.accepted ? std::string() : check.output.substr(0, 2000);
}

std::vector<std::string> criticalLines() {
  std::vector<std::string> lines;
  for (const std::string& line : qvtest::loggedLines())
    if (line.find("[critical]") != std::string::npos)
      lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += "  " + line + "\n";
  return text;
}

TEST(XmlFixedPointRules, AreRules) {
  EXPECT_TRUE(rules().errors().empty()) << joined(rules().errors());
}

[[maybe_unused]] constexpr std::uintmax_t kLargestInstrumented = 1000000;

class XmlFixedPoint : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlFixedPoint, ADumpReadBackDumpsTheSameAgain) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
#if defined(__SANITIZE_ADDRESS__)
  // Three dumps and two reads of the largest drawings take minutes in the
  // instrumented build; the plain build checks them.
  if (std::filesystem::file_size(drawing.fullPath()) > kLargestInstrumented)
    GTEST_SKIP() << drawing << " is left to the plain build";
#endif
  qvtest::registerObjectClasses();
  const DrawingPassOff options;
  const qvtest::TempDir dir;
  const Dumped d1 = dumpOf(drawing.fullPath(), dir.path() + "/d1");
  if (!d1.read)
    GTEST_SKIP() << "the engine does not read " << drawing << " (status " << d1.status << ")";
  ASSERT_FALSE(d1.root.empty()) << "no root file in " << d1.folder;

  qvtest::clearLoggedLines();
  const Dumped d2 = dumpOf(d1.root, dir.path() + "/d2");
  ASSERT_EQ(d2.status, QVDB::eOk) << "D1 of " << drawing << " not read back";
  const Dumped d3 = dumpOf(d2.root, dir.path() + "/d3");
  ASSERT_EQ(d3.status, QVDB::eOk) << "D2 of " << drawing << " not read back";
  EXPECT_TRUE(criticalLines().empty()) << joined(criticalLines());

  // D1 is the plain dump, which the dump's own tests check; D3 must be D2's
  // very bytes.
  EXPECT_EQ(rejectedByXmllint(d2.folder), "");

  const std::vector<std::string> unexplained = qvtest::compareDumps(d1.folder, d2.folder, rules());
  EXPECT_TRUE(unexplained.empty()) << "D2 differs from D1 where no rule allows it:\n" << joined(unexplained);
  const std::vector<std::string> moved = qvtest::differingFiles(d2.folder, d3.folder);
  EXPECT_TRUE(moved.empty()) << "D3 differs from D2:\n" << joined(moved);

  // A D1 cut short is refused, whatever it held.
  const std::string whole = qvtest::readFile(d1.root);
  const std::string cut = dir.file("cut.xml");
  qvtest::writeFile(cut, whole.substr(0, whole.size() / 2));
  QVDbDatabase partial(false, true);
  EXPECT_NE(partial.ReadFile(widen(cut).c_str()), QVDB::eOk);
}

std::vector<qvtest::Drawing> readableKinds() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF"; });
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlFixedPoint, ::testing::ValuesIn(readableKinds()), qvtest::DrawingName());

// ---------------------------------------------------------------- built

struct Classes {
  Classes() { qvtest::registerObjectClasses(); }
};

// A drawing of every kind the loader reads, with normals, extended data,
// an extension dictionary and reactors.
struct Built : Classes {
  QVDbDatabase db;
  Built() {
    auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
    auto* line = new QVDbLine(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6));
    space->appendAcDbEntity(line);
    QVDbLineImpl::getImpl(line)->setNormal(QVGeVector3d(0, 0.6, 0.8));
    QVDbLineImpl::getImpl(line)->setThickness(0.25);
    auto* circle = new QVDbCircle;
    space->appendAcDbEntity(circle);
    auto* circleImpl = dynamic_cast<QVDbCircleImpl*>(QVDbObjectImpl::getImpl(circle));
    circleImpl->setFromFile(QVGeVector3d(0.48, 0.6, 0.64), QVGePoint3d(1.5, -2.25, 7));
    circleImpl->setRadius(3);
    auto* arc = new QVDbArc;
    space->appendAcDbEntity(arc);
    auto* arcImpl = dynamic_cast<QVDbArcImpl*>(QVDbObjectImpl::getImpl(arc));
    arcImpl->setFromFile(QVGeVector3d(0, 0, -1), QVGePoint3d(2, 3, 4));
    arcImpl->setRadius(1);
    arcImpl->setStoredStartAngle(0.5);
    arcImpl->setStoredEndAngle(7.25);
    auto* point = new QVDbPoint;
    space->appendAcDbEntity(point);
    QVDbPointImpl::getImpl(point)->setPosition(QVGePoint3d(9, 8, 7));
    QVDbPointImpl::getImpl(point)->setEcsRotation(0.125);
    auto* solid = new QVDbSolid;
    space->appendAcDbEntity(solid);
    QVDbSolidImpl* solidImpl = QVDbSolidImpl::getImpl(solid);
    for (unsigned short i = 0; i < 4; ++i)
      solidImpl->point(i) = QVGePoint3d(i, i * i, 2);
    solidImpl->setNormal(QVGeVector3d(1, 0, 0));
    solidImpl->toWcsPoints();

    // Extended data of a registered application, an extension dictionary
    // and reactors between the entities.
    QVDbDatabaseImpl::getImpl(&db)->registerApp(L"QVTEST");
    qvtest::ChainBuilder chain;
    chain.app(L"QVTEST").text(1000, L"caf\u00E9 & <more>").real(1040, 2.5).int16(1070, 7);
    line->setXData(chain.chain());
    line->createExtensionDictionary();
    circle->addPersistentReactor(line->objectId());
    circle->addPersistentReactor(arc->objectId());
    entities = {line->objectId(), circle->objectId(), arc->objectId(), point->objectId(), solid->objectId()};
  }
  std::vector<QVDbObjectId> entities;
};

// The element text of the objects file for `handle`: the line of its start
// tag to its end, as written.
std::string objectElement(const std::string& objects, const QVDbObjectId& id) {
  char handle[40];
  std::snprintf(handle, sizeof handle, " handle=\"0x%llX\"",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  const std::size_t at = objects.find(handle);
  if (at == std::string::npos)
    return std::string();
  const std::size_t start = objects.rfind('<', at);
  const std::size_t nameEnd = objects.find(' ', start);
  const std::string name = objects.substr(start + 1, nameEnd - start - 1);
  const std::size_t close = objects.find("</" + name + ">", at);
  const std::size_t selfClose = objects.find("/>", at);
  const std::size_t end = close == std::string::npos ? selfClose + 2 : close + name.size() + 3;
  return objects.substr(start, end - start);
}

TEST(XmlFixedPointBuilt, ADatabaseBuiltThroughTheInterfaceSurvivesDumpLoadDump) {
  Built built;
  const DrawingPassOff options;
  const qvtest::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/d1");
  {
    QVDwgXmlDump dump(widen(dir.path() + "/d1/built.dwg").c_str(), true, L"_dump");
    built.db.SetXmlDump(&dump);
    built.db.WriteXmlDump();
    dump.Close();
    built.db.SetXmlDump(nullptr);
  }
  const std::string d1 = dir.path() + "/d1/built.dwg_dump";
  const Dumped d2 = dumpOf(d1 + "/built.xml", dir.path() + "/d2");
  ASSERT_EQ(d2.status, QVDB::eOk);
  const Dumped d3 = dumpOf(d2.root, dir.path() + "/d3");
  ASSERT_EQ(d3.status, QVDB::eOk);
  const std::vector<std::string> unexplained = qvtest::compareDumps(d1, d2.folder, rules());
  EXPECT_TRUE(unexplained.empty()) << joined(unexplained);
  const std::vector<std::string> moved = qvtest::differingFiles(d2.folder, d3.folder);
  EXPECT_TRUE(moved.empty()) << joined(moved);
  // Every entity whole, with its extended data, extension dictionary and
  // reactors.
  const std::string first = qvtest::readFile(d1 + "/built.xml");
  const std::string second = qvtest::readFile(d2.root);
  for (const QVDbObjectId& id : built.entities)
    EXPECT_FALSE(objectElement(second, id).empty());
  const std::string line = objectElement(second, built.entities[0]);
  EXPECT_NE(line.find("<XItem>"), std::string::npos) << line;
  EXPECT_NE(line.find("<QvDbDictionary "), std::string::npos) << line;
  EXPECT_NE(objectElement(second, built.entities[1]).find("<ReactorId "), std::string::npos);
  EXPECT_EQ(rejectedByXmllint(d2.folder), "");
}

}  // namespace
