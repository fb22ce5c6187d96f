// Loading and unloading the library as Tarven's 3D core does: this program
// does not link it.
#include "CurveCrossingBaseDeprecated.h"
#include "OffsetCurve3DDeprecated.h"

#include <tarven3d/core/Registrar.h>

#include <gmk/GkItem.h>
#include <gmk/Tape.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order matters as much as the names: the load test expects one "add" event per entry from
// first to last and one "remove" event per entry from last to first. A record newly registered by
// the library has to be entered here at its place in that sequence.
const char* const kStoredNames[] = {
    "ProjectionCurve",
    "AnyCopyBase_ProjectionCurveDeprecated",
    "AnyCopyBase_ProjectionCurve",
    "OutLineCurve",
    "AnyCopyBase_OutLineCurveDeprecated",
    "AnyCopyBase_OutLineCurve",
    "CurveCrossing",
    "AnyCopyBase_CurveCrossingDeprecated",
    "AnyCopyBase_CurveCrossingSub",
    "Curve2Projection",
    "OffsetCurve3D",
    "AnyCopyBase_OffsetCurve3DDeprecated",
    "AnyCopyBase_OffsetCurve3D",
};

// The identifier the lookups below pass with a name; under a default GkUuid, ProjectionCurve must
// not be found.
GkUuid legacyId() {
  GkUuid id;
  id.data = 1;
  return id;
}

// Copies the tail of the event log, so the result stays as it is while the log grows. The start
// has to be a size read earlier from the same log; a larger one would give an invalid range.
std::vector<std::string> eventsSince(std::size_t start) {
  const auto& events = TapeClass::Events();
  return std::vector<std::string>(events.begin() + std::ptrdiff_t(start), events.end());
}

TEST(LegacyLibraryLoad, RegistersTheRecordsInOrderAndRemovesThemInReverse) {
  // RTLD_NOLOAD gives a handle only if the library is already resident. In that case its
  // registrations would have run before the counts below were taken, and no "add" event would
  // follow.
  ASSERT_EQ(dlopen(QV_LEGACY3D_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded before the test";
  const std::size_t before = TapeClass::Events().size();
  const std::size_t registrarBefore = model::builder::impl::PartObjectRegistrar::Get().Events().size();

  // RTLD_NOW resolves undefined functions here, so a missing symbol fails this call with a dlerror
  // text and not some later call.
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
    // Deleted while the library is still mapped, as the object's class comes from it.
    delete object;
  }
  EXPECT_EQ(TapeClass::Find("ProjectionCurve", GkUuid()), nullptr) << "registered without the shared identifier";

  // The crossing's creator makes a crossing for type 310 and nothing for others.
  using Creator = std::unique_ptr<IfCurveCrossingBaseDeprecated>(IfUniqueName*, ObjectType);
  const auto* create = model::builder::impl::PartObjectRegistrar::Get().Find<Creator>(2195);
  ASSERT_NE(create, nullptr);
  {
    // The inner block ends the crossings before dlclose, since their destructors are library code.
    // The names object is declared first and so outlives the crossings made with its address.
    IfUniqueName names;
    std::unique_ptr<IfCurveCrossingBaseDeprecated> crossing = (*create)(&names, 310);
    ASSERT_TRUE(crossing);
    EXPECT_EQ(crossing->QueryInterfaceCast(2195), crossing.get());
    EXPECT_EQ(crossing->QueryInterfaceCast(2172), nullptr);
    EXPECT_FALSE((*create)(&names, 139));
    std::unique_ptr<IfCurveCrossingBaseDeprecated> twoProjections = (*create)(&names, 311);
    ASSERT_TRUE(twoProjections);
    EXPECT_NE(twoProjections.get(), crossing.get());
  }

  using OffsetCreator = std::unique_ptr<IfOffsetCurve3DDeprecated>(IfUniqueName*);
  const auto* createOffset = model::builder::impl::PartObjectRegistrar::Get().Find<OffsetCreator>(2205);
  ASSERT_NE(createOffset, nullptr);
  {
    IfUniqueName names;
    std::unique_ptr<IfOffsetCurve3DDeprecated> offset = (*createOffset)(&names);
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->QueryInterfaceCast(2205), offset.get());
    EXPECT_DOUBLE_EQ(offset->GetOffsetDist(), 5.0);
  }

  // Counted once the objects above are gone, so the last check compares what unloading alone does
  // to the live items.
  const long liveBefore = GkRefItem::LiveCount();
  const std::size_t afterLoad = TapeClass::Events().size();
  ASSERT_EQ(dlclose(library), 0);
  // A zero from dlclose does not prove that the library left the process; this second probe does.
  EXPECT_EQ(dlopen(QV_LEGACY3D_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded after dlclose";
  expected.clear();
  // The index is signed because the loop ends by passing below zero: with 13 names it runs from 12
  // to 0.
  for (int i = int(std::size(kStoredNames)) - 1; i >= 0; --i)
    expected.push_back(std::string("remove ") + kStoredNames[i]);
  EXPECT_EQ(eventsSince(afterLoad), expected);
  for (const char* name : kStoredNames)
    EXPECT_EQ(TapeClass::Find(name, legacyId()), nullptr) << name;
  // The creators are registered at load and removed at unload in reverse.
  const auto& registrar = model::builder::impl::PartObjectRegistrar::Get();
  // The start was taken before the load, so this one list covers both directions.
  EXPECT_EQ(std::vector<std::string>(registrar.Events().begin() + std::ptrdiff_t(registrarBefore), registrar.Events().end()),
            (std::vector<std::string>{"register 2195", "register 2205", "unregister 2205", "unregister 2195"}));
  EXPECT_FALSE(registrar.Has(2195));
  EXPECT_FALSE(registrar.Has(2205));
  EXPECT_EQ(GkRefItem::LiveCount(), liveBefore);
}

// Registration has to work again in a process that has already dropped the library once, and the
// second unload has to remove the record again.
TEST(LegacyLibraryLoad, LoadsAgainAfterAnUnload) {
  void* library = dlopen(QV_LEGACY3D_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(TapeClass::Find("ProjectionCurve", legacyId(), true), nullptr);
  ASSERT_EQ(dlclose(library), 0);
  EXPECT_EQ(TapeClass::Find("ProjectionCurve", legacyId(), true), nullptr);
}

}  // namespace
