// Class records: their defaults, the item class id, the proxy-flag queries
// and setters, copying a registered class, and what create makes.
#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/ProxyClass.h>

#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <cwchar>
#include <memory>
#include <string>

namespace {

// The item class id and the entity flag are tied: 499 goes with an object, 498 with an entity. A
// value outside the pair is not kept, so setting 500 reads back as 499.
TEST(ProxyClass, ANewRecordIsOneProxyObject) {
  QVProxyClass cls;
  EXPECT_EQ(cls.numObjects(), 1u);
  EXPECT_TRUE(cls.wasAProxy());
  EXPECT_FALSE(cls.isAnEntity());
  EXPECT_EQ(cls.getItemClassId(), 499);
  cls.setItemClassId(498);
  EXPECT_EQ(cls.getItemClassId(), 498);
  EXPECT_TRUE(cls.isAnEntity());
  cls.setItemClassId(500);
  EXPECT_EQ(cls.getItemClassId(), 499);
}

TEST(ProxyClass, FlagQueriesReadTheirBits) {
  using Query = bool (QVProxyClass::*)() const;
  static const struct {
    const char* name;
    Query query;
    // The mask the query stands for. With several bits, the query is true only when all of them
    // are set.
    unsigned bits;
  } kQueries[] = {
      {"erase", &QVProxyClass::eraseAllowed, 0x1},
      {"transform", &QVProxyClass::transformAllowed, 0x2},
      {"color", &QVProxyClass::colorChangeAllowed, 0x4},
      {"layer", &QVProxyClass::layerChangeAllowed, 0x8},
      {"linetype", &QVProxyClass::linetypeChangeAllowed, 0x10},
      {"linetype scale", &QVProxyClass::linetypeScaleChangeAllowed, 0x20},
      {"visibility", &QVProxyClass::visibilityChangeAllowed, 0x40},
      {"cloning", &QVProxyClass::cloningAllowed, 0x80},
      {"all but cloning", &QVProxyClass::allOperationsExceptCloningAllowed, 0x7F},
      {"all", &QVProxyClass::allOperationsAllowed, 0xFF},
      {"R13", &QVProxyClass::isR13FormatProxy, 0x8000},
  };
  // 0x12345 is the mixed value. Its low byte 0x45 sets erase, color and visibility, so those three
  // queries are true. "All but cloning" is false, although 0x45 shares bits with 0x7F, and so is
  // R13, because 0x8000 is not set.
  for (unsigned flags : {0x0u, 0x7Fu, 0x80u, 0xFFu, 0x8000u, 0x12345u, 0xFFFFFFFFu}) {
    QVProxyClass cls;
    cls.setProxyFlags(flags);
    for (const auto& q : kQueries)
      EXPECT_EQ((cls.*q.query)(), (flags & q.bits) == q.bits) << q.name << " of 0x" << std::hex << flags;
  }
}

// A setter changes the bits of its own mask and leaves the rest of the low 16 bits alone, while
// the upper 16 bits are lost. Switching erase off in 0x12345 first leaves 0x2345, then 0x2344.
TEST(ProxyClass, SettersChangeTheirBitsAndDropTheHighWord) {
  using Setter = void (QVProxyClass::*)(bool);
  static const struct {
    const char* name;
    Setter set;
    unsigned flags;
    bool value;
    // Expected flags after the call. The group setters respect bits outside their mask: "all but
    // cloning" turns 0xFF into 0x80, and "all" turns 0x80FF into 0x8000.
    unsigned result;
  } kCases[] = {
      {"erase off", &QVProxyClass::setEraseAllowed, 0x12345, false, 0x2344},
      {"erase on", &QVProxyClass::setEraseAllowed, 0x0, true, 0x1},
      {"transform", &QVProxyClass::setTransformAllowed, 0x0, true, 0x2},
      {"color", &QVProxyClass::setColorChangeAllowed, 0xFF, false, 0xFB},
      {"layer", &QVProxyClass::setLayerChangeAllowed, 0x0, true, 0x8},
      {"linetype", &QVProxyClass::setLinetypeChangeAllowed, 0x10010, false, 0x0},
      {"linetype scale", &QVProxyClass::setLinetypeScaleChangeAllowed, 0x0, true, 0x20},
      {"visibility", &QVProxyClass::setVisibilityChangeAllowed, 0x0, true, 0x40},
      {"cloning", &QVProxyClass::setCloningAllowed, 0x7F, true, 0xFF},
      {"R13", &QVProxyClass::setR13FormatProxy, 0x10000, true, 0x8000},
      {"all but cloning on", &QVProxyClass::setAllOperationsExceptCloningAllowed, 0x80, true, 0xFF},
      {"all but cloning off", &QVProxyClass::setAllOperationsExceptCloningAllowed, 0xFF, false, 0x80},
      {"all but cloning keeps R13", &QVProxyClass::setAllOperationsExceptCloningAllowed, 0x8000, true, 0x807F},
      {"all off", &QVProxyClass::setAllOperationsAllowed, 0x80FF, false, 0x8000},
      {"all on", &QVProxyClass::setAllOperationsAllowed, 0x8001, true, 0x80FF},
  };
  for (const auto& c : kCases) {
    QVProxyClass cls;
    cls.setProxyFlags(c.flags);
    (cls.*c.set)(c.value);
    EXPECT_EQ(cls.proxyFlags(), c.result) << c.name;
  }
  QVProxyClass cls;
  cls.setProxyFlags(0x80FF);
  // Unlike setAllOperationsAllowed(false), which keeps 0x8000, this call clears the R13 bit too,
  // so 0x80FF becomes 0.
  cls.setNoOperationsAllowed();
  EXPECT_EQ(cls.proxyFlags(), 0u);
}

TEST(ProxyClass, CopiesOfRegisteredClassesKnowWhetherTheyAreEntities) {
  qvtest::registerObjectClasses();
  QVProxyClass entity;
  ASSERT_EQ(entity.copyFrom(QVDbProxyEntity::desc()), QVDB::eOk);
  EXPECT_TRUE(entity.isAnEntity());
  EXPECT_EQ(entity.name(), QVDbProxyEntity::desc()->name());
  EXPECT_EQ(entity.dxfName(), QVDbProxyEntity::desc()->dxfName());
  // getClassVersion is compared both by its return value and by what it writes through its
  // argument, so each side needs a variable of its own.
  QVDB::MaintenanceReleaseVersion copied{};
  QVDB::MaintenanceReleaseVersion original{};
  EXPECT_EQ(entity.getClassVersion(&copied), QVDbProxyEntity::desc()->getClassVersion(&original));
  EXPECT_EQ(copied, original);
  // The copy takes the names and versions of the class, yet its object count and proxy state are
  // still those of a new record.
  EXPECT_EQ(entity.numObjects(), 1u);
  EXPECT_TRUE(entity.wasAProxy());

  QVProxyClass object;
  ASSERT_EQ(object.copyFrom(QVDbDictionary::desc()), QVDB::eOk);
  EXPECT_FALSE(object.isAnEntity());

  // Captured lines are dropped first, so that the last "base" line comes from the null copy below.
  qvtest::clearLoggedLines();
  EXPECT_EQ(object.copyFrom(nullptr), QVDB::eInvalidInput);
  EXPECT_EQ(qvtest::loggedLines("base").back(), "[base] [error] QVRxObject has bad object type");
  // A refused copy leaves the record as it was: it still has the name of the dictionary class.
  EXPECT_EQ(object.name(), QVDbDictionary::desc()->name());
}

TEST(ProxyClass, TheItemClassIdOfAnyClass) {
  qvtest::registerObjectClasses();
  // The free function serves two sorts of class: a record, which answers by its own entity flag,
  // and registered classes, which answer by their descent. QVDbEntity itself counts as an entity.
  QVProxyClass record;
  record.setAnEntity(true);
  EXPECT_EQ(getItemClassId(&record), 498);
  EXPECT_EQ(getItemClassId(QVDbProxyEntity::desc()), 498);
  EXPECT_EQ(getItemClassId(QVDbEntity::desc()), 498);
  EXPECT_EQ(getItemClassId(QVDbDictionary::desc()), 499);
}

TEST(ProxyClass, CreateMakesTheRegisteredClassOrAProxyOfThisOne) {
  qvtest::registerObjectClasses();
  QVProxyClass known;
  known.setName(QVDB::String(L"AcDbDictionary"));
  // The entity flag is wrong for a dictionary on purpose. The name is found among the registered
  // classes, and that decides what is made.
  known.setAnEntity(true);
  std::unique_ptr<QVRxObject> made(known.create());
  EXPECT_NE(dynamic_cast<QVDbDictionary*>(made.get()), nullptr);

  QVProxyClass entityClass;
  entityClass.setName(QVDB::String(L"AcMyCustomEntity"));
  // For a name that is not registered the flag decides: set, it gives a proxy entity; left at its
  // default, as for AcMyCustomObject below, a proxy object.
  entityClass.setAnEntity(true);
  std::unique_ptr<QVRxObject> entity(entityClass.create());
  auto* proxyEntity = dynamic_cast<QVDbProxyEntity*>(entity.get());
  ASSERT_NE(proxyEntity, nullptr);
  // The proxy points at this very record and holds no copy, so the record must outlive it. Here it
  // does, because it is declared before the pointer and destroyed after it.
  EXPECT_EQ(QVDbObjectImpl::getImpl(proxyEntity)->getProxyStuff()->originalClass(), &entityClass);

  QVProxyClass objectClass;
  objectClass.setName(QVDB::String(L"AcMyCustomObject"));
  std::unique_ptr<QVRxObject> object(objectClass.create());
  auto* proxyObject = dynamic_cast<QVDbProxyObject*>(object.get());
  ASSERT_NE(proxyObject, nullptr);
  EXPECT_EQ(QVDbObjectImpl::getImpl(proxyObject)->getProxyStuff()->originalClass(), &objectClass);
}

// The render classes the DXF loader refuses, and registered classes that
// make no database objects, give proxies of the class instead.
TEST(ProxyClass, RefusedAndNonObjectClassesGiveProxies) {
  qvtest::registerObjectClasses();
  // Either name alone can bring the refusal. The render settings class gives a proxy even with an
  // empty DXF name, and the registered dictionary class gives one when its DXF name is
  // RENDERGLOBAL.
  const struct {
    const wchar_t* name;
    const wchar_t* dxfName;
    bool proxy;
  } cases[] = {
      {L"AcDbMentalRayRenderSettings", L"MENTALRAYRENDERSETTINGS", true},
      {L"AcDbMentalRayRenderSettings", L"", true},
      {L"AcDbDictionary", L"DICTIONARY", false},
      {L"AcDbDictionary", L"RENDERGLOBAL", true},
      // A registered runtime class that is no database object.
      {L"QVRxDictionary", L"", true},
  };
  for (const auto& c : cases) {
    // The wide names are narrowed one character at a time, which is enough because the names in
    // the table are ASCII.
    SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)) + " " +
                 std::string(c.dxfName, c.dxfName + std::wcslen(c.dxfName)));
    QVProxyClass cls;
    cls.setName(QVDB::String(c.name));
    cls.setDxfName(QVDB::String(c.dxfName));
    std::unique_ptr<QVRxObject> made(cls.create());
    // Only the object proxy is looked for, since no case sets the entity flag.
    auto* proxy = dynamic_cast<QVDbProxyObject*>(made.get());
    EXPECT_EQ(proxy != nullptr, c.proxy);
    if (proxy != nullptr) {
      EXPECT_EQ(QVDbObjectImpl::getImpl(proxy)->getProxyStuff()->originalClass(), &cls);
    }
  }
}

}  // namespace
