// Kernel names: an item of a model is named by a main name (the owner's
// number) and the simple names of the steps that made it, stored as one list
// of 32-bit ids. Names compare by their ids; Hash depends only on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using SimpleName = uint32_t;

class GkName {
 public:
  // CachedHash before anyone stored one.
  static constexpr uint32_t kNoHash = 0xFFFFFFFF;

  GkName() = default;
  explicit GkName(SimpleName main) : m_ids{main} {}
  // The ids as stored: the main name first, then the simple names.
  explicit GkName(std::vector<uint32_t> ids) : m_ids(std::move(ids)) {}

  const std::vector<uint32_t>& Ids() const { return m_ids; }
  bool IsEmpty() const { return m_ids.empty(); }
  SimpleName GetMainName() const { return m_ids.empty() ? 0 : m_ids.front(); }
  // The steps are dropped: the name is the owner's alone again.
  void SetMainName(SimpleName main);
  std::vector<SimpleName> GetSimpleNames() const;
  void AddSimpleName(SimpleName simple);
  // The same for equal names, in every process.
  std::size_t Hash() const;
  // A hash of the caller's own kind kept with the name (the legacy curves
  // key names this way); reset by every change.
  uint32_t CachedHash() const { return m_hash; }
  void SetHash(uint32_t hash) const { m_hash = hash; }

  bool operator==(const GkName& other) const { return m_ids == other.m_ids; }
  bool operator!=(const GkName& other) const { return !(*this == other); }

 private:
  std::vector<uint32_t> m_ids;
  mutable uint32_t m_hash = kNoHash;
};

// What a name is made on: a topology item of the model, or a proxy that
// stands for one where there is no model item (marks and their hot points).
class GkTopologyItem {
 public:
  virtual ~GkTopologyItem() = default;
  // The simple name the item adds to names made on it; 0 adds none.
  virtual SimpleName ItemName() const { return 0; }
};

class GkNameMaker {
 public:
  explicit GkNameMaker(SimpleName main) : m_main(main) {}
  SimpleName GetMainName() const { return m_main; }
  // The name of `item` made by the step `simple` of the owner `main`.
  GkName MakeName(SimpleName main, SimpleName simple, const GkTopologyItem& item) const;
  static std::unique_ptr<GkTopologyItem> CreateTopologyProxy();

 private:
  SimpleName m_main;
};
