// A database with the tables a drawing starts with (TableDrawing), layer
// "0", a named-objects dictionary and a block table holding model space and
// paper space with their block begins and ends; blocks added to it, and an
// entity with extents for them.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Gi/GiBaseVectorizer.h>
#include <QV/Gi/GiContext.h>

#include "support/TableDrawing.h"
#include "support/TestObjects.h"

#include <cstdint>
#include <functional>
#include <vector>

class QVDbBlockTable;
class QVDbBlockTableRecord;
class QVDbDictionary;

namespace qvtest {

// A test entity whose extents are what the test gives, and whose drawing
// records its handle and may run a function of the test.
class BoxEntity : public TestEntity {
 public:
  BoxEntity() = default;
  // Extents from `min` to `max`.
  BoxEntity(const QVGePoint3d& min, const QVGePoint3d& max);
  QVDB::ErrorStatus getGeomExtents(QVGeExtents3d& extents) const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;

  bool m_hasExtents = false;
  QVGeExtents3d m_extents;
  // Each drawing appends the entity's handle; then `m_draw` runs.
  std::vector<std::uint64_t>* m_drawn = nullptr;
  std::function<void(QVGiWorldDraw*)> m_draw;
};

class BlockDrawing : public TableDrawing {
 public:
  BlockDrawing();

  QVDbBlockTable* blocks() const;
  QVDbBlockTableRecord* block(const QVDbObjectId& id) const;
  // A new record of the name added to the block table, with its block begin
  // and end.
  QVDbObjectId addBlock(const wchar_t* name);
  // The entity appended to the block.
  QVDbObjectId append(const QVDbObjectId& block, QVDbEntity* entity);

  QVDbDictionary* root = nullptr;
  QVDbObjectId blockTable;
  QVDbObjectId modelSpace;
  QVDbObjectId paperSpace;
  QVDbObjectId layerZero;
};

// A context of the drawing's database, opening ids as drawables.
class DatabaseContext : public QVGiDefaultContext {
 public:
  explicit DatabaseContext(QVDbDatabase* db) : m_pDb(db) {}
  QVDbDatabase* database() const override { return m_pDb; }
  bool isBoundaryClipping() const override { return false; }
  bool isPlotGeneration() const override { return false; }
  bool isPsOut() const override { return false; }
  unsigned int paletteBackground() const override { return 0; }
  void setPaletteBackground(unsigned int) override {}
  QVGiDrawable* openDrawable(QVDbObjectId id) override;

 private:
  QVDbDatabase* m_pDb;
};

class DrawingVectorizer : public QVGiBaseVectorizerImpl {
 public:
  explicit DrawingVectorizer(QVGiContext* context) { setContext(context); }
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return false; }
};

}  // namespace qvtest
