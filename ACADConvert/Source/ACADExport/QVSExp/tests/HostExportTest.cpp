// The main job: Tarven's stand-in host runs the plug-in as built, and the
// files it writes are read by our engine and by an outside reader.
#include "support/ExportCoreFixture.h"
#include "support/HostRuns.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/InitApp.h>
#include <QV/Logger/Log.h>
#include <QvFileNames.h>
#include <QvOtherUser.h>
#include <QvPython.h>
#include <QvSecondUser.h>
#include <QvTestData.h>
#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <tarven/Core2D.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using exportcore::ExportCoreTest;
namespace fs = std::filesystem;

using exportcore::HostRun;

class HostExport : public ExportCoreTest {
 protected:
  // `locale`, when given, is the host's LC_ALL.
  HostRun host(const std::string& arguments, const std::string& locale = "", bool otherUser = false) {
    return exportcore::runHost(path("hostroot"), arguments, path("host.log"), locale, otherUser);
  }
  HostRun exportTo(const fs::path& source, const fs::path& target, const std::string& locale = "") {
    return exportcore::exportDocument(path("hostroot"), source, target, path("host.log"), locale);
  }
  // A drawing of two views: layers "Walls" (red) in both, "Ink" (black) in
  // the second, a line in each.
  fs::path sourceDocument() {
    tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentDrawing);
    tvapi::IViewsPtr views = viewsOf(doc);
    views->Add();
    for (std::size_t v = 0; v < 2; ++v) {
      tvapi::IViewPtr view = views->GetItem(v);
      tvapi::ILayerPtr walls = view->GetLayers()->Add();
      walls->SetName(L"Walls");
      walls->SetColor(0x0000FF);
      walls->Update();
      view->SetCurrentLayerNumber(walls->GetNumber());
      line(view, 0, 0, 10, double(v));
    }
    tvapi::ILayerPtr ink = views->GetItem(1)->GetLayers()->Add();
    ink->SetName(L"Ink");
    ink->SetColor(0);
    ink->Update();
    const fs::path file = path("drawing.frw");
    EXPECT_TRUE(doc->SaveAs(file.wstring()));
    return file;
  }
  // The lines, arcs, circles and ellipses of a saved Tarven document, as
  // kCurveCounts prints them.
  static std::string dump(const fs::path& drawing, const std::string& more = "") {
    std::string out;
    qvtest::run(std::string("'") + QVDUMP_PROGRAM + "' '" + drawing.string() + "' " + more, &out);
    return out;
  }
};

// ezdxf's view of a file: version, audit errors, registered applications,
// layers with their colours, line types.
const char* kReader = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('version', doc.dxfversion)
print('errors', len(doc.audit().errors))
print('appids', ' '.join(sorted(a.dxf.name for a in doc.appids)))
for layer in doc.layers:
    print('layer', layer.dxf.name, layer.dxf.color, layer.dxf.get('true_color', '-'))
)";

TEST_F(HostExport, DxfReadsOutsideWithItsLayersAndApplication) {
  QV_REQUIRE_EZDXF();
  const fs::path source = sourceDocument();
  const fs::path target = path("out.dxf");
  const HostRun run = exportTo(source, target);
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_NE(run.log.find("convert command=1 result=1"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("option autosave=1"), std::string::npos) << run.log;
  const std::vector<std::string> lines = qvtest::pythonOutput(kReader, qvtest::quote(target.string()));
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("version AC1032"));
  EXPECT_TRUE(has("errors 0"));
  EXPECT_TRUE(has("appids ACAD TARVEN"));
  // Merged: one red Walls; black is the foreground colour 7.
  EXPECT_TRUE(has("layer Walls 1 16711680")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(has("layer Walls (1) 1 16711680"));
  EXPECT_TRUE(has("layer Ink 7 -")) << ::testing::PrintToString(lines);
}

TEST_F(HostExport, DwgReadsBackWithTheSameLayersAndSavesAsACleanDxf) {
  const fs::path source = sourceDocument();
  const fs::path target = path("out.dwg");
  const HostRun run = exportTo(source, target);
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_NE(run.log.find("convert command=2 result=1"), std::string::npos) << run.log;
  const std::string read = dump(target);
  EXPECT_NE(read.find("status: eOk"), std::string::npos) << read;
  EXPECT_NE(read.find("version: AC1032"), std::string::npos) << read;
  // Layer 0, Walls, Ink and the merged layer 0 of the views.
  EXPECT_NE(read.find("AcDbLayerTableRecord             4"), std::string::npos) << read;
  const fs::path saved = path("saved.dxf");
  const std::string save = dump(target, "--save '" + saved.string() + "'");
  ASSERT_NE(save.find("save status: eOk"), std::string::npos) << save;
  QV_REQUIRE_EZDXF();
  const std::vector<std::string> lines = qvtest::pythonOutput(kReader, qvtest::quote(saved.string()));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "errors 0"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "appids ACAD TARVEN"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "layer Walls 1 16711680"), lines.end()) << ::testing::PrintToString(lines);
}

// The "2000" choice of the DWG export settings (format version 4) as Tarven
// keeps it: the file is an AC1015 one that reads back whole and saves again.
TEST_F(HostExport, DwgOfTheChoice2000ReadsBackAsAnAC1015File) {
  constexpr unsigned kDwgSettingsFile = 61;
  const fs::path config = path("hostroot") / "config";
  fs::create_directories(config);
  std::ofstream(config / fs::path(text(kDwgSettingsFile)), std::ios::binary)
      << "<?xml version=\"1.0\"?>\n<Root><Settings FormatVersion=\"4\"/></Root>\n";
  const fs::path source = sourceDocument();
  const fs::path target = path("out2000.dwg");
  const HostRun run = exportTo(source, target);
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_NE(run.log.find("convert command=2 result=1"), std::string::npos) << run.log;
  EXPECT_EQ(readBytes(target).substr(0, 6), "AC1015");
  const std::string read = dump(target);
  EXPECT_NE(read.find("status: eOk"), std::string::npos) << read;
  EXPECT_NE(read.find("version: AC1015"), std::string::npos) << read;
  EXPECT_NE(read.find("AcDbLayerTableRecord             4"), std::string::npos) << read;
  EXPECT_NE(read.find("AcDbLine                         2"), std::string::npos) << read;
  const fs::path again = path("again2000.dwg");
  const std::string save = dump(target, "--save '" + again.string() + "' --as AC1015");
  EXPECT_NE(save.find("save status: eOk"), std::string::npos) << save;
  EXPECT_NE(dump(again).find("version: AC1015"), std::string::npos);
}

// A drawing of one of each curve kind on the layer "Walls".
class HostExportCurves : public HostExport {
 protected:
  fs::path curvesDocument() {
    tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentDrawing);
    tvapi::IViewPtr view = viewsOf(doc)->GetItem(0);
    tvapi::ILayerPtr walls = view->GetLayers()->Add();
    walls->SetName(L"Walls");
    walls->Update();
    view->SetCurrentLayerNumber(walls->GetNumber());
    tvapi::IDrawingContainerPtr container{view};
    line(view, 0, 0, 10, 0);
    tvapi::ICirclePtr circle = container->GetCircles()->Add();
    circle->SetXc(5);
    circle->SetRadius(2);
    circle->Update();
    tvapi::IArcPtr arc = container->GetArcs()->Add();
    arc->SetRadius(3);
    arc->SetAngle1(0);
    arc->SetAngle2(90);
    arc->SetStyle(3);
    arc->Update();
    tvapi::IEllipsePtr ellipse = container->GetEllipses()->Add();
    ellipse->SetA(6);
    ellipse->SetB(3);
    ellipse->Update();
    tvapi::IEllipseArcPtr part = container->GetEllipseArcs()->Add();
    part->SetA(6);
    part->SetB(3);
    part->SetT1(0);
    part->SetT2(3);
    part->Update();
    tvapi::IPointPtr point = container->GetPoints()->Add();
    point->SetX(4);
    point->SetY(5);
    point->SetStyle(tvapi::tvPlusPoint);
    point->Update();
    const fs::path file = path("curves.frw");
    EXPECT_TRUE(doc->SaveAs(file.wstring()));
    return file;
  }
};

const char* kEntities = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.layer, e.dxf.linetype)
)";

TEST_F(HostExportCurves, CurvesComeOutAsTheirEntitiesWithLayerAndLineType) {
  QV_REQUIRE_EZDXF();
  const fs::path target = path("curves.dxf");
  const HostRun run = exportTo(curvesDocument(), target);
  ASSERT_EQ(run.status, 0) << run.log;
  const std::vector<std::string> lines = qvtest::pythonOutput(kEntities, qvtest::quote(target.string()));
  const std::vector<std::string> expected = {"errors 0",
                                             "LINE Walls T5LT_BASIC",
                                             "CIRCLE Walls T5LT_BASIC",
                                             "ARC Walls T5LT_AXLED",
                                             "ELLIPSE Walls T5LT_BASIC",
                                             "ELLIPSE Walls T5LT_BASIC",
                                             "POINT Walls BYLAYER"};
  EXPECT_EQ(lines, expected);
}

// Free-form curves and contours: a NURBS curve, a Bézier curve, a closed
// contour of a full circle and a contour with a Bézier side.
class HostExportFreeForm : public HostExport {
 protected:
  fs::path freeFormDocument(const fs::path& file) {
    tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentDrawing);
    tvapi::IDrawingContainerPtr container{viewsOf(doc)->GetItem(0)};
    tvapi::INurbsCurvePtr nurbs = container->GetNurbsCurves()->Add();
    nurbs->SetNurbsData(3, {0, 0, 1, 2, 3, 2, 4, 0}, {1, 1, 1.5, 1}, {0, 0, 0, 1, 2, 2, 2}, 0, 2);
    nurbs->Update();
    MdViewEditor* view = CECore::CurrentViewEditor(nullptr, true);
    LtDescrUtils::StoreSimpleObject(view, new TaCurve(new GkBezier({{0, 0}, {0, 3}, {3, 3}, {3, 0}}), WsStyleId(1)));
    auto* circle = new GkContour(new GkArc({10, 10}, 2));
    circle->SetClosed(true);
    LtDescrUtils::StoreSimpleObject(view, new TaCurve(circle, WsStyleId(1)));
    auto* mixed = new GkContour(new GkLineSegment({20, 0}, {24, 0}));
    mixed->AddSegment(new GkBezier({{24, 0}, {26, 2}, {24, 4}}));
    mixed->AddSegment(new GkLineSegment({24, 4}, {20, 0}));
    mixed->SetClosed(true);
    LtDescrUtils::StoreSimpleObject(view, new TaCurve(mixed, WsStyleId(1)));
    EXPECT_TRUE(doc->SaveAs(file.wstring()));
    return file;
  }
};

const char* kFreeForm = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    if e.dxftype() == 'SPLINE':
        print('SPLINE', e.dxf.degree, len(e.control_points), len(e.knots), [round(w, 3) for w in e.weights],
              e.closed, len(e.fit_points))
    elif e.dxftype() == 'LWPOLYLINE':
        print('LWPOLYLINE', e.closed, [round(p[0], 6) for p in e.get_points('b')])
    else:
        print(e.dxftype())
)";

TEST_F(HostExportFreeForm, FreeFormCurvesAreSplinesAndContoursPolylinesForAnOutsideReader) {
  QV_REQUIRE_EZDXF();
  const fs::path target = path("freeform.dxf");
  const HostRun run = exportTo(freeFormDocument(path("freeform.frw")), target);
  ASSERT_EQ(run.status, 0) << run.log;
  const std::vector<std::string> lines = qvtest::pythonOutput(kFreeForm, qvtest::quote(target.string()));
  const std::vector<std::string> expected = {"errors 0",
                                             "SPLINE 2 4 7 [1.0, 1.0, 1.5, 1.0] False 0",
                                             "SPLINE 4 5 10 [] False 0",
                                             "LWPOLYLINE True [1.0, 1.0]",
                                             "SPLINE 2 7 10 [] True 0"};
  EXPECT_EQ(lines, expected);
}

const char* kMacroBlocks = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.name if e.dxftype() == 'INSERT' else '')
for name in ('U0', 'U1'):
    block = doc.blocks.get(name)
    print(name, [e.dxftype() + (' ' + e.dxf.name if e.dxftype() == 'INSERT' else '') for e in block] if block else None)
)";

TEST_F(HostExportFreeForm, MacrosAreBlocksWithTheirInsertsForAnOutsideReader) {
  QV_REQUIRE_EZDXF();
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IViewPtr view = viewsOf(doc)->GetItem(0);
  tvapi::IDrawingContainerPtr container{view};
  tvapi::IMacroObjectPtr inner = container->GetMacroObjects()->Add(false);
  inner->Update();
  ASSERT_TRUE(inner->AddObjects({tvapi::ITarvenAPIObjectPtr(line(view, 0, 0, 1, 0))}));
  tvapi::IMacroObjectPtr outer = container->GetMacroObjects()->Add(false);
  outer->Update();
  ASSERT_TRUE(outer->AddObjects({tvapi::ITarvenAPIObjectPtr(inner), tvapi::ITarvenAPIObjectPtr(line(view, 0, 0, 0, 1))}));
  line(view, 5, 5, 6, 6);
  const fs::path source = path("macros.frw");
  ASSERT_TRUE(doc->SaveAs(source.wstring()));
  const fs::path target = path("macros.dxf");
  const HostRun run = exportTo(source, target);
  ASSERT_EQ(run.status, 0) << run.log;
  const std::vector<std::string> lines = qvtest::pythonOutput(kMacroBlocks, qvtest::quote(target.string()));
  const std::vector<std::string> expected = {"errors 0", "INSERT U0", "LINE ", "U0 ['INSERT U1', 'LINE']",
                                             "U1 ['LINE']"};
  EXPECT_EQ(lines, expected);
}

TEST_F(HostExportCurves, DwgKeepsTheCurvesAndSavesAsACleanDxf) {
  const fs::path target = path("curves.dwg");
  const HostRun run = exportTo(curvesDocument(), target);
  ASSERT_EQ(run.status, 0) << run.log;
  const std::string read = dump(target);
  EXPECT_NE(read.find("status: eOk"), std::string::npos) << read;
  const fs::path saved = path("saved.dxf");
  const std::string save = dump(target, "--save '" + saved.string() + "'");
  ASSERT_NE(save.find("save status: eOk"), std::string::npos) << save;
  QV_REQUIRE_EZDXF();
  const std::vector<std::string> lines = qvtest::pythonOutput(kEntities, qvtest::quote(saved.string()));
  const auto count = [&](const std::string& kind) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(kind + " ", 0) == 0; });
  };
  EXPECT_NE(std::find(lines.begin(), lines.end(), "errors 0"), lines.end()) << ::testing::PrintToString(lines);
  EXPECT_EQ(count("LINE"), 1);
  EXPECT_EQ(count("CIRCLE"), 1);
  EXPECT_EQ(count("ARC"), 1);
  EXPECT_EQ(count("ELLIPSE"), 2);
  EXPECT_EQ(count("POINT"), 1);
}

TEST_F(HostExport, ADocumentThatIsNoDumpWritesNothing) {
  const fs::path source = path("broken.frw");
  std::ofstream(source) << "TVDOC 1 drawing\n1 View";
  const fs::path target = path("out.dxf");
  const HostRun run = exportTo(source, target);
  // The message said why nothing was written.
  EXPECT_EQ(run.status, 2) << run.log;
  EXPECT_NE(run.log.find("convert command=1 result=0"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("messagebox id=40"), std::string::npos) << run.log;
  EXPECT_FALSE(fs::exists(target));
}

// A document and a target named in the user's language, in a UTF-8 locale
// and in C: the file is written under the name given and reads back whole.
TEST_F(HostExport, NamesOutsideAsciiExportInEveryLocale) {
  const fs::path source = sourceDocument();
  std::set<std::string> before = qvtest::namesIn(path(""));
  for (const char* locale : qvtest::kCtypeLocales) {
    for (const qvtest::UserName& name : qvtest::kUserNames) {
      const fs::path document = path(std::string(name.stem) + ".frw");
      fs::copy_file(source, document, fs::copy_options::overwrite_existing);
      for (const char* extension : {".dwg", ".dxf"}) {
        SCOPED_TRACE(std::string(locale) + " " + name.what + extension);
        const fs::path target = path(name.stem + std::string(extension));
        const HostRun run = exportTo(document, target, locale);
        EXPECT_EQ(run.status, 0) << run.log;
        const std::string read = dump(target);
        EXPECT_NE(read.find("status: eOk"), std::string::npos) << read;
        EXPECT_NE(read.find("AcDbLayerTableRecord             4"), std::string::npos) << read;
        fs::remove(target);
      }
      fs::remove(document);
    }
  }
  // Nothing else was left beside them.
  before.insert({"host.log", "hostroot"});
  EXPECT_EQ(qvtest::namesIn(path("")), before);
}

// A link is followed to the file it leads to, which is replaced; a FIFO or
// a folder in the target's place is refused as a destination that cannot be
// written, and left as it was.
TEST_F(HostExport, ALinkLeadsToTheFileWrittenAndWhatIsNoFileIsLeftAlone) {
  const fs::path source = sourceDocument();
  std::ofstream(path("real.dwg")) << "old";
  fs::create_symlink("real.dwg", path("link.dwg"));
  const HostRun linked = exportTo(source, path("link.dwg"));
  EXPECT_EQ(linked.status, 0) << linked.log;
  EXPECT_TRUE(fs::is_symlink(path("link.dwg")));
  const std::string read = dump(path("real.dwg"));
  EXPECT_NE(read.find("status: eOk"), std::string::npos) << read;

  ASSERT_EQ(::mkfifo(path("fifo.dxf").c_str(), 0644), 0);
  // Open for reading, so that a writer would not wait and its bytes would show.
  const int reader = ::open(path("fifo.dxf").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fs::create_directory(path("folder.dwg"));
  for (const char* target : {"fifo.dxf", "folder.dwg"}) {
    SCOPED_TRACE(target);
    const HostRun run = exportTo(source, path(target));
    EXPECT_EQ(run.status, 2) << run.log;
    // The reason on the box's second line.
    EXPECT_NE(run.log.find("messagebox text=\"QVSExport#42 IDS_CANT_OPEN_FILE\\n"
                           "not a regular file, not replaced by a save\""),
              std::string::npos)
        << run.log;
  }
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  EXPECT_EQ(fs::symlink_status(path("fifo.dxf")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_empty(path("folder.dwg")));
  EXPECT_EQ(qvtest::namesIn(path("")), (std::set<std::string>{"drawing.frw", "fifo.dxf", "folder.dwg", "host.log", "hostroot",
                                                       "link.dwg", "real.dwg"}));
}

// As a user who may not write it: a write-protected drawing, and one in a
// folder they may not write, are refused as destinations that cannot be
// written (42) and keep what they held.
TEST_F(HostExport, WhatItsUserMayNotReplaceIsRefusedAndKept) {
  const fs::path source = sourceDocument();
  fs::create_directories(path("hostroot"));
  fs::create_directory(path("closed"));
  for (const char* name : {"ro.dwg", "ro.dxf", "closed/rw.dwg"}) {
    std::ofstream(path(name)) << "old";
    fs::permissions(path(name), static_cast<fs::perms>(name[0] == 'r' ? 0444 : 0666));
  }
  for (const char* folder : {"", "hostroot", "closed"})
    qvtest::giveToOtherUser(path(folder));
  fs::permissions(path("closed"), static_cast<fs::perms>(0555));
  const struct {
    const char* target;
    const char* reason;  // on the box's second line
  } cases[] = {{"ro.dwg", "no permission to write the file"},
               {"ro.dxf", "no permission to write the file"},
               {"closed/rw.dwg", "Permission denied"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const HostRun run = host("export '" + source.string() + "' '" + path(c.target).string() + "' --plugin '" +
                                 QVSEXPORT_PLUGIN + "'",
                             "", true);
    EXPECT_EQ(run.status, 2) << run.log;
    EXPECT_NE(run.log.find("messagebox text=\"QVSExport#42 IDS_CANT_OPEN_FILE\\n" + std::string(c.reason) + "\""),
              std::string::npos)
        << run.log;
    EXPECT_EQ(readBytes(path(c.target)), "old");
  }
  EXPECT_EQ(qvtest::namesIn(path("closed")), (std::set<std::string>{"rw.dwg"}));
  fs::permissions(path("closed"), static_cast<fs::perms>(0755));
}

// A document of one embedded picture (a PNG an outside writer made), which
// the export saves beside the drawing.
class HostExportPictures : public HostExport {
 protected:
  fs::path pictureDocument() {
    const char* script = R"(
import sys
from PIL import Image
Image.new('RGB', (8, 6), (200, 30, 40)).save(sys.argv[1])
print('made')
)";
    EXPECT_EQ(qvtest::pythonOutput(script, {path("photo.png").string()}), std::vector<std::string>{"made"});
    tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
    tvapi::IRasterPtr raster = tvapi::IDrawingContainerPtr(viewsOf(doc)->GetItem(0))->GetRasters()->Add();
    raster->SetPlacement(0, 0, 0, false);
    raster->SetScale(1);
    raster->SetFileName(path("photo.png").wstring());
    raster->SetEmbedded(true);
    tvapi::IDrawingObjectPtr(raster)->Update();
    const fs::path file = path("pictured.frw");
    EXPECT_TRUE(doc->SaveAs(file.wstring()));
    ::chmod(file.c_str(), 0644);
    ::chmod(path("photo.png").c_str(), 0644);
    return file;
  }
  // The saver's private file `victim` (root's, or the user's) in a folder
  // of its own, which no export may touch, and beside it an empty folder
  // "shared" anyone may write.
  void makePrivateAndShared(const fs::path& victim, bool asUser) {
    fs::remove_all(path("private"));
    fs::create_directory(path("private"));
    std::ofstream(victim) << "private";
    ::chmod(victim.c_str(), 0600);
    if (asUser) {
      ASSERT_EQ(::chown(path("private").c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
      ASSERT_EQ(::chown(victim.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
    }
    ::chmod(path("private").c_str(), 0700);
    fs::remove_all(path("shared"));
    fs::create_directory(path("shared"));
    ::chmod(path("shared").c_str(), 0777);
  }
  static bool isPng(const fs::path& file) { return readBytes(file).rfind("\x89PNG\r\n", 0) == 0; }
  static struct stat statOf(const fs::path& file) {
    struct stat info {};
    ::lstat(file.c_str(), &info);
    return info;
  }
  HostRun exportAs(const fs::path& source, const fs::path& target, bool otherUser, const std::string& prefix = "") {
    const std::string command = std::string(otherUser ? qvtest::otherUserCommand() : "") + prefix +
                                "env TVHOST_ROOT='" + path("hostroot").string() + "' '" + TVHOST_PROGRAM +
                                "' export '" + source.string() + "' '" + target.string() + "' --plugin '" +
                                QVSEXPORT_PLUGIN + "' > '" + path("host.log").string() + "' 2>&1";
    HostRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.log = readBytes(path("host.log"));
    return run;
  }
};

// The picture beside an exported drawing is saved as the drawing is: a new
// one as private as the drawing (its owner, group and mode), one already
// there replaced whole with its own, never written in place: a picture
// that is another name of a private file leaves that file as it was. As
// root and as a user.
TEST_F(HostExportPictures, APictureBesideTheDrawingIsSavedAsTheDrawingIs) {
  const fs::path source = pictureDocument();
  const uid_t other = qvtest::kOtherUser;
  const struct Case {
    const char* name;
    mode_t drawing;        // the drawing there before, 0 for none
    bool othersDrawing;    // the drawing is another user's (root only)
    const char* picture;   // the picture there before: "", "hard link", "others"
    mode_t expectedMode;
    bool expectedOthers;   // the picture ends up the other user's
  } cases[] = {
      {"a new drawing", 0, false, "", 0644, false},
      {"a private drawing", 0600, false, "", 0600, false},
      {"a drawing its group reads", 0640, false, "", 0640, false},
      {"another user's private drawing", 0600, true, "", 0600, true},
      {"a picture that is a private file's other name", 0600, false, "hard link", 0600, false},
      {"another user's picture", 0644, false, "others", 0604, true},
  };
  // The other user reaches the document and the host's folders.
  ::chmod(path("").c_str(), 0755);
  fs::create_directories(path("hostroot"));
  ::chmod(path("hostroot").c_str(), 0777);
  const bool root = ::geteuid() == 0;
  for (const bool asUser : {false, true}) {
    for (const Case& c : cases) {
      // Only root makes files of another user, or acts as one.
      const bool others = c.othersDrawing || std::string(c.picture) == "others";
      if ((asUser || others) && !root)
        continue;
      if (asUser && others)
        continue;
      SCOPED_TRACE(std::string(c.name) + (asUser ? " as a user" : " as root"));
      fs::remove_all(path("out"));
      fs::create_directory(path("out"));
      const fs::path drawing = path("out/plan.dxf");
      const fs::path picture = path("out/plan_0.png");
      const fs::path secret = path("out/secret");
      if (c.drawing != 0) {
        std::ofstream(drawing) << "old";
        ::chmod(drawing.c_str(), c.drawing);
      }
      if (std::string(c.picture) == "hard link") {
        std::ofstream(secret) << "private";
        ::chmod(secret.c_str(), 0600);
        fs::create_hard_link(secret, picture);
      } else if (std::string(c.picture) == "others") {
        std::ofstream(picture) << "theirs";
        ::chmod(picture.c_str(), 0604);
        ASSERT_EQ(::chown(picture.c_str(), other, other), 0);
      }
      if (c.othersDrawing) {
        ASSERT_EQ(::chown(drawing.c_str(), other, other), 0);
      }
      if (asUser) {
        for (const fs::path& file : {path("out"), drawing, secret})
          if (fs::exists(file)) {
            ASSERT_EQ(::chown(file.c_str(), other, other), 0);
          }
      }
      const HostRun run = exportAs(source, drawing, asUser);
      EXPECT_EQ(run.status, 0) << run.log;
      EXPECT_NE(run.log.find("raster-save path=\"" + picture.string() + "\" answer=1"), std::string::npos) << run.log;
      ASSERT_TRUE(isPng(picture)) << run.log;
      const struct stat info = statOf(picture);
      EXPECT_EQ(info.st_mode & 07777, c.expectedMode);
      EXPECT_EQ(info.st_uid, c.expectedOthers || asUser ? other : ::geteuid());
      EXPECT_EQ(info.st_nlink, 1u);
      if (std::string(c.picture) == "hard link") {
        EXPECT_EQ(readBytes(secret), "private");
        EXPECT_EQ(statOf(secret).st_mode & 07777, mode_t(0600));
      }
      if (c.drawing != 0) {
        EXPECT_EQ(statOf(drawing).st_mode & 07777, c.drawing);
      }
    }
  }
}

// A second user who may write the folder renames a link to a private file
// over the picture's new file, at the step of its save they aim at (a new
// picture's name just claimed, or the new file beside one there): the
// picture is not saved, which the export says, and nothing is written
// through the link. As root and as a user.
TEST_F(HostExportPictures, ASecondUserWhoSwapsThePictureTurnsNoWriteAside) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  const fs::path source = pictureDocument();
  ::chmod(path("").c_str(), 0755);
  fs::create_directories(path("hostroot"));
  ::chmod(path("hostroot").c_str(), 0777);
  for (const bool asUser : {false, true}) {
    for (const bool there : {false, true}) {
      for (const int step : {qvtest::SecondUser::kMade, qvtest::SecondUser::kPlacing}) {
        SCOPED_TRACE(std::string(asUser ? "as a user" : "as root") + (there ? ", a picture there" : ", a new picture") +
                     " step " + std::to_string(step));
        const fs::path victim = path("private/mine.dwg");
        ASSERT_NO_FATAL_FAILURE(makePrivateAndShared(victim, asUser));
        const fs::path picture = path("shared/plan_0.png");
        if (there) {
          std::ofstream(picture) << "old";
          if (asUser) {
            ASSERT_EQ(::chown(picture.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
          }
        }
        const std::string shared = path("shared").string();
        qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
          if (seen.folder != shared || seen.target != picture.string())
            return;
          const fs::path planted = fs::path(seen.folder) / "planted";
          fs::create_symlink(victim, planted);
          fs::rename(planted, fs::path(seen.folder) / seen.made);
        });
        ASSERT_TRUE(second.started());
        const HostRun run = exportAs(source, path("shared/plan.dxf"), asUser, second.environment());
        EXPECT_GE(second.finish(), 1) << run.log;
        EXPECT_NE(run.log.find("raster-save path=\"" + picture.string() + "\" answer=0"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("its picture is not saved beside the drawing"), std::string::npos) << run.log;
        EXPECT_EQ(readBytes(victim), "private") << run.log;
        EXPECT_EQ(statOf(victim).st_mode & 07777, mode_t(0600));
        if (there && !fs::is_symlink(picture)) {
          EXPECT_EQ(readBytes(picture), "old");
        }
      }
    }
  }
}

// What a second user put under the picture's name beside the drawing before
// the export, which no export writes over (a link to the saver's private
// file, a link to nothing, a folder, a FIFO), is left as it is and the
// raster with it, and the export says so on its channel, naming the
// picture and why. As root and as a user.
TEST_F(HostExportPictures, WhatIsNoFileUnderThePicturesNameIsLeftAndSaid) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can make files of a second user";
  const fs::path source = pictureDocument();
  ::chmod(path("").c_str(), 0755);
  fs::create_directories(path("hostroot"));
  ::chmod(path("hostroot").c_str(), 0777);
  const struct {
    const char* there;
    const char* why;
  } cases[] = {
      {"link", "a link is there, which the export does not write through"},
      {"dangling link", "a link is there, which the export does not write through"},
      {"folder", "a folder is there"},
      {"fifo", "what is there is not a regular file"},
  };
  for (const bool asUser : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.there) + (asUser ? " as a user" : " as root"));
      const fs::path victim = path("private/mine.dwg");
      ASSERT_NO_FATAL_FAILURE(makePrivateAndShared(victim, asUser));
      const fs::path picture = path("shared/plan_0.png");
      const std::string there = c.there;
      if (there == "link")
        fs::create_symlink(victim, picture);
      else if (there == "dangling link")
        fs::create_symlink(path("private/made.png"), picture);
      else if (there == "folder")
        fs::create_directory(picture);
      else
        ASSERT_EQ(::mkfifo(picture.c_str(), 0666), 0);
      ASSERT_EQ(::lchown(picture.c_str(), qvtest::kSecondUser, qvtest::kSecondUser), 0);
      const HostRun run = exportAs(source, path("shared/plan.dxf"), asUser);
      EXPECT_EQ(run.status, 0) << run.log;
      EXPECT_NE(run.log.find("raster \"" + picture.string() +
                             "\": left out, its picture is not saved beside the drawing: " + c.why),
                std::string::npos)
          << run.log;
      EXPECT_EQ(readBytes(victim), "private");
      EXPECT_EQ(statOf(victim).st_mode & 07777, mode_t(0600));
      EXPECT_EQ(qvtest::namesIn(path("private")), std::set<std::string>{"mine.dwg"});
      EXPECT_EQ(statOf(picture).st_uid, qvtest::kSecondUser);
    }
  }
}

// A target that cannot be made is told as one that cannot be written
// before anything is converted, whatever keeps it from being made: a
// missing folder, a name longer than the folder takes, a link into a
// missing folder.
TEST_F(HostExport, ATargetThatCannotBeMadeIsToldSo) {
  const fs::path source = sourceDocument();
  fs::create_symlink("none/linked.dxf", path("dangling.dxf"));
  const std::string longest(251, 'n');
  std::set<std::string> before = qvtest::namesIn(path(""));
  before.insert({"host.log", "hostroot"});
  const struct {
    std::string target;
    const char* reason;  // on the box's second line
  } cases[] = {{"none/out.dwg", "No such file or directory"},
               {longest + "n.dwg", "File name too long"},
               {"dangling.dxf", "No such file or directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.substr(0, 20));
    const HostRun run = exportTo(source, path(c.target));
    EXPECT_EQ(run.status, 2) << run.log;
    EXPECT_NE(run.log.find("messagebox text=\"QVSExport#42 IDS_CANT_OPEN_FILE\\n" + std::string(c.reason) + "\""),
              std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("QVSExport#58"), std::string::npos) << run.log;
  }
  EXPECT_EQ(qvtest::namesIn(path("")), before);
}

// A disk that fills up during the save: the box of the critical error says
// why, with the engine's reason, and nothing is left on it. Root mounts a
// small file system in a mount namespace of the run's own.
TEST_F(HostExport, AFullDiskIsToldWithItsReason) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root mounts a small file system";
  const fs::path source = sourceDocument();
  fs::create_directory(path("small"));
  for (const char* extension : {".dwg", ".dxf"}) {
    SCOPED_TRACE(extension);
    const std::string target = path("small").string() + "/out" + extension;
    const std::string command = "unshare -m sh -c \"mount -t tmpfs -o size=8k tmpfs '" + path("small").string() +
                                "' && env TVHOST_ROOT='" + path("hostroot").string() + "' '" + TVHOST_PROGRAM +
                                "' export '" + source.string() + "' '" + target + "' --plugin '" + QVSEXPORT_PLUGIN +
                                "'; echo status=\\$?; ls -A '" + path("small").string() + "'\" > '" +
                                path("host.log").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(path("host.log"), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!WIFEXITED(raw) || log.find("status=") == std::string::npos)
      GTEST_SKIP() << "no mount namespace here: " << log;
    EXPECT_NE(log.find("status=2"), std::string::npos) << log;
    EXPECT_NE(log.find("messagebox text=\"QVSExport#58 IDS_CRITICAL_ERROR\\n"), std::string::npos) << log;
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    // Nothing of the save is left on the full disk: no name follows the
    // status line.
    const std::string after = log.substr(log.find("status="));
    EXPECT_EQ(after.find('\n'), after.size() - 1) << log;
  }
}

// Texts of a saved document come out of the plug-in as multiline texts, a
// text of two lines as a text block, a mirrored one in a mirrored block.
TEST_F(HostExport, TextsComeOutAsMultilineTextsAndTextBlocks) {
  QV_REQUIRE_EZDXF();
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
  tvapi::IDrawingContainerPtr container{viewsOf(doc)->GetItem(0)};
  const struct {
    std::vector<std::wstring> lines;
    bool mirrored;
  } texts[] = {{{L"50% {x}"}, false}, {{L"one", L"two"}, false}, {{L"back"}, true}};
  for (const auto& t : texts) {
    tvapi::IDrawingTextPtr text = container->GetDrawingTexts()->Add();
    tvapi::ITextPtr(text)->SetTextStyle(1);
    for (const std::wstring& chars : t.lines) {
      tvapi::ITextItemPtr item = tvapi::ITextPtr(text)->AddLine(tvapi::tvTLNormalText)->AddItem();
      item->SetChars(chars);
      item->Update();
    }
    tvhost::SetTextMirrored(text, t.mirrored);
    text->Update();
  }
  const fs::path source = path("texts.frw");
  ASSERT_TRUE(doc->SaveAs(source.wstring()));
  const fs::path target = path("texts.dxf");
  const HostRun run = exportTo(source, target);
  ASSERT_EQ(run.status, 0) << run.log;
  const char* script = R"(
import sys, ezdxf
from ezdxf.tools.text import plain_mtext
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    if e.dxftype() == 'MTEXT':
        print('MTEXT', e.dxf.style, plain_mtext(e.text))
    else:
        inside = ' '.join(plain_mtext(t.text) for t in doc.blocks[e.dxf.name] if t.dxftype() == 'MTEXT')
        print(e.dxftype(), e.dxf.name[0], '%g' % e.dxf.xscale, inside)
)";
  const std::vector<std::string> expected = {"errors 0", "MTEXT TTEXTSTYLE 50% {x}", "INSERT T 1 one two",
                                             "INSERT T -1 back"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(target.string())), expected);
}

// Characters the drawing's code page has no single byte for stay as they
// are: neither DXF nor DWG export stops at them. The GOST fonts take every
// text through the code page, to find their symbol ranges.
TEST_F(HostExport, TextsOutsideTheCodePageExportToDxfAndDwg) {
  QV_REQUIRE_EZDXF();
  const std::wstring texts[] = {L"\x00D8 10", L"\x03B1=5", L"\x2300" L"20"};
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
  tvapi::IDrawingContainerPtr container{viewsOf(doc)->GetItem(0)};
  double y = 0;
  for (const std::wstring& chars : texts) {
    tvapi::IDrawingTextPtr text = container->GetDrawingTexts()->Add();
    text->SetY(y -= 10);
    tvapi::ITextItemPtr item = tvapi::ITextPtr(text)->AddLine(tvapi::tvTLNormalText)->AddItem();
    item->SetChars(chars);
    tvapi::ITextFontPtr(item)->SetName(L"GOST Type AU");
    item->Update();
    text->Update();
  }
  const fs::path source = path("symbols.frw");
  ASSERT_TRUE(doc->SaveAs(source.wstring()));
  const char* script = R"(
import sys, ezdxf
from ezdxf.tools.text import plain_mtext
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), plain_mtext(e.text).encode('unicode_escape').decode('ascii'))
)";
  const std::vector<std::string> expected = {"errors 0", "MTEXT \\xd8 10", "MTEXT \\u03b1=5", "MTEXT \\u230020"};
  const fs::path dxf = path("symbols.dxf");
  const HostRun toDxf = exportTo(source, dxf);
  ASSERT_EQ(toDxf.status, 0) << toDxf.log;
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(dxf.string())), expected);
  // The DWG, read by the engine and saved as DXF, holds the same texts.
  const fs::path dwg = path("symbols.dwg");
  const HostRun toDwg = exportTo(source, dwg);
  ASSERT_EQ(toDwg.status, 0) << toDwg.log;
  const fs::path saved = path("symbols-again.dxf");
  const std::string save = dump(dwg, "--save '" + saved.string() + "'");
  ASSERT_NE(save.find("save status: eOk"), std::string::npos) << save;
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(saved.string())), expected);
}

// A drawing of code page 936, its Chinese texts imported as they are,
// exports again to both forms.
TEST_F(HostExport, ADrawingOfATwoByteCodePageExportsAgain) {
  const fs::path drawing = fs::path(qvtest::drawingsDir()) / "libredwg/test/test-data/2013/gh109_1.dwg";
  if (!fs::exists(drawing)) {
    if (qvtest::underCi())
      FAIL() << "missing " << drawing;
    GTEST_SKIP() << "missing " << drawing;
  }
  const fs::path imported = path("gh109.frw");
  const HostRun in = host("import '" + drawing.string() + "' '" + imported.string() + "'");
  ASSERT_EQ(in.status, 0) << in.log;
  for (const char* target : {"gh109.dxf", "gh109.dwg"}) {
    SCOPED_TRACE(target);
    const HostRun out = exportTo(imported, path(target));
    EXPECT_EQ(out.status, 0) << out.log;
    EXPECT_EQ(out.log.find("messagebox"), std::string::npos) << out.log;
    const std::string read = dump(path(target));
    EXPECT_NE(read.find("status: eOk"), std::string::npos) << read;
    EXPECT_NE(read.find("AcDbMText"), std::string::npos) << read;
  }
}

// Tarven finds the two entry points by name, and nothing else of the export.
TEST_F(HostExport, PlugInExportsOnlyItsEntryPoints) {
  std::string listing;
  ASSERT_EQ(qvtest::run(std::string("nm -D --defined-only '") + QVSEXPORT_PLUGIN +
                            "' | awk '$2 ~ /[TtWwDdBbVv]/ {print $3}' | sort",
                        &listing),
            0);
  EXPECT_EQ(listing, "GetExportConverter\nRunExport\n");
}

// How many lines, arcs, circles and ellipses a DXF's model space holds.
const char* kCurveCounts = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
kinds = [e.dxftype() for e in doc.modelspace()]
for kind in ('LINE', 'ARC', 'CIRCLE', 'ELLIPSE', 'SPLINE', 'LWPOLYLINE'):
    print(kind, kinds.count(kind))
)";

// Real drawings imported into Tarven and exported again read cleanly and
// keep their lines, arcs, circles, ellipses, splines and polylines: the
// import makes kernel curves of them, which the export writes as the
// entities they were.
TEST_F(HostExport, ImportedDrawingsExportAgain) {
  if (!qvtest::isDirectory(qvtest::drawingsDir())) {
    if (qvtest::underCi())
      FAIL() << "sample drawings not found in " << qvtest::drawingsDir();
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  }
  QV_REQUIRE_EZDXF();
  const struct {
    const char* file;
    int lines, arcs, circles, ellipses, splines, polylines;
  } cases[] = {
      {"libredwg/test/test-data/2000/Line.dwg", 1, 0, 0, 0, 0, 0},
      {"libredwg/test/test-data/2018/Arc.dwg", 0, 1, 0, 0, 0, 0},
      {"ezdxf/examples/edgeminer/6_closed_loop_with_arcs.dxf", 9, 2, 0, 0, 0, 0},
      {"libredwg/test/test-data/2000/circle.dwg", 0, 0, 1, 0, 0, 0},
      {"libredwg/test/test-data/2000/Ellipse.dwg", 0, 0, 0, 1, 0, 0},
      {"libredwg/test/test-data/2004/circle.dwg", 0, 0, 1, 0, 0, 0},
      {"libredwg/test/test-data/2004/Ellipse.dwg", 0, 0, 0, 1, 0, 0},
      {"libredwg/test/test-data/2007/circle.dwg", 0, 0, 1, 0, 0, 0},
      {"libredwg/test/test-data/2007/Ellipse.dwg", 0, 0, 0, 1, 0, 0},
      {"libredwg/test/test-data/2010/circle.dwg", 0, 0, 1, 0, 0, 0},
      {"libredwg/test/test-data/2010/Ellipse.dwg", 0, 0, 0, 1, 0, 0},
      {"libredwg/test/test-data/2013/circle.dwg", 0, 0, 1, 0, 0, 0},
      {"libredwg/test/test-data/2013/Ellipse.dwg", 0, 0, 0, 1, 0, 0},
      {"libredwg/test/test-data/2018/circle.dwg", 0, 0, 1, 0, 0, 0},
      {"libredwg/test/test-data/2018/Ellipse.dwg", 0, 0, 0, 1, 0, 0},
      {"libredwg/test/test-data/2000/Spline.dwg", 0, 0, 0, 0, 1, 0},
      {"libredwg/test/test-data/2000/Polyline.dwg", 0, 0, 0, 0, 0, 1},
      {"libredwg/test/test-data/2004/Spline.dwg", 0, 0, 0, 0, 1, 0},
      {"libredwg/test/test-data/2004/Polyline.dwg", 0, 0, 0, 0, 0, 1},
      {"libredwg/test/test-data/2007/Spline.dwg", 0, 0, 0, 0, 1, 0},
      {"libredwg/test/test-data/2007/Polyline.dwg", 0, 0, 0, 0, 0, 1},
      {"libredwg/test/test-data/2010/Spline.dwg", 0, 0, 0, 0, 1, 0},
      {"libredwg/test/test-data/2010/Polyline.dwg", 0, 0, 0, 0, 0, 1},
      {"libredwg/test/test-data/2013/Spline.dwg", 0, 0, 0, 0, 1, 0},
      {"libredwg/test/test-data/2013/Polyline.dwg", 0, 0, 0, 0, 0, 1},
      {"libredwg/test/test-data/2018/Spline.dwg", 0, 0, 0, 0, 1, 0},
      {"libredwg/test/test-data/2018/Polyline.dwg", 0, 0, 0, 0, 0, 1},
      {"ezdxf/examples/addons/drawing/data/usa.dxf", 0, 0, 0, 0, 0, 59},
  };
  for (const auto& c : cases) {
    const fs::path drawing = fs::path(qvtest::drawingsDir()) / c.file;
    if (!fs::exists(drawing)) {
      ADD_FAILURE() << "missing " << drawing;
      continue;
    }
    const fs::path imported = path("imported.frw");
    fs::remove(imported);
    const HostRun in = host("import '" + drawing.string() + "' '" + imported.string() + "'");
    ASSERT_EQ(in.status, 0) << c.file << "\n" << in.log;
    const fs::path target = path("again.dxf");
    fs::remove(target);
    const HostRun out = exportTo(imported, target);
    ASSERT_EQ(out.status, 0) << c.file << "\n" << out.log;
    const std::vector<std::string> lines = qvtest::pythonOutput(kReader, qvtest::quote(target.string()));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "errors 0"), lines.end()) << c.file;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "appids ACAD TARVEN"), lines.end()) << c.file;
    const std::vector<std::string> counts = {
        "LINE " + std::to_string(c.lines),       "ARC " + std::to_string(c.arcs),
        "CIRCLE " + std::to_string(c.circles),   "ELLIPSE " + std::to_string(c.ellipses),
        "SPLINE " + std::to_string(c.splines),   "LWPOLYLINE " + std::to_string(c.polylines)};
    EXPECT_EQ(qvtest::pythonOutput(kCurveCounts, qvtest::quote(target.string())), counts) << c.file;
  }
}

// Dimensions the import made Tarven dimensions of come out as DIMENSION
// entities again, one each, in a file an outside reader audits clean.
TEST_F(HostExport, ImportedDimensionsExportAsDimensions) {
  if (!qvtest::isDirectory(qvtest::drawingsDir())) {
    if (qvtest::underCi())
      FAIL() << "sample drawings not found in " << qvtest::drawingsDir();
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  }
  QV_REQUIRE_EZDXF();
  const char* const drawings[] = {
      "libredwg/test/test-data/example_2000.dwg",
      "ezdxf/docs/graphics/dim_linear_tutorial.dwg",
      "ezdxf/docs/graphics/dim_radial_tutorial.dwg",
  };
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
print('DIMENSION', sum(1 for e in doc.modelspace() if e.dxftype() == 'DIMENSION'))
)";
  for (const char* file : drawings) {
    SCOPED_TRACE(file);
    const fs::path drawing = fs::path(qvtest::drawingsDir()) / file;
    if (!fs::exists(drawing)) {
      ADD_FAILURE() << "missing " << drawing;
      continue;
    }
    const fs::path imported = path("imported.frw");
    fs::remove(imported);
    const HostRun in = host("import '" + drawing.string() + "' '" + imported.string() + "'");
    ASSERT_EQ(in.status, 0) << in.log;
    // The document's dimensions of every kind.
    std::istringstream records(readBytes(imported));
    int dimensions = 0;
    for (std::string line; std::getline(records, line);)
      dimensions += line.find("Dimension U ") != std::string::npos ? 1 : 0;
    EXPECT_GT(dimensions, 0);
    const fs::path target = path("again.dxf");
    fs::remove(target);
    const HostRun out = exportTo(imported, target);
    ASSERT_EQ(out.status, 0) << out.log;
    const std::vector<std::string> expected = {"errors 0", "DIMENSION " + std::to_string(dimensions)};
    EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(target.string())), expected);
  }
}

// What a drawing file holds, as our engine reads it: per block (model and
// paper spaces among them) the count of its entities, and per class.
struct ReadBack {
  QVDB::ErrorStatus status = QVDB::eOk;
  std::map<std::string, long> perBlock;
  std::map<std::string, long> perClass;
};

ReadBack readBack(const fs::path& file) {
  initApp();
  ReadBack read;
  QVDbDatabase db(false, false);
  read.status = db.ReadFile(file.wstring().c_str(), 1, false, nullptr);
  if (read.status != QVDB::eOk)
    return read;
  auto* table = dynamic_cast<QVDbBlockTable*>(db.getBlockTableId().openObject(QVDB::kForRead));
  if (!table)
    return read;
  QVDbSymbolTableIterator* rawTable = nullptr;
  table->newIterator(rawTable, true, true);
  std::unique_ptr<QVDbSymbolTableIterator> blocks(rawTable);
  for (; blocks && !blocks->done(); blocks->step()) {
    QVDbObjectId blockId;
    blocks->getRecordId(blockId);
    auto* block = dynamic_cast<QVDbBlockTableRecord*>(blockId.openObject(QVDB::kForRead));
    if (!block)
      continue;
    const std::string name = Log::wconv(block->getName().c_str());
    long count = 0;
    QVDbBlockTableRecordIterator* raw = nullptr;
    block->newIterator(raw, true, true);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step()) {
      QVDbObjectId id;
      it->getEntityId(id);
      if (auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead))) {
        ++count;
        ++read.perClass[Log::wconv(entity->isA()->name().c_str())];
      }
    }
    read.perBlock[name] += count;
  }
  return read;
}

// What an outside reader finds of a DXF: its audit, then per block the
// count of its entities, as "name count".
const char* kBlockCounts = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for block in doc.blocks:
    print(block.name, len(block))
)";

// What an outside reader finds of the dimensions of an exported DXF (the
// second argument), in every block, those of model space, the layouts and
// the macros among them: how many, how many without a block that draws
// them, and how many linear ones have their dimension-line point off their
// dimension line. That line is the source's (the first argument, '-' for
// none) where a dimension of the source has the same extension-line points,
// else the line through the second extension-line point. Each dimension
// that has its source's in the source (a linear one by its origins, a
// radius or diameter by its centre and chord point, an angle by its vertex
// and its sides' directions) shows the texts that one's block shows, as a
// reader shows them (rows apart, stacks stacked), and a linear one draws
// its extension lines and the shapes of its terminators at the points of
// its source's; each that does not is named after the counts.
const char* kDimensionChecks = R"(
import sys, math, ezdxf
sys.path.insert(0, sys.argv[3])
from dimension_reading import block_rows, linear_ends, primitives, linear_frame, foot, POINTED, DOTS, TICKS
out = ezdxf.readfile(sys.argv[2])
def dimensions(doc):
    return [e for b in doc.blocks for e in b if e.dxftype() == 'DIMENSION']
source_doc, source_all = None, []
if sys.argv[1] != '-':
    try:
        source_doc = ezdxf.readfile(sys.argv[1])
        source_all = dimensions(source_doc)
    except Exception:
        source_doc, source_all = None, []
source = [e for e in source_all if e.dimtype & 7 in (0, 1)]
dims = dimensions(out)
print('dimensions', len(dims))
print('without drawing', sum(1 for e in dims if not out.blocks.get(e.dxf.geometry) or len(out.blocks.get(e.dxf.geometry)) == 0))
def xy(v):
    return (v[0], v[1])
def along(e):
    if e.dimtype & 7 == 0:
        a = math.radians(e.dxf.get('angle', 0))
        return (math.cos(a), math.sin(a))
    x1, x2 = xy(e.dxf.defpoint2), xy(e.dxf.defpoint3)
    n = math.hypot(x2[0] - x1[0], x2[1] - x1[1])
    return ((x2[0] - x1[0]) / n, (x2[1] - x1[1]) / n) if n > 1e-12 else None
off = 0
for e in dims:
    if e.dimtype & 7 not in (0, 1):
        continue
    d, x1, x2 = xy(e.dxf.defpoint), xy(e.dxf.defpoint2), xy(e.dxf.defpoint3)
    tol = 1e-4 * max(1.0, *(abs(c) for c in d + x1 + x2))
    same = [s for s in source if math.hypot(*(a - b for a, b in zip(xy(s.dxf.defpoint2), x1))) <= tol
            and math.hypot(*(a - b for a, b in zip(xy(s.dxf.defpoint3), x2))) <= tol]
    if same:
        def on(s):
            u = along(s)
            p = xy(s.dxf.defpoint)
            return u is None or abs((d[0] - p[0]) * u[1] - (d[1] - p[1]) * u[0]) <= tol
        ok = any(on(s) for s in same)
    elif e.dimtype & 7 == 1 and abs(e.dxf.get('oblique_angle', 0)) > 1e-9:
        ok = True
    else:
        u = along(e)
        ok = u is None or abs((d[0] - x2[0]) * u[0] + (d[1] - x2[1]) * u[1]) <= tol
    off += 0 if ok else 1
print('linear off their line', off)

# The source's dimension of each exported one.
def near(p, q, tol):
    return math.hypot(p[0] - q[0], p[1] - q[1]) <= tol
def same_set(ps, qs, tol):
    return len(ps) == len(qs) and all(any(near(p, q, tol) for q in qs) for p in ps) and \
        all(any(near(q, p, tol) for p in ps) for q in qs)
def vertex_and_sides(e):
    """An angle's vertex and the directions of its sides, degrees."""
    k = e.dimtype & 7
    if k == 5:
        c = xy(e.dxf.defpoint4)
        sides = (xy(e.dxf.defpoint2), xy(e.dxf.defpoint3))
    else:
        a, b, p, q = xy(e.dxf.defpoint2), xy(e.dxf.defpoint3), xy(e.dxf.defpoint4), xy(e.dxf.defpoint)
        r, s = (b[0] - a[0], b[1] - a[1]), (q[0] - p[0], q[1] - p[1])
        det = r[0] * s[1] - r[1] * s[0]
        if abs(det) < 1e-12:
            return None
        t = ((p[0] - a[0]) * s[1] - (p[1] - a[1]) * s[0]) / det
        c = (a[0] + t * r[0], a[1] + t * r[1])
        far = lambda u, v: u if math.hypot(u[0] - c[0], u[1] - c[1]) >= math.hypot(v[0] - c[0], v[1] - c[1]) else v
        sides = (far(a, b), far(p, q))
    return c, sorted(round(math.degrees(math.atan2(v[1] - c[1], v[0] - c[0])) % 360, 2) % 360 for v in sides)
def counterparts(e):
    k = e.dimtype & 7
    scale = max(1.0, *(abs(c) for c in xy(e.dxf.defpoint)))
    tol = 1e-4 * scale
    if k in (0, 1):
        mine = [xy(e.dxf.defpoint2), xy(e.dxf.defpoint3)]
        return [s for s in source_all if s.dimtype & 7 in (0, 1)
                and same_set([xy(s.dxf.defpoint2), xy(s.dxf.defpoint3)], mine, tol)]
    if k in (3, 4):
        mine = [xy(e.dxf.defpoint), xy(e.dxf.defpoint4)]
        return [s for s in source_all if s.dimtype & 7 == k
                and same_set([xy(s.dxf.defpoint), xy(s.dxf.defpoint4)], mine, tol)]
    if k in (2, 5):
        mine = vertex_and_sides(e)
        if mine is None:
            return []
        found = []
        for s in source_all:
            if s.dimtype & 7 not in (2, 5):
                continue
            theirs = vertex_and_sides(s)
            if theirs and near(theirs[0], mine[0], tol) and \
                    all(min(abs(a - b), 360 - abs(a - b)) < 0.01 for a, b in zip(theirs[1], mine[1])):
                found.append(s)
        return found
    return []
def shown(doc, e):
    return ' | '.join(block_rows(doc, doc.blocks.get(e.dxf.geometry)))
def user_arrow_at(doc, e, end):
    """Whether the source draws an arrowhead of its own at the end: one
    Tarven draws beside the dimension, from its block."""
    block = doc.blocks.get(e.dxf.geometry)
    for part in primitives(doc, block) if block is not None else []:
        if part[0] == 'INSERT' and math.hypot(part[1][0] - end[0], part[1][1] - end[1]) <= 1e-6 * max(1.0, *(abs(c) for c in end)) \
                and part[2] not in POINTED | DOTS | TICKS | {'NONE'}:
            return True
    return False
texts_apart, ends_apart, notes = 0, 0, []
for e in dims:
    theirs = counterparts(e) if source_doc is not None else []
    if not theirs:
        continue
    mine = shown(out, e)
    # Where the source's block draws no text, Tarven shows its value.
    if not any(shown(source_doc, s) == mine or not shown(source_doc, s) for s in theirs):
        texts_apart += 1
        notes.append('texts: %s, the source: %s' % (mine, ' or '.join(shown(source_doc, s) for s in theirs)))
    if e.dimtype & 7 not in (0, 1):
        continue
    ends = linear_ends(out, e)
    def agrees(s):
        x1, x2, d, u, across = linear_frame(s)
        for q, line, shape in linear_ends(source_doc, s):
            mine_end = [m for m in ends if near(m[0], q, 1e-4 * max(1.0, *(abs(c) for c in q)))]
            if not mine_end:
                return False
            if user_arrow_at(source_doc, s, foot(q, d, u, across)):
                shape = mine_end[0][2]
            if (line is not None and mine_end[0][1] is not None and line != mine_end[0][1]) or shape != mine_end[0][2]:
                return False
        return True
    if not any(agrees(s) for s in theirs):
        ends_apart += 1
        notes.append('ends: %s, the source: %s' % (ends, ' or '.join(str(linear_ends(source_doc, s)) for s in theirs)))
print('texts apart', texts_apart)
print('ends apart', ends_apart)
for note in notes:
    print(note)
)";

std::vector<qvtest::Drawing> importableDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF"; });
}

class SharedDrawingsExport : public HostExport, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Every shared drawing the import takes is exported to DWG and to DXF; each
// file reads back with every entity the export wrote: our engine finds the
// same entities in both, block by block and class by class, and an outside
// reader the same in the DXF, which it audits clean.
TEST_P(SharedDrawingsExport, DwgAndDxfReadBackWithEveryEntity) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  const fs::path imported = path("in.frw");
  if (host("import '" + d.fullPath() + "' '" + imported.string() + "'").status != 0)
    GTEST_SKIP() << "the import does not take this drawing";
  const fs::path dxf = path("out.dxf"), dwg = path("out.dwg");
  for (const fs::path& target : {dxf, dwg}) {
    const HostRun out = exportTo(imported, target);
    ASSERT_EQ(out.status, 0) << target << "\n" << out.log;
    EXPECT_EQ(out.log.find("messagebox"), std::string::npos) << out.log;
  }
  const ReadBack fromDwg = readBack(dwg), fromDxf = readBack(dxf);
  ASSERT_EQ(fromDwg.status, QVDB::eOk);
  ASSERT_EQ(fromDxf.status, QVDB::eOk);
  EXPECT_EQ(fromDwg.perBlock, fromDxf.perBlock);
  EXPECT_EQ(fromDwg.perClass, fromDxf.perClass);
  std::map<std::string, long> outside;
  const std::vector<std::string> lines = qvtest::pythonOutput(kBlockCounts, qvtest::quote(dxf.string()));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "errors 0");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t blank = lines[i].rfind(' ');
    outside[lines[i].substr(0, blank)] += std::atol(lines[i].c_str() + blank + 1);
  }
  EXPECT_EQ(outside, fromDxf.perBlock);

  // Every dimension of the document is in the file, inside the blocks of
  // macros too, with the drawing of it in its block; the DWG holds the same
  // (read back above).
  std::istringstream records(readBytes(imported));
  int dimensions = 0;
  for (std::string line; std::getline(records, line);)
    dimensions += line.find("Dimension U ") != std::string::npos ? 1 : 0;
  if (dimensions == 0)
    return;
  std::string source = d.fullPath();
  if (d.type == "DWG") {
    // The source as our engine reads it, for the outside reader.
    const fs::path converted = path("source.dxf");
    source = dump(d.fullPath(), "--save '" + converted.string() + "'").find("save status: eOk") != std::string::npos
                 ? converted.string()
                 : std::string("-");
  }
  const std::vector<std::string> expected = {"dimensions " + std::to_string(dimensions), "without drawing 0",
                                             "linear off their line 0", "texts apart 0", "ends apart 0"};
  EXPECT_EQ(qvtest::pythonOutput(kDimensionChecks, std::vector<std::string>{source, dxf.string(), DIMENSION_READING}),
            expected);
}

INSTANTIATE_TEST_SUITE_P(Shared, SharedDrawingsExport, ::testing::ValuesIn(importableDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
