/*
 * Tests the reference count of the drawing reader, which is reached through two interfaces, the
 * lifetime of the one font-mapping manager, and the services facade around them. Each test makes
 * its own services object, while the manager and the set of external references live outside it
 * and are reached through static calls.
 */
#include "ACADRead/Acadstr.h"
#include "ACADRead/TextConversions.h"
#include "ImpHostAppServicesWraper.h"

#include <QV/Wrapper/OdDbXRefMan.h>

#include <gtest/gtest.h>

namespace {

TEST(DrawingReader, BothFacesShareOneCount) {
  ImpServiceWraper services;
  EXPECT_FALSE(CreateInterfaceReadACAD(nullptr, services));
  ACADIFC_AcadReading* reading = nullptr;
  ASSERT_TRUE(CreateInterfaceReadACAD(&reading, services));
  ASSERT_NE(reading, nullptr);
  // The count before the call.
  EXPECT_EQ(reading->ExtAddRef(), 1u);
  void* p = nullptr;
  for (int number : {1, 3}) {
    EXPECT_TRUE(reading->QueryInterface(number, &p));
    EXPECT_EQ(p, reading);
  }
  EXPECT_TRUE(reading->QueryInterface(4, &p));
  auto* data = static_cast<ACADIFC_GetData*>(p);
  EXPECT_EQ(static_cast<ACAD_Reading*>(data), static_cast<ACAD_Reading*>(reading));
  for (int number : {2, 5, 7, 8}) {
    // A value other than null goes in, so the null read back shows that a refused query clears the
    // pointer.
    p = reinterpret_cast<void*>(1);
    EXPECT_FALSE(reading->QueryInterface(number, &p)) << number;
    EXPECT_EQ(p, nullptr) << number;
  }
  EXPECT_FALSE(reading->QueryInterface(1, nullptr));
  // The count stands at 5: one from the creation, one from ExtAddRef and three from the granted
  // queries. The refused queries added nothing, and a release through the data interface lowers
  // the same count.
  EXPECT_EQ(data->ExtRelease(), 4u);
  EXPECT_EQ(reading->ExtRelease(), 3u);
  EXPECT_EQ(reading->ExtRelease(), 2u);
  EXPECT_EQ(reading->ExtRelease(), 1u);
  EXPECT_EQ(reading->ExtRelease(), 0u);
}

TEST(FontMapping, ManagerIsMadeAfreshAfterRelease) {
  nsTFN::TFNManager* manager = nsTFN::TFNManager::GetTFNManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(nsTFN::TFNManager::GetTFNManager(), manager);
  manager->m_dwgCodePage = 30;
  manager->Initialize();
  EXPECT_FALSE(manager->HasMap(L"isocp.shx"));
  nsTFN::TFNManager::Release();
  nsTFN::TFNManager::Release();
  // The code page tells the new manager from the old one, as a new object may get the old address:
  // 30 was set above, a fresh manager has 0.
  EXPECT_EQ(nsTFN::TFNManager::GetTFNManager()->m_dwgCodePage, 0);
  ImpServiceWraper services;
  EXPECT_EQ(services.GetTFNManager(), nullptr);
  services.SetTFNManager(nsTFN::TFNManager::GetTFNManager());
  EXPECT_EQ(services.GetTFNManager(), nsTFN::TFNManager::GetTFNManager());
}

// The facade's start-up and shut-down forget the external references
// loaded so far.
TEST(ImportServices, LoadAndUnloadStartTheFacadeAfresh) {
  ImpServiceWraper services;
  ASSERT_NE(services.GetServices(), nullptr);
  for (bool load : {true, false}) {
    OdDbXRefMan::getXRefStrSet().insert(OdString(L"kept.dwg"));
    if (load)
      services.Load();
    else
      services.Unload();
    EXPECT_TRUE(OdDbXRefMan::getXRefStrSet().empty()) << load;
  }
}

}  // namespace
