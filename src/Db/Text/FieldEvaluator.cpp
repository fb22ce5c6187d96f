/*
 * Evaluates fields: evaluators recognise field codes, compute a value into a result object and
 * format the field's value as text, while a loader builds, owns and finds them. They are created
 * by class name, so their classes must be registered before a loader is made. The variable
 * evaluator reads the drawing, its current layout, its file or the host. Object properties are
 * first compiled into data items on the field, which evaluation then reads. A returned eOk does
 * not by itself mean success: the status in the result tells.
 */
#include "Text/FieldEvaluator.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/FdFieldResult.h>
#include <QV/Db/FdFieldValue.h>

#include <QV/Base/RxValue.h>
#include <QV/Base/TimeStamp.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbDynBlockReference.h>
#include <QV/Db/DbEntityHyperlinkPE.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbHyperlink.h>
#include <QV/Db/DbHyperlinkCollection.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbPlotSettingsValidator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/FdFieldEnginePE.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/RxSystemServices.h>

#include "Text/FdFieldImpl.h"
#include "Text/FieldExprParser.h"

#include <climits>
#include <cwchar>
#include <memory>
#include <stdexcept>

namespace {

constexpr wchar_t kBaseClass[] = L"AcEvaluatorBase";
constexpr wchar_t kDummyClass[] = L"QVDummyEvaluator";
constexpr wchar_t kTextClass[] = L"QVTextEvaluator";
constexpr wchar_t kVarClass[] = L"QVVarEvaluator";
constexpr wchar_t kDieselClass[] = L"QVDieselEvaluator";
constexpr wchar_t kSheetSetClass[] = L"QVSheetSetEvaluator";
constexpr wchar_t kObjPropClass[] = L"QVObjPropEvaluator";
constexpr wchar_t kExprClass[] = L"QVExprEvaluator";
constexpr wchar_t kCacheClass[] = L"QVCacheEvaluator";
constexpr wchar_t kLoaderClass[] = L"QVEvaluatorLoaderImpl";

constexpr wchar_t kDummyId[] = L"Dummy";
constexpr wchar_t kTextId[] = L"_text";
constexpr wchar_t kCacheId[] = L"Cache";
constexpr wchar_t kNotYetEvaluated[] = L"not_yet_evaluated";
// What a code holds that the text and the stand-in claim.
constexpr wchar_t kTextMarker[] = L"\\FldIdx ";
// The underscore keeps the two markers apart: neither is contained in the other, so a code with
// one of them is claimed by one evaluator only. The trailing space is part of the match.
constexpr wchar_t kDummyMarker[] = L"\\_FldIdx ";

// The loader's table: every key with the class of its own evaluator.
struct TableRow {
  const wchar_t* key;
  const wchar_t* className;
};
// The DIESEL, sheet-set and object-property keys lead to the stored-value class, so through this
// table such fields give the value they already hold. Rows that share a class still get an object
// each. The keys differ even when case is ignored.
constexpr TableRow kTable[] = {
    {L"AcVar", kVarClass},          {L"AcVar.16.2", kVarClass},      {L"AcVar.17.0", kVarClass},
    {L"_text", kTextClass},         {L"AcExpr", kExprClass},         {L"AcExpr.16.2", kExprClass},
    {L"AcDiesel", kCacheClass},     {L"AcSm", kCacheClass},          {L"AcSm.16.2", kCacheClass},
    {L"AcObjProp", kCacheClass},    {L"AcObjProp.16.2", kCacheClass}, {L"DUMMY", kDummyClass},
};

// A new object of the class registered under the name; null while the
// class makes none.
template <class T>
T* createThrough(const wchar_t* className) {
  // The name is looked up at the time of the call, so a class whose rxInit has not run yet gives
  // null here without an error.
  QVRxClass* cls = dwgClassMapDesc(className);
  if (cls == nullptr || cls->constructor() == nullptr)
    return nullptr;
  QVRxObject* made = cls->create();
  // The registry creates plain QVRxObjects. One that is not of the type asked for is freed here,
  // since the caller gets only null and could not free it.
  auto* object = dynamic_cast<T*>(made);
  if (object == nullptr)
    delete made;
  return object;
}

QVDB::String rawCode(QVDbField* field) { return field->getFieldCode(QVDbField::kFieldCodeRaw); }

QVDB::String evaluatedText(QVDbField* field) { return field->getFieldCode(QVDbField::kEvaluatedText); }

// Case counts, and the part may stand anywhere in the text.
bool holds(const QVDB::String& text, const wchar_t* part) { return text.find(part) != QVDB::String::npos; }

}  // namespace

bool QVDB::LessNoCase::operator()(const String& a, const String& b) const { return makeLower(a) < makeLower(b); }

// ============================================================ the base

QVEvaluatorBase::QVEvaluatorBase(const wchar_t* id) : m_id(id) {}

// Points into the evaluator's own string, so it must not be used after the evaluator is gone.
const wchar_t* QVEvaluatorBase::evaluatorId() const { return m_id.c_str(); }

// Serves evaluators whose codes need no preparation. A caller may compile without a result object,
// whereas the evaluate methods use theirs unchecked and need one.
QVDB::ErrorStatus QVEvaluatorBase::compile(QVDbField*, QVDbDatabase*, QVFdFieldResult* result) {
  if (result != nullptr)
    result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVEvaluatorBase::initialize(QVDbField*) { return QVDB::eOk; }

QV_FD_RUNTIME_CLASS(QVEvaluatorBase, QVFdFieldEvaluator, kBaseClass, QVFdFieldEvaluator::desc())

QVRxObject* QVEvaluatorBase::pseudoConstructor() {
  throw std::runtime_error(QVDB::DbMessages::kEvaluatorBasePseudoConstructor);
}

// ============================================================ stand-in

QVDummyEvaluator::QVDummyEvaluator() : QVEvaluatorBase(kDummyId) {}

const wchar_t* QVDummyEvaluator::evaluatorId(QVDbField* field) {
  // Null means no claim and sends the loader's search on to the next evaluator.
  return field != nullptr && holds(rawCode(field), kDummyMarker) ? kDummyId : nullptr;
}

QVDB::ErrorStatus QVDummyEvaluator::evaluate(QVDbField*, int, QVDbDatabase*, QVFdFieldResult* result) {
  // A local value is enough, as QVFdFieldResultImpl copies it during the call.
  const QVFdFieldValue value(kNotYetEvaluated);
  result->setFieldValue(&value);
  result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDummyEvaluator::format(QVDbField*, QVDB::String& text) {
  // The text is fixed and does not depend on the field, which is not looked at here or in
  // evaluate.
  text = kNotYetEvaluated;
  return QVDB::eOk;
}

QV_FD_RUNTIME_CLASS(QVDummyEvaluator, QVEvaluatorBase, kDummyClass, QVEvaluatorBase::desc())

QVRxObject* QVDummyEvaluator::pseudoConstructor() { return new QVDummyEvaluator; }

QVDummyEvaluator* QVDummyEvaluator::createObject() { return createThrough<QVDummyEvaluator>(kDummyClass); }

// ============================================================ text

QVTextEvaluator::QVTextEvaluator() : QVEvaluatorBase(kTextId) {}

const wchar_t* QVTextEvaluator::evaluatorId(QVDbField* field) {
  return field != nullptr && holds(rawCode(field), kTextMarker) ? kTextId : nullptr;
}

QVDB::ErrorStatus QVTextEvaluator::evaluate(QVDbField* field, int, QVDbDatabase*, QVFdFieldResult* result) {
  // The text the field was last evaluated to becomes its value, and format gives the same text
  // back, so evaluating again changes nothing.
  const QVFdFieldValue value(evaluatedText(field));
  result->setFieldValue(&value);
  result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVTextEvaluator::format(QVDbField* field, QVDB::String& text) {
  text = evaluatedText(field);
  return QVDB::eOk;
}

QV_FD_RUNTIME_CLASS(QVTextEvaluator, QVEvaluatorBase, kTextClass, QVEvaluatorBase::desc())

QVRxObject* QVTextEvaluator::pseudoConstructor() { return new QVTextEvaluator; }

QVTextEvaluator* QVTextEvaluator::createObject() { return createThrough<QVTextEvaluator>(kTextClass); }

// ============================================================ stored value

QVCacheEvaluator::QVCacheEvaluator() : QVEvaluatorBase(kCacheId) {}

// A stored value is no evidence of a kind of field: answering no claim lets
// the search go on to the evaluators that read codes.
const wchar_t* QVCacheEvaluator::evaluatorId(QVDbField*) { return nullptr; }

QVDB::ErrorStatus QVCacheEvaluator::evaluate(QVDbField* field, int, QVDbDatabase*, QVFdFieldResult* result) {
  // The stored value is passed on without a look at the field's code, which is how kinds of field
  // that the loader's table does not compute keep their content. The outcome is a success whatever
  // getValue answers.
  QVFdFieldValue value;
  field->getValue(value);
  result->setFieldValue(&value);
  result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCacheEvaluator::format(QVDbField* field, QVDB::String& text) {
  text = field->getValue();
  return QVDB::eOk;
}

QV_FD_RUNTIME_CLASS(QVCacheEvaluator, QVEvaluatorBase, kCacheClass, QVEvaluatorBase::desc())

QVRxObject* QVCacheEvaluator::pseudoConstructor() { return new QVCacheEvaluator; }

QVCacheEvaluator* QVCacheEvaluator::createObject() { return createThrough<QVCacheEvaluator>(kCacheClass); }

// ============================================================ the loader

QVEvaluatorLoaderImpl::QVEvaluatorLoaderImpl() {
  // A row whose class gives no evaluator is left out silently, and looking up its key then finds
  // nothing.
  for (const TableRow& row : kTable)
    if (QVFdFieldEvaluator* evaluator = createThrough<QVFdFieldEvaluator>(row.className))
      m_evaluators.emplace(row.key, evaluator);
}

QVEvaluatorLoaderImpl::~QVEvaluatorLoaderImpl() {
  // Evaluators handed out by the two lookups stay the loader's property and must not be used after
  // it.
  for (auto& entry : m_evaluators)
    delete entry.second;
}

QVFdFieldEvaluator* QVEvaluatorLoaderImpl::findEvaluator(QVDbField* field, const wchar_t*& evaluatorId) {
  // evaluatorId is overwritten at each step, so on failure it holds the last answer, null or
  // empty, and both mean no claim. An evaluator can claim more than one id: the one made for
  // "AcExpr" also claims codes marked "\AcExpr.16.2 ", so the id, not the entry found, tells the
  // form of the code.
  for (auto& entry : m_evaluators) {
    evaluatorId = entry.second->evaluatorId(field);
    if (evaluatorId != nullptr && *evaluatorId != L'\0')
      return entry.second;
  }
  return nullptr;
}

QVFdFieldEvaluator* QVEvaluatorLoaderImpl::getEvaluator(const wchar_t* evaluatorId) {
  if (evaluatorId == nullptr)
    return nullptr;
  const auto found = m_evaluators.find(QVDB::String(evaluatorId));
  return found != m_evaluators.end() ? found->second : nullptr;
}

QV_FD_RUNTIME_CLASS(QVEvaluatorLoaderImpl, QVFdFieldEvaluatorLoader, kLoaderClass,
                    QVFdFieldEvaluatorLoader::desc())

QVRxObject* QVEvaluatorLoaderImpl::pseudoConstructor() { return new QVEvaluatorLoaderImpl; }

// ============================================================ shared steps

QVDbDatabase* QVEvaluatorBase::database(QVDbField* field) {
  // A field that is in no drawing falls back on the drawing the host has current. Without a host
  // extension there is none either, and callers have to allow for null.
  if (field != nullptr && field->database() != nullptr)
    return field->database();
  if (QVFdFieldEnginePE* extension = qvfdFieldEnginePE())
    return extension->currentDatabase();
  return nullptr;
}

namespace {

// The data item of a field that holds the variable's name.
constexpr wchar_t kVariableItem[] = L"Variable";
constexpr wchar_t kNotSupported[] = L"Variable not supported";
// A bit of the evaluation context, tested for PlotDate.
constexpr int kPlotting = 0x4;
// Status numbers for the result, used beside those of QVDbField: the first when the context or the
// field's data do not allow an evaluation, the second when one was tried and gave nothing.
constexpr int kNotPossible = 32;
constexpr int kFailed = 64;

bool startsNoCase(const QVDB::String& text, const wchar_t* prefix) {
  const unsigned long n = std::wcslen(prefix);
  return text.length() >= n && QVDB::makeLower(text.substr(0, n)) == QVDB::makeLower(QVDB::String(prefix));
}

// A missing item and one that is not a string both read as empty, which the variable evaluator
// takes as the sign of a hyperlink field.
QVDB::String textItem(QVDbField* field, const wchar_t* key) {
  QVValue item;
  QVDB::String text;
  if (field->getData(key, &item) == QVDB::eOk && item.dataType() == QVValue::kString)
    item.get(text);
  return text;
}

QVDB::String digits(int number) { return QVDB::String::to_string(number); }

// The display text of the field's first hyperlink, empty without one.
QVDB::String firstHyperlink(QVDbField* field) {
  auto* extension = dynamic_cast<QVDbEntityHyperlinkPE*>(field->queryX(QVDbEntityHyperlinkPE::desc()));
  if (extension == nullptr)
    return QVDB::String();
  QVDbHyperlinkCollection* links = nullptr;
  if (extension->getHyperlinkCollection(field, links, false, true) != QVDB::eOk || links == nullptr)
    return QVDB::String();
  // The collection has to be freed here. The text returned below is copied out before that
  // happens.
  std::unique_ptr<QVDbHyperlinkCollection> owned(links);
  if (links->count() == 0 || links->item(0) == nullptr)
    return QVDB::String();
  return links->item(0)->getDisplayString();
}

// The text between the second and the third "#".
QVDB::String hrefTarget(const QVDB::String& name) {
  // A missing "#" carries npos on through the later searches, so one test at the end is enough. In
  // "\href 1#2#abc#0" the marks stand at 7, 9 and 13, and the 13 - 9 - 1 = 3 characters from 10 on
  // are returned: "abc".
  const unsigned long first = name.find(L'#');
  const unsigned long second = first == QVDB::String::npos ? first : name.find(L'#', first + 1);
  const unsigned long third = second == QVDB::String::npos ? second : name.find(L'#', second + 1);
  if (third == QVDB::String::npos)
    return QVDB::String();
  return name.substr(second + 1, third - second - 1);
}

// The drawing's own file name.
QVDB::String ownFileName(QVDbDatabase* database) {
  const wchar_t* name = nullptr;
  // Each failure reads as an empty name, which callers take as no file to look at.
  if (database == nullptr || database->getFilename(name) != QVDB::eOk || name == nullptr)
    return QVDB::String();
  return name;
}

// The file name the host shows for the drawing, else its own.
QVDB::String shownFileName(QVDbDatabase* database) {
  if (database == nullptr)
    return QVDB::String();
  // An installed extension has the last word, even when its answer is empty.
  if (QVFdFieldEnginePE* extension = qvfdFieldEnginePE())
    return extension->fileName(database);
  return ownFileName(database);
}

QVDbLayout* currentLayout(QVDbDatabase* database) {
  // Callers test the layout for null, which is the answer without a drawing.
  if (database == nullptr)
    return nullptr;
  return database->currentLayoutId().openObject<QVDbLayout>(QVDB::kForRead);
}

using SummaryGetter = QVDB::ErrorStatus (QVDbDatabaseSummaryInfo::*)(QVDB::String&) const;

QVDB::String summaryText(QVDbDatabase* database, SummaryGetter getter) {
  QVDbDatabaseSummaryInfo* info = nullptr;
  QVDB::String text;
  // The drawing's own object, not a copy.
  if (database == nullptr || qvdbGetSummaryInfo(database, info) != QVDB::eOk || info == nullptr)
    return text;
  // A failed read clears whatever the getter left in the text, so callers do not see a partial
  // answer.
  if ((info->*getter)(text) != QVDB::eOk)
    text.clear();
  return text;
}

QVDB::String plotOrientation(short rotation) {
  // The texts are fixed English ones, and a rotation outside 0 to 3 gives an empty text.
  switch (rotation) {
    case 0:
      return L"Portrait";
    case 1:
      return L"Landscape";
    case 2:
      return L"Portrait (upside-down)";
    case 3:
      return L"Landscape (upside-down)";
    default:
      return QVDB::String();
  }
}

// The media name the host's validator shows. The engine's own services have
// no validator: their not-implemented error reaches the field's caller, as
// the paper's name needs a host that knows its plot devices.
QVDB::String paperSize(QVDbDatabase* database, QVDbLayout* layout) {
  // The drawing is used unchecked, so the caller has to rule out null first; the layout may be
  // null.
  QVDbHostApplicationServices* services = database->appServices();
  if (services == nullptr || layout == nullptr)
    return QVDB::String();
  QVDbPlotSettingsValidator* validator = services->plotSettingsValidator();
  if (validator == nullptr)
    return QVDB::String();
  return validator->getMediaDisplayName(layout, layout->getCanonicalMediaName());
}

}  // namespace

// ============================================================ variables

QVVarEvaluator::QVVarEvaluator() : QVEvaluatorBase(L"AcVar") {}

// Claims no field: variable fields carry their evaluator's id.
const wchar_t* QVVarEvaluator::evaluatorId(QVDbField*) { return nullptr; }

QVDB::ErrorStatus QVVarEvaluator::compile(QVDbField*, QVDbDatabase*, QVFdFieldResult*) {
  QV_NOT_IMPLEMENTED("compile");
}

QVDB::ErrorStatus QVVarEvaluator::evaluate(QVDbField* field, int context, QVDbDatabase* database,
                                           QVFdFieldResult* result) {
  // The branches below fill this value. Whether it is valid at the end decides between success and
  // failure, except for names that set alwaysSucceeds.
  QVFdFieldValue value;
  const QVDB::String name = textItem(field, kVariableItem);
  bool alwaysSucceeds = false;
  // Two forms are settled ahead of the list of names: no name at all gives the field's first
  // hyperlink, and a name beginning with "\href " gives the target cut out of it.
  if (name.isEmpty())
    value = QVFdFieldValue(firstHyperlink(field));
  else if (startsNoCase(name, L"\\href "))
    value = QVFdFieldValue(hrefTarget(name));
  const QVDB::String lower = QVDB::makeLower(name);
  // Both sides are lowered, so names match in any case. The name itself keeps its case for the
  // parts handed on further down.
  auto is = [&](const wchar_t* row) { return lower == QVDB::makeLower(QVDB::String(row)); };
  auto layoutText = [&](QVDB::String (QVDbPlotSettings::*getter)() const) {
    // The layout is opened only when a branch asks for it. Without one the value becomes an empty
    // text.
    QVDbLayout* layout = currentLayout(database);
    value = QVFdFieldValue(layout != nullptr ? (layout->*getter)() : QVDB::String());
  };
  // Keeps these two forms away from the last branch, which would otherwise ask for a system
  // variable of that name.
  if (name.isEmpty() || startsNoCase(name, L"\\href ")) {
    // Answered above.
  } else if (is(L"Date")) {
    QVTimeStamp now(QVTimeStamp::kInitUniversalTime);
    value.setDate(now.packedValue());
  } else if (is(L"PlotDate")) {
    // There is a plot date only while plotting. Otherwise the value is cleared and the status says
    // not possible, while the call itself still returns eOk.
    if ((context & kPlotting) == 0) {
      result->setFieldValue(nullptr);
      result->setEvaluationStatus(kNotPossible, 0, nullptr);
      return QVDB::eOk;
    }
    QVTimeStamp now(QVTimeStamp::kInitUniversalTime);
    value.setDate(now.packedValue());
    alwaysSucceeds = true;
  } else if (is(L"Author")) {
    value = QVFdFieldValue(summaryText(database, &QVDbDatabaseSummaryInfo::getAuthor));
  } else if (is(L"Comments")) {
    value = QVFdFieldValue(summaryText(database, &QVDbDatabaseSummaryInfo::getComments));
  } else if (is(L"HyperlinkBase")) {
    value = QVFdFieldValue(summaryText(database, &QVDbDatabaseSummaryInfo::getHyperlinkBase));
  } else if (is(L"Keywords")) {
    value = QVFdFieldValue(summaryText(database, &QVDbDatabaseSummaryInfo::getKeywords));
  } else if (is(L"LastSavedBy")) {
    value = QVFdFieldValue(summaryText(database, &QVDbDatabaseSummaryInfo::getLastSavedBy));
  } else if (is(L"Subject")) {
    value = QVFdFieldValue(summaryText(database, &QVDbDatabaseSummaryInfo::getSubject));
  } else if (is(L"Title")) {
    value = QVFdFieldValue(summaryText(database, &QVDbDatabaseSummaryInfo::getTitle));
  } else if (is(L"DeviceName")) {
    layoutText(&QVDbPlotSettings::getPlotCfgName);
  } else if (is(L"PageSetupName")) {
    layoutText(&QVDbPlotSettings::getPlotSettingsName);
  } else if (is(L"PaperSize")) {
    value = QVFdFieldValue(database != nullptr ? paperSize(database, currentLayout(database)) : QVDB::String());
  } else if (is(L"PlotStyleTable")) {
    layoutText(&QVDbPlotSettings::getCurrentStyleSheet);
  } else if (is(L"PlotScale")) {
    // Without a layout to read there is no scale: the evaluation fails.
    if (QVDbLayout* layout = currentLayout(database)) {
      double scale = 0.0;
      if (layout->useStandardScale()) {
        layout->getStdScale(scale);
      } else {
        // A custom scale is the quotient of its two numbers: 1 and 50 give 0.02.
        double numerator = 0.0;
        double denominator = 0.0;
        layout->getCustomPrintScale(numerator, denominator);
        scale = numerator / denominator;
      }
      value = QVFdFieldValue(scale);
    }
  } else if (is(L"PlotOrientation")) {
    QVDbLayout* layout = currentLayout(database);
    value = QVFdFieldValue(layout != nullptr ? plotOrientation(layout->plotRotation()) : QVDB::String());
  } else if (is(L"Login")) {
    // Without a drawing or an answer the value stays as it was, and the test at the end decides.
    if (database != nullptr)
      if (const ResBufChain chain{database->getSysVar(L"LOGINNAME")})
        value.set(*chain);
  } else if (is(L"CreateDate") || is(L"SaveDate")) {
    // Only the drawing's own file is looked at.
    const QVDB::String file = ownFileName(database);
    // Without a file name or system services no date is set, yet the evaluation still ends as a
    // success. The two names differ only in which of the file's times is read.
    if (!file.isEmpty() && qvrxSystemServices() != nullptr)
      value.setDate(is(L"CreateDate") ? qvrxSystemServices()->getFileCTime(file)
                                      : qvrxSystemServices()->getFileMTime(file));
    alwaysSucceeds = true;
  } else if (is(L"FileName")) {
    value = QVFdFieldValue(shownFileName(database));
  } else if (is(L"FileSize")) {
    const QVDB::String file = ownFileName(database);
    if (!file.isEmpty() && qvrxSystemServices() != nullptr) {
      // The number is brought into the range 0 to 2147483647 before the cast: 3000000000 bytes are
      // shown as 2147483647, and a negative answer as 0.
      const std::int64_t size = qvrxSystemServices()->getFileSize(file);
      // A size a 32-bit value cannot hold is shown as the largest it can.
      value = QVFdFieldValue(static_cast<int>(size > INT_MAX ? INT_MAX : size < 0 ? 0 : size));
    }
    alwaysSucceeds = true;
  } else if (startsNoCase(name, L"CustomDP.")) {
    // Only the summary information answers.
    QVDbDatabaseSummaryInfo* info = nullptr;
    if (database != nullptr && qvdbGetSummaryInfo(database, info) == QVDB::eOk && info != nullptr) {
      QVDB::String text;
      // "CustomDP." has nine characters, so "CustomDP.Client" asks for "Client", in the case it
      // was written. A property that is not found sets no value but still counts as a success.
      if (info->getCustomSummaryInfo(name.substr(9).c_str(), text) == QVDB::eOk)
        value = QVFdFieldValue(text);
    }
    alwaysSucceeds = true;
  } else if (startsNoCase(name, L"Lisp.")) {
    // Only the host answers.
    if (QVFdFieldEnginePE* extension = qvfdFieldEnginePE())
      extension->getLispVariable(name.substr(5), value);
  } else if (database != nullptr) {
    // Whatever the list above does not take is read as a system variable, in upper case. This
    // branch has to stay last, or it would catch the names that have a meaning of their own.
    if (const ResBufChain chain{database->getSysVar(QVDB::makeUpper(name))})
      value.set(*chain);
  }
  // A failure is told through the status and the message only; the return code is eOk in both
  // cases.
  if (value.isValid() || alwaysSucceeds) {
    result->setFieldValue(&value);
    result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  } else {
    result->setFieldValue(nullptr);
    result->setEvaluationStatus(kFailed, 0, kNotSupported);
  }
  return QVDB::eOk;
}

namespace {

// How the field's format string is prepared: the first two rules fit it to the drawing's units,
// the third fills in a default for numbers, and the last takes it as it stands.
enum class FormatRule { kVariable, kObjectProperty, kExpression, kPlain };

// Points count as numbers, since units and precision apply to their coordinates too.
bool isNumeric(QVValue::DataType type) {
  return type == QVValue::kDouble || type == QVValue::kPoint || type == QVValue::k3dPoint;
}

QVDB::ErrorStatus formatValue(QVDbField* field, QVDB::String& text, FormatRule rule) {
  QVValue value;
  const QVDB::ErrorStatus read = field->getValue(value);
  if (read != QVDB::eOk)
    return read;
  // A null format is treated as an empty one, so that the searches below have a string to work on.
  QVDB::String fmt = field->getFormat() != nullptr ? field->getFormat() : L"";
  if (rule == FormatRule::kVariable || rule == FormatRule::kObjectProperty) {
    QVDbDatabase* database = QVEvaluatorBase::database(field);
    if (database != nullptr && isNumeric(value.dataType())) {
      // In a variable's format "q0" asks for the drawing's units: with lunits 2 and luprec 4 the
      // whole format, not only the mark, becomes "%lu2%pr4". "q1" does the same with dimaltu and
      // dimaltd, and a format with another "q" is left alone. An object property goes through
      // fixPrecision whether there is a "q" or not.
      if (rule == FormatRule::kObjectProperty || fmt.find(L'q') == QVDB::String::npos)
        fixPrecision(fmt, database);
      else if (fmt.find(L"q0") != QVDB::String::npos)
        fmt = L"%lu" + digits(database->lunits()) + L"%pr" + digits(database->luprec());
      else if (fmt.find(L"q1") != QVDB::String::npos)
        fmt = L"%lu" + digits(database->dimaltu()) + L"%pr" + digits(database->dimaltd());
    }
  } else if (rule == FormatRule::kExpression) {
    // Only an empty format gets this default. Unlike in the rules above, nothing is taken from the
    // drawing, so "%lu6" reaches the value as it is.
    if (fmt.isEmpty() && (value.dataType() == QVValue::kDouble || value.dataType() == QVValue::k3dPoint))
      fmt = L"%lu6%pr6";
  }
  return value.format(fmt.c_str(), text) ? QVDB::eOk : static_cast<QVDB::ErrorStatus>(1);
}

}  // namespace

QVDB::ErrorStatus QVVarEvaluator::format(QVDbField* field, QVDB::String& text) {
  return formatValue(field, text, FormatRule::kVariable);
}

QV_FD_RUNTIME_CLASS(QVVarEvaluator, QVEvaluatorBase, kVarClass, QVEvaluatorBase::desc())

QVRxObject* QVVarEvaluator::pseudoConstructor() { return new QVVarEvaluator; }

QVVarEvaluator* QVVarEvaluator::createObject() { return createThrough<QVVarEvaluator>(kVarClass); }

// Puts the drawing's own unit codes in place of "%lu6" or "%au5" and adds a precision where none
// is given. With lunits 2 and luprec 4, "%lu6" becomes "%lu2" and then "%lu2%pr4", while an empty
// format becomes "%lu2%pr6". A format with "%sn" stays as it is.
void fixPrecision(QVDB::String& format, QVDbDatabase* database) {
  if (database == nullptr || format.find(L"%sn") != QVDB::String::npos)
    return;
  // Only one of the two is replaced: beside "%lu6" an "%au5" is left standing.
  if (format.find(L"%lu6") != QVDB::String::npos)
    format.replace(L"%lu6", (L"%lu" + digits(database->lunits())).c_str());
  else if (format.find(L"%au5") != QVDB::String::npos)
    format.replace(L"%au5", (L"%au" + digits(database->aunits())).c_str());
  // A precision written in the format wins over the drawing's.
  if (format.find(L"%pr") != QVDB::String::npos)
    return;
  // The linear code is preferred to the angular one. The precision goes in at its position + 4,
  // behind three characters and one digit. The length tests turn away a code cut short at the end,
  // such as a bare "%lu", which gets the default appended instead.
  const unsigned long linear = format.find(L"%lu");
  const unsigned long angular = format.find(L"%au");
  // Behind the one-digit unit code.
  if (linear != QVDB::String::npos && linear + 4 <= format.length())
    format.insert(linear + 4, L"%pr" + digits(database->luprec()));
  else if (angular != QVDB::String::npos && angular + 4 <= format.length())
    format.insert(angular + 4, L"%pr" + digits(database->auprec()));
  else
    format += L"%lu2%pr6";
}

void fixPointCoords(QVDB::String&, QVValue::DataType) {}

bool qvdbToFieldValue(const QVRxValue& value, QVFdFieldValue& result) {
  // The result is written only on the way to true; when false is returned it keeps its former
  // value. A bool becomes 1 or 0.
  if (const bool* b = rxvalue_cast<bool>(&value)) {
    result = QVFdFieldValue(*b ? 1 : 0);
  } else if (const short* s = rxvalue_cast<short>(&value)) {
    result = QVFdFieldValue(static_cast<int>(*s));
  } else if (const unsigned short* us = rxvalue_cast<unsigned short>(&value)) {
    result = QVFdFieldValue(static_cast<int>(*us));
  } else if (const int* i = rxvalue_cast<int>(&value)) {
    result = QVFdFieldValue(*i);
  } else if (const unsigned int* u = rxvalue_cast<unsigned int>(&value)) {
    result = QVFdFieldValue(static_cast<int>(*u));
  } else if (const double* d = rxvalue_cast<double>(&value)) {
    result = QVFdFieldValue(*d);
  } else {
    // Wider integers: held when they fit in 32 bits, else not converted.
    long long wide = 0;
    bool fits = false;
    // A long has 32 or 64 bits depending on the platform, so it goes through the same range test
    // as the wider types.
    if (const long* l = rxvalue_cast<long>(&value)) {
      wide = *l;
      fits = true;
    } else if (const long long* ll = rxvalue_cast<long long>(&value)) {
      wide = *ll;
      fits = true;
    } else if (const unsigned long* ul = rxvalue_cast<unsigned long>(&value)) {
      // Compared while still unsigned: after a cast to a signed type a very large number could
      // turn negative and slip through the range test.
      fits = *ul <= static_cast<unsigned long>(INT_MAX);
      wide = fits ? static_cast<long long>(*ul) : 0;
    } else if (const unsigned long long* ull = rxvalue_cast<unsigned long long>(&value)) {
      fits = *ull <= static_cast<unsigned long long>(INT_MAX);
      wide = fits ? static_cast<long long>(*ull) : 0;
    } else {
      return false;
    }
    // A long long of 5000000000 ends here, as it is above 2147483647.
    if (!fits || wide < INT_MIN || wide > INT_MAX)
      return false;
    result = QVFdFieldValue(static_cast<int>(wide));
  }
  return true;
}

QVDB::ErrorStatus qvdbGetObjectProperty(QVDbObjectId, const QVDB::String&, QVFdFieldValue&) {
  QV_NOT_IMPLEMENTED("qvdbGetObjectProperty");
}

QVDB::ErrorStatus qvdbGetObjectPropertyRx(QVDbObjectId, const QVDB::String&, QVFdFieldValue&) {
  QV_NOT_IMPLEMENTED("qvdbGetObjectPropertyRx");
}

// ============================================================ DIESEL

QVDieselEvaluator::QVDieselEvaluator() : QVEvaluatorBase(L"AcDiesel") {}

const wchar_t* QVDieselEvaluator::evaluatorId(QVDbField*) { QV_NOT_IMPLEMENTED("evaluatorId"); }

QVDB::ErrorStatus QVDieselEvaluator::compile(QVDbField*, QVDbDatabase*, QVFdFieldResult*) {
  QV_NOT_IMPLEMENTED("compile");
}

QVDB::ErrorStatus QVDieselEvaluator::evaluate(QVDbField*, int, QVDbDatabase*, QVFdFieldResult*) {
  QV_NOT_IMPLEMENTED("evaluate");
}

QVDB::ErrorStatus QVDieselEvaluator::format(QVDbField*, QVDB::String&) { QV_NOT_IMPLEMENTED("format"); }

QV_FD_RUNTIME_CLASS(QVDieselEvaluator, QVEvaluatorBase, kDieselClass, QVEvaluatorBase::desc())

QVRxObject* QVDieselEvaluator::pseudoConstructor() { return new QVDieselEvaluator; }

QVDieselEvaluator* QVDieselEvaluator::createObject() { return createThrough<QVDieselEvaluator>(kDieselClass); }

// ============================================================ sheet sets

QVSheetSetEvaluator::QVSheetSetEvaluator() : QVEvaluatorBase(L"AcSm") {}

const wchar_t* QVSheetSetEvaluator::evaluatorId(QVDbField*) { QV_NOT_IMPLEMENTED("evaluatorId"); }

QVDB::ErrorStatus QVSheetSetEvaluator::compile(QVDbField*, QVDbDatabase*, QVFdFieldResult*) {
  QV_NOT_IMPLEMENTED("compile");
}

QVDB::ErrorStatus QVSheetSetEvaluator::evaluate(QVDbField* field, int, QVDbDatabase* database,
                                                QVFdFieldResult* result) {
  QVFdFieldEnginePE* extension = qvfdFieldEnginePE();
  // Sheet sets are answered by the host alone. Without one the field is marked as not yet
  // evaluated, which is no error for the caller.
  if (extension == nullptr) {
    result->setEvaluationStatus(QVDbField::kNotYetEvaluated, 0, nullptr);
    return QVDB::eOk;
  }
  QVDB::String text;
  const QVDB::ErrorStatus answer = extension->evaluateSheetSetField(text, field, database);
  // Invalid input is a failure both in the result and for the caller, whereas a wrong database
  // only marks the field as not yet evaluated. Any other answer counts as a success with the text
  // the host gave.
  if (answer == QVDB::eInvalidInput) {
    result->setEvaluationStatus(kFailed, 0, nullptr);
    return QVDB::eInvalidInput;
  }
  if (answer == QVDB::eWrongDatabase) {
    result->setEvaluationStatus(QVDbField::kNotYetEvaluated, 0, nullptr);
    return QVDB::eOk;
  }
  const QVFdFieldValue value(text);
  result->setFieldValue(&value);
  result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVSheetSetEvaluator::format(QVDbField* field, QVDB::String& text) {
  return formatValue(field, text, FormatRule::kPlain);
}

QV_FD_RUNTIME_CLASS(QVSheetSetEvaluator, QVEvaluatorBase, kSheetSetClass, QVEvaluatorBase::desc())

QVRxObject* QVSheetSetEvaluator::pseudoConstructor() { return new QVSheetSetEvaluator; }

QVSheetSetEvaluator* QVSheetSetEvaluator::createObject() {
  return createThrough<QVSheetSetEvaluator>(kSheetSetClass);
}

// ============================================================ object properties

namespace {

// Keys of the data items on the field. compile writes all of them but the ObjectPropertyId, and
// evaluate reads the id, the name, the parameter id and the unresolved id, so both sides have to
// use the same keys.
constexpr wchar_t kPropertyId[] = L"ObjectPropertyId";
constexpr wchar_t kPropertyName[] = L"ObjectPropertyName";
constexpr wchar_t kPropertyOption[] = L"ObjectPropertyOption";
constexpr wchar_t kPropertyOptionString[] = L"ObjectPropertyOptionString";
constexpr wchar_t kPropertyParameterId[] = L"ObjectPropertyParameterId";
constexpr wchar_t kPropertyUnresolvedId[] = L"ObjectPropertyUnresolvedId";
// Takes the place of an object id in the code of a field inside a block definition, where no block
// reference is known yet.
constexpr wchar_t kBlockRefMarker[] = L"?BlockRefId";

// Unlike in startsNoCase, case counts here.
bool startsWith(const QVDB::String& text, const wchar_t* prefix) {
  const unsigned long n = std::wcslen(prefix);
  return text.length() >= n && text.substr(0, n) == prefix;
}

// Reads the leading number as wcstol does: "12a" gives 12, and a text without digits gives 0.
int decimal(const QVDB::String& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

}  // namespace

QVObjPropEvaluator::QVObjPropEvaluator() : QVEvaluatorBase(L"AcObjProp") {}

const wchar_t* QVObjPropEvaluator::evaluatorId(QVDbField* field) {
  // The empty id means no claim, as null does in other evaluators; the loader's search accepts
  // both.
  if (field == nullptr)
    return L"";
  const QVDB::String code = rawCode(field);
  // The space closes the marker, so this test does not match the ".16.2" form, which is looked for
  // next.
  if (holds(code, L"\\AcObjProp "))
    return L"AcObjProp";
  if (holds(code, L"\\AcObjProp.16.2 "))
    return L"AcObjProp.16.2";
  return L"";
}

QVDB::ErrorStatus QVObjPropEvaluator::compile(QVDbField* field, QVDbDatabase*, QVFdFieldResult* result) {
  // Takes codes of one shape apart: "Object(?BlockRefId,1).Parameter(42).Length" gives the option
  // "1", the parameter "42" and the property "Length". Other shapes end in the not-implemented
  // error.
  QVDB::String code = field->getFieldCode(QVDbField::kStripOptions);
  // The code as stored begins with the evaluator's own marker.
  for (const wchar_t* marker : {L"\\AcObjProp ", L"\\AcObjProp.16.2 "})
    if (startsWith(code, marker))
      code = code.substr(std::wcslen(marker));
  const wchar_t* start = L"Object(?BlockRefId";
  if (!startsWith(code, start))
    QV_NOT_IMPLEMENTED("parseObjId");
  QVDB::String rest = code.substr(std::wcslen(start));
  // Counted from behind "?BlockRefId". Zero means there is no option; otherwise a comma has to
  // come first and the option is what follows it: in ",1)" the bracket is at 2 and one character
  // is taken.
  const unsigned long close = rest.find(L')');
  if (close == QVDB::String::npos || (close > 0 && rest[0] != L','))
    QV_NOT_IMPLEMENTED("parseObjId");
  const QVDB::String option = close > 0 ? rest.substr(1, close - 1) : QVDB::String();
  if (close + 1 >= rest.length() || rest[close + 1] != L'.')
    QV_NOT_IMPLEMENTED("parseObjId");
  rest = rest.substr(close + 2);
  const wchar_t* parameterStart = L"Parameter(";
  if (!startsWith(rest, parameterStart))
    QV_NOT_IMPLEMENTED("parseObjId");
  const unsigned long parameterEnd = rest.find(L')');
  if (parameterEnd == QVDB::String::npos || parameterEnd + 1 >= rest.length() || rest[parameterEnd + 1] != L'.')
    QV_NOT_IMPLEMENTED("parseObjId");
  const unsigned long from = std::wcslen(parameterStart);
  const QVDB::String parameter = rest.substr(from, parameterEnd - from);
  // Skips the ")" and the ".", which the test above has made sure are there. The property may
  // still be empty.
  const QVDB::String property = rest.substr(parameterEnd + 2);

  // The field is written to only after the whole code has been read, so a refused code leaves its
  // data items as they were. Empty parts are not stored.
  const QVValue marker(kBlockRefMarker);
  field->setData(kPropertyUnresolvedId, &marker);
  if (!property.isEmpty()) {
    const QVValue name(property);
    field->setData(kPropertyName, &name);
  }
  if (!parameter.isEmpty()) {
    const QVValue number(decimal(parameter));
    field->setData(kPropertyParameterId, &number);
  }
  if (!option.isEmpty()) {
    const QVValue text(option);
    // The option is kept both as written and as a number, under two keys.
    const QVValue number(decimal(option));
    field->setData(kPropertyOptionString, &text);
    field->setData(kPropertyOption, &number);
  }
  if (result != nullptr)
    result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVObjPropEvaluator::evaluate(QVDbField* field, int, QVDbDatabase*, QVFdFieldResult* result) {
  QVValue idItem;
  QVValue nameItem;
  // The id may be missing at this point, but the name may not: without it there is nothing to look
  // up or to show.
  const bool hasId = field->getData(kPropertyId, &idItem) == QVDB::eOk && idItem.isValid();
  if (field->getData(kPropertyName, &nameItem) != QVDB::eOk || !nameItem.isValid()) {
    result->setEvaluationStatus(kNotPossible, 0, nullptr);
    return QVDB::eInvalidInput;
  }
  QVDB::String propertyName;
  nameItem.get(propertyName);
  QVDbObjectId id;
  if (hasId)
    idItem.get(id);
  // An invalid or erased id counts as none. An answer is then possible only if the unresolved item
  // holds the marker that compile puts there; anything else is refused.
  if (!hasId || !id.isValid() || id.isErased()) {
    QVValue unresolved;
    if (field->getData(kPropertyUnresolvedId, &unresolved) != QVDB::eOk || !unresolved.isValid()) {
      result->setEvaluationStatus(kNotPossible, 0, nullptr);
      return QVDB::eInvalidInput;
    }
    QVDB::String text;
    unresolved.get(text);
    if (text != kBlockRefMarker) {
      result->setEvaluationStatus(kNotPossible, 0, nullptr);
      return QVDB::eInvalidInput;
    }
    // In the block definition the field shows the property's name.
    const QVFdFieldValue value(nameItem);
    result->setFieldValue(&value);
    result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
    return QVDB::eOk;
  }
  // The nearest block reference above the field.
  QVDbBlockReference* reference = nullptr;
  // The walk starts at the field's owner and ends at the first block reference, at an object that
  // cannot be opened or at the top. The limit of 1048576 steps ends it even if the owners formed a
  // loop.
  QVDbObjectId owner = field->ownerId();
  for (int steps = 0; !owner.isNull() && steps < 1 << 20; ++steps) {
    auto* object = dynamic_cast<QVDbObject*>(owner.openObject(QVDB::kForRead));
    if (object == nullptr)
      break;
    if ((reference = dynamic_cast<QVDbBlockReference*>(object)) != nullptr)
      break;
    owner = object->ownerId();
  }
  if (reference != nullptr && id != reference->objectId())
    QV_NOT_IMPLEMENTED("evaluate");
  QVValue parameterItem;
  // Zero stands for no parameter.
  int parameterId = 0;
  if (field->getData(kPropertyParameterId, &parameterItem) == QVDB::eOk && parameterItem.isValid())
    parameterItem.get(parameterId);
  // The host gets the result object to fill in. No status is set here; only its yes or no is
  // turned into a return code.
  if (QVFdFieldEnginePE* extension = qvfdFieldEnginePE())
    return extension->evaluateObjectProperty(propertyName, parameterId, id, result) ? QVDB::eOk
                                                                                     : QVDB::eInvalidInput;
  if (reference != nullptr && parameterId != 0 && QVDbDynBlockReference(reference->objectId()).isDynamicBlock())
    QV_NOT_IMPLEMENTED("evaluate");
  return QVDB::eNotImplementedYet;
}

QVDB::ErrorStatus QVObjPropEvaluator::format(QVDbField* field, QVDB::String& text) {
  // Numbers take the drawing's units and precision even when the format holds a "q".
  return formatValue(field, text, FormatRule::kObjectProperty);
}

QV_FD_RUNTIME_CLASS(QVObjPropEvaluator, QVEvaluatorBase, kObjPropClass, QVEvaluatorBase::desc())

QVRxObject* QVObjPropEvaluator::pseudoConstructor() { return new QVObjPropEvaluator; }

QVObjPropEvaluator* QVObjPropEvaluator::createObject() { return createThrough<QVObjPropEvaluator>(kObjPropClass); }

// ============================================================ formulas

QVExprEvaluator::QVExprEvaluator() : QVEvaluatorBase(L"AcExpr") {}

const wchar_t* QVExprEvaluator::evaluatorId(QVDbField* field) {
  if (field == nullptr)
    return L"";
  const QVDB::String code = rawCode(field);
  if (holds(code, L"\\AcExpr "))
    return L"AcExpr";
  if (holds(code, L"\\AcExpr.16.2 "))
    return L"AcExpr.16.2";
  return L"";
}

QVDB::ErrorStatus QVExprEvaluator::evaluate(QVDbField* field, int, QVDbDatabase* database, QVFdFieldResult* result) {
  try {
    // Lowering the code first lets the marker be found in any case, and the parser sees lower-case
    // names only. Of the 13 characters of "\acexpr (1+2)", nine are cut in front and one behind,
    // so substr(9, 3) leaves "1+2". Below 10 characters the unsigned length - 10 would wrap round,
    // hence the test.
    QVDB::String code = QVDB::makeLower(field->getFieldCode(static_cast<QVDbField::FieldCodeFlag>(0x1045)));
    // "\acexpr (" in front and ")" at the end.
    if (code.find(L"\\acexpr ") != QVDB::String::npos)
      code = code.length() >= 10 ? code.substr(9, code.length() - 10) : QVDB::String();
    // The record takes the field and the drawing into the parser and brings the value back.
    QVFieldExpr::QVExprEvalResult record;
    record.field = field;
    record.database = database;
    // Zero from the parser is not enough for a success; the value has to be valid too.
    if (evaluateExpr(code, record) == 0 && record.value.isValid()) {
      result->setFieldValue(&record.value);
      result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
      return QVDB::eOk;
    }
    // Unlike with variables, a failed formula is also returned to the caller as an error.
    result->setEvaluationStatus(kFailed, 0, nullptr);
    return QVDB::eInvalidInput;
  } catch (...) {
    // An exception from the parser or the field ends here as a status code, with the result object
    // left as it stood at that moment.
    return QVDB::eNotHandled;
  }
}

QVDB::ErrorStatus QVExprEvaluator::format(QVDbField* field, QVDB::String& text) {
  return formatValue(field, text, FormatRule::kExpression);
}

QV_FD_RUNTIME_CLASS(QVExprEvaluator, QVEvaluatorBase, kExprClass, QVEvaluatorBase::desc())

QVRxObject* QVExprEvaluator::pseudoConstructor() { return new QVExprEvaluator; }

QVExprEvaluator* QVExprEvaluator::createObject() { return createThrough<QVExprEvaluator>(kExprClass); }
