// What a loaded dimension takes in from the round-trip data of older
// versions: the retired variables, the "ACAD_DSTYLE_" extended data, the
// struck-through text and the dynamic-dimension visibility, by version band
// and file type; and the dimension text taken from its block.
#include <QV/Base/DbStub.h>
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DuplicateRecordCloning.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimensionImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "support/DimensionDrawing.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Version = QVDB::AcDbDwgVersion;

// Lets the tables give versions as plain numbers, including those where a conversion starts or
// stops.
Version version(int number) { return static_cast<Version>(number); }

QVDbDimensionImpl* implOf(QVDbDimension* dim) { return QVDbDimensionImpl::getImpl(dim); }

// Reads one override straight from the list, without the fallback to style and defaults that the
// getters have. An empty result therefore means that the list has no such code. Integers are
// widened to double so that one table can hold both kinds.
std::optional<double> overrideOf(const QVDbObject* object, int code) {
  resbuf* chain = nullptr;
  const resbuf* item = QVDimOverrides::getDimVar(object, code, chain);
  std::optional<double> value;
  // The item points into the chain, so its value has to be copied out before the chain is
  // released.
  if (item != nullptr)
    value = item->restype == 1040 ? ResBufHelper::getDouble(item) : ResBufHelper::getInt16(item);
  relRb(chain);
  return value;
}

// The result is empty when the object has no data for the application, which is how the tests see
// that data was removed.
Lines appData(const QVDbObject* object, const wchar_t* app) {
  resbuf* chain = object->xData(app);
  const Lines lines = qvtest::describeChain(chain);
  relRb(chain);
  return lines;
}

// Writes the pair directly, past the setters and their range checks. That is how the tests plant
// retired codes such as 270 and 287.
void setOverride(QVDbObject* object, int code, short value) {
  QVDimOverrides::setDimVar(object, code, ResBufHelper::newInt16(1070, value));
}

class DimensionRoundTripTest : public ::testing::Test {
 protected:
  // The application name is the first item of the chain and is registered before the data is
  // attached. The ASSERT leaves only this helper, so a test goes on after a failure here.
  void setData(QVDbObject* object, qvtest::ChainBuilder& chain) {
    drawing.db.registerApp(ResBufHelper::getString(chain.chain())->c_str());
    ASSERT_EQ(object->setXData(chain.chain()), QVDB::eOk);
  }
  // The object's round-trip xrecord holding the chain.
  QVDbXrecord* roundTrip(QVDbObject* object, qvtest::ChainBuilder* chain) {
    // A null chain leaves the new record without items, which the tests use as the empty case. The
    // record is returned so that the caller can check that it was created.
    QVDbXrecord* record = object->createXrecord(L"ACAD_XREC_ROUNDTRIP", static_cast<QVDB::DuplicateRecordCloning>(1));
    if (record != nullptr && chain != nullptr)
      record->setFromRbChain(*chain->chain(), &drawing.db);
    return record;
  }
  // The extension dictionary may itself be gone after a conversion. Opening it then gives null,
  // and that counts as no record.
  bool hasRoundTrip(QVDbObject* object) {
    auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
    return dictionary != nullptr && dictionary->has(QVDB::String(L"ACAD_XREC_ROUNDTRIP"));
  }
  qvtest::DimensionDrawing drawing;
};

TEST_F(DimensionRoundTripTest, RetiredVariablesBecomeTheirReplacementsByVersion) {
  struct Case {
    const char* what;
    int version;
    QVDB::SaveFileType type;
    bool angular;
    std::function<void(QVDbDimension*)> setUp;
    std::vector<std::pair<int, std::optional<double>>> expected;
  };
  const std::optional<double> none;
  // Each expected pair is a code and the value its override has after the load, where none means
  // no override at all. For example, 270 = 6 turns into 277 = 4 and 276 = 2. For angular
  // dimensions 78 = 12 gives 79 = 3 and 78 = 3 gives nothing, which fits the upper two bits moving
  // down: 12 >> 2 = 3, 3 >> 2 = 0.
  const Case cases[] = {
      {"DIMUNIT 6 of R14", 21, QVDB::kDwg, false, [](QVDbDimension* d) { setOverride(d, 270, 6); },
       {{270, none}, {277, 4.0}, {276, 2.0}}},
      {"DIMUNIT of a version before the units", 19, QVDB::kDwg, false, [](QVDbDimension* d) { setOverride(d, 270, 6); },
       {{270, none}, {277, none}, {276, none}}},
      {"DIMUNIT of the newest version", 33, QVDB::kDxf, false, [](QVDbDimension* d) { setOverride(d, 270, 6); },
       {{270, none}, {277, 4.0}, {276, 2.0}}},
      // DIMATFIT 3 is the value the dimension has already.
      {"DIMFIT 4 of R14", 21, QVDB::kDwg, false, [](QVDbDimension* d) { setOverride(d, 287, 4); },
       {{287, none}, {289, none}, {279, 1.0}}},
      {"DIMFIT of R2000 stays", 23, QVDB::kDwg, false, [](QVDbDimension* d) { setOverride(d, 287, 4); },
       {{287, 4.0}, {289, none}, {279, none}}},
      {"angular DIMZIN 12", 21, QVDB::kDwg, true, [](QVDbDimension* d) { setOverride(d, 78, 12); },
       {{79, 3.0}, {179, 5.0}}},
      {"angular DIMZIN 3", 21, QVDB::kDwg, true, [](QVDbDimension* d) { setOverride(d, 78, 3); }, {{79, none}}},
      {"angular from DXF", 21, QVDB::kDxf, true, [](QVDbDimension* d) { setOverride(d, 78, 12); },
       {{79, none}, {179, none}}},
      {"angular DIMADEC from its DIMDEC", 21, QVDB::kDwg, true, [](QVDbDimension* d) { setOverride(d, 271, 1); },
       {{179, 1.0}}},
      {"angular DIMADEC of its own stays", 21, QVDB::kDwg, true,
       [](QVDbDimension* d) {
         setOverride(d, 271, 1);
         setOverride(d, 179, 3);
       },
       {{179, 3.0}}},
      {"angular DIMAZIN of its own stays", 21, QVDB::kDwg, true,
       [](QVDbDimension* d) {
         setOverride(d, 78, 12);
         setOverride(d, 79, 1);
       },
       {{79, 1.0}}},
      {"angular of R2000", 23, QVDB::kDwg, true, [](QVDbDimension* d) { setOverride(d, 78, 12); },
       {{79, none}, {179, none}}},
  };
  // This is the 5 the table expects under code 179 where the dimension has no 271 of its own. With
  // 271 = 1 set, the 1 wins over it.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_DIMDEC = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The casts give both branches the same pointer type. No points are set, since only the
    // overrides take part.
    QVDbDimension* dim = c.angular ? static_cast<QVDbDimension*>(drawing.add<QVDb2LineAngularDimension>())
                                   : static_cast<QVDbDimension*>(drawing.addAligned());
    c.setUp(dim);
    dim->convertOnLoad(c.type, version(c.version));
    for (const auto& [code, value] : c.expected) {
      SCOPED_TRACE(code);
      // Optionals are compared, so an override with value 0 would not pass for a missing one.
      EXPECT_EQ(overrideOf(dim, code), value);
    }
  }
}

TEST_F(DimensionRoundTripTest, RoundTripExtendedDataBecomesOverridesUpToR2004) {
  QVDbObjectId linetype = drawing.addLinetype(L"DASHED");
  struct Case {
    const char* what;
    int version;
    std::function<void(qvtest::ChainBuilder&)> data;
    std::function<void(QVDbDimension*)> check;
    Lines left;  // the application's data afterwards
  };
  // Builds the binary item of a colour: six words of four bytes, low byte first, cut to the wanted
  // size. The colour word is the third and fills bytes 8 to 11, so a size of 11 loses its last
  // byte while 24 keeps everything.
  const auto chunk = [](std::uint32_t word, unsigned size) {
    QVDB::BinaryData bytes;
    const std::uint32_t words[] = {24, 1, word, 0, 0, 0};
    for (std::uint32_t w : words)
      for (unsigned i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(w >> (8 * i)));
    bytes.resize(size);
    return bytes;
  };
  // The override list keeps a colour by its index.
  const std::uint32_t red = 0xC3000001u;
  // Most cases hold a 1070 item with a code, then the value. A wrong code or value type sets no
  // override, yet the data is still removed, as with the arc symbol under 380 or the length given
  // as an integer, where dimfxl() stays 1.0. When the colour item is missing altogether the fill
  // is taken but the data stays. From version 27 on nothing is read or removed.
  const Case cases[] = {
      {"jog angle of R2004", 25,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL").int16(1070, 384).real(1040, 0.5); },
       [](QVDbDimension* d) { EXPECT_EQ(overrideOf(d, 50), 0.5); }, {}},
      {"jog angle of R2007 stays", 27,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL").int16(1070, 384).real(1040, 0.5); },
       [](QVDbDimension* d) { EXPECT_FALSE(overrideOf(d, 50)); },
       {"1001 ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL", "1070 384", "1040 0.5"}},
      {"arc symbol under another code", 21,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL").int16(1070, 380).int16(1070, 1); },
       [](QVDbDimension* d) { EXPECT_FALSE(overrideOf(d, 90)); }, {}},
      {"arc symbol", 21,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL").int16(1070, 379).int16(1070, 2); },
       [](QVDbDimension* d) { EXPECT_EQ(overrideOf(d, 90), 2.0); }, {}},
      {"fixed extension length on", 25,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMEXT_ENABLED").int16(1070, 383).int16(1070, 5); },
       [](QVDbDimension* d) { EXPECT_TRUE(d->dimfxlon()); }, {}},
      {"fixed extension length", 25,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMEXT_LENGTH").int16(1070, 378).real(1040, 0.25); },
       [](QVDbDimension* d) { EXPECT_EQ(d->dimfxl(), 0.25); }, {}},
      {"fixed extension length as an integer", 25,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMEXT_LENGTH").int16(1070, 378).int16(1070, 3); },
       [](QVDbDimension* d) { EXPECT_EQ(d->dimfxl(), 1.0); }, {}},
      {"dimension line linetype", 25,
       [linetype](qvtest::ChainBuilder& c) {
         // The linetype is stored by its handle, so it has to be a record of this same drawing to
         // be found again.
         c.app(L"ACAD_DSTYLE_DIM_LINETYPE").int16(1070, 380).handle(1005, linetype.handle());
       },
       [linetype](QVDbDimension* d) { EXPECT_EQ(d->dimltype(), linetype); }, {}},
      {"second extension linetype", 25,
       [linetype](qvtest::ChainBuilder& c) {
         c.app(L"ACAD_DSTYLE_DIM_EXT2_LINETYPE").int16(1070, 382).handle(1005, linetype.handle());
       },
       [linetype](QVDbDimension* d) {
         // Code 382 belongs to the second extension line only; the first one must stay without a
         // linetype.
         EXPECT_EQ(d->dimltex2(), linetype);
         EXPECT_TRUE(d->dimltex1().isNull());
       },
       {}},
      {"text fill with its colour", 25,
       [&](qvtest::ChainBuilder& c) {
         // Fill and colour are two pairs in one chain, 376 with the kind and 377 with the bytes.
         // The short-chunk case has them the other way round, so neither order may be assumed.
         c.app(L"ACAD_DSTYLE_DIMTEXT_FILL").int16(1070, 376).int16(1070, 2).int16(1070, 377).bytes(1004, chunk(red, 24));
       },
       [&](QVDbDimension* d) {
         EXPECT_EQ(d->dimtfill(), 2);
         EXPECT_EQ(d->dimtfillclr().colorIndex(), 1);
       },
       {}},
      {"text fill whose colour item is missing", 25,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMTEXT_FILL").int16(1070, 376).int16(1070, 2).int16(1070, 377); },
       [](QVDbDimension* d) { EXPECT_EQ(d->dimtfill(), 2); },
       {"1001 ACAD_DSTYLE_DIMTEXT_FILL", "1070 376", "1070 2", "1070 377"}},
      {"text fill colour chunk too short for a colour", 25,
       [&](qvtest::ChainBuilder& c) {
         c.app(L"ACAD_DSTYLE_DIMTEXT_FILL").int16(1070, 377).bytes(1004, chunk(red, 11)).int16(1070, 376).int16(1070, 1);
       },
       [](QVDbDimension* d) {
         EXPECT_EQ(d->dimtfill(), 1);
         EXPECT_FALSE(overrideOf(d, 70));
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbAlignedDimension* dim = drawing.addAligned();
    qvtest::ChainBuilder data;
    c.data(data);
    setData(dim, data);
    // The name is copied out of the chain here, to ask afterwards what is left under the same
    // application.
    const QVDB::String app = *ResBufHelper::getString(data.chain());
    dim->convertOnLoad(QVDB::kDwg, version(c.version));
    c.check(dim);
    EXPECT_EQ(appData(dim, app.c_str()), c.left);
  }
}

TEST_F(DimensionRoundTripTest, FlippedArrowsAreSetFromTheirBitsAndBothApplicationsGo) {
  struct Case {
    int which;
    bool first;
    bool second;
  };
  // The value is a pair of bits, 1 for the first arrow and 2 for the second, so 3 flips both. The
  // single-bit cases show that the two are not swapped.
  for (const Case& c : {Case{3, true, true}, Case{2, false, true}, Case{1, true, false}}) {
    SCOPED_TRACE(c.which);
    QVDbAlignedDimension* dim = drawing.addAligned();
    qvtest::ChainBuilder which;
    which.app(L"ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL").int16(1070, 386).int16(1070, static_cast<short>(c.which));
    // The two applications are attached by separate calls, and the second call must leave the data
    // of the first in place.
    setData(dim, which);
    qvtest::ChainBuilder flip;
    flip.app(L"ACAD_DSTYLE_DIMFLIPARROW_SYMBOL").int16(1070, 385).int16(1070, 1);
    setData(dim, flip);
    dim->convertOnLoad(QVDB::kDwg, version(25));
    EXPECT_EQ(implOf(dim)->flipFirstArrow(), c.first);
    EXPECT_EQ(implOf(dim)->flipSecondArrow(), c.second);
    EXPECT_TRUE(appData(dim, L"ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL").empty());
    EXPECT_TRUE(appData(dim, L"ACAD_DSTYLE_DIMFLIPARROW_SYMBOL").empty());
  }
  // Without the first application the second one stays.
  QVDbAlignedDimension* dim = drawing.addAligned();
  // Only the application that says which arrows to flip is left out, so the other has nothing to
  // act on.
  qvtest::ChainBuilder flip;
  flip.app(L"ACAD_DSTYLE_DIMFLIPARROW_SYMBOL").int16(1070, 385).int16(1070, 1);
  setData(dim, flip);
  dim->convertOnLoad(QVDB::kDwg, version(25));
  // Three items are the application name, the code and the value, so nothing was taken out.
  EXPECT_EQ(appData(dim, L"ACAD_DSTYLE_DIMFLIPARROW_SYMBOL").size(), 3u);
}

// Computes the expected checksum in the test itself, so the code under test is not compared with
// its own result. Each character's low 16 bits are multiplied by its position counted from 1: "AB"
// gives 1 * 65 + 2 * 66 = 197.
double checksumOf(const std::wstring& text) {
  double sum = 0.0;
  for (std::size_t i = 0; i < text.size(); ++i)
    sum += static_cast<double>((i + 1) * (static_cast<unsigned>(text[i]) & 0xFFFFu));
  return sum;
}

TEST_F(DimensionRoundTripTest, AStruckThroughTextComesBackWhenItsChecksumHolds) {
  struct Case {
    const char* what;
    int version;
    double checksumOffset;
    bool textBack;
    bool recordGone;
  };
  // Up to the version limit the record is used up whether or not the checksum holds; the checksum
  // decides only about the text. Above the limit the record, the text and the block's entity all
  // stay.
  const Case cases[] = {
      {"checksum holds", 29, 0.0, true, true},
      {"checksum off", 29, 1e-9, false, true},
      {"newer than R2010", 31, 0.0, false, false},
  };
  // The checksum of this text is 2637, where doubles lie far closer together than 1e-9, so the
  // small offset in the second case is not rounded away.
  const std::wstring struck = L"\\K12.5\\k";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbAlignedDimension* dim = drawing.addAligned();
    // The text differs from the struck one, so a conversion that restores nothing can be seen.
    dim->setDimensionText(L"<>");
    const QVDbObjectId block = drawing.addBlock(L"*D");
    dim->setDimBlockId(block);
    // The handle of this text is listed in the record, and being inside the dimension's own block
    // is what lets the conversion erase it.
    const QVDbObjectId inBlock = drawing.append(block, new QVDbMText);
    // Another entity is no part of the dimension and is not the file's to erase.
    const QVDbObjectId elsewhere = drawing.append(drawing.addBlock(L"*U"), new QVDbMText);
    qvtest::ChainBuilder items;
    // The section name has to come first, since the conversion recognises the record by it. The
    // checksum, the text and the handles follow.
    items.text(102, L"ACAD_STRIKETHROUGH_RT")
        .real(40, checksumOf(struck) + c.checksumOffset)
        .text(1, struck.c_str())
        .handle(340, inBlock.handle())
        .handle(340, elsewhere.handle());
    roundTrip(dim, &items);
    dim->convertOnLoad(QVDB::kDwg, version(c.version));
    EXPECT_EQ(std::wstring(dim->dimensionText()), c.textBack ? struck : L"<>");
    EXPECT_EQ(!hasRoundTrip(dim), c.recordGone);
    // The entity goes together with the record, even when the checksum is off and the text does
    // not come back.
    EXPECT_EQ(inBlock.isErased(), c.recordGone);
    EXPECT_FALSE(elsewhere.isErased());
  }
}

TEST(DimensionStrikethroughChecksum, ALongTextDoesNotWrap) {
  // From position 32769 on, 0xFFFF times the position exceeds 32 bits.
  const std::wstring text(40000, L'\xFFFF');
  // A double keeps n * (n + 1) from overflowing an int. The sum of the positions is 800,020,000,
  // and times 65535 it is 52,429,310,700,000, which a double holds exactly, so the values can be
  // compared for equality.
  const double n = 40000.0;
  EXPECT_EQ(strikethroughChecksum(text.c_str()), 65535.0 * n * (n + 1.0) / 2.0);
  // Only the low 16 bits of a character count.
  const std::wstring wide{static_cast<wchar_t>(0x10041), L'B'};
  // 0x10041 is cut to 0x41, which gives 65 + 2 * 66 = 197. Where wchar_t has 16 bits the cast has
  // already cut it.
  EXPECT_EQ(strikethroughChecksum(wide.c_str()), 0x41 + 2.0 * 0x42);
}

TEST_F(DimensionRoundTripTest, ADynamicDimensionIsMadeVisibleUpToR2007) {
  struct Case {
    const char* what;
    int version;
    short flag;
    bool visible;
    bool recordGone;
  };
  // A clear flag leaves the dimension invisible but still uses up the record, while version 29
  // touches neither.
  const Case cases[] = {
      {"flag set", 27, 1, true, true},
      {"flag clear", 27, 0, false, true},
      {"R2010", 29, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbAlignedDimension* dim = drawing.addAligned();
    // The dimension starts invisible, so only the conversion can have made it visible.
    dim->setVisibility(QVDB::kInvisible);
    qvtest::ChainBuilder items;
    items.text(102, L"ISDYNAMIC").int16(70, c.flag);
    roundTrip(dim, &items);
    dim->convertOnLoad(QVDB::kDxf, version(c.version));
    EXPECT_EQ(dim->visibility() == QVDB::kVisible, c.visible);
    EXPECT_EQ(!hasRoundTrip(dim), c.recordGone);
    // The record was the only entry, so the extension dictionary goes with it and no empty one is
    // left behind.
    EXPECT_EQ(dim->extensionDictionary().isNull() || dim->extensionDictionary().isErased(), c.recordGone);
  }
}

TEST_F(DimensionRoundTripTest, ARoundTripRecordOfAnotherKindIsKeptAndTheLoadGoesOn) {
  struct Case {
    const char* what;
    std::function<void(qvtest::ChainBuilder&)> items;
  };
  // Each case fails at a different step of reading: no item at all, a first item that is no
  // section, a section with another name, and the right section followed by a real where the
  // integer flag belongs.
  const Case cases[] = {
      {"empty", [](qvtest::ChainBuilder&) {}},
      {"no section first", [](qvtest::ChainBuilder& c) { c.int16(70, 1); }},
      {"another section", [](qvtest::ChainBuilder& c) { c.text(102, L"OTHER").int16(70, 1); }},
      {"dynamic without its flag", [](qvtest::ChainBuilder& c) { c.text(102, L"ISDYNAMIC").real(40, 1.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbAlignedDimension* dim = drawing.addAligned();
    dim->setVisibility(QVDB::kInvisible);
    qvtest::ChainBuilder items;
    c.items(items);
    // A builder nothing was added to has a null chain, so null is passed on and the record stays
    // without items.
    QVDbXrecord* record = roundTrip(dim, items.chain() != nullptr ? &items : nullptr);
    ASSERT_NE(record, nullptr);
    // Version 25 lies in the range where a known section is taken in, so the record is kept
    // because of its content and not because of the version.
    EXPECT_NO_THROW(dim->convertOnLoad(QVDB::kDwg, version(25)));
    EXPECT_TRUE(hasRoundTrip(dim));
    EXPECT_EQ(dim->visibility(), QVDB::kInvisible);
  }
}

TEST_F(DimensionRoundTripTest, TheDimensionTextComesFromTheTextsOfItsBlock) {
  QVDbAlignedDimension* dim = drawing.addAligned();
  // Without a block there is nothing to read from, and the call reports that instead of clearing
  // the text.
  EXPECT_EQ(implOf(dim)->setDimStringFromDimBlock(), QVDB::eNullPtr);
  const QVDbObjectId block = drawing.addBlock(L"*D");
  dim->setDimBlockId(block);
  // The text is split over two entities, so the result shows that all of them are joined, in block
  // order and with nothing between them: "12" and ".5" give "12.5".
  for (const wchar_t* part : {L"12", L".5"}) {
    auto* text = new QVDbMText;
    text->setContents(part);
    drawing.append(block, text);
  }
  ASSERT_EQ(implOf(dim)->setDimStringFromDimBlock(), QVDB::eOk);
  EXPECT_EQ(std::wstring(dim->dimensionText()), L"12.5");
}

TEST_F(DimensionRoundTripTest, AnAnnotativeDimensionLeavesItsScaleToTheContexts) {
  struct Case {
    const char* what;
    int entries;
    bool erased;
    std::optional<double> dimscale;
  };
  // An override of 0 appears only when a live scale entry exists. An erased entry counts like
  // none, and then no override is written at all.
  const Case cases[] = {
      {"a scale", 1, false, 0.0},
      {"an erased scale", 1, true, std::nullopt},
      {"no scale", 0, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbAlignedDimension* dim = drawing.addAligned();
    ASSERT_EQ(dim->createExtensionDictionary(), QVDB::eOk);
    auto* extension = dim->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
    // The nesting is built from the outside in: the extension dictionary, the context data
    // manager, then the scales. Each dictionary is attached to its parent before it receives
    // entries of its own. It exists in every case, so only the entries make the difference.
    auto* manager = new QVDbDictionary;
    extension->setAt(L"AcDbContextDataManager", manager);
    auto* scales = new QVDbDictionary;
    manager->setAt(L"ACDB_ANNOTATIONSCALES", scales);
    for (int i = 0; i < c.entries; ++i) {
      auto* entry = new QVDbXrecord;
      ASSERT_FALSE(scales->setAt(L"SCALE1", entry).isNull());
      // The entry is erased after it was added, so the dictionary has had an entry but holds no
      // live one.
      if (c.erased)
        entry->erase(true);
    }
    dim->convertOnLoad(QVDB::kDwg, version(33));
    // Code 40 is read from the list itself, because a getter would fall back to the style and hide
    // whether the override is there.
    EXPECT_EQ(overrideOf(dim, 40), c.dimscale);
  }
}

}  // namespace
