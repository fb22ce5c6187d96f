// A multi-line text's DXF groups: its placement, its contents in pieces, its
// style when it is not the standard one, its spacing from the versions that
// have it.
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTableRecord.h>

#include "Text/DbMTextImpl.h"
#include "support/CurveChecks.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

class MTextDxf : public ::testing::Test {
 protected:
  void SetUp() override {
    standard = drawing.addStyle(L"Standard");
    notes = drawing.addStyle(L"Notes");
  }
  // The values set here differ from the defaults of a new text (attachment 5 rather than 1, height
  // 2.5 rather than 0), so a group written from the wrong member shows in the comparison.
  QVDbMText* add(const QVDB::String& contents, const QVDbObjectId& style) {
    auto* text = new QVDbMText;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
    text->setTextStyle(style);
    text->setTextHeight(2.5);
    text->setWidth(30.0);
    text->setHeight(4.0);
    text->setLocation(QVGePoint3d(1, 2, 0));
    text->setAttachment(QVDbMText::kMiddleCenter);
    text->setContents(contents.c_str());
    return text;
  }
  // Calls the data object's dxfOutFields directly and keeps the lines from the AcDbMText marker
  // on, the marker included. The controller stands for the version written to, and the filer type
  // chooses between a file and a bag.
  Lines groups(QVDbMText* text, int version, QVDB::FilerType type = QVDB::kFileFiler) {
    RecordingDxfFiler filer(type);
    filer.setController(&drawing.controller(version));
    // An EXPECT and not an ASSERT, since a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(QVDbMTextImpl::getImpl(text)->dxfOutFields(&filer), QVDB::eOk);
    // Up to the embedded section, which holds the columns.
    Lines lines = linesFrom(filer.lines(), "100 String AcDbMText");
    const auto embedded = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& line) { return line.rfind("101 ", 0) == 0; });
    // When there is no "101 " line, find_if gives end() and the erase takes nothing away, so
    // output without that section passes through whole.
    lines.erase(embedded, lines.end());
    return lines;
  }
  qvtest::EntityDrawing drawing;
  QVDbObjectId standard;
  QVDbObjectId notes;
};

TEST_F(MTextDxf, GroupsFollowTheVersion) {
  struct Case {
    const char* what;
    int version;
    QVDB::FilerType type;
    Lines groups;
  };
  const Lines placement = {"100 String AcDbMText", "10 Point3d 1,2,0", "40 Double 2.5", "41 Double 30"};
  const auto with = [&](Lines tail) {
    Lines all = placement;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // Group 71 is the attachment (5, middle centre) and 72 the flow direction (1). Groups 42 and 43
  // are 0 because nothing has asked these texts for a size yet. Order counts: the defined height,
  // 46, stands between the width and the attachment. The bag case uses the same version as the
  // first one, so its differences come from the filer type alone.
  const Case cases[] = {
      // A file holds the extents the text was last laid out to.
      {"R14 has no spacing", 21, QVDB::kFileFiler,
       with({"71 Int16 5", "72 Int16 1", "1 String ab", "42 Double 0", "43 Double 0"})},
      {"R2000 has the spacing", 23, QVDB::kFileFiler,
       with({"71 Int16 5", "72 Int16 1", "1 String ab", "42 Double 0", "43 Double 0", "73 Int16 1", "44 Double 1"})},
      {"R2007 has the defined height", 27, QVDB::kFileFiler,
       with({"46 Double 4", "71 Int16 5", "72 Int16 1", "1 String ab", "42 Double 0", "43 Double 0", "73 Int16 1",
             "44 Double 1", "90 Int32 0"})},
      {"a bag has the defined height", 21, QVDB::kBagFiler,
       with({"46 Double 4", "71 Int16 5", "72 Int16 1", "1 String ab"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(groups(add(L"ab", standard), c.version, c.type), c.groups);
  }
}

TEST_F(MTextDxf, LongContentsGoInPiecesOfTwoHundredFifty) {
  struct Case {
    unsigned long length;
    Lines pieces;
  };
  // A full piece of 250 goes out under code 3 and the rest under code 1, which closes the contents
  // even when nothing is left: 250 gives "3 250" and an empty "1 0", 600 gives 250 + 250 + 100.
  const Case cases[] = {
      {249, {"1 249"}},
      {250, {"3 250", "1 0"}},
      {600, {"3 250", "3 250", "1 100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    QVDB::String contents;
    // The letters run through a cycle of 26, and 250 is no multiple of it: the second piece starts
    // at 'q' (250 % 26 = 16). Swapped or lost pieces therefore change the joined text.
    for (unsigned long i = 0; i < c.length; ++i)
      contents += static_cast<wchar_t>(L'a' + i % 26);
    Lines pieces;
    QVDB::String joined;
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(QVDbMTextImpl::getImpl(add(contents, standard))->dxfOutFields(&filer), QVDB::eOk);
    for (const DxfItem& item : itemsFrom(filer, "100 String AcDbMText", false)) {
      if (item.code != 1 && item.code != 3)
        continue;
      pieces.push_back(std::to_string(item.code) + " " + std::to_string(item.text.length()));
      joined += item.text;
    }
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(joined, contents) << "the pieces give the contents back in order";
  }
}

TEST_F(MTextDxf, TheStyleIsNamedUnlessItIsTheStandardOne) {
  // The space in "7 " matters: without it groups 71, 72 and 73 would match as well.
  const auto named = [](const Lines& lines) {
    for (const std::string& line : lines)
      if (line.rfind("7 ", 0) == 0)
        return line;
    return std::string("(no style)");
  };
  EXPECT_EQ(named(groups(add(L"x", standard), 33)), "(no style)");
  EXPECT_EQ(named(groups(add(L"x", notes), 33)), "7 String Notes");
}

TEST_F(MTextDxf, NormalAndDirectionAreWrittenWhenTheyAreNotTheAxes) {
  QVDbMText* text = add(L"x", standard);
  const Lines flat = groups(text, 33);
  for (const std::string& line : flat)
    EXPECT_TRUE(line.rfind("210 ", 0) != 0 && line.rfind("11 ", 0) != 0) << line;
  // A quarter turn takes the direction off the X axis and the second call takes the normal off the
  // Z axis, so both groups become due on the same text that wrote neither before. The normal, 210,
  // is expected ahead of the direction, 11.
  text->setRotation(1.5707963267948966);
  QVDbMTextImpl::getImpl(text)->setTextNormal(QVGeVector3d(0, 0, -1));
  const Lines turned = groups(text, 33);
  std::vector<std::string> codes;
  for (const std::string& line : turned)
    if (line.rfind("210 ", 0) == 0 || line.rfind("11 ", 0) == 0)
      codes.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(codes, (Lines{"210", "11"}));
}

}  // namespace
