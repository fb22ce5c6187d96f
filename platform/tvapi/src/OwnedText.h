// The text an owner record holds as lines of one part of it: a tolerance
// cell's compartment, a leader's text at one place of its shelf. The lines
// are text line records with items (Objects2D.cpp).
#pragma once

#include "Model.h"

#include <tvapi/Properties.h>

namespace tvhost::model {

class OwnedText final : public Counted, public tvapi::IText {
 public:
  OwnedText(Record& owner, int part) : owner_(&owner), part_(part) {}
  TVHOST_FACES(OwnedText, tvapi::IText)

  // The lines' strings, or their items' characters, one line a row.
  void SetText(const std::wstring&) override;
  std::wstring GetText() override;
  bool EditText(tvapi::PropertyWindowHandle) override { return false; }
  void SetTextStyle(int style) override;
  int GetTextStyle() override;
  tvapi::ITextLinePtr AddLine(int type) override;
  std::size_t GetLinesCount() override;
  tvapi::ITextLinePtr GetLine(std::size_t index) override;

 private:
  Ref<Record> owner_;
  int part_;
};

}  // namespace tvhost::model
