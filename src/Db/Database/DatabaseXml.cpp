// The document level of the drawing's XML form: the root file's "Sections"
// with the header, the symbol tables, the named objects and what the
// database itself keeps, then every object into the objects' section file,
// then, when the engine option asks for it, the drawing of every layout.
//
// Objects are taken in handle order, not in the order of the owned set (which
// is that of their addresses), so that two dumps of one drawing are alike.
#include "Database/DatabaseImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ProxyClass.h>
#include <QV/XmlIO/DB2XmlNode.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/DwgXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/SaveLeftOut.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/DbLayoutImpl.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The header keeps this version in its attributes whatever the drawing's.
constexpr std::uint16_t kXmlFormVersion = 33;
// Sections the drawing's version carries.
constexpr unsigned kAppInfoFrom = 25;
// Compared with the version the drawing was last saved as, not with kXmlFormVersion: a drawing at
// 30 gets no data storage section, one at 31 does.
constexpr unsigned kDataStorageFrom = 31;
constexpr int kPlotStyleByObject = 3;

const wchar_t kHeaderComment[] = L"Базовый заголовок";
const wchar_t kClassesComment[] =
    L"Список типов загружаемых объектов, использующихся в документе. Имеют динамически назначаемый ClassId";
const wchar_t kDataStorageComment[] = L"QvDsPrototype_1b section";

// A null id becomes 0, so its attribute is still written and does not drop out of the form.
std::uint64_t handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle());
}

std::wstring wide(const QVDB::String& text) { return std::wstring(text.c_str()); }

// The element of an object: its class's XML name, or `fallback`.
std::wstring elementName(const QVDbObject* object, const wchar_t* fallback) {
  // An object without a class, or whose class has an empty XML name, takes the fallback, so the
  // element has a name in either case.
  const QVRxClass* cls = object->isA();
  std::wstring name = cls != nullptr ? wide(cls->xmlName()) : std::wstring();
  return name.empty() ? std::wstring(fallback) : name;
}

// When the parent cannot make the child element, the object is passed over without an error and
// the dump goes on.
void writeObject(IQVXmlDBFiler& parent, QVDbObject* object, const std::wstring& name) {
  if (IQVXmlDBFiler* node = parent.AddChildFiler(name))
    object->WriteXmlDump(*node);
}

// The entries of "SysVars", each run of one writer operation as one call:
// attributes of the element, then point elements.
class SysVarWriter {
 public:
  explicit SysVarWriter(IQVXmlDBFiler& node) : m_node(node) {}

  template <class T>
  struct Entry {
    // The value may be of another type than T, since the cast is explicit: header fields of
    // different types can stand in one braced list without a narrowing error.
    template <class U>
    Entry(const wchar_t* n, const U& v) : name(n), value(static_cast<T>(v)) {}
    const wchar_t* name;
    T value;
  };
  // The handle is taken when the entry is built, so a null id is already 0 by the time it is
  // written.
  struct Ref {
    Ref(const wchar_t* n, const QVDbObjectId& id) : name(n), handle(handleOf(id)) {}
    const wchar_t* name;
    std::uint64_t handle;
  };
  struct Color {
    Color(const wchar_t* n, const QVCmColor& c) : name(n), word(c.color()) {}
    const wchar_t* name;
    std::uint32_t word;
  };
  struct Text {
    Text(const wchar_t* n, const QVDB::String& t) : name(n), text(wide(t)) {}
    const wchar_t* name;
    std::wstring text;
  };
  // Holds a reference, not a copy. That is enough while the entries live only as long as the call
  // they are listed in and the dates are fields of the header.
  struct Date {
    const wchar_t* name;
    const QVDbDate& date;
  };
  // Two constructors, so that points and direction vectors can stand in one list and be written in
  // the same way.
  struct Point3 {
    Point3(const wchar_t* n, const QVGePoint3d& p) : name(n), x(p.x), y(p.y), z(p.z) {}
    Point3(const wchar_t* n, const QVGeVector3d& v) : name(n), x(v.x), y(v.y), z(v.z) {}
    const wchar_t* name;
    double x, y, z;
  };
  struct Point2 {
    Point2(const wchar_t* n, const QVGePoint2d& p) : name(n), x(p.x), y(p.y) {}
    const wchar_t* name;
    double x, y;
  };

  // Each of these methods fixes the value type and the filer method for a run; the loop itself is
  // shared in run(). Strings, colours, dates, handles and points have their own loops because
  // their calls differ.
  void Bool(std::initializer_list<Entry<bool>> entries) { run(entries, &IQVXmlDBFiler::WriteBool); }
  void Int8(std::initializer_list<Entry<std::int8_t>> entries) { run(entries, &IQVXmlDBFiler::WriteInt8); }
  void UInt8(std::initializer_list<Entry<std::uint8_t>> entries) { run(entries, &IQVXmlDBFiler::WriteUInt8); }
  void Int16(std::initializer_list<Entry<std::int16_t>> entries) { run(entries, &IQVXmlDBFiler::WriteInt16); }
  void UInt16(std::initializer_list<Entry<std::uint16_t>> entries) { run(entries, &IQVXmlDBFiler::WriteUInt16); }
  void Int32(std::initializer_list<Entry<std::int32_t>> entries) { run(entries, &IQVXmlDBFiler::WriteInt32); }
  void UInt32Hex(std::initializer_list<Entry<std::uint32_t>> entries) {
    run(entries, &IQVXmlDBFiler::WriteUInt32Hex);
  }
  void Double(std::initializer_list<Entry<double>> entries) { run(entries, &IQVXmlDBFiler::WriteDouble); }
  void String(std::initializer_list<Text> entries) {
    for (const Text& e : entries)
      m_node.WriteString(e.text, e.name, -1, true);
  }
  void UInt64Hex(std::initializer_list<Ref> entries) {
    for (const Ref& e : entries) {
      std::uint64_t handle = e.handle;
      m_node.WriteUInt64Hex(handle, e.name, -1, true);
    }
  }
  // A bare handle, not a reference.
  void Handle(const wchar_t* name, const QVDbHandle& handle) {
    std::uint64_t value = static_cast<std::uint64_t>(handle);
    m_node.WriteUInt64Hex(value, name, -1, true);
  }
  void Colors(std::initializer_list<Color> entries) {
    for (const Color& e : entries)
      m_node.WriteColor(e.word, e.name, -1, true);
  }
  void Dates(std::initializer_list<Date> entries) {
    for (const Date& e : entries)
      e.date.xmlOut(&m_node, e.name, true);
  }
  void Point3d(std::initializer_list<Point3> entries) {
    // Taken by value because the elements of an initializer_list are const; the copy gives the
    // filer modifiable coordinates. The last argument is false for points, where the attribute
    // calls pass true.
    for (Point3 e : entries)
      m_node.WritePoint3d(e.x, e.y, e.z, e.name, -1, false);
  }
  void Point2d(std::initializer_list<Point2> entries) {
    for (Point2 e : entries)
      m_node.WritePoint2d(e.x, e.y, e.name, -1, false);
  }

 private:
  template <class T, class Method>
  void run(std::initializer_list<Entry<T>> entries, Method method) {
    for (const Entry<T>& e : entries) {
      // The listed entry is const; the copy gives the filer method a variable it may modify.
      T value = e.value;
      (m_node.*method)(value, e.name, -1, true);
    }
  }

  IQVXmlDBFiler& m_node;
};

// Entries come out in the order of the calls, and a run ends where the value type changes. That is
// why some calls carry a single entry: merging two runs of one type across another would reorder
// the attributes. The point elements have to stay last, after the attributes.
void writeSysVars(SysVarWriter& w, QVDbDatabaseImpl& db) {
  QVDbDatabaseHeader& h = db.header();
  // Needed for the paper space and model space ids, which are asked of the database and not read
  // from the header.
  QVDbDatabase* database = db.database();

  w.Double({{L"unkdouble0", h.m_unkdouble0}, {L"unkdouble1", h.m_unkdouble1}, {L"unkdouble2", h.m_unkdouble2},
            {L"unkdouble3", h.m_unkdouble3}});
  w.String({{L"unkstring0", h.m_unkstring0}, {L"unkstring1", h.m_unkstring1}, {L"unkstring2", h.m_unkstring2},
            {L"unkstring3", h.m_unkstring3}});
  w.Int32({{L"unklong0", h.m_unklong0}, {L"unklong1", h.m_unklong1}});
  w.Bool({{L"dimaso", h.m_DIMASO}, {L"dimsho", h.m_DIMSHO}, {L"plinegen", h.m_PLINEGEN},
          {L"orthomode", h.m_ORTHOMODE}, {L"regenmode", h.m_REGENMODE}, {L"fillmode", h.m_FILLMODE},
          {L"qtextmode", h.m_QTEXTMODE}, {L"psltscale", h.m_PSLTSCALE}, {L"limcheck", h.m_LIMCHECK},
          {L"unkbool1", false}});
  w.Bool({{L"usrtimer", h.m_USRTIMER}, {L"skpoly", h.m_SKPOLY}, {L"angdir", h.m_ANGDIR},
          {L"splframe", h.m_SPLFRAME}, {L"mirrtext", h.m_MIRRTEXT}, {L"worldview", h.m_WORLDVIEW},
          {L"tilemode", h.m_TILEMODE}, {L"plimcheck", h.m_PLIMCHECK}, {L"visretain", h.m_VISRETAIN},
          {L"dispsilh", h.m_DISPSILH}, {L"pellipse", h.m_PELLIPSE}});
  w.Int16({{L"proxygraphics", h.m_PROXYGRAPHICS}, {L"treedepth", h.m_TREEDEPTH}, {L"lunits", h.m_LUNITS},
           {L"luprec", h.m_LUPREC}, {L"aunits", h.m_AUNITS}, {L"auprec", h.m_AUPREC}, {L"attmode", h.m_ATTMODE},
           {L"pdmode", h.m_PDMODE}});
  // These zeros are constants of the form, not header values, and are the same for every drawing.
  // The same goes for unkbool1 above and for the other literal values below.
  w.Int32({{L"unkint32_0", 0}, {L"unkint32_1", 0}, {L"unkint32_2", 0}});
  w.Int16({{L"useri1", h.m_USERI1}, {L"useri2", h.m_USERI2}, {L"useri3", h.m_USERI3}, {L"useri4", h.m_USERI4},
           {L"useri5", h.m_USERI5}, {L"splinesegs", h.m_SPLINESEGS}, {L"surfu", h.m_SURFU},
           {L"surfv", h.m_SURFV}, {L"surftype", h.m_SURFTYPE}, {L"surftab1", h.m_SURFTAB1},
           {L"surftab2", h.m_SURFTAB2}, {L"splinetype", h.m_SPLINETYPE}, {L"shadedge", h.m_SHADEDGE},
           {L"shadedif", h.m_SHADEDIF}, {L"unitmode", h.m_UNITMODE}, {L"maxactvp", h.m_MAXACTVP}});
  w.UInt16({{L"isolines", h.m_ISOLINES}});
  w.Int16({{L"cmljust", h.m_CMLJUST}});
  w.UInt16({{L"textqlty", h.m_TEXTQLTY}});
  w.Double({{L"ltscale", h.m_LTSCALE},     {L"textsize", h.m_TEXTSIZE},   {L"tracewid", h.m_TRACEWID},
            {L"sketchinc", h.m_SKETCHINC}, {L"filletrad", h.m_FILLETRAD}, {L"thickness", h.m_THICKNESS},
            {L"angbase", h.m_ANGBASE},     {L"pdsize", h.m_PDSIZE},       {L"plinewid", h.m_PLINEWID},
            {L"userr1", h.m_USERR1},       {L"userr2", h.m_USERR2},       {L"userr3", h.m_USERR3},
            {L"userr4", h.m_USERR4},       {L"userr5", h.m_USERR5},       {L"chamfera", h.m_CHAMFERA},
            {L"chamferb", h.m_CHAMFERB},   {L"chamferc", h.m_CHAMFERC},   {L"chamferd", h.m_CHAMFERD},
            {L"facetres", h.m_FACETRES},   {L"cmlscale", h.m_CMLSCALE},   {L"celtscale", h.m_CELTSCALE}});
  w.Int16({{L"measurement", h.m_MEASUREMENT}});
  w.String({{L"menuname", h.m_MENU}});
  w.Dates({{L"tducreate", h.m_TDCREATE}, {L"tduupdate", h.m_TDUPDATE}});
  w.Int32({{L"unkint32_3", 0}, {L"unkint32_4", 0}, {L"unkint32_5", 0}});
  w.Dates({{L"tdindwg", h.m_TDINDWG}, {L"tdusrtimer", h.m_TDUSRTIMER}});
  w.Colors({{L"cecolor", h.m_CECOLOR}});
  // The seed is a handle by itself and not an object id, so it cannot go through UInt64Hex, whose
  // entries are built from ids.
  w.Handle(L"handseed", h.m_HANDSEED);
  w.UInt64Hex({{L"clayer", h.m_CLAYER}, {L"textstyle", h.m_TEXTSTYLE}, {L"celtype", h.m_CELTYPE},
               {L"cmaterial", h.m_CMATERIAL}, {L"dimstyle", h.m_DIMSTYLE}, {L"cmlstyle", h.m_CMLSTYLE}});
  w.Double({{L"psvpscale", h.m_PSVPSCALE}, {L"pelevation", h.m_PELEVATION}});
  w.UInt64Hex({{L"pucsname", h.m_PUCSNAME}, {L"ucsname", h.m_UCSNAME}, {L"curpucsorthorefId", h.m_PUCSORTHOREF}});
  w.Int16({{L"pucsorthoview", h.m_PUCSORTHOVIEW}});
  w.UInt64Hex({{L"pucsbase", h.m_PUCSBASE}, {L"curucsorthorefId", h.m_UCSORTHOREF}});
  w.Int16({{L"ucsorthoview", h.m_UCSORTHOVIEW}});
  w.String({{L"dimpost", h.m_DIMPOST}, {L"dimapost", h.m_DIMAPOST}});
  w.Double({{L"dimscale", h.m_DIMSCALE}, {L"dimasz", h.m_DIMASZ}, {L"dimexo", h.m_DIMEXO},
            {L"dimdli", h.m_DIMDLI}, {L"dimexe", h.m_DIMEXE}, {L"dimrnd", h.m_DIMRND}, {L"dimdle", h.m_DIMDLE},
            {L"dimtp", h.m_DIMTP}, {L"dimtm", h.m_DIMTM}, {L"dimfxl", h.m_DIMFXL}, {L"dimjogang", h.m_DIMJOGANG}});
  w.Int16({{L"dimtfill", h.m_DIMTFILL}});
  w.Colors({{L"dimtfillclr", h.m_DIMTFILLCLR}});
  w.Bool({{L"dimtol", h.m_DIMTOL}, {L"dimlim", h.m_DIMLIM}, {L"dimtih", h.m_DIMTIH}, {L"dimtoh", h.m_DIMTOH},
          {L"dimse1", h.m_DIMSE1}, {L"dimse2", h.m_DIMSE2}});
  w.Int16({{L"dimtad", h.m_DIMTAD}, {L"dimzin", h.m_DIMZIN}, {L"dimazin", h.m_DIMAZIN},
           {L"dimarcsym", h.m_DIMARCSYM}});
  w.Double({{L"dimtxt", h.m_DIMTXT}, {L"dimcen", h.m_DIMCEN}, {L"dimtsz", h.m_DIMTSZ}, {L"dimaltf", h.m_DIMALTF},
            {L"dimlfac", h.m_DIMLFAC}, {L"dimtvp", h.m_DIMTVP}, {L"dimtfac", h.m_DIMTFAC},
            {L"dimgap", h.m_DIMGAP}, {L"dimaltrnd", h.m_DIMALTRND}});
  w.Bool({{L"dimalt", h.m_DIMALT}});
  w.UInt16({{L"dimaltd", h.m_DIMALTD}});
  w.Bool({{L"dimtofl", h.m_DIMTOFL}, {L"dimsah", h.m_DIMSAH}, {L"dimtix", h.m_DIMTIX}, {L"dimsoxd", h.m_DIMSOXD}});
  w.Colors({{L"dimclrd", h.m_DIMCLRD}, {L"dimclre", h.m_DIMCLRE}, {L"dimclrt", h.m_DIMCLRT}});
  w.Int16({{L"dimadec", h.m_DIMADEC}, {L"dimdec", h.m_DIMDEC}, {L"dimtdec", h.m_DIMTDEC},
           {L"dimaltu", h.m_DIMALTU}, {L"dimalttd", h.m_DIMALTTD}, {L"dimaunit", h.m_DIMAUNIT},
           {L"dimfrac", h.m_DIMFRAC}, {L"dimlunit", h.m_DIMLUNIT}, {L"dimdsep", h.m_DIMDSEP},
           {L"dimtmove", h.m_DIMTMOVE}});
  w.UInt16({{L"dimjust", h.m_DIMJUST}});
  w.Bool({{L"dimsd1", h.m_DIMSD1}, {L"dimsd2", h.m_DIMSD2}});
  w.Int16({{L"dimtolj", h.m_DIMTOLJ}});
  w.UInt8({{L"dimtzin", h.m_DIMTZIN}, {L"dimaltz", h.m_DIMALTZ}, {L"dimalttz", h.m_DIMALTTZ}});
  w.Bool({{L"dimupt", h.m_DIMUPT}});
  w.Int16({{L"dimatfit", h.m_DIMATFIT}});
  w.Bool({{L"dimfxlon", h.m_DIMFXLON}, {L"dimtxtdirection", h.m_DIMTXTDIRECTION}});
  w.Double({{L"dimaltmzf", h.m_DIMALTMZF}});
  w.String({{L"dimaltmzs", h.m_DIMALTMZS}});
  w.Double({{L"dimmzf", h.m_DIMMZF}});
  w.String({{L"dimmzs", h.m_DIMMZS}});
  w.UInt64Hex({{L"dimtxsty", h.m_DIMTXSTY}, {L"dimldrblk", h.m_DIMLDRBLK}, {L"dimblk", h.m_DIMBLK},
               {L"dimblk1", h.m_DIMBLK1}, {L"dimblk2", h.m_DIMBLK2}, {L"dimltype", h.m_DIMLTYPE},
               {L"dimltex1", h.m_DIMLTEX1}, {L"dimltex2", h.m_DIMLTEX2}});
  w.Int16({{L"dimlwd", h.m_DIMLWD}, {L"dimlwe", h.m_DIMLWE}});
  // The group dictionary is the one id here that is asked of the database; the others are read
  // from the header fields as they stand.
  w.UInt64Hex({{L"blocktableId", h.m_BlockTableId},
               {L"layertableId", h.m_LayerTableId},
               {L"styletableId", h.m_TextStyleTableId},
               {L"linetypetableId", h.m_LinetypeTableId},
               {L"viewtableId", h.m_ViewTableId},
               {L"ucstableId", h.m_UCSTableId},
               {L"vporttableId", h.m_ViewportTableId},
               {L"regapptableId", h.m_RegAppTableId},
               {L"dimstyletableId", h.m_DimStyleTableId},
               {L"groupdicId", db.getGroupDictionaryId()},
               {L"mlinedicId", h.m_MLineStyleDictionaryId},
               {L"namedobjectsdictId", h.m_NamedObjectsDictId}});
  w.Int16({{L"tstackalign", h.m_TSTACKALIGN}, {L"tstacksize", h.m_TSTACKSIZE}});
  w.String({{L"hyperlinkbase", h.m_HYPERLINKBASE}, {L"stylesheet", h.m_STYLESHEET}});
  w.UInt64Hex({{L"layoutdicId", h.m_LayoutDictionaryId},
               {L"plotsettingsdicId", h.m_PlotSettingsDictionaryId},
               {L"plotstyledicId", h.m_PlotStyleNameDictionaryId},
               {L"materialdicId", h.m_MaterialDictionaryId},
               {L"colordicId", h.m_ColorDictionaryId},
               {L"visualstyledicId", h.m_VisualStyleDictionaryId},
               {L"unknownac27Id", h.m_UnknownAC27Id}});
  w.Int16({{L"celweight", h.m_CELWEIGHT}, {L"endcaps", h.m_ENDCAPS}, {L"joinstyle", h.m_JOINSTYLE}});
  w.Bool({{L"lwdisplay", h.m_LWDISPLAY}, {L"xedit", h.m_XEDIT}, {L"extnames", h.m_EXTNAMES},
          {L"pstylemode", h.m_PSTYLEMODE}, {L"olestartup", h.m_OLESTARTUP}});
  w.UInt16({{L"insunits", h.m_INSUNITS}, {L"cepsntype", h.m_CEPSNTYPE}});
  // cepsnId is present only when cepsntype is 3. With another type the attribute is missing
  // altogether, not 0, so whoever reads the form has to look at cepsntype first.
  if (h.m_CEPSNTYPE == kPlotStyleByObject)
    w.UInt64Hex({{L"cepsnId", h.m_CEPSNID}});
  w.String({{L"fingerprintguid", h.m_FINGERPRINTGUID}, {L"versionguid", h.m_VERSIONGUID}});
  w.UInt8({{L"sortents", h.m_SORTENTS}, {L"indexctl", h.m_INDEXCTL}});
  w.Bool({{L"hidetext", h.m_HIDETEXT}});
  w.Int8({{L"xclipframe", h.m_XCLIPFRAME}});
  w.Int16({{L"dimassoc", h.m_DIMASSOC}, {L"halogap", h.m_HALOGAP}, {L"obscuredcolor", h.m_OBSCUREDCOLOR},
           {L"intersectioncolor", h.m_INTERSECTIONCOLOR}, {L"obscuredltype", h.m_OBSCUREDLTYPE}});
  w.Bool({{L"intersectiondisplay", h.m_INTERSECTIONDISPLAY}});
  w.String({{L"projectname", h.m_PROJECTNAME}});
  // The three linetype ids are read from the header directly, not through the getters that look a
  // missing one up. Writing them therefore opens no linetype table, and one that is still null
  // comes out as 0.
  w.UInt64Hex({{L"paperspaceId", database->getPaperSpaceId()},
               {L"modelspaceId", database->getModelSpaceId()},
               {L"bylayerlinetypeId", h.m_LinetypeByLayerId},
               {L"byblocklinetypeId", h.m_LinetypeByBlockId},
               {L"continuouslinetypeId", h.m_LinetypeContinuousId}});
  w.Bool({{L"cameradisplay", h.m_CAMERADISPLAY}});
  w.Int32({{L"unkint32_6", 0}, {L"unkint32_7", 10}});
  w.Double({{L"unkdouble", 1.0}});
  w.Double({{L"stepspersec", h.m_STEPSPERSEC}, {L"stepsize", h.m_STEPSIZE}, {L"_3ddwfprec", h.m_3DDWFPREC},
            {L"lenslength", h.m_LENSLENGTH}, {L"cameraheight", h.m_CAMERAHEIGHT}});
  w.Int8({{L"solidhist", h.m_SOLIDHIST}, {L"showhist", h.m_SHOWHIST}});
  w.Double({{L"psolwidth", h.m_PSOLWIDTH}, {L"psolheight", h.m_PSOLHEIGHT}, {L"loftang1", h.m_LOFTANG1},
            {L"loftang2", h.m_LOFTANG2}, {L"loftmag1", h.m_LOFTMAG1}, {L"loftmag2", h.m_LOFTMAG2}});
  w.Int16({{L"loftparam", h.m_LOFTPARAM}});
  w.Int8({{L"loftnormals", h.m_LOFTNORMALS}});
  w.Double({{L"latitude", h.m_LATITUDE}, {L"longitude", h.m_LONGITUDE}, {L"northdirection", h.m_NORTHDIRECTION}});
  w.Int32({{L"timezone", h.m_TIMEZONE}});
  w.Int8({{L"lightglyphdisplay", h.m_LIGHTGLYPHDISPLAY}, {L"tilemodelightsynch", h.m_TILEMODELIGHTSYNCH},
          {L"dwfframe", h.m_DWFFRAME}, {L"dgnframe", h.m_DGNFRAME}});
  w.Bool({{L"unkbool3", true}});
  w.Colors({{L"interferecolor", h.m_INTERFERECOLOR}});
  w.UInt64Hex({{L"interfereobjvs", h.m_INTERFEREOBJVS}, {L"interferevpvs", h.m_INTERFEREVPVS},
               {L"dragvs", h.m_DRAGVS}});
  w.Int8({{L"cshadow", h.m_CSHADOW}});
  w.Double({{L"shadowplanelocation", h.m_SHADOWPLANELOCATION}});
  // Both addresses are kept by the database implementation, not by its header.
  w.UInt32Hex({{L"summaryInfoAddr", db.summaryInfoAddress()}, {L"vbaProjectAddr", db.vbaProjectAddress()}});

  // From here on the entries are child elements. The paper space values come first, then the same
  // set for the model space.
  w.Point3d({{L"PinsBase", h.m_PINSBASE}, {L"PExtMin", h.m_PEXTMIN}, {L"PExtMax", h.m_PEXTMAX}});
  w.Point2d({{L"PLimMin", h.m_PLIMMIN}, {L"PLimMax", h.m_PLIMMAX}});
  w.Point3d({{L"PUcsOrg", h.m_PUCSORG},
             {L"PUcsXDir", h.m_PUCSXDIR},
             {L"PUcsYDir", h.m_PUCSYDIR},
             {L"PUcsOrgTop", h.m_PUCSORGTOP},
             {L"PUcsOrgBottom", h.m_PUCSORGBOTTOM},
             {L"PUcsOrgLeft", h.m_PUCSORGLEFT},
             {L"PucsOrgRight", h.m_PUCSORGRIGHT},
             {L"PUcsOrgFront", h.m_PUCSORGFRONT},
             {L"PUcsOrgBack", h.m_PUCSORGBACK},
             {L"InsBase", h.m_INSBASE},
             {L"ExtMin", h.m_EXTMIN},
             {L"ExtMax", h.m_EXTMAX}});
  w.Point2d({{L"LimMin", h.m_LIMMIN}, {L"LimMax", h.m_LIMMAX}});
  w.Point3d({{L"UcsOrg", h.m_UCSORG}, {L"UcsXDir", h.m_UCSXDIR}, {L"UcsYDir", h.m_UCSYDIR}});
  // The model space's orthographic origins, as the paper space's above.
  w.Point3d({{L"UcsOrgTop", h.m_UCSORGTOP},
             {L"UcsOrgBottom", h.m_UCSORGBOTTOM},
             {L"UcsOrgLeft", h.m_UCSORGLEFT},
             {L"UcsOrgRight", h.m_UCSORGRIGHT},
             {L"UcsOrgFront", h.m_UCSORGFRONT},
             {L"UcsOrgBack", h.m_UCSORGBACK}});
}

// The map is ordered by class number, so the classes come out in ascending order and two dumps of
// one drawing list them alike.
void writeClasses(IQVXmlDBFiler& sections, const std::map<short, QVProxyClass*>& classes) {
  IQVXmlDBFiler* node = sections.AddChildFiler(L"QvClasses");
  if (node == nullptr)
    return;
  node->WriteComment(kClassesComment);
  for (const auto& [number, cls] : classes) {
    // A number without a class behind it is passed over, which leaves a gap in the numbers
    // written.
    if (cls == nullptr)
      continue;
    IQVXmlDBFiler* item = node->AddChildFiler(L"ProxyClass");
    if (item == nullptr)
      continue;
    item->WriteString(wide(cls->dxfName()), L"dxfName", -1, true);
    item->WriteString(wide(cls->appName()), L"appName", -1, true);
    item->WriteString(wide(cls->name()), L"name", -1, true);
    item->WriteUInt32(cls->proxyFlags(), L"proxyFlags", -1, true);
    bool wasAProxy = cls->wasAProxy();
    item->WriteBool(wasAProxy, L"wasAProxy", -1, true);
    bool isAnEntity = cls->isAnEntity();
    item->WriteBool(isAnEntity, L"isAnEntity", -1, true);
    // The id written is the key of the map, the number under which this database knows the class.
    std::int16_t classId = number;
    item->WriteInt16(classId, L"classId", -1, true);
  }
}

// Whether the dump leaves a stub's object out, as every save does: it is
// erased, or an owner on its chain is. What an owner the drawing lacks held
// is kept, and so is a chain of owners that comes back to itself.
class ErasedWithOwners {
 public:
  // Walks up the owners until something decides, then gives the whole chain that verdict. With A
  // owned by B and B by an erased C, one call for A marks all three as out; a later call for D,
  // owned by B, stops at B and needs no further step. A null stub is not out.
  bool erased(QVDbStub* stub) {
    std::vector<QVDbStub*> chain;
    bool out = false;
    for (QVDbStub* at = stub; at != nullptr; at = at->OwnerId()) {
      const auto found = m_known.find(at);
      if (found != m_known.end()) {
        // A stub of this walk met again ends it: the chain is kept.
        out = found->second == kOut;
        break;
      }
      // Marked before the step to the owner, so that a cycle is noticed: for A owned by B and B by
      // A, the walk meets A again as kVisiting, which is not kOut, and both are kept.
      m_known[at] = kVisiting;
      chain.push_back(at);
      if (QVDbObjectId(at).isErased()) {
        out = true;
        break;
      }
      // A stub with no object ends the walk with nothing decided against the chain, so what it
      // owns is kept.
      if (at->getObject() == nullptr)
        break;
    }
    // Replaces each kVisiting mark of this walk, so none is left over for the next call to run
    // into.
    for (QVDbStub* at : chain)
      m_known[at] = out ? kOut : kIn;
    return out;
  }

 private:
  enum State { kVisiting, kIn, kOut };
  // Verdicts are not taken back when an object is erased later. Whoever needs the state after such
  // a change has to start with a new ErasedWithOwners, as ownedObjectsInHandleOrder does on each
  // call.
  std::unordered_map<const QVDbStub*, State> m_known;
};

// The objects of the records the read could not read, and what they own,
// stay out of the dump as out of every save: marked erased while the dump
// is written, and named.
class NotReadLeftOut {
 public:
  // Works in three steps whose order matters: collect the stubs, mark their objects as erased,
  // then rebind the layouts that are still in the dump. The destructor undoes the last two.
  NotReadLeftOut(QVDbDatabaseImpl& db, QVDbSaveLosses& named) : m_db(db) {
    ErasedWithOwners erased;
    // Nothing is marked during this loop. If an owner were marked while its objects were still
    // being asked about, they would count as erased through it, and would be neither collected nor
    // named in the losses. Objects that were erased before are not collected, so the destructor
    // does not bring them back.
    for (QVDbStub* stub : objectsNotReadOnLoad(db))
      if (!erased.erased(stub))
        m_stubs.push_back(stub);
    for (QVDbStub* stub : m_stubs) {
      db.leftOutOfDumpSet().insert(stub);
      auto* object = dynamic_cast<QVDbObject*>(stub->getObject());
      named.addNotReadOnLoad(object, static_cast<std::uint64_t>(stub->getHandle()));
      // From here on ownedObjectsInHandleOrder passes the object over, and with it everything
      // whose chain of owners leads to it.
      QVDbObjectImpl::getImpl(object)->setErased(true);
    }
    // A layout whose block is so left out takes the one standing in for
    // it, as every save gives it.
    if (!m_stubs.empty())
      for (QVDbObject* object : db.ownedObjectsInHandleOrder())
        if (auto* layout = QVDB::kindCast<QVDbLayout>(object)) {
          QVDbLayoutImpl* impl = QVDbLayoutImpl::getImpl(layout);
          // Read before takeBlock changes it; the destructor needs the old id to put the layout
          // back.
          const QVDbObjectId block = impl->getBlockTableRecordId();
          const QVDbObjectId standIn = impl->blockStandingIn();
          if (!standIn.isNull())
            m_layouts.push_back({impl, block, standIn, impl->takeBlock(standIn)});
        }
  }
  // Runs when the dump ends, also by an exception, so that the marks and the borrowed blocks do
  // not outlast it.
  ~NotReadLeftOut() {
    for (const Rebound& rebound : m_layouts) {
      rebound.layout->m_blockTableRecordId = rebound.block;
      if (auto* standIn = QVDB::kindCast<QVDbBlockTableRecord>(rebound.standIn.openObject(QVDB::kForWrite)))
        QVDbBlockTableRecordImpl::getImpl(standIn)->setLayoutId(rebound.standInLayout);
    }
    m_db.leftOutOfDumpSet().clear();
    // Clearing the mark on every collected stub is right only because the constructor took none
    // that was erased already.
    for (QVDbStub* stub : m_stubs)
      if (auto* object = dynamic_cast<QVDbObject*>(stub->getObject()))
        QVDbObjectImpl::getImpl(object)->setErased(false);
  }
  // A copy would undo the same changes a second time.
  NotReadLeftOut(const NotReadLeftOut&) = delete;
  NotReadLeftOut& operator=(const NotReadLeftOut&) = delete;

 private:
  QVDbDatabaseImpl& m_db;
  // The stubs this object marked itself, kept so that exactly these are unmarked again.
  std::vector<QVDbStub*> m_stubs;
  // Each layout given a block standing in, with its own block and the
  // stand-in's layout before.
  struct Rebound {
    QVDbLayoutImpl* layout;
    QVDbObjectId block;
    QVDbObjectId standIn;
    QVDbObjectId standInLayout;
  };
  std::vector<Rebound> m_layouts;
};

}  // namespace

// Gives the objects this database owns that are neither erased nor held by an erased owner, in
// ascending order of their handles. The stubs are gathered in a first pass and their objects
// opened in a second, so stubs added by the loading are not part of the result.
std::vector<QVDbObject*> QVDbDatabaseImpl::ownedObjectsInHandleOrder() const {
  // Loading an object may add stubs, which the iterator does not survive.
  std::vector<QVDbStub*> stubs;
  for (QVHandleTreeIterator it(m_pHandleTree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      stubs.push_back(stub);
  std::vector<QVDbObject*> objects;
  objects.reserve(stubs.size());
  // Shared by the whole loop, so that a long chain of owners is climbed once and not again for
  // each object below it.
  ErasedWithOwners erased;
  for (QVDbStub* stub : stubs) {
    // A stub may still lead to an object that was handed over to another
    // and no longer has its id.
    QVDbObjectId id;
    id = stub;
    auto* object = dynamic_cast<QVDbObject*>(stub->getObject());
    // The tests run from left to right, with the null test first because the others use the
    // object. Comparing the ids drops a stub whose object now answers to another id, which would
    // otherwise put that object in the list under a handle not its own.
    if (object != nullptr && ownsObject(object) && object->objectId() == id && !erased.erased(stub))
      objects.push_back(object);
  }
  return objects;
}

// Returns the header element so that the caller can add to it, or null when there is no parent or
// the element could not be made.
IQVXmlDBFiler* QVDbDatabaseImpl::WriteXmlHeader(IQVXmlDBFiler* parent) {
  IQVXmlDBFiler* header = parent != nullptr ? parent->AddChildFiler(L"QvHeader") : nullptr;
  if (header == nullptr)
    return nullptr;
  // Both version attributes are fixed at 33. A drawing last saved as version 25 gets fileVersion
  // 33, mrelVersion 33 and origFileVersion 25.
  std::uint16_t fileVersion = kXmlFormVersion;
  header->WriteUInt16(fileVersion, L"fileVersion", -1, true);
  std::int16_t mrelVersion = kXmlFormVersion;
  header->WriteInt16(mrelVersion, L"mrelVersion", -1, true);
  std::uint16_t origFileVersion = static_cast<std::uint16_t>(m_lastSavedAsVersion);
  header->WriteUInt16(origFileVersion, L"origFileVersion", -1, true);
  std::int16_t origMaintenance = static_cast<std::int16_t>(m_lastSavedAsMaintenance);
  header->WriteInt16(origMaintenance, L"origFileMVersion", -1, true);
  // The origFileApp pair comes from the version the file was first recorded with in
  // m_originalFileVersion, while the origFile pair above comes from the last save; the two may
  // differ.
  std::uint16_t origAppVersion = static_cast<std::uint16_t>(m_originalFileVersion);
  header->WriteUInt16(origAppVersion, L"origFileAppVersion", -1, true);
  std::int16_t origAppMaintenance = static_cast<std::int16_t>(m_originalFileMaintenance);
  header->WriteInt16(origAppMaintenance, L"origFileAppMVersion", -1, true);
  std::int16_t codePage = static_cast<std::int16_t>(m_DWGCODEPAGE);
  header->WriteInt16(codePage, L"codePageId", -1, true);
  std::int32_t previewAddress = static_cast<std::int32_t>(m_previewOffset);
  header->WriteInt32(previewAddress, L"previewAddress", -1, true);
  // Handles a read gave out to objects it then consumed stay taken.
  std::uint64_t nextHandle = static_cast<std::uint64_t>(m_pHandleTree != nullptr ? m_pHandleTree->nextHandle() : QVDbHandle());
  header->WriteDbHandle(nextHandle, L"nextHandle", -1, true);
  header->WriteComment(kHeaderComment);
  // If this element cannot be made, only the variables are lost; the security parameters below are
  // still written.
  if (IQVXmlDBFiler* sysVars = header->AddChildFiler(L"SysVars")) {
    SysVarWriter writer(*sysVars);
    writeSysVars(writer, *this);
  }
  m_securityParams.WriteXmlDump(*header);
  return header;
}

// Schemas, then the records of each type. A database without schemas is given the initial ones
// first, so a dump may add them to the database itself.
void QVDbDatabaseImpl::WriteXmlDsData(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* node = parent.AddChildFiler(L"QvDsPrototype_1b");
  if (node == nullptr)
    return;
  // Schemas read from a file stay as they are.
  if (m_dsRecordsSet.m_schemas.empty())
    initializeDsSchema(database(), nullptr);
  // Copied after the schemas are made sure of, since an earlier copy would lack them. The records
  // below are built through the copy, not through the database's own set.
  QVDataStorage::QvDsRecordsSet set(m_dsRecordsSet);
  node->WriteComment(kDataStorageComment);
  if (IQVXmlDBFiler* schemes = node->AddChildFiler(L"DsSchemes"))
    for (const std::shared_ptr<QvDsSchema>& schema : set.m_schemas)
      if (schema)
        schema->WriteXmlDump(*schemes);
  for (QvDsRecordType type : {kDsAcisRecord, kDsThumbnailRecord}) {
    for (const auto& [owner, locator] : set.dsRecords(type)) {
      // An owner listed without a locator has no place to build a record from.
      if (!locator)
        continue;
      // A new record for each owner, so that nothing of the one before is carried over.
      QvDsRecord record;
      set.makeRecord(type, owner, *locator, record);
      record.WriteXmlDump(*node);
    }
  }
}

namespace {

// The objects of `objects` the root form has not written: an owner before
// what it owns, so that an owner that writes its objects inside its own
// element (a dictionary its items) leaves none for the list.
std::vector<QVDbObject*> notWritten(const std::vector<QVDbObject*>& objects,
                                    const std::unordered_set<const QVDbObjectImpl*>& written) {
  // Keyed by handle, so that an owner's id can be turned into an object and absence shows that the
  // owner is already written or not in the dump.
  std::unordered_map<std::uint64_t, QVDbObject*> left;
  std::vector<QVDbObject*> order;
  for (QVDbObject* object : objects)
    if (written.count(QVDbObjectImpl::getImpl(object)) == 0) {
      left.emplace(static_cast<std::uint64_t>(object->objectId().handle()), object);
      order.push_back(object);
    }
  // The number of owners up the chain that are left as well; a cycle of
  // owners ends the count.
  std::unordered_map<const QVDbObject*, std::size_t> depth;
  for (QVDbObject* object : order) {
    // Say A's owner is already written, A owns B and B owns C. The counts are 0, 1 and 2, so C, B,
    // A in handle order becomes A, B, C.
    std::size_t owners = 0;
    const QVDbObject* at = object;
    // The bound ends a cycle that does not pass through the object itself: for D owned by E, with
    // E and F owning each other, D is not met again and only the count stops the loop. A cycle
    // that does lead back to the object is ended by the comparison below.
    while (owners < left.size()) {
      const auto found = left.find(static_cast<std::uint64_t>(at->ownerId().handle()));
      if (at->ownerId().isNull() || found == left.end() || found->second == object)
        break;
      at = found->second;
      ++owners;
    }
    depth[object] = owners;
  }
  // The stable sort keeps handle order among objects of the same depth, which keeps two dumps
  // alike.
  std::stable_sort(order.begin(), order.end(),
                   [&](const QVDbObject* a, const QVDbObject* b) { return depth[a] < depth[b]; });
  return order;
}

}  // namespace

// Objects nothing else of the root form holds: those a proxy or an xrecord
// owns through its references, the sun of a viewport record, the nodes of
// an evaluation graph, and objects whose owner does not list them.
void QVDbDatabaseImpl::writeOtherObjects(IQVXmlDBFiler& tables, const std::vector<QVDbObject*>& objects,
                                         const std::unordered_set<const QVDbObjectImpl*>& written) {
  // The list is fixed here, but `written` is a reference to the caller's set, which may still grow
  // while the elements are written.
  const std::vector<QVDbObject*> others = notWritten(objects, written);
  // With nothing left, the list element is not made at all.
  if (others.empty())
    return;
  IQVXmlDBFiler* list = tables.AddChildFiler(L"QvDbOtherObjects");
  if (list == nullptr)
    return;
  // Asked again for each object, because writing an earlier one may have written this one inside
  // its element. Without the second test it would appear twice.
  for (QVDbObject* object : others)
    if (written.count(QVDbObjectImpl::getImpl(object)) == 0)
      writeObject(*list, object, elementName(object, L"QvDbObject"));
}

// Runs in a fixed order: leave out what was not read, list the objects, clear their marks, write
// the root form, then the section file, then the layouts. The later steps use the one list made at
// the start.
void QVDbDatabaseImpl::WriteXml() {
  QVDwgXmlDump* dump = m_pXmlDump;
  if (dump == nullptr)
    return;
  // The losses of an earlier dump would otherwise be counted and logged again.
  m_dumpLeftOut.clear();
  // Has to be a named local, as its destructor brings the objects back: it lives until the
  // function returns and so covers the drawing of the layouts too. It also has to stand before the
  // list of objects is made, since that list goes by the erased marks set here.
  const NotReadLeftOut notRead(*this, m_dumpLeftOut);
  // The warning is logged once for the dump with the count and a summary, and not at all when the
  // count is 0.
  if (const unsigned count = m_dumpLeftOut.notReadOnLoadCount())
    Log::Get("core")->warn(QVDB::DbMessages::kDumpNotReadLeftOutLog, count,
                           m_dumpLeftOut.notReadOnLoadSummary().c_str());
  const std::vector<QVDbObject*> objects = ownedObjectsInHandleOrder();
  // The proxies are those this dump has not written yet, not those an
  // earlier one did.
  for (QVDbObject* object : objects)
    object->clearXmlDumped();

  IQVXmlDBFiler* root = dump->IndexFiler();
  IQVXmlDBFiler* sections = root != nullptr ? root->AddChildFiler(L"Sections") : nullptr;
  if (sections != nullptr) {
    IQVXmlDBFiler* header = WriteXmlHeader(sections);
    if (header != nullptr && m_pFileManager != nullptr)
      m_pFileManager->WriteXmlDump(*header);

    IQVXmlDBFiler* tables = sections->AddChildFiler(L"QvDbObjects");
    // Set before the first child is added, so that the whole subtree is written under it. For
    // another kind of filer, or when the element was not made, the cast gives null and the step is
    // skipped.
    if (auto* node = dynamic_cast<QVDB2XmlNode*>(tables))
      node->m_bStructuredForm = true;
    if (tables != nullptr) {
      std::unordered_set<const QVDbObjectImpl*> written;
      // While this points to the local set, the root form's objects can be recorded as they are
      // written. The set lives only inside this block, so the member has to be null again before
      // the block is left, by whichever way.
      m_pRootFormObjects = &written;
      try {
        // Tables come first, then the named objects dictionary, then the proxies, and the rest at
        // the end: each later step takes only what the ones before did not write. A table that is
        // a proxy gets the general element name.
        for (QVDbObject* object : objects)
          if (object->isKindOf(QVDbSymbolTable::desc()))
            writeObject(*tables, object, object->isAProxy() ? L"QvDbObject" : elementName(object, L"QvDbObject"));
        if (auto* named = dynamic_cast<QVDbObject*>(m_NamedObjectsDictId.openObject(QVDB::kForRead)))
          writeObject(*tables, named, elementName(named, L"QvDictionary"));
        // The proxy element is made even if no proxy is left for it. A proxy already written
        // inside its owner's element carries the dumped mark and is not repeated here.
        if (IQVXmlDBFiler* proxies = tables->AddChildFiler(L"QvDbProxyObjects"))
          for (QVDbObject* object : objects)
            if (object->isAProxy() && !object->xmlDumped())
              writeObject(*proxies, object, elementName(object, L"QvDbProxyObject"));
        writeOtherObjects(*tables, objects, written);
      } catch (...) {
        // The set is destroyed as the exception leaves the block, so the pointer to it is cleared
        // before the exception goes on.
        m_pRootFormObjects = nullptr;
        throw;
      }
      m_pRootFormObjects = nullptr;
    }

    writeClasses(*sections, m_classes);
    // With 25 and 31 as the limits, a drawing last saved as version 24 gets neither optional
    // section, one at 27 gets the application information only, and one at 33 gets both this and
    // the data storage.
    if (static_cast<unsigned>(m_lastSavedAsVersion) >= kAppInfoFrom)
      m_appInfo.WriteXmlDump(*sections);
    m_summaryInfo.WriteXmlDump(*sections);
    // Written from a copy, so that the dump does not work on the database's own thumbnail.
    QVDB::QVThumbnailImage preview = m_thumbnail;
    preview.WriteXmlDump(*sections);
    if (static_cast<unsigned>(m_lastSavedAsVersion) >= kDataStorageFrom)
      WriteXmlDsData(*sections);
  }

  // Takes the full list again, whatever the root form already holds, as this section is to contain
  // every object. It does not depend on the root file: it is written even if the sections above
  // could not be made.
  if (IQVXmlDBFiler* section = dump->SectionFiler(L"AcDb:AcDbObjects"))
    for (QVDbObject* object : objects)
      writeObject(*section, object, elementName(object, L"QvDbObject"));

  // Also when the root file or its sections could not be made.
  if (DbConfig::get()->optSvgExport())
    DrawAllLayouts();
}
