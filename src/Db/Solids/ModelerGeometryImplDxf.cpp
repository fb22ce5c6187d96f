// The DXF form of the modeler geometry: subclass "AcDbModelerGeometry" with
// the body as SAT lines up to AC1024, the revision GUID from AC1027 (the
// body then travels in the data-storage section).
#include "Solids/ModelerGeometryImpl.h"

#include <QV/Base/AnsiString.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfSatR24Stream.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/PagedMemoryStream.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Logger/Log.h>

#include "Solids/ModelerTools.h"

#include <memory>
#include <string>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kSubclass[] = L"AcDbModelerGeometry";
constexpr int kLastSatVersion = 29;
constexpr int kFirstDataStorageVersion = 30;
// The SAT text is put together in pages of this size.
constexpr unsigned kSatPageSize = 1024;
// A line text of more than this many characters continues in the next group.
constexpr unsigned long kLongestWholeLine = 254;
// The body written for one the kernel cannot read, so that the entity
// itself (handle, layer, placement) is not lost.
constexpr char kMinimalSat[] =
    "400 1 1 0\n"
    "3 GMK 12 ACIS 4.00 NT 24 Mon Mar 01 01:00:00 2025\n"
    "25.399999999999999 9.9999999999999995e-007 1e-010\n"
    "body $-1 $-1 $-1 $-1 #\n"
    "End-of-ACIS-data";

// SAT text in DXF files: printable bytes mirrored, tabs as spaces.
char satInDxf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 33 && byte <= 127)
    return static_cast<char>(159 - byte);
  return byte == 9 ? ' ' : c;
}

// The line decoded when the filer reads a file, as read otherwise; then the
// line feed when asked for.
void emitLine(QVDbRWBinaryRamBuf* buffer, const std::string& line, bool decode, bool lineFeed) {
  for (char c : line)
    buffer->PutByte(static_cast<unsigned char>(decode ? satInDxf(c) : c));
  if (lineFeed)
    buffer->PutByte('\n');
}

std::string className(const QVDbObjectImpl* impl) {
  const QVDbObject* object = impl->publicObject();
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  return cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string();
}

}  // namespace

QVDB::ErrorStatus QVDbModelerGeometryImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteSubclassMarker(kSubclass);
  if (filer->versionUpTo(kLastSatVersion) || filer->filerType() == QVDB::kBagFiler) {
    const QVDB::ErrorStatus status = writeAcisData(filer, true);
    if (status != QVDB::eOk)
      return status;
  }
  if (filer->versionFrom(kFirstDataStorageVersion))
    return m_revisionGuid.DxfOutFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dxfInFields(QVDbDxfFiler* filer) {
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  invalidateCache();
  m_revisionGuid = QVRevisionGuid();
  m_unknownCounter = 0;
  if (filer->versionUpTo(kLastSatVersion)) {
    QVDbRWBinaryRamBuf text;
    auto* ascii = dynamic_cast<QVDbAsciiDxfFiler*>(filer);
    const QVDB::ErrorStatus status =
        ascii != nullptr ? dxfSATreading_ansi(ascii, &text) : dxfSATreading_unicode(filer, &text);
    if (status != QVDB::eOk)
      return status;
    // The body read replaces the one held: two bodies joined are neither.
    m_acis = text.getBuffer();
    m_bBinary = false;
  }
  if (!filer->atEOF())
    m_revisionGuid.dxfIn(filer);
  m_materialMap.clear();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dxfSATreading_unicode(QVDbDxfFiler*, QVDbRWBinaryRamBuf*) {
  QV_NOT_IMPLEMENTED("dxfSATreading_unicode");
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::readAcisData(QVDbDxfFiler* filer) {
  // The block a surface files for an entity it owns: group 70, then the SAT
  // lines; the first group of another code is the owner's again.
  QVDbRWBinaryRamBuf text;
  auto* ascii = dynamic_cast<QVDbAsciiDxfFiler*>(filer);
  const QVDB::ErrorStatus status =
      ascii != nullptr ? dxfSATreading_ansi(ascii, &text) : dxfSATreading_unicode(filer, &text);
  if (status != QVDB::eOk)
    return status;
  invalidateCache();
  m_acis = text.getBuffer();
  m_bBinary = false;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dxfSATreading_ansi(QVDbAsciiDxfFiler* filer, QVDbRWBinaryRamBuf* buffer) {
  const bool decode = filer->filerType() == QVDB::kFileFiler;
  std::string line;
  bool pending = false;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    if (code == 70) {
      filer->ReadInt16();
      continue;
    }
    if (code != 1 && code != 3) {
      filer->pushBackItem();
      break;
    }
    AnsiString value;
    filer->ReadAnsiString(value);
    if (!pending)
      line.clear();
    line.append(value.data(), value.length());
    if (code == 1) {
      pending = false;
      emitLine(buffer, line, decode, true);
      continue;
    }
    pending = line.size() > kLongestWholeLine;
    if (!pending)
      emitLine(buffer, line, decode, !line.empty() && line.back() == ' ');
  }
  if (pending)
    emitLine(buffer, line, decode, true);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::writeAcisData(QVDbDxfFiler* filer, bool allowEmpty) const {
  filer->WriteInt16(70, 1);
  if (m_acis.empty()) {
    if (allowEmpty)
      return QVDB::eOk;
    Log::Get("core")->warn(Msg::kEmptyAcisDxfLog);
    return QVDB::eEmptyAcisFile;
  }
  // Refuses a version no ACIS version belongs to.
  afVerByDwgVer(filer);
  gmk::GMKExchangeBuffer converted;
  const bool ok =
      modeler_tools::convert_model(reinterpret_cast<const char*>(m_acis.data()), m_acis.size(), converted);
  const std::unique_ptr<char[]> owned(converted.data);
  if (!ok)
    Log::Get("core")->error(Msg::kAcisConvertFailedLog, className(this).c_str());
  // Only SAT text that the kernel reads again goes out as the kernel's.
  bool usable = ok && converted.size != 0;
  if (usable) {
    QVDB::BinaryData head;
    for (std::uint64_t i = 0; i < converted.size && i < 15; ++i)
      head.push_back(static_cast<unsigned char>(converted.data[i]));
    GkModel model(0);
    usable = !isSab(head) && modeler_tools::import_model(converted.data, converted.size, model);
  }
  const unsigned char* text = nullptr;
  std::uint64_t size = 0;
  if (usable) {
    text = reinterpret_cast<const unsigned char*>(converted.data);
    size = converted.size;
  } else if (!isSab(m_acis)) {
    // The SAT text as it is stored beats an empty body.
    text = m_acis.data();
    size = m_acis.size();
  } else {
    // The entity stays with an empty body; the save reports what it lost.
    Log::Get("core")->error(Msg::kAcisNotWrittenLog, className(this).c_str());
    if (QVDbFilerController* controller = filer->controller())
      controller->reportLoss(QVDB::eEmptyAcisFile, publicObject());
    text = reinterpret_cast<const unsigned char*>(kMinimalSat);
    size = sizeof kMinimalSat - 1;
  }
  QVDbPagedMemoryStream pages(kSatPageSize);
  QVDbDxfSatR24Stream stream(pages);
  stream.setFiler(filer);
  stream.putBytes(text, static_cast<unsigned>(size));
  return QVDB::eOk;
}
