// Sweep options: their initial values, the accessors beside the filed
// flags, the DWG, DXF and XML forms, and the matrix readers and writers.
#include <QV/Db/DbSweepOptions.h>
#include <QV/Ge/GeMatrix3d.h>

#include "QvRecordingXmlFiler.h"
#include "Solids/DbSweepOptionsImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;

// Element (r, c) holds first + 4r + c, so no two elements are equal and a transposed, shifted or
// dropped element shows up. For example, numbered(10) has 16 at row 1, column 2.
QVGeMatrix3d numbered(double first) {
  QVGeMatrix3d matrix;
  for (unsigned i = 0; i < 16; ++i)
    matrix(i / 4, i % 4) = first + i;
  return matrix;
}

// Every filed field given a value of its own.
QVDbSweepOptions filled() {
  QVDbSweepOptions options;
  QVDbSweepOptionsImpl* impl = options.getImpl();
  // The fractions used here are exact in binary, so they can be compared with plain equality and
  // print in short form, such as 0.125.
  impl->draftAngle = 0.125;
  impl->startDraftDist = 2.0;
  impl->endDraftDist = 3.0;
  impl->twistAngle = 0.375;
  impl->scaleFactor = 5.0;
  impl->alignAngle = 0.625;
  // Opposite to the initial value of true, so a reader that skips this flag is caught; bankFlag
  // below likewise starts false and is set to true.
  impl->alignStartFlag = false;
  impl->bankFlag = true;
  // The casts put plain numbers into the enum fields. The negative miter value also checks that
  // the sign survives the 16-bit form.
  impl->align = static_cast<QVDbSweepOptions::AlignOption>(3);
  impl->miterOption = static_cast<QVDbSweepOptions::MiterOption>(-2);
  impl->twistRefVec = QVGeVector3d(7, 8, 9);
  // The two matrices cover 10 to 25 and 30 to 45. As the ranges don't overlap, swapping the
  // matrices can't go unnoticed.
  impl->sweepEntityTransform = numbered(10);
  impl->pathEntityTransform = numbered(30);
  impl->basePointSet = true;
  impl->sweepTransformComputed = true;
  impl->pathTransformComputed = false;
  impl->solid = true;
  return options;
}

// Compares the impl fields, not the accessors' own bank and align-start values. A newly filed
// field has to be added both here and in filled(), or the round trips won't notice its loss.
// EXPECT rather than ASSERT lets one run report every field that differs.
void expectFiledEqual(const QVDbSweepOptionsImpl& a, const QVDbSweepOptionsImpl& b) {
  EXPECT_EQ(a.draftAngle, b.draftAngle);
  EXPECT_EQ(a.startDraftDist, b.startDraftDist);
  EXPECT_EQ(a.endDraftDist, b.endDraftDist);
  EXPECT_EQ(a.twistAngle, b.twistAngle);
  EXPECT_EQ(a.scaleFactor, b.scaleFactor);
  EXPECT_EQ(a.alignAngle, b.alignAngle);
  EXPECT_EQ(a.alignStartFlag, b.alignStartFlag);
  EXPECT_EQ(a.bankFlag, b.bankFlag);
  EXPECT_EQ(a.align, b.align);
  EXPECT_EQ(a.miterOption, b.miterOption);
  EXPECT_EQ(a.twistRefVec, b.twistRefVec);
  for (unsigned i = 0; i < 16; ++i) {
    EXPECT_EQ(a.sweepEntityTransform(i / 4, i % 4), b.sweepEntityTransform(i / 4, i % 4));
    EXPECT_EQ(a.pathEntityTransform(i / 4, i % 4), b.pathEntityTransform(i / 4, i % 4));
  }
  EXPECT_EQ(a.basePointSet, b.basePointSet);
  EXPECT_EQ(a.sweepTransformComputed, b.sweepTransformComputed);
  EXPECT_EQ(a.pathTransformComputed, b.pathTransformComputed);
  EXPECT_EQ(a.solid, b.solid);
}

TEST(SweepOptions, NewOptionsScaleByOneAndCheckIntersections) {
  const QVDbSweepOptions options;
  EXPECT_EQ(options.scaleFactor(), 1.0);
  EXPECT_EQ(static_cast<int>(options.miterOption()), 1);
  EXPECT_EQ(static_cast<int>(options.align()), 0);
  EXPECT_TRUE(options.alignStart());
  EXPECT_TRUE(options.checkIntersections());
  EXPECT_FALSE(options.bank());
  EXPECT_FALSE(options.solid());
  EXPECT_EQ(options.draftAngle(), 0.0);
  EXPECT_EQ(options.twistRefVec(), QVGeVector3d(0, 0, 0));
  EXPECT_EQ(options.basePoint(), QVGePoint3d(0, 0, 0));
  // Filled with 1 to 16 beforehand, so the identity seen afterwards must have been written by the
  // getter, even though it returns false.
  QVGeMatrix3d matrix = numbered(1);
  EXPECT_FALSE(options.getSweepEntityTransform(matrix));
  EXPECT_EQ(matrix, QVGeMatrix3d::kIdentity);
  // Refilled because the call above left the identity behind, which would let the next check pass
  // without any write.
  matrix = numbered(1);
  EXPECT_FALSE(options.getPathEntityTransform(matrix));
  EXPECT_EQ(matrix, QVGeMatrix3d::kIdentity);
}

TEST(SweepOptions, TheAccessorsAndTheFiledFlagsAreApart) {
  QVDbSweepOptions options;
  // Both setters move away from the initial values (bank false, align start true), so accessor and
  // filed flag now disagree and can be told apart.
  options.setBank(true);
  options.setAlignStart(false);
  EXPECT_TRUE(options.bank());
  EXPECT_FALSE(options.getImpl()->bankFlag);
  EXPECT_TRUE(options.getImpl()->alignStartFlag);
  qvtest::RecordingDwgFiler out;
  // The filed flags still have their initial values, so 1 and 0 go out; the accessors' values
  // would have given 0 and 1.
  options.getImpl()->dwgOutFields(&out);
  // Bool solid, then after the two shorts the filed align-start and bank
  // flags.
  EXPECT_EQ(out.lines()[9], "Bool 1");
  EXPECT_EQ(out.lines()[10], "Bool 0");
  RecordingDxfFiler dxf({DxfItem::ofInt(293, 1, "Bool")});
  options.getImpl()->dxfInFields(&dxf);
  EXPECT_TRUE(options.getImpl()->bankFlag);
  // A fresh object is needed for the opposite direction: bank() on the first one is already true
  // and couldn't show whether bankFlag leaks into it.
  QVDbSweepOptions other;
  other.getImpl()->bankFlag = true;
  EXPECT_FALSE(other.bank());
  // Setters store what they are given.
  QVGeMatrix3d matrix = numbered(2);
  options.setSweepEntityTransform(matrix);
  options.setScaleFactor(-4.0);
  QVGeMatrix3d read;
  // The getter returns false even after a matrix has been set, yet still hands that matrix over.
  // Its result therefore doesn't tell whether the output was filled.
  EXPECT_FALSE(options.getSweepEntityTransform(read));
  EXPECT_EQ(read, numbered(2));
  EXPECT_EQ(options.scaleFactor(), -4.0);
  // A copy has its own fields.
  QVDbSweepOptions copy(options);
  // Changing the copy must leave the original at -4, which would fail if both shared one impl.
  copy.setScaleFactor(1.0);
  EXPECT_EQ(options.scaleFactor(), -4.0);
  other = options;
  EXPECT_EQ(other.scaleFactor(), -4.0);
}

TEST(SweepOptions, DwgAndDxfGiveEveryFiledFieldBack) {
  const QVDbSweepOptions options = filled();
  qvtest::RecordingDwgFiler dwg;
  EXPECT_EQ(options.getImpl()->dwgOutFields(&dwg), QVDB::eOk);
  // Replays the recorded items into a fresh object. Nothing may remain afterwards, which catches a
  // reader that stops early even when the compared values agree.
  qvtest::RecordingDwgFiler dwgIn(dwg.items());
  QVDbSweepOptions fromDwg;
  EXPECT_EQ(fromDwg.getImpl()->dwgInFields(&dwgIn), QVDB::eOk);
  EXPECT_EQ(dwgIn.remaining(), 0u);
  expectFiledEqual(*fromDwg.getImpl(), *options.getImpl());

  RecordingDxfFiler dxf;
  EXPECT_EQ(options.getImpl()->dxfOutFields(&dxf), QVDB::eOk);
  const Lines lines = dxf.lines();
  // Six doubles at 0 to 5, the sweep matrix at 6 to 21, the path matrix at 22 to 37, then solid,
  // two shorts, five flags and the twist vector at 38 to 46. ASSERT guards the fixed indices
  // below.
  ASSERT_EQ(lines.size(), 6u + 32u + 9u);
  EXPECT_EQ(lines[0], "42 Double 0.125");
  EXPECT_EQ(lines[5], "49 Double 0.625");
  EXPECT_EQ(lines[6], "46 Double 10");
  EXPECT_EQ(lines[22], "47 Double 30");
  EXPECT_EQ(lines[38], "290 Bool 1");
  EXPECT_EQ(lines[39], "70 Int16 3");
  EXPECT_EQ(lines[40], "71 Int16 -2");
  EXPECT_EQ(lines.back(), "11 Vector3d 7,8,9");
  RecordingDxfFiler dxfIn(dxf.items());
  QVDbSweepOptions fromDxf;
  EXPECT_EQ(fromDxf.getImpl()->dxfInFields(&dxfIn), QVDB::eOk);
  EXPECT_EQ(dxfIn.remaining(), 0u);
  expectFiledEqual(*fromDxf.getImpl(), *options.getImpl());
}

TEST(SweepOptions, AMatrixRunOfTheWrongLengthKeepsWhatItRead) {
  // Here `left` is the number of items still unread once ReadMatrix returns.
  const struct {
    const char* what;
    unsigned values;
    DxfItem after;
    size_t left;
  } cases[] = {
      {"ten values, then a group of another code", 10, DxfItem::ofDouble(43, 2.0), 0},
      {"ten values, then the end of the subclass", 10, DxfItem::ofText(100, QVDB::String(L"AcDbNext")), 1},
      {"sixteen values", 16, DxfItem::ofDouble(43, 2.0), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DxfItem> items;
    for (unsigned i = 0; i < c.values; ++i)
      items.push_back(DxfItem::ofDouble(46, 100.0 + i));
    items.push_back(c.after);
    RecordingDxfFiler filer(items);
    QVGeMatrix3d matrix;
    // A short run reports an error but keeps its values: with ten, (0,0) to (2,1) hold 100 to 109
    // and the rest stays identity. After sixteen values the reader stops without taking the next
    // group.
    EXPECT_EQ(QVDbSweepOptionsImpl::ReadMatrix(&filer, 46, matrix),
              c.values == 16 ? QVDB::eOk : QVDB::eBadDxfSequence);
    for (unsigned i = 0; i < 16; ++i)
      EXPECT_EQ(matrix(i / 4, i % 4), i < c.values ? 100.0 + i : QVGeMatrix3d::kIdentity(i / 4, i % 4)) << i;
    // A group of another code is used up; the end of the subclass is not.
    EXPECT_EQ(filer.remaining(), c.left);
  }
}

TEST(SweepOptions, MatricesGoOutRowByRow) {
  // Starting from 0, each value equals its row-major position; written by columns, index 1 would
  // hold 4.
  const QVGeMatrix3d matrix = numbered(0);
  qvtest::RecordingDwgFiler dwg;
  QVDbSweepOptionsImpl::WriteMatrix(&dwg, matrix);
  ASSERT_EQ(dwg.lines().size(), 16u);
  EXPECT_EQ(dwg.lines()[1], "Double 1");
  EXPECT_EQ(dwg.lines()[4], "Double 4");
  RecordingDxfFiler dxf;
  EXPECT_EQ(QVDbSweepOptionsImpl::WriteMatrix(&dxf, 40, matrix), QVDB::eOk);
  ASSERT_EQ(dxf.lines().size(), 16u);
  EXPECT_EQ(dxf.lines()[15], "40 Double 15");
}

TEST(SweepOptions, TheXmlDumpNamesItsFieldsTheAlignAngleIncluded) {
  const QVDbSweepOptions options = filled();
  qvtest::RecordingXmlFiler filer;
  options.getImpl()->WriteXmlDump(filer);
  const Lines lines = filer.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "child QvDbSweepOptions");
  // These lines are only looked up, so their order is free; the first line, the last line and the
  // scale and align angle pair are checked by position.
  for (const char* line :
       {"QvDbSweepOptions WriteDouble DraftAngle=0.125 code=-1", "QvDbSweepOptions WriteDouble ScaleFactor=5 code=-1",
        "child QvDbSweepOptions/SweepEntityTransform", "child QvDbSweepOptions/PathEntityTransform",
        "QvDbSweepOptions WriteBool Solid=1 code=-1", "QvDbSweepOptions WriteInt16 Align=3 code=-1",
        "QvDbSweepOptions WriteInt16 MiterOption=-2 code=-1", "QvDbSweepOptions WriteBool BankFlag=1 code=-1",
        "QvDbSweepOptions WriteBool PathTransformComputed=0 code=-1"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  EXPECT_EQ(lines.back(), "QvDbSweepOptions WriteVector3d TwistRefVec=7,8,9 code=-1");
  // Filed in DWG and DXF, the align angle is no less a field of the dump.
  const auto scale = std::find(lines.begin(), lines.end(), "QvDbSweepOptions WriteDouble ScaleFactor=5 code=-1");
  ASSERT_NE(scale, lines.end());
  // Both iterators are checked before scale[1] is read, since a missing or final scale line would
  // put that read past the end.
  ASSERT_NE(scale + 1, lines.end());
  EXPECT_EQ(scale[1], "QvDbSweepOptions WriteDouble AlignAngle=0.625 code=-1");
  // This filer refuses the child element, and the dump must then write no fields at all.
  qvtest::RecordingXmlFiler refusing({L"QvDbSweepOptions"});
  options.getImpl()->WriteXmlDump(refusing);
  EXPECT_EQ(refusing.lines(), Lines{"refused QvDbSweepOptions"});
}

}  // namespace
