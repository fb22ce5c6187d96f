// The proxies of every shared drawing that holds some, saved as AC1014 DWG,
// R14 DXF, AC1015 and AC1018 DWG and read back: each proxy the file gives
// back has the label (data version, format) and the data it had in the
// drawing, DXF groups as the same group list; the save names by class each
// one it leaves out. An AC1014 record has no place for the label, so such a
// file holds only what its read labels alike, but for the version of DXF
// groups. A DXF save of the read-back writes the groups of each proxy of
// DXF groups as a direct save of the drawing does.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfText.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Label {
  std::string cls;
  int version = 0;
  bool dxfGroups = false;
  unsigned long bits = 0;
  unsigned long stringBits = 0;
};

std::map<std::uint64_t, Label> proxiesOf(QVDbDatabase& db) {
  std::map<std::uint64_t, Label> proxies;
  for (const QVDbObjectId& id : qvtest::idsOf(db)) {
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    const QVProxyStuff* stuff = object != nullptr && object->isAProxy() && object->objectId() == id
                                    ? QVDbObjectImpl::getImpl(object)->getProxyStuff()
                                    : nullptr;
    if (stuff == nullptr)
      continue;
    proxies[static_cast<std::uint64_t>(id.handle())] = {Log::wconv(object->isA()->name().c_str()),
                                                         stuff->dataVersion(), stuff->originalDataFormatIsDxf(),
                                                         stuff->binaryData().getBitSize(),
                                                         stuff->stringData().getBitSize()};
  }
  return proxies;
}

// The groups of each proxy record of a DXF file, by handle, from the
// subclass marker on.
std::map<std::uint64_t, std::vector<qvtest::DxfGroup>> proxyGroupsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::map<std::uint64_t, std::vector<qvtest::DxfGroup>> proxies;
  std::vector<qvtest::DxfGroup>* groups = nullptr;
  bool proxy = false;
  bool own = false;
  for (const qvtest::DxfGroup& group : qvtest::dxfGroups(text.str())) {
    if (group.code == 0) {
      proxy = group.value == "ACAD_PROXY_OBJECT" || group.value == "ACAD_PROXY_ENTITY";
      groups = nullptr;
      own = false;
    } else if (proxy && group.code == 5 && groups == nullptr) {
      groups = &proxies[std::strtoull(group.value.c_str(), nullptr, 16)];
    } else if (groups != nullptr && group.code == 100 && group.value.rfind("AcDbProxy", 0) == 0) {
      own = true;
    } else if (groups != nullptr && own) {
      groups->push_back(group);
    }
  }
  return proxies;
}

// The groups but the data version and maintenance release, which an AC1014
// record does not keep.
std::vector<qvtest::DxfGroup> withoutVersion(std::vector<qvtest::DxfGroup> groups) {
  groups.erase(std::remove_if(groups.begin(), groups.end(),
                              [](const qvtest::DxfGroup& g) { return g.code == 71 || g.code == 97; }),
               groups.end());
  return groups;
}

class R14ProxySaves : public qvtest::DrawingSaves {
 protected:
  R14ProxySaves() : DrawingSaves("qv_r14_proxy_saves_") {}
};

TEST_P(R14ProxySaves, EachProxyComesBackAsLabelledOrTheSaveNamesIt) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  QV_READ_DRAWING_OR_SKIP(source, d);
  const std::map<std::uint64_t, Label> drawing = proxiesOf(source);
  if (drawing.empty())
    GTEST_SKIP() << "no proxies";
  const qvtest::SaveForm later{"DXF R2018", true, 33};
  ASSERT_EQ(qvtest::saveIn(source, later, dir / "direct.dxf"), QVDB::eOk);
  const std::map<std::uint64_t, std::vector<qvtest::DxfGroup>> direct = proxyGroupsOf(dir / "direct.dxf");
  const qvtest::SaveForm forms[] = {
      {"DWG AC1014", false, 21}, {"DXF R14", true, 21}, {"DWG AC1015", false, 23}, {"DWG AC1018", false, 25}};
  for (const qvtest::SaveForm& form : forms) {
    SCOPED_TRACE(form.name);
    QVDbDatabase copy(false, true);
    if (!saveAndReadBack(source, form, copy))
      continue;
    const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
    const std::map<std::uint64_t, Label> readBack = proxiesOf(copy);
    ASSERT_EQ(qvtest::saveIn(copy, later, dir / "later.dxf"), QVDB::eOk);
    const std::map<std::uint64_t, std::vector<qvtest::DxfGroup>> again = proxyGroupsOf(dir / "later.dxf");
    std::map<std::string, unsigned> gone;
    std::ostringstream relabelled;
    int shown = 0;
    for (const auto& [handle, label] : drawing) {
      const auto found = readBack.find(handle);
      if (found == readBack.end()) {
        ++gone[label.cls];
        continue;
      }
      const Label& after = found->second;
      // An AC1014 record gives DXF groups the file's version.
      const int version = label.dxfGroups && form.version == 21 ? 21 : label.version;
      const bool same = after.dxfGroups == label.dxfGroups && after.version == version && after.bits == label.bits &&
                        after.stringBits == label.stringBits;
      if (!same && ++shown <= 5)
        relabelled << "  " << std::hex << std::uppercase << handle << std::dec << " " << label.cls << ": version "
                   << label.version << (label.dxfGroups ? " DXF groups, " : " DWG bits, ") << label.bits << "+"
                   << label.stringBits << " bits, read back as version " << after.version
                   << (after.dxfGroups ? " DXF groups, " : " DWG bits, ") << after.bits << "+" << after.stringBits
                   << "\n";
    }
    EXPECT_EQ(shown, 0) << "proxies read back with another label or other data:\n" << relabelled.str();
    std::ostringstream otherGroups;
    int differing = 0;
    for (const auto& [handle, groups] : again) {
      const auto was = direct.find(handle);
      const auto label = drawing.find(handle);
      if (was == direct.end() || label == drawing.end() || !label->second.dxfGroups)
        continue;
      if (withoutVersion(was->second) != withoutVersion(groups) && ++differing <= 3)
        otherGroups << "  " << std::hex << std::uppercase << handle << std::dec << ": " << groups.size()
                    << " groups against " << was->second.size() << "\n";
    }
    EXPECT_EQ(differing, 0) << "a DXF save of the read-back writes other groups:\n" << otherGroups.str();
    for (const auto& [cls, count] : gone) {
      const auto said = named.byClass.find(cls);
      EXPECT_GE(said == named.byClass.end() ? 0u : said->second, count) << cls << " left out without a word";
    }
    if (form.version == 23) {
      EXPECT_TRUE(gone.empty()) << "an AC1015 file labels every proxy's data";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, R14ProxySaves,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
