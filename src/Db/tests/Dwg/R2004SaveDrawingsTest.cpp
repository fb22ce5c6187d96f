// Real AC1018 to AC1032 drawings saved again as AC1032 and read back: the
// classes, the header variables, the object map and the objects come back
// the same, beside the dictionaries and variables the save adds and the
// unused anonymous visual styles it leaves out. Objects, proxies with their
// kept data among them, are compared in the engine's XML form, the header
// variables by the header data of the saved file and of the copy saved once
// more.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "Solids/ModelerGeometryImpl.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/SaveAdditions.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

QVDbDatabaseImpl* implOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db); }

using ClassRow = std::tuple<std::wstring, std::wstring, std::wstring, unsigned, bool, unsigned>;

std::map<short, ClassRow> classRows(QVDbDatabase& db) {
  std::map<short, ClassRow> rows;
  for (const auto& [number, cls] : implOf(db)->classes())
    if (cls != nullptr)
      rows[number] = {cls->name().c_str(), cls->dxfName().c_str(), cls->appName().c_str(), cls->proxyFlags(),
                      cls->wasAProxy(), static_cast<unsigned>(cls->getItemClassId())};
  return rows;
}

using ObjectForm = qvtest::FileObjectForm;
using qvtest::fileObjectForms;
using qvtest::fileObjectOf;

// Records of fixed types the engine builds no class for yet are not
// objects of the database: they are not written, and a reference to one
// (or to a handle the file does not hold at all) is written as the null
// handle. The source's form is made to say so.
void makeComparable(QVDbDatabase& source, std::vector<std::string>& lines) {
  static const std::string kId = "Id=0x";
  for (std::string& line : lines) {
    for (size_t at = line.find(kId); at != std::string::npos; at = line.find(kId, at + 1)) {
      const size_t digits = at + kId.size();
      size_t end = digits;
      while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end])) &&
             !std::islower(static_cast<unsigned char>(line[end])))
        ++end;
      if (end == digits || (end < line.size() && line[end] != ' '))
        continue;
      const std::uint64_t value = std::stoull(line.substr(digits, end - digits), nullptr, 16);
      if (value != 0 && fileObjectOf(source, value) == nullptr)
        line.replace(digits, end - digits, "0");
    }
  }
}

// A draw-order table names entities the file does not hold only while they
// are objects: the source's form leaves out the entries of the others. An
// entry that names no entity goes back as the file gave it.
void dropEntriesOfUnheldEntities(QVDbDatabase& source, std::vector<std::string>& lines) {
  static const std::string kSize = "WriteInt32 IdHandleMapSize=";
  static const std::string kFirst = "IdHandleMap WriteUInt64Hex first=0x";
  int dropped = 0;
  for (size_t i = 0; i + 2 < lines.size();) {
    if (lines[i] != "child IdHandleMap" || lines[i + 1].rfind(kFirst, 0) != 0) {
      ++i;
      continue;
    }
    const std::uint64_t entity = std::stoull(lines[i + 1].substr(kFirst.size()), nullptr, 16);
    if (entity == 0 || fileObjectOf(source, entity) != nullptr) {
      i += 3;
      continue;
    }
    lines.erase(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(i) + 3);
    ++dropped;
  }
  for (std::string& line : lines)
    if (line.rfind(kSize, 0) == 0)
      line = kSize + std::to_string(std::stoi(line.substr(kSize.size())) - dropped) + " code=-1";
}

// A dictionary's form without the entries that name one of the handles.
void dropDictionaryEntries(std::vector<std::string>& lines, const std::set<std::uint64_t>& handles) {
  static const std::string kCount = "WriteUInt32 NumEntries=";
  static const std::string kValue = "WriteDbHandle Value=0x";
  int dropped = 0;
  for (size_t i = 0; i + 1 < lines.size();) {
    if (lines[i].rfind("WriteString Name=", 0) != 0 || lines[i + 1].rfind(kValue, 0) != 0 ||
        handles.count(std::stoull(lines[i + 1].substr(kValue.size()), nullptr, 16)) == 0) {
      ++i;
      continue;
    }
    lines.erase(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(i) + 2);
    ++dropped;
  }
  for (std::string& line : lines)
    if (line.rfind(kCount, 0) == 0)
      line = kCount + std::to_string(std::stoi(line.substr(kCount.size())) - dropped) + " code=-1";
}

QVDB::ErrorStatus read(QVDbDatabase& db, const std::filesystem::path& file) {
  return db.ReadFile(file.wstring().c_str());
}

class R2004SaveDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dir = std::filesystem::temp_directory_path() / ("qv_r2004_resave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_P(R2004SaveDrawings, SavedAsAC1032ReadsBackTheSame) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const std::map<short, ClassRow> classes = classRows(source);
  // A plot style by id that a file leaves without its id is the plot-style
  // dictionary's default, which the first use (the save's) stores.
  for (const SimpleStub& entry : implOf(source)->fileManager()->objectMap())
    if (auto* entity = dynamic_cast<QVDbEntity*>(fileObjectOf(source, entry.m_handle)))
      if (QVDbEntityImpl::getImpl(entity)->plotStyleNameType() == QVDB::kPlotStyleNameById)
        QVDbEntityImpl::getImpl(entity)->plotStyleId();
  std::map<std::uint64_t, ObjectForm> before = fileObjectForms(source);
  ASSERT_FALSE(before.empty());
  for (auto& entry : before)
    makeComparable(source, entry.second.xml);

  std::set<std::uint64_t> held;
  for (const auto& entry : before)
    held.insert(entry.first);
  std::set<std::uint64_t> dropped = qvtest::stylesASaveDrops(source);
  // What an erased owner held is not written; what a missing one held is.
  for (std::uint64_t handle : qvtest::objectsOfErasedOwners(source))
    dropped.insert(handle);

  const std::filesystem::path first = dir / "first.dwg";
  ASSERT_EQ(source.saveAs(first.wstring().c_str(), nullptr), QVDB::eOk);
  EXPECT_EQ(source.fileManager(), nullptr);

  QVDbDatabase copy(false, true);
  const QVDB::ErrorStatus status = read(copy, first);
  ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
  EXPECT_EQ(static_cast<int>(implOf(copy)->lastSavedAsVersion()), 33);
  EXPECT_EQ(classRows(copy), classes);
  const FileRWManager& manager = *implOf(copy)->fileManager();
  EXPECT_EQ(manager.loadCounts().skipped, 0u);

  // The map names exactly the objects the source held, with what the save
  // adds and without the styles it leaves out.
  const std::set<std::uint64_t> added = qvtest::objectsASaveAdded(copy, held);
  std::vector<std::uint64_t> written;
  for (const auto& entry : before)
    if (dropped.count(entry.first) == 0)
      written.push_back(entry.first);
  std::vector<std::uint64_t> mapped;
  for (const SimpleStub& entry : manager.objectMap())
    if (added.count(entry.m_handle) == 0)
      mapped.push_back(entry.m_handle);
  std::sort(mapped.begin(), mapped.end());
  EXPECT_EQ(mapped, written);

  std::map<std::uint64_t, ObjectForm> after = fileObjectForms(copy);
  for (const auto& [handle, form] : before) {
    if (dropped.count(handle) != 0)
      continue;
    SCOPED_TRACE(std::to_string(handle));
    const auto found = after.find(handle);
    ASSERT_NE(found, after.end()) << Log::wconv(form.cls.c_str());
    EXPECT_EQ(found->second.cls, form.cls);
    std::vector<std::string> xml = found->second.xml;
    // Hard pointers keep their handle through the save even where the file
    // leaves their object out: the copy names them as the source's form does.
    makeComparable(copy, xml);
    std::vector<std::string> expected = form.xml;
    if (form.cls == L"AcDbSortentsTable")
      dropEntriesOfUnheldEntities(source, expected);
    if (form.cls == L"AcDbDictionary") {
      dropDictionaryEntries(xml, added);
      dropDictionaryEntries(expected, dropped);
    }
    if (form.proxy) {
      // Kept data of a custom class take the version of the file they are
      // read from, and every save is labelled with the writer's own
      // maintenance release; the bits, the ids and the class must stay.
      for (std::vector<std::string>* lines : {&xml, &expected})
        lines->erase(std::remove_if(lines->begin(), lines->end(),
                                    [](const std::string& line) {
                                      return line.find(" DwgVer=") != std::string::npos ||
                                             line.find(" MaintReleaseVer=") != std::string::npos;
                                    }),
                     lines->end());
    }
    // A linetype's text style whose class the engine does not build yet is
    // written by handle, but names no object in either drawing.
    for (std::string& line : xml) {
      const std::string styleLine = "Dash WriteDbHandle StyleId=0x";
      if (line.rfind(styleLine, 0) != 0)
        continue;
      QVDbObjectId style;
      copy.getAcDbObjectId(style, false, QVDbHandle(std::stoull(line.substr(styleLine.size()), nullptr, 16)));
      if (style.openObject() == nullptr || !style.isValid() ||
          std::find(expected.begin(), expected.end(), "Dash WriteDbHandle StyleId=0x0 code=-1") != expected.end())
        line = "Dash WriteDbHandle StyleId=0x0 code=-1";
    }
    // A layer of a file that names no material gets the global material
    // from the save, which AC1032 files hold for every layer.
    if (form.cls == L"AcDbLayerTableRecord") {
      char global[64];
      std::snprintf(global, sizeof global, "WriteDbHandle MaterialId=0x%llX code=-1",
                    static_cast<unsigned long long>(copy.globalMaterial().handle()));
      for (std::string& line : expected)
        if (line == "WriteDbHandle MaterialId=0x0 code=-1")
          line = global;
    }
    // Files from 2007 on do not carry a record's referenced bit (64); a
    // text style's flags hold the record's byte too.
    std::vector<std::string> flagLines = {"WriteUInt8 XRefFlags="};
    if (form.cls == L"AcDbTextStyleTableRecord")
      flagLines.push_back("WriteUInt16 Flags=");
    for (std::vector<std::string>* lines : {&xml, &expected})
      for (std::string& line : *lines)
        for (const std::string& prefix : flagLines)
          if (line.rfind(prefix, 0) == 0)
            line = prefix + std::to_string(std::stoi(line.substr(prefix.size())) & ~64) + " code=-1";
    // The model layout is saved with its model-type bit (0x400) whether or
    // not the file set it.
    if (auto* layout = dynamic_cast<QVDbLayout*>(fileObjectOf(source, handle)); layout != nullptr && layout->modelType()) {
      const std::string flagsLine = "WriteUInt16 PlotLayoutFlags=";
      for (std::string& line : expected)
        if (line.rfind(flagsLine, 0) == 0)
          line = flagsLine + std::to_string(std::stoi(line.substr(flagsLine.size())) | 0x400) + " code=70";
    }
    // The body of a solid or surface read from a file before 2013 goes to
    // the data-storage section of the save, and its record says so.
    const auto* modeler = dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(fileObjectOf(source, handle)));
    if (modeler != nullptr && !modeler->empty()) {
      for (std::string& line : expected) {
        const std::string flagsLine = "WriteUInt32Hex objectFlags=0x";
        if (line.rfind(flagsLine, 0) == 0) {
          char text[64];
          std::snprintf(text, sizeof text, "%s%X code=-1 inline", flagsLine.c_str(),
                        static_cast<unsigned>(std::stoul(line.substr(flagsLine.size()), nullptr, 16) | 0x20));
          line = text;
        }
        if (line == "WriteBool hasDsData=0 code=-1 inline")
          line = "WriteBool hasDsData=1 code=-1 inline";
      }
    }
    xml = qvtest::withoutValuesDwgLacks(xml, 33);
    expected = qvtest::withoutValuesDwgLacks(expected, 33);
    EXPECT_EQ(xml.size(), expected.size()) << Log::wconv(form.cls.c_str());
    for (size_t i = 0; i < std::min(xml.size(), expected.size()); ++i)
      EXPECT_EQ(xml[i], expected[i]) << Log::wconv(form.cls.c_str());
  }
  EXPECT_EQ(manager.loadCounts().failed, 0u);

  // The data-storage records come back with their owners.
  for (QvDsRecordType type : {kDsThumbnailRecord, kDsAcisRecord}) {
    std::vector<std::uint64_t> owners;
    for (const auto& entry : implOf(source)->dsRecordsSet().dsRecords(type))
      owners.push_back(static_cast<std::uint64_t>(entry.first));
    std::vector<std::uint64_t> ownersBack;
    for (const auto& entry : implOf(copy)->dsRecordsSet().dsRecords(type))
      ownersBack.push_back(static_cast<std::uint64_t>(entry.first));
    EXPECT_EQ(ownersBack, owners) << type;
  }

  // The header variables read back write the same header section again.
  const QVDB::BinaryData header = manager.headerData();
  const std::filesystem::path second = dir / "second.dwg";
  ASSERT_EQ(copy.saveAs(second.wstring().c_str(), nullptr), QVDB::eOk);
  QVDbDatabase again(false, true);
  const QVDB::ErrorStatus againStatus = read(again, second);
  ASSERT_TRUE(againStatus == QVDB::eOk || againStatus == QVDB::eDwgNeedsRecovery) << againStatus;
  const QVDB::BinaryData headerAgain = implOf(again)->fileManager()->headerData();
  // Every save makes the lights' photometric records anew, which moves the
  // handle seed on.
  if (qvtest::savesRemakeObjects(copy))
    return;
  EXPECT_EQ(std::vector<std::uint8_t>(headerAgain.data(), headerAgain.data() + headerAgain.size()),
            std::vector<std::uint8_t>(header.data(), header.data() + header.size()));
}

INSTANTIATE_TEST_SUITE_P(Shared, R2004SaveDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1018", "AC1024", "AC1027", "AC1032"})),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.testName(); });

}  // namespace
