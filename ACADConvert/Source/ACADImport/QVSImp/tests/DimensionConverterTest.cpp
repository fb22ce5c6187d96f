// The dimension converters' shared part: the macro of the block the file
// stores, the choice of treatment against the block's text, the nominal
// text, the texts of the block, deviations, signs and text placements.
#include "ACADRead/acadObj2.h"
#include "ImpApp.h"
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbText.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>

#include <tvhost/Host.h>

#include <QvTestData.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Fixture for the steps that the dimension converters share, tried on one converter of rotated
// dimensions. A test puts a dimension in the database with dimension(), which remembers its id;
// then it either converts it whole through SetToModel(), or calls prepared() to load the
// converter's members and tries a single step on them. The members that a step reads are public,
// so a test may overwrite them between the two.
class DimensionConverter : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    // The base SetUp() has to run first: the converter is given the reader, tuning and reading
    // that the base class holds.
    conv_ = std::make_unique<OdDbRotatedDim_Dumper>();
    conv_->Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
    conv_->libtool = reader_->GetLibtool();
    tuning_->SetCreateMacroFlag(true);
  }
  void TearDown() override {
    // The converter goes before the base class takes down what it was given in SetUp().
    conv_.reset();
    ConverterTest::TearDown();
  }
  // A block of a line, a point and the texts given.
  QVDbObjectId dimBlock(std::initializer_list<const wchar_t*> mtexts, std::initializer_list<const wchar_t*> texts) {
    const QVDbObjectId id = imptest::addBlock(*db_, L"*D");
    auto* block = id.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    // One line and one point, so that a test can count exactly one AcDbLine record and look for
    // the point's absence.
    imptest::addLines(*block, 1);
    QVDbObjectId made;
    // The point stands for the definition points that a dimension's block carries; the converter
    // is expected to leave it out.
    auto* point = new QVDbPoint;
    point->setPosition(QVGePoint3d(0, 0, 0));
    block->appendAcDbEntity(made, point);
    for (const wchar_t* t : mtexts) {
      auto* mtext = new QVDbMText;
      mtext->setContents(t);
      block->appendAcDbEntity(made, mtext);
    }
    for (const wchar_t* t : texts) {
      auto* text = new QVDbText;
      text->setTextString(t);
      block->appendAcDbEntity(made, text);
    }
    return id;
  }
  // A rotated dimension measuring `length` along X, with the block.
  QVDbRotatedDimension* dimension(double length, const QVDbObjectId& block) {
    // The extension points lie on the X axis and the rotation is 0, so the measured value equals
    // the length passed in. The dimension line runs at y = 5. A null block id leaves the dimension
    // without a block.
    auto* dim = new QVDbRotatedDimension;
    dim->setXLine1Point(QVGePoint3d(0, 0, 0));
    dim->setXLine2Point(QVGePoint3d(length, 0, 0));
    dim->setDimLinePoint(QVGePoint3d(0, 5, 0));
    dim->setRotation(0);
    if (!block.isNull())
      dim->setDimBlockId(block);
    // Only the latest dimension is remembered, and facadeDim() opens that one. The pointer
    // returned stays in use after the add: callers set further variables through it, which must
    // happen before the facade is read.
    dimId_ = add(dim);
    return dim;
  }
  // The raw pointer returned lives as long as holder_ keeps the object, so the next call may end
  // it. The cast gives null for an entity that is no dimension, and the callers dereference the
  // result unchecked.
  OdDbDimension* facadeDim() {
    holder_ = WrapHelper::ToOd(dimId_).openObject(OdDb::kForRead);
    return dynamic_cast<OdDbDimension*>(holder_.get());
  }
  // The converter's state as SetToModel leaves it before the choice.
  OdDbDimension& prepared() {
    OdDbDimension* dim = facadeDim();
    // This resets the converter first and the members are filled after it; anything a test wants
    // to differ from the dimension has to be set once prepared() has returned.
    conv_->Init();
    dim->getDimstyleData(&conv_->m_dimStyle);
    conv_->m_strDimText = dim->dimensionText().c_str();
    // For a dimension made here and not yet measured this is -1, the value the choice of treatment
    // takes as a sign to measure by itself.
    conv_->m_measurement = dim->getMeasurement();
    conv_->m_blockDimId = dim->dimBlockId();
    return *dim;
  }
  // Counts the records of one class by its DXF-style class name. The list is shared by all
  // converters and grows until ClearRecords(), so a test clears it before what it wants to count.
  static int records(const wchar_t* cls) {
    int n = 0;
    for (const ConversionRecord& r : OdDbEntity_Dumper::Records())
      n += r.className == cls ? 1 : 0;
    return n;
  }

  std::unique_ptr<OdDbRotatedDim_Dumper> conv_;
  QVDbObjectId dimId_;
  OdDbObjectPtr holder_;
};

TEST_F(DimensionConverter, EveryTreatmentGivesTheMacroOfTheStoredBlockWithoutItsPoints) {
  const QVDbObjectId block = dimBlock({L"12"}, {});
  dimension(12, block);
  // The rotated dimension's block holds the same text as its value, 12, so neither the method
  // asked nor the comparison of texts can explain a different result between the passes.
  for (ImportObjType method : {imp_asMacro, imp_asObject, imp_asCombined}) {
    SCOPED_TRACE(int(method));
    tuning_->SetImportTypeObject(ot_dimensionObj, method);
    // Without this the counts of 1 below would hold for the first pass and fail from the second
    // on.
    OdDbEntity_Dumper::ClearRecords();
    // The depth before and after must agree: a conversion has to take back whatever it put on this
    // shared stack, or later entities would be converted under the wrong state.
    const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
    tvapi::IAPIObjectPtr made = conv_->SetToModel(*facadeDim(), true);
    EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
    // Constructing the macro pointer from the result asks the object for that interface; it is
    // null when the object is of another kind.
    ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
    EXPECT_EQ(records(L"AcDbRotatedDimension"), 1);
    EXPECT_EQ(records(L"AcDbLine"), 1);
    EXPECT_EQ(records(L"AcDbMText"), 1);
    // The block does hold a point, so a count of 0 shows that it was passed over, not that it was
    // missing.
    EXPECT_EQ(records(L"AcDbPoint"), 0);
    // The choice holds for the one call only.
    EXPECT_EQ(conv_->m_treatMethod, method);
  }
  // Points outside dimensions are drawn again.
  EXPECT_FALSE(OdDbPoint_Dumper::Bypass(false));
}

TEST_F(DimensionConverter, ADimensionWithoutBlockGivesNothing) {
  dimension(12, QVDbObjectId());
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  // The result is null, and the stack must be balanced on this early way out too.
  EXPECT_FALSE(conv_->SetToModel(*facadeDim(), true));
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
}

TEST_F(DimensionConverter, TreatmentFollowsTheBlocksText) {
  // One row is a block's texts, the dimension's variables and the treatment expected. A stored
  // value of -1 leaves the measurement as read from the dimension; another value replaces it. The
  // fields post, tol and rnd go to DIMPOST, DIMTOL and DIMRND.
  struct Case {
    const char* what;
    ImportObjType method;
    std::vector<const wchar_t*> mtexts;
    std::vector<const wchar_t*> texts;
    double stored;
    const wchar_t* override_;
    const wchar_t* post;
    bool tol;
    double rnd;
    ImportObjType expected;
  };
  // The dimension measures 12.3456 and DIMDEC is 2, so the text to match is 12.35. A block that
  // draws it keeps the object treatment; one that draws 12.3 turns it into the combined one. With
  // an increment of 5, 1652.74 would be drawn as 1655, but the comparison is with 1652.74, hence
  // combined. An override text or a tolerance keeps the object treatment even though the block
  // says 99, and a block without texts has nothing to differ by. Asking for combined is kept
  // although the texts agree.
  const Case cases[] = {
      {"equal", imp_asObject, {L"12.35"}, {}, -1, L"", L"", false, 0, imp_asObject},
      {"differs", imp_asObject, {L"12.3"}, {}, -1, L"", L"", false, 0, imp_asCombined},
      {"texts joined", imp_asObject, {L"12."}, {L"35"}, -1, L"", L"", false, 0, imp_asObject},
      {"no text", imp_asObject, {}, {}, -1, L"", L"", false, 0, imp_asObject},
      // A stored value is compared as a measured one.
      {"stored", imp_asObject, {L"5"}, {}, 5.0, L"", L"", false, 0, imp_asObject},
      {"stored, drawn otherwise", imp_asObject, {L"99"}, {}, 5.0, L"", L"", false, 0, imp_asCombined},
      {"stored, rounded to an increment", imp_asObject, {L"1655"}, {}, 1652.74, L"", L"", false, 5, imp_asCombined},
      {"feet and inches", imp_asObject, {L"1'-0 11/32\""}, {}, 12.35, L"", L"", false, 0, imp_asCombined},
      // Escapes and percent codes read as what they show, blanks not at all.
      {"shown alike", imp_asObject, {L"12.35 %%D"}, {}, -1, L"", L"\\U+00B0", false, 0, imp_asObject},
      {"override", imp_asObject, {L"99"}, {}, -1, L"<>", L"", false, 0, imp_asObject},
      // DIMPOST puts the value in its place, or ahead of it all.
      {"post", imp_asObject, {L"12.35 mm"}, {}, -1, L"", L"<> mm", false, 0, imp_asObject},
      {"post after", imp_asObject, {L"12.35\\X"}, {}, -1, L"", L"\\X", false, 0, imp_asObject},
      {"post, drawn otherwise", imp_asObject, {L"99 mm"}, {}, -1, L"", L"<> mm", false, 0, imp_asCombined},
      {"tolerance", imp_asObject, {L"99"}, {}, -1, L"", L"", true, 0, imp_asObject},
      {"combined asked", imp_asCombined, {L"12.35"}, {}, -1, L"", L"", false, 0, imp_asCombined},
      // Rounded to the decimal places, not to the increment.
      {"rounded", imp_asObject, {L"12.35"}, {}, -1, L"", L"", false, 0.25, imp_asObject},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tuning_->SetImportTypeObject(ot_dimensionObj, c.method);
    // Each case gets a block of its own, without the line and point of dimBlock(), so that its
    // texts are the whole content.
    const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
    {
      auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      QVDbObjectId made;
      for (const wchar_t* t : c.mtexts) {
        auto* mtext = new QVDbMText;
        mtext->setContents(t);
        record->appendAcDbEntity(made, mtext);
      }
      // The single-line text goes to the right of the multiline one, at x = 3, so that "12." and
      // "35" read as the one line "12.35".
      for (const wchar_t* t : c.texts) {
        auto* text = new QVDbText;
        text->setTextString(t);
        // On the line of the multiline texts, which hang from the origin.
        text->setPosition(QVGePoint3d(3, -text->height(), 0));
        record->appendAcDbEntity(made, text);
      }
    }
    // The variables below are set on the database object before prepared() opens it through the
    // facade and copies the style, text and measurement.
    QVDbRotatedDimension* dim = dimension(12.3456, block);
    dim->setDimdec(2);
    dim->setDimrnd(c.rnd);
    dim->setDimtol(c.tol);
    dim->setDimpost(c.post);
    dim->setDimensionText(c.override_);
    OdDbDimension& facade = prepared();
    // This comes after prepared(), which would overwrite it with the dimension's own -1.
    if (c.stored != -1)
      conv_->m_measurement = c.stored;
    EXPECT_EQ(conv_->DetermineTreatMethod(facade), c.expected);
  }
}

TEST_F(DimensionConverter, RecomputedMeasurementComesFromACopy) {
  // No block is needed: the value follows from the definition points alone.
  dimension(12.3456, QVDbObjectId());
  OdDbDimension& dim = prepared();
  // The points are 12.3456 apart along X, so the recomputed value is known although the dimension
  // itself still reads -1.
  EXPECT_NEAR(conv_->RecomputeMeasurement(dim), 12.3456, 1e-9);
  // The dimension passed in must stay as it was: a measurement written back to it would make a
  // later reading take it for a stored one.
  EXPECT_EQ(dim.getMeasurement(), -1.0);
}

TEST_F(DimensionConverter, NominalByTheStylesPlacesAndSeparator) {
  // The fields dec, sep, lim and tdec are set as DIMDEC, DIMDSEP, DIMLIM and DIMTDEC; the
  // separator is given as a character code.
  struct Case {
    double value;
    int dec;
    int sep;
    bool lim;
    int tdec;
    const wchar_t* expected;
  };
  // Trailing zeros and a bare separator are dropped: 12.0 at two places gives "12", not "12.00".
  // With limits on, the places come from DIMTDEC, so 12.3456 at DIMDEC 4 and DIMTDEC 1 gives
  // "12.3". A half is rounded away from zero: -3.25 at one place gives "-3.3".
  const Case cases[] = {
      {12.5, 2, '.', false, 0, L"12.5"},    {12.0, 2, '.', false, 0, L"12"},
      {12.5, 2, ',', false, 0, L"12,5"},    {12.3456, 2, '.', false, 0, L"12.35"},
      {12.3456, 0, '.', false, 0, L"12"},   {12.3456, 4, '.', true, 1, L"12.3"},
      {-3.25, 1, '.', false, 0, L"-3.3"},
  };
  dimension(1, QVDbObjectId());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The record is the one behind the converter's own style data, so changes to it reach
    // GetNominal() at once; the dimension is not opened in this test.
    QVDbDimStyleTableRecord* s = facade::dimstyleRecordOf(&conv_->m_dimStyle);
    s->setDimdec(static_cast<short>(c.dec));
    s->setDimdsep(static_cast<short>(c.sep));
    s->setDimlim(c.lim);
    s->setDimtdec(static_cast<short>(c.tdec));
    std::wstring text;
    conv_->GetNominal(c.value, text, true, true);
    EXPECT_EQ(text, c.expected);
  }
}

// The function is static and works on strings alone, so it needs no fixture.
TEST(DimensionTextUnder, SplitAtTheFirstBreakOrUnderCode) {
  struct Case {
    const wchar_t* text;
    const wchar_t* first;
    const wchar_t* under;
  };
  // Whichever of \X and \P comes first splits the text, and a later one stays in the second part:
  // "a\Pb\Xc" gives "a" and "b\Xc". The code itself is dropped from both. Without a code the
  // second string is left alone, while a lone \X empties both.
  const Case cases[] = {
      {L"<> mm\\Xunder", L"<> mm", L"under"},
      {L"a\\Pb\\Xc", L"a", L"b\\Xc"},
      {L"a\\Xb\\Pc", L"a", L"b\\Pc"},
      {L"plain", L"plain", L"kept"},
      {L"\\X", L"", L""},
  };
  for (const Case& c : cases) {
    // The starting value "kept" tells a string that was left untouched from one that was set to
    // empty.
    std::wstring text = c.text, under = L"kept";
    // The first argument is both input and output: it is shortened in place to the part before the
    // break.
    OdDbDimension_Dumper::GetTextUnderFromImageDimBlock(text, under);
    EXPECT_EQ(text, c.first) << std::wstring(c.text);
    EXPECT_EQ(under, c.under) << std::wstring(c.text);
  }
}

TEST_F(DimensionConverter, BlockTextCutAtItsStackedPart) {
  // In a multiline text \S opens a stacked part and the semicolon closes it; here it holds the two
  // deviations, upper and lower.
  dimension(1, dimBlock({L"12\\S+0.1^-0.1;"}, {}));
  // GetTextFromImageDimBlock() takes the block from m_blockDimId, which prepared() fills from the
  // dimension.
  prepared();
  std::wstring nom, suffix;
  EXPECT_TRUE(conv_->GetTextFromImageDimBlock(nom, suffix));
  EXPECT_EQ(nom, L"12");
  // The suffix keeps the whole code with its \S and semicolon, so joining the two strings gives
  // the block's text back.
  EXPECT_EQ(suffix, L"\\S+0.1^-0.1;");
  // No block, or one without texts.
  conv_->m_blockDimId = OdDbObjectId();
  EXPECT_FALSE(conv_->GetTextFromDimBlock(nom));
  // This block has a line and a point but no text, which counts the same as having no block.
  conv_->m_blockDimId = WrapHelper::ToOd(dimBlock({}, {}));
  EXPECT_FALSE(conv_->GetTextFromDimBlock(nom));
  // An id that opens an object of another kind, here the dimension itself, has to be refused as
  // well.
  conv_->m_blockDimId = WrapHelper::ToOd(dimId_);
  EXPECT_FALSE(conv_->GetTextFromDimBlock(nom));
}

TEST_F(DimensionConverter, DeviationsOnlyWithTolerancesOrLimits) {
  dimension(1, QVDbObjectId());
  QVDbDimStyleTableRecord* s = facade::dimstyleRecordOf(&conv_->m_dimStyle);
  // DIMTM is held as a positive number and gets its minus sign in the text: 0.2 here becomes
  // "-0.2" below.
  s->setDimtp(0.1);
  s->setDimtm(0.2);
  s->setDimtol(false);
  s->setDimlim(false);
  // The letters mark strings that were not written: with both switches off the function must leave
  // its arguments as they came.
  std::wstring max = L"x", min = L"y";
  conv_->CreateDeviation(max, min);
  EXPECT_EQ(max, L"x");
  EXPECT_EQ(min, L"y");
  // Exactly one of the two switches is on in each pass, tolerances first and limits second.
  for (bool tol : {true, false}) {
    s->setDimtol(tol);
    s->setDimlim(!tol);
    conv_->CreateDeviation(max, min);
    // Trailing zeros go; the padding is trimmed where the text is used.
    EXPECT_EQ(max.substr(0, max.find_last_not_of(L' ') + 1), L"0.1");
    // The cut at the last character that is not a blank removes the padding, so only the number is
    // compared.
    EXPECT_EQ(min.substr(0, min.find_last_not_of(L' ') + 1), L"-0.2");
  }
}

TEST_F(DimensionConverter, TextPlacementByVerticalPosition) {
  struct Case {
    int tad;
    double tvp;
    bool tih, toh;
    bool outside, shelf;
    double dy;
    OdDbDimension_Dumper::text_position_t expected;
  };
  using T = OdDbDimension_Dumper;
  // With DIMTAD 0 the text breaks the line while DIMTVP is small: 0.5 and -0.5 do, 0.7 moves it
  // off the line. Whether broken text is horizontal follows DIMTIH inside the extension lines and
  // DIMTOH outside. With DIMTAD 1 horizontal text breaks a sloping line, dy = 3, but on a
  // horizontal line it is already aligned; a shelf, or text outside with DIMTOH off, also leaves
  // it aligned. DIMTAD 2 stays aligned even with both switches on.
  const Case cases[] = {
      {0, 0.7, true, true, false, false, 0, T::aligned_with_line},
      {0, 0.5, true, false, false, false, 0, T::horizontal_breaking_line},
      {0, -0.5, false, true, false, false, 0, T::breaking_line},
      {0, 0.0, false, true, true, false, 0, T::horizontal_breaking_line},
      {1, 0.0, true, false, false, false, 3, T::horizontal_breaking_line},
      {1, 0.0, true, false, false, false, 0, T::aligned_with_line},
      {1, 0.0, true, false, false, true, 3, T::aligned_with_line},
      {1, 0.0, true, false, true, false, 3, T::aligned_with_line},
      {2, 0.0, true, true, false, false, 3, T::aligned_with_line},
  };
  dimension(1, QVDbObjectId());
  QVDbDimStyleTableRecord* s = facade::dimstyleRecordOf(&conv_->m_dimStyle);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tad << " " << c.tvp << " " << c.outside << " " << c.dy);
    s->setDimtad(static_cast<short>(c.tad));
    s->setDimtvp(c.tvp);
    s->setDimtih(c.tih);
    s->setDimtoh(c.toh);
    // The slope is taken from these two members, so they are set by hand in place of a conversion
    // filling them.
    conv_->dimLine1Point = GkCartPoint3D(0, 0, 0);
    conv_->dimLine2Point = GkCartPoint3D(10, c.dy, 0);
    EXPECT_EQ(conv_->GetTextPosition(false, c.outside, c.shelf), c.expected);
  }
  // The overall style depends on the pair: both on is horizontal, DIMTOH alone is ISO, both off is
  // aligned.
  s->setDimtih(true);
  s->setDimtoh(true);
  EXPECT_EQ(conv_->GetDimensionStyle(), T::dsHorizontal);
  s->setDimtih(false);
  EXPECT_EQ(conv_->GetDimensionStyle(), T::dsISO);
  s->setDimtoh(false);
  EXPECT_EQ(conv_->GetDimensionStyle(), T::dsAligned);
}

TEST_F(DimensionConverter, SignsOfRadialAndDiametricValues) {
  struct Case {
    LU_DimensionType type;
    const wchar_t* text;
    ImportObjType method;
    uint32_t sign;
  };
  // A diameter gets sign 1 when its text is empty, "." or holds the value's place "<>", but not
  // when "50" replaces the value. A radius gets 3 as an object and 0 as combined. Linear and
  // angular dimensions have no sign.
  const Case cases[] = {
      {lu_dt_diametralDimension, L"", imp_asObject, 1},
      {lu_dt_diametralDimension, L"\u00d8<>", imp_asObject, 1},
      {lu_dt_diametralDimension, L".", imp_asObject, 1},
      {lu_dt_diametralDimension, L"50", imp_asObject, 0},
      {lu_dt_radialDimension, L"<>", imp_asObject, 3},
      {lu_dt_radialDimension, L"<>", imp_asCombined, 0},
      {lu_dt_linearDimension, L"", imp_asObject, 0},
      {lu_dt_angularDimension, L"", imp_asObject, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.text));
    // The text is set before prepared(), which copies it into the converter.
    dimension(1, QVDbObjectId())->setDimensionText(c.text);
    OdDbDimension& dim = prepared();
    // Set after prepared(), since that resets the converter first.
    conv_->m_treatMethod = c.method;
    // 7 is none of the results expected, so the rows with 0 show that the function writes its
    // result even when there is no sign.
    uint32_t sign = 7;
    conv_->SetSign(dim, c.type, sign);
    EXPECT_EQ(sign, c.sign);
  }
}

}  // namespace

namespace {

// The handles of model space's visible dimensions and of all its visible
// entities, as the engine reads them.
bool modelSpaceDimensions(const std::string& path, std::set<std::uint64_t>& dims, std::set<std::uint64_t>& all) {
  // The engine has to be started before a database is made. On false, for a file not read or a
  // model space not opened, both sets are still as they were passed in.
  initApp();
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return false;
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  if (!model)
    return false;
  for (const QVDbObjectId& id : imptest::entityIds(*model)) {
    auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
    // Invisible entities go into neither set, so the test does not ask for a record of them.
    if (!entity || entity->visibility() != QVDB::kVisible)
      continue;
    all.insert(std::uint64_t(id.handle()));
    if (dynamic_cast<QVDbDimension*>(entity))
      dims.insert(std::uint64_t(id.handle()));
  }
  return true;
}

std::vector<qvtest::Drawing> dimensionDrawings() {
  // The names are matched as parts of the path, so one name may take in several drawings.
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    if (d.type != "DXF" && d.type != "DWG")
      return false;
    for (const char* name : {"dim_linear_tutorial", "dimstyle-vars", "dimtad-dimjust", "dim_radial_tutorial",
                             "uncommon", "dimension_in_block", "TS1", "gh109_1", "example_"})
      if (d.path.find(name) != std::string::npos)
        return true;
    return false;
  });
}

// Runs the whole import, one test for each chosen drawing, in contrast to the fixture above, which
// calls a single converter.
class DimensionDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Every model-space dimension is converted once, and what its block holds
// is drawn without the block's definition points.
TEST_P(DimensionDrawings, EachDimensionOnceAndItsBlockWithoutPoints) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  std::set<std::uint64_t> dims, all;
  // The expected handles come from a separate reading by the engine, made before the import, so
  // the converter is checked against the file and not against itself.
  if (!modelSpaceDimensions(file, dims, all))
    GTEST_SKIP() << "the engine does not read " << d.path;
  OdDbEntity_Dumper::ClearRecords();
  int result = -1;
  // As macros every dimension's block is drawn.
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ASSERT_TRUE(settings);
  ACADIFC_Tuning* tuning = settings->GetTuning();
  ASSERT_NE(tuning, nullptr);
  // The choice belongs to the import settings, not to this test, so the earlier value is kept and
  // put back after the import.
  const ImportObjType was = tuning->GetImportTypeObject(ot_dimensionObj);
  tuning->SetImportTypeObject(ot_dimensionObj, imp_asMacro);
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(std::wstring(file.begin(), file.end()), wpath("out.frw"),
                                                d.type == "DXF" ? 3 : 7, true));
  }
  tuning->SetImportTypeObject(ot_dimensionObj, was);
  tuning->ExtRelease();
  ASSERT_EQ(result, 1);
  std::map<std::uint64_t, int> seen;
  bool inDimension = false;
  int drawn = 0;
  // The records are flat and in drawing order, so the nesting is rebuilt here. A handle of model
  // space says whether a dimension begins or ends; any other handle is content of the entity
  // before it. For a dimension, its line and its text, followed by a line of model space, the two
  // middle records count as drawn and the last switches the state off.
  for (const ConversionRecord& r : OdDbEntity_Dumper::Records()) {
    if (all.count(r.handle))
      inDimension = dims.count(r.handle) != 0;
    if (dims.count(r.handle)) {
      ++seen[r.handle];
    } else if (inDimension) {
      EXPECT_NE(r.className, L"AcDbPoint") << std::hex << r.handle;
      ++drawn;
    }
  }
  // The blocks' lines, arrows and texts were drawn.
  if (!dims.empty()) {
    EXPECT_GT(drawn, 0);
  }
  // Looking up a handle without a record yields 0, so a dimension that was skipped fails here just
  // as one converted twice does.
  for (std::uint64_t h : dims)
    EXPECT_EQ(seen[h], 1) << std::hex << h;
}

// The test framework wants names that are unique and made of letters, digits and underscores,
// hence the drawing's own testName().
INSTANTIATE_TEST_SUITE_P(Shared, DimensionDrawings, ::testing::ValuesIn(dimensionDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the tests on text height and shelf a suite name of their
// own.
class DimensionBlockText : public DimensionConverter {};

// The value's height and slant are the block's tallest text's: a smaller
// text after it (a unit, the parts of a tolerance) does not shrink the
// value; of texts as tall the last one gives them.
TEST_F(DimensionBlockText, HeightAndItalicOfTheBlocksTallestText) {
  // The value "12" is upright and the unit "mm" slanted, so the italic flag tells which of the two
  // texts was taken. At 3.5 against 2.5 the value wins and the flag is false; at 2.5 each the
  // later text, the unit, wins.
  const struct {
    const char* what;
    double valueHeight, unitHeight;
    double height;
    bool italic;
  } cases[] = {
      {"a smaller unit after the value", 3.5, 2.5, 3.5, false},
      {"as tall", 2.5, 2.5, 2.5, true},
      {"a taller unit", 2.5, 3.5, 3.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
    {
      auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      QVDbObjectId made;
      auto* mtext = new QVDbMText;
      mtext->setContents(L"12");
      mtext->setTextHeight(c.valueHeight);
      record->appendAcDbEntity(made, mtext);
      auto* text = new QVDbText;
      text->setTextString(L"mm");
      text->setHeight(c.unitHeight);
      text->setOblique(0.2);
      record->appendAcDbEntity(made, text);
    }
    dimension(12, block);
    // Called for its effect on the converter: it loads the id of this pass's block.
    prepared();
    double height = 0;
    bool italic = false;
    OdString typeface;
    EXPECT_TRUE(conv_->GetTextParmsFromImageDimBlock(height, italic, typeface));
    EXPECT_DOUBLE_EQ(height, c.height);
    EXPECT_EQ(italic, c.italic);
  }
  // A block without texts gives no height.
  conv_->m_blockDimId = WrapHelper::ToOd(imptest::addBlock(*db_, L"*D"));
  double height = 0;
  bool italic = false;
  OdString typeface;
  EXPECT_FALSE(conv_->GetTextParmsFromImageDimBlock(height, italic, typeface));
  // The height passed in was 0, so it is overwritten even when nothing is found. Callers must look
  // at the returned flag before using the height.
  EXPECT_EQ(height, -1e30);
}

TEST_F(DimensionBlockText, ShelfBesideTheTextAwayFromTheCentre) {
  struct Case {
    double centreX;
    bool toh;
    int tmove, just;
    double x, y;
  };
  // The text stands at (10, 5), and 4 and 2 are passed as its size, with a gap of 0.5. A centre to
  // the left gives x = 10 - 4 / 2 - 0.5 = 7.5, one to the right 12.5; y is 5 - 2 / 2 - 0.5 = 3.5.
  // With DIMTOH on y is 4.5. DIMTMOVE 1 or DIMJUST 1 gives the text's own position back, while
  // DIMTMOVE 2 acts as 0.
  const Case cases[] = {
      {0, false, 0, 0, 7.5, 3.5},   {20, false, 0, 0, 12.5, 3.5}, {0, true, 0, 0, 7.5, 4.5},
      {0, false, 1, 0, 10, 5},      {0, false, 2, 0, 7.5, 3.5},   {0, false, 0, 1, 10, 5},
  };
  QVDbRotatedDimension* dim = dimension(12, QVDbObjectId());
  dim->setDimgap(0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centreX << " " << c.toh << " " << c.tmove << " " << c.just);
    // Every pass loads the style afresh from the dimension, so the three variables and the text
    // position are set after this call; set earlier, they could be lost.
    OdDbDimension& facade = prepared();
    QVDbDimStyleTableRecord* s = facade::dimstyleRecordOf(&conv_->m_dimStyle);
    s->setDimtoh(c.toh);
    s->setDimtmove(static_cast<short>(c.tmove));
    s->setDimjust(static_cast<unsigned short>(c.just));
    conv_->m_pntTextPosition = GkCartPoint3D(10, 5, 0);
    const GkCartPoint shelf = conv_->GetShelfPoint(facade, GkCartPoint3D(c.centreX, 0, 0), 4, 2);
    EXPECT_DOUBLE_EQ(shelf.x, c.x);
    EXPECT_DOUBLE_EQ(shelf.y, c.y);
  }
}

}  // namespace
