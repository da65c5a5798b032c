#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace bruitel {

class MainWindowLink;

// The language dialog of the first start: English or French for the main window and every
// window after it. OK (also Enter) hands the choice to the main window's OpLang pair and
// closes the dialog accepted; "Quit" (also Esc and the close box) closes it rejected, and the
// start-up then ends the program without writing anything. Fixed texts, centred on the
// screen, no title image.
class FmLang : public QDialog {
    Q_OBJECT

public:
    explicit FmLang(MainWindowLink& main);

    // Centres the dialog on the screen (run when it is shown).
    void Form_Load();
    void CdOK_Click();
    void CdQuit_Click();

    QLabel* LbLang = nullptr;              // "Select Language"
    std::array<QRadioButton*, 2> OpLang{}; // 0 "English" (selected), 1 "Français"
    QPushButton* CdOK = nullptr;           // the default button (Enter)
    QPushButton* CdQuit = nullptr;         // the cancel button (Esc)

protected:
    void showEvent(QShowEvent* event) override;

private:
    MainWindowLink& m_main;
};

} // namespace bruitel
