// QVDbLayout: one sheet of a drawing, the model sheet "Model" or a paper
// sheet: plot settings plus the sheet's name and tab order, the block that
// holds its entities, its limits, extents, insertion base and UCS, and the
// paper-space viewports of its block in two lists (their numbering order
// and their activity order). Layouts live in the layout dictionary, keyed by
// name; a layout is neither drawn, erased nor moved to another block through
// this class.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/String.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

class QVDbDatabase;
class QVDbDictionary;
class QVGeExtents2d;
class QVGeExtents3d;

class QVDbLayout : public QVDbPlotSettings {
 public:
  QVDbLayout();
  ~QVDbLayout() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: a layout draws nothing of its own.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // What the plot settings do; eOk.
  QVDB::ErrorStatus subClose() override;

  // Not implemented.
  virtual QVDB::ErrorStatus setBlockTableRecordId(QVDbObjectId block);
  // Stores the layout in the database's layout dictionary (made when
  // missing), makes `block` its block and binds the block to the layout.
  // logic_error "File needs recovery." when the dictionary or the block does
  // not open.
  virtual void addToLayoutDict(QVDbDatabase* database, QVDbObjectId block);
  // A model layout keeps its name: logic_error "eRenameIsModelSpace". For a
  // layout of a database a name with one of < > / \ " : ; ? * | , = `
  // raises "eRenameInvalidLayoutName", and a name the layout dictionary
  // refuses (an empty or a taken one) "eRenameLayoutAlreadyExists", the name
  // then unchanged. eOk.
  virtual QVDB::ErrorStatus setLayoutName(const QVDB::String& name);
  virtual void setTabOrder(int order);
  virtual void setTabSelected(bool selected);

  QVDbObjectId getBlockTableRecordId() const;
  QVDB::String getLayoutName() const;
  int getTabOrder() const;
  bool getTabSelected() const;
  // The viewports of the layout's block that are not erased, in their
  // numbering order.
  QVDbObjectIdArray getViewportArray() const;
  // The model layout answers the viewport table's active viewport.
  QVDbObjectId activeViewportId() const;
  // Nothing for an id that is not one of the layout's viewports.
  QVDB::ErrorStatus setActiveViewportId(QVDbObjectId id);
  // The first viewport of the numbering order, erased or not; null for none.
  QVDbObjectId overallVportId() const;
  // Stores the layout in `dictionary` under its name; a name the dictionary
  // holds already gives way to "Layout<n>", n counting on from the number
  // of entries. The tab order becomes the last entry's.
  void addToLayoutDict(QVDbDictionary* dictionary);

  // Not implemented.
  void* thumbnailBitmap() const;
  void setThumbnailBitmap(void* bitmap);
  QVDB::ErrorStatus getGeomExtents(QVGeExtents3d& extents) const;
  bool annoAllVisible() const;
  void setAnnoAllVisible(bool visible);
  QVDB::ErrorStatus getExtents(QVGePoint3d& min, QVGePoint3d& max) const;
  QVDB::ErrorStatus getExtents(QVGeExtents3d& extents) const;
  QVDB::ErrorStatus getLayoutName(wchar_t*& name) const;
  QVDB::ErrorStatus getLimits(QVGePoint2d& min, QVGePoint2d& max) const;
  QVDB::ErrorStatus getLimits(QVGeExtents2d& limits) const;
  using QVDbPlotSettings::getName;
  QVDB::ErrorStatus getName(QVDB::String& name) const;
  QVDB::ErrorStatus getPreviewImage(QVDB::BinaryData& image) const;
  QVDB::ErrorStatus getThumbnail(QVDB::BinaryData& image) const;
  QVDB::ErrorStatus initialize(QVDbObjectId* paperViewportId = nullptr);
  QVDB::ErrorStatus setPreviewImage(const QVDB::BinaryData& image);
  QVDB::ErrorStatus setThumbnail(const QVDB::BinaryData& image);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
