// Helpers of the legacy curve tests: stream round trips and live counts.
#pragma once

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/VectorParam.h>

#include <gmk/GkItem.h>
#include <gmk/Tape.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace legacytest {

constexpr uint32_t kMath16 = 0x06000000;
constexpr uint32_t kMath32 = 0x0E000000;
constexpr uint32_t kMath64 = 0x10000000;

inline VersionContainer versions(uint32_t app, uint32_t math = kMath64) { return VersionContainer(app, math); }

// Writes the object as the kernel stores a model's objects, and reads it back.
struct RoundTrip {
  std::vector<unsigned char> bytes;
  uint32_t writeState = 0;
  uint32_t readState = 0;
  std::unique_ptr<TapeBase> back;
};

inline RoundTrip roundTrip(const TapeBase& object, const VersionContainer& v) {
  RoundTrip result;
  {
    writer out(result.bytes, v);
    out.writeObjectPointer(&object);
    result.writeState = out.rdstate();
  }
  reader in(result.bytes, v);
  result.back.reset(in.readOwnedObject());
  result.readState = in.rdstate();
  return result;
}

// Counts of the kernel items, vector parameters and fake model objects alive;
// a test's objects are all gone when they are back where they started.
class LiveCounts {
 public:
  LiveCounts()
      : m_items(GkRefItem::LiveCount()), m_params(CVector3DParamBase::LiveCount()),
        m_fakes(FakeModelObject::LiveCount()) {}
  void ExpectBack() const {
    EXPECT_EQ(GkRefItem::LiveCount(), m_items);
    EXPECT_EQ(CVector3DParamBase::LiveCount(), m_params);
    EXPECT_EQ(FakeModelObject::LiveCount(), m_fakes);
  }

 private:
  long m_items;
  long m_params;
  long m_fakes;
};

}  // namespace legacytest
