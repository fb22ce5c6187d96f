// A save that is refused, or that fails part way, leaves the drawing as it
// was: its XML form is the same before and after, and no file is written.
// A save that writes its file leaves it as it was too.
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseConversion.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "QvFileNames.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using qvtest::SaveForm;

const SaveForm kR14Saves[] = {{"DWG AC1014", false, 21}, {"DXF AC1014", true, 21}};

fs::path fileFor(const fs::path& dir, const SaveForm& form) {
  return dir / ("saved" + std::to_string(form.version) + (form.dxf ? ".dxf" : ".dwg"));
}

// Every file of the drawing's XML form, by its path inside the dump.
std::map<std::string, std::string> xmlForm(QVDbDatabase& db, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const qvtest::DumpFiles files = qvtest::writeDump(db, folder.string());
  std::map<std::string, std::string> form;
  for (const auto& entry : fs::recursive_directory_iterator(files.folder))
    if (entry.is_regular_file())
      form[fs::relative(entry.path(), files.folder).string()] = qvtest::readFile(entry.path().string());
  return form;
}

// The files that differ, each with its first differing line in both forms.
std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  std::ostringstream out;
  std::map<std::string, std::string> all = before;
  all.insert(after.begin(), after.end());
  for (const auto& [path, text] : all) {
    const auto was = before.find(path);
    const auto is = after.find(path);
    if (was == before.end() || is == after.end()) {
      out << path << (was == before.end() ? ": added\n" : ": gone\n");
      continue;
    }
    if (was->second == is->second)
      continue;
    std::istringstream a(was->second);
    std::istringstream b(is->second);
    std::string lineA;
    std::string lineB;
    for (int line = 1; std::getline(a, lineA) && std::getline(b, lineB); ++line)
      if (lineA != lineB) {
        out << path << " line " << line << ":\n  before: " << lineA.substr(0, 400) << "\n  after:  "
            << lineB.substr(0, 400) << "\n";
        break;
      }
  }
  return out.str();
}

// The refused or failed save of each form answers `status`, writes no file
// into `dir` and leaves the XML form `before` as it was: the saves one after
// another, the form taken after the last, for writing it stores the
// defaults the getters give, which would hide what a later save changes.
void expectLeftAsItWas(QVDbDatabase& db, const std::map<std::string, std::string>& before, const fs::path& dir,
                       const std::vector<SaveForm>& forms, QVDB::ErrorStatus status) {
  for (const SaveForm& form : forms) {
    SCOPED_TRACE(form.name);
    const fs::path file = fileFor(dir, form);
    EXPECT_EQ(qvtest::saveIn(db, form, file), status);
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_EQ(differences(before, xmlForm(db, dir / "after")), "");
}

// The same for a drawing whose XML form changes nothing in it: the form
// before is its own.
void expectLeftAsItWas(QVDbDatabase& db, const fs::path& dir, const std::vector<SaveForm>& forms,
                       QVDB::ErrorStatus status) {
  expectLeftAsItWas(db, xmlForm(db, dir / "before"), dir, forms, status);
}

// A drawing made here, a folder for its files, and the layouts undrawn so
// that a dump changes nothing.
class RefusedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::loadOptions("<config><svgExport enable=\"false\"/></config>");
  }
  void TearDown() override { qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>"); }

  qvtest::TempDir dir;
};

enum class Table { kLayers, kBlocks };

template <class SymbolTable, class Record>
void addNamed(const QVDbObjectId& tableId, const wchar_t* name) {
  auto* table = tableId.openObject<SymbolTable>(QVDB::kForWrite);
  ASSERT_NE(table, nullptr);
  auto* record = new Record();
  ASSERT_EQ(record->setName(name), QVDB::eOk);
  QVDbObjectId id;
  ASSERT_EQ(table->add(id, record), QVDB::eOk);
  record->close();
  table->close();
}

void addRecord(QVDbDatabase& db, Table table, const wchar_t* name) {
  if (table == Table::kLayers)
    addNamed<QVDbLayerTable, QVDbLayerTableRecord>(db.getLayerTableId(), name);
  else
    addNamed<QVDbBlockTable, QVDbBlockTableRecord>(db.getBlockTableId(), name);
}

// Records whose R14 names, made in the save's order, come to one another
// record already holds, or stay apart.
struct NameCase {
  const char* what;
  Table table;
  std::vector<const wchar_t*> names;
  bool refused;
};
const NameCase kNameCases[] = {
    {"LayerTakesTheNameOfAnother", Table::kLayers, {L"A B", L"a_b"}, true},
    {"LayerTakesTheNameAnEarlierRenameGave", Table::kLayers, {L"A B", L"A+B"}, true},
    {"BlockTakesTheNameOfAnother", Table::kBlocks, {L"P Q", L"p_q"}, true},
    {"BlockInUpperCaseIsAnother", Table::kBlocks, {L"ab", L"AB"}, true},
    {"NamesStayApart", Table::kLayers, {L"A B", L"A-B", L"a$b"}, false},
};

class R14Names : public RefusedSave, public ::testing::WithParamInterface<NameCase> {};

TEST_P(R14Names, ASaveTheConversionWouldStopIsRefusedBeforeItChangesAnything) {
  const NameCase& c = GetParam();
  QVDbDatabase db(true, false);
  for (const wchar_t* name : c.names)
    addRecord(db, c.table, name);
  if (c.refused) {
    qvtest::clearLoggedLines();
    expectLeftAsItWas(db, dir.path(), {std::begin(kR14Saves), std::end(kR14Saves)}, QVDB::eNotImplementedYet);
    EXPECT_TRUE(qvtest::logged("core", "Saving as AC1014 is not supported for this drawing"));
  } else {
    for (const SaveForm& form : kR14Saves)
      EXPECT_EQ(qvtest::saveIn(db, form, fileFor(dir.path(), form)), QVDB::eOk) << form.name;
  }
  // The refusal stands for the conversion's own: on a drawing of its own,
  // the R14 conversion stops exactly where the save is refused.
  QVDbDatabase converted(true, false);
  for (const wchar_t* name : c.names)
    addRecord(converted, c.table, name);
  bool stopped = false;
  try {
    qvdbDecomposeForSave(&converted, QVDB::kDHL_1014, QVDB::kDwg);
  } catch (const std::logic_error& e) {
    stopped = std::string(e.what()).find("adjustRecordName") != std::string::npos;
  }
  EXPECT_EQ(stopped, c.refused);
}

INSTANTIATE_TEST_SUITE_P(Cases, R14Names, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.what; });

// An object whose save conversion fails, by a status or by an exception,
// as one that cannot take the version would.
class FailingOnSave : public qvtest::TestObject {
 public:
  explicit FailingOnSave(bool byStatus) : m_byStatus(byStatus) {}
  QVDbObject* decomposeForSave(QVDB::SaveFileType, QVDB::AcDbDwgVersion, QVDbObjectId&, bool&) override {
    if (m_byStatus)
      throw QVDB::eNotApplicable;
    throw std::runtime_error("cannot be converted");
  }

 private:
  bool m_byStatus;
};

// The failing object in the extension dictionary of layer 0: the save's
// conversion stops in the layer table, after the block table.
void addFailingObject(QVDbDatabase& db, bool byStatus) {
  auto* layer = db.layerZero().openObject<QVDbObject>(QVDB::kForWrite);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->createExtensionDictionary(), QVDB::eOk);
  auto* extension = layer->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(extension, nullptr);
  auto* failing = new FailingOnSave(byStatus);
  ASSERT_FALSE(extension->setAt(L"FAILING", failing).isNull());
  failing->close();
  extension->close();
  layer->close();
}

struct Failure {
  const char* what;
  bool byStatus;
  QVDB::ErrorStatus status;
};
const Failure kFailures[] = {{"ByStatus", true, QVDB::eNotApplicable},
                             {"ByException", false, QVDB::eFileInternalErr}};

class FailedConversion : public RefusedSave, public ::testing::WithParamInterface<Failure> {};

// The block table and layer 0 are converted by then, the other records
// and the named objects are not, and none of them may come back changed;
// nor may the dictionaries, variables and handles a save adds for good stay.
// The drawing is one read from a file, as a user saves it.
TEST_P(FailedConversion, LeavesTheDrawingAsItWas) {
  const Failure& f = GetParam();
  const fs::path made = fs::path(dir.path()) / "made.dwg";
  {
    QVDbDatabase db(true, false);
    addRecord(db, Table::kLayers, L"Long layer name");
    auto* text = new QVDbMText();
    text->setContents(L"{\\fArial|b1;Bold} text");
    QVDbObjectId textId;
    ASSERT_EQ(db.addAcDbObject(textId, text, db.getModelSpaceId()), QVDB::eOk);
    text->close();
    // An R2000 file holds none of what later saves add for good.
    ASSERT_EQ(db.saveAs(made.wstring().c_str(), false, QVDB::kDHL_1015, nullptr), QVDB::eOk);
  }
  QVDbDatabase db(false, true);
  ASSERT_EQ(db.ReadFile(made.wstring().c_str()), QVDB::eOk);
  addFailingObject(db, f.byStatus);
  // What the audit a save begins with repairs (the material of the layers,
  // which an R2000 file does not hold) stays repaired.
  QVDbAuditInfo audit(&db);
  audit.fixErrors(true);
  db.audit(&audit);
  const SaveForm forms[] = {{"DWG AC1014", false, 21}, {"DXF AC1014", true, 21}, {"DWG AC1015", false, 23},
                            {"DXF AC1018", true, 25},  {"DWG AC1032", false, 33}};
  expectLeftAsItWas(db, dir.path(), {std::begin(forms), std::end(forms)}, f.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedConversion, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return info.param.what; });

// A save that fails part way under a name a user gives leaves nothing in
// its folder, in either locale, and a file already there as it was.
TEST_F(RefusedSave, AFailedSaveUnderAnyNameLeavesNothingBehind) {
  QVDbDatabase db(true, false);
  addFailingObject(db, false);
  const SaveForm forms[] = {{"DWG AC1032", false, 33}, {"DXF R2018", true, 33}};
  for (const char* locale : qvtest::kCtypeLocales) {
    const qvtest::CtypeLocale ctype(locale);
    ASSERT_TRUE(ctype.taken()) << locale;
    for (const qvtest::UserName& name : qvtest::kUserNames) {
      for (const SaveForm& form : forms) {
        SCOPED_TRACE(std::string(locale) + " " + name.what + " " + form.name);
        const fs::path file = fs::path(dir.path()) / (name.stem + std::string(form.dxf ? ".dxf" : ".dwg"));
        EXPECT_EQ(qvtest::saveIn(db, form, file), QVDB::eFileInternalErr);
        EXPECT_TRUE(fs::is_empty(dir.path()));
        qvtest::writeFile(file.native(), "old");
        EXPECT_EQ(qvtest::saveIn(db, form, file), QVDB::eFileInternalErr);
        EXPECT_EQ(qvtest::readFile(file.native()), "old");
        fs::remove(file);
      }
    }
  }
}

// What an R14 save converts and putting the drawing back must undo, each
// in a drawing of its own.
struct Undone {
  const char* what;
  // Makes the drawing into `db`.
  void (*make)(std::unique_ptr<QVDbDatabase>& db);
  std::vector<SaveForm> forms;
};

// A style with an arrow block and no leader arrow: an R14 file keeps no
// leader arrow, and reading one gives the style the arrow block for it.
void giveArrowBlock(QVDbDatabase& db) {
  auto* style = db.dimstyle().openObject<QVDbDimStyleTableRecord>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  style->setDimblk(QVDB::String(L"_DOT"));
  style->close();
}

void makeStyleWithoutLeaderArrow(std::unique_ptr<QVDbDatabase>& db) {
  db = std::make_unique<QVDbDatabase>(true, false);
  giveArrowBlock(*db);
}

// A drawing without plot styles, as an R14 one: the walk that gives back
// the handles of what the save added for its round-trip records (of a
// layer's long name) asks every layer for its plot style.
void makeDrawingWithoutPlotStyles(std::unique_ptr<QVDbDatabase>& db) {
  db = std::make_unique<QVDbDatabase>(true, false);
  auto* root = db->getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(root, nullptr);
  QVDbObject* styles = nullptr;
  ASSERT_EQ(root->getAt(L"ACAD_PLOTSTYLENAME", styles, QVDB::kForWrite), QVDB::eOk);
  ASSERT_EQ(root->remove(L"ACAD_PLOTSTYLENAME"), QVDB::eOk);
  ASSERT_EQ(styles->erase(true), QVDB::eOk);
  root->close();
  ASSERT_TRUE(db->getPlotStyleNameDictionaryId(false).isNull());
  addRecord(*db, Table::kLayers, L"Long layer name");
}

// An xrecord of a code an R14 DXF file cannot carry is left out of the
// file, and stays in the drawing.
void makeXrecordR14CannotHold(std::unique_ptr<QVDbDatabase>& db) {
  db = std::make_unique<QVDbDatabase>(true, false);
  auto* root = db->getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(root, nullptr);
  auto* xrecord = new QVDbXrecord;
  ASSERT_FALSE(root->setAt(L"KEPT", xrecord).isNull());
  const ResBufChain chain{newRb(290)};
  ResBufHelper::setBool(chain.get(), true);
  ASSERT_EQ(xrecord->setFromRbChain(*chain), QVDB::eOk);
  xrecord->close();
  root->close();
}

const SaveForm kDwgR14{"DWG AC1014", false, 21};
const SaveForm kDxfR14{"DXF AC1014", true, 21};
const Undone kUndone[] = {
    {"LayersWithoutPlotStyles", makeDrawingWithoutPlotStyles, {kDwgR14, kDxfR14}},
    {"XrecordAnR14DxfCannotHold", makeXrecordR14CannotHold, {kDxfR14}},
    {"StyleWithoutLeaderArrow", makeStyleWithoutLeaderArrow, {kDxfR14, kDwgR14}},
};

// The objects of the XML form by handle, dumped into `folder`.
std::map<std::uint64_t, std::string> objectsOf(QVDbDatabase& db, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  return qvtest::objectTexts(qvtest::writeDump(db, folder.string()));
}

class SuccessfulSave : public RefusedSave, public ::testing::WithParamInterface<Undone> {};

// The header tells what the drawing was last saved as; the objects stay.
// Any save keeps the defaults the getters give (an entity's layer), and the
// dump gives the sizes of the last file's records: each dump follows a save
// as AC1032.
TEST_P(SuccessfulSave, LeavesTheDrawingAsItWas) {
  const Undone& u = GetParam();
  std::unique_ptr<QVDbDatabase> db;
  ASSERT_NO_FATAL_FAILURE(u.make(db));
  const fs::path folder(dir.path());
  ASSERT_EQ(qvtest::saveIn(*db, {"DWG AC1032", false, 33}, folder / "first.dwg"), QVDB::eOk);
  const std::map<std::uint64_t, std::string> before = objectsOf(*db, folder / "before");
  for (const SaveForm& form : u.forms) {
    SCOPED_TRACE(form.name);
    const fs::path file = fileFor(folder, form);
    EXPECT_EQ(qvtest::saveIn(*db, form, file), QVDB::eOk);
    EXPECT_TRUE(fs::exists(file));
    ASSERT_EQ(qvtest::saveIn(*db, {"DWG AC1032", false, 33}, folder / "later.dwg"), QVDB::eOk);
    const std::map<std::uint64_t, std::string> after = objectsOf(*db, folder / "after");
    std::map<std::uint64_t, std::string> all = before;
    all.insert(after.begin(), after.end());
    for (const auto& [handle, node] : all) {
      const auto was = before.find(handle);
      const auto is = after.find(handle);
      const std::string a = was != before.end() ? was->second : "(none)";
      const std::string b = is != after.end() ? is->second : "(none)";
      EXPECT_EQ(b, a) << "handle " << std::hex << handle;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SuccessfulSave, ::testing::ValuesIn(kUndone),
                         [](const ::testing::TestParamInfo<Undone>& info) { return info.param.what; });

// Shared drawings whose R14 names collide.
class RefusedSaveDrawings : public qvtest::UndrawnDrawingSaves {
 protected:
  RefusedSaveDrawings() : UndrawnDrawingSaves("qv_refused_save_") {}
};

TEST_P(RefusedSaveDrawings, AnR14SaveIsRefusedAndLeavesTheDrawingAsItWas) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase asRead(false, true);
  ASSERT_EQ(qvtest::readDrawing(asRead, d), QVDB::eOk);
  QVDbDatabase db(false, true);
  ASSERT_EQ(qvtest::readDrawing(db, d), QVDB::eOk);
  expectLeftAsItWas(db, xmlForm(asRead, dir / "before"), dir, {std::begin(kR14Saves), std::end(kR14Saves)},
                    QVDB::eNotImplementedYet);
}

// A table style whose cell margins differ from those older files keep
// beside them, and proxies: converted back without having been converted
// for the save, they would come back changed.
TEST_P(RefusedSaveDrawings, ASaveThatFailsPartWayLeavesTheDrawingAsItWas) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase asRead(false, true);
  ASSERT_EQ(qvtest::readDrawing(asRead, d), QVDB::eOk);
  addFailingObject(asRead, false);
  QVDbDatabase db(false, true);
  ASSERT_EQ(qvtest::readDrawing(db, d), QVDB::eOk);
  addFailingObject(db, false);
  expectLeftAsItWas(db, xmlForm(asRead, dir / "before"), dir,
                    {{"DWG AC1015", false, 23}, {"DXF AC1015", true, 23}, {"DXF AC1018", true, 25}},
                    QVDB::eFileInternalErr);
}

std::vector<qvtest::Drawing> collidingDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.path == "test/test-data/2013/gh44-error.dwg"; });
}

INSTANTIATE_TEST_SUITE_P(Shared, RefusedSaveDrawings, ::testing::ValuesIn(collidingDrawings()), qvtest::DrawingName());

}  // namespace
