// Multi-line texts of every kind the shared drawings hold (inline codes,
// stacks, columns, control characters of caret-encoded DXF text, damaged
// codes) lay out, draw and explode cleanly: one array of pieces per
// paragraph line, a box of positive size when there is text. The same runs
// over each MTEXT of the shared drawings once their records carry their
// contents.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "Text/DbMTextImpl.h"
#include "support/DrawnShapes.h"
#include "support/EntityDrawing.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int countPieces(QVDbMTextFragment*, void* data) {
  ++*static_cast<int*>(data);
  return 0;
}

// Lays out, draws and explodes the text; what went wrong, empty when
// nothing did.
std::string checkText(QVDbMText& text, QVDbDatabase* db) {
  std::string problems;
  const auto problem = [&](const std::string& what) { problems += what + "; "; };
  const std::string thrown = qvtest::thrownText([&] {
    qvtest::ShapeVectorizer vectorizer(db);
    // An annotative text leaves its drawing to the viewports.
    const bool drawn = vectorizer.draw(&text);
    if (drawn == QVDbMTextImpl::getImpl(&text)->isAnnotativeForRendering())
      problem(drawn ? "drawn in the world pass though annotative" : "not drawn");
    const QVArray<QVArray<QVDbMTextFragment>> fragments = text.getFragments();
    const MTextLines& lines = QVDbMTextImpl::getImpl(&text)->lines();
    if (fragments.size() != lines.size())
      problem("not one array of pieces per paragraph line");
    int pieces = 0;
    for (const QVArray<QVDbMTextFragment>& line : fragments)
      pieces += static_cast<int>(line.size());
    int exploded = 0;
    text.explodeFragments(&countPieces, &exploded);
    if (exploded != pieces)
      problem("explode handed over another number of pieces");
    bool hasText = false;
    for (const QVArray<QVDbMTextFragment>& line : fragments)
      for (const QVDbMTextFragment& piece : line)
        hasText = hasText || !piece.text.isEmpty();
    if (hasText && !(text.actualWidth() > 0.0 && text.actualHeight() > 0.0))
      problem("text without a box");
    const QVDB::String plain = text.text();
    bool printable = false;
    for (unsigned long i = 0; i < plain.length(); ++i)
      printable = printable || (plain[i] != L' ' && plain[i] != L'\n' && plain[i] != L'\t');
    if (printable && !hasText)
      problem("plain text but no piece");
  });
  if (thrown != "(nothing thrown)")
    problem("threw " + thrown);
  return problems;
}

struct Kind {
  const char* name;
  const wchar_t* contents;
  double width;
  int columnType;
};

// Contents of the kinds the shared drawings' texts are of, written for
// these tests.
const Kind kKinds[] = {
    {"inlineFonts", L"{\\fArial|b1|i0|c0|p34;Bold} {\\Fromans.shx;shape} {\\fTimes New Roman|b0|i1;italic}", 0, 0},
    {"inlineSizes", L"\\H2x;big \\H0.5x;small \\W0.5;narrow \\W3;wide \\T2;tracked \\Q20;slanted", 30, 0},
    {"inlineColours", L"{\\C1;red} {\\C256;layer} {\\C0;block} {\\c16711680;blue} {\\c65280;green}", 0, 0},
    {"inlineDecorations", L"\\Lunder\\l \\Oover\\o \\Kstrike\\k {\\L\\O\\K all}", 10, 0},
    {"inlineAlignment", L"\\A0;low {\\H3x;\\A1;mid} \\A2;top", 0, 0},
    {"paragraphs", L"\\pi2,l3,t4;indented\\P\\pxqc;centred\\P\\pxqr,sm2;right spaced\\P\\pxqj;justified text", 40, 0},
    {"tabs", L"\\pxtc4,r8,D.12;a\tb\tc\t1.5", 0, 0},
    {"stacks", L"1\\S1/2; \\S3#4; \\S+0.1^-0.1; \\S^-2; \\S1^; x\\S\\/;y", 0, 0},
    {"stacksInNarrowLines", L"part \\S1/2; of \\S3#8; a \\S+0^-1; sentence with stacks", 5, 0},
    {"symbolsAndEscapes", L"%%c10 %%d %%p0.1 \\~ \\U+2205 \\\\ \\{ \\}", 0, 0},
    {"fields", L"Date %<\\AcVar Date \\f \"M/d/yyyy\">% and %<\\AcVar Filename>%", 0, 0},
    {"caretControls", L"line\nfeed\rreturn\ttab ^ caret\r\nboth", 0, 0},
    {"staticColumns", L"many words that will go over the width of a column many times over and again", 30, 1},
    {"dynamicColumns", L"dynamic columns break at their own width\\Pand a second paragraph of words", 30, 2},
    {"longWord", L"averyveryverylongwordwithoutanybreakatall and more", 1, 0},
    {"unbalanced", L"}}{{\\C1;open {\\H2;deeper", 0, 0},
    {"damagedCodes", L"\\H;\\W;\\Q;\\T;\\A;\\C;\\c;\\p;\\f;\\S;\\", 0, 0},
    {"extremeNumbers", L"\\H1e300;huge \\H1e-300;tiny \\W1e300;wide \\Q1e300;slant \\T1e300;far", 0, 0},
    {"empty", L"", 0, 0},
    {"blanksOnly", L"    \\P   ", 10, 0},
};

class MTextKinds : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    style = drawing.addStyle(L"Standard");
    drawing.style(style)->setTextSize(0.0);
  }
  qvtest::EntityDrawing drawing;
  QVDbObjectId style;
};

TEST_P(MTextKinds, LayOutDrawAndExplodeCleanly) {
  const Kind& kind = GetParam();
  for (int attachment = 1; attachment <= 9; attachment += 4) {
    for (double rotation : {0.0, 0.8}) {
      auto* text = new QVDbMText;
      QVDbObjectId id;
      ASSERT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
      text->setTextStyle(style);
      text->setTextHeight(2.5);
      text->setWidth(kind.width);
      text->setAttachment(QVDbMText::AttachmentPoint(attachment));
      text->setRotation(rotation);
      if (kind.columnType == 1)
        text->setStaticColumns(kind.width / 3, 1.0, 3);
      else if (kind.columnType == 2)
        text->setDynamicColumns(kind.width / 3, 1.0, true);
      text->setContents(kind.contents);
      EXPECT_EQ(checkText(*text, &drawing.db), "") << kind.name << " attachment " << attachment;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Contents, MTextKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// ============================================================ shared drawings

// Every drawing the manifest names texts of (caret_encoding,
// mtext_complex_inline_codes, the columns_ and example_ series among them).
bool holdsTexts(const qvtest::Drawing& d) { return d.description.find("MTEXT") != std::string::npos; }

class MTextDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(MTextDrawings, EveryTextLaysOutDrawsAndExplodesCleanly) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  QVDB::ErrorStatus read = QVDB::eOk;
  const std::string thrown =
      qvtest::thrownText([&] { read = db.ReadFile(std::wstring(path.begin(), path.end()).c_str()); });
  // R13 and older, binary DXF and damaged files are refused.
  if (thrown != "(nothing thrown)" || (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery))
    GTEST_SKIP() << "the engine does not read this file yet: " << thrown << " " << read;
  // Every object of the drawing, DWG or DXF: the handles the database holds.
  std::vector<QVDbObjectId> ids;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      ids.push_back(QVDbObjectId(stub));
  std::vector<QVDbMText*> texts;
  bool anyContents = false;
  for (const QVDbObjectId& id : ids) {
    if (auto* text = dynamic_cast<QVDbMText*>(id.openObject(QVDB::kForRead, true))) {
      texts.push_back(text);
      anyContents = anyContents || !text->contents().isEmpty();
    }
  }
  ASSERT_FALSE(texts.empty()) << "the manifest names texts";
  // Records bring their contents with the text's filing.
  if (!anyContents)
    GTEST_SKIP() << texts.size() << " texts read without their own data";
  RecordProperty("texts", std::to_string(texts.size()));
  for (QVDbMText* text : texts)
    EXPECT_EQ(checkText(*text, &db), "") << std::hex << static_cast<std::uint64_t>(text->GetDbHandle());
}

INSTANTIATE_TEST_SUITE_P(Shared, MTextDrawings, ::testing::ValuesIn(qvtest::drawingCases(holdsTexts)),
                         qvtest::DrawingName());

}  // namespace
