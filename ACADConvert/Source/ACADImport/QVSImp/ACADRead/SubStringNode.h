// A text split at the sequences of the import's special-symbol list: every
// sequence becomes Tarven's symbol code, the plain parts between them have
// Tarven's control characters doubled, and an inserted code is never
// touched by that escaping.
#pragma once

#include "ImpSpecSymbols.h"

#include <cstddef>
#include <memory>
#include <string>

// A node owning its two subtrees.
template <class Node>
class BinaryTreeNode {
 public:
  BinaryTreeNode() = default;
  BinaryTreeNode(const BinaryTreeNode&) = delete;
  BinaryTreeNode& operator=(const BinaryTreeNode&) = delete;
  virtual ~BinaryTreeNode() {
    delete m_pNodeLChild;
    // The right spine grows with every occurrence of a sequence; taking it
    // down link by link keeps long texts off the stack.
    Node* right = m_pNodeRChild;
    m_pNodeRChild = nullptr;
    while (right) {
      Node* next = right->m_pNodeRChild;
      right->m_pNodeRChild = nullptr;
      delete right;
      right = next;
    }
  }

  bool HasBothChildren() const { return m_pNodeLChild != nullptr && m_pNodeRChild != nullptr; }

  Node* m_pNodeLChild = nullptr;
  Node* m_pNodeRChild = nullptr;
};

// A leaf holds plain text; a symbol node holds the symbol code, with the
// text before the sequence on its left and the text after it on its right.
class SubStringNode : public BinaryTreeNode<SubStringNode> {
 public:
  // The tree over text from the list's entry firstEntry on; the list (the
  // import's own one unless given) must outlive the tree.
  explicit SubStringNode(const std::wstring& text, std::size_t firstEntry = 0);
  SubStringNode(const std::wstring& text, std::size_t firstEntry, const SymbolsReplacementList& symbols);

  void ConstructSubTree(std::size_t firstEntry);
  // The text in Tarven's form. Leaves are escaped on a copy, so the result
  // may be taken again.
  std::wstring GetResultString() const;
  // Inserts the whole of characters before each of its characters in text
  // (with one character: doubles every occurrence).
  static void DuplicateSpecSymbol(std::wstring& text, const std::wstring& characters);

  // The symbol code of a Tarven special symbol.
  static std::wstring SymbolCode(unsigned id);

  std::wstring m_strSubString;
  bool m_bHasSymbol = false;

 private:
  const SymbolsReplacementList* m_symbols;
};
