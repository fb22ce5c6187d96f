// Block references and multiple inserts: a macro of the block's contents
// and attributes in 2D, a composite of the 3D back end in 3D.
#include "ACADRead/acadObj1.h"

#include "ACADRead/ACADDynamicBlockParser.h"
#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/FragmentsCache.h"
#include "ACADRead/ImpMessages.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpParam.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbMInsertBlock.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbViewRepBlockReference.h>
#include <QV/Wrapper/OdDbXRefMan.h>

#include <gmk/Math.h>

#include <algorithm>
#include <exception>
#include <set>
#include <vector>

// Turns block references into 2D objects or 3D back-end geometry and collects the line types their
// contents use. Each conversion opens the block's record, loads its external drawing when needed,
// and puts the block on a shared chain before walking its contents, so nesting cannot run without
// end. In 2D the result is a fragment insert or a macro, with attribute texts added to the macro
// afterwards. A multiple insert converts one cell by the single-reference path and then copies it
// over the grid.
bool OdDbBlockReference_Dumper::ignoreATTDEF = false;

namespace {

// A multiple insert's rows and columns are 16 bits each: four billion
// copies of one block would fill any memory. Copies beyond this many are
// left out (and logged).
constexpr unsigned kMostInsertCopies = 4096;

// The returned pointer is borrowed from `holder`, which keeps the record open, so the caller's
// holder has to outlive each use of it. Null comes back for an invalid id and for an object that
// is not a block table record.
OdDbBlockTableRecord* openBlock(const OdDbBlockReference& reference, OdDbObjectPtr& holder) {
  const OdDbObjectId id = reference.blockTableRecord();
  if (!id.isValid())
    return nullptr;
  holder = id.openObject(OdDb::kForRead);
  return dynamic_cast<OdDbBlockTableRecord*>(holder.get());
}

// False when the reference is to be skipped: its external drawing is
// missing or does not load.
bool LoadXRef(OdDbEntity& ent, OdDbBlockTableRecord* block) {
  OdDbDatabasePtr database = ent.database();
  if (!database || !block || !block->isFromExternalReference())
    return true;
  // Only these two states lead to a load; a reference in another state goes on as it is.
  const OdDb::XrefStatus status = block->xrefStatus();
  if (status != OdDb::kXrfUnresolved && status != OdDb::kXrfUnloaded)
    return true;
  try {
    // Only the file-not-found result, or an exception below, makes the caller skip the reference;
    // other result codes let it go on.
    return OdDbXRefMan::load(database.get(), block->getName()) != eFileNotFound;
  } catch (const std::exception&) {
    return false;
  }
}

// The blocks whose contents are being converted, innermost last: a block
// that holds itself, directly or not, is not expanded again.
std::vector<QVDbObjectId>& expanding() {
  // One chain serves the 2D, 3D and line type walks, and outlives the separate converter calls
  // that nested references make.
  static std::vector<QVDbObjectId> chain;
  return chain;
}

// Keeps a block on the chain for the length of a scope. If A holds B and B holds A, the chain
// grows to A, B; the second A finds itself there, is not entered, and its destructor leaves the
// chain alone. Scopes have to end in reverse order, since the destructor removes whatever is last.
class ExpansionScope {
 public:
  // The search runs in the initialiser, before the push; after it, each block would find itself
  // and none would be entered.
  explicit ExpansionScope(const QVDbObjectId& block) : m_entered(!isExpanding(block)) {
    if (m_entered)
      expanding().push_back(block);
  }
  // A copy would pop the same entry a second time.
  ExpansionScope(const ExpansionScope&) = delete;
  ExpansionScope& operator=(const ExpansionScope&) = delete;
  ~ExpansionScope() {
    if (m_entered)
      expanding().pop_back();
  }
  bool Entered() const { return m_entered; }

 private:
  static bool isExpanding(const QVDbObjectId& block) {
    const std::vector<QVDbObjectId>& chain = expanding();
    return std::find(chain.begin(), chain.end(), block) != chain.end();
  }
  bool m_entered;
};

// Puts back the value it found instead of false, so a nested block that finishes leaves the flag
// set for the outer block still being converted.
class IgnoreAttributeDefinitions {
 public:
  IgnoreAttributeDefinitions() : m_saved(OdDbBlockReference_Dumper::ignoreATTDEF) {
    OdDbBlockReference_Dumper::ignoreATTDEF = true;
  }
  IgnoreAttributeDefinitions(const IgnoreAttributeDefinitions&) = delete;
  IgnoreAttributeDefinitions& operator=(const IgnoreAttributeDefinitions&) = delete;
  ~IgnoreAttributeDefinitions() { OdDbBlockReference_Dumper::ignoreATTDEF = m_saved; }

 private:
  bool m_saved;
};

bool hasAttributes(const OdDbBlockReference& reference) {
  OdDbObjectIteratorPtr it = reference.attributeIterator();
  return !it.isNull() && !it->done();
}

bool isBlocksAsFragments(ACADIFC_Tuning* tuning) {
  return tuning && tuning->GetImportTypeObject(ot_blockObj) == imp_asFrgInsert;
}

bool isBlocksAsMonolayerMacros(ACADIFC_Tuning* tuning) {
  return tuning && tuning->GetImportTypeObject(ot_blockObj) == imp_asMonolayerMacro;
}

}  // namespace

tvapi::IAPIObjectPtr OdDbBlockReference_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* reference = dynamic_cast<OdDbBlockReference*>(&ent);
  if (!reference)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  OdDbObjectPtr holder;
  OdDbBlockTableRecord* block = openBlock(*reference, holder);
  // This exit comes before PrepareSetToModel, so the attempt is recorded here and there is no
  // preparation for EndSetToModel to undo.
  if (!LoadXRef(ent, block)) {
    libtool = ifcGetData ? ifcGetData->GetLibtool() : nullptr;
    record(ent, transform, false, false);
    return tvapi::IAPIObjectPtr();
  }
  tvapi::IAPIObjectPtr made;
  bool asFragment = false;
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && acadReading) {
    record(ent, transform, false);
    // Declared ahead of the choice of route, so it guards fragment and macro alike. A block
    // already on the chain takes neither route and `made` stays null.
    ExpansionScope expansion(QVDbObjectId(reference->blockTableRecord()));
    CFragmentsCache* fragments = isBlocksAsFragments(tuning) ? acadReading->GetFragmentsCache() : nullptr;
    if (block && fragments && expansion.Entered()) {
      // A reference inside the definition runs this same converter, whose
      // own prepare and end take and give back their text store.
      ACADIFC_StorePrimitive* store = storeEnt;
      made = fragments->CreateFrgInsert(*reference);
      storeEnt = store;
      asFragment = true;
    } else if (block && expansion.Entered()) {
      const bool withAttributes = hasAttributes(*reference);
      const BlockParamsScope blockParams(acadReading, ent, true);
      // A reference that resides in a database is built straight from its block record. One that
      // does not goes through the base conversion, and its attributes are not read below.
      const bool dbo = ent.isDBRO();
      // Without a fragments cache, blocks meant for fragments become macros
      // of their contents.
      tvapi::IMacroObjectPtr macro;
      {
        // The flag is set only within these braces: definitions are ignored while the contents are
        // built, and the earlier value is back before the attributes are read.
        IgnoreAttributeDefinitions ignore;
        if (dbo) {
          // A nested reference runs this same converter, whose own prepare
          // and end take and give back their text store: this one's is kept.
          ACADIFC_StorePrimitive* store = storeEnt;
          macro = tvapi::IMacroObjectPtr(CreateMacroFromBlock(*block, reference->blockTransform()));
          storeEnt = store;
        } else {
          // The base's conversion brackets itself: this conversion's text
          // store is released by its own end.
          ACADIFC_StorePrimitive* store = storeEnt;
          macro = tvapi::IMacroObjectPtr(OdDbEntity_Dumper::SetToModel(ent, transform));
          storeEnt = store;
        }
      }
      if (dbo && macro && withAttributes) {
        tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
        std::vector<tvapi::ITarvenAPIObjectPtr> texts;
        OdDbObjectIteratorPtr it = reference->attributeIterator();
        // Cancelling ends the loop early, but the texts read so far are still added to the macro.
        for (; !it.isNull() && !it->done() && !acadReading->IsCanceled(); it->step()) {
          OdSmartPtr<OdDbAttribute> attribute = reference->openAttribute(it->objectId(), OdDb::kForRead);
          if (attribute.isNull())
            continue;
          if (tvapi::ITarvenAPIObjectPtr text{acadReading->ReadEntity(*attribute, false, transform, false)})
            texts.push_back(text);
        }
        if (group)
          LibCECoreFunc::EndGroup(group, true);
        // What each attribute made, whichever group it was made in.
        macro->AddObjects(texts);
        macro->Update();
      }
      made = macro ? tvapi::IAPIObjectPtr(macro) : tvapi::IAPIObjectPtr();
    }
    // Runs after either route, and also when nothing was built, in which case `made` is null.
    ImpSettingsPtr settings = ImpSettings::GetSettings();
    if (settings && settings->IsReadingDynBlParam())
      ACADDynamicBlockParser::ProcessBlock(*reference, made);
  }
  // Called even when the preparation was refused, as the curve converters do.
  EndSetToModel(made, ent, asFragment || isBlocksAsMonolayerMacros(tuning));
  return made;
}

void OdDbBlockReference_Dumper::SetTo3DModel(OdDbEntity& ent, bool) {
  auto* reference = dynamic_cast<OdDbBlockReference*>(&ent);
  if (!reference)
    return;
  OdDbObjectPtr holder;
  OdDbBlockTableRecord* block = openBlock(*reference, holder);
  LoadXRef(ent, block);
  // The block is tested first, so a missing one leaves before anything is prepared; past this line
  // the code always reaches EndSetTo3DModel.
  if (!block || !PrepareSetTo3DModel(ent, QVGeVector3d(0, 0, 1)))
    return;
  record(ent, false, true);
  QVRxClass* viewRepresentation = OdDbViewRepBlockReference::desc();
  // The comparison is with the exact class. A view representation hands a null reader to the
  // parameter scope, but its contents are still converted.
  const bool pushed = acadReading && !(viewRepresentation && ent.isA() == viewRepresentation);
  {
    const BlockParamsScope blockParams(pushed ? acadReading : nullptr, ent);
    ExpansionScope expansion(QVDbObjectId(reference->blockTableRecord()));
    if (expansion.Entered())
      CreateAssemblyFromBlock(*block, reference->blockTransform(), reference->scaleFactors(), reference->normal(),
                              reference->rotation());
  }
  EndSetTo3DModel(ent);
}

// Results go into `list`; the return value is true on each path, so it tells nothing about whether
// the block was scanned.
bool OdDbBlockReference_Dumper::ScanLineTypes(const OdDbEntity& ent,
                                              std::vector<std::unique_ptr<LStylesAcadAndT5>>& list) {
  const auto* reference = dynamic_cast<const OdDbBlockReference*>(&ent);
  if (!reference || !acadReading)
    return true;
  OdDbObjectPtr holder;
  OdDbBlockTableRecord* block = openBlock(*reference, holder);
  if (!block)
    return true;
  ExpansionScope expansion(QVDbObjectId(reference->blockTableRecord()));
  if (!expansion.Entered())
    return true;
  // The walk starts at the first entity and passes over erased ones.
  OdDbObjectIteratorPtr it = block->newIterator(true, true);
  if (it.isNull())
    return true;
  const BlockParamsScope blockParams(acadReading, ent);
  for (; !it->done(); it->step()) {
    const OdDbObjectId id = it->objectId();
    if (!id.isValid())
      continue;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (auto* entity = dynamic_cast<OdDbEntity*>(object.get()))
      acadReading->ScanLineTypes(*entity, list);
    acadReading->MoveProgress();
  }
  return true;
}

tvapi::IAPIObjectPtr OdDbMInsertBlock_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  libtool = ifcGetData ? ifcGetData->GetLibtool() : nullptr;
  auto* insert = dynamic_cast<OdDbMInsertBlock*>(&ent);
  if (!libtool || !insert)
    return tvapi::IAPIObjectPtr();
  // A count of 0 is read as 1: one copy in that direction.
  const unsigned columns = std::max<unsigned>(1, insert->columns());
  const unsigned rows = std::max<unsigned>(1, insert->rows());
  // A grid of one cell is an ordinary reference and needs no enclosing macro or copying.
  if (columns == 1 && rows == 1)
    return OdDbBlockReference_Dumper::SetToModel(ent, transform);
  const double columnSpacing = insert->columnSpacing();
  const double rowSpacing = insert->rowSpacing();
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(true);
  // The cell is a full conversion of the block at the insert's own position and serves as the
  // pattern for the copies.
  tvapi::IAPIObjectPtr cell = OdDbBlockReference_Dumper::SetToModel(ent, transform);
  tvapi::ICopyObjectParamPtr params = LibFunc::GetCopyObjParam();
  if (cell && params) {
    const GkCartPoint3D pos = libtool->ConvertPoint3D(insert->position(), false);
    params->SetBasePoint(pos.x, pos.y);
    params->SetAngle(0);
    params->SetScale(1);
    // The insert's rotation goes into this matrix while the copy parameters keep angle 0 and scale
    // 1. It has to stay in place through the loop, until DeleteMatrix.
    LibFunc::CreateMatrix(0, 0, insert->rotation() * Math::RADDEG, 1, 1);
    // The copies are gathered as they are made, for the macro.
    tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
    const std::vector<tvapi::ITarvenAPIObjectPtr> cells = {tvapi::ITarvenAPIObjectPtr(cell)};
    const unsigned long long wanted = static_cast<unsigned long long>(columns) * rows;
    unsigned made = 0;
    // Fills column by column, with both loops testing the limit. For 100 columns of 50 rows, 5000
    // are wanted: 81 full columns give 4050, column 82 gets 46 more, and the warning reports 4096
    // of 5000.
    for (unsigned c = 0; c < columns && made < kMostInsertCopies; ++c)
      for (unsigned r = 0; r < rows && made < kMostInsertCopies; ++r, ++made) {
        // With the base at (10, 20), column spacing 5 and row spacing 3, c = 2 and r = 1 give (20,
        // 23).
        params->SetTargetPoint(pos.x + c * columnSpacing, pos.y + r * rowSpacing);
        LibFunc::CopyObj(cells, params);
      }
    if (wanted > made)
      Log::Get(impmsg::kChannel)
          ->warn(impmsg::kCopiesBounded, rdxfutil::EntityClassName(&ent).c_str(), rdxfutil::EntityHandle(&ent), made,
                 wanted);
    LibFunc::DeleteMatrix();
    // The macro takes its contents from the group, so it is filled before the group is ended.
    if (group) {
      rdxfutil::FillMacro(macro, group, &ent);
      LibCECoreFunc::EndGroup(group, true);
    }
    // The copy at c = 0, r = 0 has the cell's own base point as its target, so keeping the pattern
    // would leave that place drawn twice.
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(cell));
  }
  if (!macro)
    return tvapi::IAPIObjectPtr();
  macro->Update();
  return tvapi::IAPIObjectPtr(macro);
}
