// OdDbDimStyleTableRecord: the facade's wrapper of the engine's
// QVDbDimStyleTableRecord: the dimension variables the converters read and
// set, each forwarded to the engine's of the same name.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbSymbolTableRecord.h>

// Gives access to a dimension style's variables through a wrapper that may start out empty. The
// free function in namespace facade gives such a wrapper an engine record, and
// OdDbDimension::getDimstyleData accepts an empty one too. Not every variable has both a getter
// and a setter, and some pairs differ in type.
class OdDbDimStyleTableRecord;
class QVDbDimStyleTableRecord;

namespace facade {
// The record's engine record; one made in the pool when it holds none.
QVDbDimStyleTableRecord* dimstyleRecordOf(OdDbDimStyleTableRecord* record);
}  // namespace facade

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord)

 public:
  // Holds no engine record until it is filled with one.
  OdDbDimStyleTableRecord() : OdDbSymbolTableRecord(static_cast<QVRxObject*>(nullptr)) {}

  // DimArrowFlags is the engine's own enumeration brought into OdDb, so the flag needs no
  // conversion through WrapHelper.
  OdDbObjectId arrowId(OdDb::DimArrowFlags which) const;
  void setDimalt(const bool& value);
  void setDimaltd(const unsigned short& value);
  void setDimaltf(const double& value);
  void setDimalttd(const short& value);
  void setDimalttz(const unsigned char& value);
  void setDimaltu(const short& value);
  void setDimaltz(const unsigned char& value);
  double dimasz() const;
  void setDimasz(const double& value);
  int dimatfit() const;
  void setDimaunit(const short& value);
  // Takes a string, whereas OdDbDimension::setDimblk1 and setDimblk2 take ids.
  void setDimblk(const OdString& value);
  void setDimcen(const double& value);
  // Returns a double while setDimdec takes a short: handing 2.7 to the setter would bind a
  // temporary short holding 2.
  double dimdec() const;
  void setDimdec(const short& value);
  void setDimdle(const double& value);
  void setDimdli(const double& value);
  int dimdsep() const;
  void setDimdsep(const short& value);
  void setDimexe(const double& value);
  double dimexo() const;
  void setDimexo(const double& value);
  double dimgap() const;
  void setDimgap(const double& value);
  unsigned short dimjust() const;
  void setDimjust(const unsigned short& value);
  OdDbObjectId dimldrblk() const;
  void setDimlfac(const double& value);
  bool dimlim() const;
  void setDimlim(const bool& value);
  // Not const, so it cannot be called through a const record, unlike OdDbDimension::dimpost.
  OdString dimpost();
  void setDimrnd(const double& value);
  void setDimsah(const bool& value);
  double dimscale() const;
  void setDimscale(const double& value);
  bool dimsd1() const;
  void setDimsd1(const bool& value);
  bool dimsd2() const;
  void setDimsd2(const bool& value);
  bool dimse1() const;
  void setDimse1(const bool& value);
  bool dimse2() const;
  void setDimse2(const bool& value);
  void setDimsoxd(const bool& value);
  short dimtad() const;
  void setDimtad(const short& value);
  short dimtdec() const;
  void setDimtdec(const short& value);
  void setDimtfac(const double& value);
  void setDimtfill(const short& value);
  bool dimtih() const;
  void setDimtih(const bool& value);
  void setDimtix(const bool& value);
  double dimtm() const;
  void setDimtm(const double& value);
  int dimtmove() const;
  void setDimtmove(const short& value);
  // Not const either: code that only reads this variable still needs a non-const record.
  bool dimtofl();
  void setDimtofl(const bool& value);
  bool dimtoh() const;
  void setDimtoh(const bool& value);
  bool dimtol() const;
  void setDimtol(const bool& value);
  void setDimtolj(const unsigned char& value);
  double dimtp() const;
  void setDimtp(const double& value);
  double dimtsz() const;
  void setDimtsz(const double& value);
  double dimtvp() const;
  void setDimtvp(const double& value);
  OdDbObjectId dimtxsty() const;
  // Wants a hard pointer id, while dimtxsty returns a plain OdDbObjectId.
  void setDimtxsty(const OdDbHardPointerId& value);
  double dimtxt() const;
  void setDimtxt(const double& value);
  void setDimtzin(const unsigned char& value);
  void setDimupt(const bool& value);
  void setDimzin(const unsigned char& value);

 private:
  // A friend named with its namespace must already be declared, so the function and the two class
  // names it uses have to stay above this class. Friendship opens the record's non-public members
  // to it.
  friend QVDbDimStyleTableRecord* facade::dimstyleRecordOf(OdDbDimStyleTableRecord* record);
};

using OdDbDimStyleTableRecordPtr = OdSmartPtr<OdDbDimStyleTableRecord>;
