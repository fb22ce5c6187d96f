/*
 * Turns the draw calls of drawables into a tree of recorded entities kept in a metafile. draw()
 * makes a descriptor current and then either opens a new entity or, inside a compound drawable,
 * records into the enclosing one. Trait setters store raw values and mark what changed;
 * effectiveTraits() resolves by-block and by-layer values only when such a mark is set. Geometry
 * calls append primitives to the entity on top of the stack and answer false when there is none.
 * Transforms, clip boundaries, descriptors and by-block states are stacks too, so each must be
 * undone in reverse order.
 */
#include <QV/Gi/GiBaseVectorizer.h>

#include <QV/Base/GiDrawable.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Gi/GiClipBoundary.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiMessages.h>
#include <QV/Gi/GiPrimitiveCircle.h>
#include <QV/Gi/GiPrimitiveCurves.h>
#include <QV/Gi/GiPrimitiveSurfaces.h>
#include <QV/Gi/GiPrimitiveText.h>
#include <QV/Gi/GiPrimitiveTraits.h>
#include <QV/Gi/GiTransform.h>
#include <QV/Logger/Log.h>

#include <cmath>
#include <utility>

namespace {

// A thickness whose absolute value is no greater than this counts as flat, and the extrusion
// methods answer null.
constexpr double kZeroThickness = 1e-10;
constexpr std::uint32_t kForegroundColor = 0xC3000007;
// Stands in for a by-block transparency when no block encloses the drawable.
constexpr std::uint32_t kOpaque = 0x020000FF;
// Draw flag changes outside this mask need no new traits.
constexpr std::uint32_t kDrawFlagsChangeMask = 0xDFF6FFFF;

// Attribute flags of drawables.
constexpr unsigned kAttrContainer = 0x2;
// Drawables drawn inside one with this bit get no entity of their own; their primitives go to the
// enclosing entity.
constexpr unsigned kAttrCompound = 0x4;
constexpr unsigned kAttrInvisible = 0x10;
// Compared as a whole: all three bits, 0x80, 0x04 and 0x01, must be present. The 0x04 is the
// compound bit, which matters for the exemption in needDraw.
constexpr unsigned kAttrDimension = 0x85;

QVDB::LineWeight weight(int value) { return static_cast<QVDB::LineWeight>(value); }

// Colour index 0 means by-block as well, so both spellings have to be tested; index 256 does the
// same for by-layer below.
bool isByBlock(const QVCmEntityColor& color) {
  return color.colorMethod() == QVCmEntityColor::kByBlock ||
         (color.colorMethod() == QVCmEntityColor::kByACI && color.colorIndex() == 0);
}

bool isByLayer(const QVCmEntityColor& color) {
  return color.colorMethod() == QVCmEntityColor::kByLayer ||
         (color.colorMethod() == QVCmEntityColor::kByACI && color.colorIndex() == 256);
}

QVCmEntityColor foreground() {
  QVCmEntityColor color;
  color.setColor(kForegroundColor);
  return color;
}

void logDrawError() { Log::Get(QVDB::GiMessages::kChannel)->error("%s", QVDB::GiMessages::kDrawError); }

// Makes a descriptor current for the span of one draw call.
class CurrentDesc {
 public:
  // m_saved takes the old descriptor before the slot is overwritten. The same old value becomes
  // the parent, which is how a nested drawable finds the attributes of the one that draws it.
  CurrentDesc(QVGiDrawableDesc*& slot, QVGiDrawableDesc& desc) : m_slot(slot), m_saved(slot) {
    desc.parent = slot;
    desc.restoreSlot = &slot;
    slot = &desc;
  }
  // Runs on exceptions too, so a drawable that fails does not leave the slot pointing at a
  // descriptor on a dead stack frame.
  ~CurrentDesc() { m_slot = m_saved; }

 private:
  QVGiDrawableDesc*& m_slot;
  QVGiDrawableDesc* m_saved;
};

// Keeps an entity on the entity stack while it draws.
class StackedEntity {
 public:
  // The stack only borrows the entity; the unique_ptr in drawEntity still owns it while it draws.
  StackedEntity(std::deque<QVGiEntity*>& stack, QVGiEntity* entity) : m_stack(stack) { m_stack.push_back(entity); }
  ~StackedEntity() { m_stack.pop_back(); }

 private:
  std::deque<QVGiEntity*>& m_stack;
};

}  // namespace

// --- by-block save state

QVGiByBlockSaveState::QVGiByBlockSaveState(QVGiSubEntityTraitsData& rawTraits, QVGiByBlockSaveState*& stateSlot)
    : m_byBlockTraits(rawTraits),
      m_savedTraits(rawTraits),
      m_previous(stateSlot),
      m_rawTraits(&rawTraits),
      m_stateSlot(&stateSlot) {
  // The initializer list has already read the old state into m_previous, so the slot may be
  // overwritten now. Two copies of the traits are kept: drawNested resolves m_byBlockTraits in
  // place, while m_savedTraits stays raw for the way back.
  stateSlot = this;
}

// States must end in reverse order of creation, since each puts back the slot and the raw traits
// it found. This undoes whatever the nested drawable set, but does not mark the traits as changed;
// drawNested does that itself.
QVGiByBlockSaveState::~QVGiByBlockSaveState() {
  *m_stateSlot = m_previous;
  *m_rawTraits = m_savedTraits;
}

// --- construction

QVGiBaseVectorizer::QVGiBaseVectorizer() : m_metafile(std::make_unique<QVGiMetafile>()) {
  // The stack must never be empty: pushModelTransform multiplies by its last entry without
  // looking.
  m_modelTransforms.push_back(QVGeMatrix3d::kIdentity);
}

QVGiBaseVectorizer::~QVGiBaseVectorizer() {
  m_metafile.reset();
  for (QVGiEntity* entity : m_entityStack)
    delete entity;
}

// --- draw interfaces

QVGiContext* QVGiBaseVectorizer::context() { return m_context; }
double QVGiBaseVectorizer::deviation(QVGiDeviationType, const QVGePoint3d&) const { return 0.0; }
bool QVGiBaseVectorizer::isDragging() const { return false; }
unsigned QVGiBaseVectorizer::numberOfIsolines() const { QV_NOT_IMPLEMENTED("numberOfIsolines"); }
bool QVGiBaseVectorizer::rawGeometry() const { QV_NOT_IMPLEMENTED("rawGeometry"); }
// Without a context, regeneration is never reported as aborted.
bool QVGiBaseVectorizer::regenAbort() const { return m_context && m_context->regenAbort(); }
QVGiRegenType QVGiBaseVectorizer::regenType() const { return kQVGiStandardDisplay; }

// The vectorizer is its own traits object and its own geometry sink. The const_cast is needed
// because the interface asks for a writable reference from a const method.
QVGiSubEntityTraits& QVGiBaseVectorizer::subEntityTraits() const {
  return const_cast<QVGiBaseVectorizer&>(*this);
}

QVGiWorldGeometry& QVGiBaseVectorizer::geometry() const { return const_cast<QVGiBaseVectorizer&>(*this); }

// --- traits setters

void QVGiBaseVectorizer::setColor(unsigned short index) {
  // Equal values return early in these setters so that effectiveTraits can keep its cached result.
  // A true colour is never taken as equal to an index, even if its colorIndex happens to match.
  const QVCmEntityColor& color = m_traits.trueColor();
  if (color.colorMethod() != QVCmEntityColor::kByColor && color.colorIndex() == static_cast<short>(index))
    return;
  m_changedFlags |= kColorChanged;
  m_traits.setColor(index);
}

void QVGiBaseVectorizer::setTrueColor(const QVCmEntityColor& color) {
  // Compares the packed value, so the colour method counts as well as the components.
  if (m_traits.trueColor().getRGBM() == color.getRGBM())
    return;
  m_changedFlags |= kColorChanged;
  m_traits.setTrueColor(color);
}

void QVGiBaseVectorizer::setLayer(QVDbObjectId layer) {
  if (m_traits.layer() == layer)
    return;
  m_changedFlags |= kLayerChanged;
  m_traits.setLayer(layer);
}

void QVGiBaseVectorizer::setLineType(QVDbObjectId linetype) {
  if (m_traits.lineType() == linetype)
    return;
  m_changedFlags |= kLineTypeChanged;
  m_traits.setLineType(linetype);
}

void QVGiBaseVectorizer::setFillType(QVGiFillType type) {
  if (m_traits.fillType() == type)
    return;
  m_changedFlags |= kFillTypeChanged;
  m_traits.setFillType(type);
}

void QVGiBaseVectorizer::setLineWeight(QVDB::LineWeight lineWeight) {
  if (m_traits.lineWeight() == lineWeight)
    return;
  m_changedFlags |= kLineWeightChanged;
  m_traits.setLineWeight(lineWeight);
}

void QVGiBaseVectorizer::setLineTypeScale(double scale) {
  if (m_traits.lineTypeScale() == scale)
    return;
  m_changedFlags |= kLineTypeScaleChanged;
  m_traits.setLineTypeScale(scale);
}

void QVGiBaseVectorizer::setThickness(double thickness) {
  if (m_traits.thickness() == thickness)
    return;
  m_changedFlags |= kThicknessChanged;
  m_traits.setThickness(thickness);
}

void QVGiBaseVectorizer::setVisualStyle(QVDbObjectId style) {
  if (m_traits.visualStyle() == style)
    return;
  m_changedFlags |= kVisualStyleChanged;
  m_traits.setVisualStyle(style);
}

void QVGiBaseVectorizer::setMaterial(QVDbObjectId material) {
  if (m_traits.material() == material)
    return;
  m_changedFlags |= kMaterialChanged;
  m_traits.setMaterial(material);
}

void QVGiBaseVectorizer::setMapper(const QVGiMapper*) { QV_NOT_IMPLEMENTED("setMapper"); }

void QVGiBaseVectorizer::setSectionable(bool sectionable) {
  if (m_traits.sectionable() == sectionable)
    return;
  m_changedFlags |= kSectionableChanged;
  m_traits.setSectionable(sectionable);
}

unsigned int QVGiBaseVectorizer::setDrawFlags(unsigned int flags) {
  const std::uint32_t old = m_traits.drawFlags();
  if (old != flags) {
    // The new flags are stored either way. A change of 0x00010000 alone lies outside the mask, so
    // it sets no change mark and the effective traits keep their old draw flags until something
    // else marks a change.
    if ((old ^ flags) & kDrawFlagsChangeMask)
      m_changedFlags |= kDrawFlagsChanged;
    m_traits.setDrawFlags(flags);
  }
  return 0;
}

unsigned int QVGiBaseVectorizer::setShadowFlags(ShadowFlags flags) {
  if (m_traits.shadowFlags() != flags) {
    m_changedFlags |= kShadowFlagsChanged;
    m_traits.setShadowFlags(flags);
  }
  return 0;
}

void QVGiBaseVectorizer::setSelectionGeom(bool selectionGeom) {
  if (m_traits.selectionGeom() == selectionGeom)
    return;
  m_changedFlags |= kSelectionGeomChanged;
  m_traits.setSelectionGeom(selectionGeom);
}

void QVGiBaseVectorizer::setTransparency(const QVCmTransparency& transparency) {
  if (m_traits.transparency().value() == transparency.value())
    return;
  m_changedFlags |= kTransparencyChanged;
  m_traits.setTransparency(transparency);
}

void QVGiBaseVectorizer::setFill(const QVGiFill*) { QV_NOT_IMPLEMENTED("setFill"); }

void QVGiBaseVectorizer::setSelectionMarker(long marker) {
  if (m_flags & kIgnoreSelectionMarkers)
    return;
  // Setting the current marker again makes previous and current equal. From marker 3, setting 5
  // gives previous 3 and current 5; setting 5 once more gives 5 and 5.
  if (marker == m_currentMarker) {
    m_previousMarker = marker;
    return;
  }
  m_previousMarker = m_currentMarker;
  m_currentMarker = marker;
}

// Unlike setSelectionMarker, this ignores kIgnoreSelectionMarkers and shifts the markers even when
// the value is the same. The old marker is returned so that the caller can put it back.
std::int64_t QVGiBaseVectorizer::selectionMarkerOnChange(long marker) {
  const std::int64_t old = m_currentMarker;
  m_previousMarker = m_currentMarker;
  m_currentMarker = marker;
  return old;
}

void QVGiBaseVectorizer::setEntityTraitsDataChanged() { m_changedFlags |= kAllChanged; }

// With on false the given marks are removed, so a change already stored in m_traits may not reach
// the effective traits until a later mark.
void QVGiBaseVectorizer::setEntityTraitsDataChanged(int bits, bool on) {
  if (on)
    m_changedFlags |= static_cast<std::uint32_t>(bits);
  else
    m_changedFlags &= ~static_cast<std::uint32_t>(bits);
}

// --- layers and traits resolution

QVDbObjectId QVGiBaseVectorizer::switchLayer(QVDbObjectId layer) const {
  QVGiDrawable* drawable = m_context ? m_context->openDrawable(layer) : nullptr;
  if (drawable) {
    QVGiLayerTraits& layerSide = m_layerTraits;
    // The layer is a drawable like any other: it writes its colour, line weight and the rest into
    // m_layerTraits through the traits interface, and the attributes it answers become the layer
    // flags.
    m_layerTraits.setFlags(drawable->setAttributes(&layerSide));
    return layer;
  }
  // A layer that cannot be opened must not leave the values of the previous one behind, since
  // affectTraits reads m_layerTraits directly.
  m_layerTraits.reset();
  return QVDbObjectId();
}

const QVGiLayerTraitsTake& QVGiBaseVectorizer::effectiveLayerTraits() const { return m_layerTraits; }
bool QVGiBaseVectorizer::updateExtentsOnly() const { return false; }

void QVGiBaseVectorizer::updateLayerTraits(QVGiSubEntityTraitsData& traits) const {
  // The layer is opened only when its id differs from the last one. The id is remembered even if
  // opening fails, so a missing layer is not tried again for each primitive, and a layer edited
  // under the same id is not read again here.
  if (traits.layer() != m_cachedLayer) {
    m_cachedLayer = traits.layer();
    switchLayer(m_cachedLayer);
  }
  const std::uint32_t l = m_layerTraits.flags();
  const bool plotting = m_context && m_context->isPlotGeneration();
  const bool extentsOnly = updateExtentsOnly();
  const bool notPlotted = plotting && !(l & QVGiLayerTraitsData::kPlottable);
  const bool off = (l & QVGiLayerTraitsData::kOff) != 0;
  // Bit 2 stands for frozen and bit 1 for off. A frozen layer that is also off gives 3. When
  // plotting, a layer that is not plottable gives 2 as if it were frozen; with extentsOnly it
  // gives 1, as if it were off. The extentsOnly cases need an override of updateExtentsOnly, which
  // answers false here.
  std::uint16_t flags;
  if (l & QVGiLayerTraitsData::kFrozen)
    flags = (off || (extentsOnly && notPlotted)) ? 3 : 2;
  else if (extentsOnly)
    flags = (off || notPlotted) ? 1 : 0;
  else
    flags = static_cast<std::uint16_t>((notPlotted ? 2 : 0) + (off ? 1 : 0));
  traits.setFlags(flags);
}

// Resolves the traits in place against the enclosing block's traits, or against defaults when from
// is null. The order matters: the final layer must be settled first, because every by-layer value
// below is read from m_layerTraits, which describes the layer last looked up.
void QVGiBaseVectorizer::affectTraits(const QVGiSubEntityTraitsData* from, QVGiSubEntityTraitsData& to) const {
  updateLayerTraits(to);
  const std::uint32_t drawFlags = to.drawFlags();
  bool forceColor = false;
  bool forceWeight = false;
  bool forceLayer = false;
  bool keepLayer = false;
  // The lock flags of the block force its colour, weight or layer on the contents. Forcing the
  // layer wins over keeping the own one, and the flag is passed on so that deeper levels are
  // forced as well.
  if (from) {
    const std::uint32_t lock = from->lockFlags();
    forceColor = (lock & QVGiSubEntityTraitsData::kForceParentColor) != 0;
    forceWeight = (lock & QVGiSubEntityTraitsData::kForceParentLineWeight) != 0;
    forceLayer = (lock & QVGiSubEntityTraitsData::kForceParentLayer) != 0;
    keepLayer = !forceLayer && (lock & QVGiSubEntityTraitsData::kKeepOwnLayer) != 0;
    if (forceLayer)
      to.setLockFlags(to.lockFlags() | QVGiSubEntityTraitsData::kForceParentLayer);
  }
  // Layer "0" inside a block takes the block reference's layer.
  if ((from && !keepLayer && (m_layerTraits.flags() & QVGiLayerTraitsData::kLayerZero)) || forceLayer) {
    // from cannot be null here, because forceLayer is set only when there is one. The second
    // updateLayerTraits call loads the new layer, so by-layer values and the frozen and off bits
    // follow the block reference.
    to.setLayer(from->layer());
    updateLayerTraits(to);
  }
  // By-block is resolved before by-layer, so a by-layer colour inherited from the block is still
  // replaced by the layer's colour further down.
  if (isByBlock(to.trueColor()) || forceColor)
    to.setTrueColor(from ? from->trueColor() : foreground());
  if (((drawFlags & QVGiSubEntityTraitsData::kSecondaryColorByBlock) && isByBlock(to.secondaryTrueColor())) ||
      forceColor)
    to.setSecondaryTrueColor(from ? from->trueColor() : foreground());

  // Here -2 is by block, -1 by layer and -3 the default. The default is resolved last because
  // either branch can produce it: weight -2 without a block becomes -3, and then the context's
  // default, or 0 without a context.
  if (forceWeight || to.lineWeight() == -2) {
    to.setLineWeight(from ? from->lineWeight() : weight(-3));
  } else if (to.lineWeight() == -1 || (m_flags & kLayerWeightAndTransparency)) {
    // With kLayerWeightAndTransparency an explicit weight is replaced by the layer's too; only
    // by-block and forced weights skip this branch. A layer that itself says -1 has nothing
    // further to refer to and falls to the default.
    const QVDB::LineWeight layerWeight = m_layerTraits.m_lineWeight;
    to.setLineWeight(layerWeight == -1 ? weight(-3) : layerWeight);
  }
  if (to.lineWeight() == -3)
    to.setLineWeight(m_context ? m_context->defaultLineWeight() : weight(0));

  if (to.plotStyleNameType() == QVDB::kPlotStyleNameByBlock) {
    // Both the type and the id come from the block; without one the dictionary default is used,
    // which needs no id.
    if (from)
      to.setPlotStyleName(from->plotStyleNameType(), from->plotStyleNameId());
    else
      to.setPlotStyleName(QVDB::kPlotStyleNameIsDictDefault, QVDbObjectId());
  }
  // An own mapper wins; the block's is only a fallback.
  if (from && !to.mapper() && from->mapper())
    to.setMapper(from->mapper());
  // Must come before the layer test below: a by-block value is first replaced by the block's, or
  // by kOpaque, and only what is still below 0x01000000 then takes the layer's.
  if (to.transparency().method() == 1)
    to.setTransparency(from ? from->transparency() : QVCmTransparency(kOpaque));
  if (isByLayer(to.trueColor()))
    to.setTrueColor(m_layerTraits.m_color);
  if (to.transparency().value() < 0x01000000u || (m_flags & kLayerWeightAndTransparency))
    to.setTransparency(m_layerTraits.m_transparency);
}

const QVGiSubEntityTraitsData& QVGiBaseVectorizer::effectiveTraits() {
  // The result refers to m_effectiveTraits, so a later call that finds changes overwrites what an
  // earlier caller still holds.
  if (m_changedFlags == 0)
    return m_effectiveTraits;
  if (m_changedFlags & kResolveMask) {
    // Resolution starts again from the raw traits, never from the last result, because by-block
    // and by-layer markers are lost once they are resolved.
    m_effectiveTraits = m_traits;
    affectTraits(m_byBlock ? &m_byBlock->m_byBlockTraits : nullptr, m_effectiveTraits);
  } else {
    // These values depend on neither block nor layer, so they are copied singly and the layer
    // lookup is spared.
    if (m_changedFlags & kDrawFlagsChanged)
      m_effectiveTraits.setDrawFlags(m_traits.drawFlags());
    if (m_changedFlags & kLockFlagsChanged)
      m_effectiveTraits.setLockFlags(m_traits.lockFlags());
    if (m_changedFlags & kSelectionGeomChanged)
      m_effectiveTraits.setSelectionGeom(m_traits.selectionGeom());
    if (m_changedFlags & kShadowFlagsChanged)
      m_effectiveTraits.setShadowFlags(m_traits.shadowFlags());
    if (m_changedFlags & kSectionableChanged)
      m_effectiveTraits.setSectionable(m_traits.sectionable());
    if (m_changedFlags & kSelectionFlagsChanged)
      m_effectiveTraits.setSelectionFlags(m_traits.selectionFlags());
  }
  m_changedFlags = 0;
  return m_effectiveTraits;
}

const QVGiSubEntityTraitsData& QVGiBaseVectorizer::setEffectiveTraits(const QVGiSubEntityTraitsData& traits,
                                                                      const QVGeVector3d*) {
  QVGiSubEntityTraits& side = *this;
  side.setTrueColor(traits.trueColor());
  side.setFillType(traits.fillType());
  side.setLayer(traits.layer());
  side.setLineType(traits.lineType());
  side.setLineTypeScale(traits.lineTypeScale());
  side.setLineWeight(traits.lineWeight());
  side.setPlotStyleName(traits.plotStyleNameType(), traits.plotStyleNameId());
  side.setMaterial(traits.material());
  side.setThickness(traits.thickness());
  side.setMapper(traits.mapper());
  side.setVisualStyle(traits.visualStyle());
  side.setTransparency(traits.transparency());
  side.setDrawFlags(traits.drawFlags());
  side.setSelectionGeom(traits.selectionGeom());
  side.setShadowFlags(traits.shadowFlags());
  side.setSectionable(traits.sectionable());
  side.setFill(traits.fill());
  return effectiveTraits();
}

void QVGiBaseVectorizer::onTraitsModified() {}

bool QVGiBaseVectorizer::needDraw(unsigned attributes) {
  // Resolving also brings the frozen and off bits up to date, so the drawable's setAttributes must
  // have run before this call.
  const QVGiSubEntityTraitsData& traits = effectiveTraits();
  if ((attributes & kAttrInvisible) && !(m_flags & kDrawInvisible))
    return false;
  if (!(m_flags & kDrawFrozenLayers) && traits.isLayerFrozen())
    return false;
  if (!(m_flags & kDrawOffLayers)) {
    const bool dimension = (attributes & kAttrDimension) == kAttrDimension;
    // Drawables with an exempt bit are let through on a layer that is off, so their contents can
    // be judged by their own layers. Attributes 0x85 contain the compound bit 0x04 and normally
    // pass; with kDimensionsExemptOnlyAsContainers only 0x02 exempts them, 0x85 & 0x02 is 0, and
    // the layer decides. A frozen layer has no such exemption.
    const unsigned exempt =
        (dimension && (m_flags & kDimensionsExemptOnlyAsContainers)) ? kAttrContainer : kAttrContainer | kAttrCompound;
    if (!(attributes & exempt) && traits.isLayerOff())
      return false;
  }
  return true;
}

// --- drawing

unsigned QVGiBaseVectorizer::setAttributes(QVGiDrawable*) { return 0; }

bool QVGiBaseVectorizer::doDraw(unsigned, QVGiDrawable* drawable) {
  // A true answer from worldDraw means that the drawable is finished; false asks for the
  // view-dependent pass, unless kNoViewportDraw suppresses it.
  const bool answer = drawable->worldDraw(this);
  if (!answer && !(m_flags & kNoViewportDraw))
    drawable->viewportDraw(this);
  return answer;
}

bool QVGiBaseVectorizer::draw(QVGiDrawable* drawable) {
  if (!drawable)
    return false;
  // The outermost call is not guarded, so an exception from id(), getName() or setAttributes()
  // reaches the caller. Exceptions from the drawing itself are caught in drawEntity.
  if (!m_currentDesc)
    return drawDrawable(drawable);
  // A drawable drawn inside another costs only itself when it fails, and is
  // logged once, here or by the guard around its own drawing.
  try {
    return drawDrawable(drawable);
  } catch (...) {
    logDrawError();
    return false;
  }
}

bool QVGiBaseVectorizer::drawDrawable(QVGiDrawable* drawable) {
  std::wstring className;
  if (QVRxClass* cls = drawable->isA())
    className.assign(cls->name().c_str(), cls->name().length());
  QVGiDrawableDesc desc;
  desc.id = drawable->id();
  desc.drawable = drawable;
  CurrentDesc current(m_currentDesc, desc);
  // The parent's attributes can be relied on here: drawNested and drawEntity both store them
  // before they let the parent draw its contents.
  if (desc.parent && (desc.parent->attributes & kAttrCompound))
    return drawNested(desc);
  return drawEntity(desc, className);
}

bool QVGiBaseVectorizer::drawNested(QVGiDrawableDesc& desc) {
  // Has to be read first, since constructing the state replaces m_byBlock with the new one.
  QVGiByBlockSaveState* previous = m_byBlock;
  QVGiByBlockSaveState state(m_traits, m_byBlock);
  // The copy taken before setAttributes holds the traits the enclosing drawable had set. Resolving
  // it against the outer state leaves no by-block values in it, so by-block contents at any depth
  // need to look only one level up.
  affectTraits(previous ? &previous->m_byBlockTraits : nullptr, state.m_byBlockTraits);
  desc.attributes = setAttributes(desc.drawable);
  if (needDraw(desc.attributes)) {
    try {
      doDraw(desc.attributes, desc.drawable);
    } catch (...) {
      logDrawError();
    }
  }
  // The state's destructor is about to put the raw traits back behind the setters, so everything
  // is marked and the next effectiveTraits call resolves again. Without this, the caller's next
  // primitive could carry the nested drawable's traits.
  setEntityTraitsDataChanged();
  return false;
}

bool QVGiBaseVectorizer::drawEntity(QVGiDrawableDesc& desc, const std::wstring& className) {
  // Taken before the new entity goes on the stack; afterwards CurrentGiEntity would answer the new
  // entity itself.
  QVGiEntity* parent = CurrentGiEntity();
  auto entity = std::make_unique<QVGiEntity>(desc.id);
  entity->setClassName(className);
  const QVDB::String name = desc.drawable->getName();
  if (!name.isEmpty())
    entity->setName(std::wstring(name.c_str(), name.length()));
  desc.attributes = setAttributes(desc.drawable);
  // Leaving here frees the entity, so a drawable that is not visible leaves no empty entity in the
  // metafile.
  if (!needDraw(desc.attributes))
    return false;

  bool answer = false;
  bool drawn = false;
  try {
    // Declared inside the try block so that the entity is off the stack again before the handler
    // runs.
    StackedEntity stacked(m_entityStack, entity.get());
    answer = desc.drawable->worldDraw(this);
    if (!answer)
      desc.drawable->viewportDraw(this);
    // Separates a failure while drawing, which answers false, from one while attaching the
    // finished entity, which still answers what worldDraw said.
    drawn = true;
    if (parent)
      parent->AddChildEntity(entity.get());
    else
      m_metafile->AddGiEntity(entity.get());
    // Ownership passes only after the entity has been attached. If anything above throws, the
    // unique_ptr deletes it together with the primitives recorded so far.
    entity.release();
  } catch (...) {
    logDrawError();
    return drawn ? answer : false;
  }
  return answer;
}

QVGiEntity* QVGiBaseVectorizer::CurrentGiEntity() const {
  return m_entityStack.empty() ? nullptr : m_entityStack.back();
}

// --- recording

template <class Primitive, class... Args>
bool QVGiBaseVectorizer::recordGeometry(Args&&... args) {
  QVGiEntity* entity = CurrentGiEntity();
  if (!entity)
    return false;
  // Runs before the primitive is added, so that in the recorded order the traits stand ahead of
  // the geometry they apply to.
  onTraitsModified();
  std::unique_ptr<Primitive> primitive(new Primitive(entity->Handle(), std::forward<Args>(args)...));
  entity->AddGiPrimitive(primitive.get());
  // Released only after the entity has accepted the primitive; an exception while adding it still
  // frees it.
  primitive.release();
  return true;
}

// Transform and clip records carry no traits.
template <class Primitive, class... Args>
bool QVGiBaseVectorizer::recordMark(Args&&... args) {
  QVGiEntity* entity = CurrentGiEntity();
  if (!entity)
    return false;
  std::unique_ptr<Primitive> primitive(new Primitive(entity->Handle(), std::forward<Args>(args)...));
  entity->AddGiPrimitive(primitive.get());
  primitive.release();
  return true;
}

bool QVGiBaseVectorizer::polygon(unsigned count, const QVGePoint3d* points) {
  return recordGeometry<QVGiPrimitivePolygon>(count, points);
}

// The last argument, a marker, is not recorded.
bool QVGiBaseVectorizer::polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal, long) {
  return recordGeometry<QVGiPrimitivePolyline>(count, points, normal);
}

bool QVGiBaseVectorizer::worldLine(const QVGePoint3d points[2]) {
  return recordGeometry<QVGiPrimitivePolyline>(2u, points, static_cast<const QVGeVector3d*>(nullptr));
}

bool QVGiBaseVectorizer::ray(const QVGePoint3d& base, const QVGePoint3d& through) {
  return recordGeometry<QVGiPrimitiveRay>(base, through);
}

bool QVGiBaseVectorizer::xline(const QVGePoint3d& first, const QVGePoint3d& second) {
  return recordGeometry<QVGiPrimitiveXline>(first, second);
}

bool QVGiBaseVectorizer::circle(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  // Spares the extrusion work when nothing would be recorded. The extrusion argument is computed
  // before recordGeometry starts and may already clear the change marks, which does no harm
  // because onTraitsModified does not depend on them.
  if (!CurrentGiEntity())
    return false;
  return recordGeometry<QVGiPrimitiveCircle>(p1, p2, p3, extrusion(p1, p2, p3));
}

bool QVGiBaseVectorizer::circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) {
  if (!CurrentGiEntity())
    return false;
  return recordGeometry<QVGiPrimitiveCircle>(center, radius, normal, extrusion(normal));
}

bool QVGiBaseVectorizer::circularArc(const QVGePoint3d& start, const QVGePoint3d& point, const QVGePoint3d& end,
                                     QVGiArcType arcType) {
  return recordGeometry<QVGiPrimitiveCircularArc>(start, point, end, arcType);
}

bool QVGiBaseVectorizer::circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                                     const QVGeVector3d& startVector, double sweepAngle, QVGiArcType arcType) {
  return recordGeometry<QVGiPrimitiveCircularArc>(center, radius, normal, startVector, sweepAngle, arcType);
}

bool QVGiBaseVectorizer::nurbs(const QVGeNurbCurve3d& curve) { return recordGeometry<QVGiPrimitiveNurb>(curve); }

bool QVGiBaseVectorizer::mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices, const QVGiEdgeData* edges,
                              const QVGiFaceData* faces, const QVGiVertexData* vertexData, bool autoGenerate) {
  return recordGeometry<QVGiPrimitiveMesh>(rows, columns, vertices, edges, faces, vertexData, autoGenerate);
}

bool QVGiBaseVectorizer::shell(unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize,
                               const int* faceList, const QVGiEdgeData* edges, const QVGiFaceData* faces,
                               const QVGiVertexData* vertexData, const resbuf* xdata, bool autoGenerate) {
  return recordGeometry<QVGiPrimitiveShell>(vertexCount, vertices, faceListSize, faceList, edges, faces, vertexData,
                                            xdata, autoGenerate);
}

bool QVGiBaseVectorizer::text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
                              const wchar_t* message, int length, bool raw, const QVGiTextStyle* style) {
  return recordGeometry<QVGiPrimitiveText>(position, normal, direction, message, length, raw, style);
}

bool QVGiBaseVectorizer::text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
                              double height, double width, double oblique, const wchar_t* message) {
  return recordGeometry<QVGiPrimitiveText>(position, normal, direction, message, height, width, oblique);
}

const QVGeVector3d* QVGiBaseVectorizer::scaledExtrusion(const QVGeVector3d& unitNormal) {
  // The result points at a member that the next call overwrites, so it has to be used at once. A
  // unit normal of (0, 0, 1) and a thickness of 5 give (0, 0, 5).
  m_extrusion = unitNormal * effectiveTraits().thickness();
  return &m_extrusion;
}

const QVGeVector3d* QVGiBaseVectorizer::extrusion(const QVGePoint3d& p1, const QVGePoint3d& p2,
                                                  const QVGePoint3d& p3) {
  if (std::fabs(effectiveTraits().thickness()) <= kZeroThickness)
    return nullptr;
  m_plane.set(p1, p2, p3);
  return scaledExtrusion(m_plane.normal());
}

const QVGeVector3d* QVGiBaseVectorizer::extrusion(const QVGePoint3d&, const QVGeVector3d& u,
                                                  const QVGeVector3d& v) {
  if (std::fabs(effectiveTraits().thickness()) <= kZeroThickness)
    return nullptr;
  // The plane's normal straight from its axes.
  const QVGeVector3d normal = u.crossProduct(v);
  const double length = normal.length();
  // Parallel or zero axes have no normal; leaving here avoids dividing by zero.
  if (length == 0.0)
    return nullptr;
  return scaledExtrusion(normal / length);
}

const QVGeVector3d* QVGiBaseVectorizer::extrusion(const QVGeVector3d& normal) {
  if (std::fabs(effectiveTraits().thickness()) <= kZeroThickness)
    return nullptr;
  const double length = normal.length();
  if (length == 0.0)
    return nullptr;
  return scaledExtrusion(normal / length);
}

bool QVGiBaseVectorizer::pushModelTransform(const QVGeMatrix3d& matrix) {
  // The new matrix goes on the right, so it acts on a point first. After a move by 10 along x and
  // then a scale by 2, the point (1, 0, 0) becomes (2, 0, 0) and then (12, 0, 0). The stack grows
  // even when no entity is open and the answer is false, so every push needs its pop.
  m_modelTransforms.push_back(m_modelTransforms.back() * matrix);
  return recordMark<QVGiTransform>(matrix);
}

bool QVGiBaseVectorizer::pushModelTransform(const QVGeVector3d& normal) {
  return pushModelTransform(QVGeMatrix3d::planeToWorld(normal));
}

bool QVGiBaseVectorizer::popModelTransform() {
  // The first entry stays: it is the world itself.
  if (m_modelTransforms.size() > 1)
    m_modelTransforms.pop_back();
  // The record's result is not passed on: the answer is true even outside an entity, unlike that
  // of popClipBoundary.
  recordMark<QVGiPopTransform>();
  return true;
}

bool QVGiBaseVectorizer::pushClipBoundary(QVGiClipBoundary* boundary) {
  // The stack keeps the caller's pointer and nothing here deletes it.
  m_clipBoundaries.push_back(boundary);
  return recordMark<QVGiPushClipBoundary>(static_cast<const QVGiClipBoundary*>(boundary));
}

bool QVGiBaseVectorizer::popClipBoundary() {
  if (!m_clipBoundaries.empty())
    m_clipBoundaries.pop_back();
  return recordMark<QVGiPopClipBoundary>();
}

void QVGiBaseVectorizer::convertPointsToWorldCoords(QVGePoint3d* points, int count) const {
  // With a single entry only the world identity is present, so the points are left as they are.
  if (count < 1 || m_modelTransforms.size() <= 1)
    return;
  const QVGeMatrix3d& m = m_modelTransforms.back();
  if (m == QVGeMatrix3d::kIdentity)
    return;
  for (int i = 0; i < count; ++i) {
    // Changes the array in place. The fourth column is the translation and the bottom row is not
    // used, so this suits affine matrices: a move by 10 along x turns (1, 2, 3) into (11, 2, 3).
    const QVGePoint3d p = points[i];
    points[i].set(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                  m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                  m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3));
  }
}

void QVGiBaseVectorizer::WriteXmlDump(IQVXmlDBFiler& filer) { m_metafile->WriteXmlDump(filer); }

// --- not implemented

bool QVGiBaseVectorizer::setExtents(QVGePoint3d*) const { QV_NOT_IMPLEMENTED("setExtents"); }
void QVGiBaseVectorizer::getModelToWorldTransform(QVGeMatrix3d&) const {
  QV_NOT_IMPLEMENTED("getModelToWorldTransform");
}
void QVGiBaseVectorizer::getWorldToModelTransform(QVGeMatrix3d&) const {
  QV_NOT_IMPLEMENTED("getWorldToModelTransform");
}
bool QVGiBaseVectorizer::ellipticalArc(const QVGePoint3d&, const QVGeVector3d&, double, double, double, double,
                                       double, QVGiArcType) {
  QV_NOT_IMPLEMENTED("ellipticalArc");
}
bool QVGiBaseVectorizer::image(const QVGiImageBGRA32&, const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&,
                               TransparencyMode) {
  QV_NOT_IMPLEMENTED("image");
}
bool QVGiBaseVectorizer::polyline(const QVGiPolyline&) { QV_NOT_IMPLEMENTED("polyline"); }
bool QVGiBaseVectorizer::polyPolygon(unsigned, const unsigned*, const QVGePoint3d*, const unsigned*,
                                     const QVGePoint3d*, const QVCmEntityColor*, const QVGiLineType*,
                                     const QVCmEntityColor*, const QVCmTransparency*) {
  QV_NOT_IMPLEMENTED("polyPolygon");
}
bool QVGiBaseVectorizer::pushOrientationTransform(QVGiOrientationTransformBehavior) {
  QV_NOT_IMPLEMENTED("pushOrientationTransform");
}
bool QVGiBaseVectorizer::pushPositionTransform(QVGiPositionTransformBehavior, const QVGePoint2d&) {
  QV_NOT_IMPLEMENTED("pushPositionTransform");
}
bool QVGiBaseVectorizer::pushPositionTransform(QVGiPositionTransformBehavior, const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("pushPositionTransform");
}
bool QVGiBaseVectorizer::pushScaleTransform(QVGiScaleTransformBehavior, const QVGePoint2d&) {
  QV_NOT_IMPLEMENTED("pushScaleTransform");
}
bool QVGiBaseVectorizer::pushScaleTransform(QVGiScaleTransformBehavior, const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("pushScaleTransform");
}
bool QVGiBaseVectorizer::rowOfDots(int, const QVGePoint3d&, const QVGeVector3d&) const {
  QV_NOT_IMPLEMENTED("rowOfDots");
}
const QVGiViewport& QVGiBaseVectorizer::viewport() const { QV_NOT_IMPLEMENTED("viewport"); }
unsigned QVGiBaseVectorizer::sequenceNumber() const { QV_NOT_IMPLEMENTED("sequenceNumber"); }
bool QVGiBaseVectorizer::isValidId(unsigned long) const { QV_NOT_IMPLEMENTED("isValidId"); }
QVDbObjectId QVGiBaseVectorizer::viewportObjectId() const { QV_NOT_IMPLEMENTED("viewportObjectId"); }
bool QVGiBaseVectorizer::polygon(int, const QVGePoint3d*, const QVGeVector3d*) const {
  QV_NOT_IMPLEMENTED("polygon");
}

// --- the recording vectorizer

unsigned QVGiBaseVectorizerImpl::setAttributes(QVGiDrawable* drawable) {
  QVGiSubEntityTraits& traits = *this;
  // The drawable writes its traits through the setters of this vectorizer, which marks the
  // changes. The base version asks nothing and answers 0, so there no drawable counts as compound
  // and nested ones become child entities.
  return drawable->setAttributes(&traits);
}

void QVGiBaseVectorizerImpl::onTraitsModified() {
  QVGiEntity* entity = CurrentGiEntity();
  if (!entity)
    return;
  // Reads the resolved traits, so the records hold no by-block or by-layer colour that a reader
  // would have to look up. They are written before every geometry primitive, changed or not:
  // colour index 1 with zero thickness adds two records, one for the colour and one for the
  // weight.
  const QVGiSubEntityTraitsData& traits = effectiveTraits();
  const std::uint64_t handle = entity->Handle();
  if (traits.trueColor().colorMethod() == QVCmEntityColor::kByColor)
    entity->AddGiPrimitive(new QVGiPrimitiveTraitColor(handle, traits.trueColor()));
  else
    entity->AddGiPrimitive(
        new QVGiPrimitiveTraitColorIndex(handle, static_cast<unsigned>(traits.trueColor().colorIndex())));
  entity->AddGiPrimitive(new QVGiPrimitiveTraitLineWeight(handle, traits.lineWeight()));
  if (traits.thickness() > 0.0)
    entity->AddGiPrimitive(new QVGiPrimitiveTraitThickness(handle, traits.thickness()));
}

const QVGiSubEntityTraitsData& QVGiBaseVectorizerImpl::effectiveTraits() { return QVGiBaseVectorizer::effectiveTraits(); }

void QVGiBaseVectorizerImpl::affectTraits(const QVGiSubEntityTraitsData* from, QVGiSubEntityTraitsData& to) const {
  QVGiBaseVectorizer::affectTraits(from, to);
}

bool QVGiBaseVectorizerImpl::setExtents(const QVGePoint3d*) {
  // An aborted regeneration answers false before any traits are recorded.
  if (regenAbort())
    return false;
  onTraitsModified();
  return true;
}
