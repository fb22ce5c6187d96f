#include "XmlLoader/XmlSymbolTables.h"

#include "Dimensions/DbDimStyleTableImpl.h"
#include "SymbolTables/DbLayerTableImpl.h"
#include "SymbolTables/DbLinetypeTableImpl.h"
#include "SymbolTables/DbRegAppTableImpl.h"
#include "SymbolTables/DbTextStyleTableImpl.h"
#include "SymbolTables/DbUCSTableImpl.h"
#include "SymbolTables/DbViewTableImpl.h"
#include "SymbolTables/DbViewportTableImpl.h"

#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewportTable.h>

namespace XmlProcessor {
namespace {

template <class T, class TImpl>
class Table : public DbSymbolTable<T, TImpl> {
 public:
  Table(XmlfileSAXHandler* handler, QVDbHardOwnershipId QVDbDatabaseHeader::*tableId)
      : DbSymbolTable<T, TImpl>(handler, tableId) {}
};

using DbLayerTable = Table<QVDbLayerTable, QVDbLayerTableImpl>;
using DbTextStyleTable = Table<QVDbTextStyleTable, QVDbTextStyleTableImpl>;
using DbLinetypeTable = Table<QVDbLinetypeTable, QVDbLinetypeTableImpl>;
using DbViewTable = Table<QVDbViewTable, QVDbViewTableImpl>;
using DbUCSTable = Table<QVDbUCSTable, QVDbUCSTableImpl>;
using DbViewportTable = Table<QVDbViewportTable, QVDbViewportTableImpl>;
using DbRegAppTable = Table<QVDbRegAppTable, QVDbRegAppTableImpl>;
using DbDimStyleTable = Table<QVDbDimStyleTable, QVDbDimStyleTableImpl>;

template <class P>
std::unique_ptr<IBase> table(XmlfileSAXHandler* handler, QVDbHardOwnershipId QVDbDatabaseHeader::*tableId,
                             const char* name, int attributeCount, const char** attributes) {
  auto processor = std::make_unique<P>(handler, tableId);
  processor->readAttributes(handler, attributeCount, attributes);
  if (!processor->bound())
    return nullptr;
  processor->onCreate(handler, name, attributeCount, attributes);
  return processor;
}

}  // namespace

std::unique_ptr<IBase> symbolTableFor(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                      const char** attributes) {
  using Make = std::unique_ptr<IBase> (*)(XmlfileSAXHandler*, QVDbHardOwnershipId QVDbDatabaseHeader::*,
                                          const char*, int, const char**);
  static const struct {
    const char* element;
    Make make;
    QVDbHardOwnershipId QVDbDatabaseHeader::*tableId;
  } kTables[] = {
      {"QvDbLayerTable", &table<DbLayerTable>, &QVDbDatabaseHeader::m_LayerTableId},
      {"QvDbTextStyleTable", &table<DbTextStyleTable>, &QVDbDatabaseHeader::m_TextStyleTableId},
      {"QvDbLinetypeTable", &table<DbLinetypeTable>, &QVDbDatabaseHeader::m_LinetypeTableId},
      {"QvDbViewTable", &table<DbViewTable>, &QVDbDatabaseHeader::m_ViewTableId},
      {"QvDbUCSTable", &table<DbUCSTable>, &QVDbDatabaseHeader::m_UCSTableId},
      {"QvDbViewportTable", &table<DbViewportTable>, &QVDbDatabaseHeader::m_ViewportTableId},
      {"QvDbRegAppTable", &table<DbRegAppTable>, &QVDbDatabaseHeader::m_RegAppTableId},
      {"QvDbDimStyleTable", &table<DbDimStyleTable>, &QVDbDatabaseHeader::m_DimStyleTableId},
  };
  for (const auto& row : kTables)
    if (std::strcmp(name, row.element) == 0)
      return row.make(handler, row.tableId, name, attributeCount, attributes);
  return nullptr;
}

}  // namespace XmlProcessor
