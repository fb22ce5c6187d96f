// Kernel names: an item of a model is named by a main name (the owner's
// number) and the simple names of the steps that made it. Names compare by
// their hash, which depends only on the numbers a name holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using SimpleName = uint32_t;

class GkName {
 public:
  GkName() = default;
  explicit GkName(SimpleName main) : m_main(main) {}

  SimpleName GetMainName() const { return m_main; }
  // The steps are dropped: the name is the owner's alone again.
  void SetMainName(SimpleName main);
  const std::vector<SimpleName>& GetSimpleNames() const { return m_simple; }
  void AddSimpleName(SimpleName simple) { m_simple.push_back(simple); }
  // The same for equal names, in every process.
  std::size_t Hash() const;

  bool operator==(const GkName& other) const { return m_main == other.m_main && m_simple == other.m_simple; }
  bool operator!=(const GkName& other) const { return !(*this == other); }

 private:
  SimpleName m_main = 0;
  std::vector<SimpleName> m_simple;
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
