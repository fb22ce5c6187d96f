// The pieces of the R2004 layout below the file manager: the section
// parameter table, the gaps index and the paged section stream, written
// into and read from a file in memory.
#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/FileSectionR32.h>
#include <QV/Db/GapsMapItem.h>
#include <QV/Db/GapsTree.h>
#include <QV/Db/PagedStreamR32ParamsMap.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Db/RWStream.h>

#include "support/DwgFixtures.h"

#include <QV/Logger/Log.h>

#include <functional>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// Gives the text of what f throws, so that it compares by content with the expected message. When
// nothing is thrown, "no error" makes such a comparison fail.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

TEST(R2004SectionParams, LookupsAreExactAndApplyEveryField) {
  QVPagedStreamR32ParamsMap table;
  EXPECT_EQ(table.size(), 17u);
  struct Case {
    const wchar_t* name;
    bool found;
    unsigned pageSize;
    unsigned compressed;
    unsigned encrypted;
  };
  // Names match whole and by case: the trace section is found only with its prefix, and a
  // lower-case header name is not found. The empty name has a row of its own.
  const Case cases[] = {
      {L"", true, 0x7400, 2, 0},           {L"*1AcDb:Trace", true, 0x7400, 2, 0},
      {L"AcDb:FileDepList", true, 0x80, 1, 2}, {L"AcDb:Preview", true, 0x400, 1, 0},
      {L"AcDb:Trace", false, 0, 0, 0},     {L"acdb:header", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Log::wconv(c.name));
    const QVDwgSectionR32Params* row = table.GetPagedStreamR32Params(c.name);
    ASSERT_EQ(row != nullptr, c.found);
    qvtest::VectorBuffer file({});
    QVDbFileSectionR32 section(file);
    // 7 is no page size in the cases, so finding it again after a failed lookup shows that the
    // section was left alone.
    section.m_pageSize = 7;
    EXPECT_EQ(table.SetParamsByName(section, c.name), c.found);
    EXPECT_EQ(section.m_pageSize, c.found ? c.pageSize : 7u);
    if (c.found) {
      EXPECT_EQ(std::wstring(section.m_name.c_str()), c.name);
      EXPECT_EQ(section.m_compressed, c.compressed);
      EXPECT_EQ(section.m_encrypted, c.encrypted);
      EXPECT_EQ(section.m_reserved, 1u);
    }
  }
}

TEST(R2004GapsTree, OrdersBySizeKeepingEqualSizesInInsertionOrder) {
  PagesMapList pages;
  GapsTree tree;
  // The ids run from -1 to -4 in insertion order. The two gaps of 0x200 are -1 and -3, so the
  // order by size is -2, -1, -3, -4.
  const std::uint32_t sizes[] = {0x200, 0x100, 0x200, 0x300};
  std::int32_t id = -1;
  for (std::uint32_t size : sizes) {
    pages.push_back(std::make_unique<GapsMapItem>(id--, size, 0));
    // The node refers to the list entry just added, and the walk below reaches the item through
    // it. The list is declared before the tree and so outlives it.
    tree.insertNode(size, std::prev(pages.end()));
  }
  EXPECT_EQ(tree.nodeCount(), 4);
  EXPECT_EQ(tree.lastInserted()->gapSize(), 0x300u);
  std::vector<std::int32_t> ids;
  for (const GapsTreeNode* node : tree.nodesInOrder())
    ids.push_back((*node->item())->getPageId());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{-2, -1, -3, -4}));
}

// Gaps in size order made the plain tree a chain: insertion grew with the
// square of the count and destruction recursed once per node.
TEST(R2004GapsTree, GapsInSizeOrderStayCheap) {
  PagesMapList pages;
  const auto start = std::chrono::steady_clock::now();
  {
    // The inner block ends the tree's life before the clock is read, so destruction counts towards
    // the limit as well as insertion.
    GapsTree tree;
    for (std::uint32_t i = 0; i < 200000; ++i) {
      pages.push_back(std::make_unique<GapsMapItem>(-1, i, 0));
      tree.insertNode(i, std::prev(pages.end()));
    }
    EXPECT_EQ(tree.nodeCount(), 200000);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(R2004GapsTree, SearchAndRemovalAreNotImplemented) {
  GapsTree tree;
  const std::vector<std::function<void()>> calls = {
      [&] { tree.findNodeIfGapSizeEqual(1); }, [&] { tree.findNodeIfGapSizeGreaterOrEqual(1); },
      [&] { tree.deleteNode(nullptr); },       [&] { tree.getRoot(); },
      [&] { tree.getNodesQty(); },             [&] { tree.getTotalSizeOfGaps(); },
      [&] { tree.clear(); },
  };
  // Each call must throw rather than return a made-up answer, and the tree must still count its
  // nodes afterwards.
  for (const auto& call : calls)
    EXPECT_THROW(call(), std::logic_error);
  EXPECT_EQ(tree.nodeCount(), 0);
}

// A section written through its paged stream into a file in memory, and
// read back by a section made from the descriptor it wrote.
class PagedSection : public ::testing::Test {
 protected:
  // The file starts with 0x100 zero bytes in place of the leading header, and the stream is set
  // behind them, where the first page belongs.
  PagedSection() : file(qvtest::Bytes(0x100, 0)), raw(file), manager(&raw, db, nullptr) {
    raw.Seek(0x100, QVDB::kSeekFromStart);
  }
  // With truncate false the section is left as PutBytes leaves it, which lets a test see what was
  // written before the final flush. Empty data skips PutBytes, as the pointer of an empty vector
  // may be null.
  QVDbFileSectionR32* write(const wchar_t* name, const qvtest::Bytes& data, bool truncate = true) {
    QVDbFileSectionR32* section = manager.createSection(name, nullptr);
    if (!data.empty())
      section->PutBytes(data.data(), static_cast<unsigned>(data.size()));
    if (truncate)
      section->Truncate();
    return section;
  }
  // Only the descriptor passes through the local buffer; the new section is built on raw, where
  // the page data lies. A descriptor names its pages by id without file addresses, so the manager
  // is set before Read.
  std::unique_ptr<QVDbFileSectionR32> readBack(QVDbFileSectionR32& written) {
    qvtest::VectorBuffer body({});
    QVDbRWStream out(body);
    written.Write(out);
    out.Rewind();
    auto section = std::make_unique<QVDbFileSectionR32>(raw);
    section->m_pRWManager = &manager;
    section->Read(out);
    return section;
  }

  // Members are built in this order: raw wraps file, and manager takes both raw and db. Moving one
  // up would hand a constructor an object not yet built.
  QVDbDatabase db{false, false};
  qvtest::VectorBuffer file;
  QVDbRWStream raw;
  R32FileRWManager manager;
};

TEST_F(PagedSection, PartialPageIsPaddedAndReadsBack) {
  // The bytes run from 1 to 100, all distinct and none zero, so a shifted read or padding taken
  // for data would show.
  qvtest::Bytes data(100);
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<std::uint8_t>(i + 1);
  QVDbFileSectionR32* section = write(L"AcDb:Header", data);
  EXPECT_EQ(section->GetSize(), 100u);
  EXPECT_EQ(section->m_pages.size(), 1u);
  EXPECT_EQ(file.bytes().size() % 32, 0u);
  auto back = readBack(*section);
  qvtest::Bytes read(100);
  back->GetBytes(read.data(), 100);
  EXPECT_EQ(read, data);
  // The page is padded, but the section still ends at its 100 bytes: the next read fails instead
  // of returning padding.
  EXPECT_EQ(errorOf([&] { back->GetByte(); }), Msg::kSectionEndOfFile);
}

TEST_F(PagedSection, FullPagesAreWrittenAsTheyFill) {
  // Pages of this section hold 0x80 bytes, so the data fill exactly two. Both are in the page map
  // before Truncate, which must not add an empty third.
  qvtest::Bytes data(2 * 0x80, 0x5A);
  QVDbFileSectionR32* section = write(L"AcDb:AppInfo", data, false);
  EXPECT_EQ(manager.ii()->m_pages.size(), 2u);
  section->Truncate();
  EXPECT_EQ(manager.ii()->m_pages.size(), 2u);
  auto back = readBack(*section);
  // Offset 0x83 is the fourth byte of the second page, so the read has to pick the right page
  // first.
  back->Seek(0x80 + 3, QVDB::kSeekFromStart);
  EXPECT_EQ(back->GetByte(), 0x5A);
}

TEST_F(PagedSection, HolesReadAsZerosWithoutTouchingTheFile) {
  qvtest::Bytes data(0x80 * 3, 0x11);
  QVDbFileSectionR32* section = write(L"AcDb:AppInfo", data);
  // Drop the middle page: a hole in the descriptor written back.
  section->m_pages[1].m_pageId = 0;
  auto back = readBack(*section);
  ASSERT_EQ(back->m_pages.size(), 3u);
  EXPECT_EQ(back->m_pages[1].m_data, nullptr);
  // 0x85 lies in the dropped page, from 0x80 to 0xFF, and gives 0 although 0x11 was written there.
  // The third page still starts at 0x100, so a hole keeps its place in the section.
  back->Seek(0x80 + 5, QVDB::kSeekFromStart);
  EXPECT_EQ(back->GetByte(), 0);
  back->Seek(2 * 0x80, QVDB::kSeekFromStart);
  EXPECT_EQ(back->GetByte(), 0x11);
}

TEST_F(PagedSection, SeeksOutsideTheSectionFail) {
  QVDbFileSectionR32* section = write(L"AcDb:Header", qvtest::Bytes(40, 1));
  struct Case {
    long offset;
    QVDB::SeekType origin;
    const char* error;
  };
  // With 40 bytes, 41 from the start and 1 from the end are the same position, one beyond the end.
  // An unknown origin gives a different error, even with offset 0.
  const Case cases[] = {
      {41, QVDB::kSeekFromStart, Msg::kSectionEndOfFile},
      {-1, QVDB::kSeekFromStart, Msg::kSectionEndOfFile},
      {1, QVDB::kSeekFromEnd, Msg::kSectionEndOfFile},
      {0, static_cast<QVDB::SeekType>(3), Msg::kSectionInvalidInput},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorOf([&] { section->Seek(c.offset, c.origin); }), c.error) << c.offset;
  // The end itself is a valid target: the seek returns the new position, and only then does the
  // section report end of file.
  EXPECT_EQ(section->Seek(40, QVDB::kSeekFromStart), 40);
  EXPECT_TRUE(section->IsEof());
}

}  // namespace
