// The 2D model's mark factory: one kind per number, each with a 2D geometry part.
#include "Model/2D/Model2D.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace reviewer;

TEST(Model2DTest, FactoryMakesTheFourKindsWithA2DGeometryPart) {
  const iden_obj kinds[] = {i_Circle, i_Elipce, i_Rect, i_RectCircle};
  for (iden_obj kind : kinds) {
    const std::unique_ptr<IObject> mark(CreateObject2D(kind, 41));
    ASSERT_NE(mark, nullptr) << kind;
    EXPECT_EQ(mark->GetType(), unsigned(kind));
    EXPECT_EQ(mark->GetId(), 41u);
    EXPECT_NE(mark->GetI(kind), nullptr);
    EXPECT_EQ(mark->GetRegim(), uint32_t(fl_free));
    EXPECT_EQ(mark->GetCurveOne(), nullptr);
    ASSERT_NE(mark->GetParams(), nullptr);
    EXPECT_NE(mark->GetParams()->GetI(i_Params2D), nullptr);
  }
  for (unsigned other : {0u, 1u, 2u, 3u, 7u, 9u, 10u, 16u})
    EXPECT_EQ(CreateObject2D(other, 1), nullptr) << other;
}

}  // namespace
