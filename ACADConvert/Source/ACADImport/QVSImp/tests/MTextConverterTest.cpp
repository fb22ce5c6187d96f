// The multiline text converter: when a text needs a macro, the paragraph
// alignments read from the codes, the offsets of each attachment point and
// where a converted text is placed.
#include "ACADRead/acadObj2.h"
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbMTextIndent.h>

#include "LibFunc/LibCECoreFunc.h"
#include <tarven/TeFormater.h>

#include <tvapi/Objects2D.h>

#include <QvTestData.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class MTextConverter : public imptest::ConverterTest {
 protected:
  QVDbObjectId addMText(const wchar_t* contents, QVDbMText::AttachmentPoint attachment, double rotation = 0) {
    auto* engine = new QVDbMText;
    const QVDbObjectId id = add(engine);
    engine->setTextStyle(db_->getTextStyleStandardId());
    engine->setTextHeight(2.5);
    engine->setLocation(QVGePoint3d(10, 20, 0));
    engine->setRotation(rotation);
    engine->setAttachment(attachment);
    engine->setContents(contents);
    return id;
  }
  tvapi::IAPIObjectPtr convert(const QVDbObjectId& id) {
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    const std::size_t depth = wrapper.StackDepth();
    OdDbEntity* entity = open(id);
    EXPECT_NE(entity, nullptr);
    tvapi::IAPIObjectPtr made = entity ? reading_->ReadEntity(*entity, true, true, false) : nullptr;
    EXPECT_EQ(wrapper.StackDepth(), depth);
    return made;
  }
};

TEST(MTextLayout, AStackAfterAColumnAlignmentInOneGroupNeedsAMacro) {
  const struct {
    const wchar_t* contents;
    bool macro;
  } cases[] = {
      {L"{\\A1;1\\S1/2;}", true},
      {L"{\\A2;x\\S3^4;}", true},
      {L"{\\A1;1}\\S1/2;", false},
      {L"\\A1;1\\S1/2;\\P2", false},
      {L"\\A1;1\\S1/2;\\N2", false},
      {L"{\\A1;1{\\H2;x}\\S1/2;}", true},
      {L"\\A0;1\\S1/2;", false},
      {L"\\A1;no stack", false},
      {L"{\\A1;a}{\\A2;b\\S1/2;}", true},
      {L"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OdDbMText_Dumper::NeedsMacro(c.contents), c.macro) << std::string(c.contents, c.contents + std::wcslen(c.contents));
}

TEST(MTextLayout, ParagraphCodesSetTheAlignmentAndLaterParagraphsKeepIt) {
  const struct {
    const wchar_t* contents;
    std::vector<int> aligns;
  } cases[] = {
      {L"plain", {4}},
      {L"\\pxqc;first\\Psecond", {1, 1}},
      {L"\\pqr;a\\P\\pql;b\\Pc", {2, 0, 0}},
      {L"a\\P\\pxqj;b\\P\\pq*;c", {4, 3, 4}},
      {L"\\pxqc;a\\P\\pxqd;b", {1, 4}},
      {L"a\\Pb\\P\\pqr;c", {4, 4, 2}},
      // The alignment among a code's other settings.
      {L"\\pi1,qj;a\\P\\pxi0,l2,qc;b\\P\\pi*,l*,t;c", {3, 1, 1}},
      {L"\\pi0;\\pxi-3,l4,qr;a\\Pb", {2, 2}},
      {L"\\pxq", {4}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OdDbMText_Dumper::ParagraphAligns(c.contents), c.aligns)
        << std::string(c.contents, c.contents + std::wcslen(c.contents));
}

TEST_F(MTextConverter, EachAttachmentPointGivesItsColumnAndOffsets) {
  OdDbMText_Dumper dumper;
  dumper.libtool = reader_->GetLibtool();
  const double g = 2;
  const double first = 3.5;
  const struct {
    QVDbMText::AttachmentPoint attachment;
    bool mirrored;
    double dx;  // 99: left alone
    double rowOfHeight;  // deltaY = rowOfHeight * h - first
    int align;
  } cases[] = {
      {QVDbMText::kTopLeft, false, -g, 0, 0},      {QVDbMText::kTopLeft, true, g, 0, 2},
      {QVDbMText::kTopCenter, false, 99, 0, 1},    {QVDbMText::kTopRight, false, g, 0, 2},
      {QVDbMText::kMiddleLeft, false, -g, 0.5, 0}, {QVDbMText::kMiddleCenter, true, 99, 0.5, 1},
      {QVDbMText::kMiddleRight, true, -g, 0.5, 0}, {QVDbMText::kBottomLeft, false, -g, 1, 0},
      {QVDbMText::kBottomCenter, false, 99, 1, 1}, {QVDbMText::kBottomRight, true, -g, 1, 0},
      {QVDbMText::kBottomRight, false, g, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.attachment) << (c.mirrored ? " mirrored" : ""));
    auto* mtext = dynamic_cast<OdDbMText*>(open(addMText(L"one\\Ptwo", c.attachment)));
    ASSERT_NE(mtext, nullptr);
    double dx = 99, dy = 99;
    dumper.CalcOffset(mtext, first, g, dx, dy, c.mirrored);
    EXPECT_DOUBLE_EQ(dx, c.dx);
    EXPECT_NEAR(dy, c.rowOfHeight * mtext->actualHeight() - first, 1e-9);
    EXPECT_EQ(OdDbMText_Dumper::GetAlign(mtext, c.mirrored), c.align);
  }
  EXPECT_EQ(OdDbMText_Dumper::GetAlign(nullptr, false), 0);
}

TEST_F(MTextConverter, ATopLeftTextLiesItsFirstLineBelowItsLocation) {
  tvapi::IDrawingTextPtr straight{convert(addMText(L"first\\Psecond", QVDbMText::kTopLeft))};
  tvapi::IDrawingTextPtr turned{convert(addMText(L"first\\Psecond", QVDbMText::kTopLeft, kPi / 2))};
  ASSERT_TRUE(straight);
  ASSERT_TRUE(turned);
  EXPECT_NEAR(straight->GetX(), 10, 1e-9);
  const double below = 20 - straight->GetY();
  EXPECT_GT(below, 0);
  // Perpendicular to the direction: to the right of a text turned upwards.
  EXPECT_NEAR(turned->GetY(), 20, 1e-9);
  EXPECT_NEAR(turned->GetX() - 10, below, 1e-9);
  EXPECT_NEAR(turned->GetAngle(), 90, 1e-9);
  EXPECT_EQ(tvapi::ITextPtr{straight}->GetLinesCount(), 2u);
}

// The text's frame is as large as its lines lie, or as the drawing's frame
// where that is over 2.5 and the text fits it (a line aligned right or
// centred in it makes the text exactly as wide as the frame); a text that
// runs past it keeps at least that frame and at least its lines' room.
TEST_F(MTextConverter, TheFrameTakesTheDrawingsSizeWhereThatIsLarger) {
  const struct {
    const char* name;
    const wchar_t* contents;
    double width, height;
    bool wider, higher;
  } cases[] = {
      {"no frame of its own", L"one\\Ptwo", 0, 0, false, false},
      {"a wide frame", L"one\\Ptwo", 80, 0, true, false},
      {"a high frame", L"one\\Ptwo", 0, 40, false, true},
      {"both", L"one\\Ptwo", 80, 40, true, true},
      {"too small to count", L"one\\Ptwo", 2, 2, false, false},
      {"a line right in a wide frame", L"one\\P\\pxqr;two", 80, 0, true, false},
      {"a line centred in a wide frame", L"\\pxqc;one\\Ptwo", 80, 0, true, false},
      // The layout's ten M are 20 wide, the host's 15: the text keeps the
      // frame its right line stands in.
      {"a word past a frame the host's lines fit", L"MMMMMMMMMM\\P\\pxqr;M", 18, 0, true, false},
      // The host's are 45 wide: none is narrowed.
      {"a word past the frame on the host too", L"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\\P\\pxqr;M", 18, 0, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QVDbObjectId id = addMText(c.contents, QVDbMText::kTopLeft);
    auto* engine = dynamic_cast<QVDbMText*>(id.openObject(QVDB::kForWrite));
    ASSERT_NE(engine, nullptr);
    engine->setWidth(c.width);
    engine->setHeight(c.height);
    tvapi::IDrawingTextPtr text{convert(id)};
    ASSERT_TRUE(text);
    auto* host = dynamic_cast<TaText*>(LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(text))->GetMdViewObj());
    ASSERT_NE(host, nullptr);
    GkRect laid;
    host->GetLocalGabarit(laid);
    ASSERT_FALSE(laid.IsEmpty());
    double width = c.width, height = c.height;
    reader_->GetLibtool()->ScaleWLT(width, true);
    reader_->GetLibtool()->ScaleWLT(height, false);
    EXPECT_NEAR(text->GetWidth(), c.wider ? width : laid.Width(), 1e-9);
    EXPECT_NEAR(text->GetFrameHeight(), c.higher ? height : laid.Height(), 1e-9);
  }
}

TEST_F(MTextConverter, AStackedColumnTextBecomesAMacroAndOthersATextOrNothing) {
  const struct {
    const wchar_t* contents;
    bool macro;
    bool text;
  } cases[] = {
      {L"{\\A1;1\\S1/2;}", true, false},
      {L"{\\A1;1}\\S1/2;", false, true},
      {L"\\A1;1\\S1/2;\\P2", false, true},
      {L"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.contents, c.contents + std::wcslen(c.contents)));
    tvapi::IAPIObjectPtr made = convert(addMText(c.contents, QVDbMText::kTopLeft));
    EXPECT_EQ(bool(tvapi::IMacroObjectPtr{made}), c.macro);
    EXPECT_EQ(bool(tvapi::IDrawingTextPtr{made}), c.text);
  }
}

TEST_F(MTextConverter, TheTextsOfAMacroFollowOneAnotherByWhatEachTakesUp) {
  tvapi::IAPIObjectPtr made = convert(addMText(L"{\\A1;12\\S1/2;}", QVDbMText::kTopLeft));
  ASSERT_TRUE(tvapi::IMacroObjectPtr{made});
  std::vector<tvapi::IDrawingTextPtr> texts;
  for (const tvapi::IDrawingObjectPtr& object : tvhost::MacroObjects(made))
    if (tvapi::IDrawingTextPtr text{object})
      texts.push_back(text);
  ASSERT_GE(texts.size(), 3u);
  auto extent = [](const tvapi::IDrawingTextPtr& text) {
    GkRect laid;
    dynamic_cast<TaText*>(LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(text))->GetMdViewObj())
        ->GetLocalGabarit(laid);
    return laid;
  };
  // The stack starts where "12" ends; its lower part under its upper part.
  const GkRect first = extent(texts[0]);
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_NEAR(texts[1]->GetX(), texts[0]->GetX() + first.right, 1e-9);
  EXPECT_NEAR(texts[2]->GetX(), texts[1]->GetX(), 1e-9);
  EXPECT_NE(texts[2]->GetY(), texts[1]->GetY());
}

// Imported as texts, a mirrored text's pieces are mirrored texts: each
// starts where the piece of the text not mirrored starts, mirrored about
// the location, and runs back from there.
TEST_F(MTextConverter, AMirroredMacroTextKeptAsTextsIsOfMirroredTexts) {
  tuning_->SetImportTypeObject(ot_mirrorText, imp_asText);
  const QVDbObjectId id = addMText(L"{\\A1;12\\S1/2;}", QVDbMText::kTopLeft);
  auto* engine = dynamic_cast<QVDbMText*>(id.openObject(QVDB::kForWrite));
  ASSERT_NE(engine, nullptr);
  engine->setNormal(QVGeVector3d(0, 0, -1));
  engine->setDirection(QVGeVector3d(-1, 0, 0));
  tvapi::IAPIObjectPtr made = convert(id);
  ASSERT_TRUE(tvapi::IMacroObjectPtr{made});
  std::vector<tvapi::IDrawingTextPtr> texts;
  for (const tvapi::IDrawingObjectPtr& object : tvhost::MacroObjects(made))
    if (tvapi::IDrawingTextPtr text{object})
      texts.push_back(text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(activeView()->GetColourings()->GetCount(), 0u);
  // "12" from the location, the stack the host's width of "12" on.
  const double starts[] = {10, 10 - 2 * 0.6 * 2.5, 10 - 2 * 0.6 * 2.5};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* host = dynamic_cast<TaText*>(LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(texts[i]))->GetMdViewObj());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->IsMirrored()) << i;
    EXPECT_NEAR(texts[i]->GetX(), starts[i], 1e-9) << i;
    EXPECT_NEAR(texts[i]->GetAngle(), 0, 1e-9) << i;
  }
  // Below the location, as the text's first line; the stack's parts apart.
  EXPECT_LT(texts[0]->GetY(), 20);
  EXPECT_NE(texts[1]->GetY(), texts[2]->GetY());
}

// Mirrored by its extrusion, a text becomes the outlines of its glyphs; the
// rows of outlines lie the text's line step apart, as the same text not
// mirrored is printed, not one and a half heights.
TEST_F(MTextConverter, AMirroredTextsOutlineRowsLieAtThePrintedLineStep) {
  const QVDbObjectId plainId = addMText(L"HHHH\\PHHHH\\PHHHH", QVDbMText::kTopLeft);
  const QVDbObjectId mirroredId = addMText(L"HHHH\\PHHHH\\PHHHH", QVDbMText::kTopLeft);
  auto* engine = dynamic_cast<QVDbMText*>(mirroredId.openObject(QVDB::kForWrite));
  ASSERT_NE(engine, nullptr);
  engine->setNormal(QVGeVector3d(0, 0, -1));

  tvapi::IAPIObjectPtr plain = convert(plainId);
  ASSERT_TRUE(tvapi::IDrawingTextPtr{plain});
  auto* host = dynamic_cast<TaText*>(LibCECoreFunc::GetObjectDescriptor(plain)->GetMdViewObj());
  ASSERT_NE(host, nullptr);
  const double step = host->GetLineStep();
  EXPECT_NEAR(step, tuning_->GetHeightKoef() * 2.5 * 5.0 / 3.0, 1e-9);

  tvapi::IAPIObjectPtr outlines = convert(mirroredId);
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(outlines);
  const auto* hatch = descriptor ? dynamic_cast<const MdHatch*>(descriptor->GetMdViewObj()) : nullptr;
  ASSERT_NE(hatch, nullptr);
  // One contour an "H", its middle across the lines.
  ASSERT_EQ(hatch->GetBoundaryCount(), 12u);
  std::vector<double> rows;
  for (std::size_t b = 0; b < hatch->GetBoundaryCount(); ++b) {
    GkRect box;
    hatch->GetBoundary(b)->GetCurve()->GetGabarit(box);
    const double across = (box.bottom + box.top) / 2;
    if (std::none_of(rows.begin(), rows.end(), [&](double row) { return std::fabs(row - across) < 1e-6; }))
      rows.push_back(across);
  }
  std::sort(rows.begin(), rows.end());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NEAR(rows[1] - rows[0], step, 1e-6);
  EXPECT_NEAR(rows[2] - rows[1], step, 1e-6);
}

TEST_F(MTextConverter, ParagraphCodesReachTheLinesOfTheText) {
  tvapi::ITextPtr text{convert(addMText(L"\\pxqc;a\\Pb\\P\\pqr;c", QVDbMText::kTopLeft))};
  ASSERT_TRUE(text);
  ASSERT_EQ(text->GetLinesCount(), 3u);
  EXPECT_EQ(text->GetLine(0)->GetAlign(), tvapi::tvAlignCenter);
  EXPECT_EQ(text->GetLine(1)->GetAlign(), tvapi::tvAlignCenter);
  EXPECT_EQ(text->GetLine(2)->GetAlign(), tvapi::tvAlignRight);
}

// A paragraph the layout wraps into several lines gives each of them its
// alignment; the next paragraph's starts with its own first line.
TEST_F(MTextConverter, TheLinesOfAWrappedParagraphTakeItsAlignment) {
  const QVDbObjectId id = addMText(L"\\pxqc;one two three four five six\\P\\pxqr;seven\\Peight", QVDbMText::kTopLeft);
  auto* engine = dynamic_cast<QVDbMText*>(id.openObject(QVDB::kForWrite));
  ASSERT_NE(engine, nullptr);
  engine->setWidth(12);
  tvapi::ITextPtr text{convert(id)};
  ASSERT_TRUE(text);
  const std::size_t lines = text->GetLinesCount();
  ASSERT_GE(lines, 4u);
  for (std::size_t l = 0; l < lines; ++l)
    EXPECT_EQ(text->GetLine(l)->GetAlign(), l + 2 < lines ? tvapi::tvAlignCenter : tvapi::tvAlignRight) << l;
}

TEST_F(MTextConverter, IndentsReachTheLinesOnlyWhenTheParagraphsMatch) {
  const struct {
    const wchar_t* contents;
    bool indented;
  } cases[] = {
      {L"\\pi1,l3;first\\Psecond", true},
      // Two runs on the first line: three entries for two lines.
      {L"\\pi1,l3;{\\H2;a}b\\Pc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.contents, c.contents + std::wcslen(c.contents)));
    const QVDbObjectId id = addMText(c.contents, QVDbMText::kTopLeft);
    auto* mtext = dynamic_cast<OdDbMText*>(open(id));
    ASSERT_NE(mtext, nullptr);
    OdArray<OdDbMTextIndent> indents;
    mtext->getParagraphsIndent(indents);
    tvapi::IAPIObjectPtr made = convert(id);
    auto* host = dynamic_cast<TaText*>(LibCECoreFunc::GetObjectDescriptor(made)->GetMdViewObj());
    ASSERT_NE(host, nullptr);
    const std::size_t lines = tvapi::ITextPtr{made}->GetLinesCount();
    ASSERT_EQ(lines == indents.size(), c.indented);
    for (std::size_t l = 0; l < lines; ++l) {
      const TaText::LineIndent indent = host->GetLineIndent(l);
      EXPECT_DOUBLE_EQ(indent.left, c.indented ? indents[l].paragraphIndent : 0.0);
      EXPECT_DOUBLE_EQ(indent.firstLine, c.indented ? indents[l].firstLineIndent : 0.0);
    }
    if (c.indented) {
      EXPECT_GT(host->GetLineIndent(0).left, 0);
    }
    // Five thirds of the text height times the spacing factor.
    EXPECT_NEAR(host->GetLineStep(), tuning_->GetHeightKoef() * 2.5 * 5.0 / 3.0 * mtext->lineSpacingFactor(), 1e-9);
  }
}

}  // namespace

namespace {

// What the converter made of the drawing's multiline texts: per text its
// place and its items.
std::string convertedMTexts(const std::string& file,
                            const std::function<tvapi::IAPIObjectPtr(const QVDbObjectId&)>& convert) {
  QVDbDatabase drawing(false, false);
  if (drawing.ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return "unread";
  std::ostringstream dump;
  dump.precision(9);
  for (const QVDbObjectId& id : imptest::entityIds(*imptest::modelSpace(drawing))) {
    if (!dynamic_cast<QVDbMText*>(id.openObject(QVDB::kForRead)))
      continue;
    tvapi::IAPIObjectPtr made = convert(id);
    tvapi::IDrawingTextPtr text{made};
    if (!text) {
      dump << (made ? "object\n" : "none\n");
      continue;
    }
    dump << text->GetX() << ' ' << text->GetY() << ' ' << text->GetAngle() << '\n';
    tvapi::ITextPtr lines{made};
    for (std::size_t l = 0; l < lines->GetLinesCount(); ++l) {
      tvapi::ITextLinePtr line = lines->GetLine(l);
      dump << "line " << line->GetAlign() << ':';
      for (std::size_t i = 0; i < line->GetItemCount(); ++i) {
        const std::wstring chars = line->GetItem(i)->GetChars();
        dump << " [" << std::string(chars.begin(), chars.end()) << ']';
      }
      dump << '\n';
    }
  }
  return dump.str();
}

class MTextVersions : public MTextConverter {};

// The one sample text saved by every version converts alike.
TEST_F(MTextVersions, TheSampleTextOfEveryVersionConvertsAlike) {
  const std::vector<qvtest::Drawing> drawings = qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.type == "DWG" && d.path.size() > 9 && d.path.compare(d.path.size() - 9, 9, "/Text.dwg") == 0;
  });
  std::string first;
  std::string firstName;
  int compared = 0;
  for (const qvtest::Drawing& d : drawings) {
    if (d.missing)
      GTEST_SKIP() << "drawings folder missing";
    const std::string dump = convertedMTexts(d.fullPath(), [&](const QVDbObjectId& id) { return convert(id); });
    if (dump == "unread")
      continue;
    if (first.empty()) {
      first = dump;
      firstName = d.path;
      EXPECT_NE(first.find("line"), std::string::npos) << first;
      continue;
    }
    EXPECT_EQ(dump, first) << d.path << " against " << firstName;
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
