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

namespace bruitel {
namespace {

// QObject::isSignalConnected is protected; its address taken through a class that makes it
// public calls it on any object.
struct SignalPeek : QObject {
    using QObject::isSignalConnected;
};
bool IsConnected(const QObject& object, const QMetaMethod& signal) {
    constexpr auto isConnected = &SignalPeek::isSignalConnected;
    return (object.*isConnected)(signal);
}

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

// Every command button ("Cd...") does something when clicked, the hidden statistics button
// included.
TEST_F(Wiring, EveryCommandButtonIsConnected) {
    const QMetaMethod clicked = QMetaMethod::fromSignal(&QAbstractButton::clicked);
    std::size_t commands = 0;
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        if (!name.startsWith(QStringLiteral("Cd")))
            continue;
        ++commands;
        EXPECT_TRUE(IsConnected(*button, clicked))
            << name.toStdString() << " does nothing when clicked";
    }
    EXPECT_GT(commands, 0u) << "the window's command buttons were not found";
}

TEST_F(Wiring, EveryDialogFactoryIsSet) {
    for (const DialogFactories::Entry& entry : form->Dialogs.Entries()) {
        ASSERT_NE(entry.Make, nullptr) << entry.Name.toStdString();
        EXPECT_TRUE(static_cast<bool>(*entry.Make))
            << entry.Name.toStdString() << " is not set by the program's wiring";
    }
}

} // namespace
} // namespace bruitel
