// QVDbFcfImpl: a tolerance's data (style, location, text, direction,
// normal, the height older files carry) and the cache of its laid-out
// frame: per scale the cell texts with their final positions, the cell
// boundaries of every row, the rows' half-heights and whether the first two
// rows share one symbol cell. Filed in DWG, DXF and XML; the drawing fills
// the cache on its first pass after a change and replays it after.
#pragma once

#include <QV/Base/DbHardPointerId.h>
#include <QV/Db/DbTextFragmentData.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Dimensions/DimStyleRef.h"
#include "Entity/EntityImpl.h"
#include "Text/TextProps.h"

#include <cstdint>
#include <vector>

class AnsiString;
class QVDbFcf;
class QVDbFcfObjectContextData;
class QVGiCommonDraw;
class QVGiGeometry;
class QVGiViewportDraw;
class QVGiWorldDraw;

class QVDbFcfImpl : public DimStyleRef<QVDbEntityImpl> {
 public:
  struct CacheItem {
    double key = 0.0;
    std::vector<QVDbTextFragmentData> fragments;
    // Per row its cell boundaries along the local x axis, left edge first.
    std::vector<std::vector<double>> lines;
    std::vector<double> halfHeights;
    std::uint8_t composite = 0;
  };

  class Cache {
   public:
    // The item of `scale` (within 1e-10); a new empty one when none.
    CacheItem& get(double scale);
    // Every item with `all`; otherwise the contents of the items of scale 1
    // (their composite mark stays).
    void clear(bool all);
    // Without `all`, the item of the scale's key: 1 over the data's
    // annotation scale, 1 without data.
    void clear(bool all, QVDbFcfObjectContextData* data);
    const std::vector<CacheItem>& items() const { return m_items; }

   private:
    std::vector<CacheItem> m_items;
  };

  QVDbFcfImpl();
  ~QVDbFcfImpl() override;

  static QVDbFcfImpl* getImpl(const QVDbFcf* fcf);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;

  // Both write the current scale's data when there is one, emptying its
  // cache item; the entity's own values (and the whole cache) change
  // without data or with the default's.
  virtual void setLocation(const QVGePoint3d& location);
  virtual void setOrientation(const QVGeVector3d& normal, const QVGeVector3d& direction);

  QVDB::ErrorStatus explodeGeometry(QVArray<QVRxObject*>& pieces);
  // Fills the cache when it is empty and draws; `pieces`, when given,
  // receives the explode's texts and lines.
  QVDB::ErrorStatus draw(QVGiCommonDraw* draw, QVGiGeometry& geometry, bool unused, QVArray<QVRxObject*>* pieces);
  // Every laid-out line of runs into its cell pieces, with the base run's
  // height; out_of_range "Out of range" for a line without runs.
  static void parseFragments(std::vector<QVArray<TextProps>>& lines, const TextProps& base);
  // The cell texts and separators of one run's text.
  static void parseContent(QVArray<TextProps>& out, const QVDB::String& text, const TextProps& base);

  // The text in the drawing's code page.
  AnsiString getAnsiText() const;

  const QVDbObjectId& dimensionStyle() const { return m_dimStyle; }
  void setDimensionStyle(const QVDbObjectId& id) { m_dimStyle = QVDbHardPointerId(id); }
  const QVGePoint3d& storedLocation() const { return m_location; }
  void setStoredLocation(const QVGePoint3d& location) { m_location = location; }
  const QVGeVector3d& storedDirection() const { return m_direction; }
  void setStoredDirection(const QVGeVector3d& direction) { m_direction = direction; }
  const QVGeVector3d& normal() const { return m_normal; }
  void setNormal(const QVGeVector3d& normal) { m_normal = normal; }
  const QVDB::String& text() const { return m_text; }
  void setText(const QVDB::String& text) { m_text = text; }
  double legacyHeight() const { return m_legacyHeight; }
  void setLegacyHeight(double height) { m_legacyHeight = height; }
  // The context-aware values: those of the current scale's data unless it
  // is the default; else the stored ones.
  QVGePoint3d location() const;
  QVGeVector3d direction() const;
  // The current scale's tolerance data; null without.
  QVDbFcfObjectContextData* currentFcfContextData() const;
  // The stored location and direction become the data's.
  void copyFromContextData(QVDbObject* object, QVDbObjectContextData* data, QVDbObjectContextData* previous) override;
  Cache& cache() { return m_cache; }
  const Cache& cache() const { return m_cache; }

 protected:
  QVDbHardPointerId& styleReference() override { return m_dimStyle; }

 private:
  void fillCache(CacheItem& item, QVDbDatabase* db, const QVDbObjectId& textStyle);
  void drawFcf(QVGiCommonDraw* draw, QVGiGeometry& geometry, const CacheItem& item,
               QVArray<QVRxObject*>* pieces) const;

  QVDbHardPointerId m_dimStyle;
  QVGePoint3d m_location;
  QVDB::String m_text;
  QVGeVector3d m_direction = QVGeVector3d(1.0, 0.0, 0.0);
  QVGeVector3d m_normal = QVGeVector3d(0.0, 0.0, 1.0);
  double m_legacyHeight = 0.0;
  Cache m_cache;
  std::int32_t m_dimStyleRevision = 0;
};
