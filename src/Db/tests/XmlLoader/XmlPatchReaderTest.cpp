// The patch reader: lines, arcs, texts and faces of a database take the
// values of the elements with their handles, from the third level below the
// root on; everything else is left alone.
#include <QV/Db/DbArc.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbText.h>

#include "Curves/DbArcImpl.h"
#include "Curves/DbFaceImpl.h"
#include "Curves/DbLineImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entities/DbTextImpl.h"
#include "QvXmlFiles.h"
#include "XmlLoader/XmlPatchReader.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// The handle goes through std::uint64_t and then to unsigned long long, the type that "%llX"
// reads. At most 16 upper-case digits and the terminator fit the 32 characters, and no "0x" is
// written, so a test that wants the prefix adds it itself.
std::string hex(const QVDbObjectId& id) {
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return text;
}

// As a base of Drawing this runs before any member of Drawing is constructed, so the object
// classes are registered by the time the database is built.
struct Classes {
  Classes() { qvtest::registerObjectClasses(); }
};

// A database with one line, arc, text and face in model space.
struct Drawing : Classes {
  QVDbDatabase db;
  QVDbObjectId line, arc, text, face;
  Drawing() {
    auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
    // The append fills in the id, and only the id is kept; the accessors below open the entity
    // again through it.
    auto add = [&](QVDbEntity* entity) {
      QVDbObjectId id;
      space->appendAcDbEntity(id, entity);
      return id;
    };
    // No patch in these tests carries the point (9, 9, 9), so finding it afterwards shows that the
    // line was left alone.
    line = add(new QVDbLine(QVGePoint3d(9, 9, 9), QVGePoint3d(8, 8, 8)));
    arc = add(new QVDbArc);
    text = add(new QVDbText);
    face = add(new QVDbFace);
    QVDbFaceImpl* f = faceImpl();
    // Corner i lies at (i, i, i), so a corner that a patch leaves out can be told by its number:
    // corner 3 must still read (3, 3, 3).
    for (unsigned short i = 0; i < 4; ++i)
      f->setCorner(i, QVGePoint3d(i, i, i));
    // One hidden edge beside the others lets a test tell an edge that was kept from one that was
    // set visible.
    f->setEdgeVisible(3, false);
    // A height other than 0 is needed here, since a later test expects a patch without "Height" to
    // bring it down to 0.
    textImpl()->setHeight(2.5);
    arcImpl()->setCenter(QVGePoint3d(1, 1, 0));
    arcImpl()->setRadius(5);
  }
  QVDbLineImpl* lineImpl() { return QVDbLineImpl::getImpl(line.openObject<QVDbLine>()); }
  QVDbArcImpl* arcImpl() { return dynamic_cast<QVDbArcImpl*>(QVDbObjectImpl::getImpl(arc.openObject<QVDbArc>())); }
  QVDbTextImpl* textImpl() { return QVDbTextImpl::getImpl(text.openObject<QVDbText>()); }
  QVDbFaceImpl* faceImpl() { return QVDbFaceImpl::getImpl(face.openObject<QVDbFace>()); }

  // Wraps the body so that its elements stand on the third level below the root: Sections is the
  // first, QvDbObjects the second. The result is that of parse(): 0 for a document read to its
  // end, -1 for one that is not well-formed. What the reader throws passes through to the test.
  int patch(const std::string& body) {
    const qvtest::TempDir dir;
    const std::string path = dir.file("patch.xml");
    qvtest::writeFile(path, "<?xml version=\"1.0\"?>\n<QVDB_DOCUMENT><Sections><QvDbObjects>" + body +
                                "</QvDbObjects></Sections></QVDB_DOCUMENT>\n");
    QvXmlFileReader reader(std::wstring(path.begin(), path.end()).c_str(), QVDbDatabaseImpl::getImpl(&db));
    return reader.parse();
  }
};

// One line takes three elements in turn, and the later checks rest on what the earlier ones left
// behind.
TEST(XmlPatchReader, PatchesLinesByHandleInTheOrderOfTheirPoints) {
  Drawing d;
  // With "0x" or without; the end point given first is the start point.
  EXPECT_EQ(d.patch("<QvDbLine handle=\"0x" + hex(d.line) +
                    "\"><EndPoint x=\"1\" y=\"2\" z=\"3\"/><StartPoint x=\"4\" y=\"5\"/></QvDbLine>"),
            0);
  // The element named EndPoint comes first in the document and so gives the start; the element
  // names do not decide which end a point sets.
  EXPECT_EQ(d.lineImpl()->startPoint(), QVGePoint3d(1, 2, 3));
  // The second point has no "z", which reads as 0, not as the 8 the end point had before.
  EXPECT_EQ(d.lineImpl()->endPoint(), QVGePoint3d(4, 5, 0));
  EXPECT_EQ(d.lineImpl()->thickness(), 0.0);
  // Two elements of one handle: the later one wins. One point keeps the end.
  EXPECT_EQ(d.patch("<QvDbLine handle=\"" + hex(d.line) + "\"><Thickness value=\"2\"/></QvDbLine><QvDbLine handle=\"" +
                    hex(d.line) + "\"><StartPoint x=\"7\" y=\"7\" z=\"7\"/><Thickness value=\"3\"/></QvDbLine>"),
            0);
  // The first of the two elements has no point and moves nothing. The second has a single one,
  // which counts as the first point and so replaces the start, while the end stays (4, 5, 0) from
  // the patch before.
  EXPECT_EQ(d.lineImpl()->startPoint(), QVGePoint3d(7, 7, 7));
  EXPECT_EQ(d.lineImpl()->endPoint(), QVGePoint3d(4, 5, 0));
  // The thickness was 2 after the first element and 3 after the second, so elements of one handle
  // are applied one after the other.
  EXPECT_EQ(d.lineImpl()->thickness(), 3.0);
}

TEST(XmlPatchReader, RecognisesEntitiesFromTheThirdLevelOn) {
  Drawing d;
  // The file is written by hand because patch() would put the body on the third level, and this
  // test needs the levels above it.
  const qvtest::TempDir dir;
  const std::string path = dir.file("levels.xml");
  const std::string element = "<QvDbLine handle=\"" + hex(d.line) + "\"><StartPoint x=\"1\" y=\"1\" z=\"1\"/></QvDbLine>";
  // The same element stands one level below the root and, inside A, two levels below it. Neither
  // is deep enough to be taken for an entity.
  qvtest::writeFile(path, "<QVDB_DOCUMENT>" + element + "<A>" + element + "</A></QVDB_DOCUMENT>");
  QvXmlFileReader reader(std::wstring(path.begin(), path.end()).c_str(), QVDbDatabaseImpl::getImpl(&d.db));
  EXPECT_EQ(reader.parse(), 0);
  EXPECT_EQ(d.lineImpl()->startPoint(), QVGePoint3d(9, 9, 9));
  // Deeper, under any parents, it is; inside another line it is not.
  EXPECT_EQ(d.patch("<X><Y>" + element + "</Y></X>"), 0);
  // Inside X and Y the element is on the fifth level below the root, and the names of its parents
  // do not matter.
  EXPECT_EQ(d.lineImpl()->startPoint(), QVGePoint3d(1, 1, 1));
  // The inner element has the handle of the real line but is read as a child of the outer one, so
  // its point (2, 2, 2) must not arrive.
  EXPECT_EQ(d.patch("<QvDbLine handle=\"FFFF\"><QvDbLine handle=\"" + hex(d.line) +
                    "\"><StartPoint x=\"2\" y=\"2\" z=\"2\"/></QvDbLine></QvDbLine>"),
            0);
  EXPECT_EQ(d.lineImpl()->startPoint(), QVGePoint3d(1, 1, 1));
}

TEST(XmlPatchReader, LeavesOtherClassesAndForeignDocumentsAlone) {
  Drawing d;
  // The handle belongs to the arc while the element is one for a line. A match needs both handle
  // and class, and a mismatch is skipped without an error: the result is still 0.
  EXPECT_EQ(d.patch("<QvDbLine handle=\"" + hex(d.arc) + "\"><StartPoint x=\"1\" y=\"1\" z=\"1\"/></QvDbLine>"), 0);
  // Centre and radius are those the Drawing constructor set.
  EXPECT_EQ(d.arcImpl()->center(), QVGePoint3d(1, 1, 0));
  EXPECT_EQ(d.arcImpl()->radius(), 5.0);
  const qvtest::TempDir dir;
  const std::string path = dir.file("other.xml");
  qvtest::writeFile(path, "<Other><A><QvDbLine handle=\"" + hex(d.line) +
                              "\"><StartPoint x=\"0\" y=\"0\" z=\"0\"/></QvDbLine></A></Other>");
  QvXmlFileReader reader(std::wstring(path.begin(), path.end()).c_str(), QVDbDatabaseImpl::getImpl(&d.db));
  // A root element of another name is no error either; the document is read to its end and changes
  // nothing.
  EXPECT_EQ(reader.parse(), 0);
  EXPECT_EQ(d.lineImpl()->startPoint(), QVGePoint3d(9, 9, 9));
}

// For arcs and texts a field missing from the element is reset, where a line keeps the points it
// is not given.
TEST(XmlPatchReader, ArcsAndTextsTakeEveryFieldAbsentOrNot) {
  Drawing d;
  EXPECT_EQ(d.patch("<QvDbArc handle=\"" + hex(d.arc) +
                    "\"><Center x=\"3\" y=\"4\" z=\"0\"/><Radius value=\"2\"/><StartAngle value=\"0.25\"/>"
                    "<EndAngle value=\"1\"/></QvDbArc>"),
            0);
  EXPECT_EQ(d.arcImpl()->center(), QVGePoint3d(3, 4, 0));
  EXPECT_EQ(d.arcImpl()->radius(), 2.0);
  EXPECT_EQ(d.arcImpl()->startAngle(), 0.25);
  EXPECT_EQ(d.arcImpl()->endAngle(), 1.0);
  EXPECT_EQ(d.arcImpl()->thickness(), 0.0);
  // A text with only its string moves to the origin, height and angle 0.
  EXPECT_EQ(d.patch("<QvDbText handle=\"" + hex(d.text) + "\"><Text value=\"first\"/><Text value=\"caf\xC3\xA9\"/></QvDbText>"),
            0);
  QVDbTextImpl* text = d.textImpl();
  // Of two Text children the later one wins, and its two UTF-8 bytes C3 A9 become the single
  // character U+00E9.
  EXPECT_EQ(std::wstring(text->textString().c_str()), L"caf\u00E9");
  // The constructor set 2.5, so the 0 comes from the patch and not from the new text.
  EXPECT_EQ(text->height(), 0.0);
  EXPECT_EQ(text->rotation(), 0.0);
  EXPECT_EQ(text->ocsPosition(), QVGePoint3d(0, 0, 0));
  // The alignment point's z is the elevation that stays.
  EXPECT_EQ(d.patch("<QvDbText handle=\"" + hex(d.text) +
                    "\"><Position x=\"1\" y=\"2\" z=\"3\"/><AlignmentPoint x=\"4\" y=\"5\" z=\"6\"/>"
                    "<Height value=\"2\"/><Angle value=\"0.5\"/><Oblique value=\"0.1\"/></QvDbText>"),
            0);
  // Position gives x and y, but its z of 3 gives way to the 6 of the alignment point.
  EXPECT_EQ(text->ocsPosition(), QVGePoint3d(1, 2, 6));
  EXPECT_EQ(text->ocsAlignmentPoint(), QVGePoint3d(4, 5, 6));
  EXPECT_EQ(text->height(), 2.0);
  EXPECT_EQ(text->rotation(), 0.5);
  // 0.1 has no exact binary form, so this check allows a tolerance, while 2 and 0.5 above are
  // compared exactly.
  EXPECT_NEAR(text->oblique(), 0.1, 1e-15);
}

TEST(XmlPatchReader, FacesTakeThePointsGivenAndTheirEdges) {
  Drawing d;
  EXPECT_EQ(d.patch("<QvDbFace handle=\"" + hex(d.face) +
                    "\"><Point x=\"10\" y=\"0\" z=\"0\"/><Point x=\"11\" y=\"0\" z=\"0\"/><Point x=\"12\" y=\"0\" z=\"0\"/>"
                    "<FaceFlags value=\"5\"/></QvDbFace>"),
            0);
  QVDbFaceImpl* face = d.faceImpl();
  EXPECT_EQ(face->corner(0), QVGePoint3d(10, 0, 0));
  EXPECT_EQ(face->corner(2), QVGePoint3d(12, 0, 0));
  // Three points fill corners 0 to 2, and the fourth keeps its starting value.
  EXPECT_EQ(face->corner(3), QVGePoint3d(3, 3, 3));
  // A set bit hides its edge: 5 is 0101 in binary, so edges 0 and 2 are hidden and edge 1 is
  // visible.
  EXPECT_FALSE(face->edgeVisiblity(0));
  EXPECT_TRUE(face->edgeVisiblity(1));
  EXPECT_FALSE(face->edgeVisiblity(2));
  // Bit 3 of the 5 is clear, which would show the edge, yet it stays hidden as the constructor
  // left it: with three points given, only the first three edges take their flags.
  EXPECT_FALSE(face->edgeVisiblity(3));
  // 300 keeps its low 8 bits, 44: edges 2 and 3.
  EXPECT_EQ(d.patch("<QvDbFace handle=\"" + hex(d.face) +
                    "\"><FaceFlags value=\"300\"/><Point x=\"0\" y=\"0\" z=\"0\"/><Point/><Point/><Point/>"
                    "</QvDbFace>"),
            0);
  // Four points are given now, so all four edges follow the flags: 44 is 101100 in binary, with
  // bits 0 and 1 clear and bits 2 and 3 set. The flags stand before the points here, so the order
  // of the children makes no difference.
  EXPECT_TRUE(face->edgeVisiblity(0));
  EXPECT_TRUE(face->edgeVisiblity(1));
  EXPECT_FALSE(face->edgeVisiblity(2));
  EXPECT_FALSE(face->edgeVisiblity(3));
}

TEST(XmlPatchReader, ErrorsReachTheCallerAndWhatCameBeforeStays) {
  Drawing d;
  std::string five;
  for (int i = 0; i < 5; ++i)
    five += "<Point x=\"" + std::to_string(20 + i) + "\" y=\"0\" z=\"0\"/>";
  // The error is caught by hand, not with EXPECT_THROW, so that its text can be compared too.
  try {
    d.patch("<QvDbFace handle=\"" + hex(d.face) + "\">" + five + "</QvDbFace>");
    ADD_FAILURE() << "no error for a fifth corner";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "invalid index > 3");
  }
  // The points run from x = 20 to x = 24. The first four were stored before the fifth raised the
  // error, and nothing is rolled back, so corner 3 holds 23.
  EXPECT_EQ(d.faceImpl()->corner(3), QVGePoint3d(23, 0, 0));
  // A value that is no number raises its own exception type instead of counting as 0 or giving -1.
  EXPECT_THROW(d.patch("<QvDbArc handle=\"" + hex(d.arc) + "\"><Radius value=\"wide\"/></QvDbArc>"),
               std::invalid_argument);
  // Bytes that are not UTF-8 never reach the decoder: the parser stops.
  EXPECT_EQ(d.patch("<QvDbText handle=\"" + hex(d.text) + "\"><Text value=\"\xF8\"/></QvDbText>"), -1);
  // The text never had a string, and the stopped parser has not given it one.
  EXPECT_TRUE(d.textImpl()->textString().isEmpty());
  // Not well-formed: -1, the line before the error patched.
  EXPECT_EQ(d.patch("<QvDbLine handle=\"" + hex(d.line) + "\"><StartPoint x=\"6\" y=\"6\" z=\"6\"/></QvDbLine><Cut"),
            -1);
  // The first element was complete when the parser met the cut one, so its change stays although
  // the result is -1.
  EXPECT_EQ(d.lineImpl()->startPoint(), QVGePoint3d(6, 6, 6));
  // Naming a file that does not exist is no error yet; parse() is what throws, so only that call
  // stands inside the check.
  QvXmlFileReader missing(L"/nonexistent/folder/patch.xml", QVDbDatabaseImpl::getImpl(&d.db));
  EXPECT_THROW(missing.parse(), std::logic_error);
}

}  // namespace
