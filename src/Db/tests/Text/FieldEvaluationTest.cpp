// Fields at work: evaluation through the engine with its statuses and the
// context gate, codes with nested fields, fields joining a drawing, the
// creator's trees, the evaluation of a drawing's or an object's fields, and
// the field's DWG and DXF forms with damaged counts.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/FdFieldEngine.h>
#include <QV/Db/FdFieldEvaluator.h>
#include <QV/Db/FdFieldEvaluatorLoader.h>
#include <QV/Db/FdFieldResult.h>
#include <QV/Db/FdFieldValue.h>

#include "Text/DbFieldImpl.h"
#include "Text/FieldEvaluator.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

QVDbFieldImpl* impl(const QVDbField* field) { return QVDbFieldImpl::getImpl(field); }

// Test evaluators: "Refuser" refuses every field; "Ticker" answers the
// number of its evaluations so far, so that the order shows.
class TestEvaluator : public QVFdFieldEvaluator {
 public:
  explicit TestEvaluator(const wchar_t* id) : m_id(id) {}
  QVDB::ErrorStatus compile(QVDbField*, QVDbDatabase*, QVFdFieldResult*) override { return QVDB::eOk; }
  // "Refuser" leaves before it touches the result, so the error status and the error text seen on
  // the field come from the engine. "Ticker" counts up first and so answers "1" on its first
  // evaluation.
  QVDB::ErrorStatus evaluate(QVDbField*, int, QVDbDatabase*, QVFdFieldResult* result) override {
    if (m_id == L"Refuser")
      return QVDB::eInvalidInput;
    const QVFdFieldValue value(std::to_wstring(++ticks).c_str());
    result->setFieldValue(&value);
    result->setEvaluationStatus(QVDbField::kSuccess);
    return QVDB::eOk;
  }
  const wchar_t* evaluatorId() const override { return m_id.c_str(); }
  const wchar_t* evaluatorId(QVDbField*) override { return nullptr; }
  // Renders the field's stored value as text. A field without a value, or with one that has no
  // text form, gets an empty text and still eOk.
  QVDB::ErrorStatus format(QVDbField* field, QVDB::String& text) override {
    QVValue value;
    if (field->getValue(value) != QVDB::eOk || !value.get(text))
      text.clear();
    return QVDB::eOk;
  }
  QVDB::ErrorStatus initialize(QVDbField*) override { return QVDB::eOk; }

  int ticks = 0;

 private:
  std::wstring m_id;
};

class TestLoader : public QVFdFieldEvaluatorLoader {
 public:
  // Claims no field by its code, so the test evaluators are reached by their id alone.
  QVFdFieldEvaluator* findEvaluator(QVDbField*, const wchar_t*& id) override {
    id = nullptr;
    return nullptr;
  }
  // The comparison is exact, case included, and a null id is turned into a text that matches
  // neither evaluator. The pointers lead to members of the loader, which keeps owning them.
  QVFdFieldEvaluator* getEvaluator(const wchar_t* id) override {
    const std::wstring wanted = id != nullptr ? id : L"";
    return wanted == L"Refuser" ? &refuser : wanted == L"Ticker" ? &ticker : nullptr;
  }
  TestEvaluator refuser{L"Refuser"};
  TestEvaluator ticker{L"Ticker"};
};

// Before any database is made.
struct ClassesRegistered {
  ClassesRegistered() { qvtest::registerObjectClasses(); }
};

// The fixture is made anew for each test, so each has an empty drawing of its own and a "Ticker"
// that starts counting from 0.
class Fields : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // A test that released the system registry took the start-up's engine
    // along: its evaluators are put back as start-up has them.
    if (qvdbGetFieldEngine()->getEvaluator(L"AcDiesel") == nullptr)
      qvdbGetFieldEngine()->registerEvaluatorLoader(new QVEvaluatorLoaderImpl);
    qvdbGetFieldEngine()->registerEvaluatorLoader(&loader);
  }
  // The engine outlives the test while the loader is a member of the fixture, so the loader must
  // leave the engine before the fixture is destroyed.
  void TearDown() override { qvdbGetFieldEngine()->unregisterEvaluatorLoader(&loader); }

  // Writes the id and the code straight into the implementation, so nothing is parsed and no
  // children are made from the code. The caller owns the field until a drawing takes it.
  static QVDbField* fieldWith(const wchar_t* evaluator, const wchar_t* code) {
    auto* field = new QVDbField;
    impl(field)->evaluatorId = evaluator;
    impl(field)->fieldCode = code;
    return field;
  }
  // A field of the stored-value evaluator showing `shown`.
  static QVDbField* cached(const wchar_t* shown) {
    // The value and the text shown are separate members, and both are set so that a test can see
    // which of them an evaluation changed.
    QVDbField* field = fieldWith(L"AcDiesel", L"\\AcDiesel x");
    impl(field)->value = QVFdFieldValue(shown);
    impl(field)->valueString = shown;
    return field;
  }
  // Once posted, the field belongs to the drawing and must not be deleted by the test.
  QVDbObjectId post(QVDbField* field) {
    EXPECT_EQ(field->postInDatabase(&db), QVDB::eOk);
    return field->objectId();
  }
  // Looks the list up without creating it. Null therefore means that the drawing has no list yet,
  // which one of the tests below relies on.
  QVDbFieldList* fieldList() {
    auto* root = dynamic_cast<QVDbDictionary*>(db.getNamedObjectsDictionaryId().openObject(QVDB::kForRead));
    QVDbObjectId id;
    if (root == nullptr || root->getAt(L"ACAD_FIELDLIST", id) != QVDB::eOk)
      return nullptr;
    return dynamic_cast<QVDbFieldList*>(id.openObject(QVDB::kForRead));
  }

  // Members are built in the order of their declaration, so this one has to stay above the
  // database. SetUp would be too late, as it runs after the whole fixture is built.
  ClassesRegistered registered;
  TestLoader loader;
  QVDbDatabase db{true, false};
};

// --- one field

TEST_F(Fields, TheErrorTextTakesTheFailedTextInPlaceOfOneToken) {
  EXPECT_EQ(qvdbGetFieldEngineValueByError(L"7"), L"####");
  qvdbSetFieldEngineValueFormatByError(L"<%s> %d %s %n");
  // The first "%s" of the format takes the failed text and the rest is copied as it stands. The
  // "%s" inside "7%s" is not expanded either, so the text is inserted once and not scanned again.
  EXPECT_EQ(qvdbGetFieldEngineValueByError(L"7%s"), L"<7%s> %d %s %n") << "no printf format";
  // The format belongs to the engine and not to the test, so it is put back for the tests that
  // expect "####".
  qvdbSetFieldEngineValueFormatByError(L"####");
}

// One evaluation and what it must leave behind: answer is what evaluate() returns, status is what
// the field then holds, evaluated is the count handed out and shown is the display text.
struct StatusCase {
  const char* what;
  const wchar_t* evaluator;
  int option;
  int context;
  QVDB::ErrorStatus answer;
  int status;
  int evaluated;
  const wchar_t* shown;
};

// The return value and the field's status are independent: a context outside the option returns
// eOk and evaluates nothing. The loader lives through the whole table, so "Ticker" shows "1"
// because a single row reaches it; a second such row would show "2".
const StatusCase kStatusCases[] = {
    {"the stored value", L"AcDiesel", QVDbField::kAutomatic, 0, QVDB::eOk, QVDbField::kSuccess, 1, L"kept"},
    {"context 0 always", L"AcDiesel", QVDbField::kDisable, 0, QVDB::eOk, QVDbField::kSuccess, 1, L"kept"},
    {"a context of the option", L"Ticker", QVDbField::kOnOpen | QVDbField::kOnPlot, QVDbField::kOnPlot, QVDB::eOk,
     QVDbField::kSuccess, 1, L"1"},
    {"a context outside the option", L"Ticker", QVDbField::kOnOpen, QVDbField::kOnSave, QVDB::eOk,
     QVDbField::kNotYetEvaluated, 0, L"kept"},
    {"no evaluator", L"NoSuch", QVDbField::kAutomatic, 0, QVDB::eFailedToEvaluate, QVDbField::kEvaluatorNotFound, 0,
     L"kept"},
    {"an evaluator refusing", L"Refuser", QVDbField::kAutomatic, 0, QVDB::eInvalidInput, QVDbField::kOtherError, 0,
     L"####"},
};

TEST_F(Fields, EvaluationStatusesFollowTheEvaluatorAndTheContext) {
  for (const StatusCase& c : kStatusCases) {
    QVDbField* field = cached(L"kept");
    // Each case starts from the same field showing "kept" and then swaps the evaluator, so a text
    // that is still "kept" means that the field was left alone or answered from its stored value.
    impl(field)->evaluatorId = c.evaluator;
    // The cast is needed because a case may combine several options into one number.
    field->setEvaluationOption(static_cast<QVDbField::EvalOption>(c.option));
    int found = 0;
    int evaluated = 0;
    EXPECT_EQ(field->evaluate(c.context, nullptr, &found, &evaluated), c.answer) << c.what;
    // The field counts as found even when its context is shut out or its evaluator fails.
    EXPECT_EQ(found, 1) << c.what;
    EXPECT_EQ(evaluated, c.evaluated) << c.what;
    EXPECT_EQ(field->evaluationStatus(), c.status) << c.what;
    EXPECT_EQ(std::wstring(field->getValue()), c.shown) << c.what;
    QVValue value;
    ASSERT_EQ(field->getValue(value), QVDB::eOk) << c.what;
    // A refusal changes the display text to "####" but not the value beneath it, so the two have
    // to be checked apart.
    if (c.evaluated == 0) {
      QVDB::String text;
      EXPECT_TRUE(value.get(text)) << c.what;
      EXPECT_EQ(text, L"kept") << c.what << ": the value stays";
    }
    if (c.status == QVDbField::kSuccess) {
      EXPECT_EQ(field->state(), QVDbFieldImpl::kStateEvaluated) << c.what;
    }
    if (c.status == QVDbField::kOtherError) {
      EXPECT_EQ(field->state(), QVDbFieldImpl::kStateFailed) << c.what;
    }
    // The field never joined a drawing, so it is still the test's to delete.
    delete field;
  }
}

TEST_F(Fields, ATextFieldShowsItsChildrenEvaluated) {
  QVDbField* field = new QVDbField;
  QVArray<QVDbField*> children;
  children.push_back(cached(L"7"));
  // The marker's number is an index into the children handed over: "_FldIdx 0" stands for the
  // child showing "7", which turns "[...]" into "[7]".
  ASSERT_EQ(field->setFieldCode(L"[%<\\_FldIdx 0>%]", QVDbField::kTextField, &children), QVDB::eOk);
  ASSERT_TRUE(field->isTextField());
  EXPECT_EQ(field->evaluate(0), QVDB::eOk);
  EXPECT_EQ(std::wstring(field->getValue()), L"[7]");
  wchar_t* copy = nullptr;
  ASSERT_EQ(field->getValue(copy), QVDB::eOk);
  EXPECT_EQ(std::wstring(copy), L"[7]");
  // This form of getValue allocates the text with new[] and leaves it to the caller.
  delete[] copy;
  QVDbField blank;
  EXPECT_EQ(blank.getValue(copy), QVDB::eNotApplicable);
  delete field;
}

// --- codes

TEST_F(Fields, ACodeSetsTheEvaluatorTheFormatAndTheChildren) {
  QVDbField field;
  // A text that is one code from end to end makes the field itself that code. The quoted part
  // after "\f" is taken as the format, and no child is made.
  ASSERT_EQ(field.setFieldCode(L"%<\\AcVar Date \\f \"M/d/yyyy\">%"), QVDB::eOk);
  EXPECT_EQ(field.evaluatorId(), L"AcVar");
  EXPECT_EQ(std::wstring(field.getFormat()), L"M/d/yyyy");
  EXPECT_FALSE(field.isTextField());
  EXPECT_EQ(field.childCount(), 0);

  // Text around the codes turns the field into a text field. Each code moves to a child, and a
  // marker numbered from 0 in reading order takes its place, so "\AcVar Time" is child 1.
  ASSERT_EQ(field.setFieldCode(L"on %<\\AcVar Date>% at %<\\AcVar Time>%"), QVDB::eOk);
  EXPECT_EQ(field.evaluatorId(), L"_text");
  EXPECT_EQ(impl(&field)->fieldCode, L"on %<\\_FldIdx 0>% at %<\\_FldIdx 1>%");
  ASSERT_EQ(field.childCount(), 2);
  QVDbField* second = nullptr;
  ASSERT_EQ(field.getChild(1, second, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(second->evaluatorId(), L"AcVar");
  EXPECT_EQ(impl(second)->fieldCode, L"\\AcVar Time");
  // The raw form puts the children's codes back in place of the markers, without the "%<" and ">%"
  // around them.
  EXPECT_EQ(field.getFieldCode(QVDbField::kFieldCodeRaw), L"on \\AcVar Date at \\AcVar Time");

  EXPECT_EQ(field.setFieldCode(L"%<\\_FldId 12345>%"), QVDB::eInvalidInput) << "names no field";
  // The two children are those of the code set before; a refused code must leave the field as it
  // was.
  EXPECT_EQ(field.childCount(), 2) << "nothing changed";
  EXPECT_EQ(field.setFieldCode(nullptr), QVDB::eInvalidInput);
}

TEST_F(Fields, MemoryReferencesBecomeMarkersOfWhatTheyName) {
  QVDbField* field = new QVDbField;
  ASSERT_EQ(field->setFieldCode(L"a %<\\AcVar Date>%"), QVDB::eOk);
  const QVDbObjectId fieldId = post(field);
  const QVDB::String handedOut = field->getFieldCode(QVDbField::kChildrenAsReferences);
  EXPECT_NE(handedOut.find(L"%<\\_FldId "), QVDB::String::npos);
  // The text handed out names the child by "_FldId" and a number valid in memory. Setting it again
  // must find that same child and file the index form, so the count stays at 1 and no second child
  // appears.
  ASSERT_EQ(field->setFieldCode(handedOut.c_str(), QVDbField::kPreserveFields), QVDB::eOk);
  EXPECT_EQ(impl(field)->fieldCode, L"a %<\\_FldIdx 0>%") << "a drawing keeps no memory number";
  EXPECT_EQ(field->childCount(), 1);
  EXPECT_FALSE(fieldId.isNull());
}

TEST_F(Fields, PostingAFieldPostsItsChildrenAndListsThem) {
  EXPECT_EQ(QVDbField().postInDatabase(nullptr), QVDB::eNoDatabase);
  QVDbField* field = new QVDbField;
  ASSERT_EQ(field->setFieldCode(L"%<\\AcVar A>% %<\\AcVar B>%"), QVDB::eOk);
  const QVDbObjectId id = post(field);
  ASSERT_FALSE(id.isNull());
  ASSERT_EQ(field->childCount(), 2);
  QVDbFieldList* list = fieldList();
  ASSERT_NE(list, nullptr);
  // The parent and its two children are listed, which makes 3. The children are entries of their
  // own and are not reached through the parent only.
  EXPECT_EQ(list->fieldCount(), 3);
  for (int i = 0; i < 2; ++i) {
    QVDbField* child = nullptr;
    ASSERT_EQ(field->getChild(i, child, QVDB::kForRead), QVDB::eOk);
    EXPECT_TRUE(child->isDBRO());
    // A child is owned by its parent field and not by the dictionary or object that holds the
    // parent.
    EXPECT_EQ(child->ownerId(), id);
  }
  // A field that already lives in one drawing cannot be posted to another.
  QVDbDatabase other(true, false);
  EXPECT_EQ(field->postInDatabase(&other), QVDB::eWrongDatabase);
}

// --- the creator

struct TreeCase {
  const char* what;
  const wchar_t* text;
  bool parsed;
  // The codes of the root's children, and of their children after a "|".
  std::vector<std::wstring> codes;
};

// Flattens two levels of the tree, each child followed directly by its own children. Anything
// deeper is not listed, so a case that needs a third level would have to extend this first.
std::vector<std::wstring> codesOf(const FieldNode& root) {
  std::vector<std::wstring> codes;
  for (const FieldNode& child : root.children) {
    codes.push_back(child.code.c_str());
    for (const FieldNode& grandchild : child.children)
      codes.push_back(L"|" + std::wstring(grandchild.code.c_str()));
  }
  return codes;
}

// A code nested alone gets no node: in "one chain" \B stays inside the text of \A. Two codes side
// by side do get nodes. In the last case \A and \B hang directly below the node that starts at \O,
// and \M, lying between them, has none. The cases that fail to parse expect a tree without
// children.
const TreeCase kTreeCases[] = {
    {"no code", L"plain text", false, {}},
    {"opens and closes apart", L"%<\\A>% %<\\B", false, {}},
    {"one code", L"a %<\\A>% b", true, {L"%<\\A>%"}},
    {"side by side", L"%<\\A>% and %<\\B>%", true, {L"%<\\A>%", L"%<\\B>%"}},
    {"one chain", L"%<\\A %<\\B>%>%", true, {L"%<\\A %<\\B>%>%"}},
    {"two inside one", L"x %<\\X %<\\A>% %<\\B>%>%", true, {L"%<\\X %<\\A>% %<\\B>%>%", L"|%<\\A>%", L"|%<\\B>%"}},
    {"a close before the open stays text", L"%<\\A>% >% %<\\B", true, {L"%<\\A>%"}},
    {"two deep, the outer open starts the node",
     L"%<\\O %<\\M %<\\A>% %<\\B>%>%>%",
     true,
     {L"%<\\O %<\\M %<\\A>% %<\\B>%>%>%", L"|%<\\A>%", L"|%<\\B>%"}},
};

TEST_F(Fields, TheCreatorParsesATextIntoATreeOfCodes) {
  for (const TreeCase& c : kTreeCases) {
    QVFieldCreator creator(c.text, &db);
    // The root is filled by process(), so this call has to come before codesOf reads the tree.
    EXPECT_EQ(creator.process(), c.parsed) << c.what;
    EXPECT_EQ(codesOf(creator.root()), c.codes) << c.what;
  }
}

TEST_F(Fields, TheCreatorMakesAPostedTextFieldOfTheTree) {
  EXPECT_EQ(qvdbFieldCreator(L"%<\\AcVar Date>%", nullptr), nullptr);
  EXPECT_EQ(qvdbFieldCreator(L"no code", &db), nullptr);
  // The field comes back already posted, so the drawing owns it and the test does not delete it.
  QVDbField* made = qvdbFieldCreator(L"x %<\\X %<\\A>% %<\\B>%>%", &db);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isDBRO());
  EXPECT_TRUE(made->isTextField());
  EXPECT_EQ(impl(made)->fieldCode, L"x %<\\_FldIdx 0>%");
  QVDbField* child = nullptr;
  ASSERT_EQ(made->getChild(0, child, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(child->evaluatorId(), L"X");
  // Marker numbers start again at 0 in each field: the root has one child at 0, and that child has
  // its own pair at 0 and 1.
  EXPECT_EQ(impl(child)->fieldCode, L"\\X %<\\_FldIdx 0>% %<\\_FldIdx 1>%");
  EXPECT_EQ(child->childCount(), 2);
}

// --- over a drawing

class DrawingFields : public Fields {
 protected:
  // An object of the drawing with the fields under the names "F0", "F1", ...
  QVDbObjectId objectWith(const std::vector<QVDbField*>& fields) {
    // The object joins the drawing first and then takes its fields one after the other. The
    // drawing holds them from then on, so the callers keep plain pointers and delete nothing.
    auto* object = new qvtest::TestObject;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      QVDbObjectId fieldId;
      EXPECT_EQ(object->setField((L"F" + std::to_wstring(i)).c_str(), fields[i], fieldId), QVDB::eOk);
    }
    return id;
  }
  // Leaves the counts in found and evaluated, where each call replaces those of the call before,
  // so a test has to check them between two calls.
  QVDB::ErrorStatus evaluateObjects(const QVDbObjectIdArray& ids, int context, int flags, bool countTextFields) {
    return acdbEvaluateFields(ids, context, nullptr, nullptr, &db, static_cast<QVFd::EvalFields>(flags), &found,
                              &evaluated, countTextFields);
  }
  // Starting at -1 keeps counters that were not written from passing for a count of 0.
  int found = -1;
  int evaluated = -1;
};

TEST_F(DrawingFields, NothingToCollectFromIsRefused) {
  QVDbObjectIdArray none;
  // A number that no evaluation here could produce, which shows that a refused call does not write
  // the counters.
  found = evaluated = 99;
  EXPECT_EQ(acdbEvaluateFields(none, 0, nullptr, nullptr, nullptr, static_cast<QVFd::EvalFields>(0), &found,
                               &evaluated, true),
            QVDB::eInvalidInput);
  EXPECT_EQ(found, 99) << "untouched";
}

TEST_F(DrawingFields, TheFieldsOfAnObjectAreEvaluatedOnceEach) {
  QVDbField* good = cached(L"7");
  QVDbField* lost = fieldWith(L"NoSuch", L"\\NoSuch");
  for (QVDbField* field : {good, lost})
    field->setEvaluationOption(QVDbField::kOnOpen);
  QVDbObjectIdArray ids;
  ids.push_back(objectWith({good, lost}));
  // The same object is given twice, yet its two fields must be found as 2 and not as 4.
  ids.push_back(ids[0]);
  // Context 0 passes the option of both fields. One evaluator is missing, so 1 of 2 is evaluated,
  // and the call still returns eOk: a failed field shows in its own status and in the counts.
  EXPECT_EQ(evaluateObjects(ids, 0, 0, true), QVDB::eOk);
  EXPECT_EQ(found, 2);
  EXPECT_EQ(evaluated, 1);
  EXPECT_EQ(lost->evaluationStatus(), QVDbField::kEvaluatorNotFound);
  // The first pass left kSuccess here. Resetting it makes a field that is skipped now
  // distinguishable from one that is evaluated again.
  impl(good)->evaluationStatus = QVDbField::kNotYetEvaluated;
  EXPECT_EQ(evaluateObjects(ids, QVDbField::kOnPlot, 0, true), QVDB::eOk);
  EXPECT_EQ(found, 2);
  EXPECT_EQ(evaluated, 0);
  EXPECT_EQ(good->evaluationStatus(), QVDbField::kNotYetEvaluated) << "outside its option";
}

TEST_F(DrawingFields, ChildrenJoinWithTheRecursiveFlagAndGoFirst) {
  QVDbField* parent = new QVDbField;
  QVArray<QVDbField*> children;
  // Both children count on the same ticker, so the parent's text reveals the order: "1+2" can
  // appear only if both were evaluated before the parent put its text together.
  children.push_back(fieldWith(L"Ticker", L"\\Ticker"));
  children.push_back(fieldWith(L"Ticker", L"\\Ticker"));
  ASSERT_EQ(parent->setFieldCode(L"%<\\_FldIdx 0>%+%<\\_FldIdx 1>%", QVDbField::kTextField, &children),
            QVDB::eOk);
  QVDbObjectIdArray ids;
  ids.push_back(objectWith({parent}));

  EXPECT_EQ(evaluateObjects(ids, 0, 0, false), QVDB::eOk);
  EXPECT_EQ(found, 0) << "a text field is not counted";
  EXPECT_EQ(loader.ticker.ticks, 0) << "children stay out";

  EXPECT_EQ(evaluateObjects(ids, 0, QVFd::kEvalRecursive, true), QVDB::eOk);
  // The parent and its two children make 3, as text fields are counted in this call.
  EXPECT_EQ(found, 3);
  EXPECT_EQ(evaluated, 3);
  EXPECT_EQ(std::wstring(parent->getValue()), L"1+2") << "the children before their parent";

  EXPECT_EQ(acdbEvaluateFields(ids[0], 0, nullptr, &db, static_cast<QVFd::EvalFields>(0), &found, &evaluated),
            QVDB::eOk);
  EXPECT_EQ(found, 1) << "the one-id form counts text fields";
}

TEST_F(DrawingFields, WithoutIdsTheDrawingsFieldListIsEvaluated) {
  // Posting enters the fields in the drawing's list: "a", "b", the parent and its two children
  // make 5. The children need no recursive flag here, being entries themselves, and they are still
  // evaluated before the parent shows "1 2".
  post(cached(L"a"));
  post(cached(L"b"));
  QVDbField* parent = new QVDbField;
  ASSERT_EQ(parent->setFieldCode(L"%<\\Ticker>% %<\\Ticker>%"), QVDB::eOk);
  post(parent);
  EXPECT_EQ(evaluateObjects(QVDbObjectIdArray(), 0, 0, true), QVDB::eOk);
  EXPECT_EQ(found, 5);
  EXPECT_EQ(evaluated, 5);
  EXPECT_EQ(std::wstring(parent->getValue()), L"1 2");
}

TEST_F(DrawingFields, AddingToTheFieldListMakesTheList) {
  QVDbField* field = new QVDbField;
  QVDbObjectId id;
  // Adding a field as a plain object does not list it, unlike posting it, so the drawing still has
  // no list at this point.
  ASSERT_EQ(db.addAcDbObject(id, field), QVDB::eOk);
  EXPECT_EQ(fieldList(), nullptr);
  QVDbFieldList* list = QvDbAddToFieldList(&db, id);
  ASSERT_NE(list, nullptr);
  // The new list must be the one filed under its name in the root dictionary, otherwise the next
  // caller would not find it.
  EXPECT_EQ(list, fieldList());
  EXPECT_EQ(list->fieldCount(), 1);
  EXPECT_EQ(QvDbAddToFieldList(nullptr, id), nullptr);
}

// --- filing

class FieldFiling : public Fields {
 protected:
  // Fills the members that the filing tests compare with values that can be recognised after a
  // read. It has one object id and no children, which the positions worked out below depend on.
  // The caller deletes it.
  QVDbField* sample() {
    QVDbField* field = cached(L"7.5");
    field->setFormat(L"%lu2");
    impl(field)->objectIds.push_back(objectId);
    impl(field)->evaluationOption = QVDbField::kOnOpen;
    impl(field)->filingOption = 0;
    impl(field)->state = QVDbFieldImpl::kStateEvaluated;
    impl(field)->evaluationStatus = QVDbField::kSuccess;
    impl(field)->errorMessage = L"none";
    const QVFdFieldValue item(3);
    field->setData(L"Key", &item);
    return field;
  }
  std::vector<DwgItem> dwgOf(const QVDbField& field, int version) {
    // The version stays in the controller that reader and writer share, so a following dwgRead
    // uses the version of the last dwgOf. Writing another version in between would make the reader
    // expect a different layout.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    RecordingDwgFiler writer;
    writer.setController(&controller);
    EXPECT_EQ(field.dwgOutFields(&writer), QVDB::eOk);
    lines = writer.lines();
    return writer.items();
  }
  QVDB::ErrorStatus dwgRead(QVDbField& field, std::vector<DwgItem> items) {
    RecordingDwgFiler reader(std::move(items));
    reader.setController(&controller);
    return field.dwgInFields(&reader);
  }
  // Where the child count lies: after the evaluator id and the code.
  static size_t childCountAt(const std::vector<DwgItem>& items) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == DwgItem::String && items[i].text == L"AcDiesel")
        return i + 2;
    return items.size();
  }
  void SetUp() override {
    // The base SetUp has to run first, since it registers the classes and the loader. The field
    // posted after it serves as the target that sample() refers to.
    Fields::SetUp();
    objectId = post(new QVDbField);
  }

  QVDbFilerController controller;
  std::vector<std::string> lines;
  QVDbObjectId objectId;
};

TEST_F(FieldFiling, DwgCarriesTheFormatOnlyUpToR2004) {
  for (const int version : {25, 27}) {
    QVDbField* field = sample();
    QVDbField read;
    const std::vector<DwgItem> items = dwgOf(*field, version);
    ASSERT_EQ(dwgRead(read, items), QVDB::eOk) << version;
    // After the child count, the object count and the one object id.
    const size_t afterIds = childCountAt(items) + 3;
    ASSERT_LT(afterIds, items.size());
    const bool formatFiled = items[afterIds].kind == DwgItem::String && items[afterIds].text == L"%lu2";
    // Version 25 files the format as an item of its own and version 27 does not, yet the field
    // read back has it in both.
    EXPECT_EQ(formatFiled, version == 25) << version;
    EXPECT_EQ(read.evaluatorId(), L"AcDiesel");
    EXPECT_EQ(impl(&read)->fieldCode, L"\\AcDiesel x");
    EXPECT_EQ(impl(&read)->format, L"%lu2") << version << ": newer files keep it with the value";
    ASSERT_EQ(impl(&read)->objectIds.size(), 1u);
    EXPECT_EQ(impl(&read)->objectIds[0], objectId);
    EXPECT_EQ(impl(&read)->evaluationOption, QVDbField::kOnOpen);
    EXPECT_EQ(impl(&read)->errorMessage, L"none");
    EXPECT_EQ(impl(&read)->valueName, L"ACFD_FIELD_VALUE");
    EXPECT_EQ(std::wstring(read.getValue()), L"7.5");
    QVValue item;
    EXPECT_EQ(read.getData(L"Key", &item), QVDB::eOk);
    EXPECT_EQ(read.getData(L"key", &item), QVDB::eInvalidInput) << "keys keep their case";
    delete field;
  }
}

TEST_F(FieldFiling, CountsTheDataCannotHoldAreRefused) {
  QVDbField* field = sample();
  const std::vector<DwgItem> good = dwgOf(*field, 27);
  const size_t children = childCountAt(good);
  ASSERT_LT(children + 1, good.size());
  // The child count, the object count.
  for (const size_t at : {children, children + 1}) {
    // One count is negative and the other is far larger than the items that follow could supply.
    // Both must be refused as a bad object and not be used as a size or a loop bound.
    for (const int count : {-1, 0x7FFFFFFF}) {
      // A fresh copy each time, so that a single count is wrong in each read.
      std::vector<DwgItem> items = good;
      items[at] = DwgItem::ofInt(DwgItem::Int32, count);
      QVDbField read;
      EXPECT_EQ(dwgRead(read, items), QVDB::eDwgObjectImproperlyRead) << at << " " << count;
    }
  }
  delete field;
}

TEST_F(FieldFiling, AChildLeadingBackToTheFieldIsDropped) {
  QVDbField* field = new QVDbField;
  const QVDbObjectId id = post(field);
  QVArray<QVDbObjectId> children;
  children.push_back(id);
  children.push_back(objectId);
  // The ids are set directly, as no ordinary code would make a field its own child.
  impl(field)->childFields.setIds(children);
  const std::vector<DwgItem> items = dwgOf(*field, 27);
  // The items go back into the same posted field, because its own id is what lets the read
  // recognise the loop. Of the two children the foreign one stays and moves up to index 0.
  ASSERT_EQ(dwgRead(*field, items), QVDB::eOk);
  ASSERT_EQ(field->childCount(), 1);
  EXPECT_EQ(impl(field)->childFields.idAt(0), objectId);
  // Held in memory, such a child leaves its marker instead of a walk
  // without end.
  impl(field)->childFields.setIds(QVArray<QVDbObjectId>(1, id));
  impl(field)->evaluatorId = L"_text";
  impl(field)->fieldCode = L"a%<\\_FldIdx 0>%";
  EXPECT_EQ(field->getFieldCode(QVDbField::kEvaluatedText), L"a%<\\_FldIdx 0>%");
}

TEST_F(FieldFiling, ALongDxfCodeTravelsInPiecesAndChildrenStopAtTheirCount) {
  QVDbField* field = sample();
  impl(field)->fieldCode = QVDB::String(std::wstring(600, L'c').c_str());
  RecordingDxfFiler writer;
  writer.setController(&controller);
  ASSERT_EQ(field->dxfOutFields(&writer), QVDB::eOk);
  std::vector<int> codeGroups;
  for (const DxfItem& item : writer.items())
    if (item.code == 2 || item.code == 3)
      codeGroups.push_back(item.code);
  // The 600 characters need three pieces. The leading ones go out in group 3 and the last in group
  // 2, so a reader knows at the 2 that the code is complete.
  EXPECT_EQ(codeGroups, (std::vector<int>{3, 3, 2}));

  std::vector<DxfItem> items = writer.items();
  // The first group 90 is the field's child count.
  const auto count = std::find_if(items.begin(), items.end(), [](const DxfItem& item) { return item.code == 90; });
  ASSERT_NE(count, items.end());
  // The count is changed before the insertion, since inserting into the vector invalidates the
  // iterator.
  count->integer = 2;
  const QVDbObjectId extra[] = {post(new QVDbField), post(new QVDbField), post(new QVDbField)};
  std::vector<DxfItem> children;
  for (const QVDbObjectId& id : extra)
    children.push_back(DxfItem::ofId(360, id));
  // Three child ids now follow a count of 2. The read must take the first two and pass over the
  // third without losing its place, which the value and the evaluator id checked at the end
  // confirm.
  items.insert(count + 1, children.begin(), children.end());
  QVDbField read;
  RecordingDxfFiler reader(items);
  reader.setController(&controller);
  ASSERT_EQ(read.dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(impl(&read)->fieldCode, impl(field)->fieldCode);
  ASSERT_EQ(read.childCount(), 2);
  EXPECT_EQ(impl(&read)->childFields.idAt(1), extra[1]);
  EXPECT_EQ(std::wstring(read.getValue()), L"7.5");
  EXPECT_EQ(read.evaluatorId(), L"AcDiesel");
  delete field;
}

}  // namespace
