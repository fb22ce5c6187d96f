// Multiline styles: names, elements kept by offset, the default style
// "Standard", and its DWG record through a save of a new drawing.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUtils.h>

#include "Database/DatabaseImpl.h"
#include "Hatch/DbMlineStyleImpl.h"
#include "support/DrawingSaves.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<double> offsetsOf(const QVDbMlineStyle& style) {
  std::vector<double> offsets;
  for (int i = 0; i < style.numElements(); ++i) {
    double offset = 0;
    QVCmColor color;
    QVDbObjectId linetype;
    style.getElementAt(i, offset, color, linetype);
    offsets.push_back(offset);
  }
  return offsets;
}

class MlineStyles : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_F(MlineStyles, NamesHaveAtMost31CharactersAndNoBlanks) {
  const struct {
    std::wstring name;
    QVDB::ErrorStatus status;
  } cases[] = {{std::wstring(31, L'A'), QVDB::eOk},
               {std::wstring(32, L'A'), QVDB::eInvalidInput},
               {L"TWO WORDS", QVDB::eInvalidInput},
               {L"", QVDB::eOk}};
  for (const auto& c : cases) {
    QVDbMlineStyle style;
    const QVDB::ErrorStatus status = style.setName(QVDB::String(c.name.c_str()));
    EXPECT_EQ(status == QVDB::eOk, c.status == QVDB::eOk) << c.name.size();
    if (status == QVDB::eOk) {
      EXPECT_EQ(style.name(), QVDB::String(c.name.c_str()));
    }
  }
}

TEST_F(MlineStyles, SortedInsertsKeepOffsetsDescending) {
  QVDbMlineStyle style;
  QVCmColor color;
  for (double offset : {0.5, -0.5, 0.0})
    style.addElement(offset, color, QVDbObjectId(), true);
  EXPECT_EQ(offsetsOf(style), (std::vector<double>{0.5, 0.0, -0.5}));
  // A second element of an offset goes before the first.
  QVCmColor red;
  red.setColorIndex(1);
  EXPECT_EQ(style.addElement(0.0, red, QVDbObjectId(), true), 1);
  double offset = 0;
  QVCmColor found;
  QVDbObjectId linetype;
  ASSERT_EQ(style.getElementAt(1, offset, found, linetype), QVDB::eOk);
  EXPECT_EQ(found.colorIndex(), 1);
  EXPECT_NE(style.getElementAt(4, offset, found, linetype), QVDB::eOk);
}

TEST_F(MlineStyles, TheDefaultStyleHasTwoElementsByLayer) {
  const QVDbObjectId linetype;
  std::unique_ptr<QVDbMlineStyle> style(QVDbUtils::createDefaultMlineStyle(linetype));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->name(), QVDB::String(L"Standard"));
  EXPECT_FALSE(style->isDBRO());
  EXPECT_EQ(offsetsOf(*style), (std::vector<double>{0.5, -0.5}));
  for (int i = 0; i < 2; ++i) {
    double offset = 0;
    QVCmColor color;
    QVDbObjectId found;
    style->getElementAt(i, offset, color, found);
    EXPECT_TRUE(color.isByLayer()) << i;
  }
}

// The default style of a new drawing, saved and read back: its elements,
// their linetype (a handle from AC1032, an index into the linetype table
// before) and its fill.
class MlineStyleSaves : public qvtest::DrawingSaves {
 protected:
  MlineStyleSaves() : DrawingSaves("qv_mlinestyle_") {}
};

TEST_P(MlineStyleSaves, TheStandardStyleReadsBackWhole) {
  const char* version = GetParam().version.c_str();
  QVDbDatabase db(true, false);
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  auto* style = header.m_CMLSTYLE.openObject<QVDbMlineStyle>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  // The public setters are not implemented: the filled flag and the second
  // element's linetype are set on the data.
  QVDbMlineStyleImpl* data = QVDbMlineStyleImpl::getImpl(style);
  data->m_flags |= QVDbMlineStyleImpl::kFilled;
  data->m_segments[1].m_linetypeId = db.continuousLinetype();
  const std::filesystem::path file = dir / "styles.dwg";
  const auto saveVersion = static_cast<QVDB::AcDbDwgVersion>(QVDbDatabaseImpl::FileVersionFromString(version));
  ASSERT_EQ(db.WriteFile(file.wstring().c_str(), 0, saveVersion), QVDB::eOk);

  QVDbDatabase copy(false, false);
  ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
  auto* back = QVDbDatabaseImpl::getImpl(&copy)->header().m_CMLSTYLE.openObject<QVDbMlineStyle>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name(), QVDB::String(L"Standard"));
  EXPECT_TRUE(back->filled());
  EXPECT_EQ(offsetsOf(*back), (std::vector<double>{0.5, -0.5}));
  const struct {
    int index;
    QVDbObjectId linetype;
  } elements[] = {{0, copy.getLinetypeByLayerId()}, {1, copy.continuousLinetype()}};
  for (const auto& e : elements) {
    double offset = 0;
    QVCmColor color;
    QVDbObjectId linetype;
    ASSERT_EQ(back->getElementAt(e.index, offset, color, linetype), QVDB::eOk);
    EXPECT_FALSE(e.linetype.isNull());
    EXPECT_EQ(linetype, e.linetype) << e.index;
  }
}

qvtest::Drawing versionOnly(const char* version) {
  qvtest::Drawing drawing;
  drawing.version = version;
  return drawing;
}

INSTANTIATE_TEST_SUITE_P(Versions, MlineStyleSaves,
                         ::testing::Values(versionOnly("AC1018"), versionOnly("AC1024"), versionOnly("AC1032")),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.version; });

}  // namespace
