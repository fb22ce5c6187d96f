// QVDbLayoutImpl: a layout's fields behind its plot settings and its UCS,
// and the two lists of the paper-space viewports of its block: the viewport
// list, whose order numbers them (the first is the overall viewport), and
// the activity list, whose first live entry is the active viewport. Both
// lists may hold erased and null ids; they are settled from the block when
// they are read.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/String.h>
#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

#include "Dictionaries/UCSInfo.h"
#include "SymbolTables/DbPlotSettingsImpl.h"

#include <cstdint>

class QVDbLayout;
class QVDbViewport;

class QVDbLayoutImpl : public QVDbPlotSettingsImpl, public QVUCSInfo {
 public:
  // Bits of the layout flags: the sheet's PSLTSCALE and LIMCHECK.
  static constexpr std::uint16_t kPsLtScale = 0x1;
  static constexpr std::uint16_t kLimCheck = 0x2;
  // Bit of the layout state, which is not filed.
  static constexpr std::uint16_t kTabSelected = 0x1;
  // Each viewport reference takes at least this many bits in a file.
  static constexpr unsigned kMinReferenceBits = 8;

  QVDbLayoutImpl() = default;
  ~QVDbLayoutImpl() override;

  static QVDbLayoutImpl* getImpl(const QVDbLayout* layout);

  // A failing plot-settings part is returned at once. A viewport count
  // beyond what the record holds ends the read with
  // eDwgObjectImproperlyRead. R2004 and later files with a filer other than
  // the file filer are not implemented for writing.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Marks the block kept, drops its self-reference, builds the lists of an
  // old file's paper space, binds an R14 block and takes the thumbnail the
  // file holds. Nothing when the block does not open.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A block the file leaves out (its record was not read) gives way to the
  // block of its name the read made of its entities, taken as this
  // layout's; without one the layout is left out with it. Either is named.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // A layout of a database whose block is the model space block; else the
  // model-type flag.
  bool isModelLayout() const override;

  QVDbObjectId getBlockTableRecordId() const { return m_blockTableRecordId; }
  // While a save or the dump leaves out this layout's block (its record
  // was not read, marked erased): the block the read made of its entities,
  // the one of its name or, for a layout's block, whose name the read
  // numbers anew, the one paper space block that serves no layout. Null
  // without one.
  QVDbObjectId blockStandingIn() const;
  // Takes `block` for this layout's, and this layout for the block's; the
  // block's layout before.
  QVDbObjectId takeBlock(const QVDbObjectId& block);

  // --- viewport lists
  // Settles the lists: when their lengths differ, or the block's viewports
  // are not the ones listed, the lists are taken from the block again (the
  // model layout's are emptied), the active viewport staying in front.
  void validateLists() const;
  // The lists of an R2000 or older file's paper space, from the block's
  // viewports by their numbers and statuses; the argument is not used.
  void buildListsFromVXTAB(QVDbDatabase* database);
  // DXF gives its lists nothing to build.
  void buildListsFromDXF() {}
  // Iterators over the settled lists, which the caller deletes.
  QVDbObjectIterator* newViewportsIterator(bool skipErased) const;
  QVDbObjectIterator* newViewportsActivityIterator() const;
  QVDbObjectId activeViewportId() const;
  void setActiveViewportId(const QVDbObjectId& id);
  QVDbObjectIdArray getViewportArray() const;
  // The 1-based place of the viewport in its layout's viewport list,
  // counting only live entries with `skipErased`; -1 when its layout does
  // not open or does not list it, and without `skipErased` for an erased
  // viewport.
  static std::int16_t vpNumber(const QVDbViewport* viewport, bool skipErased);

  // --- limits and extents: those of the model or paper space block go to
  // the database's header, others to the layout.
  void setLIMMIN(const QVGePoint2d& point);
  void setLIMMAX(const QVGePoint2d& point);
  void setEXTMIN(const QVGePoint3d& point);
  void setEXTMAX(const QVGePoint3d& point);

  // A name without any of < > / \ " : ; ? * | , = ` (the empty name
  // included); the database is not used.
  static bool isValidLayoutName(const QVDB::String& name, QVDbDatabase* database);
  // The name of the file that the drawing of this layout goes to: the
  // layout name with every character but ASCII letters and digits, space,
  // "-", "_", "." and characters beyond ASCII written as "%XX", then "_0x",
  // the block's handle in lower-case hexadecimal and ".xml". A name read
  // from a file cannot so reach outside the folder it is written into.
  QVDB::String drawingFileName() const;

  QVGePoint2d m_limMin{0.0, 0.0};
  QVGePoint2d m_limMax{0.0, 0.0};
  QVGePoint3d m_insBase{0.0, 0.0, 0.0};
  QVGePoint3d m_extMin{0.0, 0.0, 0.0};
  QVGePoint3d m_extMax{0.0, 0.0, 0.0};
  std::uint16_t m_layoutFlags = kPsLtScale;
  std::uint16_t m_layoutState = 0;
  QVDB::String m_layoutName;
  QVDbObjectId m_blockTableRecordId;
  // Settled lazily, also by read-only operations.
  mutable QVDbObjectIdArray m_viewports;
  mutable QVDbObjectIdArray m_activity;
  QVDB::QVThumbnailImage m_thumbnail;
  std::int32_t m_tabOrder = 0;

 private:
  // The active viewport of the activity list: the first live entry.
  QVDbObjectId firstLiveActivity() const;
  // From R2004 on with the file filer: the activity list after the
  // viewports, `last` in front when the list holds it.
  void deriveActivity(const QVDbObjectId& last);
  // The lists in a memory image.
  void dwgOutLists(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgInLists(QVDbDwgFiler* filer);
  // A model layout's last active viewport goes to the viewport table.
  void handActiveViewportToTable(const QVDbObjectId& id, const char* warning) const;
};

// Walks one of a layout's viewport lists in place: changes to the list are
// seen, and the iterator must not outlive the layout.
class LayoutVpIter : public QVDbObjectIterator {
 public:
  LayoutVpIter(const QVDbLayoutImpl* layout, const QVDbObjectIdArray* list);
  ~LayoutVpIter() override;

  // An iterator over `list` that starts at its first entry, or with
  // `atBeginning` false at the first entry that holds the last entry's id;
  // with `skipErased` an erased entry there is passed in the direction of
  // travel.
  static LayoutVpIter* newIterator(const QVDbLayoutImpl* layout, const QVDbObjectIdArray* list, bool atBeginning,
                                   bool skipErased);

  bool done() const override;
  // out_of_range "Out of range" when done.
  QVDbObjectId objectId() const override;
  // The entity at the position through the typed open; out_of_range "Out of
  // range" when done.
  QVDbEntity* entity(QVDB::OpenMode mode = QVDB::kForRead, bool openErasedEntity = false) override;
  // The first entry of the id; when there is none the position stays.
  bool seek(QVDbObjectId id) override;
  bool seek(const QVDbEntity* entity) override;
  void step(bool forward = true, bool skipErased = true) override;
  void start(bool atBeginning = true, bool skipErased = true) override;

 private:
  // Moves on in the direction while the position is inside the list on an
  // erased entry.
  void skipErasedEntries(bool forward);

  const QVDbObjectIdArray* m_pList;
  std::uint32_t m_position = 0;
};
