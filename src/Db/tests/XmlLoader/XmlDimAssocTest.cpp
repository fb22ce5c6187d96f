// Dimension associativity in the XML form: the slots the point references
// go to, their paths and chains, and the references beyond the flags.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimAssoc.h>
#include <QV/Db/DbOSnapPointRef.h>

#include "Dimensions/DbDimAssocImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectElement;

// `inner` is pasted unescaped after OSnapMode, so a caller can append paths, points or a whole
// further reference as later children of the same element.
std::string reference(int mode, const std::string& inner = std::string()) {
  return "<QvDbOSnapPointerRef><OSnapPointerRefStr value=\"AcDbOsnapPointRef\"/><OSnapMode value=\"" +
         std::to_string(mode) + "\"/>" + inner + "</QvDbOSnapPointerRef>";
}

// The association 0x51 sits in dictionary 0x50, which itself sits in dictionary 0xC. `flag` is
// written independently of how many elements `references` holds, so the two can be made to
// disagree on purpose.
std::string assocDrawing(int flag, const std::string& references) {
  const std::string assoc =
      objectElement("QvDbDimAssoc", 0x51, 0x50,
                    "<AssociativityFlag value=\"" + std::to_string(flag) +
                        "\"/><TransSpace value=\"1\"/><RotatedDimType value=\"2\"/><DimensionId handle=\"0x40\"/>" +
                        references);
  const std::string dictionary =
      objectElement("QvDbDictionary", 0x50, 0xC, "<Item key=\"ACAD_DIMASSOC\">" + assoc + "</Item>");
  return qvtest::xmlDrawing(objectElement("QvDbLine", 0x40, 0x1F, ""), "",
                            objectElement("QvDbDictionary", 0xC, 0, "<Item key=\"X\">" + dictionary + "</Item>"));
}

// A failed cast and an empty handle both end as null, so the tests assert the result before using
// it.
QVDbDimAssocImpl* assocAt(QVDbDatabase& db) {
  auto* assoc = dynamic_cast<QVDbDimAssoc*>(qvtest::objectAt(db, 0x51));
  return assoc != nullptr ? QVDbDimAssocImpl::getImpl(assoc) : nullptr;
}

// References carry no slot number: they fill the slots of the set bits from the lowest up. Flag 5
// is binary 0101, so the first reference lands in slot 0, the second in slot 2, and slots 1 and 3
// stay empty.
TEST(XmlDimAssoc, ReferencesGoToTheSlotsOfTheSetFlagBits) {
  const struct {
    int flag;
    int references;
    std::vector<int> modes;  // per slot, 0 for an empty one
    // The flag expected back follows the filled slots, not the number read. Flag 17 is 16 + 1 and
    // 16 has no slot, which leaves 1; flag 6 with a single reference fills only slot 1, which
    // gives 2.
    int derived;
  } cases[] = {
      {5, 2, {1, 0, 2, 0}, 5},
      {8, 1, {0, 0, 0, 1}, 8},
      {15, 4, {1, 2, 3, 4}, 15},
      {17, 1, {1, 0, 0, 0}, 1},
      {6, 1, {0, 1, 0, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    std::string references;
    // Modes count up from 1, so each reference can be recognised in its slot and 0 stays free to
    // mean an empty one.
    for (int k = 0; k < c.references; ++k)
      references += reference(k + 1);
    QVDbDatabase db(false, false);
    ASSERT_EQ(qvtest::readXmlText(db, assocDrawing(c.flag, references)), QVDB::eOk);
    QVDbDimAssocImpl* assoc = assocAt(db);
    ASSERT_NE(assoc, nullptr);
    for (int slot = 0; slot < 4; ++slot) {
      const QVDbOSnapPointerRef* ref = assoc->pointRef(slot);
      EXPECT_EQ(ref != nullptr ? static_cast<int>(ref->getSnapMode()) : 0, c.modes[slot]) << slot;
    }
    EXPECT_EQ(assoc->assocFlag(), c.derived);
    EXPECT_TRUE(assoc->m_transSpatial);
    EXPECT_EQ(assoc->m_rotatedDimType, 2);
    EXPECT_EQ(handleOf(assoc->m_dimId), 0x40u);
  }
}

// The set bits among the four slots limit the number of references: 15 allows four, 2 allows one
// and 0 allows none. One more makes the whole load fail instead of being dropped.
TEST(XmlDimAssoc, AReferenceBeyondTheFlagsEndsTheLoad) {
  const struct {
    const char* name;
    int flag;
    int references;
  } cases[] = {{"a fifth of four", 15, 5}, {"a flag of 0", 0, 1}, {"a second of one", 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string references;
    for (int k = 0; k < c.references; ++k)
      references += reference(1);
    // Cleared for each case, since a line logged by the case before would satisfy the check below.
    qvtest::clearLoggedLines();
    QVDbDatabase db(false, false);
    EXPECT_NE(qvtest::readXmlText(db, assocDrawing(c.flag, references)), QVDB::eOk);
    EXPECT_TRUE(qvtest::logged("core", "while loading and parsing XML: Out of range"));
  }
}

TEST(XmlDimAssoc, PathsAndChainedReferencesAreKeptApart) {
  // ObjectIdsSize says 1 while two ObjectId elements follow, and both are expected in the list, so
  // the size does not cap the reading.
  const std::string mainPath =
      "<QvDbXRefFullSubentPath><ObjectIdsSize value=\"1\"/><ObjectId handle=\"0x40\"/><ObjectId handle=\"0x1F\"/>"
      "<SubentType value=\"2\"/><Index value=\"7\"/><XRefHandlesSize value=\"1\"/><XRefHandle handle=\"0xAB\"/>"
      "</QvDbXRefFullSubentPath>";
  // Both paths use the same element name, so only their order tells the main entity from the
  // intersecting one. This one has no XRefHandle, and handles leaking over from the first path
  // would show.
  const std::string intersectPath =
      "<QvDbXRefFullSubentPath><ObjectIdsSize value=\"1\"/><ObjectId handle=\"0x1F\"/></QvDbXRefFullSubentPath>";
  // Its mode and near-snap value differ from those of the outer reference, so a value stored at
  // the wrong level is noticed. The 0 in HasLastPointerRef ends the chain here.
  const std::string chained = reference(3, "<NearSnap value=\"0.5\"/><HasLastPointerRef value=\"0\"/>");
  const std::string first =
      reference(6, mainPath + "<NearSnap value=\"0.25\"/><OSnapPoint x=\"1\" y=\"2\" z=\"3\"/>" + intersectPath +
                       "<HasLastPointerRef value=\"1\"/>" + chained);
  QVDbDatabase db(false, false);
  ASSERT_EQ(qvtest::readXmlText(db, assocDrawing(1, first)), QVDB::eOk);
  QVDbDimAssocImpl* assoc = assocAt(db);
  ASSERT_NE(assoc, nullptr);
  const QVDbOSnapPointerRef* ref = assoc->pointRef(0);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->getSnapMode(), QVDbPointRef::kOsModeIntersection);
  EXPECT_DOUBLE_EQ(ref->getNearSnapPointParam(), 0.25);
  EXPECT_EQ(ref->point(), QVGePoint3d(1, 2, 3));
  const QVDbXRefFullSubentPath* main = ref->getMainEntity();
  ASSERT_EQ(main->getObjectsIds().size(), 2u);
  EXPECT_EQ(handleOf(main->getObjectsIds()[0]), 0x40u);
  EXPECT_EQ(main->subentType(), 2);
  EXPECT_EQ(main->index(), 7);
  ASSERT_EQ(main->getXRefHandles().size(), 1u);
  EXPECT_EQ(static_cast<std::uint64_t>(main->getXRefHandles()[0]), 0xABu);
  const QVDbXRefFullSubentPath* intersect = ref->getIntersectEntity();
  ASSERT_EQ(intersect->getObjectsIds().size(), 1u);
  EXPECT_EQ(handleOf(intersect->getObjectsIds()[0]), 0x1Fu);
  EXPECT_TRUE(intersect->getXRefHandles().empty());
  const QVDbOSnapPointerRef* last = ref->getLastPointerRef();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getSnapMode(), QVDbPointRef::kOsModeCen);
  EXPECT_DOUBLE_EQ(last->getNearSnapPointParam(), 0.5);
  EXPECT_EQ(last->getLastPointerRef(), nullptr);
}

TEST(XmlDimAssoc, AModeWithoutValueIsZero) {
  QVDbDatabase db(false, false);
  ASSERT_EQ(qvtest::readXmlText(db, assocDrawing(1, "<QvDbOSnapPointerRef><OSnapMode/></QvDbOSnapPointerRef>")),
            QVDB::eOk);
  QVDbDimAssocImpl* assoc = assocAt(db);
  ASSERT_NE(assoc, nullptr);
  // The slot has to be filled before the mode means anything, because 0 is also what an empty slot
  // would suggest.
  ASSERT_NE(assoc->pointRef(0), nullptr);
  EXPECT_EQ(static_cast<int>(assoc->pointRef(0)->getSnapMode()), 0);
}

}  // namespace
