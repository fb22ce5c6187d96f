/*
 * Reads and writes the plot settings fields as DWG and DXF data and puts them out as an XML dump.
 * The DWG pair works by position, so dwgInFields and dwgOutFields must handle the same fields in
 * the same order under matching filer and version tests, while the DXF pair goes by group code.
 * The view to plot is held as an object id and turned into a name, or back, where the format wants
 * one. While reading from a file, the configuration and style sheet names are also passed to the
 * two file dependencies. convertOnSave checks beforehand for values that an older version cannot
 * hold.
 */
#include "SymbolTables/DbPlotSettingsImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbPlotSettings";
constexpr wchar_t kXmlName[] = L"QvDbPlotSettings";
constexpr wchar_t kNoDevice[] = L"none_device";
constexpr wchar_t kPc3Extension[] = L".pc3";
// From R2004 on the view to plot is a reference and the shade-plot fields
// are filed; from the R2007 pre-release on the shade-plot style too.
constexpr int kShadePlotFrom = 24;
constexpr int kShadePlotStyleFrom = 26;
// What a file without shade-plot fields means.
constexpr std::int16_t kDefaultShadePlot = 0;
// Together with kDefaultShadePlot these equal the member initialisers in the class, 0, 2 and 300,
// so settings nobody changed pass the shade-plot test in convertOnSave.
constexpr std::int16_t kDefaultShadePlotResLevel = 2;
constexpr std::int16_t kDefaultShadePlotCustomDpi = 300;

// A memory image keeps what other filers keep: the in-memory text, and no
// file dependency of its own.
bool isFileFiler(const QVDbFiler* filer) { return filer->filerType() == QVDB::kFileFiler && !filer->isMemoryImage(); }

}  // namespace

QVDbPlotSettingsImpl::Pc3QVDbFileDependency::Pc3QVDbFileDependency() : QVDbFileDependency(L"Acad:PlotConfig") {}

// Filters the name before the base dependency sees it. A name that does not pass returns early and
// leaves the dependency as it was.
void QVDbPlotSettingsImpl::Pc3QVDbFileDependency::setFileName(const QVDB::String& name, QVDbDatabase* database,
                                                              bool keepMark) {
  if (name.length() < 4)
    return;
  // Lowering the case makes "A4.PC3" match as ".pc3"; the constructor's "none_device" yields
  // "vice" and is turned away.
  if (QVDB::makeLower(name.right(4)) != kPc3Extension)
    return;
  QVDbFileDependency::setFileName(name, database, keepMark);
}

QVDbPlotSettingsImpl::QVDbPlotSettingsImpl()
    : m_plotCfgName(kNoDevice), m_plotStyleDependency(QVDB::String(L"Acad:PlotStyle")) {}

QVDbPlotSettingsImpl::~QVDbPlotSettingsImpl() = default;

// The cast is unchecked: the settings object must carry this implementation or one derived from
// it, as a layout does.
QVDbPlotSettingsImpl* QVDbPlotSettingsImpl::getImpl(const QVDbPlotSettings* settings) {
  return static_cast<QVDbPlotSettingsImpl*>(QVDbObjectImpl::getImpl(settings));
}

// Here the answer is the stored bit itself. dwgOutFields and convertOnSave call this virtually, so
// an override decides which model type a DWG file gets.
bool QVDbPlotSettingsImpl::isModelLayout() const { return layoutFlag(kModelType); }

QVDB::String QVDbPlotSettingsImpl::plotViewName() const {
  const auto* view = m_plotViewId.openObject<QVDbViewTableRecord>(QVDB::kForRead);
  return view != nullptr ? view->getName() : QVDB::String();
}

// Stores the id and not the text, so the view must already be in the view table when this runs.
void QVDbPlotSettingsImpl::setPlotViewName(QVDbDatabase& database, const QVDB::String& name) {
  QVDbViewTable* table = nullptr;
  if (database.getViewTable(table, QVDB::kForRead) != QVDB::eOk || table == nullptr) {
    m_plotViewId = QVDbObjectId();
    return;
  }
  QVDbObjectId id;
  table->getAt(name.c_str(), id, false);
  m_plotViewId = id;
}

void QVDbPlotSettingsImpl::setPlotSettingsName(const QVDB::String&) { QV_NOT_IMPLEMENTED("setPlotSettingsName"); }

void QVDbPlotSettingsImpl::setPlotViewportBorders(bool) { QV_NOT_IMPLEMENTED("setPlotViewportBorders"); }

void QVDbPlotSettingsImpl::setPlotPlotStyles(bool) { QV_NOT_IMPLEMENTED("setPlotPlotStyles"); }

void QVDbPlotSettingsImpl::setShowPlotStyles(bool) { QV_NOT_IMPLEMENTED("setShowPlotStyles"); }

void QVDbPlotSettingsImpl::setPlotHidden(bool) { QV_NOT_IMPLEMENTED("setPlotHidden"); }

bool QVDbPlotSettingsImpl::useStandardScale() const { QV_NOT_IMPLEMENTED("useStandardScale"); }

// --- DWG

QVDB::ErrorStatus QVDbPlotSettingsImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The base part precedes these fields in the record; reading on after it failed would take
  // values from the wrong position.
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // An object not yet in a database falls back on the filer's. Both may be null, and then a view
  // name cannot be resolved.
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  // The writer puts this string out under the same test. Reading it from a file, or skipping it in
  // memory, would shift the fields that follow by one string.
  if (!isFileFiler(filer))
    m_inMemoryText = filer->ReadString();
  m_plotSettingsName = filer->ReadString();
  m_plotCfgName = filer->ReadString();
  // Filing in memory leaves the dependency alone. The call gets the object's own database(), not
  // the fallback in db, so it can be null here.
  if (isFileFiler(filer))
    m_plotCfgDependency.setFileName(m_plotCfgName, database(), true);
  m_plotLayoutFlags = static_cast<std::uint16_t>(filer->ReadInt16());
  m_leftMargin = filer->ReadDouble();
  m_bottomMargin = filer->ReadDouble();
  m_rightMargin = filer->ReadDouble();
  m_topMargin = filer->ReadDouble();
  m_paperWidth = filer->ReadDouble();
  m_paperHeight = filer->ReadDouble();
  m_canonicalMediaName = filer->ReadString();
  m_plotOrigin.x = filer->ReadDouble();
  m_plotOrigin.y = filer->ReadDouble();
  m_plotPaperUnits = filer->ReadInt16();
  m_plotRotation = filer->ReadInt16();
  m_plotType = filer->ReadInt16();
  m_windowMin.x = filer->ReadDouble();
  m_windowMin.y = filer->ReadDouble();
  m_windowMax.x = filer->ReadDouble();
  m_windowMax.y = filer->ReadDouble();
  // Up to version 23 the record holds the view's name, later a hard pointer. The string is read
  // even with no database to look it up in, because the next field starts after it.
  if (!filer->versionFrom(kShadePlotFrom)) {
    const QVDB::String view = filer->ReadString();
    if (db != nullptr)
      setPlotViewName(*db, view);
    else
      m_plotViewId = QVDbObjectId();
  } else {
    m_plotViewId = filer->ReadHardPointerId();
  }
  m_realWorldUnits = filer->ReadDouble();
  m_drawingUnits = filer->ReadDouble();
  m_currentStyleSheet = filer->ReadString();
  if (isFileFiler(filer))
    m_plotStyleDependency.setFileName(m_currentStyleSheet, database(), true);
  m_stdScaleType = filer->ReadInt16();
  m_stdScaleFactor = filer->ReadDouble();
  m_paperImageOrigin.x = filer->ReadDouble();
  m_paperImageOrigin.y = filer->ReadDouble();
  // Version 24 or 25 gives these three numbers but no style id; 26 and later give both. An older
  // record resets the three fields, so values from before the read do not stay behind.
  if (filer->versionFrom(kShadePlotFrom)) {
    m_shadePlot = filer->ReadInt16();
    m_shadePlotResLevel = filer->ReadInt16();
    m_shadePlotCustomDpi = filer->ReadInt16();
  } else {
    m_shadePlot = kDefaultShadePlot;
    m_shadePlotResLevel = kDefaultShadePlotResLevel;
    m_shadePlotCustomDpi = kDefaultShadePlotCustomDpi;
  }
  if (filer->versionFrom(kShadePlotStyleFrom))
    m_shadePlotId = filer->ReadSoftPointerId();
  return QVDB::eOk;
}

// Checks what the coming save would lose or change and passes the object to leftOutByVersionOf for
// it, without altering a field itself. The version limits mirror those in dwgOutFields and must
// change with them.
void QVDbPlotSettingsImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                         QVDB::AcDbDwgVersion version) {
  // In this class the two sides are the same bit, so the test can hold only where isModelLayout is
  // overridden. DXF is exempt because dxfOutFields writes the stored flags as they are.
  if (type == QVDB::kDwg && layoutFlag(kModelType) != isModelLayout())
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // Older records hold no shade plot: the read gives the defaults.
  const int saved = static_cast<int>(version);
  // For example, a custom DPI of 600 saved as version 23 is reported, and so is a style id saved
  // as version 25; the values 0, 2 and 300 with a null id pass for every version.
  if ((saved < kShadePlotFrom &&
       (m_shadePlot != kDefaultShadePlot || m_shadePlotResLevel != kDefaultShadePlotResLevel ||
        m_shadePlotCustomDpi != kDefaultShadePlotCustomDpi)) ||
      (saved < kShadePlotStyleFrom && !m_shadePlotId.isNull()))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbObjectImpl::convertOnSave(object, type, version);
}

QVDB::ErrorStatus QVDbPlotSettingsImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!isFileFiler(filer))
    filer->WriteString(m_inMemoryText);
  filer->WriteString(m_plotSettingsName);
  filer->WriteString(m_plotCfgName);
  // A layout of the model space block is of the model type, whatever its
  // stored flag says.
  std::uint16_t flags = static_cast<std::uint16_t>(m_plotLayoutFlags & ~kModelType);
  // The bit was cleared above and comes back by isModelLayout alone. With the default flags 688
  // (0x2B0) a model layout files 0x6B0, another one 0x2B0; the member itself stays as it was.
  if (isModelLayout())
    flags = static_cast<std::uint16_t>(flags | kModelType);
  // A memory image has to give back the object just as it was, so the stored flags go out even
  // where they disagree with isModelLayout.
  if (filer->isMemoryImage())
    flags = m_plotLayoutFlags;
  filer->WriteInt16(static_cast<short>(flags));
  filer->WriteDouble(m_leftMargin);
  filer->WriteDouble(m_bottomMargin);
  filer->WriteDouble(m_rightMargin);
  filer->WriteDouble(m_topMargin);
  filer->WriteDouble(m_paperWidth);
  filer->WriteDouble(m_paperHeight);
  filer->WriteString(m_canonicalMediaName);
  filer->WriteDouble(m_plotOrigin.x);
  filer->WriteDouble(m_plotOrigin.y);
  filer->WriteInt16(m_plotPaperUnits);
  filer->WriteInt16(m_plotRotation);
  filer->WriteInt16(m_plotType);
  filer->WriteDouble(m_windowMin.x);
  filer->WriteDouble(m_windowMin.y);
  filer->WriteDouble(m_windowMax.x);
  filer->WriteDouble(m_windowMax.y);
  if (!filer->versionFrom(kShadePlotFrom))
    filer->WriteString(plotViewName());
  else
    filer->WriteHardPointerId(m_plotViewId);
  filer->WriteDouble(m_realWorldUnits);
  filer->WriteDouble(m_drawingUnits);
  filer->WriteString(m_currentStyleSheet);
  filer->WriteInt16(m_stdScaleType);
  filer->WriteDouble(m_stdScaleFactor);
  filer->WriteDouble(m_paperImageOrigin.x);
  filer->WriteDouble(m_paperImageOrigin.y);
  if (filer->versionFrom(kShadePlotFrom)) {
    filer->WriteInt16(m_shadePlot);
    filer->WriteInt16(m_shadePlotResLevel);
    filer->WriteInt16(m_shadePlotCustomDpi);
  }
  // The id is written even when null, because the reader expects it at this place from version 26
  // on.
  if (filer->versionFrom(kShadePlotStyleFrom))
    filer->WriteSoftPointerId(m_shadePlotId);
  return QVDB::eOk;
}

// --- DXF

QVDB::ErrorStatus QVDbPlotSettingsImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the subclass marker there is nothing of this class to read; that counts as success and
  // the fields keep their values.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  // Groups 76 to 78 are not written before version 24, and an absent group never reaches the
  // switch, so the defaults have to be in place before the loop.
  m_shadePlot = kDefaultShadePlot;
  m_shadePlotResLevel = kDefaultShadePlotResLevel;
  m_shadePlotCustomDpi = kDefaultShadePlotCustomDpi;
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  // The order of the groups does not matter, and a repeated group replaces the earlier value.
  // Other fields whose group is missing keep what they held.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1:
        m_plotSettingsName = filer->ReadString();
        break;
      case 2:
        m_plotCfgName = filer->ReadString();
        if (isFileFiler(filer))
          m_plotCfgDependency.setFileName(m_plotCfgName, database(), true);
        break;
      case 4:
        m_canonicalMediaName = filer->ReadString();
        break;
      // DXF names the view in every version, unlike DWG, so the lookup happens here even for
      // versions whose DWG record holds an id.
      case 6: {
        const QVDB::String view = filer->ReadString();
        if (db != nullptr)
          setPlotViewName(*db, view);
        else
          m_plotViewId = QVDbObjectId();
        break;
      }
      case 7:
        m_currentStyleSheet = filer->ReadString();
        if (isFileFiler(filer))
          m_plotStyleDependency.setFileName(m_currentStyleSheet, database(), true);
        break;
      case 40:
        m_leftMargin = filer->ReadDouble();
        break;
      case 41:
        m_bottomMargin = filer->ReadDouble();
        break;
      case 42:
        m_rightMargin = filer->ReadDouble();
        break;
      case 43:
        m_topMargin = filer->ReadDouble();
        break;
      case 44:
        m_paperWidth = filer->ReadDouble();
        break;
      case 45:
        m_paperHeight = filer->ReadDouble();
        break;
      // A point comes as two separate groups, x under one code and y under the next, such as 46
      // and 47; one without the other changes just that coordinate.
      case 46:
        m_plotOrigin.x = filer->ReadDouble();
        break;
      case 47:
        m_plotOrigin.y = filer->ReadDouble();
        break;
      case 48:
        m_windowMin.x = filer->ReadDouble();
        break;
      case 49:
        m_windowMin.y = filer->ReadDouble();
        break;
      case 140:
        m_windowMax.x = filer->ReadDouble();
        break;
      case 141:
        m_windowMax.y = filer->ReadDouble();
        break;
      case 142:
        m_realWorldUnits = filer->ReadDouble();
        break;
      case 143:
        m_drawingUnits = filer->ReadDouble();
        break;
      case 147:
        m_stdScaleFactor = filer->ReadDouble();
        break;
      case 148:
        m_paperImageOrigin.x = filer->ReadDouble();
        break;
      case 149:
        m_paperImageOrigin.y = filer->ReadDouble();
        break;
      case 70:
        m_plotLayoutFlags = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 72:
        m_plotPaperUnits = filer->ReadInt16();
        break;
      case 73:
        m_plotRotation = filer->ReadInt16();
        break;
      case 74:
        m_plotType = filer->ReadInt16();
        break;
      case 75:
        m_stdScaleType = filer->ReadInt16();
        break;
      case 76:
        m_shadePlot = filer->ReadInt16();
        break;
      case 77:
        m_shadePlotResLevel = filer->ReadInt16();
        break;
      case 78:
        m_shadePlotCustomDpi = filer->ReadInt16();
        break;
      case 333:
        m_shadePlotId = filer->ReadObjectId();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPlotSettingsImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kClassName));
  filer->WriteString(1, m_plotSettingsName);
  filer->WriteName(2, m_plotCfgName);
  filer->WriteString(4, m_canonicalMediaName);
  filer->WriteName(6, plotViewName());
  filer->WriteDouble(40, m_leftMargin);
  filer->WriteDouble(41, m_bottomMargin);
  filer->WriteDouble(42, m_rightMargin);
  filer->WriteDouble(43, m_topMargin);
  filer->WriteDouble(44, m_paperWidth);
  filer->WriteDouble(45, m_paperHeight);
  filer->WriteDouble(46, m_plotOrigin.x);
  filer->WriteDouble(47, m_plotOrigin.y);
  filer->WriteDouble(48, m_windowMin.x);
  filer->WriteDouble(49, m_windowMin.y);
  filer->WriteDouble(140, m_windowMax.x);
  filer->WriteDouble(141, m_windowMax.y);
  filer->WriteDouble(142, m_realWorldUnits);
  filer->WriteDouble(143, m_drawingUnits);
  // The stored flags go out unaltered, without the model-type correction dwgOutFields makes. The
  // cast keeps the 16 bits and is undone by the one in dxfInFields.
  filer->WriteInt16(70, static_cast<short>(m_plotLayoutFlags));
  filer->WriteInt16(72, m_plotPaperUnits);
  filer->WriteInt16(73, m_plotRotation);
  filer->WriteInt16(74, m_plotType);
  filer->WriteName(7, m_currentStyleSheet);
  filer->WriteInt16(75, m_stdScaleType);
  if (filer->versionFrom(kShadePlotFrom)) {
    filer->WriteInt16(76, m_shadePlot);
    filer->WriteInt16(77, m_shadePlotResLevel);
    filer->WriteInt16(78, m_shadePlotCustomDpi);
  }
  filer->WriteDouble(147, m_stdScaleFactor);
  filer->WriteDouble(148, m_paperImageOrigin.x);
  filer->WriteDouble(149, m_paperImageOrigin.y);
  // Since DXF fields are found by code, a null id can be omitted, which a positional DWG record
  // does not allow.
  if (filer->versionFrom(kShadePlotStyleFrom) && !m_shadePlotId.isNull())
    filer->WriteObjectId(333, m_shadePlotId);
  return QVDB::eOk;
}

// --- XML

void QVDbPlotSettingsImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbPlotSettings::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_plotSettingsName, L"PageSetupName", 1);
  QVDB::WriteXmlDump(filer, m_plotCfgName, L"PrinterOrConfigFileName", 2);
  QVDB::WriteXmlDump(filer, m_canonicalMediaName, L"PaperSize", 4);
  QVDB::String viewName = plotViewName();
  QVDB::WriteXmlDump(filer, viewName, L"PlotViewName", 6);
  QVDB::WriteXmlDump(filer, m_leftMargin, L"LeftMargin", 40);
  QVDB::WriteXmlDump(filer, m_bottomMargin, L"BottomMargin", 41);
  QVDB::WriteXmlDump(filer, m_rightMargin, L"RightMargin", 42);
  QVDB::WriteXmlDump(filer, m_topMargin, L"TopMargin", 43);
  QVDB::WriteXmlDump(filer, m_paperWidth, L"PaperWidth", 44);
  QVDB::WriteXmlDump(filer, m_paperHeight, L"PaperHeight", 45);
  QVDB::WriteXmlDump(filer, m_plotOrigin, L"Origin", 46);
  QVDB::WriteXmlDump(filer, m_windowMin, L"WindowMin", 48);
  QVDB::WriteXmlDump(filer, m_windowMax, L"WindowMax", 140);
  // The id is dumped beside the name from plotViewName, so one that opens no view still shows up.
  // The -1 stands where other fields pass a DXF group code.
  QVDB::WriteXmlDump(filer, m_plotViewId, L"PlotViewId", -1);
  QVDB::WriteXmlDump(filer, m_realWorldUnits, L"RealWorldUnits", 142);
  QVDB::WriteXmlDump(filer, m_drawingUnits, L"DrawingUnits", 143);
  QVDB::WriteXmlDump(filer, m_plotLayoutFlags, L"PlotLayoutFlags", 70);
  QVDB::WriteXmlDump(filer, m_plotPaperUnits, L"PlotPaperUnits", 72);
  QVDB::WriteXmlDump(filer, m_plotRotation, L"PlotRotation", 73);
  QVDB::WriteXmlDump(filer, m_plotType, L"PlotType", 74);
  QVDB::WriteXmlDump(filer, m_currentStyleSheet, L"CurrentStyleSheet", 7);
  QVDB::WriteXmlDump(filer, m_stdScaleType, L"ScaleType", 75);
  // No version test applies to the dump, so the shade-plot values appear whatever version the
  // drawing has.
  QVDB::WriteXmlDump(filer, m_shadePlot, L"ShadePlot", 76);
  QVDB::WriteXmlDump(filer, m_shadePlotResLevel, L"ShadePlotResLevel", 77);
  QVDB::WriteXmlDump(filer, m_shadePlotCustomDpi, L"ShadePlotCustomDPI", 78);
  QVDB::WriteXmlDump(filer, m_stdScaleFactor, L"ScaleFactor", 147);
  QVDB::WriteXmlDump(filer, m_paperImageOrigin, L"PaperImageOrigin", 148);
  QVDB::WriteXmlDump(filer, m_shadePlotId, L"VisualStyleId", -1);
}
