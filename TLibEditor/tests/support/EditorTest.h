// The test classes of the editor's test program. Each names itself with
// EDITOR_TEST_CLASS(Name) at the start of a line of its source; the program
// runs the class named by its first argument, or every class without one.
#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace editortest {

using Factory = std::function<std::unique_ptr<QObject>()>;

std::map<std::string, Factory>& TestClasses();

struct Registration {
  Registration(const char* name, Factory factory) {
    TestClasses().emplace(name, std::move(factory));
  }
};

}  // namespace editortest

#define EDITOR_TEST_CLASS(Class)                       \
  static const editortest::Registration registration##Class( \
      #Class, [] { return std::unique_ptr<QObject>(new Class()); });
