// Opening a dialog of the main window again and again keeps nothing once it is closed: no object
// under the application or the main window, no widget, and no new picture in the style's pixmap
// cache, which keeps the pictures of a painted scroll bar under the identity of its palette: a
// dialog's coloured lists, made anew at each opening, must not paint their scroll bars with a
// new palette identity each time.

#include "app/FmSFX.h"
#include "app/Wiring.h"

#include "FixtureBuilder.h"
#include "TempFolder.h"
#include "qt/FakePlatform.h"

#include <QApplication>
#include <QDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace bruitel {
namespace {

// The application's style, noting the palette identity of every scroll bar of a dialog it
// paints.
class ScrollBarPaletteRecorder : public QProxyStyle {
public:
    explicit ScrollBarPaletteRecorder(std::set<qint64>& seen)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_seen(seen) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_ScrollBar && widget != nullptr &&
            qobject_cast<const QDialog*>(widget->window()) != nullptr)
            m_seen.insert(option->palette.cacheKey());
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    std::set<qint64>& m_seen;
};

struct Footprint {
    qsizetype applicationObjects = 0;
    qsizetype mainWindowObjects = 0;
    qsizetype widgets = 0;
    std::size_t scrollBarPalettes = 0;
};

class DialogReopening : public ::testing::Test {
protected:
    void SetUp() override {
        m_styleName = QApplication::style()->name();
        QApplication::setStyle(new ScrollBarPaletteRecorder(m_scrollBarPalettes));
        ASSERT_TRUE(temp.ok());
        testing::FixtureOptions options;
        options.ParameterFile = testing::ParameterFileForm::Full;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        form.emplace(platform, built.value().ProgramFolder);
        WireProgram(*form);
        ASSERT_TRUE(form->Form_Load());
        platform.clearAnswers();
    }
    void TearDown() override {
        if (form)
            form->UnloadObjectPicker();
        form.reset();
        QApplication::setStyle(QStyleFactory::create(m_styleName));
    }

    // Opens the command's dialog, lets it show and paint as exec() would, and closes it.
    void open(QPushButton* command, bool pending) {
        bool shown = false;
        platform.onDialog([&shown](QDialog& dialog) {
            shown = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            QCoreApplication::processEvents();
            return int(QDialog::Rejected);
        });
        form->Model.ModificationsPending = pending;
        command->click();
        form->Model.ModificationsPending = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(shown) << command->objectName().toStdString() << " opened nothing";
    }
    Footprint footprint() const {
        return {qApp->findChildren<QObject*>().size(), form->findChildren<QObject*>().size(),
                QApplication::allWidgets().size(), m_scrollBarPalettes.size()};
    }

    FakePlatform platform;
    testing::TempFolder temp;
    std::optional<FmSFX> form;

private:
    QString m_styleName;
    std::set<qint64> m_scrollBarPalettes;
};

TEST_F(DialogReopening, KeepsNothingOnceTheFirstOpeningIsOver) {
    struct Case {
        const char* what;
        QPushButton* command;
        bool pending; // the viewer of Sounds.txt opens while changes are not applied
    };
    const Case cases[] = {
        {"sample picker", form->CdChSamp, false},
        {"export", form->CdExport, false},
        {"help", form->CdHlp, false},
        {"references", form->CdRefW, false},
        {"WAD view", form->CdViewWAD, false},
        {"import", form->CdImport, false},
        {"samples check", form->CdSmpCheck, false},
        {"preferences", form->CdParam, false},
        {"statistics", form->CdStats, false},
        {"Sounds.txt viewer", form->CdEdit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.command, c.pending); // a first opening may keep its style's pictures
        const Footprint before = footprint();
        for (int i = 0; i < 3; ++i)
            open(c.command, c.pending);
        const Footprint after = footprint();
        EXPECT_EQ(after.applicationObjects, before.applicationObjects);
        EXPECT_EQ(after.mainWindowObjects, before.mainWindowObjects);
        EXPECT_EQ(after.widgets, before.widgets);
        EXPECT_EQ(after.scrollBarPalettes, before.scrollBarPalettes);
    }
}

} // namespace
} // namespace bruitel
