/*
 * Checks the two forms a command line is given out in, text and list, against the same input, then
 * the rules for joining, replacing and copying arguments. The explode line is driven by a table,
 * and the other tests build their line in place. No program is started here.
 */
#include "QV/TdpExport/CommandLine.h"
#include "QV/TdpExport/MyAppException.h"

#include <gtest/gtest.h>

namespace {

// One value for EXPLODE_TDP with both expected forms: `text` is compared with GetWstring and
// `arguments` with GetArguments.
struct LineCase {
  const char* label;
  const char* value;
  std::wstring text;
  QStringList arguments;
};

// Defined ahead of the table, whose rows append to it while the file's globals are initialized in
// order of definition.
const std::wstring kProgram = L"\"/opt/veldo/tarven3d-v25/Bin/tvinvisible\"";

const LineCase kLineCases[] = {
    {"plain value", "/a/lib.tdp|/out", kProgram + L" -Automation -EXPLODE_TDP=/a/lib.tdp|/out",
     {"-Automation", "-EXPLODE_TDP=/a/lib.tdp|/out"}},
    {"value with a space is quoted", "/a b/lib.tdp|/out",
     kProgram + L" -Automation -EXPLODE_TDP=\"/a b/lib.tdp|/out\"",
     {"-Automation", "-EXPLODE_TDP=/a b/lib.tdp|/out"}},
    {"quotes are copied unchanged", "say \"hi\"", kProgram + L" -Automation -EXPLODE_TDP=\"say \"hi\"\"",
     {"-Automation", "-EXPLODE_TDP=say \"hi\""}},
};

TEST(CommandLine, TextAndArgumentsOfAnExplodeLine) {
  for (const LineCase& c : kLineCases) {
    CommandLine line;
    line.SetAppFullFilename("/opt/veldo/tarven3d-v25/Bin/tvinvisible");
    line.AppendArgument("Automation");
    line.AppendArgument("EXPLODE_TDP", QString::fromUtf8(c.value));
    EXPECT_EQ(line.GetWstring(), c.text) << c.label;
    EXPECT_EQ(line.GetArguments(), c.arguments) << c.label;
  }
}

// Text such as %1 in a path would be replaced if the parts were joined with QString::arg.
TEST(CommandLine, ValueOfTwoPartsIsJoinedAsItStands) {
  CommandLine line;
  line.AppendArgument("EXPLODE_TDP", "/libs/%2 and %1.tdp", "/out/%3", '|');
  EXPECT_EQ(line.GetKeyValue("EXPLODE_TDP"), "/libs/%2 and %1.tdp|/out/%3");
}

TEST(CommandLine, SettingANameAgainReplacesItsValueInPlace) {
  CommandLine line;
  line.AppendArgument("A", "1");
  line.AppendArgument("B");
  line.AppendArgument("A", "2");
  // A keeps the first place although it was set last, and B, having no value, prints without an
  // equals sign.
  EXPECT_EQ(line.GetArguments(), (QStringList{"-A=2", "-B"}));
  EXPECT_TRUE(line.ContainKey("B"));
  EXPECT_FALSE(line.ContainKey("C"));
  EXPECT_EQ(line.GetKeyValue("B"), "");
  EXPECT_EQ(line.GetKeyValue("C", "fallback"), "fallback");
  EXPECT_EQ(line.GetKeyValue("A", "fallback"), "2");
  const CommandLine copy = line;
  EXPECT_EQ(copy.GetWstring(), line.GetWstring());
  // With no program path set, the line still begins with a pair of quotes.
  EXPECT_EQ(copy.GetWstring(), L"\"\" -A=2 -B");
}

TEST(MyAppException, CarriesItsCodeAndText) {
  const MyAppException error(13, "could not start");
  const MyAppException copy = error;
  EXPECT_EQ(copy.GetWinApiErrorCode(), 13u);
  EXPECT_EQ(copy.What(), "could not start");
  EXPECT_EQ(GetLastSysErrorMessageText(5), "[ 5 ]");
  // The largest 32-bit code, which would print as -1 if it passed through a signed int.
  EXPECT_EQ(GetLastSysErrorMessageText(4294967295u), "[ 4294967295 ]");
}

}  // namespace
