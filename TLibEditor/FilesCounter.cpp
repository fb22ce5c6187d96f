#include "FilesCounter.h"

#include "EditorNames.h"

#include <QDomNodeList>

namespace {

template <typename Visit>
void ForEachElement(const QDomElement& root, Visit visit) {
  const QDomNodeList elements = root.elementsByTagName(TyepNode::element);
  for (int i = 0; i < elements.size(); ++i)
    visit(elements.item(i).toElement());
}

}  // namespace

void FilesCounter::AddFiles(const QDomElement& root) {
  ForEachElement(root, [this](const QDomElement& element) {
    const QString file = element.attribute(ItemNames::file);
    if (!file.isEmpty())
      ++m_counts[file];
  });
}

void FilesCounter::RemoveFile(const QDomElement& elem, QStringList& deleted) {
  const QString file = elem.attribute(ItemNames::file);
  if (file.isEmpty())
    return;
  // A file no counted element names has no use to take away.
  const auto it = m_counts.find(file);
  if (it == m_counts.end() || it.value() == 0)
    return;
  if (--it.value() == 0)
    deleted.append(file);
}

void FilesCounter::RemoveElem(const QDomElement& elem, QStringList& deleted) {
  if (elem.tagName() == TyepNode::element) {
    RemoveFile(elem, deleted);
    return;
  }
  ForEachElement(elem, [&](const QDomElement& element) { RemoveFile(element, deleted); });
}
