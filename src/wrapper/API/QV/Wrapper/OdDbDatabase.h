// OdDbDatabase: the facade's wrapper of the engine's QVDbDatabase. The
// wrapper does not own the engine database: whoever made it through
// createDatabase or readFile deletes it with free().
#pragma once

#include <QV/Wrapper/OdCodePageId.h>
#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdGeTypes.h>
#include <QV/Wrapper/OdResult.h>
#include <QV/Wrapper/OdString.h>

class OdDbHostAppServices;
class OdThumbnailImage;

class OdDbDatabase : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbDatabase, OdDbObject)

 public:
  ~OdDbDatabase() override;

  virtual short getPDMODE() const;
  virtual OdDb::MeasurementValue getMEASUREMENT() const;
  // Not implemented.
  virtual OdDbObjectId createLayout(const OdString& name, OdDbObjectId* blockId = nullptr);
  virtual void setCurrentLayout(const OdString& name);
  // The file the drawing was read from or saved to; empty while it has none.
  virtual OdString getFilename() const;

  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getDimStyleTableId() const;
  OdDbObjectId getLinetypeTableId() const;
  OdDbObjectId getViewportTableId() const;
  OdDbObjectId getGroupDictionaryId() const;
  OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = false) const;
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getTextStyleStandardId() const;
  OdDbObjectId getDimStyleStandardId() const;
  OdDbObjectId getActiveLayoutBTRId() const;
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false, unsigned xRefId = 0);
  // Always null: the facade keeps no view of its own.
  OdDbObjectId activeViewportId() const;

  OdCmColor getCECOLOR() const;
  short getATTMODE() const;
  double getTEXTSIZE() const;
  double getLTSCALE() const;
  OdCodePageId getDWGCODEPAGE() const;
  void setDimunit(int value);
  // Through the system variable, with this database the working one for the
  // time of the call.
  void setWIPEOUTFRAME(const short& value);
  void updateExt(bool exact = false);
  OdResult setThumbnailImage(const OdThumbnailImage& image);
  bool newRegApp(const OdString& name);
  // The engine's version number of the file read; `release` is not written.
  OdDb::DwgVersion originalFileVersion(OdDb::MaintReleaseVer* release = nullptr) const;
  OdSmartPtr<OdDbHostAppServices> appServices() const;

  // DWG and DXF are written in the version asked; a version the engine
  // does not write is a failed save. A save that fails throws an OdError
  // with the engine's status.
  void writeFile(const OdString& path, OdDb::SaveType type, OdDb::DwgVersion version, bool saveThumbnail = false,
                 int dxfPrecision = 16);

  // Deletes the engine database; a second call does nothing.
  void free();

  // Not implemented.
  void auditDatabase(void* auditInfo);
};

using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;
