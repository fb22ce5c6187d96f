// The pieces of the default drawing that other parts of the database use:
// the repairs after reading make missing layouts with them, and the getters
// of the named dictionaries and standard materials build their defaults
// through them.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/String.h>
#include <QV/Gi/GiVisualStyle.h>

#include <memory>

class QVDbDatabase;
class QVDbDatabaseImpl;
class QVDbDictionary;
class QVDbLayout;
class QVDbMaterial;

// A new layout of the name in the layout dictionary, with the block as its
// block; logic_error "initLayout: eRenameInvalidLayoutName" for a name with
// one of < > / \ " : ; ? * | , = `.
QVDbLayout* initLayout(QVDbDatabase* database, const QVDB::String& name, QVDbObjectId block);
// "Model" with tab order 0, model type, and the header's paper limits,
// extents, insertion base and limit check.
QVDbLayout* initModelLayout(QVDbDatabase* database, QVDbObjectId block);
// "Layout<n>" of the tab order; the first one also takes the header's paper
// values and PSLTSCALE.
QVDbLayout* initPaperLayout(QVDbDatabase* database, QVDbObjectId block, int tabOrder);

// Replaces "ACAD_VISUALSTYLE" by a new dictionary with the 24 default styles.
void initDefVisualStyles(QVDbDatabaseImpl* impl);
// A visual style of the type and name stored in the dictionary under its
// name; the first argument is not used.
void createVisualStyle(QVDbDatabaseImpl* impl, QVDbDictionary* dictionary, QVGiVisualStyle::Type type,
                       const wchar_t* name, bool internalUseOnly);
// "ByLayer", "ByBlock" and "Global" in "ACAD_MATERIAL" where missing (an
// entry that names no material among them); CMATERIAL the "ByLayer" one when
// missing.
void initDefMaterials(QVDbDatabaseImpl* impl);
// Whether the id names an object that is not erased: an entry of a damaged
// file may name a handle the file holds no record of.
bool namesRecord(const QVDbObjectId& id);
// The default colours of a material: inherited, factor 1, grey 128.
void initDefMaterialColors(QVDbMaterial* material);
// The 17 default scales of MEASUREMENT into an empty "ACAD_SCALELIST".
void initAnnotationScales(QVDbDatabase* database);
// The current table style, made "Standard" when the dictionary is empty.
void initDefTableStyle(QVDbDatabase* database);
// The current multileader style with the database's defaults, made
// "Standard" when there is none.
void initDefMLeaderStyle(QVDbDatabase* database);
// "AcDbVariableDictionary" opened in `mode`, made with `createIfNotFound`;
// null for a null database or an entry that is no dictionary.
QVDbDictionary* openAcDbVariableDictionary(QVDbDatabase* database, bool createIfNotFound, QVDB::OpenMode mode);

// Runs `add` on a new object. Once the object is in the database (also when
// `add` throws after taking it), the database owns it and `object` lets it
// go; otherwise `object` still owns it. Whatever `add` answers is returned.
template <class T, class Add>
auto handOver(std::unique_ptr<T>& object, Add&& add) -> decltype(add(object.get())) {
  struct Release {
    std::unique_ptr<T>& object;
    ~Release() {
      if (object != nullptr && object->isDBRO())
        object.release();
    }
  } release{object};
  return add(object.get());
}
