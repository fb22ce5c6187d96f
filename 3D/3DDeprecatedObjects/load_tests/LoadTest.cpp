// Loading and unloading the library as Tarven's 3D core does: this program
// does not link it.
#include <tarven3d/core/Registrar.h>

#include <gmk/GkItem.h>
#include <gmk/Tape.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kStoredNames[] = {
    "ProjectionCurve",
    "AnyCopyBase_ProjectionCurveDeprecated",
    "AnyCopyBase_ProjectionCurve",
    "OutLineCurve",
    "AnyCopyBase_OutLineCurveDeprecated",
    "AnyCopyBase_OutLineCurve",
};

GkUuid legacyId() {
  GkUuid id;
  id.data = 1;
  return id;
}

std::vector<std::string> eventsSince(std::size_t start) {
  const auto& events = TapeClass::Events();
  return std::vector<std::string>(events.begin() + std::ptrdiff_t(start), events.end());
}

TEST(LegacyLibraryLoad, RegistersTheRecordsInOrderAndRemovesThemInReverse) {
  ASSERT_EQ(dlopen(QV_LEGACY3D_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded before the test";
  const std::size_t before = TapeClass::Events().size();
  const std::size_t registrarBefore = model::builder::impl::PartObjectRegistrar::Get().Events().size();

  void* library = dlopen(QV_LEGACY3D_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  std::vector<std::string> expected;
  for (const char* name : kStoredNames)
    expected.push_back(std::string("add ") + name);
  EXPECT_EQ(eventsSince(before), expected);
  for (const char* name : kStoredNames) {
    const TapeClass* cls = TapeClass::Find(name, legacyId(), true);
    ASSERT_NE(cls, nullptr) << name;
    // What the record builds is an object of its own class, and only that.
    TapeBase* object = cls->Build();
    ASSERT_NE(object, nullptr) << name;
    EXPECT_NE(cls->Cast(object), nullptr) << name;
    EXPECT_EQ(cls->Cast(nullptr), nullptr) << name;
    delete object;
  }
  EXPECT_EQ(TapeClass::Find("ProjectionCurve", GkUuid()), nullptr) << "registered without the shared identifier";

  const long liveBefore = GkRefItem::LiveCount();
  const std::size_t afterLoad = TapeClass::Events().size();
  ASSERT_EQ(dlclose(library), 0);
  EXPECT_EQ(dlopen(QV_LEGACY3D_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded after dlclose";
  expected.clear();
  for (int i = int(std::size(kStoredNames)) - 1; i >= 0; --i)
    expected.push_back(std::string("remove ") + kStoredNames[i]);
  EXPECT_EQ(eventsSince(afterLoad), expected);
  for (const char* name : kStoredNames)
    EXPECT_EQ(TapeClass::Find(name, legacyId()), nullptr) << name;
  // The projection records register no creator with the model builder.
  EXPECT_EQ(model::builder::impl::PartObjectRegistrar::Get().Events().size(), registrarBefore);
  EXPECT_EQ(GkRefItem::LiveCount(), liveBefore);
}

TEST(LegacyLibraryLoad, LoadsAgainAfterAnUnload) {
  void* library = dlopen(QV_LEGACY3D_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(TapeClass::Find("ProjectionCurve", legacyId(), true), nullptr);
  ASSERT_EQ(dlclose(library), 0);
  EXPECT_EQ(TapeClass::Find("ProjectionCurve", legacyId(), true), nullptr);
}

}  // namespace
