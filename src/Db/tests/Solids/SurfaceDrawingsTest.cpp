// The regions and surfaces of the shared drawings: each read as an object of
// its class, never a proxy, and after a save as AC1018 DWG read back with
// the same DWG record bit for bit (body, densities, options, transforms,
// profiles and paths); after a DXF save with the same kind and SAT lines.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/FileRWManager.h>

#include "QvTestData.h"
#include "Solids/ModelerGeometryImpl.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kKinds[] = {"REGION", "PLANESURFACE", "SWEPTSURFACE", "LOFTEDSURFACE", "REVOLVEDSURFACE",
                                 "NURBSURFACE"};
constexpr int kRecordVersion = 25;

struct Surface {
  std::string kind;
  std::string acis;
  bool binary = true;
  std::string record;
};

std::string bytes(const QVDB::BinaryData& data) { return std::string(data.begin(), data.end()); }

std::map<std::uint64_t, Surface> surfacesOf(QVDbDatabase& db, bool fromDxf) {
  std::map<std::uint64_t, Surface> found;
  auto visit = [&](std::uint64_t handle, QVDbObject* object) {
    const QVRxClass* cls = object->isA();
    if (cls == nullptr)
      return;
    const std::string name(cls->dxfName().c_str(), cls->dxfName().c_str() + cls->dxfName().length());
    if (std::find(std::begin(kKinds), std::end(kKinds), name) == std::end(kKinds))
      return;
    const auto* impl = dynamic_cast<const QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(object));
    ASSERT_NE(impl, nullptr) << name;
    Surface s;
    s.kind = name;
    s.acis = bytes(impl->getAcis());
    s.binary = impl->isBinary();
    const qvtest::Record record = qvtest::writeRecord(
        db, kRecordVersion, [&](QVDwgFileSplitStream& out) { EXPECT_EQ(object->dwgOutFields(&out), QVDB::eOk); });
    s.record = bytes(record.data);
    found[handle] = s;
  };
  if (fromDxf)
    qvtest::forEachHandleObject(db, visit);
  else
    qvtest::forEachFileObject(db, visit);
  return found;
}

// SAT lines as DXF carries them: no carriage returns, no empty lines.
std::string satLines(const std::string& sat) {
  std::string out;
  for (char c : sat)
    if (c != '\r' && !(c == '\n' && (out.empty() || out.back() == '\n')))
      out += c;
  return out;
}

void expectSame(const std::map<std::uint64_t, Surface>& before, const std::map<std::uint64_t, Surface>& after,
                bool records) {
  EXPECT_EQ(after.size(), before.size());
  int differing = 0;
  for (const auto& [handle, s] : before) {
    SCOPED_TRACE(s.kind + " " + std::to_string(handle));
    const auto found = after.find(handle);
    ASSERT_NE(found, after.end());
    const Surface& back = found->second;
    const bool same = back.kind == s.kind && back.binary == s.binary &&
                      (records ? back.acis == s.acis && back.record == s.record
                               : satLines(back.acis) == satLines(s.acis));
    if (!same && ++differing <= 5)
      ADD_FAILURE() << s.kind << " " << std::hex << handle << " differs after the save:"
                    << (back.acis != s.acis ? " body" : "") << (back.binary != s.binary ? " format" : "")
                    << (back.record != s.record ? " record" : "") << " " << back.acis.size() << "/" << s.acis.size();
  }
  EXPECT_EQ(differing, 0);
}

std::vector<qvtest::Drawing> surfaceDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // R13 files are not read.
    if ((d.type != "DWG" && d.type != "DXF") || d.version == "AC1012")
      return false;
    return d.description.find("surfaces") != std::string::npos ||
           d.description.find("regions") != std::string::npos;
  });
}

class SurfaceDrawings : public qvtest::DrawingSaves {
 protected:
  SurfaceDrawings() : DrawingSaves("qv_surface_drawings_") {}
};

TEST_P(SurfaceDrawings, RegionsAndSurfacesSurviveDwgAndDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const bool fromDxf = d.type == "DXF";
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(source, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  // No record of these kinds is left without a class or made a proxy.
  const std::map<std::uint64_t, Surface> before = surfacesOf(source, fromDxf);
  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  for (const auto& expected : qvtest::manifestCounts(d.description, kKinds))
    EXPECT_EQ(counts[expected.first], expected.second) << expected.first;
  RecordProperty("surfaces", std::to_string(before.size()));
  if (before.empty())
    return;

  QVDbDatabase dwg(false, true);
  saveAndReadBack(source, kRecordVersion, dwg);
  {
    SCOPED_TRACE("DWG");
    expectSame(before, surfacesOf(dwg, false), true);
  }

  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(kRecordVersion)), QVDB::eOk);
  QVDbDatabase copy(false, true);
  const QVDB::ErrorStatus back = copy.ReadFile(dxf.wstring().c_str());
  ASSERT_TRUE(back == QVDB::eOk || back == QVDB::eDwgNeedsRecovery) << back;
  // SAT text keeps its lines through DXF; SAB bodies go out as the kernel
  // writes them, which the stand-in does not. The entity data DXF carries
  // are not all of the DWG record's.
  std::map<std::uint64_t, Surface> sat;
  for (const auto& entry : before)
    if (!entry.second.binary)
      sat.insert(entry);
  std::map<std::uint64_t, Surface> after = surfacesOf(copy, true);
  for (auto it = after.begin(); it != after.end();)
    it = sat.count(it->first) != 0 ? std::next(it) : after.erase(it);
  SCOPED_TRACE("DXF");
  expectSame(sat, after, false);
}

INSTANTIATE_TEST_SUITE_P(Shared, SurfaceDrawings, ::testing::ValuesIn(surfaceDrawings()), qvtest::DrawingName());

}  // namespace
