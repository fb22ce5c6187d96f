// The processor base of nested data that is not an entity: the common
// attributes of non-entity objects, read again on every call. It binds no
// object to a handle; a derived processor with attributes of its own calls
// readAttributes first and then reads them.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <cstdint>
#include <vector>

namespace XmlProcessor {

class DbObject : public Base {
 public:
  DbObject() = default;
  void readAttributes(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) override;

  std::uint64_t handle() const { return m_handle; }
  std::uint32_t objectFlags() const { return m_objectFlags; }
  std::uint64_t ownerHandle() const { return m_ownerHandle; }
  bool noXDictionary() const { return m_noXDictionary; }
  std::uint64_t xDictHandle() const { return m_xDictHandle; }
  std::uint32_t reactorCount() const { return m_reactorCount; }
  bool reactorsComplete() const { return m_reactorsComplete; }
  const std::vector<std::uint64_t>& reactors() const { return m_reactors; }

 protected:
  std::uint64_t m_handle = 0;
  std::uint32_t m_objectFlags = 0;
  std::uint64_t m_ownerHandle = 0;
  bool m_noXDictionary = true;
  std::uint64_t m_xDictHandle = 0;
  std::uint32_t m_reactorCount = 0;
  bool m_reactorsComplete = false;
  std::vector<std::uint64_t> m_reactors;
};

}  // namespace XmlProcessor
