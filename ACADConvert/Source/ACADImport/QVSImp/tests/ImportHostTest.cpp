// The main job: Tarven's stand-in host runs the plug-in as built on real
// drawings and writes the fragment and its event log.
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QvCommaLocale.h>
#include <QvFileNames.h>
#include <QvOtherUser.h>
#include <QvPython.h>
#include <QvTestData.h>

#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct HostRun {
  int status = -1;
  std::string log;
};

class ImportHost : public imptest::ImportTest {
 protected:
  HostRun run(const std::string& arguments, const std::string& locale = "", bool otherUser = false) {
    const std::string logFile = path("host.log").string();
    const std::string command = std::string(otherUser ? qvtest::otherUserCommand() : "") + "env TVHOST_ROOT='" +
                                path("root").string() + "' " +
                                (locale.empty() ? std::string() : "LC_ALL=" + locale + " ") + "'" + TVHOST_PROGRAM +
                                "' import " + arguments + " --plugin '" + QVSIMPORT_PLUGIN + "' > '" + logFile +
                                "' 2>&1";
    HostRun result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.log = readBytes(logFile);
    return result;
  }
  // The first line where two texts part, from each.
  static std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
      ++at;
    const auto lineOf = [at](const std::string& text) {
      const std::size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
      const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
      return text.substr(from, text.find('\n', from) - from);
    };
    return "C: " + lineOf(a) + "\ncomma: " + lineOf(b);
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
};

struct HostCase {
  const char* file;
  int status;
  const char* logged;
  // What the drawing's entities become; none: no file.
  const char* made;
};

TEST_F(ImportHost, HostImportsDrawingsAndRefusesOldOnes) {
  if (!qvtest::isDirectory(qvtest::drawingsDir())) {
    if (qvtest::underCi())
      FAIL() << "sample drawings not found in " << qvtest::drawingsDir();
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  }
  const HostCase cases[] = {
      {"libredwg/test/test-data/example_2000.dwg", 0, "convert command=7 result=1", " Macro U "},
      {"libredwg/test/test-data/example_2018.dxf", 0, "convert command=3 result=1", " Macro U "},
      // Two splines.
      {"ezdxf/integration_tests/data/no_layouts.dxf", 0, "convert command=3 result=1", " Curve U "},
      {"libredwg/test/test-data/r14/Leader.dwg", 0, "convert command=7 result=1", " Macro U "},
      // The message (a warning) said why: not "nothing said".
      {"libredwg/test/test-data/r2.10/entities.dwg", 2, "messagebox id=870", nullptr},
  };
  for (const HostCase& c : cases) {
    const std::string out = path("out.frw").string();
    std::remove(out.c_str());
    const HostRun result = run("'" + qvtest::drawingsDir() + "/" + c.file + "' '" + out + "'");
    EXPECT_EQ(result.status, c.status) << c.file << "\n" << result.log;
    EXPECT_NE(result.log.find(c.logged), std::string::npos) << c.file << "\n" << result.log;
    EXPECT_EQ(result.log.find("exception"), std::string::npos) << c.file;
    // Tarven's state is back when the plug-in returns.
    EXPECT_EQ(count(result.log, "apptool off"), count(result.log, "apptool on")) << c.file;
    EXPECT_NE(result.log.find("option autosave=1"), std::string::npos) << c.file;
    if (c.made)
      EXPECT_GT(count(readBytes(out), c.made), 0) << c.file;
    else
      EXPECT_FALSE(imptest::fs::exists(out)) << c.file;
  }
}

// Tarven runs in the user's locale: under a decimal comma the names of the
// styles made, the values of dimensions, the numbers of inline text codes
// and the solids' geometry come out as under the C locale.
TEST_F(ImportHost, TheDocumentIsTheSameUnderADecimalComma) {
  QV_REQUIRE_COMMA_LOCALE();
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.path.find("test-data/example_2000.dwg") != std::string::npos ||
           d.path.find("mtext_complex_inline_codes.dxf") != std::string::npos;
  });
  // Without the folder only the table's one "missing" row is there.
  QV_REQUIRE_DRAWING(found[0]);
  ASSERT_EQ(found.size(), 2u);
  for (const qvtest::Drawing& d : found) {
    SCOPED_TRACE(d.path);
    std::string written[2];
    const char* locales[] = {"C.UTF-8", qvtest::CommaLocale::kName};
    for (int i = 0; i < 2; ++i) {
      const std::string out = path(std::string("out") + char('0' + i) + ".frw").string();
      const HostRun result = run("'" + d.fullPath() + "' '" + out + "'", locales[i]);
      EXPECT_EQ(result.status, 0) << result.log;
      written[i] = readBytes(out);
    }
    ASSERT_FALSE(written[0].empty());
    EXPECT_TRUE(written[1] == written[0]) << firstDifference(written[0], written[1]);
    // What the comparison covers: numbers in the names of styles.
    if (d.path.find(".dwg") != std::string::npos) {
      EXPECT_NE(written[1].find("_THICK_0.18\""), std::string::npos);
      EXPECT_NE(written[1].find("POLYLINE_STYLE_0.18_"), std::string::npos);
      EXPECT_NE(written[1].find(" h2.50 "), std::string::npos);
    }
  }
}

// The answers of the parameters dialog are numbers in the C form, under a
// decimal comma too: half the scale, half the drawing.
TEST_F(ImportHost, DialogAnswersKeepTheirPointUnderADecimalComma) {
  QV_REQUIRE_COMMA_LOCALE();
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  imptest::addLines(*imptest::modelSpace(*db), 1);
  const std::string drawing = path("lines.dxf").string();
  ASSERT_EQ(db->dxfOut(path("lines.dxf").wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  std::string written[3];
  const struct {
    const char* scale;
    const char* locale;
  } runs[] = {{"1", "C.UTF-8"}, {"0.5", "C.UTF-8"}, {"0.5", qvtest::CommaLocale::kName}};
  for (int i = 0; i < 3; ++i) {
    const std::string out = path(std::string("lines") + char('0' + i) + ".frw").string();
    const HostRun result = run("'" + drawing + "' '" + out + "' --dialog scale=" + runs[i].scale, runs[i].locale);
    EXPECT_EQ(result.status, 0) << result.log;
    written[i] = readBytes(out);
  }
  ASSERT_FALSE(written[0].empty());
  EXPECT_NE(written[1], written[0]);
  EXPECT_TRUE(written[2] == written[1]) << firstDifference(written[1], written[2]);
}

// Tarven finds the two entry points by name, and nothing else of the import.
TEST_F(ImportHost, PlugInExportsOnlyItsEntryPoints) {
  const std::string listing = path("symbols.txt").string();
  const std::string command =
      std::string("nm -D --defined-only '") + QVSIMPORT_PLUGIN + "' | awk '$2 ~ /[TtWwDdBbVv]/ {print $3}' > '" + listing + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readBytes(listing), "GetImportConverter\nRunImport\n");
}

TEST_F(ImportHost, PaperSpaceChoiceGoesThroughTheSettingsInterface) {
  const std::string drawing = qvtest::drawingsDir() + "/libredwg/test/test-data/example_2000.dwg";
  if (!imptest::fs::exists(drawing))
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  const HostRun result = run("'" + drawing + "' '" + path("out.frw").string() + "' --paper-space");
  EXPECT_NE(result.log.find("settings read-from-model-space=0"), std::string::npos) << result.log;
  EXPECT_NE(result.log.find("convert command=7 result=1"), std::string::npos) << result.log;
  // The settings Tarven held kept the library loaded.
  EXPECT_NE(result.log.find("can-unload 0"), std::string::npos) << result.log;
}

TEST_F(ImportHost, AModelIsWrittenWhereTheHostWasToldAndSaidSo) {
  const std::string drawing = qvtest::drawingsDir() + "/libredwg/test/test-data/example_2000.dwg";
  if (!imptest::fs::exists(drawing))
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  const std::string model = path("chosen.a3d").string();
  const HostRun result = run("'" + drawing + "' '" + model + "' --3d");
  EXPECT_EQ(result.status, 0) << result.log;
  EXPECT_EQ(readBytes(model).rfind("A3D 1\n", 0), 0u);
  EXPECT_NE(result.log.find("written path=\"" + model + "\""), std::string::npos) << result.log;
  // Tarven writes a model only under its own extension.
  EXPECT_EQ(run("'" + drawing + "' '" + path("chosen.frw").string() + "' --3d").status, 1);
}

TEST_F(ImportHost, TheMenuCommandAsksTheDialogAndTheReportIsPrinted) {
  // Two lines, one of no length: the report counts it.
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  QVDbBlockTableRecord* model = imptest::modelSpace(*db);
  imptest::addLines(*model, 1);
  QVDbObjectId id;
  model->appendAcDbEntity(id, new QVDbLine(QVGePoint3d(5, 5, 0), QVGePoint3d(5, 5, 0)));
  const std::string drawing = path("lines.dxf").string();
  ASSERT_EQ(db->dxfOut(path("lines.dxf").wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  const std::string out = path("lines.frw").string();
  HostRun result = run("'" + drawing + "' '" + out + "' --dialog report=1");
  EXPECT_EQ(result.status, 0) << result.log;
  EXPECT_NE(result.log.find("importdlg show answer=ok"), std::string::npos) << result.log;
  EXPECT_NE(result.log.find("written path=\"" + out + "\""), std::string::npos) << result.log;
  const std::size_t report = result.log.find("infodlg text=");
  ASSERT_NE(report, std::string::npos) << result.log;
  EXPECT_NE(result.log.find("QVSImport#811(1)", report), std::string::npos) << result.log;
  EXPECT_NE(result.log.find("not converted", 0), std::string::npos) << result.log;
  // A cancelled dialog reads nothing.
  std::remove(out.c_str());
  result = run("'" + drawing + "' '" + out + "' --dialog ok=0");
  EXPECT_EQ(result.status, 4) << result.log;
  EXPECT_FALSE(imptest::fs::exists(out));
  // Answers from a file, and a key the dialog has not.
  writeBytes(path("answers.txt"), "ok=1\nscale=1\n");
  EXPECT_EQ(run("'" + drawing + "' '" + out + "' --dialog @'" + path("answers.txt").string() + "'").status, 0);
  EXPECT_EQ(run("'" + drawing + "' '" + out + "' --dialog colour=2").status, 1);
}

// DXF files as small writers make them, through the host: one without a
// linetype table (and without OBJECTS) imports its line on layer 0; one
// whose second line holds no subclass markers, or holds the entity's
// groups before its class's marker and no marker of the entity's, imports
// the first and says in the import's log that a record was read without
// its fields; one whose second line cannot be read imports the first and
// names the one it could not read.
TEST_F(ImportHost, SmallWritersFilesImportAndWhatTheReadLostIsSaid) {
  const std::string header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
  const std::string layers = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\n"
                             "CONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n";
  const std::string marked = "0\nLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n100.0\n"
                             "21\n0.0\n31\n0.0\n";
  const std::string bare = "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n100.0\n21\n0.0\n31\n0.0\n";
  const std::string commonFirst = "0\nLINE\n5\nB1\n8\nRED\n62\n3\n370\n50\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n"
                                  "0.0\n11\n100.0\n21\n0.0\n31\n0.0\n";
  const std::string broken = "0\nLINE\n5\nA1\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\nabc\n20\n0.0\n30\n0.0\n"
                             "11\n1.0\n21\n1.0\n31\n0.0\n";
  const std::string markerInXData = "0\nLINE\n5\nA1\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n"
                                    "0.0\n11\n1.0\n21\n1.0\n31\n0.0\n1001\nACAD\n1000\nhello\n101\nAcDbBogus\n";
  const auto entities = [](const std::string& records) {
    return "0\nSECTION\n2\nENTITIES\n" + records + "0\nENDSEC\n0\nEOF\n";
  };
  const std::string withoutFields =
      "log [import] [warning] 1 record read without its fields: no subclass marker before it";
  const std::string notRead = "log [import] [warning] 1 record not read: LINE A1 (no number in the value "
                              "(group 10 \"abc\" at line 25))";
  // The line is read without the extended data that failed: what was wrong
  // in it is said, not where in the engine's sources its reader stopped.
  const std::string xdataRefused = "log [import] [warning] 1 record read without extended data that failed: LINE A1 "
                                   "(ACAD: extended data holds no group 101: its groups are 1000 to 1071 (group 101 "
                                   "\"AcDbBogus\" at line 41))";
  const struct {
    const char* file;
    std::string text;
    int curves;
    std::string said;
  } cases[] = {
      {"no_linetypes.dxf", header + layers + entities(marked), 1, ""},
      {"unmarked.dxf", header + entities(marked + bare), 1, withoutFields},
      {"common_first.dxf", header + entities(marked + commonFirst), 2, withoutFields},
      {"broken.dxf", header + entities(broken + marked), 1, notRead},
      {"xdata.dxf", header + entities(markerInXData + marked), 2, xdataRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    writeBytes(path(c.file), c.text);
    const std::string out = path("small.frw").string();
    std::remove(out.c_str());
    const HostRun result = run("'" + path(c.file).string() + "' '" + out + "'");
    EXPECT_EQ(result.status, 0) << result.log;
    EXPECT_NE(result.log.find("written path=\"" + out + "\""), std::string::npos) << result.log;
    if (c.said.empty())
      EXPECT_EQ(result.log.find("log [import] [warning]"), std::string::npos) << result.log;
    else
      EXPECT_NE(result.log.find(c.said), std::string::npos) << result.log;
    const std::string document = readBytes(out);
    EXPECT_EQ(count(document, " Curve U "), c.curves) << document;
    EXPECT_NE(document.find(" Layer U view=#1 number=0 name=\"0\""), std::string::npos) << document;
  }
}

// Three multilines, two in model space and one in a block: each becomes a
// Tarven multiline. One of no length in the block makes nothing, as in
// model space, and the log names it.
TEST_F(ImportHost, EveryMultilineReachesTheDocumentOrTheLogNamesIt) {
  QV_REQUIRE_EZDXF();
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
msp.add_mline([(0, 0), (10, 0), (10, 10)])
msp.add_mline([(20, 0), (30, 0)])
doc.blocks.new('B').add_mline([(0, 20), (10, 20)])
msp.add_blockref('B', (0, 0))
doc.saveas(sys.argv[1])
if sys.argv[2] == 'degenerate':
    # The block's multiline ends where it starts; the blocks come first.
    text = open(sys.argv[1]).read()
    at = text.index('\nMLINE\n')
    end = ' 11\n10.0\n 21\n20.0\n'
    at = text.index(end, at)
    open(sys.argv[1], 'w').write(text[:at] + ' 11\n0.0\n 21\n20.0\n' + text[at + len(end):])
)";
  const struct {
    const char* kind;
    int multilines;
    const char* said;
  } cases[] = {
      {"plain", 3, nullptr},
      {"degenerate", 2, ": not converted (its base line has no length)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string drawing = path(std::string(c.kind) + ".dxf").string();
    qvtest::pythonOutput(script, {drawing, c.kind});
    const std::string out = path("multilines.frw").string();
    std::remove(out.c_str());
    const HostRun result = run("'" + drawing + "' '" + out + "'");
    EXPECT_EQ(result.status, 0) << result.log;
    const std::string document = readBytes(out);
    EXPECT_EQ(count(document, " Multiline U "), c.multilines) << document;
    if (c.said) {
      const std::size_t at = result.log.find(c.said);
      ASSERT_NE(at, std::string::npos) << result.log;
      const std::size_t line = result.log.rfind('\n', at) + 1;
      EXPECT_EQ(result.log.substr(line, at - line).rfind("log [import] [warning] AcDbMline ", 0), 0u) << result.log;
    } else
      EXPECT_EQ(result.log.find("log [import] [warning]"), std::string::npos) << result.log;
  }
}

// The shared drawings' multilines each become one Tarven multiline.
TEST_F(ImportHost, SharedMultilinesReachTheDocument) {
  const char* const drawings[] = {
      "libredwg/test/test-data/2000/Multiline.dwg", "libredwg/test/test-data/2018/Multiline.dwg",
      "libredwg/test/test-data/2000/TS1.dxf",       "libredwg/test/test-data/2018/TS1.dxf",
      "libredwg/test/test-data/example_2000.dwg",   "libredwg/test/test-data/example_r14.dxf",
  };
  if (!qvtest::isDirectory(qvtest::drawingsDir())) {
    if (qvtest::underCi())
      FAIL() << "sample drawings not found in " << qvtest::drawingsDir();
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  }
  for (const char* file : drawings) {
    SCOPED_TRACE(file);
    const std::string drawing = qvtest::drawingsDir() + "/" + file;
    const std::string out = path("shared.frw").string();
    std::remove(out.c_str());
    const HostRun result = run("'" + drawing + "' '" + out + "'");
    ASSERT_EQ(result.status, 0) << result.log;
    EXPECT_EQ(count(readBytes(out), " Multiline U "), 1);
    EXPECT_EQ(result.log.find("AcDbMline"), std::string::npos) << result.log;
  }
}

// An R2018 drawing whose viewport table lacks *Active (kept so by the read)
// places no model space: the import makes an empty document and says why,
// from the DXF and from the DWG qvdump saves of it.
TEST_F(ImportHost, ADrawingWithoutAnActiveViewportImportsEmptyAndSaysWhy) {
  const std::string text =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n"
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n5\n8\n330\n0\n100\nAcDbSymbolTable\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n101\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n"
      "0.0\n11\n10.0\n21\n0.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n";
  writeBytes(path("no_active.dxf"), text);
  std::string saved;
  ASSERT_EQ(qvtest::run(std::string("'") + QVDUMP_PROGRAM + "' '" + path("no_active.dxf").string() + "' --save '" +
                            path("no_active.dwg").string() + "'",
                        &saved),
            0)
      << saved;
  for (const char* file : {"no_active.dxf", "no_active.dwg"}) {
    SCOPED_TRACE(file);
    const std::string out = path("no_active.frw").string();
    std::remove(out.c_str());
    const HostRun result = run("'" + path(file).string() + "' '" + out + "'");
    EXPECT_EQ(result.status, 0) << result.log;
    EXPECT_NE(result.log.find("log [import] [warning] model space not read: its viewport table holds no *Active record"),
              std::string::npos)
        << result.log;
    const std::string document = readBytes(out);
    EXPECT_EQ(document.rfind("TVDOC 1 ", 0), 0u) << document;
    EXPECT_EQ(count(document, " Curve U "), 0) << document;
  }
}

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 ? info.st_mode : 0;
}

// The document is saved as the engine saves a drawing: into the file a
// link leads to, which one rename replaces whole with its permissions, the
// link kept; a link planted where a temporary name once was is never
// written; a name as long as the folder takes saves. A folder, FIFO or
// device there, and a file the user may not write, are refused with a
// message box that says why, and left as they were.
TEST_F(ImportHost, TheDocumentIsSavedAsTheEngineSavesADrawing) {
  writeBytes(path("line.dxf"), "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                               "0\nLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n"
                               "100.0\n21\n0.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n");
  const auto import = [&](const std::string& target, bool otherUser = false) {
    return run("'" + path("line.dxf").string() + "' '" + path(target).string() + "'", "", otherUser);
  };
  const auto isDocument = [&](const std::string& name) { return readBytes(path(name)).rfind("TVDOC ", 0) == 0; };
  writeBytes(path("real.frw"), "old");
  fs::create_symlink("real.frw", path("link.frw"));
  fs::create_symlink("made.frw", path("dangling.frw"));
  writeBytes(path("victim"), "victim");
  fs::create_symlink("victim", path("planted.frw.tvsave"));
  for (const auto& [name, mode] : {std::pair{"private.frw", 0600}, std::pair{"group.frw", 0640}}) {
    writeBytes(path(name), "old");
    fs::permissions(path(name), static_cast<fs::perms>(mode));
  }
  const long limit = ::pathconf(path("").c_str(), _PC_NAME_MAX);
  const std::string longName = std::string(static_cast<std::size_t>(limit > 0 ? limit : 255) - 9, 'a') + ".frw";
  const struct {
    std::string target;
    std::string written;  // the file that holds the document
    mode_t mode;          // its permissions, 0: as made
  } saved[] = {
      {"link.frw", "real.frw", 0},        {"dangling.frw", "made.frw", 0}, {"planted.frw", "planted.frw", 0},
      {"private.frw", "private.frw", 0600}, {"group.frw", "group.frw", 0640}, {longName, longName, 0},
  };
  for (const auto& c : saved) {
    SCOPED_TRACE(c.target.size() > 40 ? "long name" : c.target);
    const HostRun result = import(c.target);
    EXPECT_EQ(result.status, 0) << result.log;
    EXPECT_NE(result.log.find("written path=\"" + path(c.target).string() + "\""), std::string::npos) << result.log;
    EXPECT_TRUE(isDocument(c.written));
    if (c.mode != 0) {
      EXPECT_EQ(modeOf(path(c.written)) & 07777, c.mode);
    }
  }
  EXPECT_TRUE(fs::is_symlink(path("link.frw")) && fs::is_symlink(path("dangling.frw")));
  EXPECT_EQ(readBytes(path("victim")), "victim");

  ASSERT_EQ(::mkfifo(path("fifo.frw").c_str(), 0644), 0);
  // Held open for reading: a writer would not wait, and its bytes would show.
  const int reader = ::open(path("fifo.frw").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fs::create_directory(path("folder.frw"));
  std::vector<std::string> refused = {"fifo.frw", "folder.frw"};
  // A device node of /dev/full's kind, in the scratch folder: only root may make one.
  if (::mknod(path("device.frw").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
    refused.push_back("device.frw");
  for (const std::string& target : refused) {
    SCOPED_TRACE(target);
    const HostRun result = import(target);
    EXPECT_EQ(result.status, 2) << result.log;
    EXPECT_NE(result.log.find("messagebox text=\"The document cannot be saved as " + path(target).string() +
                              ": not a regular file, not replaced by a save\" caption=\"Tarven\" flags=16"),
              std::string::npos)
        << result.log;
  }
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  EXPECT_TRUE(S_ISFIFO(modeOf(path("fifo.frw"))));
  EXPECT_TRUE(fs::is_empty(path("folder.frw")));
  if (refused.size() == 3) {
    EXPECT_TRUE(S_ISCHR(modeOf(path("device.frw"))));
  }
  std::set<std::string> names = qvtest::namesIn(path(""));
  names.erase("root");
  names.erase("host.log");
  std::set<std::string> expected = {"line.dxf", "real.frw", "link.frw", "made.frw", "dangling.frw",
                                    "victim", "planted.frw.tvsave", "planted.frw", "private.frw", "group.frw",
                                    longName, "fifo.frw", "folder.frw"};
  if (refused.size() == 3)
    expected.insert("device.frw");
  EXPECT_EQ(names, expected);
}

// A model is saved as a document is: into the file a link leads to, with
// its permissions, never through a link planted where a temporary name
// once was; a FIFO there is left alone, and the user told.
TEST_F(ImportHost, AModelIsSavedAsTheEngineSavesADrawing) {
  writeBytes(path("line.dxf"), "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                               "0\nLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n"
                               "100.0\n21\n0.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n");
  writeBytes(path("real.a3d"), "old");
  fs::permissions(path("real.a3d"), static_cast<fs::perms>(0600));
  fs::create_symlink("real.a3d", path("link.a3d"));
  writeBytes(path("victim"), "victim");
  fs::create_symlink("victim", path("planted.a3d.a3dsave"));
  ASSERT_EQ(::mkfifo(path("fifo.a3d").c_str(), 0644), 0);
  const int reader = ::open(path("fifo.a3d").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const struct {
    const char* target;
    const char* written;  // none: refused
  } cases[] = {{"link.a3d", "real.a3d"}, {"planted.a3d", "planted.a3d"}, {"fifo.a3d", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const HostRun result = run("'" + path("line.dxf").string() + "' '" + path(c.target).string() + "' --3d");
    EXPECT_EQ(result.log.find("written path=") != std::string::npos, c.written != nullptr) << result.log;
    if (c.written) {
      EXPECT_EQ(readBytes(path(c.written)).rfind("A3D 1\n", 0), 0u);
    } else {
      // Not saved: the import asks the save target before it reads, which
      // refuses what no save replaces, and tells the user so.
      EXPECT_EQ(result.status, 2) << result.log;
      EXPECT_NE(result.log.find("messagebox text=\"QVSImport#537 SR_OUT_FILE_OPEN\\n"
                                "not a regular file, not replaced by a save\""),
                std::string::npos)
          << result.log;
    }
  }
  EXPECT_TRUE(fs::is_symlink(path("link.a3d")));
  EXPECT_EQ(modeOf(path("real.a3d")) & 07777, mode_t(0600));
  EXPECT_EQ(readBytes(path("victim")), "victim");
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  EXPECT_TRUE(S_ISFIFO(modeOf(path("fifo.a3d"))));
}

// As a user who may not write it: a write-protected document is refused
// though the folder would let a new file take its place, and keeps what
// it held.
TEST_F(ImportHost, ADocumentItsUserMayNotWriteIsRefusedAndKept) {
  writeBytes(path("line.dxf"), "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                               "0\nENDSEC\n0\nEOF\n");
  writeBytes(path("ro.frw"), "old");
  fs::permissions(path("ro.frw"), static_cast<fs::perms>(0444));
  fs::create_directories(path("root"));
  for (const char* folder : {"", "root"})
    qvtest::giveToOtherUser(path(folder));
  const HostRun result = run("'" + path("line.dxf").string() + "' '" + path("ro.frw").string() + "'", "", true);
  EXPECT_EQ(result.status, 2) << result.log;
  EXPECT_NE(result.log.find("messagebox text=\"The document cannot be saved as " + path("ro.frw").string() +
                            ": no permission to write the file\""),
            std::string::npos)
      << result.log;
  EXPECT_EQ(readBytes(path("ro.frw")), "old");
  EXPECT_EQ(modeOf(path("ro.frw")) & 07777, mode_t(0444));
}

}  // namespace
