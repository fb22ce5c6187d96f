/*
 * Passes the host's button events on to the dialog and deletes itself when the last reference is
 * released. File page events do nothing unless the dialog is an ExpDWGDXFDialogEx; the symbol and
 * layer events go to it directly. The dialog is held by reference and must outlive the handler.
 */
#include "ParamsDialogExpEventHandler.h"

#include "ExpDWGDXFDialogEx.h"

long ParamsDialogExpEventHandler::Release() {
  // Kept in a local, because the counter is gone after delete this.
  const long left = --m_counter;
  if (left == 0)
    delete this;
  return left;
}

void ParamsDialogExpEventHandler::DocButtonClick() {
  if (auto* ex = dynamic_cast<ExpDWGDXFDialogEx*>(&dlg_))
    ex->DocButtonClick();
}

void ParamsDialogExpEventHandler::FileButtonClick() {
  if (auto* ex = dynamic_cast<ExpDWGDXFDialogEx*>(&dlg_))
    ex->FileButtonClick();
}

void ParamsDialogExpEventHandler::CurrentDocumentCheckBoxValueChanged(bool checked) {
  if (auto* ex = dynamic_cast<ExpDWGDXFDialogEx*>(&dlg_))
    ex->CurrentDocumentCheckBoxValueChanged(checked);
}

void ParamsDialogExpEventHandler::SymbolsFileButtonClick() { dlg_.SymbolsFileButtonClick(); }
void ParamsDialogExpEventHandler::SymbolsDefaultFileButtonClick() { dlg_.SymbolsDefaultFileButtonClick(); }
void ParamsDialogExpEventHandler::SymbolsSaveButtonClick() { dlg_.SymbolsSaveButtonClick(); }
void ParamsDialogExpEventHandler::LACFileButtonClick() { dlg_.LACFileButtonClick(); }
void ParamsDialogExpEventHandler::LACDefaultFileButtonClick() { dlg_.LACDefaultFileButtonClick(); }
void ParamsDialogExpEventHandler::LACSaveButtonClick() { dlg_.LACSaveButtonClick(); }
