/*
 * Tests the advanced options read from an INI file: the error report, the looked-up values, and
 * the lifetime of the object shared through ExpSettingsBase. A table of file contents is run
 * through Reload, and the same files go through a Python script whose answers must match. The
 * other tests check that a failed read keeps earlier values and that the shared object goes with a
 * settings owner.
 */
#include "ExpAdvancedSettings.h"
#include "ExpSettingsBase.h"
#include "ExpCommonSettings.h"
#include "ExpDXFDWGSettingsBase.h"

#include "support/ExportFixture.h"

#include <sstream>

namespace {

using exptest::ExportTest;

// One INI file with the error, the error line and the four looked-up values it must give. The line
// is 0 unless the syntax is at fault.
struct IniCase {
  const char* name;
  const char* content;  // null: no file
  enAdvancedOptReadErrType err;
  unsigned line;
  // LinestyleByLayer, FillingAsWipeout, SaveThumbnail, OneBlockFrgInsert with
  // the defaults the settings ask with (0, 1, 1, 0).
  int values[4];
  // configparser refuses keys outside a section; the INI reader keeps them at the top.
  bool pythonAgrees = true;
};

// An integer counts only when the whole text is one: "abc" and "2x" give the lookup's default,
// while " 0" is trimmed and read as 0. A syntax error leaves nothing of the file behind: in
// "syntax-line-4" the SaveThumbnail=0 before the broken line is not kept, and the lookup gives 1.
const IniCase kCases[] = {
    {"missing", nullptr, aor_ErrReadingFile, 0, {0, 1, 1, 0}},
    {"empty", "", aor_ErrOk, 0, {0, 1, 1, 0}},
    {"all", "[Export]\nLinestyleByLayer=1\nFillingAsWipeout=0\nSaveThumbnail=0\nOneBlockFrgInsert=5\n",
     aor_ErrOk, 0, {1, 0, 0, 5}},
    // The tree is not empty: no defaults put in, each lookup its own default.
    {"only-thumbnail", "[Export]\nSaveThumbnail=0\n", aor_ErrOk, 0, {0, 1, 0, 0}},
    {"not-a-number", "[Export]\nFillingAsWipeout=abc\nLinestyleByLayer=2x\nSaveThumbnail= 0\n", aor_ErrOk, 0,
     {0, 1, 0, 0}},
    {"other-section", "[Import]\nLinestyleByLayer=1\n", aor_ErrOk, 0, {0, 1, 1, 0}},
    {"syntax-line-4", "[Export]\nSaveThumbnail=0\n; a comment\nthis line is broken\n", aor_ErrInvalidSyntax, 4,
     {0, 1, 1, 0}},
    {"key-before-section", "LinestyleByLayer=1\n[Export]\n", aor_ErrOk, 0, {0, 1, 1, 0}, false},
    {"duplicate-key", "[Export]\nSaveThumbnail=0\nSaveThumbnail=1\n", aor_ErrInvalidSyntax, 3, {0, 1, 1, 0}},
};

// The index follows the order of IniCase::values, and the defaults passed here are those the
// table's expected values rest on. Changing one means changing the table and the Python script
// too.
int lookup(const ExpAdvancedSettings& adv, int i) {
  switch (i) {
    case 0: return adv.get<int>(ExpAdvancedSettings::lineStyleByLayerODN.c_str(), 0);
    case 1: return adv.get<int>(ExpAdvancedSettings::fillingAsWipeoutODN.c_str(), 1);
    case 2: return adv.get<int>(ExpAdvancedSettings::saveThumbnailODN.c_str(), 1);
    default: return adv.get<int>(ExpAdvancedSettings::oneBlockFrgInsertODN.c_str(), 0);
  }
}

// Python's configparser over the same file with the same rules: defaults put
// in only for an empty tree, whole-text integers, the line of a syntax error.
constexpr char kPythonCheck[] = R"(
import configparser, sys
path, out = sys.argv[1], sys.argv[2]
keys = [('LinestyleByLayer', 0), ('FillingAsWipeout', 1), ('SaveThumbnail', 1), ('OneBlockFrgInsert', 0)]
p = configparser.ConfigParser(interpolation=None)
p.optionxform = str
err, line, tree = 0, 0, {}
try:
    with open(path, encoding='utf-8') as f:
        p.read_file(f)
    tree = {s: dict(p[s]) for s in p.sections()}
except FileNotFoundError:
    err = 2
except configparser.Error as e:
    err, line = 1, getattr(e, 'lineno', 0) or (e.errors[0][0] if getattr(e, 'errors', None) else 0)
if not tree:
    tree = {'Export': {'LinestyleByLayer': '0', 'FillingAsWipeout': '1', 'SaveThumbnail': '1', 'OneBlockFrgInsert': '0'}}
vals = []
for k, d in keys:
    t = tree.get('Export', {}).get(k)
    try:
        v = int(t, 10) if t is not None and t == t.strip() and t.lstrip('+-').isdigit() else d
    except ValueError:
        v = d
    vals.append(v)
open(out, 'w').write(' '.join(map(str, [err, line] + vals)))
)";

class AdvancedOptionsTest : public ExportTest {};

TEST_F(AdvancedOptionsTest, ReadsAsTheTableSaysAndAsConfigparserDoes) {
  const auto script = path("check.py");
  writeBytes(script, kPythonCheck);
  for (const IniCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case has its own file name, so "missing" does not find a file left by another case.
    const auto file = path(std::string(c.name) + ".ini");
    if (c.content)
      writeBytes(file, c.content);
    ExpAdvancedSettings adv(file.string());
    const AdvancedOptReadErr err = adv.Reload();
    EXPECT_EQ(err.m_errType, c.err);
    EXPECT_EQ(err.m_lineNum, c.line);
    // The file name is reported only along with an error.
    EXPECT_EQ(err.m_fileName, c.err == aor_ErrOk ? std::string() : file.string());
    int values[4];
    for (int i = 0; i < 4; ++i) {
      values[i] = lookup(adv, i);
      EXPECT_EQ(values[i], c.values[i]) << i;
    }
    // The table's values are already checked at this point; only the comparison with Python is
    // left out.
    if (!c.pythonAgrees)
      continue;
    const auto answer = path("answer.txt");
    // The paths are quoted for the shell, and a script that fails ends the test here instead of
    // leaving an old answer to be compared.
    ASSERT_EQ(std::system(("'" + std::string(QV_PYTHON3) + "' '" + script.string() + "' '" + file.string() +
                           "' '" + answer.string() + "'")
                              .c_str()),
              0);
    std::istringstream python(readBytes(answer));
    // An empty answer leaves both at -1, which matches no expected error or line. The script
    // writes 0 for success, 1 for a syntax error and 2 for a missing file, so the enumerators must
    // keep these numbers.
    int pyErr = -1, pyLine = -1, pyValues[4] = {};
    python >> pyErr >> pyLine >> pyValues[0] >> pyValues[1] >> pyValues[2] >> pyValues[3];
    EXPECT_EQ(pyErr, int(c.err));
    EXPECT_EQ(pyLine, int(c.line));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(pyValues[i], values[i]) << i;
  }
}

// The lookup asks with the default 1, so the 0 seen after each failure can only come from the
// first, good read. Both kinds of failure are tried, a broken line and then a removed file.
TEST_F(AdvancedOptionsTest, FailedReadKeepsTheEarlierTree) {
  const auto file = path("adv.ini");
  writeBytes(file, "[Export]\nSaveThumbnail=0\n");
  ExpAdvancedSettings adv(file.string());
  ASSERT_EQ(adv.Reload().m_errType, aor_ErrOk);
  writeBytes(file, "[Export]\nbroken\n");
  EXPECT_EQ(adv.Reload().m_errType, aor_ErrInvalidSyntax);
  EXPECT_EQ(lookup(adv, 2), 0);
  std::filesystem::remove(file);
  EXPECT_EQ(adv.Reload().m_errType, aor_ErrReadingFile);
  EXPECT_EQ(lookup(adv, 2), 0);
}

TEST_F(AdvancedOptionsTest, SharedObjectLivesInTheConfigurationFolderUntilASettingsOwnerGoes) {
  ExpAdvancedSettings* adv = ExpSettingsBase::GetAdvancedSettings();
  ASSERT_NE(adv, nullptr);
  EXPECT_EQ(ExpSettingsBase::GetAdvancedSettings(), adv);
  EXPECT_EQ(adv->FileName(), configFile(59).string());
  // Made, not read yet.
  EXPECT_TRUE(adv->Empty());
  // Exists only to make the abstract base usable; LoadConfig and the destructor need none of these
  // overrides, and a call to one would throw and fail the test.
  struct Owner : ExpSettingsBase {
    ExpDXFDWGSettingsBase& GetSettingsDXFDWG() override { throw 0; }
    const ExpDXFDWGSettingsBase& GetSettingsDXFDWG() const override { throw 0; }
    ExpCommonSettings& GetSettingsCommon() override { throw 0; }
  };
  {
    // The end of this block destroys the owner and with it the shared object, so adv must not be
    // used from there on.
    Owner owner;
    writeBytes(configFile(59), "[Export]\nOneBlockFrgInsert=1\n");
    owner.LoadConfig();
    EXPECT_EQ(lookup(*ExpSettingsBase::GetAdvancedSettings(), 3), 1);
  }
  // Made again, and read again by the next owner.
  EXPECT_TRUE(ExpSettingsBase::GetAdvancedSettings()->Empty());
  // The temporary lives to the end of the statement: it reads the file, then deletes the shared
  // object, so none is left for later tests.
  Owner().LoadConfig();
}

}  // namespace
