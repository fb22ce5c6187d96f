// The field creator: a text with field codes parsed into a tree of nodes,
// one per field code, and the fields made of them.
#include "Text/DbFieldImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kCodeOpen[] = L"%<\\";
constexpr wchar_t kCloseMarker[] = L">%";
// Memory references: a text from outside names nothing by them.
constexpr wchar_t kChildIdMarker[] = L"%<\\_FldId ";
constexpr wchar_t kObjectIdMarker[] = L"%<\\_ObjId ";
// Deeper nesting stays text: a text from a file must not run the parser
// out of stack.
constexpr int kMaxNesting = 64;

QVDB::String childMarker(unsigned index) {
  QVDB::String text;
  text.format(L"%%<\\_FldIdx %u>%%", index);
  return text;
}

void positionsOf(const QVDB::String& text, const wchar_t* part, QVArray<int>* positions) {
  for (auto at = text.find(part); at != QVDB::String::npos; at = text.find(part, at + 1))
    positions->push_back(static_cast<int>(at));
}

QVDbField* newField() {
  QVRxClass* cls = QVDbField::desc();
  if (cls == nullptr || cls->constructor() == nullptr)
    return nullptr;
  QVRxObject* made = cls->create();
  auto* field = dynamic_cast<QVDbField*>(made);
  if (field == nullptr)
    delete made;
  return field;
}

bool holds(const QVDbField* parent, const QVDbField* child) {
  const QVDbFieldImpl* impl = parent != nullptr ? QVDbFieldImpl::getImpl(parent) : nullptr;
  if (impl == nullptr)
    return false;
  for (unsigned i = 0; i < impl->childFields.numEntries(); ++i)
    if (impl->childFields.getFieldAt(i, QVDB::kForRead) == child)
      return true;
  return false;
}

// Frees the fields of a tree that failed to become one: each field its
// parent does not hold; a held one goes with its parent.
void freeFields(FieldNode& node, QVDbField* parent, QVDbField* keep) {
  for (FieldNode& child : node.children)
    freeFields(child, node.field, keep);
  if (node.field != nullptr && node.field != keep && !node.field->isDBRO() && !holds(parent, node.field))
    delete node.field;
  node.field = nullptr;
}

}  // namespace

QVFieldCreator::QVFieldCreator(QVDB::String text, QVDbDatabase* database)
    : m_text(std::move(text)), m_database(database) {}

bool QVFieldCreator::createIndexes(const QVDB::String& text, QVArray<int>* opens, QVArray<int>* closes) {
  const unsigned before = opens->size();
  positionsOf(text, kCodeOpen, opens);
  if (opens->size() == before)
    return false;
  positionsOf(text, kCloseMarker, closes);
  return opens->size() - before == closes->size();
}

bool QVFieldCreator::process() {
  m_root.code = m_text;
  return process(m_text, &m_root);
}

bool QVFieldCreator::process(const QVDB::String& text, FieldNode* node) {
  static thread_local int depth = 0;
  if (depth >= kMaxNesting)
    return false;
  struct Nesting {
    Nesting() { ++depth; }
    ~Nesting() { --depth; }
  } nesting;

  QVArray<int> opens;
  QVArray<int> closes;
  if (!createIndexes(text, &opens, &closes))
    return false;
  const unsigned n = opens.size();
  auto spanOf = [&text](int from, int lastClose) {
    return text.substr(static_cast<unsigned long>(from), static_cast<unsigned long>(lastClose - from + 2));
  };

  // One chain, nested or single: one node for all of it.
  if (opens[n - 1] < closes[0]) {
    FieldNode child;
    child.code = spanOf(opens[0], closes[n - 1]);
    node->children.push_back(child);
    return true;
  }

  std::vector<int> pending;
  std::vector<int> taken;
  unsigned k = 0;
  unsigned i = 0;
  QVDB::String inner;
  while (k < n && i < n) {
    unsigned j = 0;
    while (k < n && opens[k] < closes[i]) {
      pending.push_back(opens[k++]);
      ++j;
    }
    if (k < n) {
      for (unsigned t = 0; t < j && i < n && closes[i] < opens[k]; ++t)
        taken.push_back(closes[i++]);
    } else {
      for (unsigned t = 0; t < j && i < n; ++t)
        taken.push_back(closes[i++]);
    }
    if (j == 0 && !pending.empty() && i < n)
      taken.push_back(closes[i++]);
    // A close before every open still pending matches nothing: it stays
    // text, and the parse goes on after it.
    if (taken.empty()) {
      ++i;
      continue;
    }
    const int last = taken.back();
    int first = -1;
    for (std::size_t t = 0; t < taken.size() && !pending.empty(); ++t) {
      first = pending.back();
      pending.pop_back();
    }
    taken.clear();
    if (first < 0)
      continue;
    const QVDB::String span = spanOf(first, last);
    if (pending.empty()) {
      process(span, node);
      inner.clear();
    } else {
      inner += span;
    }
  }
  // The opens still pending are matched by the closes not read yet, the
  // innermost first; those without one stay text.
  const std::size_t matched = std::min<std::size_t>(pending.size(), n - i);
  if (matched == 0) {
    if (!inner.isEmpty())
      process(inner, node);
  } else {
    // Fields side by side inside pending codes: the outermost matched open
    // starts the node, so the outer code is kept whole.
    FieldNode child;
    process(inner, &child);
    child.code = spanOf(pending[pending.size() - matched], closes[n - 1]);
    node->children.push_back(child);
  }
  return true;
}

QVDbField* QVFieldCreator::makeFields(FieldNode* node, bool create) {
  if (create) {
    node->field = newField();
    if (node->field == nullptr)
      return nullptr;
  }
  QVDB::String working = node->code;
  for (unsigned i = 0; i < node->children.size(); ++i) {
    FieldNode& child = node->children[i];
    working.replace(child.code.c_str(), childMarker(i).c_str());
    if (makeFields(&child, true) == nullptr)
      return nullptr;
  }
  node->processedCode = working;
  return create ? node->field : nullptr;
}

bool QVFieldCreator::setCodes(FieldNode& node, int flags) {
  QVArray<QVDbField*> children;
  for (FieldNode& child : node.children) {
    if (!setCodes(child, 0))
      return false;
    children.push_back(child.field);
  }
  return node.field != nullptr &&
         node.field->setFieldCode(node.processedCode.c_str(), flags, &children) == QVDB::eOk;
}

QVDbField* QVFieldCreator::makeFields() {
  // A number in memory names nothing in a text: such a text stays text.
  if (m_root.children.isEmpty() || m_text.find(kChildIdMarker) != QVDB::String::npos ||
      m_text.find(kObjectIdMarker) != QVDB::String::npos)
    return nullptr;
  QVDbField* root = makeFields(&m_root, true);
  if (root == nullptr || !setCodes(m_root, QVDbField::kTextField | QVDbField::kPreserveFields) ||
      (m_database != nullptr && root->postInDatabase(m_database) != QVDB::eOk)) {
    freeFields(m_root, nullptr, nullptr);
    return nullptr;
  }
  return root;
}

bool QVFieldCreator::makeFields(QVDbField* field) {
  if (field == nullptr || m_root.children.isEmpty() || m_text.find(kChildIdMarker) != QVDB::String::npos ||
      m_text.find(kObjectIdMarker) != QVDB::String::npos)
    return false;
  m_root.field = field;
  makeFields(&m_root, false);
  if (!setCodes(m_root, QVDbField::kTextField) ||
      (m_database != nullptr && field->postInDatabase(m_database) != QVDB::eOk)) {
    freeFields(m_root, nullptr, field);
    return false;
  }
  return true;
}

QVDbField* qvdbFieldCreator(QVDB::String text, QVDbDatabase* database) {
  if (database == nullptr)
    return nullptr;
  QVFieldCreator creator(std::move(text), database);
  return creator.process() ? creator.makeFields() : nullptr;
}

bool fieldCreator(QVDB::String text, QVDbDatabase* database, QVDbField* field) {
  QVFieldCreator creator(std::move(text), database);
  return creator.process() && creator.makeFields(field);
}
