// The modeler geometry in DXF: SAT bodies go out as group 1 and 3 lines up
// to AC1024 and come back byte for byte, SAB bodies as the SAT text of their
// version, one the kernel cannot read as an empty body with the loss
// reported, the revision GUID from AC1027, the SAT groups read line by line
// with continuations, and a whole writer pass that keeps every solid, in
// model space and in blocks alike.
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/FileRWManager.h>

#include "QvLogCapture.h"
#include "Database/DatabaseImpl.h"
#include "Solids/Db3dSolidImpl.h"
#include "Solids/ModelerGeometryImpl.h"
#include "support/AcisBodies.h"
#include "support/BlockDrawing.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TestObjects.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using Lines = std::vector<std::string>;

constexpr char kSatBody[] =
    "400 1 1 0\n"
    "3 GMK 12 ACIS 4.00 NT 24 Mon Mar 01 01:00:00 2025\n"
    "body $-1 $-1 $-1 $-1 #\n"
    "End-of-ACIS-data\n";

QVDbModelerGeometryImpl* modelerOf(QVDbObject* object) {
  return dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(object));
}

std::string textOf(const QVDB::BinaryData& data) { return std::string(data.begin(), data.end()); }

void setBody(QVDbObject* object, const std::string& bytes, bool binary) {
  QVDbModelerGeometryImpl::BinaryAcis acis;
  for (char c : bytes)
    acis.bytes.push_back(static_cast<unsigned char>(c));
  acis.binary = binary;
  modelerOf(object)->setAcis(acis);
}

std::string sabBody() {
  std::string bytes = "ACIS BinaryFile";
  bytes += std::string("\x30\x53\x00\x00", 4);
  bytes += "\x0D\x04" "body" "\x03" "End" "\x0E\x02" "of" "\x0E\x04" "ACIS" "\x0D\x04" "data";
  return bytes;
}

// SAT text as DXF files carry it: printable bytes mirrored.
std::string encoded(const std::string& text) {
  std::string out;
  for (unsigned char c : text)
    out += c >= 33 && c <= 126 ? static_cast<char>(159 - c) : static_cast<char>(c);
  return out;
}

// A line's value in the file: encoded, each caret followed by a blank.
std::string inFile(const std::string& line) {
  std::string out;
  for (char c : encoded(line)) {
    out += c;
    if (c == '^')
      out += ' ';
  }
  return out;
}

std::vector<DxfGroup> after(const std::vector<DxfGroup>& groups, const std::string& marker) {
  const auto at = std::find(groups.begin(), groups.end(), DxfGroup{100, marker});
  return at == groups.end() ? std::vector<DxfGroup>() : std::vector<DxfGroup>(at + 1, groups.end());
}

std::string handleText(const QVDbObjectId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle()));
  return text;
}

class ModelerGeometryDxf : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }

  template <class Entity>
  Entity* add() {
    auto* entity = new Entity;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, drawing.modelSpace), QVDB::eOk);
    return entity;
  }

  // The modeler groups an ASCII filer of the version writes for the object.
  std::vector<DxfGroup> written(QVDbObject* object, int version, QVDB::ErrorStatus* status) {
    qvtest::DxfMemory memory(version, std::string(), &drawing.controller(version));
    *status = modelerOf(object)->QVDbModelerGeometryImpl::dxfOutFields(&memory.filer());
    return after(qvtest::dxfGroups(memory.text()), "AcDbModelerGeometry");
  }

  // The object after reading the modeler groups through an ASCII filer.
  QVDB::ErrorStatus read(QVDbObject* object, int version, const std::vector<DxfGroup>& groups) {
    std::vector<DxfGroup> all = {{100, "AcDbModelerGeometry"}};
    all.insert(all.end(), groups.begin(), groups.end());
    // The next entity's start ends the groups, as in a file.
    all.push_back({0, "ENDSEC"});
    qvtest::DxfMemory memory(version, qvtest::dxfLines(all), &drawing.controller(version));
    return modelerOf(object)->QVDbModelerGeometryImpl::dxfInFields(&memory.filer());
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(ModelerGeometryDxf, SatBodiesGoOutAsLinesAndComeBackWhole) {
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"lines of the kernel", kSatBody},
      {"a line longer than a group", "400 1 1 0\n" + std::string(300, 'x') + " $-1 #\nEnd-of-ACIS-data\n"},
      {"carets before escape letters", "400 1 1 0\nAJ AI A_ A@ A $-1 #\n"},
  };
  for (int version : {22, 27, 29}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(version) + " " + c.what);
      auto* solid = add<QVDb3dSolid>();
      setBody(solid, c.body, false);
      QVDB::ErrorStatus status = QVDB::eOk;
      const std::vector<DxfGroup> groups = written(solid, version, &status);
      ASSERT_EQ(status, QVDB::eOk);
      ASSERT_FALSE(groups.empty());
      EXPECT_EQ(groups.front(), (DxfGroup{70, "     1"}));
      for (const DxfGroup& g : groups)
        EXPECT_NE(g.code, 290) << "no revision GUID before AC1027";
      auto* back = add<QVDb3dSolid>();
      ASSERT_EQ(read(back, version, groups), QVDB::eOk);
      EXPECT_EQ(textOf(modelerOf(back)->getAcis()), c.body);
      EXPECT_FALSE(modelerOf(back)->isBinary());
    }
  }
}

TEST_F(ModelerGeometryDxf, TheLinesAreTheBodysLinesEncoded) {
  auto* body = add<QVDbBody>();
  setBody(body, kSatBody, false);
  QVDB::ErrorStatus status = QVDB::eOk;
  const std::vector<DxfGroup> groups = written(body, 27, &status);
  ASSERT_EQ(status, QVDB::eOk);
  EXPECT_EQ(groups, (std::vector<DxfGroup>{{70, "     1"},
                                           {1, inFile("400 1 1 0")},
                                           {1, inFile("3 GMK 12 ACIS 4.00 NT 24 Mon Mar 01 01:00:00 2025")},
                                           {1, inFile("body $-1 $-1 $-1 $-1 #")},
                                           {1, inFile("End-of-ACIS-data")}}));
}

// The lines of SAT text as the groups of a writer carry them.
std::vector<DxfGroup> satGroups(const std::string& text) {
  std::vector<DxfGroup> out;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos)
      end = text.size();
    out.push_back({1, inFile(text.substr(from, end - from))});
    from = end + 1;
  }
  return out;
}

TEST_F(ModelerGeometryDxf, ASabBodyGoesOutAsTheSatTextOfItsVersion) {
  const std::string sab = qvtest::acisAs(qvtest::cylinderSat(), acisBinary);
  ASSERT_EQ(sab.compare(0, 15, "ACIS BinaryFile"), 0);
  auto* solid = add<QVDb3dSolid>();
  setBody(solid, sab, true);
  QVDB::ErrorStatus status = QVDB::eFilerError;
  const std::vector<DxfGroup> groups = written(solid, 27, &status);
  EXPECT_EQ(status, QVDB::eOk);
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front(), (DxfGroup{70, "     1"}));
  // Read back, the solid holds the kernel's SAT of the body: version 700,
  // every record; the entity's own body is unchanged.
  auto* back = add<QVDb3dSolid>();
  ASSERT_EQ(read(back, 27, groups), QVDB::eOk);
  const std::string text = textOf(modelerOf(back)->getAcis());
  EXPECT_FALSE(modelerOf(back)->isBinary());
  EXPECT_EQ(text.compare(0, 4, "700 "), 0) << text;
  EXPECT_EQ(text, qvtest::acisAs(sab, acisText));
  const std::vector<gmk::AcisBodyCounts> bodies = qvtest::acisBodies(text);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].faces, 3);
  EXPECT_EQ(bodies[0].edges, 2);
  EXPECT_EQ(textOf(modelerOf(solid)->getAcis()), sab);
  EXPECT_EQ(drawing.controller(27).losses(), 0u);
}

// Bodies that other programs save with procedural geometry (a blend
// surface, a curve of two surfaces, an explicit parameter curve) go out
// whole as the SAT text of their version, in every DXF version before AC1027.
TEST_F(ModelerGeometryDxf, ASabBodyOfProceduralGeometryGoesOutAsText) {
  const std::string sab = gmk::testing::ProceduralSab();
  for (int version : {23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    auto* solid = add<QVDb3dSolid>();
    setBody(solid, sab, true);
    const unsigned before = drawing.controller(version).losses();
    QVDB::ErrorStatus status = QVDB::eFilerError;
    const std::vector<DxfGroup> groups = written(solid, version, &status);
    EXPECT_EQ(status, QVDB::eOk);
    EXPECT_EQ(drawing.controller(version).losses(), before);
    auto* back = add<QVDb3dSolid>();
    ASSERT_EQ(read(back, version, groups), QVDB::eOk);
    const std::string text = textOf(modelerOf(back)->getAcis());
    EXPECT_NE(text.find("{ rb_blend_spl_sur full nubs 1 1 open open none none"), std::string::npos) << text;
    EXPECT_NE(text.find("{ int_int_cur full nubs 1 periodic"), std::string::npos) << text;
    // The text is the body: it reads back as the same SAB data.
    EXPECT_EQ(qvtest::acisAs(text, acisBinary), sab);
    const std::vector<gmk::AcisBodyCounts> bodies = qvtest::acisBodies(text);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].faces, 1);
    EXPECT_EQ(bodies[0].edges, 1);
  }
}

TEST_F(ModelerGeometryDxf, AnUnreadableSabBodyKeepsItsEntityAndIsReported) {
  for (bool flaggedBinary : {true, false}) {
    SCOPED_TRACE(flaggedBinary);
    qvtest::clearLoggedLines();
    auto* solid = add<QVDb3dSolid>();
    // The bytes decide, not the flag a caller gave with them.
    setBody(solid, sabBody(), flaggedBinary);
    QVDbFilerController& controller = drawing.controller(27);
    const unsigned before = controller.losses();
    QVDB::ErrorStatus status = QVDB::eFilerError;
    const std::vector<DxfGroup> groups = written(solid, 27, &status);
    EXPECT_EQ(status, QVDB::eOk);
    std::vector<DxfGroup> expected = {{70, "     1"}};
    for (const DxfGroup& g : satGroups("400 1 1 0\n3 GMK 12 ACIS 4.00 NT 24 Mon Mar 01 01:00:00 2025\n"
                                       "25.399999999999999 9.9999999999999995e-007 1e-010\n"
                                       "body $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data"))
      expected.push_back(g);
    EXPECT_EQ(groups, expected);
    EXPECT_TRUE(qvtest::logged("core", "The SAB body of a AcDb3dSolid cannot be read"));
    EXPECT_EQ(controller.losses(), before + 1);
    EXPECT_EQ(controller.lossStatus(), QVDB::eEmptyAcisFile);
    EXPECT_EQ(textOf(modelerOf(solid)->getAcis()), sabBody());
  }
}

// SAB bytes without their end marker, which no reader can bound in a stream
// and the kernel cannot read, in a drawing's solid: saved as an AC1032 DXF
// and read back, the solid keeps the bytes and the read says it cannot read
// them. Every save of that drawing then writes what its own read takes: the
// data-storage forms the bytes as they are, the forms that need a readable
// body an empty one, with the loss reported; nothing reads back failed.
TEST(UnreadableSabBody, TheReadKeepsTheBytesAndEverySaveWritesWhatItsReadTakes) {
  qvtest::registerObjectClasses();
  std::string bad = "ACIS BinaryFile";
  bad += std::string("\x30\x53\x00\x00", 4);
  bad += "\x0D\x04" "body" "\x0D\x04" "more";
  QVDbDatabase source(true, false);
  auto* solid = new QVDb3dSolid;
  setBody(solid, bad, true);
  QVDbObjectId solidId;
  {
    auto* model = source.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->appendAcDbEntity(solidId, solid), QVDB::eOk);
  }
  const std::uint64_t handle = static_cast<std::uint64_t>(solidId.handle());
  const auto bodyOf = [handle](QVDbDatabase& db) -> const QVDB::BinaryData* {
    auto* held = dynamic_cast<QVDb3dSolid*>(qvtest::objectOfHandle(db, handle));
    return held != nullptr ? &modelerOf(held)->getAcis() : nullptr;
  };
  const qvtest::TempFile first(".dxf");
  ASSERT_EQ(source.dxfOut(first.widePath().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  ASSERT_EQ(db.ReadFile(first.widePath().c_str()), QVDB::eOk);
  const QVDB::BinaryData* read = bodyOf(db);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(textOf(*read), bad);
  EXPECT_TRUE(qvtest::logged("core", "The SAB body of a AcDb3dSolid of handle"));
  // Every save writes its file and succeeds; `loss` is the status of what
  // its report says it could not keep, `named` the report. A DXF file
  // before R2007 has no place for the drawing's sun, which its view record
  // names; an R2000 one none for the annotation scale's variable, which its
  // read takes out, nor for the visual styles as they are.
  const struct {
    bool dxf;
    int version;
    QVDB::ErrorStatus loss;
    bool bytesKept;
    const char* named;
  } saves[] = {{false, 33, QVDB::eOk, true, ""},
               {false, 31, QVDB::eOk, true, ""},
               {false, 25, QVDB::eCannotRestoreFromAcisFile, false, "AcDb3dSolid 1"},
               {true, 33, QVDB::eOk, true, ""},
               {true, 23, QVDB::eEmptyAcisFile, false,
                "AcDb3dSolid 1, AcDbDictionaryVar 1, AcDbSun 1, AcDbViewportTableRecord 1, AcDbVisualStyle 24"}};
  for (const auto& save : saves) {
    SCOPED_TRACE(std::string(save.dxf ? "DXF " : "DWG ") + std::to_string(save.version));
    const qvtest::TempFile file(save.dxf ? ".dxf" : ".dwg");
    const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
    const QVDB::ErrorStatus status = save.dxf ? db.dxfOut(file.widePath().c_str(), 16, version)
                                              : db.saveAs(file.widePath().c_str(), false, version, nullptr);
    EXPECT_EQ(status, QVDB::eOk);
    const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
    EXPECT_EQ(losses.status, save.loss);
    EXPECT_EQ(losses.summary(), save.named);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    if (!save.dxf) {
      ASSERT_NE(copy.fileManager(), nullptr);
      EXPECT_EQ(copy.fileManager()->loadCounts().failed, 0u);
    }
    const QVDB::BinaryData* body = bodyOf(copy);
    ASSERT_NE(body, nullptr) << "the solid is lost";
    if (save.bytesKept)
      EXPECT_EQ(textOf(*body), bad);
    else
      EXPECT_NE(textOf(*body), bad);
  }
}

TEST_F(ModelerGeometryDxf, AnEmptyBodyWritesOnlyItsFlagWhenAllowed) {
  auto* body = add<QVDbBody>();
  const struct {
    bool allowEmpty;
    QVDB::ErrorStatus status;
    bool warned;
  } cases[] = {{true, QVDB::eOk, false}, {false, QVDB::eEmptyAcisFile, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.allowEmpty);
    qvtest::clearLoggedLines();
    qvtest::RecordingDxfFiler filer;
    filer.setController(&drawing.controller(27));
    EXPECT_EQ(modelerOf(body)->writeAcisData(&filer, c.allowEmpty), c.status);
    EXPECT_EQ(filer.lines(), Lines{"70 Int16 1"});
    EXPECT_EQ(qvtest::logged("core", "The Acis data is empty. Enable sysvar 'AllowSavingEmptyAcisObjects'"),
              c.warned);
  }
}

TEST_F(ModelerGeometryDxf, FromAC1027TheBodyStaysOutExceptForABag) {
  const struct {
    QVDB::FilerType type;
    bool lines;
  } cases[] = {{QVDB::kFileFiler, false}, {QVDB::kBagFiler, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto* solid = add<QVDb3dSolid>();
    setBody(solid, kSatBody, false);
    qvtest::RecordingDxfFiler filer(c.type);
    filer.setController(&drawing.controller(31));
    ASSERT_EQ(modelerOf(solid)->QVDbModelerGeometryImpl::dxfOutFields(&filer), QVDB::eOk);
    const Lines lines = filer.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "100 String AcDbModelerGeometry");
    const size_t guid = lines.size() - 2;
    EXPECT_EQ(lines[guid].rfind("290 Bool", 0), 0u);
    EXPECT_EQ(lines[guid + 1].rfind("2 String {", 0), 0u);
    // A bag gets the flag and the four lines before the GUID.
    EXPECT_EQ(guid, c.lines ? 6u : 1u);
  }
}

TEST_F(ModelerGeometryDxf, SatGroupsAreJoinedIntoLines) {
  const std::string long255(255, 'a');
  const std::string blank254 = std::string(253, 'b') + " ";
  const std::string plain254(254, 'c');
  const struct {
    const char* what;
    std::vector<DxfGroup> groups;
    std::string body;
  } cases[] = {
      {"group 1 lines", {{1, encoded("400 1 1 0")}, {1, encoded("end")}}, "400 1 1 0\nend\n"},
      {"a long chunk waits for its line", {{3, encoded(long255)}, {1, encoded("z")}}, long255 + "z\n"},
      {"a chunk ending in a blank ends its line", {{3, encoded(blank254)}, {1, "z"}}, blank254 + "\n" + encoded("z") + "\n"},
      {"a short chunk leaves the line open", {{3, encoded(plain254)}, {1, encoded("z")}}, plain254 + "z\n"},
      {"flags between lines", {{70, "     1"}, {1, encoded("a")}, {70, "     0"}, {1, encoded("b")}}, "a\nb\n"},
      {"a tab is a blank", {{1, "\t" + encoded("x")}}, " x\n"},
      {"a chunk pending at the end", {{3, encoded(long255)}}, long255 + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* solid = add<QVDb3dSolid>();
    ASSERT_EQ(read(solid, 27, c.groups), QVDB::eOk);
    EXPECT_EQ(textOf(modelerOf(solid)->getAcis()), c.body);
  }
}

TEST_F(ModelerGeometryDxf, TheSatGroupsEndAtTheFirstOtherGroup) {
  auto* solid = add<QVDb3dSolid>();
  const std::vector<DxfGroup> groups = {{100, "AcDbModelerGeometry"}, {1, encoded("a")},
                                        {3, encoded(std::string(255, 'q'))}, {100, "AcDb3dSolid"}};
  qvtest::DxfMemory memory(27, qvtest::dxfLines(groups), &drawing.controller(27));
  ASSERT_EQ(modelerOf(solid)->QVDbModelerGeometryImpl::dxfInFields(&memory.filer()), QVDB::eOk);
  EXPECT_EQ(textOf(modelerOf(solid)->getAcis()), "a\n" + std::string(255, 'q') + "\n");
  EXPECT_EQ(memory.filer().nextItem(), 100);
  QVDB::String next = memory.filer().ReadString();
  EXPECT_EQ(std::wstring(next.c_str(), next.length()), L"AcDb3dSolid");
}

TEST_F(ModelerGeometryDxf, ASecondReadReplacesTheBody) {
  auto* solid = add<QVDb3dSolid>();
  setBody(solid, sabBody(), true);
  ASSERT_EQ(read(solid, 27, {{1, encoded("400 1 1 0")}}), QVDB::eOk);
  EXPECT_EQ(textOf(modelerOf(solid)->getAcis()), "400 1 1 0\n");
  ASSERT_EQ(read(solid, 27, {{1, encoded("700 0 1 0")}}), QVDB::eOk);
  EXPECT_EQ(textOf(modelerOf(solid)->getAcis()), "700 0 1 0\n");
}

TEST_F(ModelerGeometryDxf, FromAC1027OnlyTheGuidIsRead) {
  auto* solid = add<QVDb3dSolid>();
  setBody(solid, sabBody(), true);
  const std::string guid = "{01234567-89ab-cdef-0123-456789abcdef}";
  ASSERT_EQ(read(solid, 31, {{290, "     1"}, {2, guid}}), QVDB::eOk);
  EXPECT_EQ(textOf(modelerOf(solid)->getAcis()), sabBody());
  EXPECT_TRUE(modelerOf(solid)->isBinary());
  QVDB::String text;
  modelerOf(solid)->revisionGuid().guid().ascii(text);
  EXPECT_EQ(std::string(text.c_str(), text.c_str() + text.length()), guid);
}

TEST_F(ModelerGeometryDxf, OnlyTheAsciiFilerReadsSatGroups) {
  auto* solid = add<QVDb3dSolid>();
  qvtest::RecordingDxfFiler filer({qvtest::DxfItem::ofText(100, QVDB::String(L"AcDbModelerGeometry")),
                                   qvtest::DxfItem::ofText(1, QVDB::String(L"x"))});
  filer.setController(&drawing.controller(27));
  EXPECT_EQ(qvtest::thrownText([&] { modelerOf(solid)->QVDbModelerGeometryImpl::dxfInFields(&filer); }),
            qvtest::notImplementedText("dxfSATreading_unicode"));
  EXPECT_TRUE(qvtest::logged("dev", "not implemented dxfSATreading_unicode"));
}

TEST_F(ModelerGeometryDxf, SatGroupsCutShortEndInAnErrorOrInTheLinesBeforeTheCut) {
  const Lines bodyLines = {"400 1 1 0", std::string(300, 'w'), "end"};
  const std::string whole = qvtest::dxfLines({{100, "AcDbModelerGeometry"}, {1, encoded(bodyLines[0])},
                                             {3, encoded(bodyLines[1].substr(0, 256))},
                                             {1, encoded(bodyLines[1].substr(256))}, {1, encoded(bodyLines[2])}});
  for (size_t cut = 1; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    auto* solid = add<QVDb3dSolid>();
    qvtest::DxfMemory memory(27, whole.substr(0, cut), &drawing.controller(27));
    QVDB::ErrorStatus status = QVDB::eOk;
    try {
      status = modelerOf(solid)->QVDbModelerGeometryImpl::dxfInFields(&memory.filer());
    } catch (const std::exception&) {
      continue;
    }
    if (status != QVDB::eOk)
      continue;
    // What was read is the body's lines up to the cut, the last one perhaps
    // cut short.
    const std::string body = textOf(modelerOf(solid)->getAcis());
    size_t line = 0;
    for (size_t from = 0; from < body.size(); ++line) {
      const size_t end = body.find('\n', from);
      ASSERT_NE(end, std::string::npos) << body;
      ASSERT_LT(line, bodyLines.size()) << body;
      EXPECT_EQ(bodyLines[line].compare(0, end - from, body, from, end - from), 0) << body;
      from = end + 1;
    }
  }
}

// A whole file through the writer: a body that DXF cannot carry costs only
// its own entity, wherever it lives.
class ModelerGeometryDxfWriter : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }

  QVDbObjectId addSolid(const QVDbObjectId& block, const std::string& body, bool binary) {
    auto* solid = new QVDb3dSolid;
    const QVDbObjectId id = m_drawing.append(block, solid);
    setBody(solid, body, binary);
    return id;
  }

  // The handles of the 3DSOLID entries.
  static Lines solids(const std::vector<DxfGroup>& groups) {
    Lines out;
    for (size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i] == DxfGroup{0, "3DSOLID"} && groups[i + 1].code == 5)
        out.push_back(groups[i + 1].value);
    return out;
  }

  qvtest::BlockDrawing m_drawing;
};

TEST_F(ModelerGeometryDxfWriter, EverySolidIsKeptAndOnlyAnUnreadableBodyIsReported) {
  const QVDbObjectId block = m_drawing.addBlock(L"PARTS");
  const std::string sab = qvtest::acisAs(qvtest::cylinderSat(), acisBinary);
  const QVDbObjectId satModel = addSolid(m_drawing.modelSpace, kSatBody, false);
  const QVDbObjectId sabModel = addSolid(m_drawing.modelSpace, sab, true);
  const QVDbObjectId satBlock = addSolid(block, kSatBody, false);
  const QVDbObjectId sabBlock = addSolid(block, sabBody(), true);
  const Lines all = {handleText(satBlock), handleText(sabBlock), handleText(satModel), handleText(sabModel)};
  for (int version : {27, 33}) {
    SCOPED_TRACE(version);
    qvtest::clearLoggedLines();
    QVDbDxfWriter writer;
    qvtest::DxfMemory memory(version, std::string(), &writer);
    writer.setFiler(&memory.filer());
    writer.writeDatabase(&m_drawing.db);
    const std::vector<DxfGroup> groups = qvtest::dxfGroups(memory.text());
    EXPECT_EQ(solids(groups), all);
    EXPECT_FALSE(qvtest::logged("core", "fail to open item"));
    // Up to AC1024 the unreadable body costs its body only, and the pass
    // reports it; from AC1027 the bodies travel as they are.
    EXPECT_EQ(writer.losses(), version < 30 ? 1u : 0u);
    EXPECT_EQ(writer.lossStatus(), version < 30 ? QVDB::eEmptyAcisFile : QVDB::eOk);
    const auto sat = std::find_if(groups.begin(), groups.end(), [](const DxfGroup& g) {
      return g.code == 1 && encoded(g.value).compare(0, 9, "700 0 1 0") == 0;
    });
    EXPECT_EQ(sat != groups.end(), version < 30);
    Lines recorded;
    for (size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i].code == 320)
        recorded.push_back(groups[i].value);
    std::sort(recorded.begin(), recorded.end());
    Lines expected = version < 30 ? Lines() : all;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recorded, expected);
  }
}

}  // namespace
