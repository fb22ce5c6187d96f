// Dimensions in the XML form: the common elements up to "UcsXAngle" and the
// values the writer puts after it, each kind's definition points, the arc
// point of the two-line angular kind converted at the end, references to
// records read later, graphics data, refused elements and the per-scale
// data taken from the extension dictionary.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/Db2LineAngularDimensionImpl.h"
#include "Dimensions/Db3PointAngularDimensionImpl.h"
#include "Dimensions/DbAlignedDimensionImpl.h"
#include "Dimensions/DbArcDimensionImpl.h"
#include "Dimensions/DbDiametricDimensionImpl.h"
#include "Dimensions/DbOrdinateDimensionImpl.h"
#include "Dimensions/DbRadialDimensionImpl.h"
#include "Dimensions/DbRadialDimensionLargeImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/XmlLoading.h"
#include "support/XmlReadBack.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::entityHandles;
using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// `v` goes in as it stands, so markup characters must arrive already escaped, as the DimText of
// the first test does with its angle brackets.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// std::to_string writes six decimals: 0.6 becomes 0.600000 and reads back as the same double, but
// a coordinate with more decimals would be rounded and fail an exact comparison.
std::string point(const char* name, double x, double y, double z) {
  return std::string("<") + name + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" +
         std::to_string(z) + "\"/>";
}

std::string handleChild(const char* name, const char* handle) {
  return std::string("<") + name + " handle=\"" + handle + "\"/>";
}

// Null covers both an absent object and one that is no dimension.
QVDbDimensionImpl* dimensionAt(QVDbDatabase& db, std::uint64_t handle) {
  auto* dimension = dynamic_cast<QVDbDimension*>(objectAt(db, handle));
  return dimension != nullptr ? QVDbDimensionImpl::getImpl(dimension) : nullptr;
}

// One dimension element in model space, loaded; null when it did not load.
struct Loaded {
  // `impl` points into an object held by this database, so it may be used only as long as the
  // Loaded value lives.
  QVDbDatabase db{false, true};
  QVDbDimensionImpl* impl = nullptr;
  // A constructor cannot use ASSERT_EQ, which returns from the function; a failed load therefore
  // just leaves `impl` null, and each test asserts on that.
  Loaded(const char* element, const std::string& children) {
    if (readXmlText(db, xmlDrawing(objectElement(element, 0x30, 0x1F, children))) == QVDB::eOk)
      impl = dimensionAt(db, 0x30);
  }
};

// Oblique and TextRot stand behind UcsXAngle and still have to arrive: the end of the common
// elements does not end the element. The repeated Normal has the same value as the first, so this
// test does not depend on which one counts.
TEST(XmlDimensions, TheCommonElementsAsRead) {
  const std::string children =
      value("Version", "1") + point("Normal", 0, 0.6, 0.8) + point("DimLineDefPoint", 1, 2, 3) +
      point("OcsDimTextMidPt", 4, 5, 6) + value("SingleReferencedBlock", "0") + value("XOrd", "1") +
      value("UserDefinedTextPosition", "1") + value("DimTypeFlag", "32") + value("DimText", "&lt;&gt; mm") +
      value("AttachPoint", "2") + value("LinespacingStyle", "2") + value("LinespacingFactor", "1.5") +
      value("Measurement", "12.5") + value("FlipArrow1", "1") + value("FlipArrow2", "0") +
      "<DimCloneInsPt x=\"7\" y=\"8\"/>" + handleChild("DimStyleId", "0x27") +
      handleChild("BlockRecordId", "0x50") + value("OverallRotation", "0.125") + value("UcsXAngle", "0.25") +
      point("Normal", 0, 0.6, 0.8) + value("Oblique", "0.5") + value("TextRot", "0.75") +
      value("DimStyleName", "Standard");
  Loaded loaded("QvDbRotatedDimension", children);
  ASSERT_NE(loaded.impl, nullptr);
  const QVDbDimensionImpl& d = *loaded.impl;
  EXPECT_EQ(d.version(), 1);
  EXPECT_EQ(d.normal(), QVGeVector3d(0, 0.6, 0.8));
  EXPECT_EQ(d.defPoint(), QVGePoint3d(1, 2, 3));
  // Kept in the dimension's plane, given in world coordinates.
  QVGePoint3d text(4, 5, 6);
  // The tilted normal makes plane and world coordinates differ, so returning the stored point
  // unconverted would fail. The matrix brings rounding with it, hence isEqualTo with its
  // tolerance, where values taken straight from the text are compared exactly.
  text.transformBy(QVGeMatrix3d::planeToWorld(QVGeVector3d(0, 0.6, 0.8)));
  EXPECT_TRUE(d.textPosition().isEqualTo(text));
  // The elevation is the z of the text point in the dimension's plane, 6 as written, and not the z
  // of the converted point.
  EXPECT_EQ(d.elevation(), 6.0);
  EXPECT_FALSE(d.singleReferenced());
  EXPECT_TRUE(d.xOrdinate());
  // The sense is reversed here: 1 in UserDefinedTextPosition means the default position is not in
  // use.
  EXPECT_FALSE(d.isUsingDefaultTextPosition());
  EXPECT_EQ(std::wstring(d.dimensionText().c_str()), L"<> mm");
  EXPECT_EQ(d.attachPoint(), 2);
  EXPECT_EQ(d.lineSpacingStyle(), 2);
  EXPECT_EQ(d.lineSpacingFactor(), 1.5);
  EXPECT_EQ(d.getMeasurement(), 12.5);
  EXPECT_TRUE(d.flipFirstArrow());
  EXPECT_FALSE(d.flipSecondArrow());
  EXPECT_EQ(d.blockPosition(), QVGePoint2d(7, 8));
  EXPECT_EQ(handleOf(d.dimensionStyle()), 0x27u);
  EXPECT_EQ(handleOf(d.dimBlockId()), 0x50u);
  EXPECT_EQ(d.blockRotation(), 0.125);
  EXPECT_EQ(d.horizontalRotation(), 0.25);
  EXPECT_EQ(d.oblique(), 0.5);
  EXPECT_EQ(d.textRotation(), 0.75);
}

// UcsXAngle works as a switch. Up to it a repeated common element overwrites the earlier value,
// and after it the common elements are ignored.
TEST(XmlDimensions, UcsXAngleEndsTheCommonElements) {
  struct Case {
    const char* what;
    std::string children;
    QVGeVector3d normal;
    const wchar_t* text;
    double measurement;
  };
  const std::string first = point("Normal", 1, 0, 0) + value("DimText", "first") + value("Measurement", "2");
  const std::string again = point("Normal", 0, 1, 0) + value("DimText", "again") + value("Measurement", "3");
  // With the switch between the runs, "first" and 2 survive; without it, "again" and 3 replace
  // them. With the switch in front nothing common is taken, so the defaults show: the z axis as
  // normal, an empty text and the measurement -1.
  const std::vector<Case> cases = {
      {"after UcsXAngle", first + value("UcsXAngle", "0.5") + again, QVGeVector3d(1, 0, 0), L"first", 2.0},
      {"without UcsXAngle", first + again, QVGeVector3d(0, 1, 0), L"again", 3.0},
      {"UcsXAngle first", value("UcsXAngle", "0.5") + first, QVGeVector3d(0, 0, 1), L"", -1.0},
  };
  for (const Case& c : cases) {
    Loaded loaded("QvDbAlignedDimension", c.children);
    ASSERT_NE(loaded.impl, nullptr) << c.what;
    EXPECT_EQ(loaded.impl->normal(), c.normal) << c.what;
    EXPECT_EQ(std::wstring(loaded.impl->dimensionText().c_str()), c.text) << c.what;
    EXPECT_EQ(loaded.impl->getMeasurement(), c.measurement) << c.what;
  }
}

// A case lists only the elements particular to its kind; the loop puts the common definition point
// (9, 9, 0) and UcsXAngle in front of them.
TEST(XmlDimensions, TheDefinitionPointsOfEachKind) {
  // The points differ in x alone, so a failing comparison tells directly which element ended up in
  // the wrong member.
  const QVGePoint3d p1(1, 0, 0), p2(2, 0, 0), p3(3, 0, 0), p4(4, 0, 0), def(9, 9, 0);
  struct Case {
    const char* element;
    std::string children;
    std::function<void(QVDbDimensionImpl*)> check;
  };
  // Some cases carry an element that must change nothing. DimLineDefPt (5, 5, 5) in the aligned
  // and diametric kinds must not replace the common point (9, 9, 0), although the plain radial
  // kind does accept that element as its centre. "Unknown" in the large radial kind has to be
  // passed over.
  const std::vector<Case> cases = {
      {"QvDbRadialDimension",
       point("DefPointCenter", 1, 0, 0) + value("LeaderLen", "2.5"),
       [&](QVDbDimensionImpl* d) {
         auto* r = dynamic_cast<QVDbRadialDimensionImpl*>(d);
         // An ASSERT inside the lambda leaves only the lambda. The loop goes on to its block check
         // and the next kind, with the failure recorded.
         ASSERT_NE(r, nullptr);
         EXPECT_EQ(r->defPoint(), def);
         EXPECT_EQ(r->ownChordPoint(), p1);
         EXPECT_EQ(r->leaderLength(), 2.5);
       }},
      {"QvDbRadialDimensionLarge",
       point("CenterPoint", 1, 0, 0) + point("OverrideCenterPoint", 2, 0, 0) + point("JogPoint", 3, 0, 0) +
           point("ChordPoint", 4, 0, 0) + value("Unknown", "7"),
       [&](QVDbDimensionImpl* d) {
         auto* r = dynamic_cast<QVDbRadialDimensionLargeImpl*>(d);
         ASSERT_NE(r, nullptr);
         EXPECT_EQ(r->defPoint(), def);
         EXPECT_EQ(r->center(), p1);
         EXPECT_EQ(r->overrideCenter(), p2);
         EXPECT_EQ(r->jogPoint(), p3);
         EXPECT_EQ(r->chordPoint(), p4);
       }},
      {"QvDbRotatedDimension",
       point("DefPoint1", 1, 0, 0) + point("DefPoint2", 2, 0, 0) + value("Oblique", "0.5") +
           value("RotAngle", "0.25"),
       [&](QVDbDimensionImpl* d) {
         auto* r = dynamic_cast<QVDbRotatedDimensionImpl*>(d);
         ASSERT_NE(r, nullptr);
         EXPECT_EQ(r->defPoint(), def);
         EXPECT_EQ(r->xLine1Point(), p1);
         EXPECT_EQ(r->xLine2Point(), p2);
         EXPECT_EQ(r->oblique(), 0.5);
         EXPECT_EQ(r->rotation(), 0.25);
       }},
      // The aligned kind keeps the oblique angle it was written with too.
      {"QvDbAlignedDimension",
       point("DefPoint1", 1, 0, 0) + point("DefPoint2", 2, 0, 0) + point("DimLineDefPt", 5, 5, 5) +
           value("Oblique", "0.5"),
       [&](QVDbDimensionImpl* d) {
         auto* a = dynamic_cast<QVDbAlignedDimensionImpl*>(d);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->defPoint(), def);
         EXPECT_EQ(a->xLine1Point(), p1);
         EXPECT_EQ(a->xLine2Point(), p2);
         EXPECT_EQ(a->oblique(), 0.5);
       }},
      {"QvDbArcDimension",
       point("ArcPoint", 1, 0, 0) + point("XLine1Point", 2, 0, 0) + point("XLine2Point", 3, 0, 0) +
           point("CenterPoint", 4, 0, 0) + value("Partial", "1") + value("StartParam", "0.5") +
           value("EndParam", "1.5") + value("HasLeader", "1") + point("LeaderPoint1", 2, 0, 0) +
           point("LeaderPoint2", 3, 0, 0),
       [&](QVDbDimensionImpl* d) {
         auto* a = dynamic_cast<QVDbArcDimensionImpl*>(d);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->ownArcPoint(), p1);
         EXPECT_EQ(a->m_xLine1Point, p2);
         EXPECT_EQ(a->m_xLine2Point, p3);
         EXPECT_EQ(a->m_centerPoint, p4);
         EXPECT_TRUE(a->m_isPartial);
         EXPECT_EQ(a->m_arcStartParam, 0.5);
         EXPECT_EQ(a->m_arcEndParam, 1.5);
         EXPECT_TRUE(a->m_hasLeader);
         EXPECT_EQ(a->m_leader1Point, p2);
         EXPECT_EQ(a->m_leader2Point, p3);
       }},
      {"QvDbDiametricDimension",
       point("DefPointCenter", 1, 0, 0) + value("LeaderLen", "3.5") + point("DimLineDefPt", 5, 5, 5),
       [&](QVDbDimensionImpl* d) {
         auto* r = dynamic_cast<QVDbDiametricDimensionImpl*>(d);
         ASSERT_NE(r, nullptr);
         EXPECT_EQ(r->defPoint(), def);
         EXPECT_EQ(r->ownChordPoint(), p1);
         EXPECT_EQ(r->leaderLength(), 3.5);
       }},
      {"QvDb2LineAngularDimension",
       point("DefPoint1", 1, 0, 0) + point("DefPoint2", 2, 0, 0) + point("DefPoint3", 3, 0, 0) +
           point("ArcDefPoint", 4, 0, 0),
       [&](QVDbDimensionImpl* d) {
         // DefPoint3 is the centre point in both angular kinds. No Normal is given, so the arc
         // point keeps its written coordinates; the conversion for a tilted normal has a test of
         // its own.
         auto* a = dynamic_cast<QVDb2LineAngularDimensionImpl*>(d);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->defPoint(), def);
         EXPECT_EQ(a->xLine1Point(), p1);
         EXPECT_EQ(a->xLine2Point(), p2);
         EXPECT_EQ(a->centerPoint(), p3);
         EXPECT_EQ(a->ownArcPointValue(), p4);
       }},
      {"QvDb3PointAngularDimension",
       point("DefPoint1", 1, 0, 0) + point("DefPoint2", 2, 0, 0) + point("DefPoint3", 3, 0, 0),
       [&](QVDbDimensionImpl* d) {
         auto* a = dynamic_cast<QVDb3PointAngularDimensionImpl*>(d);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->defPoint(), def);
         EXPECT_EQ(a->xLine1Point(), p1);
         EXPECT_EQ(a->xLine2Point(), p2);
         EXPECT_EQ(a->centerPoint(), p3);
       }},
      {"QvDbOrdinateDimension",
       point("DefPoint1", 1, 0, 0) + point("DefPoint2", 2, 0, 0),
       [&](QVDbDimensionImpl* d) {
         auto* o = dynamic_cast<QVDbOrdinateDimensionImpl*>(d);
         ASSERT_NE(o, nullptr);
         EXPECT_EQ(o->defPoint(), def);
         EXPECT_EQ(o->definingPoint(), p1);
         EXPECT_EQ(o->ownLeaderEndPoint(), p2);
         // No XOrd element is given, so this is the default value.
         EXPECT_FALSE(o->xOrdinate());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // UcsXAngle closes the common elements before the kind's own begin, so whatever is read from
    // `c.children` is read by the kind or as a value following the common part.
    Loaded loaded(c.element, point("DimLineDefPoint", 9, 9, 0) + value("UcsXAngle", "0") + c.children);
    ASSERT_NE(loaded.impl, nullptr);
    c.check(loaded.impl);
    // The dimension must also be listed in its block record, and exactly once; being reachable by
    // handle would not prove that.
    EXPECT_EQ(entityHandles(loaded.db, 0x1F), std::vector<std::uint64_t>{0x30});
  }
}

// For the radial kind the common DimLineDefPoint and its own DimLineDefPt end in the same member,
// so the order of the elements decides as long as the common ones are still accepted.
TEST(XmlDimensions, TheLaterOfTheRadialCentresWins) {
  const std::string common = point("DimLineDefPoint", 1, 1, 0);
  const std::string kind = point("DimLineDefPt", 2, 2, 0);
  struct Case {
    const char* what;
    std::string children;
    QVGePoint3d centre;
  };
  // In the last case the kind's element sets (2, 2, 0), UcsXAngle then closes the common elements,
  // and the (1, 1, 0) that follows is ignored. Without UcsXAngle, as in the second case, the same
  // order gives (1, 1, 0).
  const std::vector<Case> cases = {
      {"kind's last", common + kind, QVGePoint3d(2, 2, 0)},
      {"common last", kind + common, QVGePoint3d(1, 1, 0)},
      {"common after UcsXAngle", kind + value("UcsXAngle", "0.5") + common, QVGePoint3d(2, 2, 0)},
  };
  for (const Case& c : cases) {
    Loaded loaded("QvDbRadialDimension", c.children);
    ASSERT_NE(loaded.impl, nullptr) << c.what;
    EXPECT_EQ(loaded.impl->defPoint(), c.centre) << c.what;
  }
}

// The arc point is written in the dimension's plane and has to come out in world coordinates,
// which depends on the normal read from the same element.
TEST(XmlDimensions, TheTwoLineArcPointIsConvertedByItsNormal) {
  const QVGePoint3d arc(1, 2, 3);
  // The z axis stands for the case without conversion. The other two are unit vectors tilted away
  // from it, one of them lying flat in the xy plane.
  for (const QVGeVector3d& normal : {QVGeVector3d(0, 0, 1), QVGeVector3d(1, 0, 0), QVGeVector3d(0, -0.6, 0.8)}) {
    SCOPED_TRACE(normal.x);
    const std::string children = point("Normal", normal.x, normal.y, normal.z) + point("ArcDefPoint", 1, 2, 3);
    Loaded loaded("QvDb2LineAngularDimension", children);
    // The cast passes a null `impl` through, so the assertion below covers a failed load as well
    // as a wrong kind.
    auto* d = dynamic_cast<QVDb2LineAngularDimensionImpl*>(loaded.impl);
    ASSERT_NE(d, nullptr);
    QVGePoint3d expected = arc;
    if (!normal.isEqualTo(QVGeVector3d::kZAxis))
      expected.transformBy(QVGeMatrix3d::planeToWorld(normal));
    EXPECT_TRUE(d->ownArcPointValue().isEqualTo(expected));
    // Shows that the conversion really moves the point for a tilted normal. Otherwise the
    // comparison above could also pass with a matrix that changes nothing.
    if (!normal.isEqualTo(QVGeVector3d::kZAxis)) {
      EXPECT_FALSE(d->ownArcPointValue().isEqualTo(arc));
    }
  }
}

// Two ways to a null id are covered: the style is written with handle 0x0, while the block record
// element is left out altogether. Neither may make the load fail.
TEST(XmlDimensions, AMissingMeasurementStaysUncomputedAndStylesMayBeNull) {
  Loaded loaded("QvDbRotatedDimension", handleChild("DimStyleId", "0x0") + value("UcsXAngle", "0"));
  ASSERT_NE(loaded.impl, nullptr);
  // -1 marks a measurement that was not read. Callers must be able to tell it from a real value,
  // so 0 would not do.
  EXPECT_EQ(loaded.impl->getMeasurement(), -1.0);
  EXPECT_TRUE(loaded.impl->dimensionStyle().isNull());
  EXPECT_TRUE(loaded.impl->dimBlockId().isNull());
}

// The dimension names block record 0x50 before that record has been read, so the id must be bound
// to the object once it arrives.
TEST(XmlDimensions, ABlockRecordReadLaterBindsTheDimensionsBlockId) {
  const std::string dimension =
      objectElement("QvDbOrdinateDimension", 0x30, 0x1F, handleChild("BlockRecordId", "0x50"));
  // This text closes the block record the drawing helper has opened and starts a second one, 0x50,
  // without closing it: the helper's own end tag does that. Adding an end tag here would break the
  // nesting.
  const std::string later = "</QvDbBlockTableRecord><QvDbBlockTableRecord " + objectAttributes(0x50, 0x1) +
                            "><Name value=\"*D1\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(dimension + later)), QVDB::eOk);
  QVDbDimensionImpl* d = dimensionAt(db, 0x30);
  ASSERT_NE(d, nullptr);
  // Comparing whole ids, not just handles, shows that the dimension refers to the very record that
  // was loaded; a handle alone could match without any object behind it.
  EXPECT_EQ(d->dimBlockId(), objectAt(db, 0x50)->objectId());
  EXPECT_NE(dynamic_cast<QVDbBlockTableRecord*>(d->dimBlockId().openObject(QVDB::kForRead)), nullptr);
}

// A known element name counts only as a direct child of the dimension. Inside an unknown element
// it belongs to that element and is skipped with it, however deep it lies.
TEST(XmlDimensions, GraphicsDataAndUnknownChildren) {
  const std::string children = "<GrDataSize value=\"3\"/><GrData><![CDATA[QUJD]]></GrData>"
                               "<Unknown><Deeper><DimText value=\"not mine\"/></Deeper></Unknown>";
  // If the nested Measurement were taken by mistake, the second dimension would report 4 instead
  // of the -1 checked at the end.
  const std::string bare = "<Nested><Measurement value=\"4\"/></Nested><AlsoUnknown value=\"1\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbArcDimension", 0x30, 0x1F, children) +
                                       objectElement("QvDbArcDimension", 0x31, 0x1F, bare))),
            QVDB::eOk);
  // The second dimension can only be in the list if the reader left the skipped subtree of the
  // first at the right depth.
  EXPECT_EQ(entityHandles(db, 0x1F), (std::vector<std::uint64_t>{0x30, 0x31}));
  QVDbDimensionImpl* first = dimensionAt(db, 0x30);
  ASSERT_NE(first, nullptr);
  const QVDB::BinaryData& graphics = first->getGraphicData();
  // The size is asserted first because the next check reads three bytes from the buffer.
  ASSERT_EQ(graphics.size(), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(graphics.data()), 3), "ABC");
  EXPECT_TRUE(first->dimensionText().isEmpty());
  QVDbDimensionImpl* second = dimensionAt(db, 0x31);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getGraphicData().size(), 0u);
  EXPECT_EQ(second->getMeasurement(), -1.0);
}

// A refused dimension is counted and logged, but the load itself still succeeds and goes on with
// the next element.
TEST(XmlDimensions, RefusedLikeEveryEntity) {
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  // The first has handle 0, the second and third name owners that are no block table record, and
  // the fourth is acceptable. It stands last to show that refusals do not stop the reading. The
  // two-line one has a tilted normal, the condition under which that kind converts its arc point.
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbRadialDimension", 0x0, 0x1F, "") +
                                       objectElement("QvDbRadialDimension", 0x31, 0x1, "") +
                                       objectElement("QvDb2LineAngularDimension", 0x32, 0x99,
                                                     point("Normal", 1, 0, 0)) +
                                       objectElement("QvDbRadialDimension", 0x33, 0x1F, ""))),
            QVDB::eOk);
  // Only 0x33 reaches the block, which agrees with the refused count of 3 below.
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x33});
  EXPECT_EQ(objectAt(db, 0x31), nullptr);
  EXPECT_EQ(objectAt(db, 0x32), nullptr);
  EXPECT_TRUE(qvtest::logged("core", "no handle"));
  EXPECT_TRUE(qvtest::logged("core", "its owner is no block table record"));
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->xmlLoadCounts().refused, 3u);
}

// A dictionary element `handle` owned by `owner` holding `items`.
std::string dictionary(std::uint64_t handle, std::uint64_t owner, const std::string& items,
                       const char* more = "noXDictionary=\"1\"") {
  // snprintf cuts the text at 199 characters instead of overrunning the array. `more` must
  // therefore stay short, or its end would be lost and the element would no longer be well formed.
  char attributes[200];
  std::snprintf(attributes, sizeof attributes,
                "handle=\"0x%llX\" objectFlags=\"0x25008\" ownerId=\"0x%llX\" reactorsCount=\"0\" hasDsData=\"0\" "
                "hasXdata=\"0\" %s",
                static_cast<unsigned long long>(handle), static_cast<unsigned long long>(owner), more);
  return std::string("<QvDbDictionary ") + attributes + ">" + items + "</QvDbDictionary>";
}

// Neither argument is escaped; `element` is expected to be complete markup, which is what lets the
// dictionaries below nest.
std::string item(const std::string& key, const std::string& element) {
  return "<Item key=\"" + key + "\">" + element + "</Item>";
}

TEST(XmlDimensions, ThePerScaleDataComeFromTheExtensionDictionary) {
  // The context-data tree of an extension dictionary, with an empty scale
  // collection.
  const std::string tree = dictionary(
      0x60, 0x30,
      item("AcDbContextDataManager",
           dictionary(0x61, 0x60, item("ACDB_ANNOTATIONSCALES", dictionary(0x62, 0x61, "")))));
  struct Case {
    const char* what;
    const char* xdictionary;
    bool taken;
  };
  // Both cases contain the same tree and differ only in the attributes of the dimension. The data
  // count when the attributes announce the extension dictionary by its handle 0x60, and its mere
  // presence in the element is not enough.
  const std::vector<Case> cases = {
      {"announced", "noXDictionary=\"0\" xDictId=\"0x60\"", true},
      {"not announced", "noXDictionary=\"1\"", false},
  };
  for (const Case& c : cases) {
    char attributes[200];
    std::snprintf(attributes, sizeof attributes,
                  "handle=\"0x30\" objectFlags=\"0x25008\" ownerId=\"0x1F\" reactorsCount=\"0\" hasDsData=\"0\" "
                  "hasXdata=\"0\" %s",
                  c.xdictionary);
    const std::string element = std::string("<QvDbRotatedDimension ") + attributes + ">" + tree +
                                value("UcsXAngle", "0") + "</QvDbRotatedDimension>";
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, xmlDrawing(element)), QVDB::eOk) << c.what;
    QVDbDimensionImpl* d = dimensionAt(db, 0x30);
    ASSERT_NE(d, nullptr) << c.what;
    QVDbObjectContextDataManager* manager = d->contextDataManager();
    // The manager is there in both cases, so a null check on it would prove nothing about the
    // tree; only the sub-manager tells the cases apart.
    ASSERT_NE(manager, nullptr) << c.what;
    EXPECT_EQ(manager->getSubManager(L"ACDB_ANNOTATIONSCALES") != nullptr, c.taken) << c.what;
    // The nested dictionaries must not disturb the dimension's place in its block, whether they
    // are taken or not.
    EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30}) << c.what;
  }
}


// ---------------------------------------------------------------- shared drawings

namespace shared {

// Seventeen significant digits are enough to tell any two different finite doubles apart, so
// comparing the texts is as strict as comparing the coordinates, and a failure shows the numbers.
std::string text(const QVGePoint3d& p) {
  std::ostringstream out;
  out.precision(17);
  out << p.x << "," << p.y << "," << p.z;
  return out.str();
}

// What a dimension holds of its kind's definition points and its block.
std::string dimensionFacts(QVDbDimensionImpl* d) {
  // The facts are gathered into one string so that two dimensions from different databases can be
  // compared in a single step. For that reason ids are written as handles, which keep their value
  // across a load, and not as object ids.
  std::ostringstream out;
  out.precision(17);
  out << "type " << int(d->getDimTypeFlag()) << " measurement " << d->getMeasurement() << " def "
      << text(d->defPoint()) << " block " << handleOf(d->dimBlockId()) << " style " << handleOf(d->dimensionStyle())
      << " text rotation " << d->textRotation() << " oblique " << d->oblique() << " spacing "
      << d->lineSpacingStyle() << "/" << d->lineSpacingFactor() << " block rotation " << d->blockRotation();
  // The two angular kinds exclude each other, but the checks after them are separate on purpose: a
  // dimension matching more than one of the casts reports the facts of each. A new kind needs its
  // own branch here, or its particular points are not compared.
  if (auto* a = dynamic_cast<QVDb2LineAngularDimensionImpl*>(d))
    out << " lines " << text(a->xLine1Point()) << " " << text(a->xLine2Point()) << " " << text(a->centerPoint())
        << " arc " << text(a->ownArcPointValue());
  else if (auto* p = dynamic_cast<QVDb3PointAngularDimensionImpl*>(d))
    out << " lines " << text(p->xLine1Point()) << " " << text(p->xLine2Point()) << " " << text(p->centerPoint());
  if (auto* r = dynamic_cast<QVDbRotatedDimensionImpl*>(d))
    out << " rotation " << r->rotation();
  if (auto* a = dynamic_cast<QVDbAlignedDimensionImpl*>(d))
    out << " lines " << text(a->xLine1Point()) << " " << text(a->xLine2Point());
  if (auto* r = dynamic_cast<QVDbRadialDimensionImpl*>(d))
    out << " chord " << text(r->ownChordPoint()) << " leader " << r->leaderLength();
  if (auto* j = dynamic_cast<QVDbRadialDimensionLargeImpl*>(d))
    out << " jog " << text(j->center()) << " " << text(j->chordPoint()) << " " << text(j->overrideCenter()) << " "
        << text(j->jogPoint());
  if (auto* a = dynamic_cast<QVDbArcDimensionImpl*>(d))
    out << " arc " << text(a->ownArcPoint()) << " " << text(a->m_centerPoint) << " " << a->m_arcStartParam << " "
        << a->m_arcEndParam;
  if (auto* o = dynamic_cast<QVDbOrdinateDimensionImpl*>(d))
    out << " ordinate " << text(o->definingPoint()) << " " << text(o->ownLeaderEndPoint()) << " " << o->xOrdinate();
  return out.str();
}

// Selects the shared drawings whose path contains one of the names. The match is by substring, so
// "test-data/example_20" can bring in more than one drawing.
std::vector<qvtest::Drawing> drawingsWithDimensions() {
  const std::vector<const char*> names = {"dim_linear_tutorial.dwg", "dim_radial_tutorial.dwg", "dimstyle-vars.dwg",
                                          "dimtad-dimjust.dwg", "dimension_in_block.dxf",
                                          "dimension_in_nested_blocks.dxf", "test-data/example_20"};
  // The list is captured by value, so the predicate does not depend on the local vector.
  return qvtest::drawingCases([names](const qvtest::Drawing& d) {
    for (const char* name : names)
      if (d.path.find(name) != std::string::npos)
        return true;
    return false;
  });
}

class XmlReadBackDimensions : public ::testing::TestWithParam<qvtest::Drawing> {};

// Walks the dimensions of the source drawing, looks each up by handle in the database loaded from
// its XML, and compares class, facts and owner.
TEST_P(XmlReadBackDimensions, EveryDimensionKeepsItsPointsMeasurementAndBlock) {
  // Has to come first, before the drawing is opened for the comparison.
  QV_REQUIRE_DRAWING(GetParam());
  qvtest::XmlReadBack both(GetParam());
  // Reading the source and loading the XML are checked separately, so a failure shows which half
  // went wrong before any entity is touched.
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  int dimensions = 0;
  qvtest::forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    auto* dimension = dynamic_cast<QVDbDimension*>(entity);
    // The walk delivers entities of other kinds too; those are left to other tests.
    if (dimension == nullptr)
      return;
    const std::uint64_t handle = handleOf(entity->objectId());
    auto* loaded = dynamic_cast<QVDbDimension*>(qvtest::openedAt(both.loaded, handle));
    // This leaves the lambda for the current entity only. The walk continues, so one run can
    // report several dimensions that were lost, and those are not counted.
    ASSERT_NE(loaded, nullptr) << std::hex << handle;
    EXPECT_EQ(loaded->isA(), entity->isA()) << std::hex << handle;
    EXPECT_EQ(dimensionFacts(QVDbDimensionImpl::getImpl(loaded)), dimensionFacts(QVDbDimensionImpl::getImpl(dimension)))
        << std::hex << handle;
    // Compared by handle because the two owners live in different databases, where equal object
    // ids cannot be expected.
    EXPECT_EQ(handleOf(loaded->ownerId()), handleOf(entity->ownerId())) << std::hex << handle;
    ++dimensions;
  });
  // Without this, a drawing in which the walk found no dimension at all would pass without a
  // single comparison.
  EXPECT_GT(dimensions, 0);
}

// The drawings are collected when the parameterised tests are registered, before the first test
// runs; each selected drawing becomes a test of its own.
INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackDimensions, ::testing::ValuesIn(drawingsWithDimensions()),
                         qvtest::DrawingName());

}  // namespace shared

}  // namespace
