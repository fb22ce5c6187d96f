/*
 * Reads and writes the values of a detail view style as DWG and DXF and dumps them as XML. Each
 * method lets the base class handle its part first and then goes through this class's fields in a
 * fixed order. DWG fields carry no tags here and DXF group codes repeat, so position alone
 * identifies a value and each reader must mirror its writer step for step. The readers accept only
 * class version 0 and answer eMakeMeProxy otherwise. The XML dump follows the DXF order and has no
 * reader here.
 */
#include "Dictionaries/DbDetailViewStyleImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDetailViewStyle.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbDetailViewStyle";
// Stands in for the registered XML name when the class has no descriptor.
constexpr wchar_t kXmlName[] = L"QvDbDetailViewStyle";
// Passed as the group code of the dumped values, which are identified by their key text instead.
constexpr short kNoCode = -1;
// The DXF group code of subclass markers.
constexpr short kMarkerCode = 100;
// Written ahead of the fields in all three forms. Both readers refuse any other number, so raising
// it also means teaching them to accept 0, or styles saved earlier would load as proxies.
constexpr short kClassVersion = 0;

// Works on a local copy, so the dump call cannot alter the style's own id.
void xmlId(IQVXmlDBFiler& filer, const QVDbObjectId& id, const wchar_t* key) {
  QVDbObjectId copy = id;
  QVDB::WriteXmlDump(filer, copy, key, kNoCode);
}

void xmlDouble(IQVXmlDBFiler& filer, double value, const wchar_t* key) { filer.WriteDouble(value, key, kNoCode, false); }

void xmlInt(IQVXmlDBFiler& filer, std::int32_t value, const wchar_t* key) {
  filer.WriteInt32(value, key, kNoCode, false);
}

// Keeps the low eight bits, as the DWG and DXF writers do for the same fields: 0x103 is dumped as
// 3, and 200 as -56 because the byte is signed.
void xmlByte(IQVXmlDBFiler& filer, std::int32_t value, const wchar_t* key) {
  auto low = static_cast<std::int8_t>(value & 0xFF);
  filer.WriteInt8(low, key, kNoCode, false);
}

// Numbers the groups of fields 0 to 4, the same numbers the DXF form writes under group 71.
void xmlIndex(IQVXmlDBFiler& filer, std::uint16_t index) { filer.WriteUInt16(index, L"Index", kNoCode, false); }

// Dumps just the colour's packed word. The identifier and boundary line colours use this; the
// other colours go through QVCmColor::xmlOut(), so the two kinds are not interchangeable in the
// output.
void xmlPlainColor(IQVXmlDBFiler& filer, const QVCmColor& color, const wchar_t* key) {
  const std::uint32_t word = color.color();
  filer.WriteColor(word, key, kNoCode, false);
}

}  // namespace

QVDbDetailViewStyleImpl::QVDbDetailViewStyleImpl() = default;

QVDbDetailViewStyleImpl::~QVDbDetailViewStyleImpl() = default;

// The cast is unchecked: it relies on the style having been constructed with a data object of this
// class.
QVDbDetailViewStyleImpl* QVDbDetailViewStyleImpl::getImpl(const QVDbDetailViewStyle* style) {
  return static_cast<QVDbDetailViewStyleImpl*>(QVDbObjectImpl::getImpl(style));
}

void QVDbDetailViewStyleImpl::setViewLabelPattern(QVDbDetailViewStyle*, QVDB::String&, const QVDB::String&,
                                                  const QVDbField*) {
  QV_NOT_IMPLEMENTED("setViewLabelPattern");
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbDetailViewStyleImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The base part lies first in the stream, and its failure is returned before anything of this
  // class is read.
  const QVDB::ErrorStatus status = QVDbModelDocViewStyleImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Checked before any field is assigned, so a refused version leaves this class's values as they
  // were.
  if (filer->ReadInt16() != kClassVersion)
    return QVDB::eMakeMeProxy;
  // From here on the order is that of dwgOutFields(). Swapping two reads, or adding one on one
  // side only, would shift every value after it.
  m_bitFlags = filer->ReadInt32();
  m_identifierStyleId = filer->ReadHardPointerId();
  m_identifierColor.dwgIn(filer);
  m_identifierHeight = filer->ReadDouble();
  m_Ac27Unk2 = filer->ReadString();
  m_identifierOffset = filer->ReadDouble();
  // Filed as one byte but kept in a 32-bit word, since setShowArrows() changes it through
  // setBit(), which works on 32-bit words.
  m_bitPlacement = filer->ReadInt8();
  m_arrowSymbolId = filer->ReadHardPointerId();
  m_arrowSymbolColor.dwgIn(filer);
  m_arrowSymbolSize = filer->ReadDouble();
  m_boundaryLineTypeId = filer->ReadHardPointerId();
  m_boundaryLineWeight = filer->ReadInt32();
  m_boundaryLineColor.dwgIn(filer);
  m_viewLabelTextStyleId = filer->ReadHardPointerId();
  m_viewLabelTextColor.dwgIn(filer);
  m_viewLabelTextHeight = filer->ReadDouble();
  m_viewLabelAttachment = filer->ReadInt32();
  m_viewLabelOffset = filer->ReadDouble();
  m_viewLabelAlignment = filer->ReadInt32();
  m_viewLabelPattern = filer->ReadString();
  m_connectionLineTypeId = filer->ReadHardPointerId();
  m_connectionLineWeight = filer->ReadInt32();
  m_connectionLineColor.dwgIn(filer);
  m_borderLineTypeId = filer->ReadHardPointerId();
  m_borderLineWeight = filer->ReadInt32();
  m_borderLineColor.dwgIn(filer);
  m_modelEdge = filer->ReadInt8();
  // Filers other than the file filer carry one more short at the end, which dwgOutFields() writes
  // as 0. The type is tested first so that nothing is read past the last field of a file.
  if (filer->filerType() != QVDB::kFileFiler && filer->ReadInt16() != 0)
    QV_NOT_IMPLEMENTED("dwgInFields");
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDetailViewStyleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbModelDocViewStyleImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(kClassVersion);
  filer->WriteInt32(m_bitFlags);
  filer->WriteHardPointerId(m_identifierStyleId);
  m_identifierColor.dwgOut(filer);
  filer->WriteDouble(m_identifierHeight);
  filer->WriteString(m_Ac27Unk2);
  filer->WriteDouble(m_identifierOffset);
  // Only the low byte is stored, so placement values, arrow bit included, have to stay within
  // eight bits.
  filer->WriteInt8(static_cast<signed char>(m_bitPlacement & 0xFF));
  filer->WriteHardPointerId(m_arrowSymbolId);
  m_arrowSymbolColor.dwgOut(filer);
  filer->WriteDouble(m_arrowSymbolSize);
  filer->WriteHardPointerId(m_boundaryLineTypeId);
  filer->WriteInt32(m_boundaryLineWeight);
  m_boundaryLineColor.dwgOut(filer);
  filer->WriteHardPointerId(m_viewLabelTextStyleId);
  m_viewLabelTextColor.dwgOut(filer);
  filer->WriteDouble(m_viewLabelTextHeight);
  filer->WriteInt32(m_viewLabelAttachment);
  filer->WriteDouble(m_viewLabelOffset);
  filer->WriteInt32(m_viewLabelAlignment);
  filer->WriteString(m_viewLabelPattern);
  filer->WriteHardPointerId(m_connectionLineTypeId);
  filer->WriteInt32(m_connectionLineWeight);
  m_connectionLineColor.dwgOut(filer);
  filer->WriteHardPointerId(m_borderLineTypeId);
  filer->WriteInt32(m_borderLineWeight);
  m_borderLineColor.dwgOut(filer);
  filer->WriteInt8(static_cast<signed char>(m_modelEdge & 0xFF));
  // Matches the extra read at the end of dwgInFields(); writing it to a file as well would put the
  // next reader out of step.
  if (filer->filerType() != QVDB::kFileFiler)
    filer->WriteInt16(0);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbDetailViewStyleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbModelDocViewStyleImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A default-constructed colour, given to takeColor() as the fallback for colours that the file
  // leaves out.
  const QVCmColor byLayer;
  // The order of the conditions is the order of the groups in the file, and || stops at the first
  // one that fails. Group 71 separates the sections with the numbers 0 to 4, and each must appear
  // exactly where it is expected.
  if (!filer->atSubclassData(kSubclass) || !takeMarker(filer, 70, kClassVersion) || !takeMarker(filer, 71, 0) ||
      !takeInt32(filer, 90, m_bitFlags) || !takeMarker(filer, 71, 1) || !takeId(filer, 340, m_identifierStyleId))
    return QVDB::eMakeMeProxy;
  // Colours stand outside the conditions because a missing one is no error.
  takeColor(filer, m_identifierColor, byLayer);
  // Code 40 says only that a number follows: the first is the identifier height, the second the
  // arrow size and the third the identifier offset. The same holds for the ids under 340.
  if (!takeDouble(filer, 40, m_identifierHeight) || !takeId(filer, 340, m_arrowSymbolId))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_arrowSymbolColor, byLayer);
  if (!takeDouble(filer, 40, m_arrowSymbolSize) || !takeString(filer, 300, m_Ac27Unk2) ||
      !takeDouble(filer, 40, m_identifierOffset) || !takeInt8(filer, 280, m_bitPlacement) ||
      !takeMarker(filer, 71, 2) || !takeId(filer, 340, m_boundaryLineTypeId) ||
      !takeInt32(filer, 90, m_boundaryLineWeight))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_boundaryLineColor, byLayer);
  if (!takeMarker(filer, 71, 3) || !takeId(filer, 340, m_viewLabelTextStyleId))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_viewLabelTextColor, byLayer);
  if (!takeDouble(filer, 40, m_viewLabelTextHeight) || !takeInt32(filer, 90, m_viewLabelAttachment) ||
      !takeDouble(filer, 40, m_viewLabelOffset) || !takeInt32(filer, 90, m_viewLabelAlignment) ||
      !takeString(filer, 300, m_viewLabelPattern) || !takeMarker(filer, 71, 4) ||
      !takeId(filer, 340, m_connectionLineTypeId) || !takeInt32(filer, 90, m_connectionLineWeight))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_connectionLineColor, byLayer);
  // The border line follows the connection line without a marker of its own, and so does the model
  // edge below; all three belong to section 4.
  if (!takeId(filer, 340, m_borderLineTypeId) || !takeInt32(filer, 90, m_borderLineWeight))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_borderLineColor, byLayer);
  if (!takeInt8(filer, 280, m_modelEdge))
    return QVDB::eMakeMeProxy;
  // The answer is not used, so groups left over at the end do not make this method fail.
  filer->atEndOfObject();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDetailViewStyleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbModelDocViewStyleImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // dxfInFields() looks for this same name before reading, so both sides share kSubclass.
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  filer->WriteUInt16(70, static_cast<unsigned short>(kClassVersion));
  // The first of the section markers 0 to 4. The reader compares each with a fixed number, so a
  // section cannot be moved or renumbered on one side alone.
  filer->WriteInt16(71, 0);
  filer->WriteInt32(90, m_bitFlags);
  filer->WriteInt16(71, 1);
  filer->WriteObjectId(340, m_identifierStyleId);
  putColor(filer, m_identifierColor);
  filer->WriteDouble(40, m_identifierHeight);
  filer->WriteObjectId(340, m_arrowSymbolId);
  putColor(filer, m_arrowSymbolColor);
  filer->WriteDouble(40, m_arrowSymbolSize);
  filer->WriteString(300, m_Ac27Unk2);
  filer->WriteDouble(40, m_identifierOffset);
  // Cut to the low byte as in the DWG form, so a style keeps the same placement whichever format
  // it is saved in.
  filer->WriteInt8(280, static_cast<signed char>(m_bitPlacement & 0xFF));
  filer->WriteInt16(71, 2);
  filer->WriteObjectId(340, m_boundaryLineTypeId);
  filer->WriteInt32(90, m_boundaryLineWeight);
  putColor(filer, m_boundaryLineColor);
  filer->WriteInt16(71, 3);
  filer->WriteObjectId(340, m_viewLabelTextStyleId);
  putColor(filer, m_viewLabelTextColor);
  filer->WriteDouble(40, m_viewLabelTextHeight);
  filer->WriteInt32(90, m_viewLabelAttachment);
  filer->WriteDouble(40, m_viewLabelOffset);
  filer->WriteInt32(90, m_viewLabelAlignment);
  filer->WriteString(300, m_viewLabelPattern);
  filer->WriteInt16(71, 4);
  filer->WriteObjectId(340, m_connectionLineTypeId);
  filer->WriteInt32(90, m_connectionLineWeight);
  putColor(filer, m_connectionLineColor);
  filer->WriteObjectId(340, m_borderLineTypeId);
  filer->WriteInt32(90, m_borderLineWeight);
  putColor(filer, m_borderLineColor);
  filer->WriteInt8(280, static_cast<signed char>(m_modelEdge & 0xFF));
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbDetailViewStyleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbModelDocViewStyleImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbDetailViewStyle::desc();
  // Prefers the name from the class descriptor, which exists only while the class is registered.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  std::uint16_t version = kClassVersion;
  filer.WriteUInt16(version, L"Version", kNoCode, false);
  xmlIndex(filer, 0);
  xmlInt(filer, m_bitFlags, L"BitFlags");
  xmlIndex(filer, 1);
  xmlId(filer, m_identifierStyleId, L"IdentifierStyleId");
  xmlPlainColor(filer, m_identifierColor, L"IdentifierColor");
  xmlDouble(filer, m_identifierHeight, L"IdentifierHeight");
  xmlId(filer, m_arrowSymbolId, L"ArrowSymbolId");
  m_arrowSymbolColor.xmlOut(filer, kNoCode, L"ArrowSymbolColor");
  xmlDouble(filer, m_arrowSymbolSize, L"ArrowSymbolSize");
  filer.WriteString(m_Ac27Unk2.c_str(), L"Ac27Unk2", kNoCode, false);
  xmlDouble(filer, m_identifierOffset, L"IdentifierOffset");
  xmlByte(filer, m_bitPlacement, L"BitPlacement");
  xmlIndex(filer, 2);
  xmlId(filer, m_boundaryLineTypeId, L"BoundaryLineTypeId");
  xmlInt(filer, m_boundaryLineWeight, L"BoundaryLineWeight");
  xmlPlainColor(filer, m_boundaryLineColor, L"BoundaryLineColor");
  xmlIndex(filer, 3);
  xmlId(filer, m_viewLabelTextStyleId, L"ViewLabelTextStyleId");
  m_viewLabelTextColor.xmlOut(filer, kNoCode, L"ViewLabelTextColor");
  xmlDouble(filer, m_viewLabelTextHeight, L"ViewLabelTextHeight");
  xmlInt(filer, m_viewLabelAttachment, L"ViewLabelAttachment");
  xmlDouble(filer, m_viewLabelOffset, L"ViewLabelOffset");
  xmlInt(filer, m_viewLabelAlignment, L"ViewLabelAlignment");
  filer.WriteString(m_viewLabelPattern.c_str(), L"ViewLabelPattern", kNoCode, false);
  xmlIndex(filer, 4);
  xmlId(filer, m_connectionLineTypeId, L"ConnectionLineTypeId");
  xmlInt(filer, m_connectionLineWeight, L"ConnectionLineWeight");
  m_connectionLineColor.xmlOut(filer, kNoCode, L"ConnectionLineColor");
  // Still under index 4, as in the DXF form, where the border line and model edge get no section
  // number either.
  xmlId(filer, m_borderLineTypeId, L"BorderLineTypeId");
  xmlInt(filer, m_borderLineWeight, L"BorderLineWeight");
  m_borderLineColor.xmlOut(filer, kNoCode, L"BorderLineColor");
  xmlByte(filer, m_modelEdge, L"ModelEdge");
}
