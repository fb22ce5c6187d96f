// The two names of a block: renaming, the name with index of anonymous
// blocks and the repair of names from older files.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "QvLogCapture.h"
#include "support/BlockDrawing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::BlockDrawing;

// The tests reach the plain name, the index and the status bits through the implementation object;
// the public record shows only the name with index.
QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

// Wide literals convert to the parameter type, so the case tables can pass their names directly.
std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

class BlockNaming : public ::testing::Test {
 protected:
  // Some tests compare the whole log of a channel with one expected line, so lines from an earlier
  // test must be gone.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // A block in slot `slot` of the name index, the slots before it taken by
  // named blocks.
  QVDbBlockTableRecord* blockInSlot(unsigned slot) {
    // For slot 12 the fillers FILL0 to FILL11 take slots 0 to 11, and TARGET lands in slot 12.
    for (unsigned i = 0; i < slot; ++i)
      drawing.addBlock((L"FILL" + std::to_wstring(i)).c_str());
    return drawing.block(drawing.addBlock(L"TARGET"));
  }

  BlockDrawing drawing;
};

TEST_F(BlockNaming, RenamingToThePlainNameChangesNothing) {
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"DOOR"));
  // Sets the name with index alone, so the two names now differ: plain DOOR, indexed OTHER.
  implOf(record)->setNameWithIndex(L"OTHER");
  // The new name is compared with the plain name. It is equal, so OTHER survives; a real rename
  // would have replaced it.
  EXPECT_EQ(record->setName(L"DOOR"), QVDB::eOk);
  EXPECT_EQ(narrow(record->getName()), "OTHER");
  EXPECT_EQ(narrow(implOf(record)->plainName()), "DOOR");
}

TEST_F(BlockNaming, AnAnonymousNameTakesTheRecordsSlotAsIndex) {
  QVDbBlockTableRecord* record = blockInSlot(12);
  // Only the stem is passed. The table's slot supplies the digits: stem *U in slot 12 gives *U12,
  // while the plain name stays *U.
  ASSERT_EQ(record->setName(L"*U"), QVDB::eOk);
  EXPECT_EQ(narrow(implOf(record)->plainName()), "*U");
  EXPECT_EQ(narrow(record->getName()), "*U12");
  EXPECT_TRUE(record->isAnonymous());
  QVDbObjectId found;
  // The rename must also move the table's key: the record is found as *U12 and no longer as
  // TARGET.
  EXPECT_EQ(drawing.blocks()->getAt(L"*U12", found), QVDB::eOk);
  EXPECT_EQ(found, record->objectId());
  EXPECT_EQ(drawing.blocks()->getAt(L"TARGET", found), QVDB::eKeyNotFound);
}

// One expected text serves for both names, since without an owner no index is appended and the two
// stay equal.
struct LooseRenameCase {
  const wchar_t* name;
  QVDB::ErrorStatus status;
  const char* plain;
  bool anonymous;
};

TEST_F(BlockNaming, ARecordWithoutOwnerTakesNoIndexedName) {
  // An anonymous name that already carries digits is refused, while the bare stem *U is taken and
  // makes the record anonymous. The layout names pass even with digits, as *Paper_Space3 does, and
  // do not count as anonymous.
  const LooseRenameCase cases[] = {
      {L"*U12", QVDB::eInvalidBlockName, "START", false},
      {L"*U", QVDB::eOk, "*U", true},
      {L"*Model_Space", QVDB::eOk, "*Model_Space", false},
      {L"*Paper_Space3", QVDB::eOk, "*Paper_Space3", false},
      {L"PLAIN", QVDB::eOk, "PLAIN", false},
  };
  for (const LooseRenameCase& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    // The record lives on the stack and is added to no database, which is what leaves it without
    // an owner.
    QVDbBlockTableRecord record;
    // A known first name shows that a refused rename leaves the old one: after *U12 both names are
    // still START.
    ASSERT_EQ(record.setName(L"START"), QVDB::eOk);
    EXPECT_EQ(record.setName(c.name), c.status);
    EXPECT_EQ(narrow(implOf(&record)->plainName()), c.plain);
    EXPECT_EQ(narrow(record.getName()), c.plain);
    EXPECT_EQ(record.isAnonymous(), c.anonymous);
  }
}

TEST_F(BlockNaming, LayoutBlocksAreRenamedWithoutIndex) {
  for (const QVDbObjectId& id : {drawing.modelSpace, drawing.paperSpace}) {
    QVDbBlockTableRecord* record = drawing.block(id);
    const std::wstring upper = id == drawing.modelSpace ? L"*MODEL_SPACE" : L"*PAPER_SPACE";
    // The names start with a star but must neither gain an index nor be refused as duplicates.
    ASSERT_EQ(record->setName(upper.c_str()), QVDB::eOk);
    EXPECT_EQ(record->getName(), upper.c_str());
    EXPECT_EQ(implOf(record)->plainName(), upper.c_str());
    EXPECT_FALSE(record->isAnonymous());
  }
}

TEST_F(BlockNaming, ANameTheTableHoldsIsRefused) {
  drawing.addBlock(L"WINDOW");
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"DOOR"));
  // The table holds WINDOW; names are compared without regard to case, so the lower-case form is a
  // duplicate.
  EXPECT_EQ(record->setName(L"window"), QVDB::eDuplicateRecordName);
  // A refused rename must leave both names as they were, not just one of them.
  EXPECT_EQ(narrow(record->getName()), "DOOR");
  EXPECT_EQ(narrow(implOf(record)->plainName()), "DOOR");
}

TEST_F(BlockNaming, ARecordTheTableDoesNotHoldTakesTheNameAsItIs) {
  auto* record = new QVDbBlockTableRecord;
  QVDbObjectId id;
  // The record gets an id in the database but no entry in the block table, so there is no slot to
  // take an index from and *U stays bare.
  ASSERT_EQ(drawing.db.addAcDbObject(id, record), QVDB::eOk);
  ASSERT_EQ(record->setName(L"*U"), QVDB::eOk);
  EXPECT_EQ(narrow(record->getName()), "*U");
  EXPECT_EQ(narrow(implOf(record)->plainName()), "*U");
  EXPECT_TRUE(record->isAnonymous());
}

TEST_F(BlockNaming, AnEmptyNameIsReportedAndTaken) {
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"GONE"));
  EXPECT_EQ(record->setName(QVDB::String()), QVDB::eOk);
  EXPECT_TRUE(record->getName().isEmpty());
  // An empty name is accepted with eOk, and the log is the only sign of it. The comparison with a
  // one-line list also fails if the error is logged twice.
  EXPECT_EQ(qvtest::loggedLines("core"), std::vector<std::string>{"[core] [error] Record name is empty"});
}

TEST_F(BlockNaming, TheNameWithIndexIsFormedInFull) {
  // Slot 3 is what the case with kIndexInTable must come out with.
  QVDbBlockTableRecord* record = blockInSlot(3);
  QVDbBlockTableImpl* table = QVDbBlockTableImpl::getImpl(drawing.blocks());
  const std::wstring longStem = L"*" + std::wstring(150, L'x');
  // kIndexInTable asks for the record's own slot; another index is appended as given. The sum
  // 0x7FFFFFFF + 1u is unsigned, 2147483648, and would come out negative if it passed through a
  // signed 32-bit type. The long stem has 151 characters and grows to 153 with its two digits.
  const struct {
    std::wstring name;
    unsigned index;
    std::wstring expected;
  } cases[] = {
      {L"*U", QVDbBlockTableRecordImpl::kIndexInTable, L"*U3"},
      {L"*D", 7, L"*D7"},
      // Beyond 16 bits the index stays whole and positive.
      {L"*U", 70000, L"*U70000"},
      {L"*U", 0x7FFFFFFF + 1u, L"*U2147483648"},
      // No name is cut to a buffer's size.
      {longStem, 12, longStem + L"12"},
  };
  for (const auto& c : cases) {
    QVDB::String result;
    implOf(record)->getNameWithIndex(QVDB::String(c.name.c_str()), result, table, c.index);
    EXPECT_EQ(std::wstring(result.c_str()), c.expected);
    // Without a table the owner is asked.
    implOf(record)->getNameWithIndex(QVDB::String(c.name.c_str()), result, nullptr, c.index);
    EXPECT_EQ(std::wstring(result.c_str()), c.expected);
  }
}

TEST_F(BlockNaming, LayoutBlocksAndRecordsOutsideTheIndexKeepThePlainName) {
  QVDbBlockTableImpl* table = QVDbBlockTableImpl::getImpl(drawing.blocks());
  QVDB::String result;
  // The index 4 is ignored because the record is a layout block.
  implOf(drawing.block(drawing.modelSpace))->getNameWithIndex(L"*Model_Space", result, table, 4);
  EXPECT_EQ(narrow(result), "*Model_Space");
  auto* stranger = new QVDbBlockTableRecord;
  QVDbObjectId id;
  // The block table is passed as owner, yet the record is not entered under a name. The owner
  // alone gives no slot, so kIndexInTable adds nothing to *U.
  ASSERT_EQ(drawing.db.addAcDbObject(id, stranger, drawing.blockTable), QVDB::eOk);
  implOf(stranger)->getNameWithIndex(L"*U", result, table, QVDbBlockTableRecordImpl::kIndexInTable);
  EXPECT_EQ(narrow(result), "*U");
}

TEST_F(BlockNaming, AnIndexWithoutABlockTableIsAnError) {
  auto* record = new QVDbBlockTableRecord;
  QVDbObjectId id;
  // The owner is a layer, so with no table passed the search through the owner finds no block
  // table.
  ASSERT_EQ(drawing.db.addAcDbObject(id, record, drawing.layerZero), QVDB::eOk);
  QVDB::String result;
  try {
    implOf(record)->getNameWithIndex(L"*U", result, nullptr, 1);
    // FAIL records the failure and returns, so the handler below sees only what getNameWithIndex
    // throws.
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Null object Id QVDbBlockTable");
  }
  // The text is logged once as well as thrown.
  EXPECT_EQ(qvtest::loggedLines("core"), std::vector<std::string>{"[core] [error] Null object Id QVDbBlockTable"});
}

// The first two fields are what goes in, the two stems what the same strings hold afterwards.
struct VerifyCase {
  const wchar_t* name;
  const wchar_t* nameWithIndex;
  int version;
  bool result;
  const wchar_t* stem;
  const wchar_t* stemWithIndex;
};

TEST(BlockNameStems, OldAnonymousNamesAreReducedToTheirStems) {
  // Digits are cut from the first name only: *U7 becomes *U while the second string stays *U7. A
  // lone star becomes *U in both. The version decides the result for bare stems: * and *X give
  // false for 33 and true for 16. *UA1 has a letter after the stem, so it is refused and left
  // alone; DOOR has no star and passes unchanged.
  const VerifyCase cases[] = {
      {L"*Paper_Space5", L"*Paper_Space5", 33, true, L"*Paper_Space", L"*Paper_Space5"},
      {L"*paper_space5", L"*paper_space5", 33, true, L"*paper_space", L"*paper_space5"},
      {L"*Model_Space2", L"*Model_Space2", 33, true, L"*Model_Space", L"*Model_Space2"},
      {L"*U7", L"*U7", 33, true, L"*U", L"*U7"},
      {L"*D12", L"*D12", 21, true, L"*D", L"*D12"},
      {L"*", L"*", 33, false, L"*U", L"*U"},
      {L"*", L"*", 16, true, L"*U", L"*U"},
      {L"*X", L"*X", 33, false, L"*X", L"*X"},
      {L"*X", L"*X", 16, true, L"*X", L"*X"},
      {L"*UA1", L"*UA1", 33, false, L"*UA1", L"*UA1"},
      {L"DOOR", L"DOOR", 33, true, L"DOOR", L"DOOR"},
  };
  for (const VerifyCase& c : cases) {
    SCOPED_TRACE(narrow(c.name) + " " + std::to_string(c.version));
    // verifyNameWithIndex changes both arguments in place, so each case works on fresh strings.
    QVDB::String name(c.name);
    QVDB::String withIndex(c.nameWithIndex);
    EXPECT_EQ(QVDbBlockTableRecordImpl::verifyNameWithIndex(name, withIndex, static_cast<QVDB::AcDbDwgVersion>(c.version)),
              c.result);
    EXPECT_EQ(std::wstring(name.c_str()), c.stem);
    EXPECT_EQ(std::wstring(withIndex.c_str()), c.stemWithIndex);
  }
}

struct AdjustCase {
  const wchar_t* plain;
  bool needsCorrection;
  const wchar_t* plainAfter;
  const wchar_t* withIndexAfter;
};

TEST_F(BlockNaming, RepairedNamesTakeTheIndexGiven) {
  // With the correction *U12 is first cut to *U and then gets index 3, giving *U3. Without it the
  // digits belong to the name, and 3 is appended after them: *U123. DOOR is not anonymous and gets
  // no index either way.
  const AdjustCase cases[] = {
      {L"*U12", true, L"*U", L"*U3"},
      // A name read from a file is kept as it is.
      {L"*U12", false, L"*U12", L"*U123"},
      {L"*XY", true, L"*X", L"*X3"},
      {L"*Paper_Space7", true, L"*Paper_Space", L"*Paper_Space3"},
      {L"DOOR", true, L"DOOR", L"DOOR"},
  };
  QVDbBlockTableImpl* table = QVDbBlockTableImpl::getImpl(drawing.blocks());
  for (const AdjustCase& c : cases) {
    SCOPED_TRACE(narrow(c.plain));
    // The address of the case minus the start of the array is its position, which gives the
    // distinct names R0 to R4. This needs c to be a reference; a copy would lie outside the array.
    QVDbBlockTableRecord* record = drawing.block(drawing.addBlock((L"R" + std::to_wstring(&c - cases)).c_str()));
    QVDbBlockTableRecordImpl* impl = implOf(record);
    impl->setNameFromDXF(c.plain, QVDB::kDHL_1032);
    // Bit 0x8 asks adjustNameWithIndex to reduce the plain name to its stem; with 0 the stem step
    // is skipped.
    impl->setStatusBits(c.needsCorrection ? 0x8 : 0);
    // The index passed wins over the record's slot: the records sit in different slots, yet the
    // anonymous and paper space names end in 3.
    QVDbBlockTableRecordImpl::adjustNameWithIndex(record, table, 3);
    EXPECT_EQ(std::wstring(impl->plainName().c_str()), c.plainAfter);
    EXPECT_EQ(std::wstring(record->getName().c_str()), c.withIndexAfter);
  }
}

TEST(BlockNameStems, PaperSpaceNamesAreKnownByTheirBeginning) {
  // For version 33 the name must begin with *Paper_Space in either case, and trailing digits do no
  // harm; *Paper_Spac is one letter short. For version 16 the beginning is $PAPER_SPACE, and the
  // form with a star is not recognised.
  const struct {
    const wchar_t* name;
    int version;
    bool kind;
  } cases[] = {
      {L"*Paper_Space", 33, true}, {L"*PAPER_SPACE7", 33, true}, {L"*Paper_Spac", 33, false},
      {L"*Model_Space", 33, false}, {L"$PAPER_SPACE2", 16, true}, {L"*Paper_Space", 16, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isKindOfBlockPaperSpaceName(c.name, static_cast<QVDB::AcDbDwgVersion>(c.version)), c.kind)
        << narrow(c.name) << " " << c.version;
}

}  // namespace
