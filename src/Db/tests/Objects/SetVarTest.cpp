// Setting WIPEOUTFRAME of the working drawing by name: where each value
// lands (the wipeout variables, the header, the variable dictionary), the
// requests that are refused and those that are not implemented.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbSetVar.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Db/ResBuf.h>

#include "Database/DatabaseImpl.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives qvedSetVar and setDictVar against a drawing in memory and reads the result back from the
// places where a value can land. qvedSetVar is given no drawing and works on the one the host
// application services name, so the fixture installs its own services with its own drawing and
// restores the earlier ones afterwards. The helpers that read back create nothing, so a missing
// object can be told from one that holds a value. Result buffers stay owned by the caller, through
// a smart pointer that hands them to relRb.
struct Released {
  void operator()(resbuf* rb) const { relRb(rb); }
};
using Value = std::unique_ptr<resbuf, Released>;

// The number goes into the field that matches the type: the 32-bit one for 5010, the 16-bit one
// for other types, so numbers for those must fit in 16 bits.
Value value(int type, int number) {
  Value rb(newRb(type));
  if (type == 5010)
    rb->resval.rint32 = number;
  else
    rb->resval.rint16 = static_cast<std::int16_t>(number);
  return rb;
}

class SetVar : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // The named objects dictionary is added by hand and then made known to the drawing;
    // dictionaryValue starts its search from the same id.
    ASSERT_EQ(db.addAcDbObject(namedId, new QVDbDictionary), QVDB::eOk);
    QVDbDatabaseImpl::getImpl(&db)->setNamedObjectsDictionaryId(namedId);
    // Fetched before the replacement, because TearDown puts it back. The fixture's services and
    // drawing end with the fixture, and the process would otherwise keep a pointer to a destroyed
    // object.
    m_previous = qvdbHostApplicationServices();
    services.setWorkingDatabase(&db);
    qvdbSetHostApplicationServices(&services);
  }
  void TearDown() override { qvdbSetHostApplicationServices(m_previous); }

  // The temporary buffer lives until qvedSetVar has returned and is released right after.
  int set(int frame) { return qvedSetVar(L"WIPEOUTFRAME", value(5003, frame).get()); }
  // The pointer turns into true or false: null means that the drawing has no wipeout variables.
  bool hasWipeoutVariables() { return QVDbWipeoutVariables::openWipeoutVariables(&db, false, QVDB::kForRead); }
  bool frameShown() {
    QVDbWipeoutVariables* variables = QVDbWipeoutVariables::openWipeoutVariables(&db, false, QVDB::kForRead);
    return variables != nullptr && variables->showFrame();
  }
  // The text of the dictionary variable, "-" when there is none.
  std::string dictionaryValue() {
    // The path is root dictionary, variable dictionary, entry. A gap in it gives "-", while an
    // entry of another class gives "?", so the two are not confused.
    auto* root = dynamic_cast<QVDbDictionary*>(namedId.openObject(QVDB::kForRead));
    QVDbObjectId id;
    if (root == nullptr || root->getAt(L"AcDbVariableDictionary", id) != QVDB::eOk)
      return "-";
    auto* variables = dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForRead));
    if (variables == nullptr || variables->getAt(L"WIPEOUTFRAME", id) != QVDB::eOk)
      return "-";
    auto* variable = dynamic_cast<QVDbDictionaryVar*>(id.openObject(QVDB::kForRead));
    if (variable == nullptr)
      return "?";
    const QVDB::String text = variable->value();
    // Narrows one character at a time, which is enough for the digits compared here.
    return std::string(text.begin(), text.end());
  }

  QVDbDatabase db{false, false};
  QVDbObjectId namedId;
  QVDbHostApplicationServices services;

 private:
  QVDbHostApplicationServices* m_previous = nullptr;
};

// The values are set in turn on one drawing; the fields after them describe the state once the
// last is set.
struct FrameCase {
  const char* what;
  std::vector<int> values;
  bool wipeoutVariables;
  bool shown;
  short header;
  const char* dictionary;
};

class Frames : public SetVar, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(Frames, EachValueLandsInTheVariablesTheHeaderAndTheDictionary) {
  const FrameCase& c = GetParam();
  // No case sets 7, so a header that still holds 7 was not touched.
  db.setWipeoutframe(7);
  for (int frame : c.values)
    EXPECT_EQ(set(frame), QVDB::kSetVarDone) << c.what;
  EXPECT_EQ(hasWipeoutVariables(), c.wipeoutVariables) << c.what;
  EXPECT_EQ(frameShown(), c.shown) << c.what;
  EXPECT_EQ(db.getWIPEOUTFRAME(), c.header) << c.what;
  EXPECT_EQ(dictionaryValue(), c.dictionary) << c.what;
}

// 1 is the default, so it leaves no dictionary entry and, on a drawing without variables, is
// reported as done without any change. With 2 the places differ: the dictionary keeps "2", while
// the header gets 1 because the frame is shown.
const FrameCase kFrameCases[] = {
    {"0 makes the variables and is stored", {0}, true, false, 0, "0"},
    {"1 on a drawing without variables changes nothing", {1}, false, false, 7, "-"},
    {"0 then 1: shown, the entry removed", {0, 1}, true, true, 1, "-"},
    {"another value shows the frame and is stored as given", {2}, true, true, 1, "2"},
    {"2 then 0", {2, 0}, true, false, 0, "0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Frames, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                           // The index is used because GoogleTest names may not hold the spaces
                           // and punctuation of the descriptions.
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(SetVar, RequestsWithoutWhatTheyNeedAreRefused) {
  EXPECT_EQ(qvedSetVar(nullptr, value(5003, 0).get()), QVDB::kSetVarRejected);
  EXPECT_EQ(qvedSetVar(L"WIPEOUTFRAME", nullptr), QVDB::kSetVarRejected);
  // First the services are there but name no drawing, then the services themselves are gone. Both
  // must be refused by the returned status, without a throw.
  services.setWorkingDatabase(nullptr);
  EXPECT_EQ(set(0), QVDB::kSetVarRejected);
  qvdbSetHostApplicationServices(nullptr);
  EXPECT_EQ(set(0), QVDB::kSetVarRejected);
  EXPECT_FALSE(hasWipeoutVariables());
  EXPECT_EQ(dictionaryValue(), "-");
}

TEST_F(SetVar, OtherNamesAndTypesAreNotImplemented) {
  struct Case {
    const wchar_t* name;
    int type;
  };
  // One row differs in letter case, one in the value type and one in the variable, so name and
  // type must both match exactly. These requests throw, unlike the refused ones, which return a
  // status.
  const Case cases[] = {{L"wipeoutframe", 5003}, {L"WIPEOUTFRAME", 5010}, {L"XCLIPFRAME", 5003}};
  for (const Case& c : cases) {
    Value rb = value(c.type, 0);
    EXPECT_EQ(qvtest::thrownText([&] { qvedSetVar(c.name, rb.get()); }), qvtest::notImplementedText("qvedSetVar"))
        << c.type;
  }
  // The value passed was 0, which would have made the variables had a request gone through.
  EXPECT_FALSE(hasWipeoutVariables());
}

TEST_F(SetVar, ADictionaryVariableAtItsDefaultHasNoEntry) {
  // The third argument is the value and the fourth the default. Without a drawing the call must
  // simply return.
  setDictVar<int>(nullptr, L"WIPEOUTFRAME", 3, 1);
  setDictVar<int>(&db, L"WIPEOUTFRAME", 3, 1);
  EXPECT_EQ(dictionaryValue(), "3");
  setDictVar<int>(&db, L"WIPEOUTFRAME", 4, 1);
  EXPECT_EQ(dictionaryValue(), "4") << "the entry is reused";
  // The value now equals the default, so the entry is removed instead of being stored as "1".
  setDictVar<int>(&db, L"WIPEOUTFRAME", 1, 1);
  EXPECT_EQ(dictionaryValue(), "-");
}

}  // namespace
