// Topology paths as the legacy curves use them: an index path with a cached
// key, and the simple name maker that carries the versions of the model
// being rebuilt (names themselves are GkName).
#pragma once

#include <gmk/GkName.h>
#include <gmk/Tape.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A path of component ids from the model to a component.
class GkPath {
 public:
  GkPath() = default;
  explicit GkPath(std::vector<uint32_t> ids) : m_ids(std::move(ids)) {}
  const std::vector<uint32_t>& Ids() const { return m_ids; }
  std::size_t Count() const { return m_ids.size(); }
  bool operator==(const GkPath& other) const { return m_ids == other.m_ids; }

 private:
  std::vector<uint32_t> m_ids;
};

// Up to 255 components; the key of the path is cached, 0xFFFFFFFF meaning
// not computed. Whoever computes the key stores it with SetHash.
class GkIdArr {
 public:
  static constexpr uint32_t kNoHash = 0xFFFFFFFF;
  static constexpr std::size_t kMaxCount = 255;

  std::size_t Count() const { return m_ids.size(); }
  uint32_t operator[](std::size_t i) const { return m_ids[i]; }
  const uint32_t* Data() const { return m_ids.data(); }
  // False when the path is full.
  bool Add(uint32_t id) {
    if (m_ids.size() >= kMaxCount)
      return false;
    m_ids.push_back(id);
    m_hash = kNoHash;
    return true;
  }
  void SetLast(uint32_t id) {
    if (!m_ids.empty())
      m_ids.back() = id;
    m_hash = kNoHash;
  }
  uint32_t CachedHash() const { return m_hash; }
  void SetHash(uint32_t hash) const { m_hash = hash; }
  void ClearHash() { m_hash = kNoHash; }

 private:
  std::vector<uint32_t> m_ids;
  mutable uint32_t m_hash = kNoHash;
};

// Two names the rebuild ties together (an item of one object and the item
// of another that stands for it), and a kind.
struct GkNamePair {
  GkName first;
  GkName second;
  int kind = -1;
  bool operator<(const GkNamePair& other) const {
    if (first.Ids() != other.first.Ids())
      return first.Ids() < other.first.Ids();
    if (second.Ids() != other.second.Ids())
      return second.Ids() < other.second.Ids();
    return kind < other.kind;
  }
  bool operator==(const GkNamePair& other) const {
    return first == other.first && second == other.second && kind == other.kind;
  }
};

// The name pairs of a rebuild; pairs may be appended unsorted until Order
// sorts them and drops duplicates.
class GkNamePairSet {
 public:
  std::size_t Count() const { return m_pairs.size(); }
  const GkNamePair& operator[](std::size_t i) const { return m_pairs[i]; }
  bool IsSorted() const { return m_sorted; }
  // Appends without ordering; the set is no longer marked sorted.
  void Append(const GkNamePair& pair) {
    m_pairs.push_back(pair);
    m_sorted = false;
  }
  // Sorts and drops duplicates unless already marked sorted.
  void Order();
  // False for a pair equal to one held.
  bool SortedInsert(const GkNamePair& pair);

 private:
  std::vector<GkNamePair> m_pairs;
  bool m_sorted = true;
};

// The name maker of one rebuild: a main name, the names it made, and the
// model's versions.
class GkSNameMaker {
 public:
  explicit GkSNameMaker(uint32_t mainName = 0xFFFFFFFF) : m_main(mainName) {}
  uint32_t MainName() const { return m_main; }
  const std::vector<GkName>& Names() const { return m_names; }
  void AddName(const GkName& name) { m_names.push_back(name); }
  const VersionContainer& GetVersionContainer() const { return m_versions; }
  void SetVersionContainer(const VersionContainer& versions) { m_versions = versions; }
  uint32_t GetAppVersion() const { return m_versions.GetAppVersion(); }
  uint32_t GetMathVersion() const { return m_versions.MathVersion(); }
  // The rebuild's set of name pairs (not owned), or null.
  GkNamePairSet* GetNamePairs() const { return m_pairs; }
  void SetNamePairs(GkNamePairSet* pairs) { m_pairs = pairs; }

 private:
  uint32_t m_main;
  GkNamePairSet* m_pairs = nullptr;
  std::vector<GkName> m_names;
  VersionContainer m_versions;
};
