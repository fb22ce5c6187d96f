// The 2D model's layer: what the object interface shows of a layer, and
// where an external layer came from.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class MdLayer {
 public:
  MdLayer(int id, int number, std::wstring name, uint32_t color, bool visible, unsigned state, bool external,
          std::wstring prefix)
      : m_id(id), m_number(number), m_name(std::move(name)), m_color(color), m_visible(visible), m_state(state),
        m_external(external), m_prefix(std::move(prefix)) {}
  // The model's own id, unlike the number unique in the document.
  int GetId() const { return m_id; }
  int GetNumber() const { return m_number; }
  const std::wstring& GetName() const { return m_name; }
  uint32_t GetColor() const { return m_color; }
  bool IsVisible() const { return m_visible; }
  // MoViewAndLayerState flags.
  unsigned GetState() const { return m_state; }
  // The layer comes from another document.
  bool IsExternal() const { return m_external; }
  // What names of its source go before its own name; may be empty.
  const std::wstring& externalPrefix() const { return m_prefix; }

 private:
  int m_id;
  int m_number;
  std::wstring m_name;
  uint32_t m_color;
  bool m_visible;
  unsigned m_state;
  bool m_external;
  std::wstring m_prefix;
};
