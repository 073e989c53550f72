#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace vantrel::testing_session {

// The Qt test programs share one main (qt_test_main.cpp). It makes the application as QTEST_MAIN
// does, then runs the test classes named on its command line, or every class when none is named;
// the other arguments go to QTest:
//   vantrel_qt_tests QtKeyboard keys_arrive_with_windows_codes -v2
// A class takes part through VANTREL_QT_TEST(Class) in its file, which is also how the build finds
// the classes to run as tests.
bool registerQtTest(const char* name, std::function<std::unique_ptr<QObject>()> make);

} // namespace vantrel::testing_session

#define VANTREL_QT_TEST(Class)                                                                     \
    [[maybe_unused]] static const bool registered##Class =                                         \
        vantrel::testing_session::registerQtTest(#Class, [] { return std::make_unique<Class>(); })
