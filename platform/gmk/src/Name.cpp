/*
 * Keeps a name as one list of numbers, the main one first and the simple ones after it, and hashes
 * it by value.
 */
#include <gmk/GkName.h>

namespace {

// FNV-1a over the numbers' bytes, so a hash never depends on the process.
constexpr std::size_t kHashStart = 14695981039346656037ull;
constexpr std::size_t kHashPrime = 1099511628211ull;

std::size_t mix(std::size_t hash, uint32_t value) {
  // Lowest byte first by shifting, whatever the machine's byte order: 0x0102 feeds 02, 01, 00, 00.
  for (int i = 0; i < 4; ++i) {
    hash ^= (value >> (8 * i)) & 0xFFu;
    hash *= kHashPrime;
  }
  return hash;
}

}  // namespace

void GkName::SetMainName(SimpleName main) {
  // Leaves one entry, so simple names added earlier are dropped.
  m_ids.assign(1, main);
  m_hash = kNoHash;
}

std::vector<SimpleName> GkName::GetSimpleNames() const {
  if (m_ids.size() < 2)
    return {};
  return std::vector<SimpleName>(m_ids.begin() + 1, m_ids.end());
}

void GkName::AddSimpleName(SimpleName simple) {
  // Slot 0 belongs to the main name; without this 0 the first simple name would take its place.
  if (m_ids.empty())
    m_ids.push_back(0);
  m_ids.push_back(simple);
  m_hash = kNoHash;
}

std::size_t GkName::Hash() const {
  std::size_t hash = mix(kHashStart, GetMainName());
  // The count keeps (1, [2]) apart from (1, [2, 0]).
  const std::size_t simple = m_ids.empty() ? 0 : m_ids.size() - 1;
  hash = mix(hash, uint32_t(simple));
  for (std::size_t i = 1; i < m_ids.size(); ++i)
    hash = mix(hash, m_ids[i]);
  return hash;
}

GkName GkNameMaker::MakeName(SimpleName main, SimpleName simple, const GkTopologyItem& item) const {
  GkName name(main);
  name.AddSimpleName(simple);
  if (SimpleName own = item.ItemName())
    name.AddSimpleName(own);
  return name;
}

std::unique_ptr<GkTopologyItem> GkNameMaker::CreateTopologyProxy() { return std::make_unique<GkTopologyItem>(); }
