// Solids of every state of their revision GUID, as an outside writer puts
// them in an R2018 file, through every save: the files before R2013 hold no
// GUID but in the application data their read takes it from (and takes
// out), so each save names a solid exactly when its record comes back
// otherwise.
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Logger/Log.h>

#include "QvPython.h"
#include "Solids/Db3dSolidImpl.h"
#include "support/DrawingSaves.h"
#include "support/FixtureDrawings.h"
#include "support/SavedRecords.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

class SolidGuidSaves : public qvtest::DrawingSaves {
 protected:
  SolidGuidSaves() : DrawingSaves("qv_solid_guid_saves_") {}
};

// The GUID of each solid of the fixture as written: in use, and its text.
struct Written {
  bool set;
  const char* guid;
};

constexpr char kNull[] = "{00000000-0000-0000-0000-000000000000}";
constexpr char kOther[] = "{A4B2925C-2F7C-43FC-A0C0-BC0654CEEE3B}";
const Written kWritten[] = {{true, kNull},   {false, kNull}, {false, kOther}, {true, kOther},
                            {false, kNull},  {true, kNull},  {false, kNull},  {true, kOther}};

std::vector<QVDb3dSolid*> solidsOf(QVDbDatabase& db) {
  std::vector<QVDb3dSolid*> solids;
  for (const std::uint64_t handle : qvtest::entityHandles(db, static_cast<std::uint64_t>(db.getModelSpaceId().handle())))
    if (auto* solid = dynamic_cast<QVDb3dSolid*>(qvtest::objectAt(db, handle)))
      solids.push_back(solid);
  return solids;
}

std::string upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST_F(SolidGuidSaves, EverySaveNamesTheSolidsWhoseGuidComesBackOtherwise) {
  QV_REQUIRE_EZDXF();
  const std::filesystem::path fixture = qvtest::fixtureDrawing("solid_guids", dir);
  ASSERT_FALSE(fixture.empty());
  QVDbDatabase source(false, true);
  ASSERT_EQ(source.ReadFile(fixture.wstring().c_str()), QVDB::eOk);
  const std::vector<QVDb3dSolid*> solids = solidsOf(source);
  ASSERT_EQ(solids.size(), std::size(kWritten));
  std::vector<std::pair<std::uint64_t, std::string>> handles;
  for (std::size_t i = 0; i < solids.size(); ++i) {
    const QVRevisionGuid& guid = QVDb3dSolidImpl::getImpl(solids[i])->revisionGuid();
    QVDB::String text;
    ASSERT_EQ(guid.guid().ascii(text), QVDB::eOk);
    EXPECT_EQ(guid.isSet(), kWritten[i].set) << "solid " << i << " as read";
    EXPECT_EQ(upper(Log::wconv(text.c_str())), kWritten[i].guid) << "solid " << i << " as read";
    handles.emplace_back(static_cast<std::uint64_t>(solids[i]->objectId().handle()), "solid " + std::to_string(i));
  }
  qvtest::SavedRecords records(source, dir);
  EXPECT_EQ(records.namingMismatches(handles), "");
}

}  // namespace
