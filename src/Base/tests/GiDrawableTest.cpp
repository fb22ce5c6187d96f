/*
 * Checks the base class of drawables through a small subclass that supplies the pure operations.
 * The public calls worldDraw, viewportDraw and setAttributes must pass their argument to the
 * matching sub operation and, where there is one, its result back. Operations without an
 * implementation must log on "dev" and throw. The last tests use the runtime class, which rxInit
 * and rxUninit set up and remove for the whole process, so they make sure it exists before they
 * start.
 */
#include <QV/Base/GiDrawable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include <QvLogCapture.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Stands in for the graphics interface's types, which only pass through.
QVGiWorldDraw* worldDraw() { return reinterpret_cast<QVGiWorldDraw*>(0x10); }
// The three made-up addresses differ, so a mixed-up argument would be noticed. They must not be
// read through.
QVGiViewportDraw* viewportDraw() { return reinterpret_cast<QVGiViewportDraw*>(0x20); }
QVGiDrawableTraits* traits() { return reinterpret_cast<QVGiDrawableTraits*>(0x30); }

// Tests may run alone or in another order, so each one that needs the class calls this; the check
// avoids a second rxInit.
void ensureRegistered() {
  if (QVGiDrawable::desc() == nullptr)
    QVGiDrawable::rxInit();
}

// The draw overrides record the pointer they get, and worldDrawAnswer sets what subWorldDraw
// returns.
class Drawable : public QVGiDrawable {
 public:
  QVGsNode* gsNode() const override { return nullptr; }
  std::uint64_t id() const override { return 0; }
  bool isPersistent() const override { return false; }
  void setGsNode(QVGsNode*) override {}
  void subViewportDraw(QVGiViewportDraw* draw) override { viewportDrawnWith = draw; }
  bool subWorldDraw(QVGiWorldDraw* draw) override {
    worldDrawnWith = draw;
    return worldDrawAnswer;
  }

  QVGiViewportDraw* viewportDrawnWith = nullptr;
  QVGiWorldDraw* worldDrawnWith = nullptr;
  bool worldDrawAnswer = false;
};

TEST(GiDrawable, DefaultsOfADrawableWithOnlyThePureOperations) {
  Drawable drawable;
  EXPECT_EQ(drawable.drawableType(), 0);
  EXPECT_EQ(drawable.setAttributes(traits()), 0u);
  EXPECT_EQ(drawable.setAttributes(nullptr), 0u);
  EXPECT_TRUE(drawable.getName().isEmpty());
  EXPECT_FALSE(drawable.worldDraw(worldDraw()));
  EXPECT_EQ(drawable.worldDrawnWith, worldDraw());
  // Switching the answer shows that worldDraw returns the sub call's result and not a constant.
  drawable.worldDrawAnswer = true;
  EXPECT_TRUE(drawable.worldDraw(worldDraw()));
  drawable.viewportDraw(viewportDraw());
  EXPECT_EQ(drawable.viewportDrawnWith, viewportDraw());
}

TEST(GiDrawable, AttributesComeFromSubSetAttributes) {
  struct Flagged : Drawable {
    // The value comes back only for the expected pointer, which proves argument and result at
    // once. 0x20000 needs more than 16 bits, so a narrowed result would show as 0.
    unsigned subSetAttributes(QVGiDrawableTraits* t) override { return t == traits() ? 0x20000u : 1u; }
  } drawable;
  EXPECT_EQ(drawable.setAttributes(traits()), 0x20000u);
}

TEST(GiDrawable, UnimplementedOperationsLogOnDevAndThrow) {
  Drawable drawable;
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"bounds", [&] { drawable.bounds(*reinterpret_cast<QVGeExtents3d*>(&drawable)); }},
      {"subViewportDrawLogicalFlags", [&] { drawable.subViewportDrawLogicalFlags(viewportDraw()); }},
      {"viewportDrawLogicalFlags", [&] { drawable.viewportDrawLogicalFlags(viewportDraw()); }},
      {"setDrawStream", [&] { drawable.setDrawStream(nullptr); }},
      {"drawStream", [&] { drawable.drawStream(); }},
  };
  for (const auto& c : cases) {
    qvtest::clearLoggedLines();
    try {
      c.call();
      // ADD_FAILURE records the failure and goes on, so the remaining operations are still tried;
      // FAIL would leave the test.
      ADD_FAILURE() << c.name << " returned";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("The method or operation '") + c.name + "' is not implemented.");
    }
    const auto lines = qvtest::loggedLines("dev");
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0].rfind(std::string("[dev] [error] not implemented ") + c.name + ": ", 0), 0u) << lines[0];
    // Counting the lines of all channels shows that nothing was logged outside "dev".
    EXPECT_EQ(qvtest::loggedLines().size(), 1u);
  }
}

TEST(GiDrawable, RuntimeClassIsRegisteredByName) {
  ensureRegistered();
  // The class is registered as AcGiDrawable, which differs from its C++ name; lookups by name
  // depend on this spelling.
  QVRxClass* cls = dwgClassMapDesc(L"AcGiDrawable");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(QVGiDrawable::desc(), cls);
  EXPECT_EQ(cls->xmlName(), QVDB::String(L"AcGiDrawable"));
  EXPECT_EQ(cls->myParent(), nullptr);
  EXPECT_FALSE(hasClass(cls));
  EXPECT_EQ(getDwgType(cls), 0);

  Drawable drawable;
  // The test's subclass has no runtime class of its own, so it answers with the base's.
  EXPECT_EQ(drawable.isA(), cls);
  EXPECT_EQ(drawable.queryX(cls), &drawable);
  EXPECT_TRUE(drawable.isKindOf(cls));
  try {
    // The class is abstract, so its registered constructor function throws a runtime_error, not
    // the logic_error of unimplemented operations.
    cls->create();
    FAIL() << "an abstract drawable was made";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "QVGiDrawable::pseudoConstructor should be never called!");
  }
}

TEST(GiDrawable, WithoutItsClassQueryXFindsNothing) {
  ensureRegistered();
  Drawable drawable;
  QVGiDrawable::rxUninit();
  EXPECT_EQ(QVGiDrawable::desc(), nullptr);
  EXPECT_EQ(drawable.isA(), nullptr);
  // isA() is nullptr as well now, so simply comparing it with the argument would match and return
  // the drawable. Null must count as no match.
  EXPECT_EQ(drawable.queryX(nullptr), nullptr);
  // Puts the class back for tests that run later in this process.
  QVGiDrawable::rxInit();
  EXPECT_NE(QVGiDrawable::desc(), nullptr);
}

}  // namespace
