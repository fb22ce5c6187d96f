// A model document through the drawing tool: the scene written as a bare
// U3D file or embedded in a PDF page as a 3D annotation with its named
// views, message 108 without a U3D writer, and the outside checkers' view
// of the file.
#include "Utils/Drawer/GrDrawPDF.h"
#include "Utils/PdfOutLibraryPDFW.h"
#include "Utils/PdfWatermark.h"

#include "support/ExportFixture.h"
#include "support/ModelFixture.h"

#include <QvFileNames.h>
#include <QvOtherUser.h>

#include <u3d/IFXCOM.h>
#include <u3d/U3DBlocks.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include <dlfcn.h>
#include <sys/stat.h>

using exporttest::RecordingPdfOut;
using namespace modeltest;

namespace {

class Model3DExportTest : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    ::unsetenv("U3D_LIBDIR");
    // No SDK here: our own writer stands in, as a test asks.
    u3d::SetOwnWriterEnabled(true);
    str_.extResolution = 72;
    str_.pageDefinedFormat = false;
    Component3D& top = AddPart(doc_, L"Unit", {}, ComponentKind::Assembly);
    Component3D& a = AddPart(doc_, L"Shaft", {TriangleFace(L"f1", 30), TriangleFace(L"f2", 20, 10)});
    Component3D& b = AddPart(doc_, L"Gear", {TriangleFace(L"g1", 40, -5)});
    b.solid.shells[0].faces[0].color = FaceColour(0x00FF00);
    top.subComponents = {&a, &b};
    top.dismantle = std::vector<DismantleStep>{{{50, 0, 0}, {&b}}};
    doc_.SetTopComponent(&top);
    // Tarven's extents and exploded view of the same model.
    doc_.UpdateGabarit();
    DismantleComponentsParameters::Step step;
    step.dx = 50;
    step.components = {&doc_.GetTopAssembly()->AddComponent(ComponentGabarit(b))};
    doc_.GetTopAssembly()->MakeDismantleParameters().Steps().push_back(step);
  }
  void TearDown() override {
    u3d::SetOwnWriterEnabled(false);
    ::unsetenv("U3D_LIBDIR");
    ExportTest::TearDown();
  }

  // The files left in the host's temporary folder.
  static std::size_t temporaryFiles() {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GetSystemTempPath()), ec))
      if (entry.is_regular_file())
        ++n;
    return n;
  }

  // A PDF of one A4 landscape page holding the model, with a watermark string.
  std::string exportPdf(const ViewProjection* vp, const std::string& name) {
    const std::wstring out = wfile(name);
    GrDrawPDF tool(str_, true);
    const std::string settings = PdfWatermark::LocateSettingsFile();
    EXPECT_FALSE(settings.empty());
    pdfwtest::WriteFile(settings, "<root><watermark_string name=\"MODELMARK\"/></root>");
    tool.CreatePdfLibraryOut(out);
    std::filesystem::remove(settings);
    tool.Init(297, 210);
    tool.DrawModelToDC(doc_, vp, TRect(), TRect(), 0xFFFFFF, out);
    EXPECT_TRUE(tool.SaveToFile(out));
    return file(name);
  }

  PdfExportUtils::Data::PdfInitStruct str_;
  D3ModelDocument doc_;
};

TEST_F(Model3DExportTest, WithoutWriterOrLibraryMessage108AndNoFile) {
  u3d::SetOwnWriterEnabled(false);
  for (bool toPdf : {false, true}) {
    SCOPED_TRACE(toPdf);
    tvhost::TakeEvents();
    GrDrawPDF tool(str_, toPdf);
    auto pdf = std::make_unique<RecordingPdfOut>();
    RecordingPdfOut* recording = pdf.get();
    tool.SetPdf(std::move(pdf));
    const std::wstring out = wfile("model.u3d");
    tool.DrawModelToDC(doc_, nullptr, TRect(), TRect(), 0xFFFFFF, out);
    EXPECT_EQ(shown(108), 1);
    EXPECT_FALSE(exists(file("model.u3d")));
    EXPECT_TRUE(recording->u3dImages.empty());
    EXPECT_EQ(temporaryFiles(), 0u);
  }
}

// As a user runs it: without the SDK's library a 3D export shows message
// 108 and writes nothing; no scene that no viewer could show is passed off
// as a written one.
TEST(Model3DExportDefault, WithoutTheSdkA3DExportShowsMessage108AndWritesNothing) {
  tvhost::Reset();
  ::unsetenv("U3D_LIBDIR");
  EXPECT_LT(IFXCOMInitialize(), 0);
  EXPECT_FALSE(u3d::RuntimeStarted());
  PdfExportUtils::Data::PdfInitStruct str;
  D3ModelDocument doc;
  Component3D& part = AddPart(doc, L"Shaft", {TriangleFace(L"f1", 30)});
  doc.SetTopComponent(&part);
  doc.UpdateGabarit();
  pdfwtest::TempDir dir;
  const std::string out = dir.file("model.u3d");
  GrDrawPDF tool(str, false);
  tool.DrawModelToDC(doc, nullptr, TRect(), TRect(), 0xFFFFFF, std::filesystem::path(out).wstring());
  EXPECT_FALSE(tool.ModelWritten());
  EXPECT_FALSE(std::filesystem::exists(out));
  int shown = 0;
  for (const std::string& line : tvhost::Events())
    shown += line.find("messagebox text=\"PdfExport#108 IDS_PDF_ERRORWRITINGDOC\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(shown, 1);
  tvhost::Reset();
}

// What starts the U3D runtime is our own writer, not a library found on
// disk: with the writer off the start fails whether U3D_LIBDIR names no
// library or a loadable libIFXCore.so, the export says so with message 108
// and the PDF holds no 3D annotation; with the writer on it holds one.
TEST_F(Model3DExportTest, AFoundLibraryStartsNoRuntimeWithoutTheOwnWriter) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  const std::string found = TEST_U3D_LIBDIR;
  // It loads: a start refused for it is not a load that failed.
  void* handle = ::dlopen((found + "/libIFXCore.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << ::dlerror();
  ::dlclose(handle);
  // The annotations whose subtype is /3D, anywhere in the file as qpdf reads it.
  const std::string script = file("annotations3d.py");
  pdfwtest::WriteFile(script, R"PY(
import json, sys
def count(node):
    if isinstance(node, dict):
        return (node.get("/Subtype") == "/3D") + sum(count(v) for v in node.values())
    if isinstance(node, list):
        return sum(count(v) for v in node)
    return 0
print(count(json.load(open(sys.argv[1]))))
)PY");
  const struct {
    const char* what;
    std::string libdir;
    bool writer;
    int messages;
    const char* annotations;
  } cases[] = {
      {"no library", file("nothing-here"), false, 1, "0"},
      {"a loadable libIFXCore.so", found, false, 1, "0"},
      {"our own writer", found, true, 0, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("U3D_LIBDIR", c.libdir.c_str(), 1);
    u3d::SetOwnWriterEnabled(c.writer);
    if (!c.writer) {
      const IFXRESULT started = IFXCOMInitialize();
      EXPECT_EQ(started, IFX_E_NOT_FOUND);
      EXPECT_FALSE(u3d::RuntimeStarted());
      if (started >= 0)
        IFXCOMUninitialize();
    }
    tvhost::TakeEvents();
    const std::string pdf = exportPdf(nullptr, std::string(c.writer ? "writer" : "no-writer") + ".pdf");
    EXPECT_EQ(shown(108), c.messages);
    std::string output;
    ASSERT_EQ(pdfwtest::RunTool("qpdf --json " + pdfwtest::Quote(pdf) + " " + pdfwtest::Quote(file("pdf.json")),
                                &output),
              0)
        << output;
    ASSERT_EQ(pdfwtest::RunTool(pdfwtest::Python() + " " + pdfwtest::Quote(script) + " " +
                                    pdfwtest::Quote(file("pdf.json")),
                                &output),
              0)
        << output;
    EXPECT_EQ(output.substr(0, output.find_last_not_of("\n") + 1), c.annotations);
  }
}

TEST_F(Model3DExportTest, BareU3DFileForTheU3DCommands) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing);
    const std::string path = file(existing ? "old.u3d" : "new.u3d");
    if (existing)
      pdfwtest::WriteFile(path, "old contents");
    GrDrawPDF tool(str_, false);
    tool.DrawModelToDC(doc_, nullptr, TRect(), TRect(), 0xFFFFFF, std::filesystem::path(path).wstring());
    EXPECT_EQ(shown(108), 0);
    const std::string bytes = pdfwtest::ReadFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("U3D\0", 4));
    std::vector<u3d::Block> blocks;
    std::string error;
    EXPECT_TRUE(u3d::ReadBlocks(path, blocks, error)) << error;
    std::vector<std::string> nodes;
    for (const u3d::Block& b : blocks)
      if (b.type == u3d::kModelNode)
        nodes.push_back(b.name);
    // The top assembly, its two parts and the gear's coloured face.
    EXPECT_EQ(nodes, (std::vector<std::string>{"Unit::2", "Shaft::3", "Gear::4", "Face::5"}));
    EXPECT_EQ(temporaryFiles(), 0u);
  }
}

// A bare U3D file is saved as a PDF is: a link leads to the file written
// and stays a link; a FIFO or a folder there is left alone and the user told.
TEST_F(Model3DExportTest, ABareU3DFileFollowsALinkAndLeavesWhatIsNoFileAlone) {
  pdfwtest::WriteFile(file("real.u3d"), "old contents");
  std::filesystem::create_symlink("real.u3d", file("link.u3d"));
  GrDrawPDF linked(str_, false);
  linked.DrawModelToDC(doc_, nullptr, TRect(), TRect(), 0xFFFFFF, wfile("link.u3d"));
  EXPECT_TRUE(linked.ModelWritten());
  EXPECT_TRUE(std::filesystem::is_symlink(file("link.u3d")));
  std::vector<u3d::Block> blocks;
  std::string error;
  EXPECT_TRUE(u3d::ReadBlocks(file("real.u3d"), blocks, error)) << error;
  EXPECT_EQ(shown(447), 0);

  ASSERT_EQ(::mkfifo(file("fifo.u3d").c_str(), 0644), 0);
  std::filesystem::create_directory(file("folder.u3d"));
  for (const char* target : {"fifo.u3d", "folder.u3d"}) {
    SCOPED_TRACE(target);
    tvhost::TakeEvents();
    GrDrawPDF tool(str_, false);
    tool.DrawModelToDC(doc_, nullptr, TRect(), TRect(), 0xFFFFFF, wfile(target));
    EXPECT_FALSE(tool.ModelWritten());
    EXPECT_EQ(shown(447), 1);
    EXPECT_EQ(temporaryFiles(), 0u);
  }
  EXPECT_EQ(std::filesystem::symlink_status(file("fifo.u3d")).type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_empty(file("folder.u3d")));
}

mode_t modeOf(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool isU3D(const std::string& file) {
  std::vector<u3d::Block> blocks;
  std::string error;
  return u3d::ReadBlocks(file, blocks, error);
}

// A folder this user may make files in on another file system than
// `other`, or nothing where the machine has one only.
std::optional<std::filesystem::path> folderOnAnotherFileSystem(const std::string& other) {
  struct stat beside {};
  if (::stat(other.c_str(), &beside) != 0)
    return std::nullopt;
  for (const char* place : {"/dev/shm", "/run/user", "/run", "/tmp", "/var/tmp"}) {
    struct stat info {};
    if (::stat(place, &info) != 0 || info.st_dev == beside.st_dev || ::access(place, W_OK | X_OK) != 0)
      continue;
    std::string pattern = std::string(place) + "/model3d-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr)
      return std::filesystem::path(pattern);
  }
  return std::nullopt;
}

// The bare U3D file is written beside the file it replaces, whatever file
// system Tarven's temporary folder lies on, and takes its place with one
// rename, with its permissions.
TEST_F(Model3DExportTest, ABareU3DFileIsWrittenBesideItsTargetAndKeepsItsPermissions) {
  const std::optional<std::filesystem::path> elsewhere = folderOnAnotherFileSystem(dir_.path());
  if (!elsewhere)
    GTEST_SKIP() << "no folder on another file system than " << dir_.path();
  ::setenv("TVHOST_ROOT", (*elsewhere / "root").c_str(), 1);
  struct stat temp {}, target {};
  ASSERT_EQ(::stat(std::filesystem::path(GetSystemTempPath()).c_str(), &temp), 0);
  ASSERT_EQ(::stat(dir_.path().c_str(), &target), 0);
  ASSERT_NE(temp.st_dev, target.st_dev);
  for (const auto& [name, mode] : {std::pair{"new.u3d", 0}, std::pair{"private.u3d", 0600}, std::pair{"group.u3d", 0640}}) {
    SCOPED_TRACE(name);
    if (mode != 0) {
      pdfwtest::WriteFile(file(name), "old contents");
      std::filesystem::permissions(file(name), static_cast<std::filesystem::perms>(mode));
    }
    tvhost::TakeEvents();
    GrDrawPDF tool(str_, false);
    tool.DrawModelToDC(doc_, nullptr, TRect(), TRect(), 0xFFFFFF, wfile(name));
    EXPECT_TRUE(tool.ModelWritten());
    EXPECT_EQ(shown(447), 0);
    EXPECT_TRUE(isU3D(file(name)));
    if (mode != 0) {
      EXPECT_EQ(modeOf(file(name)), mode_t(mode));
    }
    EXPECT_EQ(temporaryFiles(), 0u);
  }
  std::set<std::string> names = qvtest::namesIn(dir_.path());
  names.erase("root");
  EXPECT_EQ(names, (std::set<std::string>{"group.u3d", "new.u3d", "private.u3d"}));
  ::setenv("TVHOST_ROOT", file("root").c_str(), 1);
  std::error_code ignored;
  std::filesystem::remove_all(*elsewhere, ignored);
}

// As a user who may not write it: a write-protected U3D file is refused
// (447) though the folder would let a new file take its place, and keeps
// what it held.
TEST_F(Model3DExportTest, ABareU3DFileItsUserMayNotWriteIsRefusedAndKept) {
  std::filesystem::create_directories(file("user/root"));
  pdfwtest::WriteFile(file("user/ro.u3d"), "old contents");
  std::filesystem::permissions(file("user/ro.u3d"), static_cast<std::filesystem::perms>(0444));
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  qvtest::giveToOtherUser(file("user"));
  qvtest::giveToOtherUser(file("user/root"));
  ::setenv("TVHOST_ROOT", file("user/root").c_str(), 1);
  const int answer = qvtest::asOtherUser([this] {
    tvhost::TakeEvents();
    GrDrawPDF tool(str_, false);
    tool.DrawModelToDC(doc_, nullptr, TRect(), TRect(), 0xFFFFFF, wfile("user/ro.u3d"));
    return (tool.ModelWritten() ? 1 : 0) | (shown(447) == 1 ? 0 : 2) | (temporaryFiles() == 0 ? 0 : 4);
  });
  ::setenv("TVHOST_ROOT", file("root").c_str(), 1);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(pdfwtest::ReadFile(file("user/ro.u3d")) == "old contents");
  EXPECT_EQ(modeOf(file("user/ro.u3d")), mode_t(0444));
  EXPECT_EQ(qvtest::namesIn(file("user")), (std::set<std::string>{"ro.u3d", "root"}));
}

// The scene a PDF embeds waits in a folder of the process's own, never in
// one another user may write: Tarven's "temp" made beforehand by another
// user for everyone, with links to a private file under every name the
// host would give the scene, is left alone; the PDF holds the scene all
// the same, the private file keeps what it held, and the scene's file
// goes with the export.
TEST_F(Model3DExportTest, TheSceneOfAPdfWaitsInAFolderNoOtherUserReaches) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root makes a folder of another user";
  tvhost::Reset();
  const std::filesystem::path temp = std::filesystem::path(file("root")) / "temp";
  std::filesystem::create_directories(temp);
  ::chmod(temp.c_str(), 0777);
  ASSERT_EQ(::chown(temp.c_str(), 65533, 65533), 0);
  pdfwtest::WriteFile(file("private"), "private");
  ::chmod(file("private").c_str(), 0600);
  const std::string stem = "~tv" + std::to_string(::getpid()) + "_";
  for (int n = 1; n <= 64; ++n)
    std::filesystem::create_symlink(file("private"), temp / (stem + std::to_string(n) + ".tmp"));
  const std::set<std::string> planted = qvtest::namesIn(temp);
  tvhost::TakeEvents();
  const std::string pdf = pdfwtest::ReadFile(exportPdf(nullptr, "scene.pdf"));
  EXPECT_EQ(shown(108), 0);
  // The scene's stream, whose dictionary is written plainly.
  EXPECT_NE(pdf.find("/U3D"), std::string::npos);
  EXPECT_EQ(pdfwtest::ReadFile(file("private")), "private");
  EXPECT_EQ(modeOf(file("private")), mode_t(0600));
  EXPECT_EQ(qvtest::namesIn(temp), planted);
  EXPECT_EQ(temporaryFiles(), 0u);
}

TEST_F(Model3DExportTest, PdfModeHandsTheSceneAndTheExplodedBoxToTheLibrary) {
  GrDrawPDF tool(str_, true);
  auto pdf = std::make_unique<RecordingPdfOut>();
  RecordingPdfOut* recording = pdf.get();
  tool.SetPdf(std::move(pdf));
  ViewProjection vp;
  tool.DrawModelToDC(doc_, &vp, TRect(), TRect(), 0x123456, wfile("x.pdf"));
  ASSERT_EQ(recording->u3dImages.size(), 1u);
  const auto& image = recording->u3dImages[0];
  EXPECT_EQ(image.vp, &vp);
  EXPECT_EQ(image.background, 0x123456u);
  // The box holds the gear moved by its dismantle step; small enough to
  // stay unscaled, centred on the origin.
  EXPECT_NEAR(image.cube.max.x - image.cube.min.x, 90, 1e-9);
  EXPECT_NEAR(image.cube.max.x + image.cube.min.x, 0, 1e-9);
  EXPECT_FALSE(std::filesystem::exists(image.file));  // the temporary scene is gone
  EXPECT_EQ(temporaryFiles(), 0u);
}

TEST_F(Model3DExportTest, ATwoDimensionalDocumentWritesNoScene) {
  GrDrawPDF tool(str_, true);
  auto pdf = std::make_unique<RecordingPdfOut>();
  RecordingPdfOut* recording = pdf.get();
  tool.SetPdf(std::move(pdf));
  TarvenDocument plain;
  tool.DrawModelToDC(plain, nullptr, TRect(), TRect(), 0xFFFFFF, wfile("x.pdf"));
  EXPECT_TRUE(recording->u3dImages.empty());
  EXPECT_EQ(shown(108), 0);
}

TEST_F(Model3DExportTest, NullFileNameEmbedsNothing) {
  PdfOutLibraryPDFW lib(TAddPdfInfo{L"in.a3d", L"out.pdf"});
  lib.AddPage(100, 100, 72);
  EXPECT_FALSE(lib.DrawU3DImage(nullptr, 1, GkCartPoint3D(), GkCube(), nullptr, 0));
}

TEST_F(Model3DExportTest, OutsideCheckersReadTheAnnotationAndItsViews) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo"), "poppler-utils");
  PDFW_REQUIRE_TOOL(pdfwtest::HavePythonModule("pikepdf"), "python3-pikepdf");
  ViewProjection vp;
  vp.placement = GkPlacement3D(GkCartPoint3D(), GkVector3D(0, 1, 0), GkVector3D(0, 0, 1));
  const struct {
    const char* name;
    const ViewProjection* vp;
    const char* defaultView;
  } cases[] = {{"with-view.pdf", &vp, "Default"}, {"no-view.pdf", nullptr, "Front"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = exportPdf(c.vp, c.name);
    std::string output;
    EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(path), &output), 0) << output;
    ASSERT_EQ(pdfwtest::RunTool("pdfinfo " + pdfwtest::Quote(path), &output), 0) << output;
    const std::size_t version = output.find("PDF version:");
    ASSERT_NE(version, std::string::npos) << output;
    EXPECT_EQ(output.substr(output.find_first_not_of(' ', version + 12), 3), "1.7") << output;
    std::ostringstream script;
    script << R"PY(
import sys, pikepdf
N = pikepdf.Name
pdf = pikepdf.open(sys.argv[1])
assert len(pdf.pages) == 1
page = pdf.pages[0].obj
box = [float(v) for v in page.MediaBox]
W, H = box[2] - box[0], box[3] - box[1]
annots = [a for a in page.Annots if a.Subtype == N("/3D")]
assert len(annots) == 1, len(annots)
a = annots[0]
rect = [float(v) for v in a.Rect]
assert abs(rect[0]) < 1e-3 and abs(rect[1]) < 1e-3 and abs(rect[2] - W) < 1e-2 and abs(rect[3] - H) < 1e-2, rect
form = a.AP.N
assert [float(v) for v in form.BBox] == rect, form.BBox
s = a["/3DD"]
assert s.Subtype == N.U3D and s.Type == N("/3D")
assert "/Filter" not in s
raw = s.read_raw_bytes()
assert raw[:4] == b"U3D\x00", raw[:4]
default = sys.argv[2]
names = [str(v.XN) for v in s.VA]
expected = (["Default"] if default == "Default" else []) + ["Front", "Back", "Top", "Bottom", "Left", "Right",
                                                            "Iso XYZ", "Iso YZX", "Iso ZXY"]
assert names == expected, names
assert str(s.DV) == default, s.DV
p, q, q2 = 0.7071067811865474, 0.40824829046386296, 0.816496580927726
axes = {"Default": ((0, 1, 0), (0, 0, 1)), "Front": ((1, 0, 0), (0, 1, 0)), "Back": ((-1, 0, 0), (0, 1, 0)),
        "Top": ((1, 0, 0), (0, 0, -1)), "Bottom": ((1, 0, 0), (0, 0, 1)), "Left": ((0, 0, 1), (0, 1, 0)),
        "Right": ((0, 0, -1), (0, 1, 0)), "Iso XYZ": ((p, 0, -p), (-q, q2, -q)),
        "Iso YZX": ((-p, p, 0), (-q, -q, q2)), "Iso ZXY": ((0, -p, p), (q2, -q, -q))}
def cross(u, v): return (u[1]*v[2]-u[2]*v[1], u[2]*v[0]-u[0]*v[2], u[0]*v[1]-u[1]*v[0])
def near(a, b, eps=1e-3): return all(abs(float(x) - y) < eps for x, y in zip(a, b))
R = float(sys.argv[3])
for v in s.VA:
    name = str(v.XN)
    assert str(v.IN) == name and v.MS == N.M
    x, y = axes[name]
    z = cross(x, y)
    centre = (0, 0, 0)
    c2w = [float(t) for t in v.C2W]
    assert near(c2w[0:3], [-t for t in x]), (name, c2w)
    assert near(c2w[3:6], y), (name, c2w)
    assert near(c2w[6:9], [-t for t in z]), (name, c2w)
    assert near(c2w[9:12], [centre[i] + R * z[i] for i in range(3)], 1e-2), (name, c2w)
    assert abs(float(v.CO) - R) < 1e-2
    assert v.P.Subtype == N.O and v.P.OB == N.Absolute
    assert abs(float(v.P.OS) - min(W, H) / R) < 1e-3, (float(v.P.OS), min(W, H) / R)
    assert near(v.BG.C, [255 / 256] * 3, 1e-4), list(v.BG.C)
    assert v.LS.Subtype == N.CAD
print("ok")
)PY";
    const std::string scriptPath = file("check3d.py");
    pdfwtest::WriteFile(scriptPath, script.str());
    // The model box: 90 wide (the gear moved by 50), 40 high, 15 deep; centred.
    const double R = std::sqrt(90.0 * 90 + 40.0 * 40 + 15.0 * 15);
    EXPECT_EQ(pdfwtest::RunTool(pdfwtest::Python() + " " + pdfwtest::Quote(scriptPath) + " " +
                                    pdfwtest::Quote(path) + " " + c.defaultView + " " + std::to_string(R),
                                &output),
              0)
        << output;
    if (pdfwtest::HaveProgram("pdftotext")) {
      ASSERT_EQ(pdfwtest::RunTool("pdftotext " + pdfwtest::Quote(path) + " -", &output), 0) << output;
      EXPECT_NE(output.find("MODELMARK"), std::string::npos) << output;
    }
    if (pdfwtest::HaveProgram("pdftoppm")) {
      EXPECT_EQ(pdfwtest::RunTool("pdftoppm -r 10 -gray " + pdfwtest::Quote(path) + " " +
                                      pdfwtest::Quote(file("render")),
                                  &output),
                0)
          << output;
    }
  }
}

}  // namespace

#include "Utils/Convert/PdfConvert.h"
#include "Utils/Drawer/DevicePDF.h"

namespace {

TEST_F(Model3DExportTest, ThePipelineWritesTheModelAsPdfOrAsU3D) {
  const struct {
    const char* what;
    bool flagPDF;
    bool writer;
    const char* head;
    int messages;
  } cases[] = {{"pdf", true, true, "%PDF-1.7", 0},
               {"u3d", false, true, std::string_view("U3D\0", 4).data(), 0},
               {"u3d without a writer", false, false, nullptr, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tvhost::TakeEvents();
    u3d::SetOwnWriterEnabled(c.writer);
    ModelHost host(doc_);
    PdfExportUtils::Data::PdfInitStruct str;
    str.m_doc = &host;
    str.extResolution = 72;
    str.pageDefinedFormat = false;
    str.docPage = GkRect(0, 0, 297, 210);
    str.numPageArr = {0};
    const std::string path = file(std::string("model-") + c.what);
    std::filesystem::remove(path);
    BMPOutProjection projection;
    const bool written = RunConverter(std::filesystem::path(path).wstring(), str, host, projection, c.flagPDF);
    EXPECT_EQ(written, c.head != nullptr);
    EXPECT_EQ(shown(108), c.messages);
    if (c.head) {
      const std::string bytes = pdfwtest::ReadFile(path);
      const std::size_t n = c.flagPDF ? 8 : 4;
      EXPECT_EQ(bytes.substr(0, n), std::string(c.head, n));
    } else {
      EXPECT_FALSE(exists(path));
    }
    EXPECT_EQ(temporaryFiles(), 0u);
  }
}

}  // namespace
