// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Pixmaps need a QGuiApplication; the tests need no display.
class CGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The platform is chosen while QGuiApplication is constructed, so the variable must be set
        // first. A value already given wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    // QGuiApplication keeps references to these, so they must outlive m_app; declared before it,
    // they are destroyed after it.
    int m_argc = 1;
    char m_name[20] = "quorvine_res_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

// Registered during static initialisation; GoogleTest takes ownership and deletes the object.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new CGuiEnvironment);

} // namespace
