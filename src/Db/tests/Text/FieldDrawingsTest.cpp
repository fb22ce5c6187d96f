// The fields and field lists of the shared drawings that hold them: each an
// object of its own class (none a proxy), the list's ids and the objects'
// "ACAD_FIELD" entries opening as fields, every field the same after a DWG
// and a DXF save and a new read, and the drawing's evaluation ending with
// stored-value fields keeping what they show.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbProxyObject.h>

#include "QvTestData.h"
#include "Text/DbFieldImpl.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// A copy of one field's filed content, detached from its database, so that records taken from two
// drawings can be compared with one another.
struct FieldRecord {
  std::wstring evaluator;
  std::wstring code;
  std::wstring shown;
  std::wstring format;
  int children = 0;
  int objects = 0;
  int option = 0;
  int state = 0;
  int status = 0;
  unsigned data = 0;

  bool operator==(const FieldRecord& o) const {
    return evaluator == o.evaluator && code == o.code && shown == o.shown && format == o.format &&
           children == o.children && objects == o.objects && option == o.option && state == o.state &&
           status == o.status && data == o.data;
  }
};

// The fields are keyed by handle because a handle stays with its object through a save, which lets
// a field of the copy be looked up by the key of its source.
struct Found {
  std::map<std::uint64_t, FieldRecord> fields;
  unsigned proxies = 0;
  unsigned lists = 0;
  // List entries and "ACAD_FIELD" entries that do not open as fields.
  unsigned unresolved = 0;
};

// Adds one to unresolved for each dictionary entry that opens as something else or does not open,
// since the cast gives null in both cases. An object without a field dictionary adds nothing.
void checkFieldDictionary(QVDbObject* object, Found& found) {
  QVDbDictionary* fields = nullptr;
  if (object->getFieldDictionary(fields, QVDB::kForRead) != QVDB::eOk || fields == nullptr)
    return;
  // The iterator belongs to the caller, and the smart pointer frees it on leaving.
  std::unique_ptr<QVDbDictionaryIterator> entry(fields->newIterator());
  for (; entry != nullptr && !entry->done(); entry->next())
    if (dynamic_cast<QVDbField*>(entry->objectId().openObject(QVDB::kForRead)) == nullptr)
      ++found.unresolved;
}

Found fieldsIn(QVDbDatabase& db) {
  Found found;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    if (const auto* proxy = dynamic_cast<const QVDbProxyObject*>(object)) {
      const wchar_t* original = proxy->originalDxfName();
      // A null name becomes an empty one here, because a wstring must not be built from a null
      // pointer.
      const std::wstring name = original != nullptr ? original : L"";
      if (name == L"FIELD" || name == L"FIELDLIST")
        ++found.proxies;
    }
    if (const auto* list = dynamic_cast<const QVDbFieldList*>(object)) {
      ++found.lists;
      for (int i = 0; i < list->fieldCount(); ++i)
        if (dynamic_cast<QVDbField*>(list->getFieldAt(i).openObject(QVDB::kForRead)) == nullptr)
          ++found.unresolved;
    }
    // This comes before the cast to a field, as the objects that own fields are mostly not fields
    // themselves and would be left out after the early return.
    checkFieldDictionary(object, found);
    const auto* field = dynamic_cast<const QVDbField*>(object);
    if (field == nullptr)
      return;
    const QVDbFieldImpl* impl = QVDbFieldImpl::getImpl(field);
    FieldRecord r;
    r.evaluator = impl->evaluatorId.c_str();
    r.code = impl->fieldCode.c_str();
    r.shown = impl->valueString.c_str();
    r.format = impl->format.c_str();
    r.children = field->childCount();
    r.objects = static_cast<int>(impl->objectIds.size());
    r.option = impl->evaluationOption;
    r.state = impl->state;
    r.status = impl->evaluationStatus;
    r.data = impl->data.size();
    found.fields[handle] = r;
  });
  return found;
}

// Picks drawings by a piece of their path. The slash and the dot in "/TS1." keep the match to that
// one file name: "a/TS1.dwg" matches, "a/TS10.dwg" and "a/XTS1.dwg" do not.
bool holdsFields(const qvtest::Drawing& d) {
  for (const char* name : {"uncommon.dxf", "mtext_complex_inline_codes.dxf", "acad_table_", "/TS1."})
    if (d.path.find(name) != std::string::npos)
      return true;
  return false;
}

class FieldDrawings : public qvtest::DrawingSaves {
 protected:
  FieldDrawings() : DrawingSaves("qv_field_drawings_") {}

  void expectSame(const Found& before, QVDbDatabase& copy) {
    const Found after = fieldsIn(copy);
    EXPECT_EQ(after.proxies, 0u);
    EXPECT_EQ(after.unresolved, 0u);
    EXPECT_EQ(after.lists, before.lists);
    // The loop below walks the source's fields alone, so a field that only the copy has shows up
    // here.
    EXPECT_EQ(after.fields.size(), before.fields.size());
    int differing = 0;
    for (const auto& [handle, fields] : before.fields) {
      const auto found = after.fields.find(handle);
      // The counter moves only on a mismatch, thanks to the short circuit. With 7 differing fields
      // the first 5 are named and the check after the loop reports the 7.
      if ((found == after.fields.end() || !(found->second == fields)) && ++differing <= 5)
        ADD_FAILURE() << "field " << std::hex << handle << " differs after the save";
    }
    EXPECT_EQ(differing, 0);
  }
};

TEST_P(FieldDrawings, FieldsAreObjectsSavesKeepThemAndEvaluationEnds) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(source, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const Found before = fieldsIn(source);
  EXPECT_EQ(before.proxies, 0u);
  EXPECT_EQ(before.unresolved, 0u);
  // Without a field or a list the comparisons below would pass on nothing.
  ASSERT_TRUE(!before.fields.empty() || before.lists > 0);
  RecordProperty("fields", std::to_string(before.fields.size()));

  QVDbDatabase dwg(false, true);
  saveAndReadBack(source, 33, dwg);
  // A fatal failure in the helper ends just the helper, so the test has to stop here itself before
  // it compares a drawing that was not read.
  if (HasFatalFailure())
    return;
  {
    SCOPED_TRACE("DWG");
    expectSame(before, dwg);
  }
  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str()), QVDB::eOk);
  QVDbDatabase fromDxf(false, true);
  const QVDB::ErrorStatus dxfRead = fromDxf.ReadFile(dxf.wstring().c_str());
  ASSERT_TRUE(dxfRead == QVDB::eOk || dxfRead == QVDB::eDwgNeedsRecovery) << dxfRead;
  {
    SCOPED_TRACE("DXF");
    expectSame(before, fromDxf);
  }

  int found = 0;
  int evaluated = 0;
  // With no ids given, the fields come from the drawing's own list. This runs after both saves
  // because it may change the source that they were compared with.
  EXPECT_EQ(acdbEvaluateFields(QVDbObjectIdArray(), 0, nullptr, nullptr, &source,
                               static_cast<QVFd::EvalFields>(0), &found, &evaluated, true),
            QVDB::eOk);
  EXPECT_EQ(found > 0, !before.fields.empty());
  const Found after = fieldsIn(source);
  for (const auto& [handle, fields] : before.fields) {
    const QVDB::String evaluator = fields.evaluator.c_str();
    const bool stored = evaluator.compareNoCase(L"AcDiesel") == 0 || evaluator.compareNoCase(L"AcObjProp") == 0 ||
                        evaluator.compareNoCase(L"AcSm") == 0;
    if (stored && fields.status == QVDbField::kSuccess) {
      // A missing handle makes at() throw, so a field lost in the evaluation fails the test as
      // well.
      EXPECT_EQ(after.fields.at(handle).shown, fields.shown) << std::hex << handle;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, FieldDrawings, ::testing::ValuesIn(qvtest::drawingCases(holdsFields)),
                         qvtest::DrawingName());

}  // namespace
