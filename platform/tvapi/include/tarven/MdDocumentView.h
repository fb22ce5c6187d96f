// The 2D model's view of a document, as an inserted view shows it.
#pragma once

#include <string>
#include <utility>

class MdDocumentView {
 public:
  MdDocumentView(int id, std::wstring name, unsigned state) : m_id(id), m_name(std::move(name)), m_state(state) {}
  int GetId() const { return m_id; }
  const std::wstring& GetName() const { return m_name; }
  // MoViewAndLayerState flags.
  unsigned GetState() const { return m_state; }

 private:
  int m_id;
  std::wstring m_name;
  unsigned m_state;
};
