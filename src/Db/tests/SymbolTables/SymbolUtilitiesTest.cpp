// Names of symbol-table records: ids by name, names by id.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/SymbolUtilities.h>

#include "support/FakeSymbolTables.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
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

TEST(SymbolUtilities, RegisteredApplicationsByName) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  EXPECT_TRUE(QVSymbolUtilities::getRegAppId(QVDB::String(L"ACAD"), nullptr).isNull());
  EXPECT_EQ(thrownText([&] { QVSymbolUtilities::getRegAppId(QVDB::String(L"ACAD"), &db); }), "File needs recovery.");
  qvtest::FakeSymbolTables tables;
  const QVDbObjectId acad = tables.addRegApp(db, QVDB::String(L"ACAD"));
  EXPECT_EQ(QVSymbolUtilities::getRegAppId(QVDB::String(L"acad"), &db), acad);
  EXPECT_EQ(thrownText([&] { QVSymbolUtilities::getRegAppId(QVDB::String(L"OTHER"), &db); }), "Cannot get RecordId");
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(acad), L"ACAD");
  EXPECT_EQ(QVSymbolUtilities::regAppAcadName(), L"ACAD");
  EXPECT_EQ(QVSymbolUtilities::MLineStyleStandardName(), L"Standard");
}

TEST(SymbolUtilities, NamesOfIds) {
  qvtest::FakeSymbolTables tables;
  QVDbDatabase db(false, false);
  const QVDbObjectId layer = tables.addLayer(db, QVDB::String(L"Walls"));
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(layer), L"Walls");
  EXPECT_EQ(QVSymbolUtilities::getLayerId(QVDB::String(L"WALLS"), &db), layer);
  EXPECT_EQ(thrownText([&] { QVSymbolUtilities::getLayerId(QVDB::String(L"Doors"), &db); }), "Cannot get RecordId");
  EXPECT_TRUE(QVSymbolUtilities::getSymbolName(QVDbObjectId()).isEmpty());
  auto* notARecord = new qvtest::TestObject;
  QVDbObjectId other;
  db.addAcDbObject(other, notARecord);
  EXPECT_TRUE(QVSymbolUtilities::getSymbolName(other).isEmpty());
  QVDbDatabase empty(false, false);
  EXPECT_EQ(thrownText([&] { QVSymbolUtilities::getLayerId(QVDB::String(L"Walls"), &empty); }),
            "File needs recovery.");
}

}  // namespace
