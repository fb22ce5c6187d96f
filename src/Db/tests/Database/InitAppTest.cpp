// The engine's start-up: every class registered once, after its parent, with
// descriptions for the classes the engine does not build yet; the built-in
// extensions; the objects start-up keeps in the system registry.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbEntityHyperlinkPE.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/FdFieldEngine.h>
#include <QV/Db/FdFieldEvaluatorLoader.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/SysVarInfo.h>

#include "Text/FdFieldImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_F(StartUp, ASecondRunDoesNothing) {
  const unsigned classes = QVDbCoreModule::classMapDescSize();
  const unsigned variables = qvrxSysVar()->numEntries();
  EXPECT_NO_THROW(initApp());
  EXPECT_EQ(QVDbCoreModule::classMapDescSize(), classes);
  EXPECT_EQ(qvrxSysVar()->numEntries(), variables);
}

// Classes not built yet are known by name, parent, DWG type and DXF name,
// but make no objects; built classes make theirs.
TEST_F(StartUp, DescribesClassesNotBuiltYetWithoutMakingTheirObjects) {
  const struct {
    const wchar_t* name;
    unsigned short dwgType;
    const wchar_t* parent;
    const wchar_t* dxfName;
  } cases[] = {
      {L"AcDbText", 1, L"AcDbEntity", L"TEXT"},
      {L"AcDbAttribute", 2, L"AcDbText", L"ATTRIB"},
      {L"AcDbBlockReference", 7, L"AcDbEntity", L"INSERT"},
      {L"AcDbRotatedDimension", 21, L"AcDbDimension", L"DIMENSION"},
      {L"AcDbMaterial", 0, L"AcDbObject", L"MATERIAL"},
      {L"AcDbTableStyle", 0, L"AcDbObject", L"TABLESTYLE"},
      {L"AcDbBlockLinearParameter", 0, L"AcDbBlock2PtParameter", L"BLOCKLINEARPARAMETER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QVDB::String(c.name).c_str());
    ASSERT_TRUE(QVDbCoreModule::isRegistered(QVDB::String(c.name)));
    QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(c.name));
    ASSERT_NE(cls, nullptr);
    // A class built since its description was written is no placeholder.
    if (!isPlaceholderClass(cls))
      continue;
    EXPECT_EQ(cls->constructor(), nullptr);
    ASSERT_NE(cls->myParent(), nullptr);
    EXPECT_EQ(cls->myParent()->name(), QVDB::String(c.parent));
    EXPECT_EQ(cls->dxfName(), QVDB::String(c.dxfName));
    if (c.dwgType != 0) {
      ASSERT_NE(QVDbCoreModule::classMapDesc(c.dwgType), nullptr);
      EXPECT_EQ(QVDbCoreModule::classMapDesc(c.dwgType)->name(), QVDB::String(c.name));
      EXPECT_TRUE(isPlaceholderClass(QVDbCoreModule::classMapDesc(c.dwgType)));
    }
    // A drawing's class record of the name keeps its objects as proxies.
    QVProxyClass record;
    record.setName(c.name);
    std::unique_ptr<QVRxObject> made(record.create());
    EXPECT_NE(dynamic_cast<QVDbProxyObject*>(made.get()), nullptr);
  }
  EXPECT_FALSE(isPlaceholderClass(QVDbLine::desc()));
  EXPECT_FALSE(isPlaceholderClass(nullptr));
  std::unique_ptr<QVRxObject> line(QVDbLine::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbLine*>(line.get()), nullptr);
}

TEST_F(StartUp, EveryClassComesAfterItsParent) {
  for (const wchar_t* name : {L"AcDbAttributeDefinition", L"AcDb2dVertex", L"AcDbMInsertBlock",
                              L"AcDbWipeout", L"AcDbHatchViewContextData", L"QVDbObjectContextHatchPE",
                              L"AcDbDynamicBlockPurgePreventer"}) {
    QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(name));
    ASSERT_NE(cls, nullptr) << QVDB::String(name).c_str();
    EXPECT_NE(cls->myParent(), nullptr) << QVDB::String(name).c_str();
  }
}

TEST_F(StartUp, EntitiesBlocksAndFieldsShareOneHyperlinkExtension) {
  QVRxClass* protocol = QVDbEntityHyperlinkPE::desc();
  ASSERT_NE(protocol, nullptr);
  QVRxObject* extension = QVDbEntity::desc()->getX(protocol);
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(QVDbBlockTableRecord::desc()->getX(protocol), extension);
  QVRxClass* field = QVDbCoreModule::classMapDesc(QVDB::String(L"AcDbField"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getX(protocol), extension);
}

TEST_F(StartUp, TheSetVariableDictionaryIsMadeOnFirstUse) {
  QVRxDictionary* registry = qvrxSysRegistry();
  ASSERT_EQ(registry, QVDbCoreModule::sysRegistry());
  EXPECT_TRUE(registry->has(L"QVDB_SYSVARDICT"));
  QVRxDictionary* first = qvrxSetVar();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->numEntries(), 0u);
  EXPECT_EQ(qvrxSetVar(), first);
  // Something else under the key is no dictionary.
  QVRxObject* held = registry->remove(L"QVDB_SETVARDICT");
  EXPECT_EQ(held, first);
  registry->atPut(L"QVDB_SETVARDICT", new QVSysVarInfo(nullptr, nullptr));
  EXPECT_EQ(qvrxSetVar(), nullptr);
  delete registry->atPut(L"QVDB_SETVARDICT", held);
  EXPECT_EQ(qvrxSetVar(), first);
}

// Releasing the registry deletes what it holds, dictionaries' entries before
// the dictionaries; the registry itself stays, empty, and can be filled again.
TEST_F(StartUp, ReleasingTheRegistryEmptiesItWholly) {
  QVRxDictionary* registry = qvrxSysRegistry();
  auto* nested = new QVRxDictionary;
  auto* inner = new QVRxDictionary;
  inner->atPut(L"leaf", new QVSysVarInfo(nullptr, nullptr));
  nested->atPut(L"inner", inner);
  nested->atPut(L"empty", new QVRxDictionary);
  registry->atPut(L"QV_TEST_NESTED", nested);
  uninitApp();
  EXPECT_EQ(registry->numEntries(), 0u);
  EXPECT_EQ(qvrxSysRegistry(), registry);
  // Start-up is not run again, but the variables can be put back.
  initApp();
  EXPECT_EQ(registry->numEntries(), 0u);
  qvdbInitSysVarDict();
  EXPECT_EQ(qvrxSysVar()->numEntries(), 359u);
}

// Each call gives the field engine one more loader (start-up gives it its
// first, see below).
TEST_F(StartUp, InitFieldEngineAddsALoader) {
  auto* engine = dynamic_cast<QVFdFieldEngineImpl*>(qvdbGetFieldEngine());
  ASSERT_NE(engine, nullptr);
  // Another test may have released the registry and the engine with it.
  const unsigned before = engine->loaders().size();
  initFieldEngine();
  ASSERT_EQ(engine->loaders().size(), before + 1);
  QVFdFieldEvaluatorLoader* added = engine->loaders()[before];
  EXPECT_NE(added, nullptr);
  EXPECT_NE(engine->getEvaluator(L"AcVar"), nullptr);
  EXPECT_EQ(engine->unregisterEvaluatorLoader(added), QVDB::eOk);
  delete added;
  EXPECT_EQ(engine->loaders().size(), before);
}

// A process that only loads the library finds its classes described and the
// field engine's evaluators there: the library ran its start-up as it was
// loaded. Checked in a process of its own, which has called nothing of the
// engine yet.
TEST(StartUpAtLoad, ClassesAreDescribedBeforeAnyCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(QVDbCoreModule::classMapDescSize() > 0 && qvdbGetFieldEngine()->getEvaluator(L"AcVar") != nullptr
                             ? 0
                             : 1),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(StartUp, PersistentReactorsAreNotImplemented) {
  QVDbObjectId id;
  EXPECT_EQ(thrownText([&] { qvdbIsPersistentReactor(&id); }),
            "The method or operation 'qvdbPersistentReactorObjectId' is not implemented.");
}

}  // namespace
