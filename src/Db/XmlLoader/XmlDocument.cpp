/*
 * Routes the outer elements of a drawing's XML form to their processors and reads the database
 * header on the way. An onStart gets a child of its own element, reads what the attributes hold
 * and returns a processor for that child's children, or nullptr for none. Control runs from
 * QVDB_DOCUMENT through Sections to Header and DbObjects. Header variables go through a table of
 * setters keyed by attribute name, points and vectors through a table of elements. The processors
 * share the handler, which carries the database, the filer and the lookup from handles to ids. The
 * named-objects dictionary id among the header variables decides which dictionary DbObjects
 * accepts.
 */
#include "XmlLoader/XmlDocument.h"

#include "Database/DatabaseImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlBlockTable.h"
#include "XmlLoader/XmlDictionary.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlFileSections.h"
#include "XmlLoader/XmlProxyObjects.h"
#include "XmlLoader/XmlSymbolTables.h"

#include <QV/Base/SecurityParams.h>

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace XmlProcessor {
namespace {

using Header_t = QVDbDatabaseHeader;
// Reads the one attribute it is given into the database.
using Setter = std::function<void(const QVDbXmlFiler&, XmlfileSAXHandler&, const char**)>;

// A header variable read in the form its member's type has: numbers and
// flags decimal, colours and references hexadecimal, dates "day:msecs".
template <class M>
Setter member(M Header_t::*field) {
  // The closure holds just the pointer to the member. Which branch it contains is settled at
  // compile time by the member's type, so a member whose type changes in the header is read in
  // another form without any change to the table.
  return [field](const QVDbXmlFiler& filer, XmlfileSAXHandler& handler, const char** attribute) {
    // The header is looked up when the setter runs, not when it is made, so one table serves
    // whatever database the handler carries.
    M& value = handler.db->header().*field;
    // The setter is handed a single attribute and asks for it by its own name with a count of 1,
    // so the filer does not search the others.
    const char* name = attribute[0];
    if constexpr (std::is_same_v<M, double>) {
      filer.ReadDouble(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, bool>) {
      filer.ReadBool(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, short>) {
      filer.ReadInt16(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, unsigned short>) {
      filer.ReadUInt16(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, signed char>) {
      filer.ReadInt8(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, unsigned char>) {
      filer.ReadUInt8(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, int> || std::is_enum_v<M>) {
      // Enumerations share the int form and need a real int to read into. It starts from the
      // current value, so if the read leaves it alone the same value is written back.
      int number = static_cast<int>(value);
      filer.ReadInt32(number, name, 1, attribute);
      value = static_cast<M>(number);
    } else if constexpr (std::is_same_v<M, QVDB::String>) {
      filer.ReadString(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, QVCmColor>) {
      filer.ReadColor(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, QVDbDate>) {
      filer.ReadDate(value, name, 1, attribute);
    } else if constexpr (std::is_same_v<M, QVDbHandle>) {
      // A handle that is itself the value, not a reference to an object: a successful read is
      // stored even when it is 0, unlike in the reference branch below.
      unsigned long handle = 0;
      if (filer.ReadHandle(handle, name, 1, attribute))
        value = QVDbHandle(handle);
    } else {
      // Stops the build when a table entry names a member whose type has no branch above and is no
      // object id, a long for example, instead of leaving the attribute unread at run time.
      static_assert(std::is_base_of_v<QVDbObjectId, M>, "a header member of a form the XML form does not carry");
      // A null handle leaves the reference as it is.
      unsigned long handle = 0;
      // The result can be ignored because the handle starts at 0: a failed read that leaves it
      // there and a written 0 both end in no assignment.
      filer.ReadHandle(handle, name, 1, attribute);
      if (handle != 0)
        value = handler.idOf(handle);
    }
  };
}

// Values the writer puts down that no variable holds.
Setter ignored() {
  // The empty setter has the same effect as having no entry at all, since readSysVars passes over
  // unknown names; the entry shows that the name is expected.
  return [](const QVDbXmlFiler&, XmlfileSAXHandler&, const char**) {};
}

// For values kept behind a setter of the database implementation and not in a header member. The
// attribute is hexadecimal, and the setter is called only after a successful read.
Setter address(void (QVDbDatabaseImpl::*set)(std::uint32_t)) {
  return [set](const QVDbXmlFiler& filer, XmlfileSAXHandler& handler, const char** attribute) {
    unsigned int value = 0;
    // The parentheses around the member access are needed, because a call binds tighter than the
    // pointer-to-member operator.
    if (filer.ReadUInt32Hex(value, attribute[0], 1, attribute))
      (handler.db->*set)(value);
  };
}

// Built on the first call and then shared for the rest of the run. It holds no database, so
// documents read one after another can use the same table.
const std::unordered_map<std::string, Setter>& sysVarSetters() {
  static const std::unordered_map<std::string, Setter> setters = [] {
    std::unordered_map<std::string, Setter> s;
    // With emplace the first entry for a name stays and a later one with the same name is dropped
    // without notice, so a name must be listed once.
    auto add = [&](const char* name, Setter setter) { s.emplace(name, std::move(setter)); };
// Name and member are given separately because they do not always match: "menuname" goes to m_MENU
// and "tducreate" to m_TDCREATE. The name is the spelling in the document and is matched exactly.
#define QV_SYSVAR(name, field) add(name, member(&Header_t::field))
    QV_SYSVAR("unkdouble0", m_unkdouble0);
    QV_SYSVAR("unkdouble1", m_unkdouble1);
    QV_SYSVAR("unkdouble2", m_unkdouble2);
    QV_SYSVAR("unkdouble3", m_unkdouble3);
    QV_SYSVAR("unkstring0", m_unkstring0);
    QV_SYSVAR("unkstring1", m_unkstring1);
    QV_SYSVAR("unkstring2", m_unkstring2);
    QV_SYSVAR("unkstring3", m_unkstring3);
    QV_SYSVAR("unklong0", m_unklong0);
    QV_SYSVAR("unklong1", m_unklong1);
    QV_SYSVAR("dimaso", m_DIMASO);
    QV_SYSVAR("dimsho", m_DIMSHO);
    QV_SYSVAR("plinegen", m_PLINEGEN);
    QV_SYSVAR("orthomode", m_ORTHOMODE);
    QV_SYSVAR("regenmode", m_REGENMODE);
    QV_SYSVAR("fillmode", m_FILLMODE);
    QV_SYSVAR("qtextmode", m_QTEXTMODE);
    QV_SYSVAR("psltscale", m_PSLTSCALE);
    QV_SYSVAR("limcheck", m_LIMCHECK);
    QV_SYSVAR("usrtimer", m_USRTIMER);
    QV_SYSVAR("skpoly", m_SKPOLY);
    QV_SYSVAR("angdir", m_ANGDIR);
    QV_SYSVAR("splframe", m_SPLFRAME);
    QV_SYSVAR("mirrtext", m_MIRRTEXT);
    QV_SYSVAR("worldview", m_WORLDVIEW);
    QV_SYSVAR("tilemode", m_TILEMODE);
    QV_SYSVAR("plimcheck", m_PLIMCHECK);
    QV_SYSVAR("visretain", m_VISRETAIN);
    QV_SYSVAR("dispsilh", m_DISPSILH);
    QV_SYSVAR("pellipse", m_PELLIPSE);
    QV_SYSVAR("proxygraphics", m_PROXYGRAPHICS);
    QV_SYSVAR("treedepth", m_TREEDEPTH);
    // Written out because member() stores a number without a range check. Values 1 to 5 are kept
    // and others become 2: 3 stays 3, while 0 or 9 turns into 2. If nothing is read, the present
    // value goes through the same test.
    add("lunits", [](const QVDbXmlFiler& filer, XmlfileSAXHandler& handler, const char** attribute) {
      short units = handler.db->header().m_LUNITS;
      filer.ReadInt16(units, attribute[0], 1, attribute);
      // Only the five linear unit formats.
      handler.db->header().m_LUNITS = units >= 1 && units <= 5 ? units : 2;
    });
    QV_SYSVAR("luprec", m_LUPREC);
    QV_SYSVAR("aunits", m_AUNITS);
    QV_SYSVAR("auprec", m_AUPREC);
    QV_SYSVAR("attmode", m_ATTMODE);
    QV_SYSVAR("pdmode", m_PDMODE);
    QV_SYSVAR("useri1", m_USERI1);
    QV_SYSVAR("useri2", m_USERI2);
    QV_SYSVAR("useri3", m_USERI3);
    QV_SYSVAR("useri4", m_USERI4);
    QV_SYSVAR("useri5", m_USERI5);
    QV_SYSVAR("splinesegs", m_SPLINESEGS);
    QV_SYSVAR("surfu", m_SURFU);
    QV_SYSVAR("surfv", m_SURFV);
    QV_SYSVAR("surftype", m_SURFTYPE);
    QV_SYSVAR("surftab1", m_SURFTAB1);
    QV_SYSVAR("surftab2", m_SURFTAB2);
    QV_SYSVAR("splinetype", m_SPLINETYPE);
    QV_SYSVAR("shadedge", m_SHADEDGE);
    QV_SYSVAR("shadedif", m_SHADEDIF);
    QV_SYSVAR("unitmode", m_UNITMODE);
    QV_SYSVAR("maxactvp", m_MAXACTVP);
    QV_SYSVAR("isolines", m_ISOLINES);
    QV_SYSVAR("cmljust", m_CMLJUST);
    QV_SYSVAR("textqlty", m_TEXTQLTY);
    QV_SYSVAR("ltscale", m_LTSCALE);
    QV_SYSVAR("textsize", m_TEXTSIZE);
    QV_SYSVAR("tracewid", m_TRACEWID);
    QV_SYSVAR("sketchinc", m_SKETCHINC);
    QV_SYSVAR("filletrad", m_FILLETRAD);
    QV_SYSVAR("thickness", m_THICKNESS);
    QV_SYSVAR("angbase", m_ANGBASE);
    QV_SYSVAR("pdsize", m_PDSIZE);
    QV_SYSVAR("plinewid", m_PLINEWID);
    QV_SYSVAR("userr1", m_USERR1);
    QV_SYSVAR("userr2", m_USERR2);
    QV_SYSVAR("userr3", m_USERR3);
    QV_SYSVAR("userr4", m_USERR4);
    QV_SYSVAR("userr5", m_USERR5);
    QV_SYSVAR("chamfera", m_CHAMFERA);
    QV_SYSVAR("chamferb", m_CHAMFERB);
    QV_SYSVAR("chamferc", m_CHAMFERC);
    QV_SYSVAR("chamferd", m_CHAMFERD);
    QV_SYSVAR("facetres", m_FACETRES);
    QV_SYSVAR("cmlscale", m_CMLSCALE);
    QV_SYSVAR("celtscale", m_CELTSCALE);
    QV_SYSVAR("measurement", m_MEASUREMENT);
    QV_SYSVAR("menuname", m_MENU);
    QV_SYSVAR("tducreate", m_TDCREATE);
    QV_SYSVAR("tduupdate", m_TDUPDATE);
    QV_SYSVAR("tdindwg", m_TDINDWG);
    QV_SYSVAR("tdusrtimer", m_TDUSRTIMER);
    QV_SYSVAR("cecolor", m_CECOLOR);
    // Fills the header member only. The next handle the handler works with comes from the
    // "nextHandle" attribute of "QvHeader".
    QV_SYSVAR("handseed", m_HANDSEED);
    QV_SYSVAR("clayer", m_CLAYER);
    QV_SYSVAR("textstyle", m_TEXTSTYLE);
    QV_SYSVAR("celtype", m_CELTYPE);
    QV_SYSVAR("cmaterial", m_CMATERIAL);
    QV_SYSVAR("dimstyle", m_DIMSTYLE);
    QV_SYSVAR("cmlstyle", m_CMLSTYLE);
    QV_SYSVAR("psvpscale", m_PSVPSCALE);
    QV_SYSVAR("pelevation", m_PELEVATION);
    QV_SYSVAR("pucsname", m_PUCSNAME);
    QV_SYSVAR("ucsname", m_UCSNAME);
    // One letter p separates this name from "curucsorthorefId" further down; swapping the two
    // would exchange the paper space reference and the model space one.
    QV_SYSVAR("curpucsorthorefId", m_PUCSORTHOREF);
    QV_SYSVAR("pucsorthoview", m_PUCSORTHOVIEW);
    QV_SYSVAR("pucsbase", m_PUCSBASE);
    QV_SYSVAR("curucsorthorefId", m_UCSORTHOREF);
    QV_SYSVAR("ucsorthoview", m_UCSORTHOVIEW);
    QV_SYSVAR("dimpost", m_DIMPOST);
    QV_SYSVAR("dimapost", m_DIMAPOST);
    QV_SYSVAR("dimscale", m_DIMSCALE);
    QV_SYSVAR("dimasz", m_DIMASZ);
    QV_SYSVAR("dimexo", m_DIMEXO);
    QV_SYSVAR("dimdli", m_DIMDLI);
    QV_SYSVAR("dimexe", m_DIMEXE);
    QV_SYSVAR("dimrnd", m_DIMRND);
    QV_SYSVAR("dimdle", m_DIMDLE);
    QV_SYSVAR("dimtp", m_DIMTP);
    QV_SYSVAR("dimtm", m_DIMTM);
    QV_SYSVAR("dimfxl", m_DIMFXL);
    QV_SYSVAR("dimjogang", m_DIMJOGANG);
    QV_SYSVAR("dimtfill", m_DIMTFILL);
    QV_SYSVAR("dimtfillclr", m_DIMTFILLCLR);
    QV_SYSVAR("dimtol", m_DIMTOL);
    QV_SYSVAR("dimlim", m_DIMLIM);
    QV_SYSVAR("dimtih", m_DIMTIH);
    QV_SYSVAR("dimtoh", m_DIMTOH);
    QV_SYSVAR("dimse1", m_DIMSE1);
    QV_SYSVAR("dimse2", m_DIMSE2);
    QV_SYSVAR("dimtad", m_DIMTAD);
    QV_SYSVAR("dimzin", m_DIMZIN);
    QV_SYSVAR("dimazin", m_DIMAZIN);
    QV_SYSVAR("dimarcsym", m_DIMARCSYM);
    QV_SYSVAR("dimtxt", m_DIMTXT);
    QV_SYSVAR("dimcen", m_DIMCEN);
    QV_SYSVAR("dimtsz", m_DIMTSZ);
    QV_SYSVAR("dimaltf", m_DIMALTF);
    QV_SYSVAR("dimlfac", m_DIMLFAC);
    QV_SYSVAR("dimtvp", m_DIMTVP);
    QV_SYSVAR("dimtfac", m_DIMTFAC);
    QV_SYSVAR("dimgap", m_DIMGAP);
    QV_SYSVAR("dimaltrnd", m_DIMALTRND);
    QV_SYSVAR("dimalt", m_DIMALT);
    QV_SYSVAR("dimaltd", m_DIMALTD);
    QV_SYSVAR("dimtofl", m_DIMTOFL);
    QV_SYSVAR("dimsah", m_DIMSAH);
    QV_SYSVAR("dimtix", m_DIMTIX);
    QV_SYSVAR("dimsoxd", m_DIMSOXD);
    QV_SYSVAR("dimclrd", m_DIMCLRD);
    QV_SYSVAR("dimclre", m_DIMCLRE);
    QV_SYSVAR("dimclrt", m_DIMCLRT);
    QV_SYSVAR("dimadec", m_DIMADEC);
    QV_SYSVAR("dimdec", m_DIMDEC);
    QV_SYSVAR("dimtdec", m_DIMTDEC);
    QV_SYSVAR("dimaltu", m_DIMALTU);
    QV_SYSVAR("dimalttd", m_DIMALTTD);
    QV_SYSVAR("dimaunit", m_DIMAUNIT);
    QV_SYSVAR("dimfrac", m_DIMFRAC);
    QV_SYSVAR("dimlunit", m_DIMLUNIT);
    QV_SYSVAR("dimdsep", m_DIMDSEP);
    QV_SYSVAR("dimtmove", m_DIMTMOVE);
    QV_SYSVAR("dimjust", m_DIMJUST);
    QV_SYSVAR("dimsd1", m_DIMSD1);
    QV_SYSVAR("dimsd2", m_DIMSD2);
    QV_SYSVAR("dimtolj", m_DIMTOLJ);
    QV_SYSVAR("dimtzin", m_DIMTZIN);
    QV_SYSVAR("dimaltz", m_DIMALTZ);
    QV_SYSVAR("dimalttz", m_DIMALTTZ);
    QV_SYSVAR("dimupt", m_DIMUPT);
    QV_SYSVAR("dimatfit", m_DIMATFIT);
    QV_SYSVAR("dimfxlon", m_DIMFXLON);
    QV_SYSVAR("dimtxtdirection", m_DIMTXTDIRECTION);
    QV_SYSVAR("dimaltmzf", m_DIMALTMZF);
    QV_SYSVAR("dimaltmzs", m_DIMALTMZS);
    QV_SYSVAR("dimmzf", m_DIMMZF);
    QV_SYSVAR("dimmzs", m_DIMMZS);
    QV_SYSVAR("dimtxsty", m_DIMTXSTY);
    QV_SYSVAR("dimldrblk", m_DIMLDRBLK);
    QV_SYSVAR("dimblk", m_DIMBLK);
    QV_SYSVAR("dimblk1", m_DIMBLK1);
    QV_SYSVAR("dimblk2", m_DIMBLK2);
    QV_SYSVAR("dimltype", m_DIMLTYPE);
    QV_SYSVAR("dimltex1", m_DIMLTEX1);
    QV_SYSVAR("dimltex2", m_DIMLTEX2);
    QV_SYSVAR("dimlwd", m_DIMLWD);
    QV_SYSVAR("dimlwe", m_DIMLWE);
    // The table, dictionary and record ids from here on are references: idOf turns the handle into
    // an id, and a handle of 0 leaves the database's own id in place.
    QV_SYSVAR("blocktableId", m_BlockTableId);
    QV_SYSVAR("layertableId", m_LayerTableId);
    QV_SYSVAR("styletableId", m_TextStyleTableId);
    QV_SYSVAR("linetypetableId", m_LinetypeTableId);
    QV_SYSVAR("viewtableId", m_ViewTableId);
    QV_SYSVAR("ucstableId", m_UCSTableId);
    QV_SYSVAR("vporttableId", m_ViewportTableId);
    QV_SYSVAR("regapptableId", m_RegAppTableId);
    QV_SYSVAR("dimstyletableId", m_DimStyleTableId);
    QV_SYSVAR("groupdicId", m_GroupDictionaryId);
    QV_SYSVAR("mlinedicId", m_MLineStyleDictionaryId);
    // DbObjects::onStart compares the dictionary it meets with this id, and lets the dictionary
    // supply it when it is still null.
    QV_SYSVAR("namedobjectsdictId", m_NamedObjectsDictId);
    QV_SYSVAR("tstackalign", m_TSTACKALIGN);
    QV_SYSVAR("tstacksize", m_TSTACKSIZE);
    QV_SYSVAR("hyperlinkbase", m_HYPERLINKBASE);
    QV_SYSVAR("stylesheet", m_STYLESHEET);
    QV_SYSVAR("layoutdicId", m_LayoutDictionaryId);
    QV_SYSVAR("plotsettingsdicId", m_PlotSettingsDictionaryId);
    QV_SYSVAR("plotstyledicId", m_PlotStyleNameDictionaryId);
    QV_SYSVAR("materialdicId", m_MaterialDictionaryId);
    QV_SYSVAR("colordicId", m_ColorDictionaryId);
    QV_SYSVAR("visualstyledicId", m_VisualStyleDictionaryId);
    QV_SYSVAR("unknownac27Id", m_UnknownAC27Id);
    QV_SYSVAR("celweight", m_CELWEIGHT);
    QV_SYSVAR("endcaps", m_ENDCAPS);
    QV_SYSVAR("joinstyle", m_JOINSTYLE);
    QV_SYSVAR("lwdisplay", m_LWDISPLAY);
    QV_SYSVAR("xedit", m_XEDIT);
    QV_SYSVAR("extnames", m_EXTNAMES);
    QV_SYSVAR("pstylemode", m_PSTYLEMODE);
    QV_SYSVAR("olestartup", m_OLESTARTUP);
    QV_SYSVAR("insunits", m_INSUNITS);
    // readSysVars tests this member after its loop to decide whether "cepsnId" counts.
    QV_SYSVAR("cepsntype", m_CEPSNTYPE);
    QV_SYSVAR("fingerprintguid", m_FINGERPRINTGUID);
    QV_SYSVAR("versionguid", m_VERSIONGUID);
    QV_SYSVAR("sortents", m_SORTENTS);
    QV_SYSVAR("indexctl", m_INDEXCTL);
    QV_SYSVAR("hidetext", m_HIDETEXT);
    QV_SYSVAR("xclipframe", m_XCLIPFRAME);
    QV_SYSVAR("dimassoc", m_DIMASSOC);
    QV_SYSVAR("halogap", m_HALOGAP);
    QV_SYSVAR("obscuredcolor", m_OBSCUREDCOLOR);
    QV_SYSVAR("intersectioncolor", m_INTERSECTIONCOLOR);
    QV_SYSVAR("obscuredltype", m_OBSCUREDLTYPE);
    QV_SYSVAR("intersectiondisplay", m_INTERSECTIONDISPLAY);
    QV_SYSVAR("projectname", m_PROJECTNAME);
    QV_SYSVAR("paperspaceId", m_PaperSpaceId);
    QV_SYSVAR("modelspaceId", m_ModelSpaceId);
    QV_SYSVAR("bylayerlinetypeId", m_LinetypeByLayerId);
    QV_SYSVAR("byblocklinetypeId", m_LinetypeByBlockId);
    QV_SYSVAR("continuouslinetypeId", m_LinetypeContinuousId);
    QV_SYSVAR("cameradisplay", m_CAMERADISPLAY);
    QV_SYSVAR("stepspersec", m_STEPSPERSEC);
    QV_SYSVAR("stepsize", m_STEPSIZE);
    // The leading underscore is part of the name in the document, since an XML name cannot begin
    // with a digit.
    QV_SYSVAR("_3ddwfprec", m_3DDWFPREC);
    QV_SYSVAR("lenslength", m_LENSLENGTH);
    QV_SYSVAR("cameraheight", m_CAMERAHEIGHT);
    QV_SYSVAR("solidhist", m_SOLIDHIST);
    QV_SYSVAR("showhist", m_SHOWHIST);
    QV_SYSVAR("psolwidth", m_PSOLWIDTH);
    QV_SYSVAR("psolheight", m_PSOLHEIGHT);
    QV_SYSVAR("loftang1", m_LOFTANG1);
    QV_SYSVAR("loftang2", m_LOFTANG2);
    QV_SYSVAR("loftmag1", m_LOFTMAG1);
    QV_SYSVAR("loftmag2", m_LOFTMAG2);
    QV_SYSVAR("loftparam", m_LOFTPARAM);
    QV_SYSVAR("loftnormals", m_LOFTNORMALS);
    QV_SYSVAR("latitude", m_LATITUDE);
    QV_SYSVAR("longitude", m_LONGITUDE);
    QV_SYSVAR("northdirection", m_NORTHDIRECTION);
    QV_SYSVAR("timezone", m_TIMEZONE);
    QV_SYSVAR("lightglyphdisplay", m_LIGHTGLYPHDISPLAY);
    QV_SYSVAR("tilemodelightsynch", m_TILEMODELIGHTSYNCH);
    QV_SYSVAR("dwfframe", m_DWFFRAME);
    QV_SYSVAR("dgnframe", m_DGNFRAME);
    QV_SYSVAR("interferecolor", m_INTERFERECOLOR);
    QV_SYSVAR("interfereobjvs", m_INTERFEREOBJVS);
    QV_SYSVAR("interferevpvs", m_INTERFEREVPVS);
    QV_SYSVAR("dragvs", m_DRAGVS);
    QV_SYSVAR("cshadow", m_CSHADOW);
    QV_SYSVAR("shadowplanelocation", m_SHADOWPLANELOCATION);
#undef QV_SYSVAR
    // These two have no header member, so they go through address() and are read as hexadecimal.
    add("summaryInfoAddr", address(&QVDbDatabaseImpl::setSummaryInfoAddress));
    add("vbaProjectAddr", address(&QVDbDatabaseImpl::setVbaProjectAddress));
    // Names are matched whole: "unkdouble" is ignored here, while "unkdouble0" to "unkdouble3"
    // have members and are stored.
    for (const char* name : {"unkbool1", "unkbool3", "unkint32_0", "unkint32_1", "unkint32_2", "unkint32_3",
                             "unkint32_4", "unkint32_5", "unkint32_6", "unkint32_7", "unkdouble"})
      add(name, ignored());
    return s;
  }();
  // The reference stays valid because the table is a static local; callers need no copy.
  return setters;
}

// Every attribute of "SysVars", in document order; the plot style of the
// current entity only for the plot style by object (CEPSNTYPE 3).
void readSysVars(XmlfileSAXHandler& handler, int attributeCount, const char** attributes) {
  constexpr int kPlotStyleByObject = 3;
  // Works by walking the attributes and looking each one up, not by asking for each variable, so a
  // variable the document omits costs nothing and keeps its value.
  const QVDbXmlFiler& filer = *handler.filer;
  const auto& setters = sysVarSetters();
  for (int i = 0; i < attributeCount; ++i) {
    // An attribute takes up five pointers with its name first, so the third one (i = 2) begins at
    // attributes + 10. Each setter gets the pointer to the start of its own group.
    const char** attribute = attributes + 5 * i;
    auto found = setters.find(attribute[0]);
    // A name without an entry is skipped without a message. "cepsnId" is one of these and is dealt
    // with after the loop.
    if (found != setters.end())
      found->second(filer, handler, attribute);
  }
  // Must follow the loop: "cepsnId" may stand before "cepsntype", and the type is final only when
  // all attributes have been read. Without a "cepsntype" the value already in the database is
  // tested.
  if (handler.db->header().m_CEPSNTYPE == kPlotStyleByObject) {
    unsigned long handle = 0;
    // A null handle leaves the plot style reference as it is, the same rule as for the references
    // in the table.
    if (filer.ReadHandle(handle, "cepsnId", attributeCount, attributes) && handle != 0)
      handler.db->header().m_CEPSNID = handler.idOf(handle);
  }
}

void readSecurityParams(XmlfileSAXHandler& handler, int attributeCount, const char** attributes) {
  // Fills the database's own parameters in place, each looked up by name, so the order of the
  // attributes does not matter. The values are stored as they come and are not interpreted here.
  const QVDbXmlFiler& filer = *handler.filer;
  QVDB::SecurityParams& params = handler.db->securityParams();
  // The flags alone are hexadecimal: the text 10 means 16 here but ten in the numbers that follow.
  filer.ReadUInt32Hex(params.flags, "Flags", attributeCount, attributes);
  filer.ReadUInt32(params.provType, "ProvType", attributeCount, attributes);
  filer.ReadString(params.provName, "ProvName", attributeCount, attributes);
  filer.ReadUInt32(params.algId, "AlgId", attributeCount, attributes);
  filer.ReadUInt32(params.keyLength, "KeyLength", attributeCount, attributes);
  filer.ReadString(params.certSubject, "CertSubject", attributeCount, attributes);
  filer.ReadString(params.certIssuer, "CertIssuer", attributeCount, attributes);
  filer.ReadString(params.certSerialNum, "CertSerialNum", attributeCount, attributes);
  filer.ReadString(params.comment, "Comment", attributeCount, attributes);
  filer.ReadString(params.timeServer, "TimeServer", attributeCount, attributes);
}

// The drawing's versions and code page. "fileVersion" and "mrelVersion" hold
// the form's own version and are not the drawing's.
void readHeaderAttributes(XmlfileSAXHandler& handler, int attributeCount, const char** attributes) {
  const QVDbXmlFiler& filer = *handler.filer;
  QVDbDatabaseImpl& db = *handler.db;
  // One variable serves the five reads below. Each use stands behind the result of its own read,
  // so the value of one attribute cannot slip into the setter of the next when that one is
  // missing.
  short value = 0;
  // One attribute sets two versions: the one last saved as and that of the file.
  if (filer.ReadInt16(value, "origFileVersion", attributeCount, attributes)) {
    db.setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(value));
    db.setFileVersion(static_cast<QVDB::AcDbDwgVersion>(value));
  }
  if (filer.ReadInt16(value, "origFileMVersion", attributeCount, attributes))
    db.setLastSavedAsMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(value));
  // The original file version comes from the "App" attributes, not from "origFileVersion", in
  // spite of the similar names.
  if (filer.ReadInt16(value, "origFileAppVersion", attributeCount, attributes))
    db.setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(value));
  if (filer.ReadInt16(value, "origFileAppMVersion", attributeCount, attributes))
    db.setOriginalFileMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(value));
  if (filer.ReadInt16(value, "codePageId", attributeCount, attributes))
    db.setDWGCODEPAGE(static_cast<QVDB::code_page_id>(value));
  // Read as a signed number and converted to unsigned, so an offset beyond the signed range that
  // was written as a negative number comes back whole: -2147483648 becomes 2147483648.
  int preview = 0;
  if (filer.ReadInt32(preview, "previewAddress", attributeCount, attributes))
    db.setPreviewOffset(static_cast<std::uint32_t>(preview));
  // The next handle is state of the load and is kept in the handler; the database is not changed
  // by it.
  unsigned long next = 0;
  if (filer.ReadHandle(next, "nextHandle", attributeCount, attributes))
    handler.nextHandle = next;
}

// The children of "SysVars", each a point or vector of a variable.
struct PointVariable {
  const char* element;
  // Exactly one of the three pointers is set in each row. SysVars::onStart tests the 3D point,
  // then the 2D point, and uses the vector without a test, so a row with all three null would
  // dereference a null member pointer.
  QVGePoint3d Header_t::*point3d;
  QVGePoint2d Header_t::*point2d;
  QVGeVector3d Header_t::*vector3d;
};

// Limits are 2D points, axis directions are vectors and the rest are 3D points; the column must
// fit the type of the member. Names are compared with strcmp, so case counts.
const PointVariable kPointVariables[] = {
    {"PinsBase", &Header_t::m_PINSBASE, nullptr, nullptr},
    {"PExtMin", &Header_t::m_PEXTMIN, nullptr, nullptr},
    {"PExtMax", &Header_t::m_PEXTMAX, nullptr, nullptr},
    {"PLimMin", nullptr, &Header_t::m_PLIMMIN, nullptr},
    {"PLimMax", nullptr, &Header_t::m_PLIMMAX, nullptr},
    {"PUcsOrg", &Header_t::m_PUCSORG, nullptr, nullptr},
    {"PUcsXDir", nullptr, nullptr, &Header_t::m_PUCSXDIR},
    {"PUcsYDir", nullptr, nullptr, &Header_t::m_PUCSYDIR},
    {"PUcsOrgTop", &Header_t::m_PUCSORGTOP, nullptr, nullptr},
    {"PUcsOrgBottom", &Header_t::m_PUCSORGBOTTOM, nullptr, nullptr},
    {"PUcsOrgLeft", &Header_t::m_PUCSORGLEFT, nullptr, nullptr},
    {"PucsOrgRight", &Header_t::m_PUCSORGRIGHT, nullptr, nullptr},
    {"PUcsOrgFront", &Header_t::m_PUCSORGFRONT, nullptr, nullptr},
    {"PUcsOrgBack", &Header_t::m_PUCSORGBACK, nullptr, nullptr},
    {"InsBase", &Header_t::m_INSBASE, nullptr, nullptr},
    {"ExtMin", &Header_t::m_EXTMIN, nullptr, nullptr},
    {"ExtMax", &Header_t::m_EXTMAX, nullptr, nullptr},
    {"LimMin", nullptr, &Header_t::m_LIMMIN, nullptr},
    {"LimMax", nullptr, &Header_t::m_LIMMAX, nullptr},
    {"UcsOrg", &Header_t::m_UCSORG, nullptr, nullptr},
    {"UcsXDir", nullptr, nullptr, &Header_t::m_UCSXDIR},
    {"UcsYDir", nullptr, nullptr, &Header_t::m_UCSYDIR},
    {"UcsOrgTop", &Header_t::m_UCSORGTOP, nullptr, nullptr},
    {"UcsOrgBottom", &Header_t::m_UCSORGBOTTOM, nullptr, nullptr},
    {"UcsOrgLeft", &Header_t::m_UCSORGLEFT, nullptr, nullptr},
    {"UcsOrgRight", &Header_t::m_UCSORGRIGHT, nullptr, nullptr},
    {"UcsOrgFront", &Header_t::m_UCSORGFRONT, nullptr, nullptr},
    {"UcsOrgBack", &Header_t::m_UCSORGBACK, nullptr, nullptr},
};

}  // namespace

// The root accepts one child, "Sections". Anything else gets no processor.
std::unique_ptr<IBase> QVDB_DOCUMENT::onStart(XmlfileSAXHandler*, const char* name, int, const char**) {
  if (std::strcmp(name, "Sections") == 0)
    return std::make_unique<Sections>();
  return nullptr;
}

std::unique_ptr<IBase> Sections::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                         const char** attributes) {
  // The attributes are read here, by the parent, and the Header processor returned afterwards
  // handles only the children.
  if (std::strcmp(name, "QvHeader") == 0) {
    readHeaderAttributes(*handler, attributeCount, attributes);
    // Set as soon as the element is met, whichever of its attributes could be read.
    handler->sawHeader = true;
    return std::make_unique<Header>();
  }
  if (std::strcmp(name, "QvDbObjects") == 0)
    return std::make_unique<DbObjects>();
  // Names not known here are left to the file sections; their answer is passed on as it is,
  // nullptr included.
  return fileSectionFor(handler, name);
}

std::unique_ptr<IBase> Header::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                       const char** attributes) {
  if (std::strcmp(name, "SysVars") == 0) {
    // The plain variables are attributes of this element and are read at once; the SysVars
    // processor then receives the points and vectors, which are child elements.
    readSysVars(*handler, attributeCount, attributes);
    return std::make_unique<SysVars>();
  }
  // Everything is in the attributes, so after reading them control falls through to nullptr.
  if (std::strcmp(name, "SecurityParams") == 0)
    readSecurityParams(*handler, attributeCount, attributes);
  return nullptr;
}

std::unique_ptr<IBase> SysVars::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                        const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  Header_t& header = handler->db->header();
  // A linear search through the short table. A name found in no row ends the loop with the header
  // unchanged.
  for (const PointVariable& variable : kPointVariables) {
    if (std::strcmp(name, variable.element) != 0)
      continue;
    // Coordinates the element lacks count as 0.
    if (variable.point3d != nullptr) {
      // Starts from zero and not from the header's present point, so an element with just x = 5
      // gives (5, 0, 0) and no old coordinate is mixed in.
      QVGePoint3d point(0.0, 0.0, 0.0);
      filer.ReadPoint3d(point, attributeCount, attributes);
      header.*variable.point3d = point;
    } else if (variable.point2d != nullptr) {
      QVGePoint2d point(0.0, 0.0);
      filer.ReadPoint2d(point, attributeCount, attributes);
      header.*variable.point2d = point;
    } else {
      QVGeVector3d vector(0.0, 0.0, 0.0);
      filer.ReadVector3d(vector, attributeCount, attributes);
      header.*variable.vector3d = vector;
    }
    // Each name stands in one row, so the remaining rows need no look.
    break;
  }
  return nullptr;
}

namespace {

// "QvDbOtherObjects": objects no other element of the form holds (those an
// object owns through its references, objects their owner does not list:
// entities, block and other table records among them). Each keeps the owner
// its element names and is entered in no dictionary, block or table; what
// a block record element holds is its own.
class DbOtherObjects : public Base {
 public:
  // The tests run in a fixed order and the first that recognises the name decides: dictionary,
  // item, block record, other table record, entity.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::strcmp(name, "QvDbDictionary") == 0) {
      auto dictionary = std::make_unique<DbDictionary>(handler);
      dictionary->readAttributes(handler, attributeCount, attributes);
      // A dictionary that could not be bound to an object must stop here, because the next step
      // uses that object.
      if (!dictionary->bound())
        return nullptr;
      // No parent dictionary enters this one, so its owner has to be set from the handle its own
      // element gives. DbObjects does not do this for the named-objects dictionary.
      dictionary->object()->setOwnerId(handler->idOf(dictionary->ownerHandle()));
      return dictionary;
    }
    // The lookup yields a null pointer for an unknown name. Once a factory is found, its result is
    // returned even when it is null, and no later test is tried.
    if (ItemFactory make = itemFactory(name))
      return make(handler, QVDB::String(), attributeCount, attributes);
    if (std::strcmp(name, "QvDbBlockTableRecord") == 0)
      return made(std::make_unique<DbBlockTableRecord>(handler, nullptr), handler, attributeCount, attributes);
    if (std::unique_ptr<IBase> record = unlistedRecordFor(handler, name, attributeCount, attributes))
      return record;
    if (EntityFactory make = entityFactory(name)) {
      // The flag is raised only around the factory call, for the code the factory runs, and
      // lowered before returning. Left raised, it would also mark entities made later that do have
      // a place in a block.
      handler->unlistedNext = true;
      std::unique_ptr<IBase> entity = make(handler, attributeCount, attributes);
      handler->unlistedNext = false;
      return entity;
    }
    return nullptr;
  }
};

}  // namespace

std::unique_ptr<IBase> DbObjects::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                          const char** attributes) {
  if (std::strcmp(name, "QvDbBlockTable") == 0) {
    auto table = std::make_unique<DbBlockTable>(handler);
    table->readAttributes(handler, attributeCount, attributes);
    if (!table->bound())
      return nullptr;
    // Called by hand with the table's own element, after the attributes have been read and the
    // binding confirmed.
    table->onCreate(handler, name, attributeCount, attributes);
    return table;
  }
  // Covers the other symbol tables. A null result lets the tests below go on with the same name.
  if (std::unique_ptr<IBase> table = symbolTableFor(handler, name, attributeCount, attributes))
    return table;
  if (std::strcmp(name, "QvDbDictionary") == 0) {
    auto dictionary = std::make_unique<DbDictionary>(handler);
    dictionary->readAttributes(handler, attributeCount, attributes);
    if (!dictionary->bound())
      return nullptr;
    // A reference into the header, so assigning to it below sets the database's own entry and not
    // a copy.
    QVDbHardOwnershipId& named = handler->db->header().m_NamedObjectsDictId;
    const QVDbObjectId own = dictionary->object()->objectId();
    // Without an id from the header variables the first bound dictionary becomes the named-objects
    // dictionary; a second one with another id then fails the comparison below.
    if (named.isNull()) {
      named = own;
    } else if (named != own) {
      // Only the database's named-objects dictionary is read.
      handler->unbind(dictionary->object());
      // The processor is destroyed on this return, which is why the object is unbound first, while
      // the processor can still supply it.
      return nullptr;
    }
    return dictionary;
  }
  // This container and the next have no attributes to read, so their processors are made without
  // the handler and get it with each child.
  if (std::strcmp(name, "QvDbProxyObjects") == 0)
    return std::make_unique<DbProxyObjects>();
  if (std::strcmp(name, "QvDbOtherObjects") == 0)
    return std::make_unique<DbOtherObjects>();
  return nullptr;
}

// Runs when "QvDbObjects" closes, after the tables, dictionaries and other objects inside it have
// been read.
void DbObjects::onEnd(XmlfileSAXHandler* handler, const char*) { enterAnonymous(handler, QVDbObjectId()); }

}  // namespace XmlProcessor
