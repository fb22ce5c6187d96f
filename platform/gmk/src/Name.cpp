#include <gmk/GkName.h>

namespace {

// FNV-1a over the numbers' bytes, so a hash never depends on the process.
constexpr std::size_t kHashStart = 14695981039346656037ull;
constexpr std::size_t kHashPrime = 1099511628211ull;

std::size_t mix(std::size_t hash, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    hash ^= (value >> (8 * i)) & 0xFFu;
    hash *= kHashPrime;
  }
  return hash;
}

}  // namespace

void GkName::SetMainName(SimpleName main) {
  m_main = main;
  m_simple.clear();
}

std::size_t GkName::Hash() const {
  std::size_t hash = mix(kHashStart, m_main);
  // The count keeps (1, [2]) apart from (1, [2, 0]).
  hash = mix(hash, uint32_t(m_simple.size()));
  for (SimpleName s : m_simple)
    hash = mix(hash, s);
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
