#pragma once

#include "common/Display.h"
#include "prefs/FmParam.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace bruitel {

class MainWindowLink;

// The colours of the six list families: two swatches and a text sample per pair. The swatches
// are the dialog's working copy: a double-click opens the colour chooser (its cancel keeps the
// colour), "Copy color to all others" copies a row; "Apply colors" makes them the program's
// colours (saved in Bruitel.par with the other settings) and closes; "Close" drops them and
// undoes a preview on the main window.
class FmColors : public QDialog {
    Q_OBJECT

public:
    // `param` is the preferences dialog it docks beside.
    FmColors(MainWindowLink& main, FmParam* param, QWidget* parent = nullptr);

    void Form_Load();
    void ShowColors();
    void PbColB_DblClick(int index);
    void PbColF_DblClick(int index);
    void CdRepeat_Click(int index);
    void CdVoir_Click();
    void CdValid_Click();
    void CdDefaut_Click();
    void CdClose_Click();

    // The colours the swatches show now.
    const ColorPairs& swatches() const { return m_swatches; }

    TitleStrip Title;
    QLabel* Label0 = nullptr;                         // "Colors"
    QLabel* Label7 = nullptr;                         // "Back"
    QLabel* Label8 = nullptr;                         // "Text"
    QLabel* Label9 = nullptr;                         // "Window"
    std::array<QLabel*, ColorPairCount> LabelBlock{}; // Label1..Label6
    std::array<QLabel*, ColorPairCount> PbColB{};
    std::array<QLabel*, ColorPairCount> PbColF{};
    std::array<QLabel*, ColorPairCount> LbExem{};
    std::array<QPushButton*, ColorPairCount> CdRepeat{};
    QPushButton* CdVoir = nullptr;
    QPushButton* CdValid = nullptr;
    QPushButton* CdDefaut = nullptr;
    QPushButton* CdClose = nullptr;

    // Esc closes as "Close" does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRow(std::size_t index, const ColorPair& pair);
    DisplayLanguage language() const;
    MainWindowLink& m_main;
    FmParam* m_param;
    ColorPairs m_swatches{};
};

} // namespace bruitel
