// The vertex base: its registry key of no DWG type, the constructor that
// refuses to make a bare vertex, and the vertex part of the DXF and XML
// filing that concrete vertices file before their own data.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbVertex.h>

#include "Entities/DbVertexImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

constexpr wchar_t kConcreteName[] = L"AcDb3dPolylineVertex";

// A bare vertex that answers for the 3D polyline's vertex class.
class ConcreteVertex : public QVDbVertex {
 public:
  // Looks the class up by name in the registry, so the classes must be registered before the
  // vertex is filed. Its name is what the filing uses as the concrete marker.
  QVRxClass* isA() const override { return dwgClassMapDesc(kConcreteName); }
};

class VertexTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object and therefore before its drawing and vertex members
  // are built.
  static void SetUpTestSuite() { qvtest::registerObjectClasses(); }

  // Files the vertex for the given version and keeps just the group 100 lines, since these tests
  // look at the markers and not at the data between them.
  Lines written(int version) {
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(version));
    EXPECT_EQ(QVDbVertexImpl::getImpl(&vertex)->dxfOutFields(&filer), QVDB::eOk);
    Lines markers;
    // The space belongs to the prefix: without it, codes such as 1000 or 1001 would match as well.
    for (const std::string& line : filer.lines())
      if (line.rfind("100 ", 0) == 0)
        markers.push_back(line);
    return markers;
  }

  qvtest::EntityDrawing drawing;
  ConcreteVertex vertex;
};

TEST_F(VertexTest, TheBaseIsKnownUnderItsKeyButNeverMade) {
  // The same class object is reached by the number 85 and through desc().
  QVRxClass* cls = dwgClassMapDesc(85);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, QVDbVertex::desc());
  EXPECT_EQ(cls->name(), L"AcDbVertex");
  EXPECT_EQ(cls->dxfName(), L"VERTEX");
  EXPECT_EQ(cls->xmlName(), L"QvDbVertex");
  EXPECT_EQ(qvtest::thrownText([&] { cls->create(); }), "QVDbVertex::pseudoConstructor should be never called!");
  // Only creation through the registry is refused; the constructor works and leaves the position
  // at the origin.
  QVDbVertex bare;
  EXPECT_EQ(bare.queryX(cls), &bare);
  EXPECT_EQ(QVDbVertexImpl::getImpl(&bare)->position(), QVGePoint3d(0, 0, 0));
}

TEST_F(VertexTest, MarkersComeFromVersion20On) {
  // At 19 the concrete class's marker is missing along with the vertex one, and just the common
  // entity marker is left.
  EXPECT_EQ(written(19), (Lines{"100 String AcDbEntity"}));
  EXPECT_EQ(written(20), (Lines{"100 String AcDbEntity", "100 String AcDbVertex", "100 String AcDb3dPolylineVertex"}));
  EXPECT_EQ(written(33), written(20));
}

TEST_F(VertexTest, TheVertexSectionIsPassedOverAndAConcreteMarkerTaken) {
  struct Case {
    const char* what;
    std::vector<DxfItem> groups;
    // What the concrete class then finds first; empty for nothing.
    std::string next;
  };
  // A marker of the concrete class is consumed and the reader stops behind it, while a marker of
  // an unrelated class is left unread for the caller to find.
  const Case cases[] = {
      {"both markers",
       {DxfItem::ofText(100, QVDB::String(L"AcDbVertex")), dxfTriple(10, "Point3d", 1, 2, 3), DxfItem::ofDouble(40, 5),
        DxfItem::ofText(100, QVDB::String(L"AcDb2dVertex")), dxfTriple(10, "Point3d", 4, 5, 6)},
       "10 Point3d 4,5,6"},
      {"a mesh vertex without the vertex section",
       {DxfItem::ofText(100, QVDB::String(L"AcDbPolyFaceMeshVertex")), dxfTriple(10, "Point3d", 4, 5, 6)},
       "10 Point3d 4,5,6"},
      // The common data then take every group.
      {"no marker", {}, ""},
      {"a marker of another class",
       {DxfItem::ofText(100, QVDB::String(L"AcDbVertex")), DxfItem::ofText(100, QVDB::String(L"AcDbOther"))},
       "100 String AcDbOther"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DxfItem> groups = {DxfItem::ofText(100, QVDB::String(L"AcDbEntity"))};
    groups.insert(groups.end(), c.groups.begin(), c.groups.end());
    RecordingDxfFiler filer(groups);
    filer.setController(&drawing.controller(33));
    // A new vertex for each case, so the position check below cannot be affected by an earlier
    // one.
    ConcreteVertex read;
    ASSERT_EQ(QVDbVertexImpl::getImpl(&read)->dxfInFields(&filer), QVDB::eOk);
    // The passed-over groups change nothing.
    EXPECT_EQ(QVDbVertexImpl::getImpl(&read)->position(), QVGePoint3d(0, 0, 0));
    const Lines all = filer.lines();
    // The unread groups are the last ones in the list. With both markers there are six groups and
    // one is left, so index 5 is the next. With none left the index would be past the end, hence
    // the empty string.
    EXPECT_EQ(filer.remaining() == 0 ? std::string() : all[all.size() - filer.remaining()], c.next);
  }
}

TEST_F(VertexTest, XmlDumpWritesThePointWithoutGroupCode) {
  // The implementation's position() gives a reference, so the point is set in place.
  QVDbVertexImpl::getImpl(&vertex)->position().set(1, 2, 3);
  qvtest::RecordingXmlFiler filer;
  vertex.WriteXmlDump(filer);
  EXPECT_EQ(qvtest::linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbVertex code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbVertex code=100", "WritePoint3d Point=1,2,3 code=-1"}));
}

}  // namespace
