// Result buffers, the dictionary wrapper, hatch-pattern lines, the facade's
// error, and a drawing walked, freed and walked again.
#include <QV/Base/RxDictionary.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdResBuf.h>
#include <QV/Wrapper/OdRxDictionary.h>
#include <QV/Wrapper/WrapHelper.h>

#include "QvTestData.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using qvtest::facadeError;
using FacadeValues = qvtest::PoolTest;

// Order matters: the refusal is expected while no pool exists, so the failing newRb has to come
// before wrpMemoryInit.
TEST_F(FacadeValues, ResultBufferChainsReadAndLink) {
  EXPECT_EQ(facadeError([] { OdResBuf::newRb(1001); }), "MemoryMgr is not initialized.");
  wrpMemoryInit();
  OdResBufPtr name = OdResBuf::newRb(1001);
  name->setString(OdString(L"APP"));
  OdResBufPtr value = OdResBuf::newRb(1040);
  ResBufHelper::setDouble(value->engineBuffer(), 2.5);
  EXPECT_EQ(name->setNext(value), value.get());

  EXPECT_EQ(name->restype(), 1001);
  EXPECT_EQ(std::wstring(name->getString().c_str()), L"APP");
  // next() builds a new wrapper around the linked engine buffer. The wrapper's address therefore
  // differs from the one given to setNext, and identity has to be compared through engineBuffer().
  OdResBufPtr second = name->next();
  ASSERT_NE(second.get(), nullptr);
  EXPECT_NE(second.get(), value.get());
  EXPECT_EQ(second->engineBuffer(), value->engineBuffer());
  EXPECT_EQ(second->getDouble(), 2.5);
  EXPECT_EQ(second->next().get(), nullptr);
  name->setNext(nullptr);
  EXPECT_EQ(name->next().get(), nullptr);
}

TEST_F(FacadeValues, WrappingABufferMakesThePool) {
  // The buffer comes from the engine's own newRb and wrpMemoryInit is not called, so the OdResBuf
  // constructor alone has to bring Memory::_self into being.
  resbuf* buffer = newRb(70);
  ResBufHelper::setInt16(buffer, 7);
  {
    OdResBuf view(buffer);
    EXPECT_NE(Memory::_self, nullptr);
    EXPECT_EQ(view.getInt16(), 7);
  }
  // The test releases the buffer after the view's scope has closed; the view's destructor must
  // leave it alone, or it would be released twice.
  relRb(buffer);
}

TEST_F(FacadeValues, DictionaryStoresTheFacadeObjectItself) {
  wrpMemoryInit();
  OdRxDictionaryPtr dictionary = OdRxDictionary::createObject();
  std::unique_ptr<QVRxObject> engine(dictionary->engineObject());
  OdRxObject* first = Memory::store(new OdRxObject);
  OdRxObject* second = Memory::store(new OdRxObject);
  EXPECT_EQ(dictionary->putAt(OdString(L"key"), first).get(), nullptr);
  unsigned int index = 0;
  // Putting a second value under the same key returns the one replaced. Its engineObject() is
  // first itself, because the dictionary holds the facade object as its entry. index starts at 0,
  // so reading 1 shows that the call wrote it.
  OdRxObjectPtr previous = dictionary->putAt(OdString(L"key"), second, &index);
  ASSERT_NE(previous.get(), nullptr);
  EXPECT_EQ(previous->engineObject(), first);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(static_cast<QVRxDictionary*>(engine.get())->at(L"key"), second);
}

TEST(HatchPatternLines, BecomeEngineDefinitionsInOrder) {
  OdArray<OdHatchPatternLine> lines;
  OdHatchPatternLine line;
  line.m_dLineAngle = 0.5;
  line.m_basePoint = QVGePoint2d(1, 2);
  line.m_patternOffset = QVGeVector2d(3, 4);
  line.m_dashes.push_back(0.25);
  lines.push_back(line);
  // push_back copied the line, so the first entry keeps 0.5 while the second differs in its angle
  // alone.
  line.m_dLineAngle = 1.5;
  lines.push_back(line);
  const QVArray<QVGiHatchPatternDefinition> definitions = WrapHelper::ToQV(lines);
  ASSERT_EQ(definitions.length(), 2u);
  EXPECT_EQ(definitions[0].angle(), 0.5);
  EXPECT_EQ(definitions[1].angle(), 1.5);
  EXPECT_EQ(definitions[0].baseX(), 1);
  EXPECT_EQ(definitions[0].baseY(), 2);
  EXPECT_EQ(definitions[0].offsetX(), 3);
  EXPECT_EQ(definitions[0].offsetY(), 4);
  ASSERT_EQ(definitions[0].dashList().length(), 1u);
  EXPECT_EQ(definitions[0].dashList()[0], 0.25);
}

TEST(FacadeError, DescribesItselfAndCarriesItsCode) {
  const OdError error(eWrongClass, "call MO");
  EXPECT_EQ(std::wstring(error.description().c_str()), L"call MO");
  EXPECT_EQ(error.code(), eWrongClass);
  const std::runtime_error& standard = error;
  EXPECT_STREQ(standard.what(), "call MO");
  // The bytes are read as UTF-8, not widened one by one: C3 A9 becomes U+00E9 and C3 A0 becomes
  // U+00E0, so six bytes give four characters.
  EXPECT_EQ(std::wstring(OdError(eEngineFailure, "d\xC3\xA9j\xC3\xA0").description().c_str()), L"d\x00E9j\x00E0");
}

// The converters free the pool after each conversion: what a walk left there
// goes, and the next walk starts a new pool (the sanitizers see no leak).
TEST_F(FacadeValues, WalkFreeAndWalkAgain) {
  QVDbDatabase db(true);
  const QVDbObjectId spaceId = db.getModelSpaceId();
  auto walk = [&] {
    int wrapped = 0;
    // handseed is the next handle to be given out, so the walk stops before it; handles that lead
    // to no object are skipped.
    for (std::uint64_t handle = 1; handle < static_cast<std::uint64_t>(db.handseed()); ++handle) {
      QVDbObjectId id;
      if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
        continue;
      if (dynamic_cast<QVDbObject*>(id.openObject()) == nullptr)
        continue;
      if (WrapHelper::ToOd(id).safeOpenObject().get() != nullptr)
        ++wrapped;
    }
    return wrapped;
  };
  const int first = walk();
  ASSERT_GT(first, 0);
  // Read before the pool is freed, since wrpMemoryFree sets Memory::_self to null. An equal count
  // after the second walk shows that nothing was carried over or left out.
  const std::size_t entries = Memory::_self->size();
  wrpMemoryFree();
  EXPECT_EQ(Memory::_self, nullptr);
  EXPECT_EQ(walk(), first);
  EXPECT_EQ(Memory::_self->size(), entries);
  EXPECT_TRUE(WrapHelper::ToOd(spaceId).isValid());
}

}  // namespace
