// tvhost runs plug-ins of the tests' own: the command each is given, the
// event log it prints, and its exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs tvhost with the arguments, extra environment settings and the
// folder as working directory.
Outcome runTvhost(const std::vector<std::string>& args, const std::vector<std::string>& env,
              const std::string& folder) {
  std::vector<std::string> argv{TVHOST_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argp;
  for (std::string& a : argv)
    argp.push_back(a.data());
  argp.push_back(nullptr);
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e)
    envs.push_back(*e);
  envs.insert(envs.end(), env.begin(), env.end());
  envs.push_back("TVHOST_ROOT=" + folder + "/root");
  std::vector<char*> envp;
  for (std::string& e : envs)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string outFile = folder + "/tvhost.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  Outcome run;
  if (spawned != 0)
    return run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(outFile);
  std::stringstream text;
  text << in.rdbuf();
  run.out = text.str();
  return run;
}

std::string plugin(const char* kind) { return std::string(TVHOST_TEST_PLUGINS) + "/test_" + kind + ".so"; }

class TvhostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tvhost-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  Outcome runHost(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const {
    return runTvhost(args, env, folder_);
  }

  std::string folder_;
};

bool has(const std::string& out, const std::string& line) {
  return out.find(line + "\n") != std::string::npos;
}

TEST_F(TvhostTest, ImportConvertsWithTheCommandOfTheDrawingAndUnloadsThePlugin) {
  struct Case {
    const char* source;
    std::vector<std::string> extra;
    const char* target;
    int command;
  };
  const Case cases[] = {
      {"a.dxf", {}, "a.frw", 3},
      {"b.DXF", {}, "b.frw", 3},
      {"c.dwg", {}, "c.frw", 7},
      {"d.dwg", {"--3d"}, "d.a3d", 9},
      {"e.dxf", {"out.frw"}, "out.frw", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    write(c.source, "write\n");
    std::vector<std::string> args{"import", c.source};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    args.insert(args.end(), {"--plugin", plugin("import")});
    const Outcome run = runHost(args);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(has(run.out, "convert command=" + std::to_string(c.command) + " result=1")) << run.out;
    EXPECT_TRUE(has(run.out, "can-unload 1"));
    EXPECT_TRUE(has(run.out, "plugin unload"));
    EXPECT_TRUE(has(run.out, "document-save doc=1 path=\"" + path(c.target) + "\""));
    const std::string dump = read(c.target);
    EXPECT_EQ(dump.rfind("TVDOC 1 fragment\n", 0), 0u);
    EXPECT_NE(dump.find("name=\"command " + std::to_string(c.command) + "\""), std::string::npos);
  }
}

TEST_F(TvhostTest, TheExitStatusTellsHowTheConversionEnded) {
  struct Case {
    const char* word;
    std::vector<std::string> env;
    int status;
    const char* line;
  };
  const Case cases[] = {
      {"error", {}, 2, "messagebox text=\"cannot read the drawing\" caption=\"Import\" flags=16 answer=1"},
      {"error", {"TVHOST_ANSWERS=2"}, 2, "messagebox text=\"cannot read the drawing\" caption=\"Import\" flags=16 answer=2"},
      // Any message box says why the target was not written.
      {"warning", {}, 2, "messagebox text=\"the drawing is of an old version\" caption=\"Import\" flags=48 answer=1"},
      {"throw", {}, 3, "exception what=\"the import gave up\""},
      {"nothing", {}, 4, "convert command=7 result=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    write("x.dwg", std::string(c.word) + "\n");
    const Outcome run = runHost({"import", "x.dwg", "--plugin", plugin("import")}, c.env);
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_TRUE(has(run.out, c.line)) << run.out;
  }
  // A target that was there and is left alone was not written.
  write("x.dwg", "nothing\n");
  write("x.frw", "old\n");
  EXPECT_EQ(runHost({"import", "x.dwg", "--plugin", plugin("import")}).status, 4);
  EXPECT_EQ(read("x.frw"), "old\n");
}

TEST_F(TvhostTest, ExportWritesWithTheCommandOfTheTargetAndKeepsAPluginThatAsks) {
  write("a.dxf", "write\n");
  ASSERT_EQ(runHost({"import", "a.dxf", "--plugin", plugin("import")}).status, 0);
  for (const auto& [target, command] : {std::pair<std::string, int>{"out.dwg", 2}, {"out.DXF", 1}}) {
    SCOPED_TRACE(target);
    const Outcome run = runHost({"export", "a.frw", target, "--plugin", plugin("export")});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(read(target), "command " + std::to_string(command) + " segments 1\n");
    EXPECT_TRUE(has(run.out, "document-open doc=1 path=\"" + path("a.frw") + "\""));
    EXPECT_TRUE(has(run.out, "can-unload 0"));
    EXPECT_TRUE(has(run.out, "plugin kept"));
  }
  write("broken.frw", "TVDOC 1 fragment\n1 View U\n");
  const Outcome run = runHost({"export", "broken.frw", "out.dxf", "--plugin", plugin("export")});
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_TRUE(has(run.out, "document-refused path=\"" + path("broken.frw") + "\" reason=\"cut off\""));
  EXPECT_TRUE(has(run.out, "messagebox id=42 module=\"TestPlugin\" flags=16 answer=1"));
}

TEST_F(TvhostTest, PdfLoadsTheLibraryAndConvertsThroughItsConverterCallback) {
  write("a.dxf", "write\n");
  ASSERT_EQ(runHost({"import", "a.dxf", "--plugin", plugin("import")}).status, 0);
  const Outcome run = runHost({"pdf", "a.frw", "a.pdf", "--plugin", plugin("pdf")});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(read("a.pdf"), "%PDF-1.4\n% command 1 segments 1\n% scale 1 resolution 300 colour 3 sheet 210x297\n");
  const std::string expected = "library register=run-command\n"
                               "library register=title-id\n"
                               "library register=converter\n"
                               "library loaded=1\n"
                               "document-open doc=1 path=\"" + path("a.frw") + "\"\n"
                               "document-close doc=1 saved=0\n"
                               "convert command=1 result=1\n"
                               "can-unload 1\n"
                               "library unloaded\n"
                               "plugin unload\n"
                               "written path=\"" + path("a.pdf") + "\"\n";
  EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
}

// What the user sets in the PDF export dialog reaches the plug-in where
// Tarven keeps it; --fit sets the scale that puts the document on the sheet.
TEST_F(TvhostTest, PdfTakesTheExportDialogsSettings) {
  write("a.dxf", "write\n");
  ASSERT_EQ(runHost({"import", "a.dxf", "--plugin", plugin("import")}).status, 0);
  const struct {
    std::vector<std::string> options;
    const char* seen;
    const char* logged;
  } cases[] = {
      {{"--scale", "0.25", "--resolution", "150", "--colour", "layer"},
       "% scale 0.25 resolution 150 colour 2 sheet 210x297", nullptr},
      {{"--format", "A3-landscape", "--colour", "black"}, "% scale 1 resolution 300 colour 0 sheet 420x297", nullptr},
      {{"--format", "A4x3"}, "% scale 1 resolution 300 colour 3 sheet 630x297", nullptr},
      {{"--format", "500x120.5"}, "% scale 1 resolution 300 colour 3 sheet 500x120.5 user", nullptr},
      // The document's one line, 10 long, with the 0.5 mm pen round it on
      // every side: 11 x 1 on A3 turned.
      {{"--fit", "A3"}, "% scale 38.1818182 resolution 300 colour 3 sheet 210x297", "fit sheet=297x420 scale=38.1818182"},
      {{"--fit", "A5", "--colour", "scheme"}, "% scale 19.0909091 resolution 300 colour 4 sheet 210x297",
       "fit sheet=148x210 scale=19.0909091"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> args{"pdf", "a.frw", "a.pdf", "--plugin", plugin("pdf")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome run = runHost(args);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(read("a.pdf").find(c.seen), std::string::npos) << read("a.pdf");
    if (c.logged) {
      EXPECT_NE(run.out.find(c.logged), std::string::npos) << run.out;
    }
  }
}

// The 11 x 1 of the document at 10 dpi: 7.5 pixels high at the largest
// scale on A5, which the export would refuse; the plug-in is not asked.
TEST_F(TvhostTest, AFitTheExportWouldRefuseEndsWithStatusFiveBeforeTheExport) {
  write("a.dxf", "write\n");
  ASSERT_EQ(runHost({"import", "a.dxf", "--plugin", plugin("import")}).status, 0);
  const Outcome run = runHost({"pdf", "a.frw", "a.pdf", "--fit", "A5", "--resolution", "10", "--plugin", plugin("pdf")});
  EXPECT_EQ(run.status, 5) << run.out;
  EXPECT_NE(run.out.find("fit sheet=148x210 scale=none reason=\"the drawing cannot be fitted: at 19.09, the largest "
                         "scale on the sheet, its raster is 82.68x7.516 pixels at 10 dpi"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("library loaded"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(path("a.pdf")));
}

// A help asked for is no wrong use: the usage on standard output, status 0.
TEST_F(TvhostTest, AHelpAskedForPrintsTheUsageAndEndsWithStatusZero) {
  const Outcome run = runHost({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("usage: tvhost import DRAWING", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("tvhost --help"), std::string::npos) << run.out;
}

TEST_F(TvhostTest, WrongUseEndsWithStatusOne) {
  write("a.dxf", "write\n");
  const std::vector<std::string> cases[] = {
      {},
      {"import"},
      {"frob", "a.dxf"},
      {"export", "a.frw"},
      {"export", "a.frw", "out.txt"},
      {"pdf", "a.frw", "a.pdf", "more"},
      {"import", "a.dxf", "b.frw", "c"},
      {"export", "a.frw", "out.dwg", "--3d"},
      {"import", "a.dxf", "--plugin"},
      {"import", "a.dxf", "--plugin", path("no-such-plugin.so")},
      {"pdf", "a.frw", "a.pdf", "--scale", "0"},
      {"pdf", "a.frw", "a.pdf", "--scale", "1,5"},
      {"pdf", "a.frw", "a.pdf", "--scale", "2", "--fit", "A3"},
      {"pdf", "a.frw", "a.pdf", "--fit", "A9"},
      {"pdf", "a.frw", "a.pdf", "--format", "A3-sideways"},
      {"pdf", "a.frw", "a.pdf", "--resolution", "0"},
      {"pdf", "a.frw", "a.pdf", "--colour", "green"},
      {"pdf", "a.frw", "a.pdf", "--colour"},
      {"export", "a.frw", "out.dwg", "--scale", "2"},
      {"--help", "a.dxf"},
      {"import", "a.dxf", "--help"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Outcome run = runHost(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(runHost({"import", "a.dxf", "--plugin", plugin("import")}, {"TVHOST_ANSWERS=6,x"}).status, 1);
}

// A target that is the file read, by its name or through a link, is no
// target: the file keeps what it holds.
TEST_F(TvhostTest, ATargetThatIsTheSourceIsRefusedAndKept) {
  write("a.dxf", "write\n");
  ASSERT_EQ(runHost({"import", "a.dxf", "--plugin", plugin("import")}).status, 0);
  const std::string document = read("a.frw");
  std::filesystem::create_symlink("a.frw", path("link.pdf"));
  std::filesystem::create_symlink(path("a.dxf"), path("drawing.frw"));
  const struct {
    std::vector<std::string> args;
    const char* kept;
  } cases[] = {
      {{"import", "a.dxf", "a.dxf", "--plugin", plugin("import")}, "a.dxf"},
      {{"import", "a.dxf", "./a.dxf", "--plugin", plugin("import")}, "a.dxf"},
      {{"import", "a.dxf", "drawing.frw", "--plugin", plugin("import")}, "a.dxf"},
      {{"pdf", "a.frw", "a.frw", "--plugin", plugin("pdf")}, "a.frw"},
      {{"pdf", "a.frw", "link.pdf", "--plugin", plugin("pdf")}, "a.frw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome run = runHost(c.args);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read(c.kept), std::string(c.kept) == "a.dxf" ? "write\n" : document);
  }
}

}  // namespace
