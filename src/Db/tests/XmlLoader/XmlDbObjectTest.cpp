// The base processor of nested non-entity data: the common attributes read
// again on every call, the extension dictionary's handle only without
// "noXDictionary", and the reactor count deciding the complete flag.
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlDbObject.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

namespace {

using qvtest::SaxAttributes;

class Probe : public XmlProcessor::DbObject {
 public:
  using DbObject::DbObject;
};

TEST(XmlDbObject, ANewOneIsTheSkipProcessorWithNothingRead) {
  Probe probe;
  EXPECT_EQ(probe.binCDataKey("RoundTripData"), std::string("RoundTripData"));
  EXPECT_EQ(probe.handle(), 0u);
  EXPECT_TRUE(probe.noXDictionary());
  EXPECT_FALSE(probe.reactorsComplete());
  EXPECT_TRUE(probe.reactors().empty());
}

TEST(XmlDbObject, TheCommonAttributesAreReadOnEveryCall) {
  QVDbXmlFiler filer;
  XmlProcessor::XmlfileSAXHandler handler;
  handler.filer = &filer;
  handler.fileSize = 1000;
  Probe probe;
  SaxAttributes first{{"handle", "0x2A"}, {"objectFlags", "0x25008"}, {"ownerId", "0x1F"}, {"reactorsCount", "0"},
                      {"noXDictionary", "1"}, {"xDictId", "0x99"}};
  probe.readAttributes(&handler, first.count(), first.data());
  EXPECT_EQ(probe.handle(), 0x2Au);
  EXPECT_EQ(probe.objectFlags(), 0x25008u);
  EXPECT_EQ(probe.ownerHandle(), 0x1Fu);
  EXPECT_TRUE(probe.reactorsComplete());
  // With "noXDictionary" set, the dictionary's handle is not taken.
  EXPECT_EQ(probe.xDictHandle(), 0u);

  SaxAttributes second{{"handle", "0x2B"}, {"reactorsCount", "4000000000"}, {"noXDictionary", "0"},
                       {"xDictId", "0x99"}};
  probe.readAttributes(&handler, second.count(), second.data());
  EXPECT_EQ(probe.handle(), 0x2Bu);
  // What the call lacks stays.
  EXPECT_EQ(probe.ownerHandle(), 0x1Fu);
  EXPECT_FALSE(probe.noXDictionary());
  EXPECT_EQ(probe.xDictHandle(), 0x99u);
  EXPECT_EQ(probe.reactorCount(), 4000000000u);
  EXPECT_TRUE(probe.reactors().empty());
  // Room for no more reactors than the input left can hold.
  EXPECT_LE(probe.reactors().capacity(), 1000u);
}

}  // namespace
