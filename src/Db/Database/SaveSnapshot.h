// The open drawing as a save finds it, and the drawing put back so once the
// file is written or not. A save converts the open drawing for the file's
// version and writes it: the snapshot keeps every object's memory image and
// what the database holds besides, and puts back each object the save
// changed, the objects it erased and the database's own state, and takes
// out what the save made, giving its handles back.
#pragma once

#include <QV/Base/DbHandle.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QVDbDatabaseImpl;

class SaveSnapshot {
 public:
  // Taken after the save's audit: what the audit repaired stays.
  explicit SaveSnapshot(QVDbDatabaseImpl& db);
  ~SaveSnapshot();
  SaveSnapshot(const SaveSnapshot&) = delete;
  SaveSnapshot& operator=(const SaveSnapshot&) = delete;

  // A save of the current version keeps what its conversion adds to the
  // drawing for good: told when that part starts and ends, the snapshot
  // takes what it made and the dictionaries and dictionary variables it
  // changed, which is all the additions change.
  void additionsStart();
  void additionsEnd();

  // How the save ended. A save that wrote its file keeps what tells of the
  // file (each object's place in it, the class list it wrote, which
  // program saved it, the graphics-modified marks its conversion cleared)
  // and, for the current version, the additions; one that did not keeps
  // nothing.
  enum class Outcome { kNotWritten, kWritten, kWrittenCurrent };
  // What could not be given back: an object by its handle and class, or the
  // drawing's own state (handle 0, no class).
  struct NotGivenBack {
    std::uint64_t handle = 0;
    std::string className;
  };
  // The drawing as the snapshot holds it, once; what stays as the save
  // left it.
  std::vector<NotGivenBack> restore(Outcome outcome);

 private:
  struct State;
  std::unique_ptr<State> m_state;
  QVDbDatabaseImpl& m_db;
};
