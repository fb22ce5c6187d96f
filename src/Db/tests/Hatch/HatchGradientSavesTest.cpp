// Gradient hatches through every save: one an outside writer fills with
// two true colours, given by their 421 groups alone, which the read keeps;
// and one marked a gradient of no colours, which no file shows. Each save
// names a hatch exactly when its record comes back otherwise.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbTypedOpen.h>

#include "Hatch/DbHatchImpl.h"
#include "QvPython.h"
#include "support/DrawingSaves.h"
#include "support/FixtureDrawings.h"
#include "support/SavedRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class GradientHatchSaves : public qvtest::DrawingSaves {
 protected:
  GradientHatchSaves() : DrawingSaves("qv_gradient_hatch_saves_") {}
};

std::vector<QVDbHatch*> hatchesOf(QVDbDatabase& db) {
  std::vector<QVDbHatch*> hatches;
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>();
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (space == nullptr || space->newIterator(raw) != QVDB::eOk)
    return hatches;
  for (std::unique_ptr<QVDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
    QVDbObjectId id;
    it->getEntityId(id);
    if (auto* hatch = id.openObject<QVDbHatch>(QVDB::kForWrite))
      hatches.push_back(hatch);
  }
  return hatches;
}

TEST_F(GradientHatchSaves, TheReadKeepsTheColoursAndASaveNamesTheHatchesThatComeBackOtherwise) {
  QV_REQUIRE_EZDXF();
  const std::filesystem::path fixture = qvtest::fixtureDrawing("gradient_hatch", dir);
  ASSERT_FALSE(fixture.empty());
  QVDbDatabase source(false, true);
  ASSERT_EQ(source.ReadFile(fixture.wstring().c_str()), QVDB::eOk);
  const std::vector<QVDbHatch*> hatches = hatchesOf(source);
  ASSERT_EQ(hatches.size(), 2u);
  const QVDbHatchImpl& gradient = *QVDbHatchImpl::getImpl(hatches[0]);
  ASSERT_TRUE(gradient.isGradient);
  ASSERT_EQ(gradient.gradientColors.size(), 2u);
  const std::array<std::array<int, 3>, 2> put = {{{200, 10, 10}, {10, 10, 200}}};
  for (unsigned i = 0; i < 2; ++i) {
    const QVCmColor& color = gradient.gradientColors[i];
    EXPECT_TRUE(color.isByColor()) << i;
    EXPECT_EQ((std::array<int, 3>{color.red(), color.green(), color.blue()}), put[i]) << i;
  }
  // A solid fill marked a gradient of none of its colours.
  QVDbHatchImpl::getImpl(hatches[1])->isGradient = true;
  QVDbHatchImpl::getImpl(hatches[1])->solidFill = true;
  const std::uint64_t handles[] = {static_cast<std::uint64_t>(hatches[0]->objectId().handle()),
                                   static_cast<std::uint64_t>(hatches[1]->objectId().handle())};
  for (QVDbHatch* hatch : hatches)
    hatch->close();

  qvtest::SavedRecords records(source, dir);
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
    SCOPED_TRACE(form.name);
    const std::map<std::uint64_t, qvtest::RecordBack> back = records.through(form);
    for (const std::uint64_t handle : handles) {
      const auto found = back.find(handle);
      ASSERT_NE(found, back.end()) << std::hex << handle;
      EXPECT_EQ(found->second.named, found->second.back != qvtest::Back::kSame)
          << std::hex << handle << " " << found->second.difference;
    }
  }
}

}  // namespace
