// 3D solids and regions in the XML form: the body's bytes as written with
// the SAB or SAT form told from them, the edges data and its form, the
// wire cache with transforms, silhouettes, the point, the history id and
// the revision GUID, a malformed one logged and left out.
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRegion.h>

#include "Solids/Db3dSolidImpl.h"
#include "Solids/DbRegionImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The unnamed namespace keeps this helper local to the file, so other test files can define the
// same name without a clash at link time.
std::string element(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children) {
  return std::string("<") + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

// Encodes the body bytes in the form the reader expects inside CDATA. Each three bytes become 24
// bits and then four 6-bit indexes into the alphabet: "edg" gives 25, 22, 17 and 39, which is
// "ZWRn". A remainder of one or two bytes is padded with '=', and empty input gives an empty
// string.
std::string base64(const std::string& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size and not i < size - 2, because the size is unsigned and the subtraction
  // would wrap for strings shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter for bytes of 0x80 and above: where char is signed they would widen to
    // negative numbers, set the high bits of v and push v >> 18 past the end of the alphabet.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
  }
  // One byte is left: its 8 bits need two characters, the second filled up with zero bits. The
  // last byte of "body" ends the text with "eQ==".
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    // Two bytes are left: 16 bits need three characters and one '='. "rt" becomes "cnQ=".
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
  }
  return out;
}

// The base64 alphabet has no ']', so no body can end the CDATA section early, whatever its bytes
// are.
std::string cdata(const char* name, const std::string& bytes) {
  return std::string("<") + name + "><![CDATA[" + base64(bytes) + "]]></" + name + ">";
}

// The modeler data sits in an element of its own inside the solid or region. Children that belong
// to the entity itself, such as IdHistory, are appended after this call and not passed to it.
std::string geometry(const std::string& children) { return "<QvDbModelerGeometry>" + children + "</QvDbModelerGeometry>"; }

// Copies with an explicit length, so bodies with zero bytes compare in full and do not stop at the
// first one.
std::string bytesOf(const QVDB::BinaryData& data) {
  return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

// Reads a drawing with one solid, handle 0x30 owned by 0x1F, and returns its implementation. Null
// stands for a failed read, a missing object or an object of another class alike, so callers
// assert on it first. The result points into an object of db, so db must outlive every use of it.
QVDb3dSolidImpl* loadSolid(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, xmlDrawing(element("QvDb3dSolid", 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  auto* solid = dynamic_cast<QVDb3dSolid*>(objectAt(db, 0x30));
  return solid != nullptr ? QVDb3dSolidImpl::getImpl(solid) : nullptr;
}

// 1,000 bytes of every value, and a SAB header before such bytes.
std::string thousandBytes() {
  std::string bytes;
  // 7 shares no factor with 256, so the low byte of i * 7 runs through all 256 values before it
  // repeats. At i = 37 the product is 259, stored as 3.
  for (int i = 0; i < 1000; ++i)
    bytes += static_cast<char>(i * 7);
  return bytes;
}

TEST(XmlSolids, TheBodyIsTakenByteForByteAndItsFormToldFromTheBytes) {
  struct Case {
    const char* what;
    std::string body;
    bool binary;
  };
  const std::string sab = std::string("ACIS BinaryFile") + std::string(20, '\x01') + thousandBytes();
  // The form follows from the header text at the start and not from how the bytes look: the
  // thousand bytes hold every value and still count as not binary, while either of the two
  // BinaryFile headers makes the body binary.
  const std::vector<Case> cases = {
      {"SAT text", "700 0 1 0\n@8 acadrev 1 body $-1 -1 $-1 $-1 #\nEnd-of-ACIS-data\n", false},
      {"bytes of no header", thousandBytes(), false},
      {"SAB", sab, true},
      {"ASM SAB", std::string("ASM BinaryFile4") + std::string(24, '\0'), true},
  };
  for (const Case& c : cases) {
    // Each case needs a new database because every solid is written with the same handle, 0x30.
    QVDbDatabase db(false, true);
    // AcisSize says 9 although every body here is longer, so a reader that cut the body at the
    // announced size would fail the byte comparison. The record element after the body must not
    // disturb it either.
    QVDb3dSolidImpl* impl = loadSolid(db, geometry("<AcisSize value=\"9\"/>" + cdata("Acis", c.body) +
                                                   "<QvDsRecord><Type value=\"1\"/></QvDsRecord><HasCache value=\"0\"/>"));
    ASSERT_NE(impl, nullptr) << c.what;
    EXPECT_EQ(bytesOf(impl->getAcis()), c.body) << c.what;
    EXPECT_EQ(impl->isBinary(), c.binary) << c.what;
    EXPECT_FALSE(impl->hasPoint()) << c.what;
  }
}

TEST(XmlSolids, WithoutABodyTheSolidStillLoadsWithTheFlagOfANewOne) {
  QVDbDatabase db(false, true);
  // IdHistory stands outside the geometry element, and nothing written here has the handle 0x50.
  // The id must still be non-null and keep that handle.
  QVDb3dSolidImpl* impl = loadSolid(db, geometry("<HasCache value=\"0\"/>") + "<IdHistory handle=\"0x50\"/>");
  ASSERT_NE(impl, nullptr);
  EXPECT_TRUE(impl->getAcis().empty());
  // Without a body there is no header to judge by, so the flag keeps a new solid's value, true. A
  // body without a known header gives false in the test above.
  EXPECT_TRUE(impl->isBinary());
  EXPECT_FALSE(impl->revisionGuid().isSet());
  ASSERT_FALSE(impl->historyId().isNull());
  EXPECT_EQ(static_cast<std::uint64_t>(impl->historyId().handle()), 0x50u);
}

TEST(XmlSolids, TheEdgesDataTakesItsFormFromItsVersion) {
  // Version 2 alone means binary. Version 7 is in the list to show that the rule is equality and
  // not "2 or later".
  for (short version : {1, 2, 7}) {
    QVDbDatabase db(false, true);
    QVDb3dSolidImpl* impl =
        loadSolid(db, geometry("<EdgesDataFormatVersion value=\"" + std::to_string(version) +
                               "\"/><EdgesDataSize value=\"3\"/>" + cdata("EdgesData", "edg")));
    ASSERT_NE(impl, nullptr);
    ASSERT_NE(impl->getEdgesStore(), nullptr);
    EXPECT_EQ(bytesOf(impl->getEdgesStore()->getAcis()), "edg") << version;
    EXPECT_EQ(impl->getEdgesStore()->isBinary(), version == 2) << version;
    // The edges data has a store of its own, so reading it must leave the solid's body empty.
    EXPECT_TRUE(impl->getAcis().empty());
  }
}

// std::to_string writes six decimals, so 1 becomes "1.000000" and anything finer is lost. Use it
// for coordinates that six decimals hold exactly.
std::string point(double x, double y, double z) {
  return "<Point x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" + std::to_string(z) + "\"/>";
}

// The announced counts are wrong in both directions: five wires are announced and two given, three
// points announced and four given. The lists must follow the elements. The solid's own point and
// the wire's points share the element name Point, so nesting is what tells them apart.
TEST(XmlSolids, TheWireCacheTakesItsWiresInOrderWhateverTheCounts) {
  const std::string transform =
      "<HasTransform value=\"1\"/><XAxis x=\"0\" y=\"1\" z=\"0\"/><YAxis x=\"-1\" y=\"0\" z=\"0\"/>"
      "<ZAxis x=\"0\" y=\"0\" z=\"1\"/><Translation x=\"5\" y=\"6\" z=\"7\"/><Scale value=\"2\"/>"
      "<HasRotation value=\"1\"/><HasReflection value=\"0\"/><HasShear value=\"1\"/>";
  QVDbDatabase db(false, true);
  QVDb3dSolidImpl* impl = loadSolid(
      db, geometry("<HasCache value=\"1\"/><HasPoint value=\"1\"/>" + point(1, 2, 3) +
                   "<NumIsolines value=\"4\"/><NumWires value=\"5\"/>"
                   "<QvWire><Type value=\"3\"/><SelMarker value=\"-9\"/><Color value=\"C3000005\"/>"
                   "<AcisIndex value=\"12\"/><PointsSize value=\"3\"/>" +
                   point(0, 0, 0) + point(1, 0, 0) + point(1, 1, 0) + "<Point x=\"2\"/>" + transform +
                   "</QvWire><QvWire/><NumSilhouettes value=\"0\"/>"));
  // A null result does not say why the load failed, so the last captured log line is added to the
  // message when there is one.
  ASSERT_NE(impl, nullptr) << (qvtest::loggedLines().empty() ? "" : qvtest::loggedLines().back());
  EXPECT_TRUE(impl->hasPoint());
  EXPECT_EQ(impl->point(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(impl->wires().isolines(), 4);
  const QVArray<QVWire>& wires = impl->wires().wires();
  ASSERT_EQ(wires.size(), 2u);
  const QVWire& first = wires[0];
  EXPECT_EQ(first.type, 3);
  EXPECT_EQ(first.selectionMarker, -9);
  EXPECT_EQ(first.acisIndex, 12);
  // The colour is one hexadecimal number that carries both method and index: C3000005 must come
  // out as kByACI with index 5.
  EXPECT_EQ(first.color.colorMethod(), QVCmEntityColor::kByACI);
  EXPECT_EQ(first.color.colorIndex(), 5);
  ASSERT_EQ(first.points.size(), 4u);
  EXPECT_EQ(first.points[2], QVGePoint3d(1, 1, 0));
  // The fourth point is written with x alone, so its missing y and z read as 0.
  EXPECT_EQ(first.points[3], QVGePoint3d(2, 0, 0));
  ASSERT_TRUE(first.transform);
  EXPECT_EQ(first.transform->xAxis, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(first.transform->yAxis, QVGeVector3d(-1, 0, 0));
  EXPECT_EQ(first.transform->translation, QVGeVector3d(5, 6, 7));
  EXPECT_EQ(first.transform->scale, 2.0);
  EXPECT_TRUE(first.transform->hasRotation);
  EXPECT_FALSE(first.transform->hasReflection);
  EXPECT_TRUE(first.transform->hasShear);
  // A wire without children is a new wire.
  const QVWire& bare = wires[1];
  EXPECT_EQ(bare.type, 0);
  EXPECT_EQ(bare.color.colorMethod(), QVCmEntityColor::kNone);
  // A new wire has -1 for its marker and its index. A reader that filled absent children with zero
  // would fail here.
  EXPECT_EQ(bare.selectionMarker, -1);
  EXPECT_EQ(bare.acisIndex, -1);
  EXPECT_TRUE(bare.points.empty());
  EXPECT_FALSE(bare.transform);
}

TEST(XmlSolids, APointIsReadOnlyWhenTheCacheHasOne) {
  QVDbDatabase db(false, true);
  // The point is written out in full after a HasPoint of 0, so the zero point expected below shows
  // that the flag decides and not the presence of the element.
  QVDb3dSolidImpl* impl = loadSolid(db, geometry("<HasPoint value=\"0\"/>" + point(1, 2, 3)));
  ASSERT_NE(impl, nullptr);
  EXPECT_FALSE(impl->hasPoint());
  EXPECT_EQ(impl->point(), QVGePoint3d(0, 0, 0));
}

TEST(XmlSolids, ASilhouetteHoldsItsOwnWires) {
  QVDbDatabase db(false, true);
  // NumWires and QvWire also occur inside the silhouette, where they belong to it: its two wires
  // must not end up in the solid's own list. The Id is 2^64 - 1, the largest unsigned 64-bit
  // value, which a signed type or a double could not hold exactly.
  QVDb3dSolidImpl* impl = loadSolid(
      db, geometry("<NumWires value=\"0\"/><NumSilhouettes value=\"1\"/><QvSilhouette><Id value=\"18446744073709551615\"/>"
                   "<Target x=\"1\" y=\"2\" z=\"3\"/><DirFromTarget x=\"0\" y=\"0\" z=\"1\"/>"
                   "<UpDir x=\"0\" y=\"1\" z=\"0\"/><Perspective value=\"1\"/><NumWires value=\"2\"/>"
                   "<QvWire><Type value=\"1\"/></QvWire><QvWire><Type value=\"2\"/></QvWire></QvSilhouette>"));
  ASSERT_NE(impl, nullptr);
  EXPECT_TRUE(impl->wires().wires().empty());
  const QVArray<QVSilhouette>& silhouettes = impl->getCachedSilhouettes().silhouettes();
  ASSERT_EQ(silhouettes.size(), 1u);
  const QVSilhouette& silhouette = silhouettes[0];
  EXPECT_EQ(silhouette.id, 18446744073709551615ull);
  EXPECT_EQ(silhouette.target, QVGePoint3d(1, 2, 3));
  // This direction is held as a point while upDir is a vector, so the expected values differ in
  // type.
  EXPECT_EQ(silhouette.dirFromTarget, QVGePoint3d(0, 0, 1));
  EXPECT_EQ(silhouette.upDir, QVGeVector3d(0, 1, 0));
  EXPECT_TRUE(silhouette.perspective);
  ASSERT_EQ(silhouette.wires.size(), 2u);
  EXPECT_EQ(silhouette.wires[0].type, 1);
  EXPECT_EQ(silhouette.wires[1].type, 2);
}

TEST(XmlSolids, AnAnnouncedCountBeyondTheInputReservesNoMoreThanItHolds) {
  QVDbDatabase db(false, true);
  // 4294967295 is 2^32 - 1. Reserving that many points of three doubles would take about 103 GB,
  // so a reader that trusted the count would run out of memory long before the checks.
  QVDb3dSolidImpl* impl = loadSolid(db, geometry("<NumWires value=\"4294967295\"/><NumSilhouettes value=\"4000000000\"/>"
                                                 "<QvWire><PointsSize value=\"4294967295\"/></QvWire>"));
  ASSERT_NE(impl, nullptr);
  // Checks capacity and not size, because reserving too much leaves the size unchanged. The limit
  // of 1000 is loose: it passes any reservation in proportion to this short input and leaves room
  // for the array's own growth.
  EXPECT_LT(impl->wires().wires().capacity(), 1000u);
  EXPECT_LT(impl->getCachedSilhouettes().silhouettes().capacity(), 1000u);
  ASSERT_EQ(impl->wires().wires().size(), 1u);
  EXPECT_LT(impl->wires().wires()[0].points.capacity(), 1000u);
}

TEST(XmlSolids, TheRevisionGuid) {
  // The columns set and refused are separate because a malformed GUID does not clear the flag: the
  // solid then counts as set, yet holds the zero GUID.
  struct Case {
    const char* what;
    std::string children;
    bool set;
    const char* text;  // null: the zero GUID of a new solid
    bool refused;
  };
  // In lower case because the check below compares text, and this is how ascii() spells the
  // digits.
  const char* guid = "{1a2b3c4d-0001-0002-0003-a1b2c3d4e5f6}";
  // The last value has 38 characters, just like the braced form, with x and y in place of the
  // braces. A check of the length alone would let it through.
  const std::vector<Case> cases = {
      {"none", "", false, nullptr, false},
      {"set", "<RevisionGuidIsSet value=\"1\"/><RevisionGuid value=\"" + std::string(guid) + "\"/>", true, guid, false},
      {"not set", "<RevisionGuidIsSet value=\"0\"/><RevisionGuid value=\"" + std::string(guid) + "\"/>", false,
       nullptr, false},
      {"malformed", "<RevisionGuidIsSet value=\"1\"/><RevisionGuid value=\"{1A2B3C4D-0001}\"/>", true, nullptr, true},
      {"braces missing", "<RevisionGuidIsSet value=\"1\"/><RevisionGuid value=\"x1A2B3C4D-0001-0002-0003-A1B2C3D4E5F6y\"/>",
       true, nullptr, true},
  };
  for (const Case& c : cases) {
    // Captured lines outlast a case. Without this, the message logged for the malformed value
    // would also satisfy the check of the case after it.
    qvtest::clearLoggedLines();
    QVDbDatabase db(false, true);
    // The body comes after the GUID, so finding it intact shows that a refused GUID does not stop
    // the rest of the solid from being read.
    QVDb3dSolidImpl* impl = loadSolid(db, geometry(c.children + cdata("Acis", "body")));
    ASSERT_NE(impl, nullptr) << c.what;
    EXPECT_EQ(bytesOf(impl->getAcis()), "body") << c.what;
    EXPECT_EQ(impl->revisionGuid().isSet(), c.set) << c.what;
    QVDB::String text;
    const QVDbRevisionGuid fresh;
    impl->revisionGuid().guid().ascii(text);
    QVDB::String freshText;
    fresh.ascii(freshText);
    // The expected text is widened character by character, which is enough because a GUID's text
    // is plain ASCII.
    EXPECT_EQ(std::wstring(text.c_str()), c.text != nullptr ? std::wstring(c.text, c.text + std::strlen(c.text))
                                                           : std::wstring(freshText.c_str()))
        << c.what;
    EXPECT_EQ(qvtest::logged("core", "a revision GUID not of the braced form"), c.refused) << c.what;
    // The count belongs to the database, and each case has its own, so one refusal gives exactly
    // 1.
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->xmlLoadCounts().refused, c.refused ? 1u : 0u) << c.what;
  }
}

TEST(XmlRegions, ARegionTakesItsBodyAndDropsItsDataBlocks) {
  // Data blocks stand both inside the geometry element and beside it, so neither kind may replace
  // the body or be added to it. The second region has an empty geometry element and must still
  // load, with an empty body.
  const std::string regions =
      element("QvDbRegion", 0x30, 0x1F,
              geometry(cdata("Acis", "region body") + cdata("Data", "ds")) + cdata("Data", "more") +
                  cdata("RoundTripData", "rt")) +
      element("QvDbRegion", 0x31, 0x1F, geometry(""));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(regions)), QVDB::eOk);
  EXPECT_EQ(qvtest::entityHandles(db, 0x1F), (std::vector<std::uint64_t>{0x30, 0x31}));
  auto* region = dynamic_cast<QVDbRegion*>(objectAt(db, 0x30));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(bytesOf(QVDbRegionImpl::getImpl(region)->getAcis()), "region body");
  EXPECT_FALSE(QVDbRegionImpl::getImpl(region)->isBinary());
  auto* second = dynamic_cast<QVDbRegion*>(objectAt(db, 0x31));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(QVDbRegionImpl::getImpl(second)->getAcis().empty());
}

}  // namespace
