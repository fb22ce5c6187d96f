// QVDbModelDocViewStyleImpl: the part every view style files first, its
// default name, and the load conversion that takes the display name and
// flags of older files out of their round-trip xrecord.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbDatabase;
class QVDbModelDocViewStyle;

class QVDbModelDocViewStyleImpl : public QVDbObjectImpl {
 public:
  QVDbModelDocViewStyleImpl();
  ~QVDbModelDocViewStyleImpl() override;

  static QVDbModelDocViewStyleImpl* getImpl(const QVDbModelDocViewStyle* style);

  // A class version other than 0: eMakeMeProxy, description and flag kept.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A missing marker or group, or a class version other than 0:
  // eMakeMeProxy, the values read before kept.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A DXF file of AC1014 or older holds no view styles: the style erases
  // itself (the save puts the drawing back afterwards).
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // "Metric50" or "Imperial24" for an owned style, and the current flag
  // cleared. invalid_argument for a null object.
  virtual void setDefault(QVDbObject* object, QVDbDatabase* db);
  void clear();

  // Whether the filer's target files the display name and flags.
  static bool filesDisplayName(const QVDbFiler* filer);
  // Takes the next group when it has the code; otherwise leaves it.
  static bool nextGroupIs(QVDbDxfFiler* filer, int code);
  // The strict DXF reads of the styles: false, nothing stored, when the
  // next group has another code (or a marker another value).
  static bool takeMarker(QVDbDxfFiler* filer, int code, short expected);
  static bool takeInt32(QVDbDxfFiler* filer, int code, std::int32_t& field);
  // An 8-bit value, sign-extended.
  static bool takeInt8(QVDbDxfFiler* filer, int code, std::int32_t& field);
  static bool takeDouble(QVDbDxfFiler* filer, int code, double& field);
  static bool takeString(QVDbDxfFiler* filer, int code, QVDB::String& field);
  static bool takeId(QVDbDxfFiler* filer, int code, QVDbObjectId& field);
  static bool takeBool(QVDbDxfFiler* filer, int code, bool& field);
  // An optional colour: reset, then read only when a 62 group comes next.
  static void takeColor(QVDbDxfFiler* filer, QVCmColor& color, const QVCmColor& reset);
  // Colours travel in DXF from AC1018 on.
  static void putColor(QVDbDxfFiler* filer, const QVCmColor& color);

  QVDB::String m_description = QVDB::String(L"Imperial24");
  bool m_current = false;
  QVDB::String m_displayName = QVDB::String(L"Imperial24");
  std::int32_t m_flags = 0;

 private:
  // Moves the round-trip record's values into the fields and erases it.
  // False when the extension dictionary holds no such record: the
  // dictionary key is then not taken either.
  bool takeRoundTripData();
};
