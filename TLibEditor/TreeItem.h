// The items behind the rows of the library tree: one per locale, folder and
// element, each bound to an element of its locale's DOM document. Items read
// their data from that element and write changes straight into it; children
// are made from the DOM when first asked for.
#pragma once

#include "ItemType.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class ITreeItem {
 public:
  virtual ~ITreeItem() = default;

  virtual ITreeItem* child(int i) = 0;
  virtual ITreeItem* parent() const = 0;
  virtual QVariant getData(int column, int role) const = 0;
  virtual void setData(int column, int role, const QVariant& val) = 0;
  // A new empty child of that kind, appended to the DOM as well; null when
  // the item holds no children.
  virtual ITreeItem* addChild(ItemType type) = 0;
  // Takes over `item`, appending its DOM element; false leaves it with the caller.
  virtual bool addChild(ITreeItem* item) = 0;
  virtual int row() const = 0;
  virtual void setRow(int row) = 0;
  virtual int childCount() = 0;
  virtual int columnCount() const = 0;
  virtual ItemType getType() const = 0;
  // Deletes the children row .. row + count - 1 with their DOM elements.
  virtual bool remove(int row, int count) = 0;
  virtual QDomElement getDomNode() = 0;
  // Puts `node` in the place of the bound element and binds to it.
  virtual void setDomNode(QDomElement node) = 0;
};

class TreeItem : public ITreeItem {
 public:
  TreeItem(const QDomElement& node, int row, ITreeItem* parent);

  ITreeItem* parent() const override { return m_parent; }
  QVariant getData(int column, int role) const override;
  void setData(int column, int role, const QVariant& val) override;
  int row() const override { return m_row; }
  void setRow(int row) override { m_row = row; }
  QDomElement getDomNode() override { return m_domNode; }
  void setDomNode(QDomElement node) override;

 protected:
  const QDomElement& DomNode() const { return m_domNode; }
  QString DisplayName() const;
  bool IsGray() const { return m_gray; }

 private:
  QDomElement m_domNode;
  ITreeItem* m_parent;
  int m_row;
  bool m_gray = false;
};

class TreeItemWithChilds : public TreeItem {
 public:
  TreeItemWithChilds(const QDomElement& node, int row, ITreeItem* parent);
  ~TreeItemWithChilds() override;
  TreeItemWithChilds(const TreeItemWithChilds&) = delete;
  TreeItemWithChilds& operator=(const TreeItemWithChilds&) = delete;

  ITreeItem* child(int i) override;
  ITreeItem* addChild(ItemType type) override;
  bool addChild(ITreeItem* item) override;
  int childCount() override;
  int columnCount() const override { return 1; }
  bool remove(int row, int count) override;

  // Builds the children from the DOM while there are none.
  void FillChildes();
  // The row of the first child that is not a folder; the child count when
  // every child is a folder.
  int GetFirstElem() const;

 private:
  template <typename Item>
  void FillNodes(int& counter, const QString& typeNode);

  QList<ITreeItem*> m_childItems;
};

class TreeItemFolder : public TreeItemWithChilds {
 public:
  using TreeItemWithChilds::TreeItemWithChilds;

  QVariant getData(int column, int role) const override;
  ItemType getType() const override { return it_folder; }
};

class TreeItemLocal : public TreeItemWithChilds {
 public:
  // Binds to the document's "library" element, which is made when missing.
  TreeItemLocal(const QDomDocument& doc, const QString& _localName, int row, ITreeItem* parent);

  QVariant getData(int column, int role) const override;
  ItemType getType() const override { return it_local; }

  const QString& LocalName() const { return localName; }
  const QDomDocument& LocalDoc() const { return m_domDoc; }

 private:
  struct Own {};
  // `doc` is this item's own handle: a null document gets its body here, and
  // the item and the documents handed out later share it.
  TreeItemLocal(QDomDocument doc, const QString& _localName, int row, ITreeItem* parent, Own);

  QString localName;
  QDomDocument m_domDoc;
};

class TreeItemElem : public TreeItem {
 public:
  using TreeItem::TreeItem;

  ITreeItem* child(int) override { return nullptr; }
  QVariant getData(int column, int role) const override;
  void setData(int column, int role, const QVariant& val) override;
  ITreeItem* addChild(ItemType) override { return nullptr; }
  bool addChild(ITreeItem*) override { return false; }
  int childCount() override { return 0; }
  int columnCount() const override { return 2; }
  ItemType getType() const override { return it_elem; }
  bool remove(int, int) override { return false; }
};

// The invisible root: it holds the locales and nothing else.
class TreeItemRoot : public ITreeItem {
 public:
  TreeItemRoot() = default;
  ~TreeItemRoot() override;
  TreeItemRoot(const TreeItemRoot&) = delete;
  TreeItemRoot& operator=(const TreeItemRoot&) = delete;

  ITreeItem* child(int i) override;
  ITreeItem* parent() const override { return nullptr; }
  QVariant getData(int, int) const override { return {}; }
  void setData(int, int, const QVariant&) override {}
  ITreeItem* addChild(ItemType) override { return nullptr; }
  bool addChild(ITreeItem*) override { return false; }
  int row() const override { return 0; }
  void setRow(int) override {}
  int childCount() override { return static_cast<int>(m_itemRoot.size()); }
  int columnCount() const override { return 1; }
  ItemType getType() const override { return it_folder; }
  bool remove(int row, int count) override;
  QDomElement getDomNode() override { return {}; }
  void setDomNode(QDomElement) override {}

  // The row of the locale of that name; -1 when there is none.
  int getLocalRow(const QString& localName) const;
  // False, adding nothing, when a locale of that name is there already.
  bool addLocal(const QDomDocument& doc, const QString& local);
  void getLocalDocs(QMap<QString, QDomDocument>& docs) const;

  // An item for a "folder" or "element" node, in no list yet; null for any
  // other node.
  static ITreeItem* CreateItem(QDomElement node, int row, ITreeItem* parent);

 private:
  QList<TreeItemLocal*> m_itemRoot;
};
