#include "TreeModel.h"

#include "EditorMessages.h"
#include "EditorNames.h"

#include "QV/TLibCore/TLibCore.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

const QString kItemPathMime = QStringLiteral("elemType/elemPath");
constexpr int kColumns = 2;

// What reaches the library-file interface went through UTF-8 once.
QString ThroughUtf8(const QString& text) {
  return QString::fromUtf8(text.toUtf8());
}

}  // namespace

void FormUniqName(QDomNode node, QString& name) {
  const QString base = name;
  for (int n = 1;; ++n) {
    bool taken = false;
    for (QDomNode child = node.firstChild(); !child.isNull() && !taken;
         child = child.nextSibling()) {
      taken = child.toElement().attribute(ItemNames::displayName) == name;
    }
    if (!taken)
      return;
    name = QStringLiteral("%1(%2)").arg(base, QString::number(n));
  }
}

TreeItemRoot* CreateRootItemForLibrary() {
  return new TreeItemRoot();
}

ITreeItem* CreateRootItemForLocal(const QDomDocument& doc, const QString& name, int row,
                                  ITreeItem* parent) {
  return new TreeItemLocal(doc, name, row, parent);
}

TreeModel::TreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_rootItem(CreateRootItemForLibrary()) {}

TreeModel::~TreeModel() = default;

void TreeModel::Init(const QMap<QString, QDomDocument>& docs, int libIndex) {
  m_libIndex = libIndex;
  beginResetModel();
  m_rootItem.reset(CreateRootItemForLibrary());
  for (auto it = docs.cbegin(); it != docs.cend(); ++it)
    m_rootItem->addLocal(it.value(), it.key());
  endResetModel();
}

bool TreeModel::AddLocal(QDomDocument& doc, const QString& locName) {
  if (m_rootItem->getLocalRow(locName) != -1)
    return false;
  const int row = m_rootItem->childCount();
  beginInsertRows({}, row, row);
  m_rootItem->addLocal(doc, locName);
  endInsertRows();
  return true;
}

QModelIndex TreeModel::IndexOfLocal(const QString& locName) const {
  const int row = m_rootItem->getLocalRow(locName);
  return row < 0 ? QModelIndex() : index(row, 0);
}

void TreeModel::SetLocalData(const QString& locName, const QDomDocument& xmlTree,
                             const QString& name) {
  const QModelIndex locale = IndexOfLocal(locName);
  if (!locale.isValid())
    return;
  setContent(locale, xmlTree);
  setData(locale, name, Qt::EditRole);
}

void TreeModel::GetDocuments(QMap<QString, QDomDocument>& docs) const {
  m_rootItem->getLocalDocs(docs);
}

ITreeItem* TreeModel::Item(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this)
    return nullptr;
  return static_cast<ITreeItem*>(index.internalPointer());
}

ITreeItem* TreeModel::ParentItem(const QModelIndex& parent) const {
  return parent.isValid() ? Item(parent) : m_rootItem.get();
}

ITreeItem* TreeModel::ContainerItem(const QModelIndex& index) const {
  ITreeItem* item = Item(index);
  if (!item || item->getType() == it_elem || item->getDomNode().isNull())
    return nullptr;
  return item;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
  const ITreeItem* item = Item(index);
  return item ? item->getData(index.column(), role) : QVariant();
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  if (section == 0)
    return tr(EditorMessages::kNameHeader);
  if (section == 1)
    return tr(EditorMessages::kFileHeader);
  return {};
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
  const ITreeItem* item = Item(index);
  if (!item)
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = QAbstractItemModel::flags(index);
  if (index.column() != 0)
    return flags;
  switch (item->getType()) {
    case it_local:
      return flags | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
    case it_folder:
      return flags | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    case it_elem:
      return flags | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    default:
      return flags;
  }
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
  ITreeItem* parentItem = ParentItem(parent);
  if (!parentItem || row < 0 || column < 0 || column >= kColumns ||
      row >= parentItem->childCount())
    return {};
  return createIndex(row, column, parentItem->child(row));
}

QModelIndex TreeModel::parent(const QModelIndex& index) const {
  const ITreeItem* item = Item(index);
  if (!item)
    return {};
  ITreeItem* parentItem = item->parent();
  if (!parentItem || parentItem == m_rootItem.get())
    return {};
  return createIndex(parentItem->row(), 0, parentItem);
}

int TreeModel::rowCount(const QModelIndex& parent) const {
  ITreeItem* item = ParentItem(parent);
  return item ? item->childCount() : 0;
}

int TreeModel::columnCount(const QModelIndex& /*parent*/) const {
  return kColumns;
}

bool TreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  ITreeItem* item = Item(index);
  if (!item)
    return false;
  item->setData(index.column(), role, value);
  emit dataChanged(index, index);
  if (role == Qt::EditRole)
    emit dataModified();
  return true;
}

bool TreeModel::removeRows(int row, int count, const QModelIndex& parent) {
  ITreeItem* item = ParentItem(parent);
  if (!item || row < 0 || count <= 0 || row + count > item->childCount())
    return false;
  beginRemoveRows(parent, row, row + count - 1);
  const bool removed = item->remove(row, count);
  endRemoveRows();
  return removed;
}

QStringList TreeModel::mimeTypes() const {
  return {kItemPathMime};
}

QMimeData* TreeModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty())
    return nullptr;
  const QModelIndex first = indexes.first();
  // No data for a locale: the base would put its own encoding under our
  // format, which no drop could read as a path.
  if (GetType(first) == it_unknown || GetType(first) == it_local)
    return nullptr;
  QString path;
  FormPath(first, path);
  auto* data = new QMimeData();
  data->setData(kItemPathMime, path.toUtf8());
  return data;
}

bool TreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                int column, const QModelIndex& parent) const {
  // Only onto an item, never between two.
  if (!data || row != -1 || column != -1 || !Item(parent))
    return false;
  if (data->formats().contains(kItemPathMime)) {
    const ItemType target = GetType(parent);
    return target == it_local || target == it_folder;
  }
  if (action != Qt::CopyAction || !data->hasUrls())
    return false;
  const QList<QUrl> urls = data->urls();
  return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); });
}

bool TreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                             const QModelIndex& parent) {
  if (!canDropMimeData(data, action, row, column, parent))
    return false;
  if (data->formats().contains(kItemPathMime)) {
    Paste(FindPath(QString::fromUtf8(data->data(kItemPathMime))), parent, false);
  } else {
    for (const QUrl& url : data->urls()) {
      if (!url.isLocalFile())
        continue;
      const QString path = url.toLocalFile();
      if (QFileInfo(path).isFile())
        importFile(path, parent);
      else
        importDir(path, parent);
    }
  }
  // The view must not remove a dragged row itself: a drag inside the tree copies.
  return false;
}

Qt::DropActions TreeModel::supportedDropActions() const {
  return Qt::CopyAction | Qt::MoveAction;
}

QModelIndex TreeModel::index(const QString& name, const QModelIndex& parent) const {
  const int rows = rowCount(parent);
  for (int row = 0; row < rows; ++row) {
    const QModelIndex child = index(row, 0, parent);
    if (data(child).toString() == name)
      return child;
  }
  return {};
}

ItemType TreeModel::GetType(const QModelIndex& index) const {
  const ITreeItem* item = Item(index);
  return item ? item->getType() : it_unknown;
}

QModelIndex TreeModel::GetFolder(const QModelIndex& index) const {
  switch (GetType(index)) {
    case it_elem:
      return parent(index);
    case it_unknown:
      return {};
    default:
      return index.sibling(index.row(), 0);
  }
}

QString TreeModel::GetTmpFilePath(const QModelIndex& index) const {
  QString path;
  if (Item(index))
    ::GetTmpFilePath(m_libIndex, data(index, ItemRole::FileName).toString(), path);
  return path;
}

QModelIndex TreeModel::AddChild(ItemType type, QString displayName, const QString& fileName,
                                const QModelIndex& parent) {
  ITreeItem* item = ContainerItem(parent);
  if (!item)
    return {};
  FormUniqName(item->getDomNode(), displayName);
  const int row = item->childCount();
  beginInsertRows(parent, row, row);
  ITreeItem* child = item->addChild(type);
  if (child) {
    if (type == it_elem)
      child->setData(0, ItemRole::FileName, fileName);
    child->setData(0, Qt::EditRole, displayName);
  }
  endInsertRows();
  if (!child)
    return {};
  // Sent once the insertion is closed: a proxy maps no row that is still
  // being inserted.
  emit dataChanged(index(row, 0, parent), index(row, type == it_elem ? 1 : 0, parent));
  return index(row, 0, parent);
}

int TreeModel::AddFolder(QString displayName, QModelIndex& parent) {
  const QModelIndex added = AddChild(it_folder, displayName, QString(), parent);
  return added.isValid() ? added.row() : -1;
}

QModelIndex TreeModel::AddElement(QString displayName, const QString& fileName,
                                  QModelIndex& parent) {
  return AddChild(it_elem, displayName, fileName, parent);
}

void TreeModel::SetComment(const QModelIndex& index, const QString& comment) {
  ITreeItem* item = Item(index);
  if (!item)
    return;
  item->setData(index.column(), ItemRole::Description, comment);
  emit dataChanged(index, index);
}

bool TreeModel::checkRename(QModelIndex index, QString name) {
  if (!Item(index))
    return true;
  const QModelIndex parentIndex = index.parent();
  const int rows = rowCount(parentIndex);
  for (int row = 0; row < rows; ++row) {
    if (row != index.row() && data(this->index(row, 0, parentIndex)).toString() == name)
      return false;
  }
  return true;
}

void TreeModel::GrayItem(QModelIndex item, bool b) {
  setData(item, b, ItemRole::Gray);
}

QModelIndex TreeModel::importFile(QString fName, QModelIndex fIndex) {
  // Checked first, so that a file is never taken in without an element to name it.
  if (!ContainerItem(fIndex))
    return {};
  fName = ThroughUtf8(fName);
  const QFileInfo file(fName);
  QString internalName;
  FormUniqFileName(m_libIndex, file.fileName(), internalName);
  internalName = ThroughUtf8(internalName);
  if (AddFile(m_libIndex, fName, internalName, true) < 0)
    return {};
  return AddElement(file.completeBaseName(), internalName, fIndex);
}

bool TreeModel::importDir(QString fName, QModelIndex fIndex) {
  if (!ContainerItem(fIndex))
    return false;
  const char* buff = nullptr;
  // -1 names a handle that is not open: nothing was taken in.
  if (AddFileStruct(m_libIndex, fName.toUtf8().constData(), true, buff) <= 0)
    return false;
  QDomDocument doc;
  doc.setContent(QString::fromUtf8(buff ? buff : ""));
  setContent(fIndex, doc);
  return true;
}

void TreeModel::setContent(QModelIndex fIndex, const QDomDocument& doc) {
  const QDomElement root = doc.documentElement();
  ITreeItem* item = ContainerItem(fIndex);
  if (root.isNull() || !item)
    return;
  QDomDocument target = item->getDomNode().ownerDocument();
  const int first = item->childCount();
  QList<ITreeItem*> added;
  for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
    ITreeItem* created = TreeItemRoot::CreateItem(target.importNode(node, true).toElement(),
                                                  first + static_cast<int>(added.size()), item);
    if (created)
      added.append(created);
  }
  if (added.isEmpty())
    return;
  beginInsertRows(fIndex, first, first + static_cast<int>(added.size()) - 1);
  for (ITreeItem* created : added) {
    if (!item->addChild(created))
      delete created;
  }
  endInsertRows();
}

void TreeModel::FormPath(QModelIndex index, QString& path) const {
  QStringList parts;
  for (QModelIndex current = index.sibling(index.row(), 0); current.isValid();
       current = current.parent()) {
    parts.prepend(data(current).toString());
  }
  path = parts.join(QLatin1Char('/'));
}

QModelIndex TreeModel::FindPath(const QString& path) const {
  QModelIndex current;
  for (const QString& part : path.split(QLatin1Char('/'))) {
    current = index(part, current);
    if (!current.isValid())
      return {};
  }
  return current;
}

bool TreeModel::CanPaste(QModelIndex copyIndex, QModelIndex dstIndex) const {
  if (!copyIndex.isValid() || !Item(dstIndex))
    return false;
  const ItemType target = GetType(dstIndex);
  if (target != it_local && target != it_folder)
    return false;
  for (QModelIndex current = dstIndex; current.isValid(); current = current.parent()) {
    if (current == copyIndex)
      return false;
  }
  return true;
}

void TreeModel::Paste(QModelIndex index, QModelIndex parent, bool move) {
  if (!CanPaste(index, parent))
    return;
  ITreeItem* source = Item(index);
  if (!source || source->getDomNode().isNull())
    return;
  if (InsertItem(parent, source->getDomNode()) && move)
    removeRows(index.row(), 1, index.parent());
}

bool TreeModel::InsertItem(QModelIndex ind, QDomElement root) {
  ITreeItem* item = ContainerItem(ind);
  if (!item)
    return false;
  const ItemType type = root.tagName() == TyepNode::folder ? it_folder : it_elem;
  // Imported into the target's own document: copies between locales work alike.
  QDomElement copy = item->getDomNode().ownerDocument().importNode(root, true).toElement();
  const int row = item->childCount();
  beginInsertRows(ind, row, row);
  ITreeItem* child = item->addChild(type);
  if (child) {
    // The empty placeholder just appended counts among the names.
    QString name = copy.attribute(ItemNames::displayName);
    FormUniqName(item->getDomNode(), name);
    copy.setAttribute(ItemNames::displayName, name);
    child->setDomNode(copy);
  }
  endInsertRows();
  if (!child)
    return false;
  emit dataChanged(index(row, 0, ind), index(row, 1, ind));
  return true;
}

bool TreeModel::PasteByPath(QString path, QModelIndex parent, bool move) {
  if (parent.isValid())
    Paste(FindPath(path), parent, move);
  return false;
}
