/*
 * Draws through recording and measuring objects and checks what comes out: the primitives stored
 * in a metafile, their XML form, and the bounding box of an extents calculator. Single primitives
 * are built directly and dumped to a recording filer. One large test instead sends a drawable
 * through the vectorizer and compares the complete document, so drawEverything and
 * expectedEverything have to be changed together. The extents tests use the same drawing interface
 * but expect a box and an empty metafile. Operations the calculator does not measure must throw
 * and leave the box alone.
 */
#include "support/GiFakes.h"

#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiClipBoundary.h>
#include <QV/Gi/GiExtCalculator.h>
#include <QV/Gi/GiImage.h>
#include <QV/Gi/GiPrimitiveCircle.h>
#include <QV/Gi/GiPrimitiveCurves.h>
#include <QV/Gi/GiPrimitiveTraits.h>
#include <QV/Gi/GiTransform.h>
#include <QV/Gi/GiPrimitiveSurfaces.h>
#include <QV/Gi/GiPrimitiveText.h>
#include <QV/XmlIO/DB2XmlWriter.h>
#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qvgitest;
using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;

// Uses a new filer for each call, so the result holds the lines of this one primitive and two
// dumps can be compared directly.
Lines dumpOf(QVGiPrimitiveBase& primitive) {
  qvtest::RecordingXmlFiler filer;
  primitive.WriteXmlDump(filer);
  return filer.lines();
}

TEST(GiPrimitives, CircleThicknessAndDegenerateRadius) {
  struct Case {
    double thickness;
    const char* written;
  };
  // The sign is dropped, so -2 is written as 2, and a tiny thickness such as 5e-11 is written as
  // 0.
  const Case cases[] = {{-2.0, "Circle WriteDouble Thickness=2 code=-1"},
                        {5e-11, "Circle WriteDouble Thickness=0 code=-1"},
                        {0.0, "Circle WriteDouble Thickness=0 code=-1"}};
  for (const Case& c : cases) {
    Context context;
    Vectorizer vectorizer(&context);
    Drawable drawable(9);
    // The lambda captures c by reference, which is fine because it runs inside vectorizer.draw in
    // the same pass of the loop.
    drawable.setTraits = [&](QVGiSubEntityTraits& t) { t.setThickness(c.thickness); };
    drawable.world = [](QVGiWorldDraw& draw) { draw.geometry().circle(QVGePoint3d(), 1.0, QVGeVector3d(0, 0, 2)); };
    vectorizer.draw(&drawable);
    qvtest::RecordingXmlFiler filer;
    vectorizer.WriteXmlDump(filer);
    // Dumped through the vectorizer, the circle lies below the metafile and its entity, so the
    // recorded line begins with that path; a circle dumped on its own begins with Circle.
    const std::string line = std::string("GiMetafile/GiEntity/") + c.written;
    EXPECT_NE(std::find(filer.lines().begin(), filer.lines().end(), line), filer.lines().end()) << c.thickness;
  }
  // A radius of 1e-17 counts as no circle: the element and its owner are still written, but not
  // the centre, radius, normal or thickness.
  QVGiPrimitiveCircle tiny(3, QVGePoint3d(), 1e-17, QVGeVector3d::kZAxis, nullptr);
  EXPECT_EQ(dumpOf(tiny), (Lines{"child Circle", "Circle WriteUInt64Hex ownerEntityHandle=0x3 code=-1 inline"}));
}

TEST(GiPrimitives, EmptyPolygonWritesOnlyItsOwner) {
  QVGiPrimitivePolygon none(1, 0, nullptr);
  QVGePoint3d p;
  // A valid pointer with a count of 0 must dump the same as no pointer at all.
  QVGiPrimitivePolygon noCount(1, 0, &p);
  EXPECT_EQ(dumpOf(none), (Lines{"child Polygon", "Polygon WriteUInt64Hex ownerEntityHandle=0x1 code=-1 inline"}));
  EXPECT_EQ(dumpOf(noCount), dumpOf(none));
}

TEST(GiPrimitives, TextTakesLengthCharactersWhenALengthIsGiven) {
  struct Case {
    int length;
    const wchar_t* kept;
  };
  // Any negative length takes the whole string. Otherwise the text ends at the length or at the
  // terminating zero, whichever comes first: 3 keeps Hel, while 40 keeps Hello and reads no
  // further.
  const Case cases[] = {{-1, L"Hello"}, {3, L"Hel"}, {0, L""}, {5, L"Hello"}, {40, L"Hello"}, {-7, L"Hello"}};
  for (const Case& c : cases) {
    QVGiPrimitiveText text(1, QVGePoint3d(), QVGeVector3d::kZAxis, QVGeVector3d(1, 0, 0), L"Hello", c.length, false,
                           nullptr);
    EXPECT_EQ(text.message(), c.kept) << c.length;
    // length() returns the number that was passed in, such as -7 or 40, and not the number of
    // characters kept.
    EXPECT_EQ(text.length(), c.length);
  }
  // A buffer without a terminating zero is read no further than the length.
  const wchar_t unterminated[3] = {L'a', L'b', L'c'};
  QVGiPrimitiveText text(1, QVGePoint3d(), QVGeVector3d::kZAxis, QVGeVector3d(1, 0, 0), unterminated, 3, true,
                         nullptr);
  EXPECT_EQ(text.message(), L"abc");
}

TEST(GiPrimitives, ShellCountsFacesAndEdgesOfItsFaceList) {
  const QVGePoint3d vertices[6];
  // Each loop is a count followed by that many indices. The loop starting with 3 gives one face
  // and three edges; the one starting with -3 gives three more edges but no face, hence 1 face and
  // 6 edges.
  const int faceList[] = {3, 0, 1, 2, -3, 3, 4, 5};
  QVGiFaceData faces;
  // The attribute arrays carry no size of their own: they must hold one entry per face and per
  // edge as the shell counts them, here 1 and 6.
  faces.setColors(new unsigned short[1]{4});
  QVGiEdgeData edges;
  edges.setVisibility(new unsigned char[6]{1, 1, 1, 0, 0, 0});
  QVGiPrimitiveShell shell(2, 6, vertices, 8, faceList, &edges, &faces, nullptr, nullptr, false);
  EXPECT_EQ(shell.faceCount(), 1u);
  EXPECT_EQ(shell.edgeCount(), 6u);
  const Lines lines = dumpOf(shell);
  // The face list is written entry by entry, counts included, which makes eight lines.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("WriteInt32 Face=") != std::string::npos; }),
            8);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "EdgeData WriteUInt8 Visibility=0 code=-1"), 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "FaceData WriteUInt16 Color=4 code=-1"), 1);
}

TEST(GiPrimitives, MeshCountsAndEmptyMeshes) {
  struct Case {
    unsigned rows, columns;
    std::uint64_t edges, faces;
  };
  // Edges are rows * (columns - 1) + columns * (rows - 1), so 3 x 4 gives 3 * 3 + 4 * 2 = 17, and
  // faces are 2 * 3 = 6. With unsigned sizes 0 - 1 would wrap round, so an empty row or column
  // count has to be caught and give 0 for both.
  const Case cases[] = {{3, 4, 17, 6}, {1, 1, 0, 0}, {0, 4, 0, 0}, {4, 0, 0, 0}, {2, 3, 7, 2}};
  // Twelve points are enough for the largest case, 3 x 4; the smaller meshes use only the
  // beginning.
  const QVGePoint3d vertices[12];
  for (const Case& c : cases) {
    QVGiEdgeData edges;
    // 17 edge and 6 face colours fit the largest case. The parentheses zero them, so no copy reads
    // uninitialised values.
    edges.setColors(new unsigned short[17]());
    QVGiFaceData faces;
    faces.setColors(new unsigned short[6]());
    QVGiPrimitiveMesh mesh(1, c.rows, c.columns, vertices, &edges, &faces, nullptr, false);
    EXPECT_EQ(mesh.vertices().size(), c.rows * c.columns);
    EXPECT_EQ(mesh.edgeCount(), c.edges) << c.rows << "x" << c.columns;
    EXPECT_EQ(mesh.faceCount(), c.faces) << c.rows << "x" << c.columns;
  }
  QVGiEdgeData edges;
  edges.setColors(new unsigned short[1]{9});
  // One row of two points has 1 * 1 + 2 * 0 = 1 edge and no face, so the single colour is exactly
  // enough.
  QVGiPrimitiveMesh mesh(1, 1, 2, vertices, &edges, nullptr, nullptr, false);
  const Lines lines = dumpOf(mesh);
  // The data follows the mesh element as its sibling.
  EXPECT_EQ(lines.back(), "EdgeData WriteUInt16 Color=9 code=-1");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "child EdgeData"), lines.end());
}

// A drawable that uses every recording operation once.
void drawEverything(QVGiWorldDraw& draw) {
  // The calls below must stay in the order of the elements in expectedEverything, since the two
  // are compared as one text.
  QVGiWorldGeometry& g = draw.geometry();
  const QVGePoint3d line[2] = {QVGePoint3d(0, 0, 0), QVGePoint3d(1.5, 2, 0)};
  g.worldLine(line);
  const QVGeVector3d up(0, 0, 1);
  // The same two points as the line before, now with a normal: both calls record a Polyline, but
  // only this one gets a Normal element.
  g.polyline(2, line, &up, 0);
  g.polygon(2, line);
  g.ray(line[0], line[1]);
  g.xline(line[0], line[1]);
  g.circle(QVGePoint3d(1, 1, 0), 2.0, up);
  // The circle through these three points has its centre at the origin and radius 1, and those
  // derived values are what the dump shows.
  g.circle(QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(-1, 0, 0));
  // The sweep becomes the end angle, counted from a start angle of 0 at the reference vector.
  g.circularArc(QVGePoint3d(), 1.0, up, QVGeVector3d(1, 0, 0), kPi / 2, kQVGiArcSimple);
  // Starts at (1,0,0), passes (0,1,0) and ends at (-1,0,0), half a turn, so the expected end angle
  // is pi.
  g.circularArc(QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(-1, 0, 0), kQVGiArcSimple);
  QVGePoint3dArray control;
  control.push_back(QVGePoint3d(0, 0, 0));
  control.push_back(QVGePoint3d(1, 1, 0));
  control.push_back(QVGePoint3d(2, 0, 0));
  // Three control points at degree 2 need 3 + 2 + 1 = 6 knots.
  const double knotValues[] = {0, 0, 0, 1, 1, 1};
  QVGeKnotVector knots;
  knots.set(6, knotValues);
  QVGeNurbCurve3d curve(2, knots, control, QVGeDoubleArray(), false);
  g.nurbs(curve);
  const QVGePoint3d grid[4] = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 0),
                               QVGePoint3d(1, 1, 0)};
  QVGiFaceData faces;
  // A 2 x 2 mesh has a single face, so one colour is enough.
  faces.setColors(new unsigned short[1]{3});
  g.mesh(2, 2, grid, nullptr, &faces, nullptr, false);
  const int faceList[] = {3, 0, 1, 2};
  QVGiVertexData vertexData;
  vertexData.setOrientationFlag(kQVGiClockwise);
  // Uses only the first three points of grid. The vertex data holds no arrays, so its orientation
  // alone appears, as Prop 1.
  g.shell(3, grid, 4, faceList, nullptr, nullptr, &vertexData, nullptr, false);
  QVGiTextStyle style;
  style.ttfDescriptor().typeface = L"Arial";
  style.ttfDescriptor().flags = 0x02000000;
  // The message contains characters that XML has to escape. The length of -1 takes the whole
  // string and is itself written as -1.
  g.text(QVGePoint3d(1, 2, 3), up, QVGeVector3d(1, 0, 0), L"A&B<C>", -1, false, &style);
  QVGeMatrix3d scale = QVGeMatrix3d::kIdentity;
  // A large and a small entry exercise the number format of the matrix text: they must appear as
  // 1.5e+07 and 0.0001.
  scale(0, 0) = 1.5e7;
  scale(1, 3) = 0.0001;
  g.pushModelTransform(scale);
  QVGiClipBoundary boundary;
  boundary.m_vNormal = up;
  boundary.m_ptPoint = QVGePoint3d(0.5, 0, 0);
  boundary.m_Points.push_back(QVGePoint2d(0, 0));
  boundary.m_Points.push_back(QVGePoint2d(10, 5));
  g.pushClipBoundary(&boundary);
  // The pops mirror the pushes: the clip boundary was pushed inside the transform, so it has to go
  // first.
  g.popClipBoundary();
  g.popModelTransform();
}

// Builds the document by putting the same traits fragment in front of each geometric primitive;
// the transform and clip boundary elements go without it. The text is compared whole, so
// indentation, line ends and the space at the end of each matrix matter.
std::string expectedEverything() {
  // Before each geometric primitive: the colour of an unknown layer (ACI 7) and weight 0.
  const std::string traits = R"XML(      <ColorIndexTrait ownerEntityHandle="0x1F">
        <ColorIndex value="7"/>
      </ColorIndexTrait>
      <LineWeightTrait ownerEntityHandle="0x1F">
        <LineWeightIndex value="0"/>
      </LineWeightTrait>
)XML";
  // Plain numeric elements carry enough digits to restore the double exactly, so a text size of
  // 0.2 reads 0.20000000000000001. The matrix and point list strings use a shorter form.
  return R"XML(<?xml version="1.0" encoding="UTF-8"?>
<QVDB_DOCUMENT>
  <GiMetafile>
    <GiEntity handle="0x1F">
)XML" + traits + R"XML(      <Polyline ownerEntityHandle="0x1F">
        <Point x="0" y="0" z="0"/>
        <Point x="1.5" y="2" z="0"/>
      </Polyline>
)XML" + traits + R"XML(      <Polyline ownerEntityHandle="0x1F">
        <Point x="0" y="0" z="0"/>
        <Point x="1.5" y="2" z="0"/>
        <Normal x="0" y="0" z="1"/>
      </Polyline>
)XML" + traits + R"XML(      <Polygon ownerEntityHandle="0x1F">
        <Vertex x="0" y="0" z="0"/>
        <Vertex x="1.5" y="2" z="0"/>
      </Polygon>
)XML" + traits + R"XML(      <Ray ownerEntityHandle="0x1F">
        <BasePoint x="0" y="0" z="0"/>
        <ThroughPoint x="1.5" y="2" z="0"/>
      </Ray>
)XML" + traits + R"XML(      <XLine ownerEntityHandle="0x1F">
        <FirstPoint x="0" y="0" z="0"/>
        <SecondPoint x="1.5" y="2" z="0"/>
      </XLine>
)XML" + traits + R"XML(      <Circle ownerEntityHandle="0x1F">
        <Center x="1" y="1" z="0"/>
        <Radius value="2"/>
        <Normal x="0" y="0" z="1"/>
        <Thickness value="0"/>
      </Circle>
)XML" + traits + R"XML(      <Circle ownerEntityHandle="0x1F">
        <Center x="0" y="0" z="0"/>
        <Radius value="1"/>
        <Normal x="0" y="0" z="1"/>
        <Thickness value="0"/>
      </Circle>
)XML" + traits + R"XML(      <CircularArc ownerEntityHandle="0x1F">
        <Center x="0" y="0" z="0"/>
        <Radius value="1"/>
        <Normal x="0" y="0" z="1"/>
        <StartAngle value="0"/>
        <EndAngle value="1.5707963267948966"/>
        <RefVec x="1" y="0" z="0"/>
      </CircularArc>
)XML" + traits + R"XML(      <CircularArc ownerEntityHandle="0x1F">
        <Center x="0" y="0" z="0"/>
        <Radius value="1"/>
        <Normal x="0" y="0" z="1"/>
        <StartAngle value="0"/>
        <EndAngle value="3.1415926535897931"/>
        <RefVec x="1" y="0" z="0"/>
      </CircularArc>
)XML" + traits + R"XML(      <Nurb ownerEntityHandle="0x1F">
        <ControlPoint x="0" y="0" z="0"/>
        <ControlPoint x="1" y="1" z="0"/>
        <ControlPoint x="2" y="0" z="0"/>
        <StartTangent x="0" y="0" z="0"/>
        <EndTangent x="0" y="0" z="0"/>
        <FitTolerance value="1E-10"/>
        <KnotParameterization value="0"/>
        <Degree value="2"/>
        <Rational value="0"/>
        <Periodic value="0"/>
        <Knot value="0"/>
        <Knot value="0"/>
        <Knot value="0"/>
        <Knot value="1"/>
        <Knot value="1"/>
        <Knot value="1"/>
      </Nurb>
)XML" + traits + R"XML(      <Mesh ownerEntityHandle="0x1F">
        <Rows value="2"/>
        <Columns value="2"/>
        <Vertex x="0" y="0" z="0"/>
        <Vertex x="1" y="0" z="0"/>
        <Vertex x="0" y="1" z="0"/>
        <Vertex x="1" y="1" z="0"/>
      </Mesh>
      <FaceData>
        <Color value="3"/>
      </FaceData>
)XML" + traits + R"XML(      <Shell ownerEntityHandle="0x1F">
        <Vertex x="0" y="0" z="0"/>
        <Vertex x="1" y="0" z="0"/>
        <Vertex x="0" y="1" z="0"/>
        <Face value="3"/>
        <Face value="0"/>
        <Face value="1"/>
        <Face value="2"/>
      </Shell>
      <VertexData>
        <Prop value="1"/>
      </VertexData>
)XML" + traits + R"XML(      <Text ownerEntityHandle="0x1F">
        <Position x="1" y="2" z="3"/>
        <Normal x="0" y="0" z="1"/>
        <Direction x="1" y="0" z="0"/>
        <Message value="A&amp;B&lt;C&gt;"/>
        <Lenght value="-1"/>
        <isRaw value="0"/>
        <CodePage value="0"/>
        <isBackward value="0"/>
        <isUpsideDown value="0"/>
        <isVertical value="0"/>
        <ObliquingAngle value="0"/>
        <TextSize value="0.20000000000000001"/>
        <EmHeight value="0"/>
        <Typeface value="Arial"/>
        <isBold value="1"/>
        <isItalic value="0"/>
      </Text>
      <Transform ownerEntityHandle="0x1F">
        <Matrix value="1.5e+07 0 0 0 0 1 0 0.0001 0 0 1 0 "/>
      </Transform>
      <PushClipBoundary ownerEntityHandle="0x1F">
        <Normal value="0 0 1"/>
        <Point value="0.5 0 0"/>
        <Points value="0 0;10 5;"/>
        <ToClipSpace value="1 0 0 0 0 1 0 0 0 0 1 0 "/>
        <InverseBlockRefXForm value="1 0 0 0 0 1 0 0 0 0 1 0 "/>
      </PushClipBoundary>
      <PopClipBoundary ownerEntityHandle="0x1F"/>
      <PopTransform ownerEntityHandle="0x1F"/>
    </GiEntity>
  </GiMetafile>
</QVDB_DOCUMENT>
)XML";
}

TEST(GiPrimitives, MetafileOfEveryPrimitiveKindAsXml) {
  Context context;
  Vectorizer vectorizer(&context);
  Drawable drawable(0x1F);
  // 256 means colour by layer and is not itself a palette colour, so it is resolved while drawing;
  // that is why the expected traits hold 7.
  drawable.setTraits = [](QVGiSubEntityTraits& t) { t.setColor(static_cast<unsigned short>(256)); };
  drawable.world = drawEverything;
  // The document is worth comparing only if the drawing succeeded, so a false result ends the test
  // here.
  ASSERT_TRUE(vectorizer.draw(&drawable));
  const std::string text = qvtest::writeDocument([&](QVDB2XmlWriter& root) { vectorizer.WriteXmlDump(root); });
  EXPECT_EQ(text, expectedEverything());
}

TEST(GiPrimitives, RefusedElementsWriteNothing) {
  // Refuses the outer element of each object dumped below. None of them may go on to write its
  // owner, its values or a closing part.
  qvtest::RecordingXmlFiler filer({L"Ray", L"Transform", L"Thickness", L"GiEntity"});
  QVGiPrimitiveRay(1, QVGePoint3d(), QVGePoint3d()).WriteXmlDump(filer);
  QVGiTransform(1, QVGeMatrix3d::kIdentity).WriteXmlDump(filer);
  QVGiPrimitiveTraitThickness(1, 2.0).WriteXmlDump(filer);
  QVGiEntity(1).WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{"refused Ray", "refused Transform", "refused Thickness", "refused GiEntity"}));
}

TEST(GiPrimitives, IdentityMatrixText) {
  QVGiTransform identity(1, QVGeMatrix3d::kIdentity);
  // The text holds the first three rows of the matrix, twelve numbers with a space after each one,
  // which explains the double space before code.
  EXPECT_EQ(dumpOf(identity).back(), "Transform WriteString Matrix=1 0 0 0 0 1 0 0 0 0 1 0  code=-1");
}

// --- extents

TEST(GiTempExtCalc, FreshBoxIsInvalid) {
  QVGiTempExtCalc calc;
  QVGeExtents3d box;
  calc.getExtents(box);
  // A new box is inverted, with its minimum at 1e20 and its maximum at -1e20, so the first point
  // added replaces both corners.
  EXPECT_EQ(box.minPoint().x, 1e20);
  EXPECT_EQ(box.maxPoint().z, -1e20);
  // No points means nothing is added: the call returns false and the box stays inverted.
  EXPECT_FALSE(calc.polygon(0u, nullptr));
  calc.getExtents(box);
  EXPECT_EQ(box.minPoint().y, 1e20);
}

TEST(GiTempExtCalc, AddingOperations) {
  // One or more calls that add geometry, with the corners of the box expected afterwards; what
  // labels the case in failure messages.
  struct Case {
    const char* what;
    std::function<bool(QVGiTempExtCalc&)> add;
    QVGePoint3d min, max;
  };
  const QVGePoint3d grid[6] = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(2, 0, 0),
                               QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(2, 1, 9)};
  // The boundary points count at z = 0 and the reference point as it stands: (1,1,0), (-1,2,0) and
  // (0,0,5) span (-1,0,0) to (1,2,5).
  QVGiClipBoundary boundary;
  boundary.m_ptPoint = QVGePoint3d(0, 0, 5);
  boundary.m_Points.push_back(QVGePoint2d(1, 1));
  boundary.m_Points.push_back(QVGePoint2d(-1, 2));
  // A ray has no end, yet its case expects just the two given points, (0,0,0) and (1,0,0), to
  // count.
  const Case cases[] = {
      {"first point", [](QVGiTempExtCalc& c) { const QVGePoint3d p(1, 2, 3); return c.polygon(1u, &p); },
       QVGePoint3d(1, 2, 3), QVGePoint3d(1, 2, 3)},
      {"mesh of 2 x 3", [&](QVGiTempExtCalc& c) { return c.mesh(2, 3, grid, nullptr, nullptr, nullptr, false); },
       QVGePoint3d(0, 0, 0), QVGePoint3d(2, 1, 9)},
      {"image with all four corners",
       [](QVGiTempExtCalc& c) {
         // The corners are the origin, (1,1,0), (-1,1,0) and their sum (0,2,0). Without the fourth
         // the box would stop at y = 1 instead of 2.
         return c.image(QVGiImageBGRA32(), QVGePoint3d(), QVGeVector3d(1, 1, 0),
                        QVGeVector3d(-1, 1, 0), QVGiGeometry::kTransparencyOff);
       },
       QVGePoint3d(-1, 0, 0), QVGePoint3d(1, 2, 0)},
      {"ray", [](QVGiTempExtCalc& c) { return c.ray(QVGePoint3d(), QVGePoint3d(1, 0, 0)); }, QVGePoint3d(0, 0, 0),
       QVGePoint3d(1, 0, 0)},
      {"full circle arc",
       [](QVGiTempExtCalc& c) {
         // A full turn at radius 2 must reach 2 in all four directions, though the curve starts
         // and ends at (2,0,0).
         return c.circularArc(QVGePoint3d(), 2.0, QVGeVector3d::kZAxis, QVGeVector3d(1, 0, 0), 2 * kPi,
                              kQVGiArcSimple);
       },
       QVGePoint3d(-2, -2, 0), QVGePoint3d(2, 2, 0)},
      {"clip boundary", [&](QVGiTempExtCalc& c) { return c.pushClipBoundary(&boundary); }, QVGePoint3d(-1, 0, 0),
       QVGePoint3d(1, 2, 5)},
      {"world line and polyline",
       [&](QVGiTempExtCalc& c) {
         // The line takes points 0 and 1 and the polyline takes points 4 and 5, so the box has to
         // join the results of two calls.
         c.worldLine(grid);
         return c.polyline(2, grid + 4, nullptr, 0);
       },
       QVGePoint3d(0, 0, 0), QVGePoint3d(2, 1, 9)},
  };
  for (const Case& c : cases) {
    // A new calculator for each case, because the box only grows as geometry is added.
    QVGiTempExtCalc calc;
    EXPECT_TRUE(c.add(calc)) << c.what;
    QVGeExtents3d box;
    calc.getExtents(box);
    // Compared as distances with a tolerance, since the arc's corners come from floating-point
    // trigonometry.
    EXPECT_NEAR(box.minPoint().distanceTo(c.min), 0.0, 1e-9) << c.what;
    EXPECT_NEAR(box.maxPoint().distanceTo(c.max), 0.0, 1e-9) << c.what;
  }
}

TEST(GiTempExtCalc, DrawingAddsNestedDrawablesAndRecordsNothing) {
  Context context;
  QVGiTempExtCalc calc;
  calc.setContext(&context);
  Drawable inner(2), outer(1);
  inner.world = [](QVGiWorldDraw& draw) {
    const QVGePoint3d p(5, 5, 5);
    draw.geometry().polygon(1, &p);
  };
  outer.attributes = 0x10;
  // The outer drawable answers false from its world draw, yet draw() must still return true and
  // the viewport counter must stay at 0.
  outer.worldAnswer = false;
  outer.world = [&](QVGiWorldDraw& draw) {
    const QVGePoint3d p(-1, 0, 0);
    draw.geometry().polygon(1, &p);
    // The shell has a point but no face list at all, so its extents must come from the vertices
    // without reading faces.
    draw.geometry().shell(1, &p, 0, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    // The nested drawable adds (5,5,5) to the same box that holds (-1,0,0), which gives the
    // minimum x of -1 and the maximum z of 5 checked below.
    draw.geometry().draw(&inner);
  };
  EXPECT_TRUE(calc.draw(&outer));
  EXPECT_EQ(outer.viewportDraws, 0);
  QVGeExtents3d box;
  calc.getExtents(box);
  EXPECT_EQ(box.minPoint().x, -1.0);
  EXPECT_EQ(box.maxPoint().z, 5.0);
  EXPECT_EQ(calc.metafile().entities().size(), 0u);
}

TEST(GiTempExtCalc, UnmeasuredOperationsThrowAndKeepTheBox) {
  QVGiTempExtCalc calc;
  const QVGePoint3d p(1, 1, 1);
  // Puts a known box of one point in place. If circle widened the box before throwing, the minimum
  // x would become -1 and the final check would fail.
  calc.polygon(1u, &p);
  try {
    calc.circle(QVGePoint3d(), 1.0, QVGeVector3d::kZAxis);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The method or operation 'circle' is not implemented.");
  }
  EXPECT_THROW(calc.pushModelTransform(QVGeMatrix3d::kIdentity), std::logic_error);
  EXPECT_THROW(calc.popClipBoundary(), std::logic_error);
  EXPECT_THROW(calc.text(p, QVGeVector3d::kZAxis, QVGeVector3d(1, 0, 0), L"x", 1, false, nullptr), std::logic_error);
  QVGiExtCalculator other;
  // The plain calculator refuses draw as well, and does so by throwing even when the drawable is
  // null.
  EXPECT_THROW(other.draw(nullptr), std::logic_error);
  QVGeExtents3d box;
  calc.getExtents(box);
  EXPECT_EQ(box.minPoint().x, 1.0);
  EXPECT_EQ(box.maxPoint().x, 1.0);
}

}  // namespace
