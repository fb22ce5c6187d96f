// Multileader styles: the sizes a style keeps or takes from its database,
// posting into the style dictionary, the attachments and the recompute mark,
// and the default style of a new drawing.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbTypedOpen.h>

#include "Database/DatabaseImpl.h"
#include "Leaders/DbMLeaderStyleImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

using Sizes = std::array<double, 6>;

// Landing gap, dogleg length, arrow size, text height, align space and
// break size.
Sizes sizesOf(const QVDbMLeaderStyleImpl* style) {
  // The tests compare the whole array at once, so this order has to stay the same as in the
  // literals they compare with.
  return {style->m_landingGap, style->m_doglegLength, style->m_arrowSize,
          style->m_textHeight, style->m_alignSpace,   style->m_breakSize};
}

class MLeaderStyles : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the registration has to bear being repeated within
  // one process.
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_F(MLeaderStyles, SizesComeFromTheDatabaseOnlyOncePosted) {
  const struct {
    QVDB::MeasurementValue measurement;
    Sizes posted;
  } cases[] = {{QVDB::kEnglish, {0.09, 0.36, 0.18, 0.18, 0.18, 0.125}},
               {QVDB::kMetric, {2.0, 8.0, 4.0, 4.0, 4.0, 3.75}}};
  for (const auto& c : cases) {
    QVDbDatabase db(true, false);
    QVDbDatabaseImpl::getImpl(&db)->header().m_MEASUREMENT = c.measurement;
    auto style = std::make_unique<QVDbMLeaderStyle>();
    // A plain pointer into the style. It stays usable after the style moves to the database,
    // because the object itself does not change place.
    QVDbMLeaderStyleImpl* data = QVDbMLeaderStyleImpl::getImpl(style.get());
    // 7 is the value before any defaults. The 1 expected further down therefore proves that
    // setDatabaseDefaults wrote the field.
    EXPECT_EQ(data->m_leftAttachment, 7);
    style->setDatabaseDefaults(&db);
    // Not yet posted, the style takes these sizes under both measurements, although the database
    // passed in is already English or metric.
    EXPECT_EQ(sizesOf(data), (Sizes{0.4, 2.0, 0.18, 0.2, 5.0, 0.125}));
    EXPECT_EQ(data->m_textStyleId, db.getTextStyleStandardId());
    EXPECT_EQ(data->m_leaderLineTypeId, db.getLinetypeByBlockId());
    EXPECT_EQ(data->m_leftAttachment, 1);
    EXPECT_EQ(data->m_rightAttachment, 6);
    EXPECT_EQ(data->m_topAttachment, 9);
    EXPECT_EQ(data->m_bottomAttachment, 9);
    EXPECT_TRUE(data->m_leaderLineColor.isByBlock());
    EXPECT_TRUE(data->m_textColor.isByBlock());

    const QVDbObjectId id = style->postMLeaderStyleToDb(&db, QVDB::String(L"Posted"));
    ASSERT_FALSE(id.isNull());
    // The database owns the style once posting has answered an id, so the unique_ptr must let go
    // or the style would be deleted twice.
    QVDbMLeaderStyle* posted = style.release();
    // Null is accepted here because the style now has a database of its own. The metric case then
    // turns the landing gap of 0.4 into 2.0.
    posted->setDatabaseDefaults(nullptr);
    EXPECT_EQ(sizesOf(data), c.posted) << c.measurement;
    // Posting again changes nothing.
    EXPECT_TRUE(posted->postMLeaderStyleToDb(&db, QVDB::String(L"Again")).isNull());
    auto* styles = db.MLeaderStyleDictionaryId(false).openObject<QVDbDictionary>();
    ASSERT_NE(styles, nullptr);
    // The refused second posting must leave no entry under the new name either.
    EXPECT_FALSE(styles->has(L"Again"));
    EXPECT_TRUE(styles->has(L"Posted"));
  }
}

TEST_F(MLeaderStyles, DefaultsNeedADatabaseAndPostingANameIsRequired) {
  QVDbMLeaderStyle style;
  EXPECT_THROW(style.setDatabaseDefaults(nullptr), std::logic_error);
  QVDbDatabase db(true, false);
  // The style lives on the stack, so the empty name has to be refused before the database takes
  // the object over.
  EXPECT_THROW(style.postMLeaderStyleToDb(&db, QVDB::String()), std::logic_error);
  EXPECT_FALSE(style.isDBRO());
}

TEST_F(MLeaderStyles, AttachmentsByDirectionAndTheRecomputeMark) {
  QVDbMLeaderStyleImpl data;
  // 2 differs from the starting 9 of top and bottom, so a write to the wrong side would show.
  const auto type = static_cast<QVDbMLeaderStyle::TextAttachmentType>(2);
  EXPECT_EQ(data.setTextAttachmentType(type, QVDbMLeaderStyle::kTopLeader), QVDB::eOk);
  EXPECT_EQ(data.m_topAttachment, 2);
  EXPECT_EQ(data.setTextAttachmentType(type, QVDbMLeaderStyle::kBottomLeader), QVDB::eOk);
  EXPECT_EQ(data.m_bottomAttachment, 2);

  QVDbMLeaderStyleImpl fresh;
  // A direction that is refused leaves the four attachments as they were, yet the call still sets
  // the recompute mark.
  EXPECT_EQ(fresh.setTextAttachmentType(type, static_cast<QVDbMLeaderStyle::LeaderDirectionType>(5)),
            QVDB::eInvalidInput);
  EXPECT_EQ(fresh.m_leftAttachment, 7);
  EXPECT_EQ(fresh.m_rightAttachment, 6);
  EXPECT_EQ(fresh.m_topAttachment, 9);
  EXPECT_EQ(fresh.m_bottomAttachment, 9);
  EXPECT_TRUE(fresh.isModifiedForRecompute());

  QVDbMLeaderStyleImpl untouched;
  // Line type and content type do not set the mark, while the landing gap below does.
  untouched.setLeaderLineType(static_cast<QVDbMLeaderStyle::LeaderType>(2));
  untouched.setContentType(static_cast<QVDbMLeaderStyle::ContentType>(1));
  EXPECT_FALSE(untouched.isModifiedForRecompute());
  untouched.setLandingGap(1.0);
  EXPECT_TRUE(untouched.isModifiedForRecompute());
}

TEST_F(MLeaderStyles, ANewDrawingHasTheStandardStyleCurrent) {
  QVDbDatabase db(true, false);
  auto* styles = db.MLeaderStyleDictionaryId(false).openObject<QVDbDictionary>();
  ASSERT_NE(styles, nullptr);
  QVDbObjectId standard;
  ASSERT_EQ(styles->getAt(L"Standard", standard), QVDB::eOk);
  // The current style has to be the very object listed under the name, not another one with equal
  // values.
  EXPECT_EQ(db.getCMLEADERSTYLE(), standard);
  auto* style = standard.openObject<QVDbMLeaderStyle>();
  ASSERT_NE(style, nullptr);
  const QVDbMLeaderStyleImpl* data = QVDbMLeaderStyleImpl::getImpl(style);
  EXPECT_EQ(data->m_description, QVDB::String(L"Standard"));
  // The same numbers as the posted English case above.
  EXPECT_EQ(sizesOf(data), (Sizes{0.09, 0.36, 0.18, 0.18, 0.18, 0.125}));
  // Making it current took its scale as MLEADERSCALE.
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->header().m_MLEADERSCALE, data->m_scale);
}

}  // namespace
