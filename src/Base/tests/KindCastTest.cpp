#include <QV/Base/KindCast.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Two roots, and kinds that hold one or both of them, one of them twice.
struct Root {
  virtual ~Root() = default;
  int root = 1;
};
struct Other {
  virtual ~Other() = default;
  int other = 2;
};
struct Single : Root {
  int single = 3;
};
struct Both : Other, Single {
  int both = 4;
};
struct Left : Root {};
struct Right : Root {};
// Root twice: a cast to it from the whole is ambiguous and fails.
struct Twice : Left, Right, Other {};

// Many kinds, more than the table has places, to make them share places.
template <int N>
struct Many : Single {
  int many = N;
};

template <int... N>
void addMany(std::vector<std::unique_ptr<Root>>& objects, std::integer_sequence<int, N...>) {
  (objects.push_back(std::make_unique<Many<N>>()), ...);
}

// kindCast gives what dynamic_cast gives, for every object, from the first
// call of a kind to the later ones that read the table.
template <class T, class S>
void expectSameAsDynamicCast(S* object) {
  for (int pass = 0; pass < 3; ++pass)
    EXPECT_EQ(QVDB::kindCast<T>(object), dynamic_cast<T*>(object)) << "pass " << pass;
}

TEST(KindCast, AgreesWithDynamicCastOverKindsAndPlaces) {
  std::vector<std::unique_ptr<Root>> objects;
  objects.push_back(std::make_unique<Root>());
  objects.push_back(std::make_unique<Single>());
  objects.push_back(std::make_unique<Both>());
  objects.push_back(std::make_unique<Left>());
  addMany(objects, std::make_integer_sequence<int, 150>());
  for (int round = 0; round < 2; ++round) {
    for (const auto& object : objects) {
      Root* root = object.get();
      expectSameAsDynamicCast<Single>(root);
      expectSameAsDynamicCast<Both>(root);
      expectSameAsDynamicCast<Other>(root);
      expectSameAsDynamicCast<Many<7>>(root);
      expectSameAsDynamicCast<const Single>(static_cast<const Root*>(root));
    }
  }
}

TEST(KindCast, SourceAtAnotherPlaceOfTheSameKind) {
  Both both;
  Root* root = &both;
  Other* other = &both;
  ASSERT_NE(static_cast<void*>(root), static_cast<void*>(other));
  // Casts to and from the places of one object.
  EXPECT_EQ(QVDB::kindCast<Both>(root), &both);
  EXPECT_EQ(QVDB::kindCast<Both>(other), &both);
  EXPECT_EQ(QVDB::kindCast<Other>(root), other);
  EXPECT_EQ(QVDB::kindCast<Root>(other), root);
  EXPECT_EQ(QVDB::kindCast<Other>(root), other);

  Twice twice;
  Root* left = static_cast<Left*>(&twice);
  Root* right = static_cast<Right*>(&twice);
  Other* third = &twice;
  for (int pass = 0; pass < 2; ++pass) {
    // One kind, one source type, two places.
    EXPECT_EQ(QVDB::kindCast<Twice>(left), &twice);
    EXPECT_EQ(QVDB::kindCast<Twice>(right), &twice);
    EXPECT_EQ(QVDB::kindCast<Other>(left), third);
    EXPECT_EQ(QVDB::kindCast<Other>(right), third);
    EXPECT_EQ(QVDB::kindCast<Right>(left), static_cast<Right*>(&twice));
    EXPECT_EQ(QVDB::kindCast<Left>(right), static_cast<Left*>(&twice));
    EXPECT_EQ(QVDB::kindCast<Root>(third), dynamic_cast<Root*>(third));
    EXPECT_EQ(QVDB::kindCast<Root>(third), nullptr);
  }
}

TEST(KindCast, NullAndFailedCasts) {
  Root* none = nullptr;
  EXPECT_EQ(QVDB::kindCast<Single>(none), nullptr);
  Root plain;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(QVDB::kindCast<Single>(&plain), nullptr);
    EXPECT_EQ(QVDB::kindCast<Root>(&plain), &plain);
  }
}

}  // namespace
