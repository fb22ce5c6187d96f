// After a load: the viewport data that older files keep outside the record.
// R13 and R14 files put the whole view, snap, grid and frozen layers into
// the "MVIEW" group of the "ACAD" extended data; later ones keep what their
// record cannot hold in named sections of the round-trip xrecord.
#include "Entities/DbViewportImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbSunImpl.h"
#include "SymbolTables/RoundTripSections.h"
#include "SymbolTables/StandardNames.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

using QVDB::RoundTrip::integerValue;
using QVDB::RoundTrip::opensSection;

constexpr wchar_t kAcadApp[] = L"ACAD";
constexpr wchar_t kMviewName[] = L"MVIEW";
constexpr int kXDataStringCode = 1000;
constexpr int kXDataControlCode = 1002;
constexpr int kXDataLayerCode = 1003;
constexpr int kXDataPointCode = 1010;
constexpr int kXDataRealCode = 1040;
constexpr int kXDataInt16Code = 1070;
// Values within this of 0 are taken for none.
constexpr double kNoValue = 1e-10;

constexpr wchar_t kUcsMarker[] = L"UCS";
constexpr wchar_t kViewMarker[] = L"VIEW";
constexpr wchar_t kClipMarker[] = L"NONRECTVIEWCLIP";
constexpr wchar_t kViewControlMarker[] = L"NEWVIEWCONTROL";
constexpr int kClipEntityCode = 330;
constexpr int kViewControlCode = 280;
// Bits of a view-control value.
constexpr int kControlOff = 1;
constexpr int kControlLocked = 2;
constexpr int kControlAlways = 4;

QVGeVector3d vectorOf(const resbuf* rb) {
  const QVGePoint3d p = ResBufHelper::get3DPoint(rb);
  return QVGeVector3d(p.x, p.y, p.z);
}

bool isClosingBrace(const resbuf* rb) {
  const QVDB::String* text = ResBufHelper::getString(rb);
  return text != nullptr && *text == L"}";
}

// The first marker of the section, null when the chain has none; `before`
// is the item ahead of it, null when it is the first.
resbuf* findSection(resbuf* head, const wchar_t* name, resbuf*& before) {
  before = nullptr;
  for (resbuf* rb = head; rb != nullptr; before = rb, rb = rb->next)
    if (opensSection(rb, name))
      return rb;
  return nullptr;
}

// The link to the item after `before`: the chain's head when there is none.
resbuf*& linkAfter(resbuf*& head, resbuf* before) { return before != nullptr ? before->next : head; }

// The items of the "MVIEW" group after the name, up to the hidden-lines
// flag, each with its group.
constexpr int kMviewCodes[] = {
    kXDataControlCode, kXDataInt16Code, kXDataPointCode, kXDataPointCode, kXDataRealCode, kXDataRealCode,
    kXDataRealCode,    kXDataRealCode,  kXDataRealCode,  kXDataRealCode,  kXDataRealCode, kXDataInt16Code,
    kXDataInt16Code,   kXDataInt16Code, kXDataInt16Code, kXDataInt16Code, kXDataInt16Code, kXDataInt16Code,
    kXDataInt16Code,   kXDataRealCode,  kXDataRealCode,  kXDataRealCode,  kXDataRealCode, kXDataRealCode,
    kXDataRealCode,    kXDataRealCode,  kXDataInt16Code};
constexpr int kMviewItems = static_cast<int>(sizeof kMviewCodes / sizeof kMviewCodes[0]);

// Applies item `k` (1-based, as the group counts them) of the "MVIEW"
// group; `items` holds the items read so far.
void applyMviewItem(QVDbViewport& viewport, int k, const resbuf* const* items) {
  const resbuf* rb = items[k];
  const auto real = [&](int at) { return ResBufHelper::getDouble(items[at]); };
  const auto flag = [&](int bit) { return (ResBufHelper::getInt16(rb) & bit) != 0; };
  const bool on = ResBufHelper::getInt16(rb) != 0;
  switch (k) {
    case 3: viewport.setViewTarget(ResBufHelper::get3DPoint(rb)); break;
    case 4: viewport.setViewDirection(vectorOf(rb)); break;
    case 5: viewport.setTwistAngle(real(5)); break;
    case 6:
      if (real(6) > kNoValue)
        viewport.setViewHeight(real(6));
      break;
    case 8: viewport.setViewCenter(QVGePoint2d(real(7), real(8))); break;
    case 9: viewport.setLensLength(real(9)); break;
    case 10: viewport.setFrontClipDistance(real(10)); break;
    case 11: viewport.setBackClipDistance(real(11)); break;
    case 12:
      flag(1) ? viewport.setPerspectiveOn() : viewport.setPerspectiveOff();
      flag(2) ? viewport.setFrontClipOn() : viewport.setFrontClipOff();
      flag(4) ? viewport.setBackClipOn() : viewport.setBackClipOff();
      flag(8) ? viewport.setUcsFollowModeOn() : viewport.setUcsFollowModeOff();
      flag(0x10) ? viewport.setFrontClipAtEyeOff() : viewport.setFrontClipAtEyeOn();
      break;
    case 13: viewport.setCircleSides(static_cast<unsigned short>(ResBufHelper::getInt16(rb))); break;
    case 14: on ? viewport.setFastZoomOn() : viewport.setFastZoomOff(); break;
    case 15:
      flag(1) ? viewport.setUcsIconVisible() : viewport.setUcsIconInvisible();
      flag(2) ? viewport.setUcsIconAtOrigin() : viewport.setUcsIconAtCorner();
      break;
    case 16: on ? viewport.setSnapOn() : viewport.setSnapOff(); break;
    case 17: on ? viewport.setGridOn() : viewport.setGridOff(); break;
    case 18: on ? viewport.setSnapIsometric() : viewport.setSnapStandard(); break;
    case 19: viewport.setSnapIsoPair(static_cast<unsigned short>(ResBufHelper::getInt16(rb))); break;
    case 20: viewport.setSnapAngle(real(20)); break;
    case 22: viewport.setSnapBasePoint(QVGePoint2d(real(21), real(22))); break;
    case 24:
      if (std::fabs(real(23)) > kNoValue && std::fabs(real(24)) > kNoValue)
        viewport.setSnapIncrement(QVGeVector2d(real(23), real(24)));
      break;
    case 26: viewport.setGridIncrement(QVGeVector2d(real(25), real(26))); break;
    case 27: on ? viewport.removeHiddenLines() : viewport.showHiddenLines(); break;
    default: break;
  }
}

// The sections of the round-trip xrecord that hold one value each, in the
// order they are taken.
struct SimpleSection {
  const wchar_t* name;
  int code;  // 0: whatever item follows
  void (*apply)(QVDbViewportImpl& impl, QVDbViewport& viewport, const resbuf* value);
};

QVDbObjectId idOf(const QVDbViewportImpl& impl, const resbuf* rb) {
  return ResBufHelper::getObjectId(rb, impl.database());
}

const SimpleSection kSimpleSections[] = {
    // Whatever follows the marker is the mode; a value that is no integer
    // counts as 0 rather than as the bits of another type.
    {L"SHADEPLOT", 0,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) {
       impl.m_shadePlotMode = static_cast<std::int16_t>(integerValue(rb));
     }},
    {L"BACKGROUND", 330,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) { impl.m_backgroundId = idOf(impl, rb); }},
    {L"VISUALSTYLE", 340,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) { impl.m_visualStyleId = idOf(impl, rb); }},
    {L"GRIDDISPLAY", 70,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) {
       const auto bits = static_cast<std::int32_t>(integerValue(rb) & 0xF);
       impl.m_statusFlags =
           (impl.m_statusFlags & ~QVDbViewportImpl::kGridDisplayMask) | (bits << QVDbViewportImpl::kGridDisplayShift);
     }},
    {L"GRIDMAJOR", 70,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) {
       impl.m_gridMajor = static_cast<std::int16_t>(integerValue(rb));
     }},
    {L"DEFAULTLIGHTING", 280,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) {
       impl.m_useDefaultLights = static_cast<std::int8_t>(integerValue(rb)) != 0;
     }},
    {L"DEFAULTLIGHTINGTYPE", 70,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) {
       impl.m_defaultLightingType = static_cast<std::uint8_t>(integerValue(rb));
     }},
    {L"BRIGHTNESS", 141,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) { impl.m_brightness = ResBufHelper::getDouble(rb); }},
    {L"CONTRAST", 142,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) { impl.m_contrast = ResBufHelper::getDouble(rb); }},
    {L"SUNID", 360,
     [](QVDbViewportImpl& impl, QVDbViewport& viewport, const resbuf* rb) {
       impl.m_sunId = idOf(impl, rb);
       if (auto* sun = dynamic_cast<QVDbSun*>(impl.m_sunId.openObject(QVDB::kForWrite)))
         sun->setOwnerId(viewport.objectId());
     }},
    {L"SHADEPLOTID", 330,
     [](QVDbViewportImpl& impl, QVDbViewport&, const resbuf* rb) { impl.m_shadePlotId = idOf(impl, rb); }},
};

}  // namespace

void RemoveSection_NEWVIEWCONTROL(resbuf*& head, QVDbViewport* viewport) {
  resbuf* before = nullptr;
  resbuf* marker = findSection(head, kViewControlMarker, before);
  if (marker == nullptr)
    return;
  resbuf* stop = marker->next;
  for (; stop != nullptr && stop->restype != QVDB::RoundTrip::kSectionCode; stop = stop->next) {
    if (stop->restype != kViewControlCode)
      continue;
    const auto value = static_cast<std::int16_t>(integerValue(stop));
    if ((value & kControlOff) != 0)
      viewport->setOff();
    if ((value & kControlLocked) != 0)
      viewport->setLocked();
    if ((value & kControlAlways) == 0)
      QVDbViewportImpl::getImpl(viewport)->setAlways(false);
  }
  linkAfter(head, before) = stop;
}

bool QVDbViewportImpl::iterateMVIEW(resbuf*& current, resbuf*& before, resbuf*& after, resbuf*& head) {
  auto* viewport = dynamic_cast<QVDbViewport*>(publicObject());
  if (viewport == nullptr || current == nullptr)
    return false;
  const resbuf* items[kMviewItems + 1] = {current};
  for (int k = 1; k <= kMviewItems; ++k) {
    current = current->next;
    if (current == nullptr || current->restype != kMviewCodes[k - 1])
      return false;
    items[k] = current;
    applyMviewItem(*viewport, k, items);
  }
  current = current->next;
  if (current == nullptr || current->restype != kXDataControlCode)
    return false;
  // The layer names, up to the first item of another group.
  QVDbObjectIdArray layers;
  QVDbDatabase* db = database();
  auto* table = db != nullptr ? db->layerTableId().openObject<QVDbLayerTable>(QVDB::kForRead) : nullptr;
  for (current = current->next; current != nullptr && current->restype == kXDataLayerCode; current = current->next) {
    const QVDB::String* name = ResBufHelper::getString(current);
    QVDbObjectId layer;
    if (table != nullptr && name != nullptr && table->getAt(name->c_str(), layer, false) == QVDB::eOk &&
        layer.openObject(QVDB::kForRead) != nullptr)
      layers.push_back(layer);
  }
  freezeLayersInViewport(layers);
  // The list's brace, then the group's.
  for (int brace = 0; brace < 2; ++brace) {
    if (brace > 0 && current != nullptr)
      current = current->next;
    while (current != nullptr && current->restype != kXDataControlCode)
      current = current->next;
    if (current == nullptr || !isClosingBrace(current))
      return false;
  }
  after = current->next;
  if (before != nullptr)
    before->next = after;
  else
    head = after;
  viewport->setXData(head);
  return true;
}

bool QVDbViewportImpl::iterateUCS(resbuf*& current, resbuf*& head, resbuf*& before) {
  auto* viewport = dynamic_cast<QVDbViewport*>(publicObject());
  if (viewport == nullptr || current == nullptr)
    return false;
  QVDbDatabase* db = database();
  const auto take = [&](int code) {
    current = current != nullptr ? current->next : nullptr;
    return current != nullptr && current->restype == code;
  };
  if (!take(74))
    return false;
  m_ucsIconAtOrigin = integerValue(current) != 0;
  if (!take(71))
    return false;
  viewport->setUcsPerViewport(integerValue(current) != 0);
  if (!take(10))
    return false;
  m_origin = ResBufHelper::get3DPoint(current);
  if (!take(10))
    return false;
  m_xAxis = vectorOf(current);
  if (!take(10))
    return false;
  m_yAxis = vectorOf(current);
  if (!take(146))
    return false;
  m_elevation = ResBufHelper::getDouble(current);
  // The named and the base UCS may be left out.
  resbuf* optional = current->next;
  if (optional != nullptr && optional->restype == 340) {
    m_namedUcsId = ResBufHelper::getObjectId(optional, db);
    current = optional;
    optional = current->next;
  }
  if (optional != nullptr && optional->restype == 341) {
    m_baseUcsId = ResBufHelper::getObjectId(optional, db);
    current = optional;
  }
  if (!take(79))
    return false;
  m_orthoViewType = static_cast<std::int16_t>(integerValue(current));
  if (!take(QVDB::RoundTrip::kSectionCode) || !opensSection(current, kViewMarker))
    return false;
  if (!take(281))
    return false;
  m_renderMode = renderModeOf(integerValue(current));
  if (before != nullptr)
    before->next = current->next;
  else
    head = current->next;
  return true;
}

void QVDbViewportImpl::convertRoundTrip(QVDbObject* object) {
  auto* viewport = dynamic_cast<QVDbViewport*>(object);
  QVDbXrecord* xrecord = viewport != nullptr ? QVDB::RoundTrip::findXrecord(object) : nullptr;
  if (xrecord == nullptr)
    return;
  resbuf* head = nullptr;
  xrecord->rbChain(&head);
  // Every node of the chain is freed at the end, whatever was unlinked.
  ResBufHelper::resbufChainReleaser nodes(head);

  resbuf* before = nullptr;
  if (resbuf* current = findSection(head, kUcsMarker, before)) {
    // A section cut short takes everything after its marker with it.
    if (!iterateUCS(current, head, before))
      linkAfter(head, before) = nullptr;
  }

  if (resbuf* marker = findSection(head, kClipMarker, before)) {
    resbuf* value = marker->next;
    if (value != nullptr && value->restype != kClipEntityCode) {
      Log::Get("base")->critical(QVDB::DbMessages::kInternalErrorLog, "RemoveSection_NONRECTVIEWCLIP", __FILE__,
                                 __LINE__);
      throw std::logic_error(QVDB::DbMessages::kInvalidResbuf);
    }
    if (value != nullptr) {
      viewport->setNonRectClipEntityId(idOf(*this, value));
      viewport->setNonRectClipOn();
    }
    linkAfter(head, before) = value != nullptr ? value->next : nullptr;
  }

  RemoveSection_NEWVIEWCONTROL(head, viewport);

  for (const SimpleSection& section : kSimpleSections) {
    resbuf* marker = findSection(head, section.name, before);
    if (marker == nullptr)
      continue;
    resbuf* value = marker->next;
    const bool applies = value != nullptr && (section.code == 0 || value->restype == section.code);
    if (applies)
      section.apply(*this, *viewport, value);
    linkAfter(head, before) = applies ? value->next : value;
  }

  // What is left goes back into the xrecord; nothing left removes it and
  // an extension dictionary it leaves empty.
  nodes.release(head);
  QVDB::RoundTrip::storeRest(object, xrecord, head);

  QVDbObjectIdArray layers;
  for (const QVDbObjectId& layer : m_frozenLayers)
    if (layer.openObject<QVDbLayerTableRecord>(QVDB::kForRead) != nullptr)
      layers.push_back(layer);
  m_frozenLayers = layers;
}

namespace {

// The R2000 record has no shade plot mode; up to R2004 the records lack the
// render settings; R14 records hold the rectangle only.
constexpr int kLastWithoutShadePlot = 23;
constexpr int kLastWithoutRender = 25;
constexpr int kLastRectangleOnly = 21;
// The version of the extended-data form of the "MVIEW" group.
constexpr short kMviewVersion = 16;

}  // namespace

resbuf* QVDbViewportImpl::mviewGroup() const {
  QVDB::RoundTrip::SectionChain group;
  const auto add = [&group](int code) { return group.append(code); };
  const auto text = [&](int code, const wchar_t* value) { ResBufHelper::setString(add(code), QVDB::String(value)); };
  const auto number = [&](int value) { ResBufHelper::setInt16(add(kXDataInt16Code), static_cast<short>(value)); };
  const auto real = [&](double value) { ResBufHelper::setDouble(add(kXDataRealCode), value); };
  text(kXDataStringCode, kMviewName);
  text(kXDataControlCode, L"{");
  number(kMviewVersion);
  ResBufHelper::set3DPoint(add(kXDataPointCode), m_target);
  ResBufHelper::set3DPoint(add(kXDataPointCode), QVGePoint3d(m_viewDirection.x, m_viewDirection.y, m_viewDirection.z));
  real(m_twist);
  real(m_height);
  real(m_center.x);
  real(m_center.y);
  real(m_lensLength);
  real(m_frontClip);
  real(m_backClip);
  number((getPerspective() ? 1 : 0) | (getFrontClip() ? 2 : 0) | (getBackClip() ? 4 : 0) | (getUcsFollow() ? 8 : 0) |
         (getFrontClipAtEye() ? 0 : 0x10));
  number(m_circleSides);
  number(isFastZoom() ? 1 : 0);
  number((getUcsIcon() ? 1 : 0) | (isUcsAtOrigin() ? 2 : 0));
  number(isSnapOn() ? 1 : 0);
  number(isGridOn() ? 1 : 0);
  number(isSnapStyleIso() ? 1 : 0);
  number(m_snapIsoPair);
  real(m_snapAngle);
  real(m_snapBase.x);
  real(m_snapBase.y);
  real(m_snapIncrement.x);
  real(m_snapIncrement.y);
  real(m_gridIncrement.x);
  real(m_gridIncrement.y);
  number(isHiddenInPlot() ? 1 : 0);
  text(kXDataControlCode, L"{");
  for (const QVDbObjectId& id : m_frozenLayers)
    if (auto* layer = dynamic_cast<QVDbLayerTableRecord*>(id.openObject(QVDB::kForRead)))
      ResBufHelper::setString(add(kXDataLayerCode), layer->getName());
  text(kXDataControlCode, L"}");
  text(kXDataControlCode, L"}");
  return group.take();
}

void QVDbViewportImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbEntityImpl::convertOnSave(object, type, version);
  if (objectId().isNull())
    return;
  QVDbSunImpl::convertOwnedOnSave(object, m_sunId, type, version);
  // The round-trip data below hold the lighting but the ambient colour;
  // the "MVIEW" group of an R14 file holds no render mode.
  // Nor does it hold the status flags the view's bits leave: the zoom lock,
  // the non-rectangular clip and the flag a new viewport sets always come
  // back as a new viewport's.
  constexpr std::int32_t kNotInMview = kZoomLocked | kAlways | kNonRectClip;
  if (!ambientColorKeptBy(version, QVViInfo().m_ambientColor) ||
      (version <= kLastRectangleOnly && (m_renderMode != QVViInfo().m_renderMode ||
                                         ((m_statusFlags ^ kNewStatusFlags) & kNotInMview) != 0)))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  if (!renderModeLoadKeeps(version))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // Nor does anything of an R14 file hold the viewport's UCS: the read
  // gives it a new viewport's.
  if (version <= kLastRectangleOnly) {
    const QVDbViewport made;
    const QVDbViewportImpl& fresh = *getImpl(&made);
    if (m_ucsPerViewport != fresh.m_ucsPerViewport || m_origin != fresh.m_origin || m_xAxis != fresh.m_xAxis ||
        m_yAxis != fresh.m_yAxis || m_orthoViewType != fresh.m_orthoViewType || m_elevation != fresh.m_elevation ||
        m_baseUcsId != fresh.m_baseUcsId || m_namedUcsId != fresh.m_namedUcsId)
      QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  // What the file's record cannot hold goes where its load takes it from,
  // so that an older save loses none of it.
  QVDB::RoundTrip::SectionChain sections;
  // Neither the R14 record nor the "MVIEW" group holds the grid display.
  const std::int32_t gridDisplay = (m_statusFlags & kGridDisplayMask) >> kGridDisplayShift;
  if (version <= kLastRectangleOnly && gridDisplay != ((kNewStatusFlags & kGridDisplayMask) >> kGridDisplayShift))
    ResBufHelper::setInt16(sections.add(L"GRIDDISPLAY", 70), static_cast<short>(gridDisplay));
  if (version <= kLastWithoutShadePlot && m_shadePlotMode != 0)
    ResBufHelper::setInt16(sections.add(L"SHADEPLOT", 70), m_shadePlotMode);
  if (version <= kLastWithoutRender) {
    const QVViInfo defaults;
    if (!m_backgroundId.isNull())
      ResBufHelper::setObjectId(sections.add(L"BACKGROUND", 330), m_backgroundId);
    if (!m_visualStyleId.isNull())
      ResBufHelper::setObjectId(sections.add(L"VISUALSTYLE", 340), m_visualStyleId);
    if (m_gridMajor != defaults.m_gridMajor)
      ResBufHelper::setInt16(sections.add(L"GRIDMAJOR", 70), m_gridMajor);
    if (m_useDefaultLights != defaults.m_useDefaultLights)
      ResBufHelper::setInt8(sections.add(L"DEFAULTLIGHTING", 280), m_useDefaultLights ? 1 : 0);
    if (m_defaultLightingType != defaults.m_defaultLightingType)
      ResBufHelper::setInt16(sections.add(L"DEFAULTLIGHTINGTYPE", 70), m_defaultLightingType);
    if (m_brightness != defaults.m_brightness)
      ResBufHelper::setDouble(sections.add(L"BRIGHTNESS", 141), m_brightness);
    if (m_contrast != defaults.m_contrast)
      ResBufHelper::setDouble(sections.add(L"CONTRAST", 142), m_contrast);
    if (!m_sunId.isNull())
      ResBufHelper::setObjectId(sections.add(L"SUNID", 360), m_sunId);
    if (!m_shadePlotId.isNull())
      ResBufHelper::setObjectId(sections.add(L"SHADEPLOTID", 330), m_shadePlotId);
  }
  // An R14 record, DWG or DXF, holds the rectangle: the view, snap, grid
  // and frozen layers go into the "MVIEW" group of the extended data, once.
  if (version <= kLastRectangleOnly) {
    const ResBufChain acad(xData(kAcadApp));
    resbuf* start = nullptr;
    resbuf* before = nullptr;
    const bool held = acad && QVDbUtils::FindStartOfSection(acad.get(), start, before, QVDB::String(kMviewName),
                                                            kXDataStringCode);
    if (!held && database() != nullptr) {
      database()->registerApp(kAcadApp);
      const ResBufChain group(mviewGroup());
      QVDbUtils::appendAcadXData(object, group.get());
    }
  }
  // A save repeated on the same drawing replaces what the last one wrote.
  QVDB::RoundTrip::replaceSections(object,
                                   {L"GRIDDISPLAY", L"SHADEPLOT", L"BACKGROUND", L"VISUALSTYLE", L"GRIDMAJOR",
                                    L"DEFAULTLIGHTING", L"DEFAULTLIGHTINGTYPE", L"BRIGHTNESS", L"CONTRAST", L"SUNID",
                                    L"SHADEPLOTID"},
                                   sections.take());
}

void QVDbViewportImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (resbuf* chain = xData(kAcadApp)) {
    ResBufHelper::resbufChainReleaser nodes(chain);
    resbuf* start = nullptr;
    resbuf* before = nullptr;
    if (QVDbUtils::FindStartOfSection(chain, start, before, QVDB::String(kMviewName), kXDataStringCode)) {
      resbuf* head = chain;
      resbuf* current = start;
      resbuf* after = nullptr;
      if (!iterateMVIEW(current, before, after, head)) {
        // What the group applied stays; the data end before it.
        if (before != nullptr) {
          before->next = nullptr;
          object->setXData(head);
        }
      }
    }
  }
  QVDbEntityImpl::convertOnLoad(object, type, version);
  convertRoundTrip(object);
  if (auto* sun = dynamic_cast<QVDbSun*>(m_sunId.openObject(QVDB::kForWrite)))
    sun->convertOnLoad(type, version);
  QVViInfo::convertOnLoad(object, type, version);
}
