#include "ScaleDrawings.h"

#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Db/InitApp.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Gi/GiHatchPattern.h>

#include <memory>

namespace scalebench {
namespace {

constexpr double kSide = 10;
constexpr double kPitch = 20;
constexpr int kColumns = 100;

QVGePoint3d gridPoint(int i) { return QVGePoint3d((i % kColumns) * kPitch, (i / kColumns) * kPitch, 0); }

QVDbBlockTableRecord* newBlock(QVDbDatabase& db, const std::wstring& name) {
  auto* table = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  auto* block = new QVDbBlockTableRecord;
  block->setName(name.c_str());
  QVDbObjectId id;
  table->add(id, block);
  return block;
}

void add(QVDbBlockTableRecord& owner, QVDbEntity* entity) {
  QVDbObjectId id;
  owner.appendAcDbEntity(id, entity);
}

void addHatch(QVDbBlockTableRecord& model, const QVGePoint3d& at) {
  auto* hatch = new QVDbHatch;
  add(model, hatch);
  hatch->setPatternScale(0.5);
  hatch->setPattern(QVDbHatch::kPatternPredefined, L"ANSI31", QVGiHatchPattern(QVArray<QVGiHatchPatternDefinition>()));
  const QVGePoint2d corners[] = {{at.x, at.y}, {at.x + kSide, at.y}, {at.x + kSide, at.y + kSide}, {at.x, at.y + kSide}};
  // The loop takes the edges.
  QVArray<QVGeCurve2d*> edges;
  for (int side = 0; side < 4; ++side)
    edges.push_back(new QVGeLineSeg2d(corners[side], corners[(side + 1) % 4]));
  hatch->appendLoop(Loop::kExternal, edges, QVGeIntArray());
}

// A dimension of the square's bottom side, its line 5 below, drawn in a
// block of its own as a drawing program draws it: extension lines from the
// measured points, the dimension line, two filled arrows and the text.
void addDimension(QVDbDatabase& db, QVDbBlockTableRecord& model, const QVGePoint3d& at) {
  const QVGePoint3d a = at, b(at.x + kSide, at.y, 0);
  const QVGePoint3d la(a.x, a.y - 5, 0), lb(b.x, b.y - 5, 0);
  QVDbBlockTableRecord* block = newBlock(db, L"*D");
  add(*block, new QVDbLine(a, QVGePoint3d(la.x, la.y - 1.25, 0)));
  add(*block, new QVDbLine(b, QVGePoint3d(lb.x, lb.y - 1.25, 0)));
  add(*block, new QVDbLine(la, lb));
  for (const auto& [tip, back] : {std::pair{la, 2.5}, {lb, -2.5}}) {
    auto* arrow = new QVDbSolid;
    arrow->setPointAt(0, tip);
    arrow->setPointAt(1, QVGePoint3d(tip.x + back, tip.y + 0.42, 0));
    arrow->setPointAt(2, QVGePoint3d(tip.x + back, tip.y - 0.42, 0));
    arrow->setPointAt(3, QVGePoint3d(tip.x + back, tip.y - 0.42, 0));
    add(*block, arrow);
  }
  auto* text = new QVDbMText;
  text->setContents(L"10");
  text->setTextHeight(2.5);
  text->setAttachment(QVDbMText::kMiddleCenter);
  text->setLocation(QVGePoint3d(a.x + kSide / 2, la.y + 2.5, 0));
  add(*block, text);
  auto* dimension = new QVDbRotatedDimension;
  add(model, dimension);
  dimension->setXLine1Point(a);
  dimension->setXLine2Point(b);
  dimension->setDimLinePoint(lb);
  dimension->setRotation(0);
  dimension->setDimensionStyle(db.getDimStyleStandardId());
  dimension->setTextPosition(QVGePoint3d(a.x + kSide / 2, la.y + 2.5, 0));
  dimension->setDimBlockId(block->objectId());
}

QVDbObjectId squareBlock(QVDbDatabase& db) {
  QVDbBlockTableRecord* square = newBlock(db, L"SQUARE");
  const QVGePoint3d corners[] = {{0, 0, 0}, {kSide, 0, 0}, {kSide, kSide, 0}, {0, kSide, 0}};
  for (int side = 0; side < 4; ++side)
    add(*square, new QVDbLine(corners[side], corners[(side + 1) % 4]));
  return square->objectId();
}

bool isOfKind(const QVDbEntity& entity, ScaleKind kind) {
  switch (kind) {
    case ScaleKind::PatternHatches: {
      const auto* hatch = dynamic_cast<const QVDbHatch*>(&entity);
      return hatch && !hatch->isSolidFill();
    }
    case ScaleKind::Dimensions:
      return dynamic_cast<const QVDbDimension*>(&entity) != nullptr;
    case ScaleKind::BlockReferences:
      return dynamic_cast<const QVDbBlockReference*>(&entity) != nullptr;
  }
  return false;
}

}  // namespace

std::string scaleKindName(ScaleKind kind) {
  switch (kind) {
    case ScaleKind::PatternHatches: return "pattern hatches";
    case ScaleKind::Dimensions: return "dimensions";
    case ScaleKind::BlockReferences: return "block references";
  }
  return "";
}

std::filesystem::path scaleDrawing(const std::filesystem::path& folder, ScaleKind kind, int count) {
  initApp();
  auto db = std::make_unique<QVDbDatabase>(true);
  const QVDbObjectId square = kind == ScaleKind::BlockReferences ? squareBlock(*db) : QVDbObjectId();
  auto* model = db->getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  for (int i = 0; i < count; ++i) {
    switch (kind) {
      case ScaleKind::PatternHatches:
        addHatch(*model, gridPoint(i));
        break;
      case ScaleKind::Dimensions:
        addDimension(*db, *model, gridPoint(i));
        break;
      case ScaleKind::BlockReferences: {
        auto* reference = new QVDbBlockReference;
        reference->setBlockTableRecord(square);
        reference->setPosition(gridPoint(i));
        add(*model, reference);
        break;
      }
    }
  }
  std::string name = scaleKindName(kind);
  for (char& c : name)
    if (c == ' ')
      c = '-';
  const std::filesystem::path file = folder / (name + "-" + std::to_string(count) + ".dxf");
  if (db->dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1032) != QVDB::eOk)
    return {};
  return file;
}

int scaleItemsIn(const std::filesystem::path& drawing, ScaleKind kind) {
  initApp();
  QVDbDatabase db(false, false);
  if (db.ReadFile(drawing.wstring().c_str(), 1, false, nullptr) != QVDB::eOk)
    return -1;
  auto* model = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  if (!model)
    return -1;
  int count = 0;
  QVDbBlockTableRecordIterator* raw = nullptr;
  model->newIterator(raw, true, true);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; it && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getEntityId(id);
    if (const auto* entity = dynamic_cast<const QVDbEntity*>(id.openObject(QVDB::kForRead)))
      count += isOfKind(*entity, kind) ? 1 : 0;
  }
  return count;
}

}  // namespace scalebench
