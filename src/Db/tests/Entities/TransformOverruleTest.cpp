// Transform overrules: the first that applies to an entity takes its
// transformation and its transformed copy; what an overrule leaves to the
// base goes on to the next one that applies, and past the last to the
// entity's own operation, each overrule asked once per call.
#include <QV/Db/DbLine.h>
#include <QV/Db/DbTransformOverrule.h>
#include <QV/Ge/GeMatrix3d.h>

#include "support/OverruleChain.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs each call; hands it to the base unless told to take it.
class Recording : public QVDbTransformOverrule {
 public:
  // The log is held by reference and must outlive the overrule; the value of applies is given back
  // for every object asked about.
  Recording(std::string name, Log& log, bool applies = true) : m_name(std::move(name)), m_log(log), m_applies(applies) {}

  bool appliesTo(const QVRxObject*) const override { return m_applies; }
  QVDB::ErrorStatus transformBy(QVDbEntity* entity, const QVGeMatrix3d& transform) override {
    // Logged on entry, before the hook and the base call, so the log shows the order in which
    // overrules are reached, not the order in which they return.
    m_log.push_back(m_name + " transformBy");
    // The hook runs before the call is handed on, so whatever it transforms is logged in full
    // before the outer call reaches the next overrule.
    if (m_inside)
      m_inside();
    if (m_takes)
      return QVDB::eInvalidInput;
    return QVDbTransformOverrule::transformBy(entity, transform);
  }
  QVDB::ErrorStatus getTransformedCopy(const QVDbEntity* entity, const QVGeMatrix3d& transform,
                                       QVDbEntity*& copy) override {
    m_log.push_back(m_name + " getTransformedCopy");
    if (m_takes) {
      // The copy ignores both the entity and the transform. Its start at 7 cannot be mistaken for
      // the fixture's line, whose start is at 1, or at 11 once shifted.
      copy = new QVDbLine(QVGePoint3d(7, 7, 7), QVGePoint3d(8, 8, 8));
      return QVDB::eOk;
    }
    return QVDbTransformOverrule::getTransformedCopy(entity, transform, copy);
  }

  std::string m_name;
  Log& m_log;
  bool m_applies;
  bool m_takes = false;
  std::function<void()> m_inside;
};

class TransformOverrules : public ::testing::Test {
 protected:
  // Runs before each test body, so every use of QVDbLine::desc() comes after registration.
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVGeMatrix3d shift = QVGeMatrix3d::translation(QVGeVector3d(10, 0, 0));
  QVDbLine line{QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6)};
  // Each Recording refers to this log; they are locals of the test bodies and so are gone before
  // the fixture is destroyed.
  Log log;
};

TEST_F(TransformOverrules, TheChainGoesOnPastEachOverruleToTheEntity) {
  Recording first("first", log);
  Recording skipped("skipped", log, false);
  Recording last("last", log);
  // The chain is declared after its overrules and so is destroyed before them, which keeps its
  // pointers valid for its whole life. Other tests keep the same order.
  qvtest::OverruleChain chain(QVDbLine::desc(), {&first, &skipped, &last});
  EXPECT_EQ(line.transformBy(shift), QVDB::eOk);
  EXPECT_EQ(log, (Log{"first transformBy", "last transformBy"}));
  EXPECT_EQ(line.startPoint().x, 11.0);
  EXPECT_EQ(line.endPoint().x, 14.0);
}

TEST_F(TransformOverrules, AnOverruleThatTakesTheCallEndsIt) {
  Recording first("first", log);
  Recording taker("taker", log);
  taker.m_takes = true;
  Recording last("last", log);
  qvtest::OverruleChain chain(QVDbLine::desc(), {&first, &taker, &last});
  // The taker's status comes back unchanged through first, which returns whatever its base call
  // gives.
  EXPECT_EQ(line.transformBy(shift), QVDB::eInvalidInput);
  EXPECT_EQ(log, (Log{"first transformBy", "taker transformBy"}));
  EXPECT_EQ(line.startPoint().x, 1.0);
}

TEST_F(TransformOverrules, SwitchedOffTheEntityTransformsItself) {
  Recording first("first", log);
  qvtest::OverruleChain chain(QVDbLine::desc(), {&first});
  // The switch is static and not tied to one overrule: first is still in the chain and would
  // apply, yet it is not called.
  QVRxOverrule::setIsOverruling(false);
  EXPECT_EQ(line.transformBy(shift), QVDB::eOk);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(line.startPoint().x, 11.0);
}

TEST_F(TransformOverrules, AnOverruleTransformingAnotherEntityInsideKeepsTheOuterChain) {
  QVDbLine other(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  Recording first("first", log);
  Recording last("last", log);
  bool inner = false;
  first.m_inside = [&] {
    // The nested call reaches first and this hook again, because first applies to the other line
    // too. Without the flag, set before the nested call, the recursion would not end.
    if (inner)
      return;
    inner = true;
    other.transformBy(shift);
  };
  qvtest::OverruleChain chain(QVDbLine::desc(), {&first, &last});
  EXPECT_EQ(line.transformBy(shift), QVDB::eOk);
  // The outer call enters first, the nested one then runs through first and last, and after that
  // the outer one still finds its own last. Each line is moved once, from 1 to 11.
  EXPECT_EQ(log, (Log{"first transformBy", "first transformBy", "last transformBy", "last transformBy"}));
  EXPECT_EQ(line.startPoint().x, 11.0);
  EXPECT_EQ(other.endPoint().x, 11.0);
}

TEST_F(TransformOverrules, TheCopyComesBackThroughTheChain) {
  Recording first("first", log);
  Recording last("last", log);
  qvtest::OverruleChain chain(QVDbLine::desc(), {&first, &last});
  QVDbEntity* copy = nullptr;
  ASSERT_EQ(line.getTransformedCopy(shift, copy), QVDB::eOk);
  // Takes ownership before the next assertion, which would leave the test and leak the copy if it
  // failed.
  std::unique_ptr<QVDbEntity> owned(copy);
  auto* moved = dynamic_cast<QVDbLine*>(copy);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->startPoint().x, 11.0);
  EXPECT_EQ(line.startPoint().x, 1.0);
  // The copy's own transformation goes through the chain too.
  EXPECT_EQ(log, (Log{"first getTransformedCopy", "last getTransformedCopy", "first transformBy",
                      "last transformBy"}));
}

TEST_F(TransformOverrules, AnOverrulesOwnCopyIsTheAnswer) {
  Recording taker("taker", log);
  taker.m_takes = true;
  qvtest::OverruleChain chain(QVDbLine::desc(), {&taker});
  QVDbEntity* copy = nullptr;
  ASSERT_EQ(line.getTransformedCopy(shift, copy), QVDB::eOk);
  std::unique_ptr<QVDbEntity> owned(copy);
  ASSERT_NE(dynamic_cast<QVDbLine*>(copy), nullptr);
  // The overrule's copy is handed out as it is; had the shift been applied to it afterwards, x
  // would be 17.
  EXPECT_EQ(dynamic_cast<QVDbLine*>(copy)->startPoint().x, 7.0);
}

TEST_F(TransformOverrules, TheBaseOfAnOverruleOutsideTheRegistryGoesToTheEntity) {
  Recording lone("lone", log);
  // The qualified call skips Recording's override and runs the base directly, for an overrule that
  // was put in no chain.
  EXPECT_EQ(lone.QVDbTransformOverrule::transformBy(&line, shift), QVDB::eOk);
  EXPECT_EQ(line.startPoint().x, 11.0);
  QVDbEntity* copy = nullptr;
  ASSERT_EQ(lone.QVDbTransformOverrule::getTransformedCopy(&line, shift, copy), QVDB::eOk);
  std::unique_ptr<QVDbEntity> owned(copy);
  ASSERT_NE(copy, nullptr);
  // The line already stands at 11 from the call above, and the copy is shifted by another 10.
  EXPECT_EQ(dynamic_cast<QVDbLine*>(copy)->startPoint().x, 21.0);
  EXPECT_EQ(lone.QVDbTransformOverrule::transformBy(nullptr, shift), QVDB::eNullObjectPointer);
}

TEST_F(TransformOverrules, DraggingAndExplodingAreNotImplemented) {
  Recording lone("lone", log);
  QVArray<QVRxObject*> pieces;
  // Recording overrides none of these three, so the calls run the inherited versions.
  EXPECT_EQ(qvtest::thrownText([&] { lone.cloneMeForDragging(&line); }),
            qvtest::notImplementedText("cloneMeForDragging"));
  EXPECT_EQ(qvtest::thrownText([&] { lone.explode(&line, pieces); }), qvtest::notImplementedText("explode"));
  EXPECT_EQ(qvtest::thrownText([&] { lone.hideMeForDragging(&line); }),
            qvtest::notImplementedText("hideMeForDragging"));
}

}  // namespace
