/*
 * Files the sweep options in DWG and DXF, both ways, and writes them to the XML dump. The three
 * forms carry the same set of options but find them differently: DWG by position alone, DXF by
 * group code, XML by name. An option added to one form therefore has to be added to the others,
 * and in DWG at the same place in the reader and the writer. The enumerations travel as 16-bit
 * integers in all three.
 */
#include "Solids/DbSweepOptionsImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kXmlElement[] = L"QvDbSweepOptions";
constexpr int kMatrixValues = 16;

QVDB::ErrorStatus readDouble(QVDbDwgFiler* filer, double& value) { return filer->readDouble(&value); }

QVDB::ErrorStatus readBool(QVDbDwgFiler* filer, bool& value) { return filer->readBool(&value); }

}  // namespace

// ============================================================ DWG

QVDB::ErrorStatus QVDbSweepOptionsImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The order of these reads is the format: nothing in the record names a value, so one read moved
  // or left out shifts all that follow. A failed read returns at once, and the values read before
  // it stay in the object.
  for (double* value : {&draftAngle, &startDraftDist, &endDraftDist, &twistAngle, &scaleFactor, &alignAngle})
    if (const QVDB::ErrorStatus status = readDouble(filer, *value); status != QVDB::eOk)
      return status;
  if (const QVDB::ErrorStatus status = readBool(filer, solid); status != QVDB::eOk)
    return status;
  short number = 0;
  if (const QVDB::ErrorStatus status = filer->readInt16(&number); status != QVDB::eOk)
    return status;
  // The number is taken over without a check against the enumerators, so a value the enumeration
  // does not name is kept and written back as the same number.
  align = static_cast<QVDbSweepOptions::AlignOption>(number);
  if (const QVDB::ErrorStatus status = filer->readInt16(&number); status != QVDB::eOk)
    return status;
  miterOption = static_cast<QVDbSweepOptions::MiterOption>(number);
  for (bool* value : {&alignStartFlag, &bankFlag, &basePointSet})
    if (const QVDB::ErrorStatus status = readBool(filer, *value); status != QVDB::eOk)
      return status;
  if (const QVDB::ErrorStatus status = filer->readVector3d(&twistRefVec); status != QVDB::eOk)
    return status;
  for (bool* value : {&sweepTransformComputed, &pathTransformComputed})
    if (const QVDB::ErrorStatus status = readBool(filer, *value); status != QVDB::eOk)
      return status;
  filer->ReadMatrixInRowMajorOrder(sweepEntityTransform);
  filer->ReadMatrixInRowMajorOrder(pathEntityTransform);
  return QVDB::eOk;
}

// Must mirror dwgInFields step by step: six doubles, `solid`, two 16-bit numbers, three flags, the
// vector, two flags, two matrices.
QVDB::ErrorStatus QVDbSweepOptionsImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  for (double value : {draftAngle, startDraftDist, endDraftDist, twistAngle, scaleFactor, alignAngle})
    filer->WriteDouble(value);
  filer->WriteBool(solid);
  filer->WriteInt16(static_cast<short>(align));
  filer->WriteInt16(static_cast<short>(miterOption));
  filer->WriteBool(alignStartFlag);
  filer->WriteBool(bankFlag);
  filer->WriteBool(basePointSet);
  filer->WriteVector3d(twistRefVec);
  filer->WriteBool(sweepTransformComputed);
  filer->WriteBool(pathTransformComputed);
  filer->WriteMatrixInRowMajorOrder(sweepEntityTransform);
  filer->WriteMatrixInRowMajorOrder(pathEntityTransform);
  return QVDB::eOk;
}

void QVDbSweepOptionsImpl::WriteMatrix(QVDbDwgFiler* filer, const QVGeMatrix3d& matrix) {
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column)
      filer->WriteDouble(matrix(row, column));
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbSweepOptionsImpl::WriteMatrix(QVDbDxfFiler* filer, int code, const QVGeMatrix3d& matrix) {
  // All sixteen values share one group code, so only their order tells the elements apart. Rows go
  // out whole, as ReadMatrix expects: the fourth value is element (0, 3), the fifth (1, 0).
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column)
      filer->WriteDouble(code, matrix(row, column));
  return QVDB::eOk;
}

// Fetches each group itself, the first included, so the caller must not have consumed that one.
// The sixteen groups have to follow each other without another code between them.
QVDB::ErrorStatus QVDbSweepOptionsImpl::ReadMatrix(QVDbDxfFiler* filer, int code, QVGeMatrix3d& matrix) {
  for (int i = 0; i < kMatrixValues; ++i) {
    // The group that ends the subclass belongs to the reader after us.
    if (filer->atEOF())
      return QVDB::eBadDxfSequence;
    if (filer->nextItem() != code)
      return QVDB::eBadDxfSequence;
    // Row by row: i = 7 gives element (1, 3), since 7 / 4 is 1 and 7 % 4 is 3.
    matrix(static_cast<unsigned>(i / 4), static_cast<unsigned>(i % 4)) = filer->ReadDouble();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSweepOptionsImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteDouble(42, draftAngle);
  filer->WriteDouble(43, startDraftDist);
  filer->WriteDouble(44, endDraftDist);
  filer->WriteDouble(45, twistAngle);
  filer->WriteDouble(48, scaleFactor);
  filer->WriteDouble(49, alignAngle);
  // The matrices take codes 46 and 47, sixteen groups each, which is why the last two doubles
  // before them skip to 48 and 49.
  if (const QVDB::ErrorStatus status = WriteMatrix(filer, 46, sweepEntityTransform); status != QVDB::eOk)
    return status;
  if (const QVDB::ErrorStatus status = WriteMatrix(filer, 47, pathEntityTransform); status != QVDB::eOk)
    return status;
  filer->WriteBool(290, solid);
  filer->WriteInt16(70, static_cast<short>(align));
  filer->WriteInt16(71, static_cast<short>(miterOption));
  filer->WriteBool(292, alignStartFlag);
  filer->WriteBool(293, bankFlag);
  filer->WriteBool(294, basePointSet);
  filer->WriteBool(295, sweepTransformComputed);
  filer->WriteBool(296, pathTransformComputed);
  filer->WriteVector3d(11, twistRefVec);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSweepOptionsImpl::dxfInFields(QVDbDxfFiler* filer) {
  // Groups are told apart by code, so they may come in another order than dxfOutFields writes
  // them. An option whose group is absent keeps the value it had, and of a repeated group the last
  // one counts.
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 11:
        filer->ReadVector3d(twistRefVec);
        break;
      case 42:
        draftAngle = filer->ReadDouble();
        break;
      case 43:
        startDraftDist = filer->ReadDouble();
        break;
      case 44:
        endDraftDist = filer->ReadDouble();
        break;
      case 45:
        twistAngle = filer->ReadDouble();
        break;
      case 48:
        scaleFactor = filer->ReadDouble();
        break;
      case 49:
        alignAngle = filer->ReadDouble();
        break;
      case 70:
        align = static_cast<QVDbSweepOptions::AlignOption>(filer->ReadInt16());
        break;
      case 71:
        miterOption = static_cast<QVDbSweepOptions::MiterOption>(filer->ReadInt16());
        break;
      case 290:
        solid = filer->ReadBool();
        break;
      case 292:
        alignStartFlag = filer->ReadBool();
        break;
      case 293:
        bankFlag = filer->ReadBool();
        break;
      case 294:
        basePointSet = filer->ReadBool();
        break;
      case 295:
        sweepTransformComputed = filer->ReadBool();
        break;
      case 296:
        pathTransformComputed = filer->ReadBool();
        break;
      case 46:
      case 47:
        // The loop has already taken the first of the sixteen groups. Without the push back,
        // ReadMatrix would start at the second value and put each element one place too early.
        filer->pushBackItem();
        ReadMatrix(filer, code, code == 46 ? sweepEntityTransform : pathEntityTransform);
        break;
      // A group with an unknown code is passed over and reading goes on.
      default:
        break;
    }
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbSweepOptionsImpl::WriteXmlDump(IQVXmlDBFiler& filer) const {
  // Without a child element nothing is dumped, and the caller is not told.
  IQVXmlDBFiler* child = filer.AddChildFiler(kXmlElement);
  if (child == nullptr)
    return;
  // The filer is handed local copies here and below, so the dump cannot change the options
  // themselves.
  double draft = draftAngle;
  double start = startDraftDist;
  double end = endDraftDist;
  double twist = twistAngle;
  double scale = scaleFactor;
  child->WriteDouble(draft, L"DraftAngle", -1, false);
  child->WriteDouble(start, L"StartDraftDist", -1, false);
  child->WriteDouble(end, L"EndDraftDist", -1, false);
  child->WriteDouble(twist, L"TwistAngle", -1, false);
  child->WriteDouble(scale, L"ScaleFactor", -1, false);
  // Kept in DWG and DXF, so the dump shows it too.
  double alignment = alignAngle;
  child->WriteDouble(alignment, L"AlignAngle", -1, false);
  QVGeMatrix3d sweep = sweepEntityTransform;
  QVGeMatrix3d path = pathEntityTransform;
  // The qualification is needed: inside this method the plain name finds the member WriteXmlDump,
  // which hides the function for matrices.
  QVDB::WriteXmlDump(*child, sweep, L"SweepEntityTransform", -1);
  QVDB::WriteXmlDump(*child, path, L"PathEntityTransform", -1);
  bool solidFlag = solid;
  child->WriteBool(solidFlag, L"Solid", -1, false);
  std::int16_t alignNumber = static_cast<std::int16_t>(align);
  std::int16_t miterNumber = static_cast<std::int16_t>(miterOption);
  child->WriteInt16(alignNumber, L"Align", -1, false);
  child->WriteInt16(miterNumber, L"MiterOption", -1, false);
  // Flags and names are paired by index: index 2 writes basePointSet as "BasePointSet". A new flag
  // needs its name at the same index and a higher bound in the loop.
  bool flags[] = {alignStartFlag, bankFlag, basePointSet, sweepTransformComputed, pathTransformComputed};
  const wchar_t* names[] = {L"AlignStartFlag", L"BankFlag", L"BasePointSet", L"SweepTransformComputed",
                            L"PathTransformComputed"};
  for (int i = 0; i < 5; ++i)
    child->WriteBool(flags[i], names[i], -1, false);
  child->WriteVector3d(twistRefVec.x, twistRefVec.y, twistRefVec.z, L"TwistRefVec", -1, false);
}
