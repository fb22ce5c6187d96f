// Kernel names: the same numbers give the same name and hash, other steps
// or owners other hashes.
#include <gmk/GkName.h>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(GkNameTest, NamesOfOneOwnerAndStepAreEqualAndHashAlike) {
  const GkNameMaker maker(7);
  const auto proxy = GkNameMaker::CreateTopologyProxy();
  const GkName a = maker.MakeName(7, 3, *proxy);
  const GkName b = GkNameMaker(7).MakeName(7, 3, *GkNameMaker::CreateTopologyProxy());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_EQ(a.GetMainName(), 7u);

  std::set<std::size_t> hashes;
  for (SimpleName owner : {1u, 2u, 7u})
    for (SimpleName step = 1; step <= 11; ++step)
      EXPECT_TRUE(hashes.insert(maker.MakeName(owner, step, *proxy).Hash()).second) << owner << " " << step;
  // The owner's bare name differs from every name made from it.
  EXPECT_TRUE(hashes.insert(GkName(7).Hash()).second);
}

TEST(GkNameTest, SetMainNameStartsTheNameAfresh) {
  GkName name = GkNameMaker(4).MakeName(4, 9, *GkNameMaker::CreateTopologyProxy());
  name.SetMainName(5);
  EXPECT_EQ(name, GkName(5));
  EXPECT_TRUE(name.GetSimpleNames().empty());
}

}  // namespace
