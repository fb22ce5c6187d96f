#include "ACADRead/SubStringNode.h"

#include "ACADRead/Tuning.h"

namespace {

// Tarven reads these as control characters in plain text.
constexpr const wchar_t* kControlCharacters[] = {L"@", L"$", L"^", L"~", L"&", L"#"};

}  // namespace

SubStringNode::SubStringNode(const std::wstring& text, std::size_t firstEntry)
    : SubStringNode(text, firstEntry, arraySpecSymbols) {}

SubStringNode::SubStringNode(const std::wstring& text, std::size_t firstEntry,
                             const SymbolsReplacementList& symbols)
    : m_strSubString(text), m_symbols(&symbols) {
  ConstructSubTree(firstEntry);
}

std::wstring SubStringNode::SymbolCode(unsigned id) { return L"@" + std::to_wstring(id) + L"~"; }

void SubStringNode::ConstructSubTree(std::size_t firstEntry) {
  const SymbolsReplacementList& symbols = *m_symbols;
  // The right part is searched with the same entries again; it is built
  // here link by link over one copy of the text rather than by recursion
  // over copies of the rest, so that a text with many occurrences neither
  // nests deep nor costs its length squared. The left part only ever sees
  // later entries, so its depth is bounded by the list.
  std::wstring text = m_strSubString;
  std::size_t offset = 0;
  bool restCut = false;
  SubStringNode* node = this;
  while (node) {
    SubStringNode* next = nullptr;
    bool found = false;
    for (std::size_t k = firstEntry; k < symbols.size(); ++k) {
      const SymbolsReplacementInfo& entry = symbols[k];
      // An empty sequence would match everywhere and never shorten the text.
      if (entry.id == 0 || entry.text.empty())
        continue;
      const std::size_t p = text.find(entry.text, offset);
      if (p == std::wstring::npos)
        continue;
      if (p > offset)
        node->m_pNodeLChild = new SubStringNode(text.substr(offset, p - offset), k + 1, symbols);
      offset = p + entry.text.size();
      // The rest ends at a NUL; once cut, none is left behind it.
      if (!restCut) {
        if (const std::size_t nul = text.find(L'\0', offset); nul != std::wstring::npos)
          text.erase(nul);
        restCut = true;
      }
      if (offset < text.size()) {
        // Filled by this loop, not by its own constructor.
        node->m_pNodeRChild = new SubStringNode(std::wstring(), symbols.size(), symbols);
        next = node->m_pNodeRChild;
      }
      node->m_strSubString = SymbolCode(entry.id);
      node->m_bHasSymbol = true;
      firstEntry = k;
      found = true;
      break;
    }
    if (!found)
      node->m_strSubString = text.substr(offset);
    node = next;
  }
}

std::wstring SubStringNode::GetResultString() const {
  std::wstring result;
  for (const SubStringNode* node = this; node; node = node->m_pNodeRChild) {
    if (node->m_pNodeLChild)
      result += node->m_pNodeLChild->GetResultString();
    if (node->m_bHasSymbol) {
      result += node->m_strSubString;
    } else {
      std::wstring plain = node->m_strSubString;
      for (const wchar_t* control : kControlCharacters)
        DuplicateSpecSymbol(plain, control);
      result += plain;
    }
  }
  return result;
}

void SubStringNode::DuplicateSpecSymbol(std::wstring& text, const std::wstring& characters) {
  if (text.empty() || characters.empty())
    return;
  std::size_t pos = 0;
  while ((pos = text.find_first_of(characters, pos)) != std::wstring::npos) {
    text.insert(pos, characters);
    pos += characters.size() + 1;
  }
}
