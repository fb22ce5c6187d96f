// Shared drawings and their XML form read back agree, entity by entity,
// where the form's text does not show it: the bytes of every ACIS body and
// of its edges, and whether each is SAB or SAT; the clip boundaries of
// images and wipeouts, closing point included; the frozen layers and the
// layer of every viewport.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSymbolTableIterator.h>

#include "Entities/DbRasterImageImpl.h"
#include "Entities/DbViewportImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "Solids/ModelerGeometryImpl.h"
#include "support/TestObjects.h"
#include "support/XmlReadBack.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::forEachBlockEntity;
using qvtest::handleOf;
using qvtest::openedAt;

// What a body holds that the form's text does not show.
std::string bodyFacts(const QVDbModelerGeometryImpl& body) {
  // Everything goes into one string, so a single comparison covers form, size and content, and a
  // failed one prints both sides.
  std::ostringstream out;
  // The bytes are taken with an explicit length, as binary ACIS data may hold zero bytes: a string
  // built from the pointer alone would end at the first of them and hide any difference after it.
  out << "binary " << body.isBinary() << " bytes " << body.getAcis().size() << " "
      << std::string(reinterpret_cast<const char*>(body.getAcis().data()), body.getAcis().size());
  // A body without an edge store adds nothing here, so a store that exists on one side only makes
  // the two strings differ as well.
  if (const QVDbModelerGeometryImpl* edges = body.getEdgesStore())
    out << " edges binary " << edges->isBinary() << " "
        << std::string(reinterpret_cast<const char*>(edges->getAcis().data()), edges->getAcis().size());
  return out.str();
}

// Names are matched as substrings of the path, so one name may select several drawings:
// "torus_r20" takes each path that contains it. A name that matches no path adds no case.
std::vector<qvtest::Drawing> drawingsNamed(std::vector<const char*> names) {
  return qvtest::drawingCases([names](const qvtest::Drawing& d) {
    for (const char* name : names)
      if (d.path.find(name) != std::string::npos)
        return true;
    return false;
  });
}

// The fixture is empty; it exists so that the bodies have a suite of their own, instantiated with
// drawings chosen for them.
class XmlReadBackBodies : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackBodies, EveryBodyKeepsItsBytesAndItsForm) {
  QV_REQUIRE_DRAWING(GetParam());
  qvtest::XmlReadBack both(GetParam());
  // Both checks are fatal, as the walk below needs a source and a loaded drawing to compare.
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  // Counted so that a drawing in which no body is found fails at the end instead of passing with
  // nothing compared.
  int bodies = 0;
  forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    // The cast is made on the implementation object; entities of other kinds give null and are
    // passed over.
    auto* body = dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(entity));
    if (body == nullptr)
      return;
    QVDbObject* loaded = openedAt(both.loaded, handleOf(entity->objectId()));
    // A fatal assertion inside the lambda leaves only the lambda: the failure is recorded, this
    // entity is not counted, and control goes back to forEachBlockEntity.
    ASSERT_NE(loaded, nullptr) << std::hex << handleOf(entity->objectId());
    auto* loadedBody = dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(loaded));
    ASSERT_NE(loadedBody, nullptr);
    EXPECT_EQ(bodyFacts(*body), bodyFacts(*loadedBody)) << std::hex << handleOf(entity->objectId());
    ++bodies;
  });
  EXPECT_GT(bodies, 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackBodies,
                         ::testing::ValuesIn(drawingsNamed({"2000/Cone.dwg", "2007/ATMOS-DC22S.dwg", "3dsolids.dxf",
                                                            "torus_r20", "sphere.dxf"})),
                         qvtest::DrawingName());

std::string boundaryFacts(const QVGePoint2dArray& boundary) {
  std::ostringstream out;
  // Seventeen significant digits tell any two different doubles apart. With the stream's default
  // of six, 1.0000001 would print as 1 and pass for it.
  out.precision(17);
  // Points are written in stored order, so a square kept with its closing point gives five pairs
  // and one without it four, and the strings differ.
  for (const QVGePoint2d& point : boundary)
    out << "(" << point.x << " " << point.y << ")";
  return out.str();
}

class XmlReadBackClipBoundaries : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackClipBoundaries, EveryBoundaryIsTheSourcesWithItsClosingPoint) {
  QV_REQUIRE_DRAWING(GetParam());
  qvtest::XmlReadBack both(GetParam());
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  int images = 0;
  forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    auto* image = dynamic_cast<QVDbRasterImageImpl*>(QVDbObjectImpl::getImpl(entity));
    if (image == nullptr)
      return;
    QVDbObject* loaded = openedAt(both.loaded, handleOf(entity->objectId()));
    ASSERT_NE(loaded, nullptr) << std::hex << handleOf(entity->objectId());
    auto* loadedImage = dynamic_cast<QVDbRasterImageImpl*>(QVDbObjectImpl::getImpl(loaded));
    ASSERT_NE(loadedImage, nullptr);
    EXPECT_EQ(boundaryFacts(image->m_clipBoundary), boundaryFacts(loadedImage->m_clipBoundary))
        << std::hex << handleOf(entity->objectId());
    // The clip flag is compared apart from the points, since boundaryFacts does not write it.
    EXPECT_EQ(image->m_clipped, loadedImage->m_clipped);
    ++images;
  });
  // As with the bodies, a drawing without a single image would otherwise prove nothing.
  EXPECT_GT(images, 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackClipBoundaries,
                         ::testing::ValuesIn(drawingsNamed({"images.dxf", "image/viewports.dxf", "wipeout_random.dxf",
                                                            "2000/Leader.dwg", "2018/Leader.dxf", "Graz_10km"})),
                         qvtest::DrawingName());

std::string viewportFacts(const QVDbViewportImpl& viewport) {
  std::ostringstream out;
  // The stream stays in hexadecimal for the loop below too: layer 0x10 with 0x2A and 0x2B frozen
  // gives "layer 10 frozen 2a 2b". Layers are named by handle because an id belongs to one
  // database, and list order counts.
  out << std::hex << "layer " << handleOf(viewport.layerId()) << " frozen";
  for (const QVDbObjectId& layer : viewport.m_frozenLayers)
    out << " " << handleOf(layer);
  return out.str();
}

class XmlReadBackViewports : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackViewports, EveryViewportKeepsItsLayerAndItsFrozenLayers) {
  QV_REQUIRE_DRAWING(GetParam());
  qvtest::XmlReadBack both(GetParam());
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  int viewports = 0;
  forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    auto* viewport = dynamic_cast<QVDbViewportImpl*>(QVDbObjectImpl::getImpl(entity));
    if (viewport == nullptr)
      return;
    QVDbObject* loaded = openedAt(both.loaded, handleOf(entity->objectId()));
    ASSERT_NE(loaded, nullptr) << std::hex << handleOf(entity->objectId());
    auto* loadedViewport = dynamic_cast<QVDbViewportImpl*>(QVDbObjectImpl::getImpl(loaded));
    ASSERT_NE(loadedViewport, nullptr);
    // A viewport with no frozen layers ends in "frozen" on both sides, so a list lost or gained in
    // the read back shows here.
    EXPECT_EQ(viewportFacts(*viewport), viewportFacts(*loadedViewport)) << std::hex << handleOf(entity->objectId());
    ++viewports;
  });
  EXPECT_GT(viewports, 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackViewports,
                         ::testing::ValuesIn(drawingsNamed({"viewport_frozen_layers.dxf", "example_2000.dwg",
                                                            "example_2018.dxf", "2000/PolyLine2D.dwg"})),
                         qvtest::DrawingName());

}  // namespace
