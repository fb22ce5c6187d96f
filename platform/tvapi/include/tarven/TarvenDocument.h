// Tarven's document object behind a document host, as far as plug-ins read
// it: the product properties of the document (marking, name, mass, ...).
#pragma once

#include <map>
#include <string>

namespace ProductProperties {
enum SystemType : int {
  stMarking = 4,
  stName = 5,
  stMass = 8,
  stMaterial = 9,
};
}  // namespace ProductProperties

// The cell of the document's property table that holds a property.
int GetCellIdByProperty(ProductProperties::SystemType property);

class TarvenDocument {
 public:
  // Model documents (D3Document) are documents too.
  virtual ~TarvenDocument() = default;
  // The value of the property in cell `cellId` of the document or of
  // `object` (null: the document), its parts joined by `separator`; false,
  // and `value` untouched, when the document holds none. `calculated` tells
  // whether the value came from a formula.
  bool GetProductPropertyValue(int cellId, std::wstring& value, const void* object,
                               const std::wstring& separator, bool& calculated) const;
  // The host's side: fills a cell.
  void SetProductPropertyValue(int cellId, const std::wstring& value);
  // The containers a text formatter reads: local text styles, text styles
  // and fragment definitions. Opaque here: the host's formatter reads none.
  void* GetLocalTextStyles() { return &localTextStyles_; }
  void* GetTextStyles() { return &textStyles_; }
  void* GetAbstractFrgContainer() { return &fragments_; }
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

 private:
  std::map<int, std::wstring> cells_;
  bool readOnly_ = false;
  int localTextStyles_ = 0;
  int textStyles_ = 0;
  int fragments_ = 0;
};
