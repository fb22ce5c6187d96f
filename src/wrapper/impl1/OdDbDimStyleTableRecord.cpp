#include <QV/Wrapper/OdDbDimStyleTableRecord.h>

#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDimStyleTableRecord, QVDbDimStyleTableRecord)

namespace {

QVDbDimStyleTableRecord* engineOf(const OdDbDimStyleTableRecord* record) {
  return facade::engineAs<QVDbDimStyleTableRecord>(record->engineObject());
}

}  // namespace

OdDbObjectId OdDbDimStyleTableRecord::arrowId(OdDb::DimArrowFlags which) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->arrowId(which); }));
}

void OdDbDimStyleTableRecord::setDimalt(const bool& value) { engineOf(this)->setDimalt(value); }
void OdDbDimStyleTableRecord::setDimaltd(const unsigned short& value) { engineOf(this)->setDimaltd(value); }
void OdDbDimStyleTableRecord::setDimaltf(const double& value) { engineOf(this)->setDimaltf(value); }
void OdDbDimStyleTableRecord::setDimalttd(const short& value) { engineOf(this)->setDimalttd(value); }
void OdDbDimStyleTableRecord::setDimalttz(const unsigned char& value) { engineOf(this)->setDimalttz(value); }
void OdDbDimStyleTableRecord::setDimaltu(const short& value) { engineOf(this)->setDimaltu(value); }
void OdDbDimStyleTableRecord::setDimaltz(const unsigned char& value) { engineOf(this)->setDimaltz(value); }
double OdDbDimStyleTableRecord::dimasz() const { return static_cast<double>(engineOf(this)->dimasz()); }
void OdDbDimStyleTableRecord::setDimasz(const double& value) { engineOf(this)->setDimasz(value); }
int OdDbDimStyleTableRecord::dimatfit() const { return static_cast<int>(engineOf(this)->dimatfit()); }
void OdDbDimStyleTableRecord::setDimaunit(const short& value) { engineOf(this)->setDimaunit(value); }
void OdDbDimStyleTableRecord::setDimblk(const OdString& value) { engineOf(this)->setDimblk(QVDB::String(value.c_str())); }
void OdDbDimStyleTableRecord::setDimcen(const double& value) { engineOf(this)->setDimcen(value); }
double OdDbDimStyleTableRecord::dimdec() const { return static_cast<double>(engineOf(this)->dimdec()); }
void OdDbDimStyleTableRecord::setDimdec(const short& value) { engineOf(this)->setDimdec(value); }
void OdDbDimStyleTableRecord::setDimdle(const double& value) { engineOf(this)->setDimdle(value); }
void OdDbDimStyleTableRecord::setDimdli(const double& value) { engineOf(this)->setDimdli(value); }
int OdDbDimStyleTableRecord::dimdsep() const { return static_cast<int>(engineOf(this)->dimdsep()); }
void OdDbDimStyleTableRecord::setDimdsep(const short& value) { engineOf(this)->setDimdsep(value); }
void OdDbDimStyleTableRecord::setDimexe(const double& value) { engineOf(this)->setDimexe(value); }
double OdDbDimStyleTableRecord::dimexo() const { return static_cast<double>(engineOf(this)->dimexo()); }
void OdDbDimStyleTableRecord::setDimexo(const double& value) { engineOf(this)->setDimexo(value); }
double OdDbDimStyleTableRecord::dimgap() const { return static_cast<double>(engineOf(this)->dimgap()); }
void OdDbDimStyleTableRecord::setDimgap(const double& value) { engineOf(this)->setDimgap(value); }
unsigned short OdDbDimStyleTableRecord::dimjust() const { return static_cast<unsigned short>(engineOf(this)->dimjust()); }
void OdDbDimStyleTableRecord::setDimjust(const unsigned short& value) { engineOf(this)->setDimjust(value); }
OdDbObjectId OdDbDimStyleTableRecord::dimldrblk() const { return WrapHelper::ToOd(static_cast<QVDbObjectId>(engineOf(this)->dimldrblk())); }
void OdDbDimStyleTableRecord::setDimlfac(const double& value) { engineOf(this)->setDimlfac(value); }
bool OdDbDimStyleTableRecord::dimlim() const { return static_cast<bool>(engineOf(this)->dimlim()); }
void OdDbDimStyleTableRecord::setDimlim(const bool& value) { engineOf(this)->setDimlim(value); }
OdString OdDbDimStyleTableRecord::dimpost() { return OdString(engineOf(this)->dimpost()); }
void OdDbDimStyleTableRecord::setDimrnd(const double& value) { engineOf(this)->setDimrnd(value); }
void OdDbDimStyleTableRecord::setDimsah(const bool& value) { engineOf(this)->setDimsah(value); }
double OdDbDimStyleTableRecord::dimscale() const { return static_cast<double>(engineOf(this)->dimscale()); }
void OdDbDimStyleTableRecord::setDimscale(const double& value) { engineOf(this)->setDimscale(value); }
bool OdDbDimStyleTableRecord::dimsd1() const { return static_cast<bool>(engineOf(this)->dimsd1()); }
void OdDbDimStyleTableRecord::setDimsd1(const bool& value) { engineOf(this)->setDimsd1(value); }
bool OdDbDimStyleTableRecord::dimsd2() const { return static_cast<bool>(engineOf(this)->dimsd2()); }
void OdDbDimStyleTableRecord::setDimsd2(const bool& value) { engineOf(this)->setDimsd2(value); }
bool OdDbDimStyleTableRecord::dimse1() const { return static_cast<bool>(engineOf(this)->dimse1()); }
void OdDbDimStyleTableRecord::setDimse1(const bool& value) { engineOf(this)->setDimse1(value); }
bool OdDbDimStyleTableRecord::dimse2() const { return static_cast<bool>(engineOf(this)->dimse2()); }
void OdDbDimStyleTableRecord::setDimse2(const bool& value) { engineOf(this)->setDimse2(value); }
void OdDbDimStyleTableRecord::setDimsoxd(const bool& value) { engineOf(this)->setDimsoxd(value); }
short OdDbDimStyleTableRecord::dimtad() const { return static_cast<short>(engineOf(this)->dimtad()); }
void OdDbDimStyleTableRecord::setDimtad(const short& value) { engineOf(this)->setDimtad(value); }
short OdDbDimStyleTableRecord::dimtdec() const { return static_cast<short>(engineOf(this)->dimtdec()); }
void OdDbDimStyleTableRecord::setDimtdec(const short& value) { engineOf(this)->setDimtdec(value); }
void OdDbDimStyleTableRecord::setDimtfac(const double& value) { engineOf(this)->setDimtfac(value); }
void OdDbDimStyleTableRecord::setDimtfill(const short& value) { engineOf(this)->setDimtfill(value); }
bool OdDbDimStyleTableRecord::dimtih() const { return static_cast<bool>(engineOf(this)->dimtih()); }
void OdDbDimStyleTableRecord::setDimtih(const bool& value) { engineOf(this)->setDimtih(value); }
void OdDbDimStyleTableRecord::setDimtix(const bool& value) { engineOf(this)->setDimtix(value); }
double OdDbDimStyleTableRecord::dimtm() const { return static_cast<double>(engineOf(this)->dimtm()); }
void OdDbDimStyleTableRecord::setDimtm(const double& value) { engineOf(this)->setDimtm(value); }
int OdDbDimStyleTableRecord::dimtmove() const { return static_cast<int>(engineOf(this)->dimtmove()); }
void OdDbDimStyleTableRecord::setDimtmove(const short& value) { engineOf(this)->setDimtmove(value); }
bool OdDbDimStyleTableRecord::dimtofl() { return static_cast<bool>(engineOf(this)->dimtofl()); }
void OdDbDimStyleTableRecord::setDimtofl(const bool& value) { engineOf(this)->setDimtofl(value); }
bool OdDbDimStyleTableRecord::dimtoh() const { return static_cast<bool>(engineOf(this)->dimtoh()); }
void OdDbDimStyleTableRecord::setDimtoh(const bool& value) { engineOf(this)->setDimtoh(value); }
bool OdDbDimStyleTableRecord::dimtol() const { return static_cast<bool>(engineOf(this)->dimtol()); }
void OdDbDimStyleTableRecord::setDimtol(const bool& value) { engineOf(this)->setDimtol(value); }
void OdDbDimStyleTableRecord::setDimtolj(const unsigned char& value) { engineOf(this)->setDimtolj(value); }
double OdDbDimStyleTableRecord::dimtp() const { return static_cast<double>(engineOf(this)->dimtp()); }
void OdDbDimStyleTableRecord::setDimtp(const double& value) { engineOf(this)->setDimtp(value); }
double OdDbDimStyleTableRecord::dimtsz() const { return static_cast<double>(engineOf(this)->dimtsz()); }
void OdDbDimStyleTableRecord::setDimtsz(const double& value) { engineOf(this)->setDimtsz(value); }
double OdDbDimStyleTableRecord::dimtvp() const { return static_cast<double>(engineOf(this)->dimtvp()); }
void OdDbDimStyleTableRecord::setDimtvp(const double& value) { engineOf(this)->setDimtvp(value); }
OdDbObjectId OdDbDimStyleTableRecord::dimtxsty() const { return WrapHelper::ToOd(static_cast<QVDbObjectId>(engineOf(this)->dimtxsty())); }
void OdDbDimStyleTableRecord::setDimtxsty(const OdDbHardPointerId& value) { engineOf(this)->setDimtxsty(QVDbHardPointerId(static_cast<QVDbObjectId>(value))); }
double OdDbDimStyleTableRecord::dimtxt() const { return static_cast<double>(engineOf(this)->dimtxt()); }
void OdDbDimStyleTableRecord::setDimtxt(const double& value) { engineOf(this)->setDimtxt(value); }
void OdDbDimStyleTableRecord::setDimtzin(const unsigned char& value) { engineOf(this)->setDimtzin(value); }
void OdDbDimStyleTableRecord::setDimupt(const bool& value) { engineOf(this)->setDimupt(value); }
void OdDbDimStyleTableRecord::setDimzin(const unsigned char& value) { engineOf(this)->setDimzin(value); }
