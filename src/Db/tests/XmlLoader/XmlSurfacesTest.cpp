// Surfaces in the XML form: matrices row by row (sixteen values at most),
// options read as the form carries them ("Align" in 8 bits), sub-entities
// made free-standing from their DWG data and owned by the surface, by role
// and in list order, a class number of the drawing settled once the load is
// through (never a failure of the load), the body bytes as written, and a
// "SubEntity" key that never outlives its element.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbHelix.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLoftedSurface.h>
#include <QV/Db/DbNurbSurface.h>
#include <QV/Db/DbPlaneSurface.h>
#include <QV/Db/DbRevolvedSurface.h>
#include <QV/Db/DbSweptSurface.h>
#include <QV/Db/ProxyClass.h>

#include "Database/DatabaseImpl.h"
#include "Solids/DbExtrudedSurfaceImpl.h"
#include "Solids/DbLoftOptionsImpl.h"
#include "Solids/DbLoftedSurfaceImpl.h"
#include "Solids/DbNurbSurfaceImpl.h"
#include "Solids/DbPlaneSurfaceImpl.h"
#include "Solids/DbRevolveOptionsImpl.h"
#include "Solids/DbRevolvedSurfaceImpl.h"
#include "Solids/DbSweepOptionsImpl.h"
#include "Solids/DbSweptSurfaceImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Packs three bytes into a 24-bit word and writes it as four 6-bit digits, high bits first. The
// bytes 1, 2, 3 make 0x010203, whose digits 0, 16, 8, 3 give "AQID". Empty input gives empty text.
std::string base64(const QVDB::BinaryData& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (unsigned i = 0; i < bytes.size(); i += 3) {
    unsigned word = static_cast<unsigned>(bytes[i]) << 16;
    if (i + 1 < bytes.size())
      word |= static_cast<unsigned>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size())
      word |= bytes[i + 2];
    text += kAlphabet[(word >> 18) & 63];
    text += kAlphabet[(word >> 12) & 63];
    // A last group of one byte ends in two '=' and one of two bytes in a single '='. The missing
    // bytes count as zero in the word.
    text += i + 1 < bytes.size() ? kAlphabet[(word >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[word & 63] : '=';
  }
  return text;
}

// The DWG data of a line from (1,2,3) to (4,5,6) with normal (0,0,1), as the
// dump writes a sub-entity.
std::string lineData() {
  QVDbLine line(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6));
  // This surface belongs to no database and serves only to call the writer, so the tests read back
  // what the library's own code wrote.
  QVDbExtrudedSurfaceImpl writer;
  QVDB::BinaryData data;
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. The version has to be the one the XML data are kept in.
  EXPECT_EQ(writer.writeSubEntityData(line, 19, data,
                                      static_cast<QVDB::AcDbDwgVersion>(QVDbSurfaceImpl::kXmlDataVersion)),
            QVDB::eOk);
  return base64(data);
}

// `attributes` is pasted straight behind the tag name and so must start with a blank. The
// BitDataSize of 999 does not match the block, which shows that the entity is read from the data
// whatever size is announced. Without data the element holds its type alone.
std::string subEntity(int type, bool withData, const std::string& attributes = std::string()) {
  std::string text = "<SubEntity" + attributes + "><DwgType value=\"" + std::to_string(type) + "\"/>";
  if (withData)
    text += "<BitDataSize value=\"999\"/><Data><![CDATA[" + lineData() + "]]></Data>";
  return text + "</SubEntity>";
}

// Finds the object by handle, checks its public class T and then the class of its implementation.
// A missing object or a wrong class at either step gives nullptr.
template <class T, class TImpl>
TImpl* surfaceAt(QVDbDatabase& db, std::uint64_t handle) {
  auto* surface = dynamic_cast<T*>(objectAt(db, handle));
  return surface != nullptr ? dynamic_cast<TImpl*>(QVDbObjectImpl::getImpl(surface)) : nullptr;
}

// Loads a drawing whose one extruded surface has handle 0x30 and owner 0x1F. A failed load and a
// missing surface both come back as nullptr, so tests that need the load status call readXmlText
// themselves.
QVDbExtrudedSurfaceImpl* extruded(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, xmlDrawing(objectElement("QvDbExtrudedSurface", 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  return surfaceAt<QVDbExtrudedSurface, QVDbExtrudedSurfaceImpl>(db, 0x30);
}

// Accepts nullptr, which fails the first assertion. That assertion leaves only this helper, and
// the calling test goes on. The null id and null database at the end are what make the line
// free-standing.
void expectTheLine(const QVDbEntity* entity) {
  auto* line = dynamic_cast<const QVDbLine*>(entity);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->startPoint(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(line->endPoint(), QVGePoint3d(4, 5, 6));
  EXPECT_EQ(line->normal(), QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(line->objectId().isNull());
  EXPECT_EQ(line->database(), nullptr);
}

TEST(XmlSurfaces, AnExtrudedSurfaceOwnsAFreeStandingProfile) {
  QVDbDatabase db(false, true);
  QVDbExtrudedSurfaceImpl* surface =
      extruded(db, "<NumU value=\"3\"/><NumV value=\"70000\"/><SweepVec x=\"0\" y=\"0\" z=\"5\"/>" + subEntity(19, true));
  ASSERT_NE(surface, nullptr);
  // The block lists the surface alone: the profile line must not turn up as an entity of the
  // drawing.
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
  EXPECT_EQ(surface->uIsolineDensity(), 3u);
  // The density is kept in 16 bits, so 70000 becomes 70000 - 65536 = 4464.
  EXPECT_EQ(surface->vIsolineDensity(), static_cast<unsigned short>(70000));
  EXPECT_EQ(surface->getSweepVec(), QVGeVector3d(0, 0, 5));
  expectTheLine(surface->getSweepEntity());
}

// Sub-entity children of an extruded surface and whether a profile results.
struct Profile {
  const char* name;
  std::string children;
  bool line;
};

// The elements are read in order, and a later one decides. Type 38 after a line leaves no profile,
// while a line after type 38 is kept. Types 0, 76 and 42 carry the same good line data as type 19,
// so only the type can be the reason that nothing results.
const Profile kProfiles[] = {
    {"Line", subEntity(19, true), true},
    {"SolidInAcisFormClears", subEntity(19, true) + subEntity(38, false), false},
    {"TypeZeroTakesNoData", subEntity(0, true), false},
    {"NoClassForTheType", subEntity(76, true), false},
    {"NotAnEntity", subEntity(42, true), false},
    {"ASecondReplacesTheFirst", subEntity(38, false) + subEntity(19, true), true},
};

class XmlExtrudedProfiles : public ::testing::TestWithParam<Profile> {};

// Every case has to load, even where no profile comes of it: the surface is asserted before its
// profile is looked at.
TEST_P(XmlExtrudedProfiles, FollowTheirType) {
  QVDbDatabase db(false, true);
  QVDbExtrudedSurfaceImpl* surface = extruded(db, GetParam().children);
  ASSERT_NE(surface, nullptr);
  if (GetParam().line)
    expectTheLine(surface->getSweepEntity());
  else
    EXPECT_EQ(surface->getSweepEntity(), nullptr);
}

// The case names become part of the test names, so they must be unique and hold letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, XmlExtrudedProfiles, ::testing::ValuesIn(kProfiles),
                         [](const ::testing::TestParamInfo<Profile>& info) { return std::string(info.param.name); });

TEST(XmlSurfaces, TheKeyOfASubEntityEndsWithIt) {
  // The first sub-entity's "Data" has no CDATA; the second, of type 0, must
  // not take the block its own "Data" child carries.
  QVDbDatabase db(false, true);
  // Were the key of the first element still pending, one of the later blocks would be taken for a
  // line's data. The RoundTripData block at the end gives such a leftover one more chance to show.
  QVDbExtrudedSurfaceImpl* surface = extruded(
      db, "<SubEntity><DwgType value=\"19\"/><Data/></SubEntity><SubEntity><DwgType value=\"0\"/><Data><![CDATA[" +
              lineData() + "]]></Data></SubEntity><RoundTripData><![CDATA[AQID]]></RoundTripData>");
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->getSweepEntity(), nullptr);
}

TEST(XmlSurfaces, AHelixTypeMakesAHelixWithoutAClassListEntry) {
  QVDbDatabase db(false, true);
  // No class is added to the database here, yet type 501 gives a helix. The block is far too short
  // for a whole helix, so the object has to exist before its data are read and outlast them.
  QVDbExtrudedSurfaceImpl* surface =
      extruded(db, "<SubEntity><DwgType value=\"501\"/><Data><![CDATA[AAAA]]></Data></SubEntity>");
  ASSERT_NE(surface, nullptr);
  EXPECT_NE(dynamic_cast<QVDbHelix*>(surface->getSweepEntity()), nullptr);
}

TEST(XmlSurfaces, AClassNumberOfTheDrawingSettlesAtTheEndAndAnUnknownOneFailsNothing) {
  {
    QVDbDatabase db(false, true);
    // Empties the log first, so that a line left by an earlier test cannot satisfy the check
    // below.
    qvtest::clearLoggedLines();
    // With no class under number 600 the surface still loads. It only lacks its profile, and the
    // log names the number.
    QVDbExtrudedSurfaceImpl* surface = extruded(db, subEntity(600, true));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getSweepEntity(), nullptr);
    EXPECT_TRUE(qvtest::logged("core", "class number 600"));
  }
  {
    QVDbDatabase db(false, true);
    auto* line = new QVProxyClass;
    line->setName(L"AcDbLine");
    // The class has to be known under 600 before the load, since the number is looked up when the
    // load ends.
    db.addClass(line, 600);
    QVDbExtrudedSurfaceImpl* surface = extruded(db, subEntity(600, true));
    ASSERT_NE(surface, nullptr);
    // An entity of the class; its data are read for fixed types only.
    auto* made = dynamic_cast<QVDbLine*>(surface->getSweepEntity());
    // Only the class and the null id are checked. The points would not match, as the line data in
    // the element are not read for a class number.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->objectId().isNull());
  }
}

// The roles of a swept surface's sub-entities.
struct Role {
  const char* name;
  // Whole attribute text with its leading blank, as subEntity() expects it; empty for an element
  // without a type.
  const char* type;
  bool sweep;
  bool path;
};

// The role is compared with its case, so "Sweep" counts as little as no type at all, and such an
// entity goes nowhere.
const Role kRoles[] = {
    {"Sweep", " type=\"sweep\"", true, false},
    {"Path", " type=\"path\"", false, true},
    {"CapitalIsNoRole", " type=\"Sweep\"", false, false},
    {"NoType", "", false, false},
};

class XmlSweptRoles : public ::testing::TestWithParam<Role> {};

TEST_P(XmlSweptRoles, DecideWhereTheEntityGoes) {
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbSweptSurface", 0x30, 0x1F, subEntity(19, true, GetParam().type)))),
            QVDB::eOk);
  auto* surface = surfaceAt<QVDbSweptSurface, QVDbSweptSurfaceImpl>(db, 0x30);
  ASSERT_NE(surface, nullptr);
  // Both places are checked in every case, so an entity put in the wrong one fails as surely as a
  // lost one.
  EXPECT_EQ(surface->getSweepEntity() != nullptr, GetParam().sweep);
  EXPECT_EQ(surface->getPathEntity() != nullptr, GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlSweptRoles, ::testing::ValuesIn(kRoles),
                         [](const ::testing::TestParamInfo<Role>& info) { return std::string(info.param.name); });

// Numbers the values from 1, so that in a full matrix entry[r][c] is 4r + c + 1. Tests can then
// tell rows from columns by one entry: [0][1] is 2, where column order would give 5.
std::string matrix(const std::string& name, int count) {
  std::string text = "<" + name + ">";
  for (int k = 1; k <= count; ++k)
    text += "<Mat value=\"" + std::to_string(k) + "\"/>";
  return text + "</" + name + ">";
}

// Matrices of "Mat" values and the entries they leave, row by row.
struct Matrix {
  const char* name;
  std::string children;
  double first[4];
  double last[4];
};

// Entries that are not given keep what they had, at first the identity, hence the last row 0, 0,
// 0, 1. A Mat without a value still uses up its place, so the 7 behind it lands in the second
// column. A second Transform starts again at the first entry and overwrites only what it lists:
// the 9 replaces the 1, and 2 to 16 stay.
const Matrix kMatrices[] = {
    {"Sixteen", matrix("Transform", 16), {1, 2, 3, 4}, {13, 14, 15, 16}},
    {"ASeventeenthIsIgnored", matrix("Transform", 17), {1, 2, 3, 4}, {13, 14, 15, 16}},
    {"FewerKeepTheRest", matrix("Transform", 3), {1, 2, 3, 0}, {0, 0, 0, 1}},
    {"WithoutValueIsZero", "<Transform><Mat/><Mat value=\"7\"/></Transform>", {0, 7, 0, 0}, {0, 0, 0, 1}},
    {"ASecondReplacesTheFirst", matrix("Transform", 16) + "<Transform><Mat value=\"9\"/></Transform>",
     {9, 2, 3, 4}, {13, 14, 15, 16}},
};

class XmlSurfaceMatrices : public ::testing::TestWithParam<Matrix> {};

TEST_P(XmlSurfaceMatrices, FillRowByRow) {
  QVDbDatabase db(false, true);
  QVDbExtrudedSurfaceImpl* surface = extruded(db, GetParam().children);
  ASSERT_NE(surface, nullptr);
  // Only the first and last rows are compared: they show where filling starts and whether it
  // reached or ran past the end.
  const QVGeMatrix3d& m = surface->getTransform();
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(m.entry[0][column], GetParam().first[column]) << column;
    EXPECT_EQ(m.entry[3][column], GetParam().last[column]) << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlSurfaceMatrices, ::testing::ValuesIn(kMatrices),
                         [](const ::testing::TestParamInfo<Matrix>& info) { return std::string(info.param.name); });

TEST(XmlSurfaces, SweepOptionsAsTheFormCarriesThem) {
  QVDbDatabase db(false, true);
  // An Align of 257 is 0x101, and its low 8 bits leave 1. PathTransformComputed is not given, and
  // its field is expected to be false.
  QVDbExtrudedSurfaceImpl* surface = extruded(
      db,
      "<QvDbSweepOptions><DraftAngle value=\"0.5\"/><ScaleFactor value=\"2\"/><AlignAngle value=\"0.25\"/>"
      "<Solid value=\"1\"/><Align value=\"257\"/><MiterOption value=\"2\"/><AlignStartFlag value=\"0\"/>"
      "<BankFlag value=\"1\"/><BasePointSet value=\"1\"/><SweepTransformComputed value=\"1\"/>"
      "<TwistRefVec x=\"1\" y=\"0\" z=\"0\"/>" +
          matrix("PathEntityTransform", 16) + "</QvDbSweepOptions>");
  ASSERT_NE(surface, nullptr);
  const QVDbSweepOptionsImpl& o = *QVDbSweepOptionsImpl::getImpl(surface->sweepOptions());
  EXPECT_EQ(o.draftAngle, 0.5);
  EXPECT_EQ(o.scaleFactor, 2.0);
  EXPECT_EQ(o.alignAngle, 0.25);
  EXPECT_TRUE(o.solid);
  EXPECT_EQ(static_cast<int>(o.align), 1);
  EXPECT_EQ(static_cast<int>(o.miterOption), 2);
  // A field of its own, apart from alignStart: the 0 in the file lands here while alignStart stays
  // true below. BankFlag and bank are split in the same way.
  EXPECT_FALSE(o.alignStartFlag);
  EXPECT_TRUE(o.bankFlag);
  EXPECT_TRUE(o.basePointSet);
  EXPECT_TRUE(o.sweepTransformComputed);
  EXPECT_FALSE(o.pathTransformComputed);
  EXPECT_EQ(o.twistRefVec, QVGeVector3d(1, 0, 0));
  EXPECT_EQ(o.pathEntityTransform.entry[3][3], 16.0);
  // The values behind the accessors stay the constructor's.
  EXPECT_TRUE(o.alignStart);
  EXPECT_FALSE(o.bank);
}

TEST(XmlSurfaces, ALoftedSurfaceListsItsCrossSectionsAndReadsNoGuidesOrPath) {
  // Two elements differ by one letter. The options are read from "LoftOpions", and a Ruled under
  // "LoftOptions" must have no effect, so the odd spelling has to stay. The guide and the path
  // carry good line data, so their absence afterwards is not due to bad input.
  const std::string children =
      "<Solid value=\"1\"/>" + matrix("LoftEntityTransform", 16) + "<CrossSections>" + subEntity(19, true) +
      subEntity(19, false) + subEntity(38, false) + subEntity(19, true) + "</CrossSections><Guides>" +
      subEntity(19, true) + "</Guides>" + subEntity(19, true, " type=\"path\"") +
      "<LoftOptions><Ruled value=\"1\"/></LoftOptions><LoftOpions><Normal value=\"3\"/><Closed value=\"1\"/>"
      "<NoTwist value=\"0\"/><DraftEndMag value=\"2\"/></LoftOpions>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbLoftedSurface", 0x30, 0x1F, children))), QVDB::eOk);
  auto* surface = surfaceAt<QVDbLoftedSurface, QVDbLoftedSurfaceImpl>(db, 0x30);
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->solid());
  EXPECT_EQ(surface->entityTransform().entry[0][1], 2.0);
  // Sections without an entity keep their place as null. The line without data and the type 38
  // hold positions 1 and 2, and the last line stays at 3.
  ASSERT_EQ(surface->crossSections().size(), 4u);
  expectTheLine(surface->crossSections()[0].get());
  EXPECT_EQ(surface->crossSections()[1], nullptr);
  EXPECT_EQ(surface->crossSections()[2], nullptr);
  expectTheLine(surface->crossSections()[3].get());
  EXPECT_TRUE(surface->guides().empty());
  EXPECT_EQ(surface->path(), nullptr);
  const QVDbLoftOptionsImpl& o = *surface->loftOptions().getImpl();
  EXPECT_EQ(static_cast<int>(o.normal), 3);
  EXPECT_TRUE(o.closed);
  EXPECT_FALSE(o.noTwist);
  EXPECT_FALSE(o.ruled);
  EXPECT_EQ(o.draftEndMag, 2.0);
}

TEST(XmlSurfaces, ARevolvedSurfaceReadsItsAxisAnglesAndOptions) {
  // Each number is different, so a value stored in a neighbouring field shows up. The matrix is
  // checked by entry[2][2], which is 4 * 2 + 2 + 1 = 11.
  const std::string children =
      subEntity(19, true) + "<AxisOrigin x=\"1\" y=\"2\" z=\"3\"/><AxisVector x=\"0\" y=\"1\" z=\"0\"/>"
      "<RevolutionAngle value=\"3\"/><StartAngle value=\"0.5\"/><StartDraftDistance value=\"1.5\"/>"
      "<EndDraftDistance value=\"2.5\"/><Solid value=\"1\"/>" +
      matrix("Transform", 16) +
      "<QvDbRevolveOptions><DraftAngle value=\"0.1\"/><TwistAngle value=\"0.2\"/><CloseToAxis value=\"1\"/>"
      "</QvDbRevolveOptions>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbRevolvedSurface", 0x30, 0x1F, children))), QVDB::eOk);
  auto* surface = surfaceAt<QVDbRevolvedSurface, QVDbRevolvedSurfaceImpl>(db, 0x30);
  ASSERT_NE(surface, nullptr);
  expectTheLine(surface->revolveEntity());
  EXPECT_EQ(surface->axisPnt(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(surface->axisVec(), QVGeVector3d(0, 1, 0));
  EXPECT_EQ(surface->revolveAngle(), 3.0);
  EXPECT_EQ(surface->startAngle(), 0.5);
  EXPECT_EQ(surface->startDraftDistance(), 1.5);
  EXPECT_EQ(surface->endDraftDistance(), 2.5);
  EXPECT_TRUE(surface->solid());
  EXPECT_EQ(surface->transform().entry[2][2], 11.0);
  const QVDbRevolveOptionsImpl& o = *surface->revolveOptions().getImpl();
  EXPECT_EQ(o.draftAngle, 0.1);
  EXPECT_EQ(o.twistAngle, 0.2);
  EXPECT_TRUE(o.closeToAxis);
}

TEST(XmlSurfaces, ANurbsSurfaceFillsFourVectorsInOrderAndIgnoresAFifth) {
  std::string children = "<UnkInt16 value=\"-3\"/><ShowCVHull value=\"1\"/>";
  // Vector k has x = k, so each slot shows which element filled it. A fifth that wrapped round
  // would leave 5 in the first slot.
  for (int k = 1; k <= 5; ++k)
    children += "<UnkVector x=\"" + std::to_string(k) + "\" y=\"0\" z=\"0\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbNurbSurface", 0x30, 0x1F, children))), QVDB::eOk);
  auto* surface = surfaceAt<QVDbNurbSurface, QVDbNurbSurfaceImpl>(db, 0x30);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->m_unkInt16, -3);
  EXPECT_TRUE(surface->m_bShowCVHull);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(surface->m_unkVectors[k], QVGeVector3d(k + 1, 0, 0)) << k;
}

TEST(XmlSurfaces, APlaneSurfaceTakesItsBodyBytesAsWritten) {
  // "QUJDRA==" is "ABCD".
  const std::string children =
      "<QvDbModelerGeometry><Acis><![CDATA[QUJDRA==]]></Acis></QvDbModelerGeometry>"
      "<RoundTripData><![CDATA[AQID]]></RoundTripData>";
  QVDbDatabase db(false, true);
  // The second surface has no geometry and must end with no bytes, which shows that the first
  // one's block is not carried over. The round-trip block must not reach the body bytes either.
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbPlaneSurface", 0x30, 0x1F, children) +
                                       objectElement("QvDbPlaneSurface", 0x31, 0x1F, ""))),
            QVDB::eOk);
  auto* surface = surfaceAt<QVDbPlaneSurface, QVDbPlaneSurfaceImpl>(db, 0x30);
  ASSERT_NE(surface, nullptr);
  const QVDB::BinaryData& bytes = surface->getAcis();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ABCD");
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  ASSERT_NE((surfaceAt<QVDbPlaneSurface, QVDbPlaneSurfaceImpl>(db, 0x31)), nullptr);
  EXPECT_TRUE((surfaceAt<QVDbPlaneSurface, QVDbPlaneSurfaceImpl>(db, 0x31))->getAcis().empty());
}


TEST(XmlSurfaces, SubEntitiesOfEveryTypeWithDamagedDataLoadOrFailWithoutACrash) {
  // Short and odd data for every fixed type (base classes among them, which
  // make no objects), the helix and a few class numbers: every surface
  // loads, its entity keeping what its data gave.
  const char* blocks[] = {"AA==", "/////w==", "AAECAwQFBgcICQoLDA0ODxAREhM="};
  for (const char* block : blocks) {
    std::string children;
    // The handles run from 0x101 to 0x2FE, one for each type, and so never meet the owner's 0x1F.
    for (int type = 1; type <= 510; ++type)
      children += objectElement("QvDbExtrudedSurface", 0x100 + type, 0x1F,
                          "<SubEntity><DwgType value=\"" + std::to_string(type) + "\"/><Data><![CDATA[" + block +
                              "]]></Data></SubEntity>");
    // A new database for each block, because all three rounds use the same handles.
    QVDbDatabase db(false, true);
    const QVDB::ErrorStatus status = readXmlText(db, xmlDrawing(children));
    EXPECT_EQ(status, QVDB::eOk) << block;
    // All 510 surfaces are counted, so one dropped because of its sub-entity would show even
    // though the load reports success.
    EXPECT_EQ(entityHandles(db, 0x1F).size(), 510u) << block;
  }
}

}  // namespace
