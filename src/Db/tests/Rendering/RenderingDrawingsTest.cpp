// The lights and RapidRT presets of the shared drawings: every record of
// the file becomes an object of its class, a light's photometric record is
// taken into the light on load, and their own values come back equal from
// a DWG and a DXF save.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbRapidRTRenderSettings.h>
#include <QV/Db/DbTypedOpen.h>

#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "Rendering/DbLightImpl.h"
#include "Rendering/DbRenderSettingsImpl.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A drawing that asks for recovery has still been loaded, so it counts as usable; any other status
// does not.
bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }

std::string fileText(const qvtest::Drawing& d) {
  // Binary mode keeps the line ends as they are in the file, which recordsNamed depends on when it
  // looks for each kind separately.
  std::ifstream in(d.fullPath(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Records of the DXF name in the file: group 0 followed by the name.
int recordsNamed(const std::string& text, const std::string& name) {
  int count = 0;
  // A file is searched for both kinds of line end, and no record is counted twice: in "
  // 0\r\nLIGHT\r\n" the plain marker fails at the \r. The line end behind the name keeps longer
  // names that begin with LIGHT from matching.
  for (const char* eol : {"\n", "\r\n"}) {
    const std::string marker = std::string("  0") + eol + name + eol;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
      ++count;
  }
  return count;
}

struct Found {
  // The object's own XML part, by handle.
  std::map<std::uint64_t, std::vector<std::string>> lights;
  std::map<std::uint64_t, std::vector<std::string>> presets;
  // Borrowed pointers that belong to the searched database, so they may be used only while it
  // exists.
  std::vector<QVDbLight*> lightObjects;
};

std::vector<std::string> ownPart(QVDbObject* object, const char* marker) {
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(object)->WriteXmlDump(filer);
  std::vector<std::string> own;
  // Once the marker has been seen, the rest of the dump is kept. What comes before it belongs to
  // the base classes. An absent marker gives an empty list.
  bool started = false;
  for (const std::string& line : filer.lines()) {
    started = started || line.find(marker) != std::string::npos;
    if (started)
      own.push_back(line);
  }
  return own;
}

Found find(QVDbDatabase& db) {
  Found found;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    if (auto* light = dynamic_cast<QVDbLight*>(object)) {
      // Keyed by handle, so comparing two such maps after a save checks that each object kept its
      // handle as well as its values.
      found.lights[handle] = ownPart(object, "SubclassMarker=QvDbLight");
      found.lightObjects.push_back(light);
    } else if (dynamic_cast<QVDbRapidRTRenderSettings*>(object) != nullptr) {
      found.presets[handle] = ownPart(object, "SubclassMarker=QvDbRenderSettings");
    }
  });
  return found;
}

bool holdsPhotometricRecord(QVDbObject* object) {
  // An object without an extension dictionary gives a null pointer here, which the return below
  // turns into false.
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>();
  QVDbObject* entry = nullptr;
  return dictionary != nullptr &&
         dictionary->getAt(L"ADSK_XREC_PHOTOMETRICLIGHTINFO", entry, QVDB::kForRead) == QVDB::eOk;
}

// The entries of the render-settings dictionaries of the named-object
// dictionary open as presets; the number of them.
int expectRenderEntriesOpen(QVDbDatabase& db) {
  int presets = 0;
  auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>();
  if (root == nullptr)
    return presets;
  std::unique_ptr<QVDbDictionaryIterator> it(root->newIterator());
  for (; !it->done(); it->next()) {
    const QVDB::String name(it->name());
    // Only names that begin with the prefix pass; a match further along in the name gives a
    // position other than 0 and is skipped.
    if (name.find(L"ACAD_RENDER") != 0)
      continue;
    QVDbObject* entry = it->objectId().openObject<QVDbObject>();
    auto* dictionary = dynamic_cast<QVDbDictionary*>(entry);
    // An entry can be a preset itself instead of a dictionary of presets. One that does not open
    // at all also lands here, fails the expectation, and is still counted.
    if (dictionary == nullptr) {
      EXPECT_NE(dynamic_cast<QVDbRenderSettings*>(entry), nullptr) << name.ToUtf8().c_str();
      ++presets;
      continue;
    }
    std::unique_ptr<QVDbDictionaryIterator> inner(dictionary->newIterator());
    for (; !inner->done(); inner->next()) {
      EXPECT_NE(inner->objectId().openObject<QVDbRenderSettings>(), nullptr) << QVDB::String(inner->name()).ToUtf8().c_str();
      ++presets;
    }
  }
  return presets;
}

class RenderingDrawings : public qvtest::DrawingSaves {
 protected:
  RenderingDrawings() : DrawingSaves("qv_rendering_drawings_") {}
};

TEST_P(RenderingDrawings, LightsAndPresetsAreObjectsThatComeBackFromDwgAndDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  if (!readable(qvtest::readDrawing(source, d)))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  const std::string text = fileText(d);
  const Found before = find(source);
  // The raw text serves as an independent count: a record that loaded as something other than its
  // class would make the numbers differ.
  EXPECT_EQ(static_cast<int>(before.lights.size()), recordsNamed(text, "LIGHT"));
  EXPECT_EQ(static_cast<int>(before.presets.size()), recordsNamed(text, "RAPIDRTRENDERSETTINGS"));
  ASSERT_FALSE(before.lights.empty() && before.presets.empty());
  const int entries = expectRenderEntriesOpen(source);
  // Entries must be found exactly when the drawing has presets, in either direction.
  EXPECT_EQ(entries > 0, !before.presets.empty());

  // Looked up in the file text because the record is no longer attached to the light once the
  // drawing is loaded.
  const bool photometric = text.find("ADSK_XREC_PHOTOMETRICLIGHTINFO") != std::string::npos;
  for (QVDbLight* light : before.lightObjects) {
    const QVDbLightImpl& data = *QVDbLightImpl::getImpl(light);
    EXPECT_FALSE(holdsPhotometricRecord(light));
    EXPECT_EQ(data.m_hasPhotometricData, photometric);
    if (photometric && d.path.find("example_2018") != std::string::npos) {
      // The record's only extension dictionary goes with it, and its angle
      // of 57.29... degrees is one radian in memory.
      EXPECT_TRUE(light->extensionDictionary().isNull());
      EXPECT_TRUE(data.m_hasTarget);
      // One radian is 180/π, about 57.2958 degrees, and the conversion rounds, hence the
      // tolerance. The intensity is compared exactly.
      EXPECT_NEAR(data.m_extraAngle3, 1.0, 1e-12);
      EXPECT_EQ(data.m_physicalIntensity, 1500.0);
    }
  }

  QVDbDatabase fromDwg(false, true);
  saveAndReadBack(source, 33, fromDwg);
  const Found dwg = find(fromDwg);
  EXPECT_EQ(dwg.lights, before.lights);
  EXPECT_EQ(dwg.presets, before.presets);
  EXPECT_EQ(expectRenderEntriesOpen(fromDwg), entries);
  for (QVDbLight* light : dwg.lightObjects)
    EXPECT_FALSE(holdsPhotometricRecord(light));

  const std::filesystem::path dxf = dir / "saved.dxf";
  // A precision of 16 is requested because the values are compared below as exact text, so digits
  // lost in the file would show up as a difference.
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  // The save leaves no record in the open drawing.
  for (QVDbLight* light : before.lightObjects)
    EXPECT_FALSE(holdsPhotometricRecord(light));
  QVDbDatabase fromDxf(false, true);
  ASSERT_TRUE(readable(fromDxf.ReadFile(dxf.wstring().c_str())));
  const Found dxfFound = find(fromDxf);
  EXPECT_EQ(dxfFound.lights, before.lights);
  EXPECT_EQ(dxfFound.presets, before.presets);
  EXPECT_EQ(expectRenderEntriesOpen(fromDxf), entries);
}

// The DXF drawings with a LIGHT or RAPIDRTRENDERSETTINGS record.
std::vector<qvtest::Drawing> renderingDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // The cheap test on type and path comes first, so that only the few drawings it lets through
    // are read in full for the count.
    if (d.type != "DXF" ||
        (d.path.find("example_") == std::string::npos && d.path.find("gh109_1") == std::string::npos &&
         d.path.find("hatches_1") == std::string::npos && d.path.find("uncommon") == std::string::npos))
      return false;
    // Only a count above 0 is let through, which is what the test relies on when it asserts that
    // lights or presets were found.
    return qvtest::cachedFileFact("lights and presets", d.fullPath(), [&] {
             const std::string text = fileText(d);
             return recordsNamed(text, "LIGHT") + recordsNamed(text, "RAPIDRTRENDERSETTINGS");
           }) > 0;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, RenderingDrawings, ::testing::ValuesIn(renderingDrawings()), qvtest::DrawingName());

}  // namespace
