// The filter base: the "AcDbFilter" part every filter files, the classes of
// the filters, the pseudo-constructor that refuses, and the operations that
// are not implemented.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbFilter.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Logger/Log.h>

#include "Dictionaries/DbFilterImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;

class Filters : public ::testing::Test {
 protected:
  // The class descriptions that the tests below read through desc() exist only after this.
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVDbFilter filter;
};

// The filter's read takes its own marker and nothing else. A marker of another class, or the group
// 0 that ends the object, must stay for the next reader; `left` counts these. In the first case
// three groups go in, one is taken and two remain.
TEST_F(Filters, TheFilterPartIsEmptyOrAbsent) {
  struct Case {
    const char* what;
    std::vector<DxfItem> groups;
    size_t left;
  };
  const Case cases[] = {
      {"the next subclass follows at once",
       {DxfItem::ofText(100, L"AcDbFilter"), DxfItem::ofText(100, L"AcDbSpatialFilter"), DxfItem::ofInt(70, 2)},
       2},
      {"no filter part", {DxfItem::ofText(100, L"AcDbSpatialFilter"), DxfItem::ofInt(70, 2)}, 2},
      {"the object's end", {DxfItem::ofText(100, L"AcDbFilter"), DxfItem::ofText(0, L"ENDSEC")}, 1},
  };
  for (const Case& c : cases) {
    RecordingDxfFiler reader(c.groups);
    EXPECT_EQ(filter.dxfInFields(&reader), QVDB::eOk) << c.what;
    EXPECT_EQ(reader.remaining(), c.left) << c.what;
  }
}

TEST_F(Filters, AGroupInsideTheFilterPartIsAnInternalInconsistency) {
  // A 70 right after the marker belongs to no subclass that follows, and the base has no data of
  // its own, so the read throws and does not skip it.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbFilter"), DxfItem::ofInt(70, 2)});
  const std::string thrown = qvtest::thrownText([&] { filter.dxfInFields(&reader); });
  // rfind() with position 0 can match only at the very start, so this compares the beginning of
  // the message and leaves its rest open.
  EXPECT_EQ(thrown.rfind("A fatal error occured in dxfInFields()", 0), 0u) << thrown;
}

TEST_F(Filters, EveryFilterWritesTheFilterMarkerOnce) {
  QVDbLayerFilter layers;
  QVDbSpatialFilter spatial;
  // The call goes through the base pointer. A derived filter has to write the base part itself,
  // and a count of 1 rules out both a missing marker and one written twice.
  for (QVDbObject* object : std::vector<QVDbObject*>{&filter, &layers, &spatial}) {
    RecordingDxfFiler writer;
    ASSERT_EQ(object->dxfOutFields(&writer), QVDB::eOk);
    const std::vector<std::string> lines = writer.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "100 String AcDbFilter"), 1);
  }
  RecordingDxfFiler writer;
  filter.dxfOutFields(&writer);
  // The marker is the last line, so the plain filter adds no groups after it.
  EXPECT_EQ(writer.lines().back(), "100 String AcDbFilter");
  qvtest::RecordingXmlFiler xml;
  QVDbObjectImpl::getImpl(&filter)->WriteXmlDump(xml);
  // The dump names the class QvDbFilter, whereas the DXF marker is AcDbFilter.
  EXPECT_EQ(xml.lines().back(), "WriteSubclassMarker SubclassMarker=QvDbFilter code=100");
}

TEST_F(Filters, TheFilterClassesAreRegisteredByName) {
  struct Case {
    QVRxClass* cls;
    const wchar_t *name, *parent, *dxf, *app;
    int version;
    unsigned proxyFlags;
  };
  // The base has no DXF name, no application and version 0, unlike the two filters that derive
  // from it.
  const Case cases[] = {
      {QVDbFilter::desc(), L"AcDbFilter", L"AcDbObject", L"", L"", 0, 0},
      {QVDbSpatialFilter::desc(), L"AcDbSpatialFilter", L"AcDbFilter", L"SPATIAL_FILTER", L"ObjectDBX Classes", 20, 0},
      {QVDbLayerFilter::desc(), L"AcDbLayerFilter", L"AcDbFilter", L"LAYER_FILTER", L"ObjectDBX Classes", 20, 0x8000},
  };
  for (const Case& c : cases) {
    // Checked first, as is the parent below, because both pointers are followed right after. The
    // message names the row at fault.
    ASSERT_NE(c.cls, nullptr) << Log::wconv(c.name);
    EXPECT_EQ(c.cls->name(), c.name);
    ASSERT_NE(c.cls->myParent(), nullptr);
    EXPECT_EQ(c.cls->myParent()->name(), c.parent);
    EXPECT_EQ(c.cls->dxfName(), c.dxf);
    EXPECT_EQ(c.cls->appName(), c.app);
    // The maintenance number is optional: null is accepted in its place.
    EXPECT_EQ(c.cls->getClassVersion(nullptr), c.version);
    EXPECT_EQ(c.cls->proxyFlags(), c.proxyFlags);
  }
  // The base is registered, yet an object of it cannot be made through its class; create() throws
  // this message.
  EXPECT_EQ(qvtest::thrownText([] { QVDbFilter::desc()->create(); }),
            QVDB::DbMessages::kFilterPseudoConstructor);
  QVDbSpatialFilter spatial;
  EXPECT_EQ(spatial.queryX(QVDbFilter::desc()), &spatial);
  // create() hands over a bare pointer that the caller has to free, hence the unique_ptr.
  const std::unique_ptr<QVRxObject> made(QVDbSpatialFilter::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbSpatialFilter*>(made.get()), nullptr);
}

TEST_F(Filters, TheIndexClassIsNotImplemented) {
  QVDbSpatialFilter spatial;
  // The spatial filter gives the same answer as the base, so it has no index class of its own
  // either.
  for (QVDbFilter* f : std::vector<QVDbFilter*>{&filter, &spatial})
    EXPECT_EQ(qvtest::thrownText([&] { f->indexClass(); }), qvtest::notImplementedText("indexClass"));
}

}  // namespace
