// Raster images, wipeouts and OLE frames in the XML form: the clip boundary
// rebuilt per type from the clip points, a boundary short of points logged
// and left out, a missing type as no clip, an unknown type fatal, and the
// OLE item bytes with their size only a hint.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbWipeout.h>

#include "Database/DatabaseImpl.h"
#include "Entities/DbOle2FrameImpl.h"
#include "Entities/DbRasterImageImpl.h"
#include "Entities/DbWipeoutImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The children are inserted as they are, without escaping, so callers must pass well-formed
// markup.
std::string element(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children) {
  return std::string("<") + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

// The text is not escaped either; it must hold no quote, ampersand or angle bracket.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// The points lie on a parabola, (0,0), (1,1), (2,4), (3,9) and so on, so no two are equal and a
// dropped or swapped point shows in the comparison.
std::string clipPoints(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += "<ClipPoint x=\"" + std::to_string(i) + "\" y=\"" + std::to_string(i * i) + "\"/>";
  return text;
}

// Copying into a std::vector lets EXPECT_EQ compare the whole boundary, its length included, with
// the expected list.
std::vector<QVGePoint2d> pointsOf(const QVGePoint2dArray& array) { return {array.begin(), array.end()}; }

// This must use the same formula as clipPoints(), since the expected boundaries are built from it.
QVGePoint2d at(int i) { return QVGePoint2d(i, i * i); }

struct BoundaryCase {
  const char* what;
  std::string children;
  std::vector<QVGePoint2d> boundary;
  // An empty boundary alone is ambiguous: it is expected for no clip type and for a refused
  // boundary alike. This flag tells them apart by the log line and the refused count.
  bool refused;
};

// Type 1 keeps the first two points, whatever else follows, and is refused with only one. Type 2
// takes as many points as NumClipPts announces and then repeats the first to close the polygon: 4
// announced and 4 given make a boundary of 5, and 3 announced out of 5 given make one of 4. With 5
// announced and 3 given it is refused, and with 0 announced it stays empty without being refused.
std::vector<BoundaryCase> boundaryCases() {
  // The last case announces 4294967295, the largest unsigned 32-bit number. Adding one for the
  // closing point would wrap to 0 in 32 bits, so the count has to be held against the points
  // really present.
  return {
      {"no type", value("NumClipPts", "3") + clipPoints(3), {}, false},
      {"type 0 with points", value("ClipBoundaryType", "0") + value("NumClipPts", "3") + clipPoints(3), {}, false},
      {"rectangle of three points", value("ClipBoundaryType", "1") + value("NumClipPts", "3") + clipPoints(3),
       {at(0), at(1)}, false},
      {"rectangle of one point", value("ClipBoundaryType", "1") + value("NumClipPts", "2") + clipPoints(1), {}, true},
      {"polygon closed again", value("ClipBoundaryType", "2") + value("NumClipPts", "4") + clipPoints(4),
       {at(0), at(1), at(2), at(3), at(0)}, false},
      {"polygon of more points than announced", value("ClipBoundaryType", "2") + value("NumClipPts", "3") + clipPoints(5),
       {at(0), at(1), at(2), at(0)}, false},
      {"polygon of none announced", value("ClipBoundaryType", "2") + value("NumClipPts", "0") + clipPoints(3), {}, false},
      {"polygon short of points", value("ClipBoundaryType", "2") + value("NumClipPts", "5") + clipPoints(3), {}, true},
      {"polygon announcing more than the input", value("ClipBoundaryType", "2") + value("NumClipPts", "4294967295") +
                                                    clipPoints(3),
       {}, true},
  };
}

// T is the class looked up in the database and TImpl the one whose fields are read, so raster
// images and wipeouts go through exactly the same cases.
template <class T, class TImpl>
void checkBoundaries(const char* elementName) {
  for (const BoundaryCase& c : boundaryCases()) {
    // The log has to be emptied for each case; a line left by an earlier refused boundary would
    // make the next case look refused too.
    qvtest::clearLoggedLines();
    QVDbDatabase db(false, true);
    // The flags stand on both sides of the clip data, so ClipInverted also proves that reading
    // goes on after a refused boundary. The read itself must still report eOk in those cases.
    ASSERT_EQ(readXmlText(db, xmlDrawing(element(elementName, 0x30, 0x1F,
                                                 value("Clipping", "1") + c.children + value("ClipInverted", "1")))),
              QVDB::eOk)
        << c.what;
    auto* image = dynamic_cast<T*>(objectAt(db, 0x30));
    // A fatal assertion only returns from the enclosing function, which must be void; here it ends
    // the loop and leaves out the remaining cases.
    ASSERT_NE(image, nullptr) << c.what;
    TImpl* impl = TImpl::getImpl(image);
    EXPECT_EQ(pointsOf(impl->m_clipBoundary), c.boundary) << c.what;
    // The flag follows the Clipping element alone: it is set even where the boundary is empty or
    // was refused.
    EXPECT_TRUE(impl->m_clipped) << c.what;
    EXPECT_TRUE(impl->m_clipInverted) << c.what;
    EXPECT_EQ(qvtest::logged("core", "a clip boundary with fewer points than its type needs"), c.refused) << c.what;
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->xmlLoadCounts().refused, c.refused ? 1u : 0u) << c.what;
  }
}

TEST(XmlRasterImages, TheClipBoundaryPerType) { checkBoundaries<QVDbRasterImage, QVDbRasterImageImpl>("QvDbRasterImage"); }

TEST(XmlWipeouts, TheClipBoundaryPerType) { checkBoundaries<QVDbWipeout, QVDbWipeoutImpl>("QvDbWipeout"); }

TEST(XmlRasterImages, ValuesAndTheImageDefinition) {
  // The same children serve both entity types, so the differences checked below come from the type
  // and not from the input. 0.5 and 0.25 have exact binary forms, so reading them from text brings
  // no rounding into the comparisons.
  const std::string children =
      value("ClassVersion", "0") + "<Origin x=\"1\" y=\"2\" z=\"3\"/><UVector x=\"0.5\" y=\"0\" z=\"0\"/>"
      "<VVector x=\"0\" y=\"0.25\" z=\"0\"/><Size x=\"640\" y=\"480\"/>" +
      value("DisplayProps", "7") + value("Brightness", "60") + value("Contrast", "40") + value("Fade", "10") +
      "<ImageDefId handle=\"0x50\"/><ImageReactorId handle=\"0x51\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(element("QvDbRasterImage", 0x30, 0x1F, children) +
                                       element("QvDbWipeout", 0x31, 0x1F, children))),
            QVDB::eOk);
  auto* image = dynamic_cast<QVDbRasterImage*>(objectAt(db, 0x30));
  ASSERT_NE(image, nullptr);
  QVDbRasterImageImpl* impl = QVDbRasterImageImpl::getImpl(image);
  EXPECT_EQ(impl->m_position, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(impl->m_u, QVGeVector3d(0.5, 0, 0));
  EXPECT_EQ(impl->m_v, QVGeVector3d(0, 0.25, 0));
  EXPECT_EQ(impl->m_size, QVGeVector2d(640, 480));
  EXPECT_EQ(impl->m_displayOptions, 7);
  EXPECT_EQ(impl->m_brightness, 60);
  EXPECT_EQ(impl->m_contrast, 40);
  EXPECT_EQ(impl->m_fade, 10);
  EXPECT_EQ(static_cast<std::uint64_t>(impl->m_imageDefId.handle()), 0x50u);
  EXPECT_EQ(static_cast<std::uint64_t>(QVDbObjectId(impl->m_reactorId).handle()), 0x51u);
  // A wipeout has no image definition.
  auto* wipeout = dynamic_cast<QVDbWipeout*>(objectAt(db, 0x31));
  ASSERT_NE(wipeout, nullptr);
  EXPECT_TRUE(QVDbWipeoutImpl::getImpl(wipeout)->m_imageDefId.isNull());
  // The size shows that the wipeout did read the shared children and left out just the definition
  // 0x50 that it was given.
  EXPECT_EQ(QVDbWipeoutImpl::getImpl(wipeout)->m_size, QVGeVector2d(640, 480));
}

TEST(XmlWipeouts, AClipTypeBeyondThePolygonIsFatal) {
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  // Two points are announced and two are given, so the type 3 is what makes the read fail. A
  // boundary that is merely short of points is left out and the read succeeds.
  EXPECT_NE(readXmlText(db, xmlDrawing(element("QvDbWipeout", 0x30, 0x1F,
                                               value("ClipBoundaryType", "3") + value("NumClipPts", "2") +
                                                   clipPoints(2)))),
            QVDB::eOk);
  // The text is matched literally, down to the number at its end, so a change to the logged
  // message has to be repeated here.
  EXPECT_TRUE(qvtest::logged("base", "A fatal error occured in onEnd() at src/Db/XmlLoader:2604"));
}

TEST(XmlOleFrames, TheItemBytesTheirSizeOnlyAHint) {
  struct Case {
    const char* what;
    std::string children;
    std::string item;
  };
  // The item follows the bytes and not OleItemSize: a size of 100 without an item leaves it empty,
  // and a size of 2 still yields all six bytes of ABCDEF. Where two items are given, the first one
  // stays and the second is not appended.
  const std::vector<Case> cases = {
      {"no item", value("OleItemSize", "100"), ""},
      {"size differs from the bytes", value("OleItemSize", "2") + "<OleItem><![CDATA[QUJDREVG]]></OleItem>", "ABCDEF"},
      {"two items", "<OleItem><![CDATA[QUJD]]></OleItem><OleItem><![CDATA[WFla]]></OleItem>", "ABC"},
      {"size beyond the input", value("OleItemSize", "4294967295") + "<OleItem><![CDATA[QUJD]]></OleItem>", "ABC"},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, xmlDrawing(element(
                                  "QvDbOle2Frame", 0x30, 0x1F,
                                  value("Version", "2") + "<UserType value=\"Paintbrush Picture\"/>" +
                                      "<UpLeft x=\"0\" y=\"2\" z=\"0\"/><LowLeft x=\"0\" y=\"0\" z=\"0\"/>"
                                      "<UpRight x=\"3\" y=\"2\" z=\"0\"/><LowRight x=\"3\" y=\"0\" z=\"0\"/>" +
                                      value("Unknown0", "-5") + value("Unknown1", "128") + value("Unknown2", "85") +
                                      value("HimetricWidth", "2540") + value("HimetricHeight", "1270") +
                                      value("Type", "3") + value("ModelFlag", "1") + value("OutputQuality", "2") +
                                      c.children))),
              QVDB::eOk)
        << c.what;
    auto* frame = dynamic_cast<QVDbOle2Frame*>(objectAt(db, 0x30));
    ASSERT_NE(frame, nullptr) << c.what;
    QVDbOle2FrameImpl* impl = QVDbOle2FrameImpl::getImpl(frame);
    // The string is built from the iterator pair, so its length is that of the item and a zero
    // byte would not cut it short.
    EXPECT_EQ(std::string(impl->m_item.begin(), impl->m_item.end()), c.item) << c.what;
    // No item here is longer than six bytes, so a capacity above 4096 would mean that memory had
    // been reserved from the announced size, 4294967295 in the last case.
    EXPECT_LE(impl->m_item.capacity(), 4096u) << c.what;
    EXPECT_EQ(impl->m_type, 3) << c.what;
    EXPECT_EQ(std::wstring(impl->m_userType.c_str()), L"Paintbrush Picture") << c.what;
    EXPECT_EQ(impl->m_upRight, QVGePoint3d(3, 2, 0)) << c.what;
    EXPECT_EQ(impl->m_lowLeft, QVGePoint3d(0, 0, 0)) << c.what;
    // The minus sign must survive, so the value has to be read as a signed number.
    EXPECT_EQ(impl->m_unknown0, -5) << c.what;
    EXPECT_EQ(impl->m_himetricWidth, 2540) << c.what;
    EXPECT_EQ(impl->m_himetricHeight, 1270) << c.what;
    EXPECT_EQ(impl->m_outputQuality, 2) << c.what;
  }
}

}  // namespace
