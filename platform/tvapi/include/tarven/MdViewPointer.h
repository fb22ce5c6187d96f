// A view pointer as the core holds it: the arrow and designation text that
// point to a view, and the pointer at the other end (a section's pointer is
// linked to the one at its view).
#pragma once

#include <tarven/TeFormater.h>

#include <memory>

class MdViewPointer : public MdViewObj {
 public:
  // Takes over the designation (may be null) and the linked pointer (may be
  // null: none linked).
  MdViewPointer(TaText* designation, MdViewPointer* linked)
      : MdViewObj(ot_viewPointer), m_designation(designation), m_linked(linked) {}
  bool IsEmpty() const override { return !m_designation; }
  // Null without one.
  const TaText* GetDesignationText() const { return m_designation.get(); }
  // The pointer linked to this one, null for none.
  const MdViewPointer* GetLinkedPointer() const { return m_linked.get(); }

 private:
  std::unique_ptr<TaText> m_designation;
  std::unique_ptr<MdViewPointer> m_linked;
};
