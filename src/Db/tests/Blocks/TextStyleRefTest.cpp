// The text style reference of text entities: the first style of the drawing
// as the fallback, and styles set by name.
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>

#include "Blocks/TextStyleRef.h"
#include "Entity/EntityImpl.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableDrawing.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

namespace {

using StyledEntity = TextStyleRef<QVDbEntityImpl>;

TEST(TextStyleRef, WithoutADatabaseNoStyleIsFound) {
  StyledEntity entity;
  EXPECT_TRUE(entity.textStyleId().isNull());
  EXPECT_TRUE(entity.storedTextStyleId().isNull());
}

TEST(TextStyleRef, TheFirstLiveStyleIsTakenAndKept) {
  qvtest::TableDrawing drawing;
  StyledEntity entity;
  entity.setDatabase(&drawing.db);
  // An empty table gives nothing, and the next call looks again.
  EXPECT_TRUE(entity.textStyleId().isNull());
  const QVDbObjectId erased = drawing.addStyle(L"Gone");
  const QVDbObjectId first = drawing.addStyle(L"Standard");
  drawing.addStyle(L"Other");
  drawing.style(erased)->erase(true);
  EXPECT_EQ(entity.textStyleId(), first);
  EXPECT_EQ(entity.storedTextStyleId(), first);
  // Once stored, the style stays even when the table changes.
  drawing.style(first)->erase(true);
  EXPECT_EQ(entity.textStyleId(), first);
}

TEST(TextStyleRef, AStyleIsSetByItsNameInEitherCase) {
  qvtest::TableDrawing drawing;
  const QVDbObjectId standard = drawing.addStyle(L"Standard");
  const QVDbObjectId notes = drawing.addStyle(L"Notes");
  StyledEntity entity;
  entity.setDatabase(&drawing.db);
  entity.setTextStyleId(standard);
  EXPECT_TRUE(entity.setTextStyleWithCheck(L"NOTES", nullptr));
  EXPECT_EQ(entity.textStyleId(), notes);
  // A name the table lacks is no error and keeps the style.
  EXPECT_FALSE(entity.setTextStyleWithCheck(L"Missing", nullptr));
  EXPECT_EQ(entity.textStyleId(), notes);
}

TEST(TextStyleRef, AnEntityOutsideADatabaseLooksInTheFilersOne) {
  qvtest::TableDrawing drawing;
  const QVDbObjectId notes = drawing.addStyle(L"Notes");
  qvtest::RecordingDxfFiler withoutDatabase;
  StyledEntity entity;
  EXPECT_EQ(qvtest::thrownText([&] { entity.setTextStyleWithCheck(L"Notes", &withoutDatabase); }), "No database");
  EXPECT_EQ(qvtest::thrownText([&] { entity.setTextStyleWithCheck(L"Notes", nullptr); }), "No database");
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  qvtest::RecordingDxfFiler filer;
  filer.setController(&controller);
  EXPECT_TRUE(entity.setTextStyleWithCheck(L"Notes", &filer));
  EXPECT_EQ(entity.storedTextStyleId(), notes);
}

}  // namespace
