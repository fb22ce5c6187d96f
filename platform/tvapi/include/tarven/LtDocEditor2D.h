// The core's editor of a 2D document (a drawing or a fragment): the editor of
// every document, with the document behind it and its user storages.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/LtUserStorages.h>

#include <memory>

class TeFormater;

class LtDocEditor2D : public GrDocumentEditor {
 public:
  // Takes over the document's plain editor, to which it answers.
  LtDocEditor2D(std::unique_ptr<GrDocumentEditor> editor);

  bool IsSheet() const override { return m_editor->IsSheet(); }
  MdUndoProcessor* GetUndoProc() override { return m_editor->GetUndoProc(); }
  void GetGabarit(GkRect& rect) const override { m_editor->GetGabarit(rect); }
  MdViewEditor* GetViewEditor(int number) override { return m_editor->GetViewEditor(number); }
  tvapi::ITarvenDocumentPtr GetApiDocument() override { return m_editor->GetApiDocument(); }

  TarvenDocument* GetDocument() override { return m_editor->GetDocument(); }
  // Null when the host keeps none for the document.
  LtUserStorages* GetStorages() { return &m_storages; }
  // The errors counted while libraries work in the document.
  int GetErrorCount() const { return m_errorCount; }
  void AddError() { ++m_errorCount; }
  // The formatter of the text being edited; null for none.
  TeFormater* GetActiveFormatter() const { return m_formatter; }
  void SetActiveFormatter(TeFormater* formatter) { m_formatter = formatter; }

 private:
  std::unique_ptr<GrDocumentEditor> m_editor;
  LtUserStorages m_storages;
  int m_errorCount = 0;
  TeFormater* m_formatter = nullptr;
};

namespace CECore {
// The current view editor of the 2D document: the visual editor of the
// document's view window when one is open, else as for any document.
MdViewEditor* CurrentViewEditor(LtDocEditor2D* editor, bool create);
}  // namespace CECore
