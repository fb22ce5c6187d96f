/*
 * Checks the XML text that the dump's nodes produce, by building a small tree and comparing the
 * whole document. Most tests hand a callback to writeDocument, which gives it the root writer and
 * returns the text; document() wraps the expected lines in the root element, so those lines start
 * two blanks in. The last argument of a write call chooses between an element of its own (false)
 * and an attribute of the enclosing element (true). Options for default values and comments are
 * switched on by a ScopedDumpOptions object and hold while it lives.
 */
#include <QV/XmlIO/DB2XmlNode.h>
#include <QV/XmlIO/DB2XmlPropertyNode.h>
#include <QV/XmlIO/DB2XmlWriter.h>
#include <QV/XmlIO/XmlIOMessages.h>

#include <QvLogCapture.h>
#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using qvtest::document;
using qvtest::writeDocument;

// Each value becomes a child of Header in call order, and a point spreads over three attributes of
// one element. The number passed after the name leaves no trace in the text.
TEST(XmlDumpNodes, HeaderExampleWritesElementsInOrder) {
  const std::string text = writeDocument([](QVDB2XmlWriter& root) {
    IQVXmlDBFiler* header = root.AddChildFiler(L"Header");
    header->WriteString(L"abc", L"TDCREATE", 40, false);
    double angBase = 0.5;
    header->WriteDouble(angBase, L"ANGBASE", 50, false);
    bool angDir = false;
    header->WriteBool(angDir, L"ANGDIR", 70, false);
    double x = 1, y = 2, z = 3;
    header->WritePoint3d(x, y, z, L"EXTMIN", 10, false);
  });
  EXPECT_EQ(text, document("  <Header>\n"
                           "    <TDCREATE value=\"abc\"/>\n"
                           "    <ANGBASE value=\"0.5\"/>\n"
                           "    <ANGDIR value=\"0\"/>\n"
                           "    <EXTMIN x=\"1\" y=\"2\" z=\"3\"/>\n"
                           "  </Header>\n"));
}

// With inline values only, the element needs no content and closes itself. Handles and hex values
// carry the 0x prefix and no leading zeros: 5 gives 0x5.
TEST(XmlDumpNodes, ObjectExampleWritesInlineValuesAsAttributes) {
  const std::string text = writeDocument([](QVDB2XmlWriter& root) {
    IQVXmlDBFiler* object = root.AddChildFiler(L"QvDbLine");
    std::uint64_t handle = 0x2A;
    object->WriteDbHandle(handle, L"handle", 5, true);
    object->WriteUInt32Hex(5, L"objectFlags", -1, true);
  });
  EXPECT_EQ(text, document("  <QvDbLine handle=\"0x2A\" objectFlags=\"0x5\"/>\n"));
}

// One value written through the filer, in element form and inline.
struct ValueCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* label;
  // Makes the write call on the given filer and passes on its result, which both tests below
  // expect to be true.
  std::function<bool(IQVXmlDBFiler&, bool inlineForm)> write;
  const char* element;  // attributes of the value's own element, or "" for none
  const char* inlined;  // the attribute text inline
};

// The values sit where a conversion can slip. Integers at the ends of their range show that the
// 8-bit types print as numbers, not as characters (-128, 255), and that the widest ones keep all
// digits. Doubles show 17 significant digits without padding: 1.0 gives 1, 0.1 gives
// 0.10000000000000001. Hex forms drop leading zeros, so 0x0F gives 0xF. Handles use the attribute
// handle and scales use sx, sy and sz instead of the usual names. An empty string leaves a bare
// element, but inline it still writes an empty attribute.
const ValueCase kValueCases[] = {
    {"address", [](IQVXmlDBFiler& f, bool i) { std::uint64_t v = 31; return f.WriteAddress(v, L"P", -1, i); },
     " value=\"0x1F\"", "0x1F"},
    {"bool", [](IQVXmlDBFiler& f, bool i) { bool v = true; return f.WriteBool(v, L"P", -1, i); }, " value=\"1\"", "1"},
    {"handle",
     [](IQVXmlDBFiler& f, bool i) { std::uint64_t v = 0xABCDEF012345; return f.WriteDbHandle(v, L"P", 5, i); },
     " handle=\"0xABCDEF012345\"", "0xABCDEF012345"},
    {"one", [](IQVXmlDBFiler& f, bool i) { double v = 1.0; return f.WriteDouble(v, L"P", 40, i); }, " value=\"1\"",
     "1"},
    {"tenth", [](IQVXmlDBFiler& f, bool i) { double v = 0.1; return f.WriteDouble(v, L"P", 40, i); },
     " value=\"0.10000000000000001\"", "0.10000000000000001"},
    {"minus1e20", [](IQVXmlDBFiler& f, bool i) { double v = -1e20; return f.WriteDouble(v, L"P", 40, i); },
     " value=\"-1E+20\"", "-1E+20"},
    {"infinity",
     [](IQVXmlDBFiler& f, bool i) {
       // Infinity has no digits to print, so its fixed spelling in capitals is checked.
       double v = std::numeric_limits<double>::infinity();
       return f.WriteDouble(v, L"P", 40, i);
     },
     " value=\"INF\"", "INF"},
    {"thickness", [](IQVXmlDBFiler& f, bool i) { double v = 2.5; return f.WriteThickness(v, L"P", 39, i); },
     " value=\"2.5\"", "2.5"},
    {"extrusion",
     [](IQVXmlDBFiler& f, bool i) { double x = 0, y = 0, z = 1; return f.WriteExtrusion(x, y, z, L"P", 210, i); },
     " x=\"0\" y=\"0\" z=\"1\"", "0,0,1"},
    {"int16", [](IQVXmlDBFiler& f, bool i) { std::int16_t v = -5; return f.WriteInt16(v, L"P", 70, i); },
     " value=\"-5\"", "-5"},
    {"int32", [](IQVXmlDBFiler& f, bool i) { std::int32_t v = -70000; return f.WriteInt32(v, L"P", 90, i); },
     " value=\"-70000\"", "-70000"},
    {"int64",
     [](IQVXmlDBFiler& f, bool i) { std::int64_t v = -(std::int64_t{1} << 40); return f.WriteInt64(v, L"P", 160, i); },
     " value=\"-1099511627776\"", "-1099511627776"},
    {"int8", [](IQVXmlDBFiler& f, bool i) { std::int8_t v = -128; return f.WriteInt8(v, L"P", 280, i); },
     " value=\"-128\"", "-128"},
    {"point2d",
     [](IQVXmlDBFiler& f, bool i) { double x = 1.5, y = -2; return f.WritePoint2d(x, y, L"P", 10, i); },
     " x=\"1.5\" y=\"-2\"", "1.5,-2"},
    {"point3d",
     [](IQVXmlDBFiler& f, bool i) { double x = 1, y = 2, z = 3; return f.WritePoint3d(x, y, z, L"P", 10, i); },
     " x=\"1\" y=\"2\" z=\"3\"", "1,2,3"},
    {"scale3d",
     [](IQVXmlDBFiler& f, bool i) { double x = 1, y = 0.5, z = 2; return f.WriteScale3d(x, y, z, L"P", 41, i); },
     " sx=\"1\" sy=\"0.5\" sz=\"2\"", "1,0.5,2"},
    {"string", [](IQVXmlDBFiler& f, bool i) { return f.WriteString(L"abc", L"P", 1, i); }, " value=\"abc\"", "abc"},
    {"emptyString", [](IQVXmlDBFiler& f, bool i) { return f.WriteString(L"", L"P", 1, i); }, "", ""},
    {"escapedString", [](IQVXmlDBFiler& f, bool i) { return f.WriteString(L"a<b&\"c", L"P", 1, i); },
     " value=\"a&lt;b&amp;&quot;c\"", "a&lt;b&amp;&quot;c"},
    {"cyrillicString", [](IQVXmlDBFiler& f, bool i) { return f.WriteString(L"Чтв", L"P", 1, i); },
     " value=\"\xD0\xA7\xD1\x82\xD0\xB2\"", "\xD0\xA7\xD1\x82\xD0\xB2"},
    {"countedString", [](IQVXmlDBFiler& f, bool i) { return f.WriteString(L"abcdef", 3, L"P", 1, i); },
     " value=\"abc\"", "abc"},
    {"uint16", [](IQVXmlDBFiler& f, bool i) { std::uint16_t v = 65535; return f.WriteUInt16(v, L"P", 70, i); },
     " value=\"65535\"", "65535"},
    {"uint32", [](IQVXmlDBFiler& f, bool i) { return f.WriteUInt32(4294967295u, L"P", 90, i); },
     " value=\"4294967295\"", "4294967295"},
    {"uint64",
     [](IQVXmlDBFiler& f, bool i) { std::uint64_t v = ~std::uint64_t{0}; return f.WriteUInt64(v, L"P", 160, i); },
     " value=\"18446744073709551615\"", "18446744073709551615"},
    {"uint8", [](IQVXmlDBFiler& f, bool i) { std::uint8_t v = 255; return f.WriteUInt8(v, L"P", 280, i); },
     " value=\"255\"", "255"},
    {"uint16Hex", [](IQVXmlDBFiler& f, bool i) { std::uint16_t v = 0xABC; return f.WriteUInt16Hex(v, L"P", -1, i); },
     " value=\"0xABC\"", "0xABC"},
    {"uint32Hex", [](IQVXmlDBFiler& f, bool i) { return f.WriteUInt32Hex(0xDEADBEEFu, L"P", -1, i); },
     " value=\"0xDEADBEEF\"", "0xDEADBEEF"},
    {"uint64Hex",
     [](IQVXmlDBFiler& f, bool i) { std::uint64_t v = ~std::uint64_t{0}; return f.WriteUInt64Hex(v, L"P", -1, i); },
     " value=\"0xFFFFFFFFFFFFFFFF\"", "0xFFFFFFFFFFFFFFFF"},
    {"uint8Hex", [](IQVXmlDBFiler& f, bool i) { std::uint8_t v = 0x0F; return f.WriteUInt8Hex(v, L"P", -1, i); },
     " value=\"0xF\"", "0xF"},
    {"vector2d",
     [](IQVXmlDBFiler& f, bool i) { double x = 0, y = -1; return f.WriteVector2d(x, y, L"P", 11, i); },
     " x=\"0\" y=\"-1\"", "0,-1"},
    {"vector3d", [](IQVXmlDBFiler& f, bool i) { return f.WriteVector3d(1.0 / 3, 0, -0.25, L"P", 11, i); },
     " x=\"0.33333333333333331\" y=\"0\" z=\"-0.25\"", "0.33333333333333331,0,-0.25"},
    {"color", [](IQVXmlDBFiler& f, bool i) { return f.WriteColor(0xC2FF8000u, L"P", 62, i); },
     " value=\"0xC2FF8000\"", "0xC2FF8000"},
};

// Runs each entry of kValueCases through both tests below, once as an element and once inline.
class XmlDumpValueForms : public testing::TestWithParam<ValueCase> {};

TEST_P(XmlDumpValueForms, ElementFormIsTheValuesOwnElement) {
  const ValueCase& c = GetParam();
  // Starts as false, so the check on it also fails if the callback never runs.
  bool result = false;
  const std::string text = writeDocument([&](QVDB2XmlWriter& root) { result = c.write(*root.AddChildFiler(L"E"), false); });
  EXPECT_TRUE(result);
  EXPECT_EQ(text, document(std::string("  <E>\n    <P") + c.element + "/>\n  </E>\n"));
}

// A value with several numbers still gives a single attribute: the point 1, 2, 3 is joined with
// commas into P="1,2,3", where the element form has x, y and z.
TEST_P(XmlDumpValueForms, InlineFormIsOneAttributeOfTheEnclosingElement) {
  const ValueCase& c = GetParam();
  bool result = false;
  const std::string text = writeDocument([&](QVDB2XmlWriter& root) { result = c.write(*root.AddChildFiler(L"E"), true); });
  EXPECT_TRUE(result);
  EXPECT_EQ(text, document(std::string("  <E P=\"") + c.inlined + "\"/>\n"));
}

// The parameterised tests get their cases only here. The lambda names each run after its label, so
// a failure shows "tenth" or "uint8Hex" instead of an index.
INSTANTIATE_TEST_SUITE_P(AllKinds, XmlDumpValueForms, testing::ValuesIn(kValueCases),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.label); });

TEST(XmlDumpNodes, BytesAreBase64InCData) {
  const unsigned char bytes[] = {1, 2, 3};
  EXPECT_EQ(writeDocument([&](QVDB2XmlWriter& root) {
              EXPECT_TRUE(root.AddChildFiler(L"E")->WriteBytes(bytes, 3, L"P", 310, false));
            }),
            document("  <E>\n    <P><![CDATA[AQID]]></P>\n  </E>\n"));
  // Inline bytes have no attribute to go to: with an empty name the CDATA section becomes content
  // of E itself.
  EXPECT_EQ(writeDocument([&](QVDB2XmlWriter& root) { root.AddChildFiler(L"E")->WriteBytes(bytes, 3, L"", -1, true); }),
            document("  <E><![CDATA[AQID]]></E>\n"));
}

// A null pointer with a count of 5 and a real pointer with a count of 0 both mean no bytes. In
// element form the name is still written, as an empty element.
TEST(XmlDumpNodes, NoBytesGiveAnEmptyElementOrNothingInline) {
  const unsigned char bytes[] = {1};
  EXPECT_EQ(writeDocument([&](QVDB2XmlWriter& root) {
              IQVXmlDBFiler* e = root.AddChildFiler(L"E");
              e->WriteBytes(nullptr, 5, L"P", -1, false);
              e->WriteBytes(bytes, 0, L"Q", -1, false);
            }),
            document("  <E>\n    <P/>\n    <Q/>\n  </E>\n"));
  // Inline, the empty value P vanishes without a trace. Q is written so that E has content and
  // appears at all; its single byte 01 fills only two base64 characters, and "==" pads the rest.
  EXPECT_EQ(writeDocument([&](QVDB2XmlWriter& root) {
              IQVXmlDBFiler* e = root.AddChildFiler(L"E");
              e->WriteBytes(nullptr, 0, L"P", -1, true);
              e->WriteBytes(bytes, 1, L"Q", -1, false);
            }),
            document("  <E>\n    <Q><![CDATA[AQ==]]></Q>\n  </E>\n"));
}

// In element form an empty name is replaced by Item, so a list can repeat values without naming
// them. The filer After, added to the root later, shows that the list is closed before its sibling
// starts.
TEST(XmlDumpNodes, UnnamedValuesInElementFormAreListItems) {
  EXPECT_EQ(writeDocument([](QVDB2XmlWriter& root) {
              IQVXmlDBFiler* list = root.AddChildFiler(L"Refs");
              for (std::uint64_t handle : {0x2Aull, 0x2Bull})
                list->WriteDbHandle(handle, L"", -1, false);
              bool after = true;
              root.AddChildFiler(L"After")->WriteBool(after, L"V", -1, true);
            }),
            document("  <Refs>\n    <Item handle=\"0x2A\"/>\n    <Item handle=\"0x2B\"/>\n  </Refs>\n"
                     "  <After V=\"1\"/>\n"));
}

// The four numbers of the id come out as handle, object, owner and db, in that order. The handle
// is decimal here, 42, unlike the 0x form of WriteDbHandle. Both setters give the same attributes,
// so the kind of reference cannot be read from the text.
TEST(XmlDumpNodes, PropertyNodesWriteObjectIds) {
  const QVDBDbObjectId id{42, -1, 2, 3};
  EXPECT_EQ(writeDocument([&](QVDB2XmlWriter& root) {
              root.AddChildPropertyNode(L"Owner", false)->SetSoftPointerIdValue(id);
              root.AddChildPropertyNode(L"Hard", false)->SetHardOwnershipIdValue(id);
            }),
            document("  <Owner handle=\"42\" object=\"-1\" owner=\"2\" db=\"3\"/>\n"
                     "  <Hard handle=\"42\" object=\"-1\" owner=\"2\" db=\"3\"/>\n"));
}

// A filer that never receives a value leaves no element, and neither does one that holds only such
// filers: Outer, A, B and C all disappear.
TEST(XmlDumpNodes, EmptyFilersWriteNothing) {
  EXPECT_EQ(writeDocument([](QVDB2XmlWriter& root) {
              root.AddChildFiler(L"Empty");
              IQVXmlDBFiler* outer = root.AddChildFiler(L"Outer");
              outer->AddChildFiler(L"A");
              outer->AddChildFiler(L"B")->AddChildFiler(L"C");
            }),
            document(""));
}

// An empty name adds no level of its own. Inner lands directly in E, ahead of After as in the call
// order, and the inline value becomes an attribute of E although Inner was written first.
TEST(XmlDumpNodes, FilerWithoutNameWritesIntoItsParent) {
  EXPECT_EQ(writeDocument([](QVDB2XmlWriter& root) {
              IQVXmlDBFiler* e = root.AddChildFiler(L"E");
              IQVXmlDBFiler* anonymous = e->AddChildFiler(L"");
              anonymous->WriteString(L"x", L"Inner", -1, false);
              anonymous->WriteString(L"y", L"attr", -1, true);
              e->WriteString(L"z", L"After", -1, false);
            }),
            document("  <E attr=\"y\">\n    <Inner value=\"x\"/>\n    <After value=\"z\"/>\n  </E>\n"));
}

// A zero handle is skipped by default, yet the call returns true, so skipping is not reported as a
// failure. The string S is there to keep E from being dropped as empty in the first run.
TEST(XmlDumpNodes, ZeroHandleNeedsTheDefaultsOption) {
  auto write = [] {
    return writeDocument([](QVDB2XmlWriter& root) {
      IQVXmlDBFiler* e = root.AddChildFiler(L"E");
      std::uint64_t zero = 0;
      EXPECT_TRUE(e->WriteDbHandle(zero, L"ownerhandle", 330, true));
      EXPECT_TRUE(e->WriteDbHandle(zero, L"Ref", 340, false));
      e->WriteString(L"x", L"S", -1, false);
    });
  };
  EXPECT_EQ(write(), document("  <E>\n    <S value=\"x\"/>\n  </E>\n"));
  // From here to the end of the test default values are written, so the same calls now give both
  // handles as 0x0.
  qvtest::ScopedDumpOptions defaults(true, false);
  EXPECT_EQ(write(), document("  <E ownerhandle=\"0x0\">\n    <Ref handle=\"0x0\"/>\n    <S value=\"x\"/>\n  </E>\n"));
}

// WriteComment returns true whether or not comments are enabled. An empty comment is left out even
// when they are, and S keeps E in the document while they are off.
TEST(XmlDumpNodes, CommentsNeedTheCommentsOption) {
  auto write = [] {
    return writeDocument([](QVDB2XmlWriter& root) {
      IQVXmlDBFiler* e = root.AddChildFiler(L"E");
      EXPECT_TRUE(e->WriteComment(L"a note"));
      e->WriteComment(L"");
      e->WriteString(L"x", L"S", -1, false);
    });
  };
  EXPECT_EQ(write(), document("  <E>\n    <S value=\"x\"/>\n  </E>\n"));
  qvtest::ScopedDumpOptions comments(false, true);
  EXPECT_EQ(write(), document("  <E>\n    <!--a note-->\n    <S value=\"x\"/>\n  </E>\n"));
}

// Of "a--b-", the double hyphen gets a blank inside and the final hyphen one after it, giving "a-
// -b- ". The end tag stands at the start of its line because nothing but a comment precedes it; a
// child element after the comment, as in the test above, brings the indent back.
TEST(XmlDumpNodes, CommentTextCannotEndTheComment) {
  qvtest::ScopedDumpOptions comments(false, true);
  EXPECT_EQ(writeDocument([](QVDB2XmlWriter& root) { root.AddChildFiler(L"E")->WriteComment(L"a--b-"); }),
            document("  <E>\n    <!--a- -b- -->\n</E>\n"));
}

// The marker is passed as inline but becomes an element in the plain form. In the structured form
// it turns into a comment, and so appears only when comments are enabled.
TEST(XmlDumpNodes, SubclassMarkerIsACommentInTheStructuredForm) {
  auto write = [](bool structured) {
    return writeDocument([&](QVDB2XmlWriter& root) {
      auto* objects = static_cast<QVDB2XmlNode*>(root.AddChildFiler(L"QvDbObjects"));
      // Set before the child is added, because the child is expected to report the same form as
      // its parent. The cast is needed to reach the field, which the filer interface pointer does
      // not offer here.
      objects->m_bStructuredForm = structured;
      IQVXmlDBFiler* object = objects->AddChildFiler(L"QvDbLine");
      EXPECT_EQ(object->IsStructuredForm(), structured);
      object->WriteSubclassMarker(L"AcDbEntity", L"SubclassMarker", 100, true);
      object->WriteString(L"0", L"Layer", 8, false);
    });
  };
  EXPECT_EQ(write(false), document("  <QvDbObjects>\n    <QvDbLine>\n"
                                   "      <SubclassMarker value=\"AcDbEntity\"/>\n"
                                   "      <Layer value=\"0\"/>\n    </QvDbLine>\n  </QvDbObjects>\n"));
  EXPECT_EQ(write(true), document("  <QvDbObjects>\n    <QvDbLine>\n"
                                  "      <Layer value=\"0\"/>\n    </QvDbLine>\n  </QvDbObjects>\n"));
  qvtest::ScopedDumpOptions comments(false, true);
  EXPECT_EQ(write(true), document("  <QvDbObjects>\n    <QvDbLine>\n      <!--AcDbEntity-->\n"
                                  "      <Layer value=\"0\"/>\n    </QvDbLine>\n  </QvDbObjects>\n"));
}

// A child element takes over the structured form from the root, a property node starts without it.
TEST(XmlDumpNodes, PropertyNodesDoNotInheritTheStructuredForm) {
  // Declared before the writer so that it is destroyed after it: nodes write in their destructors,
  // and the directory must still exist then.
  qvtest::TempDir dir;
  QVDB2XmlWriter root(dir.wpath() + L"/a.xml", kQvdbDocumentRoot);
  root.m_bStructuredForm = true;
  EXPECT_TRUE(root.AddChildElement(L"E")->IsStructuredForm());
  EXPECT_FALSE(root.AddChildPropertyNode(L"P", false)->IsStructuredForm());
  EXPECT_EQ(root.Direction(), 0);
}

// Two points in a row on one element show that the joined text starts afresh for each: the second
// must be "4,5,6", with nothing left of the first.
TEST(XmlDumpNodes, InlinePointsCarryOnlyTheirOwnNumbers) {
  EXPECT_EQ(writeDocument([](QVDB2XmlWriter& root) {
              IQVXmlDBFiler* e = root.AddChildFiler(L"E");
              double a = 1, b = 2, c = 3, d = 4, f = 5, g = 6;
              e->WritePoint3d(a, b, c, L"from", 10, true);
              e->WritePoint3d(d, f, g, L"to", 11, true);
            }),
            document("  <E from=\"1,2,3\" to=\"4,5,6\"/>\n"));
}

// A libxml2 text writer accepts attributes only while the start tag is open, so these values have
// to reach the tag ahead of content that was added before them. They appear in call order, each
// one following a different kind of content: a child element, a comment and bytes. The CDATA
// section gets no indent and the end tag follows it directly.
TEST(XmlDumpNodes, InlineValuesAfterContentStillBecomeAttributes) {
  qvtest::ScopedDumpOptions comments(false, true);
  const unsigned char bytes[] = {1, 2, 3};
  EXPECT_EQ(writeDocument([&](QVDB2XmlWriter& root) {
              IQVXmlDBFiler* e = root.AddChildFiler(L"E");
              e->WriteString(L"x", L"Child", -1, false);
              e->WriteUInt32Hex(7, L"afterChild", -1, true);
              e->WriteComment(L"note");
              bool flag = true;
              e->WriteBool(flag, L"afterComment", -1, true);
              e->WriteBytes(bytes, 3, L"", -1, true);
              std::int32_t n = 3;
              e->WriteInt32(n, L"afterBytes", -1, true);
            }),
            document("  <E afterChild=\"0x7\" afterComment=\"1\" afterBytes=\"3\">\n"
                     "    <Child value=\"x\"/>\n"
                     "    <!--note-->\n"
                     "<![CDATA[AQID]]></E>\n"));
}

// A value whose text XML cannot hold is replaced and carried whole beside it;
// a name that XML cannot hold is replaced and reported.
TEST(XmlDumpNodes, TextThatXmlCannotHoldIsReplacedAndCarriedWhole) {
  // Drops lines logged by earlier tests, since the count at the end must cover this test alone.
  qvtest::clearLoggedLines();
  // Three characters that XML cannot carry, each for its own reason: above U+10FFFF, a control
  // character and a surrogate. The plain letters around them must survive.
  const wchar_t bad[] = {L'a', static_cast<wchar_t>(0x110000), L'\x01', static_cast<wchar_t>(0xD800), L'b', 0};
  // Both results start as true, so only the calls themselves can make them false.
  bool stringResult = true;
  bool nameResult = true;
  const std::string text = writeDocument([&](QVDB2XmlWriter& root) {
    IQVXmlDBFiler* e = root.AddChildFiler(L"E");
    stringResult = e->WriteString(bad, L"S", -1, false);
    bool flag = true;
    nameResult = e->WriteBool(flag, std::wstring(L"N") + static_cast<wchar_t>(0x7FFFFFFF), -1, false);
    EXPECT_TRUE(e->WriteString(L"fine", L"T", -1, false));
    e->WriteString(std::wstring(L"a\\b") + L'\x02', L"key", -1, true);
  });
  EXPECT_FALSE(stringResult);
  EXPECT_FALSE(nameResult);
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(text, document("  <E key=\"a\\b" + replacement + "\" keyExact=\"a\\\\b\\u0002\">\n    <S value=\"a" +
                           replacement + replacement + replacement +
                           "b\" valueExact=\"a\\U00110000\\u0001\\uD800b\"/>\n" + "    <N" + replacement +
                           " value=\"1\"/>\n    <T value=\"fine\"/>\n  </E>\n"));
  // The one line belongs to the name N; the two replaced values log nothing because their exact
  // forms keep the whole text.
  EXPECT_EQ(qvtest::loggedLines("xml").size(), 1u);
}

// A node built on a null writer or reader is refused at once, and each message tells which of the
// two was missing.
TEST(XmlDumpNodes, NodesNeedAWriterOrAReader) {
  try {
    // The typed null selects the constructor that takes a writer. Reaching FAIL() means that
    // nothing was thrown.
    QVDB2XmlNode node(static_cast<_xmlTextWriter*>(nullptr), L"E", false);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), QVXmlIOMessages::kWriterIsNull);
  }
  try {
    QVDB2XmlNode node(static_cast<_xmlTextReader*>(nullptr));
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "xmlReader is NULL.");
  }
  // A default node can be built without either, but adding a child or writing a value to it
  // throws.
  QVDB2XmlNode plain;
  EXPECT_THROW(plain.AddChildFiler(L"E"), std::invalid_argument);
  bool flag = true;
  EXPECT_THROW(plain.WriteBool(flag, L"B", -1, false), std::invalid_argument);
}

}  // namespace
