// Attribute definitions, block references and multiple inserts with their
// attributes in the XML form: the flag bits, positions turned from the plane
// of the normal at the end, attribute lists in document order closed by a
// sequence end bound owner-side, block lists that also take a reference read
// before its block, and multi-line attribute texts that stay embedded.
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbSequenceEnd.h>

#include "Blocks/DbAttributeDefinitionImpl.h"
#include "Blocks/DbAttributeImpl.h"
#include "Blocks/DbBlockReferenceImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Entity/EntitySeqEndContainer.h"
#include "Hatch/DbMInsertBlockImpl.h"
#include "QvLogCapture.h"
#include "Text/DbMTextImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Model space holds `modelSpace`; a block record "B" (0x20) after it holds
// `block`.
std::string drawingWithBlock(const std::string& modelSpace, const std::string& block) {
  // `modelSpace` is followed by the end tag of its record, and the second record is left open
  // here. xmlDrawing supplies the end tag, which now closes "B" instead of model space.
  return xmlDrawing(modelSpace + "</QvDbBlockTableRecord>\n<QvDbBlockTableRecord " + objectAttributes(0x20, 0x1) +
                    "><Name value=\"B\"/>" + block);
}

// Keeps the order of the reference's own list, which the tests compare. An object that is no block
// reference gives an empty result.
std::vector<std::uint64_t> attributesOf(QVDbObject* reference) {
  std::vector<std::uint64_t> handles;
  auto* impl = dynamic_cast<QVDbBlockReferenceImpl*>(QVDbObjectImpl::getImpl(reference));
  if (impl != nullptr)
    for (const QVDbObjectId& id : impl->entityIds())
      handles.push_back(handleOf(id));
  return handles;
}

QVDbAttributeDefinitionImpl* loadDefinition(QVDbDatabase& db, const std::string& children) {
  EXPECT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbAttributeDefinition", 0x30, 0x1F, children))), QVDB::eOk);
  auto* definition = dynamic_cast<QVDbAttributeDefinition*>(objectAt(db, 0x30));
  return definition != nullptr ? dynamic_cast<QVDbAttributeDefinitionImpl*>(QVDbObjectImpl::getImpl(definition))
                               : nullptr;
}

TEST(XmlAttributeDefinitions, AssembleFlagsReplaceTheLowBitsAndLockTheFifth) {
  struct Case {
    const char* children;
    unsigned flags;
  };
  // The lock is bit 0x10, outside the four bits that AssembleFlags replaces, so 5 beside a lock
  // gives 0x15 and 255 gives just 0x0F. In the last case the flags go 0x02, 0x12, 0x18; were the
  // new bits merged instead of replacing the old, the result would be 0x1A.
  const Case cases[] = {
      {"<Lock value=\"1\"/><AssembleFlags value=\"5\"/>", 0x15},
      {"<Lock value=\"1\"/><AssembleFlags value=\"5\"/><Lock value=\"0\"/>", 0x05},
      {"<AssembleFlags value=\"255\"/>", 0x0F},
      {"<AssembleFlags value=\"2\"/><Lock value=\"1\"/><AssembleFlags value=\"8\"/>", 0x18},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbAttributeDefinitionImpl* definition = loadDefinition(db, c.children);
    ASSERT_NE(definition, nullptr) << c.children;
    EXPECT_EQ(definition->flags(), c.flags) << c.children;
  }
}

TEST(XmlAttributeDefinitions, ValuesAsReadAndThePromptOfANewDefinition) {
  QVDbDatabase db(false, true);
  // Several of these children, such as the versions and TypeAttribute, have no check below. They
  // are here because they must not make the load fail.
  QVDbAttributeDefinitionImpl* definition = loadDefinition(
      db,
      "<Position x=\"1\" y=\"2\" z=\"3\"/><Oblique value=\"1.6\"/><Tag value=\"NUMBER\"/><Text value=\"12\"/>"
      "<TextStyleName value=\"x\"/><TypeAttribute value=\"1\"/><FieldLength value=\"5\"/>"
      "<AttributeVersion value=\"0\"/><AttributeDefinitionVersion value=\"0\"/>"
      "<Normal x=\"1\" y=\"0\" z=\"0\"/><GenerationFlags value=\"2\"/>");
  ASSERT_NE(definition, nullptr);
  // The position stays in the plane of the normal. Turned into the world with the normal (1, 0, 0)
  // it would read (3, 1, 2).
  EXPECT_EQ(definition->ocsPosition(), QVGePoint3d(1, 2, 3));
  // Stored as read: no limit as the single-line text's setter has.
  EXPECT_DOUBLE_EQ(definition->oblique(), 1.6);
  EXPECT_EQ(std::wstring(definition->tag().c_str()), L"NUMBER");
  EXPECT_EQ(std::wstring(definition->textString().c_str()), L"12");
  EXPECT_EQ(definition->fieldLength(), 5);
  EXPECT_EQ(definition->normal(), QVGeVector3d(1, 0, 0));
  EXPECT_TRUE(definition->isMirroredInX());
  // No Prompt child was given, so the prompt is compared with that of a newly built definition.
  // The test thus holds whatever that default is.
  EXPECT_EQ(std::wstring(definition->prompt().c_str()), std::wstring(QVDbAttributeDefinitionImpl().prompt().c_str()));
}

// A reference's kinds: the element and whether it is a multiple insert.
const char* const kReferenceKinds[] = {"QvDbBlockReference", "QvDbMInsertBlock"};

// The parameter is the element name, so each TEST_P below runs once for plain references and once
// for multiple inserts.
class XmlReferences : public ::testing::TestWithParam<const char*> {};

TEST_P(XmlReferences, ThePositionTurnsIntoTheWorldWithTheNormalAtTheEnd) {
  struct Case {
    std::string children;
    QVGePoint3d position;
  };
  // Both orders of position and normal must give the same point, so the turn has to wait until the
  // element is complete. An upward normal changes nothing.
  const Case cases[] = {
      {"<OcsPosition x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"-1\"/>", QVGePoint3d(-1, 2, -3)},
      {"<Normal x=\"0\" y=\"0\" z=\"-1\"/><OcsPosition x=\"1\" y=\"2\" z=\"3\"/>", QVGePoint3d(-1, 2, -3)},
      {"<OcsPosition x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"1\"/>", QVGePoint3d(1, 2, 3)},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    const std::string reference =
        objectElement(GetParam(), 0x30, 0x1F,
                c.children + "<Scale sx=\"2\" sy=\"3\" sz=\"4\"/><Angle value=\"7\"/><BlockRecord handle=\"0x20\"/>");
    ASSERT_EQ(readXmlText(db, drawingWithBlock(reference, "")), QVDB::eOk);
    auto* read = dynamic_cast<QVDbBlockReference*>(objectAt(db, 0x30));
    ASSERT_NE(read, nullptr) << c.children;
    QVDbBlockReferenceImpl* impl = dynamic_cast<QVDbBlockReferenceImpl*>(QVDbObjectImpl::getImpl(read));
    // The qualified calls go straight to the block reference's own functions, even where the
    // object is a multiple insert whose class may override them.
    const QVGePoint3d position = impl->QVDbBlockReferenceImpl::position();
    EXPECT_NEAR(position.x, c.position.x, 1e-12) << c.children;
    EXPECT_NEAR(position.y, c.position.y, 1e-12) << c.children;
    EXPECT_NEAR(position.z, c.position.z, 1e-12) << c.children;
    EXPECT_EQ(impl->QVDbBlockReferenceImpl::scaleFactors(), QVGeScale3d(2, 3, 4));
    // The rotation as read, not reduced to one turn.
    EXPECT_DOUBLE_EQ(impl->QVDbBlockReferenceImpl::rotation(), 7.0);
    EXPECT_EQ(handleOf(impl->blockRecordId()), 0x20u);
  }
}

TEST_P(XmlReferences, AttributesInDocumentOrderAndTheSequenceEndOwnerSide) {
  // The handles run 0x33, 0x31, 0x32 on purpose: a list sorted by handle would differ from one in
  // document order.
  const std::string attributes =
      objectElement("QvDbAttribute", 0x33, 0x30,
              "<Tag value=\"C\"/><Position x=\"1\" y=\"1\" z=\"2\"/><AlignmentPoint x=\"4\" y=\"4\" z=\"2\"/>"
              "<FieldLength value=\"3\"/><AttributeVersion value=\"1\"/><Normal x=\"0\" y=\"1\" z=\"0\"/>") +
      objectElement("QvDbAttribute", 0x31, 0x30, "<Tag value=\"A\"/>") +
      objectElement("QvDbAttribute", 0x32, 0x30, "<Tag value=\"B\"/>") + objectElement("QvDbSequenceEnd", 0x34, 0x30, "");
  QVDbDatabase db(false, true);
  // The grid children come after the nested attributes, so reading must go on with the reference
  // itself once those are done. For a plain reference they are surplus and must not fail the load.
  ASSERT_EQ(readXmlText(db, drawingWithBlock(objectElement(GetParam(), 0x30, 0x1F,
                                                     "<BlockRecord handle=\"0x20\"/>" + attributes +
                                                         "<NumCols value=\"3\"/><NumRows value=\"2\"/>"
                                                         "<ColDist value=\"10\"/><RowDist value=\"5\"/>"),
                                             "")),
            QVDB::eOk);
  // Attributes and sequence end belong to the reference, so model space must list the reference
  // alone.
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
  QVDbObject* reference = objectAt(db, 0x30);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(attributesOf(reference), (std::vector<std::uint64_t>{0x33, 0x31, 0x32}));
  for (std::uint64_t handle : {0x31, 0x32, 0x33})
    EXPECT_EQ(handleOf(objectAt(db, handle)->ownerId()), 0x30u);
  auto* impl = dynamic_cast<QVDbBlockReferenceImpl*>(QVDbObjectImpl::getImpl(reference));
  // The sequence end is held in its own id and does not appear in the attribute list checked
  // above.
  EXPECT_EQ(handleOf(impl->seqEndId()), 0x34u);
  EXPECT_EQ(handleOf(objectAt(db, 0x34)->ownerId()), 0x30u);
  auto* first = dynamic_cast<QVDbAttribute*>(objectAt(db, 0x33));
  ASSERT_NE(first, nullptr);
  QVDbAttributeImpl* attribute = QVDbAttributeImpl::getImpl(first);
  // The attribute's points are stored as given, in its plane.
  EXPECT_EQ(attribute->ocsAlignmentPoint(), QVGePoint3d(4, 4, 2));
  EXPECT_EQ(attribute->fieldLength(), 3);
  EXPECT_EQ(attribute->version(), 1);
  EXPECT_EQ(attribute->normal(), QVGeVector3d(0, 1, 0));
  // Skipped for plain references, which have no grid.
  if (auto* insert = dynamic_cast<QVDbMInsertBlock*>(reference)) {
    QVDbMInsertBlockImpl* grid = QVDbMInsertBlockImpl::getImpl(insert);
    EXPECT_EQ(grid->columns(), 3);
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_DOUBLE_EQ(grid->columnSpacing(), 10.0);
    EXPECT_DOUBLE_EQ(grid->rowSpacing(), 5.0);
  }
}

TEST_P(XmlReferences, AnAttributeWhoseOwnerIsNoReferenceJoinsNoList) {
  const std::string entities =
      objectElement("QvDbLine", 0x40, 0x1F, "") +
      objectElement(GetParam(), 0x30, 0x1F,
              objectElement("QvDbAttribute", 0x31, 0x40, "") + objectElement("QvDbAttribute", 0x32, 0x30, ""));
  QVDbDatabase db(false, true);
  qvtest::clearLoggedLines();
  ASSERT_EQ(readXmlText(db, xmlDrawing(entities)), QVDB::eOk);
  EXPECT_EQ(attributesOf(objectAt(db, 0x30)), std::vector<std::uint64_t>{0x32});
  // The attribute is not just left out of the list: no object remains under its handle.
  EXPECT_EQ(objectAt(db, 0x31), nullptr);
  EXPECT_TRUE(qvtest::logged("core", "its owner is no entity that lists it"));
  // Attributes without a sequence end get one after the load.
  auto* impl = dynamic_cast<QVDbBlockReferenceImpl*>(QVDbObjectImpl::getImpl(objectAt(db, 0x30)));
  // The document holds no sequence end, so this one was made by the loader and must be owned by
  // the reference.
  ASSERT_FALSE(impl->seqEndId().isNull());
  auto* end = dynamic_cast<QVDbSequenceEnd*>(impl->seqEndId().openObject(QVDB::kForRead));
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(handleOf(end->ownerId()), 0x30u);
}

TEST_P(XmlReferences, AReferenceReadBeforeItsBlockIsInTheBlocksList) {
  QVDbDatabase db(false, true);
  // Block 0x20 does not exist yet when the reference is read, so the entry in its list has to be
  // made later.
  ASSERT_EQ(readXmlText(db, drawingWithBlock(objectElement(GetParam(), 0x30, 0x1F, "<BlockRecord handle=\"0x20\"/>"), "")),
            QVDB::eOk);
  auto* block = dynamic_cast<QVDbBlockTableRecord*>(objectAt(db, 0x20));
  ASSERT_NE(block, nullptr);
  QVDbObjectIdArray ids;
  block->getBlockReferenceIds(ids);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(handleOf(ids[0]), 0x30u);
  // No reference is listed twice, also one the block's list already named.
  QVDbDatabase second(false, true);
  // Here the block's own list names 0x31 but not 0x30. The listed reference keeps its place, the
  // missing one is added behind it, and 0x31 is not added again, which gives 0x31, 0x30.
  ASSERT_EQ(readXmlText(second, drawingWithBlock(objectElement(GetParam(), 0x30, 0x1F, "<BlockRecord handle=\"0x20\"/>") +
                                                     objectElement(GetParam(), 0x31, 0x1F, "<BlockRecord handle=\"0x20\"/>"),
                                                 "<BlockRefs><Item handle=\"0x31\"/></BlockRefs>")),
            QVDB::eOk);
  block = dynamic_cast<QVDbBlockTableRecord*>(objectAt(second, 0x20));
  ASSERT_NE(block, nullptr);
  // Emptied so that the id from the first database cannot end up in the second result.
  ids.clear();
  block->getBlockReferenceIds(ids);
  std::vector<std::uint64_t> handles;
  for (const QVDbObjectId& id : ids)
    handles.push_back(handleOf(id));
  EXPECT_EQ(handles, (std::vector<std::uint64_t>{0x31, 0x30}));
}

// The element names serve as test name suffixes. That works because they consist of letters, as
// GoogleTest accepts just letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Kinds, XmlReferences, ::testing::ValuesIn(kReferenceKinds),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(XmlAttributeDefinitions, ABlockKeepsTheFlagsItsRecordGives) {
  struct Case {
    const char* flags;
    bool hasAttributes;
  };
  // The append of a definition marks the block; flags read say otherwise.
  const Case cases[] = {{"<XRefFlags value=\"0\"/>", false}, {"", true}};
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    // The flags child stands before the definition, so the append comes later and must not
    // override the value that was read.
    ASSERT_EQ(readXmlText(db, drawingWithBlock("", std::string(c.flags) +
                                                       objectElement("QvDbAttributeDefinition", 0x30, 0x20,
                                                               "<Tag value=\"T\"/>"))),
              QVDB::eOk);
    auto* block = dynamic_cast<QVDbBlockTableRecord*>(objectAt(db, 0x20));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(entityHandles(db, 0x20), std::vector<std::uint64_t>{0x30});
    EXPECT_EQ(block->hasAttributeDefinitions(), c.hasAttributes) << c.flags;
  }
}

TEST(XmlMultiLineAttributes, TheTextStaysEmbeddedWithItsColumnsInEitherForm) {
  // Gutter and AutoHeight stand outside ColumnsData but are expected among the columns' values.
  // The colour and the null layer are children an entity would have, and they must not disturb an
  // embedded text.
  const std::string text =
      "<EntityColor value=\"0xC3000001\"/><LayerId handle=\"0x0\"/><Location x=\"1\" y=\"2\" z=\"0\"/>"
      "<Text value=\"one\\Ptwo\"/><Height value=\"2\"/><BackgroundFlags value=\"1\"/>"
      "<ColumnsData><ColumnType value=\"2\"/><NumColumns value=\"2\"/><ColWidth value=\"4\"/></ColumnsData>"
      "<Gutter value=\"0.5\"/><AutoHeight value=\"1\"/>";
  // The first form is a bare element without a handle. The second is a complete text entity with
  // handle 0x50 and the block as its owner, which must end up inside the attribute all the same.
  for (const char* form : {"MultiLineAttrDefinition", "QvDbMText"}) {
    std::string embedded = std::string("<") + form + ">" + text + "</" + form + ">";
    if (std::string(form) == "QvDbMText")
      embedded = objectElement(form, 0x50, 0x1F, text);
    // The same embedded text goes into a definition and into an attribute of a reference. In the
    // second form handle 0x50 therefore occurs twice, and the load must still succeed.
    const std::string entities =
        objectElement("QvDbAttributeDefinition", 0x30, 0x1F, "<Tag value=\"T\"/>" + embedded) +
        objectElement("QvDbBlockReference", 0x40, 0x1F, objectElement("QvDbAttribute", 0x41, 0x40, embedded));
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, xmlDrawing(entities)), QVDB::eOk);
    // No text joins the block.
    EXPECT_EQ(entityHandles(db, 0x1F), (std::vector<std::uint64_t>{0x30, 0x40})) << form;
    // One loop serves both because the definition's implementation can also be cast to
    // QVDbAttributeImpl.
    for (std::uint64_t handle : {0x30, 0x41}) {
      auto* attribute = dynamic_cast<QVDbAttributeImpl*>(QVDbObjectImpl::getImpl(objectAt(db, handle)));
      ASSERT_NE(attribute, nullptr) << form;
      // Asserted first, because the checks below go through the pointer that mtextImpl returns.
      ASSERT_TRUE(attribute->isMTextAttribute()) << form;
      QVDbMTextImpl* mtext = attribute->mtextImpl();
      // The paragraph code stays in the contents as a backslash and a P. It is not turned into a
      // line break.
      EXPECT_EQ(std::wstring(mtext->contents().c_str()), L"one\\Ptwo") << form;
      EXPECT_EQ(mtext->renderer().Location, QVGePoint3d(1, 2, 0)) << form;
      EXPECT_EQ(mtext->background().BackgroundFlags, 1) << form;
      EXPECT_EQ(mtext->columns().ColumnType, 2) << form;
      EXPECT_DOUBLE_EQ(mtext->columns().ColWidth, 4.0) << form;
      EXPECT_DOUBLE_EQ(mtext->columns().Gutter, 0.5) << form;
      EXPECT_TRUE(mtext->columns().AutoHeight) << form;
    }
  }
}

}  // namespace
