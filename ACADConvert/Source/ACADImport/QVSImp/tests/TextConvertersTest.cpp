// The single-line text, attribute and attribute-definition converters: where
// a text lands and how it is aligned, what ATTMODE and inserted blocks show,
// and the kinds that make nothing.
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/acadObj2.h"
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbText.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbText.h>

#include <QvTestData.h>

#include <tvapi/Objects2D.h>

#include <gmk/GkLine.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The engine gives rotations in radians and the Tarven angle is in degrees, so the checks convert
// through this value.
constexpr double kPi = 3.14159265358979323846;

// Gives a new engine text the settings that all these tests need. The template hands back the
// caller's own type, so attributes and definitions can go on with their own setters.
template <class T>
T* styled(T* text, const QVGePoint3d& at, const wchar_t* chars, QVDbDatabase& db) {
  text->setTextStyle(db.getTextStyleStandardId());
  // The position test relies on this height: a top text must hang exactly 2 below its alignment
  // point, and a middle one at most 2.
  text->setHeight(2);
  text->setPosition(at);
  text->setTextString(chars);
  return text;
}

// Adds entities to the fixture's database and sends them through the reader, as an import would.
// The helpers return ids instead of pointers, and convert() opens the entity again from its id.
class TextConverters : public imptest::ConverterTest {
 protected:
  tvapi::IAPIObjectPtr convert(const QVDbObjectId& id) {
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    // The depth of the wrapper's stack is compared before and after, also when nothing is made. A
    // converter that pushed a level without popping it would put the following entities in the
    // wrong place.
    const std::size_t depth = wrapper.StackDepth();
    OdDbEntity* entity = open(id);
    EXPECT_NE(entity, nullptr);
    // An id that does not open is reported above and then gives a null result, so the test goes on
    // without dereferencing it.
    tvapi::IAPIObjectPtr made = entity ? reading_->ReadEntity(*entity, true, true, false) : nullptr;
    EXPECT_EQ(wrapper.StackDepth(), depth);
    return made;
  }
  QVDbObjectId addText(const QVGePoint3d& at, QVDB::TextHorzMode mode, const QVGePoint3d& aligned, double rotation,
                       QVDB::TextVertMode vertical = QVDB::kTextBase) {
    auto* text = styled(new QVDbText, at, L"ABC", *db_);
    text->setRotation(rotation);
    text->setHorizontalMode(mode);
    text->setVerticalMode(vertical);
    // A left text on the base line gets no alignment point, since its first point alone places it.
    // If both modes differ from the default, the same point is set twice, which changes nothing.
    if (vertical != QVDB::kTextBase)
      text->setAlignmentPoint(aligned);
    if (mode != QVDB::kTextLeft)
      text->setAlignmentPoint(aligned);
    return add(text);
  }
  // The tag and the value are separate texts, so a test can tell from the characters shown which
  // of them the converter drew.
  QVDbObjectId addDefinition(const wchar_t* tag, const wchar_t* value, bool constant, bool invisible) {
    auto* definition = styled(new QVDbAttributeDefinition, QVGePoint3d(1, 1, 0), value, *db_);
    definition->setTag(tag);
    definition->setConstant(constant);
    definition->setInvisible(invisible);
    return add(definition);
  }
  void setAttributeMode(int mode) {
    // Group code 1070 marks a 16-bit integer, which is why the mode is narrowed. The buffer stays
    // this function's own and is released after the variable is set.
    resbuf* value = newRb(1070);
    ResBufHelper::setInt16(value, int16_t(mode));
    db_->setSysVar(QVDB::String(L"ATTMODE"), value);
    relRb(value);
  }
  // Joins the characters of all the items and lines without separators. An object that is null or
  // is not a text gives an empty string.
  static std::wstring shown(const tvapi::IAPIObjectPtr& made) {
    tvapi::ITextPtr text{made};
    std::wstring chars;
    for (std::size_t l = 0; text && l < text->GetLinesCount(); ++l) {
      tvapi::ITextLinePtr line = text->GetLine(l);
      for (std::size_t i = 0; i < line->GetItemCount(); ++i)
        chars += line->GetItem(i)->GetChars();
    }
    return chars;
  }
};

// The first point a drawing holds may lie off the base line its alignment
// point gives (here (10, 20) against (30, 25)): a centred, right or middle
// text stands on the base line through its alignment point, moved down by
// the vertical mode, as a drawing program shows it.
TEST_F(TextConverters, EachHorizontalModeGivesItsPointOnTheBaselineAndItsAlignment) {
  // Where the point lies: at the first point, or below the alignment point
  // across the base line by a distance between `low` and `high`.
  const struct {
    const char* name;
    QVDB::TextHorzMode mode;
    QVDB::TextVertMode vertical;
    double rotation;
    bool atFirst;
    double low, high;
    tvapi::tvAlignEnum align;
  } cases[] = {
      {"left", QVDB::kTextLeft, QVDB::kTextBase, 0, true, 0, 0, tvapi::tvAlignLeft},
      {"center", QVDB::kTextCenter, QVDB::kTextBase, 0, false, 0, 0, tvapi::tvAlignCenter},
      {"center turned", QVDB::kTextCenter, QVDB::kTextBase, kPi / 2, false, 0, 0, tvapi::tvAlignCenter},
      // A top text hangs from its point by its height.
      {"top center", QVDB::kTextCenter, QVDB::kTextTop, 0, false, 2, 2, tvapi::tvAlignCenter},
      {"middle left", QVDB::kTextLeft, QVDB::kTextVertMid, kPi / 6, false, 1, 1, tvapi::tvAlignLeft},
      // The engine counts a middle text as default-aligned, yet it stands
      // centred on its alignment point, halved across by it.
      {"mid", QVDB::kTextMid, QVDB::kTextBase, kPi / 3, false, 1e-9, 2, tvapi::tvAlignCenter},
      {"right", QVDB::kTextRight, QVDB::kTextBase, kPi / 6, false, 0, 0, tvapi::tvAlignRight},
      {"aligned", QVDB::kTextAlign, QVDB::kTextBase, 0, true, 0, 0, tvapi::tvAlignLeft},
      {"fit", QVDB::kTextFit, QVDB::kTextBase, kPi / 4, true, 0, 0, tvapi::tvAlignAllWidth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QVDbObjectId id = addText(QVGePoint3d(10, 20, 0), c.mode, QVGePoint3d(30, 25, 0), c.rotation, c.vertical);
    auto* text = dynamic_cast<OdDbText*>(open(id));
    ASSERT_NE(text, nullptr);
    // Both points are read back from the opened entity, not repeated from the constants, so the
    // checks hold even if the engine moved one of them.
    const QVGePoint3d first = text->position(), aligned = text->alignmentPoint();
    tvapi::IDrawingTextPtr made{convert(id)};
    ASSERT_TRUE(made);
    // Aligned and fit texts run from their first point to their second, so they start at the first
    // one just as a plain left text does.
    if (c.atFirst) {
      EXPECT_NEAR(made->GetX(), first.x, 1e-6);
      EXPECT_NEAR(made->GetY(), first.y, 1e-6);
    } else {
      // Along the text and across it (upwards), from the alignment point.
      const double ux = std::cos(c.rotation), uy = std::sin(c.rotation);
      // (ux, uy) is the unit vector along the text. The offset along it must be zero, because only
      // the vertical mode may move the text away from its alignment point.
      const double dx = made->GetX() - aligned.x, dy = made->GetY() - aligned.y;
      EXPECT_NEAR(dx * ux + dy * uy, 0, 1e-6);
      // The bracket is the offset along the upward normal, negated so that down counts as
      // positive. For the top text without rotation, (30, 23) against (30, 25) gives dx = 0, dy =
      // -2 and 2 below.
      const double below = -(-dx * uy + dy * ux);
      EXPECT_GE(below, c.low - 1e-6);
      EXPECT_LE(below, c.high + 1e-6);
    }
    // A rotation of kPi / 6 must arrive as 30 degrees.
    EXPECT_NEAR(made->GetAngle(), c.rotation * 180 / kPi, 1e-6);
    EXPECT_EQ(tvapi::ITextPtr{made}->GetLine(0)->GetAlign(), int(c.align));
  }
}

// A text without a baseline to drop its alignment point on starts at the
// point its alignment gives it (an empty text's: its alignment point), not
// at the point the caller happened to hold.
TEST_F(TextConverters, WithoutACrossingThePositionIsTheTextsOwnPoint) {
  // The text is empty on purpose: without characters it has no extent, and so no base line either.
  auto* engine = styled(new QVDbText, QVGePoint3d(4, 5, 0), L"", *db_);
  engine->setHorizontalMode(QVDB::kTextCenter);
  engine->setAlignmentPoint(QVGePoint3d(9, 9, 0));
  const QVDbObjectId id = add(engine);
  auto* text = dynamic_cast<OdDbText*>(open(id));
  ASSERT_NE(text, nullptr);
  OdDbText_Dumper dumper;
  dumper.libtool = reader_->GetLibtool();
  // No point of the text lies at -777, so if the value were left as it is the check below would
  // show that GetPosition wrote nothing.
  GkCartPoint3D pos(-777, -777, -777);
  tvapi::tvAlignEnum align = tvapi::tvAlignDefault;
  // The position is asked for directly, because a blank text makes no object whose coordinates
  // could be read.
  dumper.GetPosition(*text, pos, align, false);
  EXPECT_EQ(align, tvapi::tvAlignCenter);
  QVGePoint3dArray bounds;
  text->getBoundingPoints(bounds);
  // No baseline: the alignment point has no foot on it.
  ASSERT_GE(bounds.size(), 3u);
  // Checks the precondition of the case: the two lower corners coincide, so they give no direction
  // on which a foot could be found.
  ASSERT_LT((bounds[0] - bounds[1]).length(), 1e-12);
  EXPECT_DOUBLE_EQ(pos.x, 9);
  EXPECT_DOUBLE_EQ(pos.y, 9);
}

// The point (1, 3) stands 3 above the line y = 0 and the target (5, -2) lies below it. Only the
// target's place along the line counts, so the result is (5, 3) and not (5, -3) or (5, -2).
TEST_F(TextConverters, MovingAlongALineKeepsTheSideOfTheLine) {
  GkCartPoint p(1, 3);
  OdDbText_Dumper::MoveAlongLine(p, GkCartPoint(5, -2), GkLine(GkCartPoint(0, 0), GkCartPoint(2, 0)));
  EXPECT_NEAR(p.x, 5, 1e-12);
  EXPECT_NEAR(p.y, 3, 1e-12);
}

TEST_F(TextConverters, WidthFactorZeroKeepsTheStyleWidth) {
  auto* engine = styled(new QVDbText, QVGePoint3d(0, 0, 0), L"ABC", *db_);
  // Zero stands for no factor of its own. Taken as a number, it would shrink the text to no width.
  engine->setWidthFactor(0);
  tvapi::IAPIObjectPtr zero = convert(add(engine));
  auto* wide = styled(new QVDbText, QVGePoint3d(0, 0, 0), L"ABC", *db_);
  wide->setWidthFactor(1);
  tvapi::IAPIObjectPtr one = convert(add(wide));
  ASSERT_TRUE(zero);
  ASSERT_TRUE(one);
  EXPECT_EQ(shown(zero), L"ABC");
  // The standard style's width is 1: both texts are equally wide.
  EXPECT_NEAR(tvapi::IDrawingTextPtr{zero}->GetWidth(), tvapi::IDrawingTextPtr{one}->GetWidth(), 1e-9);
}

// Mode 0 hides all definitions, mode 1 hides the invisible ones and mode 2 shows them all. Outside
// a block a definition shows its tag, not its value, as it is the place where a value will be
// filled in.
TEST_F(TextConverters, AttributeModeDecidesWhichDefinitionsShow) {
  const struct {
    int mode;
    bool invisible;
    bool shown;
  } cases[] = {{0, false, false}, {0, true, false}, {1, false, true},
               {1, true, false},  {2, false, true}, {2, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ATTMODE " << c.mode << (c.invisible ? " invisible" : " visible"));
    // Set anew for each case before the conversion, since the variable stays in the shared
    // database until the next change.
    setAttributeMode(c.mode);
    tvapi::IAPIObjectPtr made = convert(addDefinition(L"TAG", L"value", false, c.invisible));
    EXPECT_EQ(bool(made), c.shown);
    if (made) {
      EXPECT_EQ(shown(made), L"TAG");
    }
  }
}

TEST_F(TextConverters, InsideABlockOnlyConstantDefinitionsShowTheirValue) {
  const struct {
    bool inBlock;
    bool constant;
    const wchar_t* shows;  // null: nothing made
  } cases[] = {{false, false, L"TAG"}, {false, true, L"TAG"}, {true, false, nullptr}, {true, true, L"value"}};
  // The flag is static and shared by all converters, so its old value is kept and put back after
  // each conversion. Otherwise the next case, or another test, would run as if inside a block.
  const bool saved = OdDbBlockReference_Dumper::ignoreATTDEF;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.inBlock ? "in a block, " : "outside, ") << (c.constant ? "constant" : ""));
    const QVDbObjectId id = addDefinition(L"TAG", L"value", c.constant, false);
    // Set just around the conversion, so that adding the definition is not affected.
    OdDbBlockReference_Dumper::ignoreATTDEF = c.inBlock;
    tvapi::IAPIObjectPtr made = convert(id);
    OdDbBlockReference_Dumper::ignoreATTDEF = saved;
    // Outside a block the tag shows whether or not the definition is constant. Inside one, a
    // constant definition shows its value, and any other makes nothing, as the inserted block
    // brings an attribute in its stead.
    if (c.shows)
      EXPECT_EQ(shown(made), c.shows);
    else
      EXPECT_FALSE(made);
  }
}

// Here the converter is called directly, not through the reader. An attribute that is shown
// carries its value 42, never its tag NUMBER.
TEST_F(TextConverters, AttributesFollowTheAttributeMode) {
  const struct {
    int mode;
    bool invisible;
    bool shown;
  } cases[] = {{0, false, false}, {1, false, true}, {1, true, false}, {2, true, true}};
  OdDbAttribute_Dumper dumper;
  // The converter is set up once, before the first mode is set, so the cases hold only if the mode
  // is looked up at each conversion.
  dumper.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ATTMODE " << c.mode << (c.invisible ? " invisible" : " visible"));
    setAttributeMode(c.mode);
    auto* engine = styled(new QVDbAttribute, QVGePoint3d(2, 2, 0), L"42", *db_);
    engine->setTag(L"NUMBER");
    engine->setInvisible(c.invisible);
    const QVDbObjectId id = add(engine);
    OdDbEntity* entity = open(id);
    ASSERT_NE(entity, nullptr);
    tvapi::IAPIObjectPtr made = dumper.SetToModel(*entity, true);
    EXPECT_EQ(bool(made), c.shown);
    if (made) {
      EXPECT_EQ(shown(made), L"42");
    }
  }
}

// The result must be null and the view must hold as many objects as before, so that nothing is
// left behind without being returned.
TEST_F(TextConverters, ArcAlignedTextsMakeNothing) {
  const size_t before = activeView()->GetObjects({tvapi::tvAllObj}).size();
  auto* arcText = new QVDbArcAlignedText;
  tvapi::IAPIObjectPtr made = convert(add(arcText));
  EXPECT_FALSE(made);
  EXPECT_EQ(activeView()->GetObjects({tvapi::tvAllObj}).size(), before);
}

}  // namespace

namespace {

// Picks four drawings by their exact path, and any DWG named Text.dwg in whatever folder.
std::vector<qvtest::Drawing> textDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const char* name : {"examples_dxf/text_alignments.dxf", "examples_dxf/text.dxf",
                             "test/test-data/2000/entities-2d.dwg", "test/test-data/2010/gh209_1.dwg"})
      if (d.path == name)
        return true;
    // The suffix is nine characters long. The size is tested first because for a shorter path
    // size() - 9 would wrap round and compare() would throw.
    return d.type == "DWG" && d.path.size() > 9 && d.path.compare(d.path.size() - 9, 9, "/Text.dwg") == 0;
  });
}

// The test's own account of which alignment a mode should give. Left texts and aligned ones, which
// start at their first point, share the default branch.
int alignOfMode(OdDb::TextHorzMode mode) {
  switch (mode) {
    case OdDb::kTextCenter:
    case OdDb::kTextMid:
      return tvapi::tvAlignCenter;
    case OdDb::kTextRight:
      return tvapi::tvAlignRight;
    case OdDb::kTextFit:
      return tvapi::tvAlignAllWidth;
    default:
      return tvapi::tvAlignLeft;
  }
}

// Takes over the helpers of the fixture above and adds the drawing as a parameter.
class TextConverterDrawings : public TextConverters, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Every text of the drawing's model space lands with the alignment of its
// mode; definitions show as the drawing's ATTMODE says.
TEST_P(TextConverterDrawings, TextsFollowTheirModesAndDefinitionsTheAttributeMode) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  // The drawing gets a database of its own beside the fixture's. It lives to the end of the test
  // because the ids below are opened from it.
  QVDbDatabase drawing(false, false);
  ASSERT_EQ(drawing.ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr), QVDB::eOk);
  // The mode is the one stored in the file, so the expected result differs from drawing to
  // drawing.
  const int mode = drawing.attmode();
  int texts = 0;
  for (const QVDbObjectId& id : imptest::entityIds(*imptest::modelSpace(drawing))) {
    // Entities that do not open or are switched off are passed over, as there is no result to
    // expect from them.
    OdDbEntity* entity = open(id);
    if (!entity || entity->visibility() == OdDb::kInvisible)
      continue;
    // Definitions are asked for before texts, because a definition is also a text and would
    // otherwise be taken by the next branch.
    if (auto* definition = dynamic_cast<OdDbAttributeDefinition*>(entity)) {
      SCOPED_TRACE("attribute definition");
      const bool shown = mode == 2 || (mode == 1 && !definition->isInvisible());
      // A definition shows its tag, so one with an empty tag has nothing to draw and makes nothing
      // even when the mode would show it.
      EXPECT_EQ(bool(convert(id)), shown && !definition->tag().isEmpty());
      ++texts;
    } else if (auto* text = dynamic_cast<OdDbText*>(entity)) {
      // The list of records is shared and keeps growing, so its size is taken just before. The
      // conversion must add exactly one record, also for a blank text that makes no object.
      const std::size_t before = OdDbEntity_Dumper::Records().size();
      tvapi::IAPIObjectPtr made = convert(id);
      ASSERT_EQ(OdDbEntity_Dumper::Records().size(), before + 1) << "not converted";
      // Blank texts are the store's to drop.
      if (RU_StorePrimitive::IsDegeneratedText(text->textString().c_str())) {
        EXPECT_FALSE(made);
        continue;
      }
      ASSERT_TRUE(made);
      // Stays null if the object made is not a text. A mirror in both directions is just a half
      // turn, which a text can show, so the check below excuses only a mirror in one direction.
      tvapi::ITextPtr asText{made};
      // A text mirrored one way may come as the colouring of its outlines.
      EXPECT_TRUE(asText || text->isMirroredInX() != text->isMirroredInY());
      const int align = alignOfMode(text->horizontalMode());
      // Outlines have no text lines, so the alignment can be compared only for a real text.
      if (asText) {
        EXPECT_EQ(asText->GetLine(0)->GetAlign(), align) << int(text->horizontalMode());
      }
      ++texts;
    } else if (dynamic_cast<OdDbMText*>(entity)) {
      EXPECT_TRUE(convert(id));
      ++texts;
    }
  }
  // Guards against a pass in which nothing was compared; blank texts leave the loop before they
  // are counted.
  EXPECT_GT(texts, 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, TextConverterDrawings, ::testing::ValuesIn(textDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
