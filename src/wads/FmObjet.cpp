#include "wads/FmObjet.h"

#include "platform/Platform.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/SoundTable.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"
#include "widgets/SamplePlayback.h"
#include "widgets/Text1252.h"
#include "widgets/WindowConventions.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <string>

namespace bruitel {

namespace {

// Where the picker docks: right of CdOBJ's right edge and below its top, in pixels.
constexpr int DockRightPixels = 12;
constexpr int DockDownPixels = 32;
constexpr int TitleHeight = 26;
constexpr int ButtonSize = 30;

QPixmap TitlePicture(QSize size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, QColor(0x2f, 0x4f, 0x7f));
    gradient.setColorAt(1, QColor(0x6f, 0x8f, 0xbf));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

QPushButton* PictureButton(QWidget* parent, const char* name, CommandGlyph glyph) {
    QPushButton* button = MakePictureButton(parent, name, glyph);
    button->setFixedSize(ButtonSize, ButtonSize);
    return button;
}

} // namespace

FmObjet::FmObjet(MainWindowLink& main) : QDialog(nullptr), m_main(main) {
    setObjectName(QStringLiteral("FmObjet"));
    // Modeless; a tool window of the main window, so the window system keeps it above the main
    // window when the user clicks there. Frameless, dragged by its title image.
    m_main.adoptWindow(*this, Qt::Tool | Qt::FramelessWindowHint);
    setModal(false);
    createControls();
    Form_Load();
}

FmObjet::~FmObjet() = default;

bool FmObjet::CanPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void FmObjet::createControls() {
    Image1 = MakeNamed<QLabel>(this, "Image1");
    Image1->setFixedHeight(TitleHeight);
    Image1->setScaledContents(true);
    Image1->setPixmap(TitlePicture(QSize(300, TitleHeight)));
    Image1->setCursor(Qt::SizeAllCursor);
    Label3 = MakeNamed<QLabel>(Image1, "Label3");
    Label3->setAttribute(Qt::WA_TransparentForMouseEvents);
    {
        QFont font = Label3->font();
        font.setBold(true);
        Label3->setFont(font);
        QPalette palette = Label3->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        Label3->setPalette(palette);
    }
    auto* titleRow = new QHBoxLayout(Image1);
    titleRow->setContentsMargins(8, 0, 8, 0);
    titleRow->addWidget(Label3);
    m_drag = new TitleDrag(*Image1);

    Label1 = MakeNamed<QLabel>(this, "Label1");
    CbType = MakeNamed<QComboBox>(this, "CbType");
    CbType->setEditable(false);
    Label2 = MakeNamed<QLabel>(this, "Label2");
    LiOBJ = MakeNamed<QListWidget>(this, "LiOBJ");
    LiOBJ->setFont(FixedFont());
    LiOBJ->setMinimumSize(200, 260);
    Label4 = MakeNamed<QLabel>(this, "Label4");
    Label4->setText(QStringLiteral("ID"));
    LiSID = MakeNamed<QListWidget>(this, "LiSID");
    LiSID->setFixedWidth(60);
    CdOK = PictureButton(this, "CdOK", CommandGlyph::Accept);
    CdPlay = PictureButton(this, "CdPlay", CommandGlyph::Play);
    CdStop = PictureButton(this, "CdStop", CommandGlyph::Stop);
    CdEfface = PictureButton(this, "CdEfface", CommandGlyph::EraseObject);
    CdOK->setEnabled(false);
    CdPlay->setEnabled(false);
    CdStop->setEnabled(false);

    auto* body = new QGridLayout;
    body->setContentsMargins(8, 6, 8, 8);
    body->setHorizontalSpacing(6);
    body->setVerticalSpacing(4);
    body->addWidget(Label1, 0, 0, 1, 2);
    body->addWidget(CbType, 1, 0, 1, 2);
    body->addWidget(Label2, 2, 0);
    body->addWidget(Label4, 2, 1);
    body->addWidget(LiOBJ, 3, 0);
    body->addWidget(LiSID, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QPushButton* button : {CdOK, CdPlay, CdStop})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(CdEfface);
    body->addLayout(buttons, 4, 0, 1, 2);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Image1);
    outer->addLayout(body);

    connect(CbType, &QComboBox::activated, this, [this] { CbType_Click(); });
    ConnectChoice(LiOBJ, this, [this] { LiOBJ_Click(); });
    connect(LiOBJ, &QListWidget::itemDoubleClicked, this, [this] { LiOBJ_DblClick(); });
    ConnectChoice(LiSID, this, [this] { LiSID_Click(); });
    connect(CdOK, &QPushButton::clicked, this, [this] { CdOK_Click(); });
    connect(CdPlay, &QPushButton::clicked, this, [this] { CdPlay_Click(); });
    connect(CdStop, &QPushButton::clicked, this, [this] { CdStop_Click(); });
    connect(CdEfface, &QPushButton::clicked, this, [this] { CdEfface_Click(); });
    adjustSize();
}

// ---- loading ----

void FmObjet::Form_Load() {
    m_drag->mouseUp(); // no drag under way
    LoadObjectsByType();
    setTypeIndex(0);
}

void FmObjet::LoadObjectsByType() {
    ObjectsByType.clear();
    {
        const QSignalBlocker block(CbType);
        CbType->clear();
    }
    // The picker shows no message: the main window said so at start-up when the object table
    // could not be read, and the lists then stay empty.
    if (const auto file = FindExisting(m_main.folders().ProgramFolder, ObjectTableFileName)) {
        if (const Result<std::string> content = ReadWholeFile(*file))
            ObjectsByType = ParseObjectsByType(content.value());
    }
    // The type names stay in the language of the load.
    const bool english = m_main.language() == DisplayLanguage::English;
    const QSignalBlocker block(CbType);
    for (const ObjectType& type : ObjectsByType)
        CbType->addItem(ToQString(type.DisplayName(english)));
}

// ---- browsing ----

void FmObjet::setTypeIndex(int index) {
    {
        const QSignalBlocker block(CbType);
        CbType->setCurrentIndex(index < CbType->count() ? index : -1);
    }
    CbType_Click();
}

void FmObjet::setObjectIndex(int index) {
    {
        const QSignalBlocker block(LiOBJ);
        LiOBJ->setCurrentRow(index < LiOBJ->count() ? index : -1);
    }
    LiOBJ_Click();
}

void FmObjet::setSoundIdIndex(int index) {
    {
        const QSignalBlocker block(LiSID);
        LiSID->setCurrentRow(index < LiSID->count() ? index : -1);
    }
    LiSID_Click();
}

const ObjectType* FmObjet::currentType() const {
    if (CurrentType < 1 || static_cast<std::size_t>(CurrentType) > ObjectsByType.size())
        return nullptr;
    return &ObjectsByType[static_cast<std::size_t>(CurrentType - 1)];
}

bool FmObjet::currentTypeIsLara() const {
    const ObjectType* type = currentType();
    return type != nullptr && type->IsLara();
}

void FmObjet::enablePlay(bool enabled) {
    CdPlay->setEnabled(enabled);
    CdStop->setEnabled(enabled);
}

void FmObjet::CbType_Click() {
    // Of two types with the same shown name, the first is the one shown.
    CurrentType = 0;
    const QString shown = CbType->currentText();
    for (int i = 0; i < CbType->count() && CbType->currentIndex() >= 0; ++i) {
        if (CbType->itemText(i) == shown) {
            CurrentType = i + 1;
            break;
        }
    }
    {
        const QSignalBlocker blockObjects(LiOBJ);
        const QSignalBlocker blockIds(LiSID);
        LiOBJ->clear();
        LiSID->clear();
    }
    CdOK->setEnabled(false);
    enablePlay(false);
    if (const ObjectType* type = currentType()) {
        const QSignalBlocker block(LiOBJ);
        for (const std::string& name : type->ListedNames())
            LiOBJ->addItem(ToQString(name));
    }
}

void FmObjet::LiOBJ_Click() {
    const ObjectType* type = currentType();
    const int row = LiOBJ->currentRow();
    if (type == nullptr || row < 0 || static_cast<std::size_t>(row) >= type->Objects.size()) {
        CdOK->setEnabled(false);
        enablePlay(false);
        return;
    }
    {
        const QSignalBlocker block(LiSID);
        LiSID->clear();
        for (int id : type->Objects[static_cast<std::size_t>(row)].SoundIds)
            LiSID->addItem(QString::number(id));
    }
    if (LiSID->count() > 0) {
        setSoundIdIndex(0);
        LiSID->setFocus();
    } else {
        enablePlay(false);
    }
    // Lara's own objects can be browsed and played but not selected.
    CdOK->setEnabled(!currentTypeIsLara());
}

void FmObjet::LiOBJ_DblClick() {
    if (!currentTypeIsLara())
        CdOK_Click();
}

void FmObjet::LiSID_Click() {
    const QListWidgetItem* item = LiSID->currentItem();
    if (item == nullptr) {
        enablePlay(false);
        return;
    }
    bool ok = false;
    const int id = item->text().toInt(&ok);
    // A sound ID that names no loaded line is listed but never made the current sound.
    if (!ok || id < 0 || static_cast<std::size_t>(id) >= m_main.model().LiText.size() ||
        id >= m_main.soundListCount()) {
        enablePlay(false);
        return;
    }
    m_main.showSound(id);
    enablePlay(true);
}

// ---- the selected object ----

void FmObjet::CdOK_Click() {
    const QListWidgetItem* item = LiOBJ->currentItem();
    if (item == nullptr) {
        m_main.clearSelectedObject();
        return;
    }
    // The main window takes from LiOK only the IDs of its loaded lines.
    std::vector<std::string> ids;
    for (int i = 0; i < LiSID->count(); ++i)
        ids.push_back(FromQString(LiSID->item(i)->text()));
    m_main.setSelectedObject(item->text(), std::move(ids));
}

void FmObjet::CdEfface_Click() {
    m_main.clearSelectedObject();
}

// ---- playback ----

void FmObjet::CdPlay_Click() {
    PlaySample(m_main.platform(), m_main.language(), m_main.folders().SamplesFolder(),
               m_main.sampleInBox());
    LiSID->setFocus();
}

void FmObjet::CdStop_Click() {
    m_main.platform().StopSample();
    LiSID->setFocus();
}

// ---- activation ----

void FmObjet::Form_Activate() {
    // Wayland does not let a program place its windows: the picker then stays where it is.
    if (CanPlaceWindows())
        m_main.placeBesideButton(*this, MainButton::CdOBJ, DockRightPixels, DockDownPixels);

    const DisplayLanguage lang = m_main.language();
    Label3->setText(tr2(lang, "Object Selection", "Sélection d'objet"));
    Label1->setText(tr2(lang, "Object type", "Type d'Objet"));
    Label2->setText(tr2(lang, "Object name", "Noms objets"));
    CdOK->setToolTip(tr2(lang, "Select Object", "Sélectionner l'objet"));
    CdPlay->setToolTip(tr2(lang, "Play sample", "Jouer le sample"));
    CdStop->setToolTip(tr2(lang, "Stop sample", "Stopper le sample"));
    CdEfface->setToolTip(tr2(lang, "Erase object name", "Effacer le nom d'objet"));

    SetColors(LiOBJ, m_main.colors()[3]);
}

bool FmObjet::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void FmObjet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void FmObjet::closeEvent(QCloseEvent* event) {
    // Closed by the window system (the picker has no close box): hidden as CdOBJ hides it,
    // so the main window knows it is no longer shown. The selected object stays.
    event->ignore();
    if (m_main.objectPickerShown())
        m_main.hideObjectPicker();
    else
        hide();
}

void FmObjet::reject() {
    // Esc does not close the picker: only the main window shows and hides it.
}

} // namespace bruitel
