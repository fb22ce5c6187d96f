// Conversion of a whole database for the file versions: the version record,
// the classes older versions need, and the settings recorded as dictionary
// variables before a save.
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseConversion.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>

#include "Database/DatabaseImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

namespace {

// The callers use the result unchecked, so the database must already have a named-objects
// dictionary, as one built with QVDbDatabase(true, false) does. Opening for write lets a test drop
// or add entries through it.
QVDbDictionary* rootOf(QVDbDatabase& db) {
  return db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
}

// A null result means the root has no entry under the key. The tests rely on that to tell that a
// save made no variable dictionary after they removed it.
QVDbDictionary* variablesOf(QVDbDatabase& db, const wchar_t* key = L"AcDbVariableDictionary") {
  QVDbObjectId id;
  if (rootOf(db)->getAt(key, id) != QVDB::eOk)
    return nullptr;
  return id.openObject<QVDbDictionary>(QVDB::kForWrite);
}

// Accepts a null dictionary so that it can be chained onto variablesOf: a missing dictionary and a
// missing key both come back as a null id.
QVDbObjectId entryOf(QVDbDictionary* dictionary, const wchar_t* key) {
  QVDbObjectId id;
  if (dictionary == nullptr || dictionary->getAt(key, id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

QVDB::String variableText(QVDbDatabase& db, const wchar_t* name) {
  auto* variable = entryOf(variablesOf(db), name).openObject<QVDbDictionaryVar>();
  return variable != nullptr ? variable->value() : QVDB::String(L"<none>");
}

// A table style listed under `name` and made current.
QVDbObjectId currentTableStyle(QVDbDatabase& db, const wchar_t* name) {
  auto* styles = db.getTableStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForWrite);
  EXPECT_NE(styles, nullptr);
  // The style is made current by the id it was filed under, not by its name. The text a save
  // records therefore has to be found from that id.
  const QVDbObjectId id = styles->setAt(name, new QVDbTableStyle);
  db.setCTABLESTYLE(id);
  return id;
}

TEST(DatabaseConversion, ASaveConversionRecordsTheVersionAndTheClassesItNeeds) {
  qvtest::registerObjectClasses();
  // Rows with an empty class list check the version record alone. For version 21 the conversion
  // must record maintenance 9 and leave both AcDbXrecord and AcDbPolyline registered.
  const struct {
    int version;
    int maintenance;
    std::vector<const wchar_t*> classes;
  } cases[] = {
      {21, 9, {L"AcDbXrecord", L"AcDbPolyline"}},
      {23, 6, {L"AcDbPlaceHolder", L"AcDbLayout"}},
      {25, 0, {}},
      {27, 25, {}},
      {29, 6, {}},
      {31, 105, {}},
      {33, 55, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // A new database per row, so a version or class recorded for one row cannot satisfy the next.
    QVDbDatabase db(true, false);
    QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
    convertDatabaseTo(&db, static_cast<QVDB::AcDbDwgVersion>(c.version), QVDB::kDxf, false);
    EXPECT_EQ(static_cast<int>(impl->lastSavedAsVersion()), c.version);
    EXPECT_EQ(static_cast<int>(impl->lastSavedAsMaintenanceVersion()), c.maintenance);
    for (const wchar_t* name : c.classes)
      EXPECT_TRUE(impl->hasClass(QVDB::String(name))) << name;
  }
}

TEST(DatabaseConversion, VersionsBelowTheRecordedOnesKeepTheVersionRecord) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  // Sets a record that differs from the target 16, so the check below can tell a kept version from
  // an overwritten one. 16 lies under 21, the lowest version in the table of the test above.
  impl->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(31));
  convertDatabaseTo(&db, static_cast<QVDB::AcDbDwgVersion>(16), QVDB::kDwg, false);
  EXPECT_EQ(static_cast<int>(impl->lastSavedAsVersion()), 31);
}

TEST(DatabaseConversion, SavesFromAC1018RecordTheCurrentTableStyleByItsName) {
  qvtest::registerObjectClasses();
  // 24 and 25 are the two sides of the boundary: the first must record nothing, the second the
  // style's name. 33 shows that later versions still record it.
  const struct {
    int version;
    const wchar_t* recorded;
  } cases[] = {
      {24, L"<none>"},
      {25, L"Drafting"},
      {33, L"Drafting"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbDatabase db(true, false);
    // With the dictionary gone before the save, a CTABLESTYLE variable found afterwards can have
    // come only from the steps below.
    rootOf(db)->remove(L"AcDbVariableDictionary");
    currentTableStyle(db, L"Drafting");
    qvdbDecomposeForSave(&db, static_cast<QVDB::AcDbDwgVersion>(c.version), QVDB::kDwg);
    // Recording nothing may leave the dictionary missing or leave it without the variable. Both
    // are accepted for version 24, while a missing dictionary fails the rows that expect
    // "Drafting".
    if (variablesOf(db) == nullptr) {
      EXPECT_EQ(QVDB::String(c.recorded), QVDB::String(L"<none>"));
      continue;
    }
    EXPECT_EQ(variableText(db, L"CTABLESTYLE"), QVDB::String(c.recorded));
  }
}

TEST(DatabaseConversion, ARecordedValueIsKeptAndAStaleOneReplaced) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  currentTableStyle(db, L"Drafting");
  qvdbDecomposeForSave(&db, QVDB::kDHL_1032, QVDB::kDwg);
  const QVDbObjectId first = entryOf(variablesOf(db), L"CTABLESTYLE");
  ASSERT_FALSE(first.isNull());
  qvdbDecomposeForSave(&db, QVDB::kDHL_1032, QVDB::kDwg);
  // Comparing ids rather than texts shows that the second save kept the variable object itself; a
  // replacement with the same text would have another id.
  EXPECT_EQ(entryOf(variablesOf(db), L"CTABLESTYLE"), first);

  // An entry of that name that is no variable gives way to one.
  variablesOf(db)->setAt(L"CTABLESTYLE", new QVDbXrecord);
  // The style changes along with the entry, so "Other" below has to come from this save and not
  // from the value recorded earlier.
  currentTableStyle(db, L"Other");
  qvdbDecomposeForSave(&db, QVDB::kDHL_1032, QVDB::kDwg);
  EXPECT_EQ(variableText(db, L"CTABLESTYLE"), QVDB::String(L"Other"));
}

TEST(DatabaseConversion, AVariableDictionaryKeyedInAnotherCaseIsTheOneUsed) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbDictionary* root = rootOf(db);
  // The usual entry goes first, so the upper-case one filed next is the sole candidate for the
  // save.
  root->remove(L"AcDbVariableDictionary");
  const QVDbObjectId upper = root->setAt(L"ACDBVARIABLEDICTIONARY", new QVDbDictionary);
  currentTableStyle(db, L"Drafting");
  qvdbDecomposeForSave(&db, QVDB::kDHL_1032, QVDB::kDwg);
  // The dictionary was filed under the upper-case key, so an entry in this spelling would be a
  // second one made by the save.
  EXPECT_FALSE(rootOf(db)->has(QVDB::String(L"AcDbVariableDictionary")));
  // Opened by the id kept from setAt, because variablesOf looks under the other spelling.
  auto* variables = upper.openObject<QVDbDictionary>();
  ASSERT_NE(variables, nullptr);
  auto* variable = entryOf(variables, L"CTABLESTYLE").openObject<QVDbDictionaryVar>();
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(variable->value(), QVDB::String(L"Drafting"));
}

TEST(DatabaseConversion, DictionaryVariablesAreMadeOnlyForWrite) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbDictionary* variables = nullptr;
  // A read for a missing name must return null and also leave the dictionary pointer as it was,
  // here null.
  EXPECT_EQ(getDictionaryVar(&db, variables, QVDB::String(L"NOSUCH"), QVDB::kForRead), nullptr);
  EXPECT_EQ(variables, nullptr);
  // Now neither the dictionary nor the variable exists, so the call for write has to make both and
  // hand the dictionary back through its argument.
  rootOf(db)->remove(L"AcDbVariableDictionary");
  QVDbDictionaryVar* made = getDictionaryVar(&db, variables, QVDB::String(L"NOSUCH"), QVDB::kForWrite);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(variables, nullptr);
  EXPECT_EQ(variablesOf(db), variables);
  // Reading the same name now gives the same object, which shows that the new variable was really
  // filed in the dictionary.
  EXPECT_EQ(getDictionaryVar(&db, variables, QVDB::String(L"NOSUCH"), QVDB::kForRead), made);
}

TEST(DatabaseConversion, AScaleNameIsEmptyForNoScale) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  EXPECT_TRUE(convert_from_QVANNOSCALE(nullptr, &db).isEmpty());
  // The counterpart of the null case: a new database has a current scale, and its name must not be
  // empty.
  QVDbAnnotationScale* scale = db.cannoscale();
  ASSERT_NE(scale, nullptr);
  EXPECT_FALSE(convert_from_QVANNOSCALE(scale, &db).isEmpty());
}

}  // namespace
