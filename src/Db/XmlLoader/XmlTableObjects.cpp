// A cell style map lists its styles, each "CellStyle" element followed by
// the style's id, class and name as children of the map. A table geometry
// gives its cells row by row as a run of values: "Flag" opens a cell and
// "DistToTopLeft" one of the cell's contents.
#include "XmlLoader/XmlTableObjects.h"

#include "Table/DbTableGeometryImpl.h"
#include "TableData/DbCellStyleMapImpl.h"
#include "XmlLoader/XmlTables.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/CellGeometry.h>
#include <QV/Db/DbCellStyleMap.h>
#include <QV/Db/DbTableGeometry.h>
#include <QV/Db/TableCell.h>

#include <algorithm>
#include <vector>

namespace XmlProcessor {
namespace {

// The shortest element of a list the writer makes, for the cap on the
// announced counts.
constexpr std::size_t kSmallestItem = 8;
// A cell is at least its five values.
constexpr std::size_t kSmallestCell = 5 * kSmallestItem;

// A style of the map, appended at its end tag.
class MapCellStyle : public CellStyle {
 public:
  // The base class is given a null target because it dereferences that pointer in its own onEnd,
  // which this class replaces. The false says that no line is to be marked as a cell's override.
  explicit MapCellStyle(QVArray<QVCellStyle>* styles) : CellStyle(nullptr, false), m_pStyles(styles) {}

  // The inherited onStart has filled m_pStyle by now. The style joins the array here, at the end
  // tag, so the id, class and name elements that follow the style find it as the last entry. The
  // working style is then released, and the processor can take no further element.
  void onEnd(XmlfileSAXHandler*, const char*) override {
    m_pStyles->push_back(*m_pStyle);
    m_pStyle.reset();
  }

 private:
  QVArray<QVCellStyle>* m_pStyles;
};

// The last entry of the map's array serves as the current style, so no separate pointer to it is
// kept. This relies on document order: the end of one "CellStyle" must come before the elements
// that name it.
class DbCellStyleMap : public DbDictionaryItem<QVDbCellStyleMap, QVDbCellStyleMapImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The children common to dictionary items are tried first; a name that itemChild takes does
    // not reach the tests below.
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    QVArray<QVCellStyle>& styles = m_pImpl->m_cellStyles;
    if (is(name, "CellStylesSize")) {
      // The announced count reserves room and does not change size(). An "Id" met before the first
      // style therefore still finds an empty array and is passed over.
      const unsigned announced = readTemporary<unsigned>(handler, attributeCount, attributes);
      styles.reserve(static_cast<unsigned>(handler->capped(announced, kSmallestItem)));
    } else if (is(name, "CellStyle")) {
      return std::make_unique<MapCellStyle>(&styles);
    } else if (styles.size() != 0) {
      // What follows a style names it.
      QVCellStyle& style = styles[styles.size() - 1];
      // These three overwrite whatever the style element itself gave for the same fields, since
      // CellStyle::onStart reads "Id", "Class" and "Name" too.
      if (is(name, "Id"))
        handler->filer->ReadInt32(style.m_id, attributeCount, attributes);
      else if (is(name, "Class"))
        style.m_class = static_cast<int>(readTemporary<unsigned>(handler, attributeCount, attributes));
      else if (is(name, "Name"))
        handler->filer->ReadString(style.m_name, attributeCount, attributes);
    }
    return nullptr;
  }
};

// The two counts go straight into the geometry, while the cells gather in the flat list m_cells.
// The list is cut into rows in onEnd, so the order in which counts and cells arrive does not
// matter.
class DbTableGeometry : public DbDictionaryItem<QVDbTableGeometry, QVDbTableGeometryImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbTableGeometryImpl& geometry = *m_pImpl;
    if (is(name, "Rows")) {
      filer.ReadInt32(geometry.m_numRows, attributeCount, attributes);
    } else if (is(name, "Cols")) {
      filer.ReadInt32(geometry.m_numColumns, attributeCount, attributes);
    } else if (is(name, "RowsAndCols")) {
      // The count is read signed and tested before the cast: -1 turned straight into unsigned
      // would ask for 4294967295 cells.
      const int announced = readTemporary<int>(handler, attributeCount, attributes);
      if (announced > 0)
        m_cells.reserve(handler->capped(static_cast<unsigned>(announced), kSmallestCell));
    } else if (is(name, "Flag")) {
      // The new cell becomes the current one, and each value up to the next "Flag" goes to
      // m_cells.back(). Values that come before any "Flag" have no cell and are dropped.
      m_cells.emplace_back();
      filer.ReadInt32(m_cells.back().m_cellFlag, attributeCount, attributes);
    } else if (!m_cells.empty()) {
      cellValue(handler, m_cells.back(), name, attributeCount, attributes);
    }
    return nullptr;
  }

  // The grid keeps the rows and columns the counts give, whatever the run
  // of cells held.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbDictionaryItem::onEnd(handler, name);
    QVDbTableGeometryImpl& geometry = *m_pImpl;
    // Negative counts become 0 here, as -1 cast to size_t would be a huge number. The test below
    // divides instead of multiplying, so large counts cannot overflow. With 3 rows and 4 columns,
    // 11 cells give 11 / 3 = 3, less than 4, and the grid is refused; 12 cells give 4 and it
    // stands; a 13th cell would be left over.
    const std::size_t rows = static_cast<std::size_t>(std::max(geometry.m_numRows, 0));
    const std::size_t columns = static_cast<std::size_t>(std::max(geometry.m_numColumns, 0));
    // The writer gives every cell: counts the cells read cannot fill are no
    // grid.
    if (rows != 0 && columns > m_cells.size() / rows) {
      // Both counts are reset together, so the stored counts still agree with the empty grid the
      // loops below then build.
      geometry.m_numRows = 0;
      geometry.m_numColumns = 0;
    }
    geometry.m_cells.clear();
    // One index runs through the flat list row by row. In a grid of 2 rows and 3 columns, row 1
    // starts at m_cells[3]. The test above has made sure that rows times columns cells exist, so
    // the index stays in range.
    std::size_t next = 0;
    for (int r = 0; r < geometry.m_numRows; ++r) {
      geometry.m_cells.push_back(QVArray<QVCellGeometry>());
      // The reference is taken after the push and lasts for this row, because the inner loop grows
      // the row and not the outer array that holds it.
      QVArray<QVCellGeometry>& row = geometry.m_cells[static_cast<unsigned>(r)];
      for (int c = 0; c < geometry.m_numColumns; ++c)
        row.push_back(m_cells[next++]);
    }
  }

 private:
  // Fills the current cell. Names of the cell itself are tested first, then those of its last
  // content, so a content value needs a "DistToTopLeft" before it in the same cell.
  void cellValue(XmlfileSAXHandler* handler, QVCellGeometry& cell, const char* name, int attributeCount,
                 const char** attributes) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "WidthWithGap")) {
      filer.ReadDouble(cell.m_widthWithGap, attributeCount, attributes);
    } else if (is(name, "HeigthWithGap")) {
      filer.ReadDouble(cell.m_heightWithGap, attributeCount, attributes);
    } else if (is(name, "ObjectId")) {
      cell.m_objectId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "AmContents")) {
      // This count is stored as a plain value; the list of contents grows through "DistToTopLeft"
      // alone.
      filer.ReadInt32(cell.m_contentCount, attributeCount, attributes);
    } else if (is(name, "DistToTopLeft")) {
      cell.m_contents.push_back(QVCellGeometryData());
      filer.ReadVector3d(cell.m_contents[cell.m_contents.size() - 1].m_distToTopLeft, attributeCount, attributes);
    } else if (cell.m_contents.size() != 0) {
      QVCellGeometryData& content = cell.m_contents[cell.m_contents.size() - 1];
      if (is(name, "DistToAttachmentPoint"))
        filer.ReadVector3d(content.m_distToAttachmentPoint, attributeCount, attributes);
      else if (is(name, "WidthContent"))
        filer.ReadDouble(content.m_widthContent, attributeCount, attributes);
      else if (is(name, "HeightContent"))
        filer.ReadDouble(content.m_heightContent, attributeCount, attributes);
      else if (is(name, "Width"))
        filer.ReadDouble(content.m_width, attributeCount, attributes);
      else if (is(name, "Height"))
        filer.ReadDouble(content.m_height, attributeCount, attributes);
      else if (is(name, "UknInt32"))
        filer.ReadInt32(content.m_uknInt32, attributeCount, attributes);
    }
  }

  // The cells in document order, row after row, until onEnd deals them out.
  std::vector<QVCellGeometry> m_cells;
};

}  // namespace

// The processor class is local to this source file, so the item dispatch gets one through this
// function. The key goes to the constructor, and the attributes are handed to made together with
// the new processor.
std::unique_ptr<IBase> cellStyleMapItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                        const char** attributes) {
  return made(std::make_unique<DbCellStyleMap>(handler, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> tableGeometryItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                         const char** attributes) {
  return made(std::make_unique<DbTableGeometry>(handler, key), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
