// Faces and solids in 2D: a 3D face becomes the curve of its visible edges
// (nothing for a face of one point), a 2D solid one colouring over its
// corners with no line style of its own; the shared drawings' faces and
// solids, each through its converter.
#include "support/ConverterFixture.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbSolid.h>

#include <QvTestData.h>

#include <tvhost/Host.h>
#include <QV/Wrapper/OdDbSolid.h>

namespace {

class FaceConversion : public imptest::ConverterTest {
 protected:
  QVDbObjectId addFace(const QVGePoint3d (&corners)[4]) {
    auto* face = new QVDbFace;
    for (unsigned short i = 0; i < 4; ++i)
      face->setVertexAt(i, corners[i]);
    return add(face);
  }
  tvapi::IAPIObjectPtr convert(const QVDbObjectId& id) { return reader_->ReadEntity(*open(id), false, true, false); }
  // Every entity of the drawing's model space of the class, converted; how
  // many there were.
  int convertAll(const qvtest::Drawing& d, const wchar_t* className) {
    drawing_ = std::make_unique<QVDbDatabase>(false, false);
    const std::string full = d.fullPath();
    EXPECT_EQ(drawing_->ReadFile(std::wstring(full.begin(), full.end()).c_str(), 1, false, nullptr), QVDB::eOk);
    auto* model = dynamic_cast<QVDbBlockTableRecord*>(drawing_->getModelSpaceId().openObject(QVDB::kForRead));
    if (!model)
      return 0;
    QVDbBlockTableRecordIterator* raw = nullptr;
    model->newIterator(raw, true, true);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    int count = 0;
    for (; it && !it->done(); it->step()) {
      QVDbObjectId id;
      it->getEntityId(id);
      OdDbEntity* entity = open(id);
      if (!entity || std::wstring(entity->isA()->name().c_str()) != className)
        continue;
      ++count;
      reader_->ReadEntity(*entity, false, true, false);
    }
    return count;
  }
  static qvtest::Drawing shared(const std::string& path) {
    const std::vector<qvtest::Drawing> found =
        qvtest::drawingCases([&](const qvtest::Drawing& d) { return d.path == path; });
    return found.empty() ? qvtest::Drawing() : found[0];
  }

  std::unique_ptr<QVDbDatabase> drawing_;
};

TEST_F(FaceConversion, AFaceBecomesTheCurveOfItsEdges) {
  const QVDbObjectId square = addFace({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  tvapi::IAPIObjectPtr made = convert(square);
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  ASSERT_TRUE(made);
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 1u);
  EXPECT_EQ(OdDbEntity_Dumper::Records()[0].className, L"AcDbFace");
}

TEST_F(FaceConversion, AFaceOfOnePointMakesNothing) {
  EXPECT_FALSE(convert(addFace({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}})));
  EXPECT_EQ(activeView()->GetObjects({tvapi::tvAllObj}).size(), 0u);
}

TEST_F(FaceConversion, ASolidHasNoLineStyle) {
  QVDbSolid engine;
  const OdDbSolid solid(&engine);
  OdDbSolid_Dumper dumper;
  bool libtoolStyle = true;
  EXPECT_TRUE(dumper.GetLineStyleId(solid, 0x123456, libtoolStyle).IsNull());
  EXPECT_FALSE(libtoolStyle);
}

TEST_F(FaceConversion, TheSharedSolidsAreOneColouringEach) {
  const qvtest::Drawing d = shared("tests/data/r2000/4solids.dwg");
  QV_REQUIRE_DRAWING(d);
  EXPECT_EQ(convertAll(d, L"AcDbSolid"), 4);
  EXPECT_EQ(activeView()->GetColourings()->GetCount(), 4u);
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
  tvapi::IColouringsPtr colourings = activeView()->GetColourings();
  for (std::size_t i = 0; i < colourings->GetCount(); ++i)
    EXPECT_GT(tvhost::RecordNumber(tvapi::IAPIObjectPtr(colourings->GetItem(i)), "area"), 0) << i;
}

TEST_F(FaceConversion, TheSharedFacesAreOneCurveEachAndNoMacro) {
  const qvtest::Drawing d = shared("examples_dxf/3dface.dxf");
  QV_REQUIRE_DRAWING(d);
  EXPECT_EQ(convertAll(d, L"AcDbFace"), 44);
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
  EXPECT_GT(activeView()->GetObjects({tvapi::tvAllObj}).size(), 0u);
  EXPECT_LE(activeView()->GetObjects({tvapi::tvAllObj}).size(), 44u);
}

}  // namespace
