// Shapes, rays and construction lines in the XML form: their values as
// read, the defaults of a missing child, the 16 bits of a shape number, a
// direction kept as it was, and a style read later in the file.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbXline.h>

#include "Curves/DbRayImpl.h"
#include "Entities/DbXlineImpl.h"
#include "Hatch/DbShapeImpl.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Writes one object with its children as raw text. Nothing is escaped, so the children must
// already be well-formed XML. Calls can nest: the style table below passes its record's element as
// its own children.
std::string element(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children) {
  return std::string("<") + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

TEST(XmlShapes, ValuesAsReadAndAStyleReadLater) {
  const std::string shape = element(
      "QvDbShape", 0x30, 0x1F,
      "<InsertionPoint x=\"1\" y=\"2\" z=\"3\"/><Angle value=\"0.5\"/><Oblique value=\"0.1\"/>"
      "<Thickness value=\"2\"/><ShapeNumber value=\"65535\"/><Normal x=\"0\" y=\"0\" z=\"-1\"/>"
      "<StyleId handle=\"0x40\"/><SubclassMarker value=\"QvDbShape\"/>");
  // The style has to carry the handle that the shape's StyleId names, 0x40. Its text goes to
  // xmlDrawing apart from the entities, and the shape's reference to it must still resolve.
  const std::string styles =
      element("QvDbTextStyleTable", 0x3, 0, element("QvDbTextStyleTableRecord", 0x40, 0x3, "<Name value=\"ltypeshp\"/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(shape, "", styles)), QVDB::eOk);
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
  auto* read = dynamic_cast<QVDbShape*>(objectAt(db, 0x30));
  ASSERT_NE(read, nullptr);
  QVDbShapeImpl* impl = QVDbShapeImpl::getImpl(read);
  EXPECT_EQ(impl->m_position, QVGePoint3d(1, 2, 3));
  // Without "Scale" and "WidthFactor", those of a new shape.
  EXPECT_DOUBLE_EQ(impl->m_size, 1.0);
  EXPECT_DOUBLE_EQ(impl->m_widthFactor, 1.0);
  EXPECT_DOUBLE_EQ(impl->m_rotation, 0.5);
  EXPECT_DOUBLE_EQ(impl->m_oblique, 0.1);
  EXPECT_DOUBLE_EQ(impl->thickness(), 2.0);
  // The file gives the number unsigned and the member holds it signed in 16 bits: 65535 is 0xFFFF,
  // which reads back as -1.
  EXPECT_EQ(impl->m_shapeNumber, -1);
  EXPECT_EQ(impl->normal(), QVGeVector3d(0, 0, -1));
  // Compares the opened object with the one found by handle. Two null pointers would compare equal
  // too, so the next check is what proves that the style was loaded.
  EXPECT_EQ(impl->m_styleId.openObject(QVDB::kForRead), objectAt(db, 0x40));
  EXPECT_NE(objectAt(db, 0x40), nullptr);
}

TEST(XmlRays, RaysAndConstructionLinesKeepTheirDirectionAsRead) {
  // The construction line's direction has length 2 on purpose: a reader that normalised it would
  // give (0, 1, 0) and fail below. The middle ray has no children at all, so its values must come
  // from a new ray.
  const std::string entities =
      element("QvDbXline", 0x30, 0x1F, "<Point x=\"1\" y=\"1\" z=\"0\"/><UnitVec x=\"0\" y=\"2\" z=\"0\"/>") +
      element("QvDbRay", 0x31, 0x1F, "") +
      element("QvDbRay", 0x32, 0x1F, "<Point x=\"-1\" y=\"0\" z=\"5\"/><UnitVec x=\"0\" y=\"0\" z=\"1\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(entities)), QVDB::eOk);
  EXPECT_EQ(entityHandles(db, 0x1F), (std::vector<std::uint64_t>{0x30, 0x31, 0x32}));
  auto* xline = dynamic_cast<QVDbXline*>(objectAt(db, 0x30));
  ASSERT_NE(xline, nullptr);
  EXPECT_EQ(QVDbXlineImpl::getImpl(xline)->basePoint(), QVGePoint3d(1, 1, 0));
  EXPECT_EQ(QVDbXlineImpl::getImpl(xline)->unitDir(), QVGeVector3d(0, 2, 0));
  auto* bare = dynamic_cast<QVDbRay*>(objectAt(db, 0x31));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(QVDbRayImpl::getImpl(bare)->basePoint(), QVGePoint3d(0, 0, 0));
  // The default direction is the X axis and not the zero vector, so a ray without a UnitVec still
  // has a direction.
  EXPECT_EQ(QVDbRayImpl::getImpl(bare)->unitDir(), QVGeVector3d(1, 0, 0));
  auto* ray = dynamic_cast<QVDbRay*>(objectAt(db, 0x32));
  ASSERT_NE(ray, nullptr);
  EXPECT_EQ(QVDbRayImpl::getImpl(ray)->basePoint(), QVGePoint3d(-1, 0, 5));
  EXPECT_EQ(handleOf(ray->ownerId()), 0x1Fu);
}

TEST(XmlShapes, AShapeKeepsTheNameItsFileGave) {
  qvtest::registerObjectClasses();
  QVDbDatabase db;
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  auto* shape = new QVDbShape;
  space->appendAcDbEntity(shape);
  QVDbShapeImpl::getImpl(shape)->setName(QVDB::String(L"DIODE"));
  // Taken after the append, since a shape gets its handle from the database it joins. The handle
  // is what finds the same shape again in the second database.
  const std::uint64_t handle = handleOf(shape->objectId());
  const qvtest::TempDir dir;
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(qvtest::dumpAndReadBack(db, dir.path(), loaded), QVDB::eOk);
  auto* read = dynamic_cast<QVDbShape*>(objectAt(loaded, handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(QVDbShapeImpl::getImpl(read)->name(), QVDB::String(L"DIODE"));
  // No number was ever set, so the name has to survive the round trip by itself while the number
  // stays 0.
  EXPECT_EQ(QVDbShapeImpl::getImpl(read)->m_shapeNumber, 0);
}

}  // namespace
