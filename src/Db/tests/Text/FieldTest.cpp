// Fields as texts see them: text fields, children, and the field code
// rebuilt for each of its flags, with the format taken from the code.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbField.h>

#include "Text/DbFieldImpl.h"
#include "support/TableDrawing.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using Flag = QVDbField::FieldCodeFlag;

QVDbFieldImpl* impl(QVDbField& field) { return QVDbFieldImpl::getImpl(&field); }

// Makes a field that belongs to no drawing and hasn't been evaluated. The evaluator and the code
// are stored directly, so nothing parses or checks them here. The caller owns the result and gives
// it up with release() when it becomes a child.
std::unique_ptr<QVDbField> fieldWith(const wchar_t* evaluator, const wchar_t* code) {
  // A field is found through its class, also when this is the first test run.
  qvtest::registerObjectClasses();
  auto field = std::make_unique<QVDbField>();
  impl(*field)->evaluatorId = evaluator;
  impl(*field)->fieldCode = code;
  return field;
}

// Takes the flags as an int, since several of them joined with | no longer have the enum's type.
std::wstring codeOf(const QVDbField& field, int flags) {
  return field.getFieldCode(static_cast<Flag>(flags)).c_str();
}

// A value without a format may answer null, which can't go into a wstring; it counts as empty
// here.
std::wstring formatOf(const QVDbField& field) {
  const wchar_t* format = QVDbFieldImpl::getImpl(&field)->value.getFormat();
  return format != nullptr ? format : L"";
}

// Field codes write an id as the decimal value of its stub's address. This differs from run to
// run, so the expected texts have to be built from the id and can't be written out.
std::wstring number(const QVDbObjectId& id) {
  return std::to_wstring(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(static_cast<QVDbStub*>(id))));
}

TEST(Field, ATextFieldIsATextWithChildren) {
  auto text = fieldWith(L"_text", L"on %<\\_FldIdx 0>%");
  EXPECT_FALSE(text->isTextField()) << "no child yet";
  // release() gives up the test's ownership before the child is appended; the plain pointer is
  // kept to compare with what getChild finds.
  QVDbField* child = fieldWith(L"AcVar", L"\\AcVar Date").release();
  impl(*text)->childFields.append(child);
  EXPECT_TRUE(text->isTextField());
  EXPECT_EQ(text->childCount(), 1);
  // Having a child isn't enough: with another evaluator than _text the field is still no text
  // field.
  auto other = fieldWith(L"AcVar", L"x");
  impl(*other)->childFields.append(fieldWith(L"AcVar", L"\\AcVar Date").release());
  EXPECT_FALSE(other->isTextField());

  QVDbField* found = nullptr;
  EXPECT_EQ(text->getChild(0, found, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(found, child);
  // The two bad indexes give different statuses: past the end is eInvalidIndex, below zero is
  // eInvalidInput.
  EXPECT_EQ(text->getChild(1, found, QVDB::kForRead), QVDB::eInvalidIndex);
  EXPECT_EQ(text->getChild(-1, found, QVDB::kForRead), QVDB::eInvalidInput);
  impl(*text)->childFields.clearEntityList();
  EXPECT_EQ(text->childCount(), 0) << "read fields hold ids";
  // A child can be held as an id in place of an object. The index 0 is valid now, yet the null id
  // opens nothing, which is reported like an index past the end.
  impl(*text)->childFields.append(QVDbObjectId());
  EXPECT_EQ(text->getChild(0, found, QVDB::kForRead), QVDB::eInvalidIndex) << "an id that opens nothing";
}

TEST(Field, MarkersAreAddedAndRemovedAroundOneCode) {
  struct Row {
    const wchar_t* code;
    int flags;
    const wchar_t* result;
  };
  // Markers are added only where missing, and removed only if they enclose a single code. The
  // fourth row starts and ends with markers of two different codes; cutting them would leave
  // "\AcVar A>% and %<\AcVar B". In the last row the option stands before the code and goes
  // together with its argument.
  const Row rows[] = {
      {L"\\AcVar Date", Flag::kAddMarkers, L"%<\\AcVar Date>%"},
      {L"%<\\AcVar Date>%", Flag::kAddMarkers, L"%<\\AcVar Date>%"},
      {L"%<\\AcVar Date>%", 0, L"\\AcVar Date"},
      {L"%<\\AcVar A>% and %<\\AcVar B>%", 0, L"%<\\AcVar A>% and %<\\AcVar B>%"},
      {L"\\AcVar Date \\f \"M/d/yyyy\"", Flag::kStripOptions, L"\\AcVar Date"},
      {L"\\AcVar Date \\href \"x\"", Flag::kStripOptions, L"\\AcVar Date"},
      {L"\\f AcVar \\AcVar Date", Flag::kStripOptions, L"\\AcVar Date"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(codeOf(*fieldWith(L"AcVar", row.code), row.flags), row.result) << row.code << " " << row.flags;
}

TEST(Field, TheEvaluatedTextIsTheDisplayText) {
  auto field = fieldWith(L"AcVar", L"\\AcVar Date");
  EXPECT_EQ(codeOf(*field, Flag::kEvaluatedText), L"----") << "nothing to show yet";
  impl(*field)->value.set(QVDB::String(L"today"));
  // The value alone isn't shown; the status must say that evaluation succeeded. Both are set by
  // hand, as nothing evaluates the field here.
  impl(*field)->evaluationStatus = QVDbFieldImpl::kSuccess;
  EXPECT_EQ(codeOf(*field, Flag::kEvaluatedText), L"today");
  EXPECT_EQ(codeOf(*field, Flag::kEvaluatedText | Flag::kAddMarkers), L"%<today>%");
  EXPECT_EQ(std::wstring(field->getValue()), L"today");
  // A status other than success. The value still holds "today", so this shows that the failure
  // text wins over a value left from before.
  impl(*field)->evaluationStatus = 64;
  impl(*field)->valueString = L"####";
  EXPECT_EQ(codeOf(*field, Flag::kEvaluatedText), L"####") << "a failed field shows its failure text";
}

TEST(Field, ChildMarkersTakeWhatTheFlagsAskOfTheChildren) {
  // The child's code has its own markers, so the raw form below also shows that they are dropped
  // when the code is put into the parent's text.
  QVDbField* child = fieldWith(L"AcVar", L"%<\\AcVar Date>%").release();
  impl(*child)->value.set(QVDB::String(L"today"));
  impl(*child)->evaluationStatus = QVDbFieldImpl::kSuccess;
  // Index 0 is used twice, so every marker must be replaced and not just the first one.
  auto text = fieldWith(L"_text", L"[%<\\_FldIdx 0>%] twice [%<\\_FldIdx 0>%]");
  impl(*text)->childFields.append(child);
  EXPECT_EQ(codeOf(*text, Flag::kEvaluatedText), L"[today] twice [today]");
  EXPECT_EQ(codeOf(*text, Flag::kFieldCodeRaw), L"[\\AcVar Date] twice [\\AcVar Date]");
  const std::wstring reference = L"%<\\_FldId " + number(child->objectId()) + L">%";
  EXPECT_EQ(codeOf(*text, Flag::kChildrenAsReferences), L"[" + reference + L"] twice [" + reference + L"]");
}

TEST(Field, ObjectMarkersBecomeNumbersOrReferences) {
  qvtest::TableDrawing drawing;
  const QVDbObjectId object = drawing.addObject();
  auto field = fieldWith(L"AcObjProp", L"\\AcObjProp Object(%<\\_ObjIdx 0>%).Length");
  // The marker's index 0 points to this first entry of objectIds.
  impl(*field)->objectIds.push_back(object);
  // Without flags the whole marker becomes the bare number. The raw form keeps a marker but
  // changes the index to the id, so it no longer depends on objectIds.
  EXPECT_EQ(codeOf(*field, 0), L"\\AcObjProp Object(" + number(object) + L").Length");
  EXPECT_EQ(codeOf(*field, Flag::kFieldCodeRaw),
            L"\\AcObjProp Object(%<\\_ObjId " + number(object) + L">%).Length");
  QVDB::String untouched = L"before";
  auto resolved = fieldWith(L"AcExpr", L"%<\\_ObjId 5>% + 1");
  // The status is eOk although nothing was written, so a caller can learn this only from the
  // string it passed in.
  EXPECT_EQ(resolved->getFieldCode(untouched, Flag::kForExpression), QVDB::eOk);
  EXPECT_EQ(untouched, L"before") << "a code that still names an object has no expression form";
}

TEST(Field, TheFormatComesFromTheCodesOption) {
  struct Row {
    const wchar_t* code;
    const wchar_t* format;
  };
  // Quotes around the format are dropped, and without quotes the surrounding spaces are. An
  // escaped quote doesn't end the format and keeps its backslash, and a quote that is never closed
  // runs to the end of the code.
  const Row rows[] = {
      {L"\\AcVar Date \\f \"M/d/yyyy\"", L"M/d/yyyy"},
      {L"\\AcVar Date \\f  %lu2 ", L"%lu2"},
      {L"\\AcVar Date \\f \"a\\\"b\"", L"a\\\"b"},
      {L"\\AcVar Date \\f \"open", L"open"},
      {L"\\AcVar Date", L""},
  };
  for (const Row& row : rows) {
    auto field = fieldWith(L"AcVar", row.code);
    impl(*field)->initFormatString();
    EXPECT_EQ(impl(*field)->format, row.format) << row.code;
  }
}

TEST(Field, NumbersTakeTheDrawingsPrecision) {
  qvtest::TableDrawing drawing;
  auto field = fieldWith(L"AcVar", L"\\AcVar Area");
  // The precision is read from the drawing, so the field needs one before setDataFormat is called.
  impl(*field)->setDatabase(&drawing.db);
  impl(*field)->value.set(2.5);
  impl(*field)->setDataFormat();
  // A drawing with a precision of 4, for example, would give "%%pr4".
  const std::wstring expected = L"%%pr" + std::to_wstring(drawing.db.luprec());
  EXPECT_EQ(formatOf(*field), expected);
  // A second call must leave the format as it is and not append the precision again.
  impl(*field)->setDataFormat();
  EXPECT_EQ(formatOf(*field), expected) << "once";
  // The format set for the number must be taken away when the value turns into a text.
  impl(*field)->value.set(QVDB::String(L"words"));
  impl(*field)->setDataFormat();
  EXPECT_EQ(formatOf(*field), L"") << "texts have no precision";
}

TEST(Field, WhatFieldsCannotDoYetSaysSo) {
  QVDbField field;
  EXPECT_EQ(qvtest::thrownText([&] { field.filingOption(); }), qvtest::notImplementedText("filingOption"));
  EXPECT_EQ(qvtest::thrownText([&] { field.convertToTextField(); }), qvtest::notImplementedText("convertToTextField"));
  EXPECT_EQ(qvtest::thrownText([&] { field.removeField(QVDbObjectId()); }), qvtest::notImplementedText("removeField"));
  // The creator doesn't throw like the calls above: it returns null, even for a well-formed code.
  EXPECT_EQ(qvdbFieldCreator(L"%<\\AcVar Date>%", nullptr), nullptr);
}

}  // namespace
