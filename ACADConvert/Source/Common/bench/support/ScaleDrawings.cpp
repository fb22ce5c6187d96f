/*
 * Makes benchmark drawings and counts what is in them. scaleDrawing() sends a kind either to an
 * outside script, run as a child process, or to a loop that adds one item per grid point to a
 * fresh database and writes it as DXF; scriptKind() alone decides which. After a conversion,
 * scaleItemsIn() counts the items in a drawing and recordsIn() those in a Tarven document.
 * ScaleFiles keeps the files made for one kind, so that repeated runs do not make them again.
 * Failures come back as an empty path, -1 or false.
 */
#include "ScaleDrawings.h"

#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbText.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/Value.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Gi/GiHatchPattern.h>

// The table's content is sized and filled through the engine's own model
// of it: the entity's public setters leave that to the content.
#include "Table/DbTableImpl.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <memory>

namespace scalebench {
namespace {

// The side of an item's square must stay below the pitch, or neighbours on the grid would overlap.
constexpr double kSide = 10;
constexpr double kPitch = 20;
constexpr int kColumns = 100;

// Fills a row of 100 before the next one starts: item 250 is in column 50 of row 2, at (1000, 40).
QVGePoint3d gridPoint(int i) { return QVGePoint3d((i % kColumns) * kPitch, (i / kColumns) * kPitch, 0); }

// The block is in the table before it is returned, still open for write, so that callers can fill
// it and take its objectId() for references.
QVDbBlockTableRecord* newBlock(QVDbDatabase& db, const std::wstring& name) {
  auto* table = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  auto* block = new QVDbBlockTableRecord;
  block->setName(name.c_str());
  QVDbObjectId id;
  table->add(id, block);
  return block;
}

// Does not close the entity: addHatch() and addDimension() go on setting theirs up through the
// same pointer after it is appended.
void add(QVDbBlockTableRecord& owner, QVDbEntity* entity) {
  QVDbObjectId id;
  owner.appendAcDbEntity(id, entity);
}

// The index in the string makes each text different: item 7 reads "word7".
void addText(QVDbBlockTableRecord& model, int i) {
  auto* text = new QVDbText;
  text->setTextString((L"word" + std::to_wstring(i)).c_str());
  text->setPosition(gridPoint(i));
  text->setHeight(2.5);
  add(model, text);
}

// A hatch over the square at the point: ANSI31 at 0.5, or a solid fill.
void addHatch(QVDbBlockTableRecord& model, const QVGePoint3d& at, bool solid) {
  auto* hatch = new QVDbHatch;
  add(model, hatch);
  if (solid) {
    hatch->setPattern(QVDbHatch::kPatternPredefined, L"SOLID", QVGiHatchPattern(QVArray<QVGiHatchPatternDefinition>()));
    hatch->setColorIndex(3);
  } else {
    hatch->setPatternScale(0.5);
    hatch->setPattern(QVDbHatch::kPatternPredefined, L"ANSI31", QVGiHatchPattern(QVArray<QVGiHatchPatternDefinition>()));
  }
  // Counter-clockwise from the lower left: for the point (20, 0) these are (20, 0), (30, 0), (30,
  // 10) and (20, 10).
  const QVGePoint2d corners[] = {{at.x, at.y}, {at.x + kSide, at.y}, {at.x + kSide, at.y + kSide}, {at.x, at.y + kSide}};
  // The loop takes the edges.
  QVArray<QVGeCurve2d*> edges;
  // The remainder closes the boundary: side 3 runs from corner 3 back to corner 0.
  for (int side = 0; side < 4; ++side)
    edges.push_back(new QVGeLineSeg2d(corners[side], corners[(side + 1) % 4]));
  hatch->appendLoop(Loop::kExternal, edges, QVGeIntArray());
}

// A dimension of the square's bottom side, its line 5 below, drawn in a
// block of its own as a drawing program draws it: extension lines from the
// measured points, the dimension line, two filled arrows and the text.
void addDimension(QVDbDatabase& db, QVDbBlockTableRecord& model, const QVGePoint3d& at) {
  // For the point (20, 20) the measured points are (20, 20) and (30, 20), and the dimension line
  // runs from (20, 15) to (30, 15).
  const QVGePoint3d a = at, b(at.x + kSide, at.y, 0);
  const QVGePoint3d la(a.x, a.y - 5, 0), lb(b.x, b.y - 5, 0);
  // Every dimension passes this same name; the dimension finds its own block by object id further
  // down, not by name.
  QVDbBlockTableRecord* block = newBlock(db, L"*D");
  // The extension lines run 1.25 past the dimension line, here down to y = 13.75 for a point at y
  // = 20.
  add(*block, new QVDbLine(a, QVGePoint3d(la.x, la.y - 1.25, 0)));
  add(*block, new QVDbLine(b, QVGePoint3d(lb.x, lb.y - 1.25, 0)));
  add(*block, new QVDbLine(la, lb));
  // The sign of the second value turns each arrow inwards from its tip: with tips at x = 20 and x
  // = 30 the bases are at 22.5 and 27.5, both on the dimension line.
  for (const auto& [tip, back] : {std::pair{la, 2.5}, {lb, -2.5}}) {
    auto* arrow = new QVDbSolid;
    arrow->setPointAt(0, tip);
    arrow->setPointAt(1, QVGePoint3d(tip.x + back, tip.y + 0.42, 0));
    arrow->setPointAt(2, QVGePoint3d(tip.x + back, tip.y - 0.42, 0));
    // A solid has four points; repeating the third makes it a triangle.
    arrow->setPointAt(3, QVGePoint3d(tip.x + back, tip.y - 0.42, 0));
    add(*block, arrow);
  }
  auto* text = new QVDbMText;
  // This is kSide written out as text, so the two have to change together.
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
  // The block was drawn in model coordinates, around the same points the dimension was given, so
  // the picture needs no offset to lie on what it measures.
  dimension->setDimBlockId(block->objectId());
}

// Drawn once from the origin, so that a reference's position is the lower left corner of its
// square.
QVDbObjectId squareBlock(QVDbDatabase& db) {
  QVDbBlockTableRecord* square = newBlock(db, L"SQUARE");
  const QVGePoint3d corners[] = {{0, 0, 0}, {kSide, 0, 0}, {kSide, kSide, 0}, {0, kSide, 0}};
  for (int side = 0; side < 4; ++side)
    add(*square, new QVDbLine(corners[side], corners[(side + 1) % 4]));
  return square->objectId();
}

void addPolyline(QVDbBlockTableRecord& model, const QVGePoint3d& at) {
  auto* polyline = new QVDbPolyline;
  const QVGePoint2d corners[] = {{at.x, at.y}, {at.x + kSide, at.y}, {at.x + kSide, at.y + kSide}, {at.x, at.y + kSide}};
  for (unsigned i = 0; i < 4; ++i)
    polyline->addVertexAt(i, corners[i]);
  // Only four vertices are added; the closed flag supplies the side from the last back to the
  // first.
  polyline->setClosed(true);
  add(model, polyline);
}

// A table of 3 x 3 cells 6 wide and 4 high under the point, each of its
// row and column ("r0c1"), in the database's table style; its close makes
// its block.
void addTable(QVDbDatabase& db, QVDbBlockTableRecord& model, const QVGePoint3d& at, int i) {
  auto* table = new QVDbTable;
  table->setDatabaseDefaults(&db);
  // The table's own setter is not there: its position is its reference's.
  table->QVDbBlockReference::setPosition(QVGePoint3d(at.x, at.y + 12, 0));
  // The size has to be set before the heights, widths and values, which address rows and columns
  // by index. Three rows of 4 make the 12 added to the position above, and three columns of 6 make
  // 18, which fits the pitch of 20.
  QVDbTableContent& content = QVDbTableImpl::getImpl(table)->m_content;
  content.setTableStyleId(db.tablestyle());
  content.setSize(3, 3);
  for (int r = 0; r < 3; ++r) {
    content.setRowHeight(r, 4.0);
    for (int c = 0; c < 3; ++c) {
      content.setColumnWidth(c, 6.0);
      // Item 7 has "r0c1-7" in the second cell of its first row, so no two cells of a drawing
      // share a text.
      const std::wstring text = L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c) + L"-" + std::to_wstring(i);
      content.setValue(r, c, QVValue(text.c_str()));
    }
  }
  // Appended here rather than through add(), because the table must also be closed, and only once
  // it belongs to the database, for its block to be made there.
  QVDbObjectId id;
  model.appendAcDbEntity(id, table);
  table->close();
}

// The casts accept derived classes, so a kind is matched more widely than it is written: multiline
// texts count as texts and any dimension class as a dimension.
bool isOfKind(const QVDbEntity& entity, ScaleKind kind) {
  switch (kind) {
    case ScaleKind::Texts:
      return dynamic_cast<const QVDbText*>(&entity) != nullptr || dynamic_cast<const QVDbMText*>(&entity) != nullptr;
    case ScaleKind::PatternHatches:
    // Both kinds of hatch are one class; the fill flag has to agree with the kind asked for.
    case ScaleKind::SolidHatches: {
      const auto* hatch = dynamic_cast<const QVDbHatch*>(&entity);
      return hatch && hatch->isSolidFill() == (kind == ScaleKind::SolidHatches);
    }
    case ScaleKind::Dimensions:
      return dynamic_cast<const QVDbDimension*>(&entity) != nullptr;
    case ScaleKind::Polylines:
      return dynamic_cast<const QVDbPolyline*>(&entity) != nullptr;
    case ScaleKind::BlockReferences:
    case ScaleKind::Leaders:
    case ScaleKind::ToleranceFrames:
    case ScaleKind::Multilines:
    // A table that is still a table passes this cast too, since its class derives from the block
    // reference.
    case ScaleKind::Tables:
      return dynamic_cast<const QVDbBlockReference*>(&entity) != nullptr;
  }
  return false;
}

// The kinds the outside library writes, by its script's name for them.
const char* scriptKind(ScaleKind kind) {
  // Null means that the engine writes the kind. A kind given a name here goes to the script
  // instead and is reported as needing the outside library.
  switch (kind) {
    case ScaleKind::Leaders: return "leaders";
    case ScaleKind::ToleranceFrames: return "tolerance-frames";
    case ScaleKind::Multilines: return "multilines";
    default: return nullptr;
  }
}

// Kind and count are both in the name, as in "tolerance-frames-1000.dxf", so drawings of different
// kinds or sizes can share a folder.
std::string fileName(ScaleKind kind, int count) {
  std::string name = scaleKindName(kind);
  for (char& c : name)
    if (c == ' ')
      c = '-';
  return name + "-" + std::to_string(count) + ".dxf";
}

}  // namespace

const std::vector<ScaleKind>& scaleKinds() {
  // Filled by hand: a kind added to the enumeration is not listed until it is added here as well.
  static const std::vector<ScaleKind> kinds = {
      ScaleKind::Texts,       ScaleKind::PatternHatches,  ScaleKind::SolidHatches, ScaleKind::Dimensions,
      ScaleKind::BlockReferences, ScaleKind::Polylines,   ScaleKind::Leaders,      ScaleKind::ToleranceFrames,
      ScaleKind::Multilines,  ScaleKind::Tables};
  return kinds;
}

// File names and titles are both derived from these words, so changing one renames the files and
// the benchmarks too.
std::string scaleKindName(ScaleKind kind) {
  switch (kind) {
    case ScaleKind::Texts: return "texts";
    case ScaleKind::PatternHatches: return "pattern hatches";
    case ScaleKind::SolidHatches: return "solid hatches";
    case ScaleKind::Dimensions: return "dimensions";
    case ScaleKind::BlockReferences: return "block references";
    case ScaleKind::Polylines: return "polylines";
    case ScaleKind::Leaders: return "leaders";
    case ScaleKind::ToleranceFrames: return "tolerance frames";
    case ScaleKind::Multilines: return "multilines";
    case ScaleKind::Tables: return "tables";
  }
  return "";
}

std::string scaleKindTitle(ScaleKind kind) {
  std::string title;
  bool upper = true;
  for (char c : scaleKindName(kind)) {
    if (c == ' ') {
      upper = true;
      // The space is dropped and only marks the next letter for a capital: "solid hatches" becomes
      // "SolidHatches".
      continue;
    }
    // The cast matters because toupper() is undefined for negative values, which a plain char can
    // hold.
    title += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return title;
}

const char* scaleRecordType(ScaleKind kind) {
  switch (kind) {
    case ScaleKind::Texts: return "DrawingText";
    case ScaleKind::PatternHatches: return "Hatch";
    case ScaleKind::SolidHatches: return "Colouring";
    case ScaleKind::Dimensions: return "LineDimension";
    case ScaleKind::BlockReferences: return "Macro";
    case ScaleKind::Polylines: return "Curve";
    case ScaleKind::Leaders: return "Leader";
    case ScaleKind::ToleranceFrames: return "Tolerance";
    case ScaleKind::Multilines: return "Multiline";
    case ScaleKind::Tables: return "Table";
  }
  return "";
}

std::filesystem::path scaleDrawing(const std::filesystem::path& folder, ScaleKind kind, int count) {
  const std::filesystem::path file = folder / fileName(kind, count);
  // Script kinds return from this branch without starting the engine. A status of 0 is not enough:
  // the file must also exist.
  if (const char* script = scriptKind(kind)) {
    if (!runQuietly({QV_SCALE_PYTHON, QV_SCALE_SCRIPT, script, std::to_string(count), file.string()}))
      return {};
    return std::filesystem::exists(file) ? file : std::filesystem::path();
  }
  initApp();
  auto db = std::make_unique<QVDbDatabase>(true);
  // Made once before the loop, since all the references share it; the other kinds leave the id
  // null and get no extra block.
  const QVDbObjectId square = kind == ScaleKind::BlockReferences ? squareBlock(*db) : QVDbObjectId();
  auto* model = db->getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  for (int i = 0; i < count; ++i) {
    switch (kind) {
      case ScaleKind::Texts:
        addText(*model, i);
        break;
      case ScaleKind::PatternHatches:
      case ScaleKind::SolidHatches:
        addHatch(*model, gridPoint(i), kind == ScaleKind::SolidHatches);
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
      case ScaleKind::Polylines:
        addPolyline(*model, gridPoint(i));
        break;
      case ScaleKind::Tables:
        addTable(*db, *model, gridPoint(i), i);
        break;
      // Not reached, as these kinds returned above; they are listed so that the switch names every
      // kind.
      case ScaleKind::Leaders:
      case ScaleKind::ToleranceFrames:
      case ScaleKind::Multilines:
        break;
    }
  }
  if (db->dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1032) != QVDB::eOk)
    return {};
  return file;
}

bool scaleKindNeedsEzdxf(ScaleKind kind) { return scriptKind(kind) != nullptr; }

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
  // Takes ownership of the iterator. If none was made the loop does not run and the count is 0,
  // not -1.
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; it && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getEntityId(id);
    // An object that does not open, or is no entity, gives null here and is passed over.
    if (const auto* entity = dynamic_cast<const QVDbEntity*>(id.openObject(QVDB::kForRead)))
      count += isOfKind(*entity, kind) ? 1 : 0;
  }
  return count;
}

long recordsIn(const std::filesystem::path& document, const std::string& type) {
  std::ifstream in(document);
  if (!in)
    return -1;
  const std::string marker = " " + type + " ";
  long count = 0;
  std::string line;
  while (std::getline(in, line)) {
    // Only the word after the first space is compared, with a space on both sides. For "Hatch",
    // the line "12 Hatch ..." counts, while "12 HatchStyle ..." and a line naming Hatch further on
    // do not. The npos test comes first because compare() throws for a position past the end.
    const std::size_t space = line.find(' ');
    count += space != std::string::npos && line.compare(space, marker.size(), marker) == 0 ? 1 : 0;
  }
  return count;
}

bool runQuietly(const std::vector<std::string>& command) {
  // The pointers borrow the strings of `command`, which outlives the call; execv() needs the list
  // to end in null. The first entry must be the program's path, since execv() does not search
  // PATH.
  std::vector<char*> argv;
  for (const std::string& argument : command)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0)
    return false;
  // The child sends its output to /dev/null and becomes the program. If that fails it leaves
  // through _exit(), which skips the parent's exit handlers and buffered output, and the 127 makes
  // the parent answer false.
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  // A signal may interrupt the wait; it is then repeated, so that the child is still collected.
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR)
      return false;
  // A child ended by a signal has no exit status and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ScaleFiles::ScaleFiles(const std::filesystem::path& folder, Maker make) : m_folder(folder), m_make(make) {
  std::filesystem::create_directories(m_folder);
}

// Removes the whole folder with whatever else is in it, so it must be given one of its own. The
// error code keeps a failed removal from throwing out of the destructor.
ScaleFiles::~ScaleFiles() {
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

std::filesystem::path ScaleFiles::of(ScaleKind kind, int count) {
  // Asking for texts at 100 twice makes one file; asking then for polylines removes it. A path
  // returned earlier is therefore good only until another kind is asked for.
  if (kind != m_kind) {
    std::error_code ignored;
    for (const auto& kept : m_files)
      std::filesystem::remove(kept.second, ignored);
    m_files.clear();
    m_kind = kind;
  }
  for (const auto& kept : m_files)
    if (kept.first == count)
      return kept.second;
  std::filesystem::path made = m_make(m_folder, kind, count);
  // Since a failure is not listed, the next request for the same count tries again.
  if (!made.empty())
    m_files.emplace_back(count, made);
  return made;
}

}  // namespace scalebench
