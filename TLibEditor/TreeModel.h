// The item model of one open library: a top-level row per locale, under it
// the folders and elements of that locale's document, edited in place.
// Element files are added through the library-file interface with the handle
// the model keeps.
#pragma once

#include "ItemType.h"
#include "TreeItem.h"

#include <QAbstractItemModel>
#include <QDomDocument>
#include <QMap>
#include <QString>

#include <memory>

class QMimeData;

class TreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit TreeModel(QObject* parent = nullptr);
  ~TreeModel() override;

  // One locale row per entry, in key order; the documents stay shared with
  // the caller.
  void Init(const QMap<QString, QDomDocument>& docs, int libIndex);
  void SetLibIndex(int libIndex) { m_libIndex = libIndex; }
  bool AddLocal(QDomDocument& doc, const QString& locName);
  QModelIndex IndexOfLocal(const QString& locName) const;
  // Appends the top-level items of `xmlTree` to the locale and names the
  // library `name` in it.
  void SetLocalData(const QString& locName, const QDomDocument& xmlTree, const QString& name);
  // The live documents of the locales, under their locale names.
  void GetDocuments(QMap<QString, QDomDocument>& docs) const;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  Qt::DropActions supportedDropActions() const override;

  // The first child of `parent` whose display text is `name`.
  QModelIndex index(const QString& name, const QModelIndex& parent) const;
  ItemType GetType(const QModelIndex& index) const;
  // An element's parent; a folder or locale itself, in column 0.
  QModelIndex GetFolder(const QModelIndex& index) const;
  // The unpacked working copy of the element's file.
  QString GetTmpFilePath(const QModelIndex& index) const;

  // Rows of new items, or -1 / an invalid index when nothing was added.
  int AddFolder(QString displayName, QModelIndex& parent);
  QModelIndex AddElement(QString displayName, const QString& fileName, QModelIndex& parent);
  void SetComment(const QModelIndex& index, const QString& comment);
  // Whether no sibling of `index` shows `name` already.
  bool checkRename(QModelIndex index, QString name);
  void GrayItem(QModelIndex item, bool b);

  QModelIndex importFile(QString fName, QModelIndex fIndex);
  bool importDir(QString fName, QModelIndex fIndex);
  void setContent(QModelIndex fIndex, const QDomDocument& doc);

  // An item's path: the display texts from its locale row down, joined by "/".
  void FormPath(QModelIndex index, QString& path) const;
  QModelIndex FindPath(const QString& path) const;

  bool CanPaste(QModelIndex copyIndex, QModelIndex dstIndex) const;
  void Paste(QModelIndex index, QModelIndex parent, bool move);
  // Adds a copy of `root` under `ind` with a name unique there.
  bool InsertItem(QModelIndex ind, QDomElement root);
  bool PasteByPath(QString path, QModelIndex parent, bool move);

 signals:
  // A display name was changed.
  void dataModified();

 private:
  ITreeItem* Item(const QModelIndex& index) const;
  // The item that holds the rows under `parent`: the root for an invalid index.
  ITreeItem* ParentItem(const QModelIndex& parent) const;
  // The item of `index` when it can take children (a locale or folder).
  ITreeItem* ContainerItem(const QModelIndex& index) const;
  QModelIndex AddChild(ItemType type, QString displayName, const QString& fileName,
                       const QModelIndex& parent);

  std::unique_ptr<TreeItemRoot> m_rootItem;
  int m_libIndex = -1;  // no library until Init or SetLibIndex
};

// Unique display names among the children of `node`: "name", "name(1)", ...
void FormUniqName(QDomNode node, QString& name);
TreeItemRoot* CreateRootItemForLibrary();
ITreeItem* CreateRootItemForLocal(const QDomDocument& doc, const QString& name, int row,
                                  ITreeItem* parent);
