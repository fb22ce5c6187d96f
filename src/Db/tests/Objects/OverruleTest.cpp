// The overrule registry: the switch, the queries that add empty entries
// while it is on, the walk of an iterator over its nodes, and the
// registrations that are refused or not implemented.
#include <QV/Base/RxClass.h>
#include <QV/Db/RxOverrule.h>

#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// An overrule that applies to the objects a predicate accepts, and counts
// how often it was asked.
class TestOverrule : public QVRxOverrule {
 public:
  // Takes the predicate by value and moves it into the member. The overrule therefore owns its
  // copy, while whatever a lambda captured by reference must still outlive the overrule.
  explicit TestOverrule(std::function<bool(const QVRxObject*)> applies) : m_applies(std::move(applies)) {}
  bool appliesTo(const QVRxObject* object) const override {
    // Counts before the predicate runs, so a refusal counts as much as a match. The counter is
    // mutable because appliesTo is const.
    ++asked;
    return m_applies(object);
  }
  mutable int asked = 0;

 private:
  std::function<bool(const QVRxObject*)> m_applies;
};

// The registry map and the switch are static state shared by the tests of the process. SetUp
// starts from an empty map, and TearDown turns the switch off and empties the map again, so
// entries pointing at a finished test's local overrules do not reach the next test.
class Overrules : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests use TestObject::desc() as the key of the map, so the class is registered before
    // anything asks for it.
    qvtest::registerObjectClasses();
    QVRxOverruleInternals::m_Overrules.clear();
  }
  void TearDown() override {
    QVRxOverrule::setIsOverruling(false);
    QVRxOverruleInternals::m_Overrules.clear();
  }
  qvtest::TestObject object;
};

TEST_F(Overrules, WhileOverrulingIsOffQueriesFindNothingAndAddNothing) {
  // SetUp does not touch the switch: this line relies on it being off at the start and on the
  // TearDown of earlier tests having turned it off again.
  EXPECT_FALSE(QVRxOverrule::isOverruling());
  EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(&object, kTransformOverrule), nullptr);
  EXPECT_TRUE(QVRxOverruleInternals::m_Overrules.empty());
  EXPECT_FALSE(QVRxOverruleInternals::hasOverrule(&object, nullptr));
}

TEST_F(Overrules, TheFirstQueryWhileOnAddsAnEmptyEntry) {
  QVRxOverrule::setIsOverruling(true);
  EXPECT_TRUE(QVRxOverrule::isOverruling());
  // The query answers null and yet changes the registry: it leaves an entry keyed by the object's
  // class, so the map grows from 0 to 1 element.
  EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(&object, kTransformOverrule), nullptr);
  ASSERT_EQ(QVRxOverruleInternals::m_Overrules.size(), 1u);
  EXPECT_EQ(QVRxOverruleInternals::m_Overrules.begin()->first, qvtest::TestObject::desc());
  // An entry is enough to make this true even though it holds no overrule. With the switch off and
  // no entry, the same call gave false in the test above.
  EXPECT_TRUE(QVRxOverruleInternals::hasOverrule(&object, nullptr));
  // The entry is empty: later queries still find nothing and add nothing.
  for (int kind = 0; kind < kOverrulingTypeCount; ++kind)
    EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(&object, static_cast<OverrulingType>(kind)), nullptr);
  EXPECT_EQ(QVRxOverruleInternals::m_Overrules.size(), 1u);
  // A null object and a kind out of range ask nothing of the registry.
  EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(nullptr, kTransformOverrule), nullptr);
  // The loop above stops before kOverrulingTypeCount, so this is the first value past the valid
  // kinds. It must give null and not index the array of iterators.
  EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(&object, kOverrulingTypeCount), nullptr);
  EXPECT_FALSE(QVRxOverruleInternals::hasOverrule(nullptr, nullptr));
}

TEST_F(Overrules, AnEntryWithNodesHandsOutItsIterator) {
  TestOverrule overrule([](const QVRxObject*) { return true; });
  // The node is a local and the iterator in the map points at it, so the entry can be used no
  // longer than this test body runs.
  QVRxOverruleList node(&overrule, nullptr, nullptr);
  // Fills one slot by hand, because addOverrule registers nothing, as a later test shows. The
  // other slots keep their default iterators, which are empty.
  QVRxOverrulesArray entry;
  entry.m_iterators[kTransformOverrule] = QVRxOverruleIterator(&node, nullptr);
  QVRxOverruleInternals::m_Overrules[qvtest::TestObject::desc()] = entry;
  // The switch is still off, so even a filled entry is not handed out: the switch decides before
  // the content of the registry does.
  EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(&object, kTransformOverrule), nullptr);
  QVRxOverrule::setIsOverruling(true);
  QVRxOverruleIterator* it = QVRxOverruleInternals::getOverrulesIterator(&object, kTransformOverrule);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(it->getNextOverrule(&object), &overrule);
  // The entry exists but its slot for this kind is empty. The caller gets null here, not a pointer
  // to an empty iterator.
  EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(&object, kGripOverrule), nullptr);
}

TEST_F(Overrules, TheWalkStopsAtTheFirstThatAppliesAndNeverPassesTheEnd) {
  const qvtest::TestObject* target = &object;
  TestOverrule no([](const QVRxObject*) { return false; });
  // Compares addresses, so another object of the same class is refused. The second half of the
  // test depends on that.
  TestOverrule yes([&](const QVRxObject* o) { return o == target; });
  TestOverrule beyond([](const QVRxObject*) { return true; });
  // no -> (a node without overrule) -> yes -> end node holding `beyond`.
  QVRxOverruleList end(&beyond, nullptr, nullptr);
  // The nodes are built from the back to the front, because each one takes the address of the node
  // after it.
  QVRxOverruleList third(&yes, &end, nullptr);
  QVRxOverruleList second(nullptr, &third, nullptr);
  QVRxOverruleList first(&no, &second, nullptr);
  QVRxOverruleIterator it(&first, &end);
  EXPECT_FALSE(it.isEmpty());
  // The walk asks `no` and is refused, skips the node without an overrule, then asks `yes` and
  // stops there. The current node is left on the match, not on the one after it.
  EXPECT_EQ(it.getNextOverrule(&object), &yes);
  EXPECT_EQ(it.current(), &third);
  // From there on the walk starts on the same node.
  EXPECT_EQ(it.getNextOverrule(&object), &yes);
  // Another object: nothing applies before the end, whose overrule is not
  // part of the walk.
  qvtest::TestObject other;
  // The current node still stands on `third`, so it is put back to the start. Otherwise the walk
  // for `other` would miss the first two nodes.
  it.setCurrent(&first);
  EXPECT_EQ(it.getNextOverrule(&other), nullptr);
  EXPECT_EQ(it.current(), &end);
  // `beyond` accepts everything, so a count of 0 shows that the end node bounds the walk and is
  // not asked.
  EXPECT_EQ(beyond.asked, 0);
  // One question comes from each walk that started at `first`. The repeated call in between
  // started at `third` and did not ask `no` again.
  EXPECT_EQ(no.asked, 2);
  // A list without an end node runs to its last node.
  QVRxOverruleList last(&no, nullptr, nullptr);
  QVRxOverruleIterator open(&last, nullptr);
  EXPECT_EQ(open.getNextOverrule(&object), nullptr);
  EXPECT_EQ(open.current(), nullptr);
  EXPECT_TRUE(QVRxOverruleIterator().isEmpty());
  EXPECT_EQ(QVRxOverruleIterator().getNextOverrule(&object), nullptr);
}

TEST_F(Overrules, RegistrationsRefuseNullsAndRegisterNothing) {
  TestOverrule overrule([](const QVRxObject*) { return true; });
  QVRxClass* cls = qvtest::TestObject::desc();
  struct Case {
    QVRxClass* cls;
    QVRxOverrule* overrule;
    QVDB::ErrorStatus add, remove;
  };
  // Each row names the arguments and the status expected from adding and from removing. With two
  // valid arguments adding reports eNotImplementedYet, while removing reports eOk although nothing
  // was registered.
  const Case cases[] = {
      {nullptr, &overrule, QVDB::eInvalidInput, QVDB::eInvalidInput},
      {cls, nullptr, QVDB::eInvalidInput, QVDB::eInvalidInput},
      {cls, &overrule, QVDB::eNotImplementedYet, QVDB::eOk},
  };
  QVRxOverrule::setIsOverruling(true);
  for (const Case& c : cases) {
    EXPECT_EQ(QVRxOverrule::addOverrule(c.cls, c.overrule, true), c.add);
    // Looks into the iterators and does not expect an empty map: the query a few lines below runs
    // with the switch on and itself adds an empty entry, which later rounds find here.
    for (const auto& entry : QVRxOverruleInternals::m_Overrules)
      for (const QVRxOverruleIterator& it : entry.second.m_iterators)
        EXPECT_TRUE(it.isEmpty());
    EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(&object, kTransformOverrule), nullptr);
    EXPECT_EQ(QVRxOverrule::removeOverrule(c.cls, c.overrule), c.remove);
  }
  // With the switch on, this query is true for a class without any registered overrule, and on the
  // next line even for nulls. The query of the same name in QVRxOverruleInternals gives false for
  // a null object.
  EXPECT_TRUE(QVRxOverrule::hasOverrule(&object, cls));
  EXPECT_TRUE(QVRxOverrule::hasOverrule(nullptr, nullptr));
}

TEST_F(Overrules, TheRegistrysOwnEditsAreNotImplemented) {
  TestOverrule overrule([](const QVRxObject*) { return true; });
  QVRxClass* cls = qvtest::TestObject::desc();
  QVRxOverruleIterator it;
  struct Case {
    const char* operation;
    std::function<void()> call;
  };
  // The lambdas capture by reference and run in the loop below, while cls, overrule and `it` are
  // still alive. Both overloads of clear report the same operation name, so that name appears
  // twice.
  const Case cases[] = {
      {"addOverrule", [&] { QVRxOverruleInternals::addOverrule(cls, &overrule, false); }},
      {"removeOverrule", [&] { QVRxOverruleInternals::removeOverrule(cls, &overrule); }},
      {"addOverruleDirect", [&] { QVRxOverruleInternals::addOverruleDirect(cls, &overrule, false); }},
      {"removeOverruleDirect", [&] { QVRxOverruleInternals::removeOverruleDirect(cls, &overrule); }},
      {"clear", [&] { QVRxOverruleInternals::clear(cls); }},
      {"clear", [&] { QVRxOverruleInternals::clear(); }},
      {"addAtFirst", [&] { it.addAtFirst(&overrule); }},
      {"addAtLast", [&] { it.addAtLast(&overrule); }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation)) << c.operation;
  // The two iterator rows share `it`, so this shows that a refused edit leaves no node behind.
  EXPECT_TRUE(it.isEmpty());
}

}  // namespace
