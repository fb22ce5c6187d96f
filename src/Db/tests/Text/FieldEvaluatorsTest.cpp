// The field evaluators the engine holds after start-up: the loader's table
// and search, the variable evaluator name by name with its formats, the
// completion of numeric formats, formulas evaluated end to end, the
// compile of object-property codes, runtime values as field values, and the
// variable fields of the shared drawings evaluated again and saved.
#include <QV/Base/RxDictionary.h>
#include <QV/Base/RxValue.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbPlotSettingsValidator.h>
#include <QV/Db/FdFieldEngine.h>
#include <QV/Db/FdFieldValue.h>
#include <QV/Db/SysVarInfo.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "SymbolTables/DbPlotSettingsImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/FdFieldImpl.h"
#include "Text/FieldEvaluator.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"
#include "QvLogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace QVDB {
// The test framework finds this printer through the namespace of its argument, so it has to stand
// in QVDB and not in the unnamed namespace. Failed comparisons then show readable text.
void PrintTo(const String& text, std::ostream* out) { *out << '"' << text.ToUtf8().c_str() << '"'; }
}  // namespace QVDB

namespace {

QVDbFieldImpl* impl(const QVDbField* field) { return QVDbFieldImpl::getImpl(field); }

// The answer of get() is dropped, so a value that has no text form reads the same as one holding
// an empty text. Where the difference matters, the tests ask isValid().
QVDB::String textOf(const QVValue& value) {
  QVDB::String text;
  value.get(text);
  return text;
}

class Evaluators : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader is added only when its evaluators are gone, which avoids registering a second set
    // beside the one from start-up.
    if (qvdbGetFieldEngine()->getEvaluator(L"AcDiesel") == nullptr)
      qvdbGetFieldEngine()->registerEvaluatorLoader(new QVEvaluatorLoaderImpl);
    // A test that released the system registry took the variables along.
    if (qvrxSysVar() == nullptr || qvrxSysVar()->numEntries() == 0)
      qvdbInitSysVarDict();
  }
  // Direct access to the stored settings, for tests that need certain units without going through
  // the setters of the system variables.
  QVDbDatabaseHeader& header() { return QVDbDatabaseImpl::getImpl(&db)->header(); }

  static std::unique_ptr<QVDbField> fieldWith(const wchar_t* evaluator, const wchar_t* code) {
    auto field = std::make_unique<QVDbField>();
    impl(field.get())->evaluatorId = evaluator;
    impl(field.get())->fieldCode = code;
    return field;
  }
  // The evaluator takes the variable's name from the "Variable" entry of the field's data. The
  // code is just a filler here, so the name does not have to be parsed out of it.
  static std::unique_ptr<QVDbField> variable(const wchar_t* name) {
    auto field = fieldWith(L"AcVar", L"\\AcVar x");
    const QVValue item(name);
    field->setData(L"Variable", &item);
    return field;
  }
  // The variable evaluator's answer for the name.
  QVFdFieldResultImpl evaluateVariable(const wchar_t* name, int context = 0) {
    QVVarEvaluator evaluator;
    QVFdFieldResultImpl result;
    EXPECT_EQ(evaluator.evaluate(variable(name).get(), context, &db, &result), QVDB::eOk);
    return result;
  }

  // The comma expression registers the classes while the members are being built. It has to stay
  // above the database, because members are initialised in the order of their declaration.
  bool registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{true, false};
};

TEST_F(Evaluators, TheLoaderHoldsTwelveEvaluatorsInCaseBlindOrder) {
  QVEvaluatorLoaderImpl loader;
  std::vector<std::wstring> keys;
  std::vector<std::wstring> classes;
  for (const auto& [key, evaluator] : loader.evaluators()) {
    keys.push_back(key.c_str());
    classes.emplace_back(evaluator->isA()->name().c_str());
  }
  // That "_text" comes first shows that letters are compared in lower case: "_" is 0x5F, which
  // lies after "A" at 0x41 but before "a" at 0x61.
  const std::vector<std::wstring> expectedKeys = {
      L"_text",      L"AcDiesel", L"AcExpr", L"AcExpr.16.2", L"AcObjProp",  L"AcObjProp.16.2",
      L"AcSm",       L"AcSm.16.2", L"AcVar", L"AcVar.16.2",  L"AcVar.17.0", L"DUMMY"};
  const std::vector<std::wstring> expectedClasses = {
      L"QVTextEvaluator",  L"QVCacheEvaluator", L"QVExprEvaluator", L"QVExprEvaluator",
      L"QVCacheEvaluator", L"QVCacheEvaluator", L"QVCacheEvaluator", L"QVCacheEvaluator",
      L"QVVarEvaluator",   L"QVVarEvaluator",   L"QVVarEvaluator",   L"QVDummyEvaluator"};
  EXPECT_EQ(keys, expectedKeys);
  EXPECT_EQ(classes, expectedClasses);
  // The lookup ignores case just as the order does, so a differently spelled id leads to the same
  // object.
  EXPECT_EQ(loader.getEvaluator(L"acexpr"), loader.evaluators().at(L"AcExpr"));
  EXPECT_EQ(loader.getEvaluator(L"ACVAR.17.0"), loader.evaluators().at(L"AcVar.17.0"));
  EXPECT_EQ(loader.getEvaluator(L"AcNothing"), nullptr);
  // Each key has an object of its own.
  EXPECT_NE(loader.getEvaluator(L"AcVar"), loader.getEvaluator(L"AcVar.16.2"));
}

TEST_F(Evaluators, TheSearchFindsTheEvaluatorThatClaimsTheCode) {
  QVEvaluatorLoaderImpl loader;
  // The version suffix belongs to the id, so "\AcExpr.16.2" must not be claimed by plain "AcExpr".
  // The index marker "_FldIdx" goes to the dummy, whose id is reported as "Dummy" although its key
  // is "DUMMY".
  const struct {
    const wchar_t* code;
    const wchar_t* id;
  } cases[] = {
      {L"%<\\FldIdx 0>% text", L"_text"},
      {L"\\AcExpr (1+2)", L"AcExpr"},
      {L"\\AcExpr.16.2 (1+2)", L"AcExpr.16.2"},
      {L"%<\\_FldIdx 0>%", L"Dummy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto field = fieldWith(L"", c.code);
    const wchar_t* id = nullptr;
    QVFdFieldEvaluator* found = loader.findEvaluator(field.get(), id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::wstring(id), c.id);
  }
  // A code no evaluator claims finds none, and the field reports it.
  const auto field = fieldWith(L"", L"\\AcVar Date");
  const wchar_t* id = L"x";
  EXPECT_EQ(loader.findEvaluator(field.get(), id), nullptr);
  const auto unclaimed = fieldWith(L"", L"\\AcUnknown x");
  EXPECT_NO_THROW(unclaimed->evaluate(0, &db));
  EXPECT_EQ(unclaimed->evaluationStatus(), QVDbField::kEvaluatorNotFound);
}

// The code of the field would ask for the current layer, but it is not run: the evaluator hands
// back the value that the field already has.
TEST_F(Evaluators, TheStoredValueIsWhatTheCacheEvaluatorAnswers) {
  QVEvaluatorLoaderImpl loader;
  const auto field = fieldWith(L"AcDiesel", L"\\AcDiesel $(getvar,clayer)");
  impl(field.get())->value = QVFdFieldValue(L"kept");
  QVFdFieldResultImpl result;
  EXPECT_EQ(loader.getEvaluator(L"acdiesel")->evaluate(field.get(), 0, &db, &result), QVDB::eOk);
  EXPECT_EQ(result.status, QVDbField::kSuccess);
  EXPECT_EQ(textOf(result.value), L"kept");
}

TEST_F(Evaluators, VariablesByName) {
  // Date in any mix of cases.
  for (const wchar_t* name : {L"Date", L"date", L"DATE"}) {
    SCOPED_TRACE(name);
    const QVFdFieldResultImpl result = evaluateVariable(name);
    EXPECT_EQ(result.status, QVDbField::kSuccess);
    EXPECT_EQ(result.value.dataType(), QVValue::kDate);
  }
  const QVFdFieldResultImpl outsidePlot = evaluateVariable(L"PlotDate");
  // The plot date exists only while plotting, so the same name fails in context 0 and succeeds
  // with kOnPlot.
  EXPECT_EQ(outsidePlot.status, 32);
  EXPECT_FALSE(outsidePlot.value.isValid());
  const QVFdFieldResultImpl plotting = evaluateVariable(L"PlotDate", QVDbField::kOnPlot);
  EXPECT_EQ(plotting.status, QVDbField::kSuccess);
  EXPECT_EQ(plotting.value.dataType(), QVValue::kDate);

  const QVFdFieldResultImpl unknown = evaluateVariable(L"NoSuchVariable");
  EXPECT_EQ(unknown.status, 64);
  EXPECT_EQ(unknown.message, L"Variable not supported");

  // A hyperlink name is cut at the "#" signs and the third part is the answer: "a#b#target#rest"
  // gives "target", while "x#only" has two parts and so no third. The case of "\href" does not
  // matter.
  const struct {
    const wchar_t* name;
    const wchar_t* text;
  } texts[] = {
      {L"\\href a#b#target#rest", L"target"},
      {L"\\HREF x#only", L""},
      {L"CustomDP.NoSuchKey", L""},
      {L"Author", L""},
      {L"FileName", L""},
      {L"PlotOrientation", L"Portrait"},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.name);
    const QVFdFieldResultImpl result = evaluateVariable(c.name);
    EXPECT_EQ(result.status, QVDbField::kSuccess);
    EXPECT_EQ(textOf(result.value), c.text) << textOf(result.value).ToUtf8().c_str();
  }
  // Facts of a file the drawing does not have: success with nothing.
  for (const wchar_t* name : {L"FileSize", L"CreateDate", L"SaveDate", L"CustomDP.x"}) {
    SCOPED_TRACE(name);
    const QVFdFieldResultImpl result = evaluateVariable(name);
    // Success alone does not mean that there is a value, so callers have to look at both.
    EXPECT_EQ(result.status, QVDbField::kSuccess);
    EXPECT_FALSE(result.value.isValid());
  }
  // Script variables go to the host only; there is none.
  EXPECT_EQ(evaluateVariable(L"Lisp.lunits").status, 64);
  // Any other name is a system variable.
  const QVFdFieldResultImpl size = evaluateVariable(L"textsize");
  EXPECT_EQ(size.status, QVDbField::kSuccess);
  // The expected value is read from the same drawing, so the check holds whatever text size a new
  // drawing starts with.
  EXPECT_DOUBLE_EQ(static_cast<double>(size.value), db.textsize());

}

TEST_F(Evaluators, SummaryTextsAndCustomProperties) {
  // The pointer leads to the drawing's own summary info. The evaluator sees the changes made
  // through it without the info being put back.
  QVDbDatabaseSummaryInfo* info = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
  info->setAuthor(L"Ada");
  info->setTitle(L"Plan");
  info->addCustomSummaryInfo(L"Project", L"North wing");
  EXPECT_EQ(textOf(evaluateVariable(L"author").value), L"Ada");
  EXPECT_EQ(textOf(evaluateVariable(L"Title").value), L"Plan");
  // The "customdp." prefix is matched without regard to case; the rest of the name is the key of
  // the property.
  EXPECT_EQ(textOf(evaluateVariable(L"customdp.Project").value), L"North wing");
}

TEST_F(Evaluators, PlotFactsOfTheCurrentLayout) {
  auto* layout = db.currentLayoutId().openObject<QVDbLayout>(QVDB::kForWrite);
  ASSERT_NE(layout, nullptr);
  auto* settings = QVDbPlotSettingsImpl::getImpl(layout);
  ASSERT_NE(settings, nullptr);
  const struct {
    short rotation;
    const wchar_t* text;
  } cases[] = {{0, L"Portrait"}, {1, L"Landscape"}, {2, L"Portrait (upside-down)"},
               {3, L"Landscape (upside-down)"}, {7, L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    // Written past the public setters, so that a number that is no rotation, the 7, can be tried
    // too. It has no name to show, but the evaluation still succeeds.
    settings->m_plotRotation = c.rotation;
    const QVFdFieldResultImpl result = evaluateVariable(L"PlotOrientation");
    EXPECT_EQ(result.status, QVDbField::kSuccess);
    EXPECT_EQ(textOf(result.value), c.text);
  }
  const QVFdFieldResultImpl scale = evaluateVariable(L"PlotScale");
  EXPECT_EQ(scale.status, QVDbField::kSuccess);
  EXPECT_EQ(scale.value.dataType(), QVValue::kDouble);
}

// A host that knows its plot devices names the paper of the current layout;
// without a host that does there is no name to give.
class NamingValidator : public QVDbPlotSettingsValidator {
 public:
  // Knows a single paper name and answers "?" to others, so a wrong name passed on by the
  // evaluator would show in the result. It also notes whose settings it was asked about.
  QVDB::String getMediaDisplayName(const QVDbPlotSettings* settings, const QVDB::String& canonicalName) override {
    asked = settings;
    return canonicalName == QVDB::String(L"ISO_A3_(297.00_x_420.00_MM)") ? QVDB::String(L"ISO A3 (297 x 420 mm)")
                                                                        : QVDB::String(L"?");
  }
  const QVDbPlotSettings* asked = nullptr;
};

class ValidatingServices : public QVDbHostApplicationServices {
 public:
  QVDbPlotSettingsValidator* plotSettingsValidator() const override { return validator; }
  // Null until a test sets it, which lets one services object play both the host without a
  // validator and the host with one.
  QVDbPlotSettingsValidator* validator = nullptr;
};

TEST_F(Evaluators, PaperSizeIsTheNameTheHostsValidatorGives) {
  // The services are global to the process, so the earlier ones are kept and put back at the end
  // for the tests that follow.
  QVDbHostApplicationServices* previous = qvdbHostApplicationServices();
  NamingValidator validator;
  ValidatingServices services;
  qvdbSetHostApplicationServices(&services);
  {
    // The drawing lives in an inner block so that it is made and destroyed while these services
    // are still installed.
    QVDbDatabase own(true, false);
    services.setWorkingDatabase(&own);
    auto* layout = own.currentLayoutId().openObject<QVDbLayout>(QVDB::kForWrite);
    ASSERT_NE(layout, nullptr);
    QVDbPlotSettingsImpl::getImpl(layout)->m_canonicalMediaName = L"ISO_A3_(297.00_x_420.00_MM)";
    // Evaluates from scratch on each call, so changing the validator between two calls is enough
    // to see its effect.
    const auto evaluate = [&] {
      QVVarEvaluator evaluator;
      QVFdFieldResultImpl result;
      EXPECT_EQ(evaluator.evaluate(variable(L"PaperSize").get(), 0, &own, &result), QVDB::eOk);
      EXPECT_EQ(result.status, QVDbField::kSuccess);
      return textOf(result.value);
    };
    // Services that give no validator: the empty text.
    EXPECT_EQ(evaluate(), L"");
    // The engine's own services know no plot devices: the evaluation ends
    // in their not-implemented error, which the field's caller gets.
    qvtest::clearLoggedLines();
    {
      QVDbHostApplicationServices engines;
      qvdbSetHostApplicationServices(&engines);
      QVDbDatabase drawing(true, false);
      engines.setWorkingDatabase(&drawing);
      QVVarEvaluator evaluator;
      QVFdFieldResultImpl result;
      EXPECT_EQ(qvtest::thrownText([&] { evaluator.evaluate(variable(L"PaperSize").get(), 0, &drawing, &result); }),
                qvtest::notImplementedText("plotSettingsValidator"));
      EXPECT_TRUE(qvtest::logged("dev", "not implemented plotSettingsValidator"));
      // The working database is taken back before the drawing goes out of scope, and the outer
      // services are installed again before these are destroyed. Otherwise a pointer to a dead
      // object would be left behind.
      engines.setWorkingDatabase(nullptr);
      qvdbSetHostApplicationServices(&services);
    }
    services.validator = &validator;
    EXPECT_EQ(evaluate(), L"ISO A3 (297 x 420 mm)");
    // The validator must get the current layout itself and not a copy of its settings.
    EXPECT_EQ(validator.asked, layout);
    services.setWorkingDatabase(nullptr);
  }
  qvdbSetHostApplicationServices(previous);
}

TEST_F(Evaluators, AVariableWithoutNameAndHyperlinkShowsAnEmptyText) {
  // The field has a code but no "Variable" entry in its data, which is where the name would come
  // from.
  const auto field = fieldWith(L"AcVar", L"\\AcVar");
  QVVarEvaluator evaluator;
  QVFdFieldResultImpl result;
  ASSERT_EQ(evaluator.evaluate(field.get(), 0, &db, &result), QVDB::eOk);
  EXPECT_EQ(result.status, QVDbField::kSuccess);
  EXPECT_EQ(result.value.dataType(), QVValue::kString);
  EXPECT_EQ(textOf(result.value), L"");
}

TEST_F(Evaluators, NumericFormatsAreCompletedWithTheDrawingsUnits) {
  header().m_LUNITS = 2;
  header().m_LUPREC = 4;
  header().m_AUNITS = 1;
  header().m_AUPREC = 0;
  // "%lu6" and "%au5" are replaced by the units and precision set above, so "%lu6" becomes
  // "%lu2%pr4". The precision goes right behind the units, before a part such as "%ds44", and is
  // given once, so a second "%lu6" becomes just "%lu2". "%sn" keeps the format as it is. "%ct8"
  // names no units and gets "%lu2%pr6", whose precision is not the drawing's 4.
  const struct {
    const wchar_t* format;
    const wchar_t* completed;
  } cases[] = {
      {L"%lu6", L"%lu2%pr4"},
      {L"%au5", L"%au1%pr0"},
      {L"", L"%lu2%pr6"},
      {L"%sn", L"%sn"},
      {L"%lu6%sn", L"%lu6%sn"},
      {L"%lu2%pr3", L"%lu2%pr3"},
      {L"%lu6%ds44", L"%lu2%pr4%ds44"},
      {L"%lu6 and %lu6", L"%lu2%pr4 and %lu2"},
      {L"%au5%th44", L"%au1%pr0%th44"},
      {L"%ct8", L"%ct8%lu2%pr6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    QVDB::String format = c.format;
    // The format is completed in place, so each case works on a copy of its own.
    fixPrecision(format, &db);
    EXPECT_EQ(format, c.completed);
  }
}

TEST_F(Evaluators, TheVariableFormatTakesTheDrawingsOrTheAlternateUnits) {
  header().m_LUNITS = 4;
  header().m_LUPREC = 2;
  // The drawing owns the field.
  QVDbField* field = variable(L"x").release();
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, field), QVDB::eOk);
  impl(field)->value = QVFdFieldValue(2.5);
  QVVarEvaluator evaluator;
  QVDB::String text;
  ASSERT_EQ(field->setFormat(L"%q0"), QVDB::eOk);
  ASSERT_EQ(evaluator.format(field, text), QVDB::eOk);
  QVDB::String expected;
  // The expected text comes from the same formatting of the number. The check is thus about which
  // format was chosen, units 4 with precision 2, and not about how such a number is written.
  QVValue(2.5).format(L"%lu4%pr2", expected);
  EXPECT_EQ(text, expected) << text.ToUtf8().c_str() << " / " << expected.ToUtf8().c_str();
  // Without "q" the format is completed as any numeric format is.
  ASSERT_EQ(field->setFormat(L"%lu6"), QVDB::eOk);
  ASSERT_EQ(evaluator.format(field, text), QVDB::eOk);
  QVValue(2.5).format(L"%lu4%pr2", expected);
  EXPECT_EQ(text, expected) << text.ToUtf8().c_str() << " / " << expected.ToUtf8().c_str();
}

TEST_F(Evaluators, AnExpressionFieldIsEvaluatedEndToEnd) {
  // The cases cover precedence (2*3 first, then 1+6 gives 7), a function inside a product (3*2
  // gives 6) and a minus sign straight after an operator. An unfinished expression and an unknown
  // function both end with 64.
  const struct {
    const wchar_t* code;
    int status;
    double value;
  } cases[] = {
      {L"\\AcExpr (1+2*3)", QVDbField::kSuccess, 7},
      {L"\\AcExpr (Sum(1,2)*2)", QVDbField::kSuccess, 6},
      {L"\\AcExpr (2*-3)", QVDbField::kSuccess, -6},
      {L"\\AcExpr (1+)", 64, 0},
      {L"\\AcExpr (xyz(1))", 64, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto field = fieldWith(L"AcExpr", c.code);
    QVExprEvaluator evaluator;
    QVFdFieldResultImpl result;
    const QVDB::ErrorStatus status = evaluator.evaluate(field.get(), 0, &db, &result);
    EXPECT_EQ(result.status, c.status);
    if (c.status == QVDbField::kSuccess) {
      EXPECT_EQ(status, QVDB::eOk);
      EXPECT_DOUBLE_EQ(static_cast<double>(result.value), c.value);
    } else {
      // Unlike the variable evaluator, this one also reports the failure in its return value.
      EXPECT_EQ(status, QVDB::eInvalidInput);
    }
  }
  // Through the field and the engine, with the display text.
  auto field = std::make_unique<QVDbField>();
  // 10/4 gives 2.5, which shows that whole numbers are not divided as integers.
  ASSERT_EQ(field->setFieldCode(L"%<\\AcExpr (10/4)>%"), QVDB::eOk);
  ASSERT_EQ(field->setEvaluationOption(QVDbField::kAutomatic), QVDB::eOk);
  ASSERT_EQ(field->evaluate(QVDbField::kOnDemand, &db), QVDB::eOk);
  EXPECT_EQ(field->evaluationStatus(), QVDbField::kSuccess);
  QVFdFieldValue value;
  ASSERT_EQ(field->getValue(value), QVDB::eOk);
  EXPECT_DOUBLE_EQ(static_cast<double>(value), 2.5);
  // Looks for the digits inside the text, since the display format may write more around them.
  EXPECT_NE(QVDB::String(field->getValue()).find(L"2.5"), QVDB::String::npos);
}

TEST_F(Evaluators, ObjectPropertyCodesOfBlockDefinitionsCompile) {
  QVObjPropEvaluator evaluator;
  // A key that is not there gives an invalid value, so a test can tell an absent entry from one
  // that holds 0.
  const auto read = [](QVDbField* field, const wchar_t* key) {
    QVValue item;
    return field->getData(key, &item) == QVDB::eOk ? item : QVValue();
  };
  {
    // The code comes apart into the option 2 (kept as a number and as a text), the parameter id 15
    // and the property "Distance". "?BlockRefId" is stored as the unresolved id, as the block
    // reference is not known inside the definition.
    const auto field = fieldWith(L"AcObjProp", L"\\AcObjProp Object(?BlockRefId,2).Parameter(15).Distance");
    QVFdFieldResultImpl result;
    ASSERT_EQ(evaluator.compile(field.get(), &db, &result), QVDB::eOk);
    EXPECT_EQ(result.status, QVDbField::kSuccess);
    EXPECT_EQ(static_cast<int>(read(field.get(), L"ObjectPropertyOption")), 2);
    EXPECT_EQ(textOf(read(field.get(), L"ObjectPropertyOptionString")), L"2");
    EXPECT_EQ(static_cast<int>(read(field.get(), L"ObjectPropertyParameterId")), 15);
    EXPECT_EQ(textOf(read(field.get(), L"ObjectPropertyName")), L"Distance");
    EXPECT_EQ(textOf(read(field.get(), L"ObjectPropertyUnresolvedId")), L"?BlockRefId");
    // Evaluated in the block definition, it shows the property's name.
    QVFdFieldResultImpl shown;
    // This uses the same field on purpose: the name shown is the one that compile() stored in the
    // field's data just before.
    EXPECT_EQ(evaluator.evaluate(field.get(), 0, &db, &shown), QVDB::eOk);
    EXPECT_EQ(textOf(shown.value), L"Distance");
  }
  {
    const auto field = fieldWith(L"AcObjProp", L"\\AcObjProp Object(?BlockRefId).Parameter(3).Angle");
    // The result is optional for compile(). Without ",2" after the id no option is stored, and a
    // reader must not take that for option 0.
    ASSERT_EQ(evaluator.compile(field.get(), &db, nullptr), QVDB::eOk);
    EXPECT_FALSE(read(field.get(), L"ObjectPropertyOption").isValid());
    EXPECT_EQ(static_cast<int>(read(field.get(), L"ObjectPropertyParameterId")), 3);
  }
  // Three forms outside the supported one: a real object id, a property without a parameter part,
  // and an unresolved id with another name. They throw instead of returning a status, so a caller
  // has to be ready for that.
  for (const wchar_t* code : {L"\\AcObjProp Object(%<\\_ObjId 5>%).Area", L"\\AcObjProp Object(?BlockRefId).Area",
                              L"\\AcObjProp Object(?BlockRefId2).Parameter(1).X"}) {
    SCOPED_TRACE(code);
    const auto field = fieldWith(L"AcObjProp", code);
    EXPECT_THROW(evaluator.compile(field.get(), &db, nullptr), std::logic_error);
  }
  // No name: not possible.
  const auto bare = fieldWith(L"AcObjProp", L"\\AcObjProp x");
  QVFdFieldResultImpl result;
  EXPECT_EQ(evaluator.evaluate(bare.get(), 0, &db, &result), QVDB::eInvalidInput);
  EXPECT_EQ(result.status, 32);
}

TEST_F(Evaluators, SheetSetsWithoutAHostStayNotEvaluated) {
  QVSheetSetEvaluator evaluator;
  const auto field = fieldWith(L"AcSm", L"\\AcSm x");
  QVFdFieldResultImpl result;
  EXPECT_EQ(evaluator.evaluate(field.get(), 0, &db, &result), QVDB::eOk);
  // eOk together with kNotYetEvaluated means that nothing went wrong and nothing was evaluated.
  EXPECT_EQ(result.status, QVDbField::kNotYetEvaluated);
  QVDieselEvaluator diesel;
  // The loader's "AcDiesel" key holds the cache evaluator, so fields do not get to this class
  // through that loader; called directly, it throws.
  EXPECT_THROW(diesel.evaluate(field.get(), 0, &db, &result), std::logic_error);
}

TEST(FieldValues, RuntimeValuesBecomeFieldValues) {
  QVFdFieldValue value;
  ASSERT_TRUE(qvdbToFieldValue(QVRxValue(true), value));
  // There is no boolean type among the field values here: true is stored as the whole number 1.
  EXPECT_EQ(value.dataType(), QVValue::kLong);
  EXPECT_EQ(static_cast<int>(value), 1);
  ASSERT_TRUE(qvdbToFieldValue(QVRxValue(2.5), value));
  EXPECT_EQ(value.dataType(), QVValue::kDouble);
  EXPECT_DOUBLE_EQ(static_cast<double>(value), 2.5);
  ASSERT_TRUE(qvdbToFieldValue(QVRxValue(static_cast<short>(-3)), value));
  EXPECT_EQ(static_cast<int>(value), -3);
  ASSERT_TRUE(qvdbToFieldValue(QVRxValue(7u), value));
  EXPECT_EQ(static_cast<int>(value), 7);
  // Wide integers: held when they fit, refused without throwing otherwise.
  ASSERT_TRUE(qvdbToFieldValue(QVRxValue(42LL), value));
  EXPECT_EQ(static_cast<int>(value), 42);
  QVFdFieldValue kept(L"kept");
  // 1 << 40 is 1099511627776, far above the 2147483647 that a 32-bit value holds. A refused
  // conversion must leave the target alone, so "kept" survives this and the two refusals after it.
  EXPECT_FALSE(qvdbToFieldValue(QVRxValue(1LL << 40), kept));
  EXPECT_FALSE(qvdbToFieldValue(QVRxValue(~0ULL), kept));
  EXPECT_FALSE(qvdbToFieldValue(QVRxValue(), kept));
  EXPECT_EQ(textOf(kept), L"kept");
}

// --- the shared drawings

bool holdsVariables(const qvtest::Drawing& d) {
  for (const char* name : {"uncommon.dxf", "mtext_complex_inline_codes.dxf"})
    if (d.path.find(name) != std::string::npos)
      return true;
  return false;
}

class VariableDrawings : public qvtest::DrawingSaves {
 protected:
  VariableDrawings() : DrawingSaves("qv_variable_drawings_") {}
};

// The pointers belong to the database and are good as long as it lives. The fields come in the
// order of the walk over the drawing, and the test below compares drawings position by position.
std::vector<QVDbField*> variableFields(QVDbDatabase& db) {
  std::vector<QVDbField*> fields;
  qvtest::forEachHandleObject(db, [&](std::uint64_t, QVDbObject* object) {
    if (auto* field = dynamic_cast<QVDbField*>(object))
      if (QVDB::String(impl(field)->evaluatorId).compareNoCase(L"AcVar") == 0)
        fields.push_back(field);
  });
  return fields;
}

TEST_P(VariableDrawings, VariableFieldsEvaluateAgainAndSavesKeepTheirValues) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(source, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::vector<QVDbField*> fields = variableFields(source);
  // Guards against a pass on a drawing in which no variable field was recognised.
  ASSERT_FALSE(fields.empty());
  const wchar_t* opened = nullptr;
  ASSERT_EQ(source.getFilename(opened), QVDB::eOk);
  const QVDB::String ownName = opened;
  for (QVDbField* field : fields) {
    QVValue item;
    ASSERT_EQ(field->getData(L"Variable", &item), QVDB::eOk);
    const QVDB::String name = textOf(item);
    SCOPED_TRACE(name.ToUtf8().c_str());
    // Evaluated on demand although the file already brought a value, so what is checked below was
    // worked out now and not just read.
    ASSERT_EQ(field->evaluate(QVDbField::kOnDemand, &source), QVDB::eOk);
    EXPECT_EQ(field->evaluationStatus(), QVDbField::kSuccess);
    QVFdFieldValue value;
    ASSERT_EQ(field->getValue(value), QVDB::eOk);
    if (name.compareNoCase(L"Date") == 0) {
      EXPECT_EQ(value.dataType(), QVValue::kDate);
    } else if (name.compareNoCase(L"Filename") == 0) {
      EXPECT_EQ(textOf(value), ownName) << textOf(value).ToUtf8().c_str() << " / " << ownName.ToUtf8().c_str();
      // "%fn6" asks for the name with its extension and without its folder.
      EXPECT_EQ(QVDB::String(field->getValue()),
                QVDB::String(std::filesystem::path(d.path).filename().wstring().c_str()));
    }
  }
  // Taken after the evaluation and before the saves: the copies have to show the new texts, not
  // those that the file came with.
  std::vector<std::wstring> shown;
  for (QVDbField* field : fields)
    shown.emplace_back(field->getValue());

  QVDbDatabase dwg(false, true);
  saveAndReadBack(source, 33, dwg);
  if (HasFatalFailure())
    return;
  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str()), QVDB::eOk);
  QVDbDatabase fromDxf(false, true);
  // Stricter than the read of the source, which may need recovery: a file written here has to open
  // without it.
  ASSERT_EQ(fromDxf.ReadFile(dxf.wstring().c_str()), QVDB::eOk);
  for (QVDbDatabase* copy : {&dwg, &fromDxf}) {
    std::vector<std::wstring> again;
    for (QVDbField* field : variableFields(*copy))
      again.emplace_back(field->getValue());
    // Comparing the whole lists also catches a field that was lost or added on the way.
    EXPECT_EQ(again, shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, VariableDrawings, ::testing::ValuesIn(qvtest::drawingCases(holdsVariables)),
                         qvtest::DrawingName());

}  // namespace
