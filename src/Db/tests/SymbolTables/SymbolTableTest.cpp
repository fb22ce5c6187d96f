#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>

#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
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

class SymbolTable : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, table), QVDB::eOk);
  }
  QVDbObjectId addRecord(const wchar_t* name) {
    auto* record = new QVDbRegAppTableRecord;
    record->setName(name);
    QVDbObjectId id;
    EXPECT_EQ(table->add(id, record), QVDB::eOk);
    return id;
  }
  QVDbDatabase db{false, false};
  QVDbRegAppTable* table = new QVDbRegAppTable;
};

TEST_F(SymbolTable, FindsRecordsByNameWithoutRegardToCase) {
  const QVDbObjectId acad = addRecord(L"ACAD");
  EXPECT_EQ(acad.openObject()->isA()->name(), L"AcDbRegAppTableRecord");
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"acad", found), QVDB::eOk);
  EXPECT_EQ(found, acad);
  EXPECT_TRUE(table->has(acad));
  EXPECT_EQ(table->getAt(L"PE_URL", found), QVDB::eKeyNotFound);
  EXPECT_TRUE(found.isNull());
}

TEST_F(SymbolTable, PrefersALiveRecordAndGivesAnErasedOneOnlyOnRequest) {
  const QVDbObjectId first = addRecord(L"APP");
  dynamic_cast<QVDbObject*>(first.openObject())->erase(true);
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"APP", found), QVDB::eKeyNotFound);
  EXPECT_FALSE(table->has(L"APP"));
  EXPECT_EQ(table->getAt(L"APP", found, true), QVDB::eOk);
  EXPECT_EQ(found, first);
  const QVDbObjectId second = addRecord(L"app");
  EXPECT_EQ(table->getAt(L"APP", found, true), QVDB::eOk);
  EXPECT_EQ(found, second);
}

TEST_F(SymbolTable, RefusesRecordsItCannotFile) {
  QVDbRegAppTableRecord unnamed;
  EXPECT_EQ(thrownText([&] { table->add(&unnamed); }), "eEmptyRecordName");
  EXPECT_EQ(thrownText([&] { table->add(nullptr); }), "eNotThatKindOfClass");
  QVDbRegAppTable outside;
  QVDbRegAppTableRecord named;
  named.setName(L"X");
  EXPECT_EQ(thrownText([&] { outside.add(&named); }), "eNoDatabase");
  EXPECT_FALSE(named.isDBRO());
  EXPECT_EQ(thrownText([] { QVDbSymbolTable::pseudoConstructor(); }),
            "QVDbSymbolTable::pseudoConstructor should be never called!");
}

TEST_F(SymbolTable, RecordNamesMustNotBeEmpty) {
  QVDbRegAppTableRecord record;
  EXPECT_EQ(record.setName(L"A"), QVDB::eOk);
  EXPECT_EQ(record.setName(L"A"), QVDB::eOk);
  EXPECT_THROW(record.setName(L""), std::logic_error);
  EXPECT_EQ(record.getName(), L"A");
}

}  // namespace
