// QVDbSystemInternals: state of the database that objects ask about while
// they are filed.
#pragma once

class QVDbDatabase;

class QVDbSystemInternals {
 public:
  // Whether a file is being read into the database; false without one.
  static bool isDatabaseLoading(const QVDbDatabase* database);
};
