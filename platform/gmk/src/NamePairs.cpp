/*
 * Sorts a list of name pairs and drops repeats when first needed, then inserts at the lower bound
 * so that the order holds.
 */
#include <gmk/GkNames.h>

#include <algorithm>

void GkNamePairSet::Order() {
  if (m_sorted)
    return;
  std::sort(m_pairs.begin(), m_pairs.end());
  m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end()), m_pairs.end());
  m_sorted = true;
}

bool GkNamePairSet::SortedInsert(const GkNamePair& pair) {
  Order();
  const auto at = std::lower_bound(m_pairs.begin(), m_pairs.end(), pair);
  if (at != m_pairs.end() && *at == pair)
    return false;
  m_pairs.insert(at, pair);
  return true;
}
