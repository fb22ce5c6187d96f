// Attributes of kernel items: a colour, the wire counts of a face, and the
// container that holds them, one of each type.
#pragma once

#include <gmk/GkItem.h>

#include <cstdint>
#include <memory>
#include <vector>

enum GkeAttributeType : int {
  at_Color = 1,
  at_WireCount = 109,
};

class GkAttribute : public GkRefItem {
 public:
  virtual GkeAttributeType AttributeType() const = 0;
  virtual GkAttribute* Duplicate() const = 0;
};

// A colour word 0x00BBGGRR.
class GkColor : public GkAttribute {
 public:
  explicit GkColor(uint32_t color = 0) : m_color(color) {}
  GkeAttributeType AttributeType() const override { return at_Color; }
  GkAttribute* Duplicate() const override { return new GkColor(*this); }
  uint32_t GetColor() const { return m_color; }
  void SetColor(uint32_t color) { m_color = color; }
  uint8_t Red() const { return uint8_t(m_color); }
  uint8_t Green() const { return uint8_t(m_color >> 8); }
  uint8_t Blue() const { return uint8_t(m_color >> 16); }

 private:
  uint32_t m_color;
};

// How many isolines a face shows along u and v.
class GkWireCount : public GkAttribute {
 public:
  GkWireCount(unsigned long u, unsigned long v) : m_u(u), m_v(v) {}
  GkeAttributeType AttributeType() const override { return at_WireCount; }
  GkAttribute* Duplicate() const override { return new GkWireCount(*this); }
  unsigned long GetU() const { return m_u; }
  unsigned long GetV() const { return m_v; }
  void SetU(unsigned long u) { m_u = u; }
  void SetV(unsigned long v) { m_v = v; }

 private:
  unsigned long m_u;
  unsigned long m_v;
};

// Holds at most one attribute of each type, each with a reference of its own.
class GkAttributeContainer {
 public:
  GkAttributeContainer() = default;
  GkAttributeContainer(const GkAttributeContainer& other);
  GkAttributeContainer& operator=(const GkAttributeContainer& other);
  ~GkAttributeContainer();

  // A copy of the attribute in place of the one of its type.
  void SetSimpleAttribute(const GkAttribute& attribute);
  // The attribute of that type, or null.
  GkAttribute* SetSimpleAttribute(GkeAttributeType type) const;
  // Takes a reference to `attribute` (a copy of it when `copy`), in place of
  // one of its type when `replace`; false when one is there and not replaced.
  bool AddAttribute(GkAttribute* attribute, bool replace, bool copy);
  std::size_t Count() const { return m_attributes.size(); }
  const GkAttribute* Get(std::size_t i) const { return i < m_attributes.size() ? m_attributes[i] : nullptr; }

 private:
  void Clear();
  std::vector<GkAttribute*> m_attributes;
};
