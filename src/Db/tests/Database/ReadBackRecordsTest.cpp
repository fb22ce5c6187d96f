// Every record of a saved drawing, read back, compared with the drawing it
// was saved from: each record that comes back otherwise, or not at all, is
// one the save names, and none that it names comes back the same.
#include <QV/Db/DbDatabase.h>

#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordsReadBack.h"

#include <gtest/gtest.h>

namespace {

class ReadBackRecords : public qvtest::DrawingSaves {
 protected:
  ReadBackRecords() : DrawingSaves("qv_read_back_records_") {}
};

TEST_P(ReadBackRecords, EveryRecordThatComesBackOtherwiseIsNamed) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  QV_READ_DRAWING_OR_SKIP(source, d);
  qvtest::RecordsReadBack records(source, dir);
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
    SCOPED_TRACE(form.name);
    records.expectBackOrNamed(form);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, ReadBackRecords,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
