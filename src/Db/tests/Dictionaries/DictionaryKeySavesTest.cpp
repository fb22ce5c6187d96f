// Dictionary keys with characters outside the drawing's code page, saved as
// DWG and DXF of each version and read back: files before AC1021 keep such
// characters as "\U+XXXX", which a read turns back into them.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>

#include "Database/DatabaseImpl.h"
#include "support/DrawingSaves.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Plain ASCII, characters of code page 1252, characters outside it, one
// beyond U+FFFF, and a key that spells out an escape of a character the page
// holds.
const wchar_t* const kKeys[] = {
    L"PLAIN_KEY", L"Gr\u00F6\u00DFe \u20AC", L"\u4E2D\u6587\u952E", L"Mixed \u00E9\u4E2D\u0416", L"Smile \U0001F600",
};

class DictionaryKeySaves : public qvtest::DrawingSaves {
 protected:
  DictionaryKeySaves() : DrawingSaves("qv_dictkeys_") {}
};

// Each row saves as the format of `type` in the file version of `version`.
TEST_P(DictionaryKeySaves, KeysOutsideTheCodePageReadBackTheSame) {
  const qvtest::Drawing& save = GetParam();
  QVDbDatabase db(true, false);
  QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  ASSERT_EQ(db.getDWGCODEPAGE(), QVDB::CODE_PAGE_ANSI_1252);
  {
    auto* root = db.namedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
    ASSERT_NE(root, nullptr);
    for (const wchar_t* key : kKeys)
      ASSERT_FALSE(root->setAt(key, new QVDbXrecord).isNull()) << std::wstring(key).size();
  }
  const std::filesystem::path file = dir / ("keys." + save.type);
  const auto version = static_cast<QVDB::AcDbDwgVersion>(QVDbDatabaseImpl::FileVersionFromString(save.version.c_str()));
  if (save.type == "dxf")
    ASSERT_EQ(db.dxfOut(file.wstring().c_str(), 16, version), QVDB::eOk);
  else
    ASSERT_EQ(db.WriteFile(file.wstring().c_str(), 0, version), QVDB::eOk);

  QVDbDatabase copy(false, false);
  ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
  auto* root = copy.namedObjectsDictionaryId().openObject<QVDbDictionary>();
  ASSERT_NE(root, nullptr);
  for (const wchar_t* key : kKeys) {
    QVDbObjectId id;
    EXPECT_EQ(root->getAt(key, id), QVDB::eOk) << "key of " << std::wstring(key).size() << " characters";
    EXPECT_NE(dynamic_cast<QVDbXrecord*>(id.openObject(QVDB::kForRead)), nullptr);
  }
}

qvtest::Drawing saveAs(const char* version, const char* type) {
  qvtest::Drawing drawing;
  drawing.version = version;
  drawing.type = type;
  return drawing;
}

INSTANTIATE_TEST_SUITE_P(Saves, DictionaryKeySaves,
                         ::testing::Values(saveAs("AC1018", "dwg"), saveAs("AC1015", "dxf"), saveAs("AC1032", "dwg"),
                                           saveAs("AC1018", "dxf"), saveAs("AC1032", "dxf")),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) {
                           return info.param.version + "_" + info.param.type;
                         });

}  // namespace
