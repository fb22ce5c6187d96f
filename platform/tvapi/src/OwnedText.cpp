/*
 * Presents the lines that an owner record holds under one part as a single text. No lines are kept
 * here: every read asks dimensionTextLines for them again, so a line added through AddLine needs
 * no refresh. Reading joins the lines with newlines, while the text style is written to and read
 * from the first line alone.
 */
#include "OwnedText.h"

#include <tvhost/Host.h>

#include <string>

namespace tvhost::model {
namespace {

std::wstring lineText(const tvapi::ITextLinePtr& line) {
  std::wstring chars;
  for (std::size_t i = 0; i < line->GetItemCount(); ++i)
    if (tvapi::ITextItemPtr item = line->GetItem(i))
      chars += item->GetChars();
  // The items' characters win; the line's own string counts only when they give none.
  return chars.empty() ? line->GetString() : chars;
}

}  // namespace

void OwnedText::SetText(const std::wstring&) { Unimplemented("IText::SetText of an owned text"); }

std::wstring OwnedText::GetText() {
  std::wstring all;
  const auto lines = dimensionTextLines(*owner_, part_);
  for (std::size_t n = 0; n < lines.size(); ++n)
    all += (n == 0 ? L"" : L"\n") + lineText(lines[n]);
  return all;
}

// The owner's record type holds no key of its own for it: kept on the first line.
void OwnedText::SetTextStyle(int style) {
  const auto lines = dimensionTextLines(*owner_, part_);
  if (!lines.empty())
    lines.front()->SetTextStyle(style);
}

int OwnedText::GetTextStyle() {
  const auto lines = dimensionTextLines(*owner_, part_);
  return lines.empty() ? 0 : lines.front()->GetTextStyle();
}

tvapi::ITextLinePtr OwnedText::AddLine(int type) {
  tvapi::ITextLinePtr line = addDimensionTextLine(*owner_, part_);
  // The type is written only when it differs from normal text.
  if (line && type != tvapi::tvTLNormalText)
    if (auto* record = dynamic_cast<Record*>(line.get()))
      record->setInt("type", type);
  return line;
}

std::size_t OwnedText::GetLinesCount() { return dimensionTextLines(*owner_, part_).size(); }

tvapi::ITextLinePtr OwnedText::GetLine(std::size_t index) {
  const auto lines = dimensionTextLines(*owner_, part_);
  return index < lines.size() ? lines[index] : nullptr;
}

}  // namespace tvhost::model
