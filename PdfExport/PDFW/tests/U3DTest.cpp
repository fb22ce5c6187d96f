// 3D streams: the model types, the bytes kept unchanged, the views with
// their camera, projection, background, lighting, nodes and measures, and
// the argument checks.
#include "support/PdfwTestSupport.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pdfwtest::Written;

// Exercises 3D model loading and the dictionary entries of 3D views, mostly by serializing an
// object to text and searching that text for the expected entry. Load hands bytes to the memory
// loader of the fixture's document, and Text writes any object with that document's memory
// manager. Two tables, kModels and kViews, drive parameterized suites; the single tests cover file
// loading, the view list of a model, camera geometry and measures. A view from PDFW_Create3DView
// is a direct dictionary, which a test either adds to a model or frees itself. Several tests also
// expect log_ to stay empty, because a refused argument is reported by the return value alone.
class U3DTest : public pdfwtest::PageFixture {
 protected:
  PDFW_U3D Load(const std::string& bytes) {
    return PDFW_LoadU3DFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(bytes.data()),
                               static_cast<PDFW_UINT>(bytes.size()));
  }
  std::string Text(void* obj) { return Written(pdf_->mmgr, obj); }
};

// The name becomes part of the test name, so GoogleTest needs it unique and made of letters,
// digits or underscores. The bytes are a std::string because a model may contain zero bytes, at
// which a plain C string would end.
struct ModelCase {
  const char* name;
  std::string bytes;
  const char* subtype;  // null: refused
};

// The first row passes its length of 6 explicitly, since the literal has a zero after "U3D" and
// would otherwise be cut to three bytes. That zero matters: "U3D!abc" has the same three letters
// but is refused, while "PRC" needs no zero behind it. "PR" covers input shorter than the
// signature.
const ModelCase kModels[] = {
    {"U3D", std::string("U3D\0\x01\x02", 6), "U3D"},
    {"PRC", "PRC0123", "PRC"},
    {"U3DWithoutZero", "U3D!abc", nullptr},
    {"Other", "GIF89a", nullptr},
    {"TooShort", "PR", nullptr},
};

class U3DModelTest : public U3DTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(U3DModelTest, TypeComesFromTheFirstBytes) {
  PDFW_U3D u3d = Load(GetParam().bytes);
  if (!GetParam().subtype) {
    EXPECT_EQ(u3d, nullptr);
    // An unknown model records nothing.
    EXPECT_EQ(PDFW_GetError(pdf_), PDFW_OK);
    return;
  }
  ASSERT_NE(u3d, nullptr);
  EXPECT_EQ(u3d->header.obj_class, PDFW_OSUBCLASS_XOBJECT | PDFW_OCLASS_DICT);
  EXPECT_NE(Text(u3d).find("/Type /3D\n/Subtype /" + std::string(GetParam().subtype) + "\n"), std::string::npos);
  // Comparing std::string objects covers the length too, so bytes lost after the embedded zero
  // would show up here.
  EXPECT_EQ(pdfwtest::MemStreamBytes(u3d->stream), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(U3D, U3DModelTest, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

TEST_F(U3DTest, ModelFromFileIsStoredUncompressed) {
  pdfwtest::TempDir dir;
  // The explicit length keeps the zero that belongs to the signature.
  std::string model("U3D\0", 4);
  for (int i = 0; i < 10000; ++i)
    model += static_cast<char>(i % 251);
  const std::string path = dir.file("scene.u3d");
  ASSERT_TRUE(pdfwtest::WriteFile(path, model));
  // Compression is switched on for everything, and the 251-byte pattern repeats about forty times,
  // so it would shrink if it were compressed. Finding the model unaltered between "stream" and
  // "endstream" therefore proves that the mode is not applied to it.
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  PDFW_U3D u3d = PDFW_LoadU3DFromFile(pdf_, path.c_str());
  ASSERT_NE(u3d, nullptr);
  EXPECT_NE(pdfwtest::SavedBytes(pdf_).find("stream\r\n" + model + "\nendstream"), std::string::npos);
  EXPECT_EQ(PDFW_LoadU3DFromFile(pdf_, dir.file("none.u3d").c_str()), nullptr);
  // Unlike unknown model bytes, a file that cannot be opened does reach the error handler.
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_FILE_OPEN);
}

TEST_F(U3DTest, ViewsGoIntoTheStream) {
  PDFW_U3D u3d = Load(std::string("U3D\0", 4));
  ASSERT_NE(u3d, nullptr);
  PDFW_Dict direct = PDFW_Create3DView(pdf_->mmgr, "Default");
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(Text(direct), "<<\n/Type /3DView\n/XN (Default)\n/IN (Default)\n>>");
  // The first view added also brings in a default: /DV 0, the index of that view in /VA. Setting a
  // default by name later puts the name there as a string.
  ASSERT_EQ(PDFW_U3D_Add3DView(u3d, direct), PDFW_OK);
  EXPECT_NE(Text(u3d).find("/VA [ <<\n/Type /3DView\n/XN (Default)\n/IN (Default)\n>> ]\n/DV 0\n"),
            std::string::npos)
      << Text(u3d);
  ASSERT_EQ(PDFW_U3D_SetDefault3DView(u3d, "Default"), PDFW_OK);
  EXPECT_NE(Text(u3d).find("/DV (Default)"), std::string::npos);
  // An indirect view is listed by reference.
  PDFW_Dict indirect = PDFW_Page_Create3DView(page_, u3d, nullptr, "Side");
  ASSERT_NE(indirect, nullptr);
  // obj_id holds flag bits besides the object number, so it must be masked before it can be
  // compared with a written reference.
  const std::string ref = std::to_string(indirect->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R";
  // The ">> " in front of the reference is the end of the inline first view, so this also checks
  // that the new view is appended behind it.
  EXPECT_NE(Text(u3d).find(">> " + ref + " ]"), std::string::npos) << Text(u3d);
  PDFW_JavaScript js = PDFW_CreateJavaScript(pdf_, "host.print(1);");
  ASSERT_EQ(PDFW_U3D_AddOnInstanciate(u3d, js), PDFW_OK);
  EXPECT_EQ(pdfwtest::MemStreamBytes(js->stream), "host.print(1);");
  EXPECT_NE(Text(u3d).find("/OnInstantiate "), std::string::npos);

  EXPECT_EQ(PDFW_Create3DView(pdf_->mmgr, ""), nullptr);
  EXPECT_EQ(PDFW_Create3DView(pdf_->mmgr, nullptr), nullptr);
  EXPECT_EQ(PDFW_Page_Create3DView(page_, u3d, nullptr, ""), nullptr);
  EXPECT_EQ(PDFW_U3D_Add3DView(nullptr, direct), PDFW_ERR_INVALID_U3D_DATA);
  EXPECT_EQ(PDFW_U3D_SetDefault3DView(u3d, ""), PDFW_ERR_INVALID_U3D_DATA);
  EXPECT_EQ(PDFW_U3D_AddOnInstanciate(u3d, nullptr), PDFW_ERR_INVALID_U3D_DATA);
  EXPECT_TRUE(log_.calls.empty());
}

// Each row fixes all arguments in a lambda that takes only the view, so setters with different
// signatures share one test body. The entry is a fragment that has to occur somewhere in the
// view's text.
struct ViewCase {
  const char* name;
  std::function<PDFW_STATUS(PDFW_Dict)> set;
  const char* entry;  // null: refused with 0x1083
};

// The camera rows can be checked by hand. Looking along (0, 0, -1) at the centre (1, 2, 3) from
// distance 10, the third axis is the negated direction (0, 0, 1), and the position is the centre
// minus ten times that axis: (1, 2, -7). Both vertical directions have their own row because they
// leave the other two axes undetermined. The newline in "/CO 1500\n" matters: SetCamera drops the
// fraction of 1500.25, whereas SetCameraMatrix keeps it.
const ViewCase kViews[] = {
    {"LightingCad", [](PDFW_Dict v) { return PDFW_3DView_SetLighting(v, "CAD"); },
     "/LS <<\n/Type /3DLightingScheme\n/Subtype /CAD\n>>"},
    {"LightingHeadlamp", [](PDFW_Dict v) { return PDFW_3DView_SetLighting(v, "Headlamp"); }, "/Subtype /Headlamp"},
    {"LightingLowerCase", [](PDFW_Dict v) { return PDFW_3DView_SetLighting(v, "cad"); }, nullptr},
    {"LightingNull", [](PDFW_Dict v) { return PDFW_3DView_SetLighting(v, nullptr); }, nullptr},
    {"Background", [](PDFW_Dict v) { return PDFW_3DView_SetBackgroundColor(v, 1, 0.5f, 0); },
     "/BG <<\n/Type /3DBG\n/C [ 1 0.5 0 ]\n>>"},
    {"BackgroundAboveOne", [](PDFW_Dict v) { return PDFW_3DView_SetBackgroundColor(v, 1, 1.5f, 0); }, nullptr},
    {"Perspective", [](PDFW_Dict v) { return PDFW_3DView_SetPerspectiveProjection(v, 45); },
     "/P <<\n/Subtype /P\n/PS /Min\n/FOV 45\n>>"},
    {"PerspectiveBeyond180", [](PDFW_Dict v) { return PDFW_3DView_SetPerspectiveProjection(v, 181); }, nullptr},
    {"Orthogonal", [](PDFW_Dict v) { return PDFW_3DView_SetOrthogonalProjection(v, 2.5f, "Absolute"); },
     "/P <<\n/Subtype /O\n/OS 2.5\n/OB /Absolute\n>>"},
    {"OrthogonalWithoutStrategy", [](PDFW_Dict v) { return PDFW_3DView_SetOrthogonalProjection(v, 1, nullptr); },
     "/P <<\n/Subtype /O\n/OS 1\n>>"},
    {"OrthogonalZero", [](PDFW_Dict v) { return PDFW_3DView_SetOrthogonalProjection(v, 0, "W"); }, nullptr},
    {"OrthogonalUnknownStrategy", [](PDFW_Dict v) { return PDFW_3DView_SetOrthogonalProjection(v, 1, "Fit"); },
     nullptr},
    {"Node", [](PDFW_Dict v) { return PDFW_3DView_AddNode(v, "Bolt", 0.25f, PDFW_FALSE); },
     "/NA [ <<\n/Type /3DNode\n/N (Bolt)\n/O 0.25\n/V false\n>> ]"},
    {"NodeOpacityAboveOne", [](PDFW_Dict v) { return PDFW_3DView_AddNode(v, "Bolt", 1.5f, PDFW_TRUE); }, nullptr},
    {"NodeWithoutName", [](PDFW_Dict v) { return PDFW_3DView_AddNode(v, "", 1, PDFW_TRUE); }, nullptr},
    {"CameraMatrix",
     [](PDFW_Dict v) { return PDFW_3DView_SetCameraMatrix(v, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30, 1500.25f); },
     "/MS /M\n/C2W [ 1 0 0 0 1 0 0 0 1 10 20 30 ]\n/CO 1500.25"},
    {"CameraDistanceIsWhole",
     [](PDFW_Dict v) { return PDFW_3DView_SetCamera(v, 0, 0, 0, 0, 0, -1, 1500.25f, 0); }, "/CO 1500\n"},
    {"CameraLookingUp", [](PDFW_Dict v) { return PDFW_3DView_SetCamera(v, 1, 2, 3, 0, 0, -1, 10, 0); },
     "/C2W [ -1 0 0 0 -1 0 0 0 1 1 2 -7 ]"},
    {"CameraLookingDown", [](PDFW_Dict v) { return PDFW_3DView_SetCamera(v, 0, 0, 0, 0, 0, 1, 10, 0); },
     "/C2W [ -1 0 0 0 1 0 0 0 -1 0 0 10 ]"},
};

class U3DViewTest : public U3DTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(U3DViewTest, SetsItsEntryOrRefuses) {
  PDFW_Dict view = PDFW_Create3DView(pdf_->mmgr, "V");
  ASSERT_NE(view, nullptr);
  // The view gets an entry before the snapshot, so that a refused lighting call which removed or
  // changed the existing scheme would be noticed.
  ASSERT_EQ(PDFW_3DView_SetLighting(view, "Day"), PDFW_OK);
  const std::string before = Text(view);
  const PDFW_STATUS ret = GetParam().set(view);
  if (!GetParam().entry) {
    EXPECT_EQ(ret, PDFW_ERR_INVALID_U3D_DATA);
    // The whole text is compared, so a setter must check its arguments before it adds anything,
    // even an empty sub-dictionary.
    EXPECT_EQ(Text(view), before);
  } else {
    EXPECT_EQ(ret, PDFW_OK);
    EXPECT_NE(Text(view).find(GetParam().entry), std::string::npos) << Text(view);
  }
  // Returned only, never recorded.
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_OK);
  // The view was never added to a model, so the test still owns it.
  PDFW_Dict_Free(view);
}

INSTANTIATE_TEST_SUITE_P(U3D, U3DViewTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// The camera's three axes from a position and an orientation.
std::vector<double> CameraMatrix(PDFW_Dict view) {
  std::vector<double> m;
  auto c2w = static_cast<PDFW_Array>(PDFW_Dict_GetItem(view, "C2W", PDFW_OCLASS_ARRAY));
  // If the lookup gives null, the loop is skipped and the vector stays empty; the caller's check
  // for 12 values then fails instead of the test crashing. The order is three axes of three
  // components each, followed by the position.
  for (PDFW_UINT i = 0; c2w && i < PDFW_Array_Items(c2w); ++i)
    m.push_back(static_cast<PDFW_Real>(PDFW_Array_GetItem(c2w, i, PDFW_OCLASS_REAL))->value);
  return m;
}

// Axis a occupies the elements a * 3 to a * 3 + 2, so Dot(m, 2, 2) is the squared length of the
// third axis, from m[6] to m[8].
double Dot(const std::vector<double>& m, int a, int b) {
  return m[a * 3] * m[b * 3] + m[a * 3 + 1] * m[b * 3 + 1] + m[a * 3 + 2] * m[b * 3 + 2];
}

TEST_F(U3DTest, CameraAxesAreARightHandedOrthonormalFrame) {
  struct Look {
    PDFW_REAL x, y, z, roll;
  };
  // The directions are deliberately not unit vectors, and they include a vertical one with a roll
  // and a roll beyond 180 degrees.
  const Look looks[] = {{1, 1, 1, 0}, {0.5f, 0.5f, -0.7f, 0}, {-1, 0.2f, 0, 30}, {0, 0, -1, 90}, {0.3f, -2, 0.1f, 200}};
  for (const Look& l : looks) {
    PDFW_Dict view = PDFW_Create3DView(pdf_->mmgr, "V");
    ASSERT_EQ(PDFW_3DView_SetCamera(view, 10, 20, 30, l.x, l.y, l.z, 50, l.roll), PDFW_OK);
    const std::vector<double> m = CameraMatrix(view);
    ASSERT_EQ(m.size(), 12u);
    // The nine dot products must form the identity matrix: 1 where an axis meets itself (unit
    // length), 0 for two different axes (perpendicular).
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        EXPECT_NEAR(Dot(m, a, b), a == b ? 1 : 0, 1e-4) << l.x << " " << l.y << " " << l.z << " axes " << a << b;
    // The third axis looks from the camera to the centre, which lies 50 ahead.
    const double len = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
    // For the direction (1, 1, 1) the length is about 1.732, so m[6] is about -0.577.
    EXPECT_NEAR(m[6], -l.x / len, 1e-4);
    // With the same direction m[9] is about 38.87, and 38.87 - 50 * 0.577 gives back the centre's
    // x of 10. The tolerance is wider than for the axes because an error in m[6] is multiplied by
    // 50.
    EXPECT_NEAR(m[9] + 50 * m[6], 10, 1e-2);
    EXPECT_NEAR(m[11] + 50 * m[8], 30, 1e-2);
    // Right-handed: the first axis is the second crossed with the third.
    EXPECT_NEAR(m[0], m[4] * m[8] - m[5] * m[7], 1e-4);
    EXPECT_NEAR(m[1], m[5] * m[6] - m[3] * m[8], 1e-4);
    PDFW_Dict_Free(view);
  }
}

TEST_F(U3DTest, MeasuresAreListedInTheView) {
  PDFW_Dict view = PDFW_Create3DView(pdf_->mmgr, "V");
  PDFW_3DMeasure measure = PDFW_Page_Create3DC3DMeasure(page_, {1, 1, 1}, {2, 2, 2});
  ASSERT_EQ(PDFW_3DView_Add3DC3DMeasure(view, measure), PDFW_OK);
  // The measure is an indirect object, so /MA must hold a reference to it and not its content.
  const std::string ref = std::to_string(measure->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R";
  EXPECT_NE(Text(view).find("/MA [ " + ref + " ]"), std::string::npos);
  EXPECT_EQ(PDFW_3DView_Add3DC3DMeasure(nullptr, measure), PDFW_ERR_INVALID_U3D_DATA);
  PDFW_Dict_Free(view);
  // The same entry from memory holds the bytes as an image object.
  const PDFW_BYTE bytes[] = {1, 2, 3};
  // These three bytes match neither model signature and are still accepted, so this function,
  // unlike the loader used in Load, does not look at the type of the data.
  PDFW_Dict obj = PDFW_U3D_LoadU3DFromMem(pdf_->mmgr, bytes, 3, pdf_->xref);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(pdfwtest::MemStreamBytes(obj->stream), std::string("\x01\x02\x03", 3));
  EXPECT_NE(Text(obj).find("/Type /XObject\n/Subtype /Image\n>>"), std::string::npos);
}

}  // namespace
