// The converter base's class registration in the ODA build: once, with the
// SDK's failure for a second one.
#include "ACADRead/ExProtocolExtension.h"
#include "ACADRead/acadObj1.h"

#include <oda-extra/OdGiSdkTypes.h>
#include <oda-extra/OdRxClassSdk.h>

#include <QV/Base/String.h>
#include <QV/Db/InitApp.h>
#include <QV/Wrapper/OdError.h>

#include <gtest/gtest.h>

namespace {

// Does nothing when called: the tests only compare its address with what appNameChangeCallback
// returns.
void onAppNameChange(const OdRxClass*, OdString&, int) {}

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    initApp();
    // The registration is shared by the whole process, so one left over from elsewhere goes first.
    // With it in place the test's own rxInit would be the second one and throw.
    if (OdDbEntity_Dumper::desc())
      OdDbEntity_Dumper::rxUninit();
  }
  void TearDown() override { OdDbEntity_Dumper::rxUninit(); }
};

TEST_F(Registration, ASecondRegistrationThrowsAndKeepsTheFirst) {
  OdDbEntity_Dumper::rxInit(&onAppNameChange);
  OdRxClass* first = OdDbEntity_Dumper::desc();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::wstring(first->name().c_str()), L"OdDbEntity_Dumper");
  EXPECT_EQ(first->myParent(), OdRxObject::desc());
  EXPECT_TRUE(first->dxfName().isEmpty());
  EXPECT_TRUE(first->appName().isEmpty());
  EXPECT_EQ(appNameChangeCallback(first), &onAppNameChange);
  try {
    // A null callback sets this call apart from the first, so the later checks would show a
    // refused registration that had still overwritten the callback.
    OdDbEntity_Dumper::rxInit(nullptr);
    FAIL() << "a second registration was taken";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eExtendedError);
    EXPECT_EQ(int(error.code()), 314);
  }
  EXPECT_EQ(OdDbEntity_Dumper::desc(), first);
  EXPECT_EQ(appNameChangeCallback(first), &onAppNameChange);
  OdDbEntity_Dumper dumper;
  EXPECT_EQ(dumper.isA(), first);
  QVRxObject* made = first->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), first);
  delete made;
}

// The protocol extension registers through the same call, and can do so
// again once it has let go.
TEST_F(Registration, TheProtocolExtensionRegistersAgainAfterUninitializing) {
  // Two rounds, because only the second shows that uninitialize left nothing in the way of a new
  // registration. The descriptor is already null when TearDown runs, so rxUninit has to accept
  // having nothing to remove.
  for (int round = 0; round < 2; ++round) {
    ExProtocolExtension extension;
    extension.initialize();
    EXPECT_NE(OdDbEntity_Dumper::desc(), nullptr);
    EXPECT_THROW(OdDbEntity_Dumper::rxInit(nullptr), OdError);
    extension.uninitialize();
    EXPECT_EQ(OdDbEntity_Dumper::desc(), nullptr);
  }
}

}  // namespace
