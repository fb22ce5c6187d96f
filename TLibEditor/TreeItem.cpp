#include "TreeItem.h"

#include "EditorNames.h"
#include "QIconEngineTr.h"

#include <QByteArray>
#include <QIcon>
#include <QStringConverter>
#include <QTextStream>

namespace {

const QString kFolderIcon = QStringLiteral(":/elementsIcons/Folder.svg");
const QString kLocaleIcon = QStringLiteral(":/elementsIcons/Locale.svg");
const QString kUnknownIcon = QStringLiteral(":/elementsIcons/Unknown.svg");

// Extensions compare with case: "part.M3D" is no part.
QString ElementIconPath(const QString& file) {
  static const QMap<QString, QString> kIcons = {
      {QStringLiteral("frw"), QStringLiteral(":/elementsIcons/Fragment.svg")},
      {QStringLiteral("m3d"), QStringLiteral(":/elementsIcons/Part.svg")},
      {QStringLiteral("tdw"), QStringLiteral(":/elementsIcons/Text.svg")},
      {QStringLiteral("tbl"), QStringLiteral(":/elementsIcons/Table.svg")},
      {QStringLiteral("a3d"), QStringLiteral(":/elementsIcons/Assembly.svg")},
  };
  const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? file : file.mid(dot + 1);
  return kIcons.value(extension, kUnknownIcon);
}

// Built anew on every request: nothing is cached.
QIcon ItemIcon(const QString& path, bool gray) {
  QIcon icon(path);
  return gray ? QIcon(new QIconEngineTr(icon)) : icon;
}

bool IsNameRole(int column, int role) {
  return column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole);
}

}  // namespace

// --- TreeItem

TreeItem::TreeItem(const QDomElement& node, int row, ITreeItem* parent)
    : m_domNode(node), m_parent(parent), m_row(row) {}

QString TreeItem::DisplayName() const {
  return m_domNode.attribute(ItemNames::displayName);
}

QVariant TreeItem::getData(int /*column*/, int role) const {
  switch (role) {
    case ItemRole::Description:
      return m_domNode.firstChildElement(ItemNames::description).text();
    case ItemRole::Xml: {
      QByteArray bytes;
      QTextStream stream(&bytes);
      stream.setEncoding(QStringConverter::Utf8);
      m_domNode.save(stream, 1, QDomNode::EncodingFromTextStream);
      stream.flush();
      return bytes;
    }
    case ItemRole::Type:
      return QVariant::fromValue(getType());
    default:
      return {};
  }
}

void TreeItem::setData(int column, int role, const QVariant& val) {
  if (role == ItemRole::Description) {
    QDomElement description = m_domNode.firstChildElement(ItemNames::description);
    if (description.isNull()) {
      description = m_domNode.ownerDocument().createElement(ItemNames::description);
      m_domNode.appendChild(description);
    }
    QDomNode first = description.firstChild();
    if (first.isText())
      first.toText().setData(val.toString());
    else
      description.appendChild(m_domNode.ownerDocument().createTextNode(val.toString()));
  } else if (column == 0 && role == Qt::EditRole) {
    m_domNode.setAttribute(ItemNames::displayName, val.toString());
  } else if (role == ItemRole::Gray) {
    m_gray = val.toBool();
  }
}

void TreeItem::setDomNode(QDomElement node) {
  if (node.isNull())
    return;
  m_domNode.parentNode().replaceChild(node, m_domNode);
  m_domNode = node;
}

// --- TreeItemWithChilds

TreeItemWithChilds::TreeItemWithChilds(const QDomElement& node, int row, ITreeItem* parent)
    : TreeItem(node, row, parent) {}

TreeItemWithChilds::~TreeItemWithChilds() {
  qDeleteAll(m_childItems);
}

ITreeItem* TreeItemWithChilds::child(int i) {
  FillChildes();
  return m_childItems.value(i, nullptr);
}

int TreeItemWithChilds::childCount() {
  FillChildes();
  return static_cast<int>(m_childItems.size());
}

void TreeItemWithChilds::FillChildes() {
  if (!m_childItems.isEmpty())
    return;
  // All folders first, then all elements, each in document order.
  int counter = 0;
  FillNodes<TreeItemFolder>(counter, TyepNode::folder);
  FillNodes<TreeItemElem>(counter, TyepNode::element);
}

template <typename Item>
void TreeItemWithChilds::FillNodes(int& counter, const QString& typeNode) {
  for (QDomElement node = getDomNode().firstChildElement(typeNode); !node.isNull();
       node = node.nextSiblingElement(typeNode)) {
    m_childItems.append(new Item(node, counter++, this));
  }
}

int TreeItemWithChilds::GetFirstElem() const {
  for (int i = 0; i < m_childItems.size(); ++i) {
    if (m_childItems[i]->getType() != it_folder)
      return i;
  }
  return static_cast<int>(m_childItems.size());
}

ITreeItem* TreeItemWithChilds::addChild(ItemType type) {
  const int row = childCount();
  QDomElement node = getDomNode();
  const QString tag = type == it_elem ? TyepNode::element : TyepNode::folder;
  const QDomElement added = node.appendChild(node.ownerDocument().createElement(tag)).toElement();
  if (added.isNull())
    return nullptr;
  ITreeItem* item = type == it_elem ? static_cast<ITreeItem*>(new TreeItemElem(added, row, this))
                                    : new TreeItemFolder(added, row, this);
  m_childItems.append(item);
  return item;
}

bool TreeItemWithChilds::addChild(ITreeItem* item) {
  FillChildes();
  if (getDomNode().appendChild(item->getDomNode()).toElement().isNull())
    return false;
  m_childItems.append(item);
  return true;
}

bool TreeItemWithChilds::remove(int row, int count) {
  FillChildes();
  if (row < 0 || count < 0 || row + count > m_childItems.size())
    return false;
  QDomElement node = getDomNode();
  for (int i = row; i < row + count; ++i) {
    node.removeChild(m_childItems[i]->getDomNode());
    delete m_childItems[i];
  }
  m_childItems.remove(row, count);
  for (int i = row; i < m_childItems.size(); ++i)
    m_childItems[i]->setRow(i);
  return true;
}

// --- TreeItemFolder

QVariant TreeItemFolder::getData(int column, int role) const {
  if (column == 0 && role == Qt::DecorationRole)
    return ItemIcon(kFolderIcon, IsGray());
  if (IsNameRole(column, role))
    return DisplayName();
  return TreeItem::getData(column, role);
}

// --- TreeItemLocal

namespace {

QDomElement LibraryElement(QDomDocument& doc) {
  QDomElement library = doc.firstChildElement(TyepNode::library);
  if (library.isNull())
    library = doc.appendChild(doc.createElement(TyepNode::library)).toElement();
  return library;
}

}  // namespace

TreeItemLocal::TreeItemLocal(const QDomDocument& doc, const QString& _localName, int row,
                             ITreeItem* parent)
    : TreeItemLocal(QDomDocument(doc), _localName, row, parent, Own{}) {}

TreeItemLocal::TreeItemLocal(QDomDocument doc, const QString& _localName, int row,
                             ITreeItem* parent, Own)
    : TreeItemWithChilds(LibraryElement(doc), row, parent), localName(_localName), m_domDoc(doc) {}

QVariant TreeItemLocal::getData(int column, int role) const {
  if (column == 0) {
    switch (role) {
      case Qt::DisplayRole:
        return QStringLiteral("(%1) %2").arg(localName, DisplayName());
      case Qt::DecorationRole:
        return QIcon(kLocaleIcon);  // a locale is never cut, so never faded
      case Qt::EditRole:
        return DisplayName();
      case ItemRole::LocaleName:
        return localName;
      default:
        break;
    }
  }
  return TreeItem::getData(column, role);
}

// --- TreeItemElem

QVariant TreeItemElem::getData(int column, int role) const {
  const QString file = DomNode().attribute(ItemNames::file);
  if (role == ItemRole::FileName || (column == 1 && role == Qt::DisplayRole))
    return file;
  if (column == 0 && role == Qt::DecorationRole)
    return ItemIcon(ElementIconPath(file), IsGray());
  if (IsNameRole(column, role))
    return DisplayName();
  return TreeItem::getData(column, role);
}

void TreeItemElem::setData(int column, int role, const QVariant& val) {
  if (role == ItemRole::FileName)
    getDomNode().setAttribute(ItemNames::file, val.toString());
  else
    TreeItem::setData(column, role, val);
}

// --- TreeItemRoot

TreeItemRoot::~TreeItemRoot() {
  qDeleteAll(m_itemRoot);
}

ITreeItem* TreeItemRoot::child(int i) {
  return m_itemRoot.value(i, nullptr);
}

bool TreeItemRoot::remove(int row, int count) {
  if (row < 0 || count < 0 || row + count > m_itemRoot.size())
    return false;
  for (int i = row; i < row + count; ++i)
    delete m_itemRoot[i];
  m_itemRoot.remove(row, count);
  for (int i = row; i < m_itemRoot.size(); ++i)
    m_itemRoot[i]->setRow(i);
  return true;
}

int TreeItemRoot::getLocalRow(const QString& localName) const {
  for (int i = 0; i < m_itemRoot.size(); ++i) {
    if (m_itemRoot[i]->getData(0, ItemRole::LocaleName).toString() == localName)
      return i;
  }
  return -1;
}

bool TreeItemRoot::addLocal(const QDomDocument& doc, const QString& local) {
  if (getLocalRow(local) != -1)
    return false;
  m_itemRoot.append(new TreeItemLocal(doc, local, static_cast<int>(m_itemRoot.size()), this));
  return true;
}

void TreeItemRoot::getLocalDocs(QMap<QString, QDomDocument>& docs) const {
  for (const TreeItemLocal* locale : m_itemRoot)
    docs.insert(locale->LocalName(), locale->LocalDoc());
}

ITreeItem* TreeItemRoot::CreateItem(QDomElement node, int row, ITreeItem* parent) {
  if (node.tagName() == TyepNode::folder)
    return new TreeItemFolder(node, row, parent);
  if (node.tagName() == TyepNode::element)
    return new TreeItemElem(node, row, parent);
  return nullptr;
}
