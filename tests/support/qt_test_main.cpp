/*
 * Collects the test classes that register themselves during static initialisation, then runs the
 * chosen ones in turn under a single QApplication. main sorts each argument into a class to run or
 * an option for QTest, and adds up the failures of the runs.
 */
#include "tests/support/qt_test_main.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

namespace vantrel::testing_session {
namespace {

struct QtTestClass {
    QString name;
    std::function<std::unique_ptr<QObject>()> make;
};

// The function-local static is built on first use, so registrations from other files work whatever
// order their static initialisers run in.
std::vector<QtTestClass>& testClasses() {
    static std::vector<QtTestClass> classes;
    return classes;
}

} // namespace

bool registerQtTest(const char* name, std::function<std::unique_ptr<QObject>()> make) {
    testClasses().push_back({QString::fromLatin1(name), std::move(make)});
    return true;
}

} // namespace vantrel::testing_session

int main(int argc, char** argv) {
    using vantrel::testing_session::QtTestClass;
    using vantrel::testing_session::testClasses;

    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    // These pointers lead into the registry's vector, so no class may register from here on: a
    // push_back could move the elements.
    std::vector<const QtTestClass*> selected;
    // QTest::qExec skips the first argument as the program name, so it has to be there.
    QStringList qtestArguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const auto named = std::find_if(testClasses().begin(), testClasses().end(),
                                        [&](const QtTestClass& c) { return c.name == argument; });
        if (named != testClasses().end()) {
            selected.push_back(&*named);
        } else {
            qtestArguments << argument;
        }
    }
    if (selected.empty()) {
        for (const QtTestClass& c : testClasses()) {
            selected.push_back(&c);
        }
    }

    int failures = 0;
    for (const QtTestClass* c : selected) {
        const std::unique_ptr<QObject> test = c->make();
        failures += QTest::qExec(test.get(), qtestArguments);
    }
    // As QTest's own exit status: the number of failures, which an exit status can hold.
    return std::min(failures, 127);
}
