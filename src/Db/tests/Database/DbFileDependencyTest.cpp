// File dependencies: when a dependency counts as created.
#include <QV/Db/DbFileDependency.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Only compared with null, never followed.
QVDbDatabase* const kDatabase = reinterpret_cast<QVDbDatabase*>(std::uintptr_t{0x1000});

TEST(FileDependency, StartsEmptyAndNotCreated) {
  QVDbFileDependency plain;
  EXPECT_FALSE(plain.isDependencyCreated());
  EXPECT_TRUE(plain.fileName().isEmpty());
  EXPECT_TRUE(plain.feature().isEmpty());
  QVDbFileDependency xref(L"Acad:XRef");
  EXPECT_FALSE(xref.isDependencyCreated());
  EXPECT_EQ(xref.feature(), L"Acad:XRef");
}

struct SetNameCase {
  const wchar_t* before;  // null: the name was never set
  const wchar_t* name;
  bool withDatabase;
  bool keepMark;
  bool created;
};

TEST(FileDependency, SetFileNameMarksUnlessKeptWithoutDatabase) {
  const SetNameCase cases[] = {
      {nullptr, L"", true, false, false},       // empty over empty: nothing at all
      {nullptr, L"", false, false, false},
      {nullptr, L"a.dwg", true, true, true},    // a database always marks
      {nullptr, L"a.dwg", true, false, true},
      {nullptr, L"a.dwg", false, false, true},  // no database, mark not kept
      {nullptr, L"a.dwg", false, true, false},  // no database, mark kept
      {L"a.dwg", L"", false, false, true},      // clearing a name is a change
  };
  for (const SetNameCase& c : cases) {
    QVDbFileDependency dependency(L"Acad:Image");
    if (c.before != nullptr)
      dependency.setFileName(c.before, nullptr, true);
    dependency.setFileName(c.name, c.withDatabase ? kDatabase : nullptr, c.keepMark);
    EXPECT_EQ(dependency.isDependencyCreated(), c.created) << static_cast<const void*>(&c);
    EXPECT_EQ(dependency.fileName(), c.name);
  }
}

TEST(FileDependency, CloseMarksANamedDependency) {
  QVDbFileDependency dependency(L"Acad:XRef");
  dependency.subClose(kDatabase);
  EXPECT_FALSE(dependency.isDependencyCreated());
  dependency.setFileName(L"x.dwg", nullptr, true);
  EXPECT_FALSE(dependency.isDependencyCreated());
  dependency.subClose(nullptr);
  EXPECT_TRUE(dependency.isDependencyCreated());
}

TEST(FileDependency, EraseClearsAndUneraseSetsTheMark) {
  QVDbFileDependency dependency(L"Acad:PlotStyle");
  dependency.setFileName(L"a.ctb", kDatabase, true);
  dependency.subErase(true, kDatabase);
  EXPECT_FALSE(dependency.isDependencyCreated());
  dependency.subErase(false, kDatabase);
  EXPECT_TRUE(dependency.isDependencyCreated());
  dependency.subErase(true, nullptr);
  EXPECT_TRUE(dependency.isDependencyCreated());

  QVDbFileDependency unnamed(L"Acad:PlotConfig");
  unnamed.subErase(false, kDatabase);
  EXPECT_FALSE(unnamed.isDependencyCreated());
}

}  // namespace
