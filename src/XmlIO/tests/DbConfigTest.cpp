/*
 * Tests how DbConfig turns a config.xml into option values and what it logs when it can't. Most
 * cases write a small file, load it into a fresh object and compare all options as one string made
 * by options(). The shared object from DbConfig::get() reads the file beside the running program
 * and can't be reset, so those tests copy this test program into a temporary folder and run the
 * copy. An environment variable makes the copy print its options during static initialisation and
 * exit before any test starts; the parent then compares the output.
 */
#include <QV/XmlIO/DbConfig.h>

#include <QvLogCapture.h>
#include <QvXmlFiles.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The nine options in field order, for comparing whole states.
std::string options(const DbConfig& c) {
  std::ostringstream out;
  out << c.optXmlExportRoundtripData() << c.optXmlExportDefaultValues() << c.optDwgWriteComposedObjects()
      << c.optDwgWriteObjects() << c.optXmlExportComments() << c.optDxfCut() << c.optSvgExport()
      << c.optDxfChunks() << " " << c.optDrawType();
  return out.str();
}

// The order is that of options(): the seventh and eighth digits, SVG export and DXF chunks, are on
// by default, the other switches are off and the draw type is 0.
const char kDefaults[] = "00000011 0";

struct LoadCase {
  const char* label;
  const char* file;
  bool result;
  const char* options;
  const char* logged;  // the error logged on "config", or "" for none
};

// A failure ends the reading but undoes nothing: in missingAttributeStopsReading the round-trip
// switch is already set when writeDefaults is found missing, so the first digit is 1 and the later
// drawType is never read. Booleans must be exactly true or false. Integers are more lenient:
// leading blanks and trailing letters are skipped, text without digits gives 0, and 99999999999 is
// held at 2147483647. A drawType without its attribute still fails. Unknown elements, comments,
// text and processing instructions are passed over.
const LoadCase kLoadCases[] = {
    {"everySwitchChanged",
     "<config><xmlExport writeRoundtrip=\"true\" writeDefaults=\"true\" writeComments=\"true\"/>"
     "<dwgSave writeComposedObjects=\"true\" writeObjects=\"true\"/>"
     "<dxfExport cutToR12=\"true\" chunks=\"false\"/><svgExport enable=\"false\"/><drawType type=\"2\"/></config>",
     true, "11111100 2", ""},
    {"otherRootChangesNothing", "<settings><drawType type=\"2\"/></settings>", true, kDefaults, ""},
    {"missingAttributeStopsReading",
     "<config><xmlExport writeRoundtrip=\"true\"/><drawType type=\"2\"/></config>", false, "10000011 0",
     "[config] [error] While parsing xmlExport: value must be text node 'true|false'"},
    {"dxfExportWithoutChunks", "<config><dxfExport cutToR12=\"true\"/></config>", false, "00000111 0",
     "[config] [error] While parsing dxfExport: value must be text node 'true|false'"},
    {"capitalTrueRefused", "<config><svgExport enable=\"True\"/></config>", false, kDefaults,
     "[config] [error] While parsing svgExport: value must be text node 'true|false'"},
    {"oneRefused", "<config><svgExport enable=\"1\"/></config>", false, kDefaults,
     "[config] [error] While parsing svgExport: value must be text node 'true|false'"},
    {"emptyBooleanRefused", "<config><svgExport enable=\"\"/></config>", false, kDefaults,
     "[config] [error] While parsing svgExport: value must be text node 'true|false'"},
    {"drawTypeWithoutDigits", "<config><drawType type=\"abc\"/></config>", true, kDefaults, ""},
    {"drawTypeReadsLeadingNumber", "<config><drawType type=\" 7x\"/></config>", true, "00000011 7", ""},
    {"drawTypeEmpty", "<config><drawType type=\"\"/></config>", true, kDefaults, ""},
    {"drawTypeNegative", "<config><drawType type=\"-3\"/></config>", true, "00000011 -3", ""},
    {"drawTypeTooBig", "<config><drawType type=\"99999999999\"/></config>", true, "00000011 2147483647", ""},
    {"drawTypeMissing", "<config><svgExport enable=\"false\"/><drawType/></config>", false, "00000001 0",
     "[config] [error] While parsing drawType: value must be text node with digits"},
    {"laterElementWins", "<config><drawType type=\"1\"/><drawType type=\"2\"/></config>", true, "00000011 2", ""},
    {"namesAreCaseSensitive", "<config><DrawType type=\"2\"/><svgexport enable=\"false\"/></config>", true,
     kDefaults, ""},
    {"otherNodesIgnored",
     "<config><!-- note --><?svgExport enable=\"false\"?>text<other a=\"b\"/><svgExport enable=\"false\" x=\"y\"/>"
     "</config>",
     true, "00000001 0", ""},
};

class DbConfigLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(DbConfigLoad, ReadsTheFile) {
  const LoadCase& c = GetParam();
  qvtest::TempDir dir;
  const std::string path = dir.file("config.xml");
  qvtest::writeFile(path, c.file);
  DbConfig config;
  // The captured lines are shared by the tests of this process, so those of earlier cases must go
  // before this one's are counted.
  qvtest::clearLoggedLines();
  EXPECT_EQ(config.loadFromFile(path.c_str()), c.result);
  EXPECT_EQ(options(config), c.options);
  const std::vector<std::string> logged = qvtest::loggedLines("config");
  // An empty string in the table stands for no logged error at all.
  if (*c.logged)
    EXPECT_EQ(logged, std::vector<std::string>{c.logged});
  else
    EXPECT_TRUE(logged.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DbConfigLoad, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.label); });

TEST(DbConfig, UnreadableFileLogsTwoErrorsAndKeepsTheOptions) {
  qvtest::TempDir dir;
  const std::string good = dir.file("good.xml");
  qvtest::writeFile(good, "<config><drawType type=\"2\"/></config>");
  DbConfig config;
  // Sets a draw type that differs from the default 0, so that keeping the options can be told from
  // resetting them.
  ASSERT_TRUE(config.loadFromFile(good.c_str()));
  for (const std::string& path : {dir.file("missing.xml"), dir.file("broken.xml")}) {
    // drawType is never closed here, so the file isn't well-formed. Its type 1 must not get
    // through, although it stands before the error.
    qvtest::writeFile(dir.file("broken.xml"), "<config><drawType type=\"1\"></config>");
    qvtest::clearLoggedLines();
    EXPECT_FALSE(config.loadFromFile(path.c_str()));
    EXPECT_EQ(config.optDrawType(), 2);
    EXPECT_EQ(qvtest::loggedLines("config"),
              (std::vector<std::string>{"[config] [error] Failed to parse '" + path + "'",
                                        "[config] [error] xmllib: failed to read " + path}));
  }
}

// libxml2 opens a name that names no file by its unescaped form: a missing
// file is only told apart before parsing where no escape can change it.
TEST(DbConfig, EscapedNameReadsTheFileItUnescapesTo) {
  qvtest::TempDir dir;
  qvtest::writeFile(dir.file("a b.xml"), "<config><drawType type=\"3\"/></config>");
  DbConfig config;
  // Only "a b.xml" exists; the name with %20 reaches it after unescaping.
  EXPECT_TRUE(config.loadFromFile(dir.file("a%20b.xml").c_str()));
  EXPECT_EQ(config.optDrawType(), 3);
}

TEST(DbConfig, AttributeReaders) {
  const std::string text = "<e a=\"true\" b=\"false\" c=\"yes\" n=\"42\"/>";
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "e.xml", nullptr, 0);
  ASSERT_NE(doc, nullptr);
  // The node belongs to the document, so it may be used only until xmlFreeDoc at the end.
  const xmlNode* e = xmlDocGetRootElement(doc);
  EXPECT_TRUE(getBooleanAttr(e, "a"));
  EXPECT_FALSE(getBooleanAttr(e, "b"));
  EXPECT_THROW(getBooleanAttr(e, "c"), std::runtime_error);
  EXPECT_EQ(getIntAttr(e, "n"), 42);
  // Text without digits counts as 0 and doesn't throw, unlike a missing attribute or a boolean
  // that is neither true nor false.
  EXPECT_EQ(getIntAttr(e, "a"), 0);
  // The message names the element, e, and not the attribute that was asked for.
  try {
    getIntAttr(e, "missing");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "While parsing e: value must be text node with digits");
  }
  xmlFreeDoc(doc);
}

// --- the options beside the running program, in a copy of this program.

const char kChildVariable[] = "QV_DBCONFIG_CHILD";

// In the copy: prints the options of the first get(), replaces config.xml and
// prints them again, then the lines logged on "config", and ends.
const bool childRun = [] {
  // In an ordinary run the variable isn't set, so this returns at once and the tests go on as
  // usual.
  if (!std::getenv(kChildVariable))
    return false;
  // This code runs before main, so the capture has to be installed here, ahead of the first get()
  // whose errors it should record.
  qvtest::installLogCapture();
  DbConfig* first = DbConfig::get();
  std::printf("%s\n", options(*first).c_str());
  // The link leads to the copied program, so this is the temporary folder that the parent test
  // prepared.
  const std::string beside = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/config.xml";
  qvtest::writeFile(beside, "<config><drawType type=\"5\"/></config>");
  // The file now says draw type 5. If get() read it again, the second line of output would show
  // that, and the last number shows whether both calls gave the same object.
  DbConfig* second = DbConfig::get();
  std::printf("%s %d\n", options(*second).c_str(), first == second);
  for (const std::string& line : qvtest::loggedLines("config"))
    std::printf("%s\n", line.c_str());
  // _Exit neither flushes streams nor runs destructors, so the output would be lost without this
  // flush. Leaving here also keeps the copy from running the tests itself.
  std::fflush(stdout);
  std::_Exit(0);
}();

// Runs a copy of this program in `dir` and returns its output.
std::string runCopy(const qvtest::TempDir& dir) {
  // The program is copied because the configuration is looked for beside the executable, and the
  // folder of the real one must stay out of it.
  const std::string copy = dir.file("qvxmlio_child");
  std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), copy);
  // The variable is set for this one command, the path is quoted for the shell, and error output
  // is dropped so that it can't mix with the lines compared. If the pipe can't be opened, the
  // result is an empty string.
  const std::string command = std::string(kChildVariable) + "=1 '" + copy + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe))
    output += buffer;
  if (pipe)
    pclose(pipe);
  return output;
}

TEST(DbConfig, ReadsConfigBesideTheRunningProgramOnce) {
  qvtest::TempDir dir;
  qvtest::writeFile(dir.file("config.xml"), "<config><svgExport enable=\"false\"/><drawType type=\"2\"/></config>");
  // The second line repeats the first state and ends in 1 for the same object. No further line
  // follows, so nothing was logged.
  EXPECT_EQ(runCopy(dir), "00000001 2\n00000001 2 1\n");
}

TEST(DbConfig, WithoutConfigEveryOptionKeepsItsDefault) {
  qvtest::TempDir dir;
  const std::string path = dir.path() + "/config.xml";
  // The two errors appear once although get() was called twice: a failed first read isn't
  // repeated, even though a readable config.xml exists by the second call.
  EXPECT_EQ(runCopy(dir), std::string(kDefaults) + "\n" + kDefaults + " 1\n" +
                              "[config] [error] Failed to parse '" + path + "'\n" +
                              "[config] [error] xmllib: failed to read " + path + "\n");
}

}  // namespace
