#include "app/FmSFX.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace bruitel {

namespace {

template <class T> T* make(QWidget* parent, const char* name) {
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

template <class T, std::size_t N>
void makeArray(std::array<T*, N>& controls, QWidget* parent, const char* name) {
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = new T(parent);
        controls[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    }
}

} // namespace

FmSFX::FmSFX(Platform& platform, std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_programFolder(std::move(programFolder)) {
    setObjectName(QStringLiteral("FmSFX"));
    createControls();
    layoutControls();
    connectControls();
}

FmSFX::~FmSFX() = default;

void FmSFX::createControls() {
    makeArray(ImBarre, this, "ImBarre");
    Picture18 = make<QFrame>(this, "Picture18");
    Label5 = make<QLabel>(Picture18, "Label5");
    TxLett = make<QLineEdit>(Picture18, "TxLett");
    Label12 = make<QLabel>(Picture18, "Label12");
    CbTWad = make<QComboBox>(Picture18, "CbTWad");
    Label13 = make<QLabel>(Picture18, "Label13");
    TxTitre = make<QLineEdit>(Picture18, "TxTitre");
    TxWAD = make<QLineEdit>(Picture18, "TxWAD");
    CdStop = make<QPushButton>(this, "CdStop");
    makeArray(ImPlus, this, "ImPlus");

    Picture8 = make<QFrame>(this, "Picture8");

    Picture14 = make<QFrame>(Picture8, "Picture14");
    Label11 = make<QLabel>(Picture14, "Label11");
    LiSFX = make<QListWidget>(Picture14, "LiSFX");
    CdPlay2 = make<QPushButton>(Picture14, "CdPlay2");
    CdStopS2 = make<QPushButton>(Picture14, "CdStopS2");
    Frame1 = make<QGroupBox>(Picture14, "Frame1");
    TxSearch = make<QLineEdit>(Frame1, "TxSearch");
    CdLook = make<QPushButton>(Frame1, "CdLook");
    makeArray(OpSens, Frame1, "OpSens");
    CkUL = make<QCheckBox>(Frame1, "CkUL");
    LbFOK = make<QLabel>(Frame1, "LbFOK");

    Picture16 = make<QFrame>(Picture8, "Picture16");
    Picture11 = make<QFrame>(Picture16, "Picture11");
    Label1 = make<QLabel>(Picture11, "Label1");
    LiWAD = make<QListWidget>(Picture11, "LiWAD");

    Picture12 = make<QFrame>(Picture16, "Picture12");
    Label4 = make<QLabel>(Picture12, "Label4");
    LbSonN = make<QLabel>(Picture12, "LbSonN");
    LiSamp = make<QListWidget>(Picture12, "LiSamp");
    LbNomSmp = make<QLabel>(Picture12, "LbNomSmp");
    TxSamp = make<QLineEdit>(Picture12, "TxSamp");
    CdAddSmp = make<QPushButton>(Picture12, "CdAddSmp");
    CdRename = make<QPushButton>(Picture12, "CdRename");
    CdDelSmp = make<QPushButton>(Picture12, "CdDelSmp");
    CdChSamp = make<QPushButton>(Picture12, "CdChSamp");
    CdPlay = make<QPushButton>(Picture12, "CdPlay");
    CdStopS = make<QPushButton>(Picture12, "CdStopS");
    Label6 = make<QLabel>(Picture12, "Label6");
    TxVOL = make<QLineEdit>(Picture12, "TxVOL");
    Label7 = make<QLabel>(Picture12, "Label7");
    TxCH = make<QLineEdit>(Picture12, "TxCH");
    Label8 = make<QLabel>(Picture12, "Label8");
    TxPIT = make<QLineEdit>(Picture12, "TxPIT");
    Label9 = make<QLabel>(Picture12, "Label9");
    TxRAD = make<QLineEdit>(Picture12, "TxRAD");
    CkP = make<QCheckBox>(Picture12, "CkP");
    CkV = make<QCheckBox>(Picture12, "CkV");
    CkR = make<QCheckBox>(Picture12, "CkR");
    CkN = make<QCheckBox>(Picture12, "CkN");
    CkL = make<QCheckBox>(Picture12, "CkL");
    CdMajVal = make<QPushButton>(Picture12, "CdMajVal");

    Picture10 = make<QFrame>(Picture16, "Picture10");
    Frame3 = make<QGroupBox>(Picture10, "Frame3");
    Picture1 = make<QFrame>(Frame3, "Picture1");
    CdOBJ = make<QPushButton>(Picture1, "CdOBJ");
    Label17 = make<QLabel>(Picture1, "Label17");
    TxObjet = make<QLineEdit>(Picture1, "TxObjet");
    CdEfface = make<QPushButton>(Picture1, "CdEfface");
    CdAddWAD = make<QPushButton>(Frame3, "CdAddWAD");
    CdDel = make<QPushButton>(Frame3, "CdDel");
    CdErase = make<QPushButton>(Frame3, "CdErase");
    Label10 = make<QLabel>(Frame3, "Label10");
    TxReplacL = make<QLineEdit>(Frame3, "TxReplacL");
    CdReplacL = make<QPushButton>(Frame3, "CdReplacL");
    CdShow = make<QPushButton>(Frame3, "CdShow");

    Picture9 = make<QFrame>(Picture8, "Picture9");
    makeArray(ImFctW, Picture9, "ImFctW");
    CdViewWAD = make<QPushButton>(Picture9, "CdViewWAD");
    CdRefW = make<QPushButton>(Picture9, "CdRefW");
    CdLoadSAM = make<QPushButton>(Picture9, "CdLoadSAM");
    CdLoadWAS = make<QPushButton>(Picture9, "CdLoadWAS");
    makeArray(ImFctP, Picture9, "ImFctP");
    CdHlp = make<QPushButton>(Picture9, "CdHlp");
    CdParam = make<QPushButton>(Picture9, "CdParam");
    CdEdit = make<QPushButton>(Picture9, "CdEdit");
    CdSmpCheck = make<QPushButton>(Picture9, "CdSmpCheck");
    CdImport = make<QPushButton>(Picture9, "CdImport");
    CdExport = make<QPushButton>(Picture9, "CdExport");
    CdStats = make<QPushButton>(Picture9, "CdStats");
    makeArray(ImFctM, Picture9, "ImFctM");
    CdValidW = make<QPushButton>(Picture9, "CdValidW");
    CdCopy = make<QPushButton>(Picture9, "CdCopy");
    makeArray(ImFctE, Picture9, "ImFctE");
    makeArray(ImWADs, Picture9, "ImWADs");
    makeArray(ImLetO, Picture9, "ImLetO");
    makeArray(ImSamp, Picture9, "ImSamp");

    PbOrig = make<QFrame>(Picture8, "PbOrig");
    FrOrig = make<QLabel>(PbOrig, "FrOrig");
    LbOrig = make<QLabel>(PbOrig, "LbOrig");
    Label2 = make<QLabel>(PbOrig, "Label2");
    Label16 = make<QLabel>(PbOrig, "Label16");
    TxLig = make<QPlainTextEdit>(PbOrig, "TxLig");
    TxOrig = make<QLineEdit>(PbOrig, "TxOrig");
    TxModif = make<QLineEdit>(PbOrig, "TxModif");
    CdClipBC = make<QPushButton>(PbOrig, "CdClipBC");
    CdRstWAD = make<QPushButton>(PbOrig, "CdRstWAD");

    makeArray(OpLang, this, "OpLang");
    makeArray(OpWAD, this, "OpWAD");
    CkEmpty = make<QCheckBox>(this, "CkEmpty");
    CkLoadSAM = make<QCheckBox>(this, "CkLoadSAM");
    LbNotpad = make<QLabel>(this, "LbNotpad");
    LbPthL = make<QLabel>(this, "LbPthL");
    CkRefWModif = make<QCheckBox>(this, "CkRefWModif");
    CkRstFile = make<QCheckBox>(this, "CkRstFile");
    OpLang[0]->setChecked(true);
    OpWAD[0]->setChecked(true);

    TmWAD = make<QTimer>(nullptr, "TmWAD");
    TmSFX = make<QTimer>(nullptr, "TmSFX");
    TmWAD->setParent(this);
    TmSFX->setParent(this);
    TmWAD->setInterval(900);
    TmSFX->setInterval(3000);
}

void FmSFX::layoutControls() {}
void FmSFX::connectControls() {}

DisplayLanguage FmSFX::language() const {
    return OpLang[0]->isChecked() ? DisplayLanguage::English : DisplayLanguage::French;
}

void FmSFX::setLanguage(DisplayLanguage language) {
    const int index = language == DisplayLanguage::English ? 0 : 1;
    {
        const QSignalBlocker b0(OpLang[0]);
        const QSignalBlocker b1(OpLang[1]);
        OpLang[static_cast<std::size_t>(index)]->setChecked(true);
    }
    OpLang_Click(index);
}

void FmSFX::OpLang_Click(int) {}
void FmSFX::ImPlus_Click(int) {}
void FmSFX::ImFctW_Click(int) {}
void FmSFX::ImFctP_Click(int) {}
void FmSFX::ImFctM_Click(int) {}
void FmSFX::ImFctE_Click(int) {}
void FmSFX::ImWADs_Click(int) {}
void FmSFX::ImLetO_Click(int) {}
void FmSFX::ImSamp_Click(int) {}
void FmSFX::Form_Resize() {}
void FmSFX::ApplyDesignDisplay() {}
void FmSFX::DimWadHeader() {}
void FmSFX::RestoreWadHeader() {}
int FmSFX::RunModal(QDialog& dialog) {
    DimWadHeader();
    const int result = m_platform.ExecDialog(dialog);
    RestoreWadHeader();
    return result;
}
int FmSFX::RunModalUndimmed(QDialog& dialog) {
    return m_platform.ExecDialog(dialog);
}
void FmSFX::ApplyMainColors(const ColorPairs&) {}
QColor FmSFX::ToQColor(ColorValue value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
ColorValue FmSFX::ToColorValue(const QColor& color) {
    return static_cast<ColorValue>(color.red()) | (static_cast<ColorValue>(color.green()) << 8) |
           (static_cast<ColorValue>(color.blue()) << 16);
}
void FmSFX::SetBackColor(QWidget*, const QColor&) {}
QColor FmSFX::BackColor(const QWidget*) {
    return {};
}
void FmSFX::SetTextColor(QWidget*, const QColor&) {}
void FmSFX::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
}
void FmSFX::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}
void FmSFX::HideObjectPicker() {}
void FmSFX::ShowObjectPicker() {}
void FmSFX::fitWidth() {}

} // namespace bruitel
