// A fixture for tests of single objects: a database of its own with the
// object classes registered, objects added to it, and a filed object read
// back into new objects of its class through the recording filers.
#pragma once

#include <QV/Db/DbDatabase.h>

#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest {

// The lines after the first that is `marker`; "<no marker>" alone when
// there is none, so that a missing marker differs from nothing after it.
std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& marker);

class DatabaseObjects : public ::testing::Test {
 protected:
  void SetUp() override { registerObjectClasses(); }

  template <class T>
  T* add(T* object) {
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }

  // `object` written through DWG and through DXF and read into `fromDwg`
  // and `fromDxf`, new objects of its class (both made first, so neither is
  // null when a step fails). The DXF read starts at the group whose line is
  // `dxfMarker`; each read must take every group written.
  template <class T>
  void readBack(const T* object, const std::string& dxfMarker, T*& fromDwg, T*& fromDxf) {
    fromDwg = add(new T);
    fromDxf = add(new T);
    RecordingDwgFiler dwg;
    ASSERT_EQ(object->dwgOutFields(&dwg), QVDB::eOk);
    RecordingDwgFiler dwgReader(dwg.items());
    ASSERT_EQ(fromDwg->dwgInFields(&dwgReader), QVDB::eOk);
    EXPECT_EQ(dwgReader.remaining(), 0u);
    RecordingDxfFiler dxf;
    ASSERT_EQ(object->dxfOutFields(&dxf), QVDB::eOk);
    RecordingDxfFiler dxfReader(itemsFrom(dxf, dxfMarker, true));
    ASSERT_EQ(fromDxf->dxfInFields(&dxfReader), QVDB::eOk);
    EXPECT_EQ(dxfReader.remaining(), 0u);
  }

  QVDbDatabase db{false, false};
};

}  // namespace qvtest
