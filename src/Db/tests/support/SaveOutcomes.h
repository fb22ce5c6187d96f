// The outcomes a save of an open drawing can have: each form written, or
// failed once the file is written and cannot be put in place. Small
// drawings are opened from DXF text, as users meet them, in a temporary
// folder of their own, and checked after each outcome: the save names
// nothing as not put back, and the R2018 DXF file the drawing writes next
// is the one a fresh drawing writes.
#pragma once

#include <QV/Base/ErrorStatus.h>

#include "support/DrawingSaves.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QVDbDatabase;

namespace qvtest {

class SaveOutcomes {
 public:
  using Open = std::function<std::unique_ptr<QVDbDatabase>()>;
  using Check = std::function<void(QVDbDatabase&, const SaveForm&, bool fails)>;

  // The engine's classes are registered; `prefix` names the folder.
  explicit SaveOutcomes(const char* prefix);
  ~SaveOutcomes();
  SaveOutcomes(const SaveOutcomes&) = delete;
  SaveOutcomes& operator=(const SaveOutcomes&) = delete;

  const std::filesystem::path& dir() const { return m_dir; }
  // The drawing of a DXF file holding `text`, read anew.
  std::unique_ptr<QVDbDatabase> readDxf(const std::string& text);
  // `db` saved in the form, to `savedFile(form)` or, failing, to a file it
  // cannot put in place.
  void save(QVDbDatabase& db, const SaveForm& form, bool fails);
  std::filesystem::path savedFile(const SaveForm& form) const;
  // The R2018 DXF file `db` writes next.
  std::string nextDxfFile(QVDbDatabase& db);
  // Each outcome on the drawing `open` gives anew, checked as above;
  // `check` looks at the drawing and what the save wrote before that.
  void afterEveryOutcome(const Open& open, const Check& check);
  void afterEveryOutcomeOfDxf(const std::string& text, const Check& check);

 private:
  std::filesystem::path m_dir;
};

}  // namespace qvtest
