// The entities of the shared drawings (the proxy entities, so far): their
// common data name a layer and a linetype of the drawing, and what was read
// comes back the same, in the XML form, after a DWG save and a new read; an
// R2000 record keeps through its extended-data sections what it has no field
// for.
#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordStreams.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>


namespace {

using Lines = std::vector<std::string>;

// The entities of a drawing by handle.
std::map<std::uint64_t, QVDbEntity*> entitiesOf(QVDbDatabase& db) {
  std::map<std::uint64_t, QVDbEntity*> entities;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    auto* entity = dynamic_cast<QVDbEntity*>(QVDbObjectId(stub).openObject());
    // An entity erased for good (a block begin of a block purged on load)
    // has left its stub, which still shows it.
    if (entity != nullptr && !entity->isErased() && entity->objectId() == QVDbObjectId(stub))
      entities[static_cast<std::uint64_t>(entity->GetDbHandle())] = entity;
  }
  return entities;
}

// The XML form of an entity from its common data on: the object's own part
// before it holds the places of the record in the file. The class number of
// a proxy follows the class list of the file written, and a record of the
// class itself takes its maintenance release from the file; saved graphics
// are left out on request.
// A text's record files a width factor within 1e-10 of 1 as 1, which the
// dump leaves out: such a line is not expected back.
bool nearUnitWidthFactor(const std::string& line) {
  static const std::string prefix = "WriteDouble WidthFactor=";
  if (line.rfind(prefix, 0) != 0)
    return false;
  return std::fabs(std::strtod(line.c_str() + prefix.size(), nullptr) - 1.0) <= 1e-10;
}

Lines commonForm(QVDbEntity* entity) {
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(entity)->WriteXmlDump(filer);
  Lines lines = filer.lines();
  const auto start = std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbEntity code=100");
  // The owned sub-entities (vertices, SEQEND) follow from the first element
  // that opens with an object header; they are entities of their own, not
  // the owner's data.
  auto owned = start;
  for (; owned != lines.end(); ++owned) {
    if (owned->rfind("child ", 0) != 0 || owned + 1 == lines.end())
      continue;
    const std::string header = owned->substr(6) + " WriteDbHandle handle=";
    if ((owned + 1)->rfind(header, 0) == 0)
      break;
  }
  Lines form(start, owned);
  form.erase(std::remove_if(form.begin(), form.end(),
                            [](const std::string& line) {
                              return nearUnitWidthFactor(line) || line.rfind("WriteUInt32 ClassId=", 0) == 0 ||
                                     line.rfind("WriteInt32 MaintReleaseVer=", 0) == 0;
                            }),
             form.end());
  return form;
}

// The modeler data of solids and surfaces that a save to an older version
// leaves behind: their records hold the history link from 26 and the
// revision GUID from 30 only, and the save writes neither back into the
// round-trip data that older files keep them in.
Lines withoutNewerModelerFields(Lines form, int version);

// A table's embedded content in a file of the cell grid (AC1021 and older):
// the file holds the grid, and reading builds the content anew from it and
// the table style; the grid is what comes back.
Lines withoutRebuiltTableContent(Lines form, int version) {
  if (version > 27)
    return form;
  const auto begin = std::find(form.begin(), form.end(), "WriteSubclassMarker SubclassMarker=QvDbLinkedData code=100");
  if (begin == form.end())
    return form;
  const auto end = std::find_if(begin, form.end(),
                                [](const std::string& line) { return line.rfind("WriteInt16 Unknown_R24_I16=", 0) == 0; });
  form.erase(begin, end);
  return form;
}

Lines withoutNewerModelerFields(Lines form, int version) {
  // The layout blocks' names compare without case: files up to AC1015 name
  // them in capitals, and a drawing read from such a file has its block
  // begins and ends take the name so until a save gives the long name back.
  for (std::string& line : form)
    for (const char* name : {"*Model_Space", "*Paper_Space"}) {
      const size_t at = line.find(name);
      if (at != std::string::npos && line.find("Name") != std::string::npos)
        for (size_t k = at; k < at + std::strlen(name); ++k)
          line[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[k])));
    }
  std::vector<std::string> prefixes;
  if (version < 26)
    prefixes.push_back("WriteDbHandle IdHistory=");
  // A multileader's fields of AC1024 and AC1027 that older records lack.
  if (version < 28) {
    prefixes.push_back("WriteInt16 AttachmentDirection=");
    prefixes.push_back("WriteInt16 StyleBottomAttachment=");
    prefixes.push_back("WriteInt16 StyleTopAttachment=");
  }
  if (version < 30) {
    prefixes.push_back("QvDbModelerGeometry WriteBool RevisionGuidIsSet=");
    prefixes.push_back("QvDbModelerGeometry WriteString RevisionGuid=");
    prefixes.push_back("WriteBool ExtendLeaderToText=");
  }
  form.erase(std::remove_if(form.begin(), form.end(),
                            [&prefixes](const std::string& line) {
                              return std::any_of(prefixes.begin(), prefixes.end(), [&line](const std::string& p) {
                                return line.rfind(p, 0) == 0;
                              });
                            }),
             form.end());
  return form;
}

// The fields that an R2000 record and its sections hold.
std::string r2000Fields(QVDbEntity* entity) {
  const QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(entity);
  const auto handle = [](const QVDbObjectId& id) {
    return static_cast<unsigned long long>(id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()));
  };
  char text[256];
  std::snprintf(text, sizeof text,
                "colour=%08X book=%d scale=%.17g flags=%02X weight=%d plot=%d material=%llX styles=%llX,%llX,%llX",
                impl->entityColorWord().getRGBM(), impl->colorBookId().isNull() ? 0 : 1, impl->linetypeScale(),
                impl->entityFlags(), impl->lineWeightIndex(), impl->plotStyleNameType(),
                handle(impl->storedMaterialId()), handle(impl->visualStyleId(0)), handle(impl->visualStyleId(1)),
                handle(impl->visualStyleId(2)));
  return text;
}

class EntityDrawings : public qvtest::DrawingSaves {
 protected:
  EntityDrawings() : DrawingSaves("qv_entity_drawings_") {}
};

TEST_P(EntityDrawings, CommonDataComeBackTheSameAfterADwgSave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, QVDbEntity*> before = entitiesOf(source);
  // The forms as read: the save's preparation below adds to the open
  // drawing what its own save puts back.
  std::map<std::uint64_t, Lines> forms;
  for (const auto& [handle, entity] : before) {
    SCOPED_TRACE(handle);
    // The references the common data hold name what they should.
    const QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(entity);
    EXPECT_NE(dynamic_cast<QVDbLayerTableRecord*>(impl->storedLayerId().openObject()), nullptr);
    EXPECT_NE(dynamic_cast<QVDbLinetypeTableRecord*>(impl->storedLinetypeId().openObject()), nullptr);
    EXPECT_GE(impl->lineWeightIndex(), 0);
    EXPECT_LE(impl->lineWeightIndex(), 31);
    // A plot style by id that a file leaves without its id is the plot-style
    // dictionary's default, which the first use (the save's) stores.
    if (impl->plotStyleNameType() == QVDB::kPlotStyleNameById)
      impl->plotStyleId();
    forms[handle] = commonForm(entity);
  }
  // AC1032, the drawing's own version, or the next the writer writes (it
  // writes no AC1500 or R2007 drawings), and for a drawing up to R2000 its
  // R2004 form too.
  const QVDB::AcDbDwgVersion own = QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion();
  std::vector<int> versions = {33};
  if (own != 33)
    versions.push_back(own == 22 ? 23 : own == 27 ? 29 : static_cast<int>(own));
  if (own <= 23)
    versions.push_back(25);
  const int original = QVDbDatabaseImpl::getImpl(&source)->originalFileVersion();
  for (int version : versions) {
    SCOPED_TRACE(version);
    // The save's preparation of every entity for the version, once more
    // before the save's own, on the drawing as read: a save leaves the open
    // drawing as it finds it, the preparation included.
    QVDbDatabase prepared(false, true);
    ASSERT_EQ(prepared.ReadFile(std::wstring(path.begin(), path.end()).c_str()), read);
    for (const auto& [handle, entity] : entitiesOf(prepared)) {
      static_cast<QVDbStub*>(entity->objectId())->SetFlags(0x20, 0);
      QVDbObjectImpl::getImpl(entity)->convertOnSave(entity, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
    }
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    ASSERT_EQ(prepared.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    const std::map<std::uint64_t, QVDbEntity*> after = entitiesOf(copy);
    ASSERT_EQ(after.size(), before.size());
    // A table written into a version older than the drawing's rebuilds its
    // content; saved graphics go into every version.
    const bool older = !(original < 24 || original <= version);
    const auto comparable = [&](Lines form) {
      form = withoutNewerModelerFields(std::move(form), version);
      if (older)
        form = withoutRebuiltTableContent(std::move(form), version);
      return qvtest::withoutValuesDwgLacks(std::move(form), version);
    };
    // A reference to what the file leaves out (an AC1014 file's multileader
    // styles) comes back null.
    const auto leftOut = [&](std::uint64_t h) {
      return qvtest::fileObjectOf(copy, h) == nullptr && qvtest::fileObjectOf(source, h) != nullptr;
    };
    for (const auto& [handle, entity] : after) {
      SCOPED_TRACE(handle);
      EXPECT_EQ(comparable(commonForm(entity)), comparable(qvtest::withReferencesNull(forms[handle], leftOut)));
    }
  }
}

// Each entity saved for R2000 as a save prepares it and read back by one of
// its class: the sections carry what the R2000 record has no field for, and
// the load takes them back.
TEST_P(EntityDrawings, AnR2000RecordAndItsSectionsKeepTheCommonData) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(QVDB::kDHL_1015);
  // R2000 records hold 8-bit text: a drawing of a code page the engine does
  // not convert (ANSI 1255 of a later version, say) gets one it does, so
  // that entities with texts file too.
  try {
    AnsiString probe(QVDB::String(L"x"), db.getDWGCODEPAGE());
  } catch (const std::runtime_error&) {
    QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  }
  for (const auto& [handle, entity] : entitiesOf(db)) {
    SCOPED_TRACE(handle);
    const std::string fields = r2000Fields(entity);
    static_cast<QVDbStub*>(entity->objectId())->SetFlags(0x20, 0);
    QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(entity);
    impl->convertOnSave(entity, QVDB::kDwg, QVDB::kDHL_1015);
    // The save conversion changes nothing of the common data but a gradient
    // hatch's colour, which becomes its first gradient colour; the record
    // keeps what the entity holds when written.
    const std::string converted = r2000Fields(entity);
    if (dynamic_cast<QVDbHatch*>(entity) == nullptr) {
      EXPECT_EQ(converted, fields);
    }
    qvtest::Record record;
    try {
      record = qvtest::writeRecord(db, QVDB::kDHL_1015, [&](QVDwgFileSplitStream& s) {
        s.separateIds(false);
        impl->dwgOutXData(&s);
        s.separateIds(true);
        ASSERT_EQ(impl->dwgOutFields(&s), QVDB::eOk);
      });
    } catch (const std::runtime_error& e) {
      // Texts of an R2000 record (a block's name) are in the drawing's code
      // page, which may have no conversion here.
      if (std::string(e.what()) != QVDB::BaseMessages::kCodepageNotFound)
        throw;
      continue;
    }
    // Read back by an entity of the same class.
    auto* back = dynamic_cast<QVDbEntity*>(entity->isA()->create());
    ASSERT_NE(back, nullptr);
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, back), QVDB::eOk);
    QVDbObjectImpl* backImpl = QVDbObjectImpl::getImpl(back);
    auto s = qvtest::readRecord(record, controller);
    ASSERT_EQ(backImpl->dwgInXData(s.get()), QVDB::eOk);
    ASSERT_EQ(backImpl->dwgInFields(s.get()), QVDB::eOk);
    backImpl->convertOnLoad(back, QVDB::kDwg, QVDB::kDHL_1015);
    EXPECT_EQ(r2000Fields(back), converted);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, EntityDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
