// Tarven's drawing environment (DE::mtr): the view that decompositions are
// stored in, and the document editor whose document takes them.
#pragma once

#include <tarven/Core2D.h>

namespace DE {

class DrawEnvironment {
 public:
  // Draws into the view from now on.
  void Init(MdViewEditor* view) { m_outView = view; }
  MdViewEditor* GetOutViewEditor() const { return m_outView; }
  GrDocumentEditor* GetGroupEditor() const { return m_groupEditor; }
  void SetGroupEditor(GrDocumentEditor* editor) { m_groupEditor = editor; }

 private:
  MdViewEditor* m_outView = nullptr;
  GrDocumentEditor* m_groupEditor = nullptr;
};

// Empty again after tvhost::Reset.
extern DrawEnvironment mtr;

inline MdViewEditor* GetOutViewEditor() { return mtr.GetOutViewEditor(); }
inline GrDocumentEditor* GetGroupEditor() { return mtr.GetGroupEditor(); }

}  // namespace DE
