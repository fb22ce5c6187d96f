/*
 * Fills layouts, page setups and annotation scales from their XML elements by means of tables that
 * pair an element name with a reader for one field. Each processor first offers an element to the
 * handling shared by dictionary items and then looks it up in its table; a layout tries its own
 * table and then that of the page setup. Values land directly in the implementation objects,
 * except the active viewport, which is queued on the handler. The functions at the end build the
 * processor for a dictionary key and pass it through made.
 */
#include "XmlLoader/XmlLayouts.h"

#include "Leaders/DbScaleImpl.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "SymbolTables/DbPlotSettingsImpl.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbLayout.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbScale.h>

namespace XmlProcessor {
namespace {

using PS = QVDbPlotSettingsImpl;

// The page setup's values, which a layout holds too.
const ValueRow<PS> kPlotSettingsRows[] = {
    {"PageSetupName", &readMember<PS, &PS::m_plotSettingsName>},
    {"PrinterOrConfigFileName", &readMember<PS, &PS::m_plotCfgName>},
    {"PaperSize", &readMember<PS, &PS::m_canonicalMediaName>},
    {"LeftMargin", &readMember<PS, &PS::m_leftMargin>},
    {"BottomMargin", &readMember<PS, &PS::m_bottomMargin>},
    {"RightMargin", &readMember<PS, &PS::m_rightMargin>},
    {"TopMargin", &readMember<PS, &PS::m_topMargin>},
    {"PaperWidth", &readMember<PS, &PS::m_paperWidth>},
    {"PaperHeight", &readMember<PS, &PS::m_paperHeight>},
    {"Origin", &readMember<PS, &PS::m_plotOrigin>},
    {"WindowMin", &readMember<PS, &PS::m_windowMin>},
    {"WindowMax", &readMember<PS, &PS::m_windowMax>},
    {"PlotViewId", &readMember<PS, &PS::m_plotViewId>},
    {"RealWorldUnits", &readMember<PS, &PS::m_realWorldUnits>},
    {"DrawingUnits", &readMember<PS, &PS::m_drawingUnits>},
    {"PlotLayoutFlags", &readMember<PS, &PS::m_plotLayoutFlags>},
    {"PlotPaperUnits", &readMember<PS, &PS::m_plotPaperUnits>},
    {"PlotRotation", &readMember<PS, &PS::m_plotRotation>},
    {"PlotType", &readMember<PS, &PS::m_plotType>},
    {"CurrentStyleSheet", &readMember<PS, &PS::m_currentStyleSheet>},
    {"ScaleType", &readMember<PS, &PS::m_stdScaleType>},
    {"ShadePlot", &readMember<PS, &PS::m_shadePlot>},
    {"ShadePlotResLevel", &readMember<PS, &PS::m_shadePlotResLevel>},
    {"ShadePlotCustomDPI", &readMember<PS, &PS::m_shadePlotCustomDpi>},
    {"ScaleFactor", &readMember<PS, &PS::m_stdScaleFactor>},
    {"PaperImageOrigin", &readMember<PS, &PS::m_paperImageOrigin>},
};

using L = QVDbLayoutImpl;

// The layout's own values; its limits and extents are its own fields, not
// the header's.
const ValueRow<L> kLayoutRows[] = {
    {"Name", &readMember<L, &L::m_layoutName>},
    {"Flags",
     [](XmlfileSAXHandler* h, L& layout, int n, const char** a) {
       // The filer reads a signed 16-bit number while the field is unsigned. Casting there and
       // back keeps the bits: 65535 goes in as -1 and comes out as 65535.
       auto flags = static_cast<short>(layout.m_layoutFlags);
       h->filer->ReadInt16(flags, n, a);
       layout.m_layoutFlags = static_cast<std::uint16_t>(flags);
     }},
    {"TabOrder", &readMember<L, &L::m_tabOrder>},
    {"LimMin", &readMember<L, &L::m_limMin>},
    {"LimMax", &readMember<L, &L::m_limMax>},
    {"InsBase", &readMember<L, &L::m_insBase>},
    {"ExtMin", &readMember<L, &L::m_extMin>},
    {"ExtMax", &readMember<L, &L::m_extMax>},
    {"UcsElevation", [](XmlfileSAXHandler* h, L& layout, int n, const char** a) {
       h->filer->ReadDouble(layout.m_elevation, n, a);
     }},
    {"UcsOrigin", [](XmlfileSAXHandler* h, L& layout, int n, const char** a) {
       h->filer->ReadPoint3d(layout.m_origin, n, a);
     }},
    {"UcsXAxisDir", [](XmlfileSAXHandler* h, L& layout, int n, const char** a) {
       h->filer->ReadVector3d(layout.m_xAxis, n, a);
     }},
    {"UcsYAxisDir", [](XmlfileSAXHandler* h, L& layout, int n, const char** a) {
       h->filer->ReadVector3d(layout.m_yAxis, n, a);
     }},
    {"UcsOrthoViewType",
     [](XmlfileSAXHandler* h, L& layout, int n, const char** a) {
       // The result is assigned whatever the element held, so the former view type does not
       // survive this element.
       layout.m_orthoViewType = readTemporary<short>(h, n, a);
     }},
    // Resolved with creation, so that a block record read later is found.
    {"PaperSpaceId", &readMember<L, &L::m_blockTableRecordId>},
    // Made active once the layout's viewports are read.
    {"ActiveViewportId",
     [](XmlfileSAXHandler* h, L& layout, int n, const char** a) {
       // Nothing is changed on the layout here. The pair of ids is noted on the handler for later
       // use.
       const QVDbObjectId viewport = handleId(h, n, a);
       // Both ids are needed to make a pair, so the layout must have its object id before its
       // children are read. A null viewport id queues nothing.
       if (!viewport.isNull() && !layout.objectId().isNull())
         h->activeViewports.emplace_back(layout.objectId(), viewport);
     }},
};

// Processor of a page setup standing on its own, with the table that layouts use as well.
class DbPlotSettings : public DbDictionaryItem<QVDbPlotSettings, QVDbPlotSettingsImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    // The result is ignored, so an element without a row is passed over quietly.
    readRow(kPlotSettingsRows, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

// Processor of a layout, which is also a page setup: one element stream fills both parts of the
// same object.
class DbLayout : public DbDictionaryItem<QVDbLayout, QVDbLayoutImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    // The layout's table goes first, so a name present in both would be taken from it. "Name" is
    // found there and the search ends; "PaperSize" is not, and falls to the second table, whose
    // rows expect the page setup part of the object.
    if (!readRow(kLayoutRows, handler, *m_pImpl, name, attributeCount, attributes))
      readRow(kPlotSettingsRows, handler, static_cast<PS&>(*m_pImpl), name, attributeCount, attributes);
    return nullptr;
  }
};

// "DrawingUnits" is a key of the page setup table too. The two don't clash, as a scale consults
// this table alone.
const ValueRow<QVDbAnnotationScaleImpl> kScaleRows[] = {
    {"Name", &readMember<QVDbAnnotationScaleImpl, &QVDbAnnotationScaleImpl::m_name>},
    {"PaperUnits", &readMember<QVDbAnnotationScaleImpl, &QVDbAnnotationScaleImpl::m_paperUnits>},
    {"DrawingUnits", &readMember<QVDbAnnotationScaleImpl, &QVDbAnnotationScaleImpl::m_drawingUnits>},
    {"UnitScale", &readMember<QVDbAnnotationScaleImpl, &QVDbAnnotationScaleImpl::m_isUnitScale>},
};

// Processor of an annotation scale, whose values sit in a record inside the scale's implementation
// object.
class DbScale : public DbDictionaryItem<QVDbScale, QVDbScaleImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    // The record is passed, not the implementation object itself, because the rows are typed for
    // the record.
    readRow(kScaleRows, handler, m_pImpl->m_record, name, attributeCount, attributes);
    return nullptr;
  }
};

}  // namespace

// The key goes to the constructor, the element's attributes to made. The result can be null, so a
// caller has to check it before use.
std::unique_ptr<IBase> layoutItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                  const char** attributes) {
  return made(std::make_unique<DbLayout>(handler, key), handler, attributeCount, attributes);
}

// Same steps as for a layout, with the processor that knows the page setup values alone.
std::unique_ptr<IBase> plotSettingsItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                        const char** attributes) {
  return made(std::make_unique<DbPlotSettings>(handler, key), handler, attributeCount, attributes);
}

// Same steps again for an annotation scale.
std::unique_ptr<IBase> scaleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                 const char** attributes) {
  return made(std::make_unique<DbScale>(handler, key), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
