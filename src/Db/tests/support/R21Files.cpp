/*
 * Sets up an R21 file manager with a database, a buffer and a fixed random seed, and supplies
 * sections and data for it. Constructing from bytes runs the default constructor first, then
 * rewinds the buffer so that reading starts at the first byte. Sections are cut into pages and
 * handed to the controller, and sectionBytes reads one back whole.
 */
#include "support/R21Files.h"

#include "Database/DatabaseImpl.h"

#include <cstring>
#include <random>

namespace qvtest {

R21Rig::R21Rig() {
  QVDbDatabaseImpl::getImpl(&db)->setLastSavedAsVersion(QVDB::kDHL_1021);
  manager = std::make_unique<R21FileRWManager>(&file, db, nullptr);
  controller().m_random.Generate(kR21TestSeed);
  controller().m_header.randomSeed = kR21TestSeed;
}

R21Rig::R21Rig(const R21Bytes& bytes) : R21Rig() {
  buffer.PutBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  buffer.Rewind();
}

R21Rig::~R21Rig() = default;

R21Bytes R21Rig::bytes() {
  const std::uint64_t size = buffer.GetSize();
  R21Bytes out(size);
  // The position is put back afterwards, so looking at the bytes does not disturb a read or write
  // under way.
  const long at = buffer.Tell();
  buffer.Seek(0, QVDB::kSeekFromStart);
  if (size != 0)
    buffer.GetBytes(out.data(), static_cast<unsigned>(size));
  buffer.Seek(at, QVDB::kSeekFromStart);
  return out;
}

QVDwgFileSectionR21* addSection(R21Rig& rig, const std::wstring& name, const R21Bytes& data,
                                std::uint64_t pageSize, std::int64_t encoded) {
  auto* section = new QVDwgFileSectionR21(rig.file, rig.manager.get());
  section->m_name = name.c_str();
  section->m_pageSize = pageSize;
  section->m_encoded = encoded;
  section->m_compressed = R21FileRWManager::IsCompressedSection(section->m_name);
  // pageSize must not be 0, or the loop never ends on non-empty data. 1000 bytes at 400 a page
  // give offsets 0, 400 and 800 with 400, 400 and 200 bytes; empty data gives no page.
  for (std::uint64_t at = 0; at < data.size(); at += pageSize) {
    QVDbPagedStreamR21::Page page;
    page.m_dataOffset = at;
    page.m_pageSize = pageSize;
    page.m_dataSize = std::min<std::uint64_t>(pageSize, data.size() - at);
    page.AllocData(page.m_dataSize);
    std::memcpy(page.m_data, data.data() + at, page.m_dataSize);
    section->m_pages.push_back(page);
  }
  section->m_size = data.size();
  section->m_pageCount = static_cast<std::int64_t>(section->m_pages.size());
  section->Rewind();
  // A section that PutSection hands back is deleted here; for a null pointer delete does nothing.
  delete rig.controller().PutSection(section);
  return section;
}

R21Bytes sectionBytes(QVDbPagedStreamR21& section) {
  R21Bytes out(section.GetSize());
  section.Rewind();
  if (!out.empty())
    section.GetBytes(out.data(), static_cast<unsigned>(out.size()));
  return out;
}

std::vector<R21FileRWManager::R21FileController::Page> readTable(
    const std::vector<R21FileRWManager::R21FileController::Page>& written) {
  std::vector<R21FileRWManager::R21FileController::Page> table(written.size() + 1);
  for (const auto& page : written) {
    // Pages are indexed by the magnitude of their id. Ids 3 and -5 start with a table of 3 slots,
    // grown to 4 and then 6; slots no page claims stay default-made.
    const std::uint64_t id = page.m_id < 0 ? -page.m_id : page.m_id;
    if (id >= table.size())
      table.resize(id + 1);
    table[id] = page;
  }
  return table;
}

R21Bytes noise(std::size_t n, std::uint32_t seed) {
  // The standard fixes this generator's sequence, so one seed gives the same bytes on each run.
  std::mt19937 rng(seed);
  R21Bytes out(n);
  for (auto& b : out)
    b = static_cast<std::uint8_t>(rng());
  return out;
}

R21Bytes text(std::size_t n) {
  static const char kWords[] = "the section holds words that repeat, and words that repeat pack well; ";
  R21Bytes out(n);
  // The array's terminating zero is left out of the cycle.
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::uint8_t>(kWords[i % (sizeof kWords - 1)]);
  return out;
}

}  // namespace qvtest
