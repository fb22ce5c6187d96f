// The walk of an overrule list: it finds the overrules that apply, one after
// the other.
#include <QV/Db/DbLine.h>
#include <QV/Db/RxOverrule.h>

#include "support/OverruleChain.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives one fixed answer for whatever object it is asked about and counts the questions, so a test
// can tell which nodes a walk visited.
class Picky : public QVRxOverrule {
 public:
  explicit Picky(bool applies) : m_applies(applies) {}
  bool appliesTo(const QVRxObject*) const override {
    ++m_asked;
    return m_applies;
  }
  bool m_applies;
  mutable int m_asked = 0;
};

class OverruleRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // Removes just the entry of QVDbLine, the class these tests use, and leaves the rest of the
    // shared registry as it is.
    QVRxOverruleInternals::m_Overrules.erase(QVDbLine::desc());
  }
  void TearDown() override {
    QVRxOverruleInternals::m_Overrules.erase(QVDbLine::desc());
    QVRxOverrule::setIsOverruling(false);
  }
  QVDbLine line;
};

TEST_F(OverruleRegistry, TheWalkStopsAtEachOverruleThatApplies) {
  Picky no(false);
  Picky first(true);
  Picky second(true);
  // `no` stands in the list twice, so its counter adds up the questions from two nodes.
  qvtest::OverruleChain chain(QVDbLine::desc(), {&no, &first, &no, &second});
  QVRxOverruleIterator* iterator = QVRxOverruleInternals::getOverrulesIterator(&line, kTransformOverrule);
  ASSERT_NE(iterator, nullptr);
  EXPECT_FALSE(iterator->isEmpty());
  // Another kind of the class has none.
  EXPECT_EQ(QVRxOverruleInternals::getOverrulesIterator(&line, kGripOverrule), nullptr);
  EXPECT_EQ(iterator->getNextOverrule(&line), &first);
  // The current node stays on the overrule found.
  EXPECT_EQ(iterator->getNextOverrule(&line), &first);
  // The caller has to step past a match by hand: without this line the next call would find
  // `first` once more.
  iterator->setCurrent(iterator->current()->m_next);
  EXPECT_EQ(iterator->getNextOverrule(&line), &second);
  iterator->setCurrent(iterator->current()->m_next);
  EXPECT_EQ(iterator->getNextOverrule(&line), nullptr);
  // One question for each of its two nodes. The repeated call for `first` began on the match
  // itself and did not go back.
  EXPECT_EQ(no.m_asked, 2);
}

TEST_F(OverruleRegistry, AWalkPutsTheCurrentNodeBack) {
  Picky first(true);
  Picky second(true);
  qvtest::OverruleChain chain(QVDbLine::desc(), {&first, &second});
  QVRxOverruleIterator& iterator = chain.iterator();
  // Starts on the second node, so that putting the node back can be told from a plain reset to the
  // first.
  iterator.setCurrent(iterator.first()->m_next);
  {
    // While this object lives the iterator starts from its first node, which is why `first` is
    // found next although the current node was the second. Leaving the block restores the earlier
    // position.
    QVRxOverruleWalk walk(iterator);
    EXPECT_EQ(iterator.getNextOverrule(&line), &first);
    EXPECT_EQ(nextOverruleAfter<Picky>(iterator, &first, &line), &second);
    EXPECT_EQ(nextOverruleAfter<Picky>(iterator, &second, &line), nullptr);
  }
  EXPECT_EQ(iterator.current(), iterator.first()->m_next);
}

TEST_F(OverruleRegistry, AnOverruleOutsideTheListIsFollowedByNone) {
  Picky listed(true);
  Picky stranger(true);
  qvtest::OverruleChain chain(QVDbLine::desc(), {&listed});
  // `listed` would apply, but the search begins after the given overrule. One that is not in the
  // list gives null and does not fall back to the head.
  EXPECT_EQ(nextOverruleAfter<Picky>(chain.iterator(), &stranger, &line), nullptr);
}

}  // namespace
