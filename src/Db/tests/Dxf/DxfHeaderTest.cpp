// The HEADER section: the variables of each file version, their codes, the
// names written for current records (and when none is set), the handle seed,
// the precisions that some variables keep and values taken from the
// database.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "support/DxfText.h"
#include "support/FakeSymbolTables.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;

// Angles in the database header are in radians, so kPi / 2 stands for the 90 degrees that the file
// shows.
constexpr double kPi = 3.141592653589793;
// The order matters: the codes table further down has one column per entry, matched by index, so a
// version added here needs a column there too.
constexpr int kVersions[] = {21, 23, 25, 27, 29, 31, 33};

// A code 9 group gives the name, and the groups up to the next code 9 are the values, in file
// order with their text unchanged.
struct Variable {
  std::string name;
  std::vector<DxfGroup> values;
};

// Tests change the header of m_db in place, then call variables() or value(), which write the
// HEADER section to memory and parse it back. No file is involved, and what is checked is the text
// the writer produced.
class DxfHeaderTest : public ::testing::Test {
 protected:
  // Runs before each test, so a changed header value or an added record does not carry over to the
  // next one.
  void SetUp() override {
    qvtest::registerObjectClasses();
    m_db = std::make_unique<QVDbDatabase>(false, true);
    qvtest::addNamedObjectsDictionary(*m_db);
    m_tables.addLinetype(*m_db, QVDB::String(L"Continuous"));
    m_tables.addRegApp(*m_db, QVDB::String(L"ACAD"));
  }

  // Returns a reference, so an assignment through it shows up the next time the header is written.
  QVDbDatabaseHeader& header() { return QVDbDatabaseImpl::getImpl(m_db.get())->header(); }

  // Writes the section with a new writer on each call, splits the text into groups and gathers
  // them by variable. The precision is set on the filer and has to be in place before writeHeader
  // runs.
  std::vector<Variable> variables(int version, int precision = 16) {
    QVDbDxfWriter writer;
    qvtest::DxfMemory memory(version, std::string(), &writer);
    memory.filer().setPrecision(precision);
    writer.setFiler(&memory.filer());
    writer.SetDatabase(m_db.get());
    writer.writeHeader();
    const std::vector<DxfGroup> groups = qvtest::dxfGroups(memory.text());
    std::vector<Variable> out;
    EXPECT_GE(groups.size(), 3u);
    EXPECT_EQ(groups.front(), (DxfGroup{0, "SECTION"}));
    EXPECT_EQ(groups[1], (DxfGroup{2, "HEADER"}));
    EXPECT_EQ(groups.back(), (DxfGroup{0, "ENDSEC"}));
    // Starts behind SECTION and HEADER and stops before ENDSEC: of 6 groups, those at 2, 3 and 4
    // are taken.
    for (size_t i = 2; i + 1 < groups.size(); ++i) {
      if (groups[i].code == 9)
        out.push_back({groups[i].value, {}});
      else if (!out.empty())
        out.back().values.push_back(groups[i]);
      else
        ADD_FAILURE() << "a value before the first variable";
    }
    return out;
  }

  // The pointer leads into vars, so the list must outlive it. The first match is returned, so a
  // name written twice goes unnoticed here.
  const Variable* find(const std::vector<Variable>& vars, const std::string& name) {
    for (const Variable& v : vars)
      if (v.name == name)
        return &v;
    return nullptr;
  }

  std::string value(int version, const std::string& name, int precision = 16) {
    const std::vector<Variable> vars = variables(version, precision);
    const Variable* v = find(vars, name);
    if (v == nullptr || v->values.empty())
      return "<none>";
    return v->values[0].value;
  }

  // Null until SetUp has run. Being declared before m_tables, it is destroyed after it.
  std::unique_ptr<QVDbDatabase> m_db;
  qvtest::FakeSymbolTables m_tables;
};

TEST_F(DxfHeaderTest, EachVersionEndsWithItsLastVariable) {
  static const struct {
    int version;
    const char* text;
    const char* last;
  } kCases[] = {
      {21, "AC1014", "$MEASUREMENT"},        {23, "AC1015", "$OLESTARTUP"},
      {25, "AC1018", "$PROJECTNAME"},        {27, "AC1021", "$SHADOWPLANELOCATION"},
      {29, "AC1024", "$SHADOWPLANELOCATION"}, {31, "AC1027", "$SHADOWPLANELOCATION"},
      {33, "AC1032", "$SHADOWPLANELOCATION"},
  };
  for (const auto& c : kCases) {
    const std::vector<Variable> vars = variables(c.version);
    ASSERT_FALSE(vars.empty());
    EXPECT_EQ(vars.front().name, "$ACADVER");
    // Compares the whole list, so a second group after the version text would fail as well.
    EXPECT_EQ(vars.front().values, (std::vector<DxfGroup>{{1, c.text}})) << c.version;
    EXPECT_EQ(vars.back().name, c.last) << c.version;
  }
}

TEST_F(DxfHeaderTest, VariablesOfLaterReleasesAndTheirCodes) {
  // The code each version writes the variable with; 0 where it is absent.
  static const struct {
    const char* name;
    // Column v belongs to kVersions[v]; $XCLIPFRAME, for one, is a 290 in versions 25 and 27 and a
    // 280 from 29 on. $CEPSNID is 0 throughout because the database is left at its defaults here;
    // a later test sets what makes it appear.
    int codes[7];  // 21, 23, 25, 27, 29, 31, 33
  } kCases[] = {
      {"$ACADMAINTVER", {70, 70, 70, 70, 70, 70, 90}},
      {"$REQUIREDVERSIONS", {0, 0, 0, 0, 0, 160, 160}},
      {"$HANDLING", {70, 0, 0, 0, 0, 0, 0}},
      {"$DIMADEC", {0, 70, 70, 70, 70, 70, 70}},
      {"$DIMLDRBLK", {0, 1, 1, 1, 1, 1, 1}},
      {"$DIMFXL", {0, 0, 0, 40, 40, 40, 40}},
      {"$DIMLTYPE", {0, 0, 0, 6, 6, 6, 6}},
      {"$DIMTXTDIRECTION", {0, 0, 0, 0, 70, 70, 70}},
      {"$TDUCREATE", {0, 40, 40, 40, 40, 40, 40}},
      {"$TDINDWG", {40, 40, 40, 40, 40, 40, 40}},
      {"$UCSBASE", {0, 2, 2, 2, 2, 2, 2}},
      {"$UCSORGTOP", {0, 10, 10, 10, 10, 10, 10}},
      {"$PUCSORTHOVIEW", {0, 70, 70, 70, 70, 70, 70}},
      {"$CELWEIGHT", {0, 370, 370, 370, 370, 370, 370}},
      {"$LWDISPLAY", {0, 290, 290, 290, 290, 290, 290}},
      {"$INSUNITS", {0, 70, 70, 70, 70, 70, 70}},
      {"$SORTENTS", {0, 0, 280, 280, 280, 280, 280}},
      {"$XCLIPFRAME", {0, 0, 290, 290, 280, 280, 280}},
      {"$OBSCOLOR", {0, 0, 70, 70, 70, 70, 70}},
      {"$CAMERADISPLAY", {0, 0, 0, 290, 290, 290, 290}},
      {"$TIMEZONE", {0, 0, 0, 70, 70, 70, 70}},
      {"$INTERFERECOLOR", {0, 0, 0, 62, 62, 62, 62}},
      {"$CMATERIAL", {0, 0, 0, 0, 0, 0, 0}},
      {"$CEPSNID", {0, 0, 0, 0, 0, 0, 0}},
      {"$HANDSEED", {5, 5, 5, 5, 5, 5, 5}},
      {"$CECOLOR", {62, 62, 62, 62, 62, 62, 62}},
  };
  for (size_t v = 0; v < 7; ++v) {
    const std::vector<Variable> vars = variables(kVersions[v]);
    for (const auto& c : kCases) {
      const Variable* found = find(vars, c.name);
      // A 0 demands that the variable is missing, so one written too early fails as surely as one
      // left out.
      if (c.codes[v] == 0) {
        EXPECT_EQ(found, nullptr) << c.name << " in " << kVersions[v];
        continue;
      }
      // Has to stop the test, since the pointer is followed right after.
      ASSERT_NE(found, nullptr) << c.name << " in " << kVersions[v];
      ASSERT_FALSE(found->values.empty());
      EXPECT_EQ(found->values[0].code, c.codes[v]) << c.name << " in " << kVersions[v];
    }
  }
  // Small integers are padded on the left to six characters, here five blanks and the digit, and
  // the parser keeps the blanks.
  EXPECT_EQ(value(21, "$HANDLING"), "     1");
}

TEST_F(DxfHeaderTest, EveryVariableIsWrittenOnceWithItsValueGroups) {
  for (int version : kVersions) {
    std::set<std::string> names;
    for (const Variable& v : variables(version)) {
      // insert reports false for a name already in the set, which is how a repeated variable is
      // found.
      EXPECT_TRUE(names.insert(v.name).second) << v.name << " twice in " << version;
      ASSERT_FALSE(v.values.empty()) << v.name;
      const int code = v.values[0].code;
      // Code 10 marks a point, which takes two groups (10, 20) or three (10, 20, 30). Any other
      // variable must have exactly one.
      if (code == 10) {
        ASSERT_GE(v.values.size(), 2u) << v.name;
        EXPECT_EQ(v.values[1].code, 20) << v.name;
        if (v.values.size() == 3) {
          EXPECT_EQ(v.values[2].code, 30) << v.name;
        }
        EXPECT_LE(v.values.size(), 3u) << v.name;
      } else {
        EXPECT_EQ(v.values.size(), 1u) << v.name << " in " << version;
      }
    }
  }
}

// The larger of the two values is written. With 0x1EF as the highest handle the next is 0x1F0, or
// 496; a hundred more is 596, or 0x254. The stored 0x100 is below that, so 254 is written, while
// the stored 0x300 is above it and is written as it stands.
TEST_F(DxfHeaderTest, TheHandleSeedIsTheStoredOneOrTheNextHandleAndAHundred) {
  QVDbObjectId id;
  ASSERT_EQ(m_db->addAcDbObject(id, new QVDbXrecord, QVDbObjectId(), QVDbHandle(0x1EF)), QVDB::eOk);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(m_db.get());
  impl->setHANDSEED(QVDbHandle(0x100));
  EXPECT_EQ(value(33, "$HANDSEED"), "254");
  impl->setHANDSEED(QVDbHandle(0x300));
  EXPECT_EQ(value(33, "$HANDSEED"), "300");
}

TEST_F(DxfHeaderTest, CurrentRecordsAreNamedAndStandardNamesStandInForNone) {
  EXPECT_EQ(value(33, "$TEXTSTYLE"), "Standard");
  EXPECT_EQ(value(33, "$CLAYER"), "0");
  EXPECT_EQ(value(33, "$DIMTXSTY"), "Standard");
  EXPECT_EQ(value(33, "$DIMSTYLE"), "Standard");
  header().m_MEASUREMENT = QVDB::kMetric;
  EXPECT_EQ(value(33, "$DIMSTYLE"),
            Log::wconv(QVSymbolUtilities::dimStyleStandardName(QVDB::kMetric).c_str()));
  EXPECT_EQ(value(33, "$CELTYPE"), "ByLayer");
  // With no record set these two are still written, with an empty name.
  EXPECT_EQ(value(33, "$UCSNAME"), "");
  EXPECT_EQ(value(33, "$CMLSTYLE"), "");

  header().m_CLAYER = m_tables.addLayer(*m_db, QVDB::String(L"Walls"));
  header().m_CELTYPE = m_tables.addLinetype(*m_db, QVDB::String(L"Dashed"));
  EXPECT_EQ(value(33, "$CLAYER"), "Walls");
  EXPECT_EQ(value(33, "$CELTYPE"), "Dashed");
  // An id that is set to the ByLayer record is spelled by version: mixed case in 23, capitals in
  // 21.
  header().m_CELTYPE = header().m_LinetypeByLayerId;
  EXPECT_EQ(value(23, "$CELTYPE"), "ByLayer");
  EXPECT_EQ(value(21, "$CELTYPE"), "BYLAYER");
}

// Three conditions must hold together: type 3, an id that is not null and a version after 21. The
// steps break one at a time and expect the variable to vanish.
TEST_F(DxfHeaderTest, ThePlotStyleIdOnlyWhenPlotStylesGoById) {
  QVDbObjectId style;
  ASSERT_EQ(m_db->addAcDbObject(style, new QVDbXrecord, QVDbObjectId(), QVDbHandle(0x88)), QVDB::eOk);
  header().m_CEPSNID = style;
  header().m_CEPSNTYPE = 1;
  EXPECT_EQ(value(33, "$CEPSNID"), "<none>");
  header().m_CEPSNTYPE = 3;
  // The value is the handle of the object in hexadecimal, 0x88 as given above.
  EXPECT_EQ(value(33, "$CEPSNID"), "88");
  EXPECT_EQ(value(21, "$CEPSNID"), "<none>");
  header().m_CEPSNID = QVDbObjectId();
  EXPECT_EQ(value(33, "$CEPSNID"), "<none>");
}

TEST_F(DxfHeaderTest, ValuesComeFromTheDatabaseWithTheirPrecisions) {
  QVDbDatabaseHeader& h = header();
  h.m_INSUNITS = QVDB::kUnitsMillimeters;
  h.m_LTSCALE = 1.23456;
  h.m_ANGBASE = kPi / 2;
  h.m_UCSORG = QVGePoint3d(1.0 / 3.0, 0, 0);
  h.m_CECOLOR.setColorIndex(5);
  h.m_XCLIPFRAME = 1;
  h.m_TDCREATE.setJulianFraction(2459000.123456789123);
  EXPECT_EQ(value(33, "$INSUNITS"), "     4");
  EXPECT_EQ(value(33, "$LTSCALE"), "1.23456");
  // $LTSCALE follows the precision of the filer, so three decimals round 1.23456 up to 1.235.
  EXPECT_EQ(value(33, "$LTSCALE", 3), "1.235");
  EXPECT_EQ(value(33, "$ANGBASE", 3), "90.0");
  // $UCSORG keeps its sixteen decimals although the filer is set to 3.
  EXPECT_EQ(value(33, "$UCSORG", 3), "0.3333333333333333");
  EXPECT_EQ(value(33, "$CECOLOR"), "     5");
  // The group code differs between these two versions, 290 and then 280, but the padded text is
  // the same.
  EXPECT_EQ(value(25, "$XCLIPFRAME"), "     1");
  EXPECT_EQ(value(33, "$XCLIPFRAME"), "     1");
  // $TDUCREATE is checked although the test sets m_TDCREATE, so the creation time written here
  // comes from that field.
  const std::string created = value(33, "$TDUCREATE");
  ASSERT_NE(created.find('.'), std::string::npos);
  // The size less the position of the point less one is the number of decimals, which may not
  // exceed nine.
  EXPECT_LE(created.size() - created.find('.') - 1, 9u) << created;
  // Eleven characters cover the seven digits of the day, the point and three decimals, so rounding
  // in the later decimals does not matter.
  EXPECT_EQ(created.substr(0, 11), "2459000.123");
}

}  // namespace
