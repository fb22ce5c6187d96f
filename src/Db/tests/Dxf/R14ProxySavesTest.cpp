// The proxies of every shared drawing that holds some, saved as AC1014 DWG,
// R14 DXF and AC1015 DWG and read back: each proxy the file gives back has
// the label (data version, format) and the data bits it had in the drawing;
// the save names by class each one it leaves out. An AC1014 record has no
// place for the label, so such a file holds only what its read labels
// alike.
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
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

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
  const qvtest::SaveForm forms[] = {{"DWG AC1014", false, 21}, {"DXF R14", true, 21}, {"DWG AC1015", false, 23}};
  for (const qvtest::SaveForm& form : forms) {
    SCOPED_TRACE(form.name);
    QVDbDatabase copy(false, true);
    if (!saveAndReadBack(source, form, copy))
      continue;
    const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
    const std::map<std::uint64_t, Label> readBack = proxiesOf(copy);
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
      // DXF groups carry no version: a file below AC1500 gives them its
      // own, and below AC1021 its texts inline with the other values.
      const bool groupsOfOldFile = label.dxfGroups && form.version <= 25;
      const int version = label.dxfGroups && form.version == 21 ? 21 : label.version;
      const bool same = after.dxfGroups == label.dxfGroups && after.version == version &&
                        (groupsOfOldFile || (after.bits == label.bits && after.stringBits == label.stringBits));
      if (!same && ++shown <= 5)
        relabelled << "  " << std::hex << std::uppercase << handle << std::dec << " " << label.cls << ": version "
                   << label.version << (label.dxfGroups ? " DXF groups, " : " DWG bits, ") << label.bits << "+"
                   << label.stringBits << " bits, read back as version " << after.version
                   << (after.dxfGroups ? " DXF groups, " : " DWG bits, ") << after.bits << "+" << after.stringBits
                   << "\n";
    }
    EXPECT_EQ(shown, 0) << "proxies read back with another label or other data:\n" << relabelled.str();
    for (const auto& [cls, count] : gone) {
      const auto said = named.byClass.find(cls);
      EXPECT_GE(said == named.byClass.end() ? 0u : said->second, count) << cls << " left out without a word";
    }
    if (form.version == 23)
      EXPECT_TRUE(gone.empty()) << "an AC1015 file labels every proxy's data";
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, R14ProxySaves,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
