// The kinds of rows of the library tree and the data roles its items answer.
#pragma once

#include <QMetaType>
#include <QtGlobal>

enum ItemType : quint32 {
  it_unknown = 0,  // no item (an invalid index)
  it_local = 1,
  it_folder = 2,
  it_elem = 3,
};
Q_DECLARE_METATYPE(ItemType)

namespace ItemRole {
// Beside these, display and decoration are answered, and the edit role renames.
inline constexpr int FileName = Qt::UserRole;     // an element's stored file name
inline constexpr int Description = Qt::UserRole + 1;
inline constexpr int Xml = Qt::UserRole + 2;      // the item's subtree as UTF-8 XML
inline constexpr int Type = Qt::UserRole + 3;     // ItemType
inline constexpr int LocaleName = Qt::UserRole + 4;
inline constexpr int Gray = Qt::UserRole + 5;     // written only: the cut mark
}  // namespace ItemRole
