// Fields, field lists and evaluation graphs in the XML form: the field's
// value built at its end from its typed parts, its data set, its child
// fields and where it is entered; the field list's ids kept once; the
// graph's node and edge records with their start values, and its owner.
#include <QV/Base/TimeStamp.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>

#include "Blocks/DbEvalGraphImpl.h"
#include "Objects/ValueImpl.h"
#include "QvLogCapture.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbFieldListImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;

// The key is written unescaped and may be empty, which one of the graph tests below relies on. The
// element inside names its owner by itself, so key and owner can be varied separately.
std::string item(const std::string& key, const std::string& element) {
  return "<Item key=\"" + key + "\">" + element + "</Item>\n";
}

// A drawing whose named-objects dictionary (0xC) holds `items`.
std::string drawing(const std::string& items) {
  // Objects in the items normally give 0xC as their owner, and keysOf(db, 0xC) then shows which of
  // them were really entered.
  return qvtest::xmlDrawing("", "", objectElement("QvDbDictionary", 0xC, 0, items));
}

// The element with its object attributes changed: `from` becomes `to`.
std::string with(std::string element, const std::string& from, const std::string& to) {
  // Just the first match is replaced. With nested objects that is the outer element's attribute,
  // since its start tag comes before its children in the text.
  const std::size_t at = element.find(from);
  // Without a match the element is returned unchanged.
  if (at != std::string::npos)
    element.replace(at, from.size(), to);
  return element;
}

// Null stands for a missing object as well as for one of another class, so the callers' ASSERT_NE
// covers both.
QVDbFieldImpl* fieldAt(QVDbDatabase& db, std::uint64_t handle) {
  auto* field = dynamic_cast<QVDbField*>(objectAt(db, handle));
  return field != nullptr ? QVDbFieldImpl::getImpl(field) : nullptr;
}

// The keys come in the iterator's order. An empty result means either an empty dictionary or no
// dictionary at that handle.
std::vector<std::wstring> keysOf(QVDbDatabase& db, std::uint64_t dictionary) {
  std::vector<std::wstring> keys;
  auto* d = dynamic_cast<QVDbDictionary*>(objectAt(db, dictionary));
  if (d == nullptr)
    return keys;
  std::unique_ptr<QVDbDictionaryIterator> it(d->newIterator());
  // The null test on the iterator is part of the loop condition, so a dictionary that gives no
  // iterator yields no keys.
  for (; it != nullptr && !it->done(); it->next())
    keys.emplace_back(it->name());
  return keys;
}

// ---------------------------------------------------------------- the value

struct ValueCase {
  // This becomes part of the test's name, so it must be unique in the suite and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  std::string children;
  // Returns void because the checks use ASSERT macros, which leave the function they stand in with
  // a plain return. A failed one therefore ends the check, not the test body that called it.
  std::function<void(const QVFdFieldValue&)> check;
};

// Has no state of its own; it carries the ValueCase that each instantiated test takes through
// GetParam.
class XmlFieldValue : public ::testing::TestWithParam<ValueCase> {};

// The tail (unit type, format, flags, cached text) comes from the element
// or is reset, whatever the type.
TEST_P(XmlFieldValue, TheValueIsBuiltAtTheFieldsEnd) {
  const ValueCase& c = GetParam();
  QVDbDatabase db(false, true);
  // The children of the case are the whole content of field 0x20, entered under "F", so its value
  // can come from nowhere else.
  ASSERT_EQ(readXmlText(db, drawing(item("F", objectElement("QvDbField", 0x20, 0xC, c.children)))), QVDB::eOk);
  QVDbFieldImpl* field = fieldAt(db, 0x20);
  ASSERT_NE(field, nullptr);
  c.check(field->value);
}

// Writes the packed date as one decimal number: 1587487607 becomes value="1587487607". The data
// set test below uses it too.
std::string timeStamp(std::uint64_t packed) {
  return "<ValueTimeStamp value=\"" + std::to_string(packed) + "\"/>";
}

// DataType decides which content element is used. Some cases add one of another type as a decoy,
// such as ValueLong 9 beside a string, which must not win.
INSTANTIATE_TEST_SUITE_P(
    Types, XmlFieldValue,
    ::testing::Values(
        ValueCase{"String",
                  "<DataType value=\"4\"/><ValueString value=\"abc\"/><ValueLong value=\"9\"/>",
                  [](const QVFdFieldValue& v) {
                    // Type 4 takes ValueString; had the ValueLong of 9 been used, the text would
                    // not be "abc".
                    QVDB::String text;
                    ASSERT_TRUE(v.get(text));
                    EXPECT_EQ(text, QVDB::String(L"abc"));
                  }},
        ValueCase{"Date", "<DataType value=\"8\"/>" + timeStamp(1587487607),
                  [](const QVFdFieldValue& v) {
                    // The type is asserted first, so that a value left unset is reported as such
                    // and not as a wrong date.
                    ASSERT_EQ(v.dataType(), QVValue::kDate);
                    QVTimeStamp date;
                    QVValueImpl::getImpl(&v)->getDate(date);
                    EXPECT_EQ(date.packedValue(), 1587487607L);
                  }},
        ValueCase{"Long", "<DataType value=\"1\"/><ValueLong value=\"-7\"/><ValueDouble value=\"3\"/>",
                  [](const QVFdFieldValue& v) {
                    int n = 0;
                    ASSERT_TRUE(v.get(n));
                    // Type 1 takes ValueLong with its sign; the ValueDouble of 3 that follows in
                    // the element must not overwrite it.
                    EXPECT_EQ(n, -7);
                  }},
        ValueCase{"Double", "<DataType value=\"2\"/><ValueDouble value=\"2.5\"/>",
                  [](const QVFdFieldValue& v) {
                    double x = 0;
                    ASSERT_TRUE(v.get(x));
                    EXPECT_EQ(x, 2.5);
                  }},
        ValueCase{"ObjectIdCreatedForward", "<DataType value=\"64\"/><ValueObjectId handle=\"0x77\"/>",
                  [](const QVFdFieldValue& v) {
                    QVDbObjectId id;
                    ASSERT_TRUE(v.get(id));
                    // The test writes no object under 0x77, yet the id read must already carry
                    // that handle.
                    EXPECT_EQ(handleOf(id), 0x77u);
                  }},
        // The writer gives points too; they are read back.
        ValueCase{"Point2d", "<DataType value=\"16\"/><ValuePoint2d x=\"1.5\" y=\"-2\"/>",
                  [](const QVFdFieldValue& v) {
                    QVGePoint2d p;
                    ASSERT_TRUE(v.get(p));
                    EXPECT_EQ(p, QVGePoint2d(1.5, -2));
                  }},
        ValueCase{"Point3d", "<DataType value=\"32\"/><ValuePoint3d x=\"1\" y=\"2\" z=\"3\"/>",
                  [](const QVFdFieldValue& v) {
                    QVGePoint3d p;
                    ASSERT_TRUE(v.get(p));
                    EXPECT_EQ(p, QVGePoint3d(1, 2, 3));
                  }},
        ValueCase{"TailFromTheElement",
                  "<DataType value=\"2\"/><ValueDouble value=\"1\"/><UnitType value=\"2\"/>"
                  "<StrFormat value=\"%lu2\"/><Flags value=\"4\"/><StrValue value=\"1.00\"/>",
                  [](const QVFdFieldValue& v) {
                    // The unit type is given as the number 2 in the element and must come back as
                    // this enumerator.
                    EXPECT_EQ(v.unitType(), QVValue::kUnitAngular);
                    EXPECT_EQ(std::wstring(v.getFormat()), L"%lu2");
                    EXPECT_EQ(QVValueImpl::getImpl(&v)->flags(), 4u);
                    EXPECT_EQ(QVValueImpl::getImpl(&v)->valueString(), QVDB::String(L"1.00"));
                  }},
        ValueCase{"NoTypeKeepsTheValueButResetsTheTail", "<ValueLong value=\"5\"/>",
                  [](const QVFdFieldValue& v) {
                    // With no DataType the ValueLong of 5 doesn't give the value a type: it stays
                    // kUnknown, and the unit type and flags are at their zero state.
                    EXPECT_EQ(v.dataType(), QVValue::kUnknown);
                    EXPECT_EQ(v.unitType(), QVValue::kUnitNone);
                    EXPECT_EQ(std::wstring(v.getFormat()), L"");
                    EXPECT_EQ(QVValueImpl::getImpl(&v)->flags(), 0u);
                  }}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- the field

TEST(XmlField, ItsOwnFieldsAndTheFormatAreRead) {
  // ObjectsInFieldCodeSize announces 4000000000 ids while two elements follow, the second without
  // a handle.
  const std::string children =
      "<EvaluatorIDStr value=\"AcVar\"/><FieldCodeStr value=\"\\AcVar Date\"/><FormatStr value=\"dd/MM/yyyy\"/>"
      "<ObjectsInFieldCodeSize value=\"4000000000\"/><ObjectIdInFieldCode handle=\"0x60\"/>"
      "<ObjectIdInFieldCode/><FillingOption value=\"1\"/><FieldStateFlag value=\"9\"/>"
      "<EvaluationOption value=\"63\"/><EvaluationStatus value=\"2\"/><EvaluationErrorCode value=\"-3\"/>"
      "<EvaluationErrorMess value=\"bad\"/><Key value=\"ACFD_FIELD_VALUE\"/><TextStrValue value=\"21/04/2020\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("F", objectElement("QvDbField", 0x20, 0xC, children)))), QVDB::eOk);
  QVDbFieldImpl* field = fieldAt(db, 0x20);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->evaluatorId, QVDB::String(L"AcVar"));
  EXPECT_EQ(field->fieldCode, QVDB::String(L"\\AcVar Date"));
  EXPECT_EQ(field->format, QVDB::String(L"dd/MM/yyyy"));
  // The ids are counted by their elements, so the announced size neither pads the list nor stops
  // the load.
  ASSERT_EQ(field->objectIds.size(), 2u);
  EXPECT_EQ(handleOf(field->objectIds[0]), 0x60u);
  // An element without a handle gives a null id that still takes its place in the list; dropping
  // it would move the ids after it to other positions.
  EXPECT_TRUE(field->objectIds[1].isNull());
  EXPECT_EQ(field->filingOption, 1);
  EXPECT_EQ(field->state, 9);
  EXPECT_EQ(field->evaluationOption, 63);
  EXPECT_EQ(field->evaluationStatus, 2);
  // The error code is signed: -3 must not come back as a large positive number.
  EXPECT_EQ(field->errorCode, -3);
  EXPECT_EQ(field->errorMessage, QVDB::String(L"bad"));
  EXPECT_EQ(field->valueName, QVDB::String(L"ACFD_FIELD_VALUE"));
  EXPECT_EQ(field->valueString, QVDB::String(L"21/04/2020"));
  // The key comes from the Item around the field, not from the field's own Key element, which went
  // into valueName above.
  EXPECT_EQ(keysOf(db, 0xC), std::vector<std::wstring>{L"F"});
}

TEST(XmlField, DataSetEntriesKeepTheirOrderAndTheirDatesAndPoints) {
  // Five entries under an announced size of 4000000000. Two share the key "K", and the last has a
  // type for which no content element is given.
  const std::string children =
      "<DataSetSize value=\"4000000000\"/>"
      "<DataSet><Key value=\"K\"/><DataType value=\"1\"/><ValueLong value=\"1\"/><Flags value=\"2\"/></DataSet>"
      "<DataSet><Key value=\"K\"/><DataType value=\"4\"/><ValueString value=\"s\"/></DataSet>"
      "<DataSet><Key value=\"D\"/><DataType value=\"8\"/>" +
      timeStamp(1587487539) +
      "</DataSet>"
      "<DataSet><Key value=\"P\"/><DataType value=\"32\"/><ValuePoint3d x=\"4\" y=\"5\" z=\"6\"/></DataSet>"
      "<DataSet><Key value=\"U\"/><DataType value=\"128\"/><Flags value=\"4\"/></DataSet>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("F", objectElement("QvDbField", 0x20, 0xC, children)))), QVDB::eOk);
  QVDbFieldImpl* field = fieldAt(db, 0x20);
  ASSERT_NE(field, nullptr);
  // As with the object ids, the DataSet elements found decide the count.
  ASSERT_EQ(field->data.size(), 5u);
  // Both entries named "K" are kept, in the order of the file. The data set is a sequence of
  // pairs, so a lookup by key would have to deal with duplicates.
  EXPECT_EQ(field->data[0].first, QVDB::String(L"K"));
  EXPECT_EQ(static_cast<int>(field->data[0].second), 1);
  // Each entry has a tail of its own: the 2 belongs to this one, the 4 to the last.
  EXPECT_EQ(QVValueImpl::getImpl(&field->data[0].second)->flags(), 2u);
  EXPECT_EQ(field->data[1].first, QVDB::String(L"K"));
  EXPECT_EQ(field->data[1].second.dataType(), QVValue::kString);
  QVTimeStamp date;
  // The type must be known to be a date before the packed number is read out of the value through
  // its impl.
  ASSERT_EQ(field->data[2].second.dataType(), QVValue::kDate);
  QVValueImpl::getImpl(&field->data[2].second)->getDate(date);
  EXPECT_EQ(date.packedValue(), 1587487539L);
  QVGePoint3d point;
  ASSERT_TRUE(field->data[3].second.get(point));
  EXPECT_EQ(point, QVGePoint3d(4, 5, 6));
  // A type without a content part stays empty, its tail read.
  EXPECT_EQ(field->data[4].second.dataType(), QVValue::kUnknown);
  // The flags are read although the type is unknown, so the tail doesn't depend on a content part
  // being there.
  EXPECT_EQ(QVValueImpl::getImpl(&field->data[4].second)->flags(), 4u);
}

TEST(XmlField, NestedFieldsAreTheChildrenInTheirOrder) {
  // The two orders differ on purpose: the ChildFieldId elements name 0x22 and then 0x21, the
  // nested fields come as 0x21 and then 0x22.
  const std::string children =
      "<ChildFieldsSize value=\"2\"/><ChildFieldId handle=\"0x22\"/><ChildFieldId handle=\"0x21\"/>" +
      objectElement("QvDbField", 0x21, 0x20, "<EvaluatorIDStr value=\"AcVar\"/>") +
      objectElement("QvDbField", 0x22, 0x20, "<EvaluatorIDStr value=\"AcObjProp\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("F", objectElement("QvDbField", 0x20, 0xC, children)))), QVDB::eOk);
  QVDbFieldImpl* parent = fieldAt(db, 0x20);
  ASSERT_NE(parent, nullptr);
  // The list holds its children by id here, which is what makes the idAt calls below meaningful.
  EXPECT_FALSE(parent->childFields.isPointerMode());
  ASSERT_EQ(parent->childFields.numEntries(), 2u);
  // The order of the nested fields wins over that of the ids. There are two entries, not four, so
  // the ids and the nested elements don't both add to the list.
  EXPECT_EQ(handleOf(parent->childFields.idAt(0)), 0x21u);
  EXPECT_EQ(handleOf(parent->childFields.idAt(1)), 0x22u);
  for (std::uint64_t child : {0x21u, 0x22u}) {
    ASSERT_NE(fieldAt(db, child), nullptr);
    // A nested field is owned by the field around it, not by the dictionary that holds the
    // outermost one.
    EXPECT_EQ(handleOf(objectAt(db, child)->ownerId()), 0x20u);
  }
  EXPECT_EQ(fieldAt(db, 0x22)->evaluatorId, QVDB::String(L"AcObjProp"));
  // Only the outermost field is entered in the dictionary; the nested ones have no key and must
  // not show up here.
  EXPECT_EQ(keysOf(db, 0xC), std::vector<std::wstring>{L"F"});
}

TEST(XmlField, ChildrenWithoutACountStillJoinTheList) {
  // There is neither a ChildFieldsSize nor a ChildFieldId, so the nested element alone must bring
  // the child into the list.
  const std::string children = objectElement("QvDbField", 0x21, 0x20, "");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("F", objectElement("QvDbField", 0x20, 0xC, children)))), QVDB::eOk);
  QVDbFieldImpl* parent = fieldAt(db, 0x20);
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(parent->childFields.numEntries(), 1u);
  EXPECT_EQ(handleOf(parent->childFields.idAt(0)), 0x21u);
}

TEST(XmlField, AZeroChildCountEmptiesTheListAndListsById) {
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("F", objectElement("QvDbField", 0x20, 0xC, "<ChildFieldsSize value=\"0\"/>")))),
            QVDB::eOk);
  QVDbFieldImpl* field = fieldAt(db, 0x20);
  ASSERT_NE(field, nullptr);
  // Even with no children the count element leaves the list in id mode, as it is when children are
  // read.
  EXPECT_FALSE(field->childFields.isPointerMode());
  EXPECT_EQ(field->childFields.numEntries(), 0u);
}

// The owner is opened and its class tested: a field whose owner is neither
// a dictionary nor its parent stays outside, and the load goes on.
TEST(XmlField, AnOwnerThatIsNoDictionaryLeavesTheFieldWithoutOwner) {
  // Field 0x20 names 0x1F, which is not a dictionary, and 0x21 names 0x99, which none of these
  // items define. Field 0x22 has the right owner and comes last, so it shows that the load got
  // past the other two.
  const std::string items = item("F", objectElement("QvDbField", 0x20, 0x1F, "")) +
                            item("G", objectElement("QvDbField", 0x21, 0x99, "")) +
                            item("H", objectElement("QvDbField", 0x22, 0xC, ""));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(items)), QVDB::eOk);
  // Both fields exist in spite of their owners: it is the entry and the ownership that are
  // refused, not the object.
  ASSERT_NE(fieldAt(db, 0x20), nullptr);
  ASSERT_NE(fieldAt(db, 0x21), nullptr);
  EXPECT_TRUE(objectAt(db, 0x20)->ownerId().isNull());
  EXPECT_TRUE(objectAt(db, 0x21)->ownerId().isNull());
  // Lying inside the dictionary's Item is not enough to be entered: "F" and "G" are missing
  // because their fields name another owner.
  EXPECT_EQ(keysOf(db, 0xC), std::vector<std::wstring>{L"H"});
}

TEST(XmlField, ExtensionDictionaryAndExtendedDataUnderTheirAttributes) {
  const std::string xdict = objectElement("QvDbDictionary", 0x30, 0x20, "");
  // The nested dictionary is accepted as the extension dictionary only when noXDictionary is 0.
  // The replacement reaches the field's own attribute because its start tag comes first.
  const std::string field =
      with(objectElement("QvDbField", 0x20, 0xC, xdict), "noXDictionary=\"1\"", "noXDictionary=\"0\"");
  // Here the attribute is left as objectElement writes it, so the nested dictionary is expected to
  // be skipped.
  const std::string swallowed = objectElement("QvDbField", 0x21, 0xC, objectElement("QvDbDictionary", 0x31, 0x21, ""));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("F", field) + item("G", swallowed))), QVDB::eOk);
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->extensionDictionary()), 0x30u);
  EXPECT_TRUE(objectAt(db, 0x21)->extensionDictionary().isNull());
  // The skipped dictionary isn't created at all, rather than created and left without an owner.
  EXPECT_EQ(objectAt(db, 0x31), nullptr);
}

// ---------------------------------------------------------------- field list

TEST(XmlFieldList, AnIdIsListedOnce) {
  // Three ids with 0x40 twice, under an announced size of 4000000000.
  const std::string children = "<FieldListSize value=\"4000000000\"/><FieldId handle=\"0x40\"/>"
                               "<FieldId handle=\"0x41\"/><FieldId handle=\"0x40\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("ACAD_FIELDLIST", objectElement("QvDbFieldList", 0x20, 0xC, children)))),
            QVDB::eOk);
  auto* list = dynamic_cast<QVDbFieldList*>(objectAt(db, 0x20));
  ASSERT_NE(list, nullptr);
  const auto& ids = QVDbFieldListImpl::getImpl(list)->ids();
  // The repeated 0x40 is dropped and its first place kept, giving 0x40, 0x41. Neither the
  // announced size nor the three elements set the length.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(handleOf(ids[0]), 0x40u);
  EXPECT_EQ(handleOf(ids[1]), 0x41u);
  EXPECT_EQ(keysOf(db, 0xC), std::vector<std::wstring>{L"ACAD_FIELDLIST"});
}

// As every dictionary item, the list takes an extension dictionary.
TEST(XmlFieldList, TakesAnExtensionDictionary) {
  const std::string list =
      with(objectElement("QvDbFieldList", 0x20, 0xC, objectElement("QvDbDictionary", 0x30, 0x20, "")),
           "noXDictionary=\"1\"", "noXDictionary=\"0\"");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("ACAD_FIELDLIST", list))), QVDB::eOk);
  ASSERT_NE(objectAt(db, 0x20), nullptr);
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->extensionDictionary()), 0x30u);
}

// ---------------------------------------------------------------- evaluation graph

QVDbEvalGraphImpl* graphAt(QVDbDatabase& db, std::uint64_t handle) {
  // The object is held by its base class, and the cast serves only as a test of the class: the
  // impl is taken only after it succeeds, and null covers both a missing object and one of another
  // class.
  QVDbObject* graph = objectAt(db, handle);
  return dynamic_cast<QVDbEvalGraph*>(graph) != nullptr ? QVDbEvalGraphImpl::getImpl(graph) : nullptr;
}

TEST(XmlEvalGraph, RecordsKeepTheirStartValuesWhereAChildIsMissing) {
  // Elements are left out on purpose, so that the records show which values they start with. The
  // indexes are misleading on purpose too: the first node carries i="7", the second i="0".
  const std::string children =
      "<LastNode value=\"4294967295\"/><NodesSize value=\"4000000000\"/>"
      "<Node i=\"7\"><Id value=\"3\"/><ExprId handle=\"0x50\"/><FirstIn value=\"0\"/><LastIn value=\"1\"/>"
      "<LastOut value=\"2\"/><Active value=\"1\"/></Node>"
      "<Node i=\"0\"><Id value=\"4294967295\"/></Node>"
      "<EdgesSize value=\"4000000000\"/>"
      "<Edge i=\"0\"><Flags value=\"-2\"/><IdFrom value=\"0\"/><IdTo value=\"1\"/><PrevIn value=\"3\"/>"
      "<NextIn value=\"4\"/><PrevOut value=\"5\"/><NextOut value=\"6\"/><Reverse value=\"7\"/></Edge>"
      "<Edge i=\"1\"><RefCount value=\"4294967295\"/></Edge>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("ACAD_ENHANCEDBLOCK", objectElement("QvDbEvalGraph", 0x20, 0xC, children)))),
            QVDB::eOk);
  QVDbEvalGraphImpl* graph = graphAt(db, 0x20);
  ASSERT_NE(graph, nullptr);
  // Here 4294967295 stays positive in the wider integer, unlike the edge's RefCount of the same
  // text, which ends as -1.
  EXPECT_EQ(graph->m_nLastNode, 4294967295LL);
  ASSERT_EQ(graph->m_nodes.size(), 2u);
  // Nodes are stored in the order of the file: the one marked i="7" is at position 0, and the list
  // isn't stretched to eight entries.
  const auto& first = graph->m_nodes[0];
  EXPECT_EQ(first.Id, 3u);
  EXPECT_EQ(handleOf(first.ExprId), 0x50u);
  EXPECT_EQ(first.FirstIn, 0);
  EXPECT_EQ(first.LastIn, 1);
  // The node has no FirstOut element, so it keeps its start value of -1, while its neighbours take
  // the 0, 1 and 2 given.
  EXPECT_EQ(first.FirstOut, -1);
  EXPECT_EQ(first.LastOut, 2);
  EXPECT_TRUE(first.Active);
  EXPECT_EQ(graph->m_nodes[1].Id, 4294967295u);
  // The second node has only an Id, so these two lines show the other start values: not active,
  // and no expression.
  EXPECT_FALSE(graph->m_nodes[1].Active);
  EXPECT_TRUE(graph->m_nodes[1].ExprId.isNull());
  ASSERT_EQ(graph->m_edges.size(), 2u);
  const auto& edge = graph->m_edges[0];
  EXPECT_EQ(edge.Flags, -2);
  // No RefCount is given for this edge, so the 1 is its start value.
  EXPECT_EQ(edge.RefCount, 1);
  EXPECT_EQ(edge.IdFrom, 0);
  EXPECT_EQ(edge.IdTo, 1);
  EXPECT_EQ(edge.PrevIn, 3);
  EXPECT_EQ(edge.NextIn, 4);
  EXPECT_EQ(edge.PrevOut, 5);
  EXPECT_EQ(edge.NextOut, 6);
  EXPECT_EQ(edge.Reverse, 7);
  // The count is written unsigned; its 32 bits are widened with their sign.
  EXPECT_EQ(graph->m_edges[1].RefCount, -1);
  // The links of an edge start at -1 as well, which keeps a missing one apart from the valid index
  // 0.
  EXPECT_EQ(graph->m_edges[1].IdFrom, -1);
  EXPECT_EQ(keysOf(db, 0xC), std::vector<std::wstring>{L"ACAD_ENHANCEDBLOCK"});
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->ownerId()), 0xCu);
}

// Without a key the graph is entered nowhere, but keeps the owner its
// "ownerId" names (a proxy object's graph would lose its owner otherwise).
TEST(XmlEvalGraph, AnEmptyKeyKeepsTheOwnerButEntersNothing) {
  // The graph's own attributes name 0xC as owner; only the key of the Item around it is empty.
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("", objectElement("QvDbEvalGraph", 0x20, 0xC, "")))), QVDB::eOk);
  ASSERT_NE(graphAt(db, 0x20), nullptr);
  // Ownership and entry are separate steps: the owner is set although the dictionary has no entry
  // that leads to the graph.
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->ownerId()), 0xCu);
  EXPECT_TRUE(keysOf(db, 0xC).empty());
}

// The owner is opened and tested: one that is no dictionary is logged and
// the graph stays outside.
TEST(XmlEvalGraph, AnOwnerThatIsNoDictionaryIsLogged) {
  // Lines left by earlier tests would otherwise satisfy the search below.
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  // The wrong owner is reported in the log only; the load as a whole still returns eOk.
  ASSERT_EQ(readXmlText(db, drawing(item("G", objectElement("QvDbEvalGraph", 0x20, 0x1F, "")))), QVDB::eOk);
  ASSERT_NE(graphAt(db, 0x20), nullptr);
  EXPECT_TRUE(objectAt(db, 0x20)->ownerId().isNull());
  bool logged = false;
  // Both texts must stand in the same line, so a message about another class with the same
  // complaint doesn't count.
  for (const std::string& line : qvtest::loggedLines())
    logged = logged || (line.find("its owner is no dictionary") != std::string::npos &&
                        line.find("QvDbEvalGraph") != std::string::npos);
  EXPECT_TRUE(logged);
}

}  // namespace
