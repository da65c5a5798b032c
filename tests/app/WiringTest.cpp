// The program's own wiring: every command button of the main window does something when
// clicked, and every dialog a command opens can be made.

#include "app/Wiring.h"
#include "app/FmSFX.h"

#include "FixtureBuilder.h"
#include "TempFolder.h"
#include "qt/FakePlatform.h"

#include <QAbstractButton>
#include <QMetaMethod>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace bruitel {
namespace {

// Command buttons whose dialogs the program does not have yet. Each dialog added to the program
// takes its buttons off this list; the list only ever shrinks.
// clang-format off
const std::set<QString> CommandsStillToCome = {
};
// clang-format on

// Dialog factories whose dialogs the program does not have yet (their commands are connected
// but open nothing until then). This list only ever shrinks too.
// clang-format off
const std::set<QString> FactoriesStillToCome = {
};
// clang-format on

// QObject::isSignalConnected is protected; its address taken through a class that makes it
// public calls it on any object.
struct SignalPeek : QObject {
    using QObject::isSignalConnected;
};
bool IsConnected(const QObject& object, const QMetaMethod& signal) {
    constexpr auto isConnected = &SignalPeek::isSignalConnected;
    return (object.*isConnected)(signal);
}

// Buttons that nothing shows, so nobody can click them.
const std::set<QString> HiddenByDesign = {QStringLiteral("CdStats")};

class Wiring : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        testing::FixtureOptions options;
        options.ParameterFile = testing::ParameterFileForm::Full;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        form.emplace(platform, built.value().ProgramFolder);
        WireProgram(*form);
        ASSERT_TRUE(form->Form_Load());
    }

    FakePlatform platform;
    testing::TempFolder temp;
    std::optional<FmSFX> form;
};

TEST_F(Wiring, EveryCommandButtonIsConnected) {
    const QMetaMethod clicked = QMetaMethod::fromSignal(&QAbstractButton::clicked);
    std::set<QString> seen;
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        if (!name.startsWith(QStringLiteral("Cd")) || HiddenByDesign.contains(name))
            continue;
        seen.insert(name);
        const bool connected = IsConnected(*button, clicked);
        if (CommandsStillToCome.contains(name))
            EXPECT_FALSE(connected)
                << name.toStdString() << " is connected now: take it off CommandsStillToCome";
        else
            EXPECT_TRUE(connected) << name.toStdString() << " does nothing when clicked";
    }
    for (const QString& name : CommandsStillToCome)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " is not a button of the window";
}

TEST_F(Wiring, EveryDialogFactoryIsSet) {
    for (const DialogFactories::Entry& entry : form->Dialogs.Entries()) {
        ASSERT_NE(entry.Make, nullptr) << entry.Name.toStdString();
        const bool set = static_cast<bool>(*entry.Make);
        if (FactoriesStillToCome.contains(entry.Name))
            EXPECT_FALSE(set) << entry.Name.toStdString()
                              << " is set now: take it off FactoriesStillToCome";
        else
            EXPECT_TRUE(set) << entry.Name.toStdString() << " is not set by the program's wiring";
    }
}

} // namespace
} // namespace bruitel
